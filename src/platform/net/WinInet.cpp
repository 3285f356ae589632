// The handle functions: argument checks, handle look-up and the asynchronous
// notifications; the exchange itself is Transfer's.
#include "CurlGlobal.h"
#include "Handles.h"
#include "HeaderText.h"
#include "UrlParts.h"

#include <platform/CodePage.h>
#include <platform/LastError.h>
#include <platform/WinInet.h>

#include <algorithm>
#include <cctype>
#include <cstring>

using namespace platform::net;

namespace {

// Sets the last error and returns FALSE, so that a caller can leave with a single return
// statement.
BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

std::string Ansi(LPCTSTR text) { return text ? platform::ToBytes(text, CP_ACP) : std::string(); }

// Looks up a handle and checks its kind before the cast, since static_pointer_cast itself checks
// nothing at run time. The returned pointer shares ownership, so the object outlives the call even
// if another thread closes the handle meanwhile. On failure the last error is already set and
// callers just return.
template <typename T>
std::shared_ptr<T> Get(HINTERNET id, Handle::Kind kind)
{
    std::shared_ptr<Handle> handle = FindHandle(id);
    if (!handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (handle->kind != kind) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
        return nullptr;
    }
    return std::static_pointer_cast<T>(handle);
}

// The transfer of a request that has been sent.
std::shared_ptr<Transfer> SentTransfer(HINTERNET id, std::shared_ptr<RequestHandle>* request = nullptr)
{
    auto handle = Get<RequestHandle>(id, Handle::Kind::Request);
    if (!handle)
        return nullptr;
    // The request exists but nothing has been sent yet, which is an error of state and not of the
    // handle.
    std::shared_ptr<Transfer> transfer = handle->Current();
    if (!transfer)
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    // Gives the caller the request as well, so it can ask for the mode and build a completion
    // without a second look-up.
    if (request != nullptr)
        *request = std::move(handle);
    return transfer;
}

void Notify(INTERNET_STATUS_CALLBACK callback, HINTERNET id, DWORD_PTR context, DWORD status, DWORD_PTR result,
            DWORD error)
{
    if (callback == nullptr)
        return;
    // The result structure lives on this stack frame, so the pointer passed to the callback is
    // valid only until the callback returns. A callback that needs the values later has to copy
    // them.
    INTERNET_ASYNC_RESULT info{result, error};
    callback(id, context, status, &info, sizeof info);
}

// REQUEST_COMPLETE for an asynchronous step of the request; resultIsHandle: the
// step opened the handle, so the result carries it.
Transfer::Completion CompletionFor(const Handle& handle, bool resultIsHandle)
{
    // Callback, id and context are captured by value when the step starts. A callback or context
    // set later therefore applies to later steps only, and the completion holds no reference to
    // the handle object, so a transfer does not keep its own request alive through it.
    return [callback = handle.Callback(), id = handle.id, context = handle.Context(), resultIsHandle](bool ok,
                                                                                                  DWORD error) {
        // A failed step reports 0 together with the error. A successful one reports the handle
        // when the step opened it, otherwise TRUE.
        const DWORD_PTR result = !ok ? 0 : resultIsHandle ? reinterpret_cast<DWORD_PTR>(id) : TRUE;
        Notify(callback, id, context, INTERNET_STATUS_REQUEST_COMPLETE, result, ok ? 0 : error);
    };
}

// Sends: synchronously waits for the reply head; asynchronously returns at once.
BOOL Send(RequestHandle& request, TransferSpec spec, bool resultIsHandle)
{
    const bool streamed = spec.body == TransferSpec::Body::Streamed;
    // A streamed request gets no head completion even in asynchronous mode, because its head can
    // be waited for only after the body has been written.
    const bool async = request.Async() && !streamed;
    auto transfer = Transfer::Create(std::move(spec), async ? CompletionFor(request, resultIsHandle) : nullptr);
    // The transfer must be stored before Begin: the worker may finish at once, and a callback that
    // then queries or reads the request has to find it through Current.
    request.SetTransfer(transfer);
    transfer->Begin();
    // Pending is reported the WinInet way, as FALSE with ERROR_IO_PENDING. The real outcome
    // arrives through the completion.
    if (async)
        return Fail(ERROR_IO_PENDING);
    if (streamed)
        return TRUE;  // the head comes after HttpEndRequest
    DWORD error = 0;
    return transfer->WaitHead(error) ? TRUE : Fail(error);
}

// Maps a query number to the header name to search for. An empty result means that no header
// belongs to the number; HttpQueryInfo then answers from the status line or raw head, or rejects
// the query.
std::string HeaderNameOf(DWORD info)
{
    switch (info) {
    case HTTP_QUERY_CONTENT_TYPE: return "Content-Type";
    case HTTP_QUERY_CONTENT_LENGTH: return "Content-Length";
    case HTTP_QUERY_CONTENT_LANGUAGE: return "Content-Language";
    case HTTP_QUERY_DATE: return "Date";
    case HTTP_QUERY_EXPIRES: return "Expires";
    case HTTP_QUERY_LAST_MODIFIED: return "Last-Modified";
    case HTTP_QUERY_PRAGMA: return "Pragma";
    case HTTP_QUERY_CONNECTION: return "Connection";
    case HTTP_QUERY_ACCEPT: return "Accept";
    case HTTP_QUERY_CONTENT_ENCODING: return "Content-Encoding";
    case HTTP_QUERY_LOCATION: return "Location";
    case HTTP_QUERY_SERVER: return "Server";
    case HTTP_QUERY_USER_AGENT: return "User-Agent";
    case HTTP_QUERY_ACCEPT_RANGES: return "Accept-Ranges";
    case HTTP_QUERY_SET_COOKIE: return "Set-Cookie";
    case HTTP_QUERY_COOKIE: return "Cookie";
    case HTTP_QUERY_TRANSFER_ENCODING: return "Transfer-Encoding";
    default: return {};
    }
}

// The n-th value of a header among "Name: value" pairs.
bool FindField(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& name, DWORD n,
               std::string& value)
{
    for (const auto& field : fields) {
        // The counter drops only on a name match, because && skips the decrement otherwise. With n
        // = 1 and two Set-Cookie fields, the first match compares 1 with 0 and lowers n to 0, and
        // the second match is returned.
        if (EqualsNoCase(field.first, name) && n-- == 0) {
            value = field.second;
            return true;
        }
    }
    return false;
}

// Brings the stored request lines into the same name and value pairs as a reply head, so that
// FindField serves both.
std::vector<std::pair<std::string, std::string>> RequestFields(const std::vector<std::string>& lines)
{
    std::vector<std::pair<std::string, std::string>> fields;
    for (const std::string& line : lines)
        fields.push_back(SplitField(line));
    return fields;
}

// Converts the text to UTF-16 and copies it out with a closing zero. Lengths are in bytes, not
// characters. On failure the length includes the closing zero, on success it does not: "OK" asks
// for 6 bytes and then reports 4.
BOOL DeliverText(const std::string& bytes, bool zeroSeparated, LPVOID buffer, DWORD* bufferLength)
{
    std::u16string text = platform::ToWide(bytes, CP_ACP);
    if (zeroSeparated) {
        // Raw headers: each line ends with a zero instead of "\r\n", the last one with two.
        std::u16string lines;
        std::size_t start = 0;
        // "A\r\nB\r\n\r\n" becomes "A\0B\0": the empty line at the end is skipped, and the closing
        // zero written further down supplies the second of the two final zeros. A last line
        // without a line end is taken up to the end of the text, and the step of 2 past it ends
        // the loop.
        while (start < text.size()) {
            std::size_t end = text.find(u"\r\n", start);
            if (end == std::u16string::npos)
                end = text.size();
            if (end > start) {
                lines.append(text, start, end - start);
                lines += u'\0';
            }
            start = end + 2;
        }
        text = std::move(lines);
    }
    const DWORD needed = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
    // A call without a buffer is the usual way to ask for the size. Nothing is written to the
    // buffer on this path, so its content survives for the retry.
    if (buffer == nullptr || *bufferLength < needed) {
        *bufferLength = needed;
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(buffer, text.data(), text.size() * sizeof(char16_t));
    static_cast<char16_t*>(buffer)[text.size()] = u'\0';
    *bufferLength = static_cast<DWORD>(text.size() * sizeof(char16_t));
    return TRUE;
}

// Reads a header or status value as an unsigned 32-bit number. The buffer size is checked before
// the text, so a short buffer is reported even if the value is not a number at all.
BOOL DeliverNumber(const std::string& text, LPVOID buffer, DWORD* bufferLength)
{
    if (buffer == nullptr || *bufferLength < sizeof(DWORD)) {
        *bufferLength = sizeof(DWORD);
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos || !std::isdigit(static_cast<unsigned char>(text[i])))
        return Fail(ERROR_HTTP_INVALID_HEADER);
    unsigned long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        // Checking after each digit keeps the 64-bit sum from overflowing however long the text
        // is. 4294967295 still passes, 4294967296 is refused.
        if (value > 0xFFFFFFFFull)
            return Fail(ERROR_HTTP_INVALID_HEADER);
    }
    // Only blanks may follow the digits: "12 " gives 12, while "12a" or a date is an invalid
    // header.
    if (text.find_first_not_of(" \t", i) != std::string::npos)
        return Fail(ERROR_HTTP_INVALID_HEADER);
    const DWORD number = static_cast<DWORD>(value);
    std::memcpy(buffer, &number, sizeof number);
    *bufferLength = sizeof number;
    return TRUE;
}

std::string BypassList(LPCTSTR bypass)
{
    // Windows separates with ';' or blanks and writes "<local>" for names without dots.
    std::string list;
    std::string item;
    // The added ';' flushes the last item, so no extra step is needed after the loop.
    const std::string bytes = Ansi(bypass) + ";";
    for (char c : bytes) {
        if (c == ';' || c == ' ' || c == '\t' || c == ',') {
            // Runs of separators give empty items, which are dropped along with "<local>": "a.com;
            // <local> b.com" becomes "a.com,b.com".
            if (!item.empty() && item != "<local>")
                list += (list.empty() ? "" : ",") + item;
            item.clear();
        } else {
            item += c;
        }
    }
    return list;
}

} // namespace

// Creates the root of the handle tree. Curl is made ready first, so a session handle exists only
// if that worked. Agent and proxy texts are converted to bytes here, and a null text becomes an
// empty one.
HINTERNET InternetOpen(LPCTSTR agent, DWORD accessType, LPCTSTR proxy, LPCTSTR proxyBypass, DWORD flags)
{
    if (!EnsureCurl()) {
        SetLastError(ERROR_INTERNET_INTERNAL_ERROR);
        return nullptr;
    }
    if (accessType != INTERNET_OPEN_TYPE_PRECONFIG && accessType != INTERNET_OPEN_TYPE_DIRECT
        && accessType != INTERNET_OPEN_TYPE_PROXY && accessType != INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto session = std::make_shared<SessionHandle>(Ansi(agent), accessType, Ansi(proxy), BypassList(proxyBypass),
                                                   flags);
    return RegisterHandle(session);
}

HINTERNET InternetConnect(HINTERNET session, LPCTSTR server, INTERNET_PORT port, LPCTSTR user, LPCTSTR password,
                          DWORD service, DWORD flags, DWORD_PTR context)
{
    auto parent = Get<SessionHandle>(session, Handle::Kind::Session);
    if (!parent)
        return nullptr;
    // Only HTTP is served. A port of INTERNET_INVALID_PORT_NUMBER is accepted and kept, because
    // the default depends on the secure flag, which may come only with the request.
    if (server == nullptr || *server == u'\0' || service != INTERNET_SERVICE_HTTP) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto connection =
        std::make_shared<ConnectionHandle>(parent, server, port, Ansi(user), Ansi(password), flags, context);
    return RegisterHandle(connection);
}

HINTERNET HttpOpenRequest(HINTERNET connection, LPCTSTR verb, LPCTSTR object, LPCTSTR version, LPCTSTR referer,
                          LPCTSTR* acceptTypes, DWORD flags, DWORD_PTR context)
{
    auto parent = Get<ConnectionHandle>(connection, Handle::Kind::Connection);
    if (!parent)
        return nullptr;
    // Either the connection or the request can ask for https. The choice sets the scheme and, if
    // the connection names no port, the port as well.
    const bool secure = ((flags | parent->flags) & INTERNET_FLAG_SECURE) != 0;
    const INTERNET_PORT port = parent->port != INTERNET_INVALID_PORT_NUMBER
                                   ? parent->port
                                   : (secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT);
    std::string method = (verb == nullptr || *verb == u'\0') ? std::string("GET") : Ansi(verb);
    const std::u16string path = (object == nullptr || *object == u'\0') ? std::u16string(u"/") : std::u16string(object);
    auto request = std::make_shared<RequestHandle>(parent, BuildUrl(secure, parent->server, port, path),
                                                   std::move(method), flags, context);
    request->referer = Ansi(referer);
    // Just the exact text "HTTP/1.0" selects the old protocol. A null or any other version leaves
    // http10 false.
    request->http10 = version != nullptr && std::u16string_view(version) == u"HTTP/1.0";
    request->user = parent->user;
    request->password = parent->password;
    if (acceptTypes != nullptr && acceptTypes[0] != nullptr) {
        // The null-terminated array becomes one header: "text/html" and "image/png" give "Accept:
        // text/html, image/png".
        std::string accept = "Accept: ";
        for (LPCTSTR* type = acceptTypes; *type != nullptr; ++type)
            accept += (type == acceptTypes ? "" : ", ") + Ansi(*type);
        request->AddHeaders({accept}, HTTP_ADDREQ_FLAG_ADD);
    }
    if ((flags & INTERNET_FLAG_PRAGMA_NOCACHE) != 0)
        request->AddHeaders({"Pragma: no-cache"}, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    return RegisterHandle(request);
}

// Opens and sends a GET in one step, with the session as direct parent and no connection handle
// between them. The user and password come from the URL itself.
HINTERNET InternetOpenUrl(HINTERNET session, LPCTSTR url, LPCTSTR headers, DWORD headersLength, DWORD flags,
                          DWORD_PTR context)
{
    auto parent = Get<SessionHandle>(session, Handle::Kind::Session);
    if (!parent)
        return nullptr;
    UrlParts parts;
    if (url == nullptr || !SplitUrl(url, parts)) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return nullptr;
    }
    // SplitUrl also accepts other schemes such as ftp, so they are sorted out here with an error
    // of their own.
    if (parts.scheme != u"http" && parts.scheme != u"https") {
        SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
        return nullptr;
    }
    const bool secure = parts.scheme == u"https";
    auto request = std::make_shared<RequestHandle>(parent, BuildUrl(secure, parts.host, parts.port, parts.object),
                                                   "GET", flags, context);
    request->user = platform::ToBytes(parts.user, CP_ACP);
    request->password = platform::ToBytes(parts.password, CP_ACP);
    if ((flags & INTERNET_FLAG_PRAGMA_NOCACHE) != 0)
        request->AddHeaders({"Pragma: no-cache"}, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    request->AddHeaders(SplitHeaderLines(headers, headersLength), HTTP_ADDREQ_FLAG_ADD);
    // Registered before sending, since both the HANDLE_CREATED notice and the completion carry
    // this id.
    HINTERNET id = RegisterHandle(request);

    if (request->Async()) {
        // An asynchronous caller gets nullptr back and learns the handle from this notice. It has
        // to come before Send, because the worker may report REQUEST_COMPLETE as soon as it has
        // started.
        Notify(request->Callback(), id, context, INTERNET_STATUS_HANDLE_CREATED, reinterpret_cast<DWORD_PTR>(id), 0);
        Send(*request, request->MakeSpec({}), true);
        // The result of Send is not needed, as an asynchronous start without a streamed body
        // always reports pending. The error is set once more as the last act before returning.
        SetLastError(ERROR_IO_PENDING);
        return nullptr;
    }
    if (!Send(*request, request->MakeSpec({}), true)) {
        // The error is saved around the clean-up, since closing the handle may change the last
        // error that the caller is about to read.
        const DWORD error = GetLastError();
        CloseHandleTree(id);
        SetLastError(error);
        return nullptr;
    }
    return id;
}

BOOL HttpAddRequestHeaders(HINTERNET request, LPCTSTR headers, DWORD headersLength, DWORD modifiers)
{
    auto handle = Get<RequestHandle>(request, Handle::Kind::Request);
    if (!handle)
        return FALSE;
    if (headers == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    // AddHeaders returning false is reported as a header that already exists; which lines are
    // refused depends on the modifiers.
    return handle->AddHeaders(SplitHeaderLines(headers, headersLength), modifiers)
               ? TRUE
               : Fail(ERROR_HTTP_HEADER_ALREADY_EXISTS);
}

BOOL HttpSendRequest(HINTERNET request, LPCTSTR headers, DWORD headersLength, LPVOID optional, DWORD optionalLength)
{
    auto handle = Get<RequestHandle>(request, Handle::Kind::Request);
    if (!handle)
        return FALSE;
    if (optional == nullptr && optionalLength != 0)
        return Fail(ERROR_INVALID_PARAMETER);
    TransferSpec spec = handle->MakeSpec(SplitHeaderLines(headers, headersLength));
    // POST and PUT get a fixed body even without data, so that they are sent with an empty body
    // and not with none. Other verbs carry a body only if the caller passes one.
    if (optional != nullptr || handle->verb == "POST" || handle->verb == "PUT") {
        spec.body = TransferSpec::Body::Fixed;
        spec.fixedBody.assign(static_cast<const char*>(optional), optional ? optionalLength : 0);
    }
    return Send(*handle, std::move(spec), false);
}

BOOL HttpSendRequestEx(HINTERNET request, LPINTERNET_BUFFERS buffersIn, LPINTERNET_BUFFERS buffersOut, DWORD flags,
                       DWORD_PTR context)
{
    auto handle = Get<RequestHandle>(request, Handle::Kind::Request);
    if (!handle)
        return FALSE;
    std::vector<std::string> headers;
    if (buffersIn != nullptr)
        headers = SplitHeaderLines(buffersIn->lpcszHeader, buffersIn->dwHeadersLength);
    TransferSpec spec = handle->MakeSpec(headers);
    spec.body = TransferSpec::Body::Streamed;
    // The total announces the length of the whole body, including the first piece that may come in
    // lpvBuffer.
    spec.streamedLength = buffersIn != nullptr ? buffersIn->dwBufferTotal : 0;
    // The result can be ignored: a streamed Send returns TRUE right after starting the worker.
    // Errors of the exchange show up in the later write, end or read calls.
    Send(*handle, std::move(spec), false);
    // The first piece takes the same way as later ones, which works because Send has already
    // stored the transfer. If the write fails, its last error is the one the caller sees.
    if (buffersIn != nullptr && buffersIn->lpvBuffer != nullptr && buffersIn->dwBufferLength > 0) {
        DWORD written = 0;
        return InternetWriteFile(request, buffersIn->lpvBuffer, buffersIn->dwBufferLength, &written);
    }
    return TRUE;
}

BOOL InternetWriteFile(HINTERNET request, LPCVOID buffer, DWORD length, DWORD* written)
{
    // Cleared before any check, so a failed call reports 0 bytes.
    if (written != nullptr)
        *written = 0;
    std::shared_ptr<Transfer> transfer = SentTransfer(request);
    if (!transfer)
        return FALSE;
    if (buffer == nullptr && length != 0)
        return Fail(ERROR_INVALID_PARAMETER);
    DWORD error = 0;
    // Write blocks while the upload buffer is full, in asynchronous mode too. It succeeds for the
    // whole piece or fails, so the count is either the full length or 0.
    if (!transfer->Write(buffer, length, error))
        return Fail(error);
    if (written != nullptr)
        *written = length;
    return TRUE;
}

BOOL HttpEndRequest(HINTERNET request, LPINTERNET_BUFFERS buffersOut, DWORD flags, DWORD_PTR context)
{
    std::shared_ptr<Transfer> transfer = SentTransfer(request);
    if (!transfer)
        return FALSE;
    // Only a request begun with HttpSendRequestEx has an upload to end; one sent with
    // HttpSendRequest is refused as being in the wrong state.
    if (transfer->Spec().body != TransferSpec::Body::Streamed)
        return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    DWORD error = 0;
    return transfer->EndUpload(error) ? TRUE : Fail(error);
}

BOOL HttpQueryInfo(HINTERNET request, DWORD infoLevel, LPVOID buffer, DWORD* bufferLength, DWORD* index)
{
    auto handle = Get<RequestHandle>(request, Handle::Kind::Request);
    if (!handle)
        return FALSE;
    if (bufferLength == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    // The level combines an item number with modifier bits. They are separated here, because the
    // switches compare the bare number.
    const DWORD info = infoLevel & ~HTTP_QUERY_MODIFIER_FLAGS_MASK;
    const bool number = (infoLevel & HTTP_QUERY_FLAG_NUMBER) != 0;
    const DWORD nth = index != nullptr ? *index : 0;

    // For a custom query the buffer is input and output at once: it holds the header name on entry
    // and receives the value. The name is copied out first for that reason.
    std::string name = info == HTTP_QUERY_CUSTOM ? (buffer ? platform::ToBytes(static_cast<LPCTSTR>(buffer), CP_ACP)
                                                           : std::string())
                                                 : HeaderNameOf(info);
    std::string value;
    bool zeroSeparated = false;
    // Request headers can be queried before sending, as they come from the handle. The reply
    // branch needs a transfer whose head has arrived.
    if ((infoLevel & HTTP_QUERY_FLAG_REQUEST_HEADERS) != 0) {
        if (name.empty())
            return Fail(ERROR_HTTP_INVALID_QUERY_REQUEST);
        if (!FindField(RequestFields(handle->Headers()), name, nth, value))
            return Fail(ERROR_HTTP_HEADER_NOT_FOUND);
    } else {
        std::shared_ptr<Transfer> transfer = handle->Current();
        if (!transfer || !transfer->HeadReady())
            return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
        // Works on its own copy of the head, so no lock is held while the answer is searched for
        // and converted.
        const ReplyHead head = transfer->Head();
        switch (info) {
        case HTTP_QUERY_STATUS_CODE: value = std::to_string(head.status); break;
        case HTTP_QUERY_STATUS_TEXT: value = head.statusText; break;
        case HTTP_QUERY_VERSION: value = head.version; break;
        case HTTP_QUERY_RAW_HEADERS_CRLF: value = head.raw; break;
        case HTTP_QUERY_RAW_HEADERS:
            value = head.raw;
            zeroSeparated = true;
            break;
        default:
            if (name.empty())
                return Fail(ERROR_HTTP_INVALID_QUERY_REQUEST);
            if (!FindField(head.fields, name, nth, value))
                return Fail(ERROR_HTTP_HEADER_NOT_FOUND);
            break;
        }
    }
    const BOOL ok = number ? DeliverNumber(value, buffer, bufferLength)
                           : DeliverText(value, zeroSeparated, buffer, bufferLength);
    // The index moves on only after a delivered header value, so repeated calls walk through
    // several Set-Cookie fields. After a short buffer it stays, and the retry gets the same value.
    // Status line and raw queries leave it alone.
    if (ok && index != nullptr && !name.empty())
        ++*index;
    return ok;
}

BOOL InternetQueryDataAvailable(HINTERNET request, DWORD* available, DWORD flags, DWORD_PTR context)
{
    std::shared_ptr<RequestHandle> handle;
    std::shared_ptr<Transfer> transfer = SentTransfer(request, &handle);
    if (!transfer)
        return FALSE;
    if (available == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    DWORD error = 0;
    if (handle->Async()) {
        // When this is pending, the worker writes to the caller's variable later, so it must stay
        // valid until the completion has run.
        switch (transfer->AvailableAsync(available, CompletionFor(*handle, false), error)) {
        case Transfer::AsyncState::Done: return TRUE;
        case Transfer::AsyncState::Pending: return Fail(ERROR_IO_PENDING);
        case Transfer::AsyncState::Failed: return Fail(error);
        }
    }
    // Blocking path. The count is capped at the largest DWORD, since size_t may be wider.
    std::size_t count = 0;
    if (!transfer->Available(count, error))
        return Fail(error);
    *available = static_cast<DWORD>(std::min<std::size_t>(count, 0xFFFFFFFFu));
    return TRUE;
}

BOOL InternetReadFile(HINTERNET request, LPVOID buffer, DWORD toRead, DWORD* read)
{
    if (read != nullptr)
        *read = 0;
    std::shared_ptr<RequestHandle> handle;
    std::shared_ptr<Transfer> transfer = SentTransfer(request, &handle);
    if (!transfer)
        return FALSE;
    // The count pointer is required, while a null buffer is accepted for a read of 0 bytes.
    if (read == nullptr || (buffer == nullptr && toRead != 0))
        return Fail(ERROR_INVALID_PARAMETER);
    DWORD error = 0;
    if (handle->Async()) {
        // Done means that the data is in the buffer already and no completion follows for this
        // call. With Pending, the buffer and the count both have to outlive the call, as the
        // worker fills them before it runs the completion.
        switch (transfer->ReadAsync(buffer, toRead, read, CompletionFor(*handle, false), error)) {
        case Transfer::AsyncState::Done: return TRUE;
        case Transfer::AsyncState::Pending: return Fail(ERROR_IO_PENDING);
        case Transfer::AsyncState::Failed: return Fail(error);
        }
    }
    std::size_t got = 0;
    if (!transfer->Read(buffer, toRead, got, error))
        return Fail(error);
    *read = static_cast<DWORD>(got);
    return TRUE;
}

BOOL InternetSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength)
{
    std::shared_ptr<Handle> target;
    // A null handle stands for the defaults of the process and not for an error. A handle that is
    // given but not found is one.
    if (handle != nullptr) {
        target = FindHandle(handle);
        if (!target)
            return Fail(ERROR_INVALID_HANDLE);
    }
    // The context belongs to one handle and is as wide as a pointer, so it is handled ahead of the
    // DWORD options and has no default to set.
    if (option == INTERNET_OPTION_CONTEXT_VALUE) {
        if (!target)
            return Fail(ERROR_INVALID_HANDLE);
        if (buffer == nullptr || bufferLength < sizeof(DWORD_PTR))
            return Fail(ERROR_INTERNET_BAD_OPTION_LENGTH);
        DWORD_PTR context = 0;
        std::memcpy(&context, buffer, sizeof context);
        target->SetContext(context);
        return TRUE;
    }
    if (!IsKnownOption(option))
        return Fail(ERROR_INTERNET_INVALID_OPTION);
    if (buffer == nullptr || bufferLength < sizeof(DWORD))
        return Fail(ERROR_INTERNET_BAD_OPTION_LENGTH);
    DWORD value = 0;
    // Copied bytewise, so the caller's buffer needs no particular alignment. Extra bytes beyond a
    // DWORD are ignored.
    std::memcpy(&value, buffer, sizeof value);
    if (target)
        target->SetOption(option, value);
    else
        SetDefaultOption(option, value);
    return TRUE;
}

BOOL InternetQueryOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD* bufferLength)
{
    std::shared_ptr<Handle> target;
    if (handle != nullptr) {
        target = FindHandle(handle);
        if (!target)
            return Fail(ERROR_INVALID_HANDLE);
    }
    if (bufferLength == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    if (option == INTERNET_OPTION_CONTEXT_VALUE) {
        if (!target)
            return Fail(ERROR_INVALID_HANDLE);
        // A missing or short buffer gets the needed size back, so the caller can ask first and
        // then fetch. InternetSetOption reports a bad length instead.
        if (buffer == nullptr || *bufferLength < sizeof(DWORD_PTR)) {
            *bufferLength = sizeof(DWORD_PTR);
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        }
        const DWORD_PTR context = target->Context();
        std::memcpy(buffer, &context, sizeof context);
        *bufferLength = sizeof context;
        return TRUE;
    }
    if (!IsKnownOption(option))
        return Fail(ERROR_INTERNET_INVALID_OPTION);
    if (buffer == nullptr || *bufferLength < sizeof(DWORD)) {
        *bufferLength = sizeof(DWORD);
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    // Without a handle the default is read, matching where InternetSetOption stores a value given
    // without one.
    const DWORD value = target ? target->Option(option) : DefaultOption(option);
    std::memcpy(buffer, &value, sizeof value);
    *bufferLength = sizeof value;
    return TRUE;
}

BOOL InternetCloseHandle(HINTERNET handle)
{
    return CloseHandleTree(handle) ? TRUE : Fail(ERROR_INVALID_HANDLE);
}

INTERNET_STATUS_CALLBACK InternetSetStatusCallback(HINTERNET handle, INTERNET_STATUS_CALLBACK callback)
{
    // Looked up without a kind check, because sessions, connections and requests can all carry a
    // callback.
    std::shared_ptr<Handle> target = FindHandle(handle);
    if (!target) {
        SetLastError(ERROR_INVALID_HANDLE);
        // Failure has its own marker, since a null result can simply mean that no callback was
        // set.
        return INTERNET_INVALID_STATUS_CALLBACK;
    }
    // Steps already started keep the callback that CompletionFor captured; the new one serves
    // steps started from now on.
    return target->SetCallback(callback);
}
