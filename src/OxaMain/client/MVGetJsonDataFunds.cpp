// Receipts and payments over one or more accounts, and the money movements of an account.
#include "client/MVGetJsonData.h"

#include "client/ReplyHelpers.h"

namespace {

// The head under "bill", one element of "items" per account line (none at all without lines).
void PutPayment(Json::Value& request, const CString& strDate, int nKind, const CString& strCode,
                const CString& strRemark, int nCompanyId, const TextRowTable& lines, int nLineCount)
{
    // A reference into the request: the first assignment through it turns "bill" into an object,
    // and the lines below fill the request itself, not a copy.
    Json::Value& bill = request["bill"];
    bill["opt_on"] = CMVGetJsonData::ToJsonString(strDate);
    bill["project_id"] = nKind;
    // A new bill sends an empty number: the service gives one.
    bill["code"] = CMVGetJsonData::ToJsonString(strCode);
    bill["remark"] = CMVGetJsonData::ToJsonString(strRemark);
    bill["company_id"] = nCompanyId;
    // The rows go beside "bill" in the request, not inside it. The cells arrive as text, and this
    // list sets their keys and types: the account id as an integer, the amount as a real number.
    PutTextRows(request, lines, nLineCount, {{"acct_id", TextCellKind::Int}, {"amt", TextCellKind::Real}});
}

} // namespace

// Each filter is sent on every call, also when its text is empty. The kind travels as
// "project_id", the same key PutPayment uses in the head.
BOOL CMVGetJsonData::QueryPayments(CString strFrom, CString strTo, int nKind, CString strSearch, Json::Value& reply)
{
    Json::Value request = NewRequest(u"fund.payment.q");
    PutText(request, "from_on", strFrom);
    PutText(request, "to_on", strTo);
    request["project_id"] = nKind;
    PutText(request, "strcmp", strSearch);
    return Exec(request, reply);
}

// Success needs more than a completed call: SavedKeyAnswered also looks at the reply, which stays
// available to the caller.
BOOL CMVGetJsonData::WritePayment(CString strDate, int nKind, CString strCode, CString strRemark, int nCompanyId,
                                  const TextRowTable& lines, int nLineCount, Json::Value& reply)
{
    Json::Value request = NewRequest(u"fund.payment.w");
    PutPayment(request, strDate, nKind, strCode, strRemark, nCompanyId, lines, nLineCount);
    return SavedKeyAnswered(Exec(request, reply), reply);
}

// The bill is named by strMd, and the head and lines are sent in full just as for a new one. The
// caller therefore passes the complete bill, not only what changed.
BOOL CMVGetJsonData::UpdatePayment(CString strMd, CString strDate, int nKind, CString strCode, CString strRemark,
                                   int nCompanyId, const TextRowTable& lines, int nLineCount, Json::Value& reply)
{
    Json::Value request = NewRequest(u"fund.payment.u");
    PutText(request, "md", strMd);
    PutPayment(request, strDate, nKind, strCode, strRemark, nCompanyId, lines, nLineCount);
    return Exec(request, reply);
}

// Reading takes the kind as well as the key, whereas DeletePayment gets by with the key alone.
BOOL CMVGetJsonData::ReadPayment(int nKind, CString strMd, Json::Value& reply)
{
    Json::Value request = NewRequest(u"fund.payment.r");
    request["project_id"] = nKind;
    PutText(request, "md", strMd);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::DeletePayment(CString strMd)
{
    Json::Value request = NewRequest(u"fund.payment.d");
    PutText(request, "md", strMd);
    Json::Value reply;
    return Exec(request, reply);
}

// The account id is sent as given, zero included, so this method does not itself turn a missing
// account into a query over all accounts.
BOOL CMVGetJsonData::QueryFundFlow(CString strFrom, CString strTo, int nAcctId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"fund.q");
    PutText(request, "from_on", strFrom);
    PutText(request, "to_on", strTo);
    request["acct_id"] = nAcctId;
    return Exec(request, reply);
}
