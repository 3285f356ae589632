/*
 * Builds a repeatable quarter of sales in a store: master rows first, then, if the stock ledger is
 * wanted, one purchase that stocks every product, then the sales bills. Dates, prices, quantities,
 * customers and operators all come from arithmetic on the bill, line and product numbers, so each
 * fill writes the same figures. The order matters, because bills refer to the product and customer
 * ids written first, and the ledger needs goods in before they go out. A failed step ends the fill
 * with false, and undoing the partial rows is left to the caller's transaction.
 */
#include "SalesLinesStore.h"

#include "FixtureBooks.h"
#include "FixtureWords.h"

#include "books/Books.h"
#include "books/StockLedger.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kDays = 90;                      // 2025-01-01 .. 2025-03-31
constexpr int kStockedSupplierId = 3;          // the built-in 零散供应商
// A product has 50 sales lines of at most 5 pieces, so 250 is the most that can go out.
constexpr double kOpeningQty = 300;            // more than any product sells in the quarter
constexpr const char* kStockedOn = "2024-12-31";

// Spreads the bills evenly and never goes back a day as bill rises, which the monthly numbering in
// FillSales relies on. Bill 3444 gives January 31; bill 3445 gives day 32, which mktime turns into
// February 1. The last, 9999, gives day 90, March 31.
std::string DayOf(int bill, int* yyyymm)
{
    std::tm tm{};
    tm.tm_year = 125;
    tm.tm_mday = 1 + bill * kDays / kSalesBills;
    // Noon keeps the date unchanged if mktime shifts the hour for daylight saving.
    tm.tm_hour = 12;
    std::mktime(&tm);
    *yyyymm = (tm.tm_year + 1900) * 100 + tm.tm_mon + 1;
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

// Prices run from 2.00 (product 50) to 26.50 (product 49) and repeat every 50 products.
double SalePrice(int product)
{
    return 2.0 + product % 50 * 0.5;
}

bool FillMasterData(msbd::Database& db)
{
    bool ok = db.Run("INSERT INTO users(id, usr, pwd, is_mgr) VALUES(2, '店员', '', 0), (3, '收银员', '', 0)");
    msbd::Statement product = db.Prepare(
        "INSERT INTO products(id, name, code, pinyin, unit, ptype_id, sale_prc) VALUES(?, ?, ?, ?, '个', 2, ?)");
    for (int p = 1; ok && p <= kSalesProducts; ++p) {
        product.Reset();
        ok = product.BindAll(p, Numbered("货品", p, 4), Numbered("P", p, 5), Numbered("hp", p, 5), SalePrice(p)).Run();
    }
    msbd::Statement customer = db.Prepare("INSERT INTO companies(id, tye, name, pinyin, grp_id) VALUES(?, 1, ?, ?, 1)");
    for (int c = 0; ok && c < kSalesCustomers; ++c) {
        customer.Reset();
        ok = customer.BindAll(kSalesFirstCustomerId + c, Numbered("客户", c + 1, 3), Numbered("kh", c + 1, 3)).Run();
    }
    return ok;
}

// Every product bought at 60% of its price, paid in full, through the bill writer.
bool StockEveryProduct(msbd::Database& db)
{
    std::vector<FixtureLine> lines;
    double total = 0.0;
    for (int p = 1; p <= kSalesProducts; ++p) {
        lines.push_back({p, SalePrice(p) * 0.6, kOpeningQty});
        total += lines.back().prc * kOpeningQty;
    }
    return BookFixtureBill(db, msbd::PurchaseFamily(), kStockedSupplierId, kStockedOn, lines, total, 1);
}

// A sales line kept until its bill's total is known; qty is negative on a return.
struct Line {
    int product;
    double qty, prc;
};

// Bills and lines as the bill writer stores them: a return's figures negative, main
// quantities in mqty, the amount after the bill discount in disc_amt, paid in full; with
// the ledger, each bill's lines out of stock at the share the bill discount leaves.
bool FillSales(msbd::Database& db, bool withStockLedger)
{
    msbd::Statement bill = db.Prepare(
        "INSERT INTO sales(id, opt_on, code, tye, bill_amt, disc_amt, disc, pay_amt, owe_amt, remark, company_id,"
        " acct_id, user_id) VALUES(?, ?, ?, ?, ?, ?, ?, ?, 0, '', ?, 1, ?)");
    msbd::Statement item =
        db.Prepare("INSERT INTO saleitems(sale_id, product_id, utye, ratio, oprc, disc, prc, qty, amt, mprc, mqty)"
                   " VALUES(?, ?, 1, 1, ?, 1, ?, ?, ?, ?, ?)");
    int month = 0, seq = 0;
    for (int b = 0; b < kSalesBills; ++b) {
        int yyyymm = 0;
        const std::string day = DayOf(b, &yyyymm);
        // The sequence restarts at 1 with each month, so January's last bill is number 3445 and
        // February's first is 1.
        seq = yyyymm == month ? seq + 1 : 1;
        month = yyyymm;
        const bool isReturn = b % 25 == 24;
        const double sign = isReturn ? -1.0 : 1.0;
        // Returns have b ending in 4 or 9, so none of them also gets the discount.
        const double rate = b % 10 == 3 ? 0.95 : 1.0;
        double billAmt = 0.0;
        std::vector<Line> lines;
        std::vector<std::int64_t> itemIds;
        for (int k = 0; k < kSalesLinesPerBill; ++k) {
            // 7 is prime to 2,000: every product gets 50 lines, spread over the period.
            const int product = (b * kSalesLinesPerBill + k) * 7 % kSalesProducts + 1;
            const Line l{product, sign * (1 + (b + k) % 5), SalePrice(product)};
            item.Reset();
            // Lines are written before their bill, whose amounts are their sum; the bill's id is
            // already fixed as b + 1.
            if (!item.BindAll(b + 1, l.product, l.prc, l.prc, l.qty, l.qty * l.prc, l.prc, l.qty).Run())
                return false;
            lines.push_back(l);
            // Must be read before the next insert, since the stock move refers to this line's id.
            itemIds.push_back(db.LastInsertId());
            billAmt += l.qty * l.prc;
        }
        const double discAmt = std::round(billAmt * rate * 100.0) / 100.0;
        const std::string code = "XSD" + std::to_string(yyyymm) + Numbered("", seq, 4);
        bill.Reset();
        if (!bill.BindAll(b + 1, day, code, isReturn ? 2 : 1, billAmt, discAmt, rate, discAmt,
                          kSalesFirstCustomerId + b % kSalesCustomers, 1 + b % 3)
                 .Run())
            return false;
        if (!withStockLedger)
            continue;
        std::vector<msbd::StockMove> moves;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // Billed 30.00 at 5% off, a line goes out at about 28.50. Dividing by billAmt works
            // because a bill's quantities share one sign and are never zero.
            const double amt = lines[k].qty * lines[k].prc * discAmt / billAmt;
            moves.push_back({lines[k].product, itemIds[k], lines[k].qty, amt / lines[k].qty, amt});
        }
        msbd::AddBillStock(db, msbd::kStockOut, b + 1, code, day, kSalesFirstCustomerId + b % kSalesCustomers, moves);
        if (db.Failed())
            return false;
    }
    return true;
}

} // namespace

bool FillSalesLines(msbd::Database& db, bool withStockLedger)
{
    return FillMasterData(db) && (!withStockLedger || StockEveryProduct(db)) && FillSales(db, withStockLedger) &&
           !db.Failed();
}

} // namespace bench
