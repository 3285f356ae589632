// CBillListDlg: the query, the bill grid, the totals line and the grid's
// notifications.
#include "billlists/BillListDlg.h"

#include "billentry/BillLineCells.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>
#include <platform/ui/Cursor.h>

namespace {

constexpr int kRowHeight = 22;

} // namespace

// Amounts are masked only in purchase mode, when the right is missing or there is no main window
// to ask. Sales amounts are never masked by this test.
bool CBillListDlg::AmountsHidden() const
{
    return IsPurchaseMode() && (g_pMainDlg == nullptr || !g_pMainDlg->HasRight(u"0100"));
}

void CBillListDlg::ClearGrids()
{
    const HWND hGrid = BillGrid();
    // Starts at column 1, so the row numbers in column 0 stay.
    SSClearDataRange(hGrid, 1, 1, COL_COUNT - 1, SSGetMaxRows(hGrid));
    // Button cells of rows that are empty now go back to plain cells.
    SSSetTypeStaticText(hGrid, &m_cellType, 73);
    SSSetCellTypeRange(hGrid, COL_DELETE, 1, COL_CHANGE, SSGetMaxRows(hGrid), &m_cellType);
    SSClearDataRange(TotalGrid(), 1, 1, COL_COUNT - 1, 1);
}

// Clears the grid, queries by period and search text, fills one row per bill and then sets the row
// count, totals and buttons. A picked partner is applied here on the returned rows, not by the
// server.
void CBillListDlg::LoadList()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    ReadFilter();
    ClearGrids();

    const HWND hGrid = BillGrid();
    Json::Value reply;
    // Stays false when the query fails or the list is in neither mode. The grid is then left
    // cleared, and the row count, totals and enabled state of the buttons are not updated.
    bool bQueried = false;
    CMVGetJsonData client;
    if (IsSaleMode())
        bQueried = client.QuerySaleBills(m_strFromText, m_strToText, m_strSearch, reply) != FALSE;
    else if (IsPurchaseMode())
        bQueried = client.QueryPurchaseBills(m_strFromText, m_strToText, m_strSearch, reply) != FALSE;

    bool bHadRows = false;
    long nRow = 1;
    double sums[3] = {0, 0, 0}; // bill, discounted, paid
    if (bQueried && !reply.isNull()) {
        const CString strFields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
        const int nId = CMVGetJsonData::GetFieldIndex(strFields, u"company_id");
        // Zero means that no partner was picked and each returned row is kept.
        const int nPicked = m_strPartnerId.IsEmpty() ? 0 : _wtoi(m_strPartnerId.GetString());
        const Json::Value& rows = JsonMember(reply, "rows");
        if (rows.isArray()) {
            for (const Json::Value& row : rows) {
                // Set before the partner test, so the buttons follow what the query returned, even
                // if the picked partner leaves no row in the grid. PrintList does its own check
                // for an empty list.
                bHadRows = true;
                // The grid grows only when the row lies beyond both the visible rows and the
                // present maximum. With 20 of each, row 21 is the first to add one.
                if (nRow > m_nVisibleRows && nRow > SSGetMaxRows(hGrid)) {
                    SSSetMaxRows(hGrid, nRow);
                    SSSetRowHeightInPixels(hGrid, nRow, kRowHeight);
                }
                // A skipped bill does not advance nRow, so the kept ones stand without gaps.
                // Printing depends on this, as it stops at the first row without an id.
                if (nPicked != 0 && nPicked != JsonInt(RowCell(row, nId)))
                    continue;
                FillRow(nRow, row, strFields, sums);
                ++nRow;
            }
        }
    }
    // nRow is the next free row by now, so the number of filled rows is one less.
    const long nWritten = nRow - 1;
    if (bQueried) {
        for (CWnd* pButton :
             {static_cast<CWnd*>(&m_btnPrint), static_cast<CWnd*>(&m_btnPreview), static_cast<CWnd*>(&m_btnExport)})
            pButton->EnableWindow(bHadRows ? TRUE : FALSE);
        // Fills the visible area with padding rows and drops surplus ones from a longer earlier
        // list. With 20 visible rows, 5 bills give 20 rows and 35 bills give 35.
        if (nWritten < m_nVisibleRows)
            SSSetMaxRows(hGrid, m_nVisibleRows);
        else
            SSSetMaxRows(hGrid, nWritten);
        const HWND hTotal = TotalGrid();
        for (int i = 0; i < 3; ++i)
            SSSetData(hTotal, COL_BILL_AMT + i, 1, CUtils::FormatNumber(sums[i], billcells::DecimalsNow().nMoney));
        // Numbering and the scroll bar come after the row count is final, since NumberRows goes by
        // the grid's maximum.
        NumberRows();
        LayoutScrollBar();
        UpdateData(TRUE);
    }
    ::SetCursor(hOld);
    // Rights decide whether the buttons are shown, the query whether they are enabled. This part
    // also runs after a failed query.
    const bool bPrint = g_pMainDlg != nullptr && g_pMainDlg->HasRight(RightCode(u"0303", u"0403"));
    const bool bExport = g_pMainDlg != nullptr && g_pMainDlg->HasRight(RightCode(u"0304", u"0404"));
    m_btnPrint.ShowWindow(bPrint ? SW_SHOW : SW_HIDE);
    m_btnPreview.ShowWindow(bPrint ? SW_SHOW : SW_HIDE);
    m_btnExport.ShowWindow(bExport ? SW_SHOW : SW_HIDE);
}

// Writes one bill into the grid and adds its amounts to the caller's sums. m_cellType is a shared
// scratch record: each SSSetType call refills it, so it has to be applied to its cells before the
// next one.
void CBillListDlg::FillRow(long nRow, const Json::Value& row, const CString& strFields, double sums[3])
{
    const HWND hGrid = BillGrid();
    // Fields are found by name in the reply's field list, so the order in which the server sends
    // them does not matter.
    auto field = [&](const char16_t* name) -> const Json::Value& {
        return RowCell(row, CMVGetJsonData::GetFieldIndex(strFields, name));
    };
    const int nId = JsonInt(field(u"id"));
    const int nMaker = JsonInt(field(u"user_id"));
    const CString amounts[3] = {CUtils::FormatNumber(JsonReal(field(u"bill_amt")), billcells::DecimalsNow().nPrice),
                                CUtils::FormatNumber(JsonReal(field(u"disc_amt")), billcells::DecimalsNow().nPrice),
                                CUtils::FormatNumber(JsonReal(field(u"pay_amt")), billcells::DecimalsNow().nPrice)};
    CString strId;
    strId.Format(u"%d", nId);
    CString strMaker;
    strMaker.Format(u"%d", nMaker);

    SSSetTypeStaticText(hGrid, &m_cellType, 73);
    for (long col :
         {long(COL_DATE), long(COL_CODE), long(COL_PARTNER), long(COL_ACCOUNT), long(COL_REMARK), long(COL_ORDER_CODE)})
        SSSetCellType(hGrid, col, nRow, &m_cellType);
    SSSetTypeCurrencyEx(hGrid, &m_cellType, 0x10C20000, billcells::DecimalsNow().nMoney, -999999999999.0, 999999999999.0, u'.', u',',
                        FALSE, TRUE);
    SSSetCellTypeRange(hGrid, COL_BILL_AMT, nRow, COL_PAY_AMT, nRow, &m_cellType);

    SSSetData(hGrid, COL_DATE, nRow, JsonText(field(u"opt_on")));
    SSSetData(hGrid, COL_CODE, nRow, JsonText(field(u"code")));
    SSSetData(hGrid, COL_PARTNER, nRow, JsonText(field(u"company_name")));
    SSSetData(hGrid, COL_BILL_AMT, nRow, amounts[0]);
    SSSetData(hGrid, COL_DISC_AMT, nRow, amounts[1]);
    SSSetData(hGrid, COL_PAY_AMT, nRow, amounts[2]);
    SSSetData(hGrid, COL_ACCOUNT, nRow, JsonText(field(u"acct_name")));
    SSSetData(hGrid, COL_REMARK, nRow, JsonText(field(u"remark")));
    // Written as a number even when it is 0, so this cell is never empty on a filled row;
    // OnGridSelect uses that to tell bills from padding.
    SSSetData(hGrid, COL_MAKER, nRow, strMaker);
    // Opening, deleting, changing and printing read the bill's id back from this cell, and an
    // empty one means that the row has no bill.
    SSSetData(hGrid, COL_ID, nRow, strId);
    // Purchase lists leave these two columns empty.
    if (IsSaleMode()) {
        SSSetData(hGrid, COL_ORDER_CODE, nRow, JsonText(field(u"sorder_code")));
        SSSetData(hGrid, COL_SALESMAN, nRow, JsonText(field(u"user_name")));
    }
    SSSetTypeButton(hGrid, &m_cellType, SSB_PUSH, u"删除", RGB(255, 255, 255), RGB(178, 178, 178), RGB(178, 178, 178),
                    RGB(255, 255, 255), RGB(0, 0, 165));
    SSSetCellType(hGrid, COL_DELETE, nRow, &m_cellType);
    SSSetTypeButton(hGrid, &m_cellType, SSB_PUSH, u"修改", RGB(255, 255, 255), RGB(178, 178, 178), RGB(178, 178, 178),
                    RGB(255, 255, 255), RGB(0, 0, 165));
    SSSetCellType(hGrid, COL_CHANGE, nRow, &m_cellType);

    for (int i = 0; i < 3; ++i) {
        double dValue = 0;
        // The sums add the formatted text, so the totals agree with the amounts written to the
        // rows. Text that cannot be parsed adds nothing.
        CString strAmount = amounts[i];
        if (CUtils::ParseMoney(strAmount, dValue))
            sums[i] += dValue;
    }
}

// The row header column counts every row, the padding included.
void CBillListDlg::NumberRows()
{
    const HWND hGrid = BillGrid();
    const long nRows = SSGetMaxRows(hGrid);
    for (long row = 1; row <= nRows; ++row) {
        CString strNo;
        strNo.Format(u"%ld", row);
        SSSetData(hGrid, COL_ROW, row, strNo);
    }
}

void CBillListDlg::SetActiveRow(HWND hGrid, long nRow)
{
    SSSetActiveCell(hGrid, 0, nRow);
}

// Recolours the active row through the shared helper. A result of 0 or less leaves the remembered
// row as it was.
void CBillListDlg::HighlightCurrentRow()
{
    const long nRow = pagesteps::HighlightActiveRow(BillGrid(), m_crHighlightBack, m_crHighlightText, m_crNormalBack,
                                                    m_crNormalText);
    if (nRow > 0)
        m_nHighlightRow = nRow;
}

// Only the hidden id columns and the row buttons of a filled row stay active cells.
LRESULT CBillListDlg::OnGridSelect(WPARAM wParam, LPARAM)
{
    HidePartnerPicker();
    // The totals grid has a single row and nothing to select, so its active cell goes straight
    // back to column 0.
    if (static_cast<int>(wParam) == IDC_TOTAL_GRID) {
        SetActiveRow(TotalGrid(), 1);
        return 0;
    }
    if (static_cast<int>(wParam) != IDC_GRID)
        return 0;
    const HWND hGrid = BillGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nRow > 0)
        HighlightCurrentRow();
    // Cells before COL_ID and cells of padding rows give up the active cell to column 0. The row
    // stays the same, so the highlight set above still matches it.
    if (nCol < COL_ID || CUtils::GetCellText(hGrid, COL_MAKER, nRow).IsEmpty())
        SetActiveRow(hGrid, nRow);
    return 0;
}

LRESULT CBillListDlg::OnGridActivate(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == IDC_GRID)
        OpenBillOfActiveRow();
    return 0;
}

LRESULT CBillListDlg::OnGridFocus(WPARAM, LPARAM)
{
    // Passes the keyboard focus on to the title button, so the grid does not keep it.
    m_btnTitle.SetFocus();
    return 0;
}
