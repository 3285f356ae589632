// The splitter bar: a 5-pixel static the user drags to share space between two
// panes. While it is dragged, two XOR lines on the screen follow the mouse
// within the drag range; on release the bar moves there and its owner gets
// WM_NOTIFY (code kSplitterMoved) with the distance moved. The owner then
// moves its panes, usually with MoveWindowBy and ResizeHeight.
#pragma once

#include <platform/afxwin.h>

inline constexpr UINT kSplitterMoved = 1025;

// The notification record: the header, then how far the bar moved (x for a
// vertical bar, y for a horizontal one; positive to the right or downwards).
struct SplitterNotify {
    NMHDR hdr;
    int delta;
};

class CSplitterControl : public CStatic {
    DECLARE_DYNAMIC(CSplitterControl)
  public:
    static constexpr int kVertical = 1;
    static constexpr int kHorizontal = 2;

    CSplitterControl();
    ~CSplitterControl() override;

    // The orientation follows the rectangle's shape (narrower than high:
    // vertical), which is then cut to 5 pixels thick. The drag range is the
    // bar's centre line until the owner sets one.
    BOOL CreateBar(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int SetOrientation(int nOrientation); // answers the previous one
    // Limits of the bar's centre line, in the parent's client coordinates.
    void SetDragRange(int nMin, int nMax);

    // For the owner's panes; both act only on a window with a parent, in the
    // parent's client coordinates, and repaint it.
    static void MoveWindowBy(CWnd* pWnd, int dx, int dy);
    // Mode 3: the bottom edge down by dy; mode 4: the top edge up by dy; other
    // modes leave the window as it is.
    static void ResizeHeight(CWnd* pWnd, int dy, int nMode);

    // The two tracking lines either side of (x, y), screen coordinates, across
    // the bar's rectangle, mixed by R2_NOTXORPEN: drawn twice they are gone.
    virtual void DrawTrackLine(CDC* pDC, int x, int y);

    BOOL IsDragging() const { return m_bDragging; }

  protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

  private:
    void DrawTrackLineOnScreen();

    BOOL m_bDragging = FALSE;
    int m_nOrientation = kVertical;
    int m_nTrackX = 0; // screen coordinates
    int m_nTrackY = 0;
    int m_nMin = -1; // parent's client coordinates
    int m_nMax = -1;
    int m_nStart = 0;
};
