// The themes' popup window frame, background, sizes and shadow.
#include "MenuColors.h"
#include "SkinMenuHook.h"
#include "SkinMenuInternal.h"

using namespace skinmenu;

namespace {

using HookData = CSkinMenuHook::CMenuHookData;

// A failed query gives an empty rectangle, so callers work with zero width and height; the pixel
// loops of PaintShadow, for example, then do nothing.
CRect WindowRectOf(HWND hWnd)
{
    CRect rect;
    if (!GetWindowRect(hWnd, &rect))
        rect.SetRectEmpty();
    return rect;
}

// The client rectangle in window coordinates.
CRect ClientInWindow(HWND hWnd)
{
    CRect client;
    GetClientRect(hWnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hWnd, &origin);
    const CRect window = WindowRectOf(hWnd);
    // Both points are in screen coordinates, so their difference is the width of the left and top
    // margins. With a window at x 200 and a client origin at x 203, the client rectangle moves
    // right by 3.
    client.OffsetRect(origin.x - window.left, origin.y - window.top);
    return client;
}

void FillSolid(HDC hDC, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hDC, &rect, brush);
    DeleteObject(brush);
}

void FrameSolid(HDC hDC, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(hDC, &rect, brush);
    DeleteObject(brush);
}

// The client fill of both themes; a framed window's fill reaches 2 pixels
// into the left margin and stops 1 short of the right edge.
BOOL FillClient(HWND hWnd, HDC hDC, COLORREF color, BOOL framed)
{
    CRect rect;
    GetClientRect(hWnd, &rect);
    if (framed) {
        rect.left -= 2;
        rect.right -= 1;
    }
    FillSolid(hDC, rect, color);
    return TRUE;
}

BOOL FewColors() { return NumScreenColors() <= 256; }

// The style bits the theme changes, keeping the window's current visibility:
// the layer shows and hides a window by that bit.
DWORD WithVisibility(HWND hWnd, DWORD style)
{
    const auto now = static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE));
    return (style & ~WS_VISIBLE) | (now & WS_VISIBLE);
}

void SetStyle(HWND hWnd, int index, DWORD style)
{
    // SetWindowLongPtrW returns the previous value, so 0 alone does not prove a failure. Clearing
    // the error code first keeps one left by an earlier call from being taken for this one's.
    SetLastError(0);
    SetWindowLongPtrW(hWnd, index, static_cast<LONG_PTR>(style));
    ShowLastError();
}

} // namespace

// Takes the system's border styles off a skinned window so that only the theme's frame shows. It
// starts from the saved styles, not the current ones, so SubclassMenuWindow can call it again for
// another menu with the same result.
BOOL CMenuTheme::PrepareMenuWindow(HWND hWnd)
{
    HookData* data = CSkinMenuHook::FindHookData(hWnd);
    if (data == nullptr || !data->m_bSkin || !DrawsFrame())
        return FALSE;
    data->m_dwState |= CSkinMenuHook::kStateStylesChanged;
    SetWindowLongPtrW(hWnd, GWL_STYLE, WithVisibility(hWnd, data->m_dwSavedStyle & ~WS_BORDER));
    SetWindowLongPtrW(hWnd, GWL_EXSTYLE, data->m_dwSavedExStyle & ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE));
    return TRUE;
}

// Undoes PrepareMenuWindow and tells the shown menu that its popup is closing. It looks the hook
// data up by window, so UnsubclassMenuWindow must call it before it removes the map entry.
BOOL CMenuTheme::RestoreMenuWindow(HWND hWnd)
{
    HookData* data = CSkinMenuHook::FindHookData(hWnd);
    if (data == nullptr)
        return TRUE;
    if (CSkinMenu* menu = SkinMenuFromHandle(data->m_hShownMenu))
        menu->OnUnInitPopupMenu();
    // The styles are put back only if PrepareMenuWindow changed them; clearing the bit afterwards
    // keeps a second call from writing them again.
    if ((data->m_dwState & CSkinMenuHook::kStateStylesChanged) != 0) {
        DWORD style = data->m_dwSavedStyle;
        if ((data->m_dwState & CSkinMenuHook::kStateSizing) != 0)
            style |= WS_VISIBLE;
        SetStyle(hWnd, GWL_STYLE, WithVisibility(hWnd, style));
        SetStyle(hWnd, GWL_EXSTYLE, data->m_dwSavedExStyle);
        data->m_dwState &= ~CSkinMenuHook::kStateStylesChanged;
    }
    return TRUE;
}

// Runs before the old procedure handles WM_NCCALCSIZE. At that point rgrc[0] is the proposed
// window rectangle, so the old procedure derives the client area from one already reduced by the
// theme's borders.
BOOL CMenuTheme::AdjustClientRect(HWND, NCCALCSIZE_PARAMS* params)
{
    if (params != nullptr && DrawsFrame()) {
        RECT& rect = params->rgrc[0];
        rect.left += m_sizeBorderTopLeft.cx;
        rect.top += m_sizeBorderTopLeft.cy;
        rect.right -= m_sizeBorderBottomRight.cx;
        rect.bottom -= m_sizeBorderBottomRight.cy;
    }
    return FALSE;
}

BOOL CMenuTheme::AdjustWindowPos(HWND, WINDOWPOS* pos)
{
    if (pos == nullptr || !DrawsFrame())
        return FALSE;
    // The two values differ by 4, the width of the painted shadow: a window of 100 asked pixels
    // becomes 98 with system shadows and 102 without them.
    const int grow = IsDropShadowOn() ? -2 : 2;
    pos->cx += grow;
    pos->cy += grow;
    pos->y -= 1;
    return TRUE;
}

// Gives the part inside the frame in screen coordinates, which is what a WM_NCPAINT region needs;
// Print has to shift it by the window's origin first.
BOOL CMenuTheme::GetFrameRect(HWND hWnd, RECT* rect)
{
    if (rect == nullptr || !GetWindowRect(hWnd, rect))
        return FALSE;
    if (DrawsFrame()) {
        // The right and bottom insets also differ by the 4 shadow pixels. A window 100 wide keeps
        // columns 2 to 96 with system shadows and 2 to 92 without.
        const int far = IsDropShadowOn() ? 3 : 7;
        rect->left += 2;
        rect->top += 2;
        rect->right -= far;
        rect->bottom -= far;
    }
    return TRUE;
}

BOOL CMenuTheme::PaintBackground(HWND hWnd, HDC hDC)
{
    return FillClient(hWnd, hDC, GetSysColor(COLOR_MENU), DrawsFrame());
}

// With bOnlyBorder set, the margin fill is left out and only the outline and shadow are drawn, so
// what the old procedure has painted inside stays. FALSE tells the caller that no frame was drawn.
BOOL CMenuTheme::PaintFrame(HWND hWnd, HDC hDC, BOOL bOnlyBorder)
{
    // The snapshot is copied from the screen, so it has to be taken before the first pixel of the
    // frame covers what lies under the window.
    CSkinMenuHook::CaptureScreen(hWnd, hDC);
    if (!DrawsFrame() || CSkinMenuHook::FindHookData(hWnd) == nullptr)
        return FALSE;
    const CRect window = WindowRectOf(hWnd);
    const int w = window.Width();
    const int h = window.Height();
    const CRect client = ClientInWindow(hWnd);
    // Without system shadows the right and bottom 4 pixels are the painted shadow.
    const int shadow = IsDropShadowOn() ? 0 : 4;
    if (!bOnlyBorder)
        FillFrameBorder(hDC, CRect(1, 1, w - 1 - shadow, h - 1 - shadow), client, CSkinMenu::GetMenuColor(nullptr));
    const BOOL contrast = IsHighContrast();
    // The outline lies one pixel outside the margin fill. For a window 104 wide with a painted
    // shadow, it spans columns 0 to 99, the fill lies within 1 to 98, and the shadow takes 100 to
    // 103.
    FrameSolid(hDC, CRect(0, 0, w - shadow, h - shadow), GetSysColor(contrast ? COLOR_BTNTEXT : COLOR_HIGHLIGHT));
    if (shadow != 0 && !contrast)
        PaintShadow(hWnd, hDC, 0, 0);
    return TRUE;
}

// Fills the ring between the two rectangles as four strips that overlap in the corners, leaving
// the client area untouched.
void CMenuTheme::FillFrameBorder(HDC hDC, const RECT& outer, const RECT& inner, COLORREF color)
{
    FillSolid(hDC, CRect(outer.left, outer.top, outer.right, inner.top), color);
    FillSolid(hDC, CRect(outer.left, inner.bottom, outer.right, outer.bottom), color);
    FillSolid(hDC, CRect(outer.left, outer.top, inner.left, outer.bottom), color);
    // Starts one pixel inside the client area, because FillClient stops 1 short of the right edge
    // in a framed window and that column would otherwise stay unpainted.
    FillSolid(hDC, CRect(inner.right - 1, outer.top, outer.right, outer.bottom), color);
}

// Returns the window's hook data, or null if it has none, whether or not a snapshot could be made.
// An existing snapshot is kept: by then the window may be on the screen itself. FollowPosition
// deletes it after a move, which allows a new one.
CSkinMenuHook::CMenuHookData* CSkinMenuHook::CaptureScreen(HWND hWnd, HDC)
{
    HookData* data = FindHookData(hWnd);
    if (data == nullptr || data->m_bmpScreen.GetSafeHandle() != nullptr)
        return data;
    const CRect window = WindowRectOf(hWnd);
    const int width = window.Width() + 10;
    const int height = window.Height() + 10;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP snapshot = CreateCompatibleBitmap(screen, width, height);
    if (memory != nullptr && snapshot != nullptr) {
        HGDIOBJ previous = SelectObject(memory, snapshot);
        // The copy starts at the recorded window position, so pixel (x, y) of the snapshot is the
        // one behind pixel (x, y) of the window. PaintShadow relies on this.
        BitBlt(memory, 0, 0, width, height, screen, data->m_ptLastPos.x, data->m_ptLastPos.y, SRCCOPY);
        // The bitmap must leave this DC before it is kept, since a bitmap can be selected into
        // only one DC at a time and PaintShadow selects it into its own.
        SelectObject(memory, previous);
        // From here on m_bmpScreen owns the bitmap, and it goes when the hook data is deleted.
        data->m_bmpScreen.Attach(snapshot);
    } else if (snapshot != nullptr) {
        DeleteObject(snapshot);
    }
    if (memory != nullptr)
        DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return data;
}

// Paints the 4 pixel shadow on the right and bottom by darkening the snapshot, not the window's
// own pixels, so repeated painting does not make it darker. Without a snapshot nothing is drawn.
void CMenuTheme::PaintShadow(HWND hWnd, HDC hDC, int, int)
{
    if (IsDropShadowOn())
        return;
    HookData* data = CSkinMenuHook::FindHookData(hWnd);
    if (data == nullptr || data->m_bmpScreen.GetSafeHandle() == nullptr)
        return;
    const CRect window = WindowRectOf(hWnd);
    const int w = window.Width();
    const int h = window.Height();
    HDC snapshot = CreateCompatibleDC(hDC);
    HGDIOBJ previous = SelectObject(snapshot, data->m_bmpScreen.GetSafeHandle());
    const auto behind = [&](int x, int y) { return GetPixel(snapshot, x, y); };

    if (!FewColors()) {
        // Columns run inwards from the right edge. The first 4 rows show the plain background, the
        // next 4 fade in, and the last 4 fade out. For i = 4 the amount rises 24, 48, 72, 96 over
        // rows 4 to 7 and is 120 from row 8.
        for (int i = 1; i <= 4; ++i) {
            const int x = w - i;
            for (int y = 0; y < h; ++y) {
                COLORREF color = behind(x, y);
                if (y >= 4 && y <= 7)
                    color = DarkenColor(i * 6 * (y - 3), color);
                else if (y >= 8 && y <= h - 5)
                    color = DarkenColor(i * 30, color);
                else if (y >= h - 4)
                    color = DarkenColor(i * 6 * (h - y), color);
                SetPixel(hDC, x, y, color);
            }
        }
        // The bottom rows stop at w - 5, because the loop above has already painted the last 4
        // columns with their own fade; going further would overwrite the corner.
        for (int j = 1; j <= 4; ++j) {
            const int y = h - j;
            for (int x = 0; x <= w - 5; ++x) {
                COLORREF color = behind(x, y);
                if (x >= 4 && x <= 7)
                    color = DarkenColor((x - 3) * 6 * j, color);
                else if (x >= 8)
                    color = DarkenColor(j * 30, color);
                SetPixel(hDC, x, y, color);
            }
        }
    } else {
        // With few colours there is no fading: the outer 2 pixels get the background back, and the
        // inner 2 become a solid shade that starts 4 pixels in from the top and the left.
        BitBlt(hDC, w - 2, 0, 2, h, snapshot, w - 2, 0, SRCCOPY);
        BitBlt(hDC, 0, h - 2, w, 2, snapshot, 0, h - 2, SRCCOPY);
        const COLORREF shade = GetSysColor(COLOR_BTNSHADOW);
        for (const int x : {w - 3, w - 4}) {
            BitBlt(hDC, x, 0, 1, 4, snapshot, x, 0, SRCCOPY);
            FillSolid(hDC, CRect(x, 4, x + 1, h - 2), shade);
        }
        for (const int y : {h - 3, h - 4}) {
            BitBlt(hDC, 0, y, 4, 1, snapshot, 0, y, SRCCOPY);
            FillSolid(hDC, CRect(4, y, w - 4, y + 1), shade);
        }
    }
    // The snapshot must be deselected before the DC goes, since it is kept and selected again at
    // the next paint.
    SelectObject(snapshot, previous);
    DeleteDC(snapshot);
}

// A window whose menu is not known falls back to the plain menu colour of the base theme.
BOOL CMenuThemeXP::PaintBackground(HWND hWnd, HDC hDC)
{
    HookData* data = CSkinMenuHook::FindHookData(hWnd);
    if (data == nullptr || data->m_hShownMenu == nullptr)
        return CMenuTheme::PaintBackground(hWnd, hDC);
    return FillClient(hWnd, hDC, CSkinMenu::GetMenuBarColor(data->m_hShownMenu), DrawsFrame());
}

BOOL CMenuThemeXP::PaintFrame(HWND hWnd, HDC hDC, BOOL bOnlyBorder)
{
    HookData* data = CSkinMenuHook::CaptureScreen(hWnd, hDC);
    if (!DrawsFrame() || data == nullptr)
        return FALSE;
    const COLORREF menu = CSkinMenu::GetMenuColor(data->m_hShownMenu);
    const COLORREF white = GetSysColor(COLOR_WINDOW);
    COLORREF fill = MixedColor(white, menu);
    const COLORREF border = DarkenColor(128, menu);
    COLORREF strip = FewColors() ? GetSysColor(COLOR_BTNFACE) : MixedColor(menu, white);
    // On a display with few colours, both mixtures can end up as the same device colour, which
    // would make the strip invisible. The unmixed colours are used then.
    if (GetNearestColor(hDC, fill) == GetNearestColor(hDC, strip)) {
        fill = white;
        strip = menu;
    }
    const CRect window = WindowRectOf(hWnd);
    const int w = window.Width();
    const int h = window.Height();
    const int shadow = IsDropShadowOn() ? 0 : 4;
    const CRect margin(1, 1, w - 1 - shadow, h - 1 - shadow);
    const CRect frame(0, 0, w - shadow, h - shadow);
    if (!bOnlyBorder)
        FillFrameBorder(hDC, margin, ClientInWindow(hWnd), fill);
    if (!IsHighContrast()) {
        FrameSolid(hDC, margin, fill);
        // A column one pixel wide just inside the left outline. It follows the margin frame, which
        // covers the same column and would hide it. With h = 104 and a painted shadow it runs from
        // row 2 to row 97.
        FillSolid(hDC, CRect(1, 2, 2, 2 + h - 4 - shadow), strip);
        FrameSolid(hDC, frame, border);
        if (shadow != 0)
            PaintShadow(hWnd, hDC, 0, 0);
    } else {
        FrameSolid(hDC, frame, GetSysColor(COLOR_BTNTEXT));
    }
    // Has to come last, as it paints over part of the outline just drawn.
    PaintBarJoin(hWnd, hDC);
    return TRUE;
}

// Opens the outline where a popup touches the menu bar item it dropped from, so the two look
// joined. A popup whose parent is another popup, or has no CSkinMenu, keeps its closed outline.
void CMenuThemeXP::PaintBarJoin(HWND hWnd, HDC hDC)
{
    HookData* data = CSkinMenuHook::FindHookData(hWnd);
    CSkinMenu* menu = data != nullptr ? SkinMenuFromHandle(data->m_hShownMenu) : nullptr;
    CSkinMenu* bar = menu != nullptr ? SkinMenuFromHandle(menu->m_hParentMenu) : nullptr;
    if (bar == nullptr || bar->m_bPopup)
        return;
    const CRect window = WindowRectOf(hWnd);
    CRect placed(data->m_ptLastPos, window.Size());
    CRect join;
    if (!::IntersectRect(&join, &placed, &bar->m_rcLastActive))
        return;
    // Shortens the overlap by a pixel at both ends of its longer side, so the outline's corners
    // stay. For a popup at (100, 50) and an item covering (100, 20) to (150, 52), the overlap of
    // 50 by 2 becomes (1, 0) to (49, 2) in window coordinates.
    if (join.Width() >= join.Height())
        join.DeflateRect(1, 0);
    else
        join.DeflateRect(0, 1);
    join.OffsetRect(-placed.left, -placed.top);
    const COLORREF color = FewColors() ? GetSysColor(COLOR_BTNFACE)
                                       : MixedColor(CSkinMenu::GetMenuBarColor(nullptr), GetSysColor(COLOR_WINDOW));
    FillSolid(hDC, join, color);
}
