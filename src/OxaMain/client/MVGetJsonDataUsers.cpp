// The shop's operators: the list, names, passwords, the stopped state and rights.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"

#include <platform/CRuntime.h>

#include <vector>

namespace {

// One operator of "sys.user.q" as texts: numbers in decimal, a null name or
// rights text as "1".
struct OperatorRow {
    CString id;
    CString usr;
    CString isMgr;
    CString auth;
    CString isStop;

    // The order of the parts is fixed: id, name, manager, rights, stopped. Operator 7 named "abc",
    // no manager, with rights "1" and not stopped, gives "7;abc;0;1;0".
    CString Joined() const { return id + u";" + usr + u";" + isMgr + u";" + auth + u";" + isStop; }
};

// Reads a cell without failing on a malformed row: a row that is no array, a negative index or one
// past the end gives null.
const Json::Value& Cell(const Json::Value& row, int index)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const Json::Value null;
    if (!row.isArray() || index < 0 || index >= static_cast<int>(row.size()))
        return null;
    return row[index];
}

CString NumberText(const Json::Value& cell)
{
    CString text;
    text.Format(u"%d", JsonInt(cell));
    return text;
}

// Only null becomes "1"; an empty string is passed on through JsonText. A row too short to hold
// the column also gives "1", because Cell returns null for it.
CString TextOrOne(const Json::Value& cell)
{
    return cell.isNull() ? CString(u"1") : JsonText(cell);
}

// Turns the column names and rows of a reply into records. Positions are looked up by name once,
// before the loop, so the order of columns in the reply does not matter. A reply without a row
// array gives an empty list.
std::vector<OperatorRow> OperatorRows(const Json::Value& reply)
{
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int id = CMVGetJsonData::GetFieldIndex(fields, u"id");
    const int usr = CMVGetJsonData::GetFieldIndex(fields, u"usr");
    const int isMgr = CMVGetJsonData::GetFieldIndex(fields, u"is_mgr");
    const int auth = CMVGetJsonData::GetFieldIndex(fields, u"auth");
    const int isStop = CMVGetJsonData::GetFieldIndex(fields, u"is_stop");
    std::vector<OperatorRow> rows;
    const Json::Value& cells = JsonMember(reply, "rows");
    if (!cells.isArray())
        return rows;
    for (const Json::Value& row : cells) {
        // The values fill OperatorRow by position. All its fields are of one type, so reordering
        // them there without reordering this list would mix up values with no compile error.
        rows.push_back({NumberText(Cell(row, id)), TextOrOne(Cell(row, usr)), NumberText(Cell(row, isMgr)),
                        TextOrOne(Cell(row, auth)), NumberText(Cell(row, isStop))});
    }
    return rows;
}

} // namespace

// TRUE means only that the query ran: with no active manager the name stays empty. If several
// match, the first row returned is taken, as the statement sets no order.
BOOL CMVGetJsonData::GetAdminUserName(CString& strName)
{
    strName.Empty();
    Json::Value reply;
    if (!SelectSql(u"SELECT usr from users where is_del=0 and is_stop=0 and is_mgr=1", reply))
        return FALSE;
    const Json::Value& rows = JsonMember(reply, "rows");
    if (rows.isArray() && !rows.empty())
        strName = JsonText(Cell(rows[0], GetFieldIndex(JoinFieldNames(reply, u"flds"), u"usr")));
    return TRUE;
}

BOOL CMVGetJsonData::QueryUsers(CStringArray& list)
{
    // Cleared before the request, so a failure leaves an empty list and not the entries of an
    // earlier call.
    list.RemoveAll();
    Json::Value reply;
    if (!Exec(NewRequestWithoutSid(u"sys.user.q"), reply))
        return FALSE;
    for (const OperatorRow& row : OperatorRows(reply))
        list.Add(row.Joined());
    return TRUE;
}

// TRUE means the list was read, not that the operator exists: callers must check strId or strUsr
// for content. The outputs are emptied at each row that does not match, so with no rows at all
// they keep what was passed in. Callers here pass fresh strings for that reason.
BOOL CMVGetJsonData::FindUser(CString strName, CString& strId, CString& strUsr, CString& strIsMgr, CString& strAuth,
                              CString& strIsStop)
{
    Json::Value reply;
    if (!Exec(NewRequestWithoutSid(u"sys.user.q"), reply))
        return FALSE;
    for (const OperatorRow& row : OperatorRows(reply)) {
        // The match is exact and takes the first operator with that name.
        if (row.usr == strName) {
            strId = row.id;
            strUsr = row.usr;
            strIsMgr = row.isMgr;
            strAuth = row.auth;
            strIsStop = row.isStop;
            return TRUE;
        }
        strId.Empty();
        strUsr.Empty();
        strIsMgr.Empty();
        strAuth.Empty();
        strIsStop.Empty();
    }
    return TRUE;
}

BOOL CMVGetJsonData::QueryUserList(CString strFields, Json::Value& reply)
{
    Json::Value request = NewRequestWithoutSid(u"sys.user.q");
    PutTextIfAny(request, "flds", strFields);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::SelectUsers(CString /*strUnused*/, CString strFragment, Json::Value& reply)
{
    // The statement is spliced, so the fragment must hold no quote: the cleaner turns them into "*".
    CleanInputText(strFragment);
    // The full list is the default and is kept when the fragment is empty, so the test has to
    // follow the cleaning. instr returns 0 when nothing matches; "ab" finds "cab" as well as
    // "abc". A "*" put in by the cleaner is compared literally, not as a wildcard.
    CString sql = u"select * from users order by usr";
    if (!strFragment.IsEmpty())
        sql.Format(u"select * from users where instr(usr, '%s') > 0 order by usr", strFragment.GetString());
    return SelectSql(sql, reply);
}

// With no operator of that name nIsStop keeps the caller's value and the result is still TRUE, so
// set it before the call.
BOOL CMVGetJsonData::GetUserFields(int& nIsStop, CString strName)
{
    Json::Value reply;
    if (!Exec(NewRequestWithoutSid(u"sys.user.q"), reply))
        return FALSE;
    for (const OperatorRow& row : OperatorRows(reply)) {
        if (row.usr == strName) {
            nIsStop = _wtoi(row.isStop);
            break;
        }
    }
    return TRUE;
}

BOOL CMVGetJsonData::RenameUser(CString strId, CString strNewName)
{
    Json::Value request = NewRequest(u"user.u");
    // strId must hold a decimal id: _wtoi turns "12" into 12 and text without leading digits into
    // 0.
    request["id"] = _wtoi(strId);
    PutText(request, "usr", strNewName);
    Json::Value reply;
    return Exec(request, reply);
}

// Switches the state rather than setting it: the current value is read first and its opposite
// sent. A second call undoes the first.
BOOL CMVGetJsonData::SetUserStopped(CString strName)
{
    CString id, usr, isMgr, auth, isStop;
    // No operator of that name: nothing is sent (never a change of "id" 0).
    if (!FindUser(strName, id, usr, isMgr, auth, isStop) || _wtoi(id) <= 0)
        return FALSE;
    Json::Value request = NewRequest(u"user.p");
    request["id"] = _wtoi(id);
    // A stopped operator, "1", is sent 0, and an active one, "0", is sent 1.
    request["is_stop"] = _wtoi(isStop) != 0 ? 0 : 1;
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::SetUserPassword(CString strName, CString strPwd)
{
    CString id, usr, isMgr, auth, isStop;
    // An unknown name leaves id empty, which _wtoi reads as 0, so the test on the id catches what
    // the result of FindUser does not.
    if (!FindUser(strName, id, usr, isMgr, auth, isStop) || _wtoi(id) <= 0)
        return FALSE;
    // In clear on loopback only: the service hashes it.
    Json::Value request = NewRequest(u"user.pwd.w");
    request["id"] = _wtoi(id);
    PutText(request, "pwd", strPwd);
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::AddUser(CString strName, Json::Value& reply)
{
    Json::Value request = NewRequest(u"user.i");
    PutText(request, "usr", strName);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::DeleteUser(CString strId)
{
    Json::Value request = NewRequest(u"user.d");
    request["id"] = _wtoi(strId);
    Json::Value reply;
    return Exec(request, reply);
}

// Reports three outcomes in nFound: 1 for a name in use, 0 for a free one, and -1 with FALSE when
// the list could not be read.
BOOL CMVGetJsonData::CheckUserName(int& nFound, CString strName)
{
    nFound = 0;
    CString id, usr, isMgr, auth, isStop;
    if (!FindUser(strName, id, usr, isMgr, auth, isStop)) {
        nFound = -1;
        return FALSE;
    }
    // FindUser returns TRUE for an unknown name too, so the returned name decides.
    nFound = usr.IsEmpty() ? 0 : 1;
    return TRUE;
}

// The mail is cleaned first; if nothing is left of it, the answer is FALSE and no request is sent.
BOOL CMVGetJsonData::CheckUserMail(CString strName, CString strMail)
{
    return ServiceConfirms(u"sys.mail.check", strName, "mail", strMail, true);
}

BOOL CMVGetJsonData::ResetUserPassword(CString strName, CString strMail, CString strPwd)
{
    // In clear on loopback only: the service hashes it.
    Json::Value request = NewRequest(u"sys.pwd.reset");
    PutText(request, "usr", strName);
    PutText(request, "mail", strMail);
    PutText(request, "pwd", strPwd);
    request["$flag"] = 1;
    Json::Value reply;
    return Exec(request, reply);
}

// Asks the service a yes or no question about one value of an operator. FALSE covers a failed
// request as well as a refusal; pstrRefusal may be null and otherwise receives the reason. It is
// not written when cleaning leaves an empty value, so the caller should pass it empty.
BOOL CMVGetJsonData::ServiceConfirms(const char16_t* cmd, const CString& strName, const char* key, CString strValue,
                                     bool clean, CString* pstrRefusal)
{
    if (clean) {
        CleanInputText(strValue);
        if (strValue.IsEmpty())
            return FALSE;
    }
    // The service compares and never hands the value out; an empty password is
    // its question too (an operator may have none). "$flag" 1: a mismatch is the
    // caller's message, not an error box.
    Json::Value request = NewRequest(cmd);
    PutText(request, "usr", strName);
    PutText(request, key, strValue);
    request["$flag"] = 1;
    Json::Value reply;
    // Both parts are needed: a request can succeed and still carry a refusal, which shows only in
    // "rst".
    if (Exec(request, reply) && JsonInt(JsonMember(reply, "rst")) == 1)
        return TRUE;
    if (pstrRefusal != nullptr) {
        // A failed request carries "errmsg"; a refusal the service answered, its "msg".
        *pstrRefusal = JsonText(JsonMember(reply, "errmsg"));
        if (pstrRefusal->IsEmpty())
            *pstrRefusal = JsonText(JsonMember(reply, "msg"));
    }
    return FALSE;
}

// The two outputs are written only after the request succeeds; on failure they keep the caller's
// values.
BOOL CMVGetJsonData::GetUserPassword(CString strName, CString& strPwd, CString& strMail)
{
    Json::Value request = NewRequest(u"sys.pwd.get");
    PutText(request, "usr", strName);
    Json::Value reply;
    if (!Exec(request, reply))
        return FALSE;
    strPwd = JsonText(JsonMember(reply, "pwd"));
    strMail = JsonText(JsonMember(reply, "mail"));
    return TRUE;
}

BOOL CMVGetJsonData::ReadUserAuth(CString& strAuth, CString& strIsMgr, CString strId)
{
    Json::Value request = NewRequest(u"user.auth.r");
    request["id"] = _wtoi(strId);
    Json::Value reply;
    if (!Exec(request, reply))
        return FALSE;
    // Here the values are members of the reply itself, not cells of a row, but they become text by
    // the same rules as in OperatorRows, so a null "auth" again reads "1".
    strIsMgr = NumberText(JsonMember(reply, "is_mgr"));
    strAuth = TextOrOne(JsonMember(reply, "auth"));
    return TRUE;
}

BOOL CMVGetJsonData::WriteUserAuth(CString strId, CString strAuth)
{
    Json::Value request = NewRequest(u"user.auth.w");
    request["id"] = _wtoi(strId);
    // The rights text is sent whole, also when it is empty.
    PutText(request, "auth", strAuth);
    Json::Value reply;
    return Exec(request, reply);
}
