// The "Static" class: text labels, pictures, rectangles and frames. Without
// SS_NOTIFY a static is transparent to the mouse (HTTRANSPARENT), so clicks go
// to the window beneath it.
#include "ControlSupport.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>

namespace platform::ui {
namespace {

struct StaticState final : ControlBase {
    // The picture's plain handle. Nothing here deletes it; setting another hands the old one back
    // to the sender.
    HANDLE image = nullptr;
};

DWORD KindOf(const WindowRecord& r) { return r.style & SS_TYPEMASK; }

UINT TextFormat(DWORD style)
{
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        // Assigned and not added, so a simple static also loses DT_EXPANDTABS.
        format = DT_LEFT | DT_SINGLELINE;
        break;
    case SS_LEFTNOWORDWRAP:
        format |= DT_LEFT;
        break;
    default:
        format |= DT_LEFT | DT_WORDBREAK;
        break;
    }
    // DrawText centres vertically only on a single line, so word breaking has to go when
    // DT_VCENTER comes in.
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_VCENTER | DT_SINGLELINE;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // SS_WORDELLIPSIS is both bits of the ellipsis field together, so it serves as the mask here
    // and as one of the values below.
    switch (style & SS_WORDELLIPSIS) {
    case SS_ENDELLIPSIS:
        format |= DT_END_ELLIPSIS;
        break;
    case SS_PATHELLIPSIS:
        format |= DT_PATH_ELLIPSIS;
        break;
    case SS_WORDELLIPSIS:
        format |= DT_WORD_ELLIPSIS;
        break;
    default:
        break;
    }
    return format;
}

void PaintBitmap(HDC dc, const WindowRecord& r, HBITMAP bitmap, const RECT& rc)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    int x = 0;
    int y = 0;
    if (r.style & SS_CENTERIMAGE) {
        // A picture 40 wide in a client area of 100 starts at 30. One wider than the area gets a
        // negative start and is cut on both sides.
        x = (rc.right - info.bmWidth) / 2;
        y = (rc.bottom - info.bmHeight) / 2;
    }
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before that is deleted, so that it is free to be
    // selected elsewhere.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void PaintShape(HDC dc, DWORD kind, RECT rc)
{
    const int colour = (kind == SS_BLACKRECT || kind == SS_BLACKFRAME)  ? COLOR_3DDKSHADOW
                       : (kind == SS_GRAYRECT || kind == SS_GRAYFRAME) ? COLOR_3DSHADOW
                                                                       : COLOR_3DHIGHLIGHT;
    switch (kind) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        FillRect(dc, &rc, GetSysColorBrush(colour));
        break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        FrameRect(dc, &rc, GetSysColorBrush(colour));
        break;
    case SS_ETCHEDHORZ:
        // Only the top side of both bands is drawn, which makes a line two pixels high: shadow
        // above, highlight below. SS_ETCHEDVERT does the same with the left side.
        DrawEdge(dc, &rc, EDGE_ETCHED, BF_TOP);
        break;
    case SS_ETCHEDVERT:
        DrawEdge(dc, &rc, EDGE_ETCHED, BF_LEFT);
        break;
    case SS_ETCHEDFRAME:
        DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT);
        break;
    default:
        break;
    }
}

// Lets the parent draw the control. The structure lives on the stack, which is enough because
// SendMessageW returns only after the parent has handled it.
void SendDrawItem(HWND hwnd, const WindowRecord& r, HDC dc)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_STATIC;
    dis.CtlID = static_cast<UINT>(r.id);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (r.style & WS_DISABLED) ? ODS_DISABLED : 0;
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    dis.rcItem = ToRECT(ClientRectOf(r));
    SendMessageW(r.parent, WM_DRAWITEM, static_cast<WPARAM>(r.id), reinterpret_cast<LPARAM>(&dis));
}

// Paints by kind: owner-drawn statics go to the parent, rectangles and frames to PaintShape, and
// the others get the parent's background first and then their bitmap, icon or text.
void Paint(HWND hwnd)
{
    PaintControl(hwnd, [hwnd](HDC dc, WindowRecord& r) {
        StaticState& s = ControlOf<StaticState>(r);
        const DWORD kind = KindOf(r);
        RECT rc = ToRECT(ClientRectOf(r));
        if (kind == SS_OWNERDRAW) {
            SendDrawItem(hwnd, r, dc);
        } else if ((kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) ||
                   (kind >= SS_ETCHEDHORZ && kind <= SS_ETCHEDFRAME)) {
            PaintShape(dc, kind, rc);
        } else {
            // The parent gets the DC along with the question and may set its text colour there, so
            // this comes before any text is drawn.
            HBRUSH background = ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC);
            if (background)
                FillRect(dc, &rc, background);
            if (kind == SS_BITMAP) {
                PaintBitmap(dc, r, static_cast<HBITMAP>(s.image), rc);
            } else if (kind == SS_ICON) {
                if (s.image)
                    DrawIconEx(dc, 0, 0, static_cast<HICON>(s.image), 0, 0, 0, nullptr, DI_NORMAL);
            } else {
                HGDIOBJ oldFont = SelectControlFont(dc, s);
                SetBkMode(dc, TRANSPARENT);
                // Set after the parent's answer, so disabled text is grey whatever colour the
                // parent chose.
                if (r.style & WS_DISABLED)
                    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
                DrawControlText(dc, WindowText(hwnd), rc, TextFormat(r.style));
                SelectObject(dc, oldFont);
            }
        }
        // Drawn last, so that the contents don't cover the edge.
        if (r.style & SS_SUNKEN)
            DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
    });
}

// A bitmap static takes the size of its picture, as on Windows.
void FitToBitmap(HWND hwnd, const WindowRecord& r, HANDLE image)
{
    BITMAP info{};
    // With SS_CENTERIMAGE the control keeps its size and PaintBitmap centres the picture in it.
    if (KindOf(r) != SS_BITMAP || (r.style & SS_CENTERIMAGE) || !image || !GetObjectW(image, sizeof(info), &info))
        return;
    SetWindowPos(hwnd, nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return 0;
    StaticState& s = ControlOf<StaticState>(*r);
    LRESULT result = 0;
    // The shared handlers go first; a message they take never reaches the switch, and result
    // carries their answer.
    if (HandleFontMessage(hwnd, s, msg, wParam, lParam, &result) ||
        HandleRepaintMessage(hwnd, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    case WM_NCHITTEST:
        return (r->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        if (r->style & SS_NOTIFY)
            NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (r->style & SS_NOTIFY)
            NotifyParent(hwnd, STN_DBLCLK);
        return 0;
    case STM_SETIMAGE:
    case STM_SETICON: {
        HANDLE old = s.image;
        // STM_SETICON carries the handle in wParam. STM_SETIMAGE has the image type there and the
        // handle in lParam.
        s.image = reinterpret_cast<HANDLE>(msg == STM_SETICON ? wParam : lParam);
        // The new image is stored before this call and the repaint, so both work with the new
        // picture.
        FitToBitmap(hwnd, *r, s.image);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(s.image);
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::ui
