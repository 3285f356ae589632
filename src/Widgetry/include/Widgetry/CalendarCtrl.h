// CCalendarCtrl: a static that paints one Gregorian month as five week rows
// under a header of weekday names. Each day cell shows the day number, its
// lunar day and a text the host sets per day (the memo titles); the day under
// the mouse is the hot day: highlighted, its text in a tooltip, and note
// buttons at the bottom of its cell that tell the parent "view" or "add".
#pragma once

#include <Widgetry/VantorWTS.h>

#include <platform/Collections.h>
#include <platform/Time.h>
#include <platform/afxwin.h>

#include <array>

// Sent to the parent: wParam points to m_stSelectDate, lParam to m_stSelectLunar.
inline constexpr UINT WM_CAL_LOOKNOTE = WM_USER + 110;
inline constexpr UINT WM_CAL_DAYDBLCLK = WM_USER + 111;
inline constexpr UINT WM_CAL_ADDNOTE = WM_USER + 112;

class CCalendarCtrl : public CStatic {
    DECLARE_DYNAMIC(CCalendarCtrl)
  public:
    static constexpr int kDays = 31;
    static constexpr int kRows = 5;
    static constexpr int kColumns = 7;
    static constexpr int kButtonStrip = 70;
    static constexpr int kMoveTimer = 200;
    static constexpr int kMoveGateMs = 50;

    CCalendarCtrl();
    ~CCalendarCtrl() override;

    void SetTime(COleDateTime date);
    // Entry i becomes the text of day i + 1; an empty array keeps the texts.
    void SetTime(COleDateTime date, CStringArray& texts);
    // The day under a client point; 0 outside, on the header or on a cell without a day.
    int GetSelectDay(CPoint pt);
    // 0 off the button strip of cell (col, row); on it 1 (view) or 2 (add) while
    // the hot day shows two buttons, else 3.
    int PointHitTest(CRect client, int col, int row, POINT pt);
    int GetCurIndex() const { return m_nCurDay; }
    void DoRelease();

    int Gregorian2Lunar(SYSTEMTIME* solar, SYSTEMTIME* lunar, int* leap);
    int Lunar2Gregorian(SYSTEMTIME* lunar, int leap, SYSTEMTIME* solar);
    CString GetLunarString(SYSTEMTIME* lunar, int leap, int full);
    COleDateTime ConvertSysTime2OleDateTime(SYSTEMTIME* st);

    // Where day d (1..31) of the shown month is drawn: the whole cell in client
    // pixels, empty when the month has no such day.
    CRect GetDayRect(int nDay);
    // The note button strip of day d's cell (view left, add right while it holds two).
    CRect GetDayButtonStrip(int nDay);
    int GetFirstDayFlag() const { return m_nFirstDayFlag; }
    // Nonzero: weeks start on Sunday; 0: on Monday.
    void SetFirstDayFlag(int nFlag) { m_nFirstDayFlag = nFlag; }
    COleDateTime GetShownMonth() const { return m_dtMonth; }
    CString GetDayText(int nDay) const;
    // A day's text as its cell shows it: beyond 7 characters cut to 7 and "...".
    static CString CellNote(const CString& strText);
    // Where a cell's lunar text goes: the box (right - 38, top + 18) to (right - 8, top + 48),
    // grown about its middle, within the cell, when the text is wider (a month name of three
    // characters, 十一月 or 闰四月, is cut by the box itself).
    static CRect LunarTextBox(const CRect& cell, int nTextWidth);
    CToolTipCtrl& ToolTip() { return m_tip; }
    int HoverFlag() const { return m_bHover; }
    // 1 when the next mouse move will be processed.
    int MoveGate() const { return m_bMoveGate; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    SYSTEMTIME m_stSelectDate{};
    SYSTEMTIME m_stSelectLunar{};
    int m_bShowBtn = 0;
    int m_nBtnMode = 0;

  protected:
    enum Picture {
        kBackground,
        kWeekendHeader,
        kWeekdayHeader,
        kCell,
        kHotCell,
        kButton,
        kToday,
        kHotToday,
        kNoteCell,
        kHotNoteCell,
        kPictures
    };
    enum FontKind { kCellFont, kDayFont, kLunarFont, kNoteFont, kFonts };

    int GetMonthDays(COleDateTime date);
    void DrawCalendar(CPaintDC* pDC);
    void DrawCalenderGrid(CRect client, CDC* pDC, int nColumns, int nRows, double cw, double ch);
    void DrawCalenderHeader(CRect client, CDC* pDC, double cw, double ch);
    void DrawDate(int nDay, CRect cell, CDC* pDC);
    void ShowBtn(CRect cell, CDC* pDC, int nMode);
    void LookNote();
    void AddNote();
    void InitBitMap();
    void InitAlarmArray();

    void PreSubclassWindow() override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

  private:
    struct Cell {
        int nCol = 0;
        int nRow = 0; // 1..5
    };
    // Column and week row of day d after the first weekday of the month.
    Cell PlaceOf(int nDay) const;
    CRect CellRect(CRect client, int nCol, int nRow) const;
    // The note button strip of an inner cell.
    CRect ButtonStrip(CRect inner) const;
    // Column and row of a client point (row 0: the header).
    Cell CellAt(CRect client, CPoint pt) const;
    int FirstWeekday() const;
    int TodayInShownMonth() const;
    void Notify(UINT nMsg);
    void AddDayTool(const CString& strText, const CRect& client);
    void UpdateTip(const CString& strText);
    CFont* FontOr(FontKind kind);

    COLORREF m_crHeaderText = 0x937A62;
    COLORREF m_crNoteText = 0xA68A73;
    COLORREF m_crLunarText = 0xA68A73;
    COLORREF m_crDayNumber = 0x785A46;
    int m_nFirstDayFlag = 1;
    COleDateTime m_dtMonth;
    std::array<CString, kDays> m_strTexts;
    int m_nCurDay = 0;
    int m_nFirstWeekday = 0;
    int m_nHeaderHeight = 25;
    CToolTipCtrl m_tip;
    int m_bMoveGate = 1;
    int m_bHover = 0;
    CVantorWTS m_wts;
    std::array<HBITMAP, kPictures> m_hBitmaps{};
    std::array<CFont, kFonts> m_fonts;
};
