// Customer prices: a product's own price for one customer and unit kind.
#include "client/MVGetJsonData.h"

#include "client/ReplyHelpers.h"

// Company, product and unit kind together pick the price, and all three are sent whatever their
// value, zero included.
BOOL CMVGetJsonData::QueryCustomerPriceExact(int nCompanyId, int nProductId, int nUtye, Json::Value& reply)
{
    Json::Value request = NewRequest(u"comprc.q.exact");
    request["company_id"] = nCompanyId;
    request["product_id"] = nProductId;
    request["utye"] = nUtye;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::QueryCustomerPricesFuzzy(CString strCompanyText, CString strProductText, Json::Value& reply)
{
    // Both keys always go out: an empty text is "any".
    Json::Value request = NewRequest(u"comprc.q.fuzzy");
    PutText(request, "strcmp_comp", strCompanyText);
    PutText(request, "strcmp_prod", strProductText);
    return Exec(request, reply);
}

// There is no separate add or update for prices: this one command carries the same three keys as
// the exact query, plus the price and the caller's flag.
BOOL CMVGetJsonData::WriteCustomerPrice(int nCompanyId, int nProductId, int nUtye, double dPrc, int nFlag)
{
    Json::Value request = NewRequest(u"comprc.w");
    request["company_id"] = nCompanyId;
    request["product_id"] = nProductId;
    request["utye"] = nUtye;
    request["prc"] = dPrc;
    request["$flag"] = nFlag;
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::DeleteCustomerPrice(int nId)
{
    Json::Value request = NewRequest(u"comprc.d");
    request["id"] = nId;
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::SelectCustomerPrices(int nCompanyId, int nProductId, Json::Value& reply)
{
    // Integers only: nothing the user typed enters the statement.
    CString sql;
    // Rows marked as deleted stay out through is_del=0, and the order by utye gives the unit kinds
    // a fixed sequence.
    sql.Format(u"SELECT * from comprcs where company_id=%d and product_id=%d and is_del=0 order by utye", nCompanyId,
               nProductId);
    return SelectSql(sql, reply);
}

// Rests on the fuzzy query, so 1 means that some price matched the two texts, not that they name
// one exact company and product. With both texts empty, one price of any kind is enough for 1. A
// failed query gives -1, not 0.
int CMVGetJsonData::CustomerPriceExists(CString strCompanyText, CString strProductText)
{
    Json::Value reply;
    if (!QueryCustomerPricesFuzzy(strCompanyText, strProductText, reply))
        return -1;
    return ReplyRows(reply).empty() ? 0 : 1;
}
