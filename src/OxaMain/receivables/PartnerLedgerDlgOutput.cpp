// CPartnerLedgerDlg: the export of the grid, and printing and preview of the
// rows the last load wrote. The print copies the grid; it asks the service only
// for the shop's header.
#include "receivables/PartnerLedgerDlg.h"

#include "framework/ShopPrintHeader.h"
#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "receivables/PartnerLedgerRules.h"

using namespace partnerledger;

void CPartnerLedgerDlg::ExportLedger()
{
    m_frame.ExportGrid(NamedText(m_variation.exportTitle, m_strPartnerName));
}

void CPartnerLedgerDlg::PrintReport(int nAction)
{
    ReportPrintJob job;
    if (PreparePrint(nAction, job))
        m_frame.RunPrint<CPrintDlg>(job);
}

// The name as the page's name label holds it; the period the last load asked for, which is the
// period of the rows printed.
bool CPartnerLedgerDlg::PreparePrint(int nAction, ReportPrintJob& job)
{
    CString strName;
    if (m_lblName.GetSafeHwnd() != nullptr)
        m_lblName.GetWindowText(strName);
    int nRows = 0;
    PrintVariableMap vars;
    if (!BuildPrintData(strName, m_strLoadedFrom, m_strLoadedTo, vars, nRows) || nRows <= 0)
        return false;
    job.vars = vars;
    job.file = m_variation.templateFile;
    job.noteType = m_variation.noteType;
    job.title = m_variation.printTitle;
    job.rows = nRows;
    job.action = nAction;
    return true;
}

BOOL CPartnerLedgerDlg::BuildPrintData(CString strName, CString strFrom, CString strTo, PrintVariableMap& vars,
                                       int& nRows)
{
    nRows = 0;
    const HWND hGrid = Grid();
    // Without a loaded ledger (no opening row) there is nothing to print.
    if (hGrid == nullptr || m_nUsedRows < kOpeningRow)
        return TRUE;
    if (!ReadShopPrintHeader(vars))
        return FALSE;
    auto amount = [hGrid](long nCol, long nRow) { return CUtils::GetCellFloatText(hGrid, nCol, nRow, 2); };
    LedgerSheet sheet;
    sheet.opening = amount(kColBalance, kOpeningRow);
    sheet.entries.reserve(static_cast<std::size_t>(m_nUsedRows - kOpeningRow));
    for (long row = kFirstBillRow; row <= m_nUsedRows; ++row) {
        sheet.entries.push_back({CUtils::GetCellText(hGrid, kColDate, row), CUtils::GetCellText(hGrid, kColCode, row),
                                 CUtils::GetCellText(hGrid, kColRemark, row), amount(kColIncrease, row),
                                 amount(kColDecrease, row), amount(kColBalance, row)});
    }
    sheet.increase = amount(kColIncrease, kTotalsRow);
    sheet.decrease = amount(kColDecrease, kTotalsRow);
    sheet.closing = amount(kColBalance, kTotalsRow);
    PrintMoney money;
    money.rowType = m_frame.RowMoneyType();
    money.format = m_frame.MoneyFormat();
    nRows = PutLedgerPrint(strFrom, strTo, strName, sheet, money, vars);
    return TRUE;
}
