/*
 * Creates windows whose procedure writes each message to one shared log, and lets tests search and
 * count the entries by window and message. A second procedure can be put in front of a window's
 * current one; it logs to the same list with a flag set and calls what it replaced, found through
 * a map keyed by window. The log, the observer and the map are function-local statics that live as
 * long as the program, so a test clears the log itself when earlier entries would disturb it.
 */
#include "ControlsTestSupport.h"

#include <platform/GuiThread.h>

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace controlstest {
namespace {

constexpr const char16_t* kRecorderClass = u"WidgetryControlsRecorder";

std::map<HWND, WNDPROC>& Interposed()
{
    static std::map<HWND, WNDPROC> replaced;
    return replaced;
}

LRESULT Recording(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Log().push_back({hwnd, msg, wParam, lParam, false});
    // The observer gets a copy, because anything it does that makes a recorder log again can grow
    // the vector and invalidate a reference into it.
    if (Observer())
        Observer()(Received(Log().back()));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT Interposing(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Log().push_back({hwnd, msg, wParam, lParam, true});
    // Read before the erase below: WM_NCDESTROY is a window's last message, and it must still
    // reach the replaced procedure after the entry is gone.
    const WNDPROC next = Interposed()[hwnd];
    if (msg == WM_NCDESTROY)
        Interposed().erase(hwnd);
    return CallWindowProcW(next, hwnd, msg, wParam, lParam);
}

int FindIn(bool interposer, HWND hwnd, UINT msg, int from)
{
    const auto& log = Log();
    for (int i = std::max(from, 0); i < static_cast<int>(log.size()); ++i)
        if (log[i].hwnd == hwnd && log[i].msg == msg && log[i].interposer == interposer)
            return i;
    return -1;
}

int CountIn(bool interposer, HWND hwnd, UINT msg)
{
    int n = 0;
    for (const Received& r : Log())
        n += r.hwnd == hwnd && r.msg == msg && r.interposer == interposer;
    return n;
}

} // namespace

std::function<void(const Received&)>& Observer()
{
    static std::function<void(const Received&)> observer;
    return observer;
}

std::vector<Received>& Log()
{
    static std::vector<Received> log;
    return log;
}

int Find(HWND hwnd, UINT msg, int from) { return FindIn(false, hwnd, msg, from); }
int FindInterposed(HWND hwnd, UINT msg, int from) { return FindIn(true, hwnd, msg, from); }
int Count(HWND hwnd, UINT msg) { return CountIn(false, hwnd, msg); }
int CountInterposed(HWND hwnd, UINT msg) { return CountIn(true, hwnd, msg); }

WNDPROC RecorderProc() { return &Recording; }

HWND CreateRecorder(DWORD style, const RECT& rect, HWND parent, const char16_t* text)
{
    // The static initializer registers the class once, on the first call; later calls reuse it.
    static const bool registered = [] {
        WNDCLASS cls{};
        cls.lpfnWndProc = &Recording;
        cls.lpszClassName = kRecorderClass;
        return RegisterClassW(&cls) != 0;
    }();
    (void)registered;
    return CreateWindowExW(0, kRecorderClass, text, style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
}

void Interpose(HWND hwnd)
{
    // SetWindowLongPtrW returns the procedure it replaced. A second call for the same window would
    // store Interposing as its own successor and recurse without end.
    Interposed()[hwnd] =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Interposing)));
}

void Pump()
{
    // Repeated so that work queued during one round gets its turn in the next.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        platform::ServeGuiCalls();
    }
}

RECT RectInParent(HWND child)
{
    RECT r{};
    GetWindowRect(child, &r);
    // Two points, the rectangle's corners, go from screen to parent coordinates in one call.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace controlstest
