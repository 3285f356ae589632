// CActiveNoteGridDlg: the memo window's list page (dialog 298): a row of day
// buttons with 整月, 前一天 and 后一天 above a grid of memos with their time,
// text, reminder and the row actions 删除, 修改 and 取消/恢复. It runs no query:
// the memo window hands it memos (ShowNotes) and hears the chosen period (1137)
// and every row action (1139). Files: ActiveNoteGridDlg.cpp (window, layout,
// paint), ...Days.cpp (day buttons and periods), ...Rows.cpp (grid, keys, actions).
#pragma once

#include <MVBLL/AcctiveNoteInfo.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/VantorWTS.h>

#include <platform/Time.h>
#include <platform/afxwin.h>

#include <array>
#include <vector>

class CActiveNoteGridDlg : public CDialog {
  public:
    enum { IDD = 298 };
    static constexpr int IDC_WHOLE_MONTH = 2217;
    static constexpr int IDC_DAY_FIRST = 2218; // day d: 2217 + d
    static constexpr int IDC_DAY_LAST = 2248;
    static constexpr int IDC_PREV_DAY = 2249;
    static constexpr int IDC_NEXT_DAY = 2250;
    static constexpr int IDC_SPARE = 2251;
    static constexpr int IDC_BAR_TOP = 2189;
    static constexpr int IDC_BAR_MIDDLE = 2190;
    static constexpr int IDC_BAR_BOTTOM = 2191;
    static constexpr int IDC_GRID = 2021;
    static constexpr UINT WM_SHOW_PERIOD = WM_USER + 113;     // 1137: wParam the date text, lParam 0 day, 1 month
    static constexpr UINT WM_MARK_WHOLE_MONTH = WM_USER + 114; // 1138
    static constexpr UINT WM_NOTE_ACTION = WM_USER + 115;     // 1139: wParam 0 switch, 1 delete, 2 edit; lParam the ID
    enum Action { ACTION_SWITCH = 0, ACTION_DELETE = 1, ACTION_EDIT = 2 };

    explicit CActiveNoteGridDlg(CWnd* pParent = nullptr);
    ~CActiveNoteGridDlg() override;

    // The memos of the period of the date, in their order; shows the page.
    void ShowNotes(CTime date, const std::vector<CAcctiveNoteInfo>& notes);
    // Marks the day's button, makes the memo window work on that day of the page's
    // month (day view) and answers the date text "%d-%02d-%02d %d:%02d".
    CString SelectDay(int nDay);
    void MarkWholeMonthButton();
    BOOL DestroyWindow() override;

    HWND Grid() const { return ::GetDlgItem(m_hWnd, IDC_GRID); }
    CTime PageDate() const { return m_tmPage; }
    int SelectedDay() const { return m_nSelectedDay; }
    const std::vector<CAcctiveNoteInfo>& Notes() const { return m_notes; }
    CSkinBtn& DayButton(int nDay) { return m_btnDays[static_cast<size_t>(nDay - 1)]; }

    // The handlers, as a click runs them.
    void OnDayButton(int nDay);
    void OnPrevDay();
    void OnNextDay();
    void OnWholeMonth();
    void OnGridClick();
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnMarkWholeMonth(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridActiveCell(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridRowOpen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void InitButtonImages();
    void ApplyTodayLook();
    void ShowDayButtons(int nCmdShow);
    void FillGrid();
    void SendPeriod(const CString& strDate, int nMonth);
    void SendAction(Action action, int nId);

    std::array<CSkinBtn, 31> m_btnDays;
    CSkinBtn m_btnBarTop;
    CSkinBtn m_btnBarBottom;
    CSkinBtn m_btnBarMiddle;
    CSkinButton m_btnNextDay;
    CSkinButton m_btnPrevDay;
    CSkinBtn m_btnSpare;
    CSkinBtn m_btnWholeMonth;
    CVantorWTS m_wts;
    CString m_strWorkPath;
    CTime m_tmPage;
    long m_nHighlightRow = 1;
    int m_nSelectedDay = 0;
    int m_nToday = 0;
    std::vector<CAcctiveNoteInfo> m_notes;
};
