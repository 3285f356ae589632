// The report pages' frame without a window: how many grid rows fit, the wrap of
// the arrow keys, the row a load comes back to, the period's corrections, the
// top-N choice, the money texts and types of a print, the chart's largest
// entries, and where the query bar, the action row, the chart bar and the drawn
// scroll bar go.
#pragma once

#include <platform/CString.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/MSChart.h>

#include <vector>

namespace reportframe {

inline constexpr int kMinVisibleRows = 16;
inline constexpr int kRowHeight = 23;
inline constexpr int kTallRowHeight = 26; // the header row and the totals row
inline constexpr int kGridTop = 80;
inline constexpr long kTotalsRow = 1;
inline constexpr long kFirstDataRow = 2;
// The totals row's own look (the standard look's first row), which a page's group rows share.
inline constexpr COLORREF kTotalsBack = RGB(240, 240, 240);
inline constexpr COLORREF kTotalsText = RGB(0, 0, 165);

// ---- the grid ----

// Rows, the totals row among them, that a page nPageHeight high shows: (H - 142) / 23 + 1, at least 16;
// one more when that is above 16 and the grid holds more rows (nGridRows) than that.
int VisibleRows(int nPageHeight, long nGridRows);
// The grid's row count: the rows a load needs (data rows and the totals row), at least the visible rows.
long GridRowCount(long nNeededRows, int nVisibleRows);
// The grid's height in list mode: the header and totals rows and 23 pixels for each further visible row.
int ListGridHeight(int nVisibleRows);
// The drawn scroll bar stands for the grid's own while the list shows and every row fits.
bool DrawnBarShows(bool bChartMode, int nVisibleRows, long nGridRows);
// Down and Up in the grid: one row on, from the last row round to row 1 and from row 1 to the last.
long NextRow(long nRow, long nRows, bool bDown);
// The active row after a load: the remembered row (a drill-down's), no further than the last data row;
// row 1 (the totals) without one or without data.
long RowAfterLoad(long nRemembered, long nDataRows);

// ---- the period ----

// The first day of the month of a "%Y-%m-%d" day: its year, month and second hyphen, then "01".
CString MonthStartText(const CString& strToday);
// A start changed by hand: before 1970 now, a year before 2000 1999-12-31, never after the end.
CTime CorrectedStart(const CTime& start, const CTime& end, const CTime& now);
// An end changed by hand: before 1970 now, never before the start; with bEndYear a year before 2000
// becomes 1999-12-31 as well.
CTime CorrectedEnd(const CTime& end, const CTime& start, const CTime& now, bool bEndYear);

// ---- top N and the chart ----

// The top N of a choice's text (_wtoi); false, nTop untouched, for an empty text.
bool TopCountOf(const CString& strText, int& nTop);
// At most nCount entries, largest value first; equal values keep their order, so ties all stay in
// while there is room.
ChartData LargestFirst(const ChartData& entries, int nCount);
// The data labels' number format: "0." and one "0" per money decimal ("0" without decimals).
CString ChartValueFormat(int nMoneyDecimals);
// A value as the chart takes it: written with the money format and read back.
double ChartValue(double dValue, const CString& strMoneyFormat);

// ---- printing ----

// The type of a row's money: "varMoneyfloat" with the option "cfg.IsUseSymbol", else "varchar".
const char16_t* RowMoneyType(bool bUseSymbol);
// The type of the totals: always money.
inline constexpr const char16_t* kSumMoneyType = u"varMoneyfloat";
// A value written with the main window's money format ("%.02f").
CString MoneyText(double dValue, const CString& strMoneyFormat);

// ---- places ----

// One control of a bar laid out from the right: its width and the gap to the control on its right.
struct BarPiece {
    int width = 0;
    int gapBefore = 0;
};
// The pieces' rectangles, the first one ending at nRight, each further one to the left of the one before.
std::vector<CRect> PlaceLeftwards(int nRight, int nTop, int nBottom, const std::vector<BarPiece>& pieces);

// The action row (y 42 to 67): 返回 at 10, 导出 from the action x, 打印 beside it (in its place when
// there is no 导出), 预览 right of 打印, the list-mode and chart-mode buttons at the right edge.
struct ActionPlaces {
    CRect back;
    CRect exportButton;
    CRect print;
    CRect preview;
    CRect chartMode;
    CRect listMode;
};
ActionPlaces PlaceActions(int nWidth, int nActionX, bool bExportShown);

// The chart bar (chart mode, y 79 to 104, the radios 4 pixels lower) and the chart under it.
struct ChartPlaces {
    CRect barRadio;
    CRect pieRadio;
    CRect topLabel;
    CRect topEdit;
    CRect topDrop;
    CRect topUnit;
    CRect chart;
};
ChartPlaces PlaceChart(int nWidth, int nHeight);

// The drawn scroll bar over the right 15 pixels of the grid: 18-pixel ends and the bar between.
struct DrawnBarPlaces {
    CRect up;
    CRect bar;
    CRect down;
};
DrawnBarPlaces PlaceDrawnBar(const CRect& grid);

} // namespace reportframe
