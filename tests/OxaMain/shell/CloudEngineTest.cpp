// The cloud engine's road: the request envelope as the engine reads it, one
// exchange on a loopback stand-in (what goes out, how answers and failures
// read, the bounded waits), the registration of this computer and the settings.
#include "ClientHarness.h"
#include "EngineStandIn.h"
#include "ShellTestSupport.h"

#include "client/JsonAccess.h"
#include "host/CloudEngine.h"

#include "OxaBuildSettings.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

namespace oxa::test {
namespace {

// Checks the way to the cloud engine in layers: the text built by CloudEngineRequest, the exchange
// done by PostEngineRequest, and RegisterDevice, which joins both with the configured address and
// the session's values. The harness of each fixture is made without starting the service or
// signing in, as the engine calls need neither. EngineStandIn plays the other side: a test sets
// its answer or makes it hold or dribble, posts, and then reads the requests it recorded. The
// result of a post is 0 when an answer came, 1 when the exchange failed, was refused or was
// stopped, and 2 when a time limit ended it.
ClientHarness::Options NoService()
{
    ClientHarness::Options options;
    options.start = false;
    options.signIn = false;
    return options;
}

Json::Value Parsed(const std::string& text)
{
    Json::Value value;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    // A text that does not parse is recorded as a failure together with the text itself, but the
    // test goes on with whatever value the reader left.
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
    return value;
}

// A JSON string as the writer puts it.
std::string Quoted(const std::string& text)
{
    Json::StreamWriterBuilder builder;
    builder["emitUTF8"] = true;
    return Json::writeString(builder, Json::Value(text));
}

std::string HostName()
{
    char name[513] = {};
    // Only 512 of the 513 zeroed bytes are offered, so the last one stays zero and the text ends
    // even when the name had to be cut.
    gethostname(name, 512);
    return name;
}

TEST(CloudEngine, EnvelopeKeepsTheEnginesLayoutAndQuotesEveryValue)
{
    struct Case {
        const char* what;
        CString text;
        std::string expected;
    };
    // The expected texts are compared exactly, so the spacing belongs to the layout: a space
    // follows the colons of head and body and those inside head, but none follows the colons of
    // the body's own members. The first two arguments become sub and ver; cmd is 101 in each row.
    const Case cases[] = {
        {"members in the caller's order",
         host::CloudEngineRequest(65, 1, {{"mvusr", u"shop"}, {"mvtoken", u"t"}, {"remark", u"PC"}}),
         R"({"head": {"cmd": 101,"sub": 65,"ver": 1},"body": {"mvusr":"shop","mvtoken":"t","remark":"PC"}})"},
        {"no body members", host::CloudEngineRequest(2, 4, {}),
         R"({"head": {"cmd": 101,"sub": 2,"ver": 4},"body": {}})"},
        {"a quote and a backslash stay inside their value",
         host::CloudEngineRequest(2, 4, {{"mvusr", u"a\",\"pwd\":\"x\\"}, {"pwd", u"c\\d"}}),
         R"({"head": {"cmd": 101,"sub": 2,"ver": 4},"body": {"mvusr":"a\",\"pwd\":\"x\\","pwd":"c\\d"}})"},
        {"Chinese as it is, numbers unquoted", host::CloudEngineRequest(14, 1, {{"phone", u"青禾"}, {"type", 1}}),
         R"({"head": {"cmd": 101,"sub": 14,"ver": 1},"body": {"phone":"青禾","type":1}})"},
        {"control characters escaped", host::CloudEngineRequest(43, 1, {{"express_num", u"a\r\nb"}}),
         R"({"head": {"cmd": 101,"sub": 43,"ver": 1},"body": {"express_num":"a\r\nb"}})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(c.text), c.expected) << c.what;
        // Whatever the values, the engine reads one head and one body.
        const Json::Value parsed = Parsed(Utf8(c.text));
        // Two top-level members mean that no value has broken out of its quotes and added one of
        // its own.
        EXPECT_EQ(parsed.size(), 2u) << c.what;
        EXPECT_EQ(parsed["head"]["cmd"].asInt(), 101) << c.what;
    }
    const Json::Value injected = Parsed(Utf8(cases[2].text));
    EXPECT_EQ(injected["body"]["mvusr"].asString(), "a\",\"pwd\":\"x\\");
    EXPECT_EQ(injected["body"]["pwd"].asString(), "c\\d");
}

class CloudEngineExchange : public ::testing::Test {
  protected:
    CMVMainDlg& Main() { return m_harness.Main(); }

    // The request defaults to an empty object for the tests that look only at how answers and
    // failures are read.
    int Post(const std::string& address, Json::Value& reply, const CString& request = u"{}")
    {
        return Main().PostEngineRequest(CString(platform::Utf8ToWide(address)), request, reply);
    }

    // Allows 500 ms to connect and 600 ms for the whole exchange, so the time-out rows end
    // quickly. It has to run before the post it is meant for.
    void LowerLimits()
    {
        Main().m_dwEngineConnectLimitMs = 500;
        Main().m_dwEngineExchangeLimitMs = 600;
    }

    ClientHarness m_harness{NoService()};
    // Declared after the harness and therefore destroyed before it, while the main window still
    // exists.
    EngineStandIn m_engine;
};

TEST_F(CloudEngineExchange, PostsTheRequestUnchangedAndReadsTheAnswer)
{
    m_engine.Answer(R"({"rst":1,"errcode":0,"mvtoken":"tk-1","msg":"登录成功","data":{"n":2}})");
    // The values contain &, =, +, a space and %20, which form encoding would change or read
    // differently. They must arrive untouched, although the content type sent along is that of a
    // form.
    const CString request = host::CloudEngineRequest(2, 4, {{"mvusr", u"青禾&a=b"}, {"pwd", u"x+y %20"}});
    Json::Value reply;
    ASSERT_EQ(Post(m_engine.Address(), reply, request), 0);
    EXPECT_EQ(JsonInt(JsonMember(reply, "rst")), 1);
    EXPECT_EQ(JsonInt(JsonMember(reply, "errcode")), 0);
    EXPECT_EQ(JsonText(JsonMember(reply, "mvtoken")), CString(u"tk-1"));
    EXPECT_EQ(JsonText(JsonMember(reply, "msg")), CString(u"登录成功"));
    EXPECT_EQ(JsonInt(JsonMember(JsonMember(reply, "data"), "n")), 2);

    const auto requests = m_engine.Requests();
    // An assertion and not an expectation, because the following lines index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/engine");
    // The body is the request's UTF-8 text, not URL-encoded.
    EXPECT_EQ(requests[0].body, Utf8(request));
    EXPECT_EQ(requests[0].accept, "*,*/*");
    EXPECT_EQ(requests[0].acceptLanguage, "zh-cn");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
}

// The post returns 0 as soon as an answer has come, whatever its HTTP status or content, so a
// caller has to look at errmsg and rst to learn whether it succeeded. An empty answer leaves no
// errmsg, and valid JSON that is not an object counts as a format error.
TEST_F(CloudEngineExchange, AnswersThatAreEmptyOrNoJson)
{
    struct Case {
        const char* what;
        std::string answer;
        int status;
        bool errmsg; // "json format error" set
        int rst;     // 0: no "rst"
    };
    for (const Case& c : {Case{"empty", "", 200, false, 0}, Case{"no JSON", "<html>busy</html>", 200, true, 0},
                          Case{"cut off", R"({"rst":1,)", 200, true, 0}, Case{"an array", "[1,2]", 200, true, 0},
                          Case{"an error status with a JSON body", R"({"rst":0,"msg":"x"})", 500, false, 0},
                          Case{"an error status with a success", R"({"rst":1})", 502, false, 1}}) {
        m_engine.Answer(c.answer, c.status);
        Json::Value reply;
        // A member set beforehand shows whether the reply was replaced or only added to.
        reply["kept"] = "yes";
        ASSERT_EQ(Post(m_engine.Address(), reply), 0) << c.what;
        EXPECT_EQ(JsonText(JsonMember(reply, "errmsg")), CString(c.errmsg ? u"json format error" : u"")) << c.what;
        // The cut-off answer had already given "rst":1 before it broke off, yet 0 is expected:
        // nothing from a half-read answer may reach the caller.
        EXPECT_EQ(JsonInt(JsonMember(reply, "rst")), c.rst) << c.what;
        // A parsed answer replaces the value; nothing else touches it.
        const bool parsed = !c.errmsg && !c.answer.empty();
        // Two rows traced: {"rst":0,"msg":"x"} with status 500 is not empty and sets no errmsg, so
        // it counts as parsed and "kept" is gone. <html>busy</html> sets errmsg, so "kept" stays
        // beside it.
        EXPECT_EQ(reply.isMember("kept"), !parsed) << c.what;
    }
    // A reply value of another kind still takes the error member.
    m_engine.Answer("oops");
    // jsoncpp does not take a named member on an array, so errmsg can be stored only once the
    // value has become an object.
    Json::Value array(Json::arrayValue);
    ASSERT_EQ(Post(m_engine.Address(), array), 0);
    EXPECT_EQ(JsonText(JsonMember(array, "errmsg")), CString(u"json format error"));
}

TEST_F(CloudEngineExchange, AddressesThatAreNoWebAddressSendNothing)
{
    const std::string port = std::to_string(m_engine.Port());
    for (const std::string& address :
         {std::string(), "ftp://127.0.0.1:" + port + "/engine", "127.0.0.1:" + port + "/engine",
          std::string("file:///tmp/engine"), "http://:" + port + "/engine"}) {
        Json::Value reply;
        reply["kept"] = 1;
        EXPECT_EQ(Post(address, reply), 1) << address;
        EXPECT_EQ(reply.size(), 1u) << address;
    }
    EXPECT_TRUE(m_engine.Requests().empty());
}

TEST_F(CloudEngineExchange, FailuresAndTimeOutsLeaveTheReplyAlone)
{
    LowerLimits();
    int refusedPort = 0;
    {
        EngineStandIn gone;
        refusedPort = gone.Port();
    }
    struct Case {
        const char* what;
        void (EngineStandIn::*prepare)();
        std::string address;
        int result;
    };
    for (const Case& c : {Case{"refused", nullptr, "http://127.0.0.1:" + std::to_string(refusedPort) + "/engine", 1},
                          Case{"never answers", &EngineStandIn::Hold, m_engine.Address(), 2},
                          // Never silent for long, so only the limit on the whole exchange ends it.
                          Case{"answers without end", &EngineStandIn::Dribble, m_engine.Address(), 2}}) {
        if (c.prepare)
            (m_engine.*c.prepare)();
        Json::Value reply;
        reply["kept"] = 1;
        EXPECT_EQ(Post(c.address, reply), c.result) << c.what;
        EXPECT_EQ(reply.size(), 1u) << c.what;
        m_engine.Release();
    }
}

TEST_F(CloudEngineExchange, CallsFromSeveralThreadsAtOnce)
{
    m_engine.Answer(R"({"rst":1,"errcode":0})");
    constexpr int kThreads = 4;
    // Both vectors get their full size before the threads start, and each thread writes only to
    // its own index, so no lock is needed. The start value -1 cannot be mistaken for the expected
    // 0.
    std::vector<int> results(kThreads, -1);
    std::vector<Json::Value> replies(kThreads);
    std::vector<std::thread> threads;
    // i is captured by value, since the loop changes it while earlier threads may still be
    // running.
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            results[i] = Main().PostEngineRequest(CString(platform::Utf8ToWide(m_engine.Address())),
                                                  host::CloudEngineRequest(73, 1, {{"page", i}}), replies[i]);
        });
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(results[i], 0) << i;
        EXPECT_EQ(JsonInt(JsonMember(replies[i], "rst")), 1) << i;
    }
    EXPECT_EQ(m_engine.Requests().size(), static_cast<size_t>(kThreads));
}

TEST_F(CloudEngineExchange, StoppingEndsARunningExchangeAndRefusesNewOnes)
{
    // The default limits: only the stop can end the wait early, and it answers 1, not a time-out.
    m_engine.Hold();
    int result = -1;
    std::thread worker([&] {
        Json::Value reply;
        result = Post(m_engine.Address(), reply);
    });
    // Waits up to 1000 times 10 ms, about ten seconds, until the request has arrived. Setting the
    // flag sooner would test the refusal of a new exchange and not the end of a running one.
    for (int i = 0; i < 1000 && m_engine.Requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(m_engine.Requests().size(), 1u);
    Main().m_bEngineStop = true;
    // result is written by the worker without a lock, so it may be read only after the join.
    worker.join();
    EXPECT_EQ(result, 1);

    Json::Value reply;
    // The flag stays set after it has ended an exchange, so this post is turned away as well until
    // the flag is cleared.
    EXPECT_EQ(Post(m_engine.Address(), reply), 1);
    EXPECT_EQ(m_engine.Requests().size(), 1u) << "nothing is sent while stopped";
    Main().m_bEngineStop = false;
    m_engine.Release();
}

class CloudEngineSettings : public ::testing::Test {
  protected:
    // Each call replaces the whole file, so settings from an earlier call are gone and not merged.
    // The stream is a temporary that closes at the end of the statement, which puts the text on
    // disk before the next read. The folder SysCfg must exist, as the stream does not create it.
    void Configure(const std::string& lines)
    {
        std::ofstream(std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\n"
            << lines;
    }

    ClientHarness m_harness{NoService()};
};

TEST_F(CloudEngineSettings, EngineAddressAddsItsPath)
{
    struct Case {
        std::string value;
        const char16_t* address;
    };
    for (const Case& c : {Case{"", u""}, Case{"http://engine.example:8080", u"http://engine.example:8080/engine"},
                          Case{" https://engine.example/ ", u"https://engine.example/engine"},
                          Case{"ftp://engine.example", u""}, Case{"engine.example", u""}}) {
        Configure("CloudEngineAddress=" + c.value + "\n");
        EXPECT_EQ(host::CloudEngineAddress(), CString(c.address)) << c.value;
    }
}

TEST_F(CloudEngineSettings, AccountKeyIsSixteenCharactersOfAccountAndFiller)
{
    const CString build(oxa::build::kAccountKeyFiller);
    // The expected keys below rest on a filler of exactly 16 characters, so the built-in one is
    // checked first.
    ASSERT_EQ(build.GetLength(), 16);
    struct Case {
        std::string setting; // AccountKeyFiller
        const char16_t* filler;
    };
    // A configured filler counts only with exactly 16 characters; the rows with 5 and 17 fall back
    // to the built-in one. The pointers reach into build, which outlives the loop.
    for (const Case& c : {Case{"", build.GetString()}, Case{"0123456789abcdef", u"0123456789abcdef"},
                          Case{"short", build.GetString()}, Case{"0123456789abcdefg", build.GetString()}}) {
        Configure("AccountKeyFiller=" + c.setting + "\n");
        EXPECT_EQ(host::AccountKeyFiller(), CString(c.filler)) << c.setting;
    }
    Configure("AccountKeyFiller=0123456789abcdef\n");
    // The account comes first and the filler makes up the rest to 16: "shop" has 4 characters, so
    // 12 of the filler follow. Characters are counted and not bytes, so four Chinese ones also
    // leave room for 12. The account of 21 is cut to its first 16, and an empty one gives the
    // filler alone.
    EXPECT_EQ(host::CloudAccountKey(u"shop"), CString(u"shop0123456789ab"));
    EXPECT_EQ(host::CloudAccountKey(u"青禾门市"), CString(u"青禾门市0123456789ab"));
    EXPECT_EQ(host::CloudAccountKey(u"a-very-long-account@x"), CString(u"a-very-long-acco"));
    EXPECT_EQ(host::CloudAccountKey(CString()), CString(u"0123456789abcdef"));
}

class CloudEngineDevice : public CloudEngineSettings {
  protected:
    void SetUp() override { Configure("CloudEngineAddress=" + m_engine.Base() + "/\n"); }

    EngineStandIn m_engine;
};

TEST_F(CloudEngineDevice, RegistersThisComputerWithTheSessionsValues)
{
    CMVMainDlg& main = m_harness.Main();
    // A quote, a backslash and Chinese characters in the account carry the escaping check on to
    // the request that is really sent.
    main.m_strCloudAccount = u"店\"主\\1";
    main.m_strCloudToken = u"tk-9";
    // Given in capitals here and expected in small letters in the request.
    main.m_strShopGuid = u"6F9619FF-8B86-D011-B42D-00C04FC964FF";
    main.m_strMachineId = u"M-01";
    main.RegisterDevice();
    main.m_strCloudAccount.Empty();
    main.m_strCloudToken.Empty();
    main.RegisterDevice();

    // Read straight after the second call without waiting, so RegisterDevice must have finished
    // its exchange when it returns.
    const auto requests = m_engine.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/engine");
    // Begins with the quote that closes mvtoken, so both expected bodies can share it: the first
    // puts tk-9 before it, the second nothing, which gives "mvtoken":"".
    const std::string tail = R"(","guid":"6f9619ff-8b86-d011-b42d-00c04fc964ff","device_code":"M-01","device_name":)" +
                             Quoted(HostName()) + R"(,"remark":"PC"}})";
    EXPECT_EQ(requests[0].body,
              R"({"head": {"cmd": 101,"sub": 65,"ver": 1},"body": {"mvusr":"店\"主\\1","mvtoken":"tk-9)" + tail);
    // Without an account or token the envelope goes all the same, with empty members.
    EXPECT_EQ(requests[1].body, R"({"head": {"cmd": 101,"sub": 65,"ver": 1},"body": {"mvusr":"","mvtoken":")" + tail);
}

TEST_F(CloudEngineDevice, WithoutAnEngineAddressNothingIsSent)
{
    Configure("CloudEngineAddress=\n");
    m_harness.Main().m_strCloudAccount = u"shop";
    m_harness.Main().RegisterDevice();
    Configure("CloudEngineAddress=ftp://127.0.0.1:" + std::to_string(m_engine.Port()) + "\n");
    m_harness.Main().RegisterDevice();
    EXPECT_TRUE(m_engine.Requests().empty());
}

} // namespace
} // namespace oxa::test
