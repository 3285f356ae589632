// CButtonStyle: a plain owner-drawn button (the template gives BS_OWNERDRAW):
// an icon at the left, the caption right-aligned, a raised frame while hovered
// and a sunken one while pressed, over a copy of a background bitmap.
#pragma once

#include <platform/afxwin.h>

class CButtonStyle : public CButton {
  public:
    CButtonStyle();
    ~CButtonStyle() override;

    // The caption font: 10 high, 6 wide, semi-bold, of the given face.
    void FontStyle(CString strFace);
    // Both icons by resource number (the layer's icon resources).
    void SetIcons(UINT nNormal, UINT nHot);
    // The background the button paints under itself, cut at its place in the parent.
    void SetTransparent(HBITMAP hBitmap);
    COLORREF SetTextColor(COLORREF crNormal, COLORREF crHot);
    void PaintBG(CDC* pDC);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // 1 normal, 2 hovered, 3 pressed.
    int MouseState() const { return m_nMouseState; }

  protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void FreeBackground();

    CFont m_font;
    int m_bPressed = 0;
    HICON m_hIcon = nullptr;
    HICON m_hHotIcon = nullptr;
    HDC m_hBackground = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    int m_nMouseState = 1;
    COLORREF m_crText = 0xFFFFFF;
    COLORREF m_crHotText = 0xFFFFFF;
    int m_bWaitHover = 1;
};
