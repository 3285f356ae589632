// CDlgStatementAccount: printing and previewing the statement on its template
// and the export of its grid. Both work on what the last build wrote into the
// grid; nothing is asked of the service again but the shop's record.
#include "finance/DlgStatementAccount.h"

#include "client/MVGetJsonData.h"
#include "framework/ShopPrintHeader.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"

#include <MVBLL/SysBLL.h>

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
    CSysBLL sys;
    CString strPartner;
    m_edPartner.GetWindowText(strPartner);
    PrintVariableMap vars;
    int nEntries = 0;
    if (!BuildPrintVariables(strPartner, sys.CTime2CString(m_tmStart), sys.CTime2CString(m_tmEnd), vars, nEntries,
                             m_nMode) ||
        nEntries <= 0)
        return;
    CPrintDlg dlg(nullptr);
    dlg.m_noteFileName = Texts().pszTemplate;
    dlg.m_noteTypeName = Texts().pszTitle;
    dlg.m_title = Texts().pszPrintTitle;
    dlg.m_entryCount = nEntries;
    // One copy every time: what the designer is left at is not kept.
    dlg.m_copies = 1;
    dlg.m_startMode = nAction;
    dlg.m_printVars = vars;
    dlg.DoModal();
}

BOOL CDlgStatementAccount::BuildPrintVariables(const CString& strPartner, const CString& strStart,
                                               const CString& strEnd, PrintVariableMap& vars, int& nEntries,
                                               int nMode)
{
    nEntries = 0;
    CMVGetJsonData client;
    Json::Value shop;
    if (!client.ReadShopInfo(shop))
        return FALSE;
    PutShopPrintHeader(shop, vars);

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
    options.bOldFields = WritesOldTemplateFields(nMode, UseNewTemplate(m_strWorkPath));
    if (g_pMainDlg != nullptr) {
        options.bUseSymbol = g_pMainDlg->m_nIsUseSymbol != 0;
        options.decimals.nCount = g_pMainDlg->m_nCountDecimals;
        options.decimals.nPrice = g_pMainDlg->m_nPriceDecimals;
    }
    nEntries = PutStatementPrint(vars, strPartner, strStart, strEnd, strOpening, rows, options);
    return TRUE;
}

void CDlgStatementAccount::OnExport()
{
    CUtils::ExportGridToExcelFile(StatementGrid(), Texts().pszTitle);
}
