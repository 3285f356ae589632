// Income and expense statistics, receivables and payables, and the business performance
// summary, against a real msbd. One quarter of business is booked through the commands
// (bills, a return in boxes, a deleted bill, an order deposit, receipts, payments, entries,
// a transfer, and bills with a partner of the other type); the reports are then read as
// the screens read them.
#include "MsbdHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace msbd::test {
namespace {

// Account id 1 is used without being created here; receipts, payments and the transfer all touch
// it, next to the bank account that SetUp adds.
constexpr std::int64_t kCash = 1;
constexpr std::int64_t kSalesItem = 1;  // the built-in item "销售收入"

// Empty strings leave that end of the range open. Both values are sent as they stand, so a bounded
// period needs full yyyy-mm-dd text.
struct Period {
    const char* name;
    const char* from;
    const char* to;
};

// The three consecutive periods meet without a gap or an overlap, and the chain checks depend on
// that. The purchase of 2024-03-01 lies exactly on a border and must count in March only; 29
// February exists because 2024 is a leap year.
constexpr Period kJanuary{"January", "2024-01-01", "2024-01-31"};
constexpr Period kFebruary{"February", "2024-02-01", "2024-02-29"};
constexpr Period kFromMarch{"from March on", "2024-03-01", ""};
constexpr Period kAllTime{"all time", "", ""};

// Fixture that books the same quarter before each test and offers the helpers for reading it back.
// GoogleTest builds a new object per test, so a bill added by one test does not reach another.
// Members are public because CheckPartnerPeriods, a free function, works on them. The expected
// figures throughout the tests are derived from these bookings, so changing one amount or date
// means recalculating several tables.
class FinanceBooks : public ::testing::Test {
public:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no report is compared
        // against books that were never set up.
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
        // The product starts with 500 pieces at a purchase price of 1.0, and a box holds 12
        // pieces, the ratio that Bill sends again for box lines.
        product = Id(svc.Ok("product.i", Obj({{"name", "矿泉水"}, {"unit", "个"}, {"unit2", "箱"}, {"ratio", 12.0},
                                               {"pur_prc", 1.0}, {"sale_prc", 2.0}, {"cur_stock", 500.0}})));
        // Both partners start with a balance, so the opening amount of the first period is tested
        // with something other than zero.
        customer = Id(svc.Ok("company.i", Obj({{"tye", 1}, {"name", "东方百货"}, {"pinyin", "dfbh"}, {"cur_amt", 100.0}})));
        supplier = Id(svc.Ok("company.i", Obj({{"tye", 2}, {"name", "南山批发"}, {"pinyin", "nspf"}, {"cur_amt", 50.0}})));
        bank = Id(svc.Ok("acct.i", Obj({{"name", "工商银行"}, {"cur_amt", 1000.0}})));
        // tye 1 is an income item and 2 an expense item. The last argument decides whether the
        // item enters the business performance summary: the fine gets 0 and must still show in the
        // income and expense statistics.
        rent = Item("房租收入", 1, 1);
        power = Item("水电费", 2, 1);
        fine = Item("罚款", 2, 0);
        // An id missing from the reply reads as 0, so these checks catch a failed insert before
        // the bookings use the id.
        ASSERT_GT(product, 0);
        ASSERT_GT(customer, 0);
        ASSERT_GT(supplier, 0);
        BookTheQuarter();
    }

    static std::int64_t Id(const Json::Value& reply) { return reply["id"].asInt64(); }

    std::int64_t Item(const std::string& name, int tye, int isProfit)
    {
        return Id(svc.Ok("project.i", Obj({{"name", name}, {"pinyin", ""}, {"tye", tye}, {"is_profit", isProfit}})));
    }

    // A sales or purchase bill of one line; utye 2 counts in boxes of 12.
    std::int64_t Bill(const char* cmd, const char* date, int tye, std::int64_t company, double qty, double prc,
                      double discAmt, double pay, int utye = 1)
    {
        Json::Value items(Json::arrayValue);
        // The price belongs to the unit of the line, so a box at 40 gives an amt of 40, not 12 *
        // 40. The ratio is what tells the server how many pieces move.
        items.append(Obj({{"product_id", Json::Int64(product)}, {"utye", utye}, {"ratio", utye == 2 ? 12.0 : 1.0},
                          {"oprc", prc}, {"disc", 1}, {"prc", prc}, {"qty", qty}, {"amt", qty * prc}}));
        return Id(svc.Ok(cmd, Obj({{"bill", Obj({{"opt_on", date}, {"tye", tye}, {"bill_amt", qty * prc},
                                                  {"disc", 1}, {"disc_amt", discAmt}, {"pay_amt", pay},
                                                  {"company_id", Json::Int64(company)},
                                                  {"acct_id", Json::Int64(bank)}, {"remark", ""}})},
                                   {"items", items}})));
    }

    // A receipt (item 3) or payment (item 4) paid from two accounts.
    void Pay(int project, std::int64_t company, double amt, const char* date)
    {
        Json::Value lines(Json::arrayValue);
        lines.append(Obj({{"acct_id", Json::Int64(bank)}, {"amt", amt - 5}}));
        lines.append(Obj({{"acct_id", Json::Int64(kCash)}, {"amt", 5.0}}));
        svc.Ok("fund.payment.w", Obj({{"bill", Obj({{"opt_on", date}, {"project_id", project}, {"code", ""},
                                                    {"remark", "货款"}, {"company_id", Json::Int64(company)}})},
                                      {"items", lines}}));
    }

    // The price is fixed at 2, so the quantity is total / 2: an order of 60 is 30 pieces. Only the
    // deposit changes the customer's balance; the order total does not count as owed.
    std::int64_t Order(const char* date, double total, double deposit)
    {
        Json::Value items(Json::arrayValue);
        items.append(Obj({{"product_id", Json::Int64(product)}, {"utye", 1}, {"ratio", 1.0}, {"prc", 2.0},
                          {"qty", total / 2}, {"amt", total}, {"remark", ""}}));
        return Id(svc.Ok("sorder.i", Obj({{"bill", Obj({{"opt_on", date}, {"bill_amt", total}, {"pay_amt", deposit},
                                                         {"remark", "预订"}, {"company_id", Json::Int64(customer)},
                                                         {"acct_id", Json::Int64(bank)}})},
                                          {"items", items}})));
    }

    // company_id 0 books the entry without a partner, which the detail report must show as an
    // empty partner name. Whether it is income or expense follows from the item, so amt stays
    // positive.
    void Entry(std::int64_t item, double amt, const char* date)
    {
        svc.Ok("fund.szd.i", Obj({{"project_id", Json::Int64(item)}, {"opt_on", date}, {"company_id", 0},
                                  {"acct_id", Json::Int64(bank)}, {"amt", amt}, {"remark", "记账"}}));
    }

    // Balances as the bills leave them: the customer owed 100 and the supplier was owed
    // 50 at the start.
    void BookTheQuarter()
    {
        firstSale = Bill("sale.i", "2024-01-10", 1, customer, 10, 20, 180, 50);  // owes 230
        Pay(3, customer, 80, "2024-01-20");                                      // 150
        // Booked and deleted at once, so the balance stays at 150. Its 99 would show up in
        // receivables, the statement and the revenue if a report still counted deleted bills.
        const std::int64_t dropped = Bill("sale.i", "2024-01-25", 1, customer, 9, 11, 99, 0);
        svc.Ok("sale.d", Obj({{"id", Json::Int64(dropped)}}));
        // One box is 12 pieces, more than the 10 + 1 pieces sold in the quarter, which is what
        // turns the cost of sales negative. The refund of 10 reduces the settled amount: 150 - 40
        // + 10 = 120.
        returned = Bill("sale.i", "2024-02-05", 2, customer, 1, 40, 40, 10, 2);  // a box back, 10 refunded: 120
        order = Order("2024-02-15", 60, 30);                                     // deposit: 90
        // A purchase from a customer lowers what it owes by 25, and the 5 paid to it raises the
        // debt again: 90 - 25 + 5 = 70.
        Bill("pur.i", "2024-03-01", 1, customer, 5, 5, 25, 5);                   // bought from the customer: 70
        Pay(4, customer, 15, "2024-03-10");                                      // paid to the customer: 85

        Bill("pur.i", "2024-01-12", 1, supplier, 30, 10, 300, 100);  // owed 250
        Bill("pur.i", "2024-02-03", 2, supplier, 6, 10, 60, 0);      // 190
        Pay(4, supplier, 120, "2024-02-20");                         // 70
        // A sale to a supplier is set against what is owed to it: 70 - 20 = 50. It also counts as
        // revenue, although this partner is not a customer.
        Bill("sale.i", "2024-03-05", 1, supplier, 1, 20, 20, 0);     // sold to the supplier: 50

        Entry(rent, 500, "2024-02-10");
        Entry(power, 70, "2024-02-11");
        Entry(fine, 20, "2024-03-02");
        // The transfer moves 40 between own accounts, so the income statistics show it once as
        // incoming and once as outgoing, and no partner balance changes.
        svc.Ok("fund.zkd.i", Obj({{"opt_on", "2024-03-03"}, {"acct_id_from", Json::Int64(bank)},
                                  {"acct_id_to", Json::Int64(kCash)}, {"amt", 40.0}, {"remark", "存现"}}));
    }

    // Reads the balance from the partner's own record and not from a report, which gives the
    // reports an independent figure to agree with.
    double CurAmt(std::int64_t company)
    {
        return svc.Ok("rec.r", Obj({{"tbl", "companies"}, {"id", Json::Int64(company)}, {"flds", "cur_amt"}}))["cur_amt"]
            .asDouble();
    }

    static Json::Value PeriodFields(const Period& p) { return Obj({{"from_on", p.from}, {"to_on", p.to}}); }

    // Index of the row whose column holds the value, -1 when none does.
    static int RowOf(const Json::Value& reply, const std::string& column, const Json::Value& value)
    {
        // JsonCpp compares the type as well as the value, so an id has to be passed as an integer
        // and a name as a string to match. The first matching row wins.
        for (Json::ArrayIndex r = 0; r < reply["rows"].size(); ++r)
            if (Cell(reply, static_cast<int>(r), column) == value)
                return static_cast<int>(r);
        return -1;
    }

    static double Sum(const Json::Value& reply, const std::string& column)
    {
        double sum = 0;
        for (Json::ArrayIndex r = 0; r < reply["rows"].size(); ++r)
            sum += Cell(reply, static_cast<int>(r), column).asDouble();
        return sum;
    }

    MsbdHarness svc;
    std::int64_t product = 0, customer = 0, supplier = 0, bank = 0, rent = 0, power = 0, fine = 0;
    std::int64_t firstSale = 0, returned = 0, order = 0;
};

// ---- receivables and payables -------------------------------------------------------

struct PartnerCase {
    // init is the balance before the period, incr the change from bills, settled the money
    // received or paid. The period closes at init + incr - settled.
    Period period;
    double init, incr, settled;
};

// One partner's report row and statement for each period: the figures, the statement
// adding up to the row, and each period opening where the previous one closed.
void CheckPartnerPeriods(FinanceBooks& t, const char* cmd, const char* settledName, std::int64_t company,
                         const std::vector<PartnerCase>& cases)
{
    double closing = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const PartnerCase& c = cases[i];
        SCOPED_TRACE(c.period.name);
        const Json::Value stat = t.svc.Ok(cmd, t.PeriodFields(c.period));
        const int row = t.RowOf(stat, "company_id", Json::Int64(company));
        // Cell must not be asked for row -1. This ASSERT leaves only the helper; the calling test
        // goes on with its next statement.
        ASSERT_GE(row, 0);
        const double init = Cell(stat, row, "init_amt").asDouble();
        const double incr = Cell(stat, row, "incr_amt").asDouble();
        const double settled = Cell(stat, row, settledName).asDouble();
        EXPECT_NEAR(init, c.init, 1e-9);
        EXPECT_NEAR(incr, c.incr, 1e-9);
        EXPECT_NEAR(settled, c.settled, 1e-9);
        // The first period has no predecessor, so its opening is compared with the table alone.
        // The cases must therefore be given in date order and without gaps.
        if (i > 0) {
            EXPECT_NEAR(init, closing, 1e-9) << "opens where the previous period closed";
        }
        // Computed from the reply and not from the table, so the chain tests the report against
        // itself. For the customer in January: 100 + 180 - 130 = 150, the opening of February.
        closing = init + incr - settled;

        Json::Value fields = t.PeriodFields(c.period);
        fields["company_id"] = Json::Int64(company);
        // The statement command is the name of the report command plus .detail, and its amount
        // columns carry the same names, so one settledName serves both replies.
        const Json::Value detail = t.svc.Ok(std::string(cmd) + ".detail", fields);
        EXPECT_NEAR(detail["init_amt"].asDouble(), c.init, 1e-9);
        EXPECT_NEAR(t.Sum(detail, "incr_amt"), c.incr, 1e-9);
        EXPECT_NEAR(t.Sum(detail, settledName), c.settled, 1e-9);
    }
    EXPECT_NEAR(closing, t.CurAmt(company), 1e-9) << "the last period closes at the partner's balance";
}

class ReceivablesReport : public FinanceBooks {};

TEST_F(ReceivablesReport, PeriodsChainToTheCustomersBalance)
{
    // Each figure nets the bookings of its period. February settles 30 - 10 = 20, the deposit less
    // the refund; from March on it is -5 - 15 = -20, money paid to the customer. The closings are
    // 150, 90 and 85.
    CheckPartnerPeriods(*this, "rpt.rece.stat", "rece_amt", customer,
                        {
                            {kJanuary, 100, 180, 130},   // sale 180 (50 paid), receipt 80
                            {kFebruary, 150, -40, 20},   // a return of 40 (10 refunded), deposit 30
                            {kFromMarch, 90, -25, -20},  // bought 25 from the customer (5 paid), paid 15 to it
                        });
    // Over all time the parts are the sums of the three periods: 180 - 40 - 25 = 115 and 130 + 20
    // - 20 = 130, closing at the same 85.
    CheckPartnerPeriods(*this, "rpt.rece.stat", "rece_amt", customer, {{kAllTime, 100, 115, 130}});
    EXPECT_NEAR(CurAmt(customer), 85, 1e-9);
}

TEST_F(ReceivablesReport, ListsCustomersWithSomethingToShow)
{
    struct Case {
        const char* name;
        Json::Value fields;
        std::vector<std::int64_t> ids;
    };
    Json::Value byName = PeriodFields(kAllTime);
    byName["strcmp"] = "东方";
    Json::Value otherCase = PeriodFields(kAllTime);
    otherCase["strcmp"] = "dfbh";  // the page keeps names holding the text; pinyin does not
    // Naming a partner by id overrides the restriction to customers, so the supplier gets a row
    // that the plain list leaves out.
    Json::Value oneSupplier = PeriodFields(kAllTime);
    oneSupplier["company_id"] = Json::Int64(supplier);
    const std::vector<Case> cases = {
        // Built-in customers have neither balance nor bills; the supplier is not a customer.
        {"all customers", PeriodFields(kAllTime), {customer}},
        {"name text", byName, {customer}},
        {"pinyin text", otherCase, {}},
        {"a supplier by id", oneSupplier, {supplier}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json::Value r = svc.Ok("rpt.rece.stat", c.fields);
        // The size is asserted first because the loop reads as many rows as the table expects.
        ASSERT_EQ(r["rows"].size(), c.ids.size());
        for (std::size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(Cell(r, static_cast<int>(i), "company_id").asInt64(), c.ids[i]);
    }
    // A partner of the other type keeps its own sign: the supplier is owed 50.
    const Json::Value r = svc.Ok("rpt.rece.stat", oneSupplier);
    EXPECT_NEAR(Cell(r, 0, "init_amt").asDouble() + Cell(r, 0, "incr_amt").asDouble() -
                    Cell(r, 0, "rece_amt").asDouble(),
                CurAmt(supplier), 1e-9);
}

TEST_F(ReceivablesReport, StatementListsEveryBillInDateOrder)
{
    Json::Value fields = PeriodFields(kAllTime);
    fields["company_id"] = Json::Int64(customer);
    const Json::Value r = svc.Ok("rpt.rece.stat.detail", fields);
    EXPECT_NEAR(r["init_amt"].asDouble(), 100, 1e-9);
    // incr and rece are signed by their effect on the customer's debt. discAmt and billAmt are the
    // bill's own amounts after and before discount, as in 180 and 200 for the first sale.
    struct Expected {
        const char* prefix;
        const char* optOn;
        double incr, rece, discAmt, billAmt;
    };
    const std::vector<Expected> rows = {
        {"XSD2", "2024-01-10", 180, 50, 180, 200},
        {"SKD", "2024-01-20", 0, 80, 80, 80},  // one row for a receipt from two accounts
        {"XSD2", "2024-02-05", -40, -10, -40, -40},
        {"XSDD", "2024-02-15", 0, 30, 60, 60},
        {"JHD", "2024-03-01", -25, -5, 25, 25},  // the partner's side turns only incr and rece
        {"FKD", "2024-03-10", 0, -15, 15, 15},
    };
    ASSERT_EQ(r["rows"].size(), rows.size()) << "the deleted bill is left out";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        SCOPED_TRACE(rows[i].optOn);
        // rfind with position 0 can match only at the start, so this tests a prefix; the rest of
        // the code is generated and not compared.
        EXPECT_EQ(Cell(r, row, "code").asString().rfind(rows[i].prefix, 0), 0u) << Cell(r, row, "code").asString();
        EXPECT_EQ(Cell(r, row, "opt_on").asString(), rows[i].optOn);
        EXPECT_NEAR(Cell(r, row, "incr_amt").asDouble(), rows[i].incr, 1e-9);
        EXPECT_NEAR(Cell(r, row, "rece_amt").asDouble(), rows[i].rece, 1e-9);
        EXPECT_NEAR(Cell(r, row, "disc_amt").asDouble(), rows[i].discAmt, 1e-9);
        EXPECT_NEAR(Cell(r, row, "bill_amt").asDouble(), rows[i].billAmt, 1e-9);
        EXPECT_TRUE(Cell(r, row, "remark").isString());
    }
    // The statement asks for the lines of XSD and JHD rows by these ids.
    EXPECT_EQ(Cell(r, 0, "id").asInt64(), firstSale);
    // Row numbers 2 and 3 are the positions of the return and the order in the table above, so
    // inserting a row there moves these indexes.
    EXPECT_EQ(Cell(r, 2, "id").asInt64(), returned);
    EXPECT_EQ(Cell(r, 3, "id").asInt64(), order);
    const Json::Value lines = svc.Ok("saleitem.r", Obj({{"bill_ids", std::to_string(returned)}}));
    ASSERT_EQ(lines["rows"].size(), 1u);
}

TEST_F(ReceivablesReport, StatementWithoutPartnerCoversEveryCustomer)
{
    const Json::Value stat = svc.Ok("rpt.rece.stat", PeriodFields(kFebruary));
    const Json::Value detail = svc.Ok("rpt.rece.stat.detail", PeriodFields(kFebruary));
    // Without a partner the statement has a single opening amount, which must equal the openings
    // of all the customers listed.
    EXPECT_NEAR(detail["init_amt"].asDouble(), Sum(stat, "init_amt"), 1e-9);
    EXPECT_NEAR(Sum(detail, "incr_amt"), Sum(stat, "incr_amt"), 1e-9);
    EXPECT_NEAR(Sum(detail, "rece_amt"), Sum(stat, "rece_amt"), 1e-9);
    // The return and the order deposit. The supplier's purchase return and payment of the same
    // month must stay out of a customer statement.
    EXPECT_EQ(detail["rows"].size(), 2u);
}

TEST_F(ReceivablesReport, RefusesDatesThatAreNoDates)
{
    for (const char* cmd : {"rpt.rece.stat", "rpt.paya.stat.detail", "rpt.inout.stat", "rpt.fund.stat",
                            "rpt.fund.stat.detail"}) {
        SCOPED_TRACE(cmd);
        // Month 13 has the right shape but is no date. tye and project_id are sent along so that
        // the date is the only thing wrong for the commands that read them.
        const std::string msg = svc.Refusal(cmd, Obj({{"from_on", "2024-13-01"}, {"to_on", ""}, {"tye", -1},
                                                      {"project_id", -1}}));
        EXPECT_EQ(msg.rfind("日期格式不正确", 0), 0u) << msg;
    }
}

class PayablesReport : public FinanceBooks {};

TEST_F(PayablesReport, PeriodsChainToTheSuppliersBalance)
{
    // The signs mirror the receivables: purchases raise what is owed, payments settle it, and the
    // sale of 20 to the supplier lowers it. The closings are 250, 70 and 50.
    CheckPartnerPeriods(*this, "rpt.paya.stat", "paya_amt", supplier,
                        {
                            {kJanuary, 50, 300, 100},   // purchase 300, 100 paid
                            {kFebruary, 250, -60, 120}, // a return of 60, payment 120
                            {kFromMarch, 70, -20, 0},   // sold 20 to the supplier
                        });
    EXPECT_NEAR(CurAmt(supplier), 50, 1e-9);
    const Json::Value all = svc.Ok("rpt.paya.stat", PeriodFields(kAllTime));
    // The purchase from the customer does not bring that customer into the payables list.
    ASSERT_EQ(all["rows"].size(), 1u) << "only the supplier with bills";
    EXPECT_EQ(Cell(all, 0, "company_name").asString(), "南山批发");
}

TEST_F(PayablesReport, ChangedAndDeletedBillsMoveTheReportWithTheBalance)
{
    const std::int64_t id = Bill("pur.i", "2024-02-25", 1, supplier, 4, 10, 40, 0);
    // Queries the report anew on each call, so the same expression can be read before and after
    // the deletion: 50 + 40 = 90, then 50 again.
    auto closing = [&] {
        const Json::Value r = svc.Ok("rpt.paya.stat", PeriodFields(kAllTime));
        const int row = RowOf(r, "company_id", Json::Int64(supplier));
        return Cell(r, row, "init_amt").asDouble() + Cell(r, row, "incr_amt").asDouble() -
               Cell(r, row, "paya_amt").asDouble();
    };
    EXPECT_NEAR(closing(), 90, 1e-9);
    EXPECT_NEAR(closing(), CurAmt(supplier), 1e-9);
    svc.Ok("pur.d", Obj({{"id", Json::Int64(id)}}));
    EXPECT_NEAR(closing(), 50, 1e-9);
    EXPECT_NEAR(closing(), CurAmt(supplier), 1e-9);
}

// ---- income and expense statistics ---------------------------------------------------

class IncomeReport : public FinanceBooks {};

TEST_F(IncomeReport, TotalsEveryMovementByItem)
{
    struct Case {
        const char* name;
        int tye;
        // -1 asks for every item, and 0 is a mark of this table that the loop replaces with the id
        // of the electricity item.
        std::int64_t project;
        Period period;
        std::map<std::string, std::pair<double, double>> rows;  // item: income, expense
    };
    // Only money that moved counts, not the value of the bills. Sales bring in 50 and pay out the
    // refund of 10; purchases cost 100 + 5 = 105; receipts and the deposit give 80 + 30 = 110;
    // payments give 120 + 15 = 135. The kind is that of the item, so the refund stays under the
    // income item and is absent from the expense items of February.
    const std::vector<Case> cases = {
        {"all kinds, all items",
         -1,
         -1,
         kAllTime,
         {{"销售收入", {50, 10}},
          {"进货支出", {0, 105}},
          {"收订金/欠款", {110, 0}},
          {"付订金/欠款", {0, 135}},
          {"房租收入", {500, 0}},
          {"水电费", {0, 70}},
          {"罚款", {0, 20}},
          {"资金转账转入", {40, 0}},
          {"资金转账转出", {0, 40}}}},
        {"income items",
         1,
         -1,
         kAllTime,
         {{"销售收入", {50, 10}}, {"收订金/欠款", {110, 0}}, {"房租收入", {500, 0}}, {"资金转账转入", {40, 0}}}},
        {"expense items of February", 2, -1, kFebruary, {{"付订金/欠款", {0, 120}}, {"水电费", {0, 70}}}},
        {"one item", -1, 0, kAllTime, {{"水电费", {0, 70}}}},
        {"a month without movements", -1, -1, {"April", "2024-04-01", "2024-04-30"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value fields = PeriodFields(c.period);
        fields["tye"] = c.tye;
        fields["project_id"] = Json::Int64(c.project == 0 ? power : c.project);
        const Json::Value r = svc.Ok("rpt.inout.stat", fields);
        // Equal row counts together with finding each name below mean that no unexpected item can
        // slip in.
        ASSERT_EQ(r["rows"].size(), c.rows.size());
        for (const auto& [name, amounts] : c.rows) {
            const int row = RowOf(r, "project_name", name);
            ASSERT_GE(row, 0) << name;
            EXPECT_NEAR(Cell(r, row, "sum_in_amt").asDouble(), amounts.first, 1e-9) << name;
            EXPECT_NEAR(Cell(r, row, "sum_out_amt").asDouble(), amounts.second, 1e-9) << name;
            EXPECT_GT(Cell(r, row, "project_id").asInt64(), 0);
        }
        // The detail of the same request adds up to the totals.
        const Json::Value d = svc.Ok("rpt.inout.stat.detail", fields);
        EXPECT_NEAR(Sum(d, "in_amt"), Sum(r, "sum_in_amt"), 1e-9);
        EXPECT_NEAR(Sum(d, "out_amt"), Sum(r, "sum_out_amt"), 1e-9);
    }
}

TEST_F(IncomeReport, DetailRowsInDateOrderWithTheirPartner)
{
    Json::Value fields = PeriodFields(kFebruary);
    fields["tye"] = 2;
    fields["project_id"] = -1;
    const Json::Value d = svc.Ok("rpt.inout.stat.detail", fields);
    ASSERT_EQ(d["rows"].size(), 3u);  // the expense entry, the payment from two accounts
    EXPECT_EQ(Cell(d, 0, "opt_on").asString(), "2024-02-11");
    EXPECT_EQ(Cell(d, 0, "project_name").asString(), "水电费");
    EXPECT_EQ(Cell(d, 0, "company_name").asString(), "");
    EXPECT_EQ(Cell(d, 0, "remark").asString(), "记账");
    EXPECT_EQ(Cell(d, 1, "company_name").asString(), "南山批发");
    EXPECT_EQ(Cell(d, 1, "code").asString().rfind("FKD", 0), 0u);
    // The payment appears as two lines, 115 and 5, on the same date. Their sum is compared so that
    // the test does not depend on which comes first.
    EXPECT_NEAR(Cell(d, 1, "out_amt").asDouble() + Cell(d, 2, "out_amt").asDouble(), 120, 1e-9);
}

// ---- business performance -------------------------------------------------------------

class ProfitSummary : public FinanceBooks {};

TEST_F(ProfitSummary, RevenueAndCostFromTheLedgerBesideTheProfitItems)
{
    struct Case {
        Period period;
        double revenue;
        std::map<std::string, std::pair<int, double>> rows;  // item: kind, amount
    };
    const std::vector<Case> cases = {
        {kAllTime, 160, {{"房租收入", {1, 500}}, {"水电费", {2, 70}}}},  // 180 - 40 + 20 sold
        {kFebruary, -40, {{"房租收入", {1, 500}}, {"水电费", {2, 70}}}},
        {kFromMarch, 20, {}},  // the fine does not count in the profit statistics
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period.name);
        const Json::Value r = svc.Ok("rpt.fund.stat", PeriodFields(c.period));
        // At the top level of this reply sum_out_amt is the sales revenue, while in the rows the
        // same name holds the amount of an expense item.
        EXPECT_NEAR(r["sum_out_amt"].asDouble(), c.revenue, 1e-9);
        // The profit report by partner serves as a second source: its rows must add up to the same
        // cost and revenue, so no cost figure has to be written into the table.
        const Json::Value profit = svc.Ok("rpt.profit.company.stat", PeriodFields(c.period));
        EXPECT_NEAR(r["sum_cost_amt"].asDouble(), Sum(profit, "sum_cost_amt"), 1e-9);
        EXPECT_NEAR(r["sum_out_amt"].asDouble(), Sum(profit, "sum_out_amt"), 1e-9);
        ASSERT_EQ(r["rows"].size(), c.rows.size());
        for (const auto& [name, expected] : c.rows) {
            const int row = RowOf(r, "project_name", name);
            ASSERT_GE(row, 0) << name;
            EXPECT_EQ(Cell(r, row, "project_tye").asInt(), expected.first);
            // An item of kind 1 has its amount in the income column, the others in the expense
            // column.
            const double amount = Cell(r, row, expected.first == 1 ? "sum_in_amt" : "sum_out_amt").asDouble();
            EXPECT_NEAR(amount, expected.second, 1e-9) << name;
        }
    }
    // The box taken back costs more than the pieces sold: a cost of sales below zero.
    EXPECT_LT(svc.Ok("rpt.fund.stat", PeriodFields(kAllTime))["sum_cost_amt"].asDouble(), -1);
}

TEST_F(ProfitSummary, DetailAddsUpToTheSummaryLine)
{
    struct Case {
        const char* name;
        std::int64_t project;  // 0: none sent
        std::vector<double> amounts;
    };
    // The amounts are compared by position, so they stand in date order: rent on the 10th before
    // electricity on the 11th. With no item sent, the detail lists the profit items and leaves out
    // the sales bills; the fine gives an empty list, not a refusal.
    const std::vector<Case> cases = {
        {"an expense item", power, {70}},
        {"sales revenue by bill", kSalesItem, {180, -40, 20}},
        {"every profit item", 0, {500, 70}},
        {"an item outside the profit statistics", fine, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value fields = PeriodFields(kAllTime);
        // For 0 the field is left out altogether, which is a different request from sending
        // project_id with a value of 0.
        if (c.project > 0)
            fields["project_id"] = Json::Int64(c.project);
        const Json::Value r = svc.Ok("rpt.fund.stat.detail", fields);
        ASSERT_EQ(r["rows"].size(), c.amounts.size());
        for (std::size_t i = 0; i < c.amounts.size(); ++i) {
            EXPECT_NEAR(Cell(r, static_cast<int>(i), "amt").asDouble(), c.amounts[i], 1e-9);
            // Text columns must arrive as strings even when they are empty; a null would fail
            // here.
            for (const char* col : {"opt_on", "code", "remark", "company_name"})
                EXPECT_TRUE(Cell(r, static_cast<int>(i), col).isString()) << col;
        }
    }
    const Json::Value sales = svc.Ok("rpt.fund.stat.detail",
                                     Obj({{"from_on", ""}, {"to_on", ""}, {"project_id", Json::Int64(kSalesItem)}}));
    // Rows 0 and 2 are the first sale and the sale of 5 March, so each revenue line names its own
    // partner, including one that is a supplier.
    EXPECT_EQ(Cell(sales, 0, "company_name").asString(), "东方百货");
    EXPECT_EQ(Cell(sales, 2, "company_name").asString(), "南山批发");
}

}  // namespace
}  // namespace msbd::test
