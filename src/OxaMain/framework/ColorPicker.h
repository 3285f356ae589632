// The colour button: an owner-drawn push button whose face shows the chosen
// colour with a small drop arrow; a press opens the "ColorPalette" window of
// 228 colours below it. A new colour reaches the parent as WM_COMMAND with
// BN_CLICKED (posted); choosing the colour it already holds only repaints.
#pragma once

#include <platform/afxwin.h>

// The palette's geometry, shared by the window and its users' tests.
struct ColorPaletteLayout {
    static constexpr int kWidth = 191;
    static constexpr int kHeight = 150;
    static constexpr int kPitch = 10;    // cells 9 x 9 on a 10-pixel pitch
    static constexpr int kColumns = 19;  // the grey column and 18 colour columns
    static constexpr int kCellRows = 12; // the top 120 pixels
    static constexpr UINT kSetColour = 1025;

    // The cell under a point measured from the window's top-left corner; -1 on
    // a grid line or below the cells.
    static int CellAt(int x, int y);
    // The colour a cell shows.
    static COLORREF CellColour(int cell);
};

class CColorPicker : public CButton {
    DECLARE_DYNAMIC(CColorPicker)
  public:
    CColorPicker();
    ~CColorPicker() override;

    void SetColor(COLORREF crColor);
    COLORREF GetColor() const { return m_crColor; }
    BOOL IsPaletteOpen() const { return m_bPaletteOpen; }
    HWND GetPaletteWindow() const { return m_hPalette; }

    // The button's drawing is all at WM_ERASEBKGND.
    void DrawItem(LPDRAWITEMSTRUCT) override {}

  protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

  private:
    bool OpenPalette();
    void ClosePalette();

    COLORREF m_crColor;
    HWND m_hPalette = nullptr;
    BOOL m_bPaletteOpen = FALSE;
};
