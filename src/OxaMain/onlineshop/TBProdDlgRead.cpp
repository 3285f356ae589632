// CTBProdDlg: the read of the items on sale, page by page on the page's worker,
// into the mirror net_tbprod and the grid.
#include "onlineshop/TBProdDlg.h"

#include "onlineshop/ShopGateway.h"
#include "onlineshop/TBMenuWnd.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <platform/CRuntime.h>
#include <platform/SuperLog.h>
#include <platform/kits/Grid.h>

namespace {

// GetTBProdDataByPage allows this many repeats of one page before it gives up on that page.
// GetTBProdTotal uses the same counter, m_nRetries, and tests it against 2, which comes to the
// same limit.
constexpr int kMaxRetries = 3;
constexpr char16_t kNoDataStatus[] = u"青禾簿无法读取到有效的淘宝数据，请检查网络是否畅通！";

// The request path goes behind the message, so a log line shows which page and page size the
// failure belongs to.
void Log(const CString& strText, const CString& strPath)
{
    CSuperLog::WriteLog(strText + strPath, enLogError);
}

} // namespace

// One button both starts and cancels. A caption other than kReadCaption, or a set m_bBusy, turns
// the click into a request to cancel; otherwise the counters are reset and ReadTBProdData starts
// on the worker.
void CTBProdDlg::OnReadButton()
{
    if (shoppage::HostOf(this) == nullptr || shoppage::CheckReady(this, 1) == 0)
        return;
    CString strCaption;
    m_btnRead.GetWindowText(strCaption);
    if (strCaption != kReadCaption || m_bBusy.load()) {
        AskCancel();
        return;
    }
    // A worker that is still winding down must not be started again, even when caption and busy
    // flag already allow a new read.
    if (m_worker.Running())
        return;
    m_strStartModified.Empty();
    shoppage::Report(this, shopgw::kCodeStatus, u"开始读取淘宝网宝贝数据...");
    Tell(WORKER_READING);
    // A stop left over from a cancelled read would end the new one at its first check, so it is
    // cleared before Start.
    m_worker.ResetStop();
    // Only a starting value: ReadTBProdData replaces it with the size found by GetTBProdTotal, or
    // with 6.
    m_nPageSize = 1;
    m_nPage = 1;
    m_nItemsRead = 0;
    m_nRowsWritten = 0;
    m_nRowsWithoutProduct = 0;
    m_nTotal = 0;
    ClearGrid(kInitialRows);
    m_tooltip.HideTooltip();
    // Set before the worker starts, so that a quick second click finds the read busy even if the
    // thread has not run yet.
    m_bBusy = true;
    m_worker.Start([this] { ReadTBProdData(); });
}

// Cancelling only raises the worker's stop flag. The read ends at its next Stopped or WaitStop
// check, and rows written up to then stay in the mirror and the grid.
void CTBProdDlg::AskCancel()
{
    if (!m_bBusy.load())
        return;
    // The read can finish while the question is still open, so the busy flag is tested again after
    // the answer.
    if (ShowMessageBox(u"提示信息", u"正在读取淘宝网店中的数据，您确认取消读取操作?", 32, 4, nullptr) == 1 &&
        m_bBusy.load())
        m_worker.Stop();
}

// The worker's stop flag goes along with the request, so that a cancel can reach a read in
// progress and not just the pauses between pages.
CString CTBProdDlg::ReadReply(int nPage, int nPageSize)
{
    return shoppage::Read(ItemsPath(nPage, nPageSize, m_strStartModified), m_worker.StopFlag());
}

// Returns TRUE when the reply was a market error and has been reported, which tells the caller to
// give up. Code -1 asks for a new login; other codes show the message that came with the reply.
// bPageRead is false for the total's request, and then the stored key is kept.
BOOL CTBProdDlg::HandleGatewayError(const shopgw::PageReply& reply, bool bPageRead)
{
    if (reply.kind != shopgw::PageReplyKind::MarketError)
        return FALSE;
    CSuperLog::WriteLog(shopgw::ForLog(reply.text), enLogError);
    if (reply.errorCode == u"-1") {
        if (bPageRead)
            shopgw::WriteStoredKey(CString());
        shoppage::Report(this, shopgw::kCodeLoginAgain, shoppage::kRestartLogin);
    } else {
        shoppage::ShowBox(reply.errorMessage, reply.errorMessage);
    }
    return TRUE;
}

// Runs on the worker. It first asks for the total to choose a page size, then reads the pages, and
// last reports the outcome. Everything that touches a control goes through OnPageThread.
void CTBProdDlg::ReadTBProdData()
{
    try {
        Tell(WORKER_READING);
        m_bBusy = true;
        m_nRowsWritten = 0;
        // A total that could not be read does not end the run: the pages are still tried, with 6
        // items each, unless a stop was asked for.
        if (GetTBProdTotal() == 0)
            m_nPageSize = 6;
        m_nPage = 1;
        m_nItemsRead = 0;
        // GetTBProdTotal does not store the total here. GetTBProdDataByPage sets it from each
        // page's reply, and zero means that no page has been read yet.
        m_nTotal = 0;
        if (!m_worker.Stopped())
            GetTBProdDataByPage();
        const bool bStopped = m_worker.Stopped();
        Tell(bStopped ? WORKER_STOPPED : WORKER_DONE);
        bool bAll = false;
        // The checkbox belongs to the page's thread. bAll is captured by reference and used right
        // after, so this relies on the step having run by the time OnPageThread returns.
        shoppage::OnPageThread(this, [this, &bAll] { bAll = m_chkAll.GetCheck() != 0; });
        CString strDone;
        strDone.Format(bAll ? u"完成读取！本次共读取到%d条淘宝宝贝数据。" : u"完成读取！本次共读取到%d条最近更新的淘宝宝贝数据。",
                       m_nItemsRead.load());
        Tell(shopgw::kCodeStatusCleared, &strDone);
        // The hint at the save button appears only if UpdateProdData found at least one row
        // without a local product.
        if (m_nRowsWithoutProduct.load() > 0)
            shoppage::OnPageThread(this, [this] {
                CRect rc;
                m_btnSave.GetWindowRect(&rc);
                CPoint at(rc.left, rc.top);
                m_tooltip.SetDirection(16);
                m_tooltip.ShowHelpTooltip(&at, u"点击按钮将淘宝宝贝资料保存至青禾簿");
            });
    } catch (...) {
    }
}

// Asks for page 1 with a single item, just to learn totalResult, and derives m_nPageSize from it.
// Returns 1 when the page size was set and 0 in every other case, including a stop.
int CTBProdDlg::GetTBProdTotal()
{
    const CString strPath = ItemsPath(1, 1, m_strStartModified);
    for (;;) {
        const CString strReply = ReadReply(1, 1);
        const shopgw::PageReply reply = shopgw::ReadPageReply(strReply, "item_get_response");
        // Only an empty or unreadable reply is worth repeating. With the counter at 0 the test
        // lets three repeats through, four requests in all; other failures return at once.
        if (reply.kind == shopgw::PageReplyKind::Empty || reply.kind == shopgw::PageReplyKind::NotJson) {
            if (m_worker.Stopped() || m_nRetries.load() > 2)
                return 0;
            ++m_nRetries;
            if (m_worker.WaitStop(1500))
                return 0;
            CString strLog;
            strLog.Format(u"第%d重试读取，设置PageSize ；%s", m_nRetries.load(), strPath.GetString());
            CSuperLog::WriteLog(strLog, enLogError);
            continue;
        }
        if (reply.kind == shopgw::PageReplyKind::Expired) {
            shoppage::SessionLapsed(this);
            return 0;
        }
        if (HandleGatewayError(reply, false))
            return 0;
        // A missing response and a missing total both end here, with different log texts to tell
        // them apart.
        if (reply.response.isNull() || !shopgw::Present(reply.response, "totalResult")) {
            shoppage::ShowBox(shoppage::kNoData);
            Log(reply.response.isNull()
                    ? u"ERROR: UpdateTBProdData(),items_onsale_get_response.items is NULL\r\n"
                    : u"ERROR: UpdateTBProdData(),items_onsale_get_response.items.total_results is NULL ",
                strPath);
            return 0;
        }
        const CString strTotal = JsonText(JsonMember(reply.response, "totalResult"));
        if (strTotal.IsEmpty()) {
            Log(u"无法获取商品总数:", strPath);
            return 0;
        }
        CSuperLog::WriteLog(u"读取商品总数:" + strTotal, enLogError);
        m_nPageSize = tbitem::PageSizeFor(_wtoi(strTotal));
        return 1;
    }
}

// Returns 0 when the list is finished, is empty or a market error was reported, and -1 on a stop
// or an unusable reply. ReadTBProdData ignores the result and goes by the worker's stop flag.
int CTBProdDlg::GetTBProdDataByPage()
{
    // Page after page: each next page follows the one before, as long as the total allows.
    for (;;) {
        if (m_worker.WaitStop(50))
            return -1;
        const CString strPath = ItemsPath(m_nPage.load(), m_nPageSize.load(), m_strStartModified);
        const CString strReply = ReadReply(m_nPage.load(), m_nPageSize.load());
        // Checked before the reply is parsed, so that a request cut short by a cancel is not taken
        // for an empty reply and repeated.
        if (m_worker.Stopped())
            return -1;
        const shopgw::PageReply reply = shopgw::ReadPageReply(strReply, "item_get_response");
        if (reply.kind == shopgw::PageReplyKind::Empty || reply.kind == shopgw::PageReplyKind::NotJson) {
            if (m_nRetries.load() < kMaxRetries) {
                ++m_nRetries;
                if (m_worker.WaitStop(1500))
                    return -1;
                CString strLog;
                strLog.Format(u"第%d重试读取%s", m_nRetries.load(), strPath.GetString());
                CSuperLog::WriteLog(strLog, enLogError);
                continue;
            }
            // The page is given up after its repeats. The counter starts afresh so that the next
            // page gets its own.
            m_nRetries = 0;
            Log(u"Root IS NULL", strPath);
            // Skips to the next page if the known total says there is one. With 6 per page and a
            // total of 20, page 3 gives 18 < 20 and page 4 is tried; page 4 gives 24 and the read
            // ends. If no page has succeeded, the total is still 0 and nothing is skipped. The
            // wide type keeps the product from overflowing.
            if (static_cast<long long>(m_nPage.load()) * m_nPageSize.load() < m_nTotal.load()) {
                ++m_nPage;
                CSuperLog::WriteLog(u"尝试读取下一页", enLogError);
                if (m_worker.WaitStop(1000))
                    return -1;
                continue;
            }
            return -1;
        }
        if (reply.kind == shopgw::PageReplyKind::Expired) {
            shoppage::SessionLapsed(this);
            return -1;
        }
        if (HandleGatewayError(reply, true))
            return 0;
        if (reply.response.isNull() || !shopgw::Present(reply.response, "totalResult")) {
            shoppage::Report(this, shopgw::kCodeStatus, kNoDataStatus);
            Log(reply.response.isNull()
                    ? u"ERROR: UpdateTBProdData(),items_onsale_get_response.items is NULL\r\n"
                    : u"ERROR: UpdateTBProdData(),items_onsale_get_response.items.total_results is NULL ",
                strPath);
            return -1;
        }
        const CString strTotal = JsonText(JsonMember(reply.response, "totalResult"));
        if (strTotal.IsEmpty())
            return 0;
        // Taken anew from each page, so the end of the read follows a total that changes while
        // reading.
        m_nTotal = _wtoi(strTotal);
        if (m_nTotal.load() == 0)
            return 0;
        const Json::Value& items = JsonMember(reply.response, "items");
        if (items.isNull()) {
            Log(u"！GetTBProdDataByPage(CString strData):item.isNull(\r\n", strPath + tbitem::kOnSale);
            return -1;
        }
        if (!items.isArray()) {
            Log(u"无法读取到淘宝网上有效的商品数据！GetTBProdDataByPage(CString strData):!item.isArray\r\n",
                strPath + tbitem::kOnSale);
            return -1;
        }
        if (items.empty())
            return 0;
        for (const Json::Value& item : items) {
            // An item without its ID ends the whole read, not just this item. Items handled before
            // it remain in the mirror and the grid.
            if (JsonMember(item, "num_iid").isNull()) {
                shoppage::Report(this, shopgw::kCodeStatus, kNoDataStatus);
                Log(u"无法读取到淘宝网上有效的商品数据！GetTBProdDataByPage(CString strData):item[i][num_iid].isNull()\r\n",
                    strPath + tbitem::kOnSale);
                return -1;
            }
            const Json::Value& skus = JsonMember(item, "skus");
            // An empty array passes this test; a missing or differently typed value ends the read.
            if (!skus.isArray()) {
                shoppage::ShowBox(shoppage::kNoData);
                Log(skus.isNull() ? u"无法读取到淘宝网上有效的商品数据！skus.isNull():\r\n"
                                  : u"无法读取到淘宝网上有效的商品数据！!skus.isArray():\r\n",
                    strPath + tbitem::kOnSale);
                return -1;
            }
            CString strStatus;
            strStatus.Format(u"正在读取%s的第%d个宝贝数据...", tbitem::kOnSale, m_nItemsRead.load() + 1);
            Tell(shopgw::kCodeStatus, &strStatus);
            for (const tbitem::ProdRow& row : tbitem::BuildProdRows(item)) {
                // A wait of 0 only tests for a stop. It sits between rows, so a row is either
                // handled in full or not begun, and an item broken off here is not counted in
                // m_nItemsRead.
                if (m_worker.WaitStop(0))
                    return -1;
                UpdateProdData(row, tbitem::kOnSale);
            }
            ++m_nItemsRead;
        }
        if (m_worker.Stopped())
            return -1;
        // Page times size reaching the total marks the last page: with 6 per page and a total of
        // 20, page 4 gives 24 and ends the read.
        if (static_cast<long long>(m_nPage.load()) * m_nPageSize.load() >= m_nTotal.load())
            return 0;
        ++m_nPage;
        // Pages are paced, with a longer pause before pages 10, 20 and so on. The wait at the top
        // of the loop comes on top of this.
        if (m_worker.WaitStop(m_nPage.load() % 10 == 0 ? 500 : 100))
            return -1;
        m_nRetries = 0;
    }
}

// Writes one row to the mirror first and then to the grid, so a row whose statements fail is
// neither shown nor counted.
void CTBProdDlg::UpdateProdData(const tbitem::ProdRow& row, const CString&)
{
    try {
        if (row.texts[tbitem::ProdRow::NUM_IID].IsEmpty())
            return;
        CSysBLL sys;
        const CStringArray sqls = tbitem::MirrorStatements(row, sys.GetTimeNowLong());
        Json::Value done;
        // The old copy and the new one in one request: the row is replaced whole.
        if (!m_data.ExecSqls(CString(), done, static_cast<int>(sqls.GetSize()), sqls))
            return;
        // The counter doubles as the grid row: it starts at 0, so the first row written lands in
        // row 1.
        const long nRow = ++m_nRowsWritten;
        Json::Value match;
        // Looked up here on the worker, so the page's thread only has to fill cells.
        FindLocalProduct(row.texts[tbitem::ProdRow::NUM_IID], row.texts[tbitem::ProdRow::SKU_ID],
                         row.texts[tbitem::ProdRow::SKU_OUTER_ID], match);
        // row and match are captured by reference and live only in this call, so the step must be
        // finished before OnPageThread returns.
        shoppage::OnPageThread(this, [this, &row, &match, nRow] {
            if (SSGetMaxRows(m_hGrid) < nRow)
                SSSetMaxRows(m_hGrid, nRow);
            SetCellText(COL_ITEM, nRow, row.texts[tbitem::ProdRow::NUM_IID]);
            SetCellText(COL_STATE_ONLINE, nRow, tbitem::kOnSale);
            SetCellText(COL_SELLER_CODE, nRow, row.texts[tbitem::ProdRow::OUTER_ID]);
            SetCellText(COL_TITLE, nRow, row.texts[tbitem::ProdRow::TITLE]);
            SetCellText(COL_SKU_ID, nRow, row.texts[tbitem::ProdRow::SKU_ID]);
            const Json::Value& rows = ReplyRows(match);
            // Without a local product the product cells are emptied, and the row is counted for
            // the hint that ReadTBProdData shows at the end.
            if (rows.empty()) {
                for (long col : {static_cast<long>(COL_CODE), static_cast<long>(COL_NAME),
                                 static_cast<long>(COL_LINK), static_cast<long>(COL_PRODUCT_ID),
                                 static_cast<long>(COL_VALUE)})
                    SetCellText(col, nRow, CString());
                ++m_nRowsWithoutProduct;
                return;
            }
            const ReplyColumns col(match);
            // Only the first match is used, should the lookup return several. Columns are found by
            // name, so their order in the reply does not matter.
            const CString strCode = JsonText(RowCell(rows[0], col(u"Code")));
            const CString strName = JsonText(RowCell(rows[0], col(u"Name")));
            CString strId;
            strId.Format(u"%d", JsonInt(RowCell(rows[0], col(u"ID"))));
            SetCellText(COL_CODE, nRow, strCode);
            SetCellText(COL_NAME, nRow, strName);
            SetCellText(COL_LINK, nRow,
                        JsonText(RowCell(rows[0], col(u"Status"))) == u"1" ? tbitem::kLinked : tbitem::kUnlinked);
            SetCellText(COL_PRODUCT_ID, nRow, strId);
            // Code and name are joined without a separator: A12 and Cup give A12Cup.
            SetCellText(COL_VALUE, nRow, strCode + strName);
        });
    } catch (...) {
        // Caught per row, so one failing row does not break off the page loop in
        // GetTBProdDataByPage.
        CSuperLog::WriteLog(u"UpdateProdData() ERROR..", enLogError);
    }
}
