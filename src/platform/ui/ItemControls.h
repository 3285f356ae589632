// What the list view and the tree view share: rows scrolled whole with a
// scroll bar child, the WM_NOTIFY to the parent, the movement keys, and the
// font measurements and fills of their painting. Internal to the ui module.
#pragma once

#include "ControlSupport.h"
#include "WindowInternals.h"

#include <optional>
#include <string>

namespace platform::ui {

// The state of a control of class cls; null for another window.
template <typename State>
State* ItemControlOf(HWND hwnd, const char16_t* cls)
{
    WindowRecord* r = Record(hwnd);
    if (!r || !IsClass(hwnd, cls))
        return nullptr;
    return &ControlOf<State>(*r);
}

// The vertical scroll bar child, hidden until the rows overflow (WM_CREATE).
HWND CreateRowScrollBar(HWND control);

// WM_SETFOCUS / WM_KILLFOCUS: repainted (the selection shows the focus) and
// the parent told with code (NM_SETFOCUS, NM_KILLFOCUS).
void OnItemFocus(HWND control, int code);
// A press takes the focus; false when the window did not survive it.
bool TakeFocusOnPress(HWND control);
// WM_LBUTTONUP: true when it ends a press begun in the rows (the capture is
// released).
bool EndPress(HWND control, bool& pressed);

// WM_NOTIFY (hdr stamped with the control and code) to a child control's
// parent; 0 without a parent to tell.
LRESULT NotifyItemParent(HWND control, NMHDR& hdr, int code);
LRESULT NotifyItemParent(HWND control, int code); // a bare NMHDR

// The control tells its parent of a key (the keyDown record, NMLVKEYDOWN or
// NMTVKEYDOWN) and of Enter (NM_RETURN); true when nothing more is to be
// done: the parent closed the window, or the key was Enter.
template <typename KeyDown> bool NotifyKeyDown(HWND control, WPARAM key, int keyDownCode)
{
    KeyDown nm{};
    nm.wVKey = static_cast<WORD>(key);
    NotifyItemParent(control, nm.hdr, keyDownCode);
    if (!IsWindow(control))
        return true;
    if (key != VK_RETURN)
        return false;
    NotifyItemParent(control, NM_RETURN);
    return true;
}

// The vertical scroll bar down the right edge from y, shown while count rows
// overflow the perPage that fit (and scrolling is allowed); top is kept in
// the range the bar can show (0 without overflow).
void LayoutRowScrollBar(HWND scrollBar, const RECT& client, int y, int count, int perPage, bool allowed, int& top);

// The first row a WM_VSCROLL asks for (page rows a page, maxTop the last
// possible first row); none for the codes that do not scroll.
std::optional<int> ScrollRequest(WPARAM wParam, int top, int page, int maxTop);
// The first row after a WM_MOUSEWHEEL turn: three rows a notch.
int WheelTop(int top, WPARAM wParam);

// The row Up, Down, Home, End or a page key moves to from index (-1: none)
// among count rows, page rows a page; none for other keys or without rows.
std::optional<int> KeyRowTarget(UINT vk, int index, int count, int page);

POINT PointOf(LPARAM lParam);

// Up to capacity - 1 characters of text into buffer, terminated; answers
// how many were copied.
int CopyToBuffer(const std::u16string& text, char16_t* buffer, int capacity);

// Measured in the control's font.
int ControlTextHeight(HWND hwnd, const ControlBase& state);
int ControlTextWidth(HWND hwnd, const ControlBase& state, const std::u16string& text);

// The control's colour, or the system colour while it is left at the default.
COLORREF ColourOr(COLORREF colour, int sysColour);
void FillSolid(HDC dc, const RECT& rc, COLORREF colour);

} // namespace platform::ui
