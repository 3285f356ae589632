// The default handling of messages (DefWindowProc).
#include "HostWidget.h"
#include "WindowInternals.h"
#include "WindowMove.h"

#include <platform/ui/Gdi.h>

#include <algorithm>
#include <cstring>

namespace platform::ui {
namespace {

// Supplies the behaviour a window has when its own procedure leaves a message alone.
// DefWindowProcW finds the WindowRecord, answers text and redraw messages on it, and turns other
// messages into follow-up ones: SC_CLOSE into WM_CLOSE, WM_WINDOWPOSCHANGED into WM_MOVE and
// WM_SIZE, a right button release into WM_CONTEXTMENU. Children pass cursor, wheel, context menu
// and help messages up to their parent. A sent message can run code that destroys the window, so a
// record must be looked up again before it is used after one.
LRESULT SetText(WindowRecord& r, const char16_t* text)
{
    r.text = text ? text : u"";
    if (!r.IsChild() && r.widget)
        r.widget->setWindowTitle(QString::fromStdU16String(r.text));
    return TRUE;
}

LRESULT GetText(const WindowRecord& r, WPARAM size, char16_t* buffer)
{
    if (!buffer || size == 0)
        return 0;
    // The size includes the terminator: with 4, "Hello" is copied as "Hel" and 3 is returned.
    const std::size_t n = std::min<std::size_t>(r.text.size(), size - 1);
    std::memcpy(buffer, r.text.data(), n * sizeof(char16_t));
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

// WM_MOVE and WM_SIZE from the position that was applied.
void AnnounceMoveAndSize(HWND hwnd, const WINDOWPOS& pos)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return;
    if (!(pos.flags & SWP_NOMOVE)) {
        // WM_MOVE carries the corner of the client area, so the client offset is added to the
        // window's position.
        const QPoint p = r->knownPos + ClientOffset(*r);
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(p.x(), p.y()));
    }
    // The WM_MOVE handler may have destroyed the window, which would leave the earlier pointer
    // dangling.
    r = Record(hwnd);
    if (r && !(pos.flags & SWP_NOSIZE)) {
        WPARAM kind = SIZE_RESTORED;
        if (r->widget && r->widget->isMaximized())
            kind = SIZE_MAXIMIZED;
        else if (r->widget && r->widget->isMinimized())
            kind = SIZE_MINIMIZED;
        const QSize client = ClientRectOf(*r).size();
        SendMessageW(hwnd, WM_SIZE, kind, MAKELPARAM(client.width(), client.height()));
    }
}

LRESULT EraseWithClassBrush(const WindowRecord& r, HDC dc)
{
    // Zero tells the sender that the background was not erased.
    if (!r.cls || !r.cls->background || !dc)
        return 0;
    const RECT rc = ToRECT(ClientRectOf(r));
    FillRect(dc, &rc, static_cast<HBRUSH>(r.cls->background));
    return 1;
}

// The frame of a bordered child, drawn along the window's edge: into the edge
// of its client area, as such a child keeps no band of its own.
void PaintBorder(HWND hwnd, const WindowRecord& r)
{
    UINT edge = 0;
    // One frame at most is drawn: the client edge wins over the static edge, and either wins over
    // the plain border.
    if (r.exStyle & WS_EX_CLIENTEDGE)
        edge = EDGE_SUNKEN;
    else if (r.exStyle & WS_EX_STATICEDGE)
        edge = BDR_SUNKENOUTER;
    if (!edge && !(r.style & WS_BORDER))
        return;
    HDC dc = GetWindowDC(hwnd);
    if (!dc)
        return;
    // A window DC starts at the window's own corner, so the rectangle begins at (0, 0) and not at
    // knownPos.
    RECT rc = ToRECT(QRect(QPoint(0, 0), r.knownSize));
    if (edge)
        DrawEdge(dc, &rc, edge, BF_RECT);
    else
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
    ReleaseDC(hwnd, dc);
}

LRESULT ControlColour(WPARAM wParam, UINT msg)
{
    HDC dc = reinterpret_cast<HDC>(wParam);
    const bool field = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    // One index serves the DC's background colour and the returned brush, so the area behind the
    // text matches the rest of the control. The brush belongs to the system, so the receiver must
    // not delete it.
    const int back = field ? COLOR_WINDOW : COLOR_3DFACE;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(back));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

} // namespace

bool IsCtlColorMessage(UINT msg)
{
    switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

bool HasBorderStyle(const WindowRecord& r)
{
    // A top-level window is not counted, even with these style bits.
    return r.IsChild() && ((r.style & WS_BORDER) || (r.exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)));
}

} // namespace platform::ui

using namespace platform::ui;

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return 0;
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_NCHITTEST: {
        const QPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // Points are in screen coordinates. Outside the window is HTNOWHERE; inside it but off the
        // client area is HTBORDER.
        if (!QRect(WindowScreenPos(*r), r->knownSize).contains(pt))
            return HTNOWHERE;
        return ClientRectOf(*r).translated(ScreenOrigin(*r)).contains(pt) ? HTCLIENT : HTBORDER;
    }
    case WM_NCCALCSIZE:
        return 0;  // the client area is the whole window rectangle: no band
    case WM_SETTEXT:
        return SetText(*r, reinterpret_cast<const char16_t*>(lParam));
    case WM_GETTEXT:
        return GetText(*r, wParam, reinterpret_cast<char16_t*>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(r->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are not part of its number: 0xF012, a move begun
        // from the caption, becomes 0xF010, which is SC_MOVE.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Sent as a message instead of destroying the window here, so that its procedure can
            // ask the user or refuse.
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_MOVE:
            StartWindowMove(hwnd);
            break;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            break;
        }
        return 0;
    case WM_NCLBUTTONDOWN:
        // The caption moves the window; other hit codes go to the resize code, which gets the code
        // to know the edge.
        if (wParam == HTCAPTION)
            StartWindowMove(hwnd);
        else
            StartWindowResize(hwnd, static_cast<LRESULT>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return EraseWithClassBrush(*r, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair validates the update region; without it WM_PAINT would keep coming back.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCPAINT:
        PaintBorder(hwnd, *r);
        return 0;
    case WM_SETCURSOR:
        // The parent is asked first, and a nonzero answer means it has set the cursor. As its
        // default handling does the same, the question climbs to the top-level window before a
        // class cursor is applied.
        if (r->IsChild() && SendMessageW(r->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (LOWORD(lParam) == HTCLIENT)
            ApplyClassCursor(hwnd);
        return FALSE;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        // Passed up level by level until a window handles it or the top is reached.
        if (r->IsChild())
            return SendMessageW(r->parent, msg, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The button message has client coordinates, but WM_CONTEXTMENU is defined in screen
        // coordinates.
        ClientToScreen(hwnd, &pt);
        SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.x, pt.y));
        return 0;
    }
    case WM_WINDOWPOSCHANGED:
        if (lParam)
            AnnounceMoveAndSize(hwnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_ACTIVATE:
        // Qt activates after the fact: a focus already set inside the window stays.
        if (LOWORD(wParam) != WA_INACTIVE && !FocusInside(hwnd))
            SetFocus(hwnd);
        return 0;
    case WM_SETREDRAW:
        r->redrawOff = wParam == 0;
        return 0;
    case WM_CANCELMODE:
        // A capture held by another window is left alone.
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_KEYF1: {
        // F1 asks for help, from the focus window up to the top.
        HELPINFO info;
        info.iCtrlId = GetDlgCtrlID(hwnd);
        info.hItemHandle = hwnd;
        GetCursorPos(&info.MousePos);
        // Goes to this window first, and the WM_HELP case below passes it on upwards. A local
        // structure is enough because SendMessageW returns only after it is handled.
        SendMessageW(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        return 0;
    }
    case WM_HELP:
        if (r->IsChild())
            return SendMessageW(r->parent, msg, wParam, lParam);
        return 0;
    default:
        return IsCtlColorMessage(msg) ? ControlColour(wParam, msg) : 0;
    }
}
