// The demo store (msbd --demo) as the sales reports and the scenario tests read it: two
// operators selling this month and last month, a bill discount, a return, purchases,
// every bill dated from the day the store was made.
#include "MsbdHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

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
    EXPECT_EQ(Count("SELECT count(*) FROM sales WHERE is_del = 0" + thisMonth), 6);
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
    // Stock through the ledger: each product's last row holds its current stock.
    EXPECT_EQ(Count("SELECT count(*) FROM products AS p WHERE abs(p.cur_stock - ifnull((SELECT s.last_qty FROM stocks"
                    " AS s WHERE s.product_id = p.id ORDER BY s.seq DESC LIMIT 1), 0)) > 1e-6"),
              0);
}

} // namespace
} // namespace msbd::test
