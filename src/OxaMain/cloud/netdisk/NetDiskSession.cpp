// The client's settings, who signs in, the shared session and the request addresses.
#include "cloud/netdisk/NetDiskClient.h"

#include "host/MainHost.h"
#include "host/PortalSettings.h"

#include <array>

namespace {

// Guards the two variables below. The session has a lock of its own, and no code here holds both
// at once.
std::mutex g_configLock;
NetDiskConfig g_config;
// Empty means that MainWindowIdentity answers.
NetDiskIdentitySource g_identitySource;

// The account and the shop; the netid comes from the source the main window installs.
NetDiskIdentity MainWindowIdentity(int)
{
    NetDiskIdentity identity;
    // Without a main window all fields stay empty, and the caller gets an identity with no
    // account.
    if (g_pMainDlg == nullptr)
        return identity;
    identity.strAccount = g_pMainDlg->m_strCloudAccount;
    identity.strPassword = g_pMainDlg->m_strCloudPassword;
    identity.strShopGuid = g_pMainDlg->m_strShopGuid;
    return identity;
}

} // namespace

NetDiskConfig NetDiskConfigFromSettings()
{
    NetDiskConfig config;
    config.strApiBase = host::NetDiskApiAddress();
    // Request paths such as "mvdrive/org/file" have no leading slash, so the base must end in one.
    // An empty address stays empty, because a lone "/" would no longer be recognised as no disk.
    if (!config.strApiBase.IsEmpty())
        config.strApiBase += u"/";
    config.strClientId = host::NetDiskClientId();
    config.strClientSecret = host::NetDiskClientSecret();
    config.strClientIp = host::NetDiskClientIp();
    return config;
}

void SetNetDiskConfig(const NetDiskConfig& config)
{
    std::lock_guard<std::mutex> lock(g_configLock);
    g_config = config;
}

// Returns a copy made under the lock, so a caller can go on using it while the settings are
// replaced.
NetDiskConfig GetNetDiskConfig()
{
    std::lock_guard<std::mutex> lock(g_configLock);
    return g_config;
}

NetDiskIdentitySource SetNetDiskIdentitySource(NetDiskIdentitySource source)
{
    std::lock_guard<std::mutex> lock(g_configLock);
    // Taking the old source out and putting the new one in happen under one lock, so no reader
    // sees the gap between them. A caller can pass the answer back later to restore it.
    NetDiskIdentitySource previous = std::move(g_identitySource);
    g_identitySource = std::move(source);
    return previous;
}

NetDiskIdentity NetDiskCurrentIdentity(int nKind)
{
    NetDiskIdentitySource source;
    {
        // The source is copied under the lock and called after its release. It may therefore be
        // slow or use the functions above; with the lock held, such a call would deadlock, since
        // the mutex is not recursive.
        std::lock_guard<std::mutex> lock(g_configLock);
        source = g_identitySource;
    }
    return source ? source(nKind) : MainWindowIdentity(nKind);
}

NetDiskSession& NetDiskSession::Instance()
{
    // Built on first use; the language guarantees a single construction even if several threads
    // arrive together.
    static NetDiskSession s_session;
    return s_session;
}

// The way to read several members that belong together, as they are all copied under one lock.
NetDiskSession::State NetDiskSession::Snapshot() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_state;
}

CString NetDiskSession::AccessToken() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_state.strAccessToken;
}

int NetDiskSession::UserId() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_state.nUserId;
}

CString NetDiskSession::FolderId(int nKind) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_state.FolderId(nKind);
}

void NetDiskSession::SetAccessToken(const CString& strToken)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_state.strAccessToken = strToken;
}

void NetDiskSession::SetUserId(int nUserId)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_state.nUserId = nUserId;
}

void NetDiskSession::SetFolderId(int nKind, const CString& strFolderId)
{
    std::lock_guard<std::mutex> lock(m_lock);
    (nKind == kNetDiskDataFolder ? m_state.strDataFolderId : m_state.strPictureFolderId) = strFolderId;
}

// Token and user id are kept, so only the folders have to be looked up again.
void NetDiskSession::ClearFolderIds()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_state.strDataFolderId.Empty();
    m_state.strPictureFolderId.Empty();
}

void NetDiskSession::Reset()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_state = State();
}

CString NetDiskAddress(const CString& strPath, const NetDiskQuery& query)
{
    const CString strBase = GetNetDiskConfig().strApiBase;
    if (strBase.IsEmpty())
        return CString();
    CString strUrl = strBase + strPath;
    for (size_t i = 0; i < query.size(); ++i) {
        strUrl += i == 0 ? u"?" : u"&";
        // Only values are encoded. The pairs uid 7 and name "a b" give "?uid=7&name=a+b" after the
        // path.
        strUrl += query[i].first + u"=" + NetDiskUrlEncode(query[i].second);
    }
    return strUrl;
}

CString NetDiskLoggableAddress(const CString& strUrl)
{
    static constexpr std::array<const char16_t*, 4> kSecretNames{u"access_token", u"client_secret", u"secret",
                                                                 u"password"};
    // Without a query there is nothing to hide and the address is returned whole.
    const int query = strUrl.Find(u'?');
    if (query < 0)
        return strUrl;
    CString strOut = strUrl.Left(query + 1);
    CString strRest = strUrl.Mid(query + 1);
    bool bFirst = true;
    while (!strRest.IsEmpty()) {
        const int amp = strRest.Find(u'&');
        CString strPair = amp < 0 ? strRest : strRest.Left(amp);
        strRest = amp < 0 ? CString() : strRest.Mid(amp + 1);
        const int eq = strPair.Find(u'=');
        const CString strName = eq < 0 ? strPair : strPair.Left(eq);
        for (const char16_t* pszSecret : kSecretNames) {
            // The whole name must match, including case. The query "uid=7&access_token=abc" comes
            // out as "uid=7&access_token=", so the log still shows that a token was sent.
            if (strName == pszSecret) {
                strPair = strName + u"=";
                break;
            }
        }
        // The flag decides about the separator, since strOut already holds the part up to the
        // question mark and is never empty here.
        if (!bFirst)
            strOut += u"&";
        strOut += strPair;
        bFirst = false;
    }
    return strOut;
}
