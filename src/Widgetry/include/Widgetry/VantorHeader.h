// CVantorHeader: the title band of the button-strip menu: a blue gradient
// with a rounded top-left corner, a 32 x 32 icon and a bold caption. Presses
// count only inside a horizontal band of its client area. Internal to the
// library.
#pragma once

#include <Widgetry/VantorButton.h>

class CVantorHeader : public CVantorButton {
    DECLARE_DYNAMIC(CVantorHeader)
  public:
    static constexpr int kBandTop = 28;
    static constexpr int kBandBottom = 48; // first row below the band

    CVantorHeader();
    ~CVantorHeader() override;

    void SetHeaderValue(int nValue) { m_nHeaderValue = nValue; }
    int GetHeaderValue() const { return m_nHeaderValue; }
    // Whether a client point lies in the band that takes presses.
    bool InClickBand(CPoint point) const;

  protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

  private:
    bool CursorInClickBand() const;

    int m_nHeaderValue = 0;
};
