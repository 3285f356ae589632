// A static text painted flicker-free through an off-screen bitmap, with its own
// background colour, text colour and font. The font starts as the main
// window's default font; without one the control's own (WM_GETFONT) is used.
#pragma once

#include <platform/afxwin.h>

class CSkinStatic : public CStatic {
    DECLARE_DYNAMIC(CSkinStatic)
  public:
    CSkinStatic();
    ~CSkinStatic() override;

    void SetTextColor(COLORREF crText) { m_crText = crText; } // no repaint
    // The font stays the caller's; redraw invalidates without erasing.
    void SetTextFont(CFont* pFont, BOOL bRedraw = TRUE);

  protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    CFont* m_pFont = nullptr;
    COLORREF m_crBack;
    COLORREF m_crText = RGB(0, 0, 0);
};
