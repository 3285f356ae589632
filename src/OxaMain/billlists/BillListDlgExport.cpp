// CBillListDlg: the export of the listed bills' item lines to a workbook, one
// sheet row per line with the bill's columns repeated.
#include "billlists/BillExportRules.h"
#include "billlists/BillListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/ExcelFiles.h"
#include "framework/ExcelSheetSave.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>


namespace {

void ShowExportMessage(const char16_t* text, int nIconKind = 96)
{
    ShowMessageBox(u"系统提示", text, nIconKind, 0);
}

const Json::Value& RowCell(const Json::Value& row, int index)
{
    static const Json::Value none;
    if (index < 0 || !row.isArray() || static_cast<Json::ArrayIndex>(index) >= row.size())
        return none;
    return row[static_cast<Json::ArrayIndex>(index)];
}

// The bill's number of its sale order; false when the order cannot be read.
bool ReadOrderCode(CMVGetJsonData& client, int nOrderId, CString& strCode)
{
    strCode.Empty();
    if (nOrderId < 1)
        return true;
    Json::Value order;
    if (!client.ReadRecord(u"sorders", nOrderId, u"", u"code", order))
        return false;
    if (!order.isNull())
        strCode = JsonText(JsonMember(order, "code"));
    return true;
}

// Titles in row 0, then one row per item line of every bill of the result set.
// False when a bill or its sale order cannot be read.
bool WriteBills(platform::kits::SheetWriter& sheet, const Json::Value& bills, const CString& strHeader, int nLayout,
                int nBillKind)
{
    CStringArray titles;
    CUtils::SplitString(strHeader, u',', titles);
    for (INT_PTR i = 0; i < titles.GetSize(); ++i)
        sheet.SetValue(0, static_cast<int>(i), titles[i].str());

    const int nIdIndex =
        CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(bills, u"flds"), u"id");
    const Json::Value& rows = JsonMember(bills, "rows");
    if (!rows.isArray())
        return true;
    billexport::CellContext ctx;
    if (g_pMainDlg != nullptr) {
        ctx.nPriceDecimals = g_pMainDlg->m_nPriceDecimals;
        ctx.nCountDecimals = g_pMainDlg->m_nCountDecimals;
    }
    CMVGetJsonData client;
    int nSheetRow = 1;
    for (const Json::Value& row : rows) {
        const int nId = JsonInt(RowCell(row, nIdIndex));
        Json::Value reply;
        const BOOL bRead = nBillKind == 1 ? client.ReadPurchaseBill(nId, reply) : client.ReadSaleBill(nId, reply);
        if (!bRead)
            return false;
        const Json::Value& bill = JsonMember(reply, "bill");
        ctx.strOrderCode.Empty();
        if (nBillKind == 2 && !ReadOrderCode(client, JsonInt(JsonMember(bill, "sorder_id")), ctx.strOrderCode))
            return false;
        const Json::Value& items = JsonMember(reply, "items");
        if (!items.isArray())
            continue;
        for (const Json::Value& line : items) {
            ctx.bHasPriceRight = g_pMainDlg != nullptr && g_pMainDlg->HasRight(u"0100");
            const std::vector<CString> cells = billexport::LineCells(nLayout, bill, line, ctx);
            for (std::size_t col = 0; col < cells.size(); ++col)
                sheet.SetValue(nSheetRow, static_cast<int>(col), cells[col].str());
            ++nSheetRow;
        }
    }
    return true;
}

} // namespace

void CBillListDlg::OnExport()
{
    ExportBills();
}

void CBillListDlg::ExportBills()
{
    ReadFilter();
    Json::Value reply;
    CMVGetJsonData client;
    if (IsSaleMode()) {
        if (!client.QuerySaleBills(m_strFromText, m_strToText, m_strSearch, reply))
            return;
    } else if (IsPurchaseMode()) {
        if (!client.QueryPurchaseBills(m_strFromText, m_strToText, m_strSearch, reply))
            return;
    } else {
        ShowExportMessage(u"单据列表类型错误", 64);
        return;
    }
    const CString strBase = billexport::BaseName(m_strMode, m_strSearch, m_strFromText, m_strToText);
    const bool bSale = IsSaleMode();
    const bool bProdCode = g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0;
    const bool bEachDiscount = g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseEachDiscount != 0;
    const int nLayout = billexport::LayoutFor(bSale, bProdCode, bEachDiscount);
    ExportBillDetailsToExcel(strBase, reply, billexport::HeaderText(nLayout), nLayout, bSale ? 2 : 1);
}

int CBillListDlg::ExportBillDetailsToExcel(CString strBaseName, Json::Value bills, CString strHeader, int nLayout,
                                           int nBillKind)
{
    CString strPath;
    const int nAnswer =
        excelfiles::AskSavePath(excelfiles::DefaultName(strBaseName, FALSE), u"请选择文件保存位置", strPath);
    if (nAnswer == IDCANCEL)
        return 0;
    if (nAnswer != IDOK || strPath.IsEmpty()) {
        ShowExportMessage(u"文件路径为空！");
        return -1;
    }

    const excelsheet::WaitCursor wait;
    platform::kits::SheetWriter sheet = excelsheet::NewSheet();
    if (!bills.isNull() && !WriteBills(sheet, bills, strHeader, nLayout, nBillKind))
        return -1;
    // The kit writes beside the path and renames over it, so an older file of
    // that name is replaced only by a complete new one; a failed save opens nothing.
    return excelsheet::SaveAndOpen(sheet, strPath);
}
