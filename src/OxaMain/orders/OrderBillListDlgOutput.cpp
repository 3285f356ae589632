// COrderBillListDlg: the export of the listed orders' lines to a workbook, one
// sheet row per line with the order's columns repeated, and the print and
// preview of the list.
#include "orders/OrderBillListDlg.h"
#include "orders/OrderListRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/ExcelFiles.h"
#include "framework/ExcelSheetSave.h"
#include "framework/ShopPrintHeader.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>

namespace {

const Json::Value& RowCell(const Json::Value& row, int index)
{
    // The result is a reference, so the null value handed out for a cell that is not there has to
    // outlive the call, which a static does.
    static const Json::Value none;
    // The sign is tested before the cast to the unsigned array index, since a column that was not
    // found may come in as a negative index.
    if (index < 0 || !row.isArray() || static_cast<Json::ArrayIndex>(index) >= row.size())
        return none;
    return row[static_cast<Json::ArrayIndex>(index)];
}

// Titles in row 0, then one row per line of every order of the reply, in the
// reply's order. False when an order cannot be read.
bool WriteOrders(platform::kits::SheetWriter& sheet, const Json::Value& orders, const CString& strHeader, int nLayout)
{
    // The header is one comma-separated text, so a title must not hold a comma itself: it would
    // split in two and shift every title after it by a column.
    CStringArray titles;
    CUtils::SplitString(strHeader, u',', titles);
    for (INT_PTR i = 0; i < titles.GetSize(); ++i)
        sheet.SetValue(0, static_cast<int>(i), titles[i].str());

    const Json::Value& rows = JsonMember(orders, "rows");
    // A reply without a rows array is not a failure: the sheet keeps its titles, and the caller
    // goes on to save it.
    if (!rows.isArray())
        return true;
    // The rows are bare arrays without names, so the place of the id is looked up once in the
    // joined field names and used for each row.
    const int nIdIndex = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(orders, u"flds"), u"id");
    const int nDecimals = g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
    CMVGetJsonData client;
    int nSheetRow = 1;
    for (const Json::Value& row : rows) {
        Json::Value reply;
        // The list reply serves only for the ids here. Each order is read again on its own, so a
        // long list costs one read per order, and the first failed read ends the export.
        if (!client.ReadSaleOrder(JsonInt(RowCell(row, nIdIndex)), reply))
            return false;
        const Json::Value& items = JsonMember(reply, "items");
        if (!items.isArray())
            continue;
        const Json::Value& bill = JsonMember(reply, "bill");
        for (const Json::Value& item : items) {
            const std::vector<CString> cells = orderlist::ExportCells(nLayout, bill, item, nDecimals);
            for (std::size_t col = 0; col < cells.size(); ++col)
                sheet.SetValue(nSheetRow, static_cast<int>(col), cells[col].str());
            // The counter runs on across orders and moves only for a written line. An order with
            // two lines fills sheet rows 1 and 2, and the next one with three fills 3 to 5.
            ++nSheetRow;
        }
    }
    return true;
}

} // namespace

// The orders are queried afresh with the filters as they stand now, not taken from the grid. A
// failed query returns before a path is asked for.
void COrderBillListDlg::ExportOrders()
{
    HidePopups();
    ReadFilters();
    const CString strBase = orderlist::ExportBaseName(m_strBillType, m_strSearch, m_strFrom, m_strTo);
    Json::Value reply;
    CMVGetJsonData client;
    if (!client.QuerySaleOrders(m_strFrom, m_strTo, m_strSearch, m_nStateFilter, reply))
        return;
    // The same layout number picks the titles and, in WriteOrders, the cells under them, so both
    // must get this one value or the columns no longer match.
    const int nLayout = orderlist::ExportLayout(g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0);
    WriteOrdersToExcel(strBase, orderlist::ExportHeader(nLayout), nLayout, reply);
}

// Gives 0 when the user cancels, -1 when there is no path or an order cannot be read, and
// otherwise the result of SaveAndOpen. The path is asked first, so a cancel costs no order reads.
int COrderBillListDlg::WriteOrdersToExcel(CString strBaseName, CString strHeader, int nLayout,
                                          const Json::Value& orders)
{
    CString strPath;
    const int nAnswer =
        excelfiles::AskSavePath(excelfiles::DefaultName(strBaseName, FALSE), u"请选择文件保存位置", strPath);
    if (nAnswer == IDCANCEL)
        return 0;
    if (nAnswer != IDOK || strPath.IsEmpty()) {
        ShowMessageBox(u"系统提示", u"文件路径为空！", 96, 0);
        return -1;
    }

    const excelsheet::WaitCursor wait;
    platform::kits::SheetWriter sheet = excelsheet::NewSheet();
    // Nothing has been saved at this point, so an order that cannot be read leaves no half-filled
    // workbook behind.
    if (!WriteOrders(sheet, orders, strHeader, nLayout))
        return -1;
    // Written beside the path and renamed over it: a failed save leaves an older
    // file of the name as it was and opens nothing.
    return excelsheet::SaveAndOpen(sheet, strPath);
}

void COrderBillListDlg::PrintList(int nAction)
{
    HidePopups();
    ReadFilters();
    PrintVariableMap vars;
    int nEntries = 0;
    // FillPrintVariables also succeeds on an empty list, so the count is tested as well and no
    // print dialog opens without orders.
    if (!FillPrintVariables(m_strFrom, m_strTo, vars, nEntries) || nEntries <= 0)
        return;
    CPrintDlg dlg(nullptr);
    dlg.m_copies = 1;
    dlg.m_entryCount = nEntries;
    dlg.m_noteTypeName = u"销售订单列表";
    dlg.m_printVars = vars;
    dlg.m_noteFileName = u"SaleOrderBillList.ndf";
    dlg.m_startMode = nAction;
    dlg.m_title = u"销售订单列表打印";
    dlg.DoModal();
}

// Values of the whole list go in under the record "-1", those of the orders under "1", "2" and so
// on, counted by nEntries.
BOOL COrderBillListDlg::FillPrintVariables(const CString& strFrom, const CString& strTo, PrintVariableMap& vars,
                                           int& nEntries)
{
    nEntries = 0;
    // Only the two amounts in the order rows follow this switch; the sums below are passed as
    // varMoneyfloat in either case.
    const CString strMoneyType =
        g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseSymbol != 0 ? u"varMoneyfloat" : u"varchar";
    if (!ReadShopPrintHeader(vars))
        return FALSE;
    CMVGetJsonData::SetPrintVariable(u"-1", u"StartDate", strFrom, u"varchar", vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"EndDate", strTo, u"varchar", vars);

    using namespace orderlistcol;
    const int nMoney = g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
    const HWND hGrid = ListGrid();
    const long nRows = SSGetMaxRows(hGrid);
    double dBillSum = 0;
    double dGetSum = 0;
    // The list ends at the first row without an order; an order without a
    // customer name is still one of the list.
    for (long nRow = 1; nRow <= nRows; ++nRow) {
        if (CUtils::GetCellText(hGrid, kId, nRow).IsEmpty())
            break;
        ++nEntries;
        CString strRow;
        strRow.Format(u"%d", nEntries);
        const auto put = [&](const char16_t* name, const CString& value, const CString& type) {
            CMVGetJsonData::SetPrintVariable(strRow, name, value, type, vars);
        };
        const CString strBill = CUtils::GetCellFloatText(hGrid, kAmount, nRow, nMoney);
        const CString strGet = CUtils::GetCellFloatText(hGrid, kDeposit, nRow, nMoney);
        put(u"RowNo", strRow, u"varchar");
        put(u"BillDate", CUtils::GetCellText(hGrid, kDate, nRow), u"varchar");
        put(u"BillCode", CUtils::GetCellText(hGrid, kCode, nRow), u"varchar");
        put(u"CompanyName", CUtils::GetCellText(hGrid, kPartner, nRow), u"varchar");
        put(u"BillStatus", CUtils::GetCellText(hGrid, kStateText, nRow), u"varchar");
        put(u"BillAmount", strBill, strMoneyType);
        put(u"GetAmount", strGet, strMoneyType);
        put(u"Remark", CUtils::GetCellText(hGrid, kRemark, nRow), u"varchar");
        put(u"SettleAcct", CUtils::GetCellText(hGrid, kPartnerId, nRow), u"varchar");
        // The sums add the printed texts, not the raw values, so the total agrees with the rows
        // above it. With two decimals, two amounts of 10.004 print as 10.00 and add up to 20.
        // _wtof stops at the first character that is not part of a number, so these texts must
        // carry no thousands separators.
        dBillSum += _wtof(strBill.GetString());
        dGetSum += _wtof(strGet.GetString());
    }

    // The format is applied to a double, so the configured text must hold exactly one
    // floating-point conversion, like the fallback used without a main window.
    const CString strFormat = g_pMainDlg != nullptr ? g_pMainDlg->m_strMoneyFormat : CString(u"%.02f");
    CString strSum;
    strSum.Format(strFormat, dBillSum);
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumInAmount", strSum, u"varMoneyfloat", vars);
    strSum.Format(strFormat, dGetSum);
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumGetAmount", strSum, u"varMoneyfloat", vars);
    return TRUE;
}
