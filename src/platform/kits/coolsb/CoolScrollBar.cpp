// The Cool Scrollbar kit: the bars' state, their band, their parts, drawing by
// the window's custom-draw answers and the mouse on the band.
#include <platform/kits/CoolScrollBar.h>

#include <platform/ui/DeviceContext.h>
#include <platform/ui/Gdi.h>

#include <algorithm>
#include <array>

namespace {

// Gives a window custom scroll bars by replacing its window procedure with CoolProc and hanging a
// CoolWindow on it as a property. WM_NCCALCSIZE takes a band off the client area, WM_NCPAINT draws
// the bars there, and hit testing turns mouse messages over the band into hot, pressed and dragged
// parts. Drawing and hit testing both get their rectangles from PartOf, so they agree. Scrolling
// is reported to the window as WM_HSCROLL or WM_VSCROLL; the stored position changes only when the
// CoolSB functions set it. InitializeCoolSB has to come before the other calls.
constexpr const char16_t* kProp = u"coolsb_state";
// Shares the window's timer ids: the window must not use this id itself. Timers with other ids are
// passed on to the old procedure.
constexpr UINT_PTR kRepeatTimer = 0xC001;
// Holding an arrow or the track scrolls once at the press, again after 400 ms and then every 100
// ms.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

struct Bar {
    SCROLLINFO info{};
    bool shown = false;
    bool enabled = false;
    UINT style = CSBS_NORMAL;
    int arrowLength = 15;
    int width = 15;
    int minThumb = 8;
};

// One per window, created by InitializeCoolSB, reached through the window property and deleted by
// Uninstall. Messages sent to the window can remove the kit and free this object, so code that
// goes on using it after such a call first checks that Find still returns the same pointer.
struct CoolWindow {
    HWND hwnd = nullptr;
    WNDPROC oldProc = nullptr;
    std::array<Bar, 2> bars; // SB_HORZ, SB_VERT
    int hotBar = -1;
    UINT hotPart = HTSCROLL_NONE;
    int pressedBar = -1;
    UINT pressedPart = HTSCROLL_NONE;
    // Whether the pointer is still over the pressed part. Leaving it pauses the repeat and the
    // pressed look without ending the press.
    bool pressedInside = false;
    int dragOffset = 0; // where the thumb was taken, from its start
    // The position the dragged thumb shows. It is kept apart from nPos, which stays as the host
    // set it during the drag.
    int trackPos = 0;
};

CoolWindow* Find(HWND hwnd)
{
    return static_cast<CoolWindow*>(GetPropW(hwnd, kProp));
}

bool ValidBar(int nBar)
{
    return nBar == SB_HORZ || nBar == SB_VERT;
}

// The highest position that still shows a full page: range 0 to 99 with a page of 10 gives 90.
// Never less than nMin, so it can serve as the upper bound of std::clamp.
int MaxPos(const SCROLLINFO& si)
{
    const int page = si.nPage > 0 ? static_cast<int>(si.nPage) - 1 : 0;
    return std::max(si.nMin, si.nMax - page);
}

bool CanScroll(const SCROLLINFO& si)
{
    if (si.nMax <= si.nMin)
        return false;
    // Range 0 to 99 holds 100 units, so a page of 100 leaves nothing to scroll and a page of 99
    // does. The 64-bit sum keeps an extreme range from overflowing.
    return si.nPage == 0 || static_cast<long long>(si.nMax) - si.nMin + 1 > static_cast<long long>(si.nPage);
}

// The client area's place inside the window rectangle.
RECT ClientInWindow(HWND hwnd)
{
    RECT window{};
    RECT client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const int x = origin.x - window.left;
    const int y = origin.y - window.top;
    // The client rectangle starts at 0,0, so its right and bottom are its width and height.
    return RECT{x, y, x + client.right, y + client.bottom};
}

// The bars lie just outside the client area's right and bottom edges, in the room WM_NCCALCSIZE
// took. The place follows from the current client area, so a new width or visibility needs a frame
// change to match. A hidden bar gives an empty rectangle.
RECT BarRectOf(const CoolWindow& w, int nBar)
{
    const Bar& bar = w.bars[nBar];
    if (!bar.shown)
        return RECT{0, 0, 0, 0};
    const RECT c = ClientInWindow(w.hwnd);
    if (nBar == SB_VERT)
        return RECT{c.right, c.top, c.right + bar.width, c.bottom};
    return RECT{c.left, c.bottom, c.right, c.bottom + bar.width};
}

// The corner between the two bars, which exists only while both are shown.
RECT SizeBoxRect(const CoolWindow& w)
{
    if (!w.bars[SB_HORZ].shown || !w.bars[SB_VERT].shown)
        return RECT{0, 0, 0, 0};
    const RECT c = ClientInWindow(w.hwnd);
    return RECT{c.right, c.bottom, c.right + w.bars[SB_VERT].width, c.bottom + w.bars[SB_HORZ].width};
}

// The parts along the bar, as offsets from its start: arrows, track, thumb.
struct Layout {
    int length = 0;
    int arrow = 0;
    int thumbStart = 0; // 0 and 0: no thumb
    int thumbEnd = 0;
};

// Works out the parts for a position that need not be the stored one. A bar 200 long with arrows
// of 15 has a track of 170; range 0 to 99 with a page of 10 gives a thumb of 17. At position 45 it
// is moved by 153 * 45 / 90 = 76 and covers 91 to 108.
Layout LayoutOf(const Bar& bar, const RECT& rect, int nBar, int pos)
{
    Layout layout;
    layout.length = nBar == SB_VERT ? rect.bottom - rect.top : rect.right - rect.left;
    // On a short bar the arrows share the length: 20 pixels give two arrows of 10 and no track.
    layout.arrow = std::min(bar.arrowLength, layout.length / 2);
    const int track = layout.length - 2 * layout.arrow;
    // Leaving the thumb at 0 and 0 is how the callers learn that there is none. The check against
    // minThumb also keeps the bounds of the clamp below in order.
    if (!bar.enabled || !CanScroll(bar.info) || track < bar.minThumb || track <= 0)
        return layout;
    const SCROLLINFO& si = bar.info;
    const long long range = static_cast<long long>(si.nMax) - si.nMin + 1;
    // The thumb is to the track as the page is to the range. A tiny share, such as page 1 of 1000,
    // comes to 0 pixels and is raised to minThumb.
    int thumb = si.nPage == 0 ? bar.minThumb : static_cast<int>(track * static_cast<long long>(si.nPage) / range);
    thumb = std::clamp(thumb, bar.minThumb, track);
    const int span = MaxPos(si) - si.nMin;
    const int at = span > 0 ? static_cast<int>(static_cast<long long>(track - thumb) *
                                               (std::clamp(pos, si.nMin, MaxPos(si)) - si.nMin) / span)
                            : 0;
    layout.thumbStart = layout.arrow + at;
    layout.thumbEnd = layout.thumbStart + thumb;
    return layout;
}

RECT Along(const RECT& bar, int nBar, int from, int to)
{
    if (nBar == SB_VERT)
        return RECT{bar.left, bar.top + from, bar.right, bar.top + to};
    return RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
}

// During a drag the thumb follows the pointer's position, so a host that sets nPos meanwhile does
// not make it jump.
int DrawnPos(const CoolWindow& w, int nBar)
{
    const bool dragging = w.pressedBar == nBar && w.pressedPart == HTSCROLL_THUMB;
    return dragging ? w.trackPos : w.bars[nBar].info.nPos;
}

// The parts cover the bar without gaps or overlap. With no thumb the page-up part takes the whole
// track, and the thumb and page-down parts are empty.
RECT PartOf(const CoolWindow& w, int nBar, UINT uItem)
{
    const RECT bar = BarRectOf(w, nBar);
    if (bar.right <= bar.left || bar.bottom <= bar.top)
        return RECT{0, 0, 0, 0};
    const Layout l = LayoutOf(w.bars[nBar], bar, nBar, DrawnPos(w, nBar));
    const bool thumb = l.thumbEnd > l.thumbStart;
    const int trackEnd = l.length - l.arrow;
    switch (uItem) {
    case HTSCROLL_UP:
        return Along(bar, nBar, 0, l.arrow);
    case HTSCROLL_DOWN:
        return Along(bar, nBar, trackEnd, l.length);
    case HTSCROLL_PAGEUP:
        return Along(bar, nBar, l.arrow, thumb ? l.thumbStart : trackEnd);
    case HTSCROLL_PAGEDOWN:
        return thumb ? Along(bar, nBar, l.thumbEnd, trackEnd) : RECT{0, 0, 0, 0};
    case HTSCROLL_THUMB:
        return thumb ? Along(bar, nBar, l.thumbStart, l.thumbEnd) : RECT{0, 0, 0, 0};
    default:
        return RECT{0, 0, 0, 0};
    }
}

bool Contains(const RECT& r, POINT p)
{
    // Right and bottom are outside, so a point on the border of two parts belongs to just one of
    // them.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

constexpr UINT kParts[] = {HTSCROLL_UP, HTSCROLL_PAGEUP, HTSCROLL_THUMB, HTSCROLL_PAGEDOWN, HTSCROLL_DOWN};

UINT PartAt(const CoolWindow& w, int nBar, POINT windowPoint)
{
    for (UINT part : kParts)
        if (Contains(PartOf(w, nBar, part), windowPoint))
            return part;
    return HTSCROLL_NONE;
}

POINT ScreenToWindow(HWND hwnd, POINT screen)
{
    RECT window{};
    GetWindowRect(hwnd, &window);
    return POINT{screen.x - window.left, screen.y - window.top};
}

POINT ClientToWindow(HWND hwnd, POINT client)
{
    ClientToScreen(hwnd, &client);
    return ScreenToWindow(hwnd, client);
}

// The notification goes to the window itself, not to its parent. The sender fields are filled in
// here; callers set the stage, item and state.
LRESULT Notify(CoolWindow& w, NMCSBCUSTOMDRAW& nm)
{
    nm.hdr.hwndFrom = w.hwnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(w.hwnd));
    nm.hdr.code = NM_COOLSB_CUSTOMDRAW;
    return SendMessageW(w.hwnd, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void FillFlat(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The kit's own look for a part the window left to it.
void DrawDefault(HDC dc, const RECT& rect, UINT uItem, UINT uState)
{
    COLORREF colour = RGB(0xE8, 0xEC, 0xF0);
    if (uItem == HTSCROLL_THUMB || uItem == HTSCROLL_UP || uItem == HTSCROLL_DOWN)
        colour = (uState & CDIS_SELECTED) ? RGB(0x9A, 0xA8, 0xB8)
                 : (uState & CDIS_HOT)    ? RGB(0xB8, 0xC4, 0xD2)
                                          : RGB(0xC8, 0xD0, 0xDA);
    FillFlat(dc, rect, colour);
}

// Disabled outranks pressed, and pressed outranks hot. A dragged thumb stays selected even when
// the pointer leaves it, while other parts lose the pressed look.
UINT StateOf(const CoolWindow& w, int nBar, UINT part)
{
    if (!w.bars[nBar].enabled || !CanScroll(w.bars[nBar].info))
        return CDIS_DISABLED;
    if (w.pressedBar == nBar && w.pressedPart == part && (w.pressedInside || part == HTSCROLL_THUMB))
        return CDIS_SELECTED;
    if (w.hotBar == nBar && w.hotPart == part)
        return CDIS_HOT;
    return 0;
}

// Sends one notification before the parts, one for each part that has any size, and one after
// them. Only the answers for the parts are used: CDRF_SKIPDEFAULT means the window drew that part,
// and anything else brings the kit's own look.
void PaintBar(CoolWindow& w, HDC dc, int nBar)
{
    NMCSBCUSTOMDRAW nm{};
    nm.hdc = dc;
    nm.nBar = static_cast<UINT>(nBar);
    nm.rect = BarRectOf(w, nBar);
    nm.uItem = HTSCROLL_NONE;
    nm.dwDrawStage = CDDS_PREPAINT;
    Notify(w, nm);
    for (UINT part : kParts) {
        const RECT rect = PartOf(w, nBar, part);
        if (IsEmpty(rect))
            continue;
        nm.dwDrawStage = CDDS_ITEMPREPAINT;
        nm.rect = rect;
        nm.uItem = part;
        nm.uState = StateOf(w, nBar, part);
        if (Notify(w, nm) != CDRF_SKIPDEFAULT)
            DrawDefault(dc, rect, part, nm.uState);
    }
    nm.dwDrawStage = CDDS_POSTPAINT;
    nm.rect = BarRectOf(w, nBar);
    nm.uItem = HTSCROLL_NONE;
    nm.uState = 0;
    Notify(w, nm);
}

void PaintBars(CoolWindow& w)
{
    if (!w.bars[SB_HORZ].shown && !w.bars[SB_VERT].shown)
        return;
    // The bars are outside the client area, so they need the window's DC, whose origin is the
    // window's corner like that of the part rectangles.
    HDC dc = GetWindowDC(w.hwnd);
    if (dc == nullptr)
        return;
    for (int nBar : {SB_HORZ, SB_VERT})
        if (w.bars[nBar].shown)
            PaintBar(w, dc, nBar);
    const RECT box = SizeBoxRect(w);
    if (!IsEmpty(box)) {
        NMCSBCUSTOMDRAW nm{};
        nm.hdc = dc;
        nm.dwDrawStage = CDDS_ITEMPREPAINT;
        nm.rect = box;
        nm.uItem = 0;
        // SB_BOTH marks the corner, which belongs to neither bar.
        nm.nBar = SB_BOTH;
        if (Notify(w, nm) != CDRF_SKIPDEFAULT)
            FillFlat(dc, box, RGB(0xE8, 0xEC, 0xF0));
    }
    ReleaseDC(w.hwnd, dc);
}

void RedrawBand(HWND hwnd)
{
    // RDW_FRAME brings a WM_NCPAINT, which is where CoolProc draws the bars.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// A bar shown or hidden changes the band: the client area is worked out again.
void SetShown(CoolWindow& w, int nBar, bool bShown)
{
    if (w.bars[nBar].shown == bShown)
        return;
    w.bars[nBar].shown = bShown;
    // Moves and sizes nothing; SWP_FRAMECHANGED alone makes the system send WM_NCCALCSIZE, which
    // sets the new band aside.
    SetWindowPos(w.hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void SendScroll(CoolWindow& w, int nBar, UINT code, int pos = 0)
{
    // The message has room for the low 16 bits of the position only. During a drag the full value
    // can be had from CoolSB_GetScrollInfo with SIF_TRACKPOS.
    SendMessageW(w.hwnd, nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), 0);
}

// The position a thumb taken at dragOffset would show with its start at the point.
int PosForPoint(const CoolWindow& w, int nBar, POINT windowPoint)
{
    const Bar& bar = w.bars[nBar];
    const RECT rect = BarRectOf(w, nBar);
    // Only the lengths are used, and these do not depend on the position, so nMin will do.
    const Layout l = LayoutOf(bar, rect, nBar, bar.info.nMin);
    const int thumb = l.thumbEnd - l.thumbStart;
    const int track = l.length - 2 * l.arrow - thumb;
    const int along = nBar == SB_VERT ? windowPoint.y - rect.top : windowPoint.x - rect.left;
    const int start = along - w.dragOffset - l.arrow;
    const int span = MaxPos(bar.info) - bar.info.nMin;
    if (track <= 0 || span <= 0)
        return bar.info.nMin;
    // The reverse of LayoutOf, rounded to the nearest position. In its example a thumb start of 76
    // gives (76 * 90 + 76) / 153 = 45, the position it was drawn for. Points beyond the track are
    // brought back by the clamp.
    const int pos = bar.info.nMin + static_cast<int>((static_cast<long long>(start) * span + track / 2) / track);
    return std::clamp(pos, bar.info.nMin, MaxPos(bar.info));
}

// Ends a press, if there is one. A drag reports its final position before SB_ENDSCROLL; with
// bNotify false the window hears nothing.
void EndPress(CoolWindow& w, bool bNotify)
{
    if (w.pressedBar < 0)
        return;
    const int nBar = w.pressedBar;
    const UINT part = w.pressedPart;
    const int pos = w.trackPos;
    // The press is cleared before the capture is let go, because ReleaseCapture sends
    // WM_CAPTURECHANGED at once and that handler would otherwise end the same press again. The
    // values still needed are copied above.
    w.pressedBar = -1;
    w.pressedPart = HTSCROLL_NONE;
    w.pressedInside = false;
    KillTimer(w.hwnd, kRepeatTimer);
    if (GetCapture() == w.hwnd)
        ReleaseCapture();
    if (bNotify) {
        if (part == HTSCROLL_THUMB)
            SendScroll(w, nBar, SB_THUMBPOSITION, pos);
        SendScroll(w, nBar, SB_ENDSCROLL);
    }
    if (Find(w.hwnd) == &w)
        RedrawBand(w.hwnd);
}

// Returns false, with nothing changed, when the bar cannot scroll or the point hits no part.
bool StartPress(CoolWindow& w, int nBar, POINT windowPoint)
{
    const Bar& bar = w.bars[nBar];
    if (!bar.shown || !bar.enabled || !CanScroll(bar.info))
        return false;
    const UINT part = PartAt(w, nBar, windowPoint);
    if (part == HTSCROLL_NONE)
        return false;
    w.pressedBar = nBar;
    w.pressedPart = part;
    w.pressedInside = true;
    w.trackPos = bar.info.nPos;
    // With the capture, moves and the release arrive as client mouse messages even when the
    // pointer is off the band.
    SetCapture(w.hwnd);
    if (part == HTSCROLL_THUMB) {
        const RECT thumb = PartOf(w, nBar, HTSCROLL_THUMB);
        const RECT rect = BarRectOf(w, nBar);
        const int along = nBar == SB_VERT ? windowPoint.y - rect.top : windowPoint.x - rect.left;
        // How far into the thumb it was taken: a thumb starting at 91 and pressed at 95 gives 4.
        // Subtracting this later keeps the thumb from jumping under the pointer.
        w.dragOffset = along - (nBar == SB_VERT ? thumb.top - rect.top : thumb.left - rect.left);
        RedrawBand(w.hwnd);
        return true;
    }
    RedrawBand(w.hwnd);
    // The part's value is sent as the scroll code itself, so the HTSCROLL constants of the arrows
    // and page areas double as SB codes.
    SendScroll(w, nBar, part);
    // The window's handler may have removed the kit or ended the press, and then no repeat may
    // start.
    if (Find(w.hwnd) == &w && w.pressedBar == nBar)
        SetTimer(w.hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    return true;
}

void TrackPress(CoolWindow& w, POINT windowPoint)
{
    const int nBar = w.pressedBar;
    if (w.pressedPart == HTSCROLL_THUMB) {
        const int pos = PosForPoint(w, nBar, windowPoint);
        // Small moves often fall on the same position; the window is told only of a change.
        if (pos == w.trackPos)
            return;
        w.trackPos = pos;
        SCROLLINFO& si = w.bars[nBar].info;
        si.nTrackPos = pos;
        SendScroll(w, nBar, SB_THUMBTRACK, pos);
        if (Find(w.hwnd) == &w)
            RedrawBand(w.hwnd);
        return;
    }
    const bool inside = PartAt(w, nBar, windowPoint) == w.pressedPart;
    if (inside != w.pressedInside) {
        w.pressedInside = inside;
        RedrawBand(w.hwnd);
    }
}

void RepeatPress(CoolWindow& w)
{
    // Setting the same id again replaces the long first delay by the short one. It is done before
    // the checks, so a repeat that is paused resumes when the pointer comes back.
    SetTimer(w.hwnd, kRepeatTimer, kRepeatMs, nullptr);
    if (!w.pressedInside)
        return;
    // A track press stops once the thumb has come to the pointer.
    POINT cursor{};
    GetCursorPos(&cursor);
    // The thumb moves as the window scrolls, so the part under a resting pointer can change from
    // page area to thumb without any mouse message.
    if (PartAt(w, w.pressedBar, ScreenToWindow(w.hwnd, cursor)) != w.pressedPart)
        return;
    SendScroll(w, w.pressedBar, w.pressedPart);
}

void SetHot(CoolWindow& w, int nBar, UINT part)
{
    // Mouse moves come in a stream; without this test each would redraw the band.
    if (w.hotBar == nBar && w.hotPart == part)
        return;
    w.hotBar = nBar;
    w.hotPart = part;
    RedrawBand(w.hwnd);
}

LRESULT CoolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

LRESULT Pass(CoolWindow& w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(w.oldProc, w.hwnd, msg, wParam, lParam);
}

// Frees w, so the caller must not use it afterwards. Anything still needed, such as the old
// procedure, has to be copied first.
void Uninstall(CoolWindow* w)
{
    const HWND hwnd = w->hwnd;
    RemovePropW(hwnd, kProp);
    KillTimer(hwnd, kRepeatTimer);
    SetWindowLongW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(w->oldProc));
    delete w;
}

LRESULT CoolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CoolWindow* w = Find(hwnd);
    // Without the state the old procedure is unknown, so the default one answers.
    if (w == nullptr)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCCALCSIZE: {
        // The old procedure first works out its own client area; the band is then cut from the
        // result, and other borders keep their room.
        const LRESULT result = Pass(*w, msg, wParam, lParam);
        // With wParam set, the rectangle is the first in NCCALCSIZE_PARAMS, otherwise lParam
        // points to it directly.
        RECT* rc = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        if (rc != nullptr) {
            // The max keeps a window narrower than the bar from getting a client area of negative
            // width.
            if (w->bars[SB_VERT].shown)
                rc->right = std::max(rc->left, rc->right - w->bars[SB_VERT].width);
            if (w->bars[SB_HORZ].shown)
                rc->bottom = std::max(rc->top, rc->bottom - w->bars[SB_HORZ].width);
        }
        return result;
    }
    case WM_NCPAINT: {
        // The old procedure paints the frame first, so that it cannot cover the bars.
        const LRESULT result = Pass(*w, msg, wParam, lParam);
        if (Find(hwnd) == w)
            PaintBars(*w);
        return result;
    }
    case WM_NCHITTEST: {
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const POINT at = ScreenToWindow(hwnd, screen);
        if (Contains(BarRectOf(*w, SB_VERT), at))
            return HTVSCROLL;
        if (Contains(BarRectOf(*w, SB_HORZ), at))
            return HTHSCROLL;
        if (Contains(SizeBoxRect(*w), at))
            return HTBORDER;
        return Pass(*w, msg, wParam, lParam);
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // A double click counts as another press, so fast clicking on an arrow loses no step. The
        // message is not passed on, which keeps the system's own scroll bar handling out.
        if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
            POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            StartPress(*w, wParam == HTVSCROLL ? SB_VERT : SB_HORZ, ScreenToWindow(hwnd, screen));
            return 0;
        }
        if (wParam == HTBORDER &&
            Contains(SizeBoxRect(*w), ScreenToWindow(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})))
            return 0;
        break;
    case WM_NCMOUSEMOVE:
        if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
            const int nBar = wParam == HTVSCROLL ? SB_VERT : SB_HORZ;
            POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            SetHot(*w, nBar, PartAt(*w, nBar, ScreenToWindow(hwnd, screen)));
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&track);
            return 0;
        }
        SetHot(*w, -1, HTSCROLL_NONE);
        break;
    case WM_MOUSEMOVE:
        if (w->pressedBar >= 0) {
            // Client messages carry client coordinates, while the parts are measured from the
            // window's corner.
            TrackPress(*w, ClientToWindow(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
            return 0;
        }
        SetHot(*w, -1, HTSCROLL_NONE);
        break;
    case WM_MOUSELEAVE:
        if (w->pressedBar < 0)
            SetHot(*w, -1, HTSCROLL_NONE);
        break;
    case WM_LBUTTONUP:
        if (w->pressedBar >= 0) {
            EndPress(*w, true);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // Another window taking the capture means the release will not arrive here, so the press
        // ends now.
        if (w->pressedBar >= 0 && reinterpret_cast<HWND>(lParam) != hwnd)
            EndPress(*w, true);
        break;
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            // A thumb drag follows the pointer and never repeats; a timer left over from an ended
            // press is stopped.
            if (w->pressedBar >= 0 && w->pressedPart != HTSCROLL_THUMB)
                RepeatPress(*w);
            else
                KillTimer(hwnd, kRepeatTimer);
            return 0;
        }
        break;
    case WM_NCDESTROY: {
        // Copied before Uninstall frees the state. This is the window's last message, and the old
        // procedure still has to see it.
        const WNDPROC old = w->oldProc;
        Uninstall(w);
        return CallWindowProcW(old, hwnd, msg, wParam, lParam);
    }
    default:
        break;
    }
    return Pass(*w, msg, wParam, lParam);
}

// Runs the action on one bar, or on both for SB_BOTH, horizontal first. An unknown bar or a window
// without the kit gives FALSE and the action does not run.
template <class Action> BOOL ForBars(HWND hwnd, int wBar, Action action)
{
    CoolWindow* w = Find(hwnd);
    if (w == nullptr || !(ValidBar(wBar) || wBar == SB_BOTH))
        return FALSE;
    for (int nBar : {SB_HORZ, SB_VERT})
        if (wBar == SB_BOTH || wBar == nBar)
            action(*w, w->bars[nBar]);
    return TRUE;
}

} // namespace

BOOL InitializeCoolSB(HWND hwnd)
{
    // A second call on the same window fails. Otherwise CoolProc would be recorded as its own old
    // procedure and call itself without end.
    if (!IsWindow(hwnd) || Find(hwnd) != nullptr)
        return FALSE;
    auto* w = new CoolWindow;
    w->hwnd = hwnd;
    // The state is attached before the procedure is swapped, because CoolProc looks it up for
    // every message.
    SetPropW(hwnd, kProp, w);
    w->oldProc = reinterpret_cast<WNDPROC>(SetWindowLongW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CoolProc)));
    return TRUE;
}

HRESULT UninitializeCoolSB(HWND hwnd)
{
    CoolWindow* w = Find(hwnd);
    if (w == nullptr)
        return E_FAIL;
    // Drops a press in progress silently, together with its capture and timer, while the state
    // still exists.
    EndPress(*w, false);
    const bool hadBand = w->bars[SB_HORZ].shown || w->bars[SB_VERT].shown;
    Uninstall(w);
    // Comes after Uninstall, so that the old procedure works out the client area and the band is
    // given back.
    if (hadBand)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return S_OK;
}

BOOL CoolSB_IsCoolScrollEnabled(HWND hwnd)
{
    return Find(hwnd) != nullptr ? TRUE : FALSE;
}

int CoolSB_SetScrollInfo(HWND hwnd, int fnBar, LPCSCROLLINFO lpsi, BOOL fRedraw)
{
    CoolWindow* w = Find(hwnd);
    if (w == nullptr || lpsi == nullptr || !ValidBar(fnBar))
        return 0;
    Bar& bar = w->bars[fnBar];
    SCROLLINFO& si = bar.info;
    if (lpsi->fMask & SIF_RANGE) {
        si.nMin = lpsi->nMin;
        si.nMax = lpsi->nMax;
    }
    if (lpsi->fMask & SIF_PAGE)
        si.nPage = lpsi->nPage;
    if (lpsi->fMask & SIF_POS)
        si.nPos = lpsi->nPos;
    // Done after range, page and position are all taken over, so one call can set them together.
    // Position 95 in 0 to 99 with a page of 10 becomes 90, which is also the value returned.
    si.nPos = std::clamp(si.nPos, si.nMin, MaxPos(si));
    if (lpsi->fMask & (SIF_RANGE | SIF_PAGE)) {
        const bool scroll = CanScroll(si);
        bar.enabled = scroll;
        // A range that fits its page hides the bar, unless SIF_DISABLENOSCROLL asks to keep it in
        // view as disabled. Setting the position alone changes neither state.
        SetShown(*w, fnBar, scroll || (lpsi->fMask & SIF_DISABLENOSCROLL) != 0);
    }
    if (fRedraw)
        RedrawBand(hwnd);
    return si.nPos;
}

BOOL CoolSB_GetScrollInfo(HWND hwnd, int fnBar, LPSCROLLINFO lpsi)
{
    CoolWindow* w = Find(hwnd);
    if (w == nullptr || lpsi == nullptr || !ValidBar(fnBar))
        return FALSE;
    const SCROLLINFO& si = w->bars[fnBar].info;
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = si.nMin;
        lpsi->nMax = si.nMax;
    }
    if (lpsi->fMask & SIF_PAGE)
        lpsi->nPage = si.nPage;
    if (lpsi->fMask & SIF_POS)
        lpsi->nPos = si.nPos;
    // Outside a thumb drag there is no track position, and the plain one stands in.
    if (lpsi->fMask & SIF_TRACKPOS)
        lpsi->nTrackPos = w->pressedBar == fnBar && w->pressedPart == HTSCROLL_THUMB ? w->trackPos : si.nPos;
    return TRUE;
}

int CoolSB_SetScrollPos(HWND hwnd, int nBar, int nPos, BOOL fRedraw)
{
    CoolWindow* w = Find(hwnd);
    if (w == nullptr || !ValidBar(nBar))
        return 0;
    SCROLLINFO& si = w->bars[nBar].info;
    const int old = si.nPos;
    si.nPos = std::clamp(nPos, si.nMin, MaxPos(si));
    if (fRedraw)
        RedrawBand(hwnd);
    // Gives back the position before the call, unlike CoolSB_SetScrollInfo, which returns the new
    // one.
    return old;
}

int CoolSB_GetScrollPos(HWND hwnd, int nBar)
{
    CoolWindow* w = Find(hwnd);
    return w != nullptr && ValidBar(nBar) ? w->bars[nBar].info.nPos : 0;
}

BOOL CoolSB_ShowScrollBar(HWND hwnd, int wBar, BOOL fShow)
{
    return ForBars(hwnd, wBar, [&](CoolWindow& w, Bar& bar) {
        // ForBars hands over the bar without its index, so the address tells which one it is.
        SetShown(w, &bar == &w.bars[SB_VERT] ? SB_VERT : SB_HORZ, fShow != FALSE);
    });
}

BOOL CoolSB_SetStyle(HWND hwnd, int wBar, UINT nStyle)
{
    const BOOL done = ForBars(hwnd, wBar, [&](CoolWindow&, Bar& bar) { bar.style = nStyle; });
    if (done)
        RedrawBand(hwnd);
    return done;
}

BOOL CoolSB_SetSize(HWND hwnd, int wBar, int nLength, int nWidth)
{
    // A length of 0 is allowed and gives a bar without arrows; the width must be at least 1.
    if (nLength < 0 || nWidth <= 0)
        return FALSE;
    bool changed = false;
    const BOOL done = ForBars(hwnd, wBar, [&](CoolWindow&, Bar& bar) {
        // Compared before the width is overwritten. Only a shown bar with a new width alters the
        // client area; otherwise a redraw is enough.
        changed = changed || (bar.shown && bar.width != nWidth);
        bar.arrowLength = nLength;
        bar.width = nWidth;
    });
    if (changed)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (done)
        RedrawBand(hwnd);
    return done;
}

BOOL CoolSB_SetMinThumbSize(HWND hwnd, UINT wBar, UINT nSize)
{
    const BOOL done =
        ForBars(hwnd, static_cast<int>(wBar), [&](CoolWindow&, Bar& bar) { bar.minThumb = static_cast<int>(nSize); });
    if (done)
        RedrawBand(hwnd);
    return done;
}

namespace coolsb {

// The part in window coordinates as it is drawn now, with a dragged thumb at its dragged place.
// Empty when the bar is hidden, the part is absent or the window lacks the kit.
RECT PartRect(HWND hwnd, int nBar, UINT uItem)
{
    CoolWindow* w = Find(hwnd);
    if (w == nullptr || !ValidBar(nBar))
        return RECT{0, 0, 0, 0};
    return PartOf(*w, nBar, uItem);
}

RECT BarRect(HWND hwnd, int nBar)
{
    CoolWindow* w = Find(hwnd);
    if (w == nullptr || !ValidBar(nBar))
        return RECT{0, 0, 0, 0};
    return BarRectOf(*w, nBar);
}

} // namespace coolsb
