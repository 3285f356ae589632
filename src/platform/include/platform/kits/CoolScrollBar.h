// The Cool Scrollbar kit: scroll bars in a window's own non-client band that the
// window draws itself. Initialised on a window, the kit subclasses it, keeps the
// scroll information of its horizontal and vertical bar, takes the band off the
// client area's right (vertical) and bottom (horizontal) edge while a bar shows,
// and asks the window to draw every part with NM_COOLSB_CUSTOMDRAW (a WM_NOTIFY
// the window gets itself); a part it does not draw gets the kit's flat look.
// Presses on the bar reach the window as WM_VSCROLL / WM_HSCROLL, as a standard
// bar's do: arrows and the track repeat while held, the thumb tracks the mouse.
// User-interface thread only.
#pragma once

#include <platform/Com.h>
#include <platform/ui/Messages.h>
#include <platform/ui/ScrollBars.h>
#include <platform/ui/Window.h>

// The bars' hit codes (WM_NCHITTEST, and the non-client mouse messages' wParam).
inline constexpr LRESULT HTHSCROLL = 6;
inline constexpr LRESULT HTVSCROLL = 7;

// The custom-draw notification, its stages and answers, the part states.
inline constexpr int NM_COOLSB_CUSTOMDRAW = 0 - 0xfff;
inline constexpr DWORD CDDS_PREPAINT = 0x00000001;
inline constexpr DWORD CDDS_POSTPAINT = 0x00000002;
inline constexpr DWORD CDDS_ITEM = 0x00010000;
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
inline constexpr UINT CDIS_SELECTED = 0x0001;
inline constexpr UINT CDIS_DISABLED = 0x0004;
inline constexpr UINT CDIS_HOT = 0x0040;

// The parts of a bar (uItem): the request codes a press on them sends.
inline constexpr UINT HTSCROLL_LEFT = SB_LINELEFT;
inline constexpr UINT HTSCROLL_RIGHT = SB_LINERIGHT;
inline constexpr UINT HTSCROLL_UP = SB_LINEUP;
inline constexpr UINT HTSCROLL_DOWN = SB_LINEDOWN;
inline constexpr UINT HTSCROLL_PAGELEFT = SB_PAGELEFT;
inline constexpr UINT HTSCROLL_PAGERIGHT = SB_PAGERIGHT;
inline constexpr UINT HTSCROLL_PAGEUP = SB_PAGEUP;
inline constexpr UINT HTSCROLL_PAGEDOWN = SB_PAGEDOWN;
inline constexpr UINT HTSCROLL_THUMB = SB_THUMBTRACK;
inline constexpr UINT HTSCROLL_NONE = 0xFFFFFFFFu;

// Bar styles (CoolSB_SetStyle): 0 the normal look.
inline constexpr UINT CSBS_NORMAL = 0;
inline constexpr UINT CSBS_FLAT = 1;
inline constexpr UINT CSBS_HOTTRACKED = 4;

// One part to draw: the stage, the band's DC, the part's rectangle in window
// coordinates, its code, its state (CDIS_*) and the bar (SB_HORZ, SB_VERT, or
// SB_BOTH for the size box where both bars meet).
struct NMCSBCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rect;
    UINT uItem;
    UINT uState;
    UINT nBar;
};

// FALSE when the window is no window or already has the kit.
BOOL InitializeCoolSB(HWND hwnd);
// Takes the kit off the window (the band goes with it); the window's own
// destruction does it too.
HRESULT UninitializeCoolSB(HWND hwnd);
BOOL CoolSB_IsCoolScrollEnabled(HWND hwnd);

// As SetScrollInfo / GetScrollInfo / SetScrollPos / GetScrollPos for SB_HORZ and
// SB_VERT. A bar shows while it can scroll (range beyond the page), or disabled
// after a SetScrollInfo with SIF_DISABLENOSCROLL; the position stays within
// nMin … nMax − (nPage − 1).
int CoolSB_SetScrollInfo(HWND hwnd, int fnBar, LPCSCROLLINFO lpsi, BOOL fRedraw);
BOOL CoolSB_GetScrollInfo(HWND hwnd, int fnBar, LPSCROLLINFO lpsi);
int CoolSB_SetScrollPos(HWND hwnd, int nBar, int nPos, BOOL fRedraw);
int CoolSB_GetScrollPos(HWND hwnd, int nBar);
BOOL CoolSB_ShowScrollBar(HWND hwnd, int wBar, BOOL fShow);
// The bar's style value (CSBS_*), its arrow length and width in pixels (the
// vertical bar's width is the band's), the smallest thumb.
BOOL CoolSB_SetStyle(HWND hwnd, int wBar, UINT nStyle);
BOOL CoolSB_SetSize(HWND hwnd, int wBar, int nLength, int nWidth);
BOOL CoolSB_SetMinThumbSize(HWND hwnd, UINT wBar, UINT nSize);

namespace coolsb {

// The parts of a bar as the kit lays them out, in window coordinates (tests and
// hosts that point at a part); an empty rectangle for a part not shown.
RECT PartRect(HWND hwnd, int nBar, UINT uItem);
// The bar's whole rectangle in window coordinates; empty while it is hidden.
RECT BarRect(HWND hwnd, int nBar);

} // namespace coolsb
