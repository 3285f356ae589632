// SendMessage, PostMessage, CallWindowProc and PostQuitMessage, and the wakeup
// that lets Qt's event loop serve the GUI thread's call queue.
#include "GuiCall.h"
#include "HookChain.h"
#include "KeyState.h"
#include "WindowInternals.h"

#include <platform/LastError.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>

namespace platform::ui {
namespace {

std::atomic<bool> g_wakeupPending{false};

// Queued calls are run from Qt's loop (and any nested one); one queued
// invocation at a time is enough, as it runs everything that is waiting.
void WakeEventLoop()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_wakeupPending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        app,
        [] {
            g_wakeupPending = false;
            platform::ServeGuiCalls();
        },
        Qt::QueuedConnection);
}

struct WakeupInstaller {
    WakeupInstaller() { platform::SetGuiWakeup(WakeEventLoop); }
};
const WakeupInstaller g_installer;

// Messages that take the input road when posted: keys and mouse messages, and
// the leave and hover notifications, which controls reset their hover on in
// PreTranslateMessage (the pre-translate walk sees every queued message).
bool TakesInputRoad(UINT msg)
{
    return (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
           msg == WM_MOUSELEAVE || msg == WM_MOUSEHOVER;
}

} // namespace
} // namespace platform::ui

using namespace platform::ui;

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return OnGuiThread([&]() -> LRESULT {
        RecordPtr keep = FindRecord(hwnd);
        if (!keep || !keep->proc)
            return 0;
        return CallWindowProcedure(keep->proc, hwnd, msg, wParam, lParam);
    });
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd)
        return TRUE;  // a thread message: no window takes it here
    if (!IsLiveHandle(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    platform::PostToGuiThread([hwnd, msg, wParam, lParam] {
        if (!Record(hwnd))
            return;  // gone before its turn came
        // Taken from the queue now: the cursor is where the message came.
        POINT cursor{};
        GetCursorPos(&cursor);
        MSG m{hwnd, msg, wParam, lParam, 0, cursor.x, cursor.y};
        if (TakesInputRoad(msg)) {
            RunInputMessage(m);
        } else {
            NoteQueuedMessage(m);
            SendMessageW(hwnd, msg, wParam, lParam);
        }
    });
    return TRUE;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

void PostQuitMessage(int exitCode)
{
    platform::PostToGuiThread([exitCode] {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->exit(exitCode);
    });
}
