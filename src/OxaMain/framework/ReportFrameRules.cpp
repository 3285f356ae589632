/*
 * Works out the report frame's numbers, places and texts without touching a window: results depend
 * on the arguments, with the current time passed in by the caller. The row functions build on each
 * other, VisibleRows feeding GridRowCount, ListGridHeight and DrawnBarShows, so these must agree
 * on one visible count. The placing functions turn a page's size into rectangles that the frame
 * then applies. Money texts and chart values share one formatting path, which keeps the chart in
 * step with the printed amounts.
 */
#include "framework/ReportFrameRules.h"

#include "framework/PeriodBounds.h"

#include <platform/CRuntime.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace reportframe {

namespace {

constexpr int kPageChrome = 142; // above the grid and below it
constexpr int kGridChrome = 52;  // the header and totals rows with the grid's edge
constexpr int kBarWidth = 15;
constexpr int kBarEnd = 18;

} // namespace

// A page 700 high gives (700 - 142) / 23 + 1 = 25 rows, if the minimum is lower. When the grid has
// more rows than that, say 40, one more is counted and the result is 26. The minimum also covers
// pages lower than the chrome, where the division gives nothing useful.
int VisibleRows(int nPageHeight, long nGridRows)
{
    int nRows = std::max((nPageHeight - kPageChrome) / kRowHeight + 1, kMinVisibleRows);
    if (nRows > kMinVisibleRows && nRows < nGridRows)
        ++nRows;
    return nRows;
}

long GridRowCount(long nNeededRows, int nVisibleRows)
{
    return std::max<long>(nNeededRows, nVisibleRows);
}

// One row is left out because the totals row is already in the chrome: 25 rows give 52 + 23 * 24 =
// 604.
int ListGridHeight(int nVisibleRows)
{
    return kGridChrome + kRowHeight * std::max(nVisibleRows - 1, 0);
}

// The bar is drawn only while all rows fit: 25 visible of 25 shows it, 25 of 40 does not.
bool DrawnBarShows(bool bChartMode, int nVisibleRows, long nGridRows)
{
    return !bChartMode && nVisibleRows >= nGridRows;
}

// Wraps at both ends; from the header row 0, Down gives 1 and Up gives the last row. An empty grid
// leaves the row unchanged.
long NextRow(long nRow, long nRows, bool bDown)
{
    if (nRows < 1)
        return nRow;
    const long nNext = nRow + (bDown ? 1 : -1);
    if (nNext > nRows)
        return 1;
    if (nNext < 1)
        return nRows;
    return nNext;
}

long RowAfterLoad(long nRemembered, long nDataRows)
{
    if (nRemembered < 1 || nDataRows < 1)
        return kTotalsRow;
    // Clamped to the last data row: a remembered row 9 after a load of 3 data rows becomes 2 + 3 -
    // 1 = 4.
    return std::min(nRemembered, kFirstDataRow + nDataRows - 1);
}

// Expects a zero-padded date with the year first: "2024-03-17" keeps "2024-03-" and becomes
// "2024-03-01".
CString MonthStartText(const CString& strToday)
{
    return strToday.Left(8) + u"01";
}

CTime CorrectedStart(const CTime& start, const CTime& end, const CTime& now)
{
    return periodbounds::BoundStart(start, end, now);
}

CTime CorrectedEnd(const CTime& end, const CTime& start, const CTime& now, bool bEndYear)
{
    CTime corrected = end;
    // The year is raised before the bounding, so BoundEnd compares the start with the corrected
    // end.
    if (bEndYear && corrected.GetTime() >= 0 && corrected.GetYear() < 2000)
        corrected = CTime(1999, 12, 31, 0, 0, 0);
    return periodbounds::BoundEnd(corrected, start, now);
}

bool TopCountOf(const CString& strText, int& nTop)
{
    // An empty text leaves nTop as it was; text that is no number still counts as a choice and
    // gives 0.
    if (strText.IsEmpty())
        return false;
    nTop = _wtoi(strText.GetString());
    return true;
}

ChartData LargestFirst(const ChartData& entries, int nCount)
{
    ChartData sorted = entries;
    // The stable sort keeps entries of equal value in the order they came, so ties at the cut-off
    // fall the same way each time.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ChartEntry& a, const ChartEntry& b) { return a.value > b.value; });
    if (nCount < 0)
        nCount = 0;
    if (sorted.size() > static_cast<size_t>(nCount))
        sorted.resize(static_cast<size_t>(nCount));
    return sorted;
}

// Two decimals give "0.00", none gives "0" without a point.
CString ChartValueFormat(int nMoneyDecimals)
{
    if (nMoneyDecimals <= 0)
        return u"0";
    CString strFormat = u"0.";
    for (int i = 0; i < nMoneyDecimals; ++i)
        strFormat += u"0";
    return strFormat;
}

double ChartValue(double dValue, const CString& strMoneyFormat)
{
    return wcstod(MoneyText(dValue, strMoneyFormat).GetString(), nullptr);
}

const char16_t* RowMoneyType(bool bUseSymbol)
{
    return bUseSymbol ? u"varMoneyfloat" : u"varchar";
}

namespace {

// The decimals of a plain "%.Nf" or "%.0Nf" money format, or -1 for any other format.
int PlainDecimals(const CString& strMoneyFormat)
{
    const std::u16string_view format(strMoneyFormat.GetString(), static_cast<std::size_t>(strMoneyFormat.GetLength()));
    std::size_t i = 2;
    if (format.size() < 4 || format[0] != u'%' || format[1] != u'.' || format.back() != u'f')
        return -1;
    // Skips the zero of "%.02f", so both it and "%.2f" give 2. "%.10f" has no such zero, fails the
    // length test below and gives -1.
    if (format.size() == 5 && format[i] == u'0')
        ++i;
    if (i + 2 != format.size() || format[i] < u'0' || format[i] > u'9')
        return -1;
    return format[i] - u'0';
}

} // namespace

CString MoneyText(double dValue, const CString& strMoneyFormat)
{
    const CString strFormat = strMoneyFormat.IsEmpty() ? CString(u"%.02f") : strMoneyFormat;
    // Reports write many thousand amounts at a load: the plain formats are written straight, as printf would.
    const int nDecimals = PlainDecimals(strFormat);
    if (nDecimals >= 0 && std::isfinite(dValue)) {
        // Large enough for the longest case: 309 digits before the point, a sign, the point and at
        // most 9 decimals.
        char text[400];
        const auto written = std::to_chars(text, text + sizeof text, dValue, std::chars_format::fixed, nDecimals);
        if (written.ec == std::errc())
            return CString(std::u16string(text, written.ptr));
    }
    // Other formats, and infinite or not-a-number values, take this slower way.
    CString strText;
    strText.Format(strFormat, dValue);
    return strText;
}

std::vector<CRect> PlaceLeftwards(int nRight, int nTop, int nBottom, const std::vector<BarPiece>& pieces)
{
    std::vector<CRect> places;
    int right = nRight;
    for (const BarPiece& piece : pieces) {
        // The gap lies to the right of its piece, so it comes off before the piece is placed.
        right -= piece.gapBefore;
        places.emplace_back(right - piece.width, nTop, right, nBottom);
        right -= piece.width;
    }
    return places;
}

ActionPlaces PlaceActions(int nWidth, int nActionX, bool bExportShown)
{
    constexpr int top = 42, bottom = 67;
    ActionPlaces places;
    places.back = CRect(10, top, 70, bottom);
    places.exportButton = CRect(nActionX, top, nActionX + 60, bottom);
    // With an action x of 10, print starts at 80 beside a shown export button, or at 10 without
    // one.
    const int printLeft = bExportShown ? places.exportButton.right + 10 : nActionX;
    places.print = CRect(printLeft, top, printLeft + 60, bottom);
    places.preview = CRect(places.print.right, top, places.print.right + 40, bottom);
    places.listMode = CRect(nWidth - 38, top, nWidth - 10, bottom);
    places.chartMode = CRect(places.listMode.left - 27, top, places.listMode.left, bottom);
    return places;
}

ChartPlaces PlaceChart(int nWidth, int nHeight)
{
    const int w = nWidth;
    constexpr int top = 79, bottom = 104, radioTop = 83, radioBottom = 108;
    ChartPlaces places;
    places.topUnit = CRect(w - 50, top, w - 10, bottom);
    places.topDrop = CRect(w - 77, top, w - 52, bottom);
    places.topEdit = CRect(w - 102, top, w - 77, bottom);
    places.topLabel = CRect(w - 144, top, w - 104, bottom);
    places.pieRadio = CRect(w - 199, radioTop, w - 154, radioBottom);
    places.barRadio = CRect(w - 264, radioTop, w - 204, radioBottom);
    const int chartTop = bottom + 4;
    // The lower limits keep the rectangle from turning inside out on a very small page.
    places.chart = CRect(5, chartTop, std::max(5, w - 20), std::max(chartTop, nHeight - 40));
    return places;
}

// The bar lies inside the grid's right edge, 15 pixels wide, with 18 pixels for each end piece.
DrawnBarPlaces PlaceDrawnBar(const CRect& grid)
{
    const int left = grid.right - kBarWidth;
    DrawnBarPlaces places;
    places.up = CRect(left, grid.top, grid.right, grid.top + kBarEnd);
    places.bar = CRect(left, grid.top + kBarEnd, grid.right, grid.bottom - kBarEnd);
    places.down = CRect(left, grid.bottom - kBarEnd, grid.right, grid.bottom);
    return places;
}

} // namespace reportframe
