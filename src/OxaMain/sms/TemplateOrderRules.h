// The template-order page's rules as plain functions: the engine's list of
// orders, their states, the submission's checks and the delete statements.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>

#include <json/value.h>

#include <vector>

namespace smstemp {

// One order as the cloud engine lists it.
struct TemplateOrder {
    CString strCode;
    CString strTitle;
    CString strContent;
    int nStatus = 0; // 1 under review, 2 approved, -1 refused
};

// "审核中", "通过", "驳回"; empty for another state.
CString StatusText(int nStatus);
// An engine reply counts when it has "rst" 1 and "errcode" 0.
bool EngineSucceeded(const Json::Value& reply);
// The orders of a sub-60 reply in order. A member that cannot be read as
// expected ends the list there: the orders before it stay and it answers false.
bool ReadTemplateOrders(const Json::Value& reply, std::vector<TemplateOrder>& orders);
// The codes of the orders under review, comma-joined without a trailing comma.
CString PendingCodes(const std::vector<TemplateOrder>& orders);
// The grid's text cell: an approved order shows none.
CString ContentCell(const TemplateOrder& order);

// What stops a submission before anything is sent: the box's text, empty when
// both are there. Both are cleaned and trimmed in place.
CString SubmitRefusal(CString& strTitle, CString& strContent, int& nFocus);
constexpr int kFocusTitle = 1;
constexpr int kFocusContent = 2;

// The template and its local orders, by title; empty for an empty title.
CStringArray DeleteStatements(const CString& strTitle);

// The page's texts.
inline constexpr const char16_t* kNoTitle = u"请填写短信模板标题！";
inline constexpr const char16_t* kNoContent = u"请填写短信模板内容！";
inline constexpr const char16_t* kZeroBalance =
    u"您专用通道短信剩余条数为0，不需要短信模板定制，请在充值后在提交短信模板定制！";
inline constexpr const char16_t* kNoOrderNumber = u"无法创建自定义短信模板订单号，请确认网络是否畅通！";
inline constexpr const char16_t* kSubmitted =
    u"您的自定义短信模板已经提交，请耐心等待工作人员审核内容（1~2个工作日）！";
inline constexpr const char16_t* kDeleteQuestion = u"您确认不再使用这个短信模板了吗？";

} // namespace smstemp
