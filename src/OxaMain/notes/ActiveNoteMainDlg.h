// CActiveNoteMainDlg: the memo window (dialog 297). The operator's memos of a
// month as a calendar with each day's texts (the calendar page) or as a list of a
// month or a day (the list page), browsed by year and month; memos are added,
// changed, deleted and switched off through the memo editor and the memo table.
// From the menu it is modeless and marks nothing read; from a reminder it runs
// modally on one memo (mode 3) or the due memos (mode 4), and closing it reads
// them. Files: ActiveNoteMainDlg.cpp (window, layout, keys, closing), ...Load.cpp
// (loading and the views), ...Actions.cpp (year and month, adding, row actions).
#pragma once

#include "notes/YearMonthPickers.h"

#include <MVBLL/AcctiveNoteInfo.h>
#include <MVBLL/SysBLL.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/VantorWTS.h>

#include <platform/Collections.h>
#include <platform/Time.h>
#include <platform/afxwin.h>

#include <vector>

class CActiveNoteGridDlg;
class CActNoteCalendarDlg;

class CActiveNoteMainDlg : public CDialog {
  public:
    enum { IDD = 297 };
    static constexpr int IDC_YEAR = 2277;
    static constexpr int IDC_NEXT_YEAR = 2278;
    static constexpr int IDC_PREV_YEAR = 2279;
    static constexpr int IDC_MONTH = 2280;
    static constexpr int IDC_NEXT_MONTH = 2281;
    static constexpr int IDC_PREV_MONTH = 2282;
    static constexpr int IDC_LIST_VIEW = 1192;
    static constexpr int IDC_CLOSE_BOX = 1194;
    static constexpr int IDC_CALENDAR_VIEW = 1530;
    static constexpr int IDC_ADD = 2300;
    static constexpr UINT WM_ADD_NOTE_AT = WM_USER + 112; // 1136
    static constexpr UINT WM_SHOW_PERIOD = WM_USER + 113; // 1137
    static constexpr UINT WM_NOTE_ACTION = WM_USER + 115; // 1139
    static constexpr int MODE_ONE_NOTE = 3;
    static constexpr int MODE_DUE_NOTES = 4;

    explicit CActiveNoteMainDlg(CWnd* pParent = nullptr);
    ~CActiveNoteMainDlg() override;

    // Set by the opener between construction and showing.
    CTime m_tmCurrent;      // the date and time the window works on
    int m_nNoteId = 0;      // mode 3's memo
    int m_nMode = 0;        // 3 one memo, 4 the due memos
    BOOL m_bKeepUnread = TRUE;
    // Set by the list page's day choice: a change reloads the day, else the month.
    BOOL m_bDayView = FALSE;
    // A modeless window frees itself once its window is gone.
    BOOL m_bFreeOnDestroy = FALSE;
    // Mode 4's reminder time, taken when the window opens: closing reads what was
    // due then, however far the operator browsed the current date since.
    CTime m_tmReminder;

    // ---- the memo table, for the operator of the session ----
    int SaveNote(CAcctiveNoteInfo note, CString& strError);
    CString QueryNoteById(int nId);
    CString QueryDayNotes(CString strTime, CString strUserName);
    CString QueryMonthNotes(CString strTime, CString strUserName);
    CString QueryDueNotes(CString strUserName, CTime tm);
    int ToggleCancel(int nId);
    void DeleteNote(int nId);
    int MarkNoteRead(int nId);
    int MarkDueNotesRead(CTime tm, CString strUserName);

    // ---- loading ----
    void LoadNotesFromReply(const CString& strReply);
    void LoadMonthNotes();
    void LoadDayNotes(CTime tm);
    void LoadSingleNote();
    void LoadDueNotes();

    const std::vector<CAcctiveNoteInfo>& Notes() const { return m_notes; }
    const CStringArray& DayTexts() const { return m_arrDayTexts; }
    CActiveNoteGridDlg* GridPage() const { return m_pGridPage; }
    CActNoteCalendarDlg* CalendarPage() const { return m_pCalendarPage; }
    CYearMonthPickers& Pickers() { return m_pickers; }

    // ---- the handlers, as the buttons and messages run them ----
    void OnCalendarView();
    void OnListView();
    void OnYearButton();
    void OnMonthButton();
    void OnPrevYear();
    void OnNextYear();
    void OnPrevMonth();
    void OnNextMonth();
    void OnAddNote();
    void EditNote(int nId);
    void OnCloseButton();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override;
    afx_msg LRESULT OnAddNoteAt(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowPeriod(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNoteAction(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPickerChoice(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void InitButtonImages();
    void InitYearMonthPickers();
    void ReadYearMonth();
    void CreatePages();
    void LayoutControls();
    void Reload();
    void ShowCalendarPage();
    void ShowListPage();
    bool PageVisible(CWnd* pPage) const;
    // The editor on the record: true when it saved.
    bool RunEditor(const CAcctiveNoteInfo& note);

    CSkinBtn m_btnYear;
    CSkinBtn m_btnPrevYear;
    CSkinBtn m_btnPrevMonth;
    CSkinBtn m_btnNextYear;
    CSkinBtn m_btnNextMonth;
    CSkinBtn m_btnMonth;
    CSkinBtn m_btnListView;
    CSkinBtn m_btnClose;
    CSkinBtn m_btnCalendarView;
    CSkinButton m_btnAdd;

    CYearMonthPickers m_pickers;
    CActiveNoteGridDlg* m_pGridPage = nullptr;
    CActNoteCalendarDlg* m_pCalendarPage = nullptr;
    CVantorWTS m_wts;
    CString m_strWorkPath;
    CSysBLL m_bll;
    std::vector<CAcctiveNoteInfo> m_notes;
    CStringArray m_arrDayTexts;
};
