/*
 * Drives the platform layer's WinINet-style calls against a real HTTP server on the loopback
 * interface. A test usually registers routes with a LoopbackServer, opens a session, gets a
 * request from a URL or through a connection, and compares status, headers, body and last error
 * with what the route sent or recorded. Local objects that route handlers refer to are declared
 * before the server, so they outlive its threads. Handles mostly sit in Owned objects, which close
 * in reverse order of creation. The asynchronous test at the end collects its results through
 * AsyncProbe's callback instead.
 */
#include "LoopbackServer.h"

#include <platform/LastError.h>
#include <platform/WinInet.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <string>
#include <thread>

using testing_net::ClosedPort;
using testing_net::LoopbackServer;

namespace {

// Copies one char to one char16_t without decoding, so it suits ASCII text only.
std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Closes the handle when the test leaves the scope.
struct Owned {
    HINTERNET h = nullptr;
    explicit Owned(HINTERNET handle) : h(handle) {}
    ~Owned()
    {
        if (h != nullptr)
            InternetCloseHandle(h);
    }
    // Two owners of one handle would close it twice, and a second close is an error.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    // Lets an Owned stand wherever a call takes a handle. Ownership stays here, so the handle must
    // not be closed by hand as well.
    operator HINTERNET() const { return h; }
};

// Reads until a successful read brings zero bytes, which marks the end of the body. A failed read
// is recorded as a test failure and the part read so far is returned. It fits synchronous handles
// only: on an asynchronous one a pending read also returns FALSE and would count as failed.
std::string ReadAll(HINTERNET request, DWORD chunk = 1000)
{
    std::string body;
    std::string buffer(chunk, '\0');
    for (;;) {
        DWORD read = 0;
        if (!InternetReadFile(request, buffer.data(), chunk, &read)) {
            ADD_FAILURE() << "read failed with " << GetLastError();
            break;
        }
        if (read == 0)
            break;
        // Appends by count, not as a zero-terminated string, so zero bytes inside the body
        // survive.
        body.append(buffer.data(), read);
    }
    return body;
}

// Asks for a header or status as a DWORD instead of text. On false the last error is left for the
// caller to examine, as the chunked reply without a length does.
bool QueryNumber(HINTERNET request, DWORD info, DWORD& value)
{
    DWORD length = sizeof value;
    return HttpQueryInfo(request, info | HTTP_QUERY_FLAG_NUMBER, &value, &length, nullptr) != FALSE;
}

// Goes direct, without a proxy, so the loopback addresses are reached whatever the machine's
// settings. The agent name given here is what the header test expects as User-Agent.
HINTERNET OpenSession(DWORD flags = 0) { return InternetOpen(u"net-test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, flags); }

struct StatusCase {
    const char* name;
    int status;
};

class StatusCodes : public ::testing::TestWithParam<StatusCase> {};

// An HTTP error is still a completed exchange: for 404 and 500 the open must return a handle too,
// with the status and the error page's body readable from it.
TEST_P(StatusCodes, ReplyStatusAndBodyComeThrough)
{
    const int status = GetParam().status;
    LoopbackServer server([&](httplib::Server& s, LoopbackServer&) {
        s.Get("/page", [&](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content("body of " + std::to_string(status), "text/plain");
        });
    });
    Owned session(OpenSession());
    Owned request(InternetOpenUrl(session, server.Url("/page").c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0));
    ASSERT_NE(request.h, nullptr) << GetLastError();
    DWORD code = 0;
    ASSERT_TRUE(QueryNumber(request, HTTP_QUERY_STATUS_CODE, code));
    EXPECT_EQ(code, static_cast<DWORD>(status));
    EXPECT_EQ(ReadAll(request), "body of " + std::to_string(status));
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusCodes,
                         ::testing::Values(StatusCase{"ok", 200}, StatusCase{"not_found", 404},
                                           StatusCase{"server_error", 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WinInet, ClosedPortFailsToConnect)
{
    Owned session(OpenSession());
    const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    // Clears the last error first, so the code checked below must come from this open and not from
    // an earlier call.
    SetLastError(0);
    EXPECT_EQ(InternetOpenUrl(session, Wide(url).c_str(), nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);
}

TEST(WinInet, SilentServerRunsIntoTheReceiveTimeout)
{
    LoopbackServer server([](httplib::Server& s, LoopbackServer&) {
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Far longer than the 200 ms receive timeout set below, so the client gives up before
            // any byte of the reply is sent.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
    });
    Owned session(OpenSession());
    DWORD timeout = 200;
    // Set on the session before the open, because InternetOpenUrl creates the request itself and
    // leaves no moment to set the option on it.
    ASSERT_TRUE(InternetSetOption(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout));
    EXPECT_EQ(InternetOpenUrl(session, server.Url("/slow").c_str(), nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_TIMEOUT);
}

TEST(WinInet, ContentLengthAsNumberAndText)
{
    LoopbackServer server([](httplib::Server& s, LoopbackServer&) {
        s.Get("/sized", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1234, 'x'), "text/plain");
        });
        s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            // A chunked reply carries no Content-Length, which gives the query below a header that
            // is really absent.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                sink.write("abc", 3);
                sink.done();
                return true;
            });
        });
    });
    Owned session(OpenSession());
    Owned sized(InternetOpenUrl(session, server.Url("/sized").c_str(), nullptr, 0, 0, 0));
    ASSERT_NE(sized.h, nullptr);
    DWORD length = 0;
    ASSERT_TRUE(QueryNumber(sized, HTTP_QUERY_CONTENT_LENGTH, length));
    EXPECT_EQ(length, 1234u);

    // Text form: a short buffer reports the size it needs, in bytes with the zero.
    DWORD bytes = 2;
    char16_t small[1];
    EXPECT_FALSE(HttpQueryInfo(sized, HTTP_QUERY_CONTENT_LENGTH, small, &bytes, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // "1234" needs four characters and the closing zero, so 5 * 2 = 10 bytes are asked for.
    EXPECT_EQ(bytes, 5 * sizeof(char16_t));
    char16_t text[16] = {};
    bytes = sizeof text;
    ASSERT_TRUE(HttpQueryInfo(sized, HTTP_QUERY_CONTENT_LENGTH, text, &bytes, nullptr));
    EXPECT_EQ(std::u16string(text), u"1234");
    // On success the count leaves the zero out: 8 bytes, against the 10 demanded when the buffer
    // was too small.
    EXPECT_EQ(bytes, 4 * sizeof(char16_t));

    Owned chunked(InternetOpenUrl(session, server.Url("/chunked").c_str(), nullptr, 0, 0, 0));
    ASSERT_NE(chunked.h, nullptr);
    EXPECT_FALSE(QueryNumber(chunked, HTTP_QUERY_CONTENT_LENGTH, length));
    EXPECT_EQ(GetLastError(), ERROR_HTTP_HEADER_NOT_FOUND);
    EXPECT_EQ(ReadAll(chunked), "abc");
}

TEST(WinInet, RequestHeadersAreSentAsAdded)
{
    LoopbackServer server([](httplib::Server& s, LoopbackServer& self) {
        s.Get("/h", [&self](const httplib::Request& req, httplib::Response& res) {
            // Recorded before the reply is built, so once the client has the reply, Seen() already
            // holds this request.
            self.Remember(req);
            res.set_content("ok", "text/plain");
        });
    });
    Owned session(OpenSession());
    Owned connection(InternetConnect(session, u"127.0.0.1", static_cast<INTERNET_PORT>(server.Port()), nullptr,
                                     nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    Owned request(HttpOpenRequest(connection, u"GET", u"/h", nullptr, nullptr, nullptr, INTERNET_FLAG_NO_COOKIES, 0));
    ASSERT_NE(request.h, nullptr);
    // A length of -1 means the text is zero-terminated and is measured by the call. The block
    // mixes a bare line feed with CR LF and ends in an empty line, and both headers must still
    // come out separate.
    ASSERT_TRUE(HttpAddRequestHeaders(request, u"Accept-Language: zh-cn\nCookie: nbaccount=k1\r\n\r\n",
                                      static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD_IF_NEW));
    // Add-if-new leaves a header that is there already alone.
    EXPECT_FALSE(HttpAddRequestHeaders(request, u"Cookie: other=2\r\n", static_cast<DWORD>(-1),
                                       HTTP_ADDREQ_FLAG_ADD_IF_NEW));
    EXPECT_EQ(GetLastError(), ERROR_HTTP_HEADER_ALREADY_EXISTS);
    char16_t value[64] = {};
    DWORD bytes = sizeof value;
    // Reads the header back from the request before it is sent. Without the request-headers flag
    // the query would concern the server's reply.
    ASSERT_TRUE(HttpQueryInfo(request, HTTP_QUERY_COOKIE | HTTP_QUERY_FLAG_REQUEST_HEADERS, value, &bytes, nullptr));
    EXPECT_EQ(std::u16string(value), u"nbaccount=k1");

    // Headers given to the send join those added earlier, so the server must see both sets.
    ASSERT_TRUE(HttpSendRequest(request, u"X-Extra: 1\r\n", static_cast<DWORD>(-1), nullptr, 0));
    const auto seen = server.Seen();
    EXPECT_EQ(seen.Header("Cookie"), "nbaccount=k1");
    EXPECT_EQ(seen.Header("Accept-Language"), "zh-cn");
    EXPECT_EQ(seen.Header("X-Extra"), "1");
    EXPECT_EQ(seen.Header("User-Agent"), "net-test");
    // Header() returns a single match, so the count is what shows that the refused cookie did not
    // travel as a second header.
    EXPECT_EQ(seen.headers.count("Cookie"), 1u);
}

TEST(WinInet, PostBodyBytesArriveUnchanged)
{
    LoopbackServer server([](httplib::Server& s, LoopbackServer& self) {
        s.Post("/p", [&self](const httplib::Request& req, httplib::Response& res) {
            self.Remember(req);
            res.set_content("got " + std::to_string(req.body.size()), "text/plain");
        });
    });
    Owned session(OpenSession());
    Owned connection(InternetConnect(session, u"127.0.0.1", static_cast<INTERNET_PORT>(server.Port()), nullptr,
                                     nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    // The explicit length is needed because the text holds zero bytes: built from the literal
    // alone, the string would stop after "a". The eight bytes are a, 0, b, CR, LF, 0xFF, 0xFE and
    // 0.
    const std::string body("a\0b\r\n\xff\xfe\0", 8);
    {
        Owned request(HttpOpenRequest(connection, u"POST", u"/p", nullptr, nullptr, nullptr, 0, 0));
        ASSERT_TRUE(HttpSendRequest(request, nullptr, 0, const_cast<char*>(body.data()),
                                    static_cast<DWORD>(body.size())));
        EXPECT_EQ(ReadAll(request), "got 8");
        EXPECT_EQ(server.Seen().body, body);
        // No content type of its own: the caller's headers decide.
        EXPECT_FALSE(server.Seen().Has("Content-Type"));
    }
    {
        Owned request(HttpOpenRequest(connection, u"POST", u"/p", nullptr, nullptr, nullptr, 0, 0));
        // A POST without a body must still announce a length of zero, rather than leave the header
        // out.
        ASSERT_TRUE(HttpSendRequest(request, nullptr, 0, nullptr, 0));
        EXPECT_EQ(ReadAll(request), "got 0");
        EXPECT_EQ(server.Seen().Header("Content-Length"), "0");
    }
}

TEST(WinInet, StreamedUploadSendsWhatWasAnnounced)
{
    LoopbackServer server([](httplib::Server& s, LoopbackServer& self) {
        s.Post("/up", [&self](const httplib::Request& req, httplib::Response& res) {
            self.Remember(req);
            res.set_content("stored", "text/plain");
        });
    });
    Owned session(OpenSession());
    Owned connection(InternetConnect(session, u"127.0.0.1", static_cast<INTERNET_PORT>(server.Port()), nullptr,
                                     nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    // More than the layer buffers, so the writer is held back while curl sends.
    std::string payload(700 * 1024, '\0');
    // The pattern repeats every 251 bytes, and 32768 is no multiple of 251, so a block that is
    // lost, repeated or swapped changes the content and not just the size.
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 7 % 251);

    Owned request(HttpOpenRequest(connection, u"POST", u"/up", nullptr, nullptr, nullptr, 0, 0));
    INTERNET_BUFFERS buffers;
    // Announces the size of the whole upload in advance. The writes below must add up to exactly
    // this number before HttpEndRequest accepts the request.
    buffers.dwBufferTotal = static_cast<DWORD>(payload.size());
    ASSERT_TRUE(HttpSendRequestEx(request, &buffers, nullptr, HSR_INITIATE, 0));
    // 716800 bytes in blocks of 32768 make 21 full writes and a last one of 28672, which is why
    // the size is capped with min.
    for (std::size_t at = 0; at < payload.size(); at += 32768) {
        DWORD written = 0;
        const DWORD n = static_cast<DWORD>(std::min<std::size_t>(32768, payload.size() - at));
        ASSERT_TRUE(InternetWriteFile(request, payload.data() + at, n, &written));
        EXPECT_EQ(written, n);
    }
    DWORD written = 0;
    // The announced bytes are used up, so a single further byte is refused. The refusal must not
    // spoil the request, as HttpEndRequest still has to succeed next.
    EXPECT_FALSE(InternetWriteFile(request, "x", 1, &written)) << "more than announced";
    ASSERT_TRUE(HttpEndRequest(request, nullptr, 0, 0));
    DWORD code = 0;
    ASSERT_TRUE(QueryNumber(request, HTTP_QUERY_STATUS_CODE, code));
    EXPECT_EQ(code, 200u);
    EXPECT_EQ(ReadAll(request), "stored");
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print both 700 KB strings.
    EXPECT_TRUE(server.Seen().body == payload);

    Owned shortRequest(HttpOpenRequest(connection, u"POST", u"/up", nullptr, nullptr, nullptr, 0, 0));
    ASSERT_TRUE(HttpSendRequestEx(shortRequest, &buffers, nullptr, HSR_INITIATE, 0));
    // Writes 10 of the 716800 announced bytes, so ending the request has to fail instead of
    // passing off a partial upload as complete.
    ASSERT_TRUE(InternetWriteFile(shortRequest, payload.data(), 10, &written));
    EXPECT_FALSE(HttpEndRequest(shortRequest, nullptr, 0, 0)) << "fewer than announced";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(WinInet, LargeReplyStreamsThroughInPieces)
{
    // The 17 extra bytes keep the size from being a multiple of the 16384-byte reads: 192 full
    // blocks are followed by a short one, which covers the partial read at the end.
    std::string big(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i % 253);
    LoopbackServer server([&](httplib::Server& s, LoopbackServer&) {
        s.Get("/big", [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "application/zip"); });
        s.Get("/small", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1025, 's'), "text/plain");
        });
    });
    Owned session(OpenSession());
    Owned small(InternetOpenUrl(session, server.Url("/small").c_str(), nullptr, 0, 0, 0));
    DWORD available = 0;
    ASSERT_TRUE(InternetQueryDataAvailable(small, &available, 0, 0));
    EXPECT_EQ(available, 1025u) << "a small reply is reported whole";

    Owned request(InternetOpenUrl(session, server.Url("/big").c_str(), nullptr, 0, 0, 0));
    ASSERT_NE(request.h, nullptr);
    const std::string got = ReadAll(request, 16384);
    EXPECT_EQ(got.size(), big.size());
    EXPECT_TRUE(got == big);
    // Starts at 1 so that the zero expected below must have been written by the call. ReadAll has
    // already met the end, and reading again has to succeed with nothing rather than fail.
    DWORD read = 1;
    char byte = 0;
    EXPECT_TRUE(InternetReadFile(request, &byte, 1, &read));
    EXPECT_EQ(read, 0u) << "the end stays the end";
}

TEST(WinInet, RedirectIsFollowedUnlessForbidden)
{
    LoopbackServer server([](httplib::Server& s, LoopbackServer&) {
        s.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
        s.Get("/new", [](const httplib::Request&, httplib::Response& res) { res.set_content("moved", "text/plain"); });
    });
    Owned session(OpenSession());
    Owned followed(InternetOpenUrl(session, server.Url("/old").c_str(), nullptr, 0, 0, 0));
    DWORD code = 0;
    ASSERT_TRUE(QueryNumber(followed, HTTP_QUERY_STATUS_CODE, code));
    EXPECT_EQ(code, 200u);
    EXPECT_EQ(ReadAll(followed), "moved");

    // With the flag the handle belongs to the first reply, so the redirect's own 302 shows instead
    // of the 200 of its target.
    Owned kept(InternetOpenUrl(session, server.Url("/old").c_str(), nullptr, 0, INTERNET_FLAG_NO_AUTO_REDIRECT, 0));
    ASSERT_TRUE(QueryNumber(kept, HTTP_QUERY_STATUS_CODE, code));
    EXPECT_EQ(code, 302u);
}

TEST(WinInet, ClosingUnblocksAReaderAndRefusesTheHandleAfterwards)
{
    std::mutex mutex;
    std::condition_variable cv;
    bool release = false;
    LoopbackServer server([&](httplib::Server& s, LoopbackServer&) {
        s.Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
                // The offset counts the bytes sent so far. The first call sends five bytes, and
                // the next one arrives with offset 5 and stalls, leaving the reply open with no
                // more data.
                if (offset == 0)
                    return sink.write("first", 5);
                std::unique_lock lock(mutex);
                // The time limit lets the handler end even if the test stops before setting the
                // flag; otherwise the server's destructor could wait for it forever.
                cv.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
                sink.done();
                return true;
            });
        });
    });
    Owned session(OpenSession());
    // A plain handle instead of an Owned, because the test closes it itself and checks that a
    // second close fails.
    HINTERNET request = InternetOpenUrl(session, server.Url("/stall").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(request, nullptr);
    BOOL readResult = TRUE;
    DWORD readError = 0;
    std::thread reader([&] {
        char buffer[64];
        DWORD read = 0;
        readResult = InternetReadFile(request, buffer, sizeof buffer, &read);  // waits for 64 bytes
        // The last error belongs to the calling thread, so it has to be fetched here; the main
        // thread would see its own.
        readError = GetLastError();
    });
    // Gives the reader time to enter the read, but cannot guarantee it, so two error codes are
    // accepted below.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(InternetCloseHandle(request));
    // The join comes before the server is released, so it is the close that ends the read and not
    // new data. It also makes the reader's two results readable here without a lock.
    reader.join();
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    cv.notify_all();
    EXPECT_FALSE(readResult);
    // Cancelled while waiting, or refused when the close came first.
    EXPECT_TRUE(readError == ERROR_INTERNET_OPERATION_CANCELLED || readError == ERROR_INVALID_HANDLE) << readError;
    EXPECT_FALSE(InternetCloseHandle(request));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(WinInet, OptionsAreInheritedAndChecked)
{
    Owned session(OpenSession());
    DWORD value = 3000;
    ASSERT_TRUE(InternetSetOption(session, INTERNET_OPTION_CONNECT_TIMEOUT, &value, sizeof value));
    // Nothing has to listen on port 80, since the handle is used only to read an option back and
    // to serve as a handle of the wrong kind. It is opened after the option was set, so it can
    // take over the session's 3000.
    Owned connection(InternetConnect(session, u"127.0.0.1", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    DWORD got = 0;
    DWORD length = sizeof got;
    ASSERT_TRUE(InternetQueryOption(connection, INTERNET_OPTION_CONNECT_TIMEOUT, &got, &length));
    EXPECT_EQ(got, 3000u);

    EXPECT_FALSE(InternetSetOption(session, 9999, &value, sizeof value));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_INVALID_OPTION);
    // Two bytes are too few for a DWORD option, which needs four.
    EXPECT_FALSE(InternetSetOption(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &value, 2));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_BAD_OPTION_LENGTH);
    // A made-up number instead of a handle from an open call must be reported as invalid, not
    // followed as a pointer.
    EXPECT_FALSE(InternetSetOption(reinterpret_cast<HINTERNET>(0x7), INTERNET_OPTION_RECEIVE_TIMEOUT, &value,
                                   sizeof value));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // The handle is valid but of the wrong kind: a connection can be opened from a session, not
    // from another connection. That earns a different error from the invalid handle above.
    EXPECT_EQ(InternetConnect(connection, u"x", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
}

TEST(WinInet, ConnectionCheckMakesARealConnection)
{
    // No routes are needed, because the server counts a connection when it is accepted, before any
    // request is parsed.
    LoopbackServer server([](httplib::Server&, LoopbackServer&) {});
    EXPECT_TRUE(InternetCheckConnection(server.Url("/").c_str(), FLAG_ICC_FORCE_CONNECTION, 0));
    // The server may take a moment to accept what the check opened and closed.
    for (int i = 0; i < 200 && server.Connections() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(server.Connections(), 1);
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort());
    EXPECT_FALSE(InternetCheckConnection(Wide(closed).c_str(), FLAG_ICC_FORCE_CONNECTION, 0));
    EXPECT_FALSE(InternetCheckConnection(u"not a url", FLAG_ICC_FORCE_CONNECTION, 0));

    DWORD flags = 0xFFFF;
    // The answer depends on the machine, so only its consistency is tested: flags must be nonzero
    // exactly when connected. The nonzero start value shows that the call clears them when there
    // is no connection.
    const BOOL connected = InternetGetConnectedState(&flags, 0);
    EXPECT_EQ(connected != FALSE, flags != 0);
}

// The asynchronous mode: the callback runs on the worker and the caller waits for it.
struct AsyncProbe {
    // Guards the fields below, which the callback writes on a worker thread while the test waits.
    std::mutex mutex;
    std::condition_variable cv;
    HINTERNET created = nullptr;
    // A running total since the probe was made, never reset, so a completion that arrives before
    // the wait begins is not missed.
    int completions = 0;
    DWORD_PTR lastResult = 0;
    DWORD lastError = 0;
    std::thread::id createdOn;

    static void CALLBACK Callback(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info, DWORD)
    {
        // The context is the probe's own address, handed over with the open, so the probe has to
        // outlive the request.
        auto* self = reinterpret_cast<AsyncProbe*>(context);
        const auto* result = static_cast<const INTERNET_ASYNC_RESULT*>(info);
        std::lock_guard lock(self->mutex);
        if (status == INTERNET_STATUS_HANDLE_CREATED) {
            // The result field changes meaning with the status: here it carries the new handle,
            // while for a completed read it carries TRUE.
            self->created = reinterpret_cast<HINTERNET>(result->dwResult);
            self->createdOn = std::this_thread::get_id();
        } else if (status == INTERNET_STATUS_REQUEST_COMPLETE) {
            ++self->completions;
            self->lastResult = result->dwResult;
            self->lastError = result->dwError;
        }
        self->cv.notify_all();
    }
    // Waits until the total reaches n, not for n further completions, and returns false after 10
    // seconds. Callers therefore raise their expected number by one for each pending call.
    bool WaitCompletions(int n)
    {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(10), [&] { return completions >= n; });
    }
};

TEST(WinInet, AsyncOpenAndReadReportThroughTheCallback)
{
    std::mutex gate;
    std::condition_variable gateCv;
    bool open = false;
    LoopbackServer server([&](httplib::Server& s, LoopbackServer&) {
        s.Get("/a", [&](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
                if (offset == 0)
                    return sink.write("head-", 5);
                std::unique_lock lock(gate);
                gateCv.wait_for(lock, std::chrono::seconds(5), [&] { return open; });
                sink.write("tail", 4);
                sink.done();
                return true;
            });
        });
    });
    Owned session(OpenSession(INTERNET_FLAG_ASYNC));
    AsyncProbe probe;
    // Returns the callback that was set before, which for a new session is none.
    EXPECT_EQ(InternetSetStatusCallback(session, &AsyncProbe::Callback), nullptr);
    SetLastError(0);
    EXPECT_EQ(InternetOpenUrl(session, server.Url("/a").c_str(), u"Accept: */*\r\n\r\n", static_cast<DWORD>(-1), 0,
                              reinterpret_cast<DWORD_PTR>(&probe)),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
    ASSERT_NE(probe.created, nullptr) << "the handle is announced before the open returns";
    // Declared after the probe, so the request is closed before the probe that its callbacks write
    // to is destroyed.
    Owned request(probe.created);
    ASSERT_TRUE(probe.WaitCompletions(1));
    EXPECT_EQ(probe.lastResult, reinterpret_cast<DWORD_PTR>(probe.created));
    EXPECT_EQ(probe.lastError, 0u);

    char buffer[64] = {};
    DWORD read = 0;
    // Starts at 1 for the completed open. It grows only when a read is pending, since a read
    // served at once is not expected to report a completion.
    int expected = 1;
    std::string body;
    // What is buffered comes at once; otherwise the read completes through the callback.
    while (body.size() < 5) {
        if (!InternetReadFile(request, buffer, sizeof buffer, &read)) {
            ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
            // A pending read fills buffer and read later, from the worker. Neither may be touched
            // or go out of scope until this wait has succeeded.
            ASSERT_TRUE(probe.WaitCompletions(++expected));
        }
        body.append(buffer, read);
    }
    EXPECT_EQ(body, "head-");
    // "head-" has been consumed and the server waits at the gate, so this read cannot finish at
    // once. The gate is opened only after the pending state is confirmed, which fixes the order of
    // events.
    EXPECT_FALSE(InternetReadFile(request, buffer, sizeof buffer, &read)) << "the server holds the rest back";
    EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
    {
        std::lock_guard lock(gate);
        open = true;
    }
    gateCv.notify_all();
    ASSERT_TRUE(probe.WaitCompletions(++expected));
    EXPECT_EQ(probe.lastResult, static_cast<DWORD_PTR>(TRUE));
    EXPECT_EQ(std::string(buffer, read), "tail");
}

} // namespace
