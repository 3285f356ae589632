// Partners, settlement accounts, categories and units as their screens see them,
// against a real msbd. Rows that other families write (bills, products) are put into
// the store through a second connection.
#include "MsbdHarness.h"

#include "store/Database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace msbd::test {
namespace {

// Sends the add, query, update and delete commands that maintain partners, settlement accounts,
// categories and units, and checks the replies, the refusals and what later queries show.
// StoreFixture holds the harness and logs in before a test body runs; CategoryTree builds on it,
// and the other suites are aliases of it. A typical test adds rows by command, puts bills or
// products behind the service's back with StoreRun where a rule depends on them, then calls Ok for
// what must succeed or Refusal for what must be turned down. Later steps in a test often build on
// rows left by earlier ones, so their order matters.
constexpr const char* kListFields = "id,name,linkman,tel,mobile,fax,qq,mail,addr,postcode,cur_amt,remark,is_stop";

// Builds the record that company.i and company.u both take, with blanks for the texts a test does
// not care about. It holds neither tye nor id: adding needs the first and updating the second, and
// the callers put them in. On an update the blanks count as values, since an empty field clears
// the stored one.
Json::Value CompanyFields(const std::string& name, double curAmt = 0.0)
{
    Json::Value v = Obj({{"name", name}, {"pinyin", ""}, {"linkman", ""}, {"tel", ""}, {"mobile", ""},
                         {"fax", ""}, {"qq", ""}, {"mail", ""}, {"addr", ""}, {"postcode", ""},
                         {"cur_amt", curAmt}, {"remark", ""}});
    return v;
}

// Collects one column in reply order, so comparing the result with a list checks the sorting and
// the absence of extra rows as well. A reply without rows gives an empty vector.
std::vector<std::string> Column(const Json::Value& reply, const std::string& name)
{
    std::vector<std::string> out;
    for (Json::ArrayIndex r = 0; r < reply["rows"].size(); ++r)
        out.push_back(Cell(reply, static_cast<int>(r), name).asString());
    return out;
}

class StoreFixture : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no command is tried against a
    // service that is down or without a login.
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
    }

    // Takes the fields by value, so adding tye leaves the caller's object as it was. The check on
    // the id is an EXPECT because ASSERT macros can only be used in functions returning void.
    std::int64_t AddCompany(int tye, Json::Value fields)
    {
        fields["tye"] = tye;
        Json::Value r = svc.Ok("company.i", fields);
        EXPECT_TRUE(r["id"].isIntegral());
        return r["id"].asInt64();
    }

    // Looks a partner up through the search, so it sees what a screen would see. It returns 0 when
    // no row or more than one row answers, which the tests read as "not in this list". Pass the
    // full name: that answers alone, whereas a fragment such as 丰 can also hit a single longer
    // name and return its id.
    std::int64_t IdOfCompany(int tye, const std::string& name)
    {
        Json::Value r = svc.Ok("company.q", Obj({{"tye", tye}, {"strcmp", name}, {"flds", "id,name"}}));
        return r["rows"].size() == 1 ? Cell(r, 0, "id").asInt64() : 0;
    }

    // GoogleTest creates a new fixture object for each test, and with it a new harness. Tests
    // count on finding just the built-in rows at the start; the category tests, for instance,
    // compare the complete list of names.
    MsbdHarness svc;
};

// ---- partners ---------------------------------------------------------------------

using PartnerCommandsTest = StoreFixture;

// Covers the reply format of company.q: the columns come in the order of flds, and the cells keep
// their JSON types instead of all arriving as text.
TEST_F(PartnerCommandsTest, AddedPartnerListsWithTypedCellsInTheAskedOrder)
{
    Json::Value f = CompanyFields("华联超市", 12.5);
    f["pinyin"] = "hlcs";
    f["linkman"] = "王经理";
    f["tel"] = "010-1234";
    f["mobile"] = "13900001111";
    f["remark"] = "月结";
    const std::int64_t id = AddCompany(1, f);
    ASSERT_GT(id, 0);

    Json::Value r = svc.Ok("company.q", Obj({{"tye", 1}, {"flds", kListFields}}));
    ASSERT_EQ(r["flds"].size(), 13u);
    EXPECT_EQ(r["flds"][0].asString(), "id");
    EXPECT_EQ(r["flds"][12].asString(), "is_stop");
    // Built-in customers are in the list too, so the new row is found by id and not by position.
    // If it is missing, row stays -1 and the ASSERT stops the test before a negative index reaches
    // Cell.
    int row = -1;
    for (Json::ArrayIndex i = 0; i < r["rows"].size(); ++i)
        if (Cell(r, static_cast<int>(i), "id").asInt64() == id)
            row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(Cell(r, row, "id").isInt());
    EXPECT_EQ(Cell(r, row, "name").asString(), "华联超市");
    EXPECT_EQ(Cell(r, row, "linkman").asString(), "王经理");
    EXPECT_EQ(Cell(r, row, "remark").asString(), "月结");
    // In JsonCpp isDouble also accepts whole numbers, so this rules out an amount sent as text
    // without demanding a decimal point.
    EXPECT_TRUE(Cell(r, row, "cur_amt").isDouble());
    EXPECT_DOUBLE_EQ(Cell(r, row, "cur_amt").asDouble(), 12.5);
    EXPECT_TRUE(Cell(r, row, "is_stop").isInt());

    // The amount given on adding is the opening balance as well.
    r = svc.Ok("company.q", Obj({{"tye", 1}, {"strcmp", "华联超市"}, {"flds", "init_amt,cur_amt"}}));
    ASSERT_EQ(r["rows"].size(), 1u);
    EXPECT_DOUBLE_EQ(Cell(r, 0, "init_amt").asDouble(), 12.5);

    // Suppliers are another list; without flds every column comes, the id first.
    EXPECT_EQ(IdOfCompany(2, "华联超市"), 0);
    r = svc.Ok("company.q", Obj({{"tye", 1}}));
    EXPECT_EQ(r["flds"][0].asString(), "id");
    EXPECT_GE(FieldIndex(r, "init_amt"), 0);
    EXPECT_GE(FieldIndex(r, "is_sys"), 0);

    // The entries of flds must be column names. One that is an expression gets the whole query
    // refused, even though id beside it is valid.
    EXPECT_FALSE(svc.Refusal("company.q", Obj({{"tye", 1}, {"flds", "id,(select pwd from users)"}})).empty());
}

TEST_F(PartnerCommandsTest, AddingRefusesBadNamesAndTypes)
{
    // Leaves one live and one deleted customer, so the cases can show that a live name blocks a
    // new partner of its type while a deleted one frees its name.
    AddCompany(1, CompanyFields("老客户"));
    const std::int64_t gone = AddCompany(1, CompanyFields("旧客户"));
    svc.Ok("company.d", Obj({{"id", Json::Int64(gone)}}));

    struct Case {
        const char* name;
        int tye;
        const char* partner;
        bool refused;
    } cases[] = {
        {"blank name", 1, "   ", true},
        {"live name of the same type", 1, "老客户", true},
        {"name with blanks around it", 1, " 老客户 ", true},
        {"built-in name", 1, "零售客户", true},
        {"type other than customer or supplier", 3, "新单位", true},
        {"same name as a supplier", 2, "老客户", false},
        {"name of a deleted partner", 1, "旧客户", false},
    };
    // The cases share one store and the accepted ones leave their rows behind, so they stand last.
    // Call is used because both outcomes pass through the same loop: rst is 1 with an id for a
    // partner added, or -1 without an id for a refusal.
    for (const Case& c : cases) {
        Json::Value f = CompanyFields(c.partner);
        f["tye"] = c.tye;
        Json::Value r = svc.Call("company.i", f);
        EXPECT_EQ(r["rst"].asInt(), c.refused ? -1 : 1) << c.name;
        EXPECT_EQ(r.isMember("id"), !c.refused) << c.name;
    }
    // The supplier of the same name added above plays no part here; the clash is with the
    // customer. The lambda only serves to build the fields in place.
    EXPECT_EQ(svc.Refusal("company.i",
                          [&] {
                              Json::Value f = CompanyFields("老客户");
                              f["tye"] = 1;
                              return f;
                          }()),
              "该名称已存在");
}

TEST_F(PartnerCommandsTest, SearchTextMatchesNamesPinyinContactsAndPhonesLiterally)
{
    auto add = [&](const char* name, const char* pinyin, const char* linkman, const char* mobile) {
        Json::Value f = CompanyFields(name);
        f["pinyin"] = pinyin;
        f["linkman"] = linkman;
        f["mobile"] = mobile;
        AddCompany(1, f);
    };
    // The names come in pairs that differ just where a rule could go wrong. With % as a LIKE
    // wildcard, "0%" would also find 1000纯棉, and with _ as one, "a_b" would also find axb商行. 张三 is
    // both a full name and the start of 张三丰, which separates the full-name answer from a search by
    // part.
    add("张三", "zs", "李四", "13800001111");
    add("张三丰", "zsf", "", "");
    add("100%纯棉", "100%cm", "", "");
    add("1000纯棉", "1000cm", "", "");
    add("a_b商行", "a_bsh", "", "");
    add("axb商行", "axbsh", "", "");

    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"a full name answers that partner alone", "张三", {"张三"}},
        {"part of names, ordered by pinyin", "三", {"张三", "张三丰"}},
        {"pinyin, any letter case", "ZSF", {"张三丰"}},
        {"contact person", "李四", {"张三"}},
        {"mobile number", "0000111", {"张三"}},
        {"percent sign taken literally", "0%", {"100%纯棉"}},
        {"underscore taken literally", "a_b", {"a_b商行"}},
        {"blanks around the text", "  丰 ", {"张三丰"}},
        {"nothing matches", "无此单位", {}},
    };
    for (const Case& c : cases) {
        Json::Value r = svc.Ok("company.q", Obj({{"tye", 1}, {"strcmp", c.text}, {"flds", "id,name"}}));
        EXPECT_EQ(Column(r, "name"), c.names) << c.name;
    }
}

TEST_F(PartnerCommandsTest, StoppedPartnersStayListedDeletedOnesGo)
{
    // Stopping and deleting differ in the list: a stopped partner is still returned with is_stop 1
    // and can be started again, while a deleted one is no longer found.
    const std::int64_t id = AddCompany(2, CompanyFields("远方供应商"));
    svc.Ok("company.p", Obj({{"id", Json::Int64(id)}, {"is_stop", 1}}));
    Json::Value r = svc.Ok("company.q", Obj({{"tye", 2}, {"strcmp", "远方供应商"}, {"flds", "id,is_stop"}}));
    ASSERT_EQ(r["rows"].size(), 1u);
    EXPECT_EQ(Cell(r, 0, "is_stop").asInt(), 1);

    svc.Ok("company.p", Obj({{"id", Json::Int64(id)}, {"is_stop", 0}}));
    r = svc.Ok("company.q", Obj({{"tye", 2}, {"strcmp", "远方供应商"}, {"flds", "id,is_stop"}}));
    EXPECT_EQ(Cell(r, 0, "is_stop").asInt(), 0);

    svc.Ok("company.d", Obj({{"id", Json::Int64(id)}}));
    EXPECT_EQ(IdOfCompany(2, "远方供应商"), 0);
    // A deleted partner is treated as unknown, so stopping it or deleting it a second time is
    // refused instead of passing as a change to nothing.
    EXPECT_FALSE(svc.Refusal("company.p", Obj({{"id", Json::Int64(id)}, {"is_stop", 1}})).empty());
    EXPECT_FALSE(svc.Refusal("company.d", Obj({{"id", Json::Int64(id)}})).empty());
}

TEST_F(PartnerCommandsTest, ChangingTheBalanceCorrectsTheOpeningBalanceAndKeepsBills)
{
    const std::int64_t id = AddCompany(1, CompanyFields("老王", 100.0));
    // A sale on credit of 50 has moved the balance since.
    svc.StoreRun("UPDATE companies SET cur_amt = cur_amt + 50 WHERE id = ?", id);
    // Queries afresh at each call, so the pairs show what was stored and not what was sent.
    // Comparing doubles exactly works here because whole amounts of this size have exact binary
    // values.
    auto amounts = [&] {
        Json::Value r = svc.Ok("company.q", Obj({{"tye", 1}, {"strcmp", "老王"}, {"flds", "init_amt,cur_amt"}}));
        return std::pair{Cell(r, 0, "init_amt").asDouble(), Cell(r, 0, "cur_amt").asDouble()};
    };

    // The update sends the new balance, and the opening balance moves by the same difference. At
    // 150 against a stored 150 the difference is 0 and the opening balance stays 100. At 120 the
    // difference is -30, so it becomes 70, and the 50 booked in between is still the gap between
    // the two.
    Json::Value f = CompanyFields("老王", 150.0);
    f["id"] = Json::Int64(id);
    f["linkman"] = "王";
    svc.Ok("company.u", f);
    EXPECT_EQ(amounts(), std::pair(100.0, 150.0)) << "the balance as shown, sent back unchanged";

    f["cur_amt"] = 120.0;
    svc.Ok("company.u", f);
    EXPECT_EQ(amounts(), std::pair(70.0, 120.0)) << "a correction of 30 less";

    Json::Value r = svc.Ok("company.q", Obj({{"tye", 1}, {"strcmp", "老王"}, {"flds", "linkman"}}));
    EXPECT_EQ(Cell(r, 0, "linkman").asString(), "王");
    f["linkman"] = "";
    svc.Ok("company.u", f);
    r = svc.Ok("company.q", Obj({{"tye", 1}, {"strcmp", "老王"}, {"flds", "linkman"}}));
    EXPECT_EQ(Cell(r, 0, "linkman").asString(), "") << "an empty field clears the stored one";
}

TEST_F(PartnerCommandsTest, UpdateRefusals)
{
    const std::int64_t id = AddCompany(1, CompanyFields("甲"));
    AddCompany(1, CompanyFields("乙"));
    // Must be a real id: with 0, the rename case below would be refused as an unknown partner and
    // would say nothing about built-in ones.
    const std::int64_t retail = IdOfCompany(1, "零售客户");
    ASSERT_GT(retail, 0);

    struct Case {
        const char* name;
        std::int64_t id;
        const char* newName;
    } cases[] = {
        {"unknown partner", 99999, "丙"},
        {"blank name", id, " "},
        {"another partner's name", id, "乙"},
        {"renaming a built-in partner", retail, "散客"},
    };
    for (const Case& c : cases) {
        Json::Value f = CompanyFields(c.newName);
        f["id"] = Json::Int64(c.id);
        EXPECT_FALSE(svc.Refusal("company.u", f).empty()) << c.name;
    }
    EXPECT_EQ(IdOfCompany(1, "甲"), id) << "refusals change nothing";

    // A built-in partner is not locked as a whole. With its name sent back unchanged, other fields
    // such as the remark can be updated.
    Json::Value f = CompanyFields("零售客户", 0.0);
    f["id"] = Json::Int64(retail);
    f["remark"] = "门店";
    svc.Ok("company.u", f);
}

TEST_F(PartnerCommandsTest, DeleteRefusesBuiltInsAndPartnersInUse)
{
    EXPECT_EQ(svc.Refusal("company.d", Obj({{"id", Json::Int64(IdOfCompany(1, "零售客户"))}})),
              "系统内置的客户不能删除");
    EXPECT_FALSE(svc.Refusal("company.d", Obj({{"id", Json::Int64(IdOfCompany(2, "零散供应商"))}})).empty());

    // One row per table that can hold a partner, with a word the refusal must contain so that the
    // user learns what stands in the way.
    struct Case {
        const char* table;
        const char* insert;
        const char* word;
    } cases[] = {
        {"sales", "INSERT INTO sales(company_id, is_del) VALUES(?, 0)", "销售单据"},
        {"purs", "INSERT INTO purs(company_id, is_del) VALUES(?, 0)", "进货单据"},
        {"sorders", "INSERT INTO sorders(company_id, is_del) VALUES(?, 0)", "销售订单"},
        {"funds", "INSERT INTO funds(company_id, is_del) VALUES(?, 0)", "收付款"},
        {"members", "INSERT INTO members(company_id, is_del) VALUES(?, 0)", "会员"},
    };
    for (const Case& c : cases) {
        // Each table gets a partner of its own, so a refusal can come only from the row inserted
        // for that case.
        const std::int64_t id = AddCompany(1, CompanyFields(std::string("用户-") + c.table));
        svc.StoreRun(c.insert, id);
        const std::string msg = svc.Refusal("company.d", Obj({{"id", Json::Int64(id)}}));
        EXPECT_NE(msg.find(c.word), std::string::npos) << c.table << ": " << msg;
        // The refusal must also leave the partner in the list, not just return a message.
        EXPECT_GT(IdOfCompany(1, std::string("用户-") + c.table), 0) << c.table;

        // Once that row is deleted itself the partner may go.
        svc.StoreRun(std::string("UPDATE ") + c.table + " SET is_del = 1 WHERE company_id = ?", id);
        svc.Ok("company.d", Obj({{"id", Json::Int64(id)}}));
    }
}

TEST_F(PartnerCommandsTest, TypeChangeTurnsAnotherKindIntoACustomer)
{
    // company.i accepts only types 1 and 2, so a partner of type 3 has to be written into the
    // store directly.
    svc.StoreRun("INSERT INTO companies(tye, name, pinyin) VALUES(3, '通讯录单位', 'txldw')");
    // No command has returned an id for this row, so it is read through a separate connection,
    // closed before the next command. A missing row becomes 0 and stops the test at the ASSERT.
    Database db;
    ASSERT_TRUE(db.Open(svc.StoreFile()));
    const std::int64_t id = db.QueryInt("SELECT id FROM companies WHERE name = '通讯录单位'").value_or(0);
    db.Close();
    ASSERT_GT(id, 0);
    EXPECT_EQ(IdOfCompany(1, "通讯录单位"), 0);

    svc.Ok("company.tye.u", Obj({{"id", Json::Int64(id)}, {"tye", 1}}));
    EXPECT_EQ(IdOfCompany(1, "通讯录单位"), id);

    EXPECT_FALSE(svc.Refusal("company.tye.u", Obj({{"id", Json::Int64(id)}, {"tye", 7}})).empty());
    EXPECT_FALSE(
        svc.Refusal("company.tye.u", Obj({{"id", Json::Int64(IdOfCompany(1, "批发客户"))}, {"tye", 2}})).empty());
    // Names are unique within a type, so the customer and this new supplier can share one. Moving
    // the customer to type 2 would put two equal names in one list, which is refused.
    AddCompany(2, CompanyFields("通讯录单位"));
    EXPECT_EQ(svc.Refusal("company.tye.u", Obj({{"id", Json::Int64(id)}, {"tye", 2}})), "该名称已存在");

    // Booked records count by the type; a partner that has them keeps it.
    const std::int64_t booked = AddCompany(1, CompanyFields("有账客户"));
    svc.StoreRun("INSERT INTO sales(code, company_id, opt_on) VALUES('XSD2026120001', ?, '2026-12-01')", booked);
    EXPECT_NE(svc.Refusal("company.tye.u", Obj({{"id", Json::Int64(booked)}, {"tye", 2}})).find("不能改变类型"),
              std::string::npos);
}

// ---- settlement accounts ----------------------------------------------------------

using AccountCommandsTest = StoreFixture;

TEST_F(AccountCommandsTest, ListStartsWithCashAndShowsAddedAccounts)
{
    // Without flds the reply has a fixed set of columns in a fixed order, and the built-in cash
    // account with id 1 comes first.
    Json::Value r = svc.Ok("acct.q", Json::Value(Json::objectValue));
    std::vector<std::string> flds;
    for (const Json::Value& f : r["flds"])
        flds.push_back(f.asString());
    EXPECT_EQ(flds, (std::vector<std::string>{"id", "name", "bank_name", "bank_code", "cur_amt", "init_amt", "is_sys"}));
    ASSERT_GE(r["rows"].size(), 1u);
    EXPECT_EQ(Cell(r, 0, "id").asInt(), 1);
    EXPECT_EQ(Cell(r, 0, "name").asString(), "现金");
    EXPECT_EQ(Cell(r, 0, "is_sys").asInt(), 1);

    r = svc.Ok("acct.i", Obj({{"name", "工商银行"},
                              {"pinyin", "gsyh"},
                              {"bank_name", "工行"},
                              {"bank_code", "6222"},
                              {"cur_amt", 88.5}}));
    ASSERT_TRUE(r["id"].isIntegral());
    const std::int64_t id = r["id"].asInt64();
    r = svc.Ok("acct.q", Obj({{"flds", "id,name,cur_amt,init_amt"}}));
    // Refers to a row inside r, so r must not be assigned again until the last use of it. The
    // cells are read by position, following the flds just asked for: 0 is id, 1 name, 2 cur_amt
    // and 3 init_amt.
    const Json::Value& last = r["rows"][r["rows"].size() - 1];
    EXPECT_EQ(last[0].asInt64(), id);
    EXPECT_EQ(last[1].asString(), "工商银行");
    EXPECT_DOUBLE_EQ(last[2].asDouble(), 88.5);
    EXPECT_DOUBLE_EQ(last[3].asDouble(), 88.5);

    EXPECT_FALSE(svc.Refusal("acct.i", Obj({{"name", "工商银行"}, {"cur_amt", 0.0}})).empty());
    EXPECT_FALSE(svc.Refusal("acct.i", Obj({{"name", "  "}, {"cur_amt", 0.0}})).empty());
}

TEST_F(AccountCommandsTest, UpdateKeepsMovementsAndTheDefaultAccountsName)
{
    // Sets up the same correction as for partners. Going from 300 to 280 is 20 less, so the
    // opening balance goes from 0 to -20, and the takings of 300 still lead from there to 280.
    svc.StoreRun("UPDATE accts SET cur_amt = 300 WHERE id = 1"); // takings since the opening balance of 0
    auto cash = [&] {
        Json::Value r = svc.Ok("acct.q", Obj({{"flds", "name,init_amt,cur_amt"}}));
        return std::pair{Cell(r, 0, "init_amt").asDouble(), Cell(r, 0, "cur_amt").asDouble()};
    };
    svc.Ok(
        "acct.u",
        Obj({{"id", 1}, {"name", "现金"}, {"pinyin", "xj"}, {"bank_name", ""}, {"bank_code", ""}, {"cur_amt", 280.0}}));
    EXPECT_EQ(cash(), std::pair(-20.0, 280.0));

    // The amount equals the stored one, so the new name is the only reason left for a refusal. The
    // default account keeps its name, though its balance could be corrected above.
    EXPECT_FALSE(svc.Refusal("acct.u", Obj({{"id", 1}, {"name", "零钱"}, {"cur_amt", 280.0}})).empty());
    const std::int64_t other = svc.Ok("acct.i", Obj({{"name", "支付宝"},
                                                     {"pinyin", "zfb"},
                                                     {"bank_name", ""},
                                                     {"bank_code", ""},
                                                     {"cur_amt", 0.0}}))["id"]
                                   .asInt64();
    EXPECT_FALSE(svc.Refusal("acct.u", Obj({{"id", Json::Int64(other)}, {"name", "现金"}, {"cur_amt", 0.0}})).empty());
    EXPECT_FALSE(svc.Refusal("acct.u", Obj({{"id", 4242}, {"name", "某账户"}, {"cur_amt", 0.0}})).empty());
}

TEST_F(AccountCommandsTest, DeleteRefusesTheDefaultAccountAndAccountsWithMovements)
{
    EXPECT_EQ(svc.Refusal("acct.d", Obj({{"id", 1}})), "系统默认结算账户不能删除");
    auto add = [&](const char* name) {
        return svc
            .Ok("acct.i",
                Obj({{"name", name}, {"pinyin", ""}, {"bank_name", ""}, {"bank_code", ""}, {"cur_amt", 0.0}}))["id"]
            .asInt64();
    };
    // The name labels the case and also names the account it adds, so it must differ from case to
    // case: the refused accounts stay in the store, and a second one of the same name would not be
    // accepted.
    struct Case {
        const char* name;
        const char* insert;
    } cases[] = {
        {"money movement", "INSERT INTO funds(acct_id, in_amt) VALUES(?, 10)"},
        {"sale paid into it", "INSERT INTO sales(acct_id) VALUES(?)"},
        {"purchase paid from it", "INSERT INTO purs(acct_id) VALUES(?)"},
        {"order deposit", "INSERT INTO sorders(acct_id) VALUES(?)"},
    };
    for (const Case& c : cases) {
        const std::int64_t id = add(c.name);
        svc.StoreRun(c.insert, id);
        EXPECT_FALSE(svc.Refusal("acct.d", Obj({{"id", Json::Int64(id)}})).empty()) << c.name;
    }
    const std::int64_t unused = add("闲置账户");
    svc.Ok("acct.d", Obj({{"id", Json::Int64(unused)}}));
    Json::Value r = svc.Ok("acct.q", Obj({{"flds", "name"}}));
    for (const std::string& name : Column(r, "name"))
        EXPECT_NE(name, "闲置账户");
    add("闲置账户");  // the name is free again
}

// ---- categories -------------------------------------------------------------------

class CategoryTree : public StoreFixture {
protected:
    // Adds a category under pid and returns its id. The tests rely on two built-in categories: 1
    // is the root, 全部类别, and 2 is the default, 其他类别.
    std::int64_t Add(std::int64_t pid, const char* name, const char* pinyin)
    {
        Json::Value r = svc.Ok("ptype.i", Obj({{"pid", Json::Int64(pid)}, {"name", name}, {"pinyin", pinyin}}));
        EXPECT_TRUE(r["id"].isIntegral()) << name;
        return r["id"].asInt64();
    }
    // Returns the whole tree flattened in reply order. The parent of a name is not part of the
    // result, so a move shows up only by the changed position.
    std::vector<std::string> Names() { return Column(svc.Ok("ptype.q", Obj({{"flds", "id,pid,name"}})), "name"); }
};

TEST_F(CategoryTree, ListsParentsBeforeChildrenSiblingsByPinyin)
{
    const std::int64_t drinks = Add(1, "饮料", "yl");
    const std::int64_t food = Add(1, "食品", "sp");
    Add(drinks, "果汁", "gz");
    Add(drinks, "茶饮", "cy");
    Add(food, "零食", "ls");
    // A category that names itself as parent is shown under the root.
    svc.StoreRun("INSERT INTO ptypes(id, pid, name, pinyin) VALUES(50, 50, '自指', 'zz')");

    // Each category is followed by its whole branch before its next sibling. 食品 (sp) precedes 饮料
    // (yl) although it was added later, and below 饮料 the order is cy, then gz.
    EXPECT_EQ(Names(), (std::vector<std::string>{"全部类别", "其他类别", "食品", "零食", "饮料", "茶饮", "果汁", "自指"}));

    Json::Value r = svc.Ok("ptype.q", Obj({{"flds", "id,pid,name"}}));
    ASSERT_EQ(r["flds"].size(), 3u);
    EXPECT_EQ(r["flds"][2].asString(), "name");
    EXPECT_TRUE(Cell(r, 0, "id").isInt());
    EXPECT_EQ(Cell(r, 0, "id").asInt(), 1);
    EXPECT_EQ(Cell(r, 0, "pid").asInt(), 0);
    r = svc.Ok("ptype.q", Obj({{"flds", ""}}));
    EXPECT_EQ(FieldIndex(r, "pinyin"), 3);
}

TEST_F(CategoryTree, MovingAndRenaming)
{
    const std::int64_t a = Add(1, "甲类", "jl");
    const std::int64_t b = Add(1, "乙类", "yl");
    // Moves and renames in one command. As a child of 甲类 the category comes right after it; back
    // under the root it is sorted by yle and falls behind 其他类别.
    svc.Ok("ptype.u", Obj({{"id", Json::Int64(b)}, {"pid", Json::Int64(a)}, {"name", "乙类二"}, {"pinyin", "yle"}}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"全部类别", "甲类", "乙类二", "其他类别"}));
    svc.Ok("ptype.u", Obj({{"id", Json::Int64(b)}, {"pid", 0}, {"name", "乙类二"}, {"pinyin", "yle"}}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"全部类别", "甲类", "其他类别", "乙类二"})) << "no parent: the root";
    // The default category may be renamed, although it can be neither deleted nor replaced as id
    // 2.
    svc.Ok("ptype.u", Obj({{"id", 2}, {"pid", 1}, {"name", "未分类"}, {"pinyin", "wfl"}}));
}

TEST_F(CategoryTree, RefusesLoopsDuplicatesAndBuiltIns)
{
    // Builds one chain, 甲类, 甲一, 甲一一, 叶子, with a product on the third. 甲一 thus has a sub-category
    // but no product of its own, which leaves the sub-category as the reason when its deletion is
    // refused.
    const std::int64_t a = Add(1, "甲类", "jl");
    const std::int64_t child = Add(a, "甲一", "jy");
    const std::int64_t grandchild = Add(child, "甲一一", "jyy");
    const std::int64_t leaf = Add(grandchild, "叶子", "yz");
    svc.StoreRun("INSERT INTO products(name, ptype_id, is_del) VALUES('苹果', ?, 0)", grandchild);
    const auto before = Names();

    // Names are unique over the whole tree, not just among siblings: 甲一 lies under 甲类 and is still
    // refused under the root. Putting 甲类 under 甲一一 would close a loop and cut the branch off from
    // the root, so the check has to look further up than the direct parent.
    struct Case {
        const char* name;
        const char* cmd;
        Json::Value fields;
    } cases[] = {
        {"add without a name", "ptype.i", Obj({{"pid", 1}, {"name", "  "}, {"pinyin", ""}})},
        {"add a name used under another parent", "ptype.i", Obj({{"pid", 1}, {"name", "甲一"}, {"pinyin", ""}})},
        {"add under a missing parent", "ptype.i", Obj({{"pid", 999}, {"name", "新类"}, {"pinyin", ""}})},
        {"change the root", "ptype.u", Obj({{"id", 1}, {"pid", 0}, {"name", "所有"}, {"pinyin", ""}})},
        {"own parent", "ptype.u", Obj({{"id", Json::Int64(a)}, {"pid", Json::Int64(a)}, {"name", "甲类"}})},
        {"under its grandchild", "ptype.u",
         Obj({{"id", Json::Int64(a)}, {"pid", Json::Int64(grandchild)}, {"name", "甲类"}})},
        {"rename to another's name", "ptype.u",
         Obj({{"id", Json::Int64(child)}, {"pid", Json::Int64(a)}, {"name", "甲类"}})},
        {"missing category", "ptype.u", Obj({{"id", 999}, {"pid", 1}, {"name", "无"}})},
        {"delete the root", "ptype.d", Obj({{"id", 1}})},
        {"delete the default category", "ptype.d", Obj({{"id", 2}})},
        {"delete with sub-categories", "ptype.d", Obj({{"id", Json::Int64(child)}})},
        {"delete missing", "ptype.d", Obj({{"id", 999}})},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(svc.Refusal(c.cmd, c.fields).empty()) << c.name;
    EXPECT_EQ(Names(), before) << "refusals change nothing";

    // A category holding products stays, also once its sub-categories have gone.
    svc.Ok("ptype.d", Obj({{"id", Json::Int64(leaf)}}));
    // With the leaf gone, the product is the only thing holding 甲一一. Once it is marked deleted the
    // category can go, so a branch is removed from the bottom up.
    EXPECT_NE(svc.Refusal("ptype.d", Obj({{"id", Json::Int64(grandchild)}})).find("货品"), std::string::npos);
    svc.StoreRun("UPDATE products SET is_del = 1");
    svc.Ok("ptype.d", Obj({{"id", Json::Int64(grandchild)}}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"全部类别", "甲类", "甲一", "其他类别"}));
}

// ---- units --------------------------------------------------------------------------

using UnitCommandsTest = StoreFixture;

TEST_F(UnitCommandsTest, AddingTwiceKeepsOneUnitAndQueriesByName)
{
    // Unlike partners and accounts, a unit added again is not refused: the command succeeds both
    // times and the store keeps one row, as the counts below confirm.
    svc.Ok("punit.i", Obj({{"name", "箱"}, {"pinyin", "x"}}));
    svc.Ok("punit.i", Obj({{"name", "箱"}, {"pinyin", "x"}}));
    svc.Ok("punit.i", Obj({{"name", "个"}, {"pinyin", "g"}}));

    Json::Value r = svc.Ok("punit.q", Obj({{"flds", "id"}, {"name", "箱"}}));
    ASSERT_EQ(r["rows"].size(), 1u);
    EXPECT_TRUE(r["rows"][0][0].isInt());
    EXPECT_GT(r["rows"][0][0].asInt(), 0);
    // An unknown name is an ordinary query with no rows, not a refusal. Deleting an unknown unit,
    // by contrast, is refused.
    EXPECT_EQ(svc.Ok("punit.q", Obj({{"flds", "id"}, {"name", "桶"}}))["rows"].size(), 0u);

    // Without a name the query lists the units in general. Counting the two names leaves room for
    // other units in the list.
    const std::vector<std::string> names = Column(svc.Ok("punit.q", Obj({{"flds", "name"}})), "name");
    EXPECT_EQ(std::count(names.begin(), names.end(), "箱"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "个"), 1);
    EXPECT_FALSE(svc.Refusal("punit.i", Obj({{"name", " "}, {"pinyin", ""}})).empty());
}

TEST_F(UnitCommandsTest, DeleteByNameRefusesUnitsProductsName)
{
    svc.Ok("punit.i", Obj({{"name", "箱"}, {"pinyin", "x"}}));
    svc.Ok("punit.i", Obj({{"name", "瓶"}, {"pinyin", "p"}}));
    svc.Ok("punit.i", Obj({{"name", "袋"}, {"pinyin", "d"}}));
    // The live product uses 瓶 as its first unit and 箱 as its second, so both columns must be
    // searched before a deletion. The product that names 袋 is marked deleted and does not hold the
    // unit.
    svc.StoreRun("INSERT INTO products(name, unit, unit2, is_del) VALUES('可乐', '瓶', '箱', 0)");
    svc.StoreRun("INSERT INTO products(name, unit, is_del) VALUES('旧货', '袋', 1)");

    EXPECT_EQ(svc.Refusal("punit.d", Obj({{"name", "瓶"}})), "该计量单位已经使用过，不允许删除！");
    EXPECT_FALSE(svc.Refusal("punit.d", Obj({{"name", "箱"}})).empty()) << "as the second unit";
    EXPECT_FALSE(svc.Refusal("punit.d", Obj({{"name", "桶"}})).empty()) << "no such unit";
    svc.Ok("punit.d", Obj({{"name", "袋"}})); // only a deleted product names it
    EXPECT_EQ(svc.Ok("punit.q", Obj({{"flds", "id"}, {"name", "袋"}}))["rows"].size(), 0u);
}

}  // namespace
}  // namespace msbd::test
