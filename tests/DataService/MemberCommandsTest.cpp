// Member levels, members and points, as the member screens see them through a real msbd.
// Customers and sales bills are written straight into the store (a second connection).
#include "MsbdHarness.h"
#include "store/Database.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>

namespace {

using msbd::test::Cell;
using msbd::test::FieldIndex;
using msbd::test::MsbdHarness;
using msbd::test::Obj;

// A reply whose rst is missing or not an integer counts as a failure: isInt() is false for it, so
// asInt(), which throws on a string, is not reached.
bool Ok(const Json::Value& reply)
{
    return reply["rst"].isInt() && reply["rst"].asInt() == 1;
}

// An aggregate that the tests fill by position, so the order of the fields matters. {"供货商", "", 0,
// 2} sets tye to 2, and {"旧客户", "", 0, 1, 0, 0, 1} reaches through to isDel. Fields left out keep
// the defaults: an active, undeleted customer with no balance.
struct Customer {
    std::string name;
    std::string mobile;
    double curAmt = 0.0;
    // The tests use 1 for a customer and 2 for a supplier; only a customer can become a member.
    int tye = 1;
    int isSys = 0;
    int isStop = 0;
    int isDel = 0;
};

// A running service with a signed-in owner and a second connection to its store.
class MemberStore : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a signed-in
    // service and an open store. The store path is asked for only after the service is known to be
    // running.
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
        ASSERT_TRUE(store.Open(svc.StoreFile()));
    }

    // Returns the id of the new row, read from the same connection that inserted it. The check is
    // an EXPECT because ASSERT cannot be used in a function that returns a value; a failed insert
    // marks the test as failed, but the function still returns.
    std::int64_t AddCustomer(const Customer& c)
    {
        EXPECT_TRUE(store.Run("INSERT INTO companies (tye, name, pinyin, linkman, mobile, tel, cur_amt, is_sys,"
                              " is_stop, is_del) VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?)",
                              c.tye, c.name, c.name + "联系人", c.mobile, "0571-1", c.curAmt, c.isSys, c.isStop,
                              c.isDel))
            << store.Error();
        return store.LastInsertId();
    }

    // Returns the whole reply rather than an id, so a test can look at a refusal as well as at a
    // success. The defaults give a member without a card number on level 1.
    Json::Value AddMember(std::int64_t companyId, const std::string& code = "", std::int64_t levelId = 1,
                          const std::string& mobile = "13800000000")
    {
        return svc.Call("member.i", Obj({{"company_id", Json::Int64(companyId)},
                                         {"level_id", Json::Int64(levelId)},
                                         {"sex", 1},
                                         {"code", code},
                                         {"linkman", "联系人"},
                                         {"mobile", mobile},
                                         {"tel", ""},
                                         {"birthday", "1990-05-01"},
                                         {"fax", ""},
                                         {"qq", ""},
                                         {"mail", ""},
                                         {"addr", ""},
                                         {"remark", ""}}));
    }

    // Creates the customer and its member in one step, with the same mobile on both. The member
    // has no card number and is on level 1. A refusal is reported as a test failure and the id
    // then comes out as 0.
    std::int64_t NewMember(const std::string& name, const std::string& mobile = "13800000000")
    {
        const Json::Value r = AddMember(AddCustomer({name, mobile}), "", 1, mobile);
        EXPECT_TRUE(Ok(r)) << r.toStyledString();
        return r["id"].asInt64();
    }

    // Puts the one amount into bill_amt, disc_amt and pay_amt alike, so the expected points do not
    // depend on which of them is read. The tests use tye 1 for a sale and 2 for a return.
    void AddSale(std::int64_t companyId, const std::string& code, int tye, double discAmt,
                 const std::string& optOn = "2024-05-01", int isDel = 0)
    {
        svc.StoreRun("INSERT INTO sales (opt_on, code, tye, bill_amt, disc_amt, pay_amt, company_id, is_del)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     optOn, code, tye, discAmt, discAmt, discAmt, companyId, isDel);
    }

    // Reads the store directly and gives 0 when there is no such member row.
    std::int64_t CompanyOf(std::int64_t memberId)
    {
        return store.QueryInt("SELECT company_id FROM members WHERE id = ?", memberId).value_or(0);
    }

    // The member's points as the member list shows them; -1 when it is not listed.
    std::int64_t Points(std::int64_t memberId)
    {
        // Asks the service rather than the store, so the number has gone through the same listing
        // the screens use. Deleted members, and members of deleted customers, are not in that list
        // and end up at -1.
        const Json::Value r = svc.Call("member.q", Obj({{"flds", "id,cur_score"}}));
        for (const Json::Value& row : r["rows"])
            if (row[0].asInt64() == memberId)
                return row[1].asInt64();
        return -1;
    }

    // Counts the entries of the member's points history. A reply without rows also counts as 0, so
    // the result alone does not tell an empty history from a refused call.
    int ScoreRows(std::int64_t memberId)
    {
        return static_cast<int>(svc.Call("member.score.q", Obj({{"id", Json::Int64(memberId)}}))["rows"].size());
    }

    // Returns the raw reply; callers take the id from it or ignore it when only the level's
    // existence matters.
    Json::Value Level(const std::string& name, double disc)
    {
        return svc.Call("level.i", Obj({{"name", name}, {"disc", disc}}));
    }

    // Declared before store, so it is destroyed after it: the second connection goes away while
    // the harness that owns the store file is still there.
    MsbdHarness svc;
    msbd::Database store;
};

using LevelCommands = MemberStore;
using LevelPointsRule = MemberStore;
using MemberCommands = MemberStore;
using MemberQuery = MemberStore;
using MemberPoints = MemberStore;

// ---- levels ---------------------------------------------------------------------

TEST_F(LevelCommands, AddChecksNameAndDiscount)
{
    struct Case {
        const char* row;
        std::string name;
        Json::Value disc; // null: not sent
        const char* msg;  // nullptr: accepted
    };
    // All rows run against one service, so their order matters: the last row clashes with the 金卡
    // that the first row created. The twenty-character name takes 60 bytes in UTF-8 and is
    // accepted, so the limit counts characters and not bytes.
    const Case cases[] = {
        {"gold card", "金卡", 0.85, nullptr},
        {"zero discount is what the dialog allows", "免单卡", 0.0, nullptr},
        {"no discount", "银卡", 1.0, nullptr},
        {"twenty characters", "一二三四五六七八九十一二三四五六七八九十", 0.9, nullptr},
        {"twenty-one characters", "一二三四五六七八九十一二三四五六七八九十一", 0.9, "级别名称不能超过20个字"},
        {"empty name", "", 0.9, "级别名称不可以为空"},
        {"blank name", "   ", 0.9, "级别名称不可以为空"},
        {"above one", "铜卡", 1.01, "购买折扣率需大于等于0，小于等于1"},
        {"negative", "铜卡", -0.1, "购买折扣率需大于等于0，小于等于1"},
        {"no discount sent", "铜卡", Json::Value(), "购买折扣率不可以为空"},
        {"duplicate of the default level", "普通会员", 0.9, "该会员类型已存在"},
        {"duplicate of a new level", "金卡", 0.7, "该会员类型已存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The disc key is added only when the case has a value, so "no discount sent" tests an
        // absent field and not a null one.
        Json::Value req = Obj({{"name", c.name}});
        if (!c.disc.isNull())
            req["disc"] = c.disc;
        const Json::Value r = svc.Call("level.i", req);
        if (c.msg) {
            EXPECT_EQ(r["rst"].asInt(), -1);
            EXPECT_EQ(r["msg"].asString(), c.msg);
            EXPECT_FALSE(r.isMember("id"));
        } else {
            EXPECT_TRUE(Ok(r)) << r.toStyledString();
            EXPECT_TRUE(r["id"].isIntegral());
        }
    }

    // The list as the level dialog reads it: [0] id, [1] name, [2] disc, in id order.
    const Json::Value all = svc.Call("level.q");
    ASSERT_TRUE(Ok(all));
    // The default level plus the four accepted rows. A refused row that had still left a level
    // behind would show up here.
    ASSERT_EQ(all["rows"].size(), 5u);
    EXPECT_EQ(all["rows"][0][0].asInt(), 1);
    EXPECT_EQ(all["rows"][0][1].asString(), "普通会员");
    // JsonCpp's isDouble() holds for integers too, so a whole-number discount passes either way,
    // while a string or null does not.
    EXPECT_TRUE(all["rows"][0][2].isDouble());
    EXPECT_EQ(all["rows"][1][1].asString(), "金卡");
    EXPECT_DOUBLE_EQ(all["rows"][1][2].asDouble(), 0.85);

    // The member card looks a level up by name.
    const Json::Value gold = svc.Call("level.q", Obj({{"strcmp", "金卡"}, {"flds", "id,name,disc"}}));
    ASSERT_EQ(gold["rows"].size(), 1u);
    EXPECT_EQ(gold["rows"][0][1].asString(), "金卡");
    const Json::Value names = svc.Call("level.q", Obj({{"flds", "id,name"}}));
    EXPECT_EQ(names["flds"].size(), 2u);
    EXPECT_EQ(names["rows"][0].size(), 2u);
    // A field list that carries anything beyond field names is refused as a whole, rather than
    // having the extra part dropped.
    EXPECT_EQ(svc.Call("level.q", Obj({{"flds", "id,name;drop table levels"}}))["rst"].asInt(), -1);
}

TEST_F(LevelCommands, ChangeAndDelete)
{
    // The ids are taken before the case table is built, because its requests embed them.
    const std::int64_t gold = Level("金卡", 0.85)["id"].asInt64();
    const std::int64_t silver = Level("银卡", 0.95)["id"].asInt64();
    const std::int64_t member = NewMember("张三");
    // The member starts on level 1. Moving it to gold makes gold a level in use and leaves silver
    // without members, which the deletion cases below depend on.
    ASSERT_TRUE(Ok(svc.Call("member.u", Obj({{"id", Json::Int64(member)},
                                             {"level_id", Json::Int64(gold)},
                                             {"sex", 1},
                                             {"code", ""},
                                             {"mobile", "13800000000"}}))));

    struct Case {
        const char* row;
        const char* cmd;
        Json::Value fields;
        const char* msg;
    };
    // A sequence, not a set of independent cases. Gold cannot be deleted while the member is on
    // it, so the member is deleted first and the same request then succeeds. The 金卡 row with a
    // discount of 0.8 shows that a level does not clash with its own name.
    const Case cases[] = {
        {"rename onto another level", "level.u", Obj({{"id", Json::Int64(gold)}, {"name", "银卡"}, {"disc", 0.8}}),
         "该会员类型已存在"},
        {"unknown level", "level.u", Obj({{"id", 999}, {"name", "铁卡"}, {"disc", 0.8}}), "该会员类型不存在"},
        {"discount above one", "level.u", Obj({{"id", Json::Int64(gold)}, {"name", "金卡"}, {"disc", 2.0}}),
         "购买折扣率需大于等于0，小于等于1"},
        {"keep own name, new discount", "level.u", Obj({{"id", Json::Int64(gold)}, {"name", "金卡"}, {"disc", 0.8}}),
         nullptr},
        {"reserved level", "level.d", Obj({{"id", 1}}), "系统预留会员类型，请不要删除"},
        {"level in use", "level.d", Obj({{"id", Json::Int64(gold)}}), "该会员类型下还有会员，不能删除"},
        {"unknown level", "level.d", Obj({{"id", 999}}), "该会员类型不存在"},
        {"unused level", "level.d", Obj({{"id", Json::Int64(silver)}}), nullptr},
        {"used only by a deleted member", "member.d", Obj({{"id", Json::Int64(member)}}), nullptr},
        {"then the level goes", "level.d", Obj({{"id", Json::Int64(gold)}}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const Json::Value r = svc.Call(c.cmd, c.fields);
        if (c.msg) {
            EXPECT_EQ(r["rst"].asInt(), -1);
            EXPECT_EQ(r["msg"].asString(), c.msg);
        } else {
            EXPECT_TRUE(Ok(r)) << r.toStyledString();
        }
    }
    const Json::Value left = svc.Call("level.q");
    ASSERT_EQ(left["rows"].size(), 1u);
    EXPECT_EQ(left["rows"][0][1].asString(), "普通会员");
    // The deleted member's row is still in the store. Deleting gold moved it to the default level,
    // so it does not point at a level that is gone.
    EXPECT_EQ(store.QueryInt("SELECT level_id FROM members WHERE id = ?", member).value_or(0), 1);
}

TEST_F(LevelPointsRule, RuleIsShopWideAndOnEveryLevel)
{
    // A fresh store starts with one yuan per point.
    EXPECT_EQ(svc.Call("level.yuan.r")["yuan"].asInt(), 1);
    // With a second level present before the rule changes, setting it has to reach more than the
    // default level's row.
    Level("金卡", 0.9);

    for (int bad : {0, -5}) {
        SCOPED_TRACE(bad);
        const Json::Value r = svc.Call("level.yuan", Obj({{"yuan", bad}}));
        EXPECT_EQ(r["rst"].asInt(), -1);
        EXPECT_EQ(r["msg"].asString(), "积分兑换额需大于0");
    }
    // The refused values left the rule as it was.
    EXPECT_EQ(svc.Call("level.yuan.r")["yuan"].asInt(), 1);

    ASSERT_TRUE(Ok(svc.Call("level.yuan", Obj({{"yuan", 10}}))));
    const Json::Value r = svc.Call("level.yuan.r");
    EXPECT_TRUE(r["yuan"].isIntegral());
    EXPECT_EQ(r["yuan"].asInt(), 10);
    Level("银卡", 0.95); // a level added later follows the rule too

    // The sales bill's print reads the rule beside the member's points in levels.
    const std::int64_t member = NewMember("张三");
    // Covers the default level, the one added before the change and the one added after it. The
    // fallback of -1 keeps a failed query from passing as "no level differs".
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM levels WHERE yuan <> 10").value_or(-1), 0);
    // Joins the member to its level through level_id, with the customer's id as the only key, and
    // expects the shop-wide value.
    EXPECT_EQ(store
                  .QueryReal("SELECT yuan FROM members, levels WHERE company_id = ? AND levels.id = level_id",
                             CompanyOf(member))
                  .value_or(0),
              10.0);

    ASSERT_TRUE(Ok(svc.Call("level.yuan", Obj({{"yuan", 1}}))));
    EXPECT_EQ(svc.Call("level.yuan.r")["yuan"].asInt(), 1);
}

// ---- members --------------------------------------------------------------------

TEST_F(MemberCommands, AddRefusesWhatIsNoCustomerOrTaken)
{
    const std::int64_t zhang = AddCustomer({"张三", "13800000001"});
    const std::int64_t li = AddCustomer({"李四", "13800000002"});
    // The fourth value is tye, so this row is a supplier.
    const std::int64_t supplier = AddCustomer({"供货商", "", 0, 2});
    // The last value is isDel, so this customer is in the store but marked as deleted.
    const std::int64_t gone = AddCustomer({"旧客户", "", 0, 1, 0, 0, 1});
    ASSERT_TRUE(Ok(AddMember(zhang, "VIP001")));

    struct Case {
        const char* row;
        std::int64_t company;
        const char* code;
        const char* msg;
    };
    // Each row breaks one rule only. The existing member is tried with the unused card VIP002, so
    // the card check cannot be what refuses it, and the taken card is tried for 李四, who is not a
    // member yet. The last row shows that blanks around a card number are cut off before the
    // comparison.
    const Case cases[] = {
        {"unknown customer", 9999, "", "不存在此客户，请重新选择"},
        {"a supplier", supplier, "", "不存在此客户，请重新选择"},
        {"a deleted customer", gone, "", "不存在此客户，请重新选择"},
        {"customer already a member", zhang, "VIP002", "该客户已是会员"},
        {"card number taken", li, "VIP001", "该会员卡号已存在"},
        {"card number taken, blanks around", li, " VIP001 ", "该会员卡号已存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const Json::Value r = AddMember(c.company, c.code);
        EXPECT_EQ(r["rst"].asInt(), -1);
        EXPECT_EQ(r["msg"].asString(), c.msg);
    }

    // An unknown level becomes the default level; empty card numbers never clash.
    const Json::Value added = AddMember(li, "", 777);
    // This also proves that the refused attempts above made no member for 李四, since a second one
    // would be refused.
    ASSERT_TRUE(Ok(added));
    const std::int64_t liMember = added["id"].asInt64();
    EXPECT_EQ(store.QueryInt("SELECT level_id FROM members WHERE id = ?", liMember).value_or(0), 1);
    // 李四's member has an empty card number as well, so two of them now exist side by side.
    ASSERT_TRUE(Ok(AddMember(AddCustomer({"王五", ""}), "")));

    // A changed member keeps its customer; its card number may not take another's.
    Json::Value change = Obj({{"id", Json::Int64(liMember)},
                              {"level_id", 1},
                              {"sex", 2},
                              {"code", "VIP001"},
                              {"mobile", "13900000000"},
                              {"company_id", Json::Int64(zhang)}});
    // VIP001 belongs to 张三's member. The refused change is sent again below with only the card
    // number replaced.
    EXPECT_EQ(svc.Call("member.u", change)["msg"].asString(), "该会员卡号已存在");
    change["code"] = "VIP009";
    ASSERT_TRUE(Ok(svc.Call("member.u", change)));
    // The request named 张三's customer id, yet the member still belongs to 李四: member.u does not
    // move a member to another customer.
    EXPECT_EQ(store.QueryInt("SELECT company_id FROM members WHERE id = ?", liMember).value_or(0), li);
    EXPECT_EQ(store.QueryText("SELECT mobile FROM members WHERE id = ?", liMember).value_or(""), "13900000000");
    // Only the id is sent, and the answer is still about the unknown member, not about the fields
    // left out.
    EXPECT_EQ(svc.Call("member.u", Obj({{"id", 9999}}))["msg"].asString(), "该会员不存在");

    // Deleting keeps the customer; a deleted member can be made again for it.
    ASSERT_TRUE(Ok(svc.Call("member.d", Obj({{"id", Json::Int64(liMember)}}))));
    // A deleted member counts as missing, so deleting it twice is refused the second time.
    EXPECT_EQ(svc.Call("member.d", Obj({{"id", Json::Int64(liMember)}}))["msg"].asString(), "该会员不存在");
    EXPECT_EQ(store.QueryInt("SELECT is_del FROM companies WHERE id = ?", li).value_or(-1), 0);
    // VIP009 was the deleted member's card number, so deletion frees the number as well as the
    // customer.
    EXPECT_TRUE(Ok(AddMember(li, "VIP009")));
}

TEST_F(MemberQuery, FieldListsAndSearch)
{
    // The mobiles are chosen for the search cases: 1112222 occurs inside 13811112222 and
    // 13711112222 but in no other listed number.
    const std::int64_t zhang = NewMember("张三", "13811112222");
    const std::int64_t zhangSan = NewMember("张三丰", "13933334444");
    const std::int64_t li = NewMember("李四", "13711112222");
    const std::int64_t wang = NewMember("王五", "13600000000");
    const std::int64_t gone = NewMember("赵六", "13500000000");
    // NewMember leaves the card number empty, so the one used by the search is set through a
    // change.
    ASSERT_TRUE(Ok(svc.Call(
        "member.u",
        Obj({{"id", Json::Int64(wang)}, {"level_id", 1}, {"sex", 1}, {"code", "VIP-88"}, {"mobile", "13600000000"}}))));
    ASSERT_TRUE(Ok(svc.Call("member.d", Obj({{"id", Json::Int64(gone)}}))));
    // A member whose customer was deleted is not listed either.
    const std::int64_t orphan = NewMember("钱七", "13811110000");
    // Marks only the customer as deleted, straight in the store; the member's own row is not
    // touched.
    svc.StoreRun("UPDATE companies SET is_del = 1 WHERE id = ?", CompanyOf(orphan));

    // The member list's own field list, with the ifnull form.
    const Json::Value list = svc.Call(
        "member.q", Obj({{"flds", "id,company_id,ifnull(company_name, \"\") as company_name,cur_score,level_id,"
                                  "level_name,code,linkman,mobile,qq"}}));
    ASSERT_TRUE(Ok(list)) << list.toStyledString();
    const std::string expected[] = {"id",         "company_id", "company_name", "cur_score", "level_id",
                                    "level_name", "code",       "linkman",      "mobile",    "qq"};
    // The reply names each column by its alias, so the ifnull expression comes back as plain
    // company_name.
    ASSERT_EQ(list["flds"].size(), std::size(expected));
    for (unsigned i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(list["flds"][i].asString(), expected[i]);
    // Six members were made; the deleted one and the one with the deleted customer are left out.
    ASSERT_EQ(list["rows"].size(), 4u);
    // A set, because the test does not rely on the order of the rows.
    std::set<std::string> names;
    for (const Json::Value& row : list["rows"]) {
        names.insert(row[2].asString());
        EXPECT_TRUE(row[0].isIntegral());
        EXPECT_TRUE(row[1].isIntegral());
        EXPECT_TRUE(row[3].isIntegral());
        EXPECT_EQ(row[5].asString(), "普通会员");
    }
    EXPECT_EQ(names, (std::set<std::string>{"张三", "张三丰", "李四", "王五"}));

    // The export's list, with a blank inside.
    const Json::Value exported = svc.Call(
        "member.q", Obj({{"flds", "ifnull(company_name, \"\") as company_name,sex,code,linkman,mobile, birthday,"
                                  "mail,addr,level_name,cur_score"}}));
    ASSERT_TRUE(Ok(exported)) << exported.toStyledString();
    // The blank before birthday in the request is not part of the returned name, and the column
    // keeps its place: five fields come before it.
    ASSERT_EQ(FieldIndex(exported, "birthday"), 5);
    EXPECT_EQ(Cell(exported, 0, "birthday").asString(), "1990-05-01");

    struct Case {
        const char* row;
        const char* strcmp;
        std::set<std::int64_t> ids;
    };
    // Searching 张三 finds 张三丰 too, since the match is on any part of the text. "%" finds nothing
    // because it is taken literally; as a wildcard it would have matched every listed member.
    const Case cases[] = {
        {"name", "张三", {zhang, zhangSan}}, {"part of a name", "四", {li}},     {"mobile", "1112222", {zhang, li}},
        {"card number", "VIP-88", {wang}},   {"LIKE wildcard is text", "%", {}}, {"nothing matches", "孙", {}},
        {"deleted member", "赵六", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const Json::Value r = svc.Call("member.q", Obj({{"strcmp", c.strcmp}, {"flds", "id,cur_score"}}));
        ASSERT_TRUE(Ok(r));
        std::set<std::int64_t> ids;
        for (const Json::Value& row : r["rows"])
            ids.insert(row[0].asInt64());
        EXPECT_EQ(ids, c.ids);
    }
    // A subquery in the field list is refused, so the list cannot be used to read other tables.
    EXPECT_EQ(svc.Call("member.q", Obj({{"flds", "id,(select pwd from users)"}}))["rst"].asInt(), -1);
}

// Uses no fixture, since each case needs a store of its own: an import turns customers into
// members, and the next kind would find them already taken.
TEST(MemberImport, ByDebtKind)
{
    struct Case {
        const char* row;
        int debtye;
        std::set<std::string> created;
    };
    // The split is by cur_amt: kind 1 takes only a balance of zero, kind 2 any other balance. The
    // prepaid customer at -20.0 therefore falls under "with debts" along with the one at 150.5.
    const Case cases[] = {
        {"all customers", 0, {"无欠款", "欠款", "预付"}},
        {"without debts", 1, {"无欠款"}},
        {"with debts", 2, {"欠款", "预付"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        MsbdHarness svc;
        ASSERT_TRUE(svc.Running());
        svc.Login();
        msbd::Database store;
        ASSERT_TRUE(store.Open(svc.StoreFile()));
        // The values are bound in the order tye, name, cur_amt, is_sys, is_stop, is_del; contact
        // and mobile are the same for all, so the copied fields can be checked with one expected
        // value.
        const char* insert = "INSERT INTO companies (tye, name, linkman, mobile, cur_amt, is_sys, is_stop, is_del)"
                             " VALUES (?, ?, '联系人', '13800000000', ?, ?, ?, ?)";
        store.Run(insert, 1, "无欠款", 0.0, 0, 0, 0);
        store.Run(insert, 1, "欠款", 150.5, 0, 0, 0);
        store.Run(insert, 1, "预付", -20.0, 0, 0, 0);
        // From here on come the customers that no kind may import: stopped, deleted, a supplier,
        // and one who is a member already.
        store.Run(insert, 1, "停用", 0.0, 0, 1, 0);
        store.Run(insert, 1, "已删除", 0.0, 0, 0, 1);
        store.Run(insert, 2, "供应商", 0.0, 0, 0, 0);
        store.Run(insert, 1, "已是会员", 0.0, 0, 0, 0);
        // Has to follow the insert of 已是会员 directly, as it gives the id of the last inserted row.
        const std::int64_t already = store.LastInsertId();
        ASSERT_TRUE(Ok(svc.Call("member.i", Obj({{"company_id", Json::Int64(already)}, {"level_id", 1}}))));

        const Json::Value r = svc.Call("member.import.companies", Obj({{"debtye", c.debtye}}));
        ASSERT_TRUE(Ok(r)) << r.toStyledString();
        // cnt is the number of members made by this run, so the existing member is not included.
        EXPECT_EQ(r["cnt"].asInt64(), static_cast<Json::Int64>(c.created.size()));

        const Json::Value list =
            svc.Call("member.q", Obj({{"flds", "company_name,level_id,code,linkman,mobile,cur_score"}}));
        std::set<std::string> names;
        for (const Json::Value& row : list["rows"]) {
            // This member was added by hand with only a customer and a level, so the checks on
            // imported fields are not meant for it.
            if (row[0].asString() == "已是会员")
                continue;
            names.insert(row[0].asString());
            // An imported member starts on the default level, without a card number and with zero
            // points, and takes its contact and mobile from the customer.
            EXPECT_EQ(row[1].asInt(), 1);
            EXPECT_EQ(row[2].asString(), "");
            EXPECT_EQ(row[3].asString(), "联系人");
            EXPECT_EQ(row[4].asString(), "13800000000");
            EXPECT_EQ(row[5].asInt(), 0);
        }
        EXPECT_EQ(names, c.created);

        // A second run finds everyone a member already.
        EXPECT_EQ(svc.Call("member.import.companies", Obj({{"debtye", c.debtye}}))["cnt"].asInt(), 0);
    }
}

TEST_F(MemberCommands, ImportRefusesUnknownKind)
{
    // The known kinds are 0 to 2. Only the presence of a message is checked, not its wording.
    const Json::Value r = svc.Call("member.import.companies", Obj({{"debtye", 3}}));
    EXPECT_EQ(r["rst"].asInt(), -1);
    EXPECT_FALSE(r["msg"].asString().empty());
}

// ---- points ---------------------------------------------------------------------

TEST_F(MemberPoints, ExchangeAndAdjust)
{
    const std::int64_t m = NewMember("张三");
    struct Case {
        const char* row;
        const char* cmd;
        Json::Value fields;
        const char* msg;
        std::int64_t after;
    };
    // The rows share one balance, and after is the total once the row has run: 100, then 100 - 30
    // = 70, then 0. Refused rows repeat the previous total. Deducting 71 from 70 would give -1 and
    // is refused, while exchanging exactly 70 is allowed. The remark with quotes and a backslash
    // is read back below to show that it is stored unchanged.
    const Case cases[] = {
        {"gift", "member.score.adjust", Obj({{"score", 100}}), nullptr, 100},
        {"exchange more than held", "member.score.exchange", Obj({{"score", 150}, {"remark", "x"}}), "积分不足", 100},
        {"exchange nothing", "member.score.exchange", Obj({{"score", 0}, {"remark", "x"}}), "兑换积分必须大于0", 100},
        {"exchange a negative", "member.score.exchange", Obj({{"score", -5}}), "兑换积分必须大于0", 100},
        {"exchange 30", "member.score.exchange", Obj({{"score", 30}, {"remark", "兑换\"毛巾\"\\"}}), nullptr, 70},
        {"deduct below zero", "member.score.adjust", Obj({{"score", -71}}), "积分不足，扣除后积分不能小于0", 70},
        {"empty adjustment box sends 0", "member.score.adjust", Obj({{"score", 0}}), nullptr, 70},
        {"exchange all that is left", "member.score.exchange", Obj({{"score", 70}, {"remark", ""}}), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Json::Value fields = c.fields;
        // The case is const, so the member's id is added to a copy of its fields.
        fields["id"] = Json::Int64(m);
        const Json::Value r = svc.Call(c.cmd, fields);
        if (c.msg) {
            EXPECT_EQ(r["rst"].asInt(), -1);
            EXPECT_EQ(r["msg"].asString(), c.msg);
        } else {
            EXPECT_TRUE(Ok(r)) << r.toStyledString();
        }
        // Checked after refused rows too, so a request that fails but still changes the balance is
        // caught.
        EXPECT_EQ(Points(m), c.after);
    }
    EXPECT_EQ(svc.Call("member.score.exchange", Obj({{"id", 999}, {"score", 1}}))["msg"].asString(), "该会员不存在");

    // The history dialog reads rows by position, newest first: amt, score, tye, remark, time.
    const Json::Value h = svc.Call("member.score.q", Obj({{"id", Json::Int64(m)}}));
    ASSERT_TRUE(Ok(h));
    ASSERT_EQ(h["rows"].size(), 3u); // the zero adjustment records nothing
    const Json::Value& last = h["rows"][0];
    ASSERT_EQ(last.size(), 5u);
    EXPECT_TRUE(last[0].isDouble());
    EXPECT_TRUE(last[1].isIntegral());
    EXPECT_TRUE(last[2].isIntegral());
    EXPECT_TRUE(last[3].isString());
    EXPECT_TRUE(last[4].isString());
    // An exchange is stored as a negative score of kind 1; the opening gift, an adjustment, has a
    // positive score and kind 2.
    EXPECT_EQ(last[1].asInt(), -70);
    EXPECT_EQ(last[2].asInt(), 1);
    EXPECT_EQ(h["rows"][1][1].asInt(), -30);
    EXPECT_EQ(h["rows"][1][3].asString(), "兑换\"毛巾\"\\");
    EXPECT_EQ(h["rows"][2][1].asInt(), 100);
    EXPECT_EQ(h["rows"][2][2].asInt(), 2);
    EXPECT_EQ(h["rows"][2][4].asString().size(), 19u); // "YYYY-MM-DD HH:MM:SS"
}

TEST_F(MemberPoints, ImportCountsEachBillOnce)
{
    // Ten yuan per point, with the fraction dropped for each bill on its own: 95.5 gives 9 and
    // 9.99 gives 0.
    ASSERT_TRUE(Ok(svc.Call("level.yuan", Obj({{"yuan", 10}}))));
    const std::int64_t m = NewMember("张三");
    const std::int64_t company = CompanyOf(m);
    const std::int64_t other = CompanyOf(NewMember("李四"));
    AddSale(company, "XS-1", 1, 95.5);                    // 9 points
    AddSale(company, "XS-2", 1, 30.0);                    // 3
    AddSale(company, "TH-1", 2, 25.0);                    // a return takes 2 back
    AddSale(company, "TH-2", 2, -10.0);                   // a return kept with a negative total: 1 back
    AddSale(company, "XS-3", 1, 9.99);                    // 0 points, still counted
    AddSale(company, "XS-4", 1, 1000.0, "2024-05-01", 1); // deleted
    AddSale(other, "XS-5", 1, 500.0);                     // someone else's
    AddSale(company, "XS-OLD", 1, 200.0);                 // counted by a row from an old ledger
    // sync_g holds the bill's code and marks XS-OLD as counted. The row is written without
    // touching the member's balance, so its 20 points must not appear in the total below.
    svc.StoreRun("INSERT INTO scores (member_id, amt, score, tye, remark, sync_g) VALUES (?, 200, 20, 0, '', 'XS-OLD')",
                 m);

    ASSERT_TRUE(Ok(svc.Call("member.score.import", Obj({{"id", Json::Int64(m)}}))));
    EXPECT_EQ(Points(m), 9 + 3 - 2 - 1);
    // The old ledger row plus one for each of the five bills that count. The zero-point bill XS-3
    // gets a row as well, which is what marks it as done.
    EXPECT_EQ(ScoreRows(m), 1 + 5);

    // Every bill now has its row, so a second import adds neither points nor rows.
    ASSERT_TRUE(Ok(svc.Call("member.score.import", Obj({{"id", Json::Int64(m)}}))));
    EXPECT_EQ(Points(m), 9);
    EXPECT_EQ(ScoreRows(m), 6);

    AddSale(company, "XS-6", 1, 20.0);
    ASSERT_TRUE(Ok(svc.Call("member.score.import", Obj({{"id", Json::Int64(m)}}))));
    // Only the new bill is added: 20.0 / 10 = 2 on top of 9.
    EXPECT_EQ(Points(m), 11);

    // Purchase rows: the amount read as the 消费额, kind 0, the bill named in the remark.
    const Json::Value h = svc.Call("member.score.q", Obj({{"id", Json::Int64(m)}}));
    // Without this flag the test would pass even if no row carried the expected remark.
    bool sawReturn = false;
    for (const Json::Value& row : h["rows"])
        if (row[3].asString() == "退货单 TH-1") {
            sawReturn = true;
            // The bill was stored as +25.0; the history shows a return's amount and points as
            // negative.
            EXPECT_DOUBLE_EQ(row[0].asDouble(), -25.0);
            EXPECT_EQ(row[1].asInt(), -2);
            EXPECT_EQ(row[2].asInt(), 0);
        }
    EXPECT_TRUE(sawReturn);
}

TEST_F(MemberPoints, ImportThatWouldGoNegativeChangesNothing)
{
    const std::int64_t m = NewMember("张三");
    // The rule is still one yuan per point, so this return would take 50 points from a balance of
    // 0.
    AddSale(CompanyOf(m), "TH-1", 2, 50.0);
    const Json::Value r = svc.Call("member.score.import", Obj({{"id", Json::Int64(m)}}));
    EXPECT_EQ(r["rst"].asInt(), -1);
    EXPECT_EQ(r["msg"].asString(), "导入后积分将小于0，请先调整积分");
    EXPECT_EQ(Points(m), 0);
    // The import is refused as a whole: no history row is kept, so the bill is not marked as
    // counted either.
    EXPECT_EQ(ScoreRows(m), 0);
}

TEST_F(MemberPoints, RefreshUsesTheCurrentRuleFromRegistration)
{
    ASSERT_TRUE(Ok(svc.Call("level.yuan", Obj({{"yuan", 10}}))));
    const std::int64_t m = NewMember("张三");
    const std::int64_t company = CompanyOf(m);
    // Moves the registration to a fixed day, so the dated bills below fall clearly before, on and
    // after it.
    svc.StoreRun("UPDATE members SET create_at = '2024-03-01 10:00:00' WHERE id = ?", m);
    AddSale(company, "XS-1", 1, 100.0, "2024-02-28"); // before registration
    AddSale(company, "XS-2", 1, 50.0, "2024-03-01");  // the registration day counts
    AddSale(company, "XS-3", 1, 100.0, "2024-04-01");

    ASSERT_TRUE(Ok(svc.Call("member.score.import", Obj({{"id", Json::Int64(m)}}))));
    // The import ignores the registration date and counts all three bills: 10 + 5 + 10.
    EXPECT_EQ(Points(m), 25);
    ASSERT_TRUE(Ok(svc.Call("member.score.exchange", Obj({{"id", Json::Int64(m)}, {"score", 5}, {"remark", ""}}))));
    ASSERT_TRUE(Ok(svc.Call("member.score.adjust", Obj({{"id", Json::Int64(m)}, {"score", 3}}))));
    // 25 - 5 + 3, the balance that the refresh replaces.
    EXPECT_EQ(Points(m), 23);

    ASSERT_TRUE(Ok(svc.Call("level.yuan", Obj({{"yuan", 5}}))));
    ASSERT_TRUE(Ok(svc.Call("member.score.refresh", Obj({{"id", Json::Int64(m)}}))));
    // The refresh recounts the bills at the new rule and leaves out XS-1 from before registration,
    // while the exchange and the adjustment keep their points: 10 + 20 - 5 + 3 = 28.
    EXPECT_EQ(Points(m), 50 / 5 + 100 / 5 - 5 + 3);
    ASSERT_TRUE(Ok(svc.Call("member.score.refresh", Obj({{"id", Json::Int64(m)}}))));
    // The total is built anew each time and not added to, so a second refresh gives the same
    // result.
    EXPECT_EQ(Points(m), 28);
    // The import had left three purchase rows; the one for XS-1 is gone, so the refresh replaces
    // purchase rows and does not append to them.
    EXPECT_EQ(ScoreRows(m), 2 + 2); // two bills, the exchange and the adjustment

    EXPECT_EQ(svc.Call("member.score.refresh", Obj({{"id", 999}}))["msg"].asString(), "该会员不存在");
}

} // namespace
