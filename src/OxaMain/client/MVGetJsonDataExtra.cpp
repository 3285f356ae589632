// Operations the screens ask for that no command family above carries.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"

BOOL CMVGetJsonData::CheckPassword(CString strName, CString strPwd)
{
    CleanInputText(strPwd);
    if (strPwd.IsEmpty())
        return FALSE;
    // The service compares; it never hands a password out. "$flag" 1: a wrong
    // password is the caller's message, not an error box.
    Json::Value request = NewRequest(u"sys.pwd.check");
    PutText(request, "usr", strName);
    PutText(request, "pwd", strPwd);
    request["$flag"] = 1;
    Json::Value reply;
    return Exec(request, reply) && JsonInt(JsonMember(reply, "rst")) == 1;
}
