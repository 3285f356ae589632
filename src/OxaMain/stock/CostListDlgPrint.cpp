// CCostListDlg: printing and preview through the print designer, and the export
// of the grid. The print reads the filters as the controls hold them and asks
// the service again; it does not read the grid.
#include "stock/CostListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/RecordIds.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"
#include "print/ReportPrint.h"
#include "products/ProdTypeSelDlg.h"
#include "stock/StockRights.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>

// Action 2 prints and action 4 previews; OpensDesigner treats the two differently when there are
// no rows.
void CCostListDlg::OnPrint()
{
    HideCategoryTree();
    PrintReport(2);
}

void CCostListDlg::OnPreview()
{
    PrintReport(4);
}

// The dialog is filled completely before it is shown, and is not shown at all when the preparation
// fails.
void CCostListDlg::PrintReport(int nAction)
{
    CPrintDlg dlg(nullptr);
    if (PreparePrint(nAction, dlg))
        dlg.DoModal();
}

// Returns false in two cases: the data could not be read, which passes without a message here, or
// there is nothing to print, which tells the user.
bool CCostListDlg::PreparePrint(int nAction, CPrintDlg& dlg)
{
    UpdateData(TRUE);
    CString strProduct, strCategory;
    ReadFilterTexts(strProduct, strCategory);
    PrintVariableMap vars;
    int nRows = 0;
    if (!FillPrintVariables(m_productText, m_sysBll.CTime2CString(m_fromDate), m_sysBll.CTime2CString(m_toDate), vars,
                            nRows, strCategory))
        return false;
    // Printing with no rows stops here with the message, while a preview with no rows goes on and
    // opens the empty form.
    if (!costlist::OpensDesigner(nAction, nRows)) {
        ShowMessageBox(u"提示", u"没有打印内容！", 48, 0, this);
        return false;
    }
    SetUpReportPrint(dlg, u"库存统计报告", u"CostList.ndf", vars, nRows, nAction);
    return true;
}

// Gathers what the print needs in order: rights and formats, shop data, the two ids, then the
// report. The first failing request ends it with FALSE. On success nRows is the number of rows
// left after the row filters, not the size of the reply.
BOOL CCostListDlg::FillPrintVariables(CString strProduct, CString strFrom, CString strTo, PrintVariableMap& vars,
                                      int& nRows, CString strCategory)
{
    // Without a main dialog the format keeps its own defaults.
    costlist::PrintFormat format;
    if (g_pMainDlg != nullptr) {
        format.mayShowAmounts = g_pMainDlg->HasRight(stock::kRightAmounts) != FALSE;
        format.useSymbol = g_pMainDlg->m_nIsUseSymbol != 0;
        format.countFormat = g_pMainDlg->m_strCountFormat;
        format.moneyFormat = g_pMainDlg->m_strMoneyFormat;
    }
    CMVGetJsonData client;
    Json::Value shop;
    if (!client.ReadShopInfo(shop))
        return FALSE;
    int nCategoryId = 0;
    if (!records::LookUpId(client, u"ptypes", 0, strCategory, nCategoryId))
        return FALSE;
    int nProductId = 0;
    if (!records::LookUpId(client, u"products", _wtoi(m_pickedProductId.GetString()), strProduct, nProductId))
        return FALSE;
    nRows = 0;
    Json::Value reply;
    if (!client.ReportStockStat(nCategoryId, nProductId, strFrom, strTo, strProduct, reply))
        return FALSE;
    nRows =
        costlist::FillPrintVariables(shop, strFrom, strTo, reply, {m_hideZeroStock, m_hideZeroMovement}, format, vars);
    return TRUE;
}

// Works on the grid itself, so the export follows the filters and amount masking already applied
// there.
void CCostListDlg::OnExport()
{
    CUtils::ExportGridToExcelFile(Grid(), u"库存账单");
}
