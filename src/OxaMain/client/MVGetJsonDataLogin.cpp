// Sign-in, the remembered operators of "\UserCfg\UserInfo.ini" and the per-user
// settings file.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/ProtectedText.h"

#include <platform/CodePage.h>
#include <platform/Profile.h>

#include <string>
#include <vector>

namespace {

constexpr char16_t kUserInfoSection[] = u"UserInfo";

// The folder is joined with a leading backslash, so it is passed without one at its end.
CString UserInfoFile(const CString& folder)
{
    return folder + u"\\UserCfg\\UserInfo.ini";
}

// The whole value: protected entries are long, and a list cut at a fixed length
// would be written back cut by the next save.
CString ReadUserInfo(const CString& ini, const char16_t* key)
{
    // GetPrivateProfileString returns size - 1 when it had to cut the value. With 1024 a result of
    // 1023 therefore means "try again with 2048". The doubling ends at 4194304 characters, where
    // the text read so far is returned.
    for (DWORD size = 1024;; size *= 2) {
        std::vector<char16_t> buffer(size, 0);
        const DWORD length = GetPrivateProfileString(kUserInfoSection, key, u"", buffer.data(), size, ini);
        if (length + 1 < size || size >= (1u << 22))
            return CString(buffer.data());
    }
}

// The text before the first "," (all of it when there is none); the list keeps the rest.
CString CutFirstEntry(CString& list)
{
    // With list "a,b," the result is "a" and the list becomes "b,". An empty list gives an empty
    // entry, which lets callers keep cutting a list that is shorter than its neighbour.
    const int comma = list.Find(u',');
    if (comma < 0) {
        CString entry = list;
        list.Empty();
        return entry;
    }
    CString entry = list.Left(comma);
    list = list.Mid(comma + 1);
    return entry;
}

} // namespace

// The output parameters are written only after the service has confirmed the sign-in; on FALSE
// they keep what the caller put in. The request goes without a session id because this reply is
// what supplies it.
BOOL CMVGetJsonData::Login(CString strName, CString strPwd, int& nUserId, int& nIsAdmin, void* /*pUnused*/,
                           CString& strSid, int nFlag)
{
    Json::Value request = NewRequestWithoutSid(u"sys.login");
    PutText(request, "usr", strName);
    PutText(request, "pwd", strPwd);
    request["$flag"] = nFlag;
    Json::Value reply;
    if (!Exec(request, reply) || JsonInt(JsonMember(reply, "rst")) != 1)
        return FALSE;
    strSid = JsonText(JsonMember(reply, "sid"));
    nUserId = JsonInt(JsonMember(reply, "id"));
    const int isMgr = JsonInt(JsonMember(reply, "is_mgr"));
    // Any other value leaves nIsAdmin as the caller set it, so it should be initialised before the
    // call.
    if (isMgr == 0 || isMgr == 1)
        nIsAdmin = isMgr;
    return TRUE;
}

// Names, passwords and flags are three comma lists matched by position. Each operator is appended
// to list as "name;password;flag", and entries already in list stay.
void CMVGetJsonData::LoadRememberedLogin(CStringArray& list, CString strFolder)
{
    if (strFolder.IsEmpty())
        return;
    const CString ini = UserInfoFile(strFolder);
    // No names (also no file): nothing to load, not one empty operator.
    CString names = ReadUserInfo(ini, u"UserName");
    if (names.IsEmpty())
        return;
    // The closing comma lets the loop run on "is there a comma left": "a,b" becomes "a,b," and
    // gives exactly two rounds.
    names += u",";
    CString passwords = ReadUserInfo(ini, u"Password") + u",";
    CString flags = ReadUserInfo(ini, u"IsRemberPsw") + u",";
    while (names.Find(u',') >= 0) {
        const CString name = CutFirstEntry(names);
        CString password = CutFirstEntry(passwords);
        const CString flag = CutFirstEntry(flags);
        // Two stored forms are read: protected entries, and otherwise Base64 text. An empty
        // password is left empty.
        if (protected_text::IsProtected(password))
            password = protected_text::Unprotect(password);
        else if (!password.IsEmpty())
            password = m_wts.DecodeBase64(password, password.GetLength());
        list.Add(name + u";" + password + u";" + flag);
    }
}

// Replaces one operator's entry in the list under strKey. The position comes from "UserName", so a
// name that is not in that list is not added and changes no entry.
BOOL CMVGetJsonData::SaveRememberedLogin(CString strName, CString /*strUnused*/, CString strKey, CString strValue,
                                         CString strFolder)
{
    if (strFolder.IsEmpty())
        return TRUE;
    CString entry = strValue;
    if (strKey.Find(u"Password") >= 0 && !strValue.IsEmpty()) {
        entry = protected_text::Protect(strValue);
        // Never a password in clear in the file.
        if (entry.IsEmpty())
            return FALSE;
    }
    const CString ini = UserInfoFile(strFolder);
    CString names = ReadUserInfo(ini, u"UserName");
    CString entries = ReadUserInfo(ini, strKey) + u",";
    CString written;
    if (!names.IsEmpty())
        names += u",";
    while (names.Find(u',') >= 0) {
        const CString name = CutFirstEntry(names);
        const CString old = CutFirstEntry(entries);
        // With names "ann,bob", entries "x,y" and a new "z" for bob, this builds "x,z,", and the
        // last comma is cut below. Names beyond the end of the entries get empty ones, which keeps
        // the lists aligned.
        written += (name == strName ? entry : old) + u",";
    }
    if (!written.IsEmpty())
        written.Truncate(written.GetLength() - 1);
    return WritePrivateProfileString(kUserInfoSection, strKey, written, ini);
}

BOOL CMVGetJsonData::WriteSysSetting(CString strKey, CString strValue)
{
    return WritePrivateProfileString(u"SysSetting", strKey, strValue, g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
}
