// CDlgPrewarinList: the Excel export of the grid, and printing and preview
// through the print designer. Printing asks the service afresh.
#include "stock/DlgPrewarinList.h"

#include "stock/PrewarinListRules.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"
#include "print/ReportPrint.h"

void CDlgPrewarinList::OnExport()
{
    CUtils::ExportGridToExcelFile(Grid(), u"库存预警报告");
}

void CDlgPrewarinList::OnPrint()
{
    PrintReport(2);
}

void CDlgPrewarinList::OnPreview()
{
    PrintReport(4);
}

void CDlgPrewarinList::PrintReport(int nMode)
{
    CPrintDlg dlg(nullptr);
    if (PreparePrint(nMode, dlg))
        dlg.DoModal();
}

// With no warnings neither print nor preview opens, without a notice.
BOOL CDlgPrewarinList::PreparePrint(int nMode, CPrintDlg& dlg)
{
    PrintVariableMap vars;
    int nRows = 0;
    if (!FillPrintVariables(vars, nRows) || nRows <= 0)
        return FALSE;
    SetUpReportPrint(dlg, u"库存预警报告", u"StockWarning.ndf", vars, nRows, nMode);
    return TRUE;
}

BOOL CDlgPrewarinList::FillPrintVariables(PrintVariableMap& vars, int& nRows)
{
    nRows = 0;
    Json::Value shop;
    if (!CMVGetJsonData().ReadShopInfo(shop))
        return FALSE;
    Json::Value reply;
    if (!CMVGetJsonData().ReportStockAlarm(m_filter, reply))
        return FALSE;
    const CString strCount = g_pMainDlg != nullptr ? g_pMainDlg->m_strCountFormat : CString(u"%.02f");
    nRows = prewarn::FillWarningVariables(shop, prewarn::ReadWarnings(reply), strCount, vars);
    return TRUE;
}
