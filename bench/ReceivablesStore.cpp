#include "ReceivablesStore.h"

#include "FixtureBooks.h"
#include "FixtureDays.h"
#include "FixtureWords.h"

#include "store/Database.h"

#include <platform/CodePage.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kMonths = 3;
constexpr int kCashAccountId = 1;
constexpr int kSupplierId = 3; // the built-in 零散供应商
constexpr int kFirstCustomerId = kLedgerCustomerId + 1;
constexpr int kProducts = 50;
constexpr double kStockedQty = 20000; // more than the ledger's sales take of any product

double PriceOf(int product)
{
    return 10.0 + product % 20 * 2.5;
}

bool FillShop(msbd::Database& db)
{
    bool ok = db.Run("INSERT INTO companies(id, tye, name, pinyin, linkman, mobile, addr, grp_id, init_amt, cur_amt)"
                     " VALUES(?, 1, ?, 'njlypfb', '钱进', '13700000002', '南京市中山路8号', 1, ?, ?)",
                     kLedgerCustomerId, platform::WideToUtf8(kLedgerCustomer), kLedgerOpening, kLedgerOpening);
    msbd::Statement company =
        db.Prepare("INSERT INTO companies(id, tye, name, pinyin, linkman, mobile, addr, grp_id, init_amt, cur_amt)"
                   " VALUES(?, 1, ?, ?, '王强', ?, ?, 1, ?, ?)");
    ok = ok && company.Valid();
    for (int c = 0; ok && c < kReceivableCustomers; ++c) {
        const Word& city = kCities[c % kCities.size()];
        const Word& trade = kShopTrades[c / kCities.size() % kShopTrades.size()];
        const double balance = c % 7 == 3 ? -(5.0 + c % 50) : 20.0 + c % 997 * 1.5;
        company.Reset();
        ok = company
                 .BindAll(kFirstCustomerId + c, Numbered(std::string(city.text) + trade.text, c + 1, 6),
                          Numbered(std::string(city.initials) + trade.initials, c + 1, 6), Numbered("138", c, 8),
                          std::string(city.text) + "市人民路" + std::to_string(c % 300 + 1) + "号", balance, balance)
                 .Run();
    }
    ok = ok && AddFixtureProducts(db, kProducts, PriceOf);
    // Named and with an industry: the program does not start with its first-run wizard.
    return ok && db.Run("UPDATE sysinfo SET name = '青禾便利店', industry = '日用百货' WHERE id = 1");
}

// The stock the ledger's sales take, bought on the span's first day and paid in full.
bool StockProducts(msbd::Database& db, const std::string& day)
{
    std::vector<FixtureLine> lines;
    double total = 0.0;
    for (int p = 1; p <= kProducts; ++p) {
        lines.push_back({p, PriceOf(p) * 0.7, kStockedQty});
        total += lines.back().prc * kStockedQty;
    }
    return BookFixtureBill(db, msbd::PurchaseFamily(), kSupplierId, day, lines, total, kCashAccountId);
}

// A sale of two lines on credit to the ledger's customer, every fourth half paid into 现金.
bool BookSale(msbd::Database& db, int bill, const std::string& day)
{
    std::vector<FixtureLine> lines;
    double total = 0.0;
    for (int l = 0; l < 2; ++l) {
        const int product = 1 + (bill * 3 + l * 7) % kProducts;
        lines.push_back({product, PriceOf(product), 1.0 + (bill + l) % 6});
        total += lines.back().prc * lines.back().qty;
    }
    return BookFixtureBill(db, msbd::SalesFamily(), kLedgerCustomerId, day, lines, bill % 4 == 0 ? total / 2 : 0.0,
                           kCashAccountId, bill % 5 == 0 ? "送货上门" : "");
}

// A receipt from the ledger's customer into 现金.
bool BookReceipt(msbd::Database& db, int receipt, const std::string& day)
{
    return BookFixtureReceipt(db, kLedgerCustomerId, kCashAccountId, 1500.0 + receipt % 20 * 50.0,
                              receipt % 3 == 0 ? "月结" : "", day);
}

// Each day of the span its share of the ledger, so that the rows' ids run with their dates.
bool FillLedger(msbd::Database& db)
{
    const int days = SpanDays(kMonths);
    bool ok = StockProducts(db, DayText(SpanDay(kMonths, 0)));
    for (int d = 0; ok && d < days; ++d) {
        const std::string day = DayText(SpanDay(kMonths, d));
        const int first = static_cast<int>(static_cast<long long>(kLedgerBills) * d / days);
        const int end = static_cast<int>(static_cast<long long>(kLedgerBills) * (d + 1) / days);
        for (int b = first; ok && b < end; ++b)
            ok = b % 10 == 9 ? BookReceipt(db, b / 10, day) : BookSale(db, b, day);
    }
    return ok && !db.Failed();
}

bool FillReceivables(msbd::Database& db)
{
    return FillShop(db) && FillLedger(db);
}

bool FillProfit(msbd::Database& db)
{
    return FillSalesLines(db, true);
}

} // namespace

std::string ReceivableSpanFrom()
{
    return DayText(SpanStart(kMonths));
}

std::string ReceivableMonthFrom()
{
    return DayText(SpanStart(1));
}

std::string ReceivableSpanTo()
{
    return DayText(TodayNoon());
}

CachedStoreSpec ReceivablesStoreSpec()
{
    // The mark: the fill's version and the month its span ends in.
    return {RECEIVABLES_BENCH_CACHE, "receivables-bench.db", "receivables-bench 1 " + ThisMonthText(),
            FillReceivables};
}

CachedStoreSpec ProfitStoreSpec()
{
    return {RECEIVABLES_BENCH_CACHE, "profit-bench.db", "profit-bench 1", FillProfit};
}

} // namespace bench
