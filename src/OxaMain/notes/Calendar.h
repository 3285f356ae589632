// CCalendar: the date popup's own month control. One Gregorian month in five
// week rows from Sunday under a row of weekday names, each day with its short
// lunar text; today and the day under the pointer drawn from skin pictures. A
// click on a day tells the parent (2025), a click on an empty cell too (2026).
#pragma once

#include <Widgetry/VantorWTS.h>

#include <platform/Time.h>
#include <platform/afxwin.h>

#include <array>

class CCalendar : public CStatic {
  public:
    static constexpr UINT WM_DAY_CLICKED = WM_USER + 1001;    // 2025
    static constexpr UINT WM_NO_DAY_CLICKED = WM_USER + 1002; // 2026
    static constexpr UINT_PTR ID_TIMER_MOVE = 200;
    static constexpr UINT kMoveGateMs = 50;
    static constexpr int kHeaderHeight = 25;

    CCalendar();
    ~CCalendar() override;

    void SetTime(COleDateTime date);
    COleDateTime ShownDate() const { return m_dtShown; }
    // The day of the shown month under a client point, 0 when none.
    int GetSelectDay(int x, int y);
    // The client rectangle of day d's cell, empty when the month has no such day.
    CRect DayRect(int nDay);
    int SelectedDay() const { return m_nSelectedDay; }
    int HoverReady() const { return m_bHoverReady; }
    COleDateTime ConvertSysTime2OleDateTime(SYSTEMTIME* pTime);
    void DoRelease();

    SYSTEMTIME m_stClicked{};
    SYSTEMTIME m_stClickedLunar{};

  protected:
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

  private:
    enum Picture { kBackground, kWeekendHeader, kWeekdayHeader, kDayCell, kSelected, kToday, kTodaySelected, kPictures };
    enum FontKind { kWeekdayFont, kDayFont, kLunarFont, kFonts };

    CRect CellRect(const CRect& client, int nCol, int nRow) const;
    int ShownDays() const;
    void Draw(CDC& dc, const CRect& client);
    void DrawPicture(CDC& dc, Picture picture, const CRect& rect);
    void Notify(UINT nMsg);

    COleDateTime m_dtShown;
    int m_nSelectedDay = 0;
    int m_nFirstWeekday = 0;
    int m_bHoverReady = 1;
    CVantorWTS m_wts;
    std::array<HBITMAP, kPictures> m_hBitmaps{};
    std::array<CFont, kFonts> m_fonts;
};
