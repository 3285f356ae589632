// CPopupMsgBoxDlg: the small skinned notice window at the bottom right of the
// screen, one text record at a time with paging. Memo reminders ("备忘录提醒")
// hold "id~text~due time" records; the stock warning ("库存预警提醒") one
// sentence. Its answers are posted to the main window; it frees itself with
// its window.
#pragma once

#include <Widgetry/SkinBtn.h>
#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/afxwin.h>

class CPopupMsgBoxDlg : public CDialog {
public:
    enum { IDD = 290 };
    static constexpr int IDC_FIRST_ACTION = 2259;
    static constexpr int IDC_SECOND_ACTION = 1193;
    static constexpr int IDC_PREVIOUS = 1530;
    static constexpr int IDC_NEXT = 1531;
    static constexpr int IDC_PAGE = 1625;
    static constexpr UINT_PTR ID_TIMER_SHOW = 1;
    static constexpr UINT_PTR ID_TIMER_AUTO_CLOSE = 3;
    static constexpr int KIND_RECORDS = 0;
    static constexpr int KIND_STOCK_WARNING = 3;

    CPopupMsgBoxDlg(CString strTitle, const CStringArray& records, int bAutoClose, int nDelayMs);

    // Dialog 290, registered beside the constructor.
    static platform::DialogTemplate Template();

    int Kind() const { return m_nKind; }
    int CurrentNumber() const { return m_nCurrent; }
    CString CurrentRecord() const { return m_strCurrent; }
    int RecordCount() const { return static_cast<int>(m_arrRecords.GetSize()); }
    // The box the current record is drawn in, for a client rectangle and the text's height.
    CRect TextBox(CDC* pDC, const CRect& client) const;

    // Where the answers go: the main window's, when it has one.
    HWND m_hAnswerWnd = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnFirstAction();
    afx_msg void OnSecondAction();
    afx_msg void OnPrevious();
    afx_msg void OnNext();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnSkinPaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ShowPage();
    void Answer(int nKind, const CString& strField);
    void Close();
    BOOL CursorInside() const;
    CString DrawnText() const;

    CString m_strTitle;
    CStringArray m_arrRecords;
    CString m_strCurrent;
    int m_nCurrent = 1;
    int m_bAutoClose = 0;
    int m_nDelayMs = 0;
    int m_nKind = KIND_RECORDS;
    BOOL m_bTracking = FALSE;
    BOOL m_bCloseOnLeave = FALSE;
    CFont m_font;
    CSkinBtn m_btnFirst;
    CSkinBtn m_btnSecond;
    CSkinBtn m_btnPrevious;
    CSkinBtn m_btnNext;
    CSkinBtn m_btnPage;
};
