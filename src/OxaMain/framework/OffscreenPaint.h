// A window's WM_PAINT drawn off screen: a bitmap of the client's size, filled
// white, shown on the window in one blit. The bill screens and the print page
// draw their skin's title strip across its top.
#pragma once

#include <Widgetry/VantorWTS.h>

#include <platform/afxwin.h>

class OffscreenPaint {
  public:
    explicit OffscreenPaint(CWnd* pWnd);
    ~OffscreenPaint();
    OffscreenPaint(const OffscreenPaint&) = delete;
    OffscreenPaint& operator=(const OffscreenPaint&) = delete;

    // False for an empty client or without a bitmap: nothing is drawn then.
    bool Ready() const { return m_pOld != nullptr; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    CDC& Memory() { return m_memory; }
    CPaintDC& Screen() { return m_paint; }

    // The title strip stretched over rc, magenta for transparent; nothing while
    // the strip is not loaded.
    void DrawTitleStrip(CVantorWTS& wts, HBITMAP hStrip, const CRect& rc);
    // The window's region cut from the bitmap's corners of the key colour, only
    // for a size other than shapedSize, which then takes it: setting a region
    // repaints the whole window, so cutting it at every paint paints forever.
    void ShapeWindow(HWND hwnd, CSize& shapedSize, COLORREF key, int cornerSize);
    // Blits the bitmap to the window (the destructor does it when not called).
    void Show();

    // The list and report pages' paint: the title strip over the top 33 pixels, the
    // window shaped by the strip's magenta, and a grey rule just above the grid.
    // With hBand, that picture stretched down over nBandTop to nBandBottom first
    // (an edit panel's background), crBandKey transparent (magenta unless told).
    static void PaintListPage(CWnd* pPage, CVantorWTS& wts, HBITMAP hStrip, int nGridTop, int nRuleLeft = 0,
                              HBITMAP hBand = nullptr, int nBandTop = 0, int nBandBottom = 0,
                              COLORREF crBandKey = 0xFF00FF);

  private:
    CPaintDC m_paint;
    CDC m_memory;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
