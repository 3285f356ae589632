// CCostItemListDlg: the grid's set-up, placing the controls on every resize,
// the decorative scroll bar and the controls shown by rights.
#include "stock/CostItemListDlg.h"

#include "stock/CostItemListRules.h"
#include "stock/StockRights.h"

#include "framework/Utils.h"
#include "host/MainHost.h"

#include <algorithm>

namespace {

// Sets up the ledger grid once in InitGrid and then fits the page to its window on every resize.
// OnSize hands the new size to Layout, which moves the controls, asks ledger::FitRows how many
// rows fit, resizes the grid and shows the controls again. SetColumnTypes and NumberRows work on
// the grid's present row count, so they run again after that count changes. m_minRows,
// m_visibleRows and m_usedRows carry the row counts between the layout and the loading of a
// ledger.
constexpr int kRowHeight = 23;
constexpr int kHeaderHeight = 26;
constexpr int kGridTop = 80;
constexpr int kBarWidth = 15;
constexpr int kBarEnd = 18;

// Without a main window no right is granted, so amounts are masked as text cells and the output
// buttons stay hidden.
bool Allowed(const char16_t* right)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(right);
}

} // namespace

void CCostItemListDlg::InitGrid()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(hGrid, 0, 1);
    // The second header row has to exist before SS_HEADER_ROW2 is given a height or a text below.
    SSSetColHeaderRows(hGrid, 2);
    SSSetMaxRows(hGrid, m_minRows);
    // Column 0 is the row header and does not count, so COL_COUNT - 1 makes COL_PRODUCT_ID (13)
    // the last column.
    SSSetMaxCols(hGrid, ledger::COL_COUNT - 1);
    // Row -1 stands for all rows and goes first; the calls after it set the exceptions. In the
    // other order the totals row (row 1) would lose its 26 pixels.
    SSSetRowHeightInPixels(hGrid, -1, kRowHeight);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    SSSetRowHeightInPixels(hGrid, SS_HEADER_ROW2, kRowHeight);
    SSSetRowHeightInPixels(hGrid, 1, kHeaderHeight);

    // Columns 0 to 3 and 13 name both header rows; the three groups span their columns.
    const char16_t* const kFirst[ledger::COL_COUNT] = {
        u"行号",           u"业务类型",       u"业务日期",       u"交易单位",       u"日常进货",
        u"日常进货",       u"日常进货",       u"日常出货(成本)", u"日常出货(成本)", u"日常出货(成本)",
        u"期末结存(成本)", u"期末结存(成本)", u"期末结存(成本)", u"ProductID"};
    const char16_t* const kSecond[ledger::COL_COUNT] = {u"行号", u"业务类型", u"业务日期", u"交易单位", u"数量",
                                                        u"单价", u"金额",     u"数量",     u"单价",     u"金额",
                                                        u"数量", u"单价",     u"金额",     u"ProductID"};
    for (long col = 0; col < ledger::COL_COUNT; ++col) {
        SSSetData(hGrid, col, 0, kFirst[col]);
        SSSetData(hGrid, col, SS_HEADER_ROW2, kSecond[col]);
    }
    // The span arguments are column, row, number of columns, number of rows: here one column over
    // both header rows, below three columns of the first header row for each group.
    for (long col = ledger::COL_ROW; col <= ledger::COL_COMPANY; ++col)
        SSAddCellSpan(hGrid, col, 0, 1, 2);
    for (long col : {ledger::COL_IN_QTY, ledger::COL_OUT_QTY, ledger::COL_LAST_QTY})
        SSAddCellSpan(hGrid, col, 0, 3, 1);
    SSSetRowMerge(hGrid, 0, SS_MERGE_RESTRICTED);
    for (long col = ledger::COL_ROW; col <= ledger::COL_COMPANY; ++col)
        SSSetColMerge(hGrid, col, SS_MERGE_RESTRICTED);
    // In the totals row the kind, date and company cells become one; GridRows leaves all three
    // texts empty there.
    SSAddCellSpan(hGrid, ledger::COL_KIND, 1, 3, 1);
    SSSetUserResizeCols(hGrid, SS_RESIZE_OFF);
    SSSetUserResizeRows(hGrid, SS_RESIZE_OFF);
    SetColumnTypes();
    NumberRows();
}

// Gives the cells of all present rows their type. The first range covers every data column as
// left-over default and the later ranges override single columns, so the order matters. m_cellType
// is refilled for each kind of cell, so a range call must follow the type it is meant to apply.
void CCostItemListDlg::SetColumnTypes()
{
    const HWND hGrid = Grid();
    const long nRows = SSGetMaxRows(hGrid);
    SSSetTypeStaticText(hGrid, &m_cellType, SSS_ALIGN_VCENTER | SSS_WORDWRAP);
    SSSetCellTypeRange(hGrid, 1, 1, ledger::COL_COUNT - 1, nRows, &m_cellType);
    SSSetTypeStaticText(hGrid, &m_cellType, SSS_ALIGN_VCENTER | SSS_ALIGN_CENTER);
    SSSetCellTypeRange(hGrid, ledger::COL_COMPANY, 1, ledger::COL_COMPANY, nRows, &m_cellType);
    SSSetTypeStaticText(hGrid, &m_cellType, SSS_ALIGN_VCENTER | SSS_ALIGN_RIGHT);
    for (long col : {ledger::COL_IN_QTY, ledger::COL_OUT_QTY, ledger::COL_LAST_QTY})
        SSSetCellTypeRange(hGrid, col, 1, col, nRows, &m_cellType);
    const long kPrices[] = {ledger::COL_IN_PRICE, ledger::COL_OUT_PRICE, ledger::COL_LAST_PRICE};
    const long kAmounts[] = {ledger::COL_IN_AMOUNT, ledger::COL_OUT_AMOUNT, ledger::COL_LAST_AMOUNT};
    if (!Allowed(stock::kRightAmounts)) {
        // "***" is text: the six columns stay right-aligned text cells.
        for (long col : kPrices)
            SSSetCellTypeRange(hGrid, col, 1, col, nRows, &m_cellType);
        for (long col : kAmounts)
            SSSetCellTypeRange(hGrid, col, 1, col, nRows, &m_cellType);
        return;
    }
    // Reached only with the right to see amounts. Prices take their decimals from the main
    // window's setting, while amounts have 2, which is why the currency type is built twice.
    const long nStyle = SSS_VCENTER_NUMBER | SSS_RIGHT_NUMBER | SSS_SEPARATOR;
    const int nPriceDecimals = g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
    SSSetTypeCurrencyEx(hGrid, &m_cellType, nStyle, nPriceDecimals, -999999999999.0, 999999999999.0, u'.', u',', FALSE,
                        TRUE);
    for (long col : kPrices)
        SSSetCellTypeRange(hGrid, col, 1, col, nRows, &m_cellType);
    SSSetTypeCurrencyEx(hGrid, &m_cellType, nStyle, 2, -999999999999.0, 999999999999.0, u'.', u',', FALSE, TRUE);
    for (long col : kAmounts)
        SSSetCellTypeRange(hGrid, col, 1, col, nRows, &m_cellType);
}

// Row 1 holds the totals, so the numbers start one row later: grid row 2 shows 1 and grid row 15
// shows 14. Empty rows are numbered too.
void CCostItemListDlg::NumberRows()
{
    const HWND hGrid = Grid();
    const long nRows = SSGetMaxRows(hGrid);
    SSSetData(hGrid, ledger::COL_ROW, 1, u"合计");
    for (long row = 2; row <= nRows; ++row) {
        CString strNo;
        strNo.Format(u"%ld", row - 1);
        SSSetData(hGrid, ledger::COL_ROW, row, strNo);
    }
}

// A size message can arrive before the controls and the grid exist, and a minimized window has no
// useful size; in both cases nothing is moved.
void CCostItemListDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || m_btnPrint.GetSafeHwnd() == nullptr || Grid() == nullptr)
        return;
    Layout(cx, cy);
}

// Places everything for a client area of cx by cy. The grid is hidden while it changes and comes
// back in ShowControls, so a return added in between would leave it invisible.
void CCostItemListDlg::Layout(int cx, int cy)
{
    const HWND hGrid = Grid();
    ::ShowWindow(hGrid, SW_HIDE);
    const int w = cx;
    m_btnTitle.MoveWindow(CRect(15, 5, 320, 29), TRUE);
    // The controls measured from w stick to the right edge, the others keep fixed places on the
    // left. With w = 1000 the query button runs from 930 to 990 and the end date from 835 to 920.
    m_btnQuery.MoveWindow(CRect(w - 70, 5, w - 10, 29), TRUE);
    m_dtTo.MoveWindow(CRect(w - 165, 5, w - 80, 29), TRUE);
    m_lblTo.MoveWindow(CRect(w - 178, 5, w - 166, 29), TRUE);
    m_dtFrom.MoveWindow(CRect(w - 264, 5, w - 179, 29), TRUE);
    m_btnPeriodDrop.MoveWindow(CRect(w - 289, 5, w - 264, 29), TRUE);
    m_editPeriod.MoveWindow(CRect(w - 329, 5, w - 289, 29), TRUE);
    m_btnNext.MoveWindow(CRect(w - 411, 5, w - 339, 30), TRUE);
    m_btnPrev.MoveWindow(CRect(w - 493, 5, w - 421, 30), TRUE);
    m_btnBack.MoveWindow(CRect(10, 44, 75, 69), TRUE);
    m_btnExport.MoveWindow(CRect(85, 44, 150, 69), TRUE);
    m_btnPrint.MoveWindow(CRect(160, 44, 220, 69), TRUE);
    m_btnPreview.MoveWindow(CRect(220, 44, 260, 69), TRUE);
    m_btnRecalc.MoveWindow(CRect(w - 75, 44, w - 10, 69), TRUE);

    // FitRows compares against the row count the grid has now, so it must be asked before
    // SSSetMaxRows changes that count.
    const ledger::RowFit fit = ledger::FitRows(cy, SSGetMaxRows(hGrid));
    m_minRows = fit.minRows;
    m_visibleRows = fit.visibleRows;
    // The grid never gets fewer rows than the loaded ledger uses: with 19 visible and 40 used rows
    // it keeps 40, so a smaller window cuts off no lines.
    const long nRows = std::max(m_visibleRows, m_usedRows);
    // A new row count needs the heights and cell types set again, because both were applied to the
    // old range of rows.
    if (nRows != SSGetMaxRows(hGrid)) {
        SSSetMaxRows(hGrid, nRows);
        SSSetRowHeightInPixels(hGrid, -1, kRowHeight);
        SSSetRowHeightInPixels(hGrid, 1, kHeaderHeight);
        SetColumnTypes();
    }
    NumberRows();
    // The 75 is the two header rows and the totals row, 26 + 23 + 26; the other visible rows add
    // 23 each. With 19 visible rows the bottom is 80 + 75 + 23 * 18 = 569. A change to the row
    // heights must be carried over here.
    const int nGridBottom = kGridTop + 75 + kRowHeight * (m_visibleRows - 1);
    ::MoveWindow(hGrid, 0, kGridTop, w, nGridBottom - kGridTop, TRUE);
    // One share per column in the order of ledger::Column. The first twelve add up to 0.91;
    // COL_LAST_AMOUNT has -1 and the product id column 0.
    const double shares[ledger::COL_COUNT] = {0.06, 0.05, 0.08, 0.10, 0.06, 0.08, 0.10,
                                              0.06, 0.08, 0.10, 0.06, 0.08, -1,   0};
    CUtils::SetColumnWidthsByShare(hGrid, w, ledger::COL_COUNT, shares);

    // The three parts cover the grid's right edge without gaps. With w = 1000 and a bottom of 569
    // they span x 985 to 1000 and y 80 to 98, 98 to 551 and 551 to 569.
    m_btnBarUp.MoveWindow(CRect(w - kBarWidth, kGridTop, w, kGridTop + kBarEnd), TRUE);
    m_btnBar.MoveWindow(CRect(w - kBarWidth, kGridTop + kBarEnd, w, nGridBottom - kBarEnd), TRUE);
    m_btnBarDown.MoveWindow(CRect(w - kBarWidth, nGridBottom - kBarEnd, w, nGridBottom), TRUE);
    // Column 1, row 2 is the first cell below the totals row.
    SSSetActiveCell(hGrid, 1, 2);
    OnGridCellNotify();
    ShowControls();
    ShowScrollBar();
    ::InvalidateRect(hGrid, nullptr, TRUE);
    Invalidate(FALSE);
}

// The drawn bar stands in for the grid's own while every row fits.
void CCostItemListDlg::ShowScrollBar()
{
    // With 19 visible rows and a grid of 40 the drawn parts are hidden; with 19 and 19 they are
    // shown.
    const int nShow = SSGetMaxRows(Grid()) > m_visibleRows ? SW_HIDE : SW_SHOW;
    for (CSkinBtn* part : {&m_btnBarUp, &m_btnBar, &m_btnBarDown}) {
        part->ShowWindow(nShow);
        // The grid fills the full width and lies under the bar, so the parts are raised above it,
        // without moving them or taking the activation.
        if (nShow == SW_SHOW)
            part->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void CCostItemListDlg::ShowControls()
{
    ::ShowWindow(Grid(), SW_SHOW);
    // The casts are needed because a braced list in a range-for must hold one type, and these
    // controls are of different classes.
    for (CWnd* pWnd :
         {static_cast<CWnd*>(&m_editPeriod), static_cast<CWnd*>(&m_btnPeriodDrop), static_cast<CWnd*>(&m_dtFrom),
          static_cast<CWnd*>(&m_dtTo), static_cast<CWnd*>(&m_lblTo), static_cast<CWnd*>(&m_btnQuery),
          static_cast<CWnd*>(&m_btnBack), static_cast<CWnd*>(&m_btnPrev), static_cast<CWnd*>(&m_btnNext),
          static_cast<CWnd*>(&m_btnTitle), static_cast<CWnd*>(&m_btnRecalc)})
        pWnd->ShowWindow(SW_SHOW);
    // The right is asked again on every layout, so a change of rights shows up with the next
    // resize.
    const int nOutput = Allowed(stock::kRightOutput) ? SW_SHOW : SW_HIDE;
    for (CWnd* pWnd :
         {static_cast<CWnd*>(&m_btnPrint), static_cast<CWnd*>(&m_btnPreview), static_cast<CWnd*>(&m_btnExport)})
        pWnd->ShowWindow(nOutput);
}
