// CDialogPosflowReport: the page query through the cloud engine, the grid and
// its notifications, the pager and the keys.
#include "billlists/DialogPosflowReport.h"

#include "client/JsonAccess.h"
#include "framework/ExcelSheetSave.h"
#include "framework/Utils.h"
#include "host/CloudEngine.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>
#include <platform/ui/Cursor.h>

#include <algorithm>

namespace {

constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 23;
constexpr int kTotalsHeight = 26;
constexpr int kGridTop = 80;
constexpr int kMinVisibleRows = 15;
constexpr long kStaticStyle = 73;

int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

} // namespace

// ---- the grid ----

void CDialogPosflowReport::GridColumns(int nWidth)
{
    // Titles and shares are both indexed by column, so a new column needs an entry in each at the
    // same place. The shares add up to 1.00, the full width.
    static const char16_t* const titles[COL_COUNT] = {u"行号",     u"交易日期", u"流水号",   u"设备号", u"单据编号",
                                                      u"交易类型", u"来源",     u"交易金额", u"手续费", u"到账金额"};
    static const double shares[COL_COUNT] = {0.10, 0.13, 0.12, 0.12, 0.13, 0.07, 0.05, 0.10, 0.08, 0.10};
    // Column 0 holds the row numbers and is not counted here, so the highest column index is
    // COL_COUNT - 1.
    SSSetMaxCols(m_grid, COL_COUNT - 1);
    for (long col = 0; col < COL_COUNT; ++col)
        SSSetData(m_grid, col, 0, titles[col]);
    CUtils::SetColumnWidthsByShare(m_grid, nWidth, COL_COUNT, shares);
}

// Rows from 2 on show their running number, a payment or not.
void CDialogPosflowReport::NumberRows()
{
    const long nRows = SSGetMaxRows(m_grid);
    for (long row = kFirstPaymentRow; row <= nRows; ++row) {
        CString strNo;
        // Row 1 is the totals row, so row 2 shows 1 and row 51 shows 50.
        strNo.Format(u"%ld", row - 1);
        SSSetData(m_grid, COL_ROW, row, strNo);
    }
}

// Sets the row count first, then the heights, then the numbers, since the later steps work on rows
// that must exist. The totals row gets its own height after the loop has given it the common one.
void CDialogPosflowReport::SetGridRows(long nRows)
{
    SSSetMaxRows(m_grid, nRows);
    SSSetRowHeightInPixels(m_grid, 0, kHeaderHeight);
    for (long row = 1; row <= nRows; ++row)
        SSSetRowHeightInPixels(m_grid, row, kRowHeight);
    SSSetRowHeightInPixels(m_grid, kTotalsRow, kTotalsHeight);
    NumberRows();
}

void CDialogPosflowReport::SetupGrid()
{
    ::ShowWindow(m_grid, SW_HIDE);
    CUtils::SetGridStandardLook(m_grid, TRUE, TRUE);
    SSSetUserResizeCols(m_grid, SS_RESIZE_ON);
    SSSetUserResizeRows(m_grid, SS_RESIZE_OFF);
    SSSetData(m_grid, COL_ROW, kTotalsRow, u"合计");
    CRect client;
    GetClientRect(&client);
    GridColumns(client.Width());
    // The larger of the two counts is used, so the grid fills its window and still has a row for
    // each payment of the page.
    SetGridRows(std::max(m_visibleRows, m_rowsNeeded));
    ::InvalidateRect(m_grid, nullptr, TRUE);
    ::ShowWindow(m_grid, SW_SHOW);
}

// Covers rows 1 to the current last one, the totals row included. Rows added later are outside the
// range, so this has to run again after SetGridRows makes the grid longer.
void CDialogPosflowReport::SetColumnTypes()
{
    const long nRows = SSGetMaxRows(m_grid);
    SSSetTypeStaticText(m_grid, &m_cellType, kStaticStyle);
    SSSetCellTypeRange(m_grid, COL_DATE, 1, COL_SOURCE, nRows, &m_cellType);
    SSSetTypeCurrencyEx(m_grid, &m_cellType, 0, MoneyDecimals(), -1e15, 1e15, u'.', u',', TRUE, TRUE);
    SSSetCellTypeRange(m_grid, COL_PAY_AMT, 1, COL_ACCOUNT_AMT, nRows, &m_cellType);
}

void CDialogPosflowReport::LayoutGrid()
{
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    GridColumns(W);
    NumberRows();
    ::InvalidateRect(m_grid, nullptr, TRUE);

    // With a client height of 600, 418 pixels remain, which hold 18 rows of 23; the 1 added makes
    // 19. If the grid has 51 rows, the step below raises this to 20.
    m_visibleRows = (H - 50 - 80 - 52) / kRowHeight + 1;
    if (m_visibleRows < kMinVisibleRows)
        m_visibleRows = kMinVisibleRows;
    else if (m_visibleRows > kMinVisibleRows && m_visibleRows < SSGetMaxRows(m_grid))
        ++m_visibleRows;
    SetGridRows(std::max(m_visibleRows, m_rowsNeeded));
    SetColumnTypes();
    ::MoveWindow(m_grid, 0, kGridTop, W, 2 * kHeaderHeight + (m_visibleRows - 1) * kRowHeight, TRUE);
    LayoutScrollBar();
}

void CDialogPosflowReport::EnableOutput(BOOL bEnable)
{
    // The casts give the list one element type; the three members could not be deduced as a common
    // pointer otherwise.
    for (CWnd* pButton :
         {static_cast<CWnd*>(&m_btnPrint), static_cast<CWnd*>(&m_btnPreview), static_cast<CWnd*>(&m_btnExport)})
        pButton->EnableWindow(bEnable);
}

// ---- the query ----

void CDialogPosflowReport::RunQuery(posflow::PageAction action)
{
    // The pager buttons do nothing until a query has found rows. Only Query itself may run with a
    // count of 0.
    if (action != posflow::PageAction::Query && m_rowCount == 0)
        return;
    // Brings the controls' contents into the members before the dates are read for the request.
    UpdateData(TRUE);
    CString strSearch;
    m_editSearch.GetWindowText(strSearch);
    // The box shows a hint while unused; that text must not be sent as a search term.
    if (strSearch == m_searchTip)
        strSearch.Empty();
    ::ShowWindow(m_grid, SW_HIDE);
    CString strBox;
    m_editPage.GetWindowText(strBox);
    // An empty or non-numeric box reads as 0 and a negative number is raised to 0; PageFor then
    // picks a page from 1 up. With 3 in the box, Next asks for page 4.
    const int nPage = posflow::PageFor(action, std::max(_wtoi(strBox.GetString()), 0), m_rowCount);
    QueryPage(strSearch, posflow::DayText(m_dateFrom), posflow::DayText(m_dateTo), nPage);
    ::ShowWindow(m_grid, SW_SHOW);
}

void CDialogPosflowReport::QueryPage(CString strSearch, CString strFirstDay, CString strLastDay, int nPage)
{
    // A reload starts from a clean grid: no colours or data of the page before.
    SSClearAll(m_grid);
    // Reset before the request goes out, so after a failure LoadedTrades returns nothing and no
    // row of the earlier page can be printed or exported.
    m_loadedRows = 0;
    // One totals row and a full page: 51 rows. SetupGrid below already sizes the grid by this
    // value, so it must be set first.
    m_rowsNeeded = 1 + posflow::kPageSize;
    SetupGrid();
    SetColumnTypes();

    const excelsheet::WaitCursor wait;
    posflow::PageQuery query;
    if (g_pMainDlg != nullptr) {
        query.account = g_pMainDlg->m_strCloudAccount;
        query.token = g_pMainDlg->m_strCloudToken;
        query.shopGuid = g_pMainDlg->m_strShopGuid;
    }
    query.search = strSearch;
    query.firstDay = strFirstDay;
    query.lastDay = strLastDay;
    query.page = nPage;
    // The request carries the account's token: it is sent, never logged.
    const CString strRequest = posflow::PageRequest(query);
    Json::Value reply;
    // Without a main dialog there is no session to send with; the 1 leads into the same branch as
    // a failed request.
    const int nResult =
        g_pMainDlg != nullptr ? g_pMainDlg->PostEngineRequest(host::CloudEngineAddress(), strRequest, reply) : 1;
    bool bSucceeded = false;
    if (nResult != 0) {
        // No engine set, none reachable or no answer in time: say so, the page stays usable.
        m_btnPageInfo.SetWindowText(posflow::kUnavailable);
    } else {
        // The count and the page box follow any reply that arrives, before Succeeded is asked.
        // When no reply arrives both keep their old values, so the pager can be used to try again.
        m_rowCount = std::max(JsonInt(JsonMember(reply, "row_count")), 0);
        m_btnPageInfo.SetWindowText(posflow::PageInfo(m_rowCount));
        CString strPage;
        // With no rows the box shows 0, matching a page count of 0.
        strPage.Format(u"%d", m_rowCount != 0 ? nPage : 0);
        m_editPage.SetWindowText(strPage);
        bSucceeded = posflow::Succeeded(reply);
    }
    if (bSucceeded) {
        const std::array<double, 3> totals = posflow::Totals(reply);
        for (int i = 0; i < 3; ++i)
            SSSetData(m_grid, COL_PAY_AMT + i, kTotalsRow, CUtils::FormatNumber(totals[i], 2));
        const std::vector<posflow::Payment> payments = posflow::Payments(reply);
        // More payments than a page holds grow the grid: none is dropped.
        const long nNeeded = 1 + static_cast<long>(payments.size());
        if (nNeeded > m_rowsNeeded) {
            m_rowsNeeded = static_cast<int>(nNeeded);
            SetGridRows(std::max(m_visibleRows, m_rowsNeeded));
            SetColumnTypes();
        }
        long row = kFirstPaymentRow;
        for (const posflow::Payment& payment : payments) {
            for (int i = 0; i < 6; ++i)
                SSSetData(m_grid, COL_DATE + i, row, payment.texts[i]);
            for (int i = 0; i < 3; ++i)
                SSSetData(m_grid, COL_PAY_AMT + i, row, CUtils::FormatNumber(payment.amounts[i], 2));
            ++row;
        }
        // Set only once the rows are filled, as it tells LoadedTrades how far the payments reach;
        // the blank numbered rows below are left out.
        m_loadedRows = static_cast<int>(payments.size());
    }
    // Print, preview and export are enabled only by a successful reply and disabled again by a
    // failed one.
    EnableOutput(bSucceeded ? TRUE : FALSE);
    LayoutScrollBar();
    HighlightActiveRow();
    ::SetFocus(m_grid);
    UpdateData(TRUE);
}

std::vector<posflow::TradeRow> CDialogPosflowReport::LoadedTrades() const
{
    std::vector<posflow::TradeRow> trades;
    // With no rows loaded the last row falls just before kFirstPaymentRow and the loop does not
    // run. The grid's own row count is a second limit.
    const long nLast = std::min<long>(kFirstPaymentRow + m_loadedRows - 1, SSGetMaxRows(m_grid));
    for (long row = kFirstPaymentRow; row <= nLast; ++row) {
        posflow::TradeRow trade;
        for (int i = 0; i < 6; ++i)
            trade.texts[i] = CUtils::GetCellText(m_grid, COL_DATE + i, row);
        // The cells' numbers, not their shown text: a refund stays negative.
        for (int i = 0; i < 3; ++i) {
            double value = 0;
            SSGetFloat(m_grid, COL_PAY_AMT + i, row, &value);
            trade.amounts[i] = value;
        }
        trades.push_back(std::move(trade));
    }
    return trades;
}

// ---- handlers ----

void CDialogPosflowReport::OnQuery()
{
    RunQuery(posflow::PageAction::Query);
}

void CDialogPosflowReport::OnFirstPage()
{
    RunQuery(posflow::PageAction::First);
}

void CDialogPosflowReport::OnPrevPage()
{
    RunQuery(posflow::PageAction::Previous);
}

void CDialogPosflowReport::OnNextPage()
{
    RunQuery(posflow::PageAction::Next);
}

void CDialogPosflowReport::OnLastPage()
{
    RunQuery(posflow::PageAction::Last);
}

// ---- the active row ----

void CDialogPosflowReport::ActiveCellToColumn0()
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(m_grid, &nCol, &nRow);
    SSSetActiveCell(m_grid, 0, nRow);
}

void CDialogPosflowReport::HighlightActiveRow()
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(m_grid, &nCol, &nRow);
    // Column 0 means the row has been handled already, since this method ends by moving the cell
    // there. The move may notify the grid again; the check stops a second repaint.
    if (nCol > 0 && nRow > 0) {
        const long nLastCol = SSGetMaxCols(m_grid);
        const long nLastRow = SSGetMaxRows(m_grid);
        // Gives every row its normal colours first, which removes the old highlight without having
        // to remember where it was.
        SSSetColorRange(m_grid, 1, 1, nLastCol, nLastRow, m_rowBack, m_rowText);
        SSSetColorRange(m_grid, 1, nRow, nLastCol, nRow, m_activeRowBack, m_activeRowText);
    }
    SSSetActiveCell(m_grid, 0, nRow);
}

LRESULT CDialogPosflowReport::OnGridSelect(WPARAM, LPARAM)
{
    HighlightActiveRow();
    return 0;
}

LRESULT CDialogPosflowReport::OnGridClick(WPARAM, LPARAM)
{
    ActiveCellToColumn0();
    return 0;
}

void CDialogPosflowReport::OnGridNotify()
{
    ActiveCellToColumn0();
}

void CDialogPosflowReport::MoveActiveRow(int nDelta)
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(m_grid, &nCol, &nRow);
    // The totals row takes part in the wrap: Down on the last row goes to row 1, and Up on row 1
    // goes to the last.
    const long nNext = posflow::WrapRow(nRow, SSGetMaxRows(m_grid), nDelta);
    // The colours follow the row; the highlight needs a data column to act.
    SSSetActiveCell(m_grid, std::max<long>(nCol, 1), nNext);
    HighlightActiveRow();
}

// ---- keys ----

BOOL CDialogPosflowReport::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    const HWND hFocus = ::GetFocus();
    switch (pMsg->wParam) {
    // Swallowed here, because the dialog's default handling of Escape would close the page.
    case VK_ESCAPE:
        return TRUE;
    // Enter runs the handler of the focused button and is consumed in any case, so it never
    // reaches the dialog's default button.
    case VK_RETURN: {
        const struct {
            CWnd* button;
            void (CDialogPosflowReport::*handler)();
        } buttons[] = {{&m_btnPeriodDrop, &CDialogPosflowReport::OnPeriodDrop},
                       {&m_btnQuery, &CDialogPosflowReport::OnQuery},
                       {&m_btnPrint, &CDialogPosflowReport::OnPrint},
                       {&m_btnPreview, &CDialogPosflowReport::OnPreview},
                       {&m_btnExport, &CDialogPosflowReport::OnExport}};
        for (const auto& b : buttons) {
            const HWND hButton = b.button->GetSafeHwnd();
            // The null test matters when a button has no window: without it, a missing focus would
            // compare equal to the missing handle.
            if (hButton != nullptr && hFocus == hButton && pMsg->hwnd == hButton) {
                (this->*b.handler)();
                break;
            }
        }
        return TRUE;
    }
    case VK_UP:
    case VK_DOWN:
        // Arrow keys move the row only when the grid has the focus or receives the message;
        // elsewhere, as in an edit box, they keep their usual effect.
        if (hFocus == m_grid || pMsg->hwnd == m_grid) {
            MoveActiveRow(pMsg->wParam == VK_DOWN ? 1 : -1);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
