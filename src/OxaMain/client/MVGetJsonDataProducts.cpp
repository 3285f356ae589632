// Products: lists, pages, counts, one record, add, change, stop, delete,
// prices, references and the name checks.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

// Lists the products of one type that match the search text, without a limit; QueryProductsPaged
// takes the same filters and adds one.
BOOL CMVGetJsonData::QueryProducts(int nTypeId, CString strCmp, CString strFields, Json::Value& reply)
{
    Json::Value request = NewRequest(u"product.q");
    request["ptype_id"] = nTypeId;
    PutText(request, "strcmp", strCmp);
    PutText(request, "flds", strFields);
    return Exec(request, reply);
}

// Limit and offset are sent as they come, so working out the page is up to the caller: the third
// page of 50 rows is limit 50 and offset 100.
BOOL CMVGetJsonData::QueryProductsPaged(int nTypeId, CString strCmp, int nLimit, int nOffset, CString strFields,
                                        Json::Value& reply)
{
    Json::Value request = NewRequest(u"product.lmt.q");
    request["ptype_id"] = nTypeId;
    request["lmt_num"] = nLimit;
    request["ofs_num"] = nOffset;
    PutText(request, "strcmp", strCmp);
    PutText(request, "flds", strFields);
    return Exec(request, reply);
}

// Takes the same type and search text as QueryProductsPaged. Give both the same values, or the
// number of pages worked out from the count will not fit the list.
BOOL CMVGetJsonData::CountProducts(int nTypeId, CString strCmp, Json::Value& reply)
{
    Json::Value request = NewRequest(u"product.cnt.q");
    request["ptype_id"] = nTypeId;
    PutText(request, "strcmp", strCmp);
    return Exec(request, reply);
}

// The product can be named by id, code or name, and those not set are meant to be passed as 0 or
// empty. At least one has to be given, since nothing here checks for a request that names no
// product.
BOOL CMVGetJsonData::ReadProduct(int nId, CString strCode, CString strName, CString strFields, Json::Value& reply)
{
    Json::Value request = NewRequest(u"product.r");
    PutIdIfPositive(request, "id", nId);
    PutTextIfAny(request, "code", strCode);
    PutTextIfAny(request, "name", strName);
    PutTextIfAny(request, "flds", strFields);
    return Exec(request, reply);
}

// The fields common to AddProduct and UpdateProduct. Prices, stocks and the ratio are still text
// as typed and go through PutTypedReal. The test for "NULL" is exact: an empty string or "null" is
// handled as a typed opening cost.
void CMVGetJsonData::PutProductFields(Json::Value& request, const CString& strName, const CString& strCode,
                                      const CString& strPinyin, const CString& strUnit, const CString& strUnit2,
                                      const CString& strRatio, int nTypeId, const CString& strPurPrc,
                                      const CString& strSalePrc, const CString& strTradePrc,
                                      const CString& strCurStock, const CString& strMinStock,
                                      const CString& strMaxStock, const CString& strRemark,
                                      const CString& strInitPrc, int nHasPic, int nFlag)
{
    PutText(request, "name", strName);
    PutText(request, "code", strCode);
    PutText(request, "pinyin", strPinyin);
    PutText(request, "unit", strUnit);
    PutText(request, "unit2", strUnit2);
    PutTypedReal(request, "ratio", strRatio);
    request["ptype_id"] = nTypeId;
    PutTypedReal(request, "pur_prc", strPurPrc);
    PutTypedReal(request, "sale_prc", strSalePrc);
    PutTypedReal(request, "trade_prc", strTradePrc);
    PutTypedReal(request, "cur_stock", strCurStock);
    PutTypedReal(request, "min_stock", strMinStock);
    PutTypedReal(request, "max_stock", strMaxStock);
    PutText(request, "remark", strRemark);
    // "NULL" is how a screen says it sets no opening cost (the service then takes the purchase price).
    if (strInitPrc != u"NULL")
        PutTypedReal(request, "init_prc", strInitPrc);
    request["has_pic"] = nHasPic;
    request["$flag"] = nFlag;
}

// Many string parameters stand side by side here, in the same order as in PutProductFields. Two of
// them swapped would compile and store, say, the sale price as the purchase price, so change all
// three signatures together.
BOOL CMVGetJsonData::AddProduct(CString strName, CString strCode, CString strPinyin, CString strUnit,
                                CString strUnit2, CString strRatio, int nTypeId, CString strPurPrc,
                                CString strSalePrc, CString strTradePrc, CString strCurStock, CString strMinStock,
                                CString strMaxStock, CString strRemark, CString strInitPrc, int nHasPic,
                                int* pNewId, int nFlag, Json::Value& reply)
{
    Json::Value request = NewRequest(u"product.i");
    PutProductFields(request, strName, strCode, strPinyin, strUnit, strUnit2, strRatio, nTypeId, strPurPrc,
                     strSalePrc, strTradePrc, strCurStock, strMinStock, strMaxStock, strRemark, strInitPrc, nHasPic,
                     nFlag);
    // The outcome of Exec, the reply and pNewId all go to NewIdAnswered, because adding must also
    // bring back an id. UpdateProduct returns Exec's result directly.
    return NewIdAnswered(Exec(request, reply), reply, pNewId);
}

// Sends the full set of fields again, stocks and prices included, so the caller must fill in the
// unchanged ones as well. To change a single price, use the price methods below.
BOOL CMVGetJsonData::UpdateProduct(int nId, CString strName, CString strCode, CString strPinyin, CString strUnit,
                                   CString strUnit2, CString strRatio, int nTypeId, CString strPurPrc,
                                   CString strSalePrc, CString strTradePrc, CString strCurStock,
                                   CString strMinStock, CString strMaxStock, CString strRemark, CString strInitPrc,
                                   int nHasPic, int nFlag, Json::Value& reply)
{
    Json::Value request = NewRequest(u"product.u");
    request["id"] = nId;
    PutProductFields(request, strName, strCode, strPinyin, strUnit, strUnit2, strRatio, nTypeId, strPurPrc,
                     strSalePrc, strTradePrc, strCurStock, strMinStock, strMaxStock, strRemark, strInitPrc, nHasPic,
                     nFlag);
    return Exec(request, reply);
}

// Unlike DeleteCompany, this hands the reply back, so the caller can look at what the service said
// about the deletion.
BOOL CMVGetJsonData::DeleteProduct(int nId, int nFlag, Json::Value& reply)
{
    Json::Value request = NewRequest(u"product.d");
    request["id"] = nId;
    request["$flag"] = nFlag;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::SetProductStopped(int nId, int nIsStop)
{
    Json::Value request = NewRequest(u"product.p");
    request["id"] = nId;
    request["is_stop"] = nIsStop;
    Json::Value reply;
    return Exec(request, reply);
}

namespace {

// The three price commands differ only in their code and key.
Json::Value PriceRequest(Json::Value request, const char* key, int nId, double dPrice)
{
    // The request is the function's own copy, filled and returned, so the call can stand directly
    // inside Exec.
    request["id"] = nId;
    request[key] = dPrice;
    return request;
}

} // namespace

// Changes one price and sends no other field, so the rest of the product need not be read first.
// The key must agree with the last part of the command, here "trade_prc" in both.
BOOL CMVGetJsonData::UpdateProductTradePrice(int nId, double dPrice)
{
    Json::Value reply;
    return Exec(PriceRequest(NewRequest(u"product.u.trade_prc"), "trade_prc", nId, dPrice), reply);
}

BOOL CMVGetJsonData::UpdateProductSalePrice(int nId, double dPrice)
{
    Json::Value reply;
    return Exec(PriceRequest(NewRequest(u"product.u.sale_prc"), "sale_prc", nId, dPrice), reply);
}

// The price is a double sent as a number, while PutProductFields takes the same field as typed
// text.
BOOL CMVGetJsonData::UpdateProductPurchasePrice(int nId, double dPrice)
{
    Json::Value reply;
    return Exec(PriceRequest(NewRequest(u"product.u.pur_prc"), "pur_prc", nId, dPrice), reply);
}

// The return value is only the outcome of the request; what the service says about references has
// to be read from the reply.
BOOL CMVGetJsonData::IsProductReferenced(int nId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"product.isref");
    request["id"] = nId;
    return Exec(request, reply);
}

// Looks the name up with 0 as the id, so the name alone decides, and asks for the id column only.
// LookupAnswer turns outcome and reply into the number returned.
int CMVGetJsonData::GetProductIdByName(CString strName)
{
    Json::Value reply;
    const BOOL ok = ReadRecord(u"products", 0, strName, u"id", reply);
    return LookupAnswer(ok, reply);
}

// Passes on the answer of GetProductIdByName unchanged, so a caller must read it by the same rules
// and not compare it with TRUE.
int CMVGetJsonData::ProductNameInUse(CString strName)
{
    return GetProductIdByName(strName);
}
