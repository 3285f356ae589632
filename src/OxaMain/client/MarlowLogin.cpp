// The sign-in the transport makes on its own, as the operator who signed in last.
#include "client/Marlow.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "client/ClientHost.h"

#include <platform/Collections.h>
#include <platform/InternetSession.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>

namespace {

// The remembered password of `name` ("name;password;flag" entries); FALSE when
// no entry has that name. The name is matched as a whole, so a ";" in a
// password cannot shift the fields.
BOOL FindRememberedPassword(const CStringArray& entries, const CString& name, CString& password)
{
    const CString prefix = name + u";";
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        const CString& entry = entries.GetAt(i);
        if (entry.Left(prefix.GetLength()) != prefix)
            continue;
        const CString rest = entry.Mid(prefix.GetLength());
        const int flag = rest.ReverseFind(u';');
        password = flag >= 0 ? rest.Left(flag) : rest;
        return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL CMarlow::ReLogin(CString& strError)
{
    char16_t lastUser[256] = {};
    GetPrivateProfileString(u"UserInfo", u"LASTUSER", u"", lastUser, 255,
                            g_strWorkPath + u"\\UserCfg\\UserInfo.ini");
    const CString name(lastUser);

    CStringArray entries;
    CMVGetJsonData().LoadRememberedLogin(entries, g_strWorkPath);
    CString password;
    if (name.IsEmpty() || !FindRememberedPassword(entries, name, password))
        return TRUE;

    CString server;
    CString object;
    INTERNET_PORT port = 0;
    if (!SplitServiceUrl(server, object, port)) {
        strError = u"主服务器URL分析失败！";
        return FALSE;
    }
    Json::Value request(Json::objectValue);
    request["cmd"] = ToOemBytes(u"sys.login");
    request["usr"] = ToOemBytes(name);
    request["pwd"] = ToOemBytes(password);
    request["ver"] = 1;
    CString replyText;
    CString postError;
    if (!HttpPost(server, object, request, replyText, postError, FALSE, port)) {
        strError = postError;
        return FALSE;
    }
    if (replyText.IsEmpty()) {
        strError = NoReplyText(postError);
        return FALSE;
    }
    Json::Value reply;
    if (!ParseReply(replyText, reply)) {
        strError = u"重新登录失败：数据服务的应答无法识别";
        return FALSE;
    }
    // A refused sign-in leaves no session: the next request renews again.
    if (CClientHost* pHost = GetClientHost())
        pHost->SetSid(JsonText(JsonMember(reply, "sid")));
    if (JsonInt(JsonMember(reply, "rst")) != 1) {
        strError = u"重新登录失败：" + JsonText(JsonMember(reply, "msg"));
        return FALSE;
    }
    CSuperLog::WriteLog(u"ReLoginByCurrentUser： " + name + u"\r", enLogError);
    return TRUE;
}
