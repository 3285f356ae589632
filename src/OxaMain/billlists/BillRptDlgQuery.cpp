// CBillRptDlg: the run of 统计, the grid of products with its total and
// discount lines, the highlight and the requests for the detail page.
#include "billlists/BillRptDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/SuperLog.h>

namespace {

constexpr COLORREF kDiscountBack = 0xF0F0F0;
constexpr COLORREF kDiscountText = 0xA50000;
constexpr COLORREF kHeaderFace = 0xF0F0F0;
constexpr COLORREF kHeaderText = 0x3C3C3C;

// The three decimals helpers fall back to 2 places when there is no main dialog to hold the
// settings.
int CountDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nCountDecimals : 2;
}

int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

int PriceDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
}

// Row 1 is the total line, so numbering starts one row later: grid row 2 shows 1, row 17 shows 16.
CString RowNumber(long nRow)
{
    CString text;
    text.Format(u"%ld", nRow - 1);
    return text;
}

} // namespace

// Partner text and dates are the copies RunReport stored, so detail requests and the export title
// follow the report on screen and not later edits in the controls.
billrpt::StatQuery CBillRptDlg::ReportQuery() const
{
    return {m_strReportPartner, m_strReportFrom, m_strReportTo, m_strPartnerId};
}

// Depends on m_nWidthBase, which FillGrid sets beforehand, and on the current row count, so it has
// to run again whenever rows were added.
void CBillRptDlg::LayoutColumns()
{
    const HWND hGrid = Grid();
    // Some width is held back only when the grid has more rows than fit: with 16 visible rows, 16
    // rows reserve nothing and 17 reserve 16.
    const int nReserve = SSGetMaxRows(hGrid) > m_nVisibleRows ? 16 : 0;
    CUtils::SetColumnWidthsByShareEx(hGrid, m_nWidthBase, static_cast<int>(m_columns.shares.size()),
                                     m_columns.shares.data(), nReserve);
    for (long col = 0; col <= m_columns.last; ++col)
        SSSetData(hGrid, col, 0, m_columns.headers[static_cast<std::size_t>(col)]);
    // Every row below the total line is numbered, the padding included.
    const long nRows = SSGetMaxRows(hGrid);
    for (long row = 2; row <= nRows; ++row)
        SSSetData(hGrid, 0, row, RowNumber(row));
}

// All four outputs work from a finished report, so they are switched together; RunReport passes
// whether the report has product rows.
void CBillRptDlg::EnableOutput(bool bEnable)
{
    for (CWnd* pButton : {static_cast<CWnd*>(&m_btnPrint), static_cast<CWnd*>(&m_btnPreview),
                          static_cast<CWnd*>(&m_btnExport), static_cast<CWnd*>(&m_btnExpand)})
        pButton->EnableWindow(bEnable ? TRUE : FALSE);
}

// A reload starts from a plain grid: no spans, row colours, row buttons or
// tags of the previous report stay behind.
void CBillRptDlg::ClearReport()
{
    const HWND hGrid = Grid();
    // The old row count is taken before the grid shrinks, so the resets below also reach the rows
    // that are about to be cut off.
    const long nRows = SSGetMaxRows(hGrid);
    SSClearDataRange(hGrid, 1, 1, m_columns.last, nRows);
    // The discount line moves with the number of products, so its span can only be found through
    // the remembered row. This must happen before m_nDiscountRow is zeroed below.
    if (m_nDiscountRow > 1) {
        SSRemoveCellSpan(hGrid, 1, m_nDiscountRow);
        // Its row number goes back to the header column's face.
        SSSetColor(hGrid, 0, m_nDiscountRow, kHeaderFace, kHeaderText);
    }
    SSRemoveCellSpan(hGrid, 1, 1);
    SSSetColorRange(hGrid, 1, 1, m_columns.last, nRows, m_crNormalBack, m_crNormalText);
    // Static text replaces the row buttons in the action column, so an empty row offers nothing to
    // press.
    SSSetTypeStaticText(hGrid, &m_cellType, 73);
    SSSetCellTypeRange(hGrid, m_columns.action, 1, m_columns.action, nRows, &m_cellType);
    // Column 1 tags carry the detail requests. OnGridButton judges a row by its tag alone, so a
    // tag left behind could still send a request of the previous report.
    for (long row = 1; row <= nRows; ++row)
        SSSetCellTag(hGrid, 1, row, u"");
    if (nRows > m_nVisibleRows)
        SSSetMaxRows(hGrid, m_nVisibleRows);
    m_nDiscountRow = 0;
    m_nHighlightRow = 0;
    m_bHasRows = false;
}

// Whether a partner of either type matches the text; false when a request failed.
bool CBillRptDlg::PartnerExists(const CString& strPartner, bool& bFound)
{
    bFound = false;
    CMVGetJsonData client;
    for (int nType : {1, 2}) {
        Json::Value reply;
        if (!client.QueryCompanies(nType, strPartner, u"id", reply))
            return false;
        // The position of the id is looked up by name in each reply, so the two partner types may
        // order their fields differently. A row counts as a match only when its id is above zero.
        const int id = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), u"id");
        for (const Json::Value& cells : ReplyRows(reply))
            if (JsonInt(RowCell(cells, id)) > 0)
                bFound = true;
    }
    return true;
}

void CBillRptDlg::OnRun()
{
    HidePopups();
    RunReport();
}

// Stores the filter, empties the grid, checks the partner, then queries and fills. Since the grid
// is cleared before the first request, a failure leaves it empty and not showing figures of
// another filter.
void CBillRptDlg::RunReport()
{
    if (GetSafeHwnd() == nullptr)
        return;
    UpdateData(TRUE);
    CString strPartner;
    m_editPartner.GetWindowText(strPartner);
    CMVGetJsonData::CleanInputText(strPartner);
    // The cue text shown in an empty field must not be searched for as a name; an empty partner
    // means no partner filter and skips the existence check.
    m_strReportPartner = billrpt::IsNoPartnerText(strPartner, m_strCue) ? CString() : strPartner;
    m_strReportFrom = m_tmFrom.Format(u"%Y-%m-%d");
    m_strReportTo = m_tmTo.Format(u"%Y-%m-%d");
    ClearReport();

    if (!m_strReportPartner.IsEmpty()) {
        bool bFound = false;
        if (!PartnerExists(m_strReportPartner, bFound))
            return;
        if (!bFound) {
            ClearReport();
            m_strPartnerId.Empty();
            return;
        }
    }
    // In a mode other than sales or purchase the reply stays null; FillGrid then returns at once
    // and the outputs are disabled, because ClearReport has reset m_bHasRows.
    Json::Value reply;
    if (IsSaleMode() || IsPurchaseMode()) {
        if (!billrpt::QueryReport(m_strMode, ReportQuery(), reply))
            return;
    }
    FillGrid(reply);
    EnableOutput(m_bHasRows);
    // Row 2 is the first product line, just below the total.
    SSSetActiveCell(Grid(), 0, 2);
}

// Builds the grid from the top: total in row 1, products from row 2, the discount line right after
// the last product. Twenty products fill rows 2 to 21 and put the discount in row 22. A null reply
// changes nothing.
void CBillRptDlg::FillGrid(const Json::Value& reply)
{
    if (reply.isNull())
        return;
    const HWND hGrid = Grid();
    SS_CELLTYPE button;
    SSSetTypeButton(hGrid, &button, SSB_PUSH, u"明细", RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                    RGB(255, 255, 255), 0x800000);
    SSClearDataRange(hGrid, 1, 1, m_columns.last, SSGetMaxRows(hGrid));
    CRect client;
    GetClientRect(&client);
    m_nWidthBase = client.Width() - 20;
    LayoutColumns();
    m_bHasRows = false;
    m_nDiscountRow = 0;
    SSAddCellSpan(hGrid, 1, 1, m_columns.totalSpan, 1);

    const billrpt::StatReport report = billrpt::ReadReport(reply);
    const billrpt::StatQuery query = ReportQuery();
    long nRow = 2;
    // Rows are added one at a time, and only a new row needs its height set; padding rows already
    // present are reused.
    auto grow = [&](long row) {
        if (SSGetMaxRows(hGrid) < row) {
            SSSetMaxRows(hGrid, row);
            SSSetRowHeightInPixels(hGrid, row, kRowHeight);
        }
    };
    for (const billrpt::StatRow& row : report.rows) {
        m_bHasRows = true;
        grow(nRow);
        SSSetData(hGrid, 0, nRow, RowNumber(nRow));
        // A column index of 0 means this layout has no code column; column 0 itself holds the row
        // numbers.
        if (m_columns.code > 0)
            SSSetData(hGrid, m_columns.code, nRow, row.code);
        SSSetData(hGrid, m_columns.name, nRow, row.name);
        SSSetData(hGrid, m_columns.unit, nRow, row.unit);
        SSSetData(hGrid, m_columns.qty, nRow, CUtils::FormatNumber(row.qty, CountDecimals()));
        SSSetData(hGrid, m_columns.amount, nRow, CUtils::FormatNumber(row.amount, MoneyDecimals()));
        SSSetCellType(hGrid, m_columns.action, nRow, &button);
        SSSetCellTag(hGrid, m_columns.action, nRow, u"");
        // The request is built now and kept in the row's column 1 tag, where OnGridActivate and
        // OnGridButton fetch it.
        SSSetCellTag(hGrid, 1, nRow, billrpt::ProductRequest(query, row));
        ++nRow;
    }
    if (m_bHasRows) {
        grow(nRow);
        CUtils::SetGridRowColor(hGrid, nRow, kDiscountBack, kDiscountText);
        SSSetData(hGrid, 0, nRow, RowNumber(nRow));
        SSSetData(hGrid, 1, nRow, u"折扣");
        SSAddCellSpan(hGrid, 1, nRow, m_columns.discountSpan, 1);
        // Subtracting from 0.0 turns a discount of 12.5 into -12.5 and keeps a zero discount at
        // plain 0, where a unary minus would give -0.0.
        SSSetData(hGrid, m_columns.amount, nRow, CUtils::FormatNumber(0.0 - report.discount, PriceDecimals()));
        // Also marks the end of the products: OnGridActivate refuses this row and those below it,
        // and HighlightActiveRow uses it to restore the right colours.
        m_nDiscountRow = nRow;
    }
    SSSetData(hGrid, m_columns.qty, 1, CUtils::FormatNumber(report.totalQty, CountDecimals()));
    SSSetData(hGrid, m_columns.amount, 1, CUtils::FormatNumber(report.Net(), MoneyDecimals()));
    // The unit comes from the last product; the empty check is needed because back() on an empty
    // list is undefined.
    SSSetCellTag(hGrid, 1, 1, billrpt::TotalTag(query, report.rows.empty() ? CString() : report.rows.back().unit));
    // The second pass is needed because added rows can change the reserved width, and the padding
    // rows need numbers too.
    LayoutColumns();
    UpdateData(TRUE);
}

// ---- the grid ----

// The row left gets back its own colours: the discount line its grey.
void CBillRptDlg::HighlightActiveRow()
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nRow <= 0)
        return;
    const long nLast = m_columns.last;
    // The remembered row may lie beyond the end of a grid that has since shrunk, so it is checked
    // before being recoloured. Restoring comes before highlighting, so choosing the same row again
    // leaves it highlighted.
    if (m_nHighlightRow > 0 && m_nHighlightRow <= SSGetMaxRows(hGrid)) {
        const bool bDiscount = m_nHighlightRow == m_nDiscountRow && m_nDiscountRow > 0;
        SSSetColorRange(hGrid, 1, m_nHighlightRow, nLast, m_nHighlightRow, bDiscount ? kDiscountBack : m_crNormalBack,
                        bDiscount ? kDiscountText : m_crNormalText);
    }
    SSSetColorRange(hGrid, 1, nRow, nLast, nRow, m_crHighlightBack, m_crHighlightText);
    m_nHighlightRow = nRow;
}

LRESULT CBillRptDlg::OnGridSelect(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) != IDC_GRID)
        return 0;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(Grid(), &nCol, &nRow);
    // The active cell moves to the number column of the same row; HighlightActiveRow then reads
    // the row from there.
    SSSetActiveCell(Grid(), 0, nRow);
    HighlightActiveRow();
    return 0;
}

LRESULT CBillRptDlg::OnGridActivate(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) != IDC_GRID)
        return 0;
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    SSSetActiveCell(hGrid, 0, nRow);
    HighlightActiveRow();
    if (nRow < 1)
        return 0;
    const CString strTag = CUtils::GetCellTag(hGrid, 1, nRow);
    CStringArray pieces;
    // A product needs a tag of at least five pieces and a row above the discount line. With no
    // products m_nDiscountRow is 0, so every row gets the tip.
    if (CUtils::SplitString(strTag, u'|', pieces) < 5 || nRow >= m_nDiscountRow) {
        ShowCellTip(u"请选择一个货品！", 1, nRow);
        return 0;
    }
    CString strLog;
    strLog.Format(u"Row=%d,Val=%s", static_cast<int>(nRow), strTag.GetString());
    CSuperLog::WriteLog(strLog, 1, 1);
    SendDetailRequest(strTag);
    return 0;
}

void CBillRptDlg::OnGridButton()
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nCol != m_columns.action || nRow < 1)
        return;
    // The button sends the tag with the partner id appended, while a double click sends the tag as
    // it is.
    const CString strText = CUtils::GetCellTag(hGrid, 1, nRow) + u"|" + m_strPartnerId;
    CStringArray pieces;
    if (CUtils::SplitString(strText, u'|', pieces) >= 5)
        SendDetailRequest(strText);
}

void CBillRptDlg::OnExpandDetail()
{
    SendDetailRequest(billrpt::WholeReportRequest(ReportQuery()));
}

void CBillRptDlg::SendDetailRequest(const CString& strRequest)
{
    // SendMessage returns only after the parent has handled the request, so the pointer into
    // strRequest stays valid meanwhile. A posted message could outlive the string.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_PAGE_SWITCH, 1, reinterpret_cast<LPARAM>(strRequest.GetString()));
}

void CBillRptDlg::ShowCellTip(const CString& strText, long nCol, long nRow)
{
    if (m_cellTip.GetSafeHwnd() == nullptr)
        return;
    RECT cell{};
    if (!SSGetCellRect(Grid(), nCol, nRow, &cell))
        return;
    CRect grid;
    ::GetWindowRect(Grid(), &grid);
    // The cell rectangle is added to the grid's screen origin: a grid at left 100 with a cell at
    // left 40 puts the tip at x 160, and y ends 10 above the cell's bottom edge.
    CPoint point(grid.left + cell.left + 20, grid.top + cell.bottom - 10);
    m_cellTip.SetDelayTime(2, 3000);
    m_cellTip.SetCallbackHyperlink(nullptr, 0);
    m_cellTip.ShowHelpTooltip(&point, strText);
}
