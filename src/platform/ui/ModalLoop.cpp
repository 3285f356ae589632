// EndDialog and the modal loop: a nested Qt event loop that runs until the
// window's EndDialog or its destruction, with the owner chain disabled.
#include "GuiCall.h"
#include "HostWidget.h"
#include "WindowInternals.h"

#include <platform/LastError.h>

#include <QEventLoop>

namespace platform::ui {
namespace {

// The owner and its owners, as far as they are enabled now; they are disabled
// for the loop and enabled again after it, in the reverse order.
std::vector<HWND> DisableOwners(HWND hwnd)
{
    std::vector<HWND> disabled;
    const WindowRecord* r = Record(RootOf(hwnd));
    for (HWND owner = r ? r->owner : nullptr; Record(owner); owner = Record(owner)->owner) {
        if (IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            disabled.push_back(owner);
        }
    }
    return disabled;
}

void EnableOwners(const std::vector<HWND>& disabled)
{
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
        if (Record(*it))
            EnableWindow(*it, TRUE);
}

} // namespace

void EndModalLoopOf(WindowRecord& r)
{
    if (r.modalLoop)
        r.modalLoop->quit();
}

INT_PTR RunModalLoop(HWND window)
{
    return OnGuiThread([&]() -> INT_PTR {
        RecordPtr keep = FindRecord(window);
        if (!keep) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return -1;
        }
        WindowRecord& r = *keep;
        if (!r.endRequested) {
            const std::vector<HWND> disabled = DisableOwners(window);
            if (!(r.style & WS_VISIBLE))
                ShowWindow(window, SW_SHOW);
            if (Record(window) && !r.endRequested) {
                QEventLoop loop;
                QEventLoop* outer = r.modalLoop;
                r.modalLoop = &loop;
                platform::ServeGuiCalls();
                if (!r.endRequested && !r.destroyed)
                    loop.exec(QEventLoop::AllEvents);
                r.modalLoop = outer;
            }
            // As on Windows, the owner is enabled before the dialog goes, so that it gets the activation.
            EnableOwners(disabled);
        }
        if (Record(window) && (r.style & WS_VISIBLE))
            SetWindowPos(window, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const INT_PTR result = r.endRequested ? r.endResult : -1;
        r.endRequested = false;
        r.endResult = -1;
        return result;
    });
}

} // namespace platform::ui

using namespace platform::ui;

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    return OnGuiThread([&]() -> BOOL {
        WindowRecord* r = Record(dialog);
        if (!r) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        r->endRequested = true;
        r->endResult = result;
        EndModalLoopOf(*r);
        return TRUE;
    });
}
