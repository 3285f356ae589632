// CCostItemListDlg: the Excel export of the grid, and printing and preview
// through the print designer. Printing asks the service afresh; it does not
// read the grid.
#include "stock/CostItemListDlg.h"

#include "stock/CostItemListRules.h"
#include "stock/StockRights.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"
#include "print/ReportPrint.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>

// Exports the grid to Excel, and prints or previews the ledger from a fresh service reply. The
// export takes the cells as they are shown, while printing runs from PrintLedger through
// FillPrintVariables to SetUpDesigner and uses m_productId, m_productName and the two date
// members. The print dialog opens only when both steps succeed.
void CCostItemListDlg::OnExport()
{
    CString strTitle;
    strTitle.Format(u"库存明细_%s", m_productName.GetString());
    CUtils::ExportGridToExcelFile(Grid(), strTitle);
}

void CCostItemListDlg::OnPrint()
{
    PrintLedger(2);
}

void CCostItemListDlg::OnPreview()
{
    PrintLedger(4);
}

// The dialog object is created first because the preparation fills it; it is shown only if that
// worked.
void CCostItemListDlg::PrintLedger(int nAction)
{
    CPrintDlg dlg(nullptr);
    if (PreparePrint(nAction, dlg))
        dlg.DoModal();
}

// The variables come first, since their line count decides whether the designer is set up at all.
BOOL CCostItemListDlg::PreparePrint(int nAction, CPrintDlg& dlg)
{
    PrintVariableMap vars;
    int nRows = 0;
    if (!FillPrintVariables(vars, nRows))
        return FALSE;
    return SetUpDesigner(nAction, vars, nRows, dlg);
}

BOOL CCostItemListDlg::SetUpDesigner(int nAction, const PrintVariableMap& vars, int nRows, CPrintDlg& dlg)
{
    // Zero lines means a null ledger; one without movements still has its opening line and prints.
    // Action 2 stops here with a message, while action 4 goes on with the header values alone.
    if (nRows == 0 && nAction < 3) {
        ShowMessageBox(u"提示", u"没有打印内容！", 48, 0);
        return FALSE;
    }
    SetUpReportPrint(dlg, u"库存统计明细", u"CostListItem.ndf", vars, nRows, nAction);
    return TRUE;
}

// Returns FALSE when the shop data or the ledger cannot be read. nRows is set to 0 at once, so it
// is defined on those paths too.
BOOL CCostItemListDlg::FillPrintVariables(PrintVariableMap& vars, int& nRows)
{
    nRows = 0;
    ledger::PrintFormats formats;
    if (g_pMainDlg != nullptr) {
        formats.numbers.count = g_pMainDlg->m_strCountFormat;
        formats.numbers.price = g_pMainDlg->m_strPriceFormat;
        formats.numbers.money = g_pMainDlg->m_strMoneyFormat;
        formats.numbers.mayShowAmounts = g_pMainDlg->HasRight(stock::kRightAmounts) != FALSE;
        formats.useSymbol = g_pMainDlg->m_nIsUseSymbol != 0;
    }
    Json::Value shop;
    if (!CMVGetJsonData().ReadShopInfo(shop))
        return FALSE;
    CSysBLL sysBll;
    const CString strFrom = sysBll.CTime2CString(m_fromDate);
    const CString strTo = sysBll.CTime2CString(m_toDate);
    Json::Value reply;
    if (!CMVGetJsonData().ReportStockStatDetail(m_productId, strFrom, strTo, reply))
        return FALSE;
    // The reply goes through the same ReadLedger as the grid's.
    nRows = ledger::FillLedgerVariables(shop, strFrom, strTo, m_productName, ledger::ReadLedger(reply), formats, vars);
    return TRUE;
}
