// CDlgStatementAccount: printing and previewing the statement on its template
// and the export of its grid. Both work on what the last build wrote into the
// grid; nothing is asked of the service again but the shop's record.
#include "finance/DlgStatementAccount.h"

#include "framework/Utils.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"

#include <platform/Profile.h>
#include <platform/kits/Grid.h>

#include <algorithm>
#include <vector>

using namespace statement;

namespace {

// "UseNewTemplate" of the operator's settings, "0" when not set.
CString UseNewTemplate(const CString& strWorkPath)
{
    char16_t szValue[16] = {};
    GetPrivateProfileString(u"SYSCONFIG", u"UseNewTemplate", u"0", szValue, 16,
                            strWorkPath + u"\\UserCfg\\SysSetting.ini");
    return CString(szValue);
}

} // namespace

void CDlgStatementAccount::OnPrint()
{
    PrintStatement(2);
}

void CDlgStatementAccount::OnPreview()
{
    PrintStatement(4);
}

void CDlgStatementAccount::PrintStatement(int nAction)
{
    CString strPartner;
    m_edPartner.GetWindowText(strPartner);
    ReportPrintJob job;
    if (!BuildPrintVariables(strPartner, job.vars, job.rows, m_nMode) || job.rows <= 0)
        return;
    job.file = Texts().pszTemplate;
    job.noteType = Texts().pszTitle;
    job.title = Texts().pszPrintTitle;
    job.action = nAction;
    // One copy every time: the frame keeps no number the designer is left at.
    m_frame.RunPrint<CPrintDlg>(job);
}

BOOL CDlgStatementAccount::BuildPrintVariables(const CString& strPartner, PrintVariableMap& vars, int& nEntries,
                                               int nMode)
{
    nEntries = 0;
    if (!m_frame.BeginPrint(vars))
        return FALSE;

    // A grid without its opening row holds no statement (a build that stopped): nothing to print.
    const HWND hGrid = StatementGrid();
    const CString strOpening = hGrid != nullptr ? CUtils::GetCellText(hGrid, kColEnd, 1) : CString();
    if (strOpening.IsEmpty())
        return TRUE;

    // Every bill row and line the last build wrote, whatever their cells hold.
    std::vector<PrintedRow> rows;
    const long nLast = std::min<long>(1 + std::max(m_nBuiltRows, 0), SSGetMaxRows(hGrid));
    for (long nRow = 2; nRow <= nLast; ++nRow) {
        PrintedRow row;
        for (long col = kColCode; col <= kColEnd; ++col)
            row.cells[static_cast<std::size_t>(col)] = CUtils::GetCellText(hGrid, col, nRow);
        rows.push_back(row);
    }
    PrintOptions options;
    options.bOldFields = WritesOldTemplateFields(nMode, UseNewTemplate(m_frame.m_strWorkPath));
    if (g_pMainDlg != nullptr) {
        options.bUseSymbol = g_pMainDlg->m_nIsUseSymbol != 0;
        options.decimals.nCount = g_pMainDlg->m_nCountDecimals;
        options.decimals.nPrice = g_pMainDlg->m_nPriceDecimals;
    }
    nEntries = PutStatementPrint(vars, strPartner, strOpening, rows, options);
    return TRUE;
}

void CDlgStatementAccount::OnExport()
{
    m_frame.ExportGrid(Texts().pszTitle);
}
