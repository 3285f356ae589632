// The cloud disk's HTTP transfers over the layer's internet handles.
#include "cloud/netdisk/NetDiskHttp.h"

#include "client/Marlow.h"
#include "cloud/netdisk/InternetHandle.h"
#include "host/PortalApi.h"

#include <platform/CodePage.h>
#include <platform/LastError.h>

#include <algorithm>
#include <string>
#include <vector>

using netdisk::FailureText;
using netdisk::InternetHandle;

namespace {

// The receive waits are bounded here too: a silent server must not hold a worker for ever.
constexpr netdisk::Timeouts kRequestTimeouts{20000, 3, 60000, 60000};
constexpr netdisk::Timeouts kMultipartTimeouts{20000, 1, 100000, 100000};
constexpr DWORD kReadBlock = 1024;
// Also the size of the stack buffer that takes the reply, so the check on the available bytes and
// the buffer must use the same constant.
constexpr DWORD kMaxMultipartReply = 1024;
// A JSON reply is small; a larger declared length is no reply of the open API.
constexpr DWORD kMaxJsonReply = 16u * 1024 * 1024;

constexpr const char16_t* kRequestHeaders = u"Accept-Language: zh-cn,en-us;q=0.5\n"
                                            u"Content-Type: application/x-www-form-urlencoded; charset=UTF-8\n"
                                            u"Proxy-Connection: Keep-Alive\n"
                                            u"\r\n";

// RELOAD and NO_CACHE_WRITE keep the local internet cache out of it: answers come from the server,
// and replies carrying tokens are not stored on disk.
constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION;

struct SplitAddress {
    CString strServer;
    CString strObject;
    INTERNET_PORT nPort = 0;
    bool bSecure = false;
};

// Breaks an address into what InternetConnect and HttpOpenRequest need. An empty address, as
// NetDiskAddress gives when no base is set, fails here before any connection is opened. On failure
// the parts may be half filled and must not be used.
bool Split(const CString& strUrl, SplitAddress& parts)
{
    DWORD dwService = 0;
    if (!AfxParseURL(strUrl, dwService, parts.strServer, parts.strObject, parts.nPort))
        return false;
    // AfxParseURL also accepts other schemes, such as ftp, which these transfers cannot serve.
    if ((dwService != AFX_INET_SERVICE_HTTP && dwService != AFX_INET_SERVICE_HTTPS) || parts.strServer.IsEmpty())
        return false;
    parts.bSecure = dwService == AFX_INET_SERVICE_HTTPS;
    return true;
}

CString FromUtf8(const char* pBytes, size_t nCount)
{
    return CString(platform::Utf8ToWide(std::string_view(pBytes, nCount)));
}

// Shared path of the GET, POST and DELETE calls: split the address, make the request, parse the
// text. The diagnostic text is dropped, so callers learn only that it failed and supply their own
// message.
BOOL JsonRequest(const char16_t* pszMethod, const CString& strUrl, Json::Value& value)
{
    SplitAddress parts;
    if (!Split(strUrl, parts))
        return FALSE;
    CString strReply, strDiagnostic;
    if (!NetDiskHttpRequest(pszMethod, parts.strServer, parts.strObject, parts.nPort, parts.bSecure, strReply,
                            strDiagnostic))
        return FALSE;
    // An empty reply carries no answer: every field would read as 0, which looks like success.
    if (strReply.IsEmpty())
        return FALSE;
    // The parser writes into the caller's value, so its content is meaningful only when the result
    // is TRUE.
    return CMarlow::ParseReply(strReply, value);
}

} // namespace

// The form without a security flag is a plain http request.
BOOL NetDiskHttpRequest(const CString& strMethod, const CString& strServer, const CString& strObject,
                        INTERNET_PORT nPort, CString& strReply, CString& strDiagnostic)
{
    return NetDiskHttpRequest(strMethod, strServer, strObject, nPort, false, strReply, strDiagnostic);
}

// Works through session, connection and request, then status, declared length and body, and leaves
// at the first step that fails. All parameters of a call travel in strObject, as no body is sent
// even for POST.
BOOL NetDiskHttpRequest(const CString& strMethod, const CString& strServer, const CString& strObject,
                        INTERNET_PORT nPort, bool bSecure, CString& strReply, CString& strDiagnostic)
{
    // PRECONFIG takes the proxy settings from the system. The three handle objects are locals, so
    // they are destroyed in reverse order: request, connection, session.
    const InternetHandle session(InternetOpen(u"", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (session.Get() == nullptr) {
        strDiagnostic = FailureText(GetLastError(), 1023);
        return FALSE;
    }
    // Set on the session before connecting, so that the handles opened from it inherit the limits.
    netdisk::SetTimeouts(session.Get(), kRequestTimeouts);
    const InternetHandle connection(
        InternetConnect(session.Get(), strServer, nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (connection.Get() == nullptr) {
        strDiagnostic = FailureText(GetLastError(), 1023);
        return FALSE;
    }
    const InternetHandle request(HttpOpenRequest(connection.Get(), strMethod, strObject, nullptr, nullptr, nullptr,
                                                 kRequestFlags | (bSecure ? INTERNET_FLAG_SECURE : 0), 0));
    // A header length of -1 lets the call measure the zero-terminated text itself.
    if (request.Get() == nullptr ||
        !HttpSendRequest(request.Get(), kRequestHeaders, static_cast<DWORD>(-1), nullptr, 0)) {
        strDiagnostic = FailureText(GetLastError(), 1023);
        return FALSE;
    }
    DWORD dwStatus = 0;
    // In and out argument: it goes in as the buffer's size and comes back as the bytes written,
    // which is why it is set again before the next query.
    DWORD dwSize = sizeof dwStatus;
    if (!HttpQueryInfo(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatus, &dwSize,
                       nullptr)) {
        strDiagnostic = FailureText(GetLastError(), 1023);
        return FALSE;
    }
    if (dwStatus != 200) {
        strDiagnostic.Format(u"HTTP status %d", static_cast<int>(dwStatus));
        return FALSE;
    }
    DWORD dwLength = 0;
    dwSize = sizeof dwLength;
    // A reply without a Content-Length header makes this query fail, so a body sent without a
    // declared length is refused.
    if (!HttpQueryInfo(request.Get(), HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &dwLength, &dwSize,
                       nullptr)) {
        strDiagnostic.Format(u"QueryInfo error!error code:\r\n%d", static_cast<int>(GetLastError()));
        return FALSE;
    }
    strReply.Empty();
    // Still TRUE, with an empty reply and a diagnostic. JsonRequest is the one that turns this
    // case into a failure.
    if (dwLength == 0) {
        strDiagnostic = u"QueryInfo length error!";
        return TRUE;
    }
    if (dwLength > kMaxJsonReply) {
        strDiagnostic = u"QueryInfo length error!";
        return FALSE;
    }
    std::vector<char> body(static_cast<size_t>(dwLength) + 1, 0);
    DWORD dwTotal = 0;
    char block[kReadBlock];
    for (;;) {
        DWORD dwRead = 0;
        // A successful read of 0 bytes marks the end of the body; a failed read is an error even
        // if part of the body has already arrived.
        if (!InternetReadFile(request.Get(), block, kReadBlock, &dwRead)) {
            strDiagnostic = FailureText(GetLastError(), 1023);
            return FALSE;
        }
        // A block that would run past the declared length is not copied, which keeps the copy
        // inside the buffer. With a length of 1500, blocks of 1024 and 476 fill it and the next
        // read of 0 ends the loop. If the second block held 1024, the sum of 2048 would stop the
        // loop at 1024 and the length check below would refuse the reply.
        if (dwRead == 0 || dwTotal + dwRead > dwLength)
            break;
        std::copy(block, block + dwRead, body.begin() + dwTotal);
        dwTotal += dwRead;
    }
    // A body cut short of its declared length is no whole reply.
    if (dwTotal != dwLength) {
        strDiagnostic = u"QueryInfo length error!";
        return FALSE;
    }
    // Decoded in one go after the last block, because a UTF-8 character may be split between two
    // blocks.
    strReply = FromUtf8(body.data(), dwTotal);
    return TRUE;
}

BOOL NetDiskHttpGet(const CString& strUrl, Json::Value& value)
{
    return JsonRequest(u"GET", strUrl, value);
}

BOOL NetDiskHttpPost(const CString& strUrl, Json::Value& value)
{
    return JsonRequest(u"POST", strUrl, value);
}

BOOL NetDiskHttpDelete(const CString& strUrl, Json::Value& value)
{
    return JsonRequest(u"DELETE", strUrl, value);
}

// Sends the chunk as a streamed request: the text before the data, the data itself from the
// caller's buffer, then the closing boundary. This avoids building a second copy of up to 4 MiB.
// One call is one attempt; NetDiskUploadChunks does the repeating.
BOOL NetDiskPostMultipart(const CString& strUrl, int nChunkNumber, const CString& strFileName, const BYTE* pData,
                          DWORD nSize, int nStatus, CString& strReply, CString& strError)
{
    SplitAddress parts;
    if (!Split(strUrl, parts)) {
        strError = u"AfxParseURL Error!";
        return FALSE;
    }
    const std::string boundary = platform::WideToUtf8(kNetDiskBoundary);
    const std::string name = platform::WideToUtf8(strFileName.str());
    // Every part begins with two dashes and the boundary, and an empty line separates its headers
    // from its content. The text stops right where the file bytes must begin.
    const std::string opening = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"number\"" + "\r\n\r\n" +
                                std::to_string(nChunkNumber) + "\r\n--" + boundary +
                                "\r\nContent-Disposition: form-data; name=\"status\"" + "\r\n\r\n" +
                                std::to_string(nStatus) + "\r\n--" + boundary +
                                "\r\nContent-Disposition: form-data; name=\"newfile\"; filename=\"" + name + "\"" +
                                "\r\n" + "Content-Type: application/zip" + "\r\n\r\n";
    // The leading line break belongs to the boundary and not to the data; the two trailing dashes
    // end the whole form.
    const std::string closing = "\r\n--" + boundary + "--\r\n";

    // Takes the error code as an argument, so GetLastError is read at the point of failure, before
    // formatting can change it.
    auto networkFailure = [&strError](DWORD dwError) {
        strError.Format(u"InternetException occur!\r\n%s", FailureText(dwError, 255).GetString());
        return FALSE;
    };
    const InternetHandle session(InternetOpen(u"", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (session.Get() == nullptr)
        return networkFailure(GetLastError());
    netdisk::SetTimeouts(session.Get(), kMultipartTimeouts);
    const InternetHandle connection(InternetConnect(session.Get(), parts.strServer, parts.nPort, nullptr, nullptr,
                                                    INTERNET_SERVICE_HTTP, 0, 0));
    if (connection.Get() == nullptr)
        return networkFailure(GetLastError());
    const InternetHandle request(HttpOpenRequest(connection.Get(), u"POST", parts.strObject, nullptr, nullptr,
                                                 nullptr,
                                                 kRequestFlags | (parts.bSecure ? INTERNET_FLAG_SECURE : 0), 0));
    if (request.Get() == nullptr)
        return networkFailure(GetLastError());
    CString strHeaders;
    // The boundary named here has to be the one used in the body, or the server cannot find the
    // parts.
    strHeaders.Format(u"Accept-Charset: utf-8\r\nContent-Type: multipart/form-data; boundary=%s\r\n",
                      kNetDiskBoundary);
    HttpAddRequestHeaders(request.Get(), strHeaders, static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD_IF_NEW);

    INTERNET_BUFFERS buffers;
    // Must equal the sum of the three writes below, since it is announced to the server as the
    // body's length.
    buffers.dwBufferTotal = static_cast<DWORD>(opening.size() + nSize + closing.size());
    // Sends only the headers; the body follows through InternetWriteFile.
    if (!HttpSendRequestEx(request.Get(), &buffers, nullptr, HSR_SYNC, 0))
        return networkFailure(GetLastError());
    auto write = [&request](const void* pBytes, DWORD nCount) {
        DWORD dwWritten = 0;
        // A partial write counts as failure, because the announced length would no longer be met.
        // Nothing to write counts as success.
        return nCount == 0 || (InternetWriteFile(request.Get(), pBytes, nCount, &dwWritten) && dwWritten == nCount);
    };
    // The order of the writes is the order of the body, and HttpEndRequest has to close the
    // sending before the status can be queried.
    if (!write(opening.data(), static_cast<DWORD>(opening.size())) || !write(pData, nSize) ||
        !write(closing.data(), static_cast<DWORD>(closing.size())) ||
        !HttpEndRequest(request.Get(), nullptr, HSR_SYNC, 0))
        return networkFailure(GetLastError());

    DWORD dwStatus = 0;
    DWORD dwSize = sizeof dwStatus;
    DWORD dwAvailable = 0;
    // Accepts status 200 with 1 to 1024 bytes waiting. The upper limit keeps the read below within
    // its buffer.
    if (!HttpQueryInfo(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatus, &dwSize,
                       nullptr) ||
        dwStatus != 200 || !InternetQueryDataAvailable(request.Get(), &dwAvailable, 0, 0) || dwAvailable == 0 ||
        dwAvailable > kMaxMultipartReply) {
        strError = u"服务器返回错误信息\r\n";
        return FALSE;
    }
    char reply[kMaxMultipartReply];
    DWORD dwRead = 0;
    if (!InternetReadFile(request.Get(), reply, dwAvailable, &dwRead))
        return networkFailure(GetLastError());
    // Uses the count actually read, as the buffer is not zero-terminated.
    strReply = FromUtf8(reply, dwRead);
    return TRUE;
}

// The portal's form encoding is the same one.
CString NetDiskUrlEncode(const CString& strText)
{
    return portal::FormValue(strText);
}
