// The refunds page's rules, window-free: a refund read from the gateway's reply,
// the statements that mirror it, the texts of its grid block, the figures of its
// return bill and the batch's closing text.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>

#include <json/value.h>

namespace tbrefund {

// The refund's 27 texts in the order of the mirror's columns (desc as remark,
// sku_props as sku_val; outer_id last), cleaned.
struct RefundRecord {
    static constexpr int kTexts = 27;
    enum {
        REFUND_ID = 0, SID = 1, REFUND_FEE = 2, DESC = 3, REASON = 6, TITLE = 11, NUM = 12, COMPANY_NAME = 14,
        NUM_IID = 17, SKU_ID = 18, SKU_PROPS = 19, TID = 20, BUYER_NICK = 22, PRICE = 23, OUTER_ID = 26
    };
    CString texts[kTexts];
    const CString& operator[](int i) const { return texts[i]; }
};
RefundRecord ReadRefund(const Json::Value& refund);
// Only a refund whose goods came back ("has_good_return" exactly "true") is kept.
bool GoodsReturned(const Json::Value& refund);

CString ConvertedCountSql(const CString& strRefundId);
// The old copy deleted and the refund inserted, for one "exec_sqls".
CStringArray MirrorStatements(const RefundRecord& refund);

// The block's three text rows.
CString HeadText(const RefundRecord& refund);
CString ReasonText(const RefundRecord& refund);
CString DescText(const RefundRecord& refund);

// The return bill's figures of an item row: price, quantity and the amount
// refunded as the grid holds them.
struct ReturnFigures {
    CString price;    // with the price decimals
    CString quantity; // negative, with the quantity decimals
    CString amount;   // price × quantity, negative, with the price decimals
    CString refund;   // negative, with the quantity decimals
    CString disc;     // the refund against the amount, percent, "%0.2f"
};
ReturnFigures ReturnFiguresOf(double dPrice, double dQuantity, double dRefunded, int nPriceDecimals,
                              int nCountDecimals);
CString ReturnRemark(const CString& strBuyerNick, const CString& strTid);

// The batch's closing text.
CString BatchResultText(int nTried, int nDone);

} // namespace tbrefund
