// CSellerList: printing and previewing through the print designer, and the
// export to a workbook. Both ask the service again with the salesperson edit's
// text and the period as last read from the pickers.
#include "billlists/SellerList.h"

#include "client/MVGetJsonData.h"
#include "framework/ExcelFiles.h"
#include "framework/ExcelSheetSave.h"
#include "print/PrintDlg.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

namespace {

// Two decimals when there is no main window. Only the export uses this; printing formats with
// m_strMoneyFormat.
int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

} // namespace

void CSellerList::OnPrint()
{
    PrintReport(2);
}

void CSellerList::OnPreview()
{
    PrintReport(4);
}

void CSellerList::PrintReport(int nStartMode)
{
    // Created before the requests because FillPrintVariables writes straight into its m_printVars.
    // It is dropped unopened when a request fails or there are no lines.
    CPrintDlg dlg(nullptr);
    int nRows = 0;
    if (!FillPrintVariables(FromText(), ToText(), SalesmanText(), dlg.m_printVars, nRows))
        return;
    dlg.m_noteFileName = u"SellerList.ndf";
    if (nRows == 0)
        return;
    dlg.m_entryCount = nRows;
    dlg.m_copies = 1;
    dlg.m_noteTypeName = u"营业员销售统计";
    dlg.m_startMode = nStartMode;
    dlg.m_title = u"营业员销售统计打印";
    dlg.DoModal();
}

BOOL CSellerList::FillPrintVariables(const CString& strFrom, const CString& strTo, const CString& strName,
                                     PrintVariableMap& vars, int& nRows)
{
    // Zeroed first so that each early return leaves no stale count with the caller.
    nRows = 0;
    CMVGetJsonData client;
    Json::Value shop;
    if (!client.ReadShopInfo(shop))
        return FALSE;
    // The printing variant fetches the operators even for an empty name, so a failed query stops
    // the print there, while the export goes on with id 0.
    const sellerlist::Salesperson who = ResolveSalesperson(strName, true);
    if (who.found == sellerlist::Found::Unknown)
        ShowUnknownSalesperson();
    // Found::Failed ends here without the unknown-salesperson notice, which would be wrong for a
    // request that did not get through.
    if (who.found != sellerlist::Found::Operator)
        return FALSE;
    Json::Value reply;
    if (!client.ReportSalesmanStat(who.userId, strFrom, strTo, reply))
        return FALSE;

    // Holds only a pointer to the local shop, so it must not outlive this call.
    sellerlist::PrintContext ctx;
    ctx.pShop = &shop;
    ctx.strName = strName;
    ctx.strFrom = strFrom;
    ctx.strTo = strTo;
    if (g_pMainDlg != nullptr) {
        ctx.bUseSymbol = g_pMainDlg->m_nIsUseSymbol != 0;
        ctx.strMoneyFormat = g_pMainDlg->m_strMoneyFormat;
    }
    // A null reply yields no lines and a count of 0, still with TRUE; PrintReport then stops
    // without opening the dialog.
    nRows = sellerlist::FillPrintVariables(ctx, sellerlist::ReadLines(reply), vars);
    return TRUE;
}

// ---- the export ----

void CSellerList::OnExport()
{
    // Read once up front, so the query and the file title speak of the same name and period.
    const CString strName = SalesmanText();
    const CString strFrom = FromText();
    const CString strTo = ToText();
    const sellerlist::Salesperson who = ResolveSalesperson(strName, false);
    if (who.found == sellerlist::Found::Unknown)
        ShowUnknownSalesperson();
    if (who.found != sellerlist::Found::Operator)
        return;
    Json::Value reply;
    if (!CMVGetJsonData().ReportSalesmanStat(who.userId, strFrom, strTo, reply))
        return;
    // The titles are split at the commas and must keep the order in which WriteWorkbook writes
    // columns 0 to 3.
    ExportToExcel(sellerlist::ExportTitle(strName, strFrom, strTo), reply, u"营业员,销售金额,折扣金额,实际销售金额");
}

int CSellerList::ExportToExcel(CString strTitle, const Json::Value& reply, CString strColumnTitles)
{
    CString strPath;
    const int nAnswer =
        excelfiles::AskSavePath(excelfiles::DefaultName(strTitle, FALSE), u"请选择文件保存位置", strPath);
    // Cancelling is an ordinary outcome and stays silent; any other answer without a usable path
    // gets the message.
    if (nAnswer == IDCANCEL)
        return 0;
    if (nAnswer != IDOK || strPath.IsEmpty()) {
        ShowMessageBox(u"系统提示", u"文件路径为空！", 96, 0);
        return -1;
    }
    // Lives until the function returns, so it spans saving and opening too.
    const excelsheet::WaitCursor wait;
    platform::kits::SheetWriter sheet = excelsheet::NewSheet();
    sellerlist::WriteWorkbook(sheet, reply, strColumnTitles, MoneyDecimals());
    // The kit replaces an older file of the name only with a complete new one.
    return excelsheet::SaveAndOpen(sheet, strPath);
}
