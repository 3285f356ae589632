// Showing, hiding, enabling and disabling windows.
//
// WS_VISIBLE and WS_DISABLED are the truth; the widget shows what WS_VISIBLE
// says. Disabled windows are not disabled in Qt: the input translation drops
// their input (a disabled window and everything inside it get none), and the
// built-in controls grey their Qt parts themselves.
#include "GuiCall.h"
#include "HostWidget.h"
#include "RemoteWindows.h"
#include "WindowInternals.h"

#include <platform/LastError.h>

namespace platform::ui {

void ApplyVisible(WindowRecord& r, bool visible)
{
    if (!r.widget)
        return;
    // A window shown again shows on the screen DC only once it has painted, frame first.
    if (visible && r.widget->isHidden()) {
        // Both are done before the widget is shown, so a paint that follows finds the flag cleared
        // and the frame marked.
        r.paintedSinceShown = false;
        InvalidateFrame(r);
    }
    r.widget->setVisible(visible);
}

void ApplyEnabled(WindowRecord& r)
{
    if (r.control)
        r.control->EnabledChanged((r.style & WS_DISABLED) == 0);
}

// Climbs from the window through its parents and stops after the top-level window; owners are not
// asked. An enabled button in a disabled dialog gives false.
bool AcceptsInput(HWND hwnd)
{
    const WindowRecord* r = Record(hwnd);
    if (!r)
        return false;
    for (; r; r = r->IsChild() ? Record(r->parent) : nullptr)
        if (r->style & WS_DISABLED)
            return false;
    return true;
}

namespace {

void ShowTopLevel(HostWidget* widget, int command)
{
    switch (command) {
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        widget->showMinimized();
        break;
    case SW_RESTORE:
        widget->showNormal();
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        // Set for this one show and cleared again, so a later plain show can activate the window.
        widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        widget->show();
        widget->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    default:
        widget->show();
        break;
    }
}

} // namespace
} // namespace platform::ui

using namespace platform::ui;

// Returns whether the window was visible before, not whether the call worked. A window of another
// program is passed on before the GUI thread or the handle table is asked.
BOOL ShowWindow(HWND hwnd, int command)
{
    if (IsRemoteWindow(hwnd))
        return RemoteShowWindow(hwnd, command);
    return OnGuiThread([&]() -> BOOL {
        WindowRecord* r = Record(hwnd);
        if (!r) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        const bool wasVisible = (r->style & WS_VISIBLE) != 0;
        const bool show = command != SW_HIDE;
        if (show != wasVisible) {
            // Sent only when the visibility changes, and before the style bit does, so the handler
            // still sees the old state. It may destroy the window, hence the second lookup.
            SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
            r = Record(hwnd);
            if (!r)
                return wasVisible ? TRUE : FALSE;
        }
        r->style = show ? (r->style | WS_VISIBLE) : (r->style & ~WS_VISIBLE);
        // Only a top-level window with a widget obeys the particular command. Child windows, and
        // all hiding, go through ApplyVisible.
        if (show && !r->IsChild() && r->widget) {
            const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                                  command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE &&
                                  command != SW_SHOWMINIMIZED;
            // The activation is noted before the widget is shown, and only for a window that was
            // hidden.
            if (!wasVisible)
                NoteTopLevelShow(*r, activate);
            ShowTopLevel(r->widget.data(), command);
            if (!wasVisible)
                NoteDropDown(*r, !activate);
        } else {
            // Runs while the widget is still up; ApplyVisible hides it afterwards.
            if (!show && wasVisible)
                HandBackToOwner(hwnd);
            ApplyVisible(*r, show);
        }
        // Everything inside a window that comes up is newly on the screen.
        if (show && !wasVisible)
            RedrawTree(hwnd, QRegion(ClientRectOf(*r)), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return wasVisible ? TRUE : FALSE;
    });
}

BOOL IsWindowVisible(HWND hwnd)
{
    return OnGuiThread([&]() -> BOOL {
        const WindowRecord* r = Record(hwnd);
        if (!r)
            return FALSE;
        // Every window up to the top-level one must have WS_VISIBLE. A child with the bit set
        // inside a hidden parent is not visible; an owner does not count.
        for (; r; r = r->IsChild() ? Record(r->parent) : nullptr)
            if (!(r->style & WS_VISIBLE))
                return FALSE;
        return TRUE;
    });
}

// Returns whether the window was disabled before. FALSE therefore also comes back for a window
// that was already enabled.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    return OnGuiThread([&]() -> BOOL {
        WindowRecord* r = Record(hwnd);
        if (!r) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        const bool wasDisabled = (r->style & WS_DISABLED) != 0;
        // No change, so no messages: enabling an enabled window compares false with false and
        // returns FALSE here.
        if (wasDisabled == !enable)
            return wasDisabled ? TRUE : FALSE;
        if (!enable) {
            // Modes are cancelled and the focus is dropped while the window still counts as
            // enabled. Either may run handlers that destroy it, so the record is fetched anew.
            SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
            DropFocusInside(hwnd);
            r = Record(hwnd);
            if (!r)
                return FALSE;
        }
        r->style = enable ? (r->style & ~WS_DISABLED) : (r->style | WS_DISABLED);
        // The control learns of the change before WM_ENABLE goes out, so a handler finds both the
        // style and the control up to date. The record is not touched after the message.
        ApplyEnabled(*r);
        SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
        return wasDisabled ? TRUE : FALSE;
    });
}

BOOL IsWindowEnabled(HWND hwnd)
{
    return OnGuiThread([&]() -> BOOL {
        const WindowRecord* r = Record(hwnd);
        // Looks at the window's own bit alone, unlike AcceptsInput: an enabled button in a
        // disabled dialog gives TRUE here.
        return r && !(r->style & WS_DISABLED) ? TRUE : FALSE;
    });
}
