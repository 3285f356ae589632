// Cloud synchronisation (not reachable from here), task progress and the store
// check-up, against a real msbd.
#include "MsbdHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace msbd::test {
namespace {

// Common ground of the three test groups: two use it under an alias, which gives the same class
// another suite name, and the check-up group derives from it to add helpers. googletest builds a
// new fixture for each test, so each one starts its own svc and logs in before its body runs.
class SyncFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test talks to a service
        // that did not start or to a session that was not opened.
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
    }

    MsbdHarness svc;
};

// Splits at '|' and keeps empty pieces, since the catalogue test counts them: "a||b|" gives "a",
// "", "b", "". An empty text gives no pieces at all.
std::vector<std::string> Parts(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '|'))
        parts.push_back(part);
    // getline reports no piece after a closing delimiter, so "a|" would give only "a"; the empty
    // last piece is added by hand.
    if (!text.empty() && text.back() == '|')
        parts.push_back("");
    return parts;
}

// ---- synchronisation -----------------------------------------------------------------

using SyncCommandTest = SyncFixture;

TEST_F(SyncCommandTest, EveryCloudCommandSaysTheCloudIsNotAvailable)
{
    // One request body with the same fields goes to every command in the list, and the refusal has
    // to be the same whichever of them is called.
    const char* commands[] = {"sync.netid.bind", "sync.shop.q",  "sync.shop.bind",       "sync.data.incr",
                              "sync.data.diff",  "sync.download.repl", "sync.lastime.r", "sync.state.bind.shop",
                              "sync.state",      "sync.mvusr.bind.netid"};
    for (const char* cmd : commands) {
        SCOPED_TRACE(cmd);
        Json::Value r = svc.Call(cmd, Obj({{"$flag", 1},
                                          {"netid", "shop@example"},
                                          {"flds", "guid,name"},
                                          {"ptype", 1},
                                          {"mail", "a@b.c"},
                                          {"usr", "u"},
                                          {"pwd", "p"},
                                          {"mobile", "13800000000"}}));
        EXPECT_EQ(r["rst"].asInt(), -1);
        EXPECT_NE(r["msg"].asString().find("云同步服务不可用"), std::string::npos) << r["msg"].asString();
        // Without a task_id the caller has nothing to follow with task.prog.
        EXPECT_FALSE(r.isMember("task_id"));
    }
}

TEST_F(SyncCommandTest, NetIdIsEmptyAndNeedsASession)
{
    Json::Value r = svc.Ok("sync.netid.r", Obj({{"$flag", 0}}));
    // The type is checked first because jsoncpp turns a null value into "", so a missing netid
    // would pass the comparison below.
    ASSERT_TRUE(r["netid"].isString());
    EXPECT_EQ(r["netid"].asString(), "");

    // Post carries its own sid instead of the logged-in session. The same sid is answered by
    // task.prog in the tests below, but here it gets -99.
    Json::Value anonymous = svc.Post(Obj({{"cmd", "sync.netid.r"}, {"ver", 1}, {"sid", "vdj#hx#mnbvtre7390"}}));
    EXPECT_EQ(anonymous["rst"].asInt(), -99);
}

// ---- task progress -------------------------------------------------------------------

using TaskProgressTest = SyncFixture;

TEST_F(TaskProgressTest, UnknownTaskIsRefusedAlsoForThePcSession)
{
    EXPECT_EQ(svc.Refusal("task.prog", Obj({{"task_id", "0123456789abcdef0123456789abcdef"}})), "任务不存在");
    EXPECT_EQ(svc.Refusal("task.prog", Obj({{"task_id", ""}})), "任务不存在");
    Json::Value pc = svc.Post(Obj({{"cmd", "task.prog"}, {"ver", 1}, {"sid", "vdj#hx#mnbvtre7390"},
                                   {"task_id", "nope"}, {"$flag", 1}}));
    // -1 with the task message, not the -99 of a missing session: the request got as far as the
    // task lookup.
    EXPECT_EQ(pc["rst"].asInt(), -1);
    EXPECT_EQ(pc["msg"].asString(), "任务不存在");
}

TEST_F(TaskProgressTest, CostRecalculationIsFollowedToTheEnd)
{
    for (int id = 1; id <= 3; ++id)
        svc.StoreRun("INSERT INTO products(id, name, cur_stock) VALUES(?, ?, 0)", id, "货品" + std::to_string(id));
    Json::Value start = svc.Call("jxc.recalc.products");
    ASSERT_EQ(start["rst"].asInt(), 1) << start.toStyledString();
    const std::string task = start["task_id"].asString();
    // Kept as text because the finished task must give this same number back as its remark.
    const std::string qty = std::to_string(start["qty"].asInt());

    // Declared outside the loop so that the last answer can still be checked after it.
    Json::Value progress;
    // At most 200 polls with 20 ms between them, so about 4 seconds plus the calls. A task that
    // never reaches 100 falls out of the loop and fails the check after it.
    for (int i = 0; i < 200; ++i) {
        // The program polls both ways: with its session and with the pc id.
        progress = i % 2 ? svc.Ok("task.prog", Obj({{"task_id", task}, {"$flag", 1}}))
                         : svc.Post(Obj({{"cmd", "task.prog"}, {"ver", 1}, {"sid", "vdj#hx#mnbvtre7390"},
                                         {"task_id", task}, {"$flag", 1}}));
        ASSERT_EQ(progress["rst"].asInt(), 1) << progress.toStyledString();
        ASSERT_TRUE(progress["prog"].isInt());
        ASSERT_TRUE(progress["remark"].isString());
        if (progress["prog"].asInt() == 100)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(progress["prog"].asInt(), 100);
    EXPECT_EQ(progress["remark"].asString(), qty);
}

// ---- store check-up ------------------------------------------------------------------

class StoreCheckupTest : public SyncFixture {
  protected:
    // The id of the item of that name in the catalogue.
    int ItemId(const std::string& name)
    {
        const Json::Value items = svc.Ok("x_storetest.q");
        for (const Json::Value& row : items["rows"])
            if (row[2].asString() == name)
                return row[0].asInt();
        // ASSERT macros cannot be used in a function that returns a value, so the failure is only
        // recorded and the caller goes on with id 0.
        ADD_FAILURE() << "no item " << name;
        return 0;
    }
    // The tests read 0 as a failed item and any other value as passed. A missing ret also reads as
    // 0.
    int Exam(int id) { return svc.Ok("x_storetest.exam", Obj({{"id", id}}))["ret"].asInt(); }
};

TEST_F(StoreCheckupTest, CatalogueRowsHaveTheShapeTheProgramReadsByPosition)
{
    Json::Value r = svc.Ok("x_storetest.q");
    ASSERT_TRUE(r["rows"].isArray());
    ASSERT_GT(r["rows"].size(), 0u);
    const std::set<std::string> dialogs = {"CSystemInfoDlg", "CUserRegDlg", "CBackupDlg", "CModifyPswDlg"};
    std::set<int> ids, sortNos;
    // Set at the first heading and never cleared, so it proves only that no item comes before the
    // first heading.
    bool heading = false;
    for (const Json::Value& row : r["rows"]) {
        SCOPED_TRACE(row.toStyledString());
        // Ends the test on a row of another length before its columns are read by position.
        ASSERT_EQ(row.size(), 8u);
        EXPECT_TRUE(row[0].isInt() && row[1].isInt() && row[5].isInt() && row[6].isInt());
        EXPECT_TRUE(row[2].isString() && row[3].isString() && row[7].isString());
        EXPECT_TRUE(row[4].isNumeric());
        EXPECT_TRUE(ids.insert(row[0].asInt()).second) << "id twice";
        EXPECT_TRUE(sortNos.insert(row[1].asInt()).second) << "sort number twice";
        EXPECT_FALSE(row[2].asString().empty());
        // Sort numbers divisible by 10 are headings: 20 is one, 21 is an item. A heading must have
        // 0 in column 4 and skips the item checks below.
        if (row[1].asInt() % 10 == 0) {
            heading = true;
            EXPECT_EQ(row[4].asDouble(), 0.0);
            continue;
        }
        EXPECT_TRUE(heading) << "an item before the first heading";
        EXPECT_TRUE(row[5].asInt() == 1 || row[5].asInt() == 3);
        EXPECT_GT(row[4].asDouble(), 0.0);
        // Both texts and all four pieces of the fix: a passed item reads the second of each.
        const auto texts = Parts(row[3].asString());
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_FALSE(texts[0].empty());
        EXPECT_FALSE(texts[1].empty());
        const auto fix = Parts(row[7].asString());
        ASSERT_EQ(fix.size(), 4u);
        EXPECT_FALSE(fix[0].empty());
        EXPECT_FALSE(fix[2].empty());
        // stoi throws when the piece does not start with a number, and so also when it is empty.
        EXPECT_NO_THROW((void)std::stoi(fix[3]));
        // Column 6 decides what the third piece must be: with 3 it has to be one of the dialogs
        // above, and the only other value allowed is 2.
        if (row[6].asInt() == 3)
            EXPECT_TRUE(dialogs.count(fix[2])) << fix[2];
        else
            EXPECT_EQ(row[6].asInt(), 2);
    }
}

TEST_F(StoreCheckupTest, SeededProblemsFailAndPassOnceMended)
{
    // The mend need not undo the problem: the sale without lines passes once it is given one.
    struct Case {
        const char* item;
        const char* problem;
        const char* mend;
    } cases[] = {
        {"负库存货品", "UPDATE products SET cur_stock = -3 WHERE id = 1", "UPDATE products SET cur_stock = 2 WHERE id = 1"},
        {"货品销售价格", "UPDATE products SET sale_prc = 0 WHERE id = 1", "UPDATE products SET sale_prc = 9 WHERE id = 1"},
        {"库存下限", "UPDATE products SET min_stock = 5 WHERE id = 1", "UPDATE products SET min_stock = 0 WHERE id = 1"},
        {"销售价与进货价", "UPDATE products SET pur_prc = 20 WHERE id = 1",
         "UPDATE products SET pur_prc = 4 WHERE id = 1"},
        {"客户欠款", "UPDATE companies SET init_amt = 50, cur_amt = 50 WHERE id = 1",
         "UPDATE companies SET init_amt = 0, cur_amt = 0 WHERE id = 1"},
        {"结算账户余额", "UPDATE accts SET cur_amt = -1 WHERE id = 1", "UPDATE accts SET cur_amt = 0 WHERE id = 1"},
        {"单据明细", "INSERT INTO sales(id, code) VALUES(1, 'XSD2024010001')",
         "INSERT INTO saleitems(id, sale_id, product_id) VALUES(1, 1, 1)"},
        {"销售订单交货", "INSERT INTO sorders(id, code, opt_on, state) VALUES(1, 'XSDD2020010001', '2020-01-02', 0)",
         "UPDATE sorders SET state = 1 WHERE id = 1"},
        {"管理员密码", "UPDATE users SET pwd = '' WHERE id = 1", "UPDATE users SET pwd = 'pbkdf2$1$00$00' WHERE id = 1"},
        {"店铺信息", "UPDATE sysinfo SET name = '', contact = ''",
         "UPDATE sysinfo SET name = '好又多便利店', contact = '王老板'"},
        {"库存预警提示", "UPDATE kvs SET v = '0' WHERE k = 'cfg.IsStockWarning'",
         "UPDATE kvs SET v = '1' WHERE k = 'cfg.IsStockWarning'"},
    };
    // The starting values pass the product items: stock 2, and a sale price of 9 above the
    // purchase price of 4. The purchase price case raises 4 to 20, above 9, and then puts 4 back.
    // The cases share one store, so each must leave it mended for the next.
    svc.StoreRun("INSERT INTO products(id, name, cur_stock, sale_prc, pur_prc) VALUES(1, '可乐', 2, 9, 4)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const int id = ItemId(c.item);
        svc.StoreRun(c.problem);
        EXPECT_EQ(Exam(id), 0);
        svc.StoreRun(c.mend);
        EXPECT_NE(Exam(id), 0);
    }
}

TEST_F(StoreCheckupTest, BackupItemsPassAfterABackup)
{
    const int week = ItemId("定期备份");
    const int today = ItemId("今日备份");
    // Both items must fail first, or passing after the backup would prove nothing.
    EXPECT_EQ(Exam(week), 0);
    EXPECT_EQ(Exam(today), 0);
    svc.Ok("data.backup", Obj({{"$flag", 1}}));
    EXPECT_NE(Exam(week), 0);
    EXPECT_NE(Exam(today), 0);
}

TEST_F(StoreCheckupTest, UnknownItemIsRefused)
{
    // An unknown id is refused outright, so it cannot be mistaken for an item that failed with 0.
    EXPECT_EQ(svc.Refusal("x_storetest.exam", Obj({{"id", 9999}})), "体检项目不存在");
}

}  // namespace
}  // namespace msbd::test
