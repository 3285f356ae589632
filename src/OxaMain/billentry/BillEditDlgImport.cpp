// The import of bill lines (导入, 2415): the chooser, the file read whole, the
// good lines written into the grid as if typed, and the counts shown. The
// reading and the checks are in BillImportRules.cpp.
#include "billentry/BillEditDlg.h"

#include "billentry/BillImportRules.h"
#include "billentry/BillLineCells.h"
#include "billentry/BillLines.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "maintenance/DataImprotDlg.h"
#include "print/PrintFieldFeed.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/SuperLog.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/ui/Cursor.h>

#include <chrono>
#include <cmath>

namespace {

// RestoreButtons enables these same seven ids again. An id added here alone would stay grey after
// an import, so the two lists have to change together.
constexpr int kImportLocked[] = {CBillEditDlg::IDC_TEMPLATES, CBillEditDlg::IDC_IMPORT, CBillEditDlg::IDC_PRINT,
                                 CBillEditDlg::IDC_SAVE_NEW,  CBillEditDlg::IDC_PREVIEW, CBillEditDlg::IDC_CLEAR,
                                 CBillEditDlg::IDC_HISTORY};

} // namespace

void CBillEditDlg::OnImport()
{
    DisableImportButtons();
    CDataImprotDlg chooser(this);
    chooser.m_importKind = IsPurchaseMode() ? 6 : 5;
    if (chooser.DoModal() != IDOK) {
        RestoreButtons();
        return;
    }
    ImportLinesFrom(chooser.m_billFilePath, chooser.m_txtFormat);
}

void CBillEditDlg::DisableImportButtons()
{
    for (int id : kImportLocked)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
}

// Format 1 takes the text path and 0 the workbook path; another value writes no line. Each of
// these ends in RestoreButtons and the old cursor, also when the workbook could not be opened.
void CBillEditDlg::ImportLinesFrom(const CString& strPath, int nTextFormat)
{
    DisableImportButtons();
    const CString currency = print::SystemCurrencySymbol();
    // Read once before the rows, so a single query serves all the imported lines.
    const ProductNameTable names = ReadProductNames();
    const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    if (nTextFormat == 1)
        ImportTextLines(strPath, names);
    else if (nTextFormat == 0)
        ImportWorkbookLines(strPath, names, currency);
    RestoreButtons();
    SetCursor(previous);
}

// A failed query gives an empty table and does not stop the import: the lines are still written,
// each with the id text for 0 in kColCustom1.
CBillEditDlg::ProductNameTable CBillEditDlg::ReadProductNames()
{
    ProductNameTable names;
    CMVGetJsonData client;
    Json::Value reply;
    if (!client.QueryProducts(0, u"", u"id,name", reply))
        return names;
    // The cells of a reply row are reached by position, so the positions of id and name are first
    // looked up in the reply's own field list.
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int idAt = CMVGetJsonData::GetFieldIndex(fields, u"id");
    const int nameAt = CMVGetJsonData::GetFieldIndex(fields, u"name");
    for (const Json::Value& row : ReplyRows(reply))
        names.emplace(JsonText(RowCell(row, nameAt)), JsonInt(RowCell(row, idAt))); // the first of a name stays
    return names;
}

void CBillEditDlg::ImportTextLines(const CString& strPath, const ProductNameTable& names)
{
    const billimport::TextImport read = billimport::ReadImportTextFile(strPath);
    // Counts the accepted rows only, so the lines fill the grid from row 1 without gaps. The grid
    // is not cleared first, unlike in the workbook import.
    long k = 0;
    for (const billimport::ImportTemplateRow& row : read.rows)
        WriteImportedLine(++k, row, names);
    CString text;
    text.Format(u"您正处理%d条记录,其中：%d条成功，%d条失败！", read.counts.nProcessed, read.counts.nSucceeded,
                read.counts.nFailed);
    ShowMessageBox(u"导入提示", text, 96, 0, this);
    CSuperLog::WriteLog(text, enLogInfo);
}

void CBillEditDlg::ImportWorkbookLines(const CString& strPath, const ProductNameTable& names,
                                       const CString& strCurrency)
{
    const auto started = std::chrono::steady_clock::now();
    platform::kits::WorkbookSheet sheet;
    if (!CUtils::OpenExcelSheet(strPath, sheet))
        return; // its message is shown; the bill stays as it was
    const billimport::WorkbookImport read = billimport::ReadImportSheet(sheet, strCurrency);

    // A workbook import starts from an empty grid.
    const HWND grid = ItemGrid();
    SSClearDataRange(grid, 1, 1, SSGetMaxCols(grid), SSGetMaxRows(grid));
    SSSetMaxRows(grid, m_nVisibleRows);
    // Brings the totals and the header down to the emptied grid, which also covers a workbook that
    // yields no good row.
    RecalcTotals(false);
    long k = 0;
    for (const billimport::ImportTemplateRow& row : read.rows)
        WriteImportedLine(++k, row, names);
    // Taken before a message box opens, so the time covers the reading and the writing but not the
    // operator's wait.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const billimport::ImportCounters& n = read.counts;
    CString text;
    if (!read.failed.empty()) {
        // The successes are derived here: 10 processed with 2 failed shows 8. The rejected lines
        // are exported only if the operator agrees.
        text.Format(u"您共处理%d条记录,其中：%d条成功，%d条失败！\r\n\r\n您需要导出不成功的数据吗？", n.nProcessed,
                    n.nProcessed - n.nFailed, n.nFailed);
        if (ShowMessageBox(u"导入提示", text, 48, 4, this) == 1) {
            CStringArray failed;
            for (const CString& line : read.failed)
                failed.Add(line);
            CUtils::ExportRowsToExcel(billimport::kFailedTitle, billimport::kFailedHeader, failed);
        }
    } else {
        text.Format(u"您共处理%d条记录,其中：%d条成功，%d条失败！\r\n\r\n 执行时间：%f秒", n.nProcessed,
                    n.nProcessed - n.nFailed, n.nFailed, seconds);
        ShowMessageBox(u"导入提示", text, 96, 0, this);
    }
}

void CBillEditDlg::WriteImportedLine(long nRow, const billimport::ImportTemplateRow& row,
                                     const ProductNameTable& names)
{
    const HWND grid = ItemGrid();
    // Rows are added as needed; rows below the imported ones are kept.
    const long rows = m_nVisibleRows < nRow ? nRow + 1 : m_nVisibleRows;
    if (rows > SSGetMaxRows(grid))
        SSSetMaxRows(grid, rows);
    // What the row held before must not carry over (a picked product id would win over the new name).
    for (long col = kColCode; col < kColumnCount; ++col)
        billcells::SetText(grid, col, nRow, u"");

    billcells::SetText(grid, kColCode, nRow, row.strCode);
    // The product lookup and the recalculation take no row argument, and RecalcActiveLine works on
    // the active cell, so the cell must be moved to this row before them.
    SSSetActiveCell(grid, kColCode, nRow);
    if (!row.strCode.IsEmpty())
        LookupProductByCode();
    billcells::SetText(grid, kColName, nRow, row.strName);
    SSSetActiveCell(grid, kColName, nRow);
    FillLineProduct(true);
    // Must be read before the imported quantity and price are written, because the recalculation
    // at the end works the amount out anew.
    const CString productPrice = billcells::Text(grid, kColAmount, nRow); // one unit at the product's price

    // The sign is dropped and the price decimals are applied: "-12.5" with two decimals becomes
    // 12.50. Text that is not a number gives 0.
    const CString price = billlines::Fmt(std::fabs(_wtof(row.strPrice)), billcells::DecimalsNow().nPrice);
    billcells::SetText(grid, kColQty, nRow, row.strQuantity);
    billcells::SetText(grid, kColPrice, nRow, row.bUseProductPrice ? productPrice : price);
    // The list price takes the file's price even when the line price comes from the product.
    billcells::SetText(grid, kColListPrice, nRow, price);
    billcells::SetText(grid, kColRate, nRow, u"100");
    const auto found = names.find(row.strName);
    billcells::SetText(grid, kColCustom1, nRow, billcells::IdText(found == names.end() ? 0 : found->second));
    m_bLinesChanged = 1;
    // Both steps before the recalculation matter: without the change mark RecalcActiveLine returns
    // at once, and the active price column makes it work from quantity and price. It also renews
    // the totals after each line.
    SSSetActiveCell(grid, kColPrice, nRow);
    RecalcActiveLine();
}
