// CActiveNoteDlg: a memo window in one popup (dialog 261) that no screen opens:
// a month calendar with each day's memos, the year and month buttons, and a list
// of the same day buttons and memo grid as the memo window's list page, querying
// the memo table itself. Files: ActiveNoteDlg.cpp (window, views, year and month,
// keys, cursor, closing), ActiveNoteDlgList.cpp (loading, days, adding, rows).
#pragma once

#include "notes/YearMonthPickers.h"

#include <MVBLL/AcctiveNoteInfo.h>
#include <MVBLL/SysBLL.h>
#include <Widgetry/CalendarCtrl.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/VantorWTS.h>

#include <platform/Collections.h>
#include <platform/Time.h>
#include <platform/afxwin.h>

#include <array>
#include <vector>

class CActiveNoteDlg : public CDialog {
  public:
    enum { IDD = 261 };
    static constexpr int IDC_CLOSE_BOX = 1503;
    static constexpr int IDC_ADD = 2216;
    static constexpr int IDC_PREV_YEAR = 2279;
    static constexpr int IDC_NEXT_YEAR = 2278;
    static constexpr int IDC_YEAR = 2277;
    static constexpr int IDC_PREV_MONTH = 2282;
    static constexpr int IDC_NEXT_MONTH = 2281;
    static constexpr int IDC_MONTH = 2280;
    static constexpr int IDC_CALENDAR_VIEW = 1530;
    static constexpr int IDC_LIST_VIEW = 1192;
    static constexpr int IDC_CALENDAR = 2019;
    static constexpr int IDC_WHOLE_MONTH = 2217;
    static constexpr int IDC_DAY_FIRST = 2218;
    static constexpr int IDC_DAY_LAST = 2248;
    static constexpr int IDC_PREV_DAY = 2249;
    static constexpr int IDC_NEXT_DAY = 2250;
    static constexpr int IDC_SPARE = 2251;
    static constexpr int IDC_BAR_TOP = 2189;
    static constexpr int IDC_BAR_MIDDLE = 2190;
    static constexpr int IDC_BAR_BOTTOM = 2191;
    static constexpr int IDC_GRID = 2021;

    explicit CActiveNoteDlg(CWnd* pParent = nullptr);
    ~CActiveNoteDlg() override;

    // Set before the window opens: the list view at once, and what it loads there.
    int m_bListView = 0;
    int m_nOpenMode = -1; // 3 the memo of m_nNoteId, 4 the month of the page date
    int m_nNoteId = 0;
    CTime m_tmPage;

    // The memos of the day (bByDay) or the month of a "YYYY-MM-DD" text, in the
    // grid and the calendar.
    void LoadNotes(CString strDate, int bByDay);
    void LoadOpeningNotes();
    // "%s-%02d-%02d" of the buttons' year and month and the day.
    CString BuildDateText(int nDay);
    void SelectDay(int nDay);
    void MarkWholeMonthButton();

    HWND Grid() const { return ::GetDlgItem(m_hWnd, IDC_GRID); }
    CCalendarCtrl& Calendar() { return m_calendar; }
    CYearMonthPickers& Pickers() { return m_pickers; }
    const CString& LoadedDate() const { return m_strLoadDate; }
    int SelectedDay() const { return m_nSelectedDay; }
    CSkinBtn& DayButton(int nDay) { return m_btnDays[static_cast<size_t>(nDay - 1)]; }

    // The handlers, as a click runs them.
    void OnCalendarView();
    void OnListView();
    void OnDayButton(int nDay);
    void OnPrevDay();
    void OnNextDay();
    void OnWholeMonth();
    void OnAdd();
    void OnGridClick();
    void OnCloseButton();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnLookDay(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDayDoubleClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAddOnDay(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridActiveCell(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPickerChoice(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void InitButtonImages();
    void ShowListControls(bool bList);
    void ShowDayButtons(int nCmdShow);
    void ApplyTodayLook();
    void ReloadLast();
    void ShowFound(const std::vector<CAcctiveNoteInfo>& found, const COleDateTime& month);
    void AddMemo(const CString& strTime);
    void EditMemo(int nId);

    CSkinBtn m_btnAdd;
    CSkinBtn m_btnPrevYear;
    CSkinBtn m_btnNextYear;
    CSkinBtn m_btnYear;
    CSkinBtn m_btnPrevMonth;
    CSkinBtn m_btnNextMonth;
    CSkinBtn m_btnMonth;
    CSkinBtn m_btnCalendarView;
    CSkinBtn m_btnListView;
    CSkinBtn m_btnClose;
    CCalendarCtrl m_calendar;
    CSkinBtn m_btnWholeMonth;
    std::array<CSkinBtn, 31> m_btnDays;
    CSkinBtn m_btnPrevDay;
    CSkinBtn m_btnNextDay;
    CSkinBtn m_btnSpare;
    CSkinBtn m_btnBarTop;
    CSkinBtn m_btnBarMiddle;
    CSkinBtn m_btnBarBottom;

    CSysBLL m_bll;
    CVantorWTS m_wts;
    CString m_strWorkPath;
    CString m_strLoadDate;
    int m_bLoadByDay = 0;
    CYearMonthPickers m_pickers;
    long m_nHighlightRow = 1;
    int m_nSelectedDay = 1;
    int m_nToday = 1;
};
