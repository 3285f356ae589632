// CDialogPosflowReport: printing and previewing the loaded page on
// "PosBillRpt.ndf", and its export to a workbook. Both read the rows the last
// query wrote, their amounts as the cells' numbers.
#include "billlists/DialogPosflowReport.h"

#include "client/MVGetJsonData.h"
#include "framework/ExcelFiles.h"
#include "framework/ExcelSheetSave.h"
#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <platform/SuperLog.h>

#include <filesystem>

namespace {

const char16_t kTitle[] = u"收银统计报告";

// Without a main dialog the amounts still print, with two decimals as the fallback; MoneyDecimals
// falls back to the same precision.
CString PriceFormat()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strPriceFormat : CString(u"%.02f");
}

int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

void ShowExportMessage(const char16_t* text)
{
    ShowMessageBox(u"系统提示", text, 96, 0, nullptr);
}

// The folder the workbook goes into must be there to take it.
bool FolderTakesFile(const CString& strPath)
{
    // The error code overload keeps the check from throwing: a folder that is missing or cannot be
    // read just gives false. A bare file name has an empty parent and passes, as it names no
    // folder to look for.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(platform::WideToUtf8(strPath.str())).parent_path();
    return folder.empty() || std::filesystem::is_directory(folder, error);
}

} // namespace

void CDialogPosflowReport::OnPrint()
{
    PrintReport(2);
}

void CDialogPosflowReport::OnPreview()
{
    PrintReport(4);
}

void CDialogPosflowReport::OnExport()
{
    ExportGridToExcel(u"收银统计报表", u"行号,交易日期,流水号,设备号,单据编号,交易类型,来源,交易金额,手续费,到账金额");
}

// OnPrint and OnPreview share this path and differ only in the start mode handed to the dialog.
// Nothing opens when the shop record cannot be read or no payment is loaded.
void CDialogPosflowReport::PrintReport(int nMode)
{
    const CString strFirst = m_sysBll.CTime2CString(m_dateFrom);
    const CString strLast = m_sysBll.CTime2CString(m_dateTo);
    PrintVariableMap vars;
    int nRows = 0;
    if (!BuildPrintVariables(strFirst, strLast, vars, nRows) || nRows <= 0)
        return;
    CPrintDlg dlg(nullptr);
    dlg.m_noteFileName = u"PosBillRpt.ndf";
    dlg.m_noteTypeName = kTitle;
    dlg.m_title = kTitle;
    dlg.m_entryCount = nRows;
    // The number of copies goes into the dialog and comes back after it closes, so the next print
    // or preview starts from the last one used.
    dlg.m_copies = m_copies;
    dlg.m_printVars = vars;
    dlg.m_startMode = nMode;
    dlg.DoModal();
    m_copies = dlg.m_copies;
}

BOOL CDialogPosflowReport::BuildPrintVariables(const CString& strFirst, const CString& strLast, PrintVariableMap& vars,
                                               int& nRows)
{
    // Cleared before the shop is read, so a failed read leaves the caller with 0 rows as well as
    // FALSE.
    nRows = 0;
    CMVGetJsonData client;
    Json::Value shop;
    if (!client.ReadShopInfo(shop))
        return FALSE;
    const std::vector<posflow::TradeRow> trades = LoadedTrades();
    posflow::PrintVariables(shop, strFirst, strLast, trades, PriceFormat(), MoneyDecimals(), vars);
    nRows = static_cast<int>(trades.size());
    return TRUE;
}

// Returns 0 when the user cancels the path prompt and -1 when the path is empty or its folder is
// not there; otherwise the result of SaveAndOpen.
int CDialogPosflowReport::ExportGridToExcel(CString strTitle, CString strHeader)
{
    CString strPath;
    const int nAnswer =
        excelfiles::AskSavePath(excelfiles::DefaultName(strTitle, FALSE), u"请选择文件保存位置", strPath);
    if (nAnswer == IDCANCEL)
        return 0;
    if (nAnswer != IDOK || strPath.IsEmpty()) {
        ShowExportMessage(u"文件路径为空！");
        return -1;
    }
    const excelsheet::WaitCursor wait;
    if (!FolderTakesFile(strPath)) {
        CSuperLog::WriteLog(u"收银统计报表: 无法在所选位置创建工作簿", 1, true);
        ShowExportMessage(u"无法使用Excel组件，建议您重装Excel再试！");
        return -1;
    }

    platform::kits::SheetWriter sheet = excelsheet::NewSheet();
    // The titles fill sheet row 0 in the order of the comma list, which must match the columns
    // written below: 0 the row number, 1 to 6 the texts, 7 to 9 the amounts.
    CStringArray titles;
    CUtils::SplitString(strHeader, u',', titles);
    for (INT_PTR i = 0; i < titles.GetSize(); ++i)
        sheet.SetValue(0, static_cast<int>(i), titles[i].str());

    const std::vector<posflow::TradeRow> trades = LoadedTrades();
    // Sheet row 1 is left for the sums, so trades start at 2. The grid row moves in step: sheet
    // row 4 reads the number from kFirstPaymentRow + 2.
    int nSheetRow = 2;
    for (const posflow::TradeRow& trade : trades) {
        const long nGridRow = kFirstPaymentRow + (nSheetRow - 2);
        sheet.SetValue(nSheetRow, 0, CUtils::GetCellText(m_grid, COL_ROW, nGridRow).str());
        // Date, flow and device numbers stay texts; the rest as Excel reads them.
        for (int i = 0; i < 6; ++i) {
            const CString strText = i < 3 ? CString(u"'") + trade.texts[i] : trade.texts[i];
            sheet.SetValue(nSheetRow, 1 + i, strText.str());
        }
        for (int i = 0; i < 3; ++i)
            sheet.SetValue(nSheetRow, 7 + i, CUtils::FormatNumber(trade.amounts[i], MoneyDecimals()).str());
        ++nSheetRow;
    }
    sheet.SetValue(1, 0, u"合计");
    // Added up from the exported rows, not taken from the grid's totals row, which shows the
    // figures of the engine's reply.
    const std::array<double, 3> sums = posflow::Sums(trades);
    for (int i = 0; i < 3; ++i) {
        CString strSum;
        strSum.Format(PriceFormat(), sums[i]);
        sheet.SetValue(1, 7 + i, strSum.str());
    }
    // The kit writes beside the path and renames over it: a failed save keeps
    // an older file of the name and opens nothing.
    return excelsheet::SaveAndOpen(sheet, strPath);
}
