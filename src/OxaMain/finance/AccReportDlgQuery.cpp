// CAccReportDlg: the query, the grid of the totals and of the detail view with
// their rows and totals, the grid's events, the drill-down into an item and the
// way back.
#include "finance/AccReportDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "finance/AccReportRules.h"
#include "framework/ExcelSheetSave.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

#include <vector>

namespace {

using D = CAccReportDlg;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kButtonText = RGB(51, 80, 111);
constexpr double kMoneyLimit = 1e15;

// The order of the entries must agree with the kCol constants, since the rows are written by
// column number. The list is built on the first call and lives on, so the returned reference stays
// valid.
const std::vector<ReportColumn>& TotalsColumns()
{
    static const std::vector<ReportColumn> columns = {
        {u"行号", 0.06}, {u"收支项目", -1}, {u"收入", 0.15}, {u"支出", 0.15}, {u"结余", 0}, {u"AccType", 0},
        {u"", 0},       {u"", 0},         {u"", 0},        {u"", 0},        {u"操作", 0.06},
    };
    return columns;
}

const std::vector<ReportColumn>& DetailColumns()
{
    static const std::vector<ReportColumn> columns = {
        {u"行号", 0.06},   {u"业务日期", 0.1},    {u"业务编号", 0.12},   {u"摘要", 0.15},
        {u"往来单位", -1}, {u"收支项目", 0.15},   {u"金额", 0.2},        {u"ProjectType", 0},
        {u"AccountType", 0}, {u"AccountID", 0},   {u"", 0},
    };
    return columns;
}

} // namespace

// ---- the grid of the view ----

void CAccReportDlg::SetUpView()
{
    const bool bDetail = m_nMode == 2;
    // Columns come before cell types, and both depend on m_nMode: 2 is the detail view, any other
    // value the totals.
    m_frame.SetUpGrid(bDetail ? DetailColumns() : TotalsColumns());
    ReportCellTypes types;
    types.limit = kMoneyLimit;
    if (bDetail) {
        types.moneyFirst = types.moneyLast = kColAmount;
        m_frame.SetCellTypes(types);
        // Joins the cells of row 1 from the date to the item into one. Both end columns count,
        // hence the + 1: 业务日期 to 收支项目 is five columns.
        if (const HWND hGrid = Grid())
            SSAddCellSpan(hGrid, kColDate, 1, kColDetailItem - kColDate + 1, 1);
    } else {
        types.moneyFirst = kColIn;
        types.moneyLast = kColBalance;
        types.centredCol = kColAction;
        m_frame.SetCellTypes(types);
    }
}

// ---- the query ----

bool CAccReportDlg::LookUpItem(CMVGetJsonData& client, int nPickedId, const CString& strItem, int& nId, int& nKind)
{
    // Set before any return, so the caller never sees values left from an earlier lookup.
    nId = -1;
    nKind = 0;
    if (strItem.IsEmpty())
        return true;
    Json::Value record;
    if (!client.ReadRecord(u"projects", nPickedId, strItem, u"id,tye", record))
        return false;
    const Json::Value& id = JsonMember(record, "id");
    if (!id.isNull()) {
        nId = JsonInt(id);
        nKind = JsonInt(JsonMember(record, "tye"));
    }
    return true;
}

void CAccReportDlg::OnQuery()
{
    QueryReport();
}

// Runs the current view's query from the texts in the controls. Callers that change the filters or
// m_nMode must do so first, because both are read afresh here.
void CAccReportDlg::QueryReport()
{
    // UpdateData and the control calls below need a created window.
    if (GetSafeHwnd() == nullptr)
        return;
    UpdateData(TRUE);
    m_edKind.GetWindowText(m_strKind);
    m_edItem.GetWindowText(m_strItem);
    // The grid is hidden while it is rebuilt. The result of LoadReport is not looked at, so the
    // grid comes back after a failed load too; in chart mode it stays hidden.
    const HWND hGrid = Grid();
    ::ShowWindow(hGrid, SW_HIDE);
    LoadReport(KindText(), ItemText());
    if (!m_frame.m_bChartMode)
        ::ShowWindow(hGrid, SW_SHOW);
}

// Sets up the grid, resolves the item, asks the service and fills the rows. The two requests take
// the same arguments and differ only in the reply they give, which FillRows reads according to the
// same m_nMode.
bool CAccReportDlg::LoadReport(const CString& strKind, const CString& strItem)
{
    // Done before the requests, so a failed one returns with the view's columns in place but no
    // rows filled by this load.
    SetUpView();
    const int nKind = accreport::KindCode(strKind);
    const excelsheet::WaitCursor wait;
    CMVGetJsonData client;
    int nItemId = -1;
    int nItemKind = 0;
    // _wtoi gives 0 for an empty text, the same value the print and the chart pass when they look
    // up by name alone.
    if (!LookUpItem(client, _wtoi(m_strPickedItemId.GetString()), strItem, nItemId, nItemKind))
        return false;
    Json::Value reply;
    const CString strFrom = m_frame.StartText();
    const CString strTo = m_frame.EndText();
    const BOOL bOk = m_nMode == 2 ? client.ReportInOutStatDetail(nKind, nItemId, strFrom, strTo, reply)
                                  : client.ReportInOutStat(nKind, nItemId, strFrom, strTo, reply);
    if (!bOk)
        return false;
    // An item of kind 2 queried under 全部 is counted as an expense, as its own kind goes before the
    // filter. The totals view does not use this value.
    FillRows(reply, accreport::DetailKind(nItemKind, strKind));
    return true;
}

// Writes the reply into the grid for the current mode, then redraws the chart if it is showing.
// nDataRows counts the records without the totals row, in both branches.
void CAccReportDlg::FillRows(const Json::Value& reply, int nDetailKind)
{
    const HWND hGrid = Grid();
    const CString strFormat = m_frame.MoneyFormat();
    long nDataRows = 0;
    if (m_nMode == 2) {
        nDataRows = ShowDetailLines(
            m_frame, accreport::BuildDetailView(accreport::ReadMovements(reply), nDetailKind, strFormat));
    } else {
        const std::vector<accreport::ItemTotal> items = accreport::ReadItemTotals(reply);
        const accreport::TotalsView view = accreport::BuildTotalsView(items, strFormat);
        nDataRows = static_cast<long>(view.lines.size());
        // One row more than the data, for the totals: three items need four rows.
        m_frame.PrepareRows(nDataRows + 1);
        SS_CELLTYPE button;
        // One button description is prepared before the loop and applied to the action cell of
        // each line.
        SSSetTypeButton(hGrid, &button, SSB_PUSH | SSB_FLAT, u"明细", kWhite, kWhite, kWhite, kWhite, kButtonText);
        long nRow = reportframe::kFirstDataRow;
        for (const accreport::TotalsLine& line : view.lines) {
            SSSetData(hGrid, kColItem, nRow, line.name);
            SSSetData(hGrid, kColIn, nRow, line.in);
            SSSetData(hGrid, kColOut, nRow, line.out);
            SSSetData(hGrid, kColBalance, nRow, line.balance);
            SSSetData(hGrid, kColItemId, nRow, line.id);
            SSSetCellType(hGrid, kColAction, nRow, &button);
            ++nRow;
        }
        SSSetData(hGrid, kColIn, reportframe::kTotalsRow, view.in);
        SSSetData(hGrid, kColOut, reportframe::kTotalsRow, view.out);
        SSSetData(hGrid, kColBalance, reportframe::kTotalsRow, view.balance);
    }
    // Must be set before DrawChart, which limits the number of entries by it and hides the chart
    // when it is 0.
    m_nSummaryRows = static_cast<int>(nDataRows);
    if (m_nMode == 1 && m_frame.m_bChartMode)
        DrawChart();
    // Receives the row remembered by OnDrillDown, so that the totals can return to it after
    // OnBack.
    m_frame.FinishLoad(nDataRows, m_nDrillRow);
}

// Works on the frame it is handed and takes the grid from there, not from the dialog. The returned
// count leaves out the totals row, although PrepareRows is asked for one more.
long CAccReportDlg::ShowDetailLines(CReportFrame& frame, const accreport::DetailView& view,
                                    const CString& strKind)
{
    const HWND hGrid = frame.Grid();
    const long nLines = static_cast<long>(view.lines.size());
    frame.PrepareRows(nLines + 1);
    long nRow = reportframe::kFirstDataRow;
    for (const accreport::DetailLine& line : view.lines) {
        SSSetData(hGrid, kColDate, nRow, line.date);
        SSSetData(hGrid, kColCode, nRow, line.code);
        SSSetData(hGrid, kColRemark, nRow, line.remark);
        SSSetData(hGrid, kColCompany, nRow, line.company);
        SSSetData(hGrid, kColDetailItem, nRow, line.item);
        SSSetData(hGrid, kColAmount, nRow, line.amount);
        // The hidden kind column is written only when the caller supplies a text.
        if (!strKind.IsEmpty())
            SSSetData(hGrid, kColDetailKind, nRow, strKind);
        ++nRow;
    }
    SSSetData(hGrid, kColAmount, reportframe::kTotalsRow, view.total);
    return nLines;
}

// ---- the drill-down and the way back ----

void CAccReportDlg::OnDrillDown()
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    m_strPickedItemId = CUtils::GetCellText(hGrid, kColItemId, nRow);
    SSSetActiveCell(hGrid, 0, nRow);
    // Kept in the dialog because the way back reloads the totals and needs the row again.
    m_nDrillRow = nRow;
    // The detail view has no deeper level, and rows below 1 hold no record.
    if (m_nMode == 2 || nRow < 1)
        return;
    const CString strItem = CUtils::GetCellText(hGrid, kColItem, nRow);
    // An empty line or the one marked 合计 stands for no single item, so the user gets a hint and
    // the mode stays as it is.
    if (strItem.IsEmpty() || strItem == u"合计") {
        m_frame.ShowCellHint(u"请选择一条有效数据！", kColItem, nRow);
        return;
    }
    // A line without a kind is every kind: the box shows so, as at the opening (an emptied box keeps no cue).
    const CString strKind = CUtils::GetCellText(hGrid, kColKind, nRow);
    m_edKind.SetWindowText(strKind.IsEmpty() ? CString(accreport::kAllKinds) : strKind);
    m_edItem.SetWindowText(strItem);
    // Has to change before QueryReport, since the columns, the request and the row layout are all
    // chosen by it.
    m_nMode = 2;
    m_frame.ShowModeButtons(false);
    m_frame.m_btnTitle.SetWindowText(u"资金统计报告明细");
    m_frame.m_nRowCount = 0;
    QueryReport();
    m_frame.ShowBack(true);
    m_frame.LayOut();
}

// Returns to the totals over every kind and item. The boxes are reset to the placeholders, so
// filters entered before the drill-down are not restored.
void CAccReportDlg::OnBack()
{
    m_frame.m_btnTitle.SetWindowText(u"资金统计报告");
    m_nMode = 1;
    m_edKind.SetWindowText(accreport::kAllKinds);
    m_edItem.SetWindowText(accreport::kAllItems);
    ShowModeButtonsForKind();
    m_frame.ShowBack(false);
    // Laid out before the load, so the load's return to the drilled row stands.
    m_frame.LayOut();
    QueryReport();
}

// ---- the grid's events ----

LRESULT CAccReportDlg::OnGridDblClick(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == IDC_GRID)
        OnDrillDown();
    return 0;
}

LRESULT CAccReportDlg::OnGridSelect(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == IDC_GRID)
        m_frame.HighlightRow();
    return 0;
}

void CAccReportDlg::OnGridButton()
{
    // The button in the action column leads to the same drill-down as a double click, with the
    // same checks.
    m_frame.OnButtonCell(kColAction, [this] { OnDrillDown(); });
}
