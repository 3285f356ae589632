// Income and expense entries, transfers between accounts, income and expense items.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

namespace {

// The typed amount is added by the caller (PutTypedReal).
void PutEntry(Json::Value& request, int nProjectId, const CString& strDate, int nCompanyId, int nAcctId,
              const CString& strRemark)
{
    // Shared by adding and updating, so both send the same keys. The id of an existing entry is
    // not set here; UpdateIncomeExpense puts it in.
    request["project_id"] = nProjectId;
    request["opt_on"] = CMVGetJsonData::ToJsonString(strDate);
    request["company_id"] = nCompanyId;
    request["acct_id"] = nAcctId;
    request["remark"] = CMVGetJsonData::ToJsonString(strRemark);
}

// The target account comes before the source in the parameters. Both are plain integers, so a
// swapped call still compiles and would send the money the other way.
void PutTransfer(Json::Value& request, const CString& strDate, int nAcctIdTo, int nAcctIdFrom,
                 const CString& strRemark)
{
    request["opt_on"] = CMVGetJsonData::ToJsonString(strDate);
    request["acct_id_from"] = nAcctIdFrom;
    request["acct_id_to"] = nAcctIdTo;
    request["remark"] = CMVGetJsonData::ToJsonString(strRemark);
}

// The kind goes out under "tye", the key QueryProjects also filters by.
void PutProject(Json::Value& request, const CString& strName, const CString& strPinyin, int nKind, int nIsProfit)
{
    request["name"] = CMVGetJsonData::ToJsonString(strName);
    request["pinyin"] = CMVGetJsonData::ToJsonString(strPinyin);
    request["tye"] = nKind;
    request["is_profit"] = nIsProfit;
}

} // namespace

// The amount stays text up to PutTypedReal, so the caller passes what was typed and does no
// conversion. The result depends on the reply carrying the new id, not only on the call going
// through.
BOOL CMVGetJsonData::AddIncomeExpense(int nProjectId, CString strDate, int nCompanyId, int nAcctId, CString strAmt,
                                      CString strRemark, Json::Value& reply)
{
    Json::Value request = NewRequest(u"fund.szd.i");
    PutEntry(request, nProjectId, strDate, nCompanyId, nAcctId, strRemark);
    PutTypedReal(request, "amt", strAmt);
    return NewIdAnswered(Exec(request, reply), reply);
}

// Sends the whole entry again beside its id, so unchanged values must be passed too. The reply is
// dropped; only success or failure comes back.
BOOL CMVGetJsonData::UpdateIncomeExpense(int nId, int nProjectId, CString strDate, int nCompanyId, int nAcctId,
                                         CString strAmt, CString strRemark)
{
    Json::Value request = NewRequest(u"fund.szd.u");
    request["id"] = nId;
    PutEntry(request, nProjectId, strDate, nCompanyId, nAcctId, strRemark);
    PutTypedReal(request, "amt", strAmt);
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::DeleteIncomeExpense(int nId)
{
    Json::Value request = NewRequest(u"fund.szd.d");
    request["id"] = nId;
    Json::Value reply;
    return Exec(request, reply);
}

// For a transfer from account 1 to account 2 the call is (date, 2, 1, ...), which gives
// "acct_id_from" 1 and "acct_id_to" 2.
BOOL CMVGetJsonData::AddTransfer(CString strDate, int nAcctIdTo, int nAcctIdFrom, CString strAmt, CString strRemark,
                                 Json::Value& reply)
{
    Json::Value request = NewRequest(u"fund.zkd.i");
    PutTransfer(request, strDate, nAcctIdTo, nAcctIdFrom, strRemark);
    PutTypedReal(request, "amt", strAmt);
    // Transfers are addressed by a text key "md" in the update, delete and read below, so the
    // saved key is checked here where income and expense entries check a numeric id.
    return SavedKeyAnswered(Exec(request, reply), reply);
}

// strMd picks the transfer; date, both accounts, amount and remark are all sent anew.
BOOL CMVGetJsonData::UpdateTransfer(CString strMd, CString strDate, int nAcctIdTo, int nAcctIdFrom, CString strAmt,
                                    CString strRemark)
{
    Json::Value request = NewRequest(u"fund.zkd.u");
    PutText(request, "md", strMd);
    PutTransfer(request, strDate, nAcctIdTo, nAcctIdFrom, strRemark);
    PutTypedReal(request, "amt", strAmt);
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::DeleteTransfer(CString strMd)
{
    Json::Value request = NewRequest(u"fund.zkd.d");
    PutText(request, "md", strMd);
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::ReadTransfer(CString strMd, Json::Value& reply)
{
    Json::Value request = NewRequest(u"fund.zkd.r");
    PutText(request, "md", strMd);
    return Exec(request, reply);
}

// The kind is sent only when it is positive. ProjectNameExists relies on this by passing -1 to get
// the items without a kind filter.
BOOL CMVGetJsonData::QueryProjects(int nKind, CString strFields, Json::Value& reply)
{
    Json::Value request = NewRequest(u"project.q");
    PutTextIfAny(request, "flds", strFields);
    PutIdIfPositive(request, "tye", nKind);
    return Exec(request, reply);
}

int CMVGetJsonData::ProjectNameExists(CString strName)
{
    // One constant serves both the request and the column lookup below, so the two cannot drift
    // apart when a field is added.
    static const char16_t* const kFields = u"id,name";
    Json::Value reply;
    // Kind -1: items of both kinds, since names are unique across them.
    // A reply the service did not confirm is no answer: never "not there".
    if (!QueryProjects(-1, kFields, reply) || !IsRstOne(reply))
        return -1;
    const int nameColumn = GetFieldIndex(kFields, u"name");
    // The comparison is exact. The first match ends the search, and an empty list falls through to
    // 0.
    for (const Json::Value& row : ReplyRows(reply)) {
        if (JsonText(RowCell(row, nameColumn)) == strName)
            return 1;
    }
    return 0;
}

// strPinyin comes from the caller; unlike AddUnit, nothing is derived from the name here. Success
// requires the new id in the reply.
BOOL CMVGetJsonData::AddProject(CString strName, CString strPinyin, int nKind, int nIsProfit, Json::Value& reply)
{
    Json::Value request = NewRequest(u"project.i");
    PutProject(request, strName, strPinyin, nKind, nIsProfit);
    return NewIdAnswered(Exec(request, reply), reply);
}

// Name, pinyin, kind and profit mark are all sent, so a caller changing one of them passes the
// other three as they were.
BOOL CMVGetJsonData::UpdateProject(int nId, CString strName, CString strPinyin, int nKind, int nIsProfit,
                                   Json::Value& reply)
{
    Json::Value request = NewRequest(u"project.u");
    request["id"] = nId;
    PutProject(request, strName, strPinyin, nKind, nIsProfit);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::DeleteProject(int nId)
{
    Json::Value request = NewRequest(u"project.d");
    request["id"] = nId;
    Json::Value reply;
    return Exec(request, reply);
}
