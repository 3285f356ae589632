// CAccProfitDlg: the grid of the summary and of the detail view, the query with
// their rows and totals, the grid's events, opening a row (the entries of an
// item, the profit report for the cost of sales) and the way back.
#include "finance/AccProfitDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "finance/AccProfitRules.h"
#include "finance/AccReportDlg.h"
#include "framework/ExcelSheetSave.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <vector>

namespace {

using D = CAccProfitDlg;
using namespace accprofit;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kButtonText = RGB(51, 80, 111);
// For 10 items this makes 16 rows.
constexpr long kSummaryExtraRows = 6; // the totals row, four group rows and the revenue's own row
constexpr const char16_t* kNoItemHint = u"请选择一条有效数据！";

// The position in the list is the column number, with the row number column at 0, so the order
// must match the kCol constants: 操作 is at position 10, which is kColAction. The columns of width 0
// still hold data; OpenRow reads the category from column 6 and the key from column 8.
const std::vector<ReportColumn>& SummaryColumns()
{
    static const std::vector<ReportColumn> columns = {
        {u"行号", 0.06}, {u"分类", 0.15},   {u"项目名称", -1}, {u"收入", 0.15}, {u"支出", 0.15}, {u"结余", 0},
        {u"AccType", 0}, {u"AccStatus", 0}, {u"Status", 0},    {u"", 0},        {u"操作", 0.06},
    };
    return columns;
}

// Here too the position is the column number: 金额 stands at 6, which is kColAmount, and ProjectType
// at 7, which is kColDetailCategory. Columns 2 and 6 therefore mean something else than in the
// summary.
const std::vector<ReportColumn>& DetailColumns()
{
    static const std::vector<ReportColumn> columns = {
        {u"行号", 0.06},
        {u"业务日期", 0.1},
        {u"业务编号", 0.12},
        {u"摘要", 0.15},
        {u"往来单位", -1},
        {u"收支项目", 0.15},
        {u"金额", 0.2},
        {u"ProjectType", 0},
        {u"AccountType", 0},
        {u"AccountID", 0},
        {u"", 0},
    };
    return columns;
}

// Two decimals serve as the fallback when there is no main window to give a format.
CString PriceFormat()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strPriceFormat : CString(u"%.02f");
}

} // namespace

// ---- the grid of the view ----

void CAccProfitDlg::SetupGridColumns()
{
    m_frame.SetUpGrid(m_nViewMode == 2 ? DetailColumns() : SummaryColumns());
}

void CAccProfitDlg::SetupCellTypes()
{
    ReportCellTypes types;
    types.symbol = true;
    if (m_nViewMode == 2) {
        types.moneyFirst = types.moneyLast = kColAmount;
        m_frame.SetCellTypes(types);
        // Joins 5 - 1 + 1 = 5 cells of the totals row, from the date to the item, and leaves the
        // amount in column 6 on its own.
        if (const HWND hGrid = Grid())
            SSAddCellSpan(hGrid, kColDate, reportframe::kTotalsRow, kColDetailItem - kColDate + 1, 1);
        return;
    }
    // Only the rows given 明细 explicitly show it.
    types.moneyFirst = kColIn;
    // Columns 3 to 5, income, expense and balance, are the money columns of the summary.
    types.moneyLast = kColBalance;
    types.limit = 1e12;
    types.centredCol = kColAction;
    m_frame.SetCellTypes(types);
}

// ---- the query ----

void CAccProfitDlg::OnStatistics()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The pickers have to be read into the frame first, because the two texts passed below come
    // from there.
    UpdateData(TRUE);
    // The grid is hidden while it is filled, so the rows do not appear one by one. QueryReport has
    // several early returns; showing the grid again out here covers them all.
    const HWND hGrid = Grid();
    ::ShowWindow(hGrid, SW_HIDE);
    QueryReport(m_strCategory, m_strItem, m_frame.StartText(), m_frame.EndText());
    ::ShowWindow(hGrid, SW_SHOW);
}

void CAccProfitDlg::QueryReport(const CString& strCategory, const CString& strItem, const CString& strFrom,
                                const CString& strTo)
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // The spans and colours of the last rows go with their texts.
    SSClearAll(hGrid);
    // The clearing also takes the headers and cell types, so they are set again for the current
    // view before any row is written.
    SetupGridColumns();
    SetupCellTypes();
    // Shows the wait cursor until the method is left, including by the early returns below.
    const excelsheet::WaitCursor wait;
    CMVGetJsonData client;
    Json::Value reply;
    if (m_nViewMode == 2) {
        Json::Value record;
        // The grid keeps only the item's name, while the detail request wants its id, so the name
        // is resolved first.
        if (!client.ReadRecord(u"projects", -1, strItem, u"id", record))
            return;
        if (!client.ReportFundStatDetail(JsonInt(JsonMember(record, "id")), strFrom, strTo, reply))
            return;
        FillDetailRows(reply, strCategory, strItem);
    } else {
        // The summary covers all items of the period, so the category and item arguments are not
        // used in this branch.
        if (!client.ReportFundStat(strFrom, strTo, reply))
            return;
        FillSummaryRows(reply);
    }
    UpdateData(TRUE);
}

void CAccProfitDlg::FillSummaryRows(const Json::Value& reply)
{
    const HWND hGrid = Grid();
    const FundStat stat = ReadFundStat(reply);
    const SummaryView view = BuildSummary(stat, PriceFormat());
    // Room is made for the items plus the fixed rows before writing starts. FinishLoad later gets
    // the number of rows really written.
    m_frame.PrepareRows(static_cast<long>(stat.items.size()) + kSummaryExtraRows);
    SS_CELLTYPE button;
    // One button cell type is built once and then given to each row that needs it.
    SSSetTypeButton(hGrid, &button, SSB_PUSH | SSB_FLAT, u"明细", kWhite, kWhite, kWhite, kWhite, kButtonText);
    long nRow = reportframe::kFirstDataRow;
    for (const SummaryRow& row : view.rows) {
        SSSetData(hGrid, kColGroup, nRow, row.label);
        SSSetData(hGrid, kColItem, nRow, row.item);
        SSSetData(hGrid, kColIn, nRow, row.in);
        SSSetData(hGrid, kColOut, nRow, row.out);
        SSSetData(hGrid, kColBalance, nRow, row.balance);
        SSSetData(hGrid, kColCategory, nRow, row.category);
        SSSetData(hGrid, kColKey, nRow, row.key);
        // A group row joins its label cell with the item cell beside it, 2 columns from column 1,
        // and takes the colours of the totals. Its number is also recorded in the frame's
        // m_groupRows.
        if (row.group) {
            CUtils::SetGridRowColor(hGrid, nRow, reportframe::kTotalsBack, reportframe::kTotalsText);
            SSAddCellSpan(hGrid, kColGroup, nRow, 2, 1);
            m_frame.m_groupRows.push_back(nRow);
        }
        // Rows without this cell type show no 明细 button.
        if (row.button)
            SSSetCellType(hGrid, kColAction, nRow, &button);
        ++nRow;
    }
    SSSetData(hGrid, kColIn, reportframe::kTotalsRow, view.totalIn);
    SSSetData(hGrid, kColOut, reportframe::kTotalsRow, view.totalOut);
    // The rows below the totals row that were written; the output follows whether any figure came.
    m_frame.FinishLoad(nRow - reportframe::kFirstDataRow, m_nRememberedRow);
    m_frame.EnableOutput(view.filled);
}

// The entries show as the fund statistics show an item's records, with the category beside them.
void CAccProfitDlg::FillDetailRows(const Json::Value& reply, const CString& strCategory, const CString& strItem)
{
    const accreport::DetailView view = accreport::BuildDetailView(ReadEntries(reply, strItem), kIncomeItem,
                                                                  m_frame.MoneyFormat());
    // The drawing is shared with the fund statistics page, which works because the detail columns
    // of both pages have the same order. It returns the number of rows that FinishLoad needs.
    const long nDataRows = CAccReportDlg::ShowDetailLines(m_frame, view, strCategory);
    m_frame.FinishLoad(nDataRows, m_nRememberedRow);
}

// ---- opening a row and the way back ----

void CAccProfitDlg::OpenRow()
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    // The cell has to be read before the next line parks it on the row header, or the column would
    // be lost. The row is kept for FinishLoad, which receives it after the next query.
    SSGetActiveCell(hGrid, &nCol, &nRow);
    SSSetActiveCell(hGrid, 0, nRow);
    m_nRememberedCol = nCol;
    m_nRememberedRow = nRow;
    const bool bDetail = m_nViewMode == 2;
    CString strKey;
    // In the detail view the members must keep the item that is open. Columns 2 and 6 hold a bill
    // number and an amount there, and reading them would spoil the next 统计 or print.
    if (!bDetail && nRow >= 1) {
        m_strCategory = CUtils::GetCellText(hGrid, kColCategory, nRow);
        m_strItem = CUtils::GetCellText(hGrid, kColItem, nRow);
        strKey = CUtils::GetCellText(hGrid, kColKey, nRow);
    }
    // The decision is made from the view, the row, the item name and the hidden key. The members
    // may already have changed when the result is None or Hint.
    switch (ActionOfRow(bDetail, nRow, m_strItem, strKey)) {
    case RowAction::None:
        return;
    case RowAction::Hint:
        m_frame.ShowCellHint(kNoItemHint, kColGroup, nRow);
        return;
    case RowAction::ProfitReport:
        OpenProfitReportOfPeriod();
        return;
    case RowAction::Detail:
        EnterDetailView();
        return;
    }
}

void CAccProfitDlg::OpenProfitReportOfPeriod()
{
    // The report is another page with its own right, so nothing is opened without it.
    if (g_pMainDlg == nullptr || !g_pMainDlg->CheckRight(u"0900"))
        return;
    g_pMainDlg->OpenPageByTitle(u"利润统计报告");
    // The page is opened first and then given this page's dates, so both reports cover the same
    // period.
    g_pMainDlg->OpenProfitReport(m_frame.StartText(), m_frame.EndText());
}

void CAccProfitDlg::EnterDetailView()
{
    // The mode is set before the query because the columns, the cell types, the request and the
    // row filling all depend on it.
    m_nViewMode = 2;
    m_frame.m_btnTitle.SetWindowText(kDetailTitle);
    m_frame.m_nRowCount = 0;
    OnStatistics();
    // The button is shown before the layout runs, since its visibility changes the button row that
    // LayoutGrid places.
    m_frame.ShowBack(true);
    LayoutGrid();
}

void CAccProfitDlg::OnBack()
{
    m_frame.m_btnTitle.SetWindowText(kTitle);
    // The mode and the opened item are reset before the query, so it asks for the summary again.
    // The dates stay as they are in the pickers.
    m_nViewMode = 1;
    m_strCategory.Empty();
    m_strItem.Empty();
    ::ShowWindow(Grid(), SW_HIDE);
    SetupGridColumns();
    SetupCellTypes();
    OnStatistics();
    m_frame.ShowBack(false);
    LayoutGrid();
}

// ---- the grid's events ----

LRESULT CAccProfitDlg::OnGridDblClick(WPARAM wParam, LPARAM)
{
    // The message carries the id of the control it came from, and messages from other controls are
    // ignored.
    if (static_cast<int>(wParam) == IDC_GRID)
        OpenRow();
    return 0;
}

LRESULT CAccProfitDlg::OnGridClick(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == IDC_GRID)
        m_frame.HighlightRow();
    return 0;
}

void CAccProfitDlg::OnGridButton()
{
    // Leads to the same OpenRow as a double click, but only for the 明细 column, so both ways of
    // opening a row follow the same rules.
    m_frame.OnButtonCell(kColAction, [this] { OpenRow(); });
}
