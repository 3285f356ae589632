// CDlgClearanceAccount: printing and previewing the accounts the grid shows on
// their template; nothing but the shop's record is asked of the store again.
#include "finance/DlgClearanceAccount.h"

#include "client/MVGetJsonData.h"
#include "framework/ShopPrintHeader.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "print/ReportPrint.h"

#include <platform/kits/Grid.h>

#include <vector>

void CDlgClearanceAccount::OnPrint()
{
    PrintAccounts(2);
}

void CDlgClearanceAccount::OnPreview()
{
    PrintAccounts(4);
}

// Collects what the grid holds at this moment, so a search that narrows the list narrows the print
// as well. A missing grid gives no rows but still returns TRUE; FALSE is kept for the shop header.
BOOL CDlgClearanceAccount::BuildPrintVariables(PrintVariableMap& vars, int& nRows)
{
    nRows = 0;
    if (!ReadShopPrintHeader(vars))
        return FALSE;

    // The rows shown, down to the first without a name.
    const HWND hGrid = AccountGrid();
    const long nGridRows = hGrid != nullptr ? SSGetMaxRows(hGrid) : 0;
    std::vector<clearanceaccount::PrintedAccount> rows;
    for (long nRow = 1; nRow <= nGridRows; ++nRow) {
        clearanceaccount::PrintedAccount row;
        row.strName = CUtils::GetCellText(hGrid, kColName, nRow);
        if (row.strName.IsEmpty())
            break;
        row.strBankName = CUtils::GetCellText(hGrid, kColBankName, nRow);
        row.strBankCode = CUtils::GetCellText(hGrid, kColBankCode, nRow);
        // A balance cell that yields no number prints as 0, and the account stays in the list.
        if (!SSGetFloat(hGrid, kColBalance, nRow, &row.dCurAmt))
            row.dCurAmt = 0;
        rows.push_back(row);
    }
    const bool bUseSymbol = g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseSymbol != 0;
    // Without the main window two decimals are used, so 1234.5 comes out as 1234.50.
    const CString strMoneyFormat = g_pMainDlg != nullptr ? g_pMainDlg->m_strMoneyFormat : CString(u"%.02f");
    nRows = clearanceaccount::PutPrintedAccounts(vars, rows, bUseSymbol, strMoneyFormat);
    return TRUE;
}

void CDlgClearanceAccount::PrintAccounts(int nAction)
{
    PrintVariableMap vars;
    int nRows = 0;
    // An unread shop header and an empty list both end here, before any print dialog is made.
    if (!BuildPrintVariables(vars, nRows) || nRows <= 0)
        return;
    CPrintDlg dlg(nullptr);
    SetUpReportPrint(dlg, u"结算账户", u"SettleAccount.ndf", vars, nRows, nAction);
    dlg.DoModal();
}
