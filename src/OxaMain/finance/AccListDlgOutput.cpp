// CAccListDlg: printing and previewing the book on its template, the export of
// its grid, and the link to the statistics report. All of it works on what the
// last reload wrote into the grid; nothing is asked of the service again but the
// shop's record.
#include "finance/AccListDlg.h"
#include "finance/MoneyFlowRules.h"

#include "client/MVGetJsonData.h"
#include "framework/ShopPrintHeader.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"

#include <MVBLL/SysBLL.h>

#include <platform/kits/Grid.h>

#include <algorithm>
#include <vector>

namespace {

// The book's grid: row 2 the opening line, the movements from row 3; columns
// 业务日期 to 收支项目, 收入, 支出 and 结余.
constexpr long kOpeningRow = 2;
constexpr long kFirstMovementRow = 3;
constexpr long kColDate = 1, kColCode = 2, kColRemark = 3, kColPartner = 4, kColItem = 5;
constexpr long kColIncome = 6, kColExpense = 7, kColBalance = 8;

// An empty or unreadable cell counts as 0.
double CellNumber(HWND hGrid, long nCol, long nRow)
{
    double dValue = 0;
    if (!SSGetFloat(hGrid, nCol, nRow, &dValue))
        return 0;
    return dValue;
}

} // namespace

void CAccListDlg::OnPrint()
{
    PrintBook(2);
}

void CAccListDlg::OnPreview()
{
    PrintBook(4);
}

void CAccListDlg::PrintBook(int nAction)
{
    CSysBLL sys;
    const CString strStart = sys.CTime2CString(m_tmStart);
    const CString strEnd = sys.CTime2CString(m_tmEnd);
    PrintVariableMap vars;
    int nLines = 0;
    if (!FillPrintVariables(strStart, strEnd, vars, nLines) || nLines <= 0)
        return;
    CPrintDlg dlg(nullptr);
    dlg.m_noteFileName = u"AccItemBill.ndf";
    dlg.m_noteTypeName = u"资金流水";
    dlg.m_title = u"资金流水单打印";
    dlg.m_entryCount = nLines;
    dlg.m_copies = m_nPrintPages;
    dlg.m_startMode = nAction;
    dlg.m_printVars = vars;
    dlg.DoModal();
    // The operator's choice in the designer holds for the next print.
    m_nPrintPages = dlg.m_copies;
}

BOOL CAccListDlg::FillPrintVariables(const CString& strStart, const CString& strEnd, PrintVariableMap& vars,
                                     int& nLines)
{
    nLines = 0;
    const bool bUseSymbol = g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseSymbol != 0;
    const CString strMoneyFormat = g_pMainDlg != nullptr ? g_pMainDlg->m_strMoneyFormat : CString(u"%.02f");

    if (!ReadShopPrintHeader(vars))
        return FALSE;

    // Every movement the last reload wrote, a row without a number among them:
    // the printed closing balance then is the grid's 结余.
    const HWND hGrid = FlowGrid();
    const long nGridRows = hGrid != nullptr ? SSGetMaxRows(hGrid) : 0;
    const long nLast = std::min<long>(kFirstMovementRow - 1 + std::max(m_nMovementRows, 0), nGridRows);
    std::vector<moneyflow::PrintedMovement> movements;
    for (long nRow = kFirstMovementRow; nRow <= nLast; ++nRow) {
        moneyflow::PrintedMovement m;
        m.strDate = CUtils::GetCellText(hGrid, kColDate, nRow);
        m.strCode = CUtils::GetCellText(hGrid, kColCode, nRow);
        m.strRemark = CUtils::GetCellText(hGrid, kColRemark, nRow);
        m.strPartner = CUtils::GetCellText(hGrid, kColPartner, nRow);
        m.strItem = CUtils::GetCellText(hGrid, kColItem, nRow);
        m.dIncome = CellNumber(hGrid, kColIncome, nRow);
        m.dExpense = CellNumber(hGrid, kColExpense, nRow);
        movements.push_back(m);
    }
    const double dOpening = hGrid != nullptr ? CellNumber(hGrid, kColBalance, kOpeningRow) : 0;
    const moneyflow::PrintedSums sums = moneyflow::PutBookLines(vars, dOpening, movements, bUseSymbol, strMoneyFormat);
    moneyflow::PutBookTotals(vars, strStart, strEnd, sums, strMoneyFormat);
    nLines = sums.nLines;
    return TRUE;
}

void CAccListDlg::OnExport()
{
    CUtils::ExportGridToExcelFile(FlowGrid(), u"资金流水单");
}

void CAccListDlg::OnReportLink()
{
    OpenStatisticsReport();
}

void CAccListDlg::OpenStatisticsReport()
{
    // The dispatcher checks the report's right, and says so while the report is not there.
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(u"资金统计报告", 1);
}
