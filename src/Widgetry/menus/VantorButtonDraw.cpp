// CVantorButton painting: the plain rows (highlight, separator line, icon,
// caption, sub-menu arrow) and the bitmap style over the parent's background.
#include <Widgetry/VantorButton.h>

namespace {

// Painting starts at DrawItem, which takes one of two routes by m_bBitmapStyle. The plain route
// draws straight on the item's DC, and a separator row stops there before any caption or arrow.
// The bitmap route builds the picture in a memory DC and copies it over in one go, starting from
// the parent's pixels cached in m_dcBack. Whatever is selected into a DC is put back before the
// local GDI object behind it is destroyed.
constexpr int kMaxText = 259;

// Wraps into 0..255 for negative values too, since the C++ remainder keeps the sign: -4 % 256 is
// -4, and adding 256 gives 252.
int Byte(int value)
{
    return ((value % 256) + 256) % 256;
}

CString WindowTextOf(CWnd& wnd)
{
    CString strText;
    wnd.GetWindowText(strText);
    return strText.Left(kMaxText);
}

} // namespace

void CVantorButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect r(lpDIS->rcItem);
    const bool bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    if (m_bBitmapStyle)
        DrawBitmapStyle(*pDC, r, bDisabled);
    else
        DrawPlain(*pDC, r, bDisabled);
}

void CVantorButton::DrawPlain(CDC& dc, const CRect& r, bool bDisabled)
{
    const bool bLit = Highlighted() || CWnd::GetFocus() == this;
    // Keyboard focus lights the row just as the highlight does, but the caption colour below
    // follows Highlighted() alone. A separator keeps the background colour in either case.
    dc.FillSolidRect(r, bLit && !m_bSeparator ? kHighlight : m_clrBack);
    if (m_bSeparator)
        DrawSeparatorLine(dc, r);

    if (m_hIcon == nullptr || m_bSeparator) {
        if (m_hBitmap != nullptr)
            dc.DrawState(r.TopLeft(), r.Size(), m_hBitmap, DST_BITMAP | (bDisabled ? DSS_DISABLED : DSS_NORMAL));
    } else {
        // The icon's side and the caption's left edge grow together: style 2 gives a 32 pixel icon
        // at x = 8 and a caption at 16 * 2 + 16 = 48.
        const int nSize = 16 * m_nStyle;
        ::DrawIconEx(dc.GetSafeHdc(), 8, 2, m_hIcon, nSize, nSize, 0, nullptr, DI_NORMAL);
    }
    if (m_bSeparator)
        return;

    CFont font;
    font.CreateFont(12, 6, 0, 0, m_bBold ? FW_BOLD : 0, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    CFont* pOldFont = dc.SelectObject(&font);
    const CString strText = WindowTextOf(*this);
    const CSize extent = dc.GetTextExtent(strText);
    const CPoint at(16 * m_nStyle + 16, r.CenterPoint().y - extent.cy / 2 + 1);
    const COLORREF oldColor = dc.SetTextColor(Highlighted() ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (bDisabled)
        dc.DrawState(at, extent, strText, DST_TEXT | DSS_DISABLED, FALSE);
    else
        dc.TextOut(at.x, at.y, strText);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    // The local font must leave the DC before its destructor runs, because GDI does not delete a
    // font that is still selected.
    dc.SelectObject(pOldFont);

    if (m_bHasSubMenu)
        DrawArrow(dc, r);
}

void CVantorButton::DrawSeparatorLine(CDC& dc, const CRect& r)
{
    const int y = r.top + r.Height() / 2;
    const int nHalf = r.Width() / 2;
    for (int i = 0; i <= r.right - 20; ++i) {
        const int x = r.left + 10 + i;
        // In the left half red falls with i, from 196 at i = 0 to 97 at i = 99. In the right half
        // i - x is constant, so red stays at 160 - r.left while blue climbs and wraps: i = 100
        // gives 296, drawn as 40.
        const COLORREF clr = i < nHalf ? RGB(Byte(196 - i), 0xC4, 0xC4) : RGB(Byte(170 + i - x), 0xC4, Byte(196 + i));
        dc.SetPixel(x, y, clr);
    }
}

void CVantorButton::DrawArrow(CDC& dc, const CRect& r)
{
    CPen pen(PS_SOLID, 1, RGB(0, 255, 10));
    // A null pOldPen means the DC's own pen draws the arrow and nothing has to be restored.
    CPen* pOldPen = Highlighted() ? dc.SelectObject(&pen) : nullptr;
    const int mid = r.top + r.Height() / 2;
    // Each column is two pixels shorter than the one before. LineTo leaves out its end point, so
    // the four columns are 8, 6, 4 and 2 pixels high and the arrow points right.
    for (int i = 0; mid - 3 + i < mid + 5 - i; ++i) {
        dc.MoveTo(r.right - 20 + i, mid - 3 + i);
        dc.LineTo(r.right - 20 + i, mid + 5 - i);
    }
    if (pOldPen != nullptr)
        dc.SelectObject(pOldPen);
}

void CVantorButton::CacheParentBackground(const CRect& r)
{
    // The parent is copied once; later paints return here for as long as m_dcBack has a handle.
    if (m_dcBack.GetSafeHdc() != nullptr || GetParent() == nullptr)
        return;
    CWnd* pParent = GetParent();
    CRect inParent;
    GetWindowRect(&inParent);
    // parentDC counts from the parent's client origin, so the button's screen rectangle has to be
    // converted first.
    pParent->ScreenToClient(&inParent);
    CClientDC parentDC(pParent);
    m_dcBack.CreateCompatibleDC(&parentDC);
    m_bmpBack.CreateCompatibleBitmap(&parentDC, r.Width(), r.Height());
    m_dcBack.SelectObject(&m_bmpBack);
    m_dcBack.BitBlt(0, 0, r.Width(), r.Height(), &parentDC, inParent.left, inParent.top, SRCCOPY);
}

void CVantorButton::DrawBitmapStyle(CDC& dc, const CRect& r, bool bDisabled)
{
    CacheParentBackground(r);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap memBitmap;
    memBitmap.CreateCompatibleBitmap(&dc, r.Width(), r.Height());
    CBitmap* pOldBitmap = memDC.SelectObject(&memBitmap);
    const CRect local(0, 0, r.Width(), r.Height());
    if (m_dcBack.GetSafeHdc() != nullptr)
        memDC.BitBlt(0, 0, r.Width(), r.Height(), &m_dcBack, 0, 0, SRCCOPY);

    // Without a bitmap the face is a solid colour; it goes under the icon, not over it.
    if (m_hBitmap == nullptr)
        memDC.FillSolidRect(local, m_bHover || CWnd::GetFocus() == this ? kHighlight : m_clrBack);
    if (m_hIcon != nullptr) {
        ::DrawIconEx(memDC.GetSafeHdc(), 3, 2, m_hIcon, 32, 32, 0, nullptr, DI_NORMAL);
    } else if (m_hBitmap != nullptr) {
        // The hover picture needs an enabled button, the mouse over it and a loaded hover bitmap;
        // otherwise the normal one is drawn.
        HBITMAP hPicture = !bDisabled && m_bHover && m_hBitmapHover != nullptr ? m_hBitmapHover : m_hBitmap;
        memDC.DrawState(CPoint(0, 0), local.Size(), hPicture, DST_BITMAP | (bDisabled ? DSS_DISABLED : DSS_NORMAL));
    }

    dc.BitBlt(r.left, r.top, r.Width(), r.Height(), &memDC, 0, 0, SRCCOPY);
    // memBitmap is destroyed before memDC, so it has to be selected out first to be deleted.
    memDC.SelectObject(pOldBitmap);
}
