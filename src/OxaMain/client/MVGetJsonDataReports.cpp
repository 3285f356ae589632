// Report requests and the stock recalculation. The service computes every report;
// these operations only send the filters and hand the whole reply to the screen.
#include "client/MVGetJsonData.h"

#include <platform/CRuntime.h>

// Builds one JSON request per report, adds the filters and passes it to Exec, whose result is what
// the BOOL operations return. For dated reports SendWithPeriod is the last step. The purchase and
// sale statistics pass through SendBillStat first, which adds search text and company, and their
// detail requests start in StatDetailRequest. Requests travel by value, so a helper extends its
// own copy and the caller's stays unchanged. A ResultTable, where an overload takes one, goes down
// the same path as a pointer to Exec. No operation here reads the reply or keeps anything between
// calls.
BOOL CMVGetJsonData::SendWithPeriod(Json::Value request, const CString& strFrom, const CString& strTo,
                                    Json::Value& reply, ResultTable* table)
{
    // Always sent, also when empty: an empty date is no bound for the service.
    PutText(request, "from_on", strFrom);
    PutText(request, "to_on", strTo);
    return Exec(request, reply, table);
}

// Common path of the purchase and sale statistics, summary and detail alike. The command is
// already in the request, so a filter added here reaches all of them.
BOOL CMVGetJsonData::SendBillStat(Json::Value request, const CString& strFrom, const CString& strTo,
                                  const CString& strCompanyId, const CString& strSearch, Json::Value& reply,
                                  ResultTable* table)
{
    // The search text goes out as typed, also when empty; the service matches it.
    PutText(request, "strcmp", strSearch);
    // The company arrives as text, and only an empty text leaves the filter out. "15" sends 15,
    // but "0" sends company_id 0, unlike PutIdIfPositive in the reports that take the company as a
    // number.
    if (!strCompanyId.IsEmpty())
        request["company_id"] = _wtoi(strCompanyId.GetString());
    return SendWithPeriod(request, strFrom, strTo, reply, table);
}

// Starts a detail request for either one product or all of them. The two forms exclude each other:
// "batch" and "product_id" are never in the same request.
Json::Value CMVGetJsonData::StatDetailRequest(const char16_t* cmd, int nProductId, bool bAll)
{
    Json::Value request = NewRequest(cmd);
    // With bAll set nProductId is ignored, which is why the callers for all products pass 0.
    if (bAll) {
        request["batch"] = 1;
        // Only the request for all products sets the flag here, leaving the message on a failure
        // to the caller. The request for one product does not set it.
        request["$flag"] = 1;
    } else {
        // Sent as it stands, with no test for a positive id, so the caller must have a product
        // chosen.
        request["product_id"] = nProductId;
    }
    return request;
}

// Summary and detail take the same period, company and search text. Passing the same values to
// both keeps a detail list within the bounds of its summary.
BOOL CMVGetJsonData::ReportPurchaseStat(CString strFrom, CString strTo, CString strCompanyId, CString strSearch,
                                        Json::Value& reply)
{
    return SendBillStat(NewRequest(u"rpt.pur.stat"), strFrom, strTo, strCompanyId, strSearch, reply);
}

BOOL CMVGetJsonData::ReportSaleStat(CString strFrom, CString strTo, CString strCompanyId, CString strSearch,
                                    Json::Value& reply)
{
    return SendBillStat(NewRequest(u"rpt.sale.stat"), strFrom, strTo, strCompanyId, strSearch, reply);
}

BOOL CMVGetJsonData::ReportPurchaseStatDetail(int nProductId, CString strFrom, CString strTo, CString strCompanyId,
                                              CString strSearch, Json::Value& reply)
{
    return SendBillStat(StatDetailRequest(u"rpt.pur.stat.detail", nProductId, false), strFrom, strTo, strCompanyId,
                        strSearch, reply);
}

BOOL CMVGetJsonData::ReportSaleStatDetail(int nProductId, CString strFrom, CString strTo, CString strCompanyId,
                                          CString strSearch, Json::Value& reply)
{
    return SendBillStat(StatDetailRequest(u"rpt.sale.stat.detail", nProductId, false), strFrom, strTo, strCompanyId,
                        strSearch, reply);
}

// Uses the same command as the detail of one product. Only "batch" in place of "product_id" tells
// the service which is wanted, so the command name alone does not identify the request.
BOOL CMVGetJsonData::ReportPurchaseStatDetailAll(CString strFrom, CString strTo, CString strCompanyId,
                                                 CString strSearch, Json::Value& reply)
{
    return SendBillStat(StatDetailRequest(u"rpt.pur.stat.detail", 0, true), strFrom, strTo, strCompanyId, strSearch,
                        reply);
}

BOOL CMVGetJsonData::ReportSaleStatDetailAll(CString strFrom, CString strTo, CString strCompanyId, CString strSearch,
                                             Json::Value& reply)
{
    return SendBillStat(StatDetailRequest(u"rpt.sale.stat.detail", 0, true), strFrom, strTo, strCompanyId, strSearch,
                        reply);
}

// Sends the same request as the overload without a table. The only difference is the address of
// the caller's table, which goes down to Exec along with the reply; the overload without it relies
// on the default argument.
BOOL CMVGetJsonData::ReportPurchaseStatDetail(int nProductId, CString strFrom, CString strTo, CString strCompanyId,
                                              CString strSearch, Json::Value& reply, ResultTable& table)
{
    return SendBillStat(StatDetailRequest(u"rpt.pur.stat.detail", nProductId, false), strFrom, strTo, strCompanyId,
                        strSearch, reply, &table);
}

BOOL CMVGetJsonData::ReportSaleStatDetail(int nProductId, CString strFrom, CString strTo, CString strCompanyId,
                                          CString strSearch, Json::Value& reply, ResultTable& table)
{
    return SendBillStat(StatDetailRequest(u"rpt.sale.stat.detail", nProductId, false), strFrom, strTo, strCompanyId,
                        strSearch, reply, &table);
}

// The table must outlive the call only, as far as this code goes: its address is passed down and
// not stored here.
BOOL CMVGetJsonData::ReportPurchaseStatDetailAll(CString strFrom, CString strTo, CString strCompanyId,
                                                 CString strSearch, Json::Value& reply, ResultTable& table)
{
    return SendBillStat(StatDetailRequest(u"rpt.pur.stat.detail", 0, true), strFrom, strTo, strCompanyId, strSearch,
                        reply, &table);
}

BOOL CMVGetJsonData::ReportSaleStatDetailAll(CString strFrom, CString strTo, CString strCompanyId, CString strSearch,
                                             Json::Value& reply, ResultTable& table)
{
    return SendBillStat(StatDetailRequest(u"rpt.sale.stat.detail", 0, true), strFrom, strTo, strCompanyId, strSearch,
                        reply, &table);
}

// Type and project are both sent unconditionally. A 0 therefore reaches the service as the value
// 0, not as a missing filter, unlike the reports that use PutIdIfPositive.
BOOL CMVGetJsonData::ReportInOutStat(int nType, int nProjectId, CString strFrom, CString strTo, Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.inout.stat");
    request["tye"] = nType;
    request["project_id"] = nProjectId;
    return SendWithPeriod(request, strFrom, strTo, reply);
}

// Mirrors the filters of ReportInOutStat key by key, including the unconditional 0. A change to
// one of the two requests usually belongs in the other as well.
BOOL CMVGetJsonData::ReportInOutStatDetail(int nType, int nProjectId, CString strFrom, CString strTo,
                                           Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.inout.stat.detail");
    request["tye"] = nType;
    request["project_id"] = nProjectId;
    return SendWithPeriod(request, strFrom, strTo, reply);
}

BOOL CMVGetJsonData::ReportStockAlarm(int nType, Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.stock.alarm");
    // Type 2 is sent as "tye" 2, while 0 or a negative type leaves the key out and so sets no
    // bound on the type.
    PutIdIfPositive(request, "tye", nType);
    return Exec(request, reply);
}

// Runs the command of ReportStockAlarm with "cnt_only" and without a type. The count is therefore
// not narrowed to the type a caller may have chosen for the list.
BOOL CMVGetJsonData::CountStockAlarms(Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.stock.alarm");
    request["cnt_only"] = 1;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::ReportReceivableStat(int nCompanyId, CString strFrom, CString strTo, CString strSearch,
                                          Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.rece.stat");
    PutIdIfPositive(request, "company_id", nCompanyId);
    // An empty search text is left out here, whereas SendBillStat sends "strcmp" even when it is
    // empty.
    PutTextIfAny(request, "strcmp", strSearch);
    return SendWithPeriod(request, strFrom, strTo, reply);
}

// Same filters and same rules as ReportReceivableStat; only the command differs.
BOOL CMVGetJsonData::ReportPayableStat(int nCompanyId, CString strFrom, CString strTo, CString strSearch,
                                       Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.paya.stat");
    PutIdIfPositive(request, "company_id", nCompanyId);
    PutTextIfAny(request, "strcmp", strSearch);
    return SendWithPeriod(request, strFrom, strTo, reply);
}

// The detail takes no search text, so a text that narrowed the summary has no effect on it. The
// company is the only filter besides the period.
BOOL CMVGetJsonData::ReportReceivableStatDetail(int nCompanyId, CString strFrom, CString strTo, Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.rece.stat.detail");
    PutIdIfPositive(request, "company_id", nCompanyId);
    return SendWithPeriod(request, strFrom, strTo, reply);
}

BOOL CMVGetJsonData::ReportPayableStatDetail(int nCompanyId, CString strFrom, CString strTo, Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.paya.stat.detail");
    PutIdIfPositive(request, "company_id", nCompanyId);
    return SendWithPeriod(request, strFrom, strTo, reply);
}

// Prices carry no period, so the request goes straight to Exec and not through SendWithPeriod.
BOOL CMVGetJsonData::QueryProductPrices(CString strSearch, Json::Value& reply)
{
    Json::Value request = NewRequest(u"query.product.prc");
    PutTextIfAny(request, "strcmp", strSearch);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::QueryProductPricesPage(CString strSearch, int nOffset, int nLimit, Json::Value& reply)
{
    Json::Value request = NewRequest(u"query.product.prc");
    PutTextIfAny(request, "strcmp", strSearch);
    // Limit and offset are sent as given, zero included. Without these two keys the request is the
    // one QueryProductPrices sends.
    request["lmt_num"] = nLimit;
    request["ofs_num"] = nOffset;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::ReportSalesmanStat(int nUserId, CString strFrom, CString strTo, Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.salesman.stat");
    PutIdIfPositive(request, "user_id", nUserId);
    return SendWithPeriod(request, strFrom, strTo, reply);
}

BOOL CMVGetJsonData::ReportFundStat(CString strFrom, CString strTo, Json::Value& reply)
{
    return SendWithPeriod(NewRequest(u"rpt.fund.stat"), strFrom, strTo, reply);
}

// A project id of 0 or less is left out, so the request is then bounded by the period alone. The
// in and out reports differ: they send the project in any case.
BOOL CMVGetJsonData::ReportFundStatDetail(int nProjectId, CString strFrom, CString strTo, Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.fund.stat.detail");
    PutIdIfPositive(request, "project_id", nProjectId);
    return SendWithPeriod(request, strFrom, strTo, reply);
}

BOOL CMVGetJsonData::ReportCustomerProfit(int nCompanyId, CString strFrom, CString strTo, Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.profit.company.stat");
    PutIdIfPositive(request, "company_id", nCompanyId);
    return SendWithPeriod(request, strFrom, strTo, reply);
}

BOOL CMVGetJsonData::ReportCustomerProfitDetail(int nCompanyId, CString strFrom, CString strTo, Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.profit.company.stat.detail");
    // The company is sent even when it is 0, unlike in ReportCustomerProfit, where 0 means no
    // company filter. The caller must pass a real company here.
    request["company_id"] = nCompanyId;
    return SendWithPeriod(request, strFrom, strTo, reply);
}

// The two ids are independent filters: either, both or neither may be sent. Both are plain ints
// with the product type first, so swapped arguments would compile and filter by the wrong key.
BOOL CMVGetJsonData::ReportProductProfit(int nPtypeId, int nProductId, CString strFrom, CString strTo,
                                         Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.profit.product.stat");
    PutIdIfPositive(request, "product_id", nProductId);
    PutIdIfPositive(request, "ptype_id", nPtypeId);
    return SendWithPeriod(request, strFrom, strTo, reply);
}

BOOL CMVGetJsonData::ReportProductProfitDetail(int nProductId, CString strFrom, CString strTo, Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.profit.product.stat.detail");
    PutIdIfPositive(request, "product_id", nProductId);
    return SendWithPeriod(request, strFrom, strTo, reply);
}

// Product type and period apply whichever way the product is chosen. With the text "ab", product 0
// sends "strcmp", product 12 sends only "product_id" 12, and product -1 sends neither of them.
BOOL CMVGetJsonData::ReportStockStat(int nPtypeId, int nProductId, CString strFrom, CString strTo,
                                     CString strSearch, Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.stock.stat");
    PutIdIfPositive(request, "product_id", nProductId);
    PutIdIfPositive(request, "ptype_id", nPtypeId);
    // A chosen product wins over the search text; a negative id asks for neither.
    if (nProductId == 0)
        PutTextIfAny(request, "strcmp", strSearch);
    return SendWithPeriod(request, strFrom, strTo, reply);
}

BOOL CMVGetJsonData::ReportStockStatDetail(int nProductId, CString strFrom, CString strTo, Json::Value& reply)
{
    Json::Value request = NewRequest(u"rpt.stock.stat.detail");
    PutIdIfPositive(request, "product_id", nProductId);
    return SendWithPeriod(request, strFrom, strTo, reply);
}

// The reply stays local, so the caller learns only whether the request succeeded. Pass a positive
// id: with 0 or less the request names no product at all.
BOOL CMVGetJsonData::RecalcProductStock(int nProductId)
{
    Json::Value request = NewRequest(u"jxc.recalc.product");
    PutIdIfPositive(request, "product_id", nProductId);
    Json::Value reply;
    return Exec(request, reply);
}

// A command of its own, not RecalcProductStock without an id. The reply goes back to the caller,
// who can read more from it than success or failure.
BOOL CMVGetJsonData::RecalcAllProducts(Json::Value& reply)
{
    return Exec(NewRequest(u"jxc.recalc.products"), reply);
}

// Takes no filter, so it cannot be limited to a product or a period. The reply is dropped and only
// the result of Exec comes back.
BOOL CMVGetJsonData::ResetStockCalc()
{
    Json::Value reply;
    return Exec(NewRequest(u"jxc.calc0"), reply);
}
