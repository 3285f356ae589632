// The delivery dialog's rules, window-free: the checks of its fields in their
// order, the gateway's address update and shipping commands and how their replies
// read, the logistics companies of a reply, and the sales bill made of the order.
#pragma once

#include "client/TextRowTable.h"

#include <platform/CString.h>
#include <platform/Collections.h>

#include <optional>
#include <vector>

namespace tbdeliver {

inline constexpr char16_t kDongguan[] = u"东莞市";
inline constexpr char16_t kVirtualMode[] = u"虚拟物品发货";
inline constexpr char16_t kDeliveryNeeded[] = u"delivery_needed";
inline constexpr char16_t kVirtualGoods[] = u"virtual_goods";
inline constexpr char16_t kNoData[] = u"青禾簿无法读取到有效的淘宝数据，请检查网络是否畅通!";
inline constexpr char16_t kCustomer[] = u"淘宝网客户";

// The delivery-mode list's entries; the index picks the shipping command.
inline constexpr const char16_t* kModes[] = {u"自己联系物流（线下物流）发货", u"虚拟物品发货",
                                             u"在线订单发货处理（支持货到付款）"};
enum Mode { MODE_OFFLINE = 0, MODE_VIRTUAL = 1, MODE_ONLINE = 2 };

struct DeliveryFields {
    CString senderName, senderMobile, senderZip, senderProvince, senderCity, senderDistrict, senderAddress;
    CString receiverName, receiverMobile, receiverZip, receiverProvince, receiverCity, receiverDistrict,
        receiverAddress, receiverPhone;
    CString deliveryType; // "delivery_needed" or "virtual_goods"
    CString companyName;
    CString companyCode;
    CString trackingNumber;
};

CString DeliveryTypeOf(const CString& strModeText);

// A refused confirmation: the text and the control of its balloon.
struct FieldRefusal {
    int controlId = 0;
    CString text;
    bool focus = false; // the control also gets the focus
};
// Cleans every value and checks them in order; the first failure, or none. An
// empty receiver district becomes "*" (not in 东莞市, which has none); virtual
// goods need no company or tracking number, and send neither.
std::optional<FieldRefusal> CheckFields(DeliveryFields& f);

// The address update's path (every value UTF-8 and URL-encoded).
CString AddressUpdatePath(const CString& strTid, const DeliveryFields& f);
enum class AddressOutcome { Accepted, Failed, Lapsed, Refused };
struct AddressReply {
    AddressOutcome outcome = AddressOutcome::Failed;
    CString errorText; // Refused: the gateway's text
};
AddressReply EvaluateAddressReply(const CString& strReply);

// The shipping command of the mode (empty for another index): the order number
// stands as a JSON number, so it must be one (digits only; else empty too).
CString ShippingBody(int nMode, const CString& strSid, const CString& strTid, const CString& strOutSid,
                     const CString& strCompanyCode);
// 1 shipped ("rst" 1), else 0 with the error text ("error_response"."sub_msg" or "msg").
int EvaluateShippingReply(const CString& strReply, CString& strErrorText);

// The logistics companies of a reply: nullopt when the reply is no JSON or lacks
// the array (the cache then stays as it is).
struct Company {
    CString code;
    CString id;
    CString name;
};
std::optional<std::vector<Company>> ReadCompanies(const CString& strReply);

// The sales bill of an order's lines.
struct OrderLine {
    CString productId; // "0" when none
    CString title;
    CString price;
    CString num;
    CString totalFee;
    CString payment;
};
struct SalesBillPlan {
    CString refusal; // a line that cannot be booked, named
    TextRowTable lines; // product id, "1", "", list price, discount, price, quantity, amount, remark
    double listTotal = 0;
    double paidTotal = 0;
    CString disc; // paid total / list total, "%.02f" (1.00 for a list total of 0)
};
// A line's price is what was paid for one unit (payment / num), its discount that
// price against the list price (1 when the list price is not above 0.0001).
SalesBillPlan PlanSalesBill(const std::vector<OrderLine>& lines, int nPriceDecimals);
// "淘宝订单号：%s 买家昵称：%s  " and the messages and memos longer than one character.
CString SalesBillRemark(const CString& strTid, const CString& strBuyerNick, CString strMessage, CString strBuyerMemo,
                        CString strSellerMemo);
// The name of a product made for an order line: title, variant and item id.
CString ProductNameFor(const CString& strTitle, const CString& strSkuName, const CString& strNumIid);

} // namespace tbdeliver
