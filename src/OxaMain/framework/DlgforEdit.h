// CDlgforEdit: the search box (template 315), one borderless edit on a rounded
// skin with a magnifier at its right end. While it is unfocused and empty it
// shows a grey hint; the mouse over it changes the skin; every change of the
// edit's text (the hint's coming and going included) is told to the parent with
// message 2330, and the edit's commands are passed on to the parent as they are.
// The owner makes it without a parent and creates it once as its own child.
#pragma once

#include <Widgetry/VantorWTS.h>

#include <platform/afxwin.h>

class CDlgforEdit : public CDialog {
  public:
    enum { IDD = 315, IDC_EDIT = 2412 };
    // To the parent, sent: the box's text changed (wParam 0, lParam 0).
    static constexpr UINT WM_SEARCH_TEXT_CHANGED = 2330;
    static constexpr UINT_PTR kHoverTimer = 1;
    static constexpr COLORREF kHintColor = 0xAAAAAA;
    static constexpr COLORREF kTypingColor = 0x000000;

    explicit CDlgforEdit(CWnd* pParent = nullptr);
    ~CDlgforEdit() override;

    // The hint shown from the next focus change on.
    void SetHintText(CString strText);
    CString GetHintText() const { return m_strHint; }
    // The edit's text; while the hint shows, the hint itself.
    void GetText(CString& strText) const;
    // Tells the parent that the text changed (2330).
    void OnTextChange();

    CEdit m_edit;
    HBITMAP m_hNormal = nullptr;
    HBITMAP m_hHover = nullptr;
    HBITMAP m_hSearchIcon = nullptr;
    CBitmap m_memBitmap; // the last background painting
    int m_nHover = 0;
    CString m_strHint = u"请输入关键字";
    COLORREF m_crText = kHintColor;
    COLORREF m_crBack = 0xFFFFFF;
    CFont m_font;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A search box never ends as a dialog does: Enter and Escape are the owner's.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnEditSetFocus();
    afx_msg void OnEditKillFocus();
    afx_msg void OnEditChange();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

  private:
    // Writes the edit's text; the parent hears of it once, whether or not the
    // edit itself reports a text set by the program.
    void WriteText(const CString& strText);
    bool CursorOverEdit() const;

    bool m_bChangeHeard = false;
};
