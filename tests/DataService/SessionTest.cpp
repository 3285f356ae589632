// Sessions, fixed ids and the password checks, against a real service.
#include "MsbdHarness.h"
#include "store/Database.h"
#include "store/PasswordHash.h"

#include <gtest/gtest.h>

namespace msbd::test {
namespace {

// Sets the sid field explicitly, so a case can send an empty, invented or already ended id in
// place of the session the harness got from its own Login.
Json::Value WithSid(const std::string& sid)
{
    Json::Value v;
    v["sid"] = sid;
    return v;
}

// Table of cases run against one service in which nobody has signed in. A refusal for want of a
// session reads -99 and a command that ran reads 1, so each row shows whether the id opened that
// command.
TEST(SessionTest, CommandsNeedASessionAndFixedIdsServeOnlyTheirCommand)
{
    MsbdHarness svc;
    struct Case {
        const char* name;
        const char* cmd;
        std::string sid;
        int rst;
    } cases[] = {
        {"no sid", "kv.r", "", -99},
        {"made-up sid", "kv.r", "0123456789abcdef0123456789abcdef", -99},
        {"admin id for the shop record", "shop.r", "qlf#exicd#aks", 1},
        {"admin id elsewhere", "kv.r", "qlf#exicd#aks", -99},
        {"admin id for SQL", "sele_sql", "qlf#exicd#aks", -99},
        {"pc id elsewhere", "shop.r", "vdj#hx#mnbvtre7390", -99},
        {"operator list is open", "sys.user.q", "", 1},
        {"ping is open", "sys.ping", "", 1},
    };
    for (const Case& c : cases) {
        Json::Value fields = WithSid(c.sid);
        // The same extra fields go with every row, whatever the command, so rows differ only in
        // cmd and sid.
        fields["key"] = "cfg.PriceDecimalDot";
        fields["sql"] = "select 1";
        Json::Value reply = svc.Call(c.cmd, fields);
        EXPECT_EQ(reply["rst"].asInt(), c.rst) << c.name;
    }
}

TEST(SessionTest, FixedIdsAreSettings)
{
    MsbdHarness::Options options;
    options.extraConf = "admin_sid=tmp#fsjwc#qzv";
    MsbdHarness svc(options);
    // The configured id takes the place of the built-in one and is not an addition to it: the new
    // id is accepted here, and the next line expects -99 for the id that the table above found
    // valid.
    EXPECT_EQ(svc.Call("shop.r", WithSid("tmp#fsjwc#qzv"))["rst"].asInt(), 1);
    EXPECT_EQ(svc.Call("shop.r", WithSid("qlf#exicd#aks"))["rst"].asInt(), -99);
}

TEST(SessionTest, SignInGivesSeveralSessionsAndLogoutEndsOne)
{
    MsbdHarness svc;
    Json::Value login;
    login["cmd"] = "sys.login";
    login["ver"] = 1;
    login["usr"] = "老板";
    login["pwd"] = "";
    // Post sends the body as built, with cmd and ver inside. Sending the same body twice must give
    // two different sessions, as the sid comparison below checks.
    Json::Value first = svc.Post(login);
    Json::Value second = svc.Post(login);
    ASSERT_EQ(first["rst"].asInt(), 1);
    EXPECT_EQ(first["sid"].asString().size(), 32u);
    EXPECT_EQ(first["id"].asInt(), 1);
    EXPECT_EQ(first["is_mgr"].asInt(), 1);
    EXPECT_NE(first["sid"].asString(), second["sid"].asString());

    login["usr"] = "nobody";
    Json::Value refused = svc.Post(login);
    EXPECT_EQ(refused["rst"].asInt(), -1);
    EXPECT_FALSE(refused.isMember("sid")) << "a refusal carries no session";

    const std::string a = first["sid"].asString(), b = second["sid"].asString();
    EXPECT_EQ(svc.Call("sys.logout", WithSid(a))["rst"].asInt(), 1);
    // This test never writes the key "x", yet the read on the live session expects 1. The -99 for
    // the ended session therefore speaks of the session and not of the key.
    Json::Value read = WithSid(a);
    read["key"] = "x";
    EXPECT_EQ(svc.Call("kv.r", read)["rst"].asInt(), -99);
    read["sid"] = b;
    EXPECT_EQ(svc.Call("kv.r", read)["rst"].asInt(), 1) << "the other session lives on";
    // The program sends sys.quit on the session it has just ended.
    EXPECT_EQ(svc.Call("sys.quit", WithSid(a))["rst"].asInt(), 1);
}

TEST(SessionTest, QuitNeedsALiveOrJustEndedSession)
{
    MsbdHarness svc;
    EXPECT_EQ(svc.Call("sys.quit", WithSid("made-up"))["rst"].asInt(), -99);
    // The ping proves that the refused quit did not stop the service.
    EXPECT_EQ(svc.Call("sys.ping")["rst"].asInt(), 1) << "still running";
}

// Each test gets its own service with one extra operator who has a password and a recorded mail. A
// fatal failure in SetUp keeps the test body from running, so tests can rely on id and on the
// mail.
class PasswordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(svc.Login().empty());
        Json::Value add;
        add["usr"] = "小王";
        Json::Value added = svc.Call("user.i", add);
        ASSERT_EQ(added["rst"].asInt(), 1);
        id = added["id"].asInt();
        Json::Value pwd;
        pwd["id"] = id;
        pwd["pwd"] = "abc123";
        ASSERT_EQ(svc.Call("user.pwd.w", pwd)["rst"].asInt(), 1);
        SetMail("wang@example.com");
    }
    // Signs in again without a name first, which also changes the session that later svc.Call
    // requests use. A failed ASSERT here returns from this helper only; a test body that called it
    // carries on.
    void SetMail(const std::string& mail)
    {
        // Operator rows are written by an administrator; a test may have signed in as 小王.
        ASSERT_FALSE(svc.Login().empty());
        Json::Value sql;
        sql["sql"] = "update users set mail='" + mail + "' where id=" + std::to_string(id);
        ASSERT_EQ(svc.Call("exec_sql", sql)["rst"].asInt(), 1);
    }
    // Sends a command as someone not signed in: the empty sid overrides the harness session.
    // Fields come by value, so the caller's object gains no sid and can be reused for a signed-in
    // call.
    Json::Value Open(const char* cmd, Json::Value fields)
    {
        fields["sid"] = "";
        return svc.Call(cmd, fields);
    }
    MsbdHarness svc;
    int id = 0;
};

TEST_F(PasswordTest, StoredHashedAndNeverHandedOut)
{
    // Opens the store file beside the running service, to see what was really written and not what
    // a command reports.
    Database db;
    ASSERT_TRUE(db.Open(svc.StoreFile()));
    std::string stored = db.QueryText("SELECT pwd FROM users WHERE id=?", id).value_or("");
    EXPECT_TRUE(IsHashedPassword(stored));
    EXPECT_EQ(stored.find("abc123"), std::string::npos);

    Json::Value get;
    get["usr"] = "小王";
    Json::Value before = Open("sys.pwd.get", get);
    EXPECT_EQ(before["rst"].asInt(), 1);
    EXPECT_FALSE(before["pwd"].asString().empty()) << "tells that there is a password";
    EXPECT_NE(before["pwd"].asString(), "abc123");
    EXPECT_EQ(before["mail"].asString(), "") << "no mail before sign-in";
    // Same fields as the Open call above, but sent with the harness session; only this makes the
    // mail appear.
    EXPECT_EQ(svc.Call("sys.pwd.get", get)["mail"].asString(), "wang@example.com");
    get["usr"] = "老板";
    EXPECT_EQ(Open("sys.pwd.get", get)["pwd"].asString(), "") << "the owner has no password";

    // Login returns an empty string on refusal. The second password is one character short, so a
    // matching prefix is not enough.
    EXPECT_FALSE(svc.Login("小王", "abc123").empty());
    EXPECT_TRUE(svc.Login("小王", "abc12").empty());
}

TEST_F(PasswordTest, ChecksAnswerOnlyMatchOrNot)
{
    struct Case {
        const char* name;
        const char* cmd;
        // Name of the request field that carries value, since the password and mail checks read
        // different ones.
        const char* field;
        const char* value;
        int rst;
    } cases[] = {
        {"right password", "sys.pwd.check", "pwd", "abc123", 1},
        {"wrong password", "sys.pwd.check", "pwd", "abc", -1},
        {"right mail", "sys.mail.check", "mail", "wang@example.com", 1},
        {"mail letter case counts", "sys.mail.check", "mail", "Wang@example.com", -1},
        {"empty mail", "sys.mail.check", "mail", "", -1},
    };
    for (const Case& c : cases) {
        Json::Value f;
        f["usr"] = "小王";
        f[c.field] = c.value;
        EXPECT_EQ(Open(c.cmd, f)["rst"].asInt(), c.rst) << c.name;
    }
}

TEST_F(PasswordTest, ResetNeedsTheRecordedMail)
{
    Json::Value reset;
    reset["usr"] = "小王";
    reset["mail"] = "someone@example.com";
    reset["pwd"] = "new999";
    EXPECT_EQ(Open("sys.pwd.reset", reset)["rst"].asInt(), -1);
    EXPECT_FALSE(svc.Login("小王", "abc123").empty()) << "unchanged";
    reset["mail"] = "wang@example.com";
    EXPECT_EQ(Open("sys.pwd.reset", reset)["rst"].asInt(), 1);
    EXPECT_FALSE(svc.Login("小王", "new999").empty());
    // An operator without a recorded mail cannot be reset by mail.
    SetMail("");
    // Now the recorded and the sent mail are both empty. A plain comparison would find them equal
    // and allow the reset, so -1 shows that an empty mail never counts as a match.
    reset["mail"] = "";
    EXPECT_EQ(Open("sys.pwd.reset", reset)["rst"].asInt(), -1);
}

TEST_F(PasswordTest, RepeatedWrongPasswordsPauseTheName)
{
    Json::Value check;
    check["usr"] = "小王";
    check["pwd"] = "wrong";
    // Five failures start the pause, so the sixth request is refused although its password is
    // right.
    for (int i = 0; i < 5; ++i)
        Open("sys.pwd.check", check);
    check["pwd"] = "abc123";
    Json::Value paused = Open("sys.pwd.check", check);
    EXPECT_EQ(paused["rst"].asInt(), -1) << "even the right password waits";
    EXPECT_NE(paused["msg"].asString().find("秒后再试"), std::string::npos);
    // The pause also covers signing in, not just sys.pwd.check, and it is tied to the operator
    // name, as the next line shows.
    EXPECT_TRUE(svc.Login("小王", "abc123").empty());
    EXPECT_FALSE(svc.Login("老板", "").empty()) << "other names are not held up";
}

TEST(SessionTest, ClearPasswordsOfARestoredStoreAreHashedOnOpen)
{
    MsbdHarness svc;
    const std::string home = svc.Home();
    // The service has to be down before the row is changed behind its back; the hashing under test
    // happens when Restart opens the store again.
    ASSERT_EQ(svc.Quit(), 0);
    ASSERT_TRUE(svc.StoreRun("UPDATE users SET pwd='plain77' WHERE id=1"));
    ASSERT_TRUE(svc.Restart());
    Database db;
    ASSERT_TRUE(db.Open(svc.StoreFile()));
    std::string stored = db.QueryText("SELECT pwd FROM users WHERE id=1").value_or("");
    EXPECT_TRUE(IsHashedPassword(stored)) << stored;
    // Signing in with the old clear text shows that the hash was made from it, so the operator
    // keeps the same password.
    EXPECT_FALSE(svc.Login("老板", "plain77").empty());
}

// The operator import writes operators with clear passwords through SQL.
TEST(SessionTest, ClearPasswordsWrittenThroughSqlAreHashedBeforeCommit)
{
    MsbdHarness svc;
    ASSERT_FALSE(svc.Login().empty());
    Json::Value sql;
    sql["sql"] = "insert into users(id, usr, pwd, is_mgr) values(7, '导入员', 'imp0rt', 0)";
    ASSERT_EQ(svc.Call("exec_sql", sql)["rst"].asInt(), 1);
    Database db;
    ASSERT_TRUE(db.Open(svc.StoreFile()));
    // Read straight after exec_sql returns, with no restart between, so the hashing cannot have
    // been left to the next opening of the store.
    EXPECT_TRUE(IsHashedPassword(db.QueryText("SELECT pwd FROM users WHERE id=7").value_or("")));
    EXPECT_FALSE(svc.Login("导入员", "imp0rt").empty());
}

TEST(SessionTest, AnOperatorWhoStopsTheirOwnAccountCanStillQuit)
{
    MsbdHarness svc;
    ASSERT_FALSE(svc.Login().empty());
    Json::Value add;
    add["usr"] = "店长";
    int id = svc.Call("user.i", add)["id"].asInt();
    Json::Value sql;
    sql["sql"] = "update users set is_mgr=1 where id=" + std::to_string(id);
    ASSERT_EQ(svc.Call("exec_sql", sql)["rst"].asInt(), 1);
    // From here the harness session belongs to the new manager, so the user.p call below is the
    // operator stopping their own account. No password was set, hence the empty one.
    ASSERT_FALSE(svc.Login("店长", "").empty());
    Json::Value stop;
    stop["id"] = id;
    stop["is_stop"] = 1;
    ASSERT_EQ(svc.Call("user.p", stop)["rst"].asInt(), 1);
    EXPECT_EQ(svc.Call("kv.r", Json::Value())["rst"].asInt(), -99) << "the session ended";
    // Goes out on the session that stopping the account has just ended. It passes where kv.r got
    // -99, by the same allowance that lets sys.quit follow sys.logout.
    EXPECT_EQ(svc.Call("sys.quit")["rst"].asInt(), 1);
}

}  // namespace
}  // namespace msbd::test
