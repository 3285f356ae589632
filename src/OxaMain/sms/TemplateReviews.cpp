// The review round of the SMS-template orders, shared by the send page, the
// template-order page and the member screens. An approval is taken over once:
// the template row is inserted only while the order is not yet approved, in the
// same command that marks it approved, so a second poll (or a second poller)
// adds no second template.
#include "sms/TemplateReviews.h"

#include "appcentre/BroadCastOrder.h"
#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"
#include "print/PrintOrderService.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>
#include <platform/SuperLog.h>

namespace sms {
namespace {

// The error text is dropped here; callers learn only whether the request succeeded.
bool Run(CMainHost& host, const CString& strRequest, CString& strReply)
{
    CString strError;
    return host.ExecJsonText(strRequest, strReply, strError) != FALSE;
}

// A member that is text, or missing (then strMissing); false for any other kind.
bool ReadText(const Json::Value& element, const char* key, const char16_t* strMissing, CString& strOut)
{
    const Json::Value& value = JsonMember(element, key);
    // An explicit JSON null is treated like a missing member, so it also takes the default instead
    // of making the whole reply unreadable.
    if (value.isNull()) {
        strOut = strMissing;
        return true;
    }
    if (!value.isString())
        return false;
    strOut = JsonText(value);
    return true;
}

// -1 the query failed, 0 no row, else 1 with the row's state.
int LocalOrderState(CMainHost& host, const CString& strCode, int& nStatus)
{
    CString strReply;
    // The three answers must stay apart: the take-over stops on a failed query, but goes on to
    // write the order when there is merely no row.
    if (!Run(host,
             host::SqlRequestText("sele_sql", host.GetSid(),
                                  u"SELECT Status FROM x_MsgTempOrder WHERE OrderCode=" + SqlQuoted(strCode), "Status"),
             strReply))
        return -1;
    const Json::Value reply = CUtils::ParseJsonData(strReply);
    // A reply that cannot be parsed counts as a failed query. Answering 0 instead would tell the
    // take-over that the order has no local row.
    if (reply.isNull())
        return -1;
    const Json::Value& rows = ReplyRows(reply);
    if (rows.empty())
        return 0;
    nStatus = JsonInt(RowCell(rows[0], 0));
    return 1;
}

} // namespace

CString PendingTemplateOrderCodes(CMainHost& host)
{
    CString strReply;
    if (!Run(host,
             host::SqlRequestText("sele_sql", host.GetSid(), u" SELECT OrderCode FROM  x_MsgTempOrder WHERE Status=1 ",
                                  "OrderCode"),
             strReply))
        return CString();
    const Json::Value reply = CUtils::ParseJsonData(strReply);
    CString strCodes;
    for (const Json::Value& row : ReplyRows(reply)) {
        // Codes are trimmed and blank ones skipped, so the cells " A1 ", "" and "B2" give "A1,B2"
        // with no empty entry between commas.
        CString strCode = JsonText(RowCell(row, 0));
        strCode.Trim();
        if (strCode.IsEmpty())
            continue;
        strCodes += (strCodes.IsEmpty() ? u"" : u",") + strCode;
    }
    return strCodes;
}

CString TemplateReviewAddress(const CString& strCodes) { return print_order::ReviewsAddress(strCodes); }

bool ParseTemplateReviews(const CString& strReply, std::vector<TemplateReview>& reviews)
{
    // Cleared first, so a reused vector holds nothing from an earlier reply. When a later element
    // cannot be read, the ones before it are still in the vector although the answer is false.
    reviews.clear();
    CString strText = strReply;
    strText.Trim();
    if (strText.IsEmpty() || strText == u"Error" || strText == u"Offline")
        return false;
    const Json::Value reply = CUtils::ParseJsonData(strText);
    if (!reply.isObject())
        return false;
    const Json::Value& contents = JsonMember(reply, "contents");
    // An object without "contents" is a valid reply with nothing to report, so it answers true
    // with an empty list, unlike "contents" of another kind.
    if (contents.isNull())
        return true;
    if (!contents.isArray())
        return false;
    for (const Json::Value& element : contents) {
        TemplateReview review;
        if (!element.isObject() || !ReadText(element, "status", u"1", review.strStatus) ||
            !ReadText(element, "orderNumb", u"", review.strOrderCode) ||
            !ReadText(element, "auditRemark", u"", review.strAuditRemark) ||
            !ReadText(element, "auditInfo", u"", review.strAuditInfo) ||
            !ReadText(element, "title", u"", review.strTitle))
            return false;
        // Status and code are compared and looked up exactly later on: " 2" would not count as an
        // approval. The title and the texts keep their spaces.
        review.strStatus.Trim();
        review.strOrderCode.Trim();
        reviews.push_back(review);
    }
    return true;
}

CString EncipherTemplateText(const CString& strText)
{
    CVantorWTS wts;
    return wts.AESEncryption(strText, host::ProgramAesKey(), host::ProgramAesIv(), 0);
}

// Each order is written by its own request, and the first failure ends the loop with -1. Orders
// written before it stay written, and a repeat with the same list skips them because their stored
// state already matches.
int TakeOverTemplateReviews(CMainHost& host, const std::vector<TemplateReview>& reviews)
{
    int nChanged = 0;
    for (const TemplateReview& review : reviews) {
        const bool bApproved = review.strStatus == u"2";
        // Only "2" and "-1" are final. A review still at "1", one with any other status, or one
        // without a code is passed over and not counted.
        if ((!bApproved && review.strStatus != u"-1") || review.strOrderCode.IsEmpty())
            continue;
        CBroadCastOrder order;
        order.OrderCode = review.strOrderCode;
        order.Status = bApproved ? 2 : -1;
        order.OrderType = u"3";
        order.Title = review.strTitle;
        order.AuditRemark = review.strAuditRemark;
        order.AuditInfo = review.strAuditInfo;
        int nStored = 0;
        const int nRow = LocalOrderState(host, order.OrderCode, nStored);
        if (nRow < 0)
            return -1;
        // A stored 2 with an approval, or a stored -1 with a refusal, needs no write. A stored 1,
        // or a refusal that has since become an approval, goes on.
        if (nRow == 1 && nStored == order.Status)
            continue;
        Json::Value fields;
        // This refers to the member inside fields, so what is appended below is already part of
        // the request.
        Json::Value& sqls = fields["sqls"];
        sqls = Json::Value(Json::arrayValue);
        if (bApproved) {
            const CString strCipher = EncipherTemplateText(review.strAuditInfo);
            // Without its template an approval would be lost: it waits for the next round.
            if (strCipher.IsEmpty())
                return -1;
            // The insert must stand before the order's own statement. Its condition looks for the
            // order at Status=2; were the order marked approved first, the condition would fail
            // and no template row would be added.
            sqls.append(platform::WideToUtf8(
                (u"INSERT INTO x_SMSTemplet(Tittle,Content,NStyle) SELECT " + SqlQuoted(review.strTitle) + u"," +
                 SqlQuoted(strCipher) +
                 u",3 WHERE NOT EXISTS (SELECT 1 FROM x_MsgTempOrder WHERE OrderCode=" + SqlQuoted(order.OrderCode) +
                 u" AND Status=2)")
                    .str()));
        }
        // Whether a local row was found is passed on, since an order may have no row here yet. A
        // refusal sends this statement alone.
        sqls.append(platform::WideToUtf8(order.LocalOrderStatement(u"3", nRow == 1).str()));
        CString strReply;
        if (!Run(host, host::RequestText("exec_sqls", host.GetSid(), fields), strReply))
            return -1;
        ++nChanged;
    }
    return nChanged;
}

int RefreshTemplateReviews(CMainHost& host)
{
    try {
        const CString strCodes = PendingTemplateOrderCodes(host);
        const CString strAddress = TemplateReviewAddress(strCodes);
        // Without an address there is nothing to ask, so the round ends before any web request.
        if (strAddress.IsEmpty())
            return 0;
        std::vector<TemplateReview> reviews;
        // An unreadable reply is dropped as a whole, including the reviews parsed before the bad
        // element, so none of them is taken over.
        if (!ParseTemplateReviews(print_order::Request(strAddress), reviews))
            return 0;
        return TakeOverTemplateReviews(host, reviews);
    } catch (...) {
        CSuperLog::WriteLog(u"更新短信模板状态出错！", enLogError);
    }
    return 0;
}

int RefreshTemplateReviewsGuarded(CMainHost& host)
{
    try {
        return RefreshTemplateReviews(host);
    } catch (...) {
        CSuperLog::WriteLog(u"更新短信模板状态出错！", enLogError, true);
        return -1;
    }
}

} // namespace sms
