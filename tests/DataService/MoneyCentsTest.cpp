// Money in whole cents: the rounding rule itself, amounts rounded once where a request
// brings them into the books, balances that move back to nothing stored as exactly 0, and
// the store upgrade that brings an older store's amounts and balances to cents.
#include "MsbdHarness.h"
#include "books/BooksRepair.h"
#include "books/Cents.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace msbd::test {
namespace {

TEST(CentsTest, RoundsHalvesAwayFromZeroAndSumsExactly)
{
    const struct {
        double amount;
        std::int64_t cents;
    } cases[] = {
        {0.0, 0},          {0.004, 0},          {0.005, 1},          {-0.005, -1},       {0.125, 13},
        {-0.125, -13},     {2.675, 268},        {-2.675, -268},      {1.005, 101},       {18.3999996185303, 1840},
        {104.10000038147, 10410},               {-3.55e-15, 0},      {0.1 + 0.2 - 0.3, 0},
        {999999999999.99, 99999999999999},      {-999999999999.99, -99999999999999},
        {123456789.555, 12345678956},           {64.10000000000002, 6410},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(ToCents(c.amount), c.cents);
        EXPECT_EQ(RoundMoney(c.amount), FromCents(c.cents));
        EXPECT_EQ(IsZeroMoney(c.amount), c.cents == 0);
    }
    // Balances moved in cents come back to exactly what they started from.
    std::int64_t balance = ToCents(0.30);
    balance -= ToCents(0.10);
    balance -= ToCents(0.20);
    EXPECT_EQ(FromCents(balance), 0.0);
    EXPECT_EQ(FromCents(ToCents(0.1) + ToCents(0.2)), 0.3);
}

class MoneyCents : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
        ASSERT_TRUE(store.Open(svc.StoreFile()));
        product = svc.Ok("product.i", Obj({{"name", "胶带"}, {"code", "T01"}, {"unit", "卷"}, {"ptype_id", 2}}))["id"]
                      .asInt64();
    }

    std::int64_t Partner(int tye, const std::string& name, double opening)
    {
        return svc.Ok("company.i", Obj({{"tye", tye}, {"name", name}, {"pinyin", ""}, {"cur_amt", opening}}))["id"]
            .asInt64();
    }

    double Stored(const std::string& sql, std::int64_t id)
    {
        return store.QueryReal(sql, id).value_or(-999999);
    }
    double PartnerBalance(std::int64_t id) { return Stored("SELECT cur_amt FROM companies WHERE id = ?", id); }
    double AccountBalance(std::int64_t id) { return Stored("SELECT cur_amt FROM accts WHERE id = ?", id); }

    void Receive(std::int64_t company, double amt)
    {
        svc.Ok("fund.payment.w",
               Obj({{"bill", Obj({{"opt_on", "2026-03-02"}, {"project_id", 3}, {"code", ""}, {"remark", ""},
                                  {"company_id", Json::Int64(company)}})},
                    {"items", [&] {
                         Json::Value items(Json::arrayValue);
                         items.append(Obj({{"acct_id", 1}, {"amt", amt}}));
                         return items;
                     }()}}));
    }

    // A purchase or sale of one line, paid as given from or into 现金.
    std::int64_t Bill(const char* cmd, std::int64_t company, int tye, double qty, double prc, double amt,
                      double paid)
    {
        Json::Value items(Json::arrayValue);
        items.append(Obj({{"product_id", Json::Int64(product)}, {"utye", 1}, {"ratio", 0.0}, {"oprc", prc},
                          {"disc", 1.0}, {"prc", prc}, {"qty", qty}, {"amt", amt}, {"remark", ""}}));
        return svc
            .Ok(cmd, Obj({{"bill", Obj({{"code", ""}, {"opt_on", "2026-03-02"}, {"tye", tye}, {"bill_amt", amt},
                                        {"disc_amt", amt}, {"disc", 1.0}, {"pay_amt", paid}, {"remark", ""},
                                        {"company_id", Json::Int64(company)}, {"acct_id", 1}, {"user_id", 0}})},
                          {"items", items}}))["id"]
            .asInt64();
    }

    MsbdHarness svc;
    Database store;
    std::int64_t product = 0;
};

// The debt of 0.30 paid off by 0.10 and 0.20 leaves the customer at exactly 0, so that every
// "no balance" rule (the hidden zero rows, stopping a partner) holds; 现金 holds exactly 0.30.
TEST_F(MoneyCents, ABalanceSettledInPartsIsExactlyZero)
{
    const std::int64_t customer = Partner(1, "小李", 0.30);
    Receive(customer, 0.10);
    Receive(customer, 0.20);
    EXPECT_EQ(PartnerBalance(customer), 0.0);
    EXPECT_EQ(AccountBalance(1), 0.3);
    // Paid back out and in again in tenths: still exact.
    for (int i = 0; i < 10; ++i)
        Receive(customer, 0.1);
    EXPECT_EQ(PartnerBalance(customer), -1.0);
    EXPECT_EQ(AccountBalance(1), 1.3);
}

// Within a day the ledger follows booking time: a purchase booked after a sale does not
// re-cost it, and a change of the sale keeps its place.
TEST_F(MoneyCents, ALaterPurchaseOfTheDayNeverReCostsAnEarlierSale)
{
    product = svc.Ok("product.i", Obj({{"name", "可乐"}, {"unit", "罐"}, {"ptype_id", 2}, {"cur_stock", 5.0},
                                       {"pur_prc", 4.0}}))["id"]
                  .asInt64();
    const std::int64_t customer = Partner(1, "小张", 0);
    const std::int64_t supplier = Partner(2, "饮料批发", 0);
    const std::int64_t sale = Bill("sale.i", customer, 1, 3, 15, 45, 45);
    Bill("pur.i", supplier, 1, 5, 10, 50, 50);
    const std::string cost = "SELECT cost_amt FROM stocks WHERE tye = 3 AND bill_id = ?";
    EXPECT_EQ(Stored(cost, sale), 12.0);  // 3 at the 4.00 it stood at, not the blend 7.00 after the purchase
    Json::Value items(Json::arrayValue);
    items.append(Obj({{"product_id", Json::Int64(product)}, {"utye", 1}, {"ratio", 0.0}, {"oprc", 15.0},
                      {"disc", 1.0}, {"prc", 15.0}, {"qty", 2.0}, {"amt", 30.0}, {"remark", ""}}));
    svc.Ok("sale.u", Obj({{"id", Json::Int64(sale)},
                          {"bill", Obj({{"code", ""}, {"opt_on", "2026-03-02"}, {"tye", 1}, {"bill_amt", 30.0},
                                        {"disc_amt", 30.0}, {"disc", 1.0}, {"pay_amt", 30.0}, {"remark", "改"},
                                        {"company_id", Json::Int64(customer)}, {"acct_id", 1}, {"user_id", 0}})},
                          {"items", items}}));
    EXPECT_EQ(Stored(cost, sale), 8.0);
    EXPECT_EQ(Stored("SELECT cur_stock FROM products WHERE id = ?", product), 8.0);
}

// Amounts a client sends with float noise or more than two decimals enter the books as cents,
// once; quantities and unit prices keep their decimals.
TEST_F(MoneyCents, AmountsEnterTheBooksRoundedToCents)
{
    const std::int64_t supplier = Partner(2, "五金店", 0);
    // 4 at 4.59999990463257 (a single-precision price): 18.3999996185303, paid half.
    const std::int64_t pur = Bill("pur.i", supplier, 1, 4, 4.59999990463257, 18.3999996185303, 9.19999980926514);
    EXPECT_EQ(Stored("SELECT disc_amt FROM purs WHERE id = ?", pur), 18.4);
    EXPECT_EQ(Stored("SELECT pay_amt FROM purs WHERE id = ?", pur), 9.2);
    EXPECT_EQ(Stored("SELECT owe_amt FROM purs WHERE id = ?", pur), 9.2);
    EXPECT_EQ(Stored("SELECT amt FROM puritems WHERE pur_id = ?", pur), 18.4);
    EXPECT_EQ(Stored("SELECT prc FROM puritems WHERE pur_id = ?", pur), 4.59999990463257);
    EXPECT_EQ(PartnerBalance(supplier), 9.2);
    EXPECT_EQ(AccountBalance(1), -9.2);

    // A sale of 2.675 paid in full: half a cent goes up, once.
    const std::int64_t customer = Partner(1, "老王", 0);
    const std::int64_t sale = Bill("sale.i", customer, 1, 1, 2.675, 2.675, 2.675);
    EXPECT_EQ(Stored("SELECT pay_amt FROM sales WHERE id = ?", sale), 2.68);
    EXPECT_EQ(PartnerBalance(customer), 0.0);
    EXPECT_EQ(AccountBalance(1), -6.52);

    // Income of 104.10000038147 and a transfer of 0.125 out and back.
    const std::int64_t item =
        svc.Ok("project.i", Obj({{"name", "杂项收入"}, {"pinyin", ""}, {"tye", 1}, {"is_profit", 1}}))["id"].asInt64();
    const std::int64_t bank = svc.Ok("acct.i", Obj({{"name", "农行"}, {"cur_amt", 0.1 + 0.2}}))["id"].asInt64();
    EXPECT_EQ(AccountBalance(bank), 0.3);
    svc.Ok("fund.szd.i", Obj({{"project_id", Json::Int64(item)}, {"opt_on", "2026-03-03"}, {"company_id", 0},
                              {"acct_id", 1}, {"amt", 104.10000038147}, {"remark", ""}}));
    EXPECT_EQ(AccountBalance(1), 97.58);
    svc.Ok("fund.zkd.i", Obj({{"opt_on", "2026-03-03"}, {"acct_id_from", 1}, {"acct_id_to", Json::Int64(bank)},
                              {"amt", 0.125}, {"remark", ""}}));
    EXPECT_EQ(AccountBalance(1), 97.45);
    EXPECT_EQ(AccountBalance(bank), 0.43);
    // Every money row holds the exact cent value.
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM funds WHERE in_amt <> round(in_amt * 100) / 100.0"
                             " OR out_amt <> round(out_amt * 100) / 100.0")
                  .value_or(-1),
              0);
    // A purchase return of what was bought, then deleting everything: back to exactly 0.
    svc.Ok("pur.d", Obj({{"id", Json::Int64(pur)}}));
    svc.Ok("sale.d", Obj({{"id", Json::Int64(sale)}}));
    EXPECT_EQ(PartnerBalance(supplier), 0.0);
    EXPECT_EQ(PartnerBalance(customer), 0.0);
    EXPECT_EQ(AccountBalance(1), 103.97);
}

// The income and expense entry refuses the items that only their own bills book.
TEST_F(MoneyCents, EntriesRefuseTheBuiltInDepositAndTransferItems)
{
    const struct {
        std::int64_t item;
        const char* msg;
    } cases[] = {
        {3, "“收订金/欠款”是系统内置项目，不能用于收支记录"},
        {4, "“付订金/欠款”是系统内置项目，不能用于收支记录"},
        {20, "“资金转账转入”是系统内置项目，不能用于收支记录"},
        {21, "“资金转账转出”是系统内置项目，不能用于收支记录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(svc.Refusal("fund.szd.i", Obj({{"project_id", Json::Int64(c.item)}, {"opt_on", "2026-03-03"},
                                                 {"company_id", 0}, {"acct_id", 1}, {"amt", 5.0}, {"remark", ""}})),
                  c.msg);
    }
    EXPECT_EQ(AccountBalance(1), 0.0);
    // Its change too: an entry of 销售收入 may not become one of 资金转账转入.
    const std::int64_t id =
        svc.Ok("fund.szd.i", Obj({{"project_id", 1}, {"opt_on", "2026-03-03"}, {"company_id", 0}, {"acct_id", 1},
                                  {"amt", 5.0}, {"remark", ""}}))["id"]
            .asInt64();
    EXPECT_EQ(svc.Refusal("fund.szd.u", Obj({{"id", Json::Int64(id)}, {"project_id", 20}, {"opt_on", "2026-03-03"},
                                             {"company_id", 0}, {"acct_id", 1}, {"amt", 7.0}, {"remark", ""}})),
              "“资金转账转入”是系统内置项目，不能用于收支记录");
    EXPECT_EQ(AccountBalance(1), 5.0);
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A store of the version before: amounts with float noise, balances off by noise and by
// more, and a day's ledger costed with the purchase first. The upgrade rounds the amounts,
// re-derives the balances (logging the one that moved by more than a cent) and re-costs;
// a second start changes nothing.
TEST(MoneyCentsUpgrade, AnOlderStoreIsRoundedOnceAndReDerived)
{
    const std::string log = ::testing::TempDir() + "msbd-cents-upgrade.log";
    std::remove(log.c_str());
    MsbdHarness::Options options;
    options.errorFile = log;
    MsbdHarness svc(options);
    ASSERT_TRUE(svc.Running());
    svc.Login();
    const std::int64_t customer =
        svc.Ok("company.i", Obj({{"tye", 1}, {"name", "小李"}, {"cur_amt", 0.3}}))["id"].asInt64();
    const std::int64_t supplier =
        svc.Ok("company.i", Obj({{"tye", 2}, {"name", "五金店"}, {"cur_amt", 0.0}}))["id"].asInt64();
    const std::int64_t product =
        svc.Ok("product.i", Obj({{"name", "胶带"}, {"unit", "卷"}, {"ptype_id", 2}, {"cur_stock", 5.0},
                                 {"pur_prc", 4.0}}))["id"]
            .asInt64();
    auto bill = [&](const char* cmd, std::int64_t company, double qty, double prc, double paid) {
        Json::Value items(Json::arrayValue);
        items.append(Obj({{"product_id", Json::Int64(product)}, {"utye", 1}, {"ratio", 0.0}, {"oprc", prc},
                          {"disc", 1.0}, {"prc", prc}, {"qty", qty}, {"amt", qty * prc}, {"remark", ""}}));
        return svc
            .Ok(cmd, Obj({{"bill", Obj({{"code", ""}, {"opt_on", "2026-03-02"}, {"tye", 1}, {"bill_amt", qty * prc},
                                        {"disc_amt", qty * prc}, {"disc", 1.0}, {"pay_amt", paid}, {"remark", ""},
                                        {"company_id", Json::Int64(company)}, {"acct_id", 1}, {"user_id", 0}})},
                          {"items", items}}))["id"]
            .asInt64();
    };
    const std::int64_t sale = bill("sale.i", customer, 3, 15, 45);
    const std::int64_t pur = bill("pur.i", supplier, 5, 10, 0);
    ASSERT_EQ(svc.Quit(), 0);

    // What the writers of the version before left behind; the sale of the day costed after
    // the purchase (the blend 7.00), as the kind order had it.
    RunOnFile(svc.StoreFile(),
              "DELETE FROM vers WHERE ver >= 6;"
              "DROP INDEX IF EXISTS stocks_ledger;"
              "CREATE INDEX stocks_order ON stocks(product_id, opt_on, tye, id);"
              "UPDATE purs SET disc_amt = 49.9999996185303, bill_amt = 49.9999996185303, owe_amt = 49.9999996185303;"
              "UPDATE companies SET cur_amt = 5.55e-17 WHERE name = '小李';"
              "UPDATE companies SET cur_amt = 49.9999996185303 WHERE name = '五金店';"
              "UPDATE funds SET in_amt = 45.00000000000001 WHERE md LIKE 'sale:%';"
              "UPDATE accts SET cur_amt = 47.1 WHERE id = 1;"
              "UPDATE stocks SET cost_prc = 7, cost_amt = 21 WHERE tye = 3;");
    ASSERT_TRUE(svc.Restart());
    svc.Login();
    Database db;
    ASSERT_TRUE(db.Open(svc.StoreFile()));
    EXPECT_EQ(db.QueryInt("SELECT max(ver) FROM vers").value_or(0), CurrentSchemaVersion());
    EXPECT_EQ(db.QueryReal("SELECT disc_amt FROM purs WHERE id = ?", pur).value_or(-1), 50.0);
    EXPECT_EQ(db.QueryReal("SELECT in_amt FROM funds WHERE md = ?", "sale:" + std::to_string(sale)).value_or(-1),
              45.0);
    EXPECT_EQ(db.QueryReal("SELECT cur_amt FROM companies WHERE id = ?", customer).value_or(-1), 0.3);
    EXPECT_EQ(db.QueryReal("SELECT cur_amt FROM companies WHERE id = ?", supplier).value_or(-1), 50.0);
    EXPECT_EQ(db.QueryReal("SELECT cur_amt FROM accts WHERE id = 1").value_or(-1), 45.0);
    EXPECT_EQ(db.QueryReal("SELECT cost_amt FROM stocks WHERE tye = 3 AND bill_id = ?", sale).value_or(-1), 12.0);
    const std::string logged = ReadAll(log);
    EXPECT_NE(logged.find("小李"), std::string::npos) << logged;   // 0.00 -> 0.30
    EXPECT_NE(logged.find("现金"), std::string::npos) << logged;   // 47.10 -> 45.00
    EXPECT_EQ(logged.find("五金店"), std::string::npos) << logged;  // noise only

    // Run again over the upgraded books, the repair writes nothing.
    {
        Database again;
        ASSERT_TRUE(again.Open(svc.StoreFile()));
        ASSERT_TRUE(again.Exec("BEGIN IMMEDIATE"));
        std::string error;
        ASSERT_TRUE(RepairBooks(again, &error)) << error;
        EXPECT_EQ(again.QueryInt("SELECT total_changes()").value_or(-1), 0);
        ASSERT_TRUE(again.Exec("ROLLBACK"));
    }
    // A second start finds nothing to do.
    const std::string before = db.QueryText("SELECT group_concat(printf('%.17g', cur_amt)) FROM companies").value_or("");
    ASSERT_EQ(svc.Quit(), 0);
    ASSERT_TRUE(svc.Restart());
    EXPECT_EQ(db.QueryText("SELECT group_concat(printf('%.17g', cur_amt)) FROM companies").value_or(""), before);
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM vers WHERE ver = 6").value_or(0), 1);
}

}  // namespace
}  // namespace msbd::test
