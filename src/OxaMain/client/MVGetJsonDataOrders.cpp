// Sale orders: list, save with lines, read, delete, close and reopen, the sales bills made from one.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

namespace {

// The order head under "bill" (no number, kind or discount: the service numbers
// orders), the lines under "items" (none at all without lines).
void PutOrder(Json::Value& request, const CString& strDate, double dBillAmt, double dPayAmt,
              const CString& strRemark, int nCompanyId, int nAcctId, const TextRowTable& lines, int nLineCount)
{
    // Asking for a member that is not there creates it, so the writes through this reference land
    // in the request itself.
    Json::Value& bill = request["bill"];
    bill["opt_on"] = CMVGetJsonData::ToJsonString(strDate);
    bill["bill_amt"] = dBillAmt;
    bill["pay_amt"] = dPayAmt;
    bill["remark"] = CMVGetJsonData::ToJsonString(strRemark);
    bill["company_id"] = nCompanyId;
    bill["acct_id"] = nAcctId;
    // The list names the fields of one order line in order, each with the kind it is sent as: ids
    // as integers, ratio, price, quantities and amount as reals, the remark as text. Adding and
    // changing an order share it, so an edit here alters both commands.
    PutTextRows(request, lines, nLineCount,
                {{"product_id", TextCellKind::Int},
                 {"utye", TextCellKind::Int},
                 {"ratio", TextCellKind::Real},
                 {"prc", TextCellKind::Real},
                 {"qty", TextCellKind::Real},
                 {"amt", TextCellKind::Real},
                 {"remark", TextCellKind::Text},
                 {"pay_qty", TextCellKind::Real}});
}

} // namespace

namespace {

// Fills the filters into a request whose command the caller has already chosen. Both forms of
// QuerySaleOrders use it, so the plain and the table version ask for the same orders.
Json::Value OrderListRequest(Json::Value request, const CString& strFrom, const CString& strTo,
                             const CString& strSearch, int nState)
{
    request["from_on"] = CMVGetJsonData::ToJsonString(strFrom);
    request["to_on"] = CMVGetJsonData::ToJsonString(strTo);
    request["strcmp"] = CMVGetJsonData::ToJsonString(strSearch);
    // The 3 is understood only on this side: it leaves the key out, while state 0 is sent as a
    // real filter. Sending 3 would ask the service for orders in a state 3.
    if (nState != 3)  // 3: every state
        request["state"] = nState;
    return request;
}

} // namespace

BOOL CMVGetJsonData::QuerySaleOrders(CString strFrom, CString strTo, CString strSearch, int nState,
                                     Json::Value& reply)
{
    return Exec(OrderListRequest(NewRequest(u"sorder.q"), strFrom, strTo, strSearch, nState), reply);
}

// Same query as above, but Exec is also given the table, so the caller gets the result in both
// forms.
BOOL CMVGetJsonData::QuerySaleOrders(CString strFrom, CString strTo, CString strSearch, int nState,
                                     Json::Value& reply, ResultTable& table)
{
    return Exec(OrderListRequest(NewRequest(u"sorder.q"), strFrom, strTo, strSearch, nState), reply, &table);
}

// Sends head and lines together in one request. NewIdAnswered takes both the outcome of Exec and
// the reply, and from them settles the return value and strNewId.
BOOL CMVGetJsonData::AddSaleOrder(CString strDate, double dBillAmt, double dPayAmt, CString strRemark,
                                  int nCompanyId, int nAcctId, const TextRowTable& lines, int nLineCount,
                                  CString& strNewId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"sorder.i");
    PutOrder(request, strDate, dBillAmt, dPayAmt, strRemark, nCompanyId, nAcctId, lines, nLineCount);
    return NewIdAnswered(Exec(request, reply), reply, strNewId);
}

// Sends the complete head and line list, not just what changed, so the caller must pass the whole
// order including the parts it left alone.
BOOL CMVGetJsonData::UpdateSaleOrder(int nId, CString strDate, double dBillAmt, double dPayAmt, CString strRemark,
                                     int nCompanyId, int nAcctId, const TextRowTable& lines, int nLineCount,
                                     CString& strNewId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"sorder.u");
    // The id stands beside "bill" at the top of the request, not inside it; PutOrder knows nothing
    // of it, which lets adding and changing share that function.
    request["id"] = nId;
    PutOrder(request, strDate, dBillAmt, dPayAmt, strRemark, nCompanyId, nAcctId, lines, nLineCount);
    return NewIdAnswered(Exec(request, reply), reply, strNewId);
}

// Only success or failure gets back to the caller; the reply is local and dropped.
BOOL CMVGetJsonData::DeleteSaleOrder(int nId)
{
    Json::Value request = NewRequest(u"sorder.d");
    request["id"] = nId;
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::ReadSaleOrder(int nId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"sorder.r");
    request["id"] = nId;
    return Exec(request, reply);
}

// Closing and reopening are the same command with a different state. The state is sent as it
// comes, so the 3 that means every state in QuerySaleOrders has no such meaning here.
BOOL CMVGetJsonData::SetSaleOrderState(int nId, int nState)
{
    Json::Value request = NewRequest(u"sorder.p");
    request["id"] = nId;
    request["state"] = nState;
    Json::Value reply;
    return Exec(request, reply);
}

// Takes the same single id as ReadSaleOrder but sends its own command, so the two replies should
// not be assumed to have the same shape.
BOOL CMVGetJsonData::ReadSaleOrderToExecute(int nId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"sorder.ex");
    request["id"] = nId;
    return Exec(request, reply);
}

// Answers 1 when at least one sales bill was made from the order, 0 when none was, and -1 when the
// query failed. Since -1 is also non-zero, a caller must test for it before using the result as
// yes or no.
int CMVGetJsonData::OrderHasSales(int nOrderId)
{
    CString strSql;
    // Bills marked as deleted are not counted. The alias rowcount is what the code below looks the
    // figure up by, so the two must stay the same.
    strSql.Format(u"select count(*) as rowcount from sales where sorder_id = %d and is_del=0", nOrderId);
    Json::Value reply;
    if (!SelectSql(strSql, reply))
        return -1;
    const Json::Value& rows = ReplyRows(reply);
    if (rows.empty())
        return 0;
    // Finds the column's position from the reply's own field list, for rows that come as plain
    // cells.
    const int nIndex = GetFieldIndex(JoinFieldNames(reply, u"flds"), u"rowcount");
    const Json::Value& first = rows[0u];
    // A row may be an object keyed by column name or a list of cells, and both are accepted. A
    // count of 3 becomes 1 and a count of 0 stays 0.
    const Json::Value& count = first.isObject() ? JsonMember(first, "rowcount") : RowCell(first, nIndex);
    return JsonInt(count) >= 1 ? 1 : 0;
}
