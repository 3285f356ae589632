// CVantorWTS: the HTTP requests that hand their reply back as text.
#include "HttpSupport.h"

#include <Widgetry/VantorWTS.h>

#include <platform/CodePage.h>
#include <platform/InternetSession.h>
#include <platform/LastError.h>
#include <platform/Sync.h>
#include <platform/WinInet.h>

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace widgetry::http {

// An empty cookie leaves the Cookie line out altogether. In this file PostRequest passes an empty
// one and HttpGetResponse passes on its caller's.
CString RequestHeaderBlock(const CString& cookie)
{
    CString block = u"Accept-Language: zh-cn,en-us;q=0.5\n";
    block += u"Content-Type: application/x-www-form-urlencoded; charset=UTF-8\n";
    block += u"Proxy-Connection: Keep-Alive\n";
    if (!cookie.IsEmpty()) {
        CString line;
        line.Format(u"Cookie: %s\n", cookie);
        block += line;
    }
    block += u"\r\n";
    return block;
}

// The flags come from InternetGetConnectedState and can hold several bits, so the proxy bit is
// tested by mask. Both results take the proxy settings from the registry; the second also keeps
// automatic proxy scripts from running, and a state of 0 leads there too.
DWORD AccessTypeFor(DWORD connectedFlags)
{
    return (connectedFlags & INTERNET_CONNECTION_PROXY) != 0 ? INTERNET_OPEN_TYPE_PRECONFIG
                                                              : INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY;
}

// Cuts the URL down to its host step by step: scheme, path, user info, port. After the scheme,
// me@LocalHost:8080/x becomes me@LocalHost:8080, then LocalHost:8080, then LocalHost, which
// matches once it is in lower case. Text without "://" is never loopback.
bool LoopbackUrl(const CString& url)
{
    std::u16string_view rest(url.GetString(), static_cast<std::size_t>(url.GetLength()));
    const std::size_t scheme = rest.find(u"://");
    if (scheme == std::u16string_view::npos)
        return false;
    rest.remove_prefix(scheme + 3);
    // Cut before the search for '@', so that an '@' in a path or query is not taken for the end of
    // the user info.
    rest = rest.substr(0, rest.find_first_of(u"/?#"));
    if (const std::size_t at = rest.rfind(u'@'); at != std::u16string_view::npos)
        rest.remove_prefix(at + 1);
    std::u16string host;
    // An IPv6 host has colons of its own, so it must be taken out of its brackets before the port
    // is cut at a colon. Only the short spelling ::1 matches.
    if (!rest.empty() && rest.front() == u'[') {
        const std::size_t close = rest.find(u']');
        if (close == std::u16string_view::npos)
            return false;
        host = rest.substr(1, close - 1);
        return host == u"::1";
    }
    // Without a port, find gives npos and substr keeps the whole rest.
    host = rest.substr(0, rest.find(u':'));
    for (char16_t& ch : host)
        if (ch >= u'A' && ch <= u'Z')
            ch = static_cast<char16_t>(ch - u'A' + u'a');
    if (host == u"localhost")
        return true;
    // 127.a.b.c: four numbers, none empty.
    const bool digitsAndDots =
        std::all_of(host.begin(), host.end(), [](char16_t ch) { return ch == u'.' || (ch >= u'0' && ch <= u'9'); });
    return host.rfind(u"127.", 0) == 0 && digitsAndDots && std::count(host.begin(), host.end(), u'.') == 3 &&
           host.back() != u'.' && host.find(u"..") == std::u16string::npos;
}

// The cut is made on the bytes, before decoding: "ab", a zero and "cd" give "ab", and without a
// zero everything is decoded. That suits UTF-8 and the ANSI pages, but not UTF-16 bytes, where
// zeros are ordinary.
CString DecodeUpToZero(std::string_view bytes, UINT codePage)
{
    return CString(platform::ToWide(bytes.substr(0, bytes.find('\0')), codePage));
}

} // namespace widgetry::http

using namespace widgetry::http;

namespace {

// The public site probed when the machine itself reports no network.
constexpr char16_t kProbeSite[] = u"http://www.baidu.com";
// Sent by the two fetches that call InternetOpen themselves; RunSessionRequest does not set it.
constexpr char16_t kBrowserAgent[] = u"Mozilla/4.0 (Compatible; MSIE 6.0;)";

// Enforced by ReadBounded alone.
constexpr std::size_t kReplyCap = 0x40000;  // 262,144 bytes
constexpr UINT kReplyStep = 1024;
constexpr DWORD kSessionConnectTimeout = 3000;
// In milliseconds, for connecting and for sending alike. The asynchronous fetch takes its limit
// from its caller instead.
constexpr DWORD kUrlFetchTimeout = 50000;
constexpr DWORD kUrlFetchStep = 4096;
// Stands in for the body length when the reply states none, so at most this many bytes are read
// then.
constexpr DWORD kAsyncDefaultLength = 32768;
constexpr DWORD kAsyncStep = 1024;

// Bounded keeps the bytes as they came and refuses a body over kReplyCap; Lines drops the line
// feeds and has no cap.
enum class BodyRead { Bounded, Lines };

// The defaults describe a plain POST, and the public methods change what differs. Host, verb and
// object are borrowed pointers, so the strings behind them must live until RunSessionRequest
// returns.
struct SessionRequest {
    const char16_t* host = nullptr;
    int port = 0;  // <= 0: the default port of the scheme
    bool secure = false;
    const char16_t* verb = u"POST";
    const char16_t* object = nullptr;
    DWORD flags = INTERNET_FLAG_EXISTING_CONNECT;
    // When false, WinINet's own connect timeout stays in force.
    bool connectTimeout = true;
    CString headers;
    bool headersAdded = false;  // added to the request (GET) rather than sent with it
    // Sent by its size, not up to a zero, so UTF-16 storage and compressed data go out whole.
    std::string body;
    BodyRead read = BodyRead::Bounded;
};

// The reply body, at most kReplyCap bytes; a longer one is a failure, not cut.
bool ReadBounded(CHttpFile& file, std::string& bytes)
{
    char chunk[kReplyStep];
    // Read gives 0 at the end of the body, which ends the loop.
    while (UINT n = file.Read(chunk, kReplyStep)) {
        // Tested before appending, so bytes never grows past the cap: a body of exactly 262,144
        // bytes passes, one byte more fails.
        if (bytes.size() + n > kReplyCap)
            return false;
        bytes.append(chunk, n);
    }
    return true;
}

// The lines joined without their line feeds (a carriage return stays).
void ReadLines(CHttpFile& file, std::string& bytes)
{
    // For example, "a", CR, LF, "b" comes out as "a", CR, "b".
    CStringA line;
    while (file.ReadString(line))
        bytes += line.str();
}

// One request through the session classes: 1 with the reply decoded from UTF-8
// on status 200, else 0 with the reply left as it was.
int RunSessionRequest(const SessionRequest& r, CString& reply)
{
    // Refused before the cast to 16 bits, which would turn 65616 into port 80.
    if (r.port > 65535)
        return 0;
    const INTERNET_PORT port = r.port > 0 ? static_cast<INTERNET_PORT>(r.port) : INTERNET_INVALID_PORT_NUMBER;
    try {
        CInternetSession session;
        if (r.connectTimeout)
            session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, kSessionConnectTimeout);
        // Session, connection and file are declared in this order so that they are destroyed in
        // reverse, the file first, on a return as well as on an exception.
        std::unique_ptr<CHttpConnection> connection(
            session.GetHttpConnection(r.host, r.secure ? INTERNET_FLAG_SECURE : 0, port));
        std::unique_ptr<CHttpFile> file(
            connection->OpenRequest(r.verb, r.object, nullptr, 1, nullptr, nullptr, r.flags));
        CString headers = r.headers;
        if (r.headersAdded) {
            // This branch sends no body; r.body is ignored.
            file->AddRequestHeaders(headers, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
            file->SendRequest();
        } else {
            file->SendRequest(headers, const_cast<char*>(r.body.data()), static_cast<DWORD>(r.body.size()));
        }
        DWORD status = 0;
        // Tested before the body is read, so an error page never reaches the caller as a reply.
        if (!file->QueryInfoStatusCode(status) || status != 200)
            return 0;
        std::string bytes;
        if (r.read == BodyRead::Lines)
            ReadLines(*file, bytes);
        else if (!ReadBounded(*file, bytes))
            return 0;
        reply = DecodeUpToZero(bytes, CP_UTF8);
        return 1;
    } catch (const std::exception&) {  // CInternetException among them
        return 0;
    }
}

// The first bodyLength bytes of the string's storage (its terminator included), never more.
std::string StorageBytes(const CString& body, int bodyLength)
{
    // Sizes are in bytes. "abc" stores (3 + 1) * 2 = 8: a bodyLength of 6 gives the three
    // characters, 8 adds the terminator, and 100 still gives 8. Zero or a negative length gives an
    // empty body.
    const std::size_t stored = (static_cast<std::size_t>(body.GetLength()) + 1) * sizeof(char16_t);
    const std::size_t n = bodyLength > 0 ? std::min(static_cast<std::size_t>(bodyLength), stored) : 0;
    return std::string(reinterpret_cast<const char*>(body.GetString()), n);
}

// The common start of the POST methods, which then set the body and, where they differ, the
// timeout or the way of reading. A nonzero tls selects HTTPS together with flags that bypass the
// cache.
SessionRequest PostRequest(const char16_t* host, const char16_t* object, int tls, int port)
{
    SessionRequest r;
    r.host = host;
    r.object = object;
    r.port = port;
    r.secure = tls != 0;
    r.flags = r.secure ? INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_SECURE
                       : INTERNET_FLAG_EXISTING_CONNECT;
    r.headers = RequestHeaderBlock(CString());
    return r;
}

// The format must match the port: a positive port is passed after the host, otherwise the host is
// the only argument, so a format with %d needs a port above 0. The forced check really tries to
// connect, so it can take time.
bool Reachable(const char16_t* format, const char16_t* host, int port)
{
    CString url;
    if (port > 0)
        url.Format(format, host, port);
    else
        url.Format(format, host);
    return InternetCheckConnection(url, FLAG_ICC_FORCE_CONNECTION, 0) != FALSE;
}

// "Offline" when the machine reports no network and the public site cannot be reached either;
// a URL of this machine is never offline.
bool Offline(BOOL connected, const CString& url)
{
    // The order keeps the probe, the slow part, for last: it runs only when the machine reports no
    // network and the URL is not loopback.
    return !connected && !LoopbackUrl(url) && !InternetCheckConnection(kProbeSite, FLAG_ICC_FORCE_CONNECTION, 0);
}

// Called on the session handle before the URL is opened, because handles opened from a session
// inherit its options.
void SetTimeout(HINTERNET handle, DWORD option, DWORD ms) { InternetSetOption(handle, option, &ms, sizeof ms); }

// The context is the object that HttpPostAndResponeAsync passed to InternetOpenUrl. WinINet may
// call this on another thread, so it does no more than store the handle and signal the event on
// which that method waits.
void CALLBACK AsyncStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info, DWORD)
{
    auto* self = reinterpret_cast<CVantorWTS*>(context);
    if (self == nullptr)
        return;
    // For this status the info block is an INTERNET_ASYNC_RESULT, and its dwResult holds the new
    // handle.
    if (status == INTERNET_STATUS_HANDLE_CREATED && info != nullptr)
        self->m_hRequest = reinterpret_cast<HINTERNET>(static_cast<const INTERNET_ASYNC_RESULT*>(info)->dwResult);
    else if (status == INTERNET_STATUS_REQUEST_COMPLETE)
        SetEvent(self->m_hEvent);
}

// Everything the asynchronous fetch opened, closed on every way out; the request
// goes first so that no read is still filling the buffer when it is freed.
struct AsyncHandles {
    // The request handle lives in the object, where AsyncStatus puts it, so the destructor has to
    // reach it through this reference.
    CVantorWTS& self;
    HINTERNET session = nullptr;
    ~AsyncHandles()
    {
        if (self.m_hRequest != nullptr)
            InternetCloseHandle(self.m_hRequest);
        self.m_hRequest = nullptr;
        if (session != nullptr) {
            // Detached first, so that closing the session no longer calls AsyncStatus.
            InternetSetStatusCallback(session, nullptr);
            InternetCloseHandle(session);
        }
    }
};

// A timeout and a failed wait both give false.
bool WaitEvent(HANDLE event, DWORD timeoutMs) { return WaitForSingleObject(event, timeoutMs) == WAIT_OBJECT_0; }

} // namespace

// The body goes out as the string's UTF-16 storage, without conversion, and bodyLength counts
// bytes rather than characters. A reply above kReplyCap makes the call return 0.
int CVantorWTS::PostRequestAndGetResponse(const char16_t* host, const char16_t* object, CString body, int bodyLength,
                                          CString& reply, int tls, int port)
{
    SessionRequest r = PostRequest(host, object, tls, port);
    r.body = StorageBytes(body, bodyLength);
    return RunSessionRequest(r, reply);
}

// Plain HTTP on port 80. Unlike the overload with a port, it reads by lines, so the reply loses
// its line feeds and has no size cap.
int CVantorWTS::PostRequestAndGetResponse(const char16_t* host, const char16_t* object, CString body, int bodyLength,
                                          CString& reply)
{
    SessionRequest r = PostRequest(host, object, 0, INTERNET_DEFAULT_HTTP_PORT);
    r.body = StorageBytes(body, bodyLength);
    r.read = BodyRead::Lines;
    return RunSessionRequest(r, reply);
}

// The unnamed length is ignored, as the size follows from the UTF-8 conversion. With plain equal
// to 0 the body is a zlib stream; any other value sends the UTF-8 bytes as they are. The headers
// are the same in both cases, so the server must know which to expect.
int CVantorWTS::PostRequestAndGetResponseUtf8(const char16_t* host, const char16_t* object, CString body, int,
                                              CString& reply, int tls, int port, int plain)
{
    SessionRequest r = PostRequest(host, object, tls, port);
    r.connectTimeout = false;
    r.body = platform::WideToUtf8(body.str());
    if (plain == 0) {
        // compressBound gives the worst case, so compress2 has room enough. It takes size as the
        // capacity and returns the compressed length in it, by which the body is then cut.
        uLongf size = compressBound(static_cast<uLong>(r.body.size()));
        std::vector<Bytef> packed(size);
        if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(r.body.data()),
                      static_cast<uLong>(r.body.size()), Z_DEFAULT_COMPRESSION)
            != Z_OK)
            return 0;
        r.body.assign(reinterpret_cast<const char*>(packed.data()), size);
    }
    return RunSessionRequest(r, reply);
}

// With a port of 0 or less the probe uses the HTTPS default, and the request gets the same port
// through r.secure. A failed probe returns 0 with the reply untouched.
int CVantorWTS::HttpsPostAndGetResponse(const char16_t* host, int port, const char16_t* object, CString body,
                                        int bodyLength, CString& reply)
{
    // The probe goes to the port the request will use.
    if (host == nullptr || !Reachable(u"https://%s:%d", host, port > 0 ? port : INTERNET_DEFAULT_HTTPS_PORT))
        return 0;
    SessionRequest r = PostRequest(host, object, 1, port);
    r.body = StorageBytes(body, bodyLength);
    return RunSessionRequest(r, reply);
}

// The port passed to the probe is 0 because its format takes the host alone. The by-value strings
// live until the call ends, so r may point into them.
int CVantorWTS::HttpGetResponse(CString host, CString object, CString& reply, CString cookie)
{
    if (!Reachable(u"http://%s", host, 0))
        return 0;
    SessionRequest r;
    r.host = host;
    r.object = object;
    r.verb = u"GET";
    r.port = INTERNET_DEFAULT_HTTP_PORT;
    // Without INTERNET_FLAG_NO_COOKIES WinINet would add cookies from its own store; with it, the
    // Cookie line of the header block is the one that counts.
    r.flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES;
    r.headers = RequestHeaderBlock(cookie);
    r.headersAdded = true;
    return RunSessionRequest(r, reply);
}

// Issues a GET, whatever its name says, since InternetOpenUrl sends one. Failures come back as the
// texts "Offline" and "Error", so callers must compare strings. The HTTP status is not looked at:
// the body of an error page is returned like any other.
CString CVantorWTS::HttpPostAndRespone(CString url, int codePage)
{
    const CString error = u"Error";
    DWORD state = 0;
    if (Offline(InternetGetConnectedState(&state, 0), url))
        return u"Offline";
    HINTERNET session = InternetOpen(kBrowserAgent, AccessTypeFor(state), nullptr, nullptr, 0);
    if (session == nullptr)
        return error;
    SetTimeout(session, INTERNET_OPTION_CONNECT_TIMEOUT, kUrlFetchTimeout);
    SetTimeout(session, INTERNET_OPTION_SEND_TIMEOUT, kUrlFetchTimeout);
    // A header length of -1 tells WinINet to measure the zero-terminated header text itself.
    HINTERNET file = InternetOpenUrl(session, url, kAcceptAll, static_cast<DWORD>(-1), kUrlOpenFlags, 0);
    if (file == nullptr) {
        InternetCloseHandle(session);
        return error;
    }
    std::string bytes;
    bool ok = true;
    char chunk[kUrlFetchStep];
    for (;;) {
        DWORD available = 0;
        InternetQueryDataAvailable(file, &available, 0, 0);
        DWORD read = 0;
        // At least one byte is asked for even when none is reported available, so that a
        // successful read of 0 bytes can only mean the end of the body. 10000 available bytes are
        // read as 4096, 4096 and 1808.
        if (!InternetReadFile(file, chunk, std::clamp<DWORD>(available, 1, kUrlFetchStep), &read)) {
            ok = false;  // a body cut off by the network is no reply
            break;
        }
        if (read == 0)
            break;
        bytes.append(chunk, read);
    }
    InternetCloseHandle(file);
    InternetCloseHandle(session);
    // codePage is a switch, not a page number: 0 means UTF-8, any other value the ANSI page.
    return ok ? DecodeUpToZero(bytes, codePage == 0 ? CP_UTF8 : CP_ACP) : error;
}

// Blocks its caller although WinINet works asynchronously: each step is started and then awaited
// on m_hEvent. timeoutMs limits each wait, not the whole fetch. Handle and event are members, so
// one object can run only one such fetch at a time.
CString CVantorWTS::HttpPostAndResponeAsync(CString url, int codePage, DWORD timeoutMs)
{
    const CString error = u"Error";
    CString body = error;
    DWORD state = 0;
    const BOOL connected = InternetGetConnectedState(&state, 0);
    if ((connected && state == INTERNET_CONNECTION_MODEM_BUSY) || Offline(connected, url))
        return u"Offline";

    std::vector<char> buffer;  // outlives the handles: a pending read writes into it
    AsyncHandles handles{*this};
    // Cleared so that a null after the wait means that AsyncStatus reported no handle.
    m_hRequest = nullptr;
    handles.session = InternetOpen(kBrowserAgent, AccessTypeFor(state), nullptr, nullptr, INTERNET_FLAG_ASYNC);
    if (handles.session == nullptr)
        return error;
    InternetSetStatusCallback(handles.session, &AsyncStatus);
    SetTimeout(handles.session, INTERNET_OPTION_CONNECT_TIMEOUT, timeoutMs);

    // A signal left over from an earlier fetch of this object must not pass for this one.
    ResetEvent(m_hEvent);
    // In asynchronous mode a null result with ERROR_IO_PENDING is the normal case; the handle then
    // arrives through AsyncStatus.
    if (InternetOpenUrl(handles.session, url, kAcceptAll, static_cast<DWORD>(-1), kUrlOpenFlags,
                        reinterpret_cast<DWORD_PTR>(this))
            == nullptr
        && GetLastError() != ERROR_IO_PENDING)
        return error;
    WaitEvent(m_hEvent, timeoutMs);
    if (m_hRequest == nullptr) {
        ResetEvent(m_hEvent);
        return error;
    }

    DWORD length = 0;
    DWORD size = sizeof length;
    if (!HttpQueryInfo(m_hRequest, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size, nullptr))
        length = kAsyncDefaultLength;
    // With a stated length of 0 nothing is read and body keeps its first value, "Error".
    if (length > 0) {
        body.Empty();
        buffer.assign(static_cast<std::size_t>(length) + 1, '\0');
    }
    DWORD total = 0;
    while (total < length) {
        // Reset before each read, so that the wait below ends on this read and not on the one
        // before.
        ResetEvent(m_hEvent);
        DWORD read = 0;
        // Never asks for more than the buffer has left: a length of 2500 is read as 1024, 1024 and
        // 452.
        if (!InternetReadFile(m_hRequest, buffer.data() + total, std::min(kAsyncStep, length - total), &read)) {
            if (GetLastError() != ERROR_IO_PENDING || !WaitEvent(m_hEvent, timeoutMs))
                return error;
        }
        // The body may end before length is reached, above all when length is only the default.
        if (read == 0)
            break;
        total += read;
    }
    if (length > 0)
        body = DecodeUpToZero(std::string_view(buffer.data(), total), codePage == 0 ? CP_UTF8 : CP_ACP);
    return body;
}

// The value starts right after the key, so the key must include the opening quote: in id="a"
// value="7", the anchor id="a" and the key value=" give 7. Anything not found gives an empty
// string, just like an empty value.
CString CVantorWTS::GetHtmlValueByName(const char16_t* html, const char16_t* anchor, const char16_t* key)
{
    if (html == nullptr || anchor == nullptr || key == nullptr)
        return CString();
    const std::u16string_view text(html);
    const std::size_t at = text.find(anchor);
    if (at == std::u16string_view::npos)
        return CString();
    const std::u16string_view keyText(key);
    // Searched from the start of the anchor, not its end, so a key inside the anchor text matches
    // too.
    const std::size_t keyAt = text.find(keyText, at);
    if (keyAt == std::u16string_view::npos)
        return CString();
    const std::size_t start = keyAt + keyText.size();
    const std::size_t quote = text.find(u'"', start);
    if (quote == std::u16string_view::npos)
        return CString();  // no closing quote: no value
    return CString(text.substr(start, quote - start));
}
