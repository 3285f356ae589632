#include "LoopbackServer.h"

#include <platform/InternetSession.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using testing_net::ClosedPort;
using testing_net::LoopbackServer;

namespace {

TEST(InternetSession, PostThroughConnectionAndRequest)
{
    LoopbackServer server([](httplib::Server& s, LoopbackServer& self) {
        s.Post("/tlxd", [&self](const httplib::Request& req, httplib::Response& res) {
            self.Remember(req);
            res.set_header("X-Reply", "yes");
            res.set_content("{\"rst\": 1}", "application/json");
        });
    });
    CInternetSession session(u"shop-agent");
    // Connection and request are owned by the test. Being declared after the session, they are
    // destroyed in reverse order: the request first, then the connection, then the session.
    std::unique_ptr<CHttpConnection> connection(
        session.GetHttpConnection(u"127.0.0.1", static_cast<INTERNET_PORT>(server.Port())));
    std::unique_ptr<CHttpFile> file(connection->OpenRequest(u"POST", u"/tlxd"));
    CString headers(u"Content-Type: application/json\r\n");
    char body[] = "{\"cmd\": \"sys.ping\"}";
    // sizeof counts the closing zero of the array, which is not part of the body, hence the minus
    // one.
    ASSERT_TRUE(file->SendRequest(headers, body, sizeof body - 1));

    DWORD status = 0;
    ASSERT_TRUE(file->QueryInfoStatusCode(status));
    EXPECT_EQ(status, 200u);
    DWORD length = 0;
    ASSERT_TRUE(file->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, length));
    // The reply {"rst": 1} is ten bytes long.
    EXPECT_EQ(length, 10u);
    char16_t name[32] = u"X-Reply";
    // The buffer works both ways: it brings the name of the wanted header and receives its value.
    // Its size is given in bytes, 64 here for 32 characters.
    DWORD bytes = sizeof name;
    ASSERT_TRUE(file->QueryInfo(HTTP_QUERY_CUSTOM, name, &bytes));
    EXPECT_EQ(std::u16string(name), u"yes");
    CString type;
    ASSERT_TRUE(file->QueryInfo(HTTP_QUERY_CONTENT_TYPE, type));
    EXPECT_EQ(type, u"application/json");

    char reply[64] = {};
    UINT total = 0;
    // Asks for at most 4 bytes at a time, so the reply has to be put together from several reads.
    // A read of 0 ends the loop.
    while (UINT n = file->Read(reply + total, 4))
        total += n;
    EXPECT_EQ(std::string(reply, total), "{\"rst\": 1}");

    const auto seen = server.Seen();
    EXPECT_EQ(seen.body, "{\"cmd\": \"sys.ping\"}");
    EXPECT_EQ(seen.Header("Content-Type"), "application/json");
    EXPECT_EQ(seen.Header("User-Agent"), "shop-agent");
}

TEST(InternetSession, FailuresThrowTheInternetException)
{
    CInternetSession session;
    const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x";
    try {
        // Copying the bytes one by one into UTF-16 is right just because the address is plain
        // ASCII.
        std::unique_ptr<CHttpFile> file(session.OpenURL(std::u16string(url.begin(), url.end()).c_str()));
        // FAIL leaves the test function by a return, not by an exception, so the handler below
        // does not catch it.
        FAIL() << "no exception";
    } catch (const CInternetException& e) {
        EXPECT_EQ(e.m_dwError, ERROR_INTERNET_CANNOT_CONNECT);
        // Filled with a visible character so that the closing zero must come from the call: of the
        // 4 places 3 are left for the text.
        char16_t text[4] = {u'#', u'#', u'#', u'#'};
        ASSERT_TRUE(e.GetErrorMessage(text, 4));
        EXPECT_EQ(text[3], u'\0') << "the text is cut to the buffer";
        EXPECT_FALSE(e.GetErrorMessage().IsEmpty());
    }
    // A scheme other than HTTP is refused with the same exception type.
    EXPECT_THROW(session.OpenURL(u"ftp://127.0.0.1/file"), CInternetException);
}

TEST(InternetSession, ReceiveTimeoutOfTheSessionAppliesToItsRequests)
{
    LoopbackServer server([](httplib::Server& s, LoopbackServer&) {
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
    });
    CInternetSession session;
    // Set on the session before the connection and the request exist, since it is through them
    // that it must take effect. The handler waits 1500 ms, far beyond these 200, so a slow machine
    // does not blur the result.
    ASSERT_TRUE(session.SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, 200));
    std::unique_ptr<CHttpConnection> connection(
        session.GetHttpConnection(u"127.0.0.1", static_cast<INTERNET_PORT>(server.Port())));
    std::unique_ptr<CHttpFile> file(connection->OpenRequest(HTTP_VERB_GET, u"/slow"));
    try {
        file->SendRequest();
        FAIL() << "no exception";
    } catch (const CInternetException& e) {
        EXPECT_EQ(e.m_dwError, ERROR_INTERNET_TIMEOUT);
    }
}

TEST(InternetSession, SecureRequestGoesToTheGivenPort)
{
    // A plain server cannot complete the handshake, but it sees the connection.
    LoopbackServer server([](httplib::Server&, LoopbackServer&) {});
    CInternetSession session;
    session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, 3000);
    std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(
        u"127.0.0.1", INTERNET_FLAG_SECURE, static_cast<INTERNET_PORT>(server.Port())));
    std::unique_ptr<CHttpFile> file(connection->OpenRequest(u"POST", u"/api", nullptr, 1, nullptr, nullptr,
                                                            INTERNET_FLAG_SECURE | INTERNET_FLAG_RELOAD));
    EXPECT_THROW(file->SendRequest(), CInternetException);
    // The exception alone would also come if the request had gone to another port where nobody
    // answers. The counted connection shows that it reached this one.
    EXPECT_GE(server.Connections(), 1);
}

TEST(InternetSession, ReadStringSplitsAtLineFeeds)
{
    // Must come back as one line of 5000 characters, neither cut nor split. It is declared before
    // the server, whose handler refers to it.
    const std::string longLine(5000, 'L');
    LoopbackServer server([&](httplib::Server& s, LoopbackServer&) {
        s.Get("/lines", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content("a\nb\r\n\n" + longLine + "\nlast", "text/plain");
        });
        s.Get("/trailing", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("one\n", "text/plain");
        });
        s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    });
    CInternetSession session;
    auto lines = [&](const char* path) {
        const std::u16string url = server.Url(path);
        std::unique_ptr<CHttpFile> file(session.OpenURL(url.c_str()));
        std::vector<std::string> out;
        CStringA line;
        // ReadString answers false when nothing is left, so an empty line, which answers true,
        // does not end the loop.
        while (file->ReadString(line))
            out.push_back(line.str());
        return out;
    };
    // A carriage return stays on its line; an empty line is a line.
    EXPECT_EQ(lines("/lines"), (std::vector<std::string>{"a", "b\r", "", longLine, "last"}));
    // A line feed at the end closes its line and does not begin another, empty one.
    EXPECT_EQ(lines("/trailing"), (std::vector<std::string>{"one"}));
    EXPECT_TRUE(lines("/empty").empty());

    // Read after ReadString continues where the line left off.
    std::unique_ptr<CHttpFile> file(session.OpenURL(server.Url("/lines").c_str()));
    CString first;
    ASSERT_TRUE(file->ReadString(first));
    EXPECT_EQ(first, u"a");
    char rest[4] = {};
    // The line feed after "a" was used up by ReadString, so the next three bytes are "b", CR and
    // LF, which Read passes on unchanged.
    EXPECT_EQ(file->Read(rest, 3), 3u);
    EXPECT_EQ(std::string(rest, 3), "b\r\n");
}

TEST(InternetSession, StreamedUploadThroughTheFile)
{
    LoopbackServer server([](httplib::Server& s, LoopbackServer& self) {
        s.Post("/file", [&self](const httplib::Request& req, httplib::Response& res) {
            self.Remember(req);
            res.set_content("000 ok", "text/plain");
        });
    });
    CInternetSession session;
    std::unique_ptr<CHttpConnection> connection(
        session.GetHttpConnection(u"127.0.0.1", static_cast<INTERNET_PORT>(server.Port())));
    std::unique_ptr<CHttpFile> file(connection->OpenRequest(u"POST", u"/file", nullptr, 1, nullptr, nullptr,
                                                            INTERNET_FLAG_NO_CACHE_WRITE));
    ASSERT_TRUE(file->AddRequestHeaders(u"Content-Type: application/octet-stream\r\n"));
    // The total is announced before any of the body is written, and the writes below must add up
    // to it: 4 + 0 + 5 = 9.
    ASSERT_TRUE(file->SendRequestEx(9, HSR_SYNC | HSR_INITIATE));
    file->Write("head", 4);
    // An empty write adds nothing and must not be taken for the end of the body.
    file->Write("", 0);
    // The length is given, so the zero byte in front is sent like any other.
    file->Write("\0tail", 5);
    // Closes the upload; the reply is read after this.
    ASSERT_TRUE(file->EndRequest(HSR_SYNC));
    EXPECT_EQ(file->GetLength(), 6u);
    CStringA reply;
    ASSERT_TRUE(file->ReadString(reply));
    EXPECT_EQ(reply, "000 ok");
    // Built with its length, because a string made from the bare literal would end at the zero
    // byte after "head".
    EXPECT_EQ(server.Seen().body, std::string("head\0tail", 9));
    EXPECT_EQ(server.Seen().Header("Content-Type"), "application/octet-stream");
}

} // namespace
