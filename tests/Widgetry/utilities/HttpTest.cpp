/*
 * Sends the HTTP calls of CVantorWTS to a LoopbackServer and checks both ends: what the route
 * received and what the caller got back. A test picks a route table, SessionRoutes for posts to a
 * host and port or FetchRoutes for whole-URL fetches, and each route forces one kind of reply.
 * Only the /form route remembers its request, so checks through Seen() must follow a post to it.
 * Connection failures are provoked with ClosedPort(). The header block, loopback URL and HTML
 * value tests use no server.
 */
#include "../../platform/net/LoopbackServer.h"

#include "HttpSupport.h"

#include <Widgetry/VantorWTS.h>

#include <platform/CodePage.h>
#include <platform/WinInet.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

using testing_net::ClosedPort;
using testing_net::LoopbackServer;

namespace {

const std::string kUtf8Reply = "ok \xe4\xb8\xad\xe6\x96\x87";  // "ok 中文"
// These bytes are not valid UTF-8, so a fetch that ignored its code page flag could not produce
// the expected text.
const std::string kGbkReply = "\xd6\xd0\xce\xc4";              // "中文" in code page 936

// The routes the session-based requests are sent to.
void SessionRoutes(httplib::Server& s, LoopbackServer& self)
{
    s.Post("/form", [&self](const httplib::Request& req, httplib::Response& res) {
        self.Remember(req);
        res.set_content(kUtf8Reply, "text/plain");
    });
    s.Post("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("nope", "text/plain");
    });
    // The number in the path is the reply length, so a test can sit right on a size limit:
    // /sized/262145 returns 262145 bytes.
    s.Post("/sized/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1]), 'r'), "text/plain");
    });
    s.Post("/zero", [](const httplib::Request&, httplib::Response& res) {
        // The explicit 7 keeps the zero byte and "def" in the reply; without it the string would
        // end after "abc".
        res.set_content(std::string("abc\0def", 7), "text/plain");
    });
}

// The body bytes as the callers place them: in the storage of a wide string.
CString BytesInStorage(const std::string& bytes)
{
    // Bytes are packed two to a char16_t, with an odd count rounded up: 15 bytes take 8 units,
    // which is 16 bytes. The string's length therefore cannot tell the real byte count, and
    // callers must pass that separately.
    CString body;
    char16_t* storage = body.GetBuffer(static_cast<int>(bytes.size() / 2 + 1));
    std::memcpy(storage, bytes.data(), bytes.size());
    body.ReleaseBufferSetLength(static_cast<int>((bytes.size() + 1) / 2));
    return body;
}

std::string Inflate(const std::string& packed)
{
    // Room for 65536 unpacked bytes. A larger or damaged stream makes uncompress fail, and the
    // marker text returned then shows up in the failed comparison.
    std::string out(1 << 16, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size()))
        != Z_OK)
        return "<not a zlib stream>";
    // uncompress has replaced size with the number of bytes it wrote, so this drops the unused
    // tail.
    out.resize(size);
    return out;
}

TEST(HttpSession, PostSendsTheBytesAndTheHeaderBlock)
{
    LoopbackServer server(SessionRoutes);
    CVantorWTS wts;
    // The length of 15 carries the zero byte between a and b into the form. Finding it again in
    // the received body shows that the byte count, not a terminator, decides how much is sent.
    const std::string form("guid=1&text=a\0b", 15);
    CString reply = u"before";
    ASSERT_EQ(wts.PostRequestAndGetResponse(u"127.0.0.1", u"/form", BytesInStorage(form),
                                            static_cast<int>(form.size()), reply, 0, server.Port()),
              1);
    EXPECT_EQ(reply, u"ok 中文");
    const auto seen = server.Seen();
    EXPECT_EQ(seen.body, form);
    EXPECT_EQ(seen.Header("Accept-Language"), "zh-cn,en-us;q=0.5");
    EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(seen.Header("Proxy-Connection"), "Keep-Alive");
    EXPECT_FALSE(seen.Has("Cookie"));
}

TEST(HttpSession, FailuresKeepTheReplyAsTheCallerPassedIt)
{
    LoopbackServer server(SessionRoutes);
    CVantorWTS wts;
    struct Case {
        const char* name;
        const char16_t* object;
        int port;
    };
    // Covers an HTTP error status, replies too long for the buffer and a refused connection. A
    // reply of 262145 bytes has to fail as a whole; it is not cut to 262144.
    const Case cases[] = {
        {"status_404", u"/missing", server.Port()},
        {"longer_than_the_reply_buffer", u"/sized/300000", server.Port()},
        {"one_byte_over_the_reply_buffer", u"/sized/262145", server.Port()},
        {"nothing_listening", u"/form", ClosedPort()},
    };
    for (const Case& c : cases) {
        // Set afresh for each case, so a reply changed by one failure cannot affect the next
        // check.
        CString reply = u"kept";
        EXPECT_EQ(wts.PostRequestAndGetResponse(u"127.0.0.1", c.object, CString(), 0, reply, 0, c.port), 0) << c.name;
        EXPECT_EQ(reply, u"kept") << c.name;
    }
}

TEST(HttpSession, ReplyFillingTheBufferExactlyIsKeptAndAZeroByteEndsIt)
{
    LoopbackServer server(SessionRoutes);
    CVantorWTS wts;
    CString reply;
    // 262144 bytes is the largest reply accepted; one more is a failure in the test above.
    ASSERT_EQ(wts.PostRequestAndGetResponse(u"127.0.0.1", u"/sized/262144", CString(), 0, reply, 0, server.Port()), 1);
    EXPECT_EQ(reply.GetLength(), 262144);
    ASSERT_EQ(wts.PostRequestAndGetResponse(u"127.0.0.1", u"/zero", CString(), 0, reply, 0, server.Port()), 1);
    // Seven bytes arrive but the text stops at the first zero. The same variable held 262144
    // characters before, so this also shows that the old reply is replaced, not appended to.
    EXPECT_EQ(reply, u"abc");
}

TEST(HttpSession, Utf8PostIsCompressedUnlessPlain)
{
    LoopbackServer server(SessionRoutes);
    CVantorWTS wts;
    // The two Chinese characters take six bytes in UTF-8, so a length counted in characters would
    // cut the body short.
    const CString text = u"{\"cmd\": \"sys.ping\", \"name\": \"门市\"}";
    const std::string utf8 = platform::WideToUtf8(text.str());

    CString reply;
    // The last argument selects the form of the body: 0 sends a zlib stream, 1 sends the UTF-8
    // text as it is.
    ASSERT_EQ(wts.PostRequestAndGetResponseUtf8(u"127.0.0.1", u"/form", text, 0, reply, 0, server.Port(), 0), 1);
    auto seen = server.Seen();
    ASSERT_FALSE(seen.body.empty());
    EXPECT_EQ(static_cast<unsigned char>(seen.body[0]), 0x78) << "a zlib stream";
    EXPECT_EQ(Inflate(seen.body), utf8);
    EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded; charset=UTF-8");

    ASSERT_EQ(wts.PostRequestAndGetResponseUtf8(u"127.0.0.1", u"/form", text, 0, reply, 0, server.Port(), 1), 1);
    EXPECT_EQ(server.Seen().body, utf8);
    EXPECT_EQ(reply, u"ok 中文");
}

TEST(HttpSession, SecureRequestGoesToTheGivenPort)
{
    // A plain server cannot answer the TLS handshake; it only shows where the request went.
    LoopbackServer server(SessionRoutes);
    CVantorWTS wts;
    CString reply = u"kept";
    EXPECT_EQ(wts.PostRequestAndGetResponse(u"127.0.0.1", u"/form", CString(), 0, reply, 1, server.Port()), 0);
    EXPECT_EQ(reply, u"kept");
    // The server may count the connection only after the call has returned, so this polls for up
    // to 200 times 10 ms, about two seconds.
    for (int i = 0; i < 200 && server.Connections() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(server.Connections(), 1);
}

TEST(HttpSession, CookieLineOnlyForACookie)
{
    using widgetry::http::RequestHeaderBlock;
    // Each header line ends in a bare \n, and one \r\n closes the block. A cookie line has to go
    // between the two, as the second check shows.
    const CString fixed = u"Accept-Language: zh-cn,en-us;q=0.5\n"
                          u"Content-Type: application/x-www-form-urlencoded; charset=UTF-8\n"
                          u"Proxy-Connection: Keep-Alive\n";
    EXPECT_EQ(RequestHeaderBlock(CString()), fixed + u"\r\n");
    EXPECT_EQ(RequestHeaderBlock(u"nbaccount=k1"), fixed + u"Cookie: nbaccount=k1\n\r\n");
}

// The whole-URL fetches look at the connected state first; without a network
// they would probe the public site, but a loopback URL needs no network.
class UrlFetch : public ::testing::Test {};

TEST(HttpSession, OnlyThisMachinesUrlsAreLoopback)
{
    struct Case {
        const char16_t* url;
        bool loopback;
    };
    const Case cases[] = {
        {u"http://127.0.0.1:8080/x", true},
        {u"http://127.1.2.3/", true},
        {u"https://LocalHost/path?q=1", true},
        {u"http://[::1]:99/", true},
        {u"http://user:pw@127.0.0.1/", true},
        {u"http://localhost", true},
        {u"http://www.example.com/", false},
        {u"http://127.0.0.1.example.com/", false},
        {u"http://localhost.example.com/", false},
        {u"http://128.0.0.1/", false},
        {u"http://127.0.0/", false},
        {u"http://127..0.1/", false},
        {u"http://[::2]/", false},
        {u"http://[::1/", false},
        {u"http://example.com/?next=http://127.0.0.1/", false},
        {u"http://127.0.0.1@example.com/", false},
        {u"127.0.0.1", false},  // no scheme: not a URL
        {u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(widgetry::http::LoopbackUrl(c.url), c.loopback) << platform::WideToUtf8(c.url);
}

void FetchRoutes(httplib::Server& s, LoopbackServer&)
{
    s.Get("/utf8", [](const httplib::Request&, httplib::Response& res) { res.set_content(kUtf8Reply, "text/plain"); });
    s.Get("/gbk", [](const httplib::Request&, httplib::Response& res) { res.set_content(kGbkReply, "text/plain"); });
    s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    s.Get("/over", [](const httplib::Request&, httplib::Response& res) {
        // Announces 5 bytes and sends 10.
        res.set_content_provider(5, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("0123456789", 10);
            return true;
        });
    });
    s.Get("/unsized", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            // The offset counts the bytes already sent, so pieces go out at 0, 10000, 20000 and
            // 30000, and the reply ends at 40000 bytes. Being chunked, it carries no
            // Content-Length.
            if (offset >= 40000) {
                sink.done();
                return true;
            }
            const std::string piece(10000, 'u');
            return sink.write(piece.data(), piece.size());
        });
    });
}

TEST_F(UrlFetch, SynchronousFetchDecodesByTheCodePageFlag)
{
    LoopbackServer server(FetchRoutes);
    CVantorWTS wts;
    EXPECT_EQ(wts.HttpPostAndRespone(server.Url("/utf8").c_str(), 0), u"ok 中文");
    EXPECT_EQ(wts.HttpPostAndRespone(server.Url("/gbk").c_str(), 1), u"中文");
    // An empty body is a valid result here, distinct from "Error"; the asynchronous fetch reports
    // "Error" for the same route.
    EXPECT_EQ(wts.HttpPostAndRespone(server.Url("/empty").c_str(), 0), u"");
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    EXPECT_EQ(wts.HttpPostAndRespone(CString(closed.c_str()), 0), u"Error");
}

TEST_F(UrlFetch, AsynchronousFetchReadsNoMoreThanItWasPromised)
{
    LoopbackServer server(FetchRoutes);
    struct Case {
        const char* name;
        const char* path;
        int codePage;
        CString expected;
    };
    // With a Content-Length the fetch stops at that count, so /over yields 01234 out of ten bytes.
    // Without one it returns the first 32768 of the 40000 bytes.
    const Case cases[] = {
        {"utf8_body", "/utf8", 0, u"ok 中文"},
        {"ansi_body", "/gbk", 1, u"中文"},
        {"content_length_zero", "/empty", 0, u"Error"},
        {"more_than_content_length", "/over", 0, u"01234"},
        {"no_content_length", "/unsized", 0, CString(std::u16string(32768, u'u'))},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps request state from carrying over; reuse is checked
        // separately below.
        CVantorWTS wts;
        EXPECT_EQ(wts.HttpPostAndResponeAsync(server.Url(c.path).c_str(), c.codePage, 5000), c.expected) << c.name;
        // The request handle must be null again once the call returns, whether the fetch gave text
        // or "Error".
        EXPECT_EQ(wts.m_hRequest, nullptr) << c.name;
    }
    // One object, one fetch after another.
    CVantorWTS wts;
    // The order matters: a normal fetch, one with surplus bytes, then a refused connection, so
    // each must be unaffected by what the previous one left in the object.
    EXPECT_EQ(wts.HttpPostAndResponeAsync(server.Url("/utf8").c_str(), 0, 5000), u"ok 中文");
    EXPECT_EQ(wts.HttpPostAndResponeAsync(server.Url("/over").c_str(), 0, 5000), u"01234");
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    EXPECT_EQ(wts.HttpPostAndResponeAsync(CString(closed.c_str()), 0, 2000), u"Error");
    EXPECT_EQ(wts.m_hRequest, nullptr);
}

TEST(HtmlValue, PicksTheQuotedTextAfterKeyAfterAnchor)
{
    struct Case {
        const char* name;
        const char16_t* html;
        const char16_t* anchor;
        CString expected;
    };
    // The search finds the anchor, then the key after it, and takes the text up to the next quote.
    // In the second case the earlier "no" is passed over and "yes" is returned. A missing anchor,
    // key or closing quote gives an empty string, the same result as an empty value.
    const Case cases[] = {
        {"hidden_field", u"<input name=\"token\" VALUE=\"OK\">", u"token", u"OK"},
        {"first_key_after_anchor", u"VALUE=\"no\" <i name=\"token\" VALUE=\"yes\">", u"token", u"yes"},
        {"empty_value", u"<i name=\"token\" VALUE=\"\">", u"token", u""},
        {"anchor_missing", u"<i name=\"other\" VALUE=\"OK\">", u"token", u""},
        {"key_only_before_anchor", u"VALUE=\"OK\" token", u"token", u""},
        {"no_closing_quote", u"<i name=\"token\" VALUE=\"OK", u"token", u""},
    };
    CVantorWTS wts;
    for (const Case& c : cases)
        EXPECT_EQ(wts.GetHtmlValueByName(c.html, c.anchor, u"VALUE=\""), c.expected) << c.name;
}

} // namespace
