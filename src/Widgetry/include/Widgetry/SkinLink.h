// CSkinLink: a static text that acts as a link: drawn over the parent's
// background, blue while the mouse is over it, the hand cursor and a tooltip,
// and its target opened when clicked. Only absolute http or https addresses
// are opened; any other target does nothing.
#pragma once

#include <platform/afxwin.h>

class CSkinLink : public CStatic {
    DECLARE_DYNAMIC(CSkinLink)
  public:
    CSkinLink();
    ~CSkinLink() override;

    void SetLink(CString strLink) { m_strLink = strLink; }
    void SetTextColor(COLORREF cr) { m_crText = cr; }
    // nPoints 0 keeps the font's own height.
    void SetFontSize(int nPoints, int bBold);
    void SetTips(CString strTip);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    bool Hovering() const { return m_bHover != 0; }
    CToolTipCtrl& ToolTip() { return m_tip; }

  protected:
    void PreSubclassWindow() override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void InitToolTip();

    COLORREF m_crText = 0x000000;
    COLORREF m_crHover = 0xFF0000; // RGB(0, 0, 255)
    CFont m_font;
    CFont m_hoverFont;
    int m_bBold = 0;
    int m_nPointSize = 0;
    int m_bHover = 0;
    CToolTipCtrl m_tip;
    CString m_strLink;
};
