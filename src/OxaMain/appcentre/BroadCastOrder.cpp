// The service order's number comes from the web order API over print's request
// road; its local copy is an upsert by OrderCode through the main window's text
// road. Texts enter the statements as SQL literals (quotes doubled), numbers as
// decimals of ints. Neither the session id nor a statement is written anywhere.
#include "appcentre/BroadCastOrder.h"

#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"
#include "print/PrintOrderService.h"

#include <Widgetry/MessageBox.h>
#include <platform/Time.h>

namespace {

CString Number(int n)
{
    CString strText;
    strText.Format(u"%d", n);
    return strText;
}

CString Assign(const char16_t* column, const CString& strLiteral)
{
    return CString(column) + u"=" + strLiteral;
}

} // namespace

CBroadCastOrder::CBroadCastOrder() = default;
CBroadCastOrder::~CBroadCastOrder() = default;

void CBroadCastOrder::Reset()
{
    // Assigning a fresh object puts every field back to its default from the header, new fields
    // included. The host is the one setting that must outlive this, so it is carried across.
    CMainHost* pHost = m_pHost;
    *this = CBroadCastOrder();
    m_pHost = pHost;
}

int CBroadCastOrder::CreateOrderNumber(bool bQuiet)
{
    // Whatever the caller filled in before is lost here, so the number has to be fetched first and
    // the order filled afterwards. OrderDate is set even when no number comes.
    Reset();
    OrderDate = CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M:%S");
    try {
        CString strReply = print_order::Request(print_order::NewNumberAddress());
        strReply.Trim();
        // The transport's own words are no order number.
        if (strReply != u"Error" && strReply != u"Offline")
            OrderCode = strReply;
    } catch (...) {
        // An exception ends like an unusable reply: with an empty OrderCode, which the test below
        // reports as 0.
        OrderCode.Empty();
    }
    if (!OrderCode.IsEmpty())
        return 1;
    if (!bQuiet)
        ShowMessageBox(u"出错提示", u"无法连接到服务器，请确认网络畅通", 96, 0, nullptr);
    return 0;
}

// strOrderType picks the table and the columns, while the OrderType member is merely a value
// stored by an insert; the two are not compared here. Nothing is sent from this method, so the
// text can be checked without a host.
CString CBroadCastOrder::LocalOrderStatement(const CString& strOrderType, bool bRowExists) const
{
    // Used by both updates; the inserts carry OrderCode as a value instead.
    const CString strKey = u" WHERE OrderCode=" + SqlQuoted(OrderCode);
    if (strOrderType == u"3") {
        // For a template order already stored, only the audit texts and the status change; its
        // title, content and user stay as first inserted.
        if (bRowExists)
            return u"UPDATE x_MsgTempOrder SET " + Assign(u"AuditInfo", SqlQuoted(AuditInfo)) + u"," +
                   Assign(u"AuditRemark", SqlQuoted(AuditRemark)) + u"," + Assign(u"Status", Number(Status)) + strKey;
        return u"INSERT INTO x_MsgTempOrder(OrderCode,OrderDate,OrderType,UserID,MsgTempTitle,MsgTempTxt,Status) "
               u"VALUES(" +
               SqlQuoted(OrderCode) + u"," + SqlQuoted(OrderDate) + u"," + SqlQuoted(OrderType) + u"," +
               SqlQuoted(UserID) + u"," + SqlQuoted(Title) + u"," + SqlQuoted(Content) + u"," + Number(Status) + u")";
    }
    if (strOrderType != u"2")
        return CString();
    if (bRowExists) {
        // OrderDate, OrderType, UserID, DownFiles and UserRemark are not in this list, so an
        // update leaves them as inserted. ItemCount, ItemPrice and Amount are written by the
        // update alone.
        const std::pair<const char16_t*, CString> sets[] = {
            {u"Title", SqlQuoted(Title)},
            {u"UserMob", SqlQuoted(UserMob)},
            {u"UserQQ", SqlQuoted(UserQQ)},
            {u"WebSite", SqlQuoted(WebSite)},
            {u"Content", SqlQuoted(Content)},
            {u"StartDate", SqlQuoted(StartDate)},
            {u"EndDate", SqlQuoted(EndDate)},
            {u"Days", Number(Days)},
            {u"Contact", SqlQuoted(Contact)},
            {u"AuditStartDate", SqlQuoted(AuditStartDate)},
            {u"AuditEndDate", SqlQuoted(AuditEndDate)},
            {u"ImgFile", SqlQuoted(ImgFile)},
            {u"AuditInfo", SqlQuoted(AuditInfo)},
            {u"AuditRemark", SqlQuoted(AuditRemark)},
            {u"ItemCount", Number(ItemCount)},
            {u"ItemPrice", Number(ItemPrice)},
            {u"Amount", Number(Amount)},
            {u"Status", Number(Status)},
        };
        CString strSets;
        // The text is empty only before the first piece, so commas fall between pieces and none
        // leads or trails: Days 7 and Status 0 would join as "Days=7,Status=0".
        for (const auto& set : sets)
            strSets += (strSets.IsEmpty() ? u"" : u",") + Assign(set.first, set.second);
        return u"UPDATE x_BroadCastOrder SET " + strSets + strKey;
    }
    // Matched to the column list of the INSERT below by position alone: a value added, removed or
    // moved here needs the same change there, or texts land in the wrong columns.
    const CString values[] = {SqlQuoted(OrderCode),      SqlQuoted(OrderDate),    SqlQuoted(OrderType),
                              SqlQuoted(UserID),         SqlQuoted(Title),        SqlQuoted(UserMob),
                              SqlQuoted(UserQQ),         SqlQuoted(WebSite),      SqlQuoted(Contact),
                              SqlQuoted(StartDate),      SqlQuoted(EndDate),      Number(Days),
                              SqlQuoted(Content),        SqlQuoted(AuditStartDate), SqlQuoted(AuditEndDate),
                              SqlQuoted(ImgFile),        SqlQuoted(DownFiles),    SqlQuoted(AuditInfo),
                              SqlQuoted(UserRemark),     SqlQuoted(AuditRemark),  Number(Status)};
    CString strValues;
    for (const CString& strValue : values)
        strValues += (strValues.IsEmpty() ? u"" : u",") + strValue;
    return u"INSERT INTO x_BroadCastOrder(OrderCode,OrderDate,OrderType,UserID,Title,UserMob,UserQQ,WebSite,Contact,"
           u"StartDate,EndDate,Days,Content,AuditStartDate,AuditEndDate,ImgFile,DownFiles,AuditInfo,UserRemark,"
           u"AuditRemark,Status) VALUES(" +
           strValues + u")";
}

int CBroadCastOrder::SaveLocalOrder(CString strOrderType)
{
    // The table name is one of two fixed texts and never the caller's own. Another type gives null
    // and ends below with 0, before any request is made.
    const char16_t* table = strOrderType == u"2" ? u"x_BroadCastOrder" : strOrderType == u"3" ? u"x_MsgTempOrder" : nullptr;
    // A host given through SetHost wins over the main window; with neither, nothing is saved.
    CMainHost* pHost = m_pHost ? m_pHost : g_pMainDlg;
    if (table == nullptr || pHost == nullptr || OrderCode.IsEmpty())
        return 0;
    try {
        CString strReply;
        CString strError;
        // Asks first whether the order has a row, since that decides between UPDATE and INSERT. A
        // save therefore takes two requests, and a failure of the first stops the second.
        const CString strCheck = CString(u"SELECT OrderCode FROM ") + table + u" WHERE OrderCode=" + SqlQuoted(OrderCode);
        if (!pHost->ExecJsonText(host::SqlRequestText("sele_sql", pHost->GetSid(), strCheck, "OrderCode"), strReply,
                                 strError))
            return 0;
        // A null reply is not taken for "no rows": going on would send an INSERT for an order
        // whose row may well exist.
        const Json::Value reply = CUtils::ParseJsonData(strReply);
        if (reply.isNull())
            return 0;
        // No rows means insert, at least one means update. The type was checked above, so the
        // statement is not empty here.
        const CString strWrite = LocalOrderStatement(strOrderType, !ReplyRows(reply).empty());
        return pHost->ExecJsonText(host::SqlRequestText("exec_sql", pHost->GetSid(), strWrite), strReply, strError)
                   ? 1
                   : 0;
    } catch (...) {
    }
    // Reached only through the catch: an exception from a request or from reading the reply counts
    // as not saved.
    return 0;
}
