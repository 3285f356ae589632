// The books scenario: from a fixed seed, several hundred mixed requests against a real
// msbd (sales and purchases with payments, returns, their changes and deletions, orders
// with deposits shipped in parts and returned, receipts and payments over several
// accounts, income, expense and transfers, and a restore of a backup taken halfway), with
// amounts of up to three decimals. The test keeps its own books of what it sent, in
// integer cents rounded half away from zero from the decimal amounts, and afterwards
// every partner's and account's balance, every product's stock and every order's
// deliveries must equal them; a partner whose movements sum to nothing stores exactly 0.
// The money reports and each customer's statement close on the same books.
#include "MsbdHarness.h"
#include "store/Database.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace msbd::test {
namespace {

// Amounts are drawn in thousandths of a yuan (mills), as a shopkeeper or an older screen
// might send them; the books keep cents.
std::int64_t CentsOfMills(std::int64_t mills)
{
    return mills >= 0 ? (mills + 5) / 10 : -((-mills + 5) / 10);
}

double Yuan(std::int64_t mills)
{
    return static_cast<double>(mills) / 1000.0;
}

double YuanOfCents(std::int64_t cents)
{
    return static_cast<double>(cents) / 100.0;
}

// An amount of a reply in cents.
std::int64_t CentsOf(const Json::Value& v)
{
    return static_cast<std::int64_t>(std::llround(v.asDouble() * 100));
}

// What one bill did to the books, so that its change or deletion can be taken back.
struct Effect {
    std::int64_t partner = 0, partnerCents = 0;
    std::int64_t acct = 0, acctCents = 0;
    std::map<std::int64_t, double> stock;      // product -> quantity moved
    std::int64_t order = 0;
    std::map<std::int64_t, double> delivered;  // product -> delivered on the order
    std::int64_t salesCents = 0;               // a sale's amount after its discount (returns negative)
};

struct BillRecord {
    bool sale = true;
    int tye = 1;
    std::int64_t id = 0;
    Effect effect;
};

struct Order {
    std::int64_t id = 0, customer = 0, acct = 0, billMills = 0, depositCents = 0;
    std::map<std::int64_t, double> qty, delivered;
    bool Done() const
    {
        for (const auto& [product, q] : qty)
            if (delivered.at(product) < q)
                return false;
        return true;
    }
};

class BooksScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
        ASSERT_TRUE(store.Open(svc.StoreFile()));
        accounts[1] = 0;  // 现金
        openingCents = store.QueryInt("SELECT ifnull(sum(CAST(round(init_amt * 100) AS INTEGER)), 0) FROM accts")
                           .value_or(0);
        for (const auto& [name, mills] : {std::pair{"银行存款", 1000125}, std::pair{"微信收款", 30300}}) {
            const std::int64_t id =
                svc.Ok("acct.i", Obj({{"name", name}, {"cur_amt", Yuan(mills)}}))["id"].asInt64();
            accounts[id] = CentsOfMills(mills);
            openingCents += CentsOfMills(mills);
        }
        for (int i = 0; i < 5; ++i) {
            const std::int64_t mills = i == 0 ? 300 : static_cast<std::int64_t>(Next(50000));
            const std::int64_t id = svc.Ok("company.i", Obj({{"tye", 1}, {"name", "客户" + std::to_string(i)},
                                                             {"cur_amt", Yuan(mills)}}))["id"]
                                        .asInt64();
            customers.push_back(id);
            partners[id] = CentsOfMills(mills);
        }
        for (int i = 0; i < 3; ++i) {
            const std::int64_t mills = static_cast<std::int64_t>(Next(80000));
            const std::int64_t id = svc.Ok("company.i", Obj({{"tye", 2}, {"name", "供应商" + std::to_string(i)},
                                                             {"cur_amt", Yuan(mills)}}))["id"]
                                        .asInt64();
            suppliers.push_back(id);
            partners[id] = CentsOfMills(mills);
        }
        for (int i = 0; i < 4; ++i) {
            const double opening = 20 + i * 5;
            const std::int64_t id =
                svc.Ok("product.i", Obj({{"name", "货品" + std::to_string(i)}, {"unit", "个"}, {"ptype_id", 2},
                                         {"cur_stock", opening}, {"pur_prc", 3.5 + i}}))["id"]
                    .asInt64();
            products.push_back(id);
            stock[id] = opening;
        }
        income = svc.Ok("project.i", Obj({{"name", "杂项收入"}, {"pinyin", ""}, {"tye", 1}, {"is_profit", 1}}))["id"]
                     .asInt64();
        expense = svc.Ok("project.i", Obj({{"name", "杂项支出"}, {"pinyin", ""}, {"tye", 2}, {"is_profit", 1}}))["id"]
                      .asInt64();
    }

    std::uint32_t Next(std::uint32_t n)
    {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    }
    template <class T> const T& Pick(const std::vector<T>& from)
    {
        return from[Next(static_cast<std::uint32_t>(from.size()))];
    }
    std::int64_t AnyAccount()
    {
        std::vector<std::int64_t> ids;
        for (const auto& [id, cents] : accounts)
            ids.push_back(id);
        return Pick(ids);
    }
    std::string Date() { return "2026-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day); }

    void Apply(const Effect& e, int sign)
    {
        partners[e.partner] += sign * e.partnerCents;
        accounts[e.acct] += sign * e.acctCents;
        for (const auto& [product, q] : e.stock)
            stock[product] += sign * q;
        for (const auto& [product, q] : e.delivered)
            orders[e.order].delivered[product] += sign * q;
        books.netSalesCents += sign * e.salesCents;
    }

    // A sales or purchase bill of the given lines (product, quantity; negative on a return),
    // priced in mills, paid in part; its effect on the books as the shop counts it.
    Json::Value BillFields(bool sale, int tye, std::int64_t partner, std::int64_t acct,
                           const std::vector<std::pair<std::int64_t, double>>& lines, std::int64_t order,
                           Effect* effect)
    {
        Json::Value items(Json::arrayValue);
        std::int64_t totalMills = 0;
        effect->partner = partner;
        effect->acct = acct;
        effect->order = order;
        for (const auto& [product, qty] : lines) {
            const std::int64_t prc = 1000 + Next(20000);  // 1.000 .. 20.999
            const std::int64_t amt = static_cast<std::int64_t>(qty) * prc;
            totalMills += amt;
            items.append(Obj({{"product_id", Json::Int64(product)}, {"utye", 1}, {"ratio", 0.0},
                              {"oprc", Yuan(prc)}, {"disc", 1.0}, {"prc", Yuan(prc)}, {"qty", qty},
                              {"amt", Yuan(amt)}, {"remark", ""}}));
            // Sales take stock out, purchases bring it in; a return (stored negative) the other way.
            effect->stock[product] += sale ? -qty : qty;
            if (order > 0)
                effect->delivered[product] += qty;
        }
        // A bill discount now and then; paid in full, not at all, or in part.
        const std::int64_t disc = Next(4) == 0 ? totalMills * 95 / 100 : totalMills;
        const std::uint32_t way = Next(3);
        const std::int64_t pay = way == 0 ? disc : way == 1 ? 0 : disc * static_cast<std::int64_t>(Next(100)) / 100;
        // What the partner is left owing; the money goes in for a sale, out for a purchase.
        effect->partnerCents = CentsOfMills(disc) - CentsOfMills(pay);
        if (sale)
            effect->salesCents = CentsOfMills(disc);
        effect->acctCents = sale ? CentsOfMills(pay) : -CentsOfMills(pay);
        Json::Value head = Obj({{"code", ""}, {"opt_on", Date()}, {"tye", tye}, {"bill_amt", Yuan(totalMills)},
                                {"disc_amt", Yuan(disc)}, {"disc", 1.0}, {"pay_amt", Yuan(pay)}, {"remark", ""},
                                {"company_id", Json::Int64(partner)}, {"acct_id", Json::Int64(acct)},
                                {"user_id", 0}});
        if (sale)
            head["sorder_id"] = Json::Int64(order);
        return Obj({{"bill", head}, {"items", items}});
    }

    std::vector<std::pair<std::int64_t, double>> SomeLines(bool negative)
    {
        std::vector<std::pair<std::int64_t, double>> lines;
        const std::uint32_t n = 1 + Next(3);
        for (std::uint32_t i = 0; i < n; ++i) {
            const double qty = 1 + Next(6);
            lines.push_back({Pick(products), negative ? -qty : qty});
        }
        return lines;
    }

    void NewBill(bool sale, bool isReturn)
    {
        BillRecord b;
        b.sale = sale;
        b.tye = isReturn ? 2 : 1;
        const std::int64_t partner = sale ? Pick(customers) : Pick(suppliers);
        const Json::Value fields = BillFields(sale, b.tye, partner, AnyAccount(), SomeLines(isReturn), 0, &b.effect);
        b.id = svc.Ok(sale ? "sale.i" : "pur.i", fields)["id"].asInt64();
        Apply(b.effect, +1);
        bills.push_back(b);
    }

    void ChangeBill()
    {
        std::vector<std::size_t> plain;
        for (std::size_t i = 0; i < bills.size(); ++i)
            if (bills[i].effect.order == 0)
                plain.push_back(i);
        if (plain.empty())
            return;
        BillRecord& b = bills[Pick(plain)];
        Effect next;
        Json::Value fields = BillFields(b.sale, b.tye, b.effect.partner, AnyAccount(), SomeLines(b.tye == 2), 0, &next);
        fields["id"] = Json::Int64(b.id);
        svc.Ok(b.sale ? "sale.u" : "pur.u", fields);
        Apply(b.effect, -1);
        Apply(next, +1);
        b.effect = next;
    }

    void DeleteBill()
    {
        if (bills.empty())
            return;
        const std::size_t at = Next(static_cast<std::uint32_t>(bills.size()));
        const BillRecord b = bills[at];
        // A shipment whose quantity a later return already took back stays.
        for (const auto& [product, q] : b.effect.delivered)
            if (orders[b.effect.order].delivered[product] - q < 0)
                return;
        svc.Ok(b.sale ? "sale.d" : "pur.d", Obj({{"id", Json::Int64(b.id)}}));
        Apply(b.effect, -1);
        bills.erase(bills.begin() + static_cast<std::ptrdiff_t>(at));
    }

    Json::Value OrderFields(const Order& o)
    {
        Json::Value items(Json::arrayValue);
        for (const auto& [product, qty] : o.qty)
            items.append(Obj({{"product_id", Json::Int64(product)}, {"utye", 1}, {"ratio", 0.0}, {"prc", 2.5},
                              {"qty", qty}, {"amt", qty * 2.5}, {"remark", ""}}));
        return Obj({{"bill", Obj({{"opt_on", Date()}, {"bill_amt", Yuan(o.billMills)},
                                  {"pay_amt", YuanOfCents(o.depositCents)}, {"remark", ""},
                                  {"company_id", Json::Int64(o.customer)}, {"acct_id", Json::Int64(o.acct)}})},
                    {"items", items}});
    }

    void NewOrder()
    {
        Order o;
        o.customer = Pick(customers);
        o.acct = AnyAccount();
        const std::uint32_t n = 1 + Next(2);
        for (std::uint32_t i = 0; i < n; ++i)
            o.qty[products[(i + Next(4)) % products.size()]] = 2 + Next(7);
        for (const auto& [product, qty] : o.qty) {
            o.delivered[product] = 0;
            o.billMills += static_cast<std::int64_t>(qty * 2500);
        }
        o.depositCents = Next(2) == 0 ? 0 : CentsOfMills(o.billMills * static_cast<std::int64_t>(Next(50)) / 100);
        o.id = svc.Ok("sorder.i", OrderFields(o))["id"].asInt64();
        partners[o.customer] -= o.depositCents;
        accounts[o.acct] += o.depositCents;
        orders[o.id] = o;
    }

    void ChangeOrderDeposit()
    {
        std::vector<std::int64_t> open;
        for (const auto& [id, o] : orders)
            if (!o.Done())
                open.push_back(id);
        if (open.empty())
            return;
        Order& o = orders[Pick(open)];
        const std::int64_t deposit = CentsOfMills(o.billMills * static_cast<std::int64_t>(Next(80)) / 100);
        Order next = o;
        next.depositCents = deposit;
        Json::Value fields = OrderFields(next);
        fields["id"] = Json::Int64(o.id);
        svc.Ok("sorder.u", fields);
        partners[o.customer] += o.depositCents - deposit;
        accounts[o.acct] += deposit - o.depositCents;
        o.depositCents = deposit;
    }

    // A shipment of part of what an open order still owes, or a return of part of what it delivered.
    void ShipOrReturn(bool ship)
    {
        std::vector<std::int64_t> candidates;
        for (const auto& [id, o] : orders) {
            for (const auto& [product, qty] : o.qty) {
                const double left = ship ? qty - o.delivered.at(product) : o.delivered.at(product);
                if (left >= 1) {
                    candidates.push_back(id);
                    break;
                }
            }
        }
        if (candidates.empty())
            return;
        const Order& o = orders[Pick(candidates)];
        std::vector<std::pair<std::int64_t, double>> lines;
        for (const auto& [product, qty] : o.qty) {
            const double left = ship ? qty - o.delivered.at(product) : o.delivered.at(product);
            if (left >= 1) {
                const double q = 1 + Next(static_cast<std::uint32_t>(left));
                lines.push_back({product, ship ? q : -q});
            }
        }
        BillRecord b;
        b.tye = ship ? 1 : 2;
        const Json::Value fields = BillFields(true, b.tye, o.customer, AnyAccount(), lines, o.id, &b.effect);
        b.id = svc.Ok("sale.i", fields)["id"].asInt64();
        Apply(b.effect, +1);
        bills.push_back(b);
    }

    void ReceiveOrPay(bool receive)
    {
        const std::int64_t partner = receive ? Pick(customers) : Pick(suppliers);
        Json::Value items(Json::arrayValue);
        const std::uint32_t n = 1 + Next(2);
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::int64_t acct = AnyAccount();
            const std::int64_t mills = 1 + Next(60000);
            items.append(Obj({{"acct_id", Json::Int64(acct)}, {"amt", Yuan(mills)}}));
            partners[partner] -= CentsOfMills(mills);
            accounts[acct] += receive ? CentsOfMills(mills) : -CentsOfMills(mills);
        }
        svc.Ok("fund.payment.w", Obj({{"bill", Obj({{"opt_on", Date()}, {"project_id", receive ? 3 : 4}, {"code", ""},
                                                   {"remark", ""}, {"company_id", Json::Int64(partner)}})},
                                      {"items", items}}));
    }

    void Entry(bool in)
    {
        const std::int64_t acct = AnyAccount();
        const std::int64_t mills = 1 + Next(30000);
        svc.Ok("fund.szd.i", Obj({{"project_id", Json::Int64(in ? income : expense)}, {"opt_on", Date()},
                                  {"company_id", 0}, {"acct_id", Json::Int64(acct)}, {"amt", Yuan(mills)},
                                  {"remark", ""}}));
        accounts[acct] += in ? CentsOfMills(mills) : -CentsOfMills(mills);
        (in ? entryInCents : entryOutCents) += CentsOfMills(mills);
    }

    void Transfer()
    {
        const std::int64_t from = AnyAccount();
        std::int64_t to = AnyAccount();
        if (to == from)
            to = from == 1 ? accounts.rbegin()->first : 1;
        const std::int64_t mills = 1 + Next(40000);
        svc.Ok("fund.zkd.i", Obj({{"opt_on", Date()}, {"acct_id_from", Json::Int64(from)},
                                  {"acct_id_to", Json::Int64(to)}, {"amt", Yuan(mills)}, {"remark", ""}}));
        accounts[from] -= CentsOfMills(mills);
        accounts[to] += CentsOfMills(mills);
        transferredCents += CentsOfMills(mills);
    }

    // Settles a customer's whole balance by two receipts, so that it must stand at exactly 0.
    void SettleInTwoParts(std::int64_t customer)
    {
        const std::int64_t owed = partners[customer];
        const std::int64_t first = owed / 3;
        for (const std::int64_t cents : {first, owed - first}) {
            if (cents == 0)
                continue;
            Json::Value items(Json::arrayValue);
            items.append(Obj({{"acct_id", 1}, {"amt", YuanOfCents(cents)}}));
            svc.Ok("fund.payment.w", Obj({{"bill", Obj({{"opt_on", Date()}, {"project_id", 3}, {"code", ""},
                                                       {"remark", ""}, {"company_id", Json::Int64(customer)}})},
                                          {"items", items}}));
            partners[customer] -= cents;
            accounts[1] += cents;
        }
    }

    MsbdHarness svc;
    Database store;
    std::uint32_t seed = 20260301;
    int day = 1;
    std::vector<std::int64_t> customers, suppliers, products;
    std::int64_t income = 0, expense = 0;
    std::int64_t openingCents = 0;
    // What the store should hold; copied whole at a backup and put back at its restore.
    struct Books {
        std::int64_t entryInCents = 0, entryOutCents = 0, transferredCents = 0, netSalesCents = 0;
        std::map<std::int64_t, std::int64_t> partners, accounts;  // id -> cents
        std::map<std::int64_t, double> stock;
        std::map<std::int64_t, Order> orders;
        std::vector<BillRecord> bills;
    } books;
    std::int64_t& entryInCents = books.entryInCents;
    std::int64_t& entryOutCents = books.entryOutCents;
    std::int64_t& transferredCents = books.transferredCents;
    std::map<std::int64_t, std::int64_t>& partners = books.partners;
    std::map<std::int64_t, std::int64_t>& accounts = books.accounts;
    std::map<std::int64_t, double>& stock = books.stock;
    std::map<std::int64_t, Order>& orders = books.orders;
    std::vector<BillRecord>& bills = books.bills;
};

TEST_F(BooksScenario, MixedRequestsLeaveTheBooksExactToTheCent)
{
    // A backup halfway, a quarter more of the run, then its restore: the books go back to
    // the backup and the run goes on from there.
    constexpr int kSteps = 400, kBackupAt = 200, kRestoreAt = 300;
    const std::string backup = svc.Home() + "/offered.bak";
    Books atBackup;
    int restoredBills = -1;
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        if (step == kBackupAt) {
            const Json::Value r = svc.Ok("data.backup", Obj({{"$flag", 1}}));
            std::filesystem::copy_file(r["bakf"].asString(), backup,
                                       std::filesystem::copy_options::overwrite_existing);
            atBackup = books;
        }
        if (step == kRestoreAt) {
            ASSERT_NE(books.bills.size(), atBackup.bills.size()) << "the run should move the books after the backup";
            store.Close();
            svc.Ok("data.restore.copy", Obj({{"strbak", backup}}));
            ASSERT_TRUE(store.Open(svc.StoreFile()));
            books = atBackup;
            restoredBills = static_cast<int>(books.bills.size());
        }
        if (Next(12) == 0 && day < 28)
            ++day;
        switch (Next(16)) {
        case 0: case 1: NewBill(true, false); break;
        case 2: NewBill(true, true); break;
        case 3: case 4: NewBill(false, false); break;
        case 5: NewBill(false, true); break;
        case 6: ChangeBill(); break;
        case 7: DeleteBill(); break;
        case 8: NewOrder(); break;
        case 9: ShipOrReturn(true); break;
        case 10: ShipOrReturn(Next(2) == 0); break;
        case 11: ChangeOrderDeposit(); break;
        case 12: ReceiveOrPay(Next(2) == 0); break;
        case 13: Entry(true); break;
        case 14: Entry(false); break;
        default: Transfer(); break;
        }
        if (HasFatalFailure() || HasNonfatalFailure())
            return;  // the books diverged from what was sent: the first step that failed tells
    }
    SettleInTwoParts(customers[0]);
    SettleInTwoParts(customers[1]);

    for (const auto& [id, cents] : partners) {
        SCOPED_TRACE("partner " + std::to_string(id));
        EXPECT_EQ(store.QueryReal("SELECT cur_amt FROM companies WHERE id = ?", id).value_or(-1e18),
                  YuanOfCents(cents));
    }
    EXPECT_EQ(partners[customers[0]], 0);
    EXPECT_EQ(store.QueryReal("SELECT cur_amt FROM companies WHERE id = ?", customers[0]).value_or(-1), 0.0);
    EXPECT_EQ(store.QueryReal("SELECT cur_amt FROM companies WHERE id = ?", customers[1]).value_or(-1), 0.0);
    for (const auto& [id, cents] : accounts) {
        SCOPED_TRACE("account " + std::to_string(id));
        EXPECT_EQ(store.QueryReal("SELECT cur_amt FROM accts WHERE id = ?", id).value_or(-1e18), YuanOfCents(cents));
    }
    for (const auto& [id, qty] : stock) {
        SCOPED_TRACE("product " + std::to_string(id));
        EXPECT_DOUBLE_EQ(store.QueryReal("SELECT cur_stock FROM products WHERE id = ?", id).value_or(-1e18), qty);
    }
    int shipped = 0, returned = 0;
    for (const auto& [id, o] : orders) {
        SCOPED_TRACE("order " + std::to_string(id));
        for (const auto& [product, qty] : o.delivered) {
            EXPECT_DOUBLE_EQ(store.QueryReal("SELECT pay_mqty FROM sorderitems WHERE sorder_id = ? AND product_id = ?",
                                             id, product)
                                 .value_or(-1),
                             qty);
        }
        EXPECT_EQ(store.QueryInt("SELECT state FROM sorders WHERE id = ?", id).value_or(-1), o.Done() ? 1 : 0);
    }
    for (const BillRecord& b : bills)
        if (b.effect.order > 0)
            ++(b.tye == 1 ? shipped : returned);
    EXPECT_GT(shipped, 5) << "the run should ship from orders";
    EXPECT_GT(returned, 2) << "and return against them";
    // The stored money rows and balances hold whole cents.
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM funds WHERE in_amt <> round(in_amt * 100) / 100.0"
                             " OR out_amt <> round(out_amt * 100) / 100.0")
                  .value_or(-1),
              0);
    // The receivables and payables reports (客户欠款, 应收欠款报告) close every partner on its
    // balance: opening + added - settled, to the cent.
    for (const auto& [cmd, settled, ids] :
         {std::tuple{"rpt.rece.stat", "rece_amt", customers}, std::tuple{"rpt.paya.stat", "paya_amt", suppliers}}) {
        const Json::Value report = svc.Ok(cmd, Obj({{"from_on", "2026-03-05"}, {"to_on", "2026-03-31"}}));
        std::map<std::int64_t, double> closing;
        for (int row = 0; row < static_cast<int>(report["rows"].size()); ++row)
            closing[Cell(report, row, "company_id").asInt64()] = Cell(report, row, "init_amt").asDouble() +
                                                                 Cell(report, row, "incr_amt").asDouble() -
                                                                 Cell(report, row, settled).asDouble();
        for (const std::int64_t id : ids) {
            SCOPED_TRACE(std::string(cmd) + " partner " + std::to_string(id));
            EXPECT_NEAR(closing[id], YuanOfCents(partners[id]), 1e-6);
        }
    }
    // 资金流水 of each account from the 10th: the balance before plus the period's rows, in cents.
    for (const auto& [id, cents] : accounts) {
        SCOPED_TRACE("money rows of account " + std::to_string(id));
        const Json::Value flow = svc.Ok("fund.q", Obj({{"acct_id", Json::Int64(id)}, {"from_on", "2026-03-10"},
                                                      {"to_on", ""}}));
        std::int64_t total = CentsOf(flow["init_amt"]);
        for (int row = 0; row < static_cast<int>(flow["rows"].size()); ++row)
            total += CentsOf(Cell(flow, row, "in_amt")) - CentsOf(Cell(flow, row, "out_amt"));
        EXPECT_EQ(total, cents);
    }
    // 资金统计报告 over the whole run: the items' net is what the accounts moved, the entry and
    // transfer items hold what was sent, and each item's detail nets to its totals line.
    {
        const Json::Value period = Obj({{"tye", -1}, {"project_id", -1}, {"from_on", "2026-03-01"}, {"to_on", ""}});
        const Json::Value totals = svc.Ok("rpt.inout.stat", period);
        std::int64_t net = 0, moved = -openingCents;
        for (const auto& [id, cents] : accounts)
            moved += cents;
        std::map<std::string, std::pair<std::int64_t, std::int64_t>> byName;  // name -> in, out
        ASSERT_GT(totals["rows"].size(), 4u);
        for (int row = 0; row < static_cast<int>(totals["rows"].size()); ++row) {
            const std::int64_t in = CentsOf(Cell(totals, row, "sum_in_amt"));
            const std::int64_t out = CentsOf(Cell(totals, row, "sum_out_amt"));
            const std::int64_t item = Cell(totals, row, "project_id").asInt64();
            net += in - out;
            byName[Cell(totals, row, "project_name").asString()] = {in, out};
            if (item <= 0)
                continue;  // no item to narrow the detail to
            SCOPED_TRACE("detail of item " + std::to_string(item));
            Json::Value one = period;
            one["project_id"] = Json::Int64(item);
            const Json::Value detail = svc.Ok("rpt.inout.stat.detail", one);
            std::int64_t detailNet = 0;
            for (int r = 0; r < static_cast<int>(detail["rows"].size()); ++r)
                detailNet += CentsOf(Cell(detail, r, "in_amt")) - CentsOf(Cell(detail, r, "out_amt"));
            EXPECT_EQ(detailNet, in - out);
        }
        EXPECT_EQ(net, moved) << "the report's balance is what the accounts moved";
        EXPECT_EQ(byName["杂项收入"], std::pair(entryInCents, std::int64_t{0}));
        EXPECT_EQ(byName["杂项支出"], std::pair(std::int64_t{0}, entryOutCents));
        EXPECT_EQ(byName["资金转账转入"], std::pair(transferredCents, std::int64_t{0}));
        EXPECT_EQ(byName["资金转账转出"], std::pair(std::int64_t{0}, transferredCents));
        EXPECT_GT(byName["销售收入"].second, 0) << "sales returns pay money back under the sales item";
    }
    // 应收对账单 of each customer, over the whole run and from the 10th: the balance before
    // plus each line's added less settled is the customer's balance, to the cent.
    for (const std::int64_t id : customers) {
        for (const char* from : {"", "2026-03-10"}) {
            SCOPED_TRACE("statement of customer " + std::to_string(id) + " from '" + from + "'");
            const Json::Value statement = svc.Ok(
                "rpt.rece.stat.detail", Obj({{"company_id", Json::Int64(id)}, {"from_on", from}, {"to_on", ""}}));
            std::int64_t closing = CentsOf(statement["init_amt"]);
            for (int row = 0; row < static_cast<int>(statement["rows"].size()); ++row)
                closing += CentsOf(Cell(statement, row, "incr_amt")) - CentsOf(Cell(statement, row, "rece_amt"));
            EXPECT_EQ(closing, partners[id]);
            if (from[0] == '\0') {
                EXPECT_GT(statement["rows"].size(), 5u) << "the run should give each customer bills";
            }
        }
    }
    // 利润统计报告 by product and by partner: each row's sales is whole cents, and the rows
    // come to the net of the live sales after their discounts (returns negative); both
    // views come to the same cost.
    {
        const Json::Value period = Obj({{"from_on", "2026-03-01"}, {"to_on", ""}});
        std::map<std::string, std::pair<std::int64_t, std::int64_t>> totals;  // view -> sales, cost
        for (const char* cmd : {"rpt.profit.product.stat", "rpt.profit.company.stat"}) {
            SCOPED_TRACE(cmd);
            const Json::Value r = svc.Ok(cmd, period);
            ASSERT_GT(r["rows"].size(), 0u);
            for (int row = 0; row < static_cast<int>(r["rows"].size()); ++row) {
                const double sales = Cell(r, row, "sum_out_amt").asDouble();
                EXPECT_NEAR(sales * 100, std::round(sales * 100), 1e-6) << "row " << row << " sales " << sales;
                totals[cmd].first += CentsOf(Cell(r, row, "sum_out_amt"));
                totals[cmd].second += CentsOf(Cell(r, row, "sum_cost_amt"));
            }
            EXPECT_EQ(totals[cmd].first, books.netSalesCents);
        }
        EXPECT_EQ(totals["rpt.profit.company.stat"].second, totals["rpt.profit.product.stat"].second);
        EXPECT_GT(totals["rpt.profit.product.stat"].second, 0);
    }
    EXPECT_GT(restoredBills, 0) << "the run should restore its backup";
    // 库存统计报告 of each product over the whole period closes on its stock.
    for (const auto& [id, qty] : stock) {
        SCOPED_TRACE("stock report of product " + std::to_string(id));
        const Json::Value r =
            svc.Ok("rpt.stock.stat", Obj({{"product_id", Json::Int64(id)}, {"from_on", "2026-03-05"}, {"to_on", ""}}));
        ASSERT_EQ(r["rows"].size(), 1u);
        EXPECT_NEAR(Cell(r, 0, "init_qty").asDouble() + Cell(r, 0, "sum_in_qty").asDouble() -
                        Cell(r, 0, "sum_out_qty").asDouble(),
                    qty, 1e-9);
    }
}

// A bill discount spread over a sale's lines: 3 products at 1.00, the bill discounted to
// 2.00. The profit report sells each product for a whole number of cents and its rows
// come to the bill's 2.00 (not 3 x 0.67 = 2.01), by product and by partner alike.
TEST_F(BooksScenario, ADiscountSpreadOverLinesKeepsTheProfitReportToTheCent)
{
    Json::Value items(Json::arrayValue);
    for (int i = 0; i < 3; ++i)
        items.append(Obj({{"product_id", Json::Int64(products[i])}, {"utye", 1}, {"ratio", 0.0}, {"oprc", 1.0},
                          {"disc", 1.0}, {"prc", 1.0}, {"qty", 1.0}, {"amt", 1.0}, {"remark", ""}}));
    svc.Ok("sale.i", Obj({{"bill", Obj({{"code", ""}, {"opt_on", "2026-03-02"}, {"tye", 1}, {"bill_amt", 3.0},
                                        {"disc_amt", 2.0}, {"disc", 1.0}, {"pay_amt", 2.0}, {"remark", ""},
                                        {"company_id", Json::Int64(customers[0])}, {"acct_id", 1},
                                        {"user_id", 0}, {"sorder_id", 0}})},
                          {"items", items}}));
    const Json::Value period = Obj({{"from_on", "2026-03-01"}, {"to_on", ""}});
    for (const char* cmd : {"rpt.profit.product.stat", "rpt.profit.company.stat"}) {
        SCOPED_TRACE(cmd);
        const Json::Value r = svc.Ok(cmd, period);
        std::int64_t cents = 0;
        for (int row = 0; row < static_cast<int>(r["rows"].size()); ++row) {
            const double sales = Cell(r, row, "sum_out_amt").asDouble();
            EXPECT_NEAR(sales * 100, std::round(sales * 100), 1e-6) << "row " << row << " sales " << sales;
            cents += CentsOf(Cell(r, row, "sum_out_amt"));
        }
        EXPECT_EQ(cents, 200);
    }
}

}  // namespace
}  // namespace msbd::test
