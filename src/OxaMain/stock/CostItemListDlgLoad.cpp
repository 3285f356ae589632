// CCostItemListDlg: loading a ledger, stepping through the report's products,
// reloading, recalculating and the period.
#include "stock/CostItemListDlg.h"

#include "stock/CostItemListRules.h"
#include "stock/StockRights.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/DateListDlg.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>

#include <algorithm>

namespace {

// Loads one product's ledger into the grid and lets the user move between products, dates and
// periods. LoadLedger fetches the product name and the ledger reply, has the ledger rules turn
// them into row texts and writes these to the grid. The step, query and recalculation handlers all
// end in LoadLedger by way of StepTo, which takes the period from m_fromDate and m_toDate. They
// therefore call ReadControls first, or the load would write old dates back over the user's input.
// Changing a date repairs the period but loads nothing.
std::vector<int> IdsOf(const CArray<int, int>& ids)
{
    std::vector<int> list;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        list.push_back(ids.GetAt(i));
    return list;
}

// Without a main window the defaults of ledger::Formats stay: two decimals and visible amounts.
ledger::Formats GridFormats()
{
    ledger::Formats formats;
    if (g_pMainDlg != nullptr) {
        formats.count = g_pMainDlg->m_strCountFormat;
        formats.price = g_pMainDlg->m_strPriceFormat;
        formats.money = g_pMainDlg->m_strMoneyFormat;
        formats.mayShowAmounts = g_pMainDlg->HasRight(stock::kRightAmounts) != FALSE;
    }
    return formats;
}

} // namespace

// UpdateData needs a window, so before the dialog is created the members simply keep their values.
void CCostItemListDlg::ReadControls()
{
    if (GetSafeHwnd() != nullptr)
        UpdateData(TRUE);
}

void CCostItemListDlg::WriteControls()
{
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

// Empties the data cells of all present rows but not the row header. LoadLedger relies on this,
// since it skips empty texts and old values would otherwise remain in those cells.
void CCostItemListDlg::ClearDataCells()
{
    const HWND hGrid = Grid();
    SSClearDataRange(hGrid, 1, 1, ledger::COL_COUNT - 1, SSGetMaxRows(hGrid));
}

// A null or empty pIds keeps the list from an earlier call, which is how StepTo stays within the
// same report. The cells are cleared and m_productId is set before the service is asked, so after
// a failed request the grid is blank and a new query tries the same product again.
void CCostItemListDlg::LoadLedger(CArray<int, int>* pIds, int nProductId, CString strFrom, CString strTo,
                                  CString strCategory, CString strProduct, int, int)
{
    m_categoryText = strCategory;
    m_productText = strProduct;
    if (pIds != nullptr && pIds->GetSize() > 0)
        m_productIds = *pIds;
    CSysBLL sysBll;
    m_fromDate = sysBll.CString2CTime(strFrom);
    m_toDate = sysBll.CString2CTime(strTo);
    WriteControls();
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    ClearDataCells();
    m_productId = nProductId;
    // Until a load succeeds the page shows no ledger of m_productId: printing
    // now would put this product's lines under the name of the one before.
    m_btnPrint.EnableWindow(FALSE);
    m_btnPreview.EnableWindow(FALSE);

    Json::Value record;
    if (!CMVGetJsonData().ReadRecord(u"products", nProductId, CString(), u"name", record))
        return;
    const CString strName = record.isNull() ? CString() : JsonText(JsonMember(record, "name"));
    Json::Value reply;
    if (!CMVGetJsonData().ReportStockStatDetail(nProductId, strFrom, strTo, reply))
        return;

    const ledger::Ledger book = ledger::ReadLedger(reply);
    const std::vector<ledger::RowTexts> rows = ledger::GridRows(book, GridFormats());
    // For a null ledger the title, m_productName and m_usedRows keep their earlier values and
    // printing stays off; the grid gets just the totals row of zeros.
    if (!book.isNull) {
        m_btnPrint.EnableWindow(TRUE);
        m_btnPreview.EnableWindow(TRUE);
        CString strTitle;
        strTitle.Format(u"货品库存报告>>“%s” 明细账", strName.GetString());
        m_btnTitle.SetWindowText(strTitle);
        m_btnTitle.Invalidate();
        m_productName = strName;
    }
    // The lines and one empty row below them, at least m_minRows rows.
    const long nLastRow = static_cast<long>(rows.size());
    if (!book.isNull) {
        // With 30 movements there are 32 texts rows (totals, opening, movements), so the grid
        // needs 33 rows. With 5 movements 8 would do, and m_minRows decides.
        const long nRows = std::max<long>(nLastRow + 1, m_minRows);
        if (nRows != SSGetMaxRows(hGrid)) {
            SSSetMaxRows(hGrid, nRows);
            // These heights must match kRowHeight and kHeaderHeight in the layout code, whose grid
            // height is computed from them.
            SSSetRowHeightInPixels(hGrid, -1, 23);
            SSSetRowHeightInPixels(hGrid, 1, 26);
            SetColumnTypes();
        }
        // Layout reads this as the lower limit for the row count, so that a resize does not drop
        // loaded lines.
        m_usedRows = static_cast<int>(nLastRow + 1);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The index is zero-based and grid rows start at 1, so rows[0], the totals, lands in row
        // 1.
        const long row = static_cast<long>(i) + 1;
        // Column 0 is left to NumberRows, and RowTexts ends before COL_PRODUCT_ID, so going
        // further would read past the array.
        for (long col = ledger::COL_KIND; col < ledger::COL_PRODUCT_ID; ++col) {
            if (!rows[i][col].IsEmpty())
                SSSetData(hGrid, col, row, rows[i][col]);
        }
    }
    // The row count may have changed, which decides whether the drawn bar is shown; new rows also
    // still lack their numbers.
    ShowScrollBar();
    NumberRows();
    UpdateProductButtons();
}

// The focus goes to the grid because the button just pressed may now be disabled, and a disabled
// window takes no keyboard input.
void CCostItemListDlg::UpdateProductButtons()
{
    const ledger::ProductButtons buttons = ledger::ButtonsFor(IdsOf(m_productIds), m_productId);
    m_btnPrev.EnableWindow(buttons.prev ? TRUE : FALSE);
    m_btnNext.EnableWindow(buttons.next ? TRUE : FALSE);
    if (Grid() != nullptr)
        ::SetFocus(Grid());
}

void CCostItemListDlg::StepTo(int nProductId)
{
    CSysBLL sysBll;
    LoadLedger(nullptr, nProductId, sysBll.CTime2CString(m_fromDate), sysBll.CTime2CString(m_toDate), m_categoryText,
               m_productText, 0, 0);
    // LoadLedger returns early when a request fails and then skips its own update, though
    // m_productId has already moved on. The buttons must match the new id in that case too.
    UpdateProductButtons();
}

void CCostItemListDlg::OnPrevProduct()
{
    ReadControls();
    StepTo(ledger::SteppedId(IdsOf(m_productIds), m_productId, -1));
}

// At the last product SteppedId returns the current id, so the same ledger is loaded again.
void CCostItemListDlg::OnNextProduct()
{
    ReadControls();
    StepTo(ledger::SteppedId(IdsOf(m_productIds), m_productId, 1));
}

void CCostItemListDlg::OnQuery()
{
    ReadControls();
    StepTo(m_productId);
}

// Without a product the service would recalculate every product: nothing to do then.
void CCostItemListDlg::OnRecalc()
{
    // The ledger is reloaded only after a successful recalculation; otherwise the grid stays as it
    // is.
    if (m_productId > 0 && CMVGetJsonData().RecalcProductStock(m_productId))
        OnQuery();
}

// The chosen period takes effect with the next "统计(&S)".
void CCostItemListDlg::OnPeriodDropDown()
{
    ReadControls();
    if (!CDateListDlg::MakeOnce(m_periodPopup, this))
        return;
    m_periodPopup->ShowDropDown(m_editPeriod.GetSafeHwnd(), m_dtFrom.GetSafeHwnd(), m_dtTo.GetSafeHwnd(), g_pMainDlg,
                                0);
}

void CCostItemListDlg::OnPeriodEditFocus()
{
    // The focus leaves the period edit before the list is opened.
    m_btnPeriodDrop.SetFocus();
    OnPeriodDropDown();
}

void CCostItemListDlg::OnPeriodSetFocus()
{
    OnPeriodEditFocus();
}

// Only the start is repaired, the end stays: a start of 20 May with an end of 10 May becomes 10
// May. The members must be read before and written back after the repair, so that the control
// shows the corrected date.
void CCostItemListDlg::OnFromDateChange()
{
    ReadControls();
    ledger::RepairFrom(m_fromDate, m_toDate, CTime::GetCurrentTime());
    m_periodName = u"自定义";
    WriteControls();
    RedrawWindow();
}

// The mirror case: an end set before the start is moved to the start.
void CCostItemListDlg::OnToDateChange()
{
    ReadControls();
    ledger::RepairTo(m_toDate, m_fromDate, CTime::GetCurrentTime());
    m_periodName = u"自定义";
    WriteControls();
    RedrawWindow();
}

void CCostItemListDlg::OnFromChange(NMHDR*, LRESULT* pResult)
{
    OnFromDateChange();
    *pResult = 0;
}

void CCostItemListDlg::OnToChange(NMHDR*, LRESULT* pResult)
{
    OnToDateChange();
    *pResult = 0;
}
