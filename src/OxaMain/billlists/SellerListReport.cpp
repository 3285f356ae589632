// CSellerList: the grids, the report, the row highlight, the salesperson
// resolution with its notice, and "明细".
#include "billlists/SellerList.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <algorithm>

namespace {

// These heights must equal those in SellerList.cpp: Layout works out the grid's height as rows *
// 22 + 26, and other values here would leave a gap or a cut row.
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 22;
constexpr int kTotalsHeight = 25;

int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

// Covers the three adjacent amount columns from COL_BILL to COL_SOLD, so it depends on their order
// in the enum. The passed cell type is overwritten, and callers must set it again before using it
// for something else.
void SetMoneyType(HWND hGrid, SS_CELLTYPE* pType, long nRow, long nLastRow)
{
    SSSetTypeCurrencyEx(hGrid, pType, 0x10C20000, MoneyDecimals(), -999999999999.0, 999999999999.0, u'.', u',', FALSE,
                        TRUE);
    SSSetCellTypeRange(hGrid, CSellerList::COL_BILL, nRow, CSellerList::COL_SOLD, nLastRow, pType);
}

} // namespace

void CSellerList::SetupGrids()
{
    const HWND hGrid = Grid();
    CUtils::SetGridStandardLook(hGrid, TRUE, FALSE);
    SSSetMaxRows(hGrid, m_nVisibleRows);
    // Column 0 is the header column and not counted, so COL_COUNT - 1 = 5 gives the data columns 1
    // to 5.
    SSSetMaxCols(hGrid, COL_COUNT - 1);
    const char16_t* const headers[COL_COUNT] = {u"行号", u"业务员", u"销售金额", u"折扣金额", u"实际销售金额", u"操作"};
    for (long col = 0; col < COL_COUNT; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    for (long row = 1; row <= m_nVisibleRows; ++row)
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);

    const HWND hTotal = TotalGrid();
    CUtils::SetGridStandardLook(hTotal, FALSE, FALSE);
    SSSetMaxRows(hTotal, 1);
    SSSetMaxCols(hTotal, COL_COUNT - 1);
    // A header row of height 0 leaves just the totals line to be seen.
    SSSetRowHeightInPixels(hTotal, 0, 0);
    SSSetRowHeightInPixels(hTotal, 1, kTotalsHeight);
    // Plain text goes over the whole line first and the money type then replaces it in columns 2
    // to 4; the other way round the amounts would lose their format.
    SSSetTypeStaticText(hTotal, &m_cellType, 131146);
    SSSetCellTypeRange(hTotal, 0, 1, COL_COUNT - 1, 1, &m_cellType);
    SetMoneyType(hTotal, &m_cellType, 1, 1);
    SSSetData(hTotal, 0, 1, u"合计");

    for (HWND hWnd : {hGrid, hTotal}) {
        SSSetUserResizeCols(hWnd, SS_RESIZE_OFF);
        SSSetUserResizeRows(hWnd, SS_RESIZE_OFF);
    }
    SSSetRowMerge(hGrid, SS_HEADER_ROWS, 2);
    SSSetColUserSortIndicator(hGrid, COL_NAME, 1);
    SSSetUserColAction(hGrid, 1);
}

// The previous load's data, "明细" cells and highlight go; the filler rows are plain cells.
void CSellerList::ClearGrids()
{
    const HWND hGrid = Grid();
    // Clearing starts at column 1, so the row numbers and the "合计" caption in column 0 survive it.
    const long nRows = SSGetMaxRows(hGrid);
    SSClearDataRange(hGrid, 1, 1, COL_COUNT - 1, nRows);
    SSSetTypeStaticText(hGrid, &m_cellType, 73);
    SSSetCellTypeRange(hGrid, COL_DETAIL, 1, COL_DETAIL, nRows, &m_cellType);
    for (long row = 1; row <= nRows; ++row)
        CUtils::SetGridRowColor(hGrid, row, m_crNormalBack, m_crNormalText);
    // With every row back in normal colours no highlight is left to undo, so the marker returns to
    // its starting row.
    m_nHighlightRow = 1;
    SSClearDataRange(TotalGrid(), 1, 1, COL_COUNT - 1, 1);
}

// Numbers the filler rows as well, so it has to run again whenever the row count changes.
void CSellerList::NumberRows()
{
    const HWND hGrid = Grid();
    const long nRows = SSGetMaxRows(hGrid);
    for (long row = 1; row <= nRows; ++row) {
        CString strNo;
        strNo.Format(u"%ld", row);
        SSSetData(hGrid, COL_ROW, row, strNo);
    }
}

sellerlist::Salesperson CSellerList::ResolveSalesperson(const CString& strName, bool bPrinting)
{
    // The query is handed over as a function, so the operator list is requested only if neither a
    // picked id nor an empty name settles the matter first.
    return sellerlist::ResolveSalesperson(strName, m_strPickedId, bPrinting, [](Json::Value& reply) {
        return CMVGetJsonData().QueryUserList(CString(), reply) != FALSE;
    });
}

void CSellerList::ShowUnknownSalesperson()
{
    // The tooltip is given screen coordinates, the top left corner of the salesperson edit.
    CRect edit;
    m_editSalesman.GetWindowRect(&edit);
    CPoint point(edit.left, edit.top);
    m_tooltip.SetDelayTime(2, 3000);
    m_tooltip.SetCallbackHyperlink(m_hWnd, 0);
    m_tooltip.ShowHelpTooltip(&point, u"营业员不存在！请重新输入查询！\r\n");
}

void CSellerList::LoadReport()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Brings the dates from the pickers into m_tmFrom and m_tmTo, which FromText and ToText use
    // below and later printing and export use too.
    UpdateData(TRUE);
    const CString strName = SalesmanText();
    // Cleared before anything can fail, so an unknown name or a failed request leaves an empty
    // report and not the previous one under new conditions.
    ClearGrids();

    const HWND hGrid = Grid();
    const sellerlist::Salesperson who = ResolveSalesperson(strName, false);
    // Unknown and Failed both end quietly here; only print and export show the notice.
    if (who.found != sellerlist::Found::Operator)
        return;
    Json::Value reply;
    if (!CMVGetJsonData().ReportSalesmanStat(who.userId, FromText(), ToText(), reply))
        return;

    const std::vector<sellerlist::SellerLine> lines = sellerlist::ReadLines(reply);
    ::ShowWindow(hGrid, SW_HIDE);
    if (!reply.isNull()) {
        long nRow = 0;
        SSSetTypeButton(hGrid, &m_cellType, SSB_PUSH, u"明细", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x800000);
        // A copy, because m_cellType is reused for text and money cells in the loop below.
        SS_CELLTYPE button = m_cellType;
        for (const sellerlist::SellerLine& line : lines) {
            ++nRow;
            // The grid already has at least m_nVisibleRows rows, so its size is asked for only
            // beyond them. With 7 visible and 7 present, the eighth line raises the row count to
            // 8.
            if (nRow > m_nVisibleRows && nRow > SSGetMaxRows(hGrid)) {
                SSSetMaxRows(hGrid, nRow);
                SSSetRowHeightInPixels(hGrid, nRow, kRowHeight);
            }
            const sellerlist::LineTexts texts = sellerlist::FormatLine(line, MoneyDecimals());
            SSSetTypeStaticText(hGrid, &m_cellType, 73);
            SSSetCellType(hGrid, COL_NAME, nRow, &m_cellType);
            SetMoneyType(hGrid, &m_cellType, nRow, nRow);
            SSSetData(hGrid, COL_NAME, nRow, line.strName);
            SSSetData(hGrid, COL_BILL, nRow, texts.strBill);
            SSSetData(hGrid, COL_DISCOUNT, nRow, texts.strDiscount);
            SSSetData(hGrid, COL_SOLD, nRow, texts.strSold);
            SSSetCellType(hGrid, COL_DETAIL, nRow, &button);
        }
        // Without lines there is nothing to print or export. Visibility is left alone, as Layout
        // sets it by the user's rights.
        const BOOL bAny = nRow > 0 ? TRUE : FALSE;
        for (CWnd* pButton :
             {static_cast<CWnd*>(&m_btnExport), static_cast<CWnd*>(&m_btnPreview), static_cast<CWnd*>(&m_btnPrint)})
            pButton->EnableWindow(bAny);
        if (bAny) {
            // Adds the amounts as they appear in the rows, so the totals agree with what can be
            // added up on screen.
            const sellerlist::Totals totals = sellerlist::SumDisplayed(lines, MoneyDecimals());
            const HWND hTotal = TotalGrid();
            SSSetFloat(hTotal, COL_BILL, 1, totals.dBill);
            SSSetFloat(hTotal, COL_DISCOUNT, 1, totals.dDiscount);
            SSSetFloat(hTotal, COL_SOLD, 1, totals.dSold);
        }
        // Fewer lines than fit: the page keeps its empty lines.
        SSSetMaxRows(hGrid, std::max<long>(nRow, m_nVisibleRows));
        for (long row = 1; row <= SSGetMaxRows(hGrid); ++row)
            SSSetRowHeightInPixels(hGrid, row, kRowHeight);
        NumberRows();
        // The row count may have moved either way. With 20 rows visible, going from 30 lines to 12
        // leaves 20 rows and brings the drawn bar back.
        LayoutBar();
    }
    ::ShowWindow(hGrid, SW_SHOW);
    ::InvalidateRect(hGrid, nullptr, TRUE);
}

// ---- the grids' notifications ----

void CSellerList::HighlightActiveRow(HWND hGrid)
{
    // The totals line is not highlighted; its active cell just goes back to the header column.
    if (hGrid == TotalGrid()) {
        SSSetActiveCell(hGrid, 0, 1);
        return;
    }
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nRow <= 0)
        return;
    const long nLastCol = SSGetMaxCols(hGrid);
    // The old row is restored before the new one is coloured, so selecting the same row again
    // leaves it highlighted. The range test skips a remembered row that the grid does not have.
    if (m_nHighlightRow >= 1 && m_nHighlightRow <= SSGetMaxRows(hGrid))
        SSSetColorRange(hGrid, 1, m_nHighlightRow, nLastCol, m_nHighlightRow, m_crNormalBack, m_crNormalText);
    SSSetColorRange(hGrid, 1, nRow, nLastCol, nRow, m_crHighlightBack, m_crHighlightText);
    m_nHighlightRow = nRow;
    // Moves the active cell out of the data columns. OpenSalespersonBills accepts only an active
    // cell in COL_DETAIL, so it has to read the cell before this move.
    SSSetActiveCell(hGrid, 0, nRow);
}

void CSellerList::ParkActiveCell(HWND hGrid)
{
    if (hGrid == TotalGrid()) {
        SSSetActiveCell(hGrid, 0, 1);
        return;
    }
    // Keeps the row and changes only the column; colours and m_nHighlightRow stay as they are.
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    SSSetActiveCell(hGrid, 0, nRow);
}

LRESULT CSellerList::OnGridSelect(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == IDC_GRID || static_cast<int>(wParam) == IDC_TOTAL_GRID)
        HighlightActiveRow(::GetDlgItem(m_hWnd, static_cast<int>(wParam)));
    return 0;
}

LRESULT CSellerList::OnGridActivate(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == IDC_GRID || static_cast<int>(wParam) == IDC_TOTAL_GRID)
        ParkActiveCell(::GetDlgItem(m_hWnd, static_cast<int>(wParam)));
    return 0;
}

void CSellerList::OnGridButton()
{
    OpenSalespersonBills();
}

void CSellerList::OpenSalespersonBills()
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nCol != COL_DETAIL || nRow <= 0 || g_pMainDlg == nullptr)
        return;
    // Filler rows have no name and open nothing.
    const CString strName = CUtils::GetCellText(hGrid, COL_NAME, nRow);
    if (strName.IsEmpty())
        return;
    CString strPeriod;
    // The period caption is read from its edit now, while the two dates are those of the last
    // UpdateData(TRUE).
    m_editPeriod.GetWindowText(strPeriod);
    g_pMainDlg->OpenSalesBillQuery({strName, m_tmFrom, m_tmTo, strPeriod});
}
