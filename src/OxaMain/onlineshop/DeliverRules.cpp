/*
 * Checks the delivery fields, composes the gateway's address and shipping requests, interprets the
 * replies and works out the sales bill. No state is kept between calls. CheckFields cleans and
 * completes the fields in place, so it belongs before AddressUpdatePath, which encodes them as
 * they stand. Replies are read through shopgw::ParseReply, and a text that is no JSON object ends
 * as a failure or as no list.
 */
#include "onlineshop/DeliverRules.h"

#include "onlineshop/GatewayReplies.h"

#include "client/JsonAccess.h"
#include "framework/Utils.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/VantorWTS.h>
#include <platform/CRuntime.h>

#include <cmath>

namespace tbdeliver {
namespace {

void Clean(CString& text)
{
    CSysBLL::GetSafeString(text);
}

// The text is turned into UTF-8 first, because the URL encoding has to work on those bytes and not
// on the UTF-16 units.
CString Encoded(const CString& text)
{
    CVantorWTS wts;
    return wts.EncodeUrl(wts.UnicodeStringToUtf8String(text, 0).GetString());
}

// A JSON string's inside: quotes, backslashes and control characters escaped.
CString JsonInside(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c < 0x20) {
            CString escaped;
            escaped.Format(u"\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// Only the ASCII digits count, and an empty text is refused, so the result can stand unquoted in a
// JSON body.
bool AllDigits(const CString& text)
{
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

// _wtof reads the leading number and gives 0 when there is none: "12abc" is 12 and a blank text 0.
// PlanSalesBill therefore refuses a blank quantity.
double Number(const CString& text)
{
    return _wtof(text);
}

} // namespace

// Any text other than the virtual entry, an empty one included, means that delivery is needed.
CString DeliveryTypeOf(const CString& strModeText)
{
    return strModeText == kVirtualMode ? CString(kVirtualGoods) : CString(kDeliveryNeeded);
}

// The values are cleaned before the first test, so a field that cleaning leaves empty is refused
// like a blank one. The changes stay in f even when a later field is refused. The order of the
// tests decides which message the user sees first.
std::optional<FieldRefusal> CheckFields(DeliveryFields& f)
{
    for (CString* value : {&f.senderName, &f.senderMobile, &f.senderZip, &f.senderProvince, &f.senderCity,
                           &f.senderDistrict, &f.senderAddress, &f.receiverName, &f.receiverMobile, &f.receiverZip,
                           &f.receiverProvince, &f.receiverCity, &f.receiverDistrict, &f.receiverAddress,
                           &f.receiverPhone, &f.deliveryType, &f.companyName, &f.companyCode, &f.trackingNumber})
        Clean(*value);
    auto refuse = [](int id, const char16_t* text, bool focus = false) {
        return std::optional<FieldRefusal>(FieldRefusal{id, text, focus});
    };
    if (f.senderName.IsEmpty())
        return refuse(2373, u"请填写发货人名称！");
    if (f.senderMobile.IsEmpty())
        return refuse(2297, u"请填写发货人手机号码！");
    if (f.senderZip.IsEmpty())
        return refuse(2370, u"请填写发货人邮政编码！");
    if (f.senderProvince.IsEmpty())
        return refuse(2355, u"请选择您所在的省！");
    if (f.senderCity.IsEmpty())
        return refuse(2356, u"请选择您所在的市！");
    // A sender in 东莞市 may leave the address empty; the receiver's address below has no such
    // exception.
    if (f.senderAddress.IsEmpty() && f.senderCity != kDongguan)
        return refuse(2339, u"请填写您的详细地址！");
    if (f.receiverName.IsEmpty())
        return refuse(2374, u"请填写收货人名称！");
    if (f.receiverMobile.IsEmpty())
        return refuse(2298, u"请填写收货人手机号码！");
    if (f.receiverZip.IsEmpty())
        return refuse(2377, u"请填写收货人邮政编码！");
    if (f.receiverProvince.IsEmpty())
        return refuse(2358, u"请选择买家所在的省！");
    if (f.receiverCity.IsEmpty())
        return refuse(2359, u"请选择买家所在的市！");
    // The "*" is written into f itself, so AddressUpdatePath sends it as receiver_district.
    if (f.receiverDistrict.IsEmpty() && f.receiverCity != kDongguan)
        f.receiverDistrict = u"*";
    if (f.receiverAddress.IsEmpty())
        return refuse(2348, u"请填写买家的详细地址！");
    // This stands before the company checks, so virtual goods pass without them. Leftover entries
    // for the code and the tracking number are emptied, while the company name stays.
    if (f.deliveryType == kVirtualGoods) {
        f.trackingNumber.Empty();
        f.companyCode.Empty();
        return std::nullopt;
    }
    if (f.companyName.IsEmpty())
        return refuse(1491, u"请选择物流公司名称！");
    if (f.trackingNumber.IsEmpty())
        return refuse(2351, u"请填写物流单号！", true);
    return std::nullopt;
}

// Each value is encoded on its own before it is joined, so the "&" and "=" between the parameters
// stay separators. The temporaries live until Format returns, which keeps their GetString pointers
// valid.
CString AddressUpdatePath(const CString& strTid, const DeliveryFields& f)
{
    CString path;
    path.Format(u"/taobao/taobao/trade/develiveraddress/update?format=json&tid=%s&receiver_name=%s&receiver_phone=%s"
                u"&receiver_mobile=%s&receiver_state=%s&receiver_city=%s&receiver_district=%s&receiver_address=%s"
                u"&receiver_zip=%s",
                Encoded(strTid).GetString(), Encoded(f.receiverName).GetString(), Encoded(f.receiverPhone).GetString(),
                Encoded(f.receiverMobile).GetString(), Encoded(f.receiverProvince).GetString(),
                Encoded(f.receiverCity).GetString(), Encoded(f.receiverDistrict).GetString(),
                Encoded(f.receiverAddress).GetString(), Encoded(f.receiverZip).GetString());
    return path;
}

// The outcome starts as Failed, and an unreadable reply or "rst" -1 leaves it so. Both "rst" tests
// must come first, because an object without "error-message" is accepted whatever else it holds.
AddressReply EvaluateAddressReply(const CString& strReply)
{
    AddressReply reply;
    const Json::Value root = shopgw::ParseReply(strReply);
    if (root.isNull())
        return reply;
    const int rst = JsonInt(JsonMember(root, "rst"));
    if (rst == -1)
        return reply;
    if (rst == -99) {
        reply.outcome = AddressOutcome::Lapsed;
        return reply;
    }
    if (!shopgw::Present(root, "error-message")) {
        reply.outcome = AddressOutcome::Accepted;
        return reply;
    }
    const Json::Value& error = root["error-message"];
    reply.outcome = AddressOutcome::Refused;
    reply.errorText = shopgw::TextOf(error, "subMsg");
    // "subMsg" is preferred and "message" is the fallback. With neither, the outcome is still
    // Refused but its text is empty, so the outcome has to be tested and not the text.
    if (reply.errorText.IsEmpty())
        reply.errorText = shopgw::TextOf(error, "message");
    return reply;
}

CString ShippingBody(int nMode, const CString& strSid, const CString& strTid, const CString& strOutSid,
                     const CString& strCompanyCode)
{
    // The number goes into the body without quotes, so something like "12a" would break the JSON.
    // The empty body tells the caller that there is nothing to send.
    if (!AllDigits(strTid))
        return CString();
    const CString sid = JsonInside(strSid);
    // The URL encoding comes first and the JSON escaping last, since the JSON string is the outer
    // layer. The sid is escaped but not URL-encoded.
    const CString outSid = JsonInside(Encoded(strOutSid));
    const CString company = JsonInside(Encoded(strCompanyCode));
    CString body;
    switch (nMode) {
    case MODE_OFFLINE:
        body.Format(u"{ \"cmd\":\"logistics.offline.send\", \"sid\":\"%s\",\"ver\": 1,\"tid\":%s,\"out_sid\":\"%s\","
                    u"\"company_code\":\"%s\" }",
                    sid.GetString(), strTid.GetString(), outSid.GetString(), company.GetString());
        break;
    // This command carries neither "out_sid" nor "company_code", so those two arguments have no
    // effect in this mode.
    case MODE_VIRTUAL:
        body.Format(u"{ \"cmd\":\"logistics.dummy.send\",\"sid\":\"%s\", \"ver\": 1,\"tid\":%s }", sid.GetString(),
                    strTid.GetString());
        break;
    case MODE_ONLINE:
        body.Format(u"{ \"cmd\":\"logistics.online.send\", \"sid\":\"%s\",\"ver\": 1,\"tid\":%s,\"out_sid\":\"%s\","
                    u"\"company_code\":\"%s\" }",
                    sid.GetString(), strTid.GetString(), outSid.GetString(), company.GetString());
        break;
    default:
        break;
    }
    return body;
}

// The error text is emptied first, so nothing from an earlier call remains. A result of 0 with an
// empty text is possible, for instance when the reply is no JSON object.
int EvaluateShippingReply(const CString& strReply, CString& strErrorText)
{
    strErrorText.Empty();
    const Json::Value root = shopgw::ParseReply(strReply);
    if (root.isNull())
        return 0;
    if (JsonInt(JsonMember(root, "rst")) == 1)
        return 1;
    // When "error_response" is present, "msg" is not consulted, even if "sub_msg" is missing and
    // the text stays empty.
    if (shopgw::Present(root, "error_response"))
        strErrorText = shopgw::TextOf(root["error_response"], "sub_msg");
    else
        strErrorText = shopgw::TextOf(root, "msg");
    return 0;
}

// A missing level anywhere on the way to the array ends as nullopt. An empty array is a valid
// answer and gives an empty list.
std::optional<std::vector<Company>> ReadCompanies(const CString& strReply)
{
    const Json::Value root = shopgw::ParseReply(strReply);
    const Json::Value& list =
        JsonMember(JsonMember(JsonMember(root, "logistics_companies_get_response"), "logistics_companies"),
                   "logistics_company");
    if (!list.isArray())
        return std::nullopt;
    std::vector<Company> companies;
    for (const Json::Value& item : list) {
        Company company;
        // An entry that is no object still adds an empty Company, so the result keeps the array's
        // length and positions.
        if (item.isObject()) {
            company.code = JsonText(JsonMember(item, "code"));
            const Json::Value& id = JsonMember(item, "id");
            // Only an integral id is taken over; with any other type the id stays empty.
            if (id.isIntegral())
                company.id.Format(u"%lld", static_cast<long long>(id.asInt64()));
            company.name = JsonText(JsonMember(item, "name"));
        }
        companies.push_back(company);
    }
    return companies;
}

// For a price of 100, a quantity of 2 and a payment of 150, the unit price is 75, the line's
// discount "0.75", and the totals grow by 200 and 150. The first bad line ends the planning with
// the earlier lines and totals already in the plan, so callers must test refusal before using
// them.
SalesBillPlan PlanSalesBill(const std::vector<OrderLine>& lines, int nPriceDecimals)
{
    SalesBillPlan plan;
    for (const OrderLine& line : lines) {
        const double price = Number(line.price);
        const double num = Number(line.num);
        const double payment = Number(line.payment);
        if (line.productId.IsEmpty() || line.productId == u"0") {
            plan.refusal.Format(u"订单明细“%s”没有对应的货品，未生成销售单！", line.title.GetString());
            return plan;
        }
        // Written as a negation so that a value that is not a number is refused too. It also keeps
        // the division below from a zero quantity.
        if (!(num > 0)) {
            plan.refusal.Format(u"订单明细“%s”的数量不正确，未生成销售单！", line.title.GetString());
            return plan;
        }
        const double unit = payment / num;
        CString strDisc;
        // The discount comes from the unrounded unit price. With price 3, quantity 3 and payment 8
        // the unit is 2.666..., and the discount reads "0.89".
        strDisc.Format(u"%.02f", price > 0.0001 ? unit / price : 1.0);
        plan.listTotal += price * num;
        plan.paidTotal += payment;
        plan.lines.AddRow({line.productId, u"1", CString(), line.price, strDisc, CUtils::FormatNumber(unit, nPriceDecimals),
                           line.num, line.payment, u"淘宝发货"});
    }
    // The bill's discount is the ratio of the totals, so large lines weigh more than they would in
    // an average of the line discounts.
    plan.disc.Format(u"%.02f", std::fabs(plan.listTotal) > 1e-9 ? plan.paidTotal / plan.listTotal : 1.0);
    return plan;
}

// The message and the memos are taken by value because Clean edits them in place; the caller's
// texts stay as they were.
CString SalesBillRemark(const CString& strTid, const CString& strBuyerNick, CString strMessage, CString strBuyerMemo,
                        CString strSellerMemo)
{
    CString remark;
    remark.Format(u"淘宝订单号：%s 买家昵称：%s  ", strTid.GetString(), strBuyerNick.GetString());
    const std::pair<CString*, const char16_t*> parts[] = {
        {&strMessage, u" 买家留言:"}, {&strBuyerMemo, u" 买家备注:"}, {&strSellerMemo, u" 卖家备注:"}};
    for (const auto& [value, label] : parts) {
        Clean(*value);
        // The length is measured after cleaning, so a memo of a single character is left out
        // together with its label.
        if (value->GetLength() > 1)
            remark += label + *value;
    }
    return remark;
}

// The spaces stay when a part is empty: title "A", no variant and item id "5" give "A  5" with two
// spaces.
CString ProductNameFor(const CString& strTitle, const CString& strSkuName, const CString& strNumIid)
{
    CString name;
    name.Format(u"%s %s %s", strTitle.GetString(), strSkuName.GetString(), strNumIid.GetString());
    return name;
}

} // namespace tbdeliver
