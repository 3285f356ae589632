/*
 * Turns one refund of the gateway's reply into mirror SQL, grid texts and return-bill figures.
 * ReadRefund fills a RefundRecord by position, so kKeys, the record's enum and kColumns have to
 * stay in step; the two lists part at index 26, where the mirror has an extra column. The other
 * functions work from that record or from plain values and keep no state. Statements are only
 * built here, and the caller runs them in order.
 */
#include "onlineshop/RefundRules.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"

#include <MVBLL/SysBLL.h>

#include <cmath>

namespace tbrefund {
namespace {

// The reply's keys in the record's order.
const char* const kKeys[RefundRecord::kTexts] = {
    "refund_id", "sid",        "refund_fee",   "desc",     "payment",   "status",   "reason",
    "good_status", "order_status", "modified", "has_good_return", "title", "num",    "created",
    "company_name", "oid",     "total_fee",    "num_iid",  "sku_id",    "sku_props", "tid",
    "seller_nick", "buyer_nick", "price",      "address",  "alipay_no", "outer_id"};
// The mirror's columns, in the order of its insert.
const char* const kColumns[] = {
    "refund_id",    "sid",       "refund_fee", "remark",  "payment",         "status",  "reason",
    "good_status",  "order_status", "modified", "has_good_return", "title", "num",  "created",
    "company_name", "oid",       "total_fee",  "num_iid", "sku_id",          "sku_val", "tid",
    "seller_nick",  "buyer_nick", "price",     "address", "alipay_no",       "local_prodid", "outer_id"};

} // namespace

RefundRecord ReadRefund(const Json::Value& refund)
{
    RefundRecord record;
    for (int i = 0; i < RefundRecord::kTexts; ++i) {
        const Json::Value& value = JsonMember(refund, kKeys[i]);
        // A missing member gets a default by position: desc becomes "0", indexes 14 to 25
        // (company_name to alipay_no) become "false", and the rest stay empty.
        if (value.isNull())
            record.texts[i] = i == RefundRecord::DESC ? u"0" : (i >= 14 && i <= 25 ? u"false" : u"");
        else
            record.texts[i] = JsonText(value);
        CSysBLL::GetSafeString(record.texts[i]);
    }
    return record;
}

bool GoodsReturned(const Json::Value& refund)
{
    return JsonText(JsonMember(refund, "has_good_return")) == u"true";
}

// Has to be asked before MirrorStatements is run for the same refund: that deletes the row
// whatever its local_status, and its insert does not set the column.
CString ConvertedCountSql(const CString& strRefundId)
{
    return u" SELECT COUNT(*) FROM net_tbrefund WHERE refund_id=" + SqlQuoted(strRefundId) + u" AND local_status='1'";
}

CStringArray MirrorStatements(const RefundRecord& refund)
{
    CStringArray sqls;
    sqls.Add(u" DELETE FROM  net_tbrefund WHERE refund_id=" + SqlQuoted(refund[RefundRecord::REFUND_ID]));
    CString strColumns;
    CString strValues;
    for (int i = 0; i < 28; ++i) {
        // Columns 0 to 25 match the record's indexes. Column 26, local_prodid, starts empty, and
        // column 27 takes outer_id, which the record holds at 26.
        const CString strValue = i < 26 ? refund[i] : (i == 26 ? CString() : refund[RefundRecord::OUTER_ID]);
        strColumns += (i > 0 ? u"," : u"") + CString(u"[") + CString(kColumns[i]) + u"]";
        strValues += (i > 0 ? u"," : u"") + SqlQuoted(strValue);
    }
    sqls.Add(u"INSERT INTO net_tbrefund (" + strColumns + u") VALUES (" + strValues + u")");
    return sqls;
}

CString HeadText(const RefundRecord& r)
{
    CString text;
    text.Format(u"买家昵称：%s, 退款单号：%s, 订单号：%s, 物流公司：%s，物流单号：%s",
                r[RefundRecord::BUYER_NICK].GetString(), r[RefundRecord::REFUND_ID].GetString(),
                r[RefundRecord::TID].GetString(), r[RefundRecord::COMPANY_NAME].GetString(),
                r[RefundRecord::SID].GetString());
    return text;
}

CString ReasonText(const RefundRecord& r)
{
    return u"退款原因：" + r[RefundRecord::REASON] + u" ";
}

CString DescText(const RefundRecord& r)
{
    return u"退款说明：" + r[RefundRecord::DESC] + u" ";
}

// The bill takes goods back, so quantity, amount and refund change sign. Price 10, quantity 2 and
// 15 refunded give -2, -20 and -15, and a disc of 75.00.
ReturnFigures ReturnFiguresOf(double dPrice, double dQuantity, double dRefunded, int nPriceDecimals,
                              int nCountDecimals)
{
    ReturnFigures f;
    f.price = CUtils::FormatNumber(dPrice, nPriceDecimals);
    const double dQty = -dQuantity;
    f.quantity = CUtils::FormatNumber(dQty, nCountDecimals);
    const double dAmount = dPrice * dQty;
    f.amount = CUtils::FormatNumber(dAmount, nPriceDecimals);
    const double dRefund = -dRefunded;
    f.refund = CUtils::FormatNumber(dRefund, nCountDecimals);
    f.disc = u"100.00";
    // Equal texts keep 100.00, and so does an amount near zero, which cannot serve as a divisor.
    if (f.amount != f.refund && std::fabs(dAmount) > 1e-9)
        f.disc.Format(u"%0.2f", dRefund / (dAmount * 1.00000001) * 100.000001);
    return f;
}

CString ReturnRemark(const CString& strBuyerNick, const CString& strTid)
{
    CString remark;
    remark.Format(u"淘宝网退货单，买家ID：%s,淘宝单号：%s", strBuyerNick.GetString(), strTid.GetString());
    return remark;
}

CString BatchResultText(int nTried, int nDone)
{
    // With nothing tried, the counted text is used: 0 done, 0 failed. Five tried and three done
    // reads 3 and 2.
    if (nTried > 0 && nDone > 0 && nTried == nDone)
        return u"恭喜，淘宝退款单数据同步成功！";
    CString text;
    text.Format(u"淘宝退款单数据同步成功%d条，失败%d！", nDone, nTried - nDone);
    return text;
}

} // namespace tbrefund
