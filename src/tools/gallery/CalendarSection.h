// The calendar section of the second controls page: December 2026 with memo
// texts on a few days, a hot day with its note buttons, and buttons to show
// December 2026 or December 2100 (the last month of the lunar table).
#pragma once

#include <Widgetry/CalendarCtrl.h>

#include <platform/afxwin.h>

namespace gallery {

class CCalendarSection : public CDialog {
  public:
    enum {
        IDD = 33600,
        IDC_CAPTION = 33601,
        IDC_CALENDAR = 33602,
        IDC_SHOW_2026 = 33603,
        IDC_SHOW_2100 = 33604,
    };

    explicit CCalendarSection(CWnd* pParent);

    // Shows a month with the demo memo texts (December 2026) or none.
    void ShowMonth(int nYear, int nMonth);
    // In the calendar's client pixels: a day's cell and the point of its add
    // button (the right half when the day has a text, else the single button).
    CRect DayRect(int nDay);
    CPoint AddButtonPoint(int nDay);
    CPoint ViewButtonPoint(int nDay);

    CCalendarCtrl m_calendar;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnLookNote(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDayDblClk(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAddNote(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    void NoteDates(UINT nMsg, WPARAM wParam, LPARAM lParam);
};

} // namespace gallery
