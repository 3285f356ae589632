// The known books of the program's money road, posted through the commands as the screens
// send them: two purchases of 20 at 5.00 and 7.00 (60.00 and 100.00 paid), a sale of 10 at
// 10.00 (70.00 paid), a receipt of 20.00, a payment of 50.00, an income entry of 30.00, an
// expense entry of 45.00 and a transfer. The profit, receivables, payables and performance
// reports read them as their pages do.
#include "MsbdHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace msbd::test {
namespace {

// Every bill, payment, entry and transfer of SetUp is posted on this one day, so a period either
// holds the whole set of books or none of it.
constexpr const char* kDay = "2024-05-06";
// Account 1 is used without being created here, unlike bank, so the store must already hold it.
constexpr std::int64_t kCash = 1;

// The harness is a member, so each test gets its own service and SetUp posts the same books again.
// A test may therefore alter the store, as the last one does, without touching the figures of the
// others.
class KnownBooks : public ::testing::Test {
  protected:
    // Partners, product and items come first because the later postings carry their ids. Both
    // purchases precede the sale, so the stock already stands at its average cost when the sale
    // draws on it. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
        bank = Id(svc.Ok("acct.i", Obj({{"name", "银行存款"}, {"cur_amt", 0.0}})));
        product = Id(svc.Ok("product.i", Obj({{"name", "明前龙井 250g"}, {"code", "6909001"}, {"pinyin", "mqlj"},
                                               {"unit", "盒"}, {"pur_prc", 5.0}, {"sale_prc", 10.0}})));
        customer = Id(svc.Ok("company.i", Obj({{"tye", 1}, {"name", "东湖茶社"}, {"pinyin", "dhcs"}, {"cur_amt", 0.0}})));
        supplier = Id(svc.Ok("company.i", Obj({{"tye", 2}, {"name", "南岭茶厂"}, {"pinyin", "nlcc"}, {"cur_amt", 0.0}})));
        income = Item("纸箱回收", 1);
        expense = Item("门店电费", 2);
        // A reply without an id reads as 0 through Id, so this stops the run before bills are
        // posted for a product that does not exist.
        ASSERT_GT(product, 0);
        Bill("pur.i", supplier, 20, 5.00, 60.00);
        // The supplier is owed 100 - 60 = 40 after the first purchase and 40 + (140 - 100) = 80
        // after this one; the payment of 50 below leaves 30.
        Bill("pur.i", supplier, 20, 7.00, 100.00);
        Bill("sale.i", customer, 10, 10.00, 70.00);
        // Project 3 takes money in from the customer and project 4 pays it out to the supplier;
        // the amount is positive both ways.
        Pay(3, customer, bank, 20.00);
        Pay(4, supplier, kCash, 50.00);
        Entry(income, 30.00);
        Entry(expense, 45.00);
        // The transfer moves 200 between the shop's own accounts, so it must show up neither as
        // income nor as expense: the performance test expects exactly two rows.
        svc.Ok("fund.zkd.i", Obj({{"opt_on", kDay}, {"acct_id_from", Json::Int64(kCash)},
                                  {"acct_id_to", Json::Int64(bank)}, {"amt", 200.0}, {"remark", ""}}));
    }

    static std::int64_t Id(const Json::Value& reply) { return reply["id"].asInt64(); }

    // tye 1 makes an income item and 2 an expense item. Both carry is_profit 1, and the
    // performance report is expected to list both.
    std::int64_t Item(const char* name, int tye)
    {
        return Id(svc.Ok("project.i", Obj({{"name", name}, {"pinyin", ""}, {"tye", tye}, {"is_profit", 1}})));
    }

    // One line, no discount, part paid from or into 现金.
    void Bill(const char* cmd, std::int64_t company, double qty, double prc, double paid)
    {
        Json::Value items(Json::arrayValue);
        items.append(Obj({{"product_id", Json::Int64(product)}, {"utye", 1}, {"ratio", 1.0}, {"oprc", prc},
                          {"disc", 1.0}, {"prc", prc}, {"qty", qty}, {"amt", qty * prc}, {"remark", ""}}));
        // With disc 1.0 the discounted amount equals the bill amount, and what paid does not cover
        // stays on the partner's balance: 20 at 5.00 is 100.00, 60.00 paid leaves 40.00.
        svc.Ok(cmd, Obj({{"bill", Obj({{"opt_on", kDay}, {"tye", 1}, {"code", ""}, {"bill_amt", qty * prc},
                                        {"disc", 1.0}, {"disc_amt", qty * prc}, {"pay_amt", paid}, {"remark", ""},
                                        {"company_id", Json::Int64(company)}, {"acct_id", Json::Int64(kCash)}})},
                         {"items", items}}));
    }

    // The payment names a partner but no bill, so it settles the balance as a whole. The account
    // is a line of its own in items, here a single one.
    void Pay(int project, std::int64_t company, std::int64_t account, double amt)
    {
        Json::Value lines(Json::arrayValue);
        lines.append(Obj({{"acct_id", Json::Int64(account)}, {"amt", amt}}));
        svc.Ok("fund.payment.w", Obj({{"bill", Obj({{"opt_on", kDay}, {"project_id", project}, {"code", ""},
                                                    {"remark", ""}, {"company_id", Json::Int64(company)}})},
                                      {"items", lines}}));
    }

    // company_id 0 ties the entry to no partner, so the receivables and payables stay as the bills
    // and payments left them. The amount is positive for income and expense alike; the item
    // decides the side.
    void Entry(std::int64_t item, double amt)
    {
        svc.Ok("fund.szd.i", Obj({{"project_id", Json::Int64(item)}, {"opt_on", kDay}, {"company_id", 0},
                                  {"acct_id", Json::Int64(kCash)}, {"amt", amt}, {"remark", ""}}));
    }

    // Reads the stored balance from the partner's record instead of a report, which gives the
    // reports an independent figure to agree with.
    double CurAmt(std::int64_t company)
    {
        return svc.Ok("rec.r", Obj({{"tbl", "companies"}, {"id", Json::Int64(company)}, {"flds", "cur_amt"}}))["cur_amt"]
            .asDouble();
    }

    // An empty date leaves that end of the period open; Day("", "") is expected to find the same
    // books as the day itself.
    static Json::Value Day(const char* from, const char* to) { return Obj({{"from_on", from}, {"to_on", to}}); }

    MsbdHarness svc;
    std::int64_t bank = 0, product = 0, customer = 0, supplier = 0, income = 0, expense = 0;
};

// 40 bought at 5.00 and 7.00 average 6.00: the 10 sold cost 60.00 against 100.00 of sales.
TEST_F(KnownBooks, ProfitAtTheMovingAverageCost)
{
    // The summaries prefix their columns with sum_ and the detail lists do not, so each case
    // brings the column names to read.
    struct Case {
        const char* cmd;
        Json::Value fields;
        const char* outName;
        const char* costName;
    };
    Json::Value byCompany = Day(kDay, kDay);
    byCompany["company_id"] = 0;
    const Case cases[] = {
        {"rpt.profit.company.stat", Day(kDay, kDay), "sum_out_amt", "sum_cost_amt"},
        {"rpt.profit.product.stat", Day(kDay, kDay), "sum_out_amt", "sum_cost_amt"},
        {"rpt.profit.company.stat.detail", byCompany, "out_amt", "cost_amt"},
        {"rpt.profit.product.stat.detail", Day("", ""), "out_amt", "cost_amt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        const Json::Value r = svc.Ok(c.cmd, c.fields);
        // One customer bought one product on one line, so grouping by partner, grouping by product
        // and listing the lines all give a single row. The ASSERT also keeps Cell from reading row
        // 0 of an empty reply.
        ASSERT_EQ(r["rows"].size(), 1u) << r.toStyledString();
        EXPECT_NEAR(Cell(r, 0, c.outName).asDouble(), 100.00, 1e-9);
        EXPECT_NEAR(Cell(r, 0, c.costName).asDouble(), 60.00, 1e-9);
    }
    const Json::Value line = svc.Ok("rpt.profit.company.stat.detail", byCompany);
    EXPECT_EQ(Cell(line, 0, "company_name").asString(), "东湖茶社");
    EXPECT_EQ(Cell(line, 0, "product_name").asString(), "明前龙井 250g");
    EXPECT_NEAR(Cell(line, 0, "out_qty").asDouble(), 10, 1e-9);
    EXPECT_NEAR(Cell(line, 0, "out_prc").asDouble(), 10.00, 1e-9);
    EXPECT_NEAR(Cell(line, 0, "cost_amt").asDouble() / Cell(line, 0, "out_qty").asDouble(), 6.00, 1e-9);
    // This local hides the fixture's product id for the rest of the test.
    const Json::Value product = svc.Ok("rpt.profit.product.stat", Day(kDay, kDay));
    EXPECT_NEAR(Cell(product, 0, "sum_out_qty").asDouble(), 10, 1e-9);
    // A day without sales has no rows.
    EXPECT_EQ(svc.Ok("rpt.profit.company.stat", Day("2024-05-07", ""))["rows"].size(), 0u);
}

// The performance report's revenue and cost are the profit report's totals; beside them the
// two entries: net profit 100 + 30 - 60 - 45.
TEST_F(KnownBooks, PerformanceRevenueAndCostAreTheProfitReportsTotals)
{
    // The three periods, one day, open at both ends and the whole month, all contain the day of
    // the books and so must give equal figures.
    for (const Json::Value& period : {Day(kDay, kDay), Day("", ""), Day("2024-05-01", "2024-05-31")}) {
        SCOPED_TRACE(period.toStyledString());
        const Json::Value fund = svc.Ok("rpt.fund.stat", period);
        const Json::Value profit = svc.Ok("rpt.profit.company.stat", period);
        ASSERT_EQ(profit["rows"].size(), 1u);
        EXPECT_NEAR(fund["sum_out_amt"].asDouble(), Cell(profit, 0, "sum_out_amt").asDouble(), 1e-9);
        EXPECT_NEAR(fund["sum_cost_amt"].asDouble(), Cell(profit, 0, "sum_cost_amt").asDouble(), 1e-9);
        // Starts at 100 - 60 = 40; the rows then add 30 and take off 45, which gives 25. The
        // reply's own sum_out_amt is sales revenue, while the column of the same name in a row is
        // money spent on that item.
        double net = fund["sum_out_amt"].asDouble() - fund["sum_cost_amt"].asDouble();
        ASSERT_EQ(fund["rows"].size(), 2u) << fund.toStyledString();
        for (Json::ArrayIndex r = 0; r < fund["rows"].size(); ++r)
            net += Cell(fund, static_cast<int>(r), "sum_in_amt").asDouble() -
                   Cell(fund, static_cast<int>(r), "sum_out_amt").asDouble();
        EXPECT_NEAR(net, 25.00, 1e-9);
        EXPECT_EQ(Cell(fund, 0, "project_name").asString(), "纸箱回收");
        EXPECT_NEAR(Cell(fund, 0, "sum_in_amt").asDouble(), 30.00, 1e-9);
        EXPECT_EQ(Cell(fund, 1, "project_name").asString(), "门店电费");
        EXPECT_NEAR(Cell(fund, 1, "sum_out_amt").asDouble(), 45.00, 1e-9);
    }
}

// The customer owes 100 - 70 - 20 = 10, the shop owes the supplier 240 - 160 - 50 = 30: both
// reports close on the stored balances, and each ledger adds up to its report row.
TEST_F(KnownBooks, PartnersCloseOnTheirStoredBalances)
{
    struct Case {
        const char* cmd;
        const char* settledName;
        // Points at the fixture's member, whose value SetUp has filled by the time the test body
        // runs.
        std::int64_t* company;
        double incr, settled, balance;
    };
    // Settled is what was paid with the bills plus the later payment: 70 + 20 = 90 for the
    // customer, 60 + 100 + 50 = 210 for the supplier.
    const Case cases[] = {
        {"rpt.rece.stat", "rece_amt", &customer, 100.00, 90.00, 10.00},
        {"rpt.paya.stat", "paya_amt", &supplier, 240.00, 210.00, 30.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        const Json::Value stat = svc.Ok(c.cmd, Day("2024-05-01", ""));
        ASSERT_EQ(stat["rows"].size(), 1u) << stat.toStyledString();
        EXPECT_EQ(Cell(stat, 0, "company_id").asInt64(), *c.company);
        const double init = Cell(stat, 0, "init_amt").asDouble();
        const double incr = Cell(stat, 0, "incr_amt").asDouble();
        const double settled = Cell(stat, 0, c.settledName).asDouble();
        EXPECT_NEAR(init, 0.0, 1e-9);
        EXPECT_NEAR(incr, c.incr, 1e-9);
        EXPECT_NEAR(settled, c.settled, 1e-9);
        EXPECT_NEAR(init + incr - settled, c.balance, 1e-9);
        EXPECT_NEAR(CurAmt(*c.company), c.balance, 1e-9);

        Json::Value fields = Day("2024-05-01", "");
        fields["company_id"] = Json::Int64(*c.company);
        const Json::Value ledger = svc.Ok(std::string(c.cmd) + ".detail", fields);
        // The ledger's opening value stands in the reply itself, not in a row. For the customer
        // the walk is 0 + (100 - 70) - 20 = 10.
        double closing = ledger["init_amt"].asDouble();
        for (Json::ArrayIndex r = 0; r < ledger["rows"].size(); ++r)
            closing += Cell(ledger, static_cast<int>(r), "incr_amt").asDouble() -
                       Cell(ledger, static_cast<int>(r), c.settledName).asDouble();
        EXPECT_NEAR(closing, c.balance, 1e-9);
    }
}

// Dates stored with a time of day (as an older store may hold them) count on their day:
// the day's period holds every figure, the periods around it none.
TEST_F(KnownBooks, DatesWithATimeOfDayCountOnTheirDay)
{
    // The stored text becomes 2024-05-06 18:30:00, which sorts after 2024-05-06, so a plain text
    // comparison with the period's last day would lose these rows.
    for (const char* table : {"sales", "purs", "funds", "stocks"})
        ASSERT_TRUE(svc.StoreRun(std::string("UPDATE ") + table + " SET opt_on = opt_on || ' 18:30:00' WHERE opt_on = ?",
                                 kDay));
    struct Case {
        const char* name;
        Json::Value period;
        double sales, customerAdded, supplierAdded, customerOpening;
    };
    // On the day after, nothing is added but the customer's unpaid 10.00 appears as the opening
    // value, so the earlier movements must count as before the period.
    const Case cases[] = {
        {"the day", Day(kDay, kDay), 100.00, 100.00, 240.00, 0.00},
        {"the day before", Day("2024-05-05", "2024-05-05"), 0, 0, 0, 0.00},
        {"the day after", Day("2024-05-07", "2024-05-07"), 0, 0, 0, 10.00},
    };
    // Looks the partner up by id and gives -1 when it has no row, since whether a row exists is
    // itself part of what is checked.
    const auto rowOf = [](const Json::Value& reply, std::int64_t company) {
        for (Json::ArrayIndex r = 0; r < reply["rows"].size(); ++r)
            if (Cell(reply, static_cast<int>(r), "company_id").asInt64() == company)
                return static_cast<int>(r);
        return -1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(svc.Ok("rpt.fund.stat", c.period)["sum_out_amt"].asDouble(), c.sales, 1e-9);
        const Json::Value profit = svc.Ok("rpt.profit.product.stat", c.period);
        EXPECT_EQ(profit["rows"].size(), c.sales > 0 ? 1u : 0u);
        const Json::Value receivables = svc.Ok("rpt.rece.stat", c.period);
        const int row = rowOf(receivables, customer);
        // A partner is listed when it has movement in the period or an opening balance: so on the
        // day and the day after, but not on the day before.
        ASSERT_EQ(row >= 0, c.customerAdded > 0 || c.customerOpening > 0) << receivables.toStyledString();
        if (row >= 0) {
            EXPECT_NEAR(Cell(receivables, row, "incr_amt").asDouble(), c.customerAdded, 1e-9);
            EXPECT_NEAR(Cell(receivables, row, "init_amt").asDouble(), c.customerOpening, 1e-9);
        }
        const Json::Value payables = svc.Ok("rpt.paya.stat", c.period);
        const int supplierRow = rowOf(payables, supplier);
        // Only the added amount is compared for the supplier, so a missing row counts as 0 here.
        EXPECT_NEAR(supplierRow >= 0 ? Cell(payables, supplierRow, "incr_amt").asDouble() : 0.0, c.supplierAdded,
                    1e-9);
        Json::Value fields = c.period;
        fields["company_id"] = Json::Int64(customer);
        const Json::Value ledger = svc.Ok("rpt.rece.stat.detail", fields);
        EXPECT_NEAR(ledger["init_amt"].asDouble(), c.customerOpening, 1e-9);
        // An opening balance alone makes no ledger row: on the day after, the ledger opens at
        // 10.00 and is empty.
        EXPECT_EQ(ledger["rows"].size(), c.sales > 0 ? 2u : 0u) << "the sale and the receipt";
    }
}

} // namespace
} // namespace msbd::test
