// CTBOrderDlg: the read of the waiting orders from the gateway into the mirror and
// the grid, and the region import.
#include "onlineshop/TBOrderDlg.h"

#include "client/LocalService.h"

#include "onlineshop/TBMenuWnd.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"

#include <MVBLL/SysBLL.h>
#include <platform/CRuntime.h>
#include <Widgetry/VantorWTS.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>
#include <platform/kits/Grid.h>

#include <vector>

namespace {

// The region list has at most this many lines.
constexpr int kRegionLines = 3800;

CString LogText(const CString& strReply)
{
    return shopgw::ForLog(strReply);
}

} // namespace

// Starts a read unless one is running. The shared counters are set before the worker starts,
// because it uses them from its first step.
void CTBOrderDlg::OnRead()
{
    CTBMenuWnd* pHost = shoppage::HostOf(this);
    if (pHost == nullptr || m_worker.Running())
        return;
    // The gate's own notes (no address, a check running) come first.
    if (pHost->IsVerifying() || !pHost->IsSignedIn()) {
        pHost->CheckShopReady(1);
        return;
    }
    // With the query button disabled, LoadOrders cannot shrink the grid while the worker appends
    // rows; ReadOrdersWorker enables both buttons again.
    SetButtons(FALSE);
    m_editSearch.SetWindowTextW(u"");
    m_read.pageSize = kPageSize;
    m_read.page = 1;
    m_read.total = 0;
    // Starts as 1; if it is 0 after the read, ReadOrdersWorker leaves out the closing message.
    m_read.completed = 1;
    m_nProcessed = 0;
    m_nNextRow = 1;
    m_worker.ResetStop();
    SSClearDataRange(m_hGrid, 0, 1, SS_ALL, SS_ALL);
    m_worker.Start([this] { ReadOrdersWorker(); });
}

// Runs on m_worker, so cursor, buttons and grid are reached through OnPageThread. The mirror is
// emptied first, then filled and shown page by page.
void CTBOrderDlg::ReadOrdersWorker()
{
    shoppage::OnPageThread(this, [] { ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)); });
    shoppage::Report(this, shopgw::kCodeStatus, u"正在读取淘宝订单...");
    // Holds the last row in use. AppendReadOrders adds one, so the first order goes to row 1, just
    // below the header.
    m_nNextRow = 0;
    m_arrTids.RemoveAll();
    // The mirror holds exactly what this read brings.
    DeleteOrders(CString());
    // From here until the flag is reset, the grid handlers refuse clicks and button presses.
    m_read.reading = 1;
    ReadTradePages();
    m_read.reading = 0;
    shoppage::OnPageThread(this, [this] { SetButtons(TRUE); });
    if (m_read.completed.load() == 1) {
        CString strDone;
        strDone.Format(u"完成读取！已读取%d条“买家已付款，待发货”订单。", m_nProcessed.load());
        shoppage::Report(this, shopgw::kCodeStatusCleared, &strDone);
    }
    shoppage::OnPageThread(this, [] { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); });
}

void CTBOrderDlg::ReadTradePages()
{
    shoppage::RunPagedRead(
        m_worker, m_read, [](int nPage, int nSize) { return TradesPath(nPage, nSize); },
        [this](const CString& strReply) {
            // The list holds the tids of one page only. AppendReadOrders runs even when the parse
            // ends with -1, so orders saved before the break still appear.
            m_arrTids.RemoveAll();
            ParseTradeData(strReply);
            AppendReadOrders();
        },
        100);
    if (m_read.completed.load() == 0)
        shoppage::OnPageThread(this, [this] { SetButtons(TRUE); });
}

// Checks one page, saves its trades in the mirror and notes their tids for AppendReadOrders.
// Returns the gateway's total, or -1 when the page cannot be used or breaks off at a trade without
// a tid.
int CTBOrderDlg::ParseTradeData(CString strReply)
{
    const shopgw::PageReply reply = shopgw::ReadPageReply(strReply, "trade_fullinfo_get_response");
    if (reply.kind == shopgw::PageReplyKind::NotJson || shoppage::HandleCommonReply(this, reply))
        return -1;
    const Json::Value& response = reply.response;
    if (response.isNull() || !shopgw::Present(response, "total_results")) {
        shoppage::ShowBox(kNoOrders);
        CSuperLog::WriteLog(LogText(strReply), enLogError);
        return -1;
    }
    const CString strTotal = JsonText(JsonMember(response, "total_results"));
    if (strTotal.IsEmpty()) {
        // The button's position and the tooltip belong to the page's window, so this part runs on
        // the page's thread.
        shoppage::OnPageThread(this, [this] {
            CRect rc;
            m_btnRead.GetWindowRect(&rc);
            CPoint at(rc.left + 10, rc.top + 10);
            if (::IsWindow(m_tooltip.GetSafeHwnd()))
                m_tooltip.ShowHelpTooltip(&at, u"当前没有待发货订单！");
        });
        CSuperLog::WriteLog(LogText(strReply), enLogError);
        return -1;
    }
    // A text that is not a number becomes 0 and ends in the branch for no orders below.
    const int nTotal = _wtoi(strTotal);
    m_read.total = nTotal;
    if (nTotal < 1) {
        shoppage::ShowBox(kNoOrders);
        CSuperLog::WriteLog(LogText(strReply), enLogError);
        return -1;
    }
    const Json::Value& trades = JsonMember(response, "trades");
    if (!trades.isArray() || trades.empty()) {
        shoppage::ShowBox(kNoOrders);
        CSuperLog::WriteLog(LogText(strReply), enLogError);
        return -1;
    }
    try {
        CSysBLL sys;
        for (const Json::Value& trade : trades) {
            if (JsonMember(trade, "tid").isNull()) {
                shoppage::ShowBox(shoppage::kNoData);
                CSuperLog::WriteLog(LogText(strReply), enLogError);
                return -1;
            }
            const tborder::Record record = tborder::ReadTrade(trade);
            const CString strTid = record.Get("tid");
            // Added before the save, so a trade that fails below is looked up too;
            // AppendReadOrders skips it if the mirror has no row for it.
            m_arrTids.Add(strTid);
            const Json::Value& orders = JsonMember(trade, "orders");
            // A trade without a list of lines is logged and left out of the mirror and the count,
            // but the rest of the page goes on.
            if (!orders.isArray()) {
                CString strText;
                strText.Format(u"订单号%s,没有明细数据", strTid.GetString());
                shoppage::ShowBox(strText);
                CSuperLog::WriteLog(strText, enLogError);
                continue;
            }
            const std::vector<tborder::Record> lines = tborder::ReadWaitingLines(orders, strTid);
            if (SaveTrade(record, lines, static_cast<int>(lines.size())) < 0) {
                // A failed save counts as failed, not as processed.
                CString strText;
                strText.Format(u"订单%s保存失败", strTid.GetString());
                shoppage::ShowBox(strText);
                continue;
            }
            ++m_nProcessed;
        }
    } catch (...) {
        // An exception ends the page but not the read's bookkeeping: trades saved before it stay,
        // and the total is still returned.
        CSuperLog::WriteLog(LogText(strReply), enLogError);
    }
    return nTotal;
}

int CTBOrderDlg::SaveTrade(const tborder::Record& trade, const std::vector<tborder::Record>& lines, int)
{
    CSysBLL sys;
    const CStringArray sqls = tborder::SaveTradeStatements(trade, lines, sys.LongCTime2CString(CTime::GetCurrentTime()));
    Json::Value reply;
    // Deletes and inserts in one request: the order is stored whole or not at all.
    return m_data.ExecSqls(CString(), reply, static_cast<int>(sqls.GetSize()), sqls) ? 1 : -1;
}

// Reads each order of the page back from the mirror, so the grid shows what was stored and not
// what the gateway sent. Orders with a failed query or no rows are skipped and use up no grid row.
void CTBOrderDlg::AppendReadOrders()
{
    const CStringArray tids = [this] {
        CStringArray copy;
        copy.Copy(m_arrTids);
        return copy;
    }();
    for (INT_PTR i = 0; i < tids.GetSize(); ++i) {
        Json::Value reply;
        if (QueryOrders(tids[i], reply) != 1)
            continue;
        const long nRows = static_cast<long>(ReplyRows(reply).size());
        if (nRows == 0)
            continue;
        // With 4 rows in use and an order of one row, nFirst is 5 and m_nNextRow becomes 5, so the
        // next order goes to row 6.
        const long nFirst = m_nNextRow.load() + 1;
        m_nNextRow += nRows;
        // The step holds reply by reference, and reply lives only for this pass of the loop; the
        // step must therefore be finished before OnPageThread returns.
        shoppage::OnPageThread(this, [this, &reply, nFirst] { FillRows(reply, nFirst); });
    }
    if (!tids.IsEmpty()) {
        m_arrTids.RemoveAll();
        shoppage::OnPageThread(this, [this] { RefreshHighlight(); });
    }
}

// Runs on m_importer at each creation of the page, but leaves a table that already has rows alone.
void CTBOrderDlg::ImportRegions()
{
    // A client of its own: the first list fills the grid on the page's client meanwhile.
    CMVGetJsonData data;
    Json::Value reply;
    if (data.SelectSql(u"select count(*) from net_tbcity", reply) &&
        JsonInt(RowCell(ReplyRows(reply).empty() ? Json::Value() : ReplyRows(reply)[0], 0)) >= 1)
        return;
    const CString strFile = g_strWorkPath + u"\\AreaInfo\\AreaInfo.ini";
    // The section read once: the lines "AreaItems<n>=..." in any order.
    std::vector<char16_t> buffer(1 << 20);
    // The section comes as entries that each end in a zero, with one more zero after the last. The
    // buffer takes 1,048,576 characters.
    const DWORD nChars =
        GetPrivateProfileSectionW(u"AreaInfo", buffer.data(), static_cast<DWORD>(buffer.size()), strFile);
    std::map<int, CString> values;
    for (DWORD at = 0; at < nChars && buffer[at] != 0;) {
        const CString strEntry(buffer.data() + at);
        // Steps over the entry and its zero: "AreaItems5=x" has 12 characters, so the next entry
        // starts 13 further on.
        at += static_cast<DWORD>(strEntry.GetLength()) + 1;
        const int eq = strEntry.Find(u'=');
        CString strKey = strEntry.Left(eq < 0 ? 0 : eq);
        strKey.Trim();
        // The prefix "AreaItems" has 9 characters, so a longer key has something after it;
        // "AreaItems12" gives the number 12. Case does not matter, and lines without an equals
        // sign are passed over.
        if (eq < 0 || strKey.GetLength() <= 9 || strKey.Left(9).CompareNoCase(u"AreaItems") != 0)
            continue;
        CString strValue = strEntry.Mid(eq + 1);
        strValue.Trim();
        // If a number occurs twice, the later line replaces the earlier one.
        values[_wtoi(strKey.Mid(9))] = strValue;
    }
    CStringArray sqls;
    for (int i = 0; i < kRegionLines; ++i) {
        const auto found = values.find(i);
        // The first missing or empty number ends the list: with 0, 1 and 3 in the file, only 0 and
        // 1 are taken. A malformed line, in contrast, is logged and skipped below.
        if (found == values.end() || found->second.IsEmpty())
            break;
        const std::optional<tborder::Region> region = tborder::ParseRegionLine(found->second);
        if (!region) {
            CString strLog;
            strLog.Format(u"AreaItems%d 格式错误，已跳过：", i);
            CSuperLog::WriteLog(strLog + found->second, enLogError);
            continue;
        }
        sqls.Add(tborder::RegionInsertSql(*region));
    }
    // The inserts go out together. If the table is still empty afterwards, the next creation of
    // the page tries the import again.
    if (!sqls.IsEmpty()) {
        Json::Value done;
        data.ExecSqls(CString(), done, static_cast<int>(sqls.GetSize()), sqls);
    }
}
