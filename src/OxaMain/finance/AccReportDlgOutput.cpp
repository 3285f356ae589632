// CAccReportDlg: printing and previewing the current view on its template, and
// the export of the grid. The print reads the filters as the controls hold them
// and asks the service again; it does not read the grid.
#include "finance/AccReportDlg.h"

#include "client/MVGetJsonData.h"
#include "finance/AccReportRules.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"

void CAccReportDlg::OnPrint()
{
    PrintReport(2);
}

void CAccReportDlg::OnPreview()
{
    PrintReport(4);
}

// The print dialog runs only on a job that PreparePrint completed; on any failure nothing is
// opened and no message is shown here.
void CAccReportDlg::PrintReport(int nAction)
{
    ReportPrintJob job;
    if (PreparePrint(nAction, job))
        m_frame.RunPrint<CPrintDlg>(job);
}

// Collects filters, item id, reply and print rows in turn, and gives up with false at the first
// step that fails. The job is written only after the last check, so a false return leaves it as
// the caller made it.
bool CAccReportDlg::PreparePrint(int nAction, ReportPrintJob& job)
{
    UpdateData(TRUE);
    const CString strKind = KindText();
    const CString strItem = ItemText();
    PrintVariableMap vars;
    if (!m_frame.BeginPrint(vars))
        return false;
    CMVGetJsonData client;
    int nItemId = -1;
    int nItemKind = 0;
    // The id 0 is passed, not the one remembered from the drill-down, so the item is found by the
    // text in the box. An empty text succeeds with nItemId -1.
    if (!LookUpItem(client, 0, strItem, nItemId, nItemKind))
        return false;
    const int nKind = accreport::KindCode(strKind);
    // Read once, because the request, the row layout, the template and the titles must all belong
    // to the same view.
    const bool bDetail = m_nMode == 2;
    Json::Value reply;
    const BOOL bOk = bDetail
                         ? client.ReportInOutStatDetail(nKind, nItemId, m_frame.StartText(), m_frame.EndText(), reply)
                         : client.ReportInOutStat(nKind, nItemId, m_frame.StartText(), m_frame.EndText(), reply);
    if (!bOk)
        return false;
    accreport::PrintMoney money;
    money.rowType = m_frame.RowMoneyType();
    // Without the main dialog the format keeps its default from PrintMoney, two decimals.
    if (g_pMainDlg != nullptr)
        money.format = g_pMainDlg->m_strMoneyFormat;
    const int nRows =
        bDetail ? accreport::PutDetailPrint(accreport::ReadMovements(reply), nItemKind, strKind, strItem, money, vars)
                : accreport::PutTotalsPrint(accreport::ReadItemTotals(reply), strKind, strItem, money, vars);
    // A reply without records ends here, so an empty report is not printed.
    if (nRows <= 0)
        return false;
    job.vars = vars;
    job.file = bDetail ? u"AccReportItemBill.ndf" : u"AccReportBill.ndf";
    job.noteType = bDetail ? u"收支统计明细" : u"收支统计报告";
    job.title = bDetail ? u"收支统计明细打印" : u"收支统计报告";
    job.rows = nRows;
    job.action = nAction;
    return true;
}

void CAccReportDlg::OnExport()
{
    m_frame.ExportGrid(accreport::ExportTitle(m_nMode == 2, ItemText()));
}
