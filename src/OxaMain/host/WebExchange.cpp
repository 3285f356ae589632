#include "host/WebExchange.h"

#include <platform/CodePage.h>
#include <platform/InternetSession.h>

#include <memory>

namespace host {
namespace {

constexpr std::size_t kMaxReplyBytes = 65536;

} // namespace

BOOL WebExchange(const CString& strUrl, const char16_t* verb, const std::string& body, CString& strReply,
                 DWORD limitMs)
{
    DWORD service = 0;
    CString strServer;
    CString strObject;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(strUrl, service, strServer, strObject, port) || strServer.IsEmpty())
        return FALSE;
    try {
        CInternetSession session;
        for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                             INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
            session.SetOption(option, limitMs);
        const DWORD secure = service == AFX_INET_SERVICE_HTTPS ? INTERNET_FLAG_SECURE : 0;
        std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(strServer, secure, port));
        std::unique_ptr<CHttpFile> file(connection->OpenRequest(
            verb, strObject, nullptr, 1, nullptr, nullptr, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | secure));
        CString strHeaders = u"Content-Type: application/x-www-form-urlencoded\r\n";
        file->SendRequest(strHeaders, const_cast<char*>(body.data()), static_cast<DWORD>(body.size()));
        DWORD status = 0;
        if (!file->QueryInfoStatusCode(status) || status != 200)
            return FALSE;
        std::string reply;
        char chunk[1024];
        while (UINT n = file->Read(chunk, sizeof chunk)) {
            if (reply.size() + n > kMaxReplyBytes)
                return FALSE;
            reply.append(chunk, n);
        }
        strReply = CString(platform::Utf8ToWide(reply));
        strReply.Trim();
        return TRUE;
    } catch (const std::exception&) {  // CInternetException among them
        return FALSE;
    }
}

CString WebFetch(const CString& strUrl, DWORD limitMs)
{
    CString strReply;
    WebExchange(strUrl, u"GET", std::string(), strReply, limitMs);
    return strReply;
}

} // namespace host
