// CVantorTreeCtrl: painting through a memory bitmap, the own item drawing on
// top, and the background picture shown where the tree shows its window colour.
#include <Widgetry/VantorTreeCtrl.h>

#include <vector>

namespace {

constexpr DWORD kDestAndNotSource = 0x00220326; // DSna: keeps the target where the source is black

// A mask of the tree's pixels: black where the tree shows the window colour
// (the picture goes there), white where it shows content.
bool MakeContentMask(CBitmap& memBitmap, int cx, int cy, CBitmap& mask)
{
    BITMAP bm{};
    if (memBitmap.GetBitmap(&bm) == 0 || bm.bmBitsPixel != 32 || bm.bmWidth < cx || bm.bmHeight < cy)
        return false;
    std::vector<DWORD> pixels(static_cast<size_t>(bm.bmWidthBytes / 4) * static_cast<size_t>(bm.bmHeight));
    const auto nBytes = static_cast<LONG>(pixels.size() * sizeof(DWORD));
    if (memBitmap.GetBitmapBits(static_cast<DWORD>(nBytes), pixels.data()) == 0)
        return false;
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    // Pixels are blue, green, red from the low byte up.
    const DWORD windowPixel = (GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window);
    for (DWORD& pixel : pixels)
        pixel = (pixel & 0x00FFFFFFu) == windowPixel ? 0xFF000000u : 0xFFFFFFFFu;
    return mask.CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 32, pixels.data()) != FALSE;
}

} // namespace

void CVantorTreeCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect clip;
    dc.GetClipBox(&clip);
    CRect client;
    GetClientRect(&client);
    CDC mem;
    CBitmap memBitmap;
    if (!mem.CreateCompatibleDC(&dc) || !memBitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
        return;
    CBitmap* pOldMem = mem.SelectObject(&memBitmap);

    if (m_dcBack.GetSafeHdc() != nullptr)
        mem.BitBlt(0, 0, client.Width(), client.Height(), &m_dcBack, 0, 0, SRCCOPY);
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), 0);

    if (m_bItemDrawing) {
        // Each drawing tells afresh which action icon the pointer is over.
        m_bHotIconA = m_bHotIconB = FALSE;
        HTREEITEM hItem = GetFirstVisibleItem();
        const UINT nVisible = GetVisibleCount();
        for (UINT i = 0; hItem != nullptr && i < nVisible; ++i) {
            DrawTreeItem(hItem, &mem);
            hItem = GetNextVisibleItem(hItem);
        }
        // The partly shown row at the bottom.
        if (hItem != nullptr)
            DrawTreeItem(hItem, &mem);
    }

    if (!HasBkImage())
        dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &mem, clip.left, clip.top, SRCCOPY);
    else
        ComposeOverPicture(dc, mem, memBitmap, client, clip);
    mem.SelectObject(pOldMem);
}

void CVantorTreeCtrl::ComposeOverPicture(CDC& screen, CDC& mem, CBitmap& memBitmap, const CRect& client,
                                         const CRect& clip)
{
    CBitmap mask;
    if (!MakeContentMask(memBitmap, client.Width(), client.Height(), mask))
        return;
    CDC maskDc;
    CDC pictureDc;
    CDC work;
    CBitmap workBitmap;
    if (!maskDc.CreateCompatibleDC(&screen) || !pictureDc.CreateCompatibleDC(&screen) ||
        !work.CreateCompatibleDC(&screen) ||
        !workBitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()))
        return;
    CBitmap* pOldMask = maskDc.SelectObject(&mask);
    CBitmap* pOldPicture = pictureDc.SelectObject(&m_bmpBkImage);
    CBitmap* pOldWork = work.SelectObject(&workBitmap);
    CPalette* pOldScreenPal = nullptr;
    CPalette* pOldWorkPal = nullptr;
    const bool bPalette = UsesPalette(screen);
    if (bPalette) {
        pOldScreenPal = screen.SelectPalette(&m_pal, FALSE);
        screen.RealizePalette();
        pOldWorkPal = work.SelectPalette(&m_pal, FALSE);
    }

    work.FillSolidRect(0, 0, client.right, client.bottom, m_clrBack);
    if (m_bStretchBkImage) {
        work.SetStretchBltMode(COLORONCOLOR);
        work.StretchBlt(0, 0, client.right, client.bottom, &pictureDc, 0, 0, m_cxBkImage, m_cyBkImage, SRCCOPY);
    } else {
        work.BitBlt(client.right - m_cxBkImage, client.bottom - m_cyBkImage, m_cxBkImage, m_cyBkImage, &pictureDc, 0, 0,
                    SRCCOPY);
    }

    const int x = clip.left;
    const int y = clip.top;
    mem.BitBlt(x, y, clip.Width(), clip.Height(), &maskDc, x, y, SRCAND);
    work.BitBlt(x, y, clip.Width(), clip.Height(), &maskDc, x, y, kDestAndNotSource);
    work.BitBlt(x, y, clip.Width(), clip.Height(), &mem, x, y, SRCPAINT);
    screen.BitBlt(x, y, clip.Width(), clip.Height(), &work, x, y, SRCCOPY);

    if (bPalette) {
        work.SelectPalette(pOldWorkPal, FALSE);
        screen.SelectPalette(pOldScreenPal, FALSE);
    }
    work.SelectObject(pOldWork);
    pictureDc.SelectObject(pOldPicture);
    maskDc.SelectObject(pOldMask);
}
