/*
 * Fills a new service store with a repeatable set of customers, products and orders, their values
 * worked out from loop counters, and wraps the fill in a spec for the store cache. FillStore runs
 * FillPartners before FillOrders; the orders refer to customers 4 to 2,003 and products 1 to 5,000
 * by arithmetic on the same constants, without looking them up. A failed insert ends the fill and
 * comes back as false.
 */
#include "OrderListStore.h"

#include "FixtureWords.h"

#include "store/Database.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string>

namespace bench {
namespace {

constexpr int kCustomers = 2000;
constexpr int kFirstCustomer = 4; // after the built-in 零售客户, 批发客户 and 零散供应商
constexpr int kProducts = 5000;
// Changed whenever the fixture's contents change, so that a cached store of another make is made again.
constexpr const char* kFixtureMark = "order-bench 1";

constexpr std::array<const char*, 4> kRemarks = {"", "", "周五前送到", "电话联系后发货"};

// The day'th day from 2024-01-01 as "%Y-%m-%d".
std::string DayText(int day)
{
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 0;
    // mktime carries the excess days into later months, so day 60 becomes 2024-03-01 and day 730
    // becomes 2025-12-31. Noon, with the daylight-saving flag left open, keeps an hour's shift
    // from changing the date.
    tm.tm_mday = 1 + day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::mktime(&tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

bool FillPartners(msbd::Database& db)
{
    msbd::Statement company =
        db.Prepare("INSERT INTO companies(id, tye, name, pinyin, linkman, mobile, addr) VALUES(?, 1, ?, ?, ?, ?, ?)");
    bool ok = company.Valid();
    for (int c = 0; ok && c < kCustomers; ++c) {
        const Word& city = kCities[c % kCities.size()];
        const Word& trade = kShopTrades[c / kCities.size() % kShopTrades.size()];
        company.Reset();
        ok =
            company
                .BindAll(kFirstCustomer + c, Numbered(std::string(city.text) + trade.text, c + 1, 4),
                         Numbered(std::string(city.initials) + trade.initials, c + 1, 4), "张伟", Numbered("138", c, 8),
                         std::string(city.text) + "市建设路" + std::to_string(c % 300 + 1) + "号")
                .Run();
    }
    msbd::Statement product = db.Prepare(
        "INSERT INTO products(id, name, code, pinyin, unit, unit2, ratio, ptype_id, pur_prc, sale_prc, trade_prc)"
        " VALUES(?, ?, ?, ?, '瓶', '箱', 24, 2, ?, ?, ?)");
    ok = ok && product.Valid();
    for (int p = 1; ok && p <= kProducts; ++p) {
        const Word& goods = kGoods[p % kGoods.size()];
        // Prices run from 2.0 to 26.5 in steps of 0.5. FillOrders works out the same figure from
        // the product id, so both formulas must change together.
        const double price = 2.0 + p % 50 * 0.5;
        product.Reset();
        ok = product
                 .BindAll(p, Numbered(std::string(goods.text) + " ", p, 4), Numbered("69010", p, 5),
                          Numbered(goods.initials, p, 4), price * 0.6, price, price * 0.9)
                 .Run();
    }
    return ok;
}

// Orders spread evenly over 731 days, numbered per month as the service numbers them; the
// older ones mostly finished, the last weeks' mostly in execution, every tenth closed.
bool FillOrders(msbd::Database& db)
{
    msbd::Statement order = db.Prepare(
        "INSERT INTO sorders(id, opt_on, code, state, company_id, bill_amt, pay_amt, acct_id, remark, is_del,"
        " create_at, revise_at, sync_g) VALUES(?, ?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?, ?)");
    msbd::Statement line =
        db.Prepare("INSERT INTO sorderitems(sorder_id, product_id, utye, ratio, prc, qty, amt, remark, mqty, pay_mqty,"
                   " sync_g) VALUES(?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?)");
    msbd::Statement code = db.Prepare("INSERT INTO billcodes(bt, pre, yyyymm, seq) VALUES('XSDD', '', ?, ?)");
    bool ok = order.Valid() && line.Valid() && code.Valid();
    constexpr int kDays = 731;
    std::string month;
    int seq = 0;
    for (int o = 0; ok && o < kOrders; ++o) {
        const std::string day = DayText(static_cast<int>(static_cast<long long>(o) * kDays / kOrders));
        const std::string ym = day.substr(0, 4) + day.substr(5, 2);
        // Days never go back as o grows, so a month's orders are contiguous, and its billcodes row
        // can be written with the last number used once the next month starts: 4,241 for 202401.
        if (ym != month) {
            if (!month.empty()) {
                code.Reset();
                ok = code.BindAll(month, seq).Run();
            }
            month = ym;
            seq = 0;
        }
        const int id = o + 1;
        // True from order index 95,000 on. The closed state wins over it: 95,007 gets 2, while
        // 95,001 gets 1 and 95,002 gets 0.
        const bool recent = o >= kOrders * 19 / 20;
        int state = o % 5 == 0 ? 0 : 1;
        if (o % 10 == 7)
            state = 2;
        else if (recent)
            state = o % 3 == 0 ? 1 : 0;
        double total = 0;
        for (int l = 0; ok && l < kLinesPerOrder; ++l) {
            // The offsets keep an order's three products apart: o = 1 takes 8, 1675 and 3342.
            const int product = 1 + (o * 7 + l * 1667) % kProducts;
            const bool cases = (o + l) % 4 == 0;
            const double ratio = cases ? 24.0 : 1.0;
            const double prc = (2.0 + product % 50 * 0.5) * (cases ? 24.0 : 1.0);
            const double qty = 1 + (o + l) % 12;
            const double mqty = qty * ratio;
            // Finished orders are delivered in full, those in execution only by half of their
            // first line, counted in base units: o = 20 sells 9 cases there, so mqty is 216 and
            // delivered 108.
            const double delivered = state == 1 ? mqty : state == 0 && l == 0 ? mqty / 2 : 0.0;
            total += qty * prc;
            line.Reset();
            ok = line.BindAll(id, product, cases ? 2 : 1, ratio, prc, qty, qty * prc, mqty, delivered,
                              Numbered("bench-line-", o * kLinesPerOrder + l, 7))
                     .Run();
        }
        // A deposit on every fourth (its money rows are left out: the list does not read them).
        const double deposit = o % 4 == 0 ? 50.0 : 0.0;
        order.Reset();
        // Written after its lines, whose sum is bill_amt. As 37 and 2,000 share no factor, each
        // run of 2,000 orders reaches every customer once, which gives each customer 50 orders.
        ok = ok && order
                       .BindAll(id, day, Numbered("XSDD" + ym, ++seq, 4), state,
                                kFirstCustomer + static_cast<int>(static_cast<long long>(o) * 37 % kCustomers), total,
                                deposit, kRemarks[o % kRemarks.size()], day + " 09:30:00", day + " 09:30:00",
                                Numbered("bench-order-", o, 6))
                       .Run();
    }
    // The loop writes a month's row only when the next month begins, so the last month is added
    // here.
    code.Reset();
    return ok && code.BindAll(month, seq).Run();
}

bool FillStore(msbd::Database& db)
{
    return FillPartners(db) && FillOrders(db);
}

} // namespace

CachedStoreSpec OrderListStoreSpec()
{
    return {ORDER_BENCH_CACHE, "order-bench.db", kFixtureMark, FillStore};
}

} // namespace bench
