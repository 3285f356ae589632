// CVantorHeader: the menu's title band and the band of its client area that
// takes presses.
#include <Widgetry/VantorHeader.h>

#include <platform/ui/Cursor.h>

// The band is painted in two stages: erasing lays down the rounded frame and the gradient, then
// DrawItem puts the icon and title on top without filling anything. Presses are filtered in
// DefWindowProc, which lets through those made while the cursor is inside the click band. The
// hand-over of the cursor shape uses the same band test, so the pointer changes just where a press
// counts.
IMPLEMENT_DYNAMIC(CVantorHeader, CVantorButton)

BEGIN_MESSAGE_MAP(CVantorHeader, CVantorButton)
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kEdge = RGB(102, 180, 255);
constexpr COLORREF kGradientLeft = RGB(112, 180, 222);
constexpr COLORREF kGradientRight = RGB(102, 160, 225);

// GradientFill takes 16-bit colour channels, so each 8-bit value moves to the high byte: 112
// becomes 28672.
TRIVERTEX Vertex(int x, int y, COLORREF clr)
{
    TRIVERTEX v;
    v.x = x;
    v.y = y;
    v.Red = static_cast<COLOR16>(GetRValue(clr) << 8);
    v.Green = static_cast<COLOR16>(GetGValue(clr) << 8);
    v.Blue = static_cast<COLOR16>(GetBValue(clr) << 8);
    v.Alpha = 0;
    return v;
}

} // namespace

CVantorHeader::CVantorHeader() = default;
CVantorHeader::~CVantorHeader() = default;

// The band spans the whole client width. Its right and bottom limits are exclusive, so y =
// kBandBottom is already outside.
bool CVantorHeader::InClickBand(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    return point.x >= client.left && point.x < client.right && point.y >= kBandTop && point.y < kBandBottom;
}

bool CVantorHeader::CursorInClickBand() const
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    return InClickBand(cursor);
}

LRESULT CVantorHeader::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        // The test uses the cursor's position at this moment, not the point in lParam. A press
        // outside the band ends here and the base class does not get it.
        if (!CursorInClickBand())
            return 1;
        // A double-click in the band is a second press.
        return CVantorButton::DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
    }
    return CVantorButton::DefWindowProc(message, wParam, lParam);
}

void CVantorHeader::OnLButtonDown(UINT nFlags, CPoint point)
{
    CVantorButton::OnLButtonDown(nFlags, point);
}

BOOL CVantorHeader::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hCursor != nullptr && CursorInClickBand()) {
        ::SetCursor(m_hCursor);
        // TRUE stops further handling, which could otherwise set another cursor over this one.
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CVantorHeader::OnEraseBkgnd(CDC* pDC)
{
    CRect r;
    GetClientRect(&r);
    // The right-hand corners fall outside the window: only the left one is round.
    r.right += 10;
    CPen pen(PS_SOLID, 1, kEdge);
    CBrush brush(kEdge);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->RoundRect(r.left, r.top, r.right, r.bottom, 8, 8);
    // The lowest five rows are drawn over as full lines, which squares the bottom corners: the 8
    // pixel ellipse rounds only 4 rows there.
    for (int y = r.bottom - 5; y < r.bottom; ++y) {
        pDC->MoveTo(r.left, y);
        pDC->LineTo(r.right, y);
    }
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);

    // The inset leaves the edge colour visible as a border. As r is 10 wider than the client, the
    // gradient still ends 8 pixels past the right side and no border shows there.
    r.DeflateRect(2, 3);
    TRIVERTEX vertices[2] = {Vertex(r.left, r.top, kGradientLeft), Vertex(r.right, r.bottom, kGradientRight)};
    GRADIENT_RECT rect{0, 1};
    pDC->GradientFill(vertices, 2, &rect, 1, GRADIENT_FILL_RECT_H);
    return CVantorButton::OnEraseBkgnd(pDC);
}

void CVantorHeader::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect r(lpDIS->rcItem);
    CString strText;
    GetWindowText(strText);
    strText = strText.Left(259);
    if (m_hIcon != nullptr)
        ::DrawIconEx(pDC->GetSafeHdc(), 8, 5, m_hIcon, 32, 32, 0, nullptr, DI_NORMAL);

    CFont font;
    font.CreateFont(12, 8, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    CFont* pOldFont = pDC->SelectObject(&font);
    const CSize extent = pDC->GetTextExtent(strText);
    // The title starts at 48 with or without an icon, which leaves 8 pixels after an icon that
    // spans 8 to 40.
    const CPoint at(48, r.top + r.Height() / 2 - extent.cy / 2);
    const COLORREF oldColor = pDC->SetTextColor(m_bHover ? RGB(0, 0, 0) : RGB(255, 255, 255));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // With DST_PREFIXTEXT an ampersand in the title is taken as a mnemonic mark and underlines the
    // next letter.
    pDC->DrawState(at, extent, strText, DST_PREFIXTEXT | DSS_NORMAL, TRUE);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
    pDC->SelectObject(pOldFont);
}
