// The transport against a stand-in that answers what the real service never
// does: other statuses, empty and broken bodies, expired sessions, dropped
// connections. The real service keeps running at the folder's path, so the
// process check before each exchange passes.
#include "ClientHarness.h"
#include "TransportStandIn.h"
#include "TransportTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using namespace oxa::test;

namespace {

Json::Value Reply(int rst)
{
    Json::Value reply;
    reply["rst"] = rst;
    return reply;
}

// A sign-in reply the client accepts. Tests vary the sid to see which sign-in the client's session
// came from.
Json::Value SignedIn(const std::string& sid)
{
    Json::Value reply = Reply(1);
    reply["sid"] = sid;
    reply["id"] = 1;
    reply["is_mgr"] = 1;
    return reply;
}

// Pings answer "pong"; everything else goes to the test's handler.
TransportStandIn::Handler PongAnd(std::function<StandInAnswer(const StandInRequest&)> handler)
{
    // The handler is captured by value because the returned lambda outlives this call. Pings are
    // answered here and so don't reach a test's own counters.
    return [handler](const StandInRequest& request) {
        return request.Cmd() == "sys.ping" ? PongAnswer() : handler(request);
    };
}

class TransportStandInTest : public ::testing::Test {
protected:
    TransportStandInTest()
    {
        FillBackslashChars(m_client.Main());
        LogInto(CString(platform::Utf8ToWide(m_client.NativeWorkPath() + "/Log")));
        ClientHarness::TakeBoxes();
    }

    // The result code as the tests below pin it: 0 for a reply that is no refusal, 1 for a failed
    // exchange or renewal, 2 for a reply that is not JSON, 3 for a failed download.
    static int Exec(Json::Value request, Json::Value& reply, const CString& server = CString())
    {
        return g_Marlow.ExecuteRequest(std::move(request), reply, server);
    }

    // A write, so that a second sending would matter; flag 0 leaves "$flag" out of the request.
    static Json::Value Write(int flag = 0)
    {
        Json::Value request = ClientRequest(u"kv.w");
        Put(request, "key", u"k");
        Put(request, "val", u"v");
        if (flag)
            request["$flag"] = flag;
        return request;
    }

    using Commands = std::vector<std::string>;

    ClientHarness m_client;
};

} // namespace

TEST_F(TransportStandInTest, NoReplyTextIsACommunicationFailure)
{
    // Two rows carry a good body, {"rst":1}, with a 404 status or without a Content-Length: either
    // is enough for the body to be disregarded.
    const struct {
        const char* name;
        StandInAnswer answer;
        const char16_t* detail;  // in the failure text
    } rows[] = {
        {"status 404", {404, R"({"rst":1})", StandInAnswer::Whole}, u"404"},
        {"status 500", {500, "", StandInAnswer::Whole}, u"500"},
        {"empty body", {200, "", StandInAnswer::Whole}, u""},
        {"no content length", {200, R"({"rst":1})", StandInAnswer::WithoutLength}, u""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TransportStandIn standIn(PongAnd([&](const StandInRequest&) { return row.answer; }));
        standIn.PointClientHere();
        Json::Value reply;
        EXPECT_EQ(Exec(Write(1), reply), 1);
        EXPECT_FALSE(reply.isMember("rst"));
        EXPECT_EQ(Int(reply, "$flag"), 1);
        const CString text = Text(reply, "errmsg");
        EXPECT_EQ(text.Find(u"与数据服务的通讯失败"), 0) << Utf8(text);
        EXPECT_GE(text.Find(row.detail), 0) << Utf8(text);
        EXPECT_EQ(standIn.Commands(), Commands {"kv.w"});  // not sent again
    }
}

TEST_F(TransportStandInTest, ReplyThatIsNoJsonGivesCode2AndIsLoggedMasked)
{
    // The text stops after "token":, so it can't be parsed and the secrets have to be masked in
    // the raw text. The pwd entry has a blank before its colon, which the masking must allow for.
    TransportStandIn standIn(PongAnd([](const StandInRequest&) {
        return StandInAnswer {200, R"({"rst":1,"sid":"S3CR3T-SID","pwd" : "S3CR3T-PWD","mail":"a@b.cn","token":)",
                              StandInAnswer::Whole};
    }));
    standIn.PointClientHere();
    Json::Value reply;
    EXPECT_EQ(Exec(Write(), reply), 2);
    Json::Value::Members members = reply.getMemberNames();
    // Nothing of the broken reply gets through. The names compare in this order because JsonCpp
    // lists members sorted.
    EXPECT_EQ(members, (Json::Value::Members {"$flag", "errmsg"}));
    const std::string log = ReadLog();
    // Shows that the reply was logged at all; without it the searches for secrets would also pass
    // on an empty log.
    EXPECT_NE(log.find("\"rst\":1"), std::string::npos) << log;
    for (const char* secret : {"S3CR3T-SID", "S3CR3T-PWD", "a@b.cn"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;

    Json::Value direct;
    EXPECT_EQ(g_Marlow.RequestDirect(Write(), CString(), direct), 2);
    EXPECT_EQ(direct.getMemberNames(), Json::Value::Members {"errmsg"});
}

TEST_F(TransportStandInTest, ExpiredSessionSignsInAgainAndSendsOnceMore)
{
    int writes = 0;
    TransportStandIn standIn(PongAnd([&](const StandInRequest& request) {
        if (request.Cmd() == "sys.login")
            return JsonAnswer(SignedIn("NEWSID"));
        // The first write gets -99 and the one after the sign-in gets 1, as writes goes from 1 to
        // 2.
        Json::Value answer = Reply(++writes == 1 ? -99 : 1);
        answer["id"] = 7;
        return JsonAnswer(answer);
    }));
    standIn.PointClientHere();
    Json::Value reply;
    EXPECT_EQ(Exec(Write(), reply), 0);
    EXPECT_EQ(Int(reply, "rst"), 1);
    EXPECT_EQ(Int(reply, "id"), 7);
    EXPECT_EQ(standIn.Commands(), (Commands {"kv.w", "sys.login", "kv.w"}));
    const auto requests = standIn.Requests();
    // Requests() keeps pings as well, so this is the sign-in only because nothing, not even a
    // ping, comes between it and the repeated write.
    const Json::Value& login = requests[requests.size() - 2].json;
    EXPECT_EQ(login["usr"].asString(), "老板");
    EXPECT_FALSE(login.isMember("sid"));
    EXPECT_EQ(requests.back().json["sid"].asString(), "NEWSID");
    EXPECT_EQ(m_client.Main().GetSid(), CString(u"NEWSID"));
}

TEST_F(TransportStandInTest, MinusNinetyNineInTheDataIsNoExpiry)
{
    // Only an rst of -99 means expiry; the same characters inside a value must not cause a sign-in
    // or a second write.
    TransportStandIn standIn(PongAnd([](const StandInRequest&) {
        Json::Value answer = Reply(1);
        answer["val"] = "rst -99";
        return JsonAnswer(answer);
    }));
    standIn.PointClientHere();
    Json::Value reply;
    EXPECT_EQ(Exec(Write(), reply), 0);
    EXPECT_EQ(Text(reply, "val"), CString(u"rst -99"));
    EXPECT_EQ(standIn.Commands(), Commands {"kv.w"});
}

TEST_F(TransportStandInTest, RenewalThatDoesNotHelpEndsWithCode1)
{
    // Renewal is tried once. If the write gets -99 again after a good sign-in, the client gives
    // up; if the sign-in is refused, the write isn't repeated and the service's own message ends
    // up in errmsg.
    const struct {
        const char* name;
        Json::Value login;
        Commands expected;
        const char16_t* inText;
    } rows[] = {
        {"still expired", SignedIn("NEWSID"), {"kv.w", "sys.login", "kv.w"}, u""},
        {"sign-in refused", [] {
             Json::Value refused = Reply(-1);
             refused["msg"] = "用户名或密码错误";
             return refused;
         }(), {"kv.w", "sys.login"}, u"用户名或密码错误"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TransportStandIn standIn(PongAnd([&](const StandInRequest& request) {
            return JsonAnswer(request.Cmd() == "sys.login" ? row.login : Reply(-99));
        }));
        standIn.PointClientHere();
        Json::Value reply;
        EXPECT_EQ(Exec(Write(1), reply), 1);
        EXPECT_EQ(standIn.Commands(), row.expected);
        EXPECT_FALSE(Text(reply, "errmsg").IsEmpty());
        EXPECT_GE(Text(reply, "errmsg").Find(row.inText), 0) << Utf8(Text(reply, "errmsg"));
        EXPECT_EQ(Int(reply, "$flag"), 1);
    }
}

TEST_F(TransportStandInTest, FailedSendToALiveServiceIsNotResent)
{
    const DWORD pid = m_client.ServicePid();
    TransportStandIn standIn(PongAnd([](const StandInRequest&) {
        return StandInAnswer {200, R"({"rst":1,)", StandInAnswer::CutOff};
    }));
    standIn.PointClientHere();
    Json::Value reply;
    EXPECT_EQ(Exec(Write(), reply), 1);
    EXPECT_EQ(Text(reply, "errmsg").Find(u"与数据服务的通讯失败"), 0);
    EXPECT_EQ(standIn.Commands(), Commands {"kv.w"});
    EXPECT_EQ(m_client.ServicePid(), pid);
}

TEST_F(TransportStandInTest, FailedSendToAServiceThatDoesNotAnswerRestartsIt)
{
    const DWORD pid = m_client.ServicePid();
    int pings = 0;
    TransportStandIn standIn([&](const StandInRequest& request) {
        // The first ping after the failed write comes back empty and counts as no answer; later
        // ones say pong, so the restarted service is taken as ready.
        if (request.Cmd() == "sys.ping")
            return ++pings == 1 ? StandInAnswer {200, "", StandInAnswer::Whole} : PongAnswer();
        if (request.Cmd() == "sys.login")
            return JsonAnswer(SignedIn("AFTERRESTART"));
        return StandInAnswer {200, R"({"rst":1,)", StandInAnswer::CutOff};
    });
    standIn.PointClientHere();
    Json::Value reply;
    // The restart brings the service back for later requests, but this write still fails with 1
    // and isn't sent again.
    EXPECT_EQ(Exec(Write(), reply), 1);
    EXPECT_EQ(standIn.Commands(), (Commands {"kv.w", "sys.login"}));
    const DWORD restarted = m_client.ServicePid();
    // 0 means that no service process runs, so a different id alone wouldn't prove a restart.
    EXPECT_NE(restarted, 0u);
    EXPECT_NE(restarted, pid);
    EXPECT_EQ(m_client.Main().GetSid(), CString(u"AFTERRESTART"));
    EXPECT_NE(ReadLog().find("Return response is empty!"), std::string::npos);
}

TEST_F(TransportStandInTest, DownloadCutOffLeavesNoFile)
{
    TransportStandIn standIn(PongAnd([](const StandInRequest&) {
        // 40000 bytes come of 44096 announced, so part of the file has arrived when the connection
        // drops.
        return StandInAnswer {200, std::string(40000, 'd'), StandInAnswer::CutOff};
    }));
    standIn.PointClientHere();
    const fs::path target = fs::path(m_client.NativeWorkPath()) / "half.bak";
    Json::Value request = ClientRequest(u"mvmain.downdbfile");
    Put(request, "name", u"half.bak");
    Put(request, "path", CString(platform::Utf8ToWide(target.string())));
    Json::Value reply;
    EXPECT_EQ(Exec(request, reply), 3);
    EXPECT_FALSE(Text(reply, "errmsg").IsEmpty());
    EXPECT_FALSE(fs::exists(target));
    // A download is a GET without a command, so Commands() lists its path.
    EXPECT_EQ(standIn.Commands(), Commands {"/download/half.bak"});
}

TEST_F(TransportStandInTest, RequestGoesOutAsTheServiceExpectsIt)
{
    TransportStandIn standIn(PongAnd([](const StandInRequest&) { return JsonAnswer(Reply(1)); }));
    standIn.PointClientHere();
    Json::Value reply;
    ASSERT_EQ(Exec(Write(1), reply), 0);
    ASSERT_EQ(Exec(ClientRequest(u"sys.ping", false), reply), 0);
    const auto requests = standIn.Requests();
    // Exactly two: no ping goes ahead of an exchange when the service process is running.
    ASSERT_EQ(requests.size(), 2u);
    const StandInRequest& write = requests[0];
    EXPECT_EQ(write.path, "/tlxd");
    // A missing header reads as "(none)" and fails the comparison, instead of dereferencing end().
    const auto header = [&](const char* name) {
        const auto found = write.headers.find(name);
        return found == write.headers.end() ? std::string("(none)") : found->second;
    };
    EXPECT_EQ(header("Accept-Language"), "zh-cn,en-us;q=0.5");
    EXPECT_EQ(header("Content-Type"), "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(header("Proxy-Connection"), "Keep-Alive");
    // The body spans several lines; parsing would hide that, so the raw text is searched.
    EXPECT_NE(write.body.find('\n'), std::string::npos);
    EXPECT_EQ(write.json["sid"].asString(), Utf8(m_client.Main().GetSid()));
    EXPECT_EQ(write.json["$flag"].asInt(), 1);
    EXPECT_FALSE(requests[1].json.isMember("sid"));
}

TEST_F(TransportStandInTest, ServerTextReplacesTheServerName)
{
    TransportStandIn standIn(PongAnd([](const StandInRequest&) { return JsonAnswer(Reply(1)); }));
    standIn.PointClientHere();
    Json::Value reply;
    ASSERT_EQ(Exec(Write(), reply, u"localhost"), 0);
    const auto requests = standIn.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto host = requests[0].headers.find("Host");
    ASSERT_NE(host, requests[0].headers.end());
    EXPECT_EQ(host->second, "localhost:" + std::to_string(standIn.Port()));
}
