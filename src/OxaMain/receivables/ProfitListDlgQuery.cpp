// CProfitListDlg: 统计, the report run with its look-ups and its requests, the
// summary fill and the writing of a sheet into the grid.
#include "receivables/ProfitListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/ExcelSheetSave.h"
#include "framework/RecordIds.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <algorithm>
#include <vector>

using namespace profit;

namespace {

constexpr COLORREF kGroupText = RGB(0, 0, 165);
constexpr COLORREF kHeaderBack = RGB(255, 255, 255);
constexpr COLORREF kSubtotalBack = RGB(240, 240, 240);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The ids of a category's products in the order the service gave them.
bool CategoryProducts(CMVGetJsonData& client, int nCategoryId, std::vector<int>& ids)
{
    CString strSql;
    // Only an int enters the statement, so no text from the page needs quoting here.
    strSql.Format(u"select id from products where ptype_id=%d", nCategoryId);
    Json::Value reply;
    if (!client.SelectSql(strSql, reply))
        return false;
    const ReplyColumns at(reply);
    const int nIdColumn = at(u"id");
    for (const Json::Value& row : ReplyRows(reply)) {
        // A row may be an object with an "id" member or a plain list of cells; for a list the
        // position comes from the reply's column names. A null id is left out instead of being
        // read as a number.
        const Json::Value& id = row.isObject() ? JsonMember(row, "id") : RowCell(row, nIdColumn);
        if (!id.isNull())
            ids.push_back(JsonInt(id));
    }
    return true;
}

} // namespace

// ---- 统计 ----

void CProfitListDlg::OnQuery()
{
    Statistics();
}

// The grid is hidden while it is cleared and refilled, so the partial states are not drawn. The
// inner block ends the wait cursor before the grid is shown again.
void CProfitListDlg::Statistics()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    ::ShowWindow(hGrid, SW_HIDE);
    {
        const excelsheet::WaitCursor wait;
        ReadNameBox();
        RunStatistics();
        // The flag lasts for one run. It is cleared whether or not the run succeeded, so a typed
        // name cannot widen the next request.
        m_bProductTyped = false;
    }
    // A failed run also brings the grid back; only the summary in chart mode leaves it hidden.
    if (!(m_frame.m_bChartMode && m_nLevel == kSummaryLevel))
        ::ShowWindow(hGrid, SW_SHOW);
}

// ---- the look-ups ----

bool CProfitListDlg::LookUpName(CMVGetJsonData& client, int& nPartnerId, int& nProductId)
{
    // Both ids start at 0 and stay so for an empty name, which means no filter. A false return
    // stops the run before any report is requested.
    nPartnerId = 0;
    nProductId = 0;
    if (m_strName.IsEmpty())
        return true;
    if (m_nView == kProductView) {
        if (client.GetProductIdByName(m_strName) < 1)
            return false;
        // The picked key counts only if the name still equals the one picked with it; otherwise
        // the id is 0 and the name is treated as typed.
        const int nKeyId = KeyIdFor(m_strName, m_strProductKey, m_strProductKeyName);
        // A name without a pick of its own stands for every product of that name.
        if (nKeyId <= 0)
            m_bProductTyped = true;
        return records::LookUpId(client, u"products", nKeyId, m_strName, nProductId);
    }
    const int nCustomer = client.FindCompanyByName(1, m_strName, 1);
    const int nSupplier = client.FindCompanyByName(2, m_strName, 1);
    if (nCustomer == -1 || nSupplier == -1)
        return false;
    // The name is unknown in both look-ups, so the remembered pick is forgotten as well and cannot
    // supply an id later. A hit in one of them is enough to go on.
    if (nCustomer == 0 && nSupplier == 0) {
        m_strPartnerKey.Empty();
        m_strPartnerKeyName.Empty();
        return false;
    }
    return PartnerIdFor(client, m_strName, nPartnerId);
}

// Shared by the run and the print, so both resolve a partner name in the same way.
bool CProfitListDlg::PartnerIdFor(CMVGetJsonData& client, const CString& strName, int& nPartnerId) const
{
    nPartnerId = 0;
    return records::LookUpId(client, u"companies", KeyIdFor(strName, m_strPartnerKey, m_strPartnerKeyName), strName,
                             nPartnerId);
}

bool CProfitListDlg::LookUpCategory(CMVGetJsonData& client, const CString& strCategory, int& nCategoryId)
{
    nCategoryId = 0;
    return records::LookUpId(client, u"ptypes", 0, strCategory, nCategoryId);
}

// Asks for the detail of one product after another and joins the rows into a single reply that
// ReadDetail can take like any other. A category id of 0 or less, or a category without products,
// gives true with empty rows. One failed request fails the whole, and the rows joined so far must
// not be used.
bool CProfitListDlg::CategoryDetail(CMVGetJsonData& client, int nCategoryId, const CString& strStart,
                                    const CString& strEnd, Json::Value& reply)
{
    reply = Json::Value(Json::objectValue);
    reply["rows"] = Json::Value(Json::arrayValue);
    if (nCategoryId <= 0)
        return true;
    std::vector<int> ids;
    if (!CategoryProducts(client, nCategoryId, ids))
        return false;
    for (int nId : ids) {
        // An id of 0 would ask for every product: such an id names none.
        if (nId <= 0)
            continue;
        Json::Value part;
        if (!client.ReportProductProfitDetail(nId, strStart, strEnd, part))
            return false;
        // Only an object may be indexed by a member name in JsonCpp, so another kind of value is
        // passed over before "flds" is touched.
        if (!part.isObject())
            continue;
        // The column list of the last part stands for the rows of all parts, which relies on each
        // request giving its columns in the same order.
        reply["flds"] = part["flds"];
        for (const Json::Value& row : ReplyRows(part))
            reply["rows"].append(row);
    }
    return true;
}

// ---- the run ----

bool CProfitListDlg::RunStatistics()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return false;
    UpdateData(TRUE);
    // Cleared before the look-ups and requests: an early return then leaves an empty grid and no
    // claim that it has rows.
    m_bHasRows = false;
    ClearGrid();
    SetupGrid();
    m_strCategory = CategoryFilter(BoxText(m_edCategory));
    m_strName = NameFilter(m_strName);
    const bool bProduct = m_nView == kProductView;
    const bool bDetail = m_nLevel == kDetailLevel;
    // In the partner view the category box has no say, whatever text it holds.
    const CString strCategory = bProduct ? m_strCategory : CString();

    CMVGetJsonData client;
    int nPartnerId = 0;
    int nProductId = 0;
    if (!LookUpName(client, nPartnerId, nProductId))
        return false;

    const CString strStart = m_frame.StartText();
    const CString strEnd = m_frame.EndText();
    Json::Value reply;
    ShowModeButtons(!bDetail);
    if (!bDetail) {
        if (!bProduct) {
            if (!client.ReportCustomerProfit(nPartnerId, strStart, strEnd, reply))
                return false;
        } else {
            int nCategoryId = 0;
            if (!LookUpCategory(client, strCategory, nCategoryId))
                return false;
            // A typed name sends -1 in place of the one id found; SummarySheet then keeps the rows
            // whose product name equals that text.
            if (!client.ReportProductProfit(nCategoryId, m_bProductTyped ? -1 : nProductId, strStart, strEnd, reply))
                return false;
        }
        FillSummary(reply);
    } else {
        if (!bProduct) {
            // In the product view below, a name goes before a category. With neither, id 0 asks
            // for every product; the category alone is resolved to its products by CategoryDetail.
            if (!client.ReportCustomerProfitDetail(nPartnerId, strStart, strEnd, reply))
                return false;
        } else if (!m_strName.IsEmpty() || strCategory.IsEmpty()) {
            if (!client.ReportProductProfitDetail(m_strName.IsEmpty() ? 0 : nProductId, strStart, strEnd, reply))
                return false;
        } else {
            int nCategoryId = 0;
            if (!LookUpCategory(client, strCategory, nCategoryId))
                return false;
            if (!CategoryDetail(client, nCategoryId, strStart, strEnd, reply))
                return false;
        }
        m_bHasRows = FillDetailGrid(reply);
    }

    // The rows are numbered as the sheet sized them; the output and the drawn bar follow the run.
    const long nRows = SSGetMaxRows(hGrid);
    EnableOutput(m_bHasRows);
    const bool bChart = m_frame.m_bChartMode && !bDetail;
    m_frame.ShowDrawnBar(reportframe::DrawnBarShows(bChart, m_frame.m_nVisibleRows, nRows));
    if (!bChart) {
        ::ShowWindow(hGrid, SW_SHOW);
        ::SetFocus(hGrid);
    }
    return true;
}

// ---- the summary ----

void CProfitListDlg::FillSummary(const Json::Value& reply)
{
    const std::vector<SummaryRow> rows = ReadSummary(reply);
    // Counts the rows of the reply, before a typed name drops any: 5 rows of which 2 match still
    // give 5.
    m_nSummaryRows = static_cast<int>(rows.size());
    const Sheet sheet = SummarySheet(rows, m_nView, Formats(), m_bProductTyped ? m_strName : CString());
    m_bHasRows = sheet.hasRows;
    WriteSheet(sheet);
    if (m_frame.m_bChartMode)
        ShowTopChart(m_frame.m_nTopCount, m_frame.m_nChartType);
}

// ---- writing a sheet ----

void CProfitListDlg::WriteSheet(const Sheet& sheet)
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // The rows first, once: the numbers only where the grid gained rows.
    m_nUsedRows = sheet.usedRows;
    const long nBefore = SSGetMaxRows(hGrid);
    const long nRows = reportframe::GridRowCount(m_nUsedRows, m_frame.m_nVisibleRows);
    if (nRows != nBefore) {
        SSSetMaxRows(hGrid, nRows);
        // Row r carries the number r - 1. Growing from 20 to 23 rows numbers rows 21 to 23 as 20
        // to 22; when the grid shrinks the loop does not run.
        for (long row = std::max(kFirstDataRow, nBefore + 1); row <= nRows; ++row)
            SSSetData(hGrid, 0, row, NumberText(row - 1));
    }
    m_frame.m_nRowCount = m_nUsedRows;

    const ColumnPlan plan = ColumnsOf(m_nView, m_nLevel);
    // The span starts at column 2 and ends just before the quantity: columns 2 to 3 in the product
    // view, whose quantity is in 4, and 2 to 4 in the partner view, whose quantity is in 5.
    const long nSubtotalSpan = m_nView == kProductView ? 2 : 3;
    CFont groupFont;
    bool bFont = false;
    // The font is created at the first header or subtotal and shared by the later ones, so a
    // summary, which has neither, creates none.
    const auto groupLook = [&](long nRow, COLORREF crBack) {
        if (!bFont) {
            groupFont.CreateFont(12, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
            bFont = true;
        }
        CUtils::SetGridRowColor(hGrid, nRow, crBack, kGroupText);
        SSSetFont(hGrid, SS_ALL, nRow, groupFont, FALSE);
        m_bGroupLooks = true;
    };
    // Empty cells are skipped, so old text would show through if the grid had not been cleared
    // before. The index into cells is the grid column itself, counted from 1.
    const auto write = [&](long nRow, const SheetRow& row) {
        for (long col = 1; col <= kColumnCount; ++col) {
            const CString& strCell = row.cells[static_cast<std::size_t>(col)];
            if (!strCell.IsEmpty())
                SSSetData(hGrid, col, nRow, strCell);
        }
    };
    long nRow = kFirstDataRow;
    for (const SheetRow& row : sheet.rows) {
        write(nRow, row);
        switch (row.kind) {
        case RowKind::Header:
            groupLook(nRow, kHeaderBack);
            SSAddCellSpan(hGrid, 1, nRow, kColumnCount, 1);
            break;
        case RowKind::Subtotal:
            groupLook(nRow, kSubtotalBack);
            SSAddCellSpan(hGrid, 2, nRow, nSubtotalSpan, 1);
            break;
        case RowKind::Line:
            if (row.negativeRate)
                MarkNegativeRate(plan.rate, nRow);
            break;
        }
        ++nRow;
    }
    // The totals have a fixed row of their own and do not depend on where the data rows ended.
    write(kTotalsRow, sheet.totals);
}

void CProfitListDlg::MarkNegativeRate(long nCol, long nRow)
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr || nCol <= 0)
        return;
    // The cell's present colours are read first so that its background survives; only the text
    // turns red. White and black are the starting values handed to the read.
    COLORREF crBack = RGB(255, 255, 255);
    COLORREF crText = 0;
    SSGetColor(hGrid, nCol, nRow, &crBack, &crText);
    SSSetColor(hGrid, nCol, nRow, crBack, kRed);
}
