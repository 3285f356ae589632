/*
 * Gives row-based controls their shared handling of parent notifications, focus, scrolling and
 * text measurement. The control keeps the state: its first visible row and its press flag come in
 * by reference or value, and nothing is stored here. ScrollRequest and WheelTop only propose a
 * first row, which may lie out of range; LayoutRowScrollBar then clamps it and brings the bar into
 * line. Notifications are sent synchronously, so a control has to expect that its parent changed
 * or destroyed it before the call returned.
 */
#include "ItemControls.h"

#include <platform/ui/ScrollBars.h>
#include <platform/ui/SysMetrics.h>

#include <algorithm>

namespace platform::ui {

// The parent receives the address of hdr and may cast it to the larger record around it, so hdr
// must be that record's first member. A record on the caller's stack is enough because
// SendMessageW returns only after the parent has handled it.
LRESULT NotifyItemParent(HWND control, NMHDR& hdr, int code)
{
    const WindowRecord* r = Record(control);
    if (!r || !r->IsChild())
        return 0;
    hdr.hwndFrom = control;
    hdr.idFrom = static_cast<UINT_PTR>(r->id);
    hdr.code = code;
    return SendMessageW(r->parent, WM_NOTIFY, static_cast<WPARAM>(r->id), reinterpret_cast<LPARAM>(&hdr));
}

LRESULT NotifyItemParent(HWND control, int code)
{
    NMHDR hdr{};
    return NotifyItemParent(control, hdr, code);
}

HWND CreateRowScrollBar(HWND control)
{
    return CreateWindowExW(0, u"ScrollBar", nullptr, WS_CHILD | SBS_VERT, 0, 0, 0, 0, control, nullptr, nullptr,
                           nullptr);
}

void OnItemFocus(HWND control, int code)
{
    InvalidateRect(control, nullptr, TRUE);
    NotifyItemParent(control, code);
}

bool TakeFocusOnPress(HWND control)
{
    if (GetFocus() != control)
        SetFocus(control);
    // SetFocus runs focus handlers before it returns, and one of them may destroy the control, so
    // the window is checked afterwards.
    return IsWindow(control) != FALSE;
}

bool EndPress(HWND control, bool& pressed)
{
    if (!pressed)
        return false;
    // Cleared before the capture is released, so a handler that runs during ReleaseCapture already
    // finds the press over.
    pressed = false;
    if (GetCapture() == control)
        ReleaseCapture();
    return true;
}

void LayoutRowScrollBar(HWND scrollBar, const RECT& client, int y, int count, int perPage, bool allowed, int& top)
{
    const bool overflow = allowed && count > perPage;
    // With 10 rows and 4 to a page, a top of 8 becomes 6, the last full page. A perPage of 0
    // counts as 1, so the last row can still be reached.
    top = overflow ? std::clamp(top, 0, std::max(0, count - std::max(perPage, 1))) : 0;
    if (overflow) {
        const int width = GetSystemMetrics(SM_CXVSCROLL);
        SetWindowPos(scrollBar, nullptr, client.right - width, y, width,
                     std::max(0, static_cast<int>(client.bottom) - y), SWP_NOZORDER | SWP_NOACTIVATE);
        SCROLLINFO info{};
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The range is inclusive: rows 0 to 9 with a page of 4 let the thumb reach 9 - 4 + 1 = 6,
        // the same limit as the clamp above.
        info.nMax = count - 1;
        info.nPage = static_cast<UINT>(std::max(perPage, 1));
        info.nPos = top;
        SetScrollInfo(scrollBar, SB_CTL, &info, TRUE);
    }
    ShowWindow(scrollBar, overflow ? SW_SHOWNA : SW_HIDE);
}

std::optional<int> ScrollRequest(WPARAM wParam, int top, int page, int maxTop)
{
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        return top - 1;
    case SB_LINEDOWN:
        return top + 1;
    case SB_PAGEUP:
        return top - page;
    case SB_PAGEDOWN:
        return top + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return static_cast<short>(HIWORD(wParam));
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return maxTop;
    default:
        return std::nullopt;
    }
}

// Turning away from the user gives a positive delta and moves up: a delta of 120 at row 10 gives
// 7, and -240 gives 16.
int WheelTop(int top, WPARAM wParam)
{
    return top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3;
}

std::optional<int> KeyRowTarget(UINT vk, int index, int count, int page)
{
    if (count <= 0)
        return std::nullopt;
    // The raw target may overshoot, and the final clamp settles it: Page Down from -1 with a page
    // of 5 gives 4, and Up from row 0 stays at 0.
    int target = index;
    switch (vk) {
    case VK_UP:
        target = index < 0 ? 0 : index - 1;
        break;
    case VK_DOWN:
        target = index < 0 ? 0 : index + 1;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count - 1;
        break;
    case VK_PRIOR:
        target = index - page;
        break;
    case VK_NEXT:
        target = index + page;
        break;
    default:
        return std::nullopt;
    }
    return std::clamp(target, 0, count - 1);
}

POINT PointOf(LPARAM lParam)
{
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

int CopyToBuffer(const std::u16string& text, char16_t* buffer, int capacity)
{
    if (!buffer || capacity <= 0)
        return 0;
    // One unit is kept for the terminator: a capacity of 4 takes "abc" from "abcdef" and answers
    // 3.
    const int n = std::min(static_cast<int>(text.size()), capacity - 1);
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = u'\0';
    return n;
}

int ControlTextHeight(HWND hwnd, const ControlBase& state)
{
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectControlFont(dc, state);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    // The metrics start zeroed, so a failed measurement falls back to 13 and callers can divide by
    // the height.
    return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

int ControlTextWidth(HWND hwnd, const ControlBase& state, const std::u16string& text)
{
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectControlFont(dc, state);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
}

COLORREF ColourOr(COLORREF colour, int sysColour)
{
    return (colour == CLR_DEFAULT || colour == CLR_NONE) ? GetSysColor(sysColour) : colour;
}

void FillSolid(HDC dc, const RECT& rc, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

} // namespace platform::ui
