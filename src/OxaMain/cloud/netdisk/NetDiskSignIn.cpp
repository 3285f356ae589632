// The sign-in: the token check, then the user token, the organisation and its
// token, then the kind's folders.
#include "cloud/netdisk/NetDiskClient.h"
#include "cloud/netdisk/NetDiskReplies.h"

using namespace netdisk;

namespace {

// Two sign-ins at once would each replace the other's token half way.
std::mutex g_signInLock;

// Address queries are built from text values, so the organisation and user ids pass through here
// first.
CString Decimal(int nValue)
{
    CString strValue;
    strValue.Format(u"%d", nValue);
    return strValue;
}

} // namespace

// Splits a refusal in two: the caller's strError gets the server's description alone, while the
// log gets pszLogText in front of it and then the address of the request.
void netdisk::LogRefusal(const char16_t* pszLogText, const Json::Value& reply, const CString& strUrl,
                         CString& strError)
{
    strError = Description(reply);
    CSuperLog::WriteLog(CString(pszLogText) + strError, 1);
    // The query part can carry tokens, the client_secret and the password, so the log gets what
    // NetDiskLoggableAddress returns and not the raw address.
    CSuperLog::WriteLog(NetDiskLoggableAddress(strUrl), 1);
}

// Sends one request and tells two failures apart. Without an answer strError becomes the fixed
// text pszFailed; with an answer whose code is not 0 it becomes the server's own description. On
// success strError is left as it was.
BOOL netdisk::Ask(Verb verb, const CString& strUrl, Json::Value& reply, const char16_t* pszFailed,
                  const char16_t* pszLogText, CString& strError)
{
    // Whatever is neither Get nor Post goes out as a delete, so a new Verb value needs its own
    // branch here.
    const BOOL bAnswered = verb == Verb::Get    ? NetDiskHttpGet(strUrl, reply)
                           : verb == Verb::Post ? NetDiskHttpPost(strUrl, reply)
                                                : NetDiskHttpDelete(strUrl, reply);
    if (!bAnswered) {
        strError = pszFailed;
        return FALSE;
    }
    if (ErrCode(reply) == 0)
        return TRUE;
    // A null pszLogText means the refusal is reported to the caller but not written to the log.
    if (pszLogText != nullptr)
        LogRefusal(pszLogText, reply, strUrl, strError);
    else
        strError = Description(reply);
    return FALSE;
}

// Tests whether the token held in the session still works by making a cheap request and dropping
// its reply. It gives no error text, because NetDiskLogin takes FALSE only as the sign to fetch
// new tokens.
BOOL NetDiskGetOrg()
{
    const CString strToken = NetDiskSession::Instance().AccessToken();
    if (strToken.IsEmpty())
        return FALSE;
    Json::Value reply;
    return NetDiskHttpGet(NetDiskAddress(u"passport/org", {{u"access_token", strToken}}), reply) &&
           ErrCode(reply) == 0;
}

// Writes strUserToken and nUserId only on success. The user token is handed back and not stored in
// the session, since it serves only to reach the organisation.
BOOL NetDiskGetUserToken(CString& strUserToken, int& nUserId, CString& strError)
{
    const NetDiskConfig config = GetNetDiskConfig();
    const NetDiskIdentity identity = NetDiskCurrentIdentity(kNetDiskDataFolder);
    const CString strUrl = NetDiskAddress(u"auth/user/access_token", {{u"client_id", config.strClientId},
                                                                      {u"client_secret", config.strClientSecret},
                                                                      {u"username", identity.strAccount},
                                                                      {u"password", identity.strPassword}});
    Json::Value reply;
    if (!Ask(Verb::Post, strUrl, reply, u"登陆岚舟云盘失败，请检查网络是否畅通！\n", u"登录云盘失败！", strError))
        return FALSE;
    strUserToken = DataText(reply, "access_token");
    nUserId = JsonInt(JsonMember(JsonMember(reply, "data"), "uid"));
    return TRUE;
}

// Looks for the organisation by its exact name and creates it when the list has none. The tid and
// secret found either way are what NetDiskGetOrgToken exchanges for a token.
BOOL NetDiskListOrgs(const CString& strOrgName, const CString& strUserToken, int& nTid, CString& strSecret,
                     CString& strError)
{
    const CString strListUrl = NetDiskAddress(u"passport/user/orgs", {{u"access_token", strUserToken}});
    Json::Value list;
    if (!Ask(Verb::Get, strListUrl, list, u"读取企业云盘失败，请检查网络是否畅通！\n", u"读取企业云盘失败！", strError))
        return FALSE;
    const Json::Value& orgs = JsonMember(list, "data");
    // A reply whose data is missing or no array counts as an empty list and leads on to the
    // creation.
    if (orgs.isArray()) {
        for (const Json::Value& org : orgs) {
            // The first match ends the search, so with two organisations of the same name the
            // earlier one is used.
            if (Text(org, "name") == strOrgName) {
                nTid = JsonInt(JsonMember(org, "tid"));
                strSecret = Text(org, "secret");
                return TRUE;
            }
        }
    }
    const CString strCreateUrl =
        NetDiskAddress(u"passport/user/org", {{u"access_token", strUserToken}, {u"name", strOrgName}});
    Json::Value created;
    if (!Ask(Verb::Post, strCreateUrl, created, u"创建企业云盘失败，请检查网络是否畅通！\n", u"创建企业云盘失败！",
             strError))
        return FALSE;
    nTid = JsonInt(JsonMember(created, "tid"));
    strSecret = Text(created, "secret");
    return TRUE;
}

// Puts the organisation's token into the session, where NetDiskGetOrg tests it and
// NetDiskEnsureFolders sends it with each folder request.
BOOL NetDiskGetOrgToken(int nTid, const CString& strSecret, CString& strError)
{
    const NetDiskConfig config = GetNetDiskConfig();
    const CString strUrl = NetDiskAddress(u"auth/org/access_token", {{u"client_id", config.strClientId},
                                                                     {u"client_secret", config.strClientSecret},
                                                                     {u"tid", Decimal(nTid)},
                                                                     {u"secret", strSecret}});
    Json::Value reply;
    if (!Ask(Verb::Get, strUrl, reply, u"登陆岚舟云盘失败，请检查网络是否畅通！\n", u"登录云盘失败！", strError))
        return FALSE;
    NetDiskSession::Instance().SetAccessToken(DataText(reply, "access_token"));
    return TRUE;
}

// Walks the path from the top, finding or creating one folder per level, and keeps the id of the
// last. For net id N7 and shop G1 it goes through picture, then N7 inside it, then G1 inside that,
// and stores G1's id.
BOOL NetDiskEnsureFolders(int nKind, const CString& strNetId, CString& strError)
{
    NetDiskSession& session = NetDiskSession::Instance();
    // A folder id already in the session ends the work without a request.
    if (!session.FolderId(nKind).IsEmpty())
        return TRUE;
    std::vector<CString> path;
    if (nKind == kNetDiskDataFolder)
        path = {u"data"};
    else
        path = {u"picture", strNetId, NetDiskCurrentIdentity(kNetDiskDataFolder).strShopGuid};
    // Taken once, so that each level is asked for with the same token and user id.
    const NetDiskSession::State state = session.Snapshot();
    // Empty for the first level, which has no parent in this path.
    CString strParent;
    for (const CString& strName : path) {
        // The check and the creation share this query, so the folder created is exactly the one
        // that was looked for.
        const NetDiskQuery query{{u"access_token", state.strAccessToken},
                                 {u"uid", Decimal(state.nUserId)},
                                 {u"pfolder_id", strParent},
                                 {u"name", strName}};
        const CString strCheckUrl = NetDiskAddress(u"mvdrive/org/folder/existence", query);
        Json::Value check;
        if (!NetDiskHttpGet(strCheckUrl, check)) {
            strError = u"检查企业云盘文件夹存在性失败，请检查网络是否畅通！\n";
            return FALSE;
        }
        const int nCode = ErrCode(check);
        if (nCode == 0) {
            strParent = Text(check, "folder_id");
            continue;
        }
        // Code 2002 alone leads to creating the folder. Any other refusal stops the walk, as it
        // does not tell whether the folder is there.
        if (nCode != 2002) {
            LogRefusal(u"检查企业云盘文件夹存在性失败！", check, strCheckUrl, strError);
            return FALSE;
        }
        const CString strCreateUrl = NetDiskAddress(u"mvdrive/org/folder", query);
        Json::Value created;
        if (!Ask(Verb::Post, strCreateUrl, created, u"创建企业云盘文件夹失败，请检查网络是否畅通！\n",
                 u"创建企业云盘文件夹失败！", strError))
            return FALSE;
        strParent = Text(created, "folder_id");
    }
    // Stored only after the whole path succeeded. A walk that breaks off stores nothing, and the
    // next sign-in finds the folders already made through the check.
    session.SetFolderId(nKind, strParent);
    return TRUE;
}

// Runs the steps in the order they depend on each other, under one lock for the whole sequence.
BOOL NetDiskLogin(int nKind, CString& strError)
{
    std::lock_guard<std::mutex> lock(g_signInLock);
    CString strNetId;
    if (nKind != kNetDiskDataFolder) {
        strNetId = NetDiskCurrentIdentity(nKind).strNetId;
        // The net id is a folder name in the path of such a kind, so without it the sign-in ends
        // before any request.
        if (strNetId.IsEmpty())
            return FALSE;
    }
    // While the held token works, the three token steps are skipped and only the folders are
    // looked at.
    if (!NetDiskGetOrg()) {
        NetDiskSession& session = NetDiskSession::Instance();
        CString strUserToken;
        int nUserId = session.UserId();
        if (!NetDiskGetUserToken(strUserToken, nUserId, strError)) {
            return FALSE;
        }
        // Must come before NetDiskEnsureFolders, whose snapshot sends this id as uid.
        session.SetUserId(nUserId);
        int nTid = 0;
        CString strSecret;
        // The order matters: the organisation's token is asked for only once nTid and strSecret
        // have been filled.
        if (!NetDiskListOrgs(kNetDiskOrgName, strUserToken, nTid, strSecret, strError) ||
            !NetDiskGetOrgToken(nTid, strSecret, strError))
            return FALSE;
    }
    return NetDiskEnsureFolders(nKind, strNetId, strError);
}
