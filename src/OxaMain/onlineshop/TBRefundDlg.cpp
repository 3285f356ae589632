// CTBRefundDlg: the page, its grid, the read of the refunds and their blocks, and
// the grid's rules.
#include "onlineshop/TBRefundDlg.h"

#include "onlineshop/TBMenuWnd.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>
#include <platform/SuperLog.h>
#include <platform/kits/Grid.h>

namespace {

using D = CTBRefundDlg;

// Builds the dialog's layout in code. Positions are dialog units and hold only until OnSize places
// the controls in pixels. The batch button has width 0 here and in OnSize, so it exists and can be
// addressed but takes no room.
platform::DialogTemplate RefundTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT | DS_CONTROL;
    dialog.cx = 280;
    dialog.cy = 172;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    dialog.items = {
        {D::IDC_READ, u"BUTTON", u"读取退款订单", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 7, 6, 87, 18},
        {D::IDC_BATCH, u"BUTTON", u"批量退货(&O)", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 93, 6, 0, 18},
        {D::IDC_GRID, SS_CLASSNAME, u"", WS_TABSTOP | kShown, 0, 7, 31, 266, 134},
    };
    return dialog;
}

// A namespace-scope object, so the template is registered during static initialisation, before a
// page is constructed with this IDD.
const platform::DialogTemplateRegistrar g_refundTemplate(CTBRefundDlg::IDD, RefundTemplate());

constexpr COLORREF kText = RGB(40, 55, 100);
constexpr COLORREF kHighlight = RGB(225, 235, 255);
constexpr COLORREF kBlockText = RGB(0, 0, 165);
constexpr COLORREF kItemBack = RGB(240, 240, 240);
// One share for each column from 0 to kColumns, in column order. OnSize passes kColumns + 1 as the
// count, so a new column needs an entry here and in kHeaders.
const double kShares[] = {0.05, 0, -1, 0.1, 0.1, 0.1, 0.1, 0.1, 0};
// Indexed by grid column, with entry 0 for the row number column. SetUpGrid reads up to and
// including kColumns.
const char16_t* const kHeaders[] = {u"行号", u"商品ID", u"商品名称", u"单价", u"数量", u"金额", u"实退金额", u"操作",
                                    u"交易单号ID"};

} // namespace

// The press of a return button inside the grid is not in this map: it arrives as WM_COMMAND and is
// picked out in OnCommand.
BEGIN_MESSAGE_MAP(CTBRefundDlg, CDialog)
    ON_BN_CLICKED(CTBRefundDlg::IDC_READ, &CTBRefundDlg::OnRead)
    ON_BN_CLICKED(CTBRefundDlg::IDC_BATCH, &CTBRefundDlg::OnBatchReturn)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(CTBMenuWnd::WM_SHOP_EVENT, &CTBRefundDlg::OnShopEvent)
    ON_MESSAGE(shoppage::WM_PAGE_STEP, &CTBRefundDlg::OnPageStep)
    ON_MESSAGE(SSM_DBLCLK, &CTBRefundDlg::OnGridDblClick)
    ON_MESSAGE(SSM_CLICK, &CTBRefundDlg::OnGridClick)
    ON_MESSAGE(SSM_LEAVECELL, &CTBRefundDlg::OnGridLeaveCell)
END_MESSAGE_MAP()

CTBRefundDlg::CTBRefundDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CTBRefundDlg::~CTBRefundDlg() = default;

// Only the two buttons are bound to members. The grid is used through its plain handle, which
// OnInitDialog fetches.
void CTBRefundDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_READ, m_btnRead);
    DDX_Control(pDX, IDC_BATCH, m_btnBatch);
}

// Builds the request for one page of refunds with status SUCCESS. Both date fields are sent empty,
// so the path itself sets no period; page 2 with size 50 ends in page_no=2&page_size=50.
CString CTBRefundDlg::RefundsPath(int nPage, int nPageSize)
{
    CString path;
    path.Format(u"/taobao/taobao/refunds/get?format=json&status=SUCCESS&start_modified=&end_modified=&page_no=%d"
                u"&page_size=%d",
                nPage, nPageSize);
    return path;
}

BOOL CTBRefundDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnRead.SetWindowText(u"读取淘宝网退款订单");
    // The handle must be set before SetUpGrid, which does nothing without it; OnSize also waits
    // for it.
    m_hGrid = ::GetDlgItem(m_hWnd, IDC_GRID);
    SetUpGrid();
    m_tooltip.SetBehaviour(12);
    m_tooltip.SetCallbackHyperlink(m_hWnd, 1005);
    m_tooltip.SetDelayTime(2, 3000);
    m_tooltip.SetDirection(16);
    m_tooltip.Create(this, TRUE);
    m_btnBatch.SetFocus();
    // FALSE tells the dialog manager to leave the focus where SetFocus has just put it.
    return FALSE;
}

void CTBRefundDlg::SetUpGrid()
{
    if (m_hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(m_hGrid, 1, 0);
    SSSetMaxCols(m_hGrid, kColumns);
    SSSetMaxRows(m_hGrid, kInitialRows);
    // Row 0 holds the headers, and column 0 is included, hence the loop runs through kColumns
    // itself.
    for (int col = 0; col <= kColumns; ++col)
        SSSetData(m_hGrid, col, 0, kHeaders[col]);
    SS_CELLTYPE text;
    SSSetTypeStaticText(m_hGrid, &text, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    // Every cell is made static text first. The number formats that follow replace it for their
    // own columns, so this order matters.
    SSSetCellTypeRange(m_hGrid, 0, SS_ALL, kColumns, SS_ALL, &text);
    SS_CELLTYPE quantity;
    // Quantities have no decimals and run from 1 to 9999999.
    SSSetTypeFloat(m_hGrid, &quantity, SSS_ALIGN_RIGHT | SSS_ALIGN_VCENTER, 0, 1, 9999999, u'.', u',', FALSE);
    SSSetCellTypeRange(m_hGrid, COL_QUANTITY, SS_ALL, COL_QUANTITY, SS_ALL, &quantity);
    SS_CELLTYPE amount;
    // Money has two decimals and may be negative. One format serves price, amount and refunded
    // sum.
    SSSetTypeFloat(m_hGrid, &amount, SSS_ALIGN_RIGHT | SSS_ALIGN_VCENTER, 2, -999999999999.0, 999999999999.0, u'.',
                   u',', TRUE);
    for (long col : {static_cast<long>(COL_PRICE), static_cast<long>(COL_AMOUNT), static_cast<long>(COL_REFUNDED)})
        SSSetCellTypeRange(m_hGrid, col, SS_ALL, col, SS_ALL, &amount);
}

// Escape is swallowed, because CDialog would otherwise take it as Cancel and close the page.
BOOL CTBRefundDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// Handles the grid's button presses and leaves all other commands to CDialog, which sends them
// through the message map.
BOOL CTBRefundDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_GRID && HIWORD(wParam) == SSN_BUTTONCLICKED) {
        // During a read the blocks are still being written, so the press is dropped and the active
        // cell is moved out of the way.
        if (m_read.reading.load() != 0) {
            SSSetActiveCell(m_hGrid, 0, 0);
            return TRUE;
        }
        long nCol = 0;
        long nRow = 0;
        SSGetActiveCell(m_hGrid, &nCol, &nRow);
        // The row comes from the active cell, which OnGridClick leaves on the button. It is the
        // first row of a block, where WriteBlock puts the button, and not the item row.
        if (nCol == COL_ACTION)
            ReturnOne(nRow);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CTBRefundDlg::OnDestroy()
{
    // The page's read ends with the window too.
    m_worker.Stop();
    // Waits for the thread after the stop was raised, since its steps use this object and its
    // window. Joining without the stop would wait for the whole read.
    m_worker.Join();
    CDialog::OnDestroy();
}

// The event is accepted, but this page does nothing with it.
LRESULT CTBRefundDlg::OnShopEvent(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CTBRefundDlg::OnPageStep(WPARAM wParam, LPARAM lParam)
{
    return shoppage::RunStep(wParam, lParam);
}

void CTBRefundDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has bound the controls, and then there is nothing to
    // place yet.
    if (!::IsWindow(m_btnRead.GetSafeHwnd()) || m_hGrid == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    m_btnRead.MoveWindow(10, 10, 130, 30, TRUE);
    m_btnBatch.MoveWindow(140, 10, 0, 30, TRUE);
    // The grid fills the client area below the buttons. A client area of 800 by 600 gives a grid
    // from (10, 50) to (790, 588).
    shoppage::PlaceGrid(m_hGrid, CRect(rc.left + 10, 50, rc.right - 10, rc.bottom - 12), 75, kColumns + 1, kShares);
}

// Reports the background as erased, so that Windows does not clear it before OnPaint draws the
// frame, which would flicker.
BOOL CTBRefundDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CTBRefundDlg::OnPaint()
{
    shoppage::PaintFrame(this);
}

CString CTBRefundDlg::CellText(long nCol, long nRow) const
{
    return CUtils::GetCellText(m_hGrid, nCol, nRow);
}

// Falls back to the cell's text if the grid has no number for it. Text that is empty or no number
// gives 0, which OnGridLeaveCell then rejects as a quantity.
double CTBRefundDlg::CellNumber(long nCol, long nRow) const
{
    double value = 0;
    if (!SSGetFloat(m_hGrid, nCol, nRow, &value))
        value = _wtof(CellText(nCol, nRow));
    return value;
}

// Shows the hint beside a cell, or nothing when the tooltip window does not exist or the grid
// gives no rectangle for the cell.
void CTBRefundDlg::ShowCellTip(long nCol, long nRow, CPoint offset, const CString& strText)
{
    RECT cell = {};
    if (!::IsWindow(m_tooltip.GetSafeHwnd()) || !SSGetCellRect(m_hGrid, nCol, nRow, &cell))
        return;
    CRect grid;
    ::GetWindowRect(m_hGrid, &grid);
    // The cell's rectangle is relative to the grid, the tooltip wants screen coordinates. A grid
    // at (300, 200), a cell with right 450 and top 60 and an offset of (10, -5) give (760, 255).
    CPoint at(grid.left + cell.right + offset.x, grid.top + cell.top + offset.y);
    m_tooltip.SetDirection(16);
    m_tooltip.ShowHelpTooltip(&at, strText);
}

// Resets the paging state on the page's thread and then hands over to GetTBRefundsData on the
// worker. A read that is still running makes the click do nothing.
void CTBRefundDlg::OnRead()
{
    if (shoppage::HostOf(this) == nullptr || shoppage::CheckReady(this, 1) == 0 || m_worker.Running())
        return;
    ::InvalidateRect(m_hGrid, nullptr, TRUE);
    // Stays disabled during the read; the last step of GetTBRefundsData enables it again.
    m_btnRead.EnableWindow(FALSE);
    m_read.total = 0;
    m_nListed = 0;
    m_read.completed = 1;
    m_read.pageSize = kPageSize;
    m_read.page = 1;
    m_worker.ResetStop();
    m_worker.Start([this] { GetTBRefundsData(); });
}

// Runs on the worker. RunPagedRead gets a function that builds each page's path and one that takes
// each reply; the replies go through ParseRefunds to ShowRefund and WriteBlock. Grid and buttons
// are touched only in steps on the page's thread.
void CTBRefundDlg::GetTBRefundsData()
{
    try {
        shoppage::OnPageThread(this, [this] {
            ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
            SSClearDataRange(m_hGrid, 1, 1, SS_ALL, SS_ALL);
        });
        // Holds the number of the next block to write, so the count of blocks in the grid is this
        // value less one.
        m_nBlock = 1;
        // While this is set, the grid's handlers refuse clicks, button presses and edits.
        m_read.reading = 1;
        const BOOL bDone = shoppage::RunPagedRead(
            m_worker, m_read, [](int nPage, int nSize) { return RefundsPath(nPage, nSize); },
            [this](const CString& strReply) {
                CSuperLog::WriteLog(RefundsPath(m_read.page.load(), m_read.pageSize.load()), enLogError);
                CSuperLog::WriteLog(shopgw::ForLog(strReply), enLogError);
                const int nParsed = ParseRefunds(strReply);
                shoppage::OnPageThread(this, [this, nParsed] { m_btnBatch.EnableWindow(nParsed > 0); });
            },
            200);
        // Cleared before the closing step, so the grid answers again by the time the read button
        // is enabled.
        m_read.reading = 0;
        shoppage::OnPageThread(this, [this, bDone] {
            m_btnRead.EnableWindow(TRUE);
            if (!bDone)
                return;
            if (m_nListed.load() > 0)
                ShowCellTip(COL_QUANTITY, 1, CPoint(10, -5), u"请修改退货数量！");
            const long nBlocks = m_nBlock.load() - 1;
            if (nBlocks > 1) {
                long nNumber = nBlocks;
                // Rows below the blocks continue the numbering. With 3 blocks in rows 1 to 12, row
                // 13 gets number 4 and row 14 gets 5.
                for (long r = 4 * nBlocks + 1; r <= SSGetMaxRows(m_hGrid); ++r) {
                    CString strNumber;
                    strNumber.Format(u"%d", static_cast<int>(++nNumber));
                    SSSetData(m_hGrid, 0, r, strNumber);
                }
                SSSetActiveCell(m_hGrid, COL_QUANTITY, nBlocks);
            }
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        });
    } catch (...) {
        CSuperLog::WriteLog(u"CTBRefundDlg::GetTBRefundsData 异常.", enLogError);
        shoppage::ShowBox(shoppage::kNoData);
    }
}

// Returns the total the service reports over all pages, not the number of refunds listed from this
// one; 0 means there are none, and -1 that the reply could not be used.
int CTBRefundDlg::ParseRefunds(CString strReply)
{
    const shopgw::PageReply reply = shopgw::ReadPageReply(strReply, "refunds_receive_get_response");
    // A reply that is not JSON is dropped without a message here. The other common failures are
    // left to HandleCommonReply, whose true result means there is nothing more to parse.
    if (reply.kind == shopgw::PageReplyKind::NotJson || shoppage::HandleCommonReply(this, reply))
        return -1;
    const Json::Value& response = reply.response;
    if (response.isNull() || !shopgw::Present(response, "total_results")) {
        shoppage::ShowBox(shoppage::kNoData);
        CSuperLog::WriteLog(shopgw::ForLog(strReply), enLogError);
        return -1;
    }
    const int nTotal = _wtoi(JsonText(JsonMember(response, "total_results")));
    // Stored in the same m_read that RunPagedRead works with, so it must be set before this
    // reply's handling ends.
    m_read.total = nTotal;
    if (nTotal < 1) {
        shoppage::ShowBox(u"没有退货单!", shoppage::kCaption, 16);
        return 0;
    }
    const Json::Value& refunds = JsonMember(response, "refunds");
    if (!refunds.isArray() || refunds.empty()) {
        shoppage::ShowBox(shoppage::kNoData);
        CSuperLog::WriteLog((refunds.isNull() ? u"！GetTBProdDataByPage(CString strData):\r\n"
                                              : u"无法读取到淘宝网上有效的商品数据！GetTBProdDataByPage(CString strData):\r\n") +
                                shopgw::ForLog(strReply),
                            enLogError);
        return -1;
    }
    for (const Json::Value& refund : refunds) {
        // A refund without its ID ends the work on this page. Those before it have already been
        // mirrored and listed.
        if (JsonMember(refund, "refund_id").isNull()) {
            shoppage::ShowBox(shoppage::kNoData);
            CSuperLog::WriteLog(u"无法读取到淘宝网上有效的商品数据！GetTBProdDataByPage(CString strData):\r\n" +
                                    shopgw::ForLog(strReply),
                                enLogError);
            return -1;
        }
        // Refunds that fail this test are passed over but still count in the total, so fewer
        // blocks than the total is normal.
        if (!tbrefund::GoodsReturned(refund))
            continue;
        ShowRefund(tbrefund::ReadRefund(refund));
    }
    return nTotal;
}

// Returns 1 when the refund was listed, 0 when it was converted before and -1 when the mirror
// could not be written. Only a listed refund uses up a block number, so the blocks have no gaps.
int CTBRefundDlg::ShowRefund(const tbrefund::RefundRecord& refund)
{
    const CString& strId = refund[tbrefund::RefundRecord::REFUND_ID];
    Json::Value count;
    // Only a count that was read and is above 0 rules the refund out. If the query fails or gives
    // no row, the refund is handled as not yet converted.
    if (m_data.SelectSql(tbrefund::ConvertedCountSql(strId), count) && !ReplyRows(count).empty() &&
        JsonInt(RowCell(ReplyRows(count)[0], 0)) > 0)
        return 0; // turned into a bill before: neither mirrored again nor listed
    const CStringArray sqls = tbrefund::MirrorStatements(refund);
    Json::Value done;
    // The mirror comes before the grid, so a block on screen has its record stored.
    if (!m_data.ExecSqls(CString(), done, static_cast<int>(sqls.GetSize()), sqls))
        return -1;
    ++m_nListed;
    const int nBlock = m_nBlock.load();
    shoppage::OnPageThread(this, [this, nBlock, &refund] { WriteBlock(nBlock, refund); });
    // Raised only after the block is written; the step above works with its own copy of the
    // number.
    ++m_nBlock;
    return 1;
}

// Writes a refund as four rows: heading with the return button, reason, description and item. Must
// run on the page's thread, as it works on the grid directly.
void CTBRefundDlg::WriteBlock(int nBlock, const tbrefund::RefundRecord& r)
{
    using R = tbrefund::RefundRecord;
    // Block 1 takes rows 1 to 4 and block 2 rows 5 to 8. For block 2 this gives 5 as the first row
    // and 8 as the item row.
    const long nFirst = 4L * nBlock - 3;
    const long nItem = 4L * nBlock;
    if (SSGetMaxRows(m_hGrid) < nItem)
        SSSetMaxRows(m_hGrid, nItem);
    CString strNumber;
    strNumber.Format(u"%d", nBlock);
    // The block's number is shown once, in a cell that spans all four rows.
    SSAddCellSpan(m_hGrid, 0, nFirst, 1, 4);
    SSSetData(m_hGrid, 0, nFirst, strNumber);
    // The three text rows join six columns into one wide cell. The item row stays split, as it
    // needs its separate columns.
    for (long row = nFirst; row < nItem; ++row)
        SSAddCellSpan(m_hGrid, COL_ITEM, row, 6, 1);
    CUtils::SetGridRowColor(m_hGrid, nFirst, RGB(255, 255, 255), kBlockText);
    SSSetData(m_hGrid, COL_ITEM, nFirst, tbrefund::HeadText(r));
    SS_CELLTYPE button;
    SSSetTypeButton(m_hGrid, &button, SSB_PUSH, u"退货", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, kBlockText);
    SSSetCellType(m_hGrid, COL_ACTION, nFirst, &button);
    CUtils::SetGridRowColor(m_hGrid, nFirst + 1, RGB(255, 255, 255), RGB(0, 0, 0));
    SSSetData(m_hGrid, COL_ITEM, nFirst + 1, tbrefund::ReasonText(r));
    CUtils::SetGridRowColor(m_hGrid, nFirst + 2, RGB(255, 255, 255), RGB(0, 0, 0));
    SSSetData(m_hGrid, COL_ITEM, nFirst + 2, tbrefund::DescText(r));
    CUtils::SetGridRowColor(m_hGrid, nItem, kItemBack, kBlockText);
    SSSetData(m_hGrid, COL_ITEM, nItem, r[R::NUM_IID]);
    SSSetData(m_hGrid, COL_TITLE, nItem, r[R::TITLE]);
    SSSetData(m_hGrid, COL_PRICE, nItem, r[R::PRICE]);
    SSSetData(m_hGrid, COL_QUANTITY, nItem, r[R::NUM]);
    CString strAmount;
    // Computed from the texts as sent: a price of 12.50 and a quantity of 3 give 37.50.
    // OnGridLeaveCell uses the same format when the quantity is changed.
    strAmount.Format(u"%0.2f", _wtof(r[R::PRICE]) * _wtof(r[R::NUM]));
    SSSetData(m_hGrid, COL_AMOUNT, nItem, strAmount);
    SSSetData(m_hGrid, COL_REFUNDED, nItem, r[R::REFUND_FEE]);
    // Written in the item row only. The click and leave handlers recognise an item row by this
    // cell being filled, so it must not be set in the block's other rows.
    SSSetData(m_hGrid, COL_REFUND_ID, nItem, r[R::REFUND_ID]);
}

// Recalculates the amount when the quantity cell of an item row is left. A price of 12.50 and a
// new quantity of 2 give 25.00; the refunded sum is not touched.
LRESULT CTBRefundDlg::OnGridLeaveCell(WPARAM, LPARAM lParam)
{
    const auto* pLeave = reinterpret_cast<const SS_LEAVECELL*>(lParam);
    if (m_read.reading.load() != 0 || pLeave == nullptr || pLeave->col != COL_QUANTITY ||
        CellText(COL_REFUND_ID, pLeave->row).IsEmpty())
        return 0;
    // Catches 0, empty and non-numeric entries. The cursor goes back to the cell, and the amount
    // keeps its earlier value until a usable quantity is entered.
    if (CellNumber(COL_QUANTITY, pLeave->row) < 0.1) {
        SSSetActiveCell(m_hGrid, COL_QUANTITY, pLeave->row);
        ShowCellTip(COL_QUANTITY, pLeave->row, CPoint(5, -5), u"请输入大于0的整数！");
        return 0;
    }
    CString strAmount;
    strAmount.Format(u"%0.2f", CellNumber(COL_PRICE, pLeave->row) * CellNumber(COL_QUANTITY, pLeave->row));
    SSSetData(m_hGrid, COL_AMOUNT, pLeave->row, strAmount);
    return 0;
}

LRESULT CTBRefundDlg::OnGridClick(WPARAM, LPARAM lParam)
{
    if (m_read.reading.load() != 0) {
        SSSetActiveCell(m_hGrid, 0, 0);
        return 0;
    }
    // The clicked cell is made active before it is read back, so the code below works on the click
    // and not on the cell that was active before.
    if (const auto* pCell = reinterpret_cast<const SS_CELLCOORD*>(lParam))
        SSSetActiveCell(m_hGrid, pCell->col, pCell->row);
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(m_hGrid, &nCol, &nRow);
    if (nCol > 0 && nRow > 0) {
        // All rows are recoloured first to remove the previous highlight, then the clicked row
        // gets its own. Clicks on the headers or row numbers change no colours.
        SSSetColorRange(m_hGrid, 1, 1, kColumns, SSGetMaxRows(m_hGrid), RGB(255, 255, 255), kText);
        SSSetColorRange(m_hGrid, 1, nRow, kColumns, nRow, kHighlight, kText);
    }
    // Only the quantity cell of an item row keeps the active cell (and a block's
    // return button, whose press is read from the active cell when it is released).
    const bool bQuantity = nCol == COL_QUANTITY && !CellText(COL_REFUND_ID, nRow).IsEmpty();
    // The button is in a block's first row and the refund ID three rows further down: for block 2,
    // a click in row 5 looks at row 8.
    const bool bButton = nCol == COL_ACTION && !CellText(COL_REFUND_ID, nRow + 3).IsEmpty();
    if (!bQuantity && !bButton)
        SSSetActiveCell(m_hGrid, COL_REFUND_ID, nRow);
    return 0;
}

// A double click never leaves the cursor in an editable cell: it goes to the refund ID column of
// the same row, or to cell 0, 0 while a read is running.
LRESULT CTBRefundDlg::OnGridDblClick(WPARAM, LPARAM)
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(m_hGrid, &nCol, &nRow);
    if (m_read.reading.load() != 0)
        SSSetActiveCell(m_hGrid, 0, 0);
    else
        SSSetActiveCell(m_hGrid, COL_REFUND_ID, nRow);
    return 0;
}
