// CVantorTreeCtrl: its pictures, icons and palette, and the messages that keep
// the backdrop and the hover drawing up to date.
#include <Widgetry/VantorTreeCtrl.h>

#include <Widgetry/VantorWTS.h>

#include <algorithm>

// Holds the tree's background picture, palette and icons, and invalidates the window when
// scrolling, hovering, resizing or expanding makes the drawing stale. There are two sources for
// the backdrop: a picture given to SetBkImage, or, when there is none, a copy of the erase DC that
// OnEraseBkgnd keeps in m_dcBack. Whether an invalidation asks for erasing therefore matters,
// since without a picture it decides if that copy is taken again.
BEGIN_MESSAGE_MAP(CVantorTreeCtrl, CTreeCtrl)
ON_WM_PAINT()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_MOUSEMOVE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_QUERYNEWPALETTE, &CVantorTreeCtrl::OnQueryNewPalette)
ON_MESSAGE(WM_PALETTECHANGED, &CVantorTreeCtrl::OnPaletteChanged)
ON_WM_SIZE()
ON_WM_DRAWITEM()
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, &CVantorTreeCtrl::OnItemExpanding)
END_MESSAGE_MAP()

namespace {

// Takes the handle by reference and nulls it, so a second call does nothing.
void DestroyIconHandle(HICON& hIcon)
{
    if (hIcon != nullptr)
        ::DestroyIcon(hIcon);
    hIcon = nullptr;
}

// A file that does not load keeps the icon held before.
void LoadIconInto(HICON& hIcon, LPCWSTR lpszPath)
{
    // A null path means no change, so callers can replace one icon of a set and leave the others.
    if (lpszPath == nullptr)
        return;
    auto hLoaded =
        static_cast<HICON>(::LoadImageW(nullptr, lpszPath, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_LOADFROMFILE));
    if (hLoaded == nullptr)
        return;
    // The old icon is released only once its replacement has loaded.
    DestroyIconHandle(hIcon);
    hIcon = hLoaded;
}

// Colours the bitmap can hold; bit depths past 8 count as more than a palette.
unsigned long long ColourCount(HBITMAP hBitmap)
{
    DIBSECTION section{};
    // GetObject fills a whole DIBSECTION only for a DIB section. For other bitmaps it returns a
    // smaller size but still fills dsBm, the first member, which the last line uses.
    if (::GetObjectW(hBitmap, sizeof(section), &section) == static_cast<int>(sizeof(section))) {
        if (section.dsBmih.biClrUsed != 0)
            return section.dsBmih.biClrUsed;
        // Depth 8 gives 256 and depth 24 gives 16777216. The 64-bit shift keeps depth 32 from
        // overflowing.
        return 1ULL << std::min<unsigned>(section.dsBmih.biBitCount, 32U);
    }
    return 1ULL << std::min<unsigned>(section.dsBm.bmBitsPixel * section.dsBm.bmPlanes, 32U);
}

} // namespace

CVantorTreeCtrl::CVantorTreeCtrl() : m_pFont(new CFont)
{
    // The size is in tenths of a point, so 85 means 8.5 points.
    m_pFont->CreatePointFont(85, u"Arial");
}

CVantorTreeCtrl::~CVantorTreeCtrl()
{
    // Puts the original bitmap back before the member destructors run, so that m_bmpBack is not
    // deleted while selected.
    if (m_hOldBack != nullptr)
        m_dcBack.SelectObject(m_hOldBack);
    DestroyIconHandle(m_hChildIcon1);
    DestroyIconHandle(m_hChildIcon2);
    DestroyIconHandle(m_hIconA);
    DestroyIconHandle(m_hIconB);
    DestroyIconHandle(m_hIconC);
    delete m_pFont;
}

void CVantorTreeCtrl::PreSubclassWindow()
{
    // Buttons on root items need TVS_LINESATROOT as well as TVS_HASBUTTONS.
    ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    CTreeCtrl::PreSubclassWindow();
}

// Takes ownership of hBitmap, which the caller must not delete. It must not be the handle already
// held, because that one is deleted first. Null removes the picture and returns FALSE, without
// requesting a repaint.
BOOL CVantorTreeCtrl::SetBkImage(HBITMAP hBitmap)
{
    m_bmpBkImage.DeleteObject();
    m_pal.DeleteObject();
    m_cxBkImage = m_cyBkImage = 0;
    if (hBitmap == nullptr)
        return FALSE;
    m_bmpBkImage.Attach(hBitmap);
    BITMAP bm{};
    m_bmpBkImage.GetBitmap(&bm);
    m_cxBkImage = bm.bmWidth;
    m_cyBkImage = bm.bmHeight;

    const unsigned long long nColours = ColourCount(hBitmap);
    // A null window gives a screen DC, so this works before the control has been created.
    CClientDC screen(nullptr);
    if (nColours > 256) {
        m_pal.CreateHalftonePalette(&screen);
    } else if (nColours == 2) {
        // The only bitmaps with a colour table here are monochrome: black and white.
        alignas(LOGPALETTE) BYTE buffer[sizeof(LOGPALETTE) + sizeof(PALETTEENTRY)] = {};
        // LOGPALETTE already contains one entry, so the buffer adds room for just the second.
        auto* pLog = reinterpret_cast<LOGPALETTE*>(buffer);
        pLog->palVersion = 0x300;
        pLog->palNumEntries = 2;
        pLog->palPalEntry[0] = PALETTEENTRY{0, 0, 0, 0};
        pLog->palPalEntry[1] = PALETTEENTRY{255, 255, 255, 0};
        m_pal.CreatePalette(pLog);
    } else {
        m_pal.CreateHalftonePalette(&screen);
    }
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    return TRUE;
}

BOOL CVantorTreeCtrl::SetBkImage(LPCWSTR lpszPath)
{
    // If loading gives null, the overload above clears the current picture and returns FALSE.
    return SetBkImage(CVantorWTS().LoadImageFile(lpszPath));
}

void CVantorTreeCtrl::SetActionIcons(LPCWSTR lpszA, LPCWSTR lpszB, LPCWSTR lpszC)
{
    LoadIconInto(m_hIconA, lpszA);
    LoadIconInto(m_hIconB, lpszB);
    LoadIconInto(m_hIconC, lpszC);
}

void CVantorTreeCtrl::SetChildIcons(LPCWSTR lpszOne, LPCWSTR lpszTwo)
{
    LoadIconInto(m_hChildIcon1, lpszOne);
    LoadIconInto(m_hChildIcon2, lpszTwo);
}

bool CVantorTreeCtrl::UsesPalette(CDC& dc) const
{
    // Palette handling applies only on palette-based displays, and only once SetBkImage has
    // created a palette.
    return (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0 && m_pal.GetSafeHandle() != nullptr;
}

void CVantorTreeCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Repaints the whole client area. Without a picture no erase is requested, so this call does
    // not make OnEraseBkgnd copy the backdrop again.
    Invalidate(HasBkImage() ? TRUE : FALSE);
    CTreeCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CVantorTreeCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    Invalidate(HasBkImage() ? TRUE : FALSE);
    CTreeCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CVantorTreeCtrl::OnMouseMove(UINT, CPoint)
{
    // The hover colours and the icon frames follow the pointer.
    Invalidate(FALSE);
    // The parameters are unnamed because Default() forwards the message being handled with its
    // original values.
    Default();
}

BOOL CVantorTreeCtrl::OnEraseBkgnd(CDC* pDC)
{
    if (HasBkImage() || pDC == nullptr)
        return TRUE;
    // Keep what the erase DC shows (the parent's backdrop) for the next paint.
    CRect client;
    GetClientRect(&client);
    // Order matters: the bitmap has to leave the DC before either is deleted. Clearing m_hOldBack
    // then keeps a failed creation below from leaving a stale handle for the next call or the
    // destructor.
    if (m_hOldBack != nullptr)
        m_dcBack.SelectObject(m_hOldBack);
    m_hOldBack = nullptr;
    m_dcBack.DeleteDC();
    m_bmpBack.DeleteObject();
    if (!m_dcBack.CreateCompatibleDC(pDC))
        return TRUE;
    if (!m_bmpBack.CreateCompatibleBitmap(pDC, client.Width(), client.Height())) {
        m_dcBack.DeleteDC();
        return TRUE;
    }
    m_hOldBack = m_dcBack.SelectObject(m_bmpBack.GetSafeHandle());
    m_dcBack.BitBlt(0, 0, client.Width(), client.Height(), pDC, 0, 0, SRCCOPY);
    // TRUE reports the erase as done, although nothing was drawn on pDC.
    return TRUE;
}

LRESULT CVantorTreeCtrl::OnQueryNewPalette(WPARAM wParam, LPARAM lParam)
{
    CClientDC dc(this);
    if (!UsesPalette(dc))
        return DefWindowProc(WM_QUERYNEWPALETTE, wParam, lParam);
    CPalette* pOld = dc.SelectPalette(&m_pal, FALSE);
    // Returns how many entries were mapped differently; only a nonzero count makes the pixels on
    // screen outdated.
    const UINT nChanged = dc.RealizePalette();
    if (pOld != nullptr)
        dc.SelectPalette(pOld, TRUE);
    if (nChanged != 0)
        Invalidate(TRUE);
    return static_cast<LRESULT>(nChanged);
}

LRESULT CVantorTreeCtrl::OnPaletteChanged(WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(WM_PALETTECHANGED, wParam, lParam);
}

void CVantorTreeCtrl::OnSize(UINT nType, int cx, int cy)
{
    CTreeCtrl::OnSize(nType, cx, cy);
    // Requests an erase so that, without a picture, the backdrop copy is taken again at the new
    // size.
    Invalidate(TRUE);
}

void CVantorTreeCtrl::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CTreeCtrl::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

// Expanding moves the rows below over the picture, so everything is repainted. A result of 0 lets
// the expansion go ahead.
void CVantorTreeCtrl::OnItemExpanding(NMHDR*, LRESULT* pResult)
{
    if (HasBkImage())
        Invalidate(TRUE);
    *pResult = 0;
}
