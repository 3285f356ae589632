// The cloud disk's HTTP transfers against scripted loopback servers, TLS ones
// with the portal tests' certificate: what counts as a reply, the multipart
// chunk on the wire, the download into a file, and the form encoding.
#include "cloud/NetDisk.h"
#include "client/JsonAccess.h"
#include "cloud/netdisk/NetDiskHttp.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/TestTrust.h>

#include <ByteFiles.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace {

const auto& ReadAll = oxa::test::ReadFileBytes;


// The source's string literals are UTF-8 bytes, so they go through wide text to become a CString.
CString Text(const std::string& utf8)
{
    return CString(platform::Utf8ToWide(utf8));
}

// A server whose every request goes to the handler the test gives it.
template <class Server>
class ScriptedServer {
  public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // The arguments go straight to the server's constructor: certificate and key paths for the TLS
    // server, none for the plain one. The port is bound before the thread starts, so m_port is
    // already settled when a test builds an address from it.
    template <class... Args>
    explicit ScriptedServer(Args&&... args) : m_server(std::forward<Args>(args)...)
    {
        auto handle = [this](const httplib::Request& q, httplib::Response& r) {
            Handler handler;
            {
                // The lock covers just the copying. The handler itself runs outside it, so a slow
                // or streaming answer does not hold up OnRequest or Last.
                std::lock_guard<std::mutex> lock(m_lock);
                // Stored before the handler runs, so a test whose client call has come back with a
                // reply finds that request in Last.
                m_last = q;
                handler = m_handler;
            }
            if (handler)
                handler(q, r);
        };
        m_server.Get(".*", handle);
        m_server.Post(".*", handle);
        m_server.Delete(".*", handle);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits in steps of a millisecond until the listening thread has come up, so the first
        // request of a test does not race it. After 10000 steps the wait ends whether or not the
        // server runs.
        for (int i = 0; i < 10000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer()
    {
        // Stopping makes listen_after_bind return, which lets the join end. The join is needed
        // because destroying a std::thread that is still joinable terminates the program.
        m_server.stop();
        m_thread.join();
    }
    void OnRequest(Handler handler)
    {
        // The server reads m_handler on its own threads, so it is swapped under the lock. A
        // request already being answered goes on with the copy it took.
        std::lock_guard<std::mutex> lock(m_lock);
        m_handler = std::move(handler);
    }
    httplib::Request Last()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Returns a copy made under the lock, which a later request cannot change while the test
        // looks at it.
        return m_last;
    }
    std::string Url(const std::string& scheme, const std::string& object) const
    {
        // The scheme is the caller's choice and is not tied to the kind of server, which lets a
        // test send plain HTTP to the TLS port.
        return scheme + "://127.0.0.1:" + std::to_string(m_port) + object;
    }
    int Port() const { return m_port; }

  private:
    Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_lock;
    Handler m_handler;
    httplib::Request m_last;
};

// Each test gets both servers on ports of their own and an empty folder. A handler set on one
// server leaves the other untouched.
class NetDiskHttp : public ::testing::Test {
  protected:
    NetDiskHttp() : m_tls(PORTAL_STANDIN_CERT, PORTAL_STANDIN_KEY)
    {
        // The TLS server shows this same certificate, so the client has to accept it as an
        // authority before an https request can succeed.
        platform::net::TrustTestAuthoritiesForTests(PORTAL_STANDIN_CERT);
    }
    ~NetDiskHttp() override { platform::net::TrustTestAuthoritiesForTests(std::string()); }

    CString TlsUrl(const std::string& object) const { return Text(m_tls.Url("https", object)); }
    CString PlainUrl(const std::string& object) const { return Text(m_plain.Url("http", object)); }
    fs::path Dir() const { return fs::path(m_dir.path().toStdString()); }
    CString PathText(const fs::path& path) const { return platform::FromNativePath(path.string()); }

    ScriptedServer<httplib::SSLServer> m_tls;
    ScriptedServer<httplib::Server> m_plain;
    // QTemporaryDir removes the folder and what was downloaded into it when the fixture goes.
    QTemporaryDir m_dir;
};

TEST_F(NetDiskHttp, JsonRequestReadsAnObjectOverTlsWithTheFormHeaders)
{
    m_tls.OnRequest([](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"errcode":0,"data":{"name":"门市版本","uid":7}})", "application/json");
    });
    struct Case {
        BOOL (*call)(const CString&, Json::Value&);
        const char* method;
    };
    // The three calls share one signature, so the same checks run for each through a function
    // pointer. The method name doubles as the trace text and as the value the server must have
    // seen.
    for (const Case& c : {Case{NetDiskHttpGet, "GET"}, Case{NetDiskHttpPost, "POST"}, Case{NetDiskHttpDelete, "DELETE"}}) {
        SCOPED_TRACE(c.method);
        Json::Value value;
        ASSERT_TRUE(c.call(TlsUrl("/passport/org?access_token=t1"), value));
        EXPECT_EQ(JsonInt(JsonMember(JsonMember(value, "data"), "uid")), 7);
        // The name went out as UTF-8 bytes, so this comparison also proves the reply is decoded as
        // UTF-8.
        EXPECT_EQ(JsonText(JsonMember(JsonMember(value, "data"), "name")), CString(u"门市版本"));
        const httplib::Request last = m_tls.Last();
        EXPECT_EQ(last.method, c.method);
        EXPECT_EQ(last.get_param_value("access_token"), "t1");
        EXPECT_EQ(last.get_header_value("Accept-Language"), "zh-cn,en-us;q=0.5");
        EXPECT_EQ(last.get_header_value("Content-Type"), "application/x-www-form-urlencoded; charset=UTF-8");
        // The POST carries the form content type but no form: its parameters travel in the
        // address, as they do for GET and DELETE.
        EXPECT_TRUE(last.body.empty());
    }
}

TEST_F(NetDiskHttp, JsonRequestFailsOnEveryReplyThatIsNoWholeObject)
{
    struct Case {
        const char* what;
        std::function<void(httplib::Response&)> answer;
    };
    const std::vector<Case> cases = {
        {"status 500 with an object", [](httplib::Response& r) {
             // The body would pass as an object, so the status alone has to make the call fail.
             r.status = 500;
             r.set_content(R"({"errcode":0})", "application/json");
         }},
        {"status 404", [](httplib::Response& r) { r.status = 404; }},
        {"no Content-Length", [](httplib::Response& r) {
             // A chunked reply bears no Content-Length. Its 13 bytes are a whole JSON object, so
             // the absent length is the one thing wrong with it.
             r.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
                 sink.write(R"({"errcode":0})", 13);
                 sink.done();
                 return true;
             });
         }},
        {"an empty body", [](httplib::Response& r) { r.set_content("", "application/json"); }},
        {"no JSON", [](httplib::Response& r) { r.set_content("<html>busy</html>", "text/html"); }},
        {"a JSON array", [](httplib::Response& r) { r.set_content("[1,2]", "application/json"); }},
        {"a body cut short of its length", [](httplib::Response& r) {
             // Announces 100 bytes, sends 13 at offset 0 and returns false when asked for more.
             // The server then gives up the connection 87 bytes short.
             r.set_content_provider(100, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
                 if (offset > 0)
                     return false;
                 sink.write(R"({"errcode":0,)", 13);
                 return true;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reference stays valid because the cases vector outlives the requests made in this
        // loop.
        m_tls.OnRequest([&c](const httplib::Request&, httplib::Response& r) { c.answer(r); });
        Json::Value value;
        EXPECT_FALSE(NetDiskHttpGet(TlsUrl("/x"), value));
        // A failed call must leave the value null, so a caller cannot take half a reply for an
        // answer.
        EXPECT_TRUE(value.isNull());
    }
    Json::Value value;
    // The first text has no scheme at all and the second has one that is neither http nor https.
    EXPECT_FALSE(NetDiskHttpGet(u"not an address", value));
    EXPECT_FALSE(NetDiskHttpGet(u"ftp://127.0.0.1/x", value));
}

TEST_F(NetDiskHttp, RequestHelperKeepsTheBodyAndNamesAMissingLength)
{
    m_plain.OnRequest([](const httplib::Request& q, httplib::Response& r) {
        if (q.path == "/chunked") {
            r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                sink.write("abc", 3);
                sink.done();
                return true;
            });
            return;
        }
        // 3000 single-byte letters and one character of three bytes make 3003 bytes but 3001
        // characters. The length check below therefore tells a decoded reply from a raw one, and
        // the last character shows that the end was not lost.
        r.set_content(std::string(3000, 'x') + "末", "text/plain");
    });
    CString strReply, strDiagnostic;
    ASSERT_TRUE(NetDiskHttpRequest(u"GET", u"127.0.0.1", u"/long", static_cast<INTERNET_PORT>(m_plain.Port()),
                                   strReply, strDiagnostic));
    EXPECT_EQ(strReply.GetLength(), 3001);
    EXPECT_EQ(strReply.Right(1), CString(u"末"));

    // Cleared so that the emptiness check after the failing call does not see the long reply read
    // before.
    strReply.Empty();
    EXPECT_FALSE(NetDiskHttpRequest(u"GET", u"127.0.0.1", u"/chunked", static_cast<INTERNET_PORT>(m_plain.Port()),
                                    strReply, strDiagnostic));
    EXPECT_TRUE(strReply.IsEmpty());
    // The fixed text is 26 characters long. What follows it is left unchecked.
    EXPECT_EQ(strDiagnostic.Left(26), CString(u"QueryInfo error!error code"));
}

TEST_F(NetDiskHttp, MultipartChunkIsDeclaredAtTheLengthItSends)
{
    std::string contentLength, contentType;
    httplib::MultipartFormDataMap parts;
    // The handler fills the locals by reference on a server thread. They are read after the post
    // has returned, when the reply has already been sent.
    m_tls.OnRequest([&](const httplib::Request& q, httplib::Response& r) {
        contentLength = q.get_header_value("Content-Length");
        contentType = q.get_header_value("Content-Type");
        parts = q.files;
        r.set_content(R"({"errcode":0,"data":{"file_id":"f9"}})", "application/json");
    });
    std::string chunk(5000, '\0');
    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values, zero and line
    // ends included. A chunk treated as text would not arrive whole.
    for (size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<char>(i * 7);
    CString strReply, strError;
    // The 3 is sent as the field "number" and the 2 as the field "status", as the expected body
    // below shows.
    ASSERT_TRUE(NetDiskPostMultipart(TlsUrl("/upload/u1"), 3, u"data_20261218_g1.zip",
                                     reinterpret_cast<const BYTE*>(chunk.data()), static_cast<DWORD>(chunk.size()),
                                     2, strReply, strError));
    EXPECT_EQ(strReply, CString(u"{\"errcode\":0,\"data\":{\"file_id\":\"f9\"}}"));
    // The header's boundary starts with four dashes. In the body it has six, because multipart
    // syntax puts two more before each delimiter.
    EXPECT_EQ(contentType, "multipart/form-data; boundary=----WebKitFormBoundaryGvknVmZ4j2kAGxIN");
    // The opening text, the chunk and the closing text, and not a byte more.
    const std::string boundary = "------WebKitFormBoundaryGvknVmZ4j2kAGxIN";
    const std::string expected = boundary + "\r\nContent-Disposition: form-data; name=\"number\"\r\n\r\n3\r\n" +
                                 boundary + "\r\nContent-Disposition: form-data; name=\"status\"\r\n\r\n2\r\n" +
                                 boundary +
                                 "\r\nContent-Disposition: form-data; name=\"newfile\"; "
                                 "filename=\"data_20261218_g1.zip\"\r\nContent-Type: application/zip\r\n\r\n" +
                                 chunk + "\r\n" + boundary + "--\r\n";
    // httplib hands over the parsed parts rather than the raw body, so the declared length is
    // compared with the size of the body spelled out here.
    EXPECT_EQ(contentLength, std::to_string(expected.size()));
    // An assertion and not an expectation, because the lines below dereference what find returns
    // and must not run on a missing part.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts.find("number")->second.content, "3");
    EXPECT_EQ(parts.find("status")->second.content, "2");
    const httplib::MultipartFormData& file = parts.find("newfile")->second;
    EXPECT_EQ(file.filename, "data_20261218_g1.zip");
    EXPECT_EQ(file.content_type, "application/zip");
    EXPECT_EQ(file.content, chunk);
}

TEST_F(NetDiskHttp, MultipartReplyOfUpTo1024BytesIsRead)
{
    struct Case {
        size_t replyBytes;
        int status;
        bool ok;
    };
    // The pair 1024 and 1025 marks the limit from both sides. An empty reply fails even with
    // status 200, and a reply of 20 bytes fails through its status.
    for (const Case& c : {Case{1, 200, true}, Case{1024, 200, true}, Case{1025, 200, false}, Case{0, 200, false},
                          Case{20, 500, false}}) {
        SCOPED_TRACE(testing::Message() << c.replyBytes << " bytes, status " << c.status);
        m_plain.OnRequest([&c](const httplib::Request&, httplib::Response& r) {
            r.status = c.status;
            r.set_content(std::string(c.replyBytes, 'r'), "application/json");
        });
        const BYTE byte = 1;
        CString strReply, strError;
        // The comparison with FALSE turns the BOOL into a bool, so that it can be compared with
        // the case's flag.
        EXPECT_EQ(NetDiskPostMultipart(PlainUrl("/upload/u1"), 1, u"a.zip", &byte, 1, 2, strReply, strError) != FALSE,
                  c.ok);
        if (c.ok)
            EXPECT_EQ(strReply.GetLength(), static_cast<int>(c.replyBytes));
        else
            EXPECT_EQ(strError, CString(u"服务器返回错误信息\r\n"));
    }
    CString strReply, strError;
    const BYTE byte = 1;
    EXPECT_FALSE(NetDiskPostMultipart(u"::", 1, u"a.zip", &byte, 1, 2, strReply, strError));
    EXPECT_EQ(strError, CString(u"AfxParseURL Error!"));
    // Nobody listens there: the platform's words follow the fixed start.
    const std::string closed = "http://127.0.0.1:1/upload";
    EXPECT_FALSE(NetDiskPostMultipart(Text(closed), 1, u"a.zip", &byte, 1, 2, strReply, strError));
    // The fixed start is 26 characters long, counting the line end as two.
    EXPECT_EQ(strError.Left(26), CString(u"InternetException occur!\r\n"));
}

TEST_F(NetDiskHttp, DownloadWritesTheWholeBodyOverTheAddressesScheme)
{
    std::string bytes(200000, '\0');
    // The pattern contains zero bytes and line ends, so a file written in text mode or cut at a
    // zero would differ from what was served.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 13);
    auto serve = [&bytes](const httplib::Request&, httplib::Response& r) {
        r.set_content(bytes, "application/octet-stream");
    };
    m_tls.OnRequest(serve);
    m_plain.OnRequest(serve);
    CString strError;
    ASSERT_TRUE(HttpDownloadToFile(TlsUrl("/f"), PathText(Dir() / "tls.bin"), strError)) << platform::WideToUtf8(strError.str());
    EXPECT_EQ(ReadAll(Dir() / "tls.bin"), bytes);
    EXPECT_EQ(m_tls.Last().get_header_value("Accept-Language"), "zh-cn,en-us;q=0.5");
    ASSERT_TRUE(HttpDownloadToFile(PlainUrl("/f"), PathText(Dir() / "plain.bin"), strError)) << platform::WideToUtf8(strError.str());
    EXPECT_EQ(ReadAll(Dir() / "plain.bin"), bytes);
    // Plain HTTP to the TLS server is no download.
    const CString strWrongScheme = Text(m_tls.Url("http", "/f"));
    EXPECT_FALSE(HttpDownloadToFile(strWrongScheme, PathText(Dir() / "wrong.bin"), strError));
    // The failure must not leave an empty or partial file under the target name.
    EXPECT_FALSE(fs::exists(Dir() / "wrong.bin"));
}

TEST_F(NetDiskHttp, FailedDownloadLeavesNoFileAndKeepsAnEarlierOne)
{
    struct Case {
        const char* what;
        std::function<void(httplib::Response&)> answer;
        CString strError; // empty: any text
    };
    const std::vector<Case> cases = {
        {"status 404", [](httplib::Response& r) { r.status = 404; }, u"服务器返回错误，错误码：404"},
        {"status 500", [](httplib::Response& r) { r.status = 500; }, u"服务器返回错误，错误码：500"},
        {"a body cut short",
         [](httplib::Response& r) {
             // Promises 100000 bytes and stops after 40000. Unlike the status cases, this one
             // fails when part of the body has already been sent, so it shows that a partial
             // download does not replace the earlier file.
             r.set_content_provider(100000, "application/octet-stream",
                                    [](size_t offset, size_t, httplib::DataSink& sink) {
                                        if (offset > 0)
                                            return false;
                                        sink.write(std::string(40000, 'c').data(), 40000);
                                        return true;
                                    });
         },
         CString()},
    };
    const fs::path target = Dir() / "picture.jpg";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before the download starts. Each case begins with the same content again.
        std::ofstream(target, std::ios::binary) << "earlier";
        m_plain.OnRequest([&c](const httplib::Request&, httplib::Response& r) { c.answer(r); });
        CString strError;
        EXPECT_FALSE(HttpDownloadToFile(PlainUrl("/f"), PathText(target), strError));
        if (!c.strError.IsEmpty()) {
            EXPECT_EQ(strError, c.strError);
        }
        EXPECT_FALSE(strError.IsEmpty());
        EXPECT_EQ(ReadAll(target), "earlier");
        // The target must be the single entry in the folder, so a temporary file left behind by a
        // failed download would be noticed.
        EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
    }
    // A new file behind a 404 is not made at all.
    fs::remove(target);
    m_plain.OnRequest([](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    CString strError;
    EXPECT_FALSE(HttpDownloadToFile(PlainUrl("/f"), PathText(target), strError));
    EXPECT_FALSE(fs::exists(target));

    // The server now answers properly, so the failure comes from the target, whose folder does not
    // exist.
    m_plain.OnRequest([](const httplib::Request&, httplib::Response& r) { r.set_content("x", "text/plain"); });
    EXPECT_FALSE(HttpDownloadToFile(PlainUrl("/f"), PathText(Dir() / "no" / "such" / "a.jpg"), strError));
    EXPECT_FALSE(strError.IsEmpty());
    EXPECT_FALSE(HttpDownloadToFile(u"nothing", PathText(target), strError));
    EXPECT_EQ(strError, CString(u"主服务器分析URL失败"));
}

TEST_F(NetDiskHttp, FormEncodingKeepsLettersAndDigitsAndEncodesEveryOtherUtf8Byte)
{
    // A space becomes a plus sign, while "-", "_" and "." are encoded although many encoders leave
    // them alone. Other characters are encoded byte by byte: "é" gives two groups, a Chinese
    // character here three, and U+20000, a surrogate pair in UTF-16, four and not six.
    const std::vector<std::pair<CString, CString>> cases = {
        {u"abcXYZ019", u"abcXYZ019"},
        {u"a b", u"a+b"},
        {u"data-1_2.zip", u"data%2D1%5F2%2Ezip"},
        {u"门市版本", u"%E9%97%A8%E5%B8%82%E7%89%88%E6%9C%AC"},
        {u"a&b=c?d#e%", u"a%26b%3Dc%3Fd%23e%25"},
        {u"é", u"%C3%A9"},
        {u"\U00020000", u"%F0%A0%80%80"},
        {u"", u""},
    };
    for (const auto& [strText, strEncoded] : cases)
        EXPECT_EQ(NetDiskUrlEncode(strText), strEncoded) << platform::WideToUtf8(strText.str());
}

} // namespace
