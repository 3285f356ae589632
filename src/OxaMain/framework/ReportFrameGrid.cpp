// CReportFrame: the grid's set-up, its rows and sizing, the layout of the query
// bar, the action row and the grid or the chart, the row highlight and the hint
// balloon.
#include "framework/ReportFrame.h"

#include "framework/DecorativeBar.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <algorithm>

namespace {

using namespace reportframe;

// The title button and the query bar's controls share these y bounds, so they line up as one row.
constexpr int kBarTop = 3;
constexpr int kBarBottom = 27;

// Raising nFirst to kFirstDataRow keeps the header row and the totals row unnumbered, whatever
// range is asked for.
void NumberRows(HWND hGrid, long nFirst, long nLast)
{
    pagesteps::NumberRows(hGrid, std::max(nFirst, kFirstDataRow), nLast, 1);
}

// The grid takes nRows rows, the new ones 23 pixels high, every data row numbered.
void SizeRows(HWND hGrid, long nRows)
{
    // The old count is read before the change because only added rows need a height: growing from
    // 30 to 40 sets rows 31 to 40, and shrinking sets none.
    const long nBefore = SSGetMaxRows(hGrid);
    SSSetMaxRows(hGrid, nRows);
    for (long row = nBefore + 1; row <= nRows; ++row)
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    NumberRows(hGrid, kFirstDataRow, nRows);
}

} // namespace

// The handle is looked up at each call, not stored. It is null for a page without a grid or before
// the page has its window, so callers test it before use.
HWND CReportFrame::Grid() const
{
    return m_ids.grid != 0 && m_page.GetSafeHwnd() != nullptr ? ::GetDlgItem(m_page.GetSafeHwnd(), m_ids.grid)
                                                               : nullptr;
}

// Prepares the grid for a view and keeps the columns, whose shares LayOutGrid later turns into
// widths. Entry 0 describes the row headers, so seven entries make six real columns. A later call
// starts the next view over: old text, the totals row's span and the group rows are dropped.
void CReportFrame::SetUpGrid(const std::vector<ReportColumn>& columns)
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr || columns.empty())
        return;
    m_columns = columns;
    const long nCols = static_cast<long>(columns.size()) - 1;
    // Clearing covers the wider of the old and new column counts, and runs before the column count
    // changes, so text of a former, wider view does not stay behind.
    SSClearDataRange(hGrid, 0, 0, std::max(nCols, SSGetMaxCols(hGrid)), SSGetMaxRows(hGrid));
    SSRemoveCellSpan(hGrid, 1, kTotalsRow);
    CUtils::SetGridStandardLook(hGrid, TRUE, TRUE);
    SSSetCursor(hGrid, SS_CURSOR_DEFAULT, ::LoadCursorW(nullptr, IDC_ARROW));
    SSSetCursor(hGrid, SS_CURSOR_BUTTON, ::LoadCursorW(nullptr, IDC_HAND));
    SSSetUserResizeRows(hGrid, SS_RESIZE_OFF);
    SSSetMaxCols(hGrid, nCols);
    SSSetMaxRows(hGrid, m_nVisibleRows);
    for (long col = 0; col <= nCols; ++col)
        SSSetData(hGrid, col, 0, columns[static_cast<size_t>(col)].header);
    // The general height goes first; the header row and the totals row then get their taller one.
    // In the reverse order the general height would flatten them again.
    SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
    for (long row = 1; row <= m_nVisibleRows; ++row)
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    SSSetRowHeightInPixels(hGrid, 0, kTallRowHeight);
    SSSetRowHeightInPixels(hGrid, kTotalsRow, kTallRowHeight);
    SSSetData(hGrid, 0, kTotalsRow, u"合计");
    NumberRows(hGrid, kFirstDataRow, m_nVisibleRows);
    // With no load counted yet, a layout before the first reply sizes the grid to the visible rows
    // alone.
    m_nRowCount = 0;
    m_groupRows.clear();
}

// Assigns the types from general to particular, each range overriding the one before: text
// everywhere, then money, then the centred column. SetUpGrid must have run, since the column count
// is read from the grid.
void CReportFrame::SetCellTypes(const ReportCellTypes& types)
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    const long nCols = SSGetMaxCols(hGrid);
    SS_CELLTYPE type;
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    SSSetCellTypeRange(hGrid, 1, SS_ALL, nCols, SS_ALL, &type);
    SSSetTypeCurrencyEx(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER | SSS_SEPARATOR, 2, -types.limit,
                        types.limit, u'.', u',', types.symbol ? TRUE : FALSE, TRUE);
    SSSetCellTypeRange(hGrid, types.moneyFirst, SS_ALL, types.moneyLast, SS_ALL, &type);
    if (types.centredCol > 0) {
        SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER);
        SSSetCellTypeRange(hGrid, types.centredCol, SS_ALL, types.centredCol, SS_ALL, &type);
    }
}

// Called before the page writes its rows. With 25 visible rows, a need of 12 gives 25 rows, the
// surplus staying as filler, and a need of 40 gives 40. The need is stored even without a grid,
// because LayOutGrid sizes from it again after a resize.
long CReportFrame::PrepareRows(long nNeededRows)
{
    const HWND hGrid = Grid();
    m_nRowCount = nNeededRows;
    const long nRows = GridRowCount(nNeededRows, m_nVisibleRows);
    if (hGrid == nullptr)
        return nRows;
    SizeRows(hGrid, nRows);
    SSSetData(hGrid, 0, kTotalsRow, u"合计");
    ShowDrawnBar(DrawnBarShows(m_bChartMode, m_nVisibleRows, nRows));
    return nRows;
}

void CReportFrame::FinishLoad(long nDataRows, long nRemembered)
{
    const HWND hGrid = Grid();
    if (hGrid != nullptr) {
        // Column 1 matters here: HighlightRow paints nothing when the active cell is in column 0.
        SSSetActiveCell(hGrid, 1, RowAfterLoad(nRemembered, nDataRows));
        HighlightRow();
        // In chart mode the grid is hidden, so the focus stays where it is.
        if (!m_bChartMode)
            ::SetFocus(hGrid);
    }
    EnableOutput(nDataRows > 0);
}

// Reads the active cell, paints its row and then parks the cell in column 0 of the same row. A
// second call without a new cell finds column 0 and repaints nothing, so whoever wants a highlight
// first puts the active cell in column 1 or beyond.
void CReportFrame::HighlightRow()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nCol >= 1 && nRow >= 1) {
        m_nActiveCol = nCol;
        m_nActiveRow = nRow;
        pagesteps::PaintHighlightRow(hGrid, nRow, m_crActiveBack, m_crActiveText, m_crRowBack, m_crRowText,
                                     kFirstDataRow);
        const bool bTotals = nRow == kTotalsRow;
        // The totals row has colours of its own, so it is coloured after the general painting:
        // active colours while it is the active row, its usual look otherwise.
        SSSetColorRange(hGrid, 1, kTotalsRow, SSGetMaxCols(hGrid), kTotalsRow, bTotals ? m_crActiveBack : kTotalsBack,
                        bTotals ? m_crActiveText : kTotalsText);
        // Group rows get the totals look back once the highlight has left them; the active one
        // keeps the highlight.
        for (long row : m_groupRows) {
            if (row != nRow)
                SSSetColorRange(hGrid, 1, row, SSGetMaxCols(hGrid), row, kTotalsBack, kTotalsText);
        }
    }
    SSSetActiveCell(hGrid, 0, nRow);
}

// Ignores presses outside the button column and in the header row. The row is read before open
// runs and kept, so the cell returns to that row even if open moves the active cell.
void CReportFrame::OnButtonCell(long nButtonCol, const std::function<void()>& open)
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nCol != nButtonCol || nRow < 1)
        return;
    if (open)
        open();
    SSSetActiveCell(hGrid, 0, nRow);
}

// Moves the active cell one row and wraps at the ends: with 25 rows, Down from 25 goes to 1 and Up
// from 1 goes to 25. Pages without row highlighting only get the cell moved.
void CReportFrame::MoveRow(bool bDown)
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    HideHint();
    // The highlight parks the active cell in the row headers; the highlight follows from column 1.
    SSSetActiveCell(hGrid, std::max(nCol, 1L), NextRow(nRow, SSGetMaxRows(hGrid), bDown));
    if (m_variation.highlightRows)
        HighlightRow();
}

void CReportFrame::ShowCellHint(const CString& strText, long nCol, long nRow)
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // The active cell moves first, so the refused row is selected even when no balloon can be
    // shown.
    SSSetActiveCell(hGrid, 1, nRow);
    RECT cell{};
    if (m_hint.GetSafeHwnd() == nullptr || !SSGetCellRect(hGrid, nCol, nRow, &cell))
        return;
    CRect grid;
    ::GetWindowRect(hGrid, &grid);
    // The cell's rectangle is relative to the grid, the balloon wants screen coordinates. With the
    // grid at 100, 80 and a cell whose left is 60 and bottom 121, the point is 180, 191, just
    // inside the cell.
    CPoint point(grid.left + cell.left + 20, grid.top + cell.bottom - 10);
    m_hint.SetDirection(16);
    m_hint.SetDelayTime(2, 2000);
    m_hint.ShowHelpTooltip(&point, strText);
}

void CReportFrame::HideHint()
{
    if (m_hint.GetSafeHwnd() != nullptr)
        m_hint.HideTooltip();
}

// ---- the layout ----

void CReportFrame::LayOut()
{
    // Places the two bars first, then either the chart or the grid by m_bChartMode, so the mode
    // must be set before the call.
    if (m_page.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    m_page.GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    PlaceQueryBar(w);
    PlaceActionRow(w);
    if (m_bChartMode)
        LayOutChart(w, h);
    else
        LayOutGrid(w, h);
    SetModeButtonStates();
    if (const HWND hGrid = Grid()) {
        // Each layout returns the selection to the first data row, also after a mere resize.
        // Column 1 lets HighlightRow paint it before parking the cell.
        SSSetActiveCell(hGrid, 1, kFirstDataRow);
        if (m_variation.highlightRows)
            HighlightRow();
    }
}

// Lays the controls from the right edge leftwards; windows and pieces are parallel lists and must
// stay in the same order. At width 1000 the query button takes 930 to 990, the end date 835 to
// 920, and the period edit ends up at 671 to 711, from where the page's filters continue.
void CReportFrame::PlaceQueryBar(int nWidth)
{
    std::vector<CWnd*> windows = {&m_btnQuery, &m_dtEnd, &m_lblTo, &m_dtStart, &m_btnPeriodDrop, &m_edPeriod};
    std::vector<BarPiece> pieces = {{60, 10}, {85, 10}, {12, 1}, {85, 1}, {25, 0}, {40, 0}};
    for (const ReportFilterPiece& filter : m_filters) {
        windows.push_back(filter.wnd);
        pieces.push_back({filter.width, filter.gapBefore});
    }
    const std::vector<CRect> places = PlaceLeftwards(nWidth, kBarTop, kBarBottom, pieces);
    for (size_t i = 0; i < places.size(); ++i) {
        // A filter without a window still takes its width, leaving a gap in the bar.
        if (windows[i] != nullptr)
            pagesteps::Place(*windows[i], places[i].left, places[i].top, places[i].right, places[i].bottom);
    }
    pagesteps::Place(m_btnTitle, 15, kBarTop, m_variation.titleRight, kBarBottom);
}

// The export right decides positions as well as visibility: without it the print button moves into
// the export button's place.
void CReportFrame::PlaceActionRow(int nWidth)
{
    ApplyRights();
    const ActionPlaces places = PlaceActions(nWidth, m_nActionX, ExportShown());
    const struct {
        CWnd* wnd;
        // The table holds references into places, which therefore has to outlive it.
        const CRect& place;
    } row[] = {{&m_btnBack, places.back},           {&m_btnExport, places.exportButton},
               {&m_btnPrint, places.print},         {&m_btnPreview, places.preview},
               {&m_btnChartMode, places.chartMode}, {&m_btnListMode, places.listMode}};
    for (const auto& item : row)
        pagesteps::Place(*item.wnd, item.place.left, item.place.top, item.place.right, item.place.bottom);
    const bool bModes = m_variation.hasChart && m_bModeButtons;
    pagesteps::Show(m_btnChartMode, bModes);
    pagesteps::Show(m_btnListMode, bModes);
}

void CReportFrame::LayOutGrid(int nWidth, int nHeight)
{
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_rdBar), static_cast<CWnd*>(&m_rdPie), static_cast<CWnd*>(&m_lblTop),
                       static_cast<CWnd*>(&m_edTop), static_cast<CWnd*>(&m_btnTopDrop),
                       static_cast<CWnd*>(&m_lblTopUnit), static_cast<CWnd*>(&m_chart)})
        pagesteps::Show(*pWnd, false);
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // The grid's present row count is read here before SizeRows changes it, since VisibleRows adds
    // a row when more rows exist than fit.
    m_nVisibleRows = VisibleRows(nHeight, SSGetMaxRows(hGrid));
    const long nRows = GridRowCount(m_nRowCount, m_nVisibleRows);
    SizeRows(hGrid, nRows);
    // The height follows from the number of visible rows, not from the page's height directly.
    const CRect grid(0, m_variation.gridTop, nWidth, m_variation.gridTop + ListGridHeight(m_nVisibleRows));
    ::MoveWindow(hGrid, grid.left, grid.top, grid.Width(), grid.Height(), TRUE);
    ::ShowWindow(hGrid, SW_SHOW);
    // Before SetUpGrid has run there are no shares, and the widths stay as they are.
    if (!m_columns.empty()) {
        std::vector<double> shares;
        for (const ReportColumn& column : m_columns)
            shares.push_back(column.share);
        CUtils::SetColumnWidthsByShare(hGrid, nWidth, static_cast<int>(shares.size()), shares.data());
    }
    PlaceDecorativeBar(m_btnBarUp, m_btnBarMid, m_btnBarDown, grid, DrawnBarShows(false, m_nVisibleRows, nRows));
}

void CReportFrame::LayOutChart(int nWidth, int nHeight)
{
    // The grid is hidden and also shrunk to height 0, keeping its rows for the return to list
    // mode.
    if (const HWND hGrid = Grid()) {
        ::ShowWindow(hGrid, SW_HIDE);
        ::MoveWindow(hGrid, 0, m_variation.gridTop, nWidth, 0, TRUE);
    }
    ShowDrawnBar(false);
    const ChartPlaces places = PlaceChart(nWidth, nHeight);
    const struct {
        CWnd* wnd;
        const CRect& place;
    } bar[] = {{&m_rdBar, places.barRadio},  {&m_rdPie, places.pieRadio},   {&m_lblTop, places.topLabel},
               {&m_edTop, places.topEdit},   {&m_btnTopDrop, places.topDrop}, {&m_lblTopUnit, places.topUnit}};
    for (const auto& item : bar) {
        pagesteps::Place(*item.wnd, item.place.left, item.place.top, item.place.right, item.place.bottom);
        pagesteps::Show(*item.wnd, true);
    }
    // Whether the chart shows is the drawing's (nothing to draw hides it).
    pagesteps::Place(m_chart, places.chart.left, places.chart.top, places.chart.right, places.chart.bottom);
}

void CReportFrame::ShowDrawnBar(bool bShow)
{
    ShowDecorativeBar(m_btnBarUp, m_btnBarMid, m_btnBarDown, bShow);
}

// The button of the current mode is disabled, so only the switch to the other mode can be clicked.
void CReportFrame::SetModeButtonStates()
{
    if (m_btnChartMode.GetSafeHwnd() != nullptr)
        m_btnChartMode.EnableWindow(m_bChartMode ? FALSE : TRUE);
    if (m_btnListMode.GetSafeHwnd() != nullptr)
        m_btnListMode.EnableWindow(m_bChartMode ? TRUE : FALSE);
}

// With 返回 at x 10 to 70, an action x of 80 leaves a gap of 10. Only the number changes here; the
// buttons move at the next layout.
void CReportFrame::ShowBack(bool bShow)
{
    m_nActionX = bShow ? 80 : 10;
    pagesteps::Show(m_btnBack, bShow);
}

void CReportFrame::ShowModeButtons(bool bShow)
{
    // Remembered because PlaceActionRow shows or hides these buttons again at each layout.
    m_bModeButtons = bShow;
    const bool bModes = m_variation.hasChart && bShow;
    pagesteps::Show(m_btnChartMode, bModes);
    pagesteps::Show(m_btnListMode, bModes);
}

// Enabling is separate from showing: rights decide whether a button is visible, the presence of
// data rows whether it can be clicked.
void CReportFrame::EnableOutput(bool bEnable)
{
    for (CWnd* pButton :
         {static_cast<CWnd*>(&m_btnPrint), static_cast<CWnd*>(&m_btnPreview), static_cast<CWnd*>(&m_btnExport)}) {
        if (pButton->GetSafeHwnd() != nullptr)
            pButton->EnableWindow(bEnable ? TRUE : FALSE);
    }
}

// Without a main window there is no one to ask, and the right counts as missing.
bool CReportFrame::ExportShown() const
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(m_variation.exportRight) != FALSE;
}

bool CReportFrame::PrintShown() const
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(m_variation.printRight) != FALSE;
}

void CReportFrame::ApplyRights()
{
    pagesteps::Show(m_btnExport, ExportShown());
    pagesteps::Show(m_btnPrint, PrintShown());
    pagesteps::Show(m_btnPreview, PrintShown());
}
