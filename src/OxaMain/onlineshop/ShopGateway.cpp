/*
 * Sends HTTP requests to the configured shop gateway and keeps the shop key in the settings file.
 * GatewayGet and GatewayPost both end in Exchange, which resolves the address, performs the
 * request under time limits and a stop flag, and hands back the decoded reply. The key takes a
 * separate path: ReadStoredKey and WriteStoredKey share one entry of SysSetting.ini and use
 * protected_text around it.
 */
#include "onlineshop/ShopGateway.h"

#include "client/LocalService.h"

#include "client/ProtectedText.h"
#include "host/ExchangeDeadline.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>
#include <platform/InternetSession.h>
#include <platform/Profile.h>

#include <memory>

namespace shopgw {
namespace {

constexpr UINT kReadChunk = 1024;
// Takes the place of a null pStop; it has static lifetime, so the reference in Exchange stays
// valid.
const std::atomic<bool> kNeverStop{false};

CString SettingsFile()
{
    return g_strWorkPath + u"\\UserCfg\\SysSetting.ini";
}

// strReply is assigned only on success, so after FALSE it still holds the caller's old text. The
// address and strPath are joined without a separator, so the slash must be in one of them.
BOOL Exchange(const char16_t* verb, const CString& strPath, const CString& strCookie, const std::string& body,
              CString& strReply, const std::atomic<bool>* pStop)
{
    const std::atomic<bool>& stop = pStop != nullptr ? *pStop : kNeverStop;
    const CString strBase = GatewayAddress();
    if (strBase.IsEmpty() || stop.load())
        return FALSE;
    DWORD service = 0;
    CString strServer;
    CString strObject;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(strBase + strPath, service, strServer, strObject, port) || strServer.IsEmpty())
        return FALSE;
    std::string reply;
    try {
        CInternetSession session(nullptr, 1, PRE_CONFIG_INTERNET_ACCESS, nullptr, nullptr, 0);
        session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, kConnectLimitMs);
        for (DWORD option :
             {INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
            session.SetOption(option, kExchangeLimitMs);
        // Declared after the session it works on, so it is destroyed before it.
        host::ExchangeDeadline deadline(session, kExchangeLimitMs, stop);
        const DWORD secure = service == AFX_INET_SERVICE_HTTPS ? INTERNET_FLAG_SECURE : 0;
        std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(strServer, secure, port));
        std::unique_ptr<CHttpFile> file(connection->OpenRequest(
            verb, strObject, nullptr, 1, nullptr, nullptr, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | secure));
        CString strHeaders = u"Accept-Language: zh-cn,en-us;q=0.5\r\n"
                             u"Content-Type: application/x-www-form-urlencoded; charset=UTF-8\r\n";
        if (!strCookie.IsEmpty())
            strHeaders += u"Cookie: " + strCookie + u"\r\n";
        file->SendRequest(strHeaders, const_cast<char*>(body.data()), static_cast<DWORD>(body.size()));
        DWORD status = 0;
        if (!file->QueryInfoStatusCode(status) || status != 200)
            return FALSE;
        char chunk[kReadChunk];
        while (UINT n = file->Read(chunk, sizeof chunk)) {
            // The subtraction cannot wrap below zero, because the loop ends as soon as the cap is
            // reached.
            const std::size_t room = kMaxReplyBytes - reply.size();
            reply.append(chunk, std::min<std::size_t>(n, room));
            if (reply.size() >= kMaxReplyBytes)
                break;
        }
    } catch (const std::exception&) { // CInternetException among them
        return FALSE;
    }
    // A stop that came during the transfer discards even a complete reply.
    if (stop.load())
        return FALSE;
    // Decoding waits until reading has ended, since a chunk can end inside a multi-byte character.
    strReply = CString(platform::Utf8ToWide(reply));
    return TRUE;
}

} // namespace

CString GatewayAddress()
{
    return host::ReadServiceAddress(u"ShopGatewayAddress");
}

bool GatewayConfigured()
{
    return !GatewayAddress().IsEmpty();
}

BOOL GatewayGet(const CString& strPath, const CString& strAccount, CString& strReply, const std::atomic<bool>* pStop)
{
    const CString strCookie = strAccount.IsEmpty() ? CString() : CString(u"nbaccount=") + strAccount;
    return Exchange(u"GET", strPath, strCookie, std::string(), strReply, pStop);
}

BOOL GatewayPost(const CString& strPath, const std::string& body, CString& strReply, const std::atomic<bool>* pStop)
{
    // The body goes out as it is, so the caller must already have form-encoded it in UTF-8, as the
    // Content-Type header of Exchange states.
    return Exchange(u"POST", strPath, CString(), body, strReply, pStop);
}

CString ReadStoredKey()
{
    const CString strFile = SettingsFile();
    char16_t buffer[1024] = {};
    GetPrivateProfileStringW(u"SYSCONFIG", u"TBTEST", u"", buffer, 1024, strFile);
    CString strEntry(buffer);
    strEntry.Trim();
    if (strEntry.IsEmpty())
        return CString();
    if (protected_text::IsProtected(strEntry))
        return protected_text::Unprotect(strEntry);
    // A clear key of an earlier edition: taken once and kept protected from now on.
    WriteStoredKey(strEntry);
    return strEntry;
}

void WriteStoredKey(const CString& strKey)
{
    // An empty key is stored as an empty entry without Protect, which ReadStoredKey then returns
    // as no key.
    const CString strEntry = strKey.IsEmpty() ? CString() : protected_text::Protect(strKey);
    WritePrivateProfileStringW(u"SYSCONFIG", u"TBTEST", strEntry, SettingsFile());
}

} // namespace shopgw
