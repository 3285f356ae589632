// CPartnerReportDlg: printing and previewing the report on its template, and
// the export of the grid. The print asks the service again for the period and
// the partner text as the controls hold them and keeps the rows the page would
// keep; it does not read the grid.
#include "receivables/PartnerReportDlg.h"

#include "client/MVGetJsonData.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"

#include <MVBLL/SysBLL.h>

using namespace partnerreport;

void CPartnerReportDlg::OnPrint()
{
    PrintReport(2);
}

void CPartnerReportDlg::OnPreview()
{
    PrintReport(4);
}

void CPartnerReportDlg::PrintReport(int nAction)
{
    UpdateData(TRUE);
    CString strPartner = PartnerBoxText();
    CSysBLL::GetSafeString(strPartner);
    if (strPartner == m_kind.pszHint)
        strPartner.Empty();
    m_strPartner = strPartner;
    ReportPrintJob job;
    if (!BuildPrintData(strPartner, m_frame.StartText(), m_frame.EndText(), job.vars, job.rows) || job.rows <= 0)
        return;
    job.file = m_kind.pszTemplate;
    job.noteType = m_kind.pszTitle;
    job.title = m_kind.pszPrintTitle;
    job.action = nAction;
    // One copy every time: the frame keeps no number the designer is left at.
    m_frame.RunPrint<CPrintDlg>(job);
}

BOOL CPartnerReportDlg::BuildPrintData(const CString& strPartner, const CString& strStart, const CString& strEnd,
                                       PrintVariableMap& vars, int& nRows)
{
    nRows = 0;
    if (!m_frame.BeginPrint(vars, strStart, strEnd))
        return FALSE;
    CMVGetJsonData client;
    Json::Value reply;
    if (!AskReport(client, strPartner, strStart, strEnd, reply))
        return FALSE;
    if (reply.isNull())
        return TRUE;
    PrintMoney money;
    money.rowType = m_frame.RowMoneyType();
    money.format = m_frame.MoneyFormat();
    // The partner picked on the page narrows the print as it narrows the grid.
    nRows = PutPrint(ReadRows(reply, m_kind.pszDecrease), PickedId(strPartner), strPartner, money, vars);
    return TRUE;
}

void CPartnerReportDlg::OnExport()
{
    m_frame.ExportGrid(m_kind.pszExportTitle);
}
