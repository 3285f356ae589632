// CBillRptDlg: printing and preview through the print designer, and the
// export of the report grid. Printing asks the service again with the filter
// of the last run; it does not read the grid.
#include "billlists/BillRptDlg.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "host/MainHost.h"

void CBillRptDlg::OnPrint()
{
    PrintReport(2);
}

void CBillRptDlg::OnPreview()
{
    PrintReport(4);
}

// The mode picks the caption, title, template and the kind number that FillPrintVariables expects;
// in any other mode it returns before a request goes out.
void CBillRptDlg::PrintReport(int nAction)
{
    HidePopups();
    CString strCaption, strTitle, strTemplate;
    int nKind = 0;
    if (IsSaleMode()) {
        strCaption = u"销售统计报告打印";
        strTitle = u"销售统计报告";
        strTemplate = u"SaleBillRpt.ndf";
        nKind = 2;
    } else if (IsPurchaseMode()) {
        strCaption = u"进货统计报告打印";
        strTitle = u"进货统计报告";
        strTemplate = u"PurBillRpt.ndf";
        nKind = 1;
    } else {
        return;
    }
    PrintVariableMap vars;
    int nRows = 0;
    // A failed request and a report without products both end here, with no dialog shown.
    if (!FillPrintVariables(nKind, m_strReportPartner, m_strReportFrom, m_strReportTo, vars, nRows) || nRows == 0)
        return;
    CPrintDlg dlg(nullptr);
    dlg.m_title = strCaption;
    dlg.m_noteTypeName = strTitle;
    dlg.m_noteFileName = strTemplate;
    dlg.m_entryCount = nRows;
    dlg.m_copies = 1;
    dlg.m_startMode = nAction;
    dlg.m_printVars = vars;
    dlg.DoModal();
}

// Reads the shop data first, then the report, and stops at the first failure with vars untouched.
// nRows is written only once the shop data has been read, so the caller initialises it.
BOOL CBillRptDlg::FillPrintVariables(int nKind, const CString& strPartner, const CString& strFrom, const CString& strTo,
                                     PrintVariableMap& vars, int& nRows)
{
    Json::Value shop;
    if (!CMVGetJsonData().ReadShopInfo(shop))
        return FALSE;
    nRows = 0;
    const billrpt::StatQuery query{strPartner, strFrom, strTo, m_strPartnerId};
    Json::Value reply;
    if (nKind != 1 && nKind != 2)
        return FALSE;
    if (!billrpt::QueryReport(nKind == 2 ? CString(u"销售") : CString(u"进货"), query, reply))
        return FALSE;
    // Without a main dialog the defaults of PrintFormat stay in force.
    billrpt::PrintFormat format;
    if (g_pMainDlg != nullptr) {
        format.useSymbol = g_pMainDlg->m_nIsUseSymbol != 0;
        format.countFormat = g_pMainDlg->m_strCountFormat;
        format.moneyFormat = g_pMainDlg->m_strMoneyFormat;
    }
    nRows = billrpt::FillReportVariables(shop, query, billrpt::ReadReport(reply), format, vars);
    return TRUE;
}

// Partner text and dates come from the stored filter, so the title still fits the rows in the grid
// after the date fields have been changed.
CString CBillRptDlg::ExportTitle() const
{
    return billrpt::ExportTitle(m_strMode, ReportQuery());
}

void CBillRptDlg::OnExport()
{
    UpdateData(TRUE);
    // The export works on the grid as it stands and sends no new request, unlike printing.
    CUtils::ExportGridToExcelFile(Grid(), ExportTitle());
}
