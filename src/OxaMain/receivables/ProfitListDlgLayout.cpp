// CProfitListDlg: the grid's set-up, columns and cell types for each view and
// level, its sizing, the layout of the page and the switch between grid and chart.
#include "receivables/ProfitListDlg.h"

#include "framework/DecorativeBar.h"
#include "framework/PageSteps.h"
#include "framework/ReportFrameRules.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <algorithm>
#include <vector>

using namespace profit;

namespace {

// Bounds of the currency and percent cells, the same on both sides of zero so that a loss fits as
// well as a gain. The quantity and price cells use the narrower, uneven pair below.
constexpr double kMoneyLimit = 1e15;
constexpr double kNumberLow = -100000000.0;
constexpr double kNumberHigh = 10000000000.0;

// Share of the product code column: 0.08 of the width when the main window's option is on, and 0
// when it is off or there is no main window. The column keeps its place in the list either way, so
// column numbers don't move with the option.
double CodeShare()
{
    return g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0 ? 0.08 : 0;
}

// The columns of a view and level, the row headers first.
std::vector<ReportColumn> Columns(int nView, int nLevel)
{
    // Each of the four lists has 12 entries, for columns 0 to 11. SetupGrid reads entries 0 to
    // kColumnCount without a bounds check, so a list must never be shorter than that. The order
    // must also agree with ColumnsOf, whose numbers SetColumnTypes and OnRowChange use to address
    // cells. One column per list has -1 instead of a share: the name.
    const double code = CodeShare();
    if (nLevel == kDetailLevel && nView == kProductView)
        return {{u"行号", 0.05},     {u"日期", 0.08},    {u"往来单位名称", -1}, {u"单位", 0.05},
                {u"数量", 0.1},      {u"折后单价", 0.1}, {u"折后金额", 0.13},   {u"成本金额", 0.13},
                {u"利润金额", 0.13}, {u"利润率", 0.06},  {u"货品代码", 0},      {u"", 0}};
    if (nLevel == kDetailLevel) {
        // The money columns give way to the code column. With it they take 0.12 + 0.12 + 0.1 =
        // 0.34, without it 3 x 0.15 = 0.45. All fixed shares together come to 0.84 or 0.87, so the
        // name has 0.16 or 0.13 left.
        const bool bCode = code > 0;
        return {{u"行号", 0.05},
                {u"日期", 0.08},
                {u"货品代码", code},
                {u"品名规格", -1},
                {u"单位", 0.05},
                {u"数量", 0.1},
                {u"折后单价", 0.08},
                {u"折后金额", bCode ? 0.12 : 0.15},
                {u"成本金额", bCode ? 0.12 : 0.15},
                {u"利润金额", bCode ? 0.1 : 0.15},
                {u"利润率", 0.06},
                {u"", 0}};
    }
    // Summary by product: the fixed shares make 0.68, or 0.76 with the code column. The ID column
    // has a header but a share of 0.
    if (nView == kProductView)
        return {{u"行号", 0.05},
                {u"货品代码", code},
                {u"品名规格", -1},
                {u"单位", 0.06},
                {u"数量", 0.12},
                {u"折后金额", 0.13},
                {u"成本金额", 0.13},
                {u"利润金额", 0.13},
                {u"利润率", 0.06},
                {u"ID", 0},
                {u"", 0},
                {u"", 0}};
    // Summary by partner: six columns in use, with fixed shares of 0.65. The empty entries only
    // fill the list up to its 12.
    return {{u"行号", 0.05},
            {u"往来单位名称", -1},
            {u"折后金额", 0.16},
            {u"成本金额", 0.16},
            {u"利润金额", 0.16},
            {u"利润率", 0.12},
            {u"", 0},
            {u"", 0},
            {u"", 0},
            {u"", 0},
            {u"", 0},
            {u"", 0}};
}

void SetShares(HWND hGrid, int nWidth, const std::vector<ReportColumn>& columns)
{
    std::vector<double> shares;
    for (const ReportColumn& column : columns)
        shares.push_back(column.share);
    CUtils::SetColumnWidthsByShare(hGrid, nWidth, static_cast<int>(shares.size()), shares.data());
}

} // namespace

// ---- the grid ----

void CProfitListDlg::SetupGrid()
{
    // Works from m_nView, m_nLevel and m_nUsedRows, so these must be set before the call.
    // ToggleLevel empties the grid, changes the level and only then comes here.
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(hGrid, FALSE, TRUE);
    SSSetUserResizeRows(hGrid, SS_RESIZE_OFF);
    SSSetMaxCols(hGrid, kColumnCount);
    const std::vector<ReportColumn> columns = Columns(m_nView, m_nLevel);
    for (long col = 0; col <= kColumnCount; ++col)
        SSSetData(hGrid, col, 0, columns[static_cast<std::size_t>(col)].header);
    // After SSSetMaxCols, because the types go to columns up to kColumnCount.
    SetColumnTypes();
    // The common height goes to all rows first; the header and totals rows then get their taller
    // one. The other way round, SS_ALL would overwrite both.
    SSSetRowHeightInPixels(hGrid, SS_ALL, reportframe::kRowHeight);
    SSSetRowHeightInPixels(hGrid, 0, reportframe::kTallRowHeight);
    SSSetRowHeightInPixels(hGrid, kTotalsRow, reportframe::kTallRowHeight);
    const long nRows = reportframe::GridRowCount(m_nUsedRows, m_frame.m_nVisibleRows);
    SSSetMaxRows(hGrid, nRows);
    SSSetData(hGrid, 0, kTotalsRow, kTotalsText);
    // The joined cell of the previous view or level goes first, as its width differs: a detail
    // joins columns 1 and 2, the summary by product columns 1 to 3. The summary by partner joins
    // none, since its sales already stand in column 2.
    SSRemoveCellSpan(hGrid, 1, kTotalsRow);
    if (m_nLevel == kDetailLevel)
        SSAddCellSpan(hGrid, 1, kTotalsRow, 2, 1);
    else if (m_nView == kProductView)
        SSAddCellSpan(hGrid, 1, kTotalsRow, 3, 1);
    CRect client;
    GetClientRect(&client);
    SetShares(hGrid, client.Width(), columns);
    pagesteps::NumberRows(hGrid, kFirstDataRow, nRows, 1);
}

void CProfitListDlg::SetColumnTypes()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    const GridFormats formats = Formats();
    const ColumnPlan plan = ColumnsOf(m_nView, m_nLevel);
    const bool bDetail = m_nLevel == kDetailLevel;
    // Column-wide, so the rows the grid gains later take them too.
    SS_CELLTYPE type;
    // Left-aligned text is the base for all columns; the numeric ones are overridden below. This
    // also resets columns that held numbers in the previous view or level.
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    SSSetCellTypeRange(hGrid, 1, SS_ALL, kColumnCount, SS_ALL, &type);
    // Captures the type by reference, so it applies whatever was set up last: each SSSetType call
    // must come right before its typeOf calls. A column number of 0 means the view has no such
    // column, and nothing is set, which keeps the row headers untouched.
    const auto typeOf = [&](long col) {
        if (col > 0)
            SSSetCellTypeRange(hGrid, col, SS_ALL, col, SS_ALL, &type);
    };
    if (plan.qty > 0) {
        SSSetTypeFloat(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER, formats.countDecimals, kNumberLow,
                       kNumberHigh, u'.', u',', FALSE);
        typeOf(plan.qty);
    }
    if (plan.price > 0) {
        SSSetTypeFloat(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER, formats.priceDecimals, kNumberLow,
                       kNumberHigh, u'.', u',', FALSE);
        typeOf(plan.price);
    }
    // The summary by product shows its sales with the price decimals.
    const int nSalesDecimals = !bDetail && m_nView == kProductView ? formats.priceDecimals : 2;
    // Without the right to see costs the summary still shows its sales as currency; only a detail
    // hides them.
    const bool bSalesHidden = bDetail && !formats.showCost;
    SSSetTypeCurrencyEx(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER | SSS_SEPARATOR, nSalesDecimals,
                        -kMoneyLimit, kMoneyLimit, u'.', u',', FALSE, TRUE);
    if (!bSalesHidden)
        typeOf(plan.sales);
    if (formats.showCost) {
        SSSetTypeCurrencyEx(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER | SSS_SEPARATOR, 2, -kMoneyLimit,
                            kMoneyLimit, u'.', u',', FALSE, TRUE);
        typeOf(plan.cost);
        typeOf(plan.profit);
        // The rate is the last type needed when costs are shown. The return below keeps the static
        // types for "***" from replacing the numeric ones.
        SSSetTypePercent(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER, 2, -kMoneyLimit, kMoneyLimit);
        typeOf(plan.rate);
        return;
    }
    // "***" stands in static cells: cost, profit and rate, and the detail's sales too.
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_RIGHT | SSS_ALIGN_VCENTER);
    if (bSalesHidden)
        typeOf(plan.sales);
    typeOf(plan.cost);
    typeOf(plan.profit);
    typeOf(plan.rate);
}

void CProfitListDlg::ClearGrid()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // Dropping the data rows takes their texts, spans, colours and fonts with them in one step;
    // the rows come back empty, numbered, as many as the page shows.
    SSClearDataRange(hGrid, 1, kTotalsRow, kColumnCount, kTotalsRow);
    // The totals row is the only one kept, so its texts had to be cleared separately above. That
    // range starts at column 1 and leaves the 合计 header in column 0.
    SSSetMaxRows(hGrid, kTotalsRow);
    // Reset before the rows are counted again: no used rows remain, and the group looks went with
    // the dropped rows. The count then rests on the visible rows of the last layout alone.
    m_nUsedRows = 0;
    m_bGroupLooks = false;
    const long nRows = reportframe::GridRowCount(0, m_frame.m_nVisibleRows);
    SSSetMaxRows(hGrid, nRows);
    pagesteps::NumberRows(hGrid, kFirstDataRow, nRows, 1);
}

void CProfitListDlg::LayoutGrid()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int nWidth = client.Width();
    // The visible rows follow from the page height and the grid's present row count, so this is
    // read before the row count changes below.
    int nVisible = reportframe::VisibleRows(client.Height(), SSGetMaxRows(hGrid));
    // The flag is used up by this layout even when the page is at its minimum and no row is added;
    // otherwise a later resize would add it.
    if (m_bExtraRowOnce) {
        if (nVisible > reportframe::kMinVisibleRows)
            ++nVisible;
        m_bExtraRowOnce = false;
    }
    m_frame.m_nVisibleRows = nVisible;
    const long nBefore = SSGetMaxRows(hGrid);
    const long nRows = reportframe::GridRowCount(m_nUsedRows, nVisible);
    // Only rows that are new get numbers. Growing from 20 to 25 rows numbers 21 to 25; shrinking
    // from 20 to 15 gives a start of 21, past the end, as the remaining rows have theirs.
    if (nRows != nBefore) {
        SSSetMaxRows(hGrid, nRows);
        pagesteps::NumberRows(hGrid, std::max(kFirstDataRow, nBefore + 1), nRows, 1);
    }
    // A detail has no chart, so its grid shows even when the chart mode is set.
    const bool bChart = m_frame.m_bChartMode && m_nLevel == kSummaryLevel;
    const CRect grid(0, kGridTop, nWidth, kGridTop + (bChart ? 0 : reportframe::ListGridHeight(nVisible)));
    ::MoveWindow(hGrid, grid.left, grid.top, grid.Width(), grid.Height(), TRUE);
    ::ShowWindow(hGrid, bChart ? SW_HIDE : SW_SHOW);
    // The shares are turned into widths again here because the page width may have changed since
    // SetupGrid.
    SetShares(hGrid, nWidth, Columns(m_nView, m_nLevel));
    PlaceDecorativeBar(m_frame.m_btnBarUp, m_frame.m_btnBarMid, m_frame.m_btnBarDown, grid,
                       reportframe::DrawnBarShows(bChart, nVisible, nRows));
}

// ---- the page ----

void CProfitListDlg::LayoutPage()
{
    // A size message can arrive while the dialog is still being created, before its controls
    // exist.
    if (GetSafeHwnd() == nullptr || m_edName.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int nWidth = client.Width();
    pagesteps::Place(m_frame.m_btnTitle, 20, 3, 120, 27);
    // Matched to PlaceQueryBar's rectangles by position, so both must keep the same order. The
    // loop runs over the rectangles, of which there may be at most as many as the 12 controls
    // here.
    CWnd* const bar[] = {&m_edView,          &m_btnViewDrop,   &m_edCategory,       &m_btnCategoryDrop,
                         &m_edName,          &m_btnNameDrop,   &m_frame.m_edPeriod, &m_frame.m_btnPeriodDrop,
                         &m_frame.m_dtStart, &m_frame.m_lblTo, &m_frame.m_dtEnd,    &m_frame.m_btnQuery};
    const std::vector<CRect> places = PlaceQueryBar(nWidth);
    for (std::size_t i = 0; i < places.size(); ++i)
        pagesteps::Place(*bar[i], places[i].left, places[i].top, places[i].right, places[i].bottom);

    const bool bLevelRight = g_pMainDlg != nullptr && g_pMainDlg->HasRight(u"0901") != FALSE;
    const ActionRow row = PlaceActionRow(nWidth, bLevelRight, m_frame.ExportShown());
    // The level and back buttons share one place, since ToggleLevel shows one and hides the other.
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_btnLevel), static_cast<CWnd*>(&m_frame.m_btnBack)})
        pagesteps::Place(*pWnd, row.level.left, row.level.top, row.level.right, row.level.bottom);
    // Only hides, never shows: with the right, the button may be hidden because a detail is open,
    // and showing it would cover the back button.
    if (!bLevelRight)
        pagesteps::Show(m_btnLevel, false);
    pagesteps::Place(m_frame.m_btnExport, row.exportButton.left, row.exportButton.top, row.exportButton.right,
                     row.exportButton.bottom);
    pagesteps::Place(m_frame.m_btnPrint, row.print.left, row.print.top, row.print.right, row.print.bottom);
    pagesteps::Place(m_frame.m_btnPreview, row.preview.left, row.preview.top, row.preview.right, row.preview.bottom);
    pagesteps::Place(m_frame.m_btnListMode, row.listMode.left, row.listMode.top, row.listMode.right,
                     row.listMode.bottom);
    pagesteps::Place(m_frame.m_btnChartMode, row.chartMode.left, row.chartMode.top, row.chartMode.right,
                     row.chartMode.bottom);
    pagesteps::Place(m_lblMode, row.modeLabel.left, row.modeLabel.top, row.modeLabel.right, row.modeLabel.bottom);
    // This also lays out the grid, through LayoutGrid.
    ShowGridOrChart(m_frame.m_bChartMode && m_nLevel == kSummaryLevel);
    if (const HWND hGrid = Grid())
        ::InvalidateRect(hGrid, nullptr, TRUE);
    Invalidate(FALSE);
}

void CProfitListDlg::ShowGridOrChart(bool bChart)
{
    // LayoutGrid takes the mode from m_bChartMode and not from bChart, so callers set the member
    // first, as OnChartMode and OnListMode do. If the two differed, grid and chart could both show
    // or both be missing.
    LayoutGrid();
    CRect client;
    GetClientRect(&client);
    if (bChart) {
        const reportframe::ChartPlaces top = PlaceTopRow(client.Width(), client.Height(), kGridTop);
        const struct {
            CWnd* wnd;
            const CRect& place;
        } pieces[] = {{&m_frame.m_rdBar, top.barRadio},     {&m_frame.m_rdPie, top.pieRadio},
                      {&m_frame.m_lblTop, top.topLabel},    {&m_frame.m_edTop, top.topEdit},
                      {&m_frame.m_btnTopDrop, top.topDrop}, {&m_frame.m_lblTopUnit, top.topUnit},
                      {&m_frame.m_chart, top.chart}};
        for (const auto& piece : pieces)
            pagesteps::Place(*piece.wnd, piece.place.left, piece.place.top, piece.place.right, piece.place.bottom);
    }
    if (m_frame.m_btnChartMode.GetSafeHwnd() != nullptr) {
        // The button of the current mode is disabled, so only a switch to the other mode can be
        // clicked.
        m_frame.m_btnChartMode.EnableWindow(bChart ? FALSE : TRUE);
        m_frame.m_btnListMode.EnableWindow(bChart ? TRUE : FALSE);
    }
    // The active cell goes to the first data row rather than the totals row above it.
    if (const HWND hGrid = Grid())
        SSSetActiveCell(hGrid, 1, kFirstDataRow);
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_frame.m_rdBar), static_cast<CWnd*>(&m_frame.m_rdPie),
                       static_cast<CWnd*>(&m_frame.m_lblTop), static_cast<CWnd*>(&m_frame.m_edTop),
                       static_cast<CWnd*>(&m_frame.m_btnTopDrop), static_cast<CWnd*>(&m_frame.m_lblTopUnit),
                       static_cast<CWnd*>(&m_frame.m_chart)})
        pagesteps::Show(*pWnd, bChart);
    // The query bar stays in both modes, as the chart is drawn for the same period, view and
    // category.
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_frame.m_btnQuery), static_cast<CWnd*>(&m_frame.m_dtStart),
                       static_cast<CWnd*>(&m_frame.m_dtEnd), static_cast<CWnd*>(&m_frame.m_lblTo),
                       static_cast<CWnd*>(&m_frame.m_edPeriod), static_cast<CWnd*>(&m_frame.m_btnPeriodDrop),
                       static_cast<CWnd*>(&m_edName), static_cast<CWnd*>(&m_btnNameDrop), static_cast<CWnd*>(&m_edView),
                       static_cast<CWnd*>(&m_btnViewDrop), static_cast<CWnd*>(&m_edCategory),
                       static_cast<CWnd*>(&m_btnCategoryDrop)})
        pagesteps::Show(*pWnd, true);
    m_frame.ApplyRights();
}
