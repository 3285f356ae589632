// The owner-drawn combo box with a drop-down of its own: a standard combo box
// (editable or drop-down list) whose frame and arrow come from skin pictures,
// and whose list is a borderless popup dialog holding a skinned list box.
// Typed text may be completed from the items.
//
// CVTComboBox creates its drop-down (CVTComboListBox, dialog template 309) when
// its window is created or subclassed; the list inside is a CInsideListBox.
#pragma once

#include <Widgetry/VantorWTS.h>

#include <platform/afxwin.h>

class CVTComboBox;

// The list inside the drop-down: a skin background, the selection picture
// behind the item under the pointer.
class CInsideListBox : public CListBox {
    DECLARE_DYNAMIC(CInsideListBox)
public:
    CInsideListBox();
    ~CInsideListBox() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // The first item whose rectangle holds the point (client pixels); -1 when none.
    int HitTest(CPoint point);

    afx_msg void OnLbnKillfocus();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()

    CBitmap m_bmpBack; // the background stretched to the client size
    HBITMAP m_hBackImage = nullptr;
    HBITMAP m_hSelImage = nullptr;
    CVantorWTS m_wts;
    BOOL m_bCompleting = FALSE; // the completion itself changes the edit
};

// The drop-down window: a popup dialog whose list fills it but for a frame.
class CVTComboListBox : public CDialog {
    DECLARE_DYNAMIC(CVTComboListBox)
public:
    enum { IDD = 309, IDC_LIST = 1557 };

    explicit CVTComboListBox(CWnd* pParent = nullptr);
    ~CVTComboListBox() override;

    void SetComboBox(CVTComboBox* pComboBox) { m_pComboBox = pComboBox; }
    CVTComboBox* GetComboBox() const { return m_pComboBox; }
    // Fills the list from the combo box and selects the entry of its text.
    void LoadItems();

    CInsideListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter and Esc leave the drop-down as it is.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()

    CVTComboBox* m_pComboBox = nullptr;
    CVantorWTS m_wts;
    CFont* m_pFont;
};

class CVTComboBox : public CComboBox {
    DECLARE_DYNAMIC(CVTComboBox)
public:
    enum STATE { normal = 1, raised = 2, pressed = 3 };

    CVTComboBox();
    ~CVTComboBox() override;

    void ShowDropDown(BOOL bShow = TRUE);
    virtual void DisableFlatLook(BOOL bDisable);
    virtual void EnableAutoCompletion(BOOL bEnable = TRUE);
    void EnableLight(BOOL bEnable) { m_bLight = bEnable; }
    void SetReadOnly(BOOL bReadOnly);
    void SetBackColor(COLORREF colour);
    void SetTextColor(COLORREF colour) { m_clrText = colour; }
    void SetBorderColor(COLORREF colour);
    void SetLightColor(COLORREF colour);
    void SetParentColor(COLORREF colour);
    BOOL IsFocused() const { return m_bHasFocus; }
    virtual BOOL PointInRect();
    virtual void DrawBorder();
    virtual void DrawCombo(CDC* pDC, STATE state);
    void DrawListBoxBorder();
    void DrawListBox(int) {}
    virtual BOOL OnInitDialog();
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    LRESULT OnCtlColorEditBox(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColorScrollbar(WPARAM wParam, LPARAM lParam);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The drop-down window (its handle is null before the combo box has a window).
    CVTComboListBox& DropDown() { return m_dropDown; }
    CRect ButtonRect() const { return m_rcButton; }

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnNoFlickerPaint(CDC* pDC);
    bool DropDownVisible() const;
    // DrawCombo on a DC of the client area.
    void DrawComboNow(STATE state);
    void OnCtlColorListBox(WPARAM wParam, LPARAM lParam);
    void Complete();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg void OnEditUpdate();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnNcRButtonDown(UINT nHitTest, CPoint point);
    DECLARE_MESSAGE_MAP()

    int m_nArrowWidth;
    BOOL m_bLButtonDown = FALSE;
    BOOL m_bHotDrawn = FALSE;
    BOOL m_bHasFocus = FALSE;
    BOOL m_bAutoComplete = FALSE;
    BOOL m_bFlatLook = TRUE;
    BOOL m_bDeleteKey = FALSE;
    COLORREF m_clrBack = RGB(230, 255, 255);
    COLORREF m_clrText = 0;
    COLORREF m_clrBorder = 0;
    COLORREF m_clrLight = 0;
    COLORREF m_clrParent = RGB(255, 0, 0);
    HBRUSH m_hBackBrush = nullptr;
    HBITMAP m_hArrowNormal = nullptr;
    HBITMAP m_hArrowPressed = nullptr;
    HBITMAP m_hArrowHot = nullptr;
    CBitmap* m_pArrowNormal = nullptr;
    CBitmap* m_pArrowPressed = nullptr;
    CBitmap* m_pArrowHot = nullptr;
    CRect m_rcButton;
    CFont* m_pFont;
    CEdit m_edit;
    CVTComboListBox m_dropDown;
    BOOL m_bMouseIn = FALSE;
    BOOL m_bOverButton = FALSE;
    BOOL m_bLight = FALSE;
    CVantorWTS m_wts;
    BOOL m_bCompleting = FALSE; // the completion itself changes the edit
};
