// Following the SMS-template orders under review: the order codes waiting in
// x_MsgTempOrder, their review at the web order API ("/tlx/sc/ajax_queryOrdersIntf"
// under [OnlineServices] PrintOrderService), and taking over an approval or a
// refusal. An approved text becomes a template row of x_SMSTemplet, enciphered
// under [SysSetting] AesKey/AesIv.
#pragma once

#include <platform/CString.h>

#include <vector>

class CMainHost;

namespace sms {

struct TemplateReview {
    CString strOrderCode;
    CString strStatus; // "1" under review (also when missing), "2" approved, "-1" refused
    CString strTitle;
    CString strAuditRemark;
    CString strAuditInfo; // the approved text
};

// The codes of the orders under review (Status 1), comma-joined; empty when
// there is none or the query failed.
CString PendingTemplateOrderCodes(CMainHost& host);
// The review request's address, or empty without an order service or codes.
CString TemplateReviewAddress(const CString& strCodes);
// The reply read: false when it is "Error", "Offline", no JSON object, its
// "contents" no array, or a member neither text nor missing.
bool ParseTemplateReviews(const CString& strReply, std::vector<TemplateReview>& reviews);
// The template text enciphered for x_SMSTemplet (Base64); empty when it cannot be.
CString EncipherTemplateText(const CString& strText);
// Takes over the approvals and refusals: for each, the order's state and, for an
// approval not yet taken over, its template row, in one write. An order already
// in that state is left alone. Answers how many orders changed, -1 when a write failed.
int TakeOverTemplateReviews(CMainHost& host, const std::vector<TemplateReview>& reviews);
// The whole round: pending codes, the request, the take-over. Answers the orders
// changed; 0 when nothing waits or nothing came back, -1 on a failed write.
int RefreshTemplateReviews(CMainHost& host);
// The round as the SMS screens run it on their workers: anything thrown is
// logged ("更新短信模板状态出错！") and answers -1, so the worker always hands back.
int RefreshTemplateReviewsGuarded(CMainHost& host);

} // namespace sms
