// Rights against a real service: sessions follow the operator's row when used, the
// wholesale maintenance commands need an administrator or their right code (named in
// the refusal), and the sign-in throttle holds under parallel attempts.
#include "MsbdHarness.h"
#include "server/LoginThrottle.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace msbd::test {
namespace {

constexpr char kNoRestoreRight[] = "您没有数据备份恢复的权限（2800）！";
constexpr char kAdminOnly[] = "只有管理员可以进行此操作";
constexpr char kHeld[] = "^错误次数过多，请[0-9]+秒后再试$";

// The packed form of an empty statement list ("null" and a line break).
constexpr char kPackedNull[] = "eJzLK83J4QIABiUBxg==";

std::string SignIn(const MsbdHarness& svc, const std::string& usr, const std::string& pwd = "")
{
    Json::Value reply = svc.Post(Obj({{"cmd", "sys.login"}, {"ver", 1}, {"usr", usr}, {"pwd", pwd}}));
    return reply["rst"].asInt() == 1 ? reply["sid"].asString() : std::string();
}

// An operator without password, with the given rights and administrator flag; its id.
std::int64_t AddClerk(MsbdHarness& svc, const std::string& auth, bool isMgr, const std::string& usr = "店员")
{
    const std::int64_t id = svc.Ok("user.i", Obj({{"usr", usr}}))["id"].asInt64();
    svc.Ok("user.auth.w", Obj({{"id", Json::Int64(id)}, {"auth", auth}}));
    if (isMgr)
        svc.StoreRun("UPDATE users SET is_mgr = 1 WHERE id = ?", id);
    return id;
}

TEST(RightsTest, MaintenanceCommandsByOperatorKind)
{
    enum Answer { Ok = 1, NoRight = -1, Expired = -99 };
    struct Kind {
        const char* name;
        const char* auth;
        bool isMgr;
        const char* afterSignIn;  // a change by SQL after the sign-in, "" for none
        // data.restore.copy, data.restore.update, data.clear clear_all, data.clear, data.reclear, data.restore0
        Answer answers[6];
    } kinds[] = {
        {"administrator", "", true, "", {Ok, Ok, Ok, Ok, Ok, Ok}},
        {"backup right", "0300,2800", false, "", {Ok, Ok, Ok, NoRight, NoRight, Ok}},
        {"near codes only", "0280,2801,28000,0300", false, "", {NoRight, NoRight, NoRight, NoRight, NoRight, NoRight}},
        {"right given by SQL", "", false, "UPDATE users SET auth = '2800' WHERE id = ?",
         {Ok, Ok, Ok, NoRight, NoRight, Ok}},
        {"demoted administrator", "", true, "UPDATE users SET is_mgr = 0 WHERE id = ?",
         {NoRight, NoRight, NoRight, NoRight, NoRight, NoRight}},
        {"stopped administrator", "", true, "UPDATE users SET is_stop = 1 WHERE id = ?",
         {Expired, Expired, Expired, Expired, Expired, Expired}},
        {"deleted administrator", "2800", true, "UPDATE users SET is_del = 1 WHERE id = ?",
         {Expired, Expired, Expired, Expired, Expired, Expired}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        MsbdHarness svc;
        ASSERT_FALSE(svc.Login().empty());
        const std::int64_t clerk = AddClerk(svc, kind.auth, kind.isMgr);
        const std::string sid = SignIn(svc, "店员");
        ASSERT_FALSE(sid.empty());
        if (*kind.afterSignIn)
            svc.StoreRun(kind.afterSignIn, clerk);
        // A copy of the store itself: restoring it harms nothing.
        const std::string backup = svc.Ok("data.backup")["bakf"].asString();
        struct Command {
            const char* cmd;
            Json::Value fields;
        } commands[] = {
            {"data.restore.copy", Obj({{"strbak", backup}})},
            {"data.restore.update", Obj({})},
            {"data.clear", Obj({{"clear_all", 1}})},
            {"data.clear", Obj({})},
            {"data.reclear", Obj({})},
            {"data.restore0", Obj({{"data", kPackedNull}})},
        };
        // The restore right is named; the plain clear and carrying forward are the administrators'.
        const std::string refusals[] = {kNoRestoreRight, kNoRestoreRight, kNoRestoreRight,
                                        kAdminOnly,      kAdminOnly,      kNoRestoreRight};
        for (int i = 0; i < 6; ++i) {
            Json::Value fields = commands[i].fields;
            fields["sid"] = sid;
            Json::Value reply = svc.Call(commands[i].cmd, fields);
            EXPECT_EQ(reply["rst"].asInt(), kind.answers[i])
                << commands[i].cmd << " " << i << ": " << reply.toStyledString();
            if (kind.answers[i] == NoRight) {
                EXPECT_EQ(reply["msg"].asString(), refusals[i]) << commands[i].cmd;
            }
        }
        EXPECT_FALSE(SignIn(svc, "老板").empty()) << "the operators survive every command above";
    }
}

TEST(RightsTest, SessionsReadTheOperatorsRowWhenUsed)
{
    MsbdHarness svc;
    ASSERT_FALSE(svc.Login().empty());
    const std::int64_t boss2 = AddClerk(svc, "", true, "店长");
    const std::int64_t clerk = AddClerk(svc, "", false, "店员");
    const std::int64_t other = AddClerk(svc, "", false, "学徒");
    const std::string boss2Sid = SignIn(svc, "店长");
    const std::string clerkSid = SignIn(svc, "店员");
    ASSERT_FALSE(boss2Sid.empty());
    ASSERT_FALSE(clerkSid.empty());
    auto as = [&](const std::string& sid, Json::Value fields) {
        fields["sid"] = sid;
        return fields;
    };
    const Json::Value stopOther = Obj({{"id", Json::Int64(other)}, {"is_stop", 1}});

    // Demoted through SQL: still signed in, no longer an administrator.
    svc.StoreRun("UPDATE users SET is_mgr = 0 WHERE id = ?", boss2);
    EXPECT_EQ(svc.Call("kv.r", as(boss2Sid, Obj({{"key", "x"}})))["rst"].asInt(), 1);
    EXPECT_EQ(svc.Refusal("user.p", as(boss2Sid, stopOther)), "只有管理员可以修改其他操作员");
    EXPECT_EQ(svc.Refusal("user.auth.w", as(boss2Sid, Obj({{"id", Json::Int64(other)}, {"auth", "2800"}}))),
              "只有管理员可以修改其他操作员");

    // Made an administrator through SQL: the running session gains it at once.
    svc.StoreRun("UPDATE users SET is_mgr = 1 WHERE id = ?", clerk);
    EXPECT_EQ(svc.Call("user.p", as(clerkSid, stopOther))["rst"].asInt(), 1);

    // Stopped through SQL: the session is gone, and stays gone when the operator is
    // enabled again.
    svc.StoreRun("UPDATE users SET is_stop = 1 WHERE id = ?", clerk);
    EXPECT_EQ(svc.Call("kv.r", as(clerkSid, Obj({{"key", "x"}})))["rst"].asInt(), -99);
    svc.StoreRun("UPDATE users SET is_stop = 0 WHERE id = ?", clerk);
    EXPECT_EQ(svc.Call("kv.w", as(clerkSid, Obj({{"key", "x"}, {"val", "1"}})))["rst"].asInt(), -99);
    EXPECT_EQ(svc.Call("sys.user.q", as(clerkSid, Obj({})))["rst"].asInt(), 1) << "open commands stay open";
    EXPECT_EQ(svc.Call("sys.quit", as(clerkSid, Obj({})))["rst"].asInt(), 1)
        << "a session just ended still closes the program";
}

TEST(RightsTest, SessionsFollowARestoredStore)
{
    MsbdHarness svc;
    ASSERT_FALSE(svc.Login().empty());
    const std::string backup = svc.Ok("data.backup")["bakf"].asString();
    AddClerk(svc, "", true, "店长");
    const std::string boss2Sid = SignIn(svc, "店长");
    ASSERT_FALSE(boss2Sid.empty());
    svc.Ok("data.restore.copy", Obj({{"strbak", backup}}));
    EXPECT_EQ(svc.Call("kv.r", Obj({{"sid", boss2Sid}, {"key", "x"}}))["rst"].asInt(), -99)
        << "the restored store has no such operator";
    EXPECT_EQ(svc.Call("kv.r", Obj({{"key", "x"}}))["rst"].asInt(), 1) << "the owner is there";
}

// Parallel attempts for one name: the five free checks are taken before any password
// is hashed, so the rest are refused while those five are checked.
TEST(RightsTest, ThrottleCountsParallelAttempts)
{
    MsbdHarness svc;
    ASSERT_FALSE(svc.Login().empty());
    struct Case {
        const char* cmd;
        const char* usr;
        int attempts;
        Json::Value wrong;
        const char* wrongMessage;
        Json::Value right;
    } cases[] = {
        {"sys.login", "甲", 32, Obj({{"pwd", "bad"}}), "用户名或密码错误", Obj({{"pwd", "good1"}})},
        {"sys.pwd.check", "乙", 64, Obj({{"pwd", "bad"}}), "密码错误", Obj({{"pwd", "good1"}})},
        {"sys.mail.check", "丙", 32, Obj({{"mail", "x@y.cn"}}), "您输入的邮箱不正确！", Obj({{"mail", "me@shop.cn"}})},
        {"sys.pwd.reset", "丁", 32, Obj({{"mail", "x@y.cn"}, {"pwd", "new1"}}), "您输入的邮箱不正确！",
         Obj({{"mail", "me@shop.cn"}, {"pwd", "new1"}})},
    };
    for (const Case& c : cases) {
        const std::int64_t id = AddClerk(svc, "", false, c.usr);
        svc.Ok("user.pwd.w", Obj({{"id", Json::Int64(id)}, {"pwd", "good1"}}));
        svc.StoreRun("UPDATE users SET mail = 'me@shop.cn' WHERE id = ?", id);
    }
    const std::regex held(kHeld);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        auto request = [&](Json::Value fields) {
            fields["cmd"] = c.cmd;
            fields["ver"] = 1;
            fields["usr"] = c.usr;
            return fields;
        };
        const std::vector<Json::Value> replies =
            svc.PostAtOnce(std::vector<Json::Value>(c.attempts, request(c.wrong)));
        // A request without a reply never reached the command, so it was not checked.
        int answered = 0, checked = 0;
        for (const Json::Value& reply : replies) {
            if (reply.isNull())
                continue;
            ++answered;
            const std::string answer = reply["rst"].asInt() == -1 ? reply["msg"].asString() : reply.toStyledString();
            if (answer == c.wrongMessage)
                ++checked;
            else
                EXPECT_TRUE(std::regex_match(answer, held)) << answer;
        }
        EXPECT_GT(answered, LoginThrottle::kFreeFailures);
        EXPECT_GE(checked, 1);
        EXPECT_LE(checked, LoginThrottle::kFreeFailures);

        // The right answer passes once the hold is over (refusals while held do not count).
        Json::Value reply;
        for (int tries = 0; tries < 200; ++tries) {
            reply = svc.Post(request(c.right));
            if (reply["rst"].asInt() == 1 || !std::regex_match(reply["msg"].asString(), held))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
    }
}

TEST(LoginThrottleTest, AttemptsAreReservedBeforeTheyAreChecked)
{
    LoginThrottle t;
    const auto now = LoginThrottle::Clock::now();
    t.SetNowForTest(now);
    std::vector<LoginThrottle::Attempt> open;
    for (int i = 0; i < LoginThrottle::kFreeFailures; ++i) {
        open.push_back(t.Try("a"));
        EXPECT_TRUE(open.back()) << i;
    }
    int wait = 0;
    EXPECT_FALSE(t.Try("a", &wait)) << "five checks in flight take the free attempts";
    EXPECT_GE(wait, 1);
    EXPECT_TRUE(t.Try("b")) << "names are apart";

    open.front().Succeeded();
    open.erase(open.begin());
    open.push_back(t.Try("a"));
    EXPECT_TRUE(open.back()) << "a success clears the count";
    EXPECT_FALSE(t.Try("a"));

    open.clear();  // attempts left unsettled count as failures
    EXPECT_FALSE(t.Try("a", &wait)) << "five failures hold the name";
    EXPECT_GE(wait, 1);

    t.SetNowForTest(now + std::chrono::seconds(2));
    {
        LoginThrottle::Attempt next = t.Try("a");
        EXPECT_TRUE(next) << "one attempt after the hold";
        EXPECT_FALSE(t.Try("a")) << "and only one while it is checked";
    }
    EXPECT_FALSE(t.Try("a", &wait));
    EXPECT_GE(wait, 2) << "the hold grows";
}

}  // namespace
}  // namespace msbd::test
