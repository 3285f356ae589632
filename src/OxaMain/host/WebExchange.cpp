/*
 * Makes one HTTP request and delivers the reply as text or bytes, and writes bytes to a file by
 * way of a temporary one. ExchangeBytes does the network work for both WebExchange and
 * WebFetchBytes, each with its own size limit; WebFetch is WebExchange with GET and an empty body.
 * Failures come back as return values, since the exceptions of the exchange are caught inside
 * ExchangeBytes.
 */
#include "host/WebExchange.h"

#include <platform/CodePage.h>
#include <platform/File.h>
#include <platform/FileSystem.h>
#include <platform/InternetSession.h>
#include <platform/Process.h>

#include <memory>

namespace host {
namespace {

constexpr std::size_t kMaxReplyBytes = 65536;

// The exchange's reply bytes, at most maxBytes; FALSE when none came whole
// (tooBig set when the reply was longer).
BOOL ExchangeBytes(const CString& strUrl, const char16_t* verb, const std::string& body, std::size_t maxBytes,
                   DWORD limitMs, std::string& reply, bool* tooBig = nullptr)
{
    DWORD service = 0;
    CString strServer;
    CString strObject;
    INTERNET_PORT port = 0;
    // The object part holds the path and query that OpenRequest asks for; an address without a
    // server ends here, before a session is opened.
    if (!AfxParseURL(strUrl, service, strServer, strObject, port) || strServer.IsEmpty())
        return FALSE;
    try {
        CInternetSession session;
        for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                             INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
            session.SetOption(option, limitMs);
        const DWORD secure = service == AFX_INET_SERVICE_HTTPS ? INTERNET_FLAG_SECURE : 0;
        // The owners are declared in the order session, connection, file, so they are destroyed in
        // reverse on every way out, the early returns and exceptions included.
        std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(strServer, secure, port));
        std::unique_ptr<CHttpFile> file(connection->OpenRequest(
            verb, strObject, nullptr, 1, nullptr, nullptr, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | secure));
        CString strHeaders = u"Content-Type: application/x-www-form-urlencoded\r\n";
        file->SendRequest(strHeaders, const_cast<char*>(body.data()), static_cast<DWORD>(body.size()));
        DWORD status = 0;
        if (!file->QueryInfoStatusCode(status) || status != 200)
            return FALSE;
        char chunk[16384];
        while (UINT n = file->Read(chunk, sizeof chunk)) {
            // Checked before appending, so reply never grows past maxBytes: 65536 bytes pass a
            // limit of 65536, one more fails. On a failure reply may still hold the chunks read so
            // far, so callers must not use it then.
            if (reply.size() + n > maxBytes) {
                if (tooBig != nullptr)
                    *tooBig = true;
                return FALSE;
            }
            reply.append(chunk, n);
        }
        return TRUE;
    } catch (const std::exception&) {  // CInternetException among them
        return FALSE;
    }
}

} // namespace

BOOL WebExchange(const CString& strUrl, const char16_t* verb, const std::string& body, CString& strReply,
                 DWORD limitMs)
{
    std::string reply;
    // On failure strReply is left as the caller had it; WebFetch relies on this and returns its
    // fresh empty string.
    if (!ExchangeBytes(strUrl, verb, body, kMaxReplyBytes, limitMs, reply))
        return FALSE;
    strReply = CString(platform::Utf8ToWide(reply));
    strReply.Trim();
    return TRUE;
}

FetchResult WebFetchBytes(const CString& strUrl, std::size_t maxBytes, DWORD limitMs, std::string& bytes)
{
    bytes.clear();
    if (!platform::IsWebAddress(strUrl.str()))
        return FetchResult::Failed;
    // Received into a local text, because a failed exchange may leave part of a reply in it; bytes
    // takes it over after success.
    std::string reply;
    bool tooBig = false;
    if (!ExchangeBytes(strUrl, u"GET", std::string(), maxBytes, limitMs, reply, &tooBig))
        return tooBig ? FetchResult::TooBig : FetchResult::Failed;
    bytes = std::move(reply);
    return FetchResult::Done;
}

BOOL WriteWholeFile(const CString& strPath, const std::string& bytes)
{
    // The temporary file lies in the same folder as the target, so the rename stays on one volume
    // and needs no copying.
    const CString strPart = strPath + u".part";
    {
        CFile file;
        if (!file.Open(strPart, CFile::modeCreate | CFile::modeWrite))
            return FALSE;
        if (!bytes.empty() && !file.Write(bytes.data(), static_cast<UINT>(bytes.size()))) {
            file.Close();
            DeleteFile(strPart);
            return FALSE;
        }
        // Closed before the rename below, since an open file could keep MoveFileEx from moving it.
        file.Close();
    }
    if (!MoveFileEx(strPart, strPath, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(strPart);
        return FALSE;
    }
    return TRUE;
}

CString WebFetch(const CString& strUrl, DWORD limitMs)
{
    CString strReply;
    WebExchange(strUrl, u"GET", std::string(), strReply, limitMs);
    return strReply;
}

} // namespace host
