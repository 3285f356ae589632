// Receipts, payments, income and expense entries, transfers, the money book and the
// income and expense items, against a real msbd: balances of accounts and partners as
// the screens read them, and the money rows behind them.
#include "MsbdHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace msbd::test {
namespace {

constexpr std::int64_t kCash = 1;  // the built-in account "现金"

// One settlement line of a receipt or payment: the account and the amount that goes through it.
// The sign is passed on untouched, which the negative receipt scenario depends on.
Json::Value Line(std::int64_t acct, double amt)
{
    return Obj({{"acct_id", Json::Int64(acct)}, {"amt", amt}});
}

// Starts from an explicit JSON array, so the result is an array even for an empty list; a default
// Json::Value would stay null until the first append.
Json::Value Lines(std::initializer_list<Json::Value> lines)
{
    Json::Value a(Json::arrayValue);
    for (const Json::Value& l : lines)
        a.append(l);
    return a;
}

// Public: the scenario tables act on the fixture from outside.
class MoneyFixture : public ::testing::Test {
public:
    // Runs before each test and fixes the numbers the tests calculate with: the customer opens at
    // 500, the supplier at 300 and the bank at 1000, while cash is left as the service starts it.
    // Login has to come before the commands that add records. A failed assertion here ends the
    // setup and the test body is not run.
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
        // Kind 1 is the customer and kind 2 the supplier. The kind decides which way a receipt or
        // payment moves the partner's balance, so swapping the two would turn the signs in the
        // scenario table around.
        customer = AddPartner(1, "东方百货", 500);
        supplier = AddPartner(2, "南山批发", 300);
        bank = svc.Ok("acct.i", Obj({{"name", "工商银行"}, {"pinyin", "gsyh"}, {"bank_name", "工行"},
                                     {"bank_code", "6222"}, {"cur_amt", 1000.0}}))["id"]
                   .asInt64();
        // A missing id reads as JSON null, which asInt64 turns into 0. Checking for more than 0
        // therefore stops the setup before the tests send commands with an id that stands for
        // nothing.
        ASSERT_GT(customer, 0);
        ASSERT_GT(supplier, 0);
        ASSERT_GT(bank, 0);
        // The kind of an item decides the side an entry is booked on: 1 brings money into the
        // account, 2 takes it out. Entries on either item are sent with a positive amount.
        income = AddItem("房租收入", 1);
        expense = AddItem("水电费", 2);
    }

    // The opening balance is sent as cur_amt, the same field that Amount reads back later, so a
    // partner added with 500 reads 500 until a bill moves it.
    std::int64_t AddPartner(int tye, const std::string& name, double opening)
    {
        return svc.Ok("company.i", Obj({{"tye", tye}, {"name", name}, {"pinyin", ""}, {"cur_amt", opening}}))["id"]
            .asInt64();
    }

    std::int64_t AddItem(const std::string& name, int tye)
    {
        return svc.Ok("project.i", Obj({{"name", name}, {"pinyin", ""}, {"tye", tye}, {"is_profit", 1}}))["id"]
            .asInt64();
    }

    // Reads the balance through the service's own record command and not from the store file, so
    // the tests see the value a client would get. It works for accounts and partners alike because
    // both tables name the column cur_amt.
    double Amount(const char* tbl, std::int64_t id)
    {
        return svc.Ok("rec.r", Obj({{"tbl", tbl}, {"id", Json::Int64(id)}, {"flds", "cur_amt"}}))["cur_amt"]
            .asDouble();
    }

    // Used both for a snapshot of the four balances and for the expected change of each. The
    // members are filled by position, so their order must match the initializer in Now and the
    // rows of the scenario table.
    struct Balances {
        double cash, bank, customer, supplier;
    };
    // Makes four separate requests, so it is a consistent snapshot only when no command runs
    // between them. The tests call it strictly before and after the step they measure.
    Balances Now()
    {
        return {Amount("accts", kCash), Amount("accts", bank), Amount("companies", customer),
                Amount("companies", supplier)};
    }

    // An empty code leaves the numbering to the service, while a filled one is sent as the number
    // wanted. The remark is the same on all bills built here, which the search test has to allow
    // for when it looks for that text.
    Json::Value PaymentBill(int project, std::int64_t company, const std::string& date = "2024-02-10",
                            const std::string& code = "")
    {
        return Obj({{"opt_on", date}, {"project_id", project}, {"code", code}, {"remark", "货款"},
                    {"company_id", Json::Int64(company)}});
    }

    // A receipt (3) or payment (4); its md.
    std::string Pay(int project, std::int64_t company, Json::Value lines, const std::string& date = "2024-02-10")
    {
        // The md that comes back is the key shared by all rows of the bill, one row for each
        // account line. Reading, changing and deleting go by this key and not by the id of a row.
        Json::Value r = svc.Ok("fund.payment.w", Obj({{"bill", PaymentBill(project, company, date)}, {"items", lines}}));
        return r["md"].asString();
    }

    // The caller gives a positive amount for income and expense alike; the item picks the side.
    // Entry(expense, bank, 25) lowers the bank by 25. The returned id is what the change and
    // delete commands for entries expect.
    std::int64_t Entry(std::int64_t item, std::int64_t acct, double amt, const std::string& date = "2024-02-12")
    {
        return svc
            .Ok("fund.szd.i", Obj({{"project_id", Json::Int64(item)}, {"opt_on", date}, {"company_id", 0},
                                   {"acct_id", Json::Int64(acct)}, {"amt", amt}, {"remark", "记账"}}))["id"]
            .asInt64();
    }

    // Kept apart from Transfer so that a test can add the md of an existing transfer and send the
    // fields as a change, or send fields that are expected to be refused.
    Json::Value TransferFields(std::int64_t from, std::int64_t to, double amt, const std::string& date = "2024-02-14")
    {
        return Obj({{"opt_on", date}, {"acct_id_from", Json::Int64(from)}, {"acct_id_to", Json::Int64(to)},
                    {"amt", amt}, {"remark", "存款"}});
    }

    // Returns the key shared by the two rows of the transfer, one for each account, which is how
    // the transfer is later read, changed or deleted.
    std::string Transfer(std::int64_t from, std::int64_t to, double amt, const std::string& date = "2024-02-14")
    {
        return svc.Ok("fund.zkd.i", TransferFields(from, to, amt, date))["md"].asString();
    }

    // GoogleTest builds a new fixture object for each test, so each one has its own harness and
    // its own ids. The ids are 0 until SetUp has filled them.
    MsbdHarness svc;
    std::int64_t customer = 0, supplier = 0, bank = 0, income = 0, expense = 0;
};

// ---- effects on the balances -------------------------------------------------------

using ReceiptPaymentEntryTransferTest = MoneyFixture;

// The scenarios run one after another on the same books and leave their bills behind, so only the
// change each one makes is compared. Absolute balances would depend on the order of the table.
TEST_F(ReceiptPaymentEntryTransferTest, EachScenarioMovesAccountsAndPartnersAsAShopExpects)
{
    struct Scenario {
        const char* name;
        // Takes the fixture as an argument because the table is built from lambdas without
        // captures. The ids they use are read from it at the moment the scenario runs.
        std::function<void(MoneyFixture&)> act;
        Balances delta;  // cash, bank, customer, supplier
    };
    // The rule behind the signs: a receipt lowers a customer's balance and raises a supplier's,
    // and a payment does the opposite. Receiving 100 and 50 from the customer gives -150, while
    // receiving 70 from the supplier gives +70. The account side follows the money alone, whoever
    // the partner is.
    const std::vector<Scenario> scenarios = {
        {"receipt over two accounts",
         [](MoneyFixture& f) { f.Pay(3, f.customer, Lines({Line(kCash, 100), Line(f.bank, 50)})); },
         {100, 50, -150, 0}},
        {"payment to the supplier",
         [](MoneyFixture& f) { f.Pay(4, f.supplier, Lines({Line(f.bank, 80)})); },
         {0, -80, 0, -80}},
        {"receipt from a supplier books its balance the other way",
         [](MoneyFixture& f) { f.Pay(3, f.supplier, Lines({Line(kCash, 70)})); },
         {70, 0, 0, 70}},
        {"payment to a customer books its balance the other way",
         [](MoneyFixture& f) { f.Pay(4, f.customer, Lines({Line(kCash, 40)})); },
         {-40, 0, 40, 0}},
        {"negative receipt is taken as it is",
         [](MoneyFixture& f) { f.Pay(3, f.customer, Lines({Line(kCash, -20)})); },
         {-20, 0, 20, 0}},
        {"receipt changed to one account and a smaller amount",
         [](MoneyFixture& f) {
             // The change has to take back both old rows before the new one counts. Cash goes +100
             // and back to 0, the bank +50, then 0, then +30, and the customer ends at -30. If the
             // old rows stayed, the result would be 100, 80 and -180.
             const std::string md = f.Pay(3, f.customer, Lines({Line(kCash, 100), Line(f.bank, 50)}));
             f.svc.Ok("fund.payment.u", Obj({{"md", md}, {"bill", f.PaymentBill(3, f.customer)},
                                             {"items", Lines({Line(f.bank, 30)})}}));
         },
         {0, 30, -30, 0}},
        {"receipt deleted",
         [](MoneyFixture& f) {
             // The bill is made and deleted within one scenario, so all four balances must return
             // to where they were. Undoing just one of its two rows would leave 100 or 50 behind.
             f.svc.Ok("fund.payment.d", Obj({{"md", f.Pay(3, f.customer, Lines({Line(kCash, 100), Line(f.bank, 50)}))}}));
         },
         {0, 0, 0, 0}},
        {"payment changed to two accounts",
         [](MoneyFixture& f) {
             // Here the change adds an account the old bill did not use. The bank gets its 80 back
             // and pays 10, cash pays 20, and the supplier moves by -30 in place of -80.
             const std::string md = f.Pay(4, f.supplier, Lines({Line(f.bank, 80)}));
             f.svc.Ok("fund.payment.u", Obj({{"md", md}, {"bill", f.PaymentBill(4, f.supplier)},
                                             {"items", Lines({Line(kCash, 20), Line(f.bank, 10)})}}));
         },
         {-20, -10, 0, -30}},
        {"payment deleted",
         [](MoneyFixture& f) { f.svc.Ok("fund.payment.d", Obj({{"md", f.Pay(4, f.supplier, Lines({Line(f.bank, 80)}))}})); },
         {0, 0, 0, 0}},
        {"income entry", [](MoneyFixture& f) { f.Entry(f.income, kCash, 40); }, {40, 0, 0, 0}},
        {"expense entry", [](MoneyFixture& f) { f.Entry(f.expense, f.bank, 25); }, {0, -25, 0, 0}},
        {"income changed into an expense on the other account",
         [](MoneyFixture& f) {
             // Changes the side and the account at once. The 40 must leave cash again, and the new
             // 10 must be booked as money out of the bank, giving 0 and -10.
             const std::int64_t id = f.Entry(f.income, kCash, 40);
             f.svc.Ok("fund.szd.u", Obj({{"id", Json::Int64(id)}, {"project_id", Json::Int64(f.expense)},
                                         {"opt_on", "2024-02-12"}, {"company_id", 0},
                                         {"acct_id", Json::Int64(f.bank)}, {"amt", 10.0}, {"remark", ""}}));
         },
         {0, -10, 0, 0}},
        {"income deleted",
         [](MoneyFixture& f) { f.svc.Ok("fund.szd.d", Obj({{"id", Json::Int64(f.Entry(f.income, kCash, 40))}})); },
         {0, 0, 0, 0}},
        {"transfer from cash to the bank", [](MoneyFixture& f) { f.Transfer(kCash, f.bank, 60); }, {-60, 60, 0, 0}},
        {"transfer changed to go the other way",
         [](MoneyFixture& f) {
             // The reversed fields are built first and then given the key of the transfer made on
             // the next line. After the change the 60 is undone and 15 runs from bank to cash, so
             // cash ends at +15 and the bank at -15.
             Json::Value fields = f.TransferFields(f.bank, kCash, 15);
             fields["md"] = f.Transfer(kCash, f.bank, 60);
             f.svc.Ok("fund.zkd.u", fields);
         },
         {15, -15, 0, 0}},
        {"transfer deleted",
         [](MoneyFixture& f) { f.svc.Ok("fund.zkd.d", Obj({{"md", f.Transfer(kCash, f.bank, 60)}})); },
         {0, 0, 0, 0}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        const Balances before = Now();
        s.act(*this);
        const Balances after = Now();
        // The tolerance only absorbs the float error of subtracting two balances. It is far below
        // a cent, so a wrong cent still fails.
        EXPECT_NEAR(after.cash - before.cash, s.delta.cash, 1e-9);
        EXPECT_NEAR(after.bank - before.bank, s.delta.bank, 1e-9);
        EXPECT_NEAR(after.customer - before.customer, s.delta.customer, 1e-9);
        EXPECT_NEAR(after.supplier - before.supplier, s.delta.supplier, 1e-9);
    }
}

// ---- receipts and payments as their screens read them -------------------------------

using ReceiptPaymentTest = MoneyFixture;

TEST_F(ReceiptPaymentTest, ReceiptOverTwoAccountsIsOneBillOfTwoRowsSharingKeyAndNumber)
{
    // The amounts differ, and one has a fraction, so that a swapped row, a lost line or a
    // truncated sum shows up in the checks below.
    Json::Value w = svc.Ok("fund.payment.w", Obj({{"bill", PaymentBill(3, customer)},
                                                  {"items", Lines({Line(kCash, 100), Line(bank, 50.5)})}}));
    const std::string md = w["md"].asString();
    const std::string code = w["code"].asString();
    ASSERT_FALSE(md.empty());
    // rfind with position 0 matches only at the start of the text, so this is a prefix test. The
    // year and month in the number come from the bill's date, 2024-02-10, and not from the day the
    // test runs.
    EXPECT_EQ(code.rfind("SKD202402", 0), 0u) << code;

    Json::Value r = svc.Ok("fund.payment.r", Obj({{"project_id", 3}, {"md", md}}));
    ASSERT_EQ(r["rows"].size(), 2u);
    // The fields of the bill's head are repeated on each of its rows; only the account and the
    // amount differ from row to row.
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Cell(r, row, "code").asString(), code);
        EXPECT_EQ(Cell(r, row, "opt_on").asString(), "2024-02-10");
        EXPECT_EQ(Cell(r, row, "company_name").asString(), "东方百货");
        EXPECT_EQ(Cell(r, row, "company_id").asInt64(), customer);
        EXPECT_EQ(Cell(r, row, "project_id").asInt(), 3);
        EXPECT_EQ(Cell(r, row, "remark").asString(), "货款");
        // A trade_type of 0 is what a bill entered by hand carries. The till test further down
        // sets this mark itself to see the bill locked.
        EXPECT_EQ(Cell(r, row, "trade_type").asInt(), 0);
        EXPECT_TRUE(Cell(r, row, "id").isIntegral());
    }
    // The rows come back in the order the lines were sent: cash first, then the bank.
    EXPECT_EQ(Cell(r, 0, "acct_id").asInt64(), kCash);
    EXPECT_EQ(Cell(r, 0, "acct_name").asString(), "现金");
    EXPECT_DOUBLE_EQ(Cell(r, 0, "amt").asDouble(), 100.0);
    EXPECT_EQ(Cell(r, 1, "acct_name").asString(), "工商银行");
    EXPECT_EQ(Cell(r, 1, "bank_code").asString(), "6222");
    EXPECT_DOUBLE_EQ(Cell(r, 1, "amt").asDouble(), 50.5);

    // The list: one row per bill, the amount over its accounts; payments are not in it.
    Pay(4, supplier, Lines({Line(bank, 9)}));
    Json::Value q = svc.Ok("fund.payment.q",
                           Obj({{"from_on", "2024-02-01"}, {"to_on", "2024-02-29"}, {"project_id", 3}, {"strcmp", ""}}));
    ASSERT_EQ(q["rows"].size(), 1u);
    EXPECT_EQ(Cell(q, 0, "md").asString(), md);
    // 100 on cash and 50.5 on the bank are added up into the one row of the bill.
    EXPECT_DOUBLE_EQ(Cell(q, 0, "amt").asDouble(), 150.5);
    EXPECT_EQ(Cell(q, 0, "acct_name").asString(), "现金,工商银行");
    // Two accounts, but only one code: cash adds nothing to the joined text, not even a comma,
    // unlike the account names above.
    EXPECT_EQ(Cell(q, 0, "bank_code").asString(), "6222");
}

TEST_F(ReceiptPaymentTest, ListFiltersByPeriodAndSearchText)
{
    // Each bill has its own amount, so the amounts alone tell which bills a filter let through.
    // The dates sit on both sides of the edges of February, a leap month here with 29 days.
    Pay(3, customer, Lines({Line(kCash, 10)}), "2024-01-31");
    Pay(3, customer, Lines({Line(kCash, 20)}), "2024-02-01");
    const std::int64_t other = AddPartner(1, "西城超市", 0);
    Pay(3, other, Lines({Line(kCash, 30)}), "2024-02-29");
    Pay(3, customer, Lines({Line(kCash, 40)}), "2024-03-01");

    struct Case {
        const char* name;
        const char *from, *to, *text;
        std::vector<double> amounts;
    };
    // An empty date leaves that end of the period open and an empty text filters nothing. With
    // both ends of February given, the bills of 20 and 30 on the very first and last day stay in,
    // while 10 on January 31 and 40 on March 1 fall out. A percent sign taken as a wildcard would
    // match all four bills where none is expected.
    const Case cases[] = {
        {"inclusive bounds", "2024-02-01", "2024-02-29", "", {20, 30}},
        {"open start", "", "2024-02-01", "", {10, 20}},
        {"open end", "2024-02-29", "", "", {30, 40}},
        {"partner name", "", "", "西城", {30}},
        {"remark", "2024-03-01", "", "货款", {40}},
        {"percent sign is literal", "", "", "%", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value q = svc.Ok("fund.payment.q",
                               Obj({{"from_on", c.from}, {"to_on", c.to}, {"project_id", 3}, {"strcmp", c.text}}));
        std::vector<double> got;
        for (Json::ArrayIndex i = 0; i < q["rows"].size(); ++i)
            got.push_back(Cell(q, static_cast<int>(i), "amt").asDouble());
        // Comparing whole vectors checks the order as well as the selection: the list must run
        // from the earliest date to the latest.
        EXPECT_EQ(got, c.amounts);
    }
}

TEST_F(ReceiptPaymentTest, ChangeKeepsKeyAndNumberAndTakesANewNumberOnlyWhenAsked)
{
    Json::Value w = svc.Ok("fund.payment.w",
                           Obj({{"bill", PaymentBill(4, supplier)}, {"items", Lines({Line(bank, 80)})}}));
    const std::string md = w["md"].asString();
    const std::string code = w["code"].asString();
    EXPECT_EQ(code.rfind("FKD", 0), 0u);

    // Sends the bill's own number back with a new date, another account and a smaller amount.
    // Neither the key nor the number may change because of that.
    Json::Value u = svc.Ok("fund.payment.u", Obj({{"md", md}, {"bill", PaymentBill(4, supplier, "2024-02-11", code)},
                                                  {"items", Lines({Line(kCash, 5)})}}));
    EXPECT_EQ(u["md"].asString(), md);
    EXPECT_EQ(u["code"].asString(), code);

    // A date with a time and one-digit month is kept as the day alone.
    u = svc.Ok("fund.payment.u", Obj({{"md", md}, {"bill", PaymentBill(4, supplier, "2024-2-11 09:30:00", "FKD-手写-1")},
                                      {"items", Lines({Line(kCash, 5)})}}));
    EXPECT_EQ(u["code"].asString(), "FKD-手写-1");
    Json::Value r = svc.Ok("fund.payment.r", Obj({{"project_id", 4}, {"md", md}}));
    // After two changes there is still a single row, so each change replaced the line and did not
    // add another one to the bill.
    ASSERT_EQ(r["rows"].size(), 1u);
    EXPECT_EQ(Cell(r, 0, "code").asString(), "FKD-手写-1");
    EXPECT_EQ(Cell(r, 0, "opt_on").asString(), "2024-02-11");
}

TEST_F(ReceiptPaymentTest, BadBillsAreRefusedAndChangeNothing)
{
    // A partner that did exist, so the case covers a deleted record and not merely an unknown id.
    // Both are refused with the same kind of message.
    const std::int64_t gone = AddPartner(1, "已删客户", 0);
    svc.Ok("company.d", Obj({{"id", Json::Int64(gone)}}));
    // A good bill that the change cases aim at. It must come through all of them with its row and
    // its balances as they are.
    const std::string md = Pay(3, customer, Lines({Line(kCash, 100)}));

    struct Case {
        const char* name;
        const char* cmd;
        Json::Value fields;
        const char* msg;
    };
    // In the first case a good line stands before the bad one, so nothing may be booked until all
    // lines are checked; otherwise cash would keep the 1. The amount 0.004 is not zero as sent but
    // rounds to 0 cents, and is refused like a plain 0.
    const std::vector<Case> cases = {
        {"unknown account", "fund.payment.w",
         Obj({{"bill", PaymentBill(3, customer)}, {"items", Lines({Line(kCash, 1), Line(999, 5)})}}),
         "该结算账户不存在或已被删除"},
        {"zero amount", "fund.payment.w",
         Obj({{"bill", PaymentBill(3, customer)}, {"items", Lines({Line(kCash, 0.004)})}}), "金额不能为零"},
        {"no lines", "fund.payment.w", Obj({{"bill", PaymentBill(3, customer)}}), "请输入结算账户和金额"},
        {"deleted partner", "fund.payment.w",
         Obj({{"bill", PaymentBill(3, gone)}, {"items", Lines({Line(kCash, 1)})}}), "该往来单位不存在或已被删除"},
        {"unknown kind", "fund.payment.w",
         Obj({{"bill", PaymentBill(5, customer)}, {"items", Lines({Line(kCash, 1)})}}), "收付款单类型不正确"},
        {"date that is no date", "fund.payment.w",
         Obj({{"bill", PaymentBill(3, customer, "2024-13-01")}, {"items", Lines({Line(kCash, 1)})}}),
         "日期格式不正确：2024-13-01"},
        {"receipt changed into a payment", "fund.payment.u",
         Obj({{"md", md}, {"bill", PaymentBill(4, customer)}, {"items", Lines({Line(kCash, 1)})}}),
         "收款单和付款单不能互相修改"},
        {"change of an unknown bill", "fund.payment.u",
         Obj({{"md", "nope"}, {"bill", PaymentBill(3, customer)}, {"items", Lines({Line(kCash, 1)})}}),
         "该收付款单不存在或已被删除"},
        {"change with a bad line", "fund.payment.u",
         Obj({{"md", md}, {"bill", PaymentBill(3, customer)}, {"items", Lines({Line(kCash, 0)})}}), "金额不能为零"},
        {"delete of an unknown bill", "fund.payment.d", Obj({{"md", "nope"}}), "该收付款单不存在或已被删除"},
    };
    // Taken after the good bill is booked, so its 100 is already in the starting point and any
    // difference later comes from a refused command.
    const Balances before = Now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(svc.Refusal(c.cmd, c.fields), c.msg);
    }
    const Balances after = Now();
    EXPECT_DOUBLE_EQ(after.cash, before.cash);
    EXPECT_DOUBLE_EQ(after.customer, before.customer);
    // A change swaps the old rows for new ones, so a change refused for its bad line must not have
    // removed the old row on the way.
    EXPECT_EQ(svc.Ok("fund.payment.r", Obj({{"project_id", 3}, {"md", md}}))["rows"].size(), 1u);
}

TEST_F(ReceiptPaymentTest, BillCollectedAtTheTillCannotBeChangedOrDeleted)
{
    const std::string md = Pay(3, customer, Lines({Line(kCash, 100)}));
    // Sets both till marks straight in the store, because the commands used in these tests only
    // make bills without them. The refusals below depend on the two marks together.
    ASSERT_TRUE(svc.StoreRun("UPDATE funds SET trade_type = 1, trade_src = 2 WHERE md = ?", md));
    const Balances before = Now();
    EXPECT_EQ(svc.Refusal("fund.payment.d", Obj({{"md", md}})), "该单据已经关联POS收银，不能修改、删除");
    EXPECT_EQ(svc.Refusal("fund.payment.u", Obj({{"md", md}, {"bill", PaymentBill(3, customer)},
                                                 {"items", Lines({Line(kCash, 1)})}})),
              "该单据已经关联POS收银，不能修改、删除");
    // The refused change asked for 1 in place of 100, so a change that slipped through would have
    // moved cash by 99.
    EXPECT_DOUBLE_EQ(Now().cash, before.cash);
    Json::Value r = svc.Ok("fund.payment.r", Obj({{"project_id", 3}, {"md", md}}));
    EXPECT_EQ(Cell(r, 0, "trade_type").asInt(), 1);
    EXPECT_EQ(Cell(r, 0, "trade_src").asInt(), 2);

    // One mark alone is no till sale.
    ASSERT_TRUE(svc.StoreRun("UPDATE funds SET trade_src = 0 WHERE md = ?", md));
    // trade_type is still 1 here and only trade_src went back to 0, yet the bill can be deleted.
    svc.Ok("fund.payment.d", Obj({{"md", md}}));
}

// ---- income and expense entries, transfers -----------------------------------------

using IncomeExpenseTest = MoneyFixture;

TEST_F(IncomeExpenseTest, EntriesAreRefusedForUnknownThingsAndZeroAmounts)
{
    // An item that was valid until it was deleted. Entries on it must be refused exactly like
    // entries on an id that never existed.
    const std::int64_t dropped = AddItem("临时项目", 1);
    svc.Ok("project.d", Obj({{"id", Json::Int64(dropped)}}));
    // A company of 0 means the entry has no partner and is accepted; any other id has to exist.
    // The default lets the other cases stay clear of the partner check, so each case breaks one
    // rule only.
    auto fields = [&](std::int64_t item, std::int64_t acct, double amt, std::int64_t company = 0) {
        return Obj({{"project_id", Json::Int64(item)}, {"opt_on", "2024-02-12"}, {"company_id", Json::Int64(company)},
                    {"acct_id", Json::Int64(acct)}, {"amt", amt}, {"remark", ""}});
    };
    struct Case {
        const char* name;
        Json::Value fields;
        const char* msg;
    };
    const std::vector<Case> cases = {
        {"unknown item", fields(999, kCash, 1), "该收支项目不存在或已被删除"},
        {"deleted item", fields(dropped, kCash, 1), "该收支项目不存在或已被删除"},
        {"unknown account", fields(income, 999, 1), "该结算账户不存在或已被删除"},
        {"unknown partner", fields(income, kCash, 1, 999), "该往来单位不存在或已被删除"},
        {"zero amount", fields(income, kCash, 0), "金额不能为零"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(svc.Refusal("fund.szd.i", c.fields), c.msg);
    }
    // Only the id is sent. The expected message is about the record, so a missing record has to be
    // reported ahead of the missing fields.
    EXPECT_EQ(svc.Refusal("fund.szd.u", Obj({{"id", 999}})), "该收支记录不存在或已被删除");
    EXPECT_EQ(svc.Refusal("fund.szd.d", Obj({{"id", 999}})), "该收支记录不存在或已被删除");
    // A receipt's row is no income entry.
    const std::string md = Pay(3, customer, Lines({Line(kCash, 5)}));
    // Receipts and entries are rows of the same table, so this id does exist there. The entry
    // commands must check what kind of row it is, or deleting an entry could remove one line of a
    // receipt.
    const std::int64_t receiptRow =
        Cell(svc.Ok("fund.payment.r", Obj({{"project_id", 3}, {"md", md}})), 0, "id").asInt64();
    EXPECT_EQ(svc.Refusal("fund.szd.d", Obj({{"id", Json::Int64(receiptRow)}})), "该收支记录不存在或已被删除");
}

TEST_F(IncomeExpenseTest, ChangedEntryKeepsItsIdAndNumber)
{
    // Starts with the customer on the entry so that the change below can show the partner being
    // taken off again.
    Json::Value i = svc.Ok("fund.szd.i", Obj({{"project_id", Json::Int64(income)}, {"opt_on", "2024-02-12"},
                                              {"company_id", Json::Int64(customer)}, {"acct_id", kCash},
                                              {"amt", 40.0}, {"remark", "租金"}}));
    const std::int64_t id = i["id"].asInt64();
    const std::string code = i["code"].asString();
    EXPECT_EQ(code.rfind("SZD202402", 0), 0u) << code;
    // Earlier rows make sure the replaced row would get another id.
    Entry(expense, kCash, 1);
    // Date, partner, account and amount all change at once, while no code is sent. The number
    // therefore has to be carried over from the old row.
    svc.Ok("fund.szd.u", Obj({{"id", Json::Int64(id)}, {"project_id", Json::Int64(income)}, {"opt_on", "2024-02-13"},
                              {"company_id", 0}, {"acct_id", Json::Int64(bank)}, {"amt", 45.0}, {"remark", "租金"}}));
    // Reads the stored row by the old id. A change that wrote a new row under a new id would find
    // nothing here, or still the old values.
    Json::Value rec = svc.Ok("rec.r", Obj({{"tbl", "funds"}, {"id", Json::Int64(id)},
                                           {"flds", "code,acct_id,in_amt,opt_on,company_id"}}));
    EXPECT_EQ(rec["code"].asString(), code);
    EXPECT_EQ(rec["acct_id"].asInt64(), bank);
    EXPECT_DOUBLE_EQ(rec["in_amt"].asDouble(), 45.0);
    EXPECT_EQ(rec["opt_on"].asString(), "2024-02-13");
    EXPECT_EQ(rec["company_id"].asInt64(), 0);
}

using TransferTest = MoneyFixture;

TEST_F(TransferTest, TransferIsTwoRowsSharingKeyAndNumberReadBySide)
{
    // Cash to bank, so the row that pays out belongs to cash and the row that receives belongs to
    // the bank.
    Json::Value i = svc.Ok("fund.zkd.i", TransferFields(kCash, bank, 60));
    const std::string md = i["md"].asString();
    EXPECT_EQ(i["code"].asString().rfind("ZKD202402", 0), 0u);

    Json::Value r = svc.Ok("fund.zkd.r", Obj({{"md", md}}));
    ASSERT_EQ(r["rows"].size(), 2u);
    // The paying side is read first and the receiving side second. Each row fills just one of the
    // two amounts and carries the built-in item of its side, 21 for out and 20 for in.
    EXPECT_EQ(Cell(r, 0, "acct_name").asString(), "现金");
    EXPECT_DOUBLE_EQ(Cell(r, 0, "out_amt").asDouble(), 60.0);
    EXPECT_DOUBLE_EQ(Cell(r, 0, "in_amt").asDouble(), 0.0);
    EXPECT_EQ(Cell(r, 0, "project_id").asInt(), 21);
    EXPECT_EQ(Cell(r, 1, "acct_name").asString(), "工商银行");
    EXPECT_DOUBLE_EQ(Cell(r, 1, "in_amt").asDouble(), 60.0);
    EXPECT_EQ(Cell(r, 1, "project_id").asInt(), 20);
    EXPECT_EQ(Cell(r, 0, "code").asString(), Cell(r, 1, "code").asString());

    // The book reads the key of a row with rec.r, then opens or deletes the transfer by it.
    const std::int64_t rowId = Cell(r, 1, "id").asInt64();
    // Taken from the second row on purpose: either side of the transfer must lead to the shared
    // key.
    EXPECT_EQ(svc.Ok("rec.r", Obj({{"tbl", "funds"}, {"id", Json::Int64(rowId)}, {"flds", "md"}}))["md"].asString(), md);

    struct Case {
        const char* name;
        Json::Value fields;
        const char* msg;
    };
    // Zero and negative amounts share one message, since a transfer must be above zero. This is
    // stricter than a receipt, which takes a negative amount; the direction is given by the two
    // accounts instead.
    const std::vector<Case> cases = {
        {"same account twice", TransferFields(bank, bank, 5), "转出账户和转入账户不能相同！"},
        {"zero amount", TransferFields(kCash, bank, 0), "转账金额必须大于零"},
        {"negative amount", TransferFields(kCash, bank, -5), "转账金额必须大于零"},
        {"unknown account", TransferFields(kCash, 999, 5), "该结算账户不存在或已被删除"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(svc.Refusal("fund.zkd.i", c.fields), c.msg);
    }
    // The same rule on the change path. The two rows read afterwards show that the refused change
    // left the existing transfer in place.
    Json::Value same = TransferFields(bank, bank, 5);
    same["md"] = md;
    EXPECT_EQ(svc.Refusal("fund.zkd.u", same), "转出账户和转入账户不能相同！");
    EXPECT_EQ(svc.Ok("fund.zkd.r", Obj({{"md", md}}))["rows"].size(), 2u);
    EXPECT_EQ(svc.Refusal("fund.zkd.r", Obj({{"md", "nope"}})), "该转账单不存在或已被删除");
    EXPECT_EQ(svc.Refusal("fund.zkd.d", Obj({{"md", "nope"}})), "该转账单不存在或已被删除");
}

// ---- the money book ----------------------------------------------------------------

using FundFlowTest = MoneyFixture;

TEST_F(FundFlowTest, BookOfAPeriodStartsFromEarlierMovementsAndListsEveryBillInDateOrder)
{
    // January, before the period.
    Pay(3, customer, Lines({Line(kCash, 200)}), "2024-01-05");
    Entry(expense, kCash, 30, "2024-01-20");
    // February.
    Transfer(kCash, bank, 60, "2024-02-14");
    // The February bills are entered against their date order, the 14th, then the 12th, then the
    // 3rd, so a book sorted by entry would not match the expected rows.
    Entry(income, kCash, 40, "2024-02-12");
    Pay(4, supplier, Lines({Line(kCash, 25), Line(bank, 5)}), "2024-02-03");
    // March, after the period.
    Pay(3, customer, Lines({Line(kCash, 7)}), "2024-03-01");

    // For one account the book shows only that account's rows. Of the payment over cash and bank,
    // just the 25 from cash may appear, not the 5 from the bank.
    Json::Value q = svc.Ok("fund.q", Obj({{"from_on", "2024-02-01"}, {"to_on", "2024-02-29"}, {"acct_id", kCash}}));
    // The receipt of 200 less the expense of 30, both dated in January. Cash itself opens at 0, so
    // nothing else goes into it.
    EXPECT_DOUBLE_EQ(q["init_amt"].asDouble(), 170.0);
    // The whole account: its opening amount and every row, whatever the period.
    EXPECT_DOUBLE_EQ(q["init_amt_import"].asDouble(), 200 - 30 - 60 + 40 - 25 + 7);
    // Both come to 132. Unlike the opening balance of the period, this figure also takes in
    // February and the 7 received in March.
    EXPECT_DOUBLE_EQ(q["init_amt_import"].asDouble(), Amount("accts", kCash));

    struct Row {
        const char* opt_on;
        const char* prefix;
        double in, out;
        const char* project_name;
    };
    const Row expected[] = {
        {"2024-02-03", "FKD", 0, 25, "付订金/欠款"},
        {"2024-02-12", "SZD", 40, 0, "房租收入"},
        {"2024-02-14", "ZKD", 0, 60, "资金转账转出"},
    };
    // Asserted and not just expected, because the loop below reads a row for each expected entry.
    ASSERT_EQ(q["rows"].size(), std::size(expected));
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Cell(q, i, "opt_on").asString(), expected[i].opt_on);
        EXPECT_EQ(Cell(q, i, "code").asString().rfind(expected[i].prefix, 0), 0u) << Cell(q, i, "code").asString();
        EXPECT_DOUBLE_EQ(Cell(q, i, "in_amt").asDouble(), expected[i].in);
        EXPECT_DOUBLE_EQ(Cell(q, i, "out_amt").asDouble(), expected[i].out);
        EXPECT_EQ(Cell(q, i, "project_name").asString(), expected[i].project_name);
        EXPECT_TRUE(Cell(q, i, "id").isIntegral());
        EXPECT_TRUE(Cell(q, i, "project_id").isIntegral());
    }
    EXPECT_EQ(Cell(q, 0, "company_name").asString(), "南山批发");
    // The entry was booked with company 0, so there is no name to show and the cell is null, not
    // an empty text.
    EXPECT_TRUE(Cell(q, 1, "company_name").isNull());

    // An entry row's id deletes the entry.
    svc.Ok("fund.szd.d", Obj({{"id", Cell(q, 1, "id")}}));

    // Every account: both sides of the transfer, the opening amounts of both accounts.
    Json::Value all = svc.Ok("fund.q", Obj({{"from_on", "2024-02-01"}, {"to_on", "2024-02-29"}, {"acct_id", 0}}));
    // Cash brings its 170 from January and the bank its opening 1000. The bank has no rows before
    // February.
    EXPECT_DOUBLE_EQ(all["init_amt"].asDouble(), 170.0 + 1000.0);
    // Five rows would match the period, but the income entry was deleted just above, which leaves
    // two for the payment and two for the transfer.
    EXPECT_EQ(all["rows"].size(), 4u);  // FKD on two accounts, ZKD out and in
    EXPECT_EQ(svc.Refusal("fund.q", Obj({{"from_on", ""}, {"to_on", ""}, {"acct_id", 999}})),
              "该结算账户不存在或已被删除");
}

TEST_F(FundFlowTest, SalesBillsReceivedAmountIsInTheBookUnderItsNumberAndIdOfTheBill)
{
    const std::int64_t product =
        svc.Ok("product.i", Obj({{"name", "可乐"}, {"unit", "瓶"}, {"pur_prc", 5}, {"sale_prc", 10}}))["id"].asInt64();
    ASSERT_GT(product, 0);
    Json::Value items(Json::arrayValue);
    items.append(Obj({{"product_id", Json::Int64(product)}, {"utye", 1}, {"ratio", 1.0}, {"oprc", 10.0}, {"disc", 1.0},
                      {"prc", 10.0}, {"qty", 3.0}, {"amt", 30.0}, {"remark", ""}}));
    // Sells for 30 but receives only 20, so the checks can tell the money received from the amount
    // of the bill. The remaining 10 is no movement of an account and must not show in the book.
    Json::Value sale = svc.Ok(
        "sale.i", Obj({{"bill", Obj({{"opt_on", "2024-02-20"}, {"tye", 1}, {"code", ""}, {"bill_amt", 30.0},
                                     {"disc_amt", 30.0}, {"disc", 1.0}, {"pay_amt", 20.0}, {"remark", ""},
                                     {"company_id", Json::Int64(customer)}, {"acct_id", Json::Int64(bank)}})},
                       {"items", items}}));
    // Accepts the id as text or as a number. The check after it rejects a missing id, which would
    // read as 0.
    const std::int64_t saleId = sale["id"].isString() ? std::stoll(sale["id"].asString()) : sale["id"].asInt64();
    ASSERT_GT(saleId, 0);

    // Kept as one value so that the book is asked exactly the same question before and after the
    // sale is deleted.
    const Json::Value period = Obj({{"from_on", "2024-02-01"}, {"to_on", "2024-02-29"}, {"acct_id", Json::Int64(bank)}});
    Json::Value q = svc.Ok("fund.q", period);
    ASSERT_EQ(q["rows"].size(), 1u);
    // The prefix reaches one digit past the year and month, so the part after 202402 must begin
    // with 0.
    EXPECT_EQ(Cell(q, 0, "code").asString().rfind("XSD2024020", 0), 0u) << Cell(q, 0, "code").asString();
    EXPECT_DOUBLE_EQ(Cell(q, 0, "in_amt").asDouble(), 20.0);
    EXPECT_EQ(Cell(q, 0, "project_id").asInt(), 1);
    EXPECT_EQ(Cell(q, 0, "company_name").asString(), "东方百货");
    // The book deletes a sales bill by the row's id.
    EXPECT_EQ(Cell(q, 0, "id").asInt64(), saleId);
    // Deleting by the id taken from the book has to remove the money row too, and give the bank
    // its 20 back so it stands at 1000 again.
    svc.Ok("sale.d", Obj({{"id", Cell(q, 0, "id")}}));
    EXPECT_EQ(svc.Ok("fund.q", period)["rows"].size(), 0u);
    EXPECT_DOUBLE_EQ(Amount("accts", bank), 1000.0);
}

// The settlement-accounts page sends an account's current balance with "acct.u": its
// opening amount moves by the same difference, so the book, which starts from the
// opening amount and adds the rows, still ends on the balance the page shows.
TEST_F(FundFlowTest, ChangedCurrentBalanceMovesTheOpeningAmountSoTheBookEndsOnIt)
{
    Entry(income, bank, 40, "2024-02-12");
    Transfer(kCash, bank, 60, "2024-02-14");
    Entry(expense, bank, 25.5, "2024-03-01");
    // The balance comes to 1074.5 before the first change. It is asserted because the loop below
    // measures its first difference from here.
    ASSERT_DOUBLE_EQ(Amount("accts", bank), 1000 + 40 + 60 - 25.5);

    // Reads init_amt, the stored opening amount, which acct.u is never sent and which must follow
    // the balance all the same.
    const auto opening = [&] {
        return svc.Ok("rec.r", Obj({{"tbl", "accts"}, {"id", Json::Int64(bank)}, {"flds", "init_amt"}}))["init_amt"]
            .asDouble();
    };
    // The book's closing balance: its opening balance and every row of the period.
    const auto closing = [&](std::int64_t acct, const char* from, const char* to) {
        // Works the way a reader of the book would: start from the opening balance, then add what
        // came in and subtract what went out, row by row. With account 0 it runs over all
        // accounts.
        const Json::Value q = svc.Ok("fund.q", Obj({{"from_on", from}, {"to_on", to}, {"acct_id", Json::Int64(acct)}}));
        double balance = q["init_amt"].asDouble();
        for (int r = 0; r < static_cast<int>(q["rows"].size()); ++r)
            balance += Cell(q, r, "in_amt").asDouble() - Cell(q, r, "out_amt").asDouble();
        return balance;
    };
    // Sends the account's other fields with their present values, so only the balance changes.
    const auto change = [&](double amount) {
        svc.Ok("acct.u", Obj({{"id", Json::Int64(bank)},
                              {"name", "工商银行"},
                              {"pinyin", "gsyh"},
                              {"bank_name", "工行"},
                              {"bank_code", "6222"},
                              {"cur_amt", amount}}));
    };

    // Up, down below zero, to a value with cents, and the same value again.
    for (const double amount : {1200.0, -30.0, 980.55, 980.55}) {
        SCOPED_TRACE(amount);
        // Both values have to be read before the change, as the two differences compared below are
        // measured from them.
        const double before = opening(), current = Amount("accts", bank);
        change(amount);
        EXPECT_DOUBLE_EQ(Amount("accts", bank), amount);
        EXPECT_NEAR(opening() - before, amount - current, 1e-9);
        // The whole book, a period after some of the rows, and a period before them all.
        EXPECT_NEAR(closing(bank, "2024-01-01", "2024-12-31"), amount, 1e-9);
        // March holds only the expense of 25.5. For 1200 the period opens at 1125.5 + 40 + 60 =
        // 1225.5, and the expense brings it down to 1200.
        EXPECT_NEAR(closing(bank, "2024-03-01", "2024-03-31"), amount, 1e-9);
        // No row is dated in or before January, so the book both opens and closes on the opening
        // amount itself.
        EXPECT_NEAR(closing(bank, "2024-01-01", "2024-01-31"), opening(), 1e-9);
        // Every account together ends on the sum of their balances.
        EXPECT_NEAR(closing(0, "2024-01-01", "2024-12-31"), amount + Amount("accts", kCash), 1e-9);
        const Json::Value whole =
            svc.Ok("fund.q", Obj({{"from_on", ""}, {"to_on", ""}, {"acct_id", Json::Int64(bank)}}));
        EXPECT_NEAR(whole["init_amt_import"].asDouble(), amount, 1e-9);
    }
}

// ---- items -------------------------------------------------------------------------

using ItemTest = MoneyFixture;

TEST_F(ItemTest, ItemsAreAddedListedByKindAndRefusedWhereAShopMustNot)
{
    // The tye filter must hold for each row returned, and the fixture's own income item must be
    // among them, so an empty list does not pass.
    Json::Value incomeOnly = svc.Ok("project.q", Obj({{"flds", "id,name,tye,is_profit,is_sys"}, {"tye", 1}}));
    bool found = false;
    for (Json::ArrayIndex r = 0; r < incomeOnly["rows"].size(); ++r) {
        EXPECT_EQ(Cell(incomeOnly, static_cast<int>(r), "tye").asInt(), 1);
        found = found || Cell(incomeOnly, static_cast<int>(r), "id").asInt64() == income;
    }
    EXPECT_TRUE(found);
    // Asks without a kind, as a picker for all items would. The answer must name exactly the six
    // fields requested.
    Json::Value picker = svc.Ok("project.q", Obj({{"flds", "id,name,pinyin,subtye,is_stop,is_del"}}));
    EXPECT_EQ(picker["flds"].size(), 6u);

    struct Case {
        const char* name;
        const char* cmd;
        Json::Value fields;
        const char* msg;
    };
    // An item of its own, given one entry to make it count as used. The fixture's expense item
    // stays without entries and serves as the unused one further down.
    const std::int64_t used = AddItem("办公用品", 2);
    Entry(used, kCash, 3);
    // A name of blanks counts as empty, and a name is taken across both kinds: 水电费 exists as an
    // expense and is refused as income. Items 1 and 3 are built in. The used item keeps its own
    // name in the change case, so only the new kind can be the reason for the refusal.
    const std::vector<Case> cases = {
        {"empty name", "project.i", Obj({{"name", "  "}, {"tye", 1}}), "请输入项目名称！"},
        {"name of an item of the other kind", "project.i", Obj({{"name", "水电费"}, {"tye", 1}}),
         "收支项目名称为“水电费”已经存在，请确认!"},
        {"no kind", "project.i", Obj({{"name", "杂项"}, {"tye", 0}}), "收支项目类别不正确"},
        {"built-in renamed", "project.u", Obj({{"id", 1}, {"name", "销售"}, {"tye", 1}}),
         "该项目为系统固有数据，不允许修改！"},
        {"used item changes kind", "project.u", Obj({{"id", Json::Int64(used)}, {"name", "办公用品"}, {"tye", 1}}),
         "该项目已经发生业务，无法修改项目类别！"},
        {"built-in deleted", "project.d", Obj({{"id", 3}}), "该项目为系统固有数据，不允许被删除！"},
        {"used item deleted", "project.d", Obj({{"id", Json::Int64(used)}}), "该项目已经发生业务，不允许被删除！"},
        {"unknown item", "project.d", Obj({{"id", 999}}), "该收支项目不存在或已被删除"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(svc.Refusal(c.cmd, c.fields), c.msg);
    }

    // A used item may still be renamed; an unused one changes kind and goes away.
    svc.Ok("project.u", Obj({{"id", Json::Int64(used)}, {"name", "办公耗材"}, {"pinyin", "bghc"}, {"tye", 2},
                             {"is_profit", 0}}));
    // The opposite of the refused case above: no entry hangs on this item, so its kind may change
    // from 2 to 1. It must be done before the delete on the next line.
    svc.Ok("project.u", Obj({{"id", Json::Int64(expense)}, {"name", "水电费"}, {"tye", 1}}));
    svc.Ok("project.d", Obj({{"id", Json::Int64(expense)}}));
    Json::Value after = svc.Ok("project.q", Obj({{"flds", "id,name"}}));
    for (Json::ArrayIndex r = 0; r < after["rows"].size(); ++r)
        EXPECT_NE(Cell(after, static_cast<int>(r), "name").asString(), "水电费");
    EXPECT_GT(AddItem("水电费", 2), 0);  // a deleted item's name is free again
    // Field names are checked against a known set and the unknown one is named in the refusal,
    // even when a valid field stands beside it.
    EXPECT_EQ(svc.Refusal("project.q", Obj({{"flds", "id,secret"}})), "未知的字段：secret");
}

}  // namespace
}  // namespace msbd::test
