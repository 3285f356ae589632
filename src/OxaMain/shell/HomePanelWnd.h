// CHomePanelWnd: what the three windows of the home page share. Each is a plain
// window of a class of its own (no background brush: it paints everything) that
// paints double-buffered on white, keeps the entry under the pointer and the
// entry pressed, and asks for a leave notice on the first move after entering.
#pragma once

#include <Widgetry/SkinImage.h>
#include <platform/afxwin.h>

// Home tile clicked (posted to the parent): wParam the tile's text (a CString*), lParam 0.
constexpr UINT WM_HOME_TILE_CLICKED = 7526;
// Report line chosen (sent on a click, posted from the "更多" menu): wParam the line's text, lParam 0.
constexpr UINT WM_HOME_REPORT_CHOSEN = 4624;

// One entry of a panel. The text comes first: the messages hand its address on.
struct HomeEntry {
    CString text;
    CRect rect; // laid out at every paint; empty while not drawn
};

class CHomePanelWnd : public CWnd {
  public:
    const HomeEntry* HoverEntry() const { return m_pHover; }
    const HomeEntry* PressedEntry() const { return m_pPressed; }
    BOOL IsTrackingLeave() const { return m_bTracking; }

  protected:
    // Registers the class once (arrow cursor, no brush) and creates the visible child.
    BOOL CreatePanel(const char16_t* className, const RECT& rect, CWnd* pParent, UINT nID);
    static void MakeFont(CFont& font, int height, int weight, BOOL underline);
    // Draws the hover background over rect: nine-grid with margins of 10, magenta left out.
    static void DrawHoverBack(CDC& dc, CSkinImage* pImage, const CRect& rect);

    virtual void DrawPanel(CDC& dc, const CRect& client) = 0;
    virtual HomeEntry* EntryAt(CPoint point) = 0;
    virtual BOOL LinkAt(CPoint /*point*/) const { return FALSE; }
    virtual BOOL UsesHandCursor() const { return TRUE; }
    // A button-up over the entry that the button-down pressed.
    virtual void OnEntryClicked(HomeEntry* /*pEntry*/) {}

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    HomeEntry* m_pHover = nullptr;
    HomeEntry* m_pPressed = nullptr;
    BOOL m_bLinkHover = FALSE;
    BOOL m_bTracking = FALSE;
};
