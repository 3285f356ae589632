// Sales and purchase bills through a real msbd: what a saved, changed or deleted bill
// does to stock, ledger, partner and account balances, money rows, order delivery and
// member points; bill numbers; the lists and line reads; refusals; a kill during changes.
#include "MsbdHarness.h"
#include "store/Database.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using msbd::test::Cell;
using msbd::test::FieldIndex;
using msbd::test::MsbdHarness;
using msbd::test::Obj;

// NaN is unequal even to itself, so a field set to this must be tested with std::isnan; a
// comparison with == would never match.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
// 100 bottles at 5.00 put 500.00 of value in stock before the first bill. The expected costs and
// running averages below start from these two figures.
constexpr double kOpeningStock = 100.0;  // at 5.00 a bottle
constexpr double kBankOpening = 1000.0;
// The month matters too: bill numbers carry it, as in XSD2024050001.
constexpr const char* kDate = "2024-05-10";

// Quantity and price are both per the unit chosen by utye, so 2 boxes at 48 come to 96 in money
// but 24 bottles in stock.
struct Line {
    int utye = 1;  // 2: boxes of 12 bottles
    double qty = 0.0;
    double prc = 0.0;
};

// Bills are written as positional aggregates throughout, so the order of these fields must not
// change without rewriting each initializer. The figures are sent as given: returns may carry
// negative ones.
struct Bill {
    bool sale = true;
    int tye = 1;
    std::vector<Line> lines;
    double disc = 0.0;  // amount after the bill discount
    // What stays owed is disc minus pay, for example 80 - 30 = 50.
    double pay = 0.0;
    bool bank = false;        // else cash
    bool otherPartner = false;  // a sale to the supplier, a purchase from the customer

    // Sum of the lines before the bill discount. It keeps the sign of the quantities, so a return
    // of -2 at 8 gives -16.
    double Total() const
    {
        double total = 0.0;
        for (const Line& l : lines)
            total += l.qty * l.prc;
        return total;
    }
};

// One product sold in bottles and boxes of 12, one customer, one supplier, cash and a bank card.
class Book {
public:
    // Declared before store: members are destroyed in reverse order, so the test's own database
    // handle goes away before the harness does.
    MsbdHarness svc;
    msbd::Database store;
    // Account 1 is already present in a new store and reads back under the name 现金; the other ids
    // are filled in by the constructor.
    std::int64_t product = 0, customer = 0, supplier = 0, cash = 1, bank = 0;

    // The checks are EXPECT and not ASSERT because a fatal assertion returns from its function,
    // which GoogleTest does not allow in a constructor.
    Book()
    {
        EXPECT_TRUE(svc.Running());
        EXPECT_FALSE(svc.Login().empty());
        // A second handle on the file the service writes, so the tests can check stored rows
        // themselves and not only the service's replies.
        EXPECT_TRUE(store.Open(svc.StoreFile()));
        // Stock and first cost are set with the product itself, so no purchase bill is needed and
        // the bill tables are still empty when a test starts.
        product = svc.Ok("product.i", Obj({{"name", "矿泉水"}, {"code", "SP01"}, {"pinyin", "kqs"}, {"unit", "瓶"},
                                           {"unit2", "箱"}, {"ratio", 12}, {"pur_prc", 5.0}, {"sale_prc", 8.0},
                                           {"cur_stock", kOpeningStock}, {"init_prc", 5.0}}))["id"]
                      .asInt64();
        customer = Partner(1, "张三商店", "zsss");
        supplier = Partner(2, "李四批发", "lspf");
        bank = svc.Ok("acct.i", Obj({{"name", "银行卡"}, {"pinyin", "yhk"}, {"cur_amt", kBankOpening}}))["id"].asInt64();
    }

    // tye 1 makes a customer, 2 a supplier. The balance starts at 0, so whatever a test later
    // finds there comes from its bills.
    std::int64_t Partner(int tye, const std::string& name, const std::string& pinyin)
    {
        return svc.Ok("company.i", Obj({{"tye", tye}, {"name", name}, {"pinyin", pinyin}, {"cur_amt", 0.0}}))["id"]
            .asInt64();
    }

    // The inequality acts as an exclusive or: a sale goes to the customer and a purchase to the
    // supplier, and otherPartner swaps the two. A sale with otherPartner set gives true != true,
    // which is false, hence the supplier.
    std::int64_t PartnerOf(const Bill& b) const { return b.sale != b.otherPartner ? customer : supplier; }

    // Builds the request body shared by the sale and purchase commands. It holds no id, so a
    // caller that changes a bill must add one at the top level, beside "bill" and "items".
    Json::Value Fields(const Bill& b, const std::string& code = "", const std::string& remark = "",
                       const std::string& date = kDate) const
    {
        const double total = b.Total();
        // "disc" is the ratio of the discounted amount to the line total, 90 / 96 = 0.9375 for two
        // boxes at 48 reduced to 90. A total of 0 sends 1.0, which avoids a division by zero.
        Json::Value bill = Obj({{"code", code}, {"opt_on", date}, {"tye", b.tye}, {"bill_amt", total},
                                {"disc_amt", b.disc}, {"disc", total != 0 ? b.disc / total : 1.0}, {"pay_amt", b.pay},
                                {"remark", remark}, {"company_id", Json::Int64(PartnerOf(b))},
                                {"acct_id", Json::Int64(b.bank ? bank : cash)}});
        // Only sales name an operator and an order. User 1 reads back as 老板, and order 0 means the
        // bill delivers no order.
        if (b.sale) {
            bill["user_id"] = 1;
            bill["sorder_id"] = 0;
        }
        Json::Value items(Json::arrayValue);
        // Line amounts stay before the bill discount; the reduction shows only in disc_amt and
        // disc of the bill.
        for (const Line& l : b.lines)
            // The bill screen sends the product's ratio on main-unit lines as well.
            items.append(Obj({{"product_id", Json::Int64(product)}, {"utye", l.utye}, {"ratio", 12.0},
                              {"oprc", l.prc}, {"disc", 1.0}, {"prc", l.prc}, {"qty", l.qty},
                              {"amt", l.qty * l.prc}, {"remark", "行备注"}}));
        return Obj({{"bill", bill}, {"items", items}});
    }

    // Goes through Ok and returns the id of the new bill. An empty code leaves the numbering to
    // the service.
    std::int64_t Save(const Bill& b, const std::string& code = "", const std::string& remark = "")
    {
        Json::Value r = svc.Ok(b.sale ? "sale.i" : "pur.i", Fields(b, code, remark));
        return r["id"].asInt64();
    }

    // Returns the raw reply, unlike Save, because some callers expect success in "rst" while
    // others compare the refusal text in "msg".
    Json::Value Change(std::int64_t id, const Bill& b)
    {
        // The code is sent empty here, and the stored bill is expected to keep the number it has.
        Json::Value f = Fields(b);
        f["id"] = Json::Int64(id);
        return svc.Call(b.sale ? "sale.u" : "pur.u", f);
    }

    // Binds exactly one value, so a query that needs none carries a dummy "? > 0" and is given 1.
    // When the query yields no value the result is 0.0.
    double Real(const std::string& sql, std::int64_t id)
    {
        return store.QueryReal(sql, id).value_or(0.0);
    }
    double Stock() { return Real("SELECT cur_stock FROM products WHERE id = ?", product); }
    double PartnerAmt(std::int64_t id) { return Real("SELECT cur_amt FROM companies WHERE id = ?", id); }
    double AcctAmt(std::int64_t id) { return Real("SELECT cur_amt FROM accts WHERE id = ?", id); }
};

// A macro and not a function, so that a failure reports the line of the caller and a message can
// still be appended with <<. The tolerance absorbs rounding in sums and averages held as doubles.
#define EXPECT_NEAR6(a, b) EXPECT_NEAR((a), (b), 1e-6)

// ---- the scenarios ------------------------------------------------------------

enum class Then { Keep, Change, Delete };

// One bill, what is then done to it, and the state expected at the end. The field changed is read
// only for Then::Change. It must keep the family and the partner of bill, since the checks take
// the tables and the partner from bill.
struct Scenario {
    const char* name;
    Bill bill;
    Then then;
    Bill changed;
    // Expected afterwards.
    double stock, partner, cashAmt, bankAmt;
    // The sign follows the account: a sale paid with 30 gives 30, a purchase paid with 50 gives
    // -50. A bill with nothing paid has no money row.
    double money;      // in minus out of the bill's money row; 0: no row
    double ledgerQty;  // in minus out of the bill's ledger rows
    // A sum over the bill's rows: lines of 96 and 16 on a bill reduced to 100 must book 100, not
    // 112.
    double ledgerAmt;  // the amounts the ledger booked (after the bill discount)
    // Quantity in bottles times the average cost at that time, negative for a return: 10 bottles
    // sold cost 50, 2 taken back cost -10.
    double costAmt;    // cost of the sales rows (kUnset: not checked)
    double lastPrc;    // running average after the bill's last row (kUnset: not checked)
};

// 10 bottles at 8 make 80, 30 of it paid in cash, so the customer owes 50.
const Bill kSaleOnCredit{true, 1, {{1, 10, 8}}, 80, 30, false};
// Two boxes at 48 make 96, reduced to 90, with 50 paid from the bank card, so 40 is owed to the
// supplier.
const Bill kPurchaseBoxes{false, 1, {{2, 2, 48}}, 90, 50, true};

// The first row, traced: 2 boxes add 24 bottles to 100, giving 124; 90 - 50 leaves 40 owed; the
// bank falls by 50; the average becomes (500 + 90) / 124. A return must book the same whether its
// figures come in negative or positive. Trading against a partner's usual role turns the sign of
// the balance: a sale of 40 to the supplier with 10 paid books -30.
const Scenario kScenarios[] = {
    {"purchase in boxes with a bill discount", kPurchaseBoxes, Then::Keep, {},
     124, 40, 0, kBankOpening - 50, -50, 24, 90, kUnset, 590.0 / 124},
    {"sale in bottles partly paid", kSaleOnCredit, Then::Keep, {},
     90, 50, 30, kBankOpening, 30, -10, 80, 50, 5},
    {"sale of a box with a bill discount", {true, 1, {{2, 1, 100}}, 90, 90, false}, Then::Keep, {},
     88, 0, 90, kBankOpening, 90, -12, 90, 60, 5},
    {"sale return signed as the screen sends it", {true, 2, {{1, -2, 8}}, -16, -16, false}, Then::Keep, {},
     102, 0, -16, kBankOpening, -16, 2, -16, -10, 5},
    {"sale return with positive figures", {true, 2, {{1, 2, 8}}, 16, 16, false}, Then::Keep, {},
     102, 0, -16, kBankOpening, -16, 2, -16, -10, 5},
    {"sale return on credit", {true, 2, {{1, -3, 8}}, -24, 0, false}, Then::Keep, {},
     103, -24, 0, kBankOpening, 0, 3, -24, -15, 5},
    {"purchase return of a box", {false, 2, {{2, -1, 48}}, -48, -20, true}, Then::Keep, {},
     88, -28, 0, kBankOpening + 20, 20, -12, -48, kUnset, kUnset},
    {"sale to a supplier books its balance the other way", {true, 1, {{1, 5, 8}}, 40, 10, false, true}, Then::Keep,
     {}, 95, -30, 10, kBankOpening, 10, -5, 40, 25, 5},
    {"purchase from a customer books its balance the other way", {false, 1, {{1, 10, 5}}, 50, 20, false, true},
     Then::Keep, {}, 110, -30, -20, kBankOpening, -20, 10, 50, kUnset, 5},
    {"sale changed to two lines and another account", kSaleOnCredit, Then::Change,
     {true, 1, {{2, 1, 96}, {1, 2, 8}}, 100, 100, true},
     86, 0, 0, kBankOpening + 100, 100, -14, 100, 70, 5},
    {"sale changed into a return", {true, 1, {{1, 5, 8}}, 40, 40, false}, Then::Change,
     {true, 2, {{1, -5, 8}}, -40, -40, false},
     105, 0, -40, kBankOpening, -40, 5, -40, -25, 5},
    {"purchase changed to a credit purchase", {false, 1, {{1, 10, 5}}, 50, 50, false}, Then::Change,
     {false, 1, {{1, 20, 4}}, 80, 0, false},
     120, 80, 0, kBankOpening, 0, 20, 80, kUnset, 580.0 / 120},
    {"sale deleted", kSaleOnCredit, Then::Delete, {}, 100, 0, 0, kBankOpening, 0, 0, 0, kUnset, kUnset},
    {"purchase deleted", kPurchaseBoxes, Then::Delete, {}, 100, 0, 0, kBankOpening, 0, 0, 0, kUnset, kUnset},
};

// The stored bill read back as the caller sent it, line for line.
void ExpectReadBack(Book& book, std::int64_t id, const Bill& b)
{
    // The date is compared with kDate, so this suits only bills saved with the default date. A
    // failed ASSERT below leaves this helper alone; the caller goes on.
    const Json::Value r = book.svc.Ok(b.sale ? "sale.r" : "pur.r", Obj({{"id", Json::Int64(id)}}));
    const Json::Value& bill = r["bill"];
    // The expected values come from the same builder that made the request, so a field changed in
    // Fields is followed here as well.
    const Json::Value sent = book.Fields(b);
    for (const char* key : {"tye", "company_id", "acct_id"})
        EXPECT_EQ(bill[key].asInt64(), sent["bill"][key].asInt64()) << key;
    for (const char* key : {"bill_amt", "disc_amt", "disc", "pay_amt"}) {
        // asDouble turns a JSON null into 0, so without this check a missing amount would pass
        // wherever 0 is expected.
        EXPECT_TRUE(bill[key].isDouble()) << key;
        EXPECT_NEAR6(bill[key].asDouble(), sent["bill"][key].asDouble()) << key;
    }
    // Never sent by the caller: the service has to derive what is owed from the discounted amount
    // and the payment.
    EXPECT_NEAR6(bill["owe_amt"].asDouble(), b.disc - b.pay);
    EXPECT_EQ(bill["opt_on"].asString(), kDate);
    EXPECT_EQ(bill["code"].asString().substr(0, 3), b.sale ? "XSD" : "JHD");
    EXPECT_EQ(bill["company_name"].asString(), b.sale != b.otherPartner ? "张三商店" : "李四批发");
    EXPECT_EQ(bill["acct_name"].asString(), b.bank ? "银行卡" : "现金");
    // 0 marks a bill with no tie to the cash register.
    EXPECT_EQ(bill["trade_type"].asInt(), 0);
    if (b.sale) {
        EXPECT_EQ(bill["user_name"].asString(), "老板");
        EXPECT_EQ(bill["sorder_id"].asInt(), 0);
    }
    const Json::Value& items = r["items"];
    // Fatal on purpose: the loop below reads both arrays by index and relies on equal sizes. It
    // also relies on the lines coming back in the order they were sent.
    ASSERT_EQ(items.size(), b.lines.size());
    for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
        const Json::Value& want = sent["items"][i];
        const Json::Value& got = items[i];
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(got["product_id"].asInt64(), book.product);
        EXPECT_EQ(got["utye"].asInt(), want["utye"].asInt());
        for (const char* key : {"ratio", "oprc", "disc", "prc", "qty", "amt"})
            EXPECT_NEAR6(got[key].asDouble(), want[key].asDouble()) << key;
        EXPECT_EQ(got["remark"].asString(), "行备注");
        EXPECT_EQ(got["product_name"].asString(), "矿泉水");
        EXPECT_EQ(got["product_code"].asString(), "SP01");
        EXPECT_EQ(got["unit"].asString(), "瓶");
        EXPECT_EQ(got["unit2"].asString(), "箱");
    }
}

// Runs the scenarios of one family, each on a fresh store.
void RunScenarios(bool sales)
{
    for (const Scenario& s : kScenarios) {
        if (s.bill.sale != sales)
            continue;
        SCOPED_TRACE(s.name);
        // A new store for each scenario, because the expected balances are absolute and count from
        // the opening figures.
        Book book;
        const std::int64_t id = book.Save(s.bill);
        ASSERT_GT(id, 0);
        // Points to the bill whose lines and account should be in force at the end; a change moves
        // it to the new version.
        const Bill* last = &s.bill;
        if (s.then == Then::Change) {
            const Json::Value r = book.Change(id, s.changed);
            ASSERT_EQ(r["rst"].asInt(), 1) << r["msg"].asString();
            EXPECT_EQ(r["id"].asInt64(), id) << "a change keeps the bill's id";
            last = &s.changed;
        } else if (s.then == Then::Delete) {
            book.svc.Ok(s.bill.sale ? "sale.d" : "pur.d", Obj({{"id", Json::Int64(id)}}));
        }
        const bool sale = s.bill.sale;
        const char* table = sale ? "sales" : "purs";
        // Read from the table and not through the read command, which refuses a deleted bill. The
        // row itself survives deletion, so its number can still lead to the money row.
        const std::string code =
            book.store.QueryText(std::string("SELECT code FROM ") + table + " WHERE id = ?", id).value_or("");
        ASSERT_FALSE(code.empty());

        // Deleting only marks the bill and its lines with is_del. The ledger rows are different:
        // the count further down has no is_del condition and must still be 0.
        if (s.then == Then::Delete) {
            EXPECT_FALSE(book.svc.Refusal(sale ? "sale.r" : "pur.r", Obj({{"id", Json::Int64(id)}})).empty());
            EXPECT_EQ(book.Real(std::string("SELECT is_del FROM ") + table + " WHERE id = ?", id), 1);
            EXPECT_EQ(book.Real(std::string("SELECT count(*) FROM ") + (sale ? "saleitems" : "puritems") +
                                    " WHERE is_del = 0 AND " + (sale ? "sale_id" : "pur_id") + " = ?",
                                id),
                      0);
        } else {
            ExpectReadBack(book, id, *last);
        }

        EXPECT_NEAR6(book.Stock(), s.stock);
        EXPECT_NEAR6(book.PartnerAmt(book.PartnerOf(s.bill)), s.partner);
        // The partner who takes no part in the bill must stay untouched.
        EXPECT_NEAR6(book.PartnerAmt(book.PartnerOf(s.bill) == book.customer ? book.supplier : book.customer), 0);
        EXPECT_NEAR6(book.AcctAmt(book.cash), s.cashAmt);
        EXPECT_NEAR6(book.AcctAmt(book.bank), s.bankAmt);

        // The money row carries the bill's number, its key, item and account.
        msbd::Statement money = book.store.Prepare(
            "SELECT count(*), total(in_amt - out_amt), max(md), max(project_id), max(acct_id), max(tye)"
            " FROM funds WHERE code = ? AND is_del = 0");
        money.BindAll(code);
        // An aggregate without GROUP BY yields one row even when nothing matches, so Step succeeds
        // for a bill without money too. SQLite's total() then gives 0.0 where sum() would give
        // NULL.
        ASSERT_TRUE(money.Step());
        EXPECT_EQ(money.Int(0), s.money != 0 ? 1 : 0);
        EXPECT_NEAR6(money.Real(1), s.money);
        if (s.money != 0) {
            // The key joins the family and the bill id, such as sale:7, so a sale and a purchase
            // with the same id stay apart.
            EXPECT_EQ(money.Text(2), (sale ? "sale:" : "pur:") + std::to_string(id));
            // The item follows the family and not the direction: a sale return is still item 1,
            // only with the money flowing out.
            EXPECT_EQ(money.Int(3), sale ? 1 : 2);
            // After a change the row must name the new account; the balance checks above show that
            // the old one was given its money back.
            EXPECT_EQ(money.Int(4), last->bank ? book.bank : book.cash);
            EXPECT_EQ(money.Int(5), 1);
        }

        // The ledger rows of the bill, their amounts and cost.
        msbd::Statement ledger = book.store.Prepare(
            "SELECT count(*), total(in_qty - out_qty), total(in_amt + out_amt), total(cost_amt) FROM stocks"
            " WHERE tye = ? AND bill_id = ?");
        // In the ledger 3 stands for sales and 2 for purchases, returns included. Bill ids of the
        // two families can coincide, so both columns are needed.
        ledger.BindAll(sale ? 3 : 2, id);
        ASSERT_TRUE(ledger.Step());
        // One ledger row for each line of the bill in force. Rows left over from before a change
        // would raise the count.
        EXPECT_EQ(static_cast<std::size_t>(ledger.Int(0)), s.then == Then::Delete ? 0 : last->lines.size());
        EXPECT_NEAR6(ledger.Real(1), s.ledgerQty);
        EXPECT_NEAR6(ledger.Real(2), s.ledgerAmt);
        if (!std::isnan(s.costAmt)) {
            EXPECT_NEAR6(ledger.Real(3), s.costAmt);
        }
        if (!std::isnan(s.lastPrc)) {
            // The highest seq, then the highest id, is the bill's last row. For the changed
            // purchase the average must be (500 + 80) / 120; had the first version's 10 bottles
            // for 50 stayed in, it would be 630 / 130.
            EXPECT_NEAR6(book.Real("SELECT last_prc FROM stocks WHERE bill_id = ? ORDER BY seq DESC, id DESC LIMIT 1",
                                   id),
                         s.lastPrc);
        }
        // The bill screen writes customer prices itself; saving a bill writes none.
        EXPECT_EQ(book.Real("SELECT count(*) FROM comprcs WHERE ? > 0", 1), 0);
    }
}

TEST(SalesBillScenarios, EveryKindOfSalesBillBooksItsEffects)
{
    RunScenarios(true);
}

TEST(PurchaseBillScenarios, EveryKindOfPurchaseBillBooksItsEffects)
{
    RunScenarios(false);
}

// ---- refusals -----------------------------------------------------------------

struct Refusal {
    // Each case spoils one field of an otherwise valid bill, so the message can only come from
    // that field.
    const char* name;
    const char* member;  // "bill" or "items"
    const char* key;
    Json::Value value;
    const char* msg;
};

TEST(SalesBillRefusals, BadBillsAreRefusedAndChangeNothing)
{
    // One store serves all the cases. That works because a refused bill must leave nothing behind,
    // which the counts at the end confirm.
    Book book;
    const Refusal cases[] = {
        {"no partner", "bill", "company_id", 0, "请选择客户"},
        {"unknown partner", "bill", "company_id", 9999, "客户不存在"},
        {"kind 3", "bill", "tye", 3, "单据类型错误"},
        {"date not a date", "bill", "opt_on", "10/05/2024", "日期格式不正确：10/05/2024"},
        {"paid without account", "bill", "acct_id", 0, "请输入结算账户"},
        {"unknown account", "bill", "acct_id", 9999, "结算账户不存在"},
        {"unknown order", "bill", "sorder_id", 9999, "关联的销售订单不存在"},
        {"line without product", "items", "product_id", 0, "第2行没有选择货品"},
        {"unknown product", "items", "product_id", 9999, "第2行的货品不存在"},
        {"zero quantity", "items", "qty", 0.0, "第2行货品数量不能为0"},
    };
    const Bill twoLines{true, 1, {{1, 1, 8}, {1, 2, 8}}, 24, 24, false};
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, or the fault of one case would carry over into the next.
        Json::Value f = book.Fields(twoLines);
        if (std::string(c.member) == "bill")
            f["bill"][c.key] = c.value;
        else
            f["items"][1][c.key] = c.value;
        EXPECT_EQ(book.svc.Refusal("sale.i", f), c.msg);
    }
    Json::Value noLines = book.Fields(twoLines);
    // Here the member is absent altogether, and the next request has text where the bill object
    // belongs; both must get a plain refusal.
    noLines.removeMember("items");
    EXPECT_EQ(book.svc.Refusal("sale.i", noLines), "请输入单据货品明细");
    EXPECT_EQ(book.svc.Refusal("pur.i", Obj({{"bill", "x"}})), "单据内容不能为空");
    // The same fault as the first case in the table, but a purchase must ask for a supplier and
    // not a customer.
    Json::Value supplierless = book.Fields({false, 1, {{1, 1, 5}}, 5, 0, false});
    supplierless["bill"]["company_id"] = 0;
    EXPECT_EQ(book.svc.Refusal("pur.i", supplierless), "请选择供应商");

    // A deleted partner or product is unknown.
    const std::int64_t gone = book.Partner(1, "已删客户", "ysk");
    book.svc.Ok("company.d", Obj({{"id", Json::Int64(gone)}}));
    Json::Value toGone = book.Fields(twoLines);
    toGone["bill"]["company_id"] = Json::Int64(gone);
    EXPECT_EQ(book.svc.Refusal("sale.i", toGone), "客户不存在");

    // Nothing of the refused bills was written.
    EXPECT_EQ(book.Real("SELECT count(*) FROM sales WHERE ? > 0", 1), 0);
    EXPECT_EQ(book.Real("SELECT count(*) FROM saleitems WHERE ? > 0", 1), 0);
    EXPECT_NEAR6(book.Stock(), kOpeningStock);
    EXPECT_EQ(book.Real("SELECT count(*) FROM funds WHERE ? > 0", 1), 0);
    // A refused bill must not use up a number either, so no counter may have moved past 0.
    EXPECT_EQ(book.Real("SELECT count(*) FROM billcodes WHERE seq > 0 AND ? > 0", 1), 0);
}

TEST(SalesBillRefusals, MissingAndCashRegisterBillsCannotBeChangedOrDeleted)
{
    Book book;
    const Json::Value missing = Obj({{"id", 424242}});
    EXPECT_EQ(book.svc.Refusal("sale.r", missing), "单据不存在");
    EXPECT_EQ(book.svc.Refusal("pur.d", missing), "单据不存在");
    // Change hands back the reply even when the command is refused, so the text can be compared
    // directly.
    EXPECT_EQ(book.Change(424242, kSaleOnCredit)["msg"].asString(), "单据不存在");

    const std::int64_t id = book.Save(kSaleOnCredit);
    // The marks of a register sale are written straight into the store, since the bills this
    // fixture saves come out with trade_type 0.
    book.svc.StoreRun("UPDATE sales SET trade_type = 1, trade_src = 2 WHERE id = ?", id);
    const std::string pos = "该单据已经关联POS收银，不能修改、删除";
    EXPECT_EQ(book.Change(id, {true, 1, {{1, 1, 8}}, 8, 8, false})["msg"].asString(), pos);
    EXPECT_EQ(book.svc.Refusal("sale.d", Obj({{"id", Json::Int64(id)}})), pos);
    // The refused change would have left 99 bottles and nothing owed; 90 and 50 show that the
    // first bill still stands.
    EXPECT_NEAR6(book.Stock(), 90);
    EXPECT_NEAR6(book.PartnerAmt(book.customer), 50);

    // Only one of the two marks is no tie to the register.
    book.svc.StoreRun("UPDATE sales SET trade_type = 0 WHERE id = ?", id);
    // trade_src is still 2 at this point, yet the deletion has to go through and bring the 10
    // bottles back.
    book.svc.Ok("sale.d", Obj({{"id", Json::Int64(id)}}));
    EXPECT_NEAR6(book.Stock(), kOpeningStock);
}

// ---- bill numbers ---------------------------------------------------------------

TEST(BillNumbers, ProposedNumbersAreTakenAndClashesGetFreshOnes)
{
    Book book;
    // A number is the kind, the year and month of the date, then four digits: XSD, 202405, 0001.
    auto propose = [&](const char* bt) {
        return book.svc.Ok("bill.prep.code", Obj({{"bt", bt}, {"opt_on", kDate}}))["code"].asString();
    };
    EXPECT_EQ(propose("XSD"), "XSD2024050001");
    EXPECT_EQ(propose("XSD"), "XSD2024050001") << "proposing reserves nothing";
    // Saving is what takes the number. The next save sends the same one and has to get 0002, and
    // an empty code draws 0003.
    const std::int64_t first = book.Save(kSaleOnCredit, propose("XSD"));
    const std::int64_t second = book.Save(kSaleOnCredit, "XSD2024050001");  // another screen proposed the same
    const std::int64_t third = book.Save(kSaleOnCredit, "");
    auto code = [&](std::int64_t id) { return book.store.QueryText("SELECT code FROM sales WHERE id = ?", id).value_or(""); };
    EXPECT_EQ(code(first), "XSD2024050001");
    EXPECT_EQ(code(second), "XSD2024050002");
    EXPECT_EQ(code(third), "XSD2024050003");
    EXPECT_EQ(propose("XSD"), "XSD2024050004");

    // Kinds do not share counters, "XSD" and "XSDD" included.
    EXPECT_EQ(propose("XSDD"), "XSDD2024050001");
    EXPECT_EQ(propose("JHD"), "JHD2024050001");
    // The order is put in directly with the number that the sales bill is about to use. Clashes
    // count only among bills of the same table, so the first save keeps the number and the second
    // does not.
    book.svc.StoreRun("INSERT INTO sorders (code, opt_on, is_del) VALUES ('XSDD2024050001', ?, 0)", kDate);
    EXPECT_EQ(code(book.Save(kSaleOnCredit, "XSDD2024050001")), "XSDD2024050001") << "an order's number is no clash";
    EXPECT_NE(code(book.Save(kSaleOnCredit, "XSDD2024050001")), "XSDD2024050001") << "another sales bill's is";

    // A change keeps its own number, also when sent without one; taking another bill's
    // number gives a fresh one.
    for (const std::string& sent : {code(first), std::string()}) {
        // The loop sends the bill's own number first and an empty one second; neither may count as
        // a clash with itself.
        Json::Value keep = book.Fields(kSaleOnCredit, sent);
        keep["id"] = Json::Int64(first);
        book.svc.Ok("sale.u", keep);
        EXPECT_EQ(code(first), "XSD2024050001");
    }
    // The number wanted here belongs to the second bill, so the first must end up with some other
    // one.
    Json::Value steal = book.Fields(kSaleOnCredit, code(second));
    steal["id"] = Json::Int64(first);
    book.svc.Ok("sale.u", steal);
    EXPECT_NE(code(first), code(second));

    EXPECT_EQ(book.svc.Refusal("bill.prep.code", Obj({{"bt", "ABC"}, {"opt_on", kDate}})), "未知的单据类型");
}

// ---- lists and line reads -----------------------------------------------------------

TEST(SalesBillLists, PeriodSearchAndColumns)
{
    Book book;
    // The bills sit on the first and last day of May and on the first of June, so a period of May
    // tests both ends and the day after.
    const std::int64_t a = book.svc.Ok("sale.i", book.Fields(kSaleOnCredit, "", "老客户", "2024-05-01"))["id"].asInt64();
    const std::int64_t b = book.svc.Ok("sale.i", book.Fields({true, 2, {{1, -1, 8}}, -8, -8, false}, "", "退货",
                                                             "2024-05-31"))["id"].asInt64();
    const std::int64_t c = book.svc.Ok("sale.i", book.Fields(kSaleOnCredit, "", "", "2024-06-01"))["id"].asInt64();
    // Dated in the middle of the period, so only its deletion can keep it out of the list.
    const std::int64_t gone = book.svc.Ok("sale.i", book.Fields(kSaleOnCredit, "", "", "2024-05-15"))["id"].asInt64();
    book.svc.Ok("sale.d", Obj({{"id", Json::Int64(gone)}}));
    book.Save(kPurchaseBoxes);

    // Runs a list command and returns the ids in the order of the rows. The vectors are compared
    // element by element, so the tests fix the order too: a, b, c. An empty date leaves that side
    // of the period open.
    auto ids = [&](const char* cmd, const char* from, const char* to, const char* text) {
        const Json::Value r = book.svc.Ok(cmd, Obj({{"from_on", from}, {"to_on", to}, {"strcmp", text}}));
        std::vector<std::int64_t> out;
        for (Json::ArrayIndex i = 0; i < r["rows"].size(); ++i)
            out.push_back(Cell(r, i, "id").asInt64());
        return out;
    };
    using V = std::vector<std::int64_t>;
    EXPECT_EQ(ids("sale.q", "2024-05-01", "2024-05-31", ""), (V{a, b})) << "inclusive ends, returns in, deleted out";
    EXPECT_EQ(ids("sale.q", "", "", ""), (V{a, b, c}));
    EXPECT_EQ(ids("sale.q", "", "", "退货"), (V{b}));
    EXPECT_EQ(ids("sale.q", "", "", "ZSSS"), (V{a, b, c})) << "partner pinyin, either case";
    EXPECT_EQ(ids("sale.q", "", "", "三商"), (V{a, b, c}));
    // A percent sign is searched for as a character. Taken as a wildcard it would return all three
    // sales.
    EXPECT_EQ(ids("sale.q", "", "", "%"), V{});
    const std::string codeOfC = book.store.QueryText("SELECT code FROM sales WHERE id = ?", c).value_or("?");
    EXPECT_EQ(ids("sale.q", "", "", codeOfC.c_str()), (V{c}));
    EXPECT_EQ(ids("pur.q", "", "", "").size(), 1u);

    // A period of a single day leaves only the first bill, so row 0 below is known to be that one.
    const Json::Value r = book.svc.Ok("sale.q", Obj({{"from_on", "2024-05-01"}, {"to_on", "2024-05-01"}, {"strcmp", ""}}));
    for (const char* col : {"id", "opt_on", "code", "company_name", "company_id", "disc_amt", "bill_amt", "pay_amt",
                            "acct_name", "remark", "user_name", "user_id", "sorder_id", "sorder_code", "tye", "owe_amt"})
        EXPECT_GE(FieldIndex(r, col), 0) << col;
    EXPECT_EQ(Cell(r, 0, "company_name").asString(), "张三商店");
    EXPECT_EQ(Cell(r, 0, "acct_name").asString(), "现金");
    EXPECT_EQ(Cell(r, 0, "user_name").asString(), "老板");
    EXPECT_TRUE(Cell(r, 0, "disc_amt").isDouble());
    // Worked out from the stored bill: 80 discounted minus 30 paid.
    EXPECT_NEAR6(Cell(r, 0, "owe_amt").asDouble(), 50);
    const Json::Value p = book.svc.Ok("pur.q", Obj({{"from_on", ""}, {"to_on", ""}, {"strcmp", ""}}));
    // The column is there on purchases as well, although they record no operator.
    EXPECT_GE(FieldIndex(p, "user_id"), 0);
    EXPECT_EQ(Cell(p, 0, "acct_name").asString(), "银行卡");
}

// The search text also finds a sale by the operator who recorded it, as one more literal
// "contains" match; purchases carry no operator and are not matched that way.
TEST(SalesBillLists, SearchTextFindsTheRecordingOperator)
{
    Book book;
    const std::int64_t clerk = book.svc.Ok("user.i", Obj({{"usr", "小王"}}))["id"].asInt64();
    // The name holds both LIKE wildcards and a quote, so a search that fails to escape them either
    // matches too much or breaks the statement.
    const std::int64_t odd = book.svc.Ok("user.i", Obj({{"usr", "A_%'x"}}))["id"].asInt64();
    // Fields always names user 1, so the operator is replaced before saving.
    auto saleBy = [&](std::int64_t user) {
        Json::Value fields = book.Fields(kSaleOnCredit);
        fields["bill"]["user_id"] = Json::Int64(user);
        return book.svc.Ok("sale.i", fields)["id"].asInt64();
    };
    const std::int64_t byOwner = saleBy(1);
    const std::int64_t byClerk = saleBy(clerk);
    const std::int64_t byOdd = saleBy(odd);
    book.Save(kPurchaseBoxes);

    auto ids = [&](const char* cmd, const char* text) {
        const Json::Value r = book.svc.Ok(cmd, Obj({{"from_on", ""}, {"to_on", ""}, {"strcmp", text}}));
        std::vector<std::int64_t> out;
        for (Json::ArrayIndex i = 0; i < r["rows"].size(); ++i)
            out.push_back(Cell(r, i, "id").asInt64());
        return out;
    };
    using V = std::vector<std::int64_t>;
    // The sales differ only in operator, so each text shows which name it matched. "_%" as a
    // pattern would fit all three, while as plain text it occurs only in A_%'x. The last text must
    // be looked for as a name and find nothing.
    const struct {
        const char* text;
        V expected;
    } cases[] = {
        {"小王", V{byClerk}},
        {"王", V{byClerk}},
        {"老板", V{byOwner}},
        {"A_%'x", V{byOdd}},
        {"_%", V{byOdd}},  // wildcards stay literal
        {"a_%'X", V{byOdd}},  // LIKE ignores the case of Latin letters, as for the other columns
        {"'", V{byOdd}},
        {"小李", V{}},
        {"' OR 1=1 --", V{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ids("sale.q", c.text), c.expected);
    }
    EXPECT_EQ(ids("pur.q", "老板"), V{}) << "no operator on purchases";
}

TEST(SalesBillLists, LinesOfSeveralBillsAndStrictIdLists)
{
    Book book;
    // A bottle line and a box line, 8 + 96 = 104, so the reply has to keep the unit of each line.
    const std::int64_t a = book.Save({true, 1, {{1, 1, 8}, {2, 1, 96}}, 104, 104, false});
    const std::int64_t b = book.Save(kSaleOnCredit);
    const std::int64_t p = book.Save(kPurchaseBoxes);

    const Json::Value r = book.svc.Ok("saleitem.r", Obj({{"bill_ids", std::to_string(a) + "," + std::to_string(b)}}));
    // Two lines of the first bill and one of the second. The cells below are read by row number,
    // so a wrong count has to stop the test here.
    ASSERT_EQ(r["rows"].size(), 3u);
    EXPECT_EQ(Cell(r, 0, "sale_id").asInt64(), a);
    EXPECT_EQ(Cell(r, 1, "utye").asInt(), 2);
    EXPECT_EQ(Cell(r, 1, "unit2").asString(), "箱");
    EXPECT_EQ(Cell(r, 2, "sale_id").asInt64(), b);
    for (const char* col : {"product_id", "product_name", "product_code", "unit", "oprc", "disc", "prc", "qty", "amt",
                            "remark"})
        EXPECT_GE(FieldIndex(r, col), 0) << col;

    const Json::Value pl = book.svc.Ok("puritem.r", Obj({{"bill_ids", std::to_string(p)}}));
    ASSERT_EQ(pl["rows"].size(), 1u);
    EXPECT_EQ(Cell(pl, 0, "pur_id").asInt64(), p);
    EXPECT_EQ(book.svc.Ok("saleitem.r", Obj({{"bill_ids", ""}}))["rows"].size(), 0u) << "an empty list is no error";

    // The list must consist of plain digits between single commas. One bad part refuses the whole
    // list, even when a valid id stands before it.
    for (const char* bad : {"1,x", "1;DELETE FROM sales", "1,,2", "1,", "-1", "1.5", "0x10"})
        EXPECT_EQ(book.svc.Refusal("saleitem.r", Obj({{"bill_ids", bad}})), "单据编号列表格式错误") << bad;
    // Both sales are still there, so no part of the refused texts was run as SQL.
    EXPECT_EQ(book.Real("SELECT count(*) FROM sales WHERE ? > 0", 1), 2);
}

// ---- member discount and points -------------------------------------------------------

TEST(SalesBillPoints, DiscountOfTheLevelAndPointsThatFollowTheBill)
{
    Book book;
    // A customer who is no member pays the full price, a factor of 1.
    EXPECT_NEAR6(book.svc.Ok("sale.company.disc.r", Obj({{"company_id", Json::Int64(book.customer)}}))["disc"].asDouble(), 1);
    const std::int64_t gold = book.svc.Ok("level.i", Obj({{"name", "金卡"}, {"disc", 0.9}}))["id"].asInt64();
    // The member row ties the customer to the level; from here on the customer's discount is that
    // of the level.
    const std::int64_t member =
        book.svc.Ok("member.i", Obj({{"company_id", Json::Int64(book.customer)}, {"level_id", Json::Int64(gold)},
                                     {"code", "VIP01"}, {"mobile", "13900000000"}}))["id"]
            .asInt64();
    const Json::Value d = book.svc.Ok("sale.company.disc.r", Obj({{"company_id", Json::Int64(book.customer)}}));
    EXPECT_NEAR6(d["disc"].asDouble(), 0.9);
    EXPECT_EQ(d["name"].asString(), "金卡");
    const Json::Value none = book.svc.Ok("sale.company.disc.r", Obj({{"company_id", Json::Int64(book.supplier)}}));
    EXPECT_NEAR6(none["disc"].asDouble(), 1);
    EXPECT_EQ(none["name"].asString(), "");

    auto balance = [&] { return book.Real("SELECT cur_score FROM members WHERE id = ?", member); };
    // Points come from the discounted amount with the fraction dropped: 99.99 gives 99, where the
    // line total would give 100. Nothing is paid on this bill, so credit sales earn points too.
    const std::int64_t sale = book.Save({true, 1, {{1, 25, 4}}, 99.99, 0, false});  // one point a yuan
    EXPECT_NEAR6(balance(), 99);
    // A return takes points away: 99 - 10 = 89.
    const std::int64_t back = book.Save({true, 2, {{1, -2, 5}}, -10, 0, false});
    EXPECT_NEAR6(balance(), 89);
    book.svc.Ok("member.score.exchange", Obj({{"id", Json::Int64(member)}, {"score", 60}, {"remark", "兑换"}}));
    EXPECT_NEAR6(balance(), 29);

    // A change moves the balance by the difference; points spent are not handed back.
    ASSERT_EQ(book.Change(sale, {true, 1, {{1, 30, 4}}, 120, 0, false})["rst"].asInt(), 1);
    EXPECT_NEAR6(balance(), 50);
    // The points row of the bill is replaced or updated, never joined by a second one.
    EXPECT_EQ(book.Real("SELECT count(*) FROM scores WHERE sale_id = ?", sale), 1);
    // Deleting the return gives back the 10 points it had taken: 50 + 10 = 60.
    book.svc.Ok("sale.d", Obj({{"id", Json::Int64(back)}}));
    EXPECT_NEAR6(balance(), 60);
    book.svc.Ok("sale.d", Obj({{"id", Json::Int64(sale)}}));
    EXPECT_NEAR6(balance(), 0) << "taking back 120 of 60 stops at 0";
    EXPECT_EQ(book.Real("SELECT count(*) FROM scores WHERE tye = 0 AND member_id = ?", member), 0);

    // A converted store names the bill of a points row by its number.
    const std::int64_t old = book.Save({true, 1, {{1, 10, 4}}, 40, 0, false});
    // Gives the points row the converted shape: no sale id, the bill's number in sync_g. ?1
    // appears twice so that one bound id serves both places. The member's balance is not touched.
    book.svc.StoreRun("UPDATE scores SET sale_id = 0, sync_g = (SELECT code FROM sales WHERE id = ?1)"
                      " WHERE sale_id = ?1", old);
    EXPECT_NEAR6(balance(), 40);
    // The new bill is worth 20 points. If the converted row were not recognised as this bill's,
    // the balance would rise to 60 and not fall to 20.
    ASSERT_EQ(book.Change(old, {true, 1, {{1, 5, 4}}, 20, 0, false})["rst"].asInt(), 1);
    EXPECT_NEAR6(balance(), 20) << "the converted row is replaced, not counted again";
    EXPECT_EQ(book.Real("SELECT count(*) FROM scores WHERE tye = 0 AND member_id = ?", member), 1);
}

// ---- order delivery -------------------------------------------------------------------

TEST(SalesBillOrders, ASalesBillDeliversPartOfAnOrder)
{
    Book book;
    // The order asks for 2 boxes, which is 24 bottles; the delivered quantity below is measured
    // against that.
    Json::Value orderLines(Json::arrayValue);
    orderLines.append(Obj({{"product_id", Json::Int64(book.product)}, {"utye", 2}, {"ratio", 12.0}, {"prc", 48.0},
                           {"qty", 2.0}, {"amt", 96.0}, {"remark", ""}}));
    const Json::Value order = book.svc.Call(
        "sorder.i", Obj({{"bill", Obj({{"opt_on", kDate}, {"code", ""}, {"bill_amt", 96.0}, {"pay_amt", 0.0},
                                       {"remark", ""}, {"company_id", Json::Int64(book.customer)}, {"acct_id", 1}})},
                         {"items", orderLines}}));
    // Without an order the rest of the test has nothing to measure, so a refusal ends it here
    // together with its message.
    ASSERT_EQ(order["rst"].asInt(), 1) << "sorder.i: " << order["msg"].asString();
    const std::int64_t orderId = order["id"].asInt64();
    // Kept in bottles whatever unit the order line uses, which lets deliveries in boxes and in
    // bottles add up.
    auto delivered = [&] { return book.Real("SELECT total(pay_mqty) FROM sorderitems WHERE sorder_id = ?", orderId); };
    auto state = [&] { return book.Real("SELECT state FROM sorders WHERE id = ?", orderId); };

    // 10 of 24 bottles is a partial delivery, so the order's state must stay 0.
    Json::Value f = book.Fields({true, 1, {{1, 10, 8}}, 80, 80, false});
    f["bill"]["sorder_id"] = Json::Int64(orderId);
    const std::int64_t sale = book.svc.Ok("sale.i", f)["id"].asInt64();
    EXPECT_NEAR6(delivered(), 10);
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(book.svc.Ok("sale.r", Obj({{"id", Json::Int64(sale)}}))["bill"]["sorder_id"].asInt64(), orderId);

    // The change replaces the 10 bottles by 2 boxes. The delivery must become 24 and not 34, and a
    // full delivery turns the state to 1.
    Json::Value whole = book.Fields({true, 1, {{2, 2, 48}}, 96, 96, false});
    whole["bill"]["sorder_id"] = Json::Int64(orderId);
    whole["id"] = Json::Int64(sale);
    book.svc.Ok("sale.u", whole);
    EXPECT_NEAR6(delivered(), 24) << "counted once, in main units";
    EXPECT_EQ(state(), 1);

    // Fields sends order 0, so this change cuts the tie: the delivery is taken back in full and
    // the order is open again.
    Json::Value unlinked = book.Fields({true, 1, {{1, 10, 8}}, 80, 80, false});
    unlinked["id"] = Json::Int64(sale);
    book.svc.Ok("sale.u", unlinked);
    EXPECT_NEAR6(delivered(), 0);
    EXPECT_EQ(state(), 0);
}

// ---- a killed service in the middle of changes -------------------------------------------

TEST(SalesBillDurability, AKillDuringChangesLeavesOneWholeBill)
{
    Book book;
    const Bill a = kSaleOnCredit;                                     // 10 bottles, owes 50, cash 30
    // 96 + 16 + 24 = 136, reduced to 130. The two bills differ in number of lines, stock, debt and
    // account, so a mixture of them would show in at least one check.
    const Bill b{true, 1, {{2, 1, 96}, {1, 2, 8}, {1, 3, 8}}, 130, 100, true};  // 17 bottles, owes 30, bank 100
    const std::int64_t id = book.Save(a);

    // Raised by the writer thread and read by the test thread, hence atomic.
    std::atomic<int> acknowledged{0};
    // Builds its requests by hand and uses Post, because a reply may fail to arrive once the
    // service is killed, and that is the normal end of this thread.
    std::thread writer([&] {
        for (int i = 0;; ++i) {
            // Starts with b because a is already stored, then alternates, so each request really
            // changes the bill.
            Json::Value f = book.Fields(i % 2 ? a : b);
            f["cmd"] = "sale.u";
            f["ver"] = 1;
            f["sid"] = book.svc.Sid();
            f["id"] = Json::Int64(id);
            const Json::Value r = book.svc.Post(f);
            // The only way out of the loop: the first missing or refused reply.
            if (!r.isObject() || r["rst"].asInt() != 1)
                return;
            ++acknowledged;
        }
    });
    // Five confirmed changes show that the writer is running before the kill is timed.
    while (acknowledged < 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Lets the writer go on for a while, so the kill is not tied to the moment of a reply.
    std::this_thread::sleep_for(std::chrono::milliseconds(37));
    // The kill has to come before the join, since the writer stops only when a request fails. The
    // join comes before the restart, so no late request can reach the new process.
    book.svc.Kill();
    writer.join();
    ASSERT_TRUE(book.svc.Restart());
    ASSERT_FALSE(book.svc.Login().empty());

    const Json::Value r = book.svc.Ok("sale.r", Obj({{"id", Json::Int64(id)}}));
    // Either bill is a valid outcome, as the last change may have been stored without its reply
    // arriving. The line count tells which one it is: three for b, one for a.
    const bool isB = r["items"].size() == 3;
    const Bill& stored = isB ? b : a;
    ExpectReadBack(book, id, stored);
    // 100 - 17 = 83 bottles for b, 100 - 10 = 90 for a. Any other figure means a change was
    // applied in part or twice.
    EXPECT_NEAR6(book.Stock(), isB ? 83 : 90);
    EXPECT_NEAR6(book.PartnerAmt(book.customer), stored.disc - stored.pay);
    // Only the account of the stored bill may hold its payment; the other must be back at its
    // opening balance.
    EXPECT_NEAR6(book.AcctAmt(book.cash), isB ? 0 : 30);
    EXPECT_NEAR6(book.AcctAmt(book.bank), kBankOpening + (isB ? 100 : 0));
    // Exactly one money row under the bill's key, however many changes went through before the
    // kill.
    EXPECT_EQ(book.Real("SELECT count(*) FROM funds WHERE md = 'sale:' || ?", id), 1);
    EXPECT_EQ(static_cast<std::size_t>(book.Real("SELECT count(*) FROM stocks WHERE tye = 3 AND bill_id = ?", id)),
              stored.lines.size());
    // Only lines not marked deleted count; they must match the stored bill, with none left over
    // from the other version.
    EXPECT_EQ(static_cast<std::size_t>(book.Real("SELECT count(*) FROM saleitems WHERE is_del = 0 AND sale_id = ?", id)),
              stored.lines.size());
}

}  // namespace
