// The demo store (msbd --demo) as the sales reports and the scenario tests read it: two
// operators selling this month and last month, a bill discount, a return, purchases,
// sale orders in each state, receipts and a payment, a customer's statement from its
// opening balance, the shop's own income and expense items with an entry of each and a
// transfer, the month's receivables, payables, profit and performance reports, every bill
// dated from the day the store was made.
#include "MsbdHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace msbd::test {
namespace {

struct Month {
    std::string first, last;
};

std::string Day(std::tm tm)
{
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::mktime(&tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

std::tm Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}

// This month (0) or last month (1), from its first day to its last.
Month MonthBack(int back)
{
    std::tm first = Today();
    first.tm_mon -= back;
    first.tm_mday = 1;
    std::tm last = first;
    last.tm_mon += 1;
    last.tm_mday = 0; // the day before the next month's first
    return {Day(first), Day(last)};
}

std::unique_ptr<MsbdHarness>& DemoSlot()
{
    static std::unique_ptr<MsbdHarness> svc;
    return svc;
}

// One demo service for every test here; the environment stops it before the program's statics go.
MsbdHarness& Demo()
{
    if (!DemoSlot()) {
        MsbdHarness::Options options;
        options.demo = true;
        DemoSlot() = std::make_unique<MsbdHarness>(options);
        DemoSlot()->Login();
    }
    return *DemoSlot();
}

class DemoEnvironment : public ::testing::Environment {
  public:
    void TearDown() override { DemoSlot().reset(); }
};

[[maybe_unused]] ::testing::Environment* const kDemoEnvironment =
    ::testing::AddGlobalTestEnvironment(new DemoEnvironment);

std::int64_t Count(const std::string& sql)
{
    const Json::Value reply = Demo().Ok("sele_sql", Obj({{"sql", sql}}));
    return reply["rows"].size() == 1 ? reply["rows"][0][0].asInt64() : -1;
}

TEST(DemoStore, TheOwnerAndAClerkWithoutPassword)
{
    const Json::Value users = Demo().Ok("sys.user.q");
    ASSERT_EQ(users["rows"].size(), 2u) << users.toStyledString();
    EXPECT_EQ(Cell(users, 0, "usr").asString(), "老板");
    EXPECT_EQ(Cell(users, 0, "is_mgr").asInt(), 1);
    EXPECT_EQ(Cell(users, 1, "usr").asString(), "店员");
    EXPECT_EQ(Cell(users, 1, "is_mgr").asInt(), 0);
    EXPECT_EQ(Demo().Post(Obj({{"cmd", "sys.pwd.get"}, {"usr", "店员"}}))["pwd"].asString(), "");
    const Json::Value login = Demo().Post(Obj({{"cmd", "sys.login"}, {"usr", "店员"}, {"pwd", ""}}));
    EXPECT_EQ(login["rst"].asInt(), 1) << login.toStyledString();
    EXPECT_EQ(login["sid"].asString().size(), 32u);
}

TEST(DemoStore, BothOperatorsSellThisMonthAndLastMonth)
{
    for (const int back : {0, 1}) {
        const Month month = MonthBack(back);
        SCOPED_TRACE(month.first + " .. " + month.last);
        const Json::Value reply =
            Demo().Ok("rpt.salesman.stat", Obj({{"from_on", month.first}, {"to_on", month.last}}));
        ASSERT_EQ(reply["rows"].size(), 2u) << reply.toStyledString();
        for (int r = 0; r < 2; ++r) {
            const std::string who = Cell(reply, r, "user_name").asString();
            EXPECT_TRUE(who == "老板" || who == "店员") << who;
            EXPECT_GT(Cell(reply, r, "sum_disc_amt").asDouble(), 0.0) << who;
        }
    }
}

TEST(DemoStore, ThisMonthsSalesOneDiscountedOneReturned)
{
    const Month month = MonthBack(0);
    const std::string today = Day(Today());
    const std::string thisMonth = " AND opt_on BETWEEN '" + month.first + "' AND '" + today + "'";
    // Six, and the two that 佳美超市 bought on account.
    EXPECT_EQ(Count("SELECT count(*) FROM sales WHERE is_del = 0" + thisMonth), 6 + 2);
    EXPECT_EQ(Count("SELECT count(*) FROM sales WHERE is_del = 0 AND opt_on > '" + today + "'"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM purs WHERE is_del = 0 AND opt_on > '" + today + "'"), 0);
    // The return as the bill screen sends it, negative.
    EXPECT_EQ(Count("SELECT count(*) FROM sales WHERE is_del = 0 AND tye = 2 AND bill_amt < 0" + thisMonth), 1);
    // The one bill discount: 5% of 40.00, taken off on the summary's discount line.
    EXPECT_EQ(Count("SELECT count(*) FROM sales WHERE is_del = 0 AND tye = 1 AND abs(bill_amt - disc_amt) > 0.005"), 1);
    const Json::Value stat = Demo().Ok("rpt.sale.stat", Obj({{"from_on", month.first}, {"to_on", today}}));
    EXPECT_NEAR(stat["sum_disc_amt"].asDouble(), 2.0, 1e-6);
    EXPECT_GT(stat["rows"].size(), 0u);
}

TEST(DemoStore, PurchasesAndStockTheHomePageCounts)
{
    EXPECT_GE(Count("SELECT count(*) FROM purs WHERE is_del = 0 AND tye = 1"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM products WHERE cur_stock < 0"), 0);
    // The home page's stock warning: the same two products under their minimum.
    EXPECT_EQ(Count("SELECT count(*) FROM products WHERE min_stock > 0 AND cur_stock < min_stock"), 2);
    // The store check-up's other product problem: one product on sale without a sale price (牙刷 软毛).
    EXPECT_EQ(Count("SELECT count(*) FROM products WHERE is_del = 0 AND is_stop = 0 AND ifnull(sale_prc, 0) <= 0"), 1);
    // Stock through the ledger: each product's last row holds its current stock.
    EXPECT_EQ(Count("SELECT count(*) FROM products AS p WHERE abs(p.cur_stock - ifnull((SELECT s.last_qty FROM stocks"
                    " AS s WHERE s.product_id = p.id ORDER BY s.seq DESC LIMIT 1), 0)) > 1e-6"),
              0);
}

Json::Value Rows(const std::string& sql)
{
    return Demo().Ok("sele_sql", Obj({{"sql", sql}}));
}

TEST(DemoStore, ACategoryWithASubCategory)
{
    const Json::Value tree = Rows("SELECT c.name, p.name AS parent, (SELECT count(*) FROM products AS x WHERE"
                                  " x.ptype_id = c.id AND x.is_del = 0) AS products FROM ptypes AS c JOIN ptypes"
                                  " AS p ON p.id = c.pid WHERE c.name IN ('饮料', '碳酸饮料') ORDER BY c.id");
    ASSERT_EQ(tree["rows"].size(), 2u) << tree.toStyledString();
    EXPECT_EQ(Cell(tree, 0, "name").asString(), "饮料");
    EXPECT_EQ(Cell(tree, 0, "parent").asString(), "全部类别");
    EXPECT_EQ(Cell(tree, 1, "name").asString(), "碳酸饮料");
    EXPECT_EQ(Cell(tree, 1, "parent").asString(), "饮料");
    // Both levels hold a product: the parent's list has its own and its child's.
    EXPECT_EQ(Cell(tree, 0, "products").asInt(), 1);
    EXPECT_EQ(Cell(tree, 1, "products").asInt(), 1);
}

// 可乐 is sold by the can and by the case; last month's sale of two cases takes 48 cans.
TEST(DemoStore, AProductWithASecondUnitSoldInIt)
{
    const Json::Value product =
        Rows("SELECT p.unit, p.unit2, p.ratio, p.cur_stock, p.is_stop, t.name AS category FROM products AS p JOIN"
             " ptypes AS t ON t.id = p.ptype_id WHERE p.name = '可乐 330ml'");
    ASSERT_EQ(product["rows"].size(), 1u) << product.toStyledString();
    EXPECT_EQ(Cell(product, 0, "unit").asString(), "罐");
    EXPECT_EQ(Cell(product, 0, "unit2").asString(), "箱");
    EXPECT_DOUBLE_EQ(Cell(product, 0, "ratio").asDouble(), 24.0);
    EXPECT_EQ(Cell(product, 0, "category").asString(), "碳酸饮料");
    EXPECT_EQ(Cell(product, 0, "is_stop").asInt(), 0);
    EXPECT_DOUBLE_EQ(Cell(product, 0, "cur_stock").asDouble(), 96.0 - 48.0);
    EXPECT_EQ(Count("SELECT count(*) FROM punits WHERE name = '罐'"), 1);

    const Month last = MonthBack(1);
    const Json::Value line =
        Rows("SELECT i.utye, i.ratio, i.qty, i.prc, i.amt, i.mqty, i.mprc, s.tye, s.opt_on, s.disc_amt FROM saleitems"
             " AS i JOIN sales AS s ON s.id = i.sale_id JOIN products AS p ON p.id = i.product_id WHERE"
             " p.name = '可乐 330ml' AND i.is_del = 0 AND s.is_del = 0");
    ASSERT_EQ(line["rows"].size(), 1u) << line.toStyledString();
    EXPECT_EQ(Cell(line, 0, "tye").asInt(), 1);
    EXPECT_EQ(Cell(line, 0, "utye").asInt(), 2);
    EXPECT_DOUBLE_EQ(Cell(line, 0, "ratio").asDouble(), 24.0);
    EXPECT_DOUBLE_EQ(Cell(line, 0, "qty").asDouble(), 2.0);
    EXPECT_DOUBLE_EQ(Cell(line, 0, "prc").asDouble(), 60.0);
    EXPECT_DOUBLE_EQ(Cell(line, 0, "amt").asDouble(), 120.0);
    EXPECT_DOUBLE_EQ(Cell(line, 0, "mqty").asDouble(), 48.0);
    EXPECT_DOUBLE_EQ(Cell(line, 0, "mprc").asDouble(), 2.5);
    EXPECT_DOUBLE_EQ(Cell(line, 0, "disc_amt").asDouble(), 120.0);
    const std::string day = Cell(line, 0, "opt_on").asString();
    EXPECT_TRUE(day >= last.first && day <= last.last) << day;
    // The ledger counts cans.
    EXPECT_EQ(Count("SELECT count(*) FROM stocks AS s JOIN products AS p ON p.id = s.product_id WHERE"
                    " p.name = '可乐 330ml' AND s.out_qty = 48 AND s.last_qty = 48"),
              1);
}

// The products sold in a second unit have ids of two and three digits, and a new
// product follows the highest.
TEST(DemoStore, SecondUnitProductsHaveIdsOfTwoAndThreeDigits)
{
    const Json::Value ids = Rows("SELECT name, id FROM products WHERE unit2 <> '' AND is_del = 0 ORDER BY id");
    ASSERT_EQ(ids["rows"].size(), 3u) << ids.toStyledString();
    EXPECT_EQ(Cell(ids, 0, "name").asString(), "矿泉水 550ml");
    EXPECT_EQ(Cell(ids, 0, "id").asInt(), 11);
    EXPECT_EQ(Cell(ids, 1, "name").asString(), "绿茶 500ml");
    EXPECT_EQ(Cell(ids, 1, "id").asInt(), 12);
    EXPECT_EQ(Cell(ids, 2, "name").asString(), "可乐 330ml");
    EXPECT_EQ(Cell(ids, 2, "id").asInt(), 123);
    EXPECT_EQ(Count("SELECT count(*) FROM products WHERE id < 10"), 0);
    // Every opening stock row belongs to its product.
    EXPECT_EQ(Count("SELECT count(*) FROM stocks AS s LEFT JOIN products AS p ON p.id = s.product_id WHERE"
                    " p.id IS NULL"),
              0);
}

TEST(DemoStore, AStoppedProductWithoutStock)
{
    const Json::Value stopped =
        Rows("SELECT p.name, p.cur_stock, p.min_stock, t.name AS category FROM products AS p JOIN ptypes AS t ON"
             " t.id = p.ptype_id WHERE p.is_stop = 1 AND p.is_del = 0");
    ASSERT_EQ(stopped["rows"].size(), 1u) << stopped.toStyledString();
    EXPECT_EQ(Cell(stopped, 0, "name").asString(), "橙汁 1L");
    EXPECT_EQ(Cell(stopped, 0, "category").asString(), "饮料");
    EXPECT_DOUBLE_EQ(Cell(stopped, 0, "cur_stock").asDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Cell(stopped, 0, "min_stock").asDouble(), 0.0);
    // Never stocked and never sold: no ledger row, no bill line.
    EXPECT_EQ(Count("SELECT count(*) FROM stocks AS s JOIN products AS p ON p.id = s.product_id WHERE p.is_stop = 1"),
              0);
    EXPECT_EQ(Count("SELECT count(*) FROM saleitems AS s JOIN products AS p ON p.id = s.product_id WHERE"
                    " p.is_stop = 1"),
              0);
}

// Three orders of 张记便利店 for the order screens: one in execution with a deposit in 现金 that a
// sale this month delivered half of, one that last month's sale of 可乐 finished, one closed
// with nothing delivered. The sales bills are the demo's own, so the sales figures stay.
TEST(DemoStore, SaleOrdersInExecutionFinishedAndClosed)
{
    const Json::Value orders = Demo().Ok("sorder.q");
    ASSERT_EQ(orders["rows"].size(), 3u) << orders.toStyledString();
    std::map<int, Json::Value> byState;
    for (Json::ArrayIndex r = 0; r < orders["rows"].size(); ++r) {
        Json::Value order(Json::objectValue);
        for (const char* field : {"id", "code", "state", "company_name", "bill_amt", "pay_amt", "acct_name", "opt_on"})
            order[field] = Cell(orders, static_cast<int>(r), field);
        EXPECT_EQ(order["company_name"].asString(), "张记便利店");
        EXPECT_EQ(order["code"].asString().rfind("XSDD", 0), 0u) << order["code"].asString();
        byState[order["state"].asInt()] = order;
    }
    ASSERT_EQ(byState.size(), 3u) << "one order in each state";

    struct Line {
        double qty, delivered;
    };
    const auto lines = [](const Json::Value& order) {
        const Json::Value read = Demo().Ok("sorder.r", Obj({{"id", order["id"]}}));
        std::vector<Line> out;
        for (const Json::Value& item : read["items"])
            out.push_back({item["qty"].asDouble(), item["pay_qty"].asDouble()});
        return out;
    };
    const auto bills = [](const Json::Value& order) {
        return Demo().Ok("sorder.ex", Obj({{"id", order["id"]}}))["rows"].size();
    };

    const Json::Value& open = byState[0];
    EXPECT_NEAR(open["pay_amt"].asDouble(), 50.0, 1e-9);
    EXPECT_EQ(open["acct_name"].asString(), "现金");
    EXPECT_EQ(bills(open), 1u);
    const std::vector<Line> openLines = lines(open);
    ASSERT_EQ(openLines.size(), 2u);
    for (const Line& line : openLines)
        EXPECT_NEAR(line.delivered * 2, line.qty, 1e-9) << "half of each line delivered";
    EXPECT_GE(open["opt_on"].asString(), MonthBack(0).first);

    const Json::Value& done = byState[1];
    EXPECT_EQ(bills(done), 1u);
    for (const Line& line : lines(done))
        EXPECT_NEAR(line.delivered, line.qty, 1e-9);

    const Json::Value& closed = byState[2];
    EXPECT_EQ(bills(closed), 0u);
    for (const Line& line : lines(closed))
        EXPECT_EQ(line.delivered, 0.0);

    // The deposit is the only money of the orders: in 现金, and off the customer's balance
    // (its sales are paid in full), as is the demo receipt of 50.00.
    EXPECT_EQ(Count("SELECT count(*) FROM funds WHERE is_del = 0 AND md LIKE 'sorder:%'"), 1);
    const Json::Value balance = Rows("SELECT cur_amt FROM companies WHERE name = '张记便利店'");
    EXPECT_NEAR(balance["rows"][0][0].asDouble(), -50.0 - 50.0, 1e-9);
}

// A receipt of 张记便利店 over 现金 and 银行存款, one of 阳光小学小卖部 for part of what it owes,
// and a payment to 华联食品批发部, booked by the service's payment code: numbered, dated this
// month, each row on its account, the partners' balances moved by them.
TEST(DemoStore, ReceiptsOverOneAndTwoAccountsAndAPayment)
{
    const Month month = MonthBack(0);
    const std::string today = Day(Today());
    struct Row {
        std::string account;
        double amt;
    };
    struct Case {
        int project;
        const char* prefix;
        const char* partner;
        std::vector<Row> rows;
        double balance;
    } cases[] = {
        // Its sales are paid in full: the deposit and the receipt alone.
        {3, "SKD", "张记便利店", {{"现金", 20.0}, {"银行存款", 30.0}}, -50.0 - 50.0},
        // The sale of two days back left 182.50 owing.
        {3, "SKD", "阳光小学小卖部", {{"现金", 100.0}}, 182.5 - 100.0},
        // Its purchase was paid in full.
        {4, "FKD", "华联食品批发部", {{"现金", 100.0}}, -100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " " + c.partner);
        const Json::Value all = Demo().Ok(
            "fund.payment.q", Obj({{"from_on", month.first}, {"to_on", today}, {"project_id", c.project}}));
        Json::Value list(Json::objectValue);
        list["flds"] = all["flds"];
        list["rows"] = Json::Value(Json::arrayValue);
        for (Json::ArrayIndex r = 0; r < all["rows"].size(); ++r)
            if (Cell(all, static_cast<int>(r), "company_name").asString() == c.partner)
                list["rows"].append(all["rows"][r]);
        ASSERT_EQ(list["rows"].size(), 1u) << all.toStyledString();
        EXPECT_EQ(Cell(list, 0, "code").asString().rfind(c.prefix, 0), 0u) << Cell(list, 0, "code").asString();
        EXPECT_EQ(Cell(list, 0, "remark").asString(), "示例单据");
        const std::string day = Cell(list, 0, "opt_on").asString();
        EXPECT_TRUE(day >= month.first && day <= today) << day;

        const Json::Value bill =
            Demo().Ok("fund.payment.r", Obj({{"md", Cell(list, 0, "md")}, {"project_id", c.project}}));
        ASSERT_EQ(bill["rows"].size(), c.rows.size()) << bill.toStyledString();
        double total = 0;
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            EXPECT_EQ(Cell(bill, static_cast<int>(r), "acct_name").asString(), c.rows[r].account);
            EXPECT_NEAR(Cell(bill, static_cast<int>(r), "amt").asDouble(), c.rows[r].amt, 1e-9);
            EXPECT_EQ(Cell(bill, static_cast<int>(r), "code").asString(), Cell(list, 0, "code").asString());
            total += c.rows[r].amt;
        }
        EXPECT_NEAR(Cell(list, 0, "amt").asDouble(), total, 1e-9);
        const Json::Value balance = Rows(std::string("SELECT cur_amt FROM companies WHERE name = '") + c.partner + "'");
        EXPECT_NEAR(balance["rows"][0][0].asDouble(), c.balance, 1e-9);
    }
    // The receipts' money went in, the payment's out (佳美超市's receipt is the fifth row).
    EXPECT_EQ(Count("SELECT count(*) FROM funds AS f JOIN accts AS a ON a.id = f.acct_id WHERE f.is_del = 0 AND"
                    " f.tye = 2 AND ((f.project_id = 3 AND f.in_amt > 0 AND f.out_amt = 0) OR (f.project_id = 4 AND"
                    " f.out_amt > 0 AND f.in_amt = 0))"),
              4 + 1);
    // 银行存款 ends on the receipt's 30.00 (the transfer in paid the rent); each account's
    // balance is its rows' sum.
    const Json::Value bank = Rows("SELECT cur_amt FROM accts WHERE name = '银行存款'");
    EXPECT_NEAR(bank["rows"][0][0].asDouble(), 30.0, 1e-9);
    EXPECT_EQ(Count("SELECT count(*) FROM accts AS a WHERE abs(a.cur_amt - a.init_amt - ifnull((SELECT sum(f.in_amt -"
                    " f.out_amt) FROM funds AS f WHERE f.acct_id = a.id AND f.is_del = 0), 0)) > 1e-6"),
              0);
}

// 佳美超市 came with 300.00 owed, bought twice this month on account and paid 200.00 today into
// 微信收款: its statement has every kind of row, the opening balance, sales with their lines and
// a receipt, and closes on its balance; 现金 and 银行存款 keep their figures.
TEST(DemoStore, ACustomersStatementOpensOnItsBalanceWithSalesAndAReceipt)
{
    const Json::Value customer = Rows("SELECT id, tye, init_amt, cur_amt FROM companies WHERE name = '佳美超市'");
    ASSERT_EQ(customer["rows"].size(), 1u) << customer.toStyledString();
    EXPECT_EQ(Cell(customer, 0, "tye").asInt(), 1);
    EXPECT_NEAR(Cell(customer, 0, "init_amt").asDouble(), 300.0, 1e-9);
    EXPECT_NEAR(Cell(customer, 0, "cur_amt").asDouble(), 300.0 + 126.0 + 60.0 - 200.0, 1e-9);

    const Month month = MonthBack(0);
    const std::string today = Day(Today());
    const Json::Value statement =
        Demo().Ok("rpt.rece.stat.detail",
                  Obj({{"company_id", Cell(customer, 0, "id")}, {"from_on", month.first}, {"to_on", today}}));
    EXPECT_NEAR(statement["init_amt"].asDouble(), 300.0, 1e-9);
    struct Row {
        const char* prefix;
        double incr, rece, billAmt;
        std::vector<std::string> lines; // product and quantity
    };
    const Row expected[] = {
        {"XSD", 126.0, 0.0, 126.0, {"方便面 五连包 6", "抽纸 三层 130抽 10"}},
        {"XSD", 60.0, 0.0, 60.0, {"笔记本 A5 10", "订书钉 24/6 4"}},
        {"SKD", 0.0, 200.0, 200.0, {}},
    };
    ASSERT_EQ(statement["rows"].size(), std::size(expected)) << statement.toStyledString();
    double balance = statement["init_amt"].asDouble();
    std::string saleIds;
    for (int r = 0; r < static_cast<int>(std::size(expected)); ++r) {
        SCOPED_TRACE(r);
        const std::string code = Cell(statement, r, "code").asString();
        EXPECT_EQ(code.rfind(expected[r].prefix, 0), 0u) << code;
        EXPECT_EQ(code.find("XSDD"), std::string::npos) << code;
        EXPECT_NEAR(Cell(statement, r, "incr_amt").asDouble(), expected[r].incr, 1e-9);
        EXPECT_NEAR(Cell(statement, r, "rece_amt").asDouble(), expected[r].rece, 1e-9);
        EXPECT_NEAR(Cell(statement, r, "bill_amt").asDouble(), expected[r].billAmt, 1e-9);
        const std::string day = Cell(statement, r, "opt_on").asString();
        EXPECT_TRUE(day >= month.first && day <= today) << day;
        balance += Cell(statement, r, "incr_amt").asDouble() - Cell(statement, r, "rece_amt").asDouble();
        if (!expected[r].lines.empty())
            saleIds += (saleIds.empty() ? "" : ",") + std::to_string(Cell(statement, r, "id").asInt64());
    }
    EXPECT_NEAR(balance, Cell(customer, 0, "cur_amt").asDouble(), 1e-9);

    // The sales' lines, as the statement asks for them with the bills' ids.
    const Json::Value lines = Demo().Ok("saleitem.r", Obj({{"bill_ids", saleIds}}));
    std::map<std::int64_t, std::vector<std::string>> bySale;
    for (int r = 0; r < static_cast<int>(lines["rows"].size()); ++r) {
        char qty[32];
        std::snprintf(qty, sizeof qty, "%g", Cell(lines, r, "qty").asDouble());
        bySale[Cell(lines, r, "sale_id").asInt64()].push_back(Cell(lines, r, "product_name").asString() + " " + qty);
    }
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(bySale[Cell(statement, r, "id").asInt64()], expected[r].lines) << r;

    // The receipt went into 微信收款, the only money of that account.
    const Json::Value wallet = Rows("SELECT a.cur_amt, (SELECT count(*) FROM funds AS f WHERE f.acct_id = a.id AND"
                                    " f.is_del = 0) AS moves FROM accts AS a WHERE a.name = '微信收款'");
    ASSERT_EQ(wallet["rows"].size(), 1u);
    EXPECT_NEAR(Cell(wallet, 0, "cur_amt").asDouble(), 200.0, 1e-9);
    EXPECT_EQ(Cell(wallet, 0, "moves").asInt(), 1);

    // The receivables report of the month: the same opening, added and received.
    const Json::Value report =
        Demo().Ok("rpt.rece.stat", Obj({{"from_on", month.first}, {"to_on", today}, {"strcmp", "佳美超市"}}));
    ASSERT_EQ(report["rows"].size(), 1u) << report.toStyledString();
    EXPECT_NEAR(Cell(report, 0, "init_amt").asDouble(), 300.0, 1e-9);
    EXPECT_NEAR(Cell(report, 0, "incr_amt").asDouble(), 186.0, 1e-9);
    EXPECT_NEAR(Cell(report, 0, "rece_amt").asDouble(), 200.0, 1e-9);
}

// The four reports of this month as their pages open them. Receivables and payables: partners
// owing and owed through opening balances, bills on account, receipts and a payment, each row
// closing on the partner's balance and each ledger adding up to its row. Profit: every partner's
// sales with their cost from the ledger. Performance: the profit report's revenue and cost beside
// an income and an expense item.
TEST(DemoStore, TheMonthsReportsAreFilledAndCloseOnTheBalances)
{
    const Month month = MonthBack(0);
    const Json::Value period = Obj({{"from_on", month.first}, {"to_on", Day(Today())}});
    struct Partner {
        double opening, closing;
    };
    struct Case {
        const char* cmd;
        const char* settledName;
        std::map<std::string, Partner> rows;
    };
    const Case cases[] = {
        {"rpt.rece.stat",
         "rece_amt",
         {{"佳美超市", {300.0, 286.0}},
          {"阳光小学小卖部", {0.0, 82.5}},
          {"张记便利店", {0.0, -100.0}},
          {"王芳", {0.0, 0.0}}}},
        {"rpt.paya.stat",
         "paya_amt",
         {{"诚信日化商行", {0.0, 95.0}}, {"华联食品批发部", {0.0, -100.0}}, {"文海文具厂", {150.0, 150.0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        const Json::Value report = Demo().Ok(c.cmd, period);
        std::map<std::string, Partner> shown;
        for (int r = 0; r < static_cast<int>(report["rows"].size()); ++r) {
            const std::string name = Cell(report, r, "company_name").asString();
            const double opening = Cell(report, r, "init_amt").asDouble();
            const double closing =
                opening + Cell(report, r, "incr_amt").asDouble() - Cell(report, r, c.settledName).asDouble();
            shown[name] = {opening, closing};
            const Json::Value stored =
                Rows("SELECT cur_amt FROM companies WHERE id = " + std::to_string(Cell(report, r, "company_id").asInt64()));
            EXPECT_NEAR(closing, stored["rows"][0][0].asDouble(), 1e-9) << name;

            Json::Value fields = period;
            fields["company_id"] = Cell(report, r, "company_id");
            const Json::Value ledger = Demo().Ok(std::string(c.cmd) + ".detail", fields);
            double balance = ledger["init_amt"].asDouble();
            EXPECT_NEAR(balance, opening, 1e-9) << name;
            for (int l = 0; l < static_cast<int>(ledger["rows"].size()); ++l)
                balance += Cell(ledger, l, "incr_amt").asDouble() - Cell(ledger, l, c.settledName).asDouble();
            EXPECT_NEAR(balance, closing, 1e-9) << name;
        }
        ASSERT_EQ(shown.size(), c.rows.size()) << report.toStyledString();
        for (const auto& [name, expected] : c.rows) {
            ASSERT_EQ(shown.count(name), 1u) << name;
            EXPECT_NEAR(shown[name].opening, expected.opening, 1e-9) << name;
            EXPECT_NEAR(shown[name].closing, expected.closing, 1e-9) << name;
        }
    }

    const Json::Value profit = Demo().Ok("rpt.profit.company.stat", period);
    ASSERT_EQ(profit["rows"].size(), 4u) << profit.toStyledString();
    double sales = 0, cost = 0;
    for (int r = 0; r < 4; ++r) {
        const double out = Cell(profit, r, "sum_out_amt").asDouble(), rowCost = Cell(profit, r, "sum_cost_amt").asDouble();
        EXPECT_GT(rowCost, 0.0) << Cell(profit, r, "company_name").asString();
        EXPECT_GT(out, rowCost) << Cell(profit, r, "company_name").asString();
        sales += out;
        cost += rowCost;
    }
    const Json::Value fund = Demo().Ok("rpt.fund.stat", period);
    EXPECT_NEAR(fund["sum_out_amt"].asDouble(), sales, 1e-9);
    EXPECT_NEAR(fund["sum_cost_amt"].asDouble(), cost, 1e-9);
    ASSERT_EQ(fund["rows"].size(), 2u) << fund.toStyledString();
    EXPECT_EQ(Cell(fund, 0, "project_name").asString(), "废品回收");
    EXPECT_NEAR(Cell(fund, 0, "sum_in_amt").asDouble(), 15.0, 1e-9);
    EXPECT_EQ(Cell(fund, 1, "project_name").asString(), "房租");
    EXPECT_NEAR(Cell(fund, 1, "sum_out_amt").asDouble(), 200.0, 1e-9);
}

// The shop's own items, both kinds counting for profit, as the item picker and the
// money-flow book offer them; this month an income entry, an expense entry and a transfer
// 现金 → 银行存款, booked by the service's entry code and shown by "fund.q" on their accounts.
TEST(DemoStore, TheShopsOwnItemsWithAnEntryOfEachAndATransfer)
{
    const Json::Value items = Demo().Ok("project.q", Obj({{"flds", "id,name,tye,subtye,is_profit,is_stop,is_sys"}}));
    std::map<std::string, int> kinds;
    for (Json::ArrayIndex r = 0; r < items["rows"].size(); ++r) {
        const int row = static_cast<int>(r);
        if (Cell(items, row, "is_sys").asInt() != 0)
            continue;
        const std::string name = Cell(items, row, "name").asString();
        kinds[name] = Cell(items, row, "tye").asInt();
        EXPECT_EQ(Cell(items, row, "is_profit").asInt(), 1) << name;
        EXPECT_EQ(Cell(items, row, "subtye").asInt(), 3) << name << ": an item of the shop's entries";
        EXPECT_EQ(Cell(items, row, "is_stop").asInt(), 0) << name;
    }
    const std::map<std::string, int> expected = {
        {"其他收入", 1}, {"废品回收", 1}, {"房租", 2}, {"水电费", 2}, {"员工工资", 2},
    };
    EXPECT_EQ(kinds, expected);

    const Month month = MonthBack(0);
    const std::string today = Day(Today());
    struct Movement {
        const char* account;
        const char* project;
        const char* prefix;
        double in, out;
    };
    const Movement movements[] = {
        {"现金", "废品回收", "SZD", 15.0, 0.0},
        {"银行存款", "房租", "SZD", 0.0, 200.0},
        {"现金", "资金转账转出", "ZKD", 0.0, 200.0},
        {"银行存款", "资金转账转入", "ZKD", 200.0, 0.0},
    };
    std::string transferMd;
    for (const Movement& m : movements) {
        SCOPED_TRACE(std::string(m.account) + " " + m.project);
        const std::int64_t acct =
            Count(std::string("SELECT id FROM accts WHERE is_del = 0 AND name = '") + m.account + "'");
        const Json::Value flow =
            Demo().Ok("fund.q", Obj({{"from_on", month.first}, {"to_on", today}, {"acct_id", Json::Int64(acct)}}));
        int found = 0;
        for (Json::ArrayIndex r = 0; r < flow["rows"].size(); ++r) {
            const int row = static_cast<int>(r);
            if (Cell(flow, row, "project_name").asString() != m.project)
                continue;
            ++found;
            EXPECT_EQ(Cell(flow, row, "code").asString().rfind(m.prefix, 0), 0u) << Cell(flow, row, "code").asString();
            EXPECT_NEAR(Cell(flow, row, "in_amt").asDouble(), m.in, 1e-9);
            EXPECT_NEAR(Cell(flow, row, "out_amt").asDouble(), m.out, 1e-9);
            EXPECT_EQ(Cell(flow, row, "remark").asString(), "示例单据");
            const std::string day = Cell(flow, row, "opt_on").asString();
            EXPECT_TRUE(day >= month.first && day <= today) << day;
            if (std::string(m.prefix) == "ZKD") {
                // Both rows of the transfer share its key.
                if (transferMd.empty())
                    transferMd = Cell(flow, row, "md").asString();
                EXPECT_EQ(Cell(flow, row, "md").asString(), transferMd);
            }
        }
        EXPECT_EQ(found, 1) << flow.toStyledString();
    }
    // The transfer reads back as one bill, out of 现金 and into 银行存款.
    ASSERT_FALSE(transferMd.empty());
    const Json::Value transfer = Demo().Ok("fund.zkd.r", Obj({{"md", transferMd}}));
    ASSERT_EQ(transfer["rows"].size(), 2u) << transfer.toStyledString();
    // 现金 keeps 64.10 after the day's transfer.
    const Json::Value cash = Rows("SELECT cur_amt FROM accts WHERE name = '现金'");
    EXPECT_NEAR(cash["rows"][0][0].asDouble(), 64.1, 1e-9);
}

// The address book's group of regulars: three contacts, one ticked for the next text.
TEST(DemoStore, AnAddressBookGroupWithThreeContactsOneTicked)
{
    const Json::Value contacts = Rows("SELECT l.name, l.mobile, l.is_choice FROM linkmans AS l JOIN grps AS g ON"
                                      " g.id = l.grp_id WHERE g.name = '老客户' AND l.is_del = 0 ORDER BY l.id");
    ASSERT_EQ(contacts["rows"].size(), 3u) << contacts.toStyledString();
    int ticked = 0;
    for (Json::ArrayIndex r = 0; r < contacts["rows"].size(); ++r) {
        EXPECT_EQ(Cell(contacts, static_cast<int>(r), "mobile").asString().size(), 11u);
        ticked += Cell(contacts, static_cast<int>(r), "is_choice").asInt();
    }
    EXPECT_EQ(ticked, 1);
}

TEST(DemoStore, TwoTemplateOrdersOneUnderReviewOneApprovedWithItsTemplate)
{
    EXPECT_EQ(Count("SELECT count(*) FROM x_MsgTempOrder WHERE OrderType = '3' AND Status = 1"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM x_MsgTempOrder WHERE OrderType = '3' AND Status = 2"), 1);
    // The approved order's template, enciphered; the one under review has none yet.
    EXPECT_EQ(Count("SELECT count(*) FROM x_SMSTemplet AS t JOIN x_MsgTempOrder AS o ON o.MsgTempTitle = t.Tittle"
                    " WHERE o.Status = 2 AND t.NStyle = 3 AND t.Content <> o.AuditInfo"),
              1);
    EXPECT_EQ(Count("SELECT count(*) FROM x_SMSTemplet AS t JOIN x_MsgTempOrder AS o ON o.MsgTempTitle = t.Tittle"
                    " WHERE o.Status = 1"),
              0);
}

// The online shop's mirror: two waiting orders, the second of two lines; four items on sale in five
// rows (one item in two SKUs), the first linked to a product of the store.
TEST(DemoStore, TwoWaitingOrdersAndFourMirroredItemsOneLinkedOneWithSkus)
{
    EXPECT_EQ(Count("SELECT count(*) FROM net_tbbillmain WHERE status = 'WAIT_SELLER_SEND_GOODS'"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM net_tbbillitem GROUP BY tid ORDER BY count(*) DESC LIMIT 1"), 2);
    EXPECT_EQ(Count("SELECT count(DISTINCT num_iid) FROM net_tbprod"), 4);
    EXPECT_EQ(Count("SELECT count(*) FROM net_tbprod WHERE sku_id <> ''"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM net_tbprodtlx AS l JOIN products AS p ON p.id = l.product_id"
                    " JOIN net_tbprod AS t ON t.num_iid = l.num_iid AND t.sku_id = l.sku_id"),
              1);
}

// The member levels with the points rule, four members: points earned from the demo bills by the rule
// and one exchange, a birthday two days on and a member silent for 40 days.
TEST(DemoStore, MembersWithLevelsPointsAnExchangeABirthdayAndASilentOne)
{
    const Json::Value levels = Rows("SELECT name, CAST(disc AS REAL) AS disc, CAST(yuan AS INTEGER) AS yuan FROM levels"
                                    " ORDER BY id");
    ASSERT_EQ(levels["rows"].size(), 3u) << levels.toStyledString();
    const struct {
        const char* name;
        double disc;
    } expected[] = {{"普通会员", 1.0}, {"金卡会员", 0.9}, {"银卡会员", 0.95}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(Cell(levels, r, "name").asString(), expected[r].name);
        EXPECT_DOUBLE_EQ(Cell(levels, r, "disc").asDouble(), expected[r].disc);
        EXPECT_EQ(Cell(levels, r, "yuan").asInt(), 10);
    }
    EXPECT_EQ(Demo().Ok("level.yuan.r", Obj({}))["yuan"].asInt(), 10);

    const Json::Value members = Demo().Ok("member.q", Obj({{"flds", "company_name,level_name,cur_score"}}));
    std::map<std::string, std::pair<std::string, int>> byName;
    for (Json::ArrayIndex r = 0; r < members["rows"].size(); ++r)
        byName[members["rows"][r][0].asString()] = {members["rows"][r][1].asString(), members["rows"][r][2].asInt()};
    ASSERT_EQ(byName.size(), 4u) << members.toStyledString();
    EXPECT_EQ(byName["王芳"].first, "金卡会员");
    EXPECT_EQ(byName["张记便利店"].first, "普通会员");
    EXPECT_EQ(byName["阳光小学小卖部"].first, "银卡会员");
    EXPECT_EQ(byName["刘记早餐店"].first, "普通会员");
    // Every bill counted once by the rule (whole yuan after discount over 10, a return taking off); one exchange.
    for (const char* name : {"王芳", "张记便利店", "阳光小学小卖部", "刘记早餐店"}) {
        SCOPED_TRACE(name);
        const std::string company = std::string("(SELECT id FROM companies WHERE name = '") + name + "')";
        const std::int64_t earned =
            Count("SELECT ifnull(sum((CAST(abs(disc_amt) AS INTEGER) / 10) * (CASE WHEN tye = 2 THEN -1 ELSE 1 END)), 0)"
                  " FROM sales WHERE is_del = 0 AND tye IN (1, 2) AND company_id = " + company);
        const std::int64_t spent = std::string(name) == "张记便利店" ? 10 : 0;
        EXPECT_EQ(byName[name].second, earned - spent);
        EXPECT_EQ(Count("SELECT ifnull(sum(s.score), 0) FROM scores s JOIN members m ON m.id = s.member_id"
                        " WHERE m.company_id = " + company),
                  earned - spent);
        EXPECT_EQ(Count("SELECT count(*) FROM scores s JOIN members m ON m.id = s.member_id WHERE s.tye = 1"
                        " AND m.company_id = " + company),
                  spent > 0 ? 1 : 0);
    }
    EXPECT_GT(byName["张记便利店"].second, 0);
    EXPECT_GT(byName["阳光小学小卖部"].second, 0);
    // The birthday two days after the seeding (a 29 February birthday only in a leap year).
    EXPECT_EQ(Count("SELECT count(*) FROM members m JOIN companies c ON c.id = m.company_id WHERE c.name = '王芳'"
                    " AND strftime('%m-%d', m.birthday) = strftime('%m-%d', 'now', 'localtime', '+2 days')"
                    " AND m.birthday > '1900-01-01'"),
              1);
    // Silent: not changed for 40 days; the others changed with their bills.
    EXPECT_EQ(Count("SELECT count(*) FROM members WHERE revise_at < datetime('now', 'localtime', '-39 days')"
                    " AND revise_at > datetime('now', 'localtime', '-41 days')"),
              1);
    EXPECT_EQ(Count("SELECT count(*) FROM members WHERE revise_at < datetime('now', 'localtime', '-30 days')"), 1);
    // Registered before last month's bills, so that a recount keeps them.
    EXPECT_EQ(Count("SELECT count(*) FROM members WHERE create_at < (SELECT min(opt_on) FROM sales)"), 4);
}

// The owner's memos of this month: one later today that reminds daily, two on one day, one read,
// one without a reminder and one switched off; only the daily one can come due today.
TEST(DemoStore, TheOwnersMemosOfThisMonthWithOneDailyReminderLaterToday)
{
    const Month month = MonthBack(0);
    const std::string today = Day(Today());
    const std::string inMonth = " UserName = '老板' AND substr(ActiveNoteTime, 1, 10) BETWEEN '" + month.first + "' AND '" +
                                month.last + "'";
    EXPECT_EQ(Count("SELECT count(*) FROM x_ActiveNotes WHERE" + inMonth), 5);
    EXPECT_EQ(Count("SELECT count(*) FROM x_ActiveNotes WHERE Frequency = 1 AND IsActive = 1 AND IsRead = 0 AND"
                    " IsCancel = 0 AND substr(ActiveNoteTime, 1, 10) = '" + today + "' AND" + inMonth),
              1);
    EXPECT_EQ(Count("SELECT count(*) FROM (SELECT substr(ActiveNoteTime, 1, 10) AS day FROM x_ActiveNotes WHERE" +
                    inMonth + " GROUP BY day HAVING count(*) = 2)"),
              1);
    EXPECT_EQ(Count("SELECT count(*) FROM x_ActiveNotes WHERE IsLost = 1 AND IsRead = 1 AND" + inMonth), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM x_ActiveNotes WHERE IsActive = 0 AND" + inMonth), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM x_ActiveNotes WHERE IsActive = 1 AND IsCancel = 1 AND IsLost = 0 AND" + inMonth), 1);
    // Every time in the program's fixed form, its weekday counted from Sunday = 1.
    EXPECT_EQ(Count("SELECT count(*) FROM x_ActiveNotes WHERE length(ActiveNoteTime) = 16 AND"
                    " WeekDay = CAST(strftime('%w', ActiveNoteTime) AS INTEGER) + 1"),
              5);
}

} // namespace
} // namespace msbd::test
