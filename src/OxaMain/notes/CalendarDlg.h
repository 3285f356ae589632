// CCalendarDlg: the memo editor's date popup (dialog 295): the shown month
// between a previous and a next button, the lunar month control below it and
// today's date at the bottom. A day, an empty cell or the today button writes
// the date "%d年%02d月%02d日" into the anchor that opened it, and the popup hides.
#pragma once

#include "notes/Calendar.h"

#include "framework/PopupSupport.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>

class CCalendarDlg : public CDialog {
  public:
    enum { IDD = 295 };
    static constexpr int IDC_CALENDAR = 2019;
    static constexpr int IDC_PREV = 1192;
    static constexpr int IDC_CAPTION = 2282;
    static constexpr int IDC_NEXT = 1732;
    static constexpr int IDC_TODAY = 2293;
    static constexpr int IDC_CAPTION_EDIT = 2292;
    static constexpr int IDC_SPARE_EDIT = 2295;
    static constexpr int IDC_YEAR_LABEL = 2294;
    static constexpr int IDC_MONTH_LABEL = 2296;
    static constexpr int kPrevious = 0;
    static constexpr int kToday = 1;
    static constexpr int kNext = 2;

    explicit CCalendarDlg(CWnd* pParent = nullptr);
    ~CCalendarDlg() override;

    // Shows today's month right-aligned under the anchor, which takes the chosen date.
    void ShowBelow(CWnd* pAnchor);
    // kPrevious and kNext move one calendar month, kToday goes back to today.
    void ShowMonth(int nMode);

    COleDateTime ShownDate() const { return m_dtShown; }
    CCalendar& Calendar() { return m_calendar; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnPrevMonth();
    afx_msg void OnNextMonth();
    afx_msg void OnCaption();
    afx_msg void OnToday();
    afx_msg void OnCaptionKillFocus();
    afx_msg LRESULT OnDayClicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNoDayClicked(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

  private:
    void Choose(int nYear, int nMonth, int nDay);
    void LayoutControls();

    CCalendar m_calendar;
    CSkinBtn m_btnPrev;
    CSkinButton m_btnCaption;
    CSkinBtn m_btnNext;
    CSkinBtn m_btnToday;
    CSkinEdit m_editCaption;
    CSkinEdit m_editSpare;
    CMyStatic m_lblYear;
    CMyStatic m_lblMonth;

    CString m_strWorkPath;
    CString m_strCaption;
    COleDateTime m_dtShown;
    CWnd* m_pAnchor = nullptr; // not owned
    popups::PopupFrame m_frame;
};
