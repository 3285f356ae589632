// COrderBillEditDlg: the import of order lines (导入, 2415). The file is read
// whole first, so an unreadable one leaves the grid as it was; then the lines
// are replaced by the file's records, each entered as if typed: code, name,
// quantity, price. The reading and the cleaning are in OrderImportRules.cpp.
#include "orders/OrderBillEditDlg.h"

#include "framework/Utils.h"
#include "maintenance/DataImprotDlg.h"
#include "orders/OrderImportRules.h"
#include "orders/OrderLineCells.h"
#include "print/PrintFieldFeed.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/SuperLog.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>

#include <chrono>
#include <cmath>

namespace {

// One record into grid row nRow, the way an operator types it.
void EnterRecord(COrderBillEditDlg& dlg, long nRow, const orderimport::Record& record, int nPriceDecimals)
{
    const HWND grid = dlg.LineGrid();
    ordercells::Set(grid, ordercol::kCode, nRow, record.strCode);
    SSSetActiveCell(grid, ordercol::kCode, nRow);
    if (!record.strCode.IsEmpty())
        dlg.LookUpLineCode();
    ordercells::Set(grid, ordercol::kName, nRow, record.strName);
    SSSetActiveCell(grid, ordercol::kName, nRow);
    dlg.FillLineFromProduct(true);
    ordercells::Set(grid, ordercol::kQty, nRow, record.strQuantity);
    // A product with a price of its own keeps it.
    if (std::fabs(ordercells::Number(grid, ordercol::kPrice, nRow)) < 0.000001)
        ordercells::Set(grid, ordercol::kPrice, nRow,
                        billlines::Fmt(std::fabs(_wtof(record.strPrice)), nPriceDecimals));
    dlg.m_bLinesChanged = 1;
    SSSetActiveCell(grid, ordercol::kPrice, nRow);
    dlg.RecalcLineFromEdit();
}

} // namespace

void COrderBillEditDlg::OnImportClicked()
{
    ImportLines();
}

void COrderBillEditDlg::ImportLines()
{
    CDataImprotDlg chooser(this);
    chooser.m_importKind = 5;
    if (chooser.DoModal() != IDOK)
        return;
    ImportLinesFrom(chooser.m_billFilePath, chooser.m_txtFormat);
}

void COrderBillEditDlg::ImportLinesFrom(const CString& strPath, int nFileType)
{
    const HWND grid = LineGrid();
    if (grid == nullptr || (nFileType != 0 && nFileType != 1))
        return;
    const CString strCurrency = print::SystemCurrencySymbol();
    const billlines::Decimals dec = ordercells::DecimalsNow();
    const bool bWorkbook = nFileType == 0;
    const auto started = std::chrono::steady_clock::now();

    orderimport::Records records;
    if (bWorkbook) {
        platform::kits::WorkbookSheet sheet;
        if (!CUtils::OpenExcelSheet(strPath, sheet))
            return; // its message named the file and the reason
        records = orderimport::ReadSheet(sheet, strCurrency);
    } else {
        CString strText, strReason;
        if (!orderimport::ReadTextFile(strPath, strText, strReason)) {
            CString strMessage;
            strMessage.Format(u"无法读取文件%s：%s", strPath.GetString(), strReason.GetString());
            ShowMessageBox(u"系统提示", strMessage, 48, 0, this);
            return;
        }
        records = orderimport::ParseText(strText, strCurrency, dec.nCount);
    }

    const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    HidePickers();
    SSClearDataRange(grid, 1, 1, SSGetMaxCols(grid), SSGetMaxRows(grid));
    long nRow = 0;
    for (const orderimport::Record& record : records.entered) {
        ++nRow;
        if (nRow > m_nVisibleRows && nRow > SSGetMaxRows(grid))
            SSSetMaxRows(grid, nRow);
        EnterRecord(*this, nRow, record, dec.nPrice);
    }
    if (nRow == 0)
        RecalcLineTotals(false); // the cleared grid's totals
    else
        m_bLinesChanged = 1; // the recomputation took the flag; the imported lines are unsaved
    SetCursor(previous);

    if (bWorkbook) {
        const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const CString strSummary = orderimport::SummaryText(records, dSeconds);
        ShowMessageBox(u"导入提示", strSummary, 96, 0, this);
        CSuperLog::WriteLog(strSummary, 1, true);
    }
}
