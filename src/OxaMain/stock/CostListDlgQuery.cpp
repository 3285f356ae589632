// CCostListDlg: the statistics run, the grid's rows and totals, the row
// filters, the grid's events and keys, and the hand-over to the ledger page.
#include "stock/CostListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/ExcelSheetSave.h"
#include "framework/RecordIds.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "stock/CostItemListDlg.h"
#include "stock/StockRights.h"

#include <platform/CRuntime.h>

#include <algorithm>

using namespace costlist;

// Output stays off from the start so that nothing can be printed or exported while the old rows
// are being replaced. In chart mode the drawing must follow the query.
void CCostListDlg::RunStatistics()
{
    HideCategoryTree();
    EnableOutput(false);
    UpdateData(TRUE);
    Requery();
    if (m_chartMode)
        DrawChart(m_topCount, m_pieChart ? CHART_TYPE_PIE_2D : CHART_TYPE_BAR_2D);
}

// Clears the grid first and fills it only after the service has answered. Each early return
// therefore leaves an empty grid with m_hasData false, not the rows of an earlier query.
void CCostListDlg::QueryStockStat()
{
    const HWND hGrid = Grid();
    UpdateData(TRUE);
    m_hasData = false;
    m_rows.clear();
    SSClearDataRange(hGrid, 1, 1, kColumnCount - 1, SSGetMaxRows(hGrid));
    SSSetTypeStaticText(hGrid, &m_cellType, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER | SSS_WORDWRAP);
    // Clearing data does not remove the buttons, so the action column is turned back to text from
    // the first product row down.
    SSSetCellTypeRange(hGrid, kColAction, 2, kColAction, SSGetMaxRows(hGrid), &m_cellType);
    // Drops the extra rows of a longer earlier result; the grid grows again below if the new one
    // needs it.
    if (SSGetMaxRows(hGrid) > m_visibleRows)
        SSSetMaxRows(hGrid, m_visibleRows);

    CString strProduct, strCategory;
    ReadFilterTexts(strProduct, strCategory);
    SetGridCellTypes();
    const excelsheet::WaitCursor wait;
    CMVGetJsonData client;

    int nCategoryId = 0;
    if (!records::LookUpId(client, u"ptypes", 0, strCategory, nCategoryId))
        return;
    int nProductId = 0;
    if (!strProduct.IsEmpty()) {
        Json::Value reply;
        if (!client.ReadRecord(u"products", _wtoi(m_pickedProductId.GetString()), strProduct, u"id,is_stop", reply))
            return;
        if (!reply.isNull()) {
            // A stopped product gives no statistics, and the grid stays empty.
            if (JsonInt(JsonMember(reply, "is_stop")) == 1)
                return;
            nProductId = JsonInt(JsonMember(reply, "id"));
        }
        // A typed text goes out as a search, whatever it names.
        if (m_pickedProductId.IsEmpty())
            nProductId = 0;
    }
    Json::Value reply;
    if (!client.ReportStockStat(nCategoryId, nProductId, m_sysBll.CTime2CString(m_fromDate),
                                m_sysBll.CTime2CString(m_toDate), strProduct, reply))
        return;

    m_rows = ReadStockRows(reply);
    m_chartRowCount = 0;
    // One more than the products, for the totals row; LayoutGrid uses it to size the grid on a
    // resize.
    m_replyRowCount = static_cast<int>(m_rows.size()) + 1;
    const NumberFormat format = Formats();
    const GridReport report = BuildGridReport(m_rows, {m_hideZeroStock, m_hideZeroMovement}, format);
    m_hasData = report.hasData;
    // The page is always filled: 5 lines on a page of 20 rows still give 20 rows, while 25 lines
    // give 26 with the totals row.
    const long rows = std::max<long>(m_visibleRows, static_cast<long>(report.lines.size()) + 1);
    const long before = SSGetMaxRows(hGrid);
    SSSetMaxRows(hGrid, rows);
    for (long row = before + 1; row <= rows; ++row)
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    // New rows have no cell types yet. This must come before the lines are written, because the
    // buttons are set row by row below.
    if (rows > before)
        SetGridCellTypes();
    long r = 2;
    for (const GridLine& line : report.lines) {
        CString number;
        number.Format(u"%ld", r - 1);
        SSSetData(hGrid, kColNo, r, number);
        for (long col = kColCode; col <= kColId; ++col)
            SSSetData(hGrid, col, r, line.cells[col]);
        SSSetCellType(hGrid, kColAction, r, &m_buttonType);
        ++r;
    }
    // Carries on the numbering after the last product, as LayoutGrid does, down to the end of the
    // page.
    for (long row = r; row <= rows; ++row) {
        CString number;
        number.Format(u"%ld", row - 1);
        SSSetData(hGrid, kColNo, row, number);
    }
    m_chartRowCount = report.chartRowCount;
    SSSetData(hGrid, kColNo, 1, u"合计");
    for (long col = kColInitQty; col <= kColLastAmt; ++col)
        SSSetData(hGrid, col, 1, report.totals[col]);

    EnableOutput(m_hasData);
    const int show = !m_chartMode && SSGetMaxRows(hGrid) <= m_visibleRows ? SW_SHOW : SW_HIDE;
    for (CSkinBtn* pBar : {&m_btnBarUp, &m_btnBarMid, &m_btnBarDown})
        pBar->ShowWindow(show);
    HighlightActiveRow();
    if (!m_chartMode)
        ::SetFocus(hGrid);
}

// ---- the row filters ----

void CCostListDlg::OnToggleZeroStock()
{
    ApplyRowFilters(ToggleZeroStock({m_hideZeroStock, m_hideZeroMovement}));
}

void CCostListDlg::OnToggleZeroMovement()
{
    ApplyRowFilters(ToggleZeroMovement({m_hideZeroStock, m_hideZeroMovement}));
}

// The captions are set from the new state and name what the next press will do. The filters reach
// the rows by running the statistics again.
void CCostListDlg::ApplyRowFilters(const RowFilters& filters)
{
    m_hideZeroStock = filters.hideZeroStock;
    m_hideZeroMovement = filters.hideZeroMovement;
    m_btnZeroStock.SetWindowText(ZeroStockCaption(filters));
    m_btnZeroMovement.SetWindowText(ZeroMovementCaption(filters));
    RunStatistics();
}

// ---- the ledger ----

void CCostListDlg::OpenLedger()
{
    // Opens the ledger for the product in the active row. The checks run in a fixed order: a
    // product must be selected, then the right must be held, then the page must exist.
    HideCategoryTree();
    const HWND hGrid = Grid();
    long nCol = 0, nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // The totals row and blank rows have no id, which reads as 0 and is turned down below.
    const int nProductId = nRow > 0 ? _wtoi(CUtils::GetCellText(hGrid, kColId, nRow).GetString()) : 0;
    if (m_linkTip.GetSafeHwnd() != nullptr)
        m_linkTip.HideTooltip();
    // Every product in the grid goes along with the chosen one, in grid order, so the ledger page
    // gets the same list the user sees.
    CArray<int, int> ids;
    const long rows = SSGetMaxRows(hGrid);
    for (long row = 2; row <= rows; ++row) {
        if (!CUtils::GetCellText(hGrid, kColName, row).IsEmpty())
            ids.Add(_wtoi(CUtils::GetCellText(hGrid, kColId, row).GetString()));
    }
    if (nCol < 1 || nRow < 1 || nProductId < 1) {
        ShowBalloon(u"请选择一个货品！\r\n", 1, nRow);
        return;
    }
    if (g_pMainDlg == nullptr || !g_pMainDlg->HasRight(stock::kRightLedger)) {
        ShowBalloon(u"您没有查看库存明细账的权限！\r\n", 1, nRow);
        return;
    }
    if (m_ledgerPage == nullptr)
        return;
    m_ledgerPage->m_periodName = m_periodName;
    // SendMessage returns only when the parent has handled it, so the page switch comes before the
    // ledger is loaded.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_SHOW_PAGE, 0, 1);
    if (m_messageTip.GetSafeHwnd() != nullptr)
        m_messageTip.HideTooltip();
    m_ledgerPage->LoadLedger(&ids, nProductId, m_sysBll.CTime2CString(m_fromDate), m_sysBll.CTime2CString(m_toDate),
                             m_categoryText, m_productText, 0, 0);
}

// ---- the grid's events ----

void CCostListDlg::HighlightActiveRow()
{
    HideCategoryTree();
    const HWND hGrid = Grid();
    long nCol = 0, nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nCol < 0 || nRow <= 0)
        return;
    m_activeRow = nRow;
    m_activeCol = nCol;
    SSSetColorRange(hGrid, 1, 1, kColumnCount - 1, SSGetMaxRows(hGrid), m_rowBackColor, m_rowTextColor);
    SSSetColorRange(hGrid, 1, nRow, kColumnCount - 1, nRow, m_selRowBackColor, m_selRowTextColor);
    // From an amount column the active cell moves to the row header of the same row. m_activeCol
    // still holds the column that was chosen.
    if (IsAmountColumn(nCol))
        SSSetActiveCell(hGrid, 0, nRow);
}

LRESULT CCostListDlg::OnGridSelect(WPARAM, LPARAM)
{
    HighlightActiveRow();
    return 0;
}

LRESULT CCostListDlg::OnGridDblClick(WPARAM, LPARAM)
{
    const HWND hGrid = Grid();
    long nCol = 0, nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nCol < 1 || nRow < 1)
        return 0;
    // OpenLedger turns down columns below 1, so the active cell is put into column 1 first.
    SSSetActiveCell(hGrid, 1, nRow);
    if (_wtoi(CUtils::GetCellText(hGrid, kColId, nRow).GetString()) > 0) {
        // A product row opens its ledger. Another row asks for a product if the grid has any,
        // judged by the first product row. A grid without products runs the statistics.
        OpenLedger();
    } else if (!CUtils::GetCellText(hGrid, kColId, 2).IsEmpty()) {
        SSSetActiveCell(hGrid, 0, nRow);
        ShowBalloon(u"请选择一个货品！\r\n", 1, nRow);
    } else {
        RunStatistics();
    }
    return 0;
}

void CCostListDlg::OnGridClick()
{
    const HWND hGrid = Grid();
    long nCol = 0, nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nCol == kColAction && nRow > 0)
        OpenLedger();
    // Comes after OpenLedger, which reads the active cell and would refuse column 0.
    SSSetActiveCell(hGrid, 0, nRow);
}

LRESULT CCostListDlg::OnGridHeaders(WPARAM, LPARAM)
{
    RestoreGridHeaders();
    return 0;
}

void CCostListDlg::OnGridKillFocus()
{
    HideBalloons();
}

// Wraps around at both ends, totals row included: with 20 rows, a step of 1 from row 20 goes to
// row 1 and a step of -1 from row 1 goes to row 20.
void CCostListDlg::MoveRow(int nStep)
{
    const HWND hGrid = Grid();
    long nCol = 0, nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    const long rows = SSGetMaxRows(hGrid);
    long next = nRow + nStep;
    if (next > rows)
        next = 1;
    else if (next < 1)
        next = rows;
    if (m_messageTip.GetSafeHwnd() != nullptr)
        m_messageTip.HideTooltip();
    SSSetActiveCell(hGrid, nCol, next);
    HighlightActiveRow();
}
