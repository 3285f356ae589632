/*
 * Collects a window's painting in a white memory bitmap and copies it to the screen once. The
 * constructor selects the bitmap, callers draw through the memory DC, and Show blits and deselects
 * it. m_pOld doubles as the ready flag, so drawing and shaping have to come before Show, and the
 * destructor's own Show does nothing after an explicit one.
 */
#include "framework/OffscreenPaint.h"

namespace {

constexpr COLORREF kTitleKey = 0xFF00FF;

} // namespace

OffscreenPaint::OffscreenPaint(CWnd* pWnd) : m_paint(pWnd)
{
    CRect client;
    pWnd->GetClientRect(&client);
    m_nWidth = client.Width();
    m_nHeight = client.Height();
    m_memory.CreateCompatibleDC(&m_paint);
    if (m_nWidth <= 0 || m_nHeight <= 0 || !m_bitmap.CreateCompatibleBitmap(&m_paint, m_nWidth, m_nHeight))
        return;
    m_pOld = m_memory.SelectObject(&m_bitmap);
    m_memory.FillSolidRect(CRect(0, 0, m_nWidth, m_nHeight), RGB(255, 255, 255));
}

OffscreenPaint::~OffscreenPaint()
{
    Show();
}

void OffscreenPaint::DrawTitleStrip(CVantorWTS& wts, HBITMAP hStrip, const CRect& rc)
{
    if (Ready() && hStrip != nullptr)
        wts.StretchBitmapH(&m_memory, hStrip, rc, kTitleKey, 255, 4);
}

void OffscreenPaint::ShapeWindow(HWND hwnd, CSize& shapedSize, COLORREF key, int cornerSize)
{
    const CSize size(m_nWidth, m_nHeight);
    if (!Ready() || size == shapedSize)
        return;
    shapedSize = size;
    CVantorWTS().ChangeWindowRgn(hwnd, &m_memory, key, cornerSize);
}

void OffscreenPaint::Show()
{
    if (!Ready())
        return;
    m_paint.BitBlt(0, 0, m_nWidth, m_nHeight, &m_memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the DC before the two are destroyed.
    m_memory.SelectObject(m_pOld);
    m_pOld = nullptr;
}

void OffscreenPaint::PaintListPage(CWnd* pPage, CVantorWTS& wts, HBITMAP hStrip, int nGridTop, int nRuleLeft,
                                   HBITMAP hBand, int nBandTop, int nBandBottom, COLORREF crBandKey)
{
    OffscreenPaint paint(pPage);
    if (!paint.Ready())
        return;
    const int w = paint.Width();
    paint.DrawTitleStrip(wts, hStrip, CRect(0, 0, w, 33));
    if (hBand != nullptr)
        wts.StretchBitmapV(&paint.Memory(), hBand, CRect(0, nBandTop, w, nBandBottom), crBandKey, 255, 4);
    wts.ChangeWindowRgn(pPage->GetSafeHwnd(), &paint.Memory(), kTitleKey, 0);
    paint.Show();
    // Drawn straight on the screen after Show, whose blit would otherwise cover it; nGridTop 120
    // puts the rule on row 119.
    paint.Screen().FillSolidRect(CRect(nRuleLeft, nGridTop - 1, w, nGridTop), 0xB2B2B2);
}
