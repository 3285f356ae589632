// Customers, suppliers (companies) and settlement accounts.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

#include <MVBLL/SysBLL.h>

namespace {

// Builds the filters for both forms of QueryCompanies. An empty search text or field list is left
// out altogether, while the type is sent whatever its value, 0 included.
Json::Value CompanyListRequest(Json::Value request, int nType, const CString& strCmp, const CString& strFields)
{
    if (!strCmp.IsEmpty())
        request["strcmp"] = CMVGetJsonData::ToJsonString(strCmp);
    if (!strFields.IsEmpty())
        request["flds"] = CMVGetJsonData::ToJsonString(strFields);
    request["tye"] = nType;
    return request;
}

} // namespace

BOOL CMVGetJsonData::QueryCompanies(int nType, CString strCmp, CString strFields, Json::Value& reply)
{
    return Exec(CompanyListRequest(NewRequest(u"company.q"), nType, strCmp, strFields), reply);
}

// Same request as the form above, with a table handed to Exec as well.
BOOL CMVGetJsonData::QueryCompanies(int nType, CString strCmp, CString strFields, Json::Value& reply,
                                    ResultTable& table)
{
    return Exec(CompanyListRequest(NewRequest(u"company.q"), nType, strCmp, strFields), reply, &table);
}

// Lists companies of one type and one stop state by a statement of its own, ordered by pinyin.
// strFields goes into the statement unchanged, so it must be a valid column list and may not be
// empty, unlike in QueryCompanies.
BOOL CMVGetJsonData::SelectCompanies(int nType, int nIsStop, CString strFragment, CString strFields,
                                     Json::Value& reply)
{
    CString sql;
    sql.Format(u"select %s from companies where is_del=0 and is_stop=%d and tye=%d", strFields, nIsStop, nType);
    // The fragment may match the name or the pinyin. The brackets matter: "and" binds tighter than
    // "or", so without them a pinyin match would bring in deleted companies and those of other
    // types.
    if (!strFragment.IsEmpty())
        sql += u" and (" + SqlContains(u"name", strFragment) + u" or " + SqlContains(u"pinyin", strFragment) + u")";
    sql += u" order by pinyin";
    return SelectSql(sql, reply);
}

// Changes just the five contact columns by a direct statement, leaving fax, address, balance,
// remark and the rest of the row as they are. UpdateCompany is the one that sends the full set.
BOOL CMVGetJsonData::UpdateCompanyContact(int nId, CString strName, CString strPinyin, CString strLinkman,
                                          CString strTel, CString strMobile)
{
    // The parameters are copies, and the loop goes over pointers to them so that each is treated
    // in place; the caller's own strings do not change.
    for (CString* text : {&strName, &strPinyin, &strLinkman, &strTel, &strMobile})
        CSysBLL::GetSafeString(*text);
    CString sql;
    sql.Format(u"update companies set name=%s,pinyin=%s,linkman=%s,tel=%s,mobile=%s where id=%d",
               SqlQuoted(strName), SqlQuoted(strPinyin), SqlQuoted(strLinkman), SqlQuoted(strTel),
               SqlQuoted(strMobile), nId);
    Json::Value reply;
    return ExecSql(sql, reply);
}

// The fields common to adding and changing a company. A field added here reaches both commands;
// the type and the id are left to the callers because each belongs to only one of them.
void CMVGetJsonData::PutCompanyFields(Json::Value& request, const CString& strName, const CString& strPinyin,
                                      const CString& strLinkman, const CString& strTel, const CString& strMobile,
                                      const CString& strFax, const CString& strQQ, const CString& strMail,
                                      const CString& strAddr, const CString& strPostcode, const CString& strCurAmt,
                                      const CString& strRemark)
{
    PutText(request, "name", strName);
    PutText(request, "pinyin", strPinyin);
    PutText(request, "linkman", strLinkman);
    PutText(request, "tel", strTel);
    PutText(request, "mobile", strMobile);
    PutText(request, "fax", strFax);
    PutText(request, "qq", strQQ);
    PutText(request, "mail", strMail);
    PutText(request, "addr", strAddr);
    PutText(request, "postcode", strPostcode);
    // The balance comes as typed text, so it goes through PutTypedReal and not PutText. For
    // accounts it is already a double and is assigned directly.
    PutTypedReal(request, "cur_amt", strCurAmt);
    PutText(request, "remark", strRemark);
}

// The type is not part of this request; SetCompanyType changes it. The long run of string
// parameters must match the order of PutCompanyFields, since two swapped strings still compile.
BOOL CMVGetJsonData::UpdateCompany(int nId, CString strName, CString strPinyin, CString strLinkman, CString strTel,
                                   CString strMobile, CString strFax, CString strQQ, CString strMail,
                                   CString strAddr, CString strPostcode, CString strCurAmt, CString strRemark)
{
    Json::Value request = NewRequest(u"company.u");
    request["id"] = nId;
    PutCompanyFields(request, strName, strPinyin, strLinkman, strTel, strMobile, strFax, strQQ, strMail, strAddr,
                     strPostcode, strCurAmt, strRemark);
    Json::Value reply;
    return Exec(request, reply);
}

// The one company command here that sends the type along with the fields. NewIdAnswered judges the
// outcome from Exec's result and the reply together.
BOOL CMVGetJsonData::AddCompany(int nType, CString strName, CString strPinyin, CString strLinkman, CString strTel,
                                CString strMobile, CString strFax, CString strQQ, CString strMail, CString strAddr,
                                CString strPostcode, CString strCurAmt, CString strRemark, Json::Value& reply)
{
    Json::Value request = NewRequest(u"company.i");
    request["tye"] = nType;
    PutCompanyFields(request, strName, strPinyin, strLinkman, strTel, strMobile, strFax, strQQ, strMail, strAddr,
                     strPostcode, strCurAmt, strRemark);
    return NewIdAnswered(Exec(request, reply), reply);
}

BOOL CMVGetJsonData::DeleteCompany(int nId)
{
    Json::Value request = NewRequest(u"company.d");
    request["id"] = nId;
    Json::Value reply;
    return Exec(request, reply);
}

// Stopping a company and putting it back in use are the same command; the flag is sent as given.
BOOL CMVGetJsonData::SetCompanyStopped(int nId, int nIsStop)
{
    Json::Value request = NewRequest(u"company.p");
    request["id"] = nId;
    request["is_stop"] = nIsStop;
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::SetCompanyType(int nId, int nType)
{
    Json::Value request = NewRequest(u"company.tye.u");
    request["id"] = nId;
    request["tye"] = nType;
    Json::Value reply;
    return Exec(request, reply);
}

// Tells whether a company name can be used for the wanted type: 1 for yes, 0 for no, -1 when the
// lookup or the type change failed. It is not a pure lookup, as it may rewrite the type of the
// record it finds.
int CMVGetJsonData::FindCompanyByName(int nWantedType, CString strName, int nNewType)
{
    Json::Value reply;
    // With 0 as the id, the record is looked for by its name alone.
    if (!ReadRecord(u"companies", 0, strName, u"id,tye", reply))
        return -1;
    const int id = JsonInt(JsonMember(reply, "id"));
    const int type = JsonInt(JsonMember(reply, "tye"));
    // A record already of the wanted type needs no change, so only its id decides: id 7 answers 1,
    // an id of 0 answers 0.
    if (type == nWantedType)
        return id > 0 ? 1 : 0;
    // A customer's name does not take a supplier's, and the other way round.
    if (type <= 2)
        return 0;
    // Only a type above 2 that differs from the wanted one gets here. With a stored type of 3 and
    // a wanted type of 1, the record is first given nNewType and then answers 1; if that change
    // fails, the caller gets -1 and not a false yes.
    if (!SetCompanyType(id, nNewType))
        return -1;
    return id > 0 ? 1 : 0;
}

// An empty field list is left to PutTextIfAny, so a caller without special needs can pass an empty
// string.
BOOL CMVGetJsonData::QueryAccounts(CString strFields, Json::Value& reply)
{
    Json::Value request = NewRequest(u"acct.q");
    PutTextIfAny(request, "flds", strFields);
    return Exec(request, reply);
}

// Shared by AddAccount and UpdateAccount so that both send the same keys; UpdateAccount adds the
// id itself.
void CMVGetJsonData::PutAccountFields(Json::Value& request, const CString& strName, const CString& strPinyin,
                                      const CString& strBankName, const CString& strBankCode, double dCurAmt)
{
    PutText(request, "name", strName);
    PutText(request, "pinyin", strPinyin);
    PutText(request, "bank_name", strBankName);
    PutText(request, "bank_code", strBankCode);
    request["cur_amt"] = dCurAmt;
}

BOOL CMVGetJsonData::AddAccount(CString strName, CString strPinyin, CString strBankName, CString strBankCode,
                                double dCurAmt, Json::Value& reply)
{
    Json::Value request = NewRequest(u"acct.i");
    PutAccountFields(request, strName, strPinyin, strBankName, strBankCode, dCurAmt);
    return NewIdAnswered(Exec(request, reply), reply);
}

// The balance goes along with every change, so a caller that only renames an account must pass the
// current balance too.
BOOL CMVGetJsonData::UpdateAccount(int nId, CString strName, CString strPinyin, CString strBankName,
                                   CString strBankCode, double dCurAmt)
{
    Json::Value request = NewRequest(u"acct.u");
    request["id"] = nId;
    PutAccountFields(request, strName, strPinyin, strBankName, strBankCode, dCurAmt);
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::DeleteAccount(int nId)
{
    Json::Value request = NewRequest(u"acct.d");
    request["id"] = nId;
    Json::Value reply;
    return Exec(request, reply);
}

// Asks for nothing but the id, and leaves it to LookupAnswer to turn the request's outcome and the
// reply into one number. GetProductIdByName works the same way for products.
int CMVGetJsonData::FindAccountByName(CString strName)
{
    Json::Value reply;
    const BOOL ok = ReadRecord(u"accts", 0, strName, u"id", reply);
    return LookupAnswer(ok, reply);
}
