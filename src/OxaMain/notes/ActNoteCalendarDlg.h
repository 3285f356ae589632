// CActNoteCalendarDlg: the memo window's calendar page (dialog 296), Widgetry's
// month calendar over the whole page. The calendar's view button of a day asks
// the memo window for that day's list (1137, then the page hides), its add
// button for a new memo on that day (1136).
#pragma once

#include <Widgetry/CalendarCtrl.h>

#include <platform/Collections.h>
#include <platform/Time.h>
#include <platform/afxwin.h>

class CActNoteCalendarDlg : public CDialog {
  public:
    enum { IDD = 296 };
    static constexpr int IDC_CALENDAR = 2019;
    static constexpr UINT WM_ADD_NOTE_AT = WM_USER + 112;   // 1136: wParam "%d-%02d-%02d %02d:%02d"
    static constexpr UINT WM_SHOW_PERIOD = WM_USER + 113;   // 1137: wParam "%04d-%02d-%02d", lParam 0

    explicit CActNoteCalendarDlg(CWnd* pParent = nullptr);
    ~CActNoteCalendarDlg() override;

    // The month of the date with the memo text of each day (entry d - 1 for day d).
    void ShowCalendar(COleDateTime date, CStringArray& texts);
    BOOL DestroyWindow() override;

    CCalendarCtrl& Calendar() { return m_calendar; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnViewDayMemos(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAddDayMemo(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    CCalendarCtrl m_calendar;
    COleDateTime m_dtShown; // the date last given: its time of day goes with an added memo
};
