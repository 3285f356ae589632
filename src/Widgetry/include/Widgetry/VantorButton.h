// CVantorButton: one row of the button-strip menu. An owner-drawn button with
// an icon or bitmaps, a caption, a separator line in place of content and an
// arrow when it opens a sub-menu; it highlights while hovered or focused,
// opens its sub-menu after the mouse rested on it for three timer ticks, and
// shows a tooltip. Internal to the library.
#pragma once

#include <platform/afxwin.h>

class CVantorButton : public CButton {
    DECLARE_DYNAMIC(CVantorButton)
  public:
    static constexpr UINT_PTR kRestTimer = 0;
    static constexpr UINT kRestPeriod = 1000;
    static constexpr int kRestTicks = 3;
    static constexpr COLORREF kHighlight = RGB(120, 100, 200);

    CVantorButton();
    ~CVantorButton() override;

    void SetBitmapStyle(int nStyle) { m_bBitmapStyle = nStyle; }
    void SetBackColor(COLORREF clr) { m_clrBack = clr; }
    void SetItemFlag(int nFlag) { m_nItemFlag = nFlag; }
    void SetDrawStyle(int nStyle);
    void SetItemValue(int nValue) { m_bHasSubMenu = nValue; }
    void SetIconById(UINT nId);
    void SetBitmapById(UINT nId);
    void SetIconFile(CString strPath);
    void SetBitmapFiles(CString strNormal, CString strHover);
    void SetCursorById(UINT nId);
    void ResetBackground();

    int GetDrawStyle() const { return m_nStyle; }
    int GetItemFlag() const { return m_nItemFlag; }
    int GetHoverTicks() const { return m_nHoverTicks; }
    HICON GetIconHandle() const { return m_hIcon; }
    HBITMAP GetBitmapHandle() const { return m_hBitmap; }
    HBITMAP GetHoverBitmapHandle() const { return m_hBitmapHover; }
    // The tooltip, once the first message passed PreTranslateMessage.
    CToolTipCtrl& ToolTip() { return m_tooltip; }

    // Places the sub-menu beside the button (left of it when it does not fit
    // on the right, raised above the screen's bottom edge when it does not fit
    // below) and shows it with this button's menu as its owner.
    void OpenSubMenu();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CWnd* m_pSubMenu = nullptr;
    int m_nHoverTicks = 0;
    int m_bSeparator = 0;
    int m_bBold = 0;
    int m_bHasSubMenu = 0;
    int m_nItemFlag = 0;
    int m_bFocus = 0;
    int m_bHover = 0;
    CString m_strTip;
    int m_bBitmapStyle = 0;
    COLORREF m_clrBack = RGB(242, 244, 255);
    int m_nStyle = 1;
    int m_bTracking = 0;
    HICON m_hIcon = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hBitmapHover = nullptr;
    HCURSOR m_hCursor = nullptr;

  protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    bool Highlighted() const { return m_bHover || m_bFocus; }
    bool SubMenuVisible() const;

    CToolTipCtrl m_tooltip;
    CBitmap m_bmpBack;
    CDC m_dcBack;

  private:
    void DrawPlain(CDC& dc, const CRect& r, bool bDisabled);
    void DrawBitmapStyle(CDC& dc, const CRect& r, bool bDisabled);
    void DrawSeparatorLine(CDC& dc, const CRect& r);
    void DrawArrow(CDC& dc, const CRect& r);
    void CacheParentBackground(const CRect& r);
    void DropFilePictures();

    // Pictures read from files by the setters: the button frees them when
    // replaced; resource pictures are shared and stay.
    bool m_bOwnIcon = false;
    bool m_bOwnBitmaps = false;
};
