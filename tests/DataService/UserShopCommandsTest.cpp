// Operators and their rights, and the shop record, against a real msbd.
#include "MsbdHarness.h"

#include "store/Database.h"
#include "store/PasswordHash.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace msbd::test {
namespace {

// Sent as the sid in place of one that a login returned; shop.r answers it.
constexpr const char* kAdminSid = "qlf#exicd#aks";

// Turns a JSON array of strings into a vector, so that one EXPECT_EQ checks names, count and order
// together. An empty array gives an empty vector.
std::vector<std::string> Texts(const Json::Value& array)
{
    std::vector<std::string> out;
    for (const Json::Value& v : array)
        out.push_back(v.asString());
    return out;
}

// gtest builds a new fixture object for each test, so each test has its own harness and its own
// owner session. Both suites below are aliases of this class and differ only in the name they
// report.
class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // service that did not start or without an owner session.
        ASSERT_TRUE(svc.Running());
        owner = svc.Login();
        ASSERT_FALSE(owner.empty());
    }

    // Adds an operator through the service and returns the new id. The owner's sid is passed
    // explicitly, so the rights used here don't depend on who signed in last.
    std::int64_t AddOperator(const std::string& usr, const std::string& pwd = "")
    {
        Json::Value r = svc.Ok("user.i", Obj({{"usr", usr}, {"sid", owner}}));
        EXPECT_TRUE(r["id"].isIntegral());
        const std::int64_t id = r["id"].asInt64();
        // The password takes a second command, because user.i is sent only the name. An empty pwd
        // skips it and leaves the operator as user.i created it.
        if (!pwd.empty())
            svc.Ok("user.pwd.w", Obj({{"id", Json::Int64(id)}, {"pwd", pwd}, {"sid", owner}}));
        return id;
    }

    // Reads one value straight from the store file, past the service, to show what was really
    // written. The args fill the ? placeholders; no matching row gives nullopt. Callers pick a
    // value_or fallback that differs from the value they expect, such as "?" where "" is expected,
    // so a missing row can't pass as a match.
    template <class... A> std::optional<std::string> StoreText(const char* sql, const A&... args)
    {
        Database db;
        EXPECT_TRUE(db.Open(svc.StoreFile()));
        return db.QueryText(sql, args...);
    }

    MsbdHarness svc;
    std::string owner; // the owner's session (an administrator)
};

// ---- operators --------------------------------------------------------------------

using UserCommandsTest = StoreFixture;

// Posts a complete request that carries no sid. The owner made with the store comes first, then
// the operator who was kept; the deleted one must not appear.
TEST_F(UserCommandsTest, ListNeedsNoSessionAndLeavesDeletedOperatorsOut)
{
    const std::int64_t kept = AddOperator("收银员甲");
    const std::int64_t gone = AddOperator("收银员乙");
    svc.Ok("user.d", Obj({{"id", Json::Int64(gone)}}));

    Json::Value request = Obj({{"cmd", "sys.user.q"}, {"ver", 1}});
    Json::Value list = svc.Post(request);
    ASSERT_EQ(list["rst"].asInt(), 1);
    EXPECT_EQ(Texts(list["flds"]), (std::vector<std::string>{"id", "usr", "is_mgr", "auth", "is_stop"}));
    std::vector<std::string> names;
    for (int r = 0; r < static_cast<int>(list["rows"].size()); ++r)
        names.push_back(Cell(list, r, "usr").asString());
    EXPECT_EQ(names, (std::vector<std::string>{"老板", "收银员甲"}));
    EXPECT_EQ(Cell(list, 1, "id").asInt64(), kept);
    // isIntegral is false for the text "1", so this pins down that the flag travels as a JSON
    // number.
    EXPECT_TRUE(Cell(list, 0, "is_mgr").isIntegral());
    EXPECT_EQ(Cell(list, 0, "is_mgr").asInt(), 1);

    // flds picks the columns and also sets their order in the answer: is_stop comes before is_mgr
    // here, the reverse of the default list.
    request["flds"] = "usr,is_stop,is_mgr";
    EXPECT_EQ(Texts(svc.Post(request)["flds"]), (std::vector<std::string>{"usr", "is_stop", "is_mgr"}));
}

// Follows one password through storage, listing, raw SQL, sign-in and removal.
TEST_F(UserCommandsTest, PasswordIsStoredHashedAndNeverAnswered)
{
    const std::int64_t id = AddOperator("会计", "记账2024");
    const std::string stored = StoreText("SELECT pwd FROM users WHERE id=?", id).value_or("");
    EXPECT_TRUE(IsHashedPassword(stored)) << stored;
    EXPECT_EQ(stored.find("记账2024"), std::string::npos);

    // Four spellings that would each reach the column: in a list, after a blank, inside an
    // expression with an alias, and qualified by the table. Comparing flds with "pwd" alone would
    // miss them.
    for (const char* flds : {"id,pwd", " pwd", "ifnull(pwd, '') as pwd", "users.pwd"}) {
        Json::Value r = svc.Post(Obj({{"cmd", "sys.user.q"}, {"ver", 1}, {"flds", flds}}));
        EXPECT_EQ(r["rst"].asInt(), -1) << flds;
    }
    // The screens' own "select * from users" sees no password either.
    Json::Value all = svc.Ok("sele_sql", Obj({{"sql", "select * from users where id=" + std::to_string(id)}}));
    // The row itself must still come back; only its pwd cell is null. Without the size check, an
    // empty answer could look like a hidden password.
    ASSERT_EQ(all["rows"].size(), 1u);
    EXPECT_TRUE(Cell(all, 0, "pwd").isNull());

    EXPECT_FALSE(svc.Login("会计", "记账2024").empty());
    EXPECT_TRUE(svc.Login("会计", "wrong").empty());

    // The sign-ins above were for the accountant, so the owner signs in again before changing
    // another operator's password with a call that names no sid.
    svc.Login();
    svc.Ok("user.pwd.w", Obj({{"id", Json::Int64(id)}, {"pwd", ""}}));
    // Clearing a password stores the empty text and not a hash of it. The fallback "?" keeps a
    // missing row from matching.
    EXPECT_EQ(StoreText("SELECT pwd FROM users WHERE id=?", id).value_or("?"), "");
    EXPECT_FALSE(svc.Login("会计", "").empty()) << "an empty password means none";
    svc.Login();
    // The password sent here is 21 characters long and must be refused.
    EXPECT_FALSE(svc.Refusal("user.pwd.w", Obj({{"id", Json::Int64(id)}, {"pwd", std::string(21, 'x')}})).empty());
}

// The cases run in order on one store and build on each other: "rename back to own name" needs the
// rename before it, and "add it twice" needs the add before it.
TEST_F(UserCommandsTest, NamesAreUniqueAmongLiveOperatorsAndAtMostFifteenCharacters)
{
    const std::int64_t a = AddOperator("张三");
    const std::int64_t stopped = AddOperator("李四");
    // A stopped operator still counts as live and keeps the name taken, while a deleted one
    // releases it. The cases for 李四 and 王五 depend on this difference.
    svc.Ok("user.p", Obj({{"id", Json::Int64(stopped)}, {"is_stop", 1}}));
    const std::int64_t deleted = AddOperator("王五");
    svc.Ok("user.d", Obj({{"id", Json::Int64(deleted)}}));

    // The length limit counts characters, not bytes: the accepted name has 15 characters, which
    // take 45 bytes in UTF-8, and the refused one has 16.
    struct Case {
        const char* name;
        const char* cmd;
        std::string usr;
        bool accepted;
    } cases[] = {
        {"rename onto a live name", "user.u", "老板", false},
        {"rename onto a stopped operator's name", "user.u", "李四", false},
        {"rename to blanks", "user.u", "   ", false},
        {"rename to 16 characters", "user.u", "一二三四五六七八九十一二三四五六", false},
        {"rename to 15 characters", "user.u", "一二三四五六七八九十一二三四五", true},
        {"rename back to own name", "user.u", "一二三四五六七八九十一二三四五", true},
        {"add a new name", "user.i", "张三丰", true},
        {"add it twice", "user.i", "张三丰", false},
        {"add a deleted operator's name", "user.i", "王五", true},
    };
    for (const Case& c : cases) {
        // The id goes along with the user.i cases too. The check after the loop shows that those
        // adds did not rename operator a.
        Json::Value r = svc.Call(c.cmd, Obj({{"id", Json::Int64(a)}, {"usr", c.usr}}));
        EXPECT_EQ(r["rst"].asInt(), c.accepted ? 1 : -1) << c.name << ": " << r["msg"].asString();
    }
    // The accepted 15-character name is still there, so neither the refused renames nor the later
    // adds changed this row.
    EXPECT_EQ(StoreText("SELECT usr FROM users WHERE id=?", a).value_or(""), "一二三四五六七八九十一二三四五");
}

// Walks through the administrator rule in steps: the owner alone can't be stopped, a second
// administrator makes it possible, and then the rule protects that second one. The order matters,
// as each step relies on the flags left by the one before.
TEST_F(UserCommandsTest, TheLastAdministratorAndTheOwnerStay)
{
    EXPECT_EQ(svc.Refusal("user.p", Obj({{"id", 1}, {"is_stop", 1}})), "不能停用最后一个管理员");
    EXPECT_EQ(StoreText("SELECT is_stop FROM users WHERE id=1").value_or(""), "0");
    EXPECT_FALSE(svc.Refusal("user.d", Obj({{"id", 1}})).empty());
    // No operator has id 0, so both commands must report an unknown operator rather than succeed
    // with nothing changed.
    EXPECT_EQ(svc.Refusal("user.p", Obj({{"id", 0}, {"is_stop", 1}})), "操作员不存在");
    EXPECT_EQ(svc.Refusal("user.pwd.w", Obj({{"id", 0}, {"pwd", "x"}})), "操作员不存在");

    // With a second administrator the owner may be stopped; then that one is the last.
    svc.StoreRun("INSERT INTO users(id, usr, is_mgr) VALUES(5, '店长', 1)");
    svc.Ok("user.p", Obj({{"id", 1}, {"is_stop", 1}}));
    // The answer is -99, not the -1 of an ordinary refusal: the owner's session ended with the
    // stop, so the next call counts as having no session.
    EXPECT_EQ(svc.Call("kv.r", Obj({{"key", "x"}}))["rst"].asInt(), -99) << "stopping ends the sessions";
    svc.Login("店长", "");
    // Operator 5 is now the only active administrator, so both deleting and stopping are refused,
    // even when asked by that operator.
    EXPECT_FALSE(svc.Refusal("user.d", Obj({{"id", 5}})).empty());
    EXPECT_FALSE(svc.Refusal("user.p", Obj({{"id", 5}, {"is_stop", 1}})).empty());
    // Once the owner is active again there are two administrators, so the owner can sign in and
    // delete operator 5.
    svc.Ok("user.p", Obj({{"id", 1}, {"is_stop", 0}}));
    svc.Login();
    svc.Ok("user.d", Obj({{"id", 5}}));
}

// Tries each change of another operator, and of one's own rights or status, under an ordinary
// operator's session. Then it shows that the same session may change its own name and password.
TEST_F(UserCommandsTest, AnOperatorChangesOnlyTheirOwnNameAndPassword)
{
    const std::int64_t other = AddOperator("收银员");
    const std::int64_t self = AddOperator("小王", "wang123");
    const std::string worker = svc.Login("小王", "wang123");
    ASSERT_FALSE(worker.empty());

    struct Case {
        const char* name;
        const char* cmd;
        Json::Value fields;
    } refused[] = {
        {"rename another", "user.u", Obj({{"id", Json::Int64(other)}, {"usr", "改名"}})},
        {"password of another", "user.pwd.w", Obj({{"id", Json::Int64(other)}, {"pwd", "x"}})},
        {"password of the owner", "user.pwd.w", Obj({{"id", 1}, {"pwd", "x"}})},
        {"stop another", "user.p", Obj({{"id", Json::Int64(other)}, {"is_stop", 1}})},
        {"delete another", "user.d", Obj({{"id", Json::Int64(other)}})},
        {"rights of another", "user.auth.w", Obj({{"id", Json::Int64(other)}, {"auth", "0301"}})},
        {"own rights", "user.auth.w", Obj({{"id", Json::Int64(self)}, {"auth", "0301,0306"}})},
        {"stop oneself", "user.p", Obj({{"id", Json::Int64(self)}, {"is_stop", 1}})},
        {"delete oneself", "user.d", Obj({{"id", Json::Int64(self)}})},
        {"add an operator", "user.i", Obj({{"usr", "新人"}})},
    };
    // The loop variable isn't const because the worker's sid is added to the fields here. Without
    // it the calls would not be made explicitly as the worker.
    for (Case& c : refused) {
        c.fields["sid"] = worker;
        Json::Value r = svc.Call(c.cmd, c.fields);
        EXPECT_EQ(r["rst"].asInt(), -1) << c.name;
    }
    Json::Value f = Obj({{"id", Json::Int64(other)}, {"usr", "改名"}, {"sid", worker}});
    EXPECT_EQ(svc.Call("user.u", f)["msg"].asString(), "只有管理员可以修改其他操作员");
    // A refusal in the answer is not enough, so the store is read to show that name, rights and
    // flags are untouched and no operator was added.
    EXPECT_EQ(StoreText("SELECT usr FROM users WHERE id=?", other).value_or(""), "收银员");
    EXPECT_EQ(StoreText("SELECT auth FROM users WHERE id=?", self).value_or("?"), "");
    EXPECT_EQ(svc.Refusal("user.i", Obj({{"usr", "新人"}, {"sid", worker}})), "只有管理员可以进行此操作");
    EXPECT_FALSE(StoreText("SELECT id FROM users WHERE usr=?", std::string("新人")).has_value());
    // || joins the two flags as text, so "00" means neither stopped nor deleted.
    EXPECT_EQ(StoreText("SELECT is_stop || is_del FROM users WHERE id=?", self).value_or(""), "00");

    svc.Ok("user.u", Obj({{"id", Json::Int64(self)}, {"usr", "王小明"}, {"sid", worker}}));
    svc.Ok("user.pwd.w", Obj({{"id", Json::Int64(self)}, {"pwd", "ming456"}, {"sid", worker}}));
    // Signing in with the new name and the new password proves that both changes took effect.
    EXPECT_FALSE(svc.Login("王小明", "ming456").empty());
}

// The rights text is read back exactly as written, commas included, and is_mgr again as a JSON
// number. An unknown id is refused rather than answered with empty rights.
TEST_F(UserCommandsTest, RightsAndTheOwnersContactReadBack)
{
    const std::int64_t id = AddOperator("导购");
    svc.Ok("user.auth.w", Obj({{"id", Json::Int64(id)}, {"auth", "0301,0306"}}));
    Json::Value r = svc.Ok("user.auth.r", Obj({{"id", Json::Int64(id)}}));
    EXPECT_TRUE(r["is_mgr"].isIntegral());
    EXPECT_EQ(r["is_mgr"].asInt(), 0);
    EXPECT_EQ(r["auth"].asString(), "0301,0306");
    EXPECT_EQ(svc.Refusal("user.auth.r", Obj({{"id", 999}})), "操作员不存在");

    svc.Ok("user.u2", Obj({{"id", 1}, {"contact", "13800138000"}}));
    EXPECT_EQ(svc.Ok("user.r", Obj({{"id", 1}}))["contact"].asString(), "13800138000");
}

// ---- the shop record --------------------------------------------------------------

using ShopCommandsTest = StoreFixture;

// The sid passed here is the fixed one, not the owner's from SetUp, so the answer doesn't rest on
// that sign-in.
TEST_F(ShopCommandsTest, ShopRecordReadsWithTheFixedAdministrativeIdBeforeSignIn)
{
    Json::Value r = svc.Call("shop.r", Obj({{"sid", kAdminSid}}));
    ASSERT_EQ(r["rst"].asInt(), 1) << r["msg"].asString();
    for (const char* member : {"name", "addr", "contact", "tel", "mode", "industry", "mail", "qq", "guid"})
        EXPECT_TRUE(r[member].isString()) << member;
    EXPECT_EQ(r["guid"].asString().size(), 32u);
    EXPECT_EQ(r["industry"].asString(), "") << "a fresh store runs the first-run wizard";
    // A second read must give the same guid; one generated for each answer would differ.
    EXPECT_EQ(svc.Call("shop.r", Obj({{"sid", kAdminSid}}))["guid"], r["guid"]) << "the guid is stable";
}

// The first update fills the record, the second sends a new addr with the same ptype, and the
// third sends only ptype and netid. Fields left out must keep their values. The last ptype is 0,
// which has to be stored as a value and not taken for a field that wasn't sent.
TEST_F(ShopCommandsTest, UpdateChangesOnlyTheFieldsSent)
{
    svc.Ok("shop.u", Obj({{"name", "阳光便利店"},
                          {"addr", "人民路1号"},
                          {"mode", "零售"},
                          {"industry", "食品"},
                          {"contact", "0571-8888"},
                          {"mail", "shop@example.com"},
                          {"qq", "12345"},
                          {"ptype", 1}}));
    svc.Ok("shop.u", Obj({{"addr", "解放路9号"}, {"ptype", 1}}));
    svc.Ok("shop.u", Obj({{"ptype", 0}, {"netid", "N-77"}}));

    Json::Value r = svc.Ok("shop.r");
    EXPECT_EQ(r["name"].asString(), "阳光便利店");
    EXPECT_EQ(r["addr"].asString(), "解放路9号");
    EXPECT_EQ(r["mode"].asString(), "零售");
    EXPECT_EQ(r["industry"].asString(), "食品");
    EXPECT_EQ(r["mail"].asString(), "shop@example.com");
    EXPECT_EQ(r["qq"].asString(), "12345");
    EXPECT_EQ(r["tel"].asString(), "0571-8888") << "no telephone of its own: the contact line";
    EXPECT_EQ(StoreText("SELECT ptype || '|' || netid FROM sysinfo WHERE id=1").value_or(""), "0|N-77");
}

// The token must reach the store yet appear in none of the answers checked: the command's own,
// shop.r, and a raw select on sysinfo.
TEST_F(ShopCommandsTest, DeviceTokenIsStoredButNeverAnswered)
{
    const std::string guid = svc.Ok("shop.r")["guid"].asString();
    const std::string token = "tok-5f1e2d3c";
    Json::Value r =
        svc.Ok("sys.device.get", Obj({{"device_code", "abc123def"}, {"type", 3}, {"token", token}, {"guid", guid}}));
    // Searches the whole answer as text, so the token would be found under whatever member it
    // appeared.
    EXPECT_EQ(r.toStyledString().find(token), std::string::npos);
    EXPECT_EQ(StoreText("SELECT device_code || '|' || token FROM sysinfo WHERE id=1").value_or(""),
              "abc123def|" + token);
    EXPECT_EQ(svc.Ok("shop.r").toStyledString().find(token), std::string::npos);
    Json::Value all = svc.Ok("sele_sql", Obj({{"sql", "select * from sysinfo"}}));
    EXPECT_EQ(all.toStyledString().find(token), std::string::npos);
    // Sending the device data along with the guid must leave the shop's guid as it was.
    EXPECT_EQ(svc.Ok("shop.r")["guid"].asString(), guid);

    // This ptype goes to the soft_type column, not to the ptype column that shop.u writes.
    svc.Ok("soft.type.w", Obj({{"ptype", 2}}));
    EXPECT_EQ(StoreText("SELECT soft_type FROM sysinfo WHERE id=1").value_or(""), "2");
}

} // namespace
} // namespace msbd::test
