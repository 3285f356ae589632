// The stock ledger and its moving weighted average cost: the books functions on a store
// of their own, then the stock reports and recalculation against a real msbd.
#include "MsbdHarness.h"

#include "books/Books.h"
#include "books/StockLedger.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace msbd {
namespace {

// Comparisons of quantities, prices and amounts allow this absolute difference, since averages
// such as 58 / 6 have no exact binary form. MatchesFullRecalculation compares the stored values
// before and after with a tighter 1e-9.
constexpr double kNear = 1e-6;

// Builds the path from the prefix, the suite and the test name, so two tests never share a store
// file. It must be called while a test is running: outside one, current_test_info() is null and is
// dereferenced here.
std::string TempStore(const char* prefix)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return (std::filesystem::temp_directory_path() /
            (std::string(prefix) + "-" + info->test_suite_name() + "-" + info->name() + ".db"))
        .string();
}

// Day n of a month, as bills date themselves.
std::string Day(int n)
{
    // The text takes ten characters and a terminator. The two-digit day matters because the ledger
    // is ordered by this text: unpadded, day 10 would sort before day 2.
    char text[16];
    std::snprintf(text, sizeof text, "2026-03-%02d", n);
    return text;
}

// A product with its opening stock written as the product card writes it.
void AddProduct(Database& db, std::int64_t id, double qty, double prc)
{
    // Sets the current stock directly; the ledger row below must agree with it. The product name
    // is unique through its id.
    db.Run("INSERT INTO products(id, name, cur_stock) VALUES(?, ?, ?)", id, "货品" + std::to_string(id), qty);
    // Without opening stock no row is written, so the product starts with an empty ledger.
    // Otherwise the row is dated 1970 with seq 0 to stand before all bills, and is marked as
    // calculated. For 10 at 4 it holds an incoming amount of 40 and a balance of 10 worth 40.
    if (qty != 0)
        db.Run("INSERT INTO stocks(seq, opt_on, tye, product_id, in_qty, in_prc, in_amt, cost_prc, cost_amt, last_qty,"
               " last_prc, last_amt, is_calc) VALUES(0, '1970-01-01', 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
               id, qty, prc, qty * prc, prc, qty * prc, qty, prc, qty * prc);
}

// One line of a purchase (kStockIn) or sale (kStockOut); a return has a negative quantity.
void Book(Database& db, int tye, std::int64_t bill, const std::string& date, std::int64_t product, double qty,
          double prc)
{
    // Party 0 stands for no company, and the amount is always quantity times price, so a return of
    // -4 at 6 is booked as -24.
    AddBillStock(db, tye, bill, "B" + std::to_string(bill), date, 0, {{product, bill * 10, qty, prc, qty * prc}});
}

// The calculated part of a ledger row: what the line cost, then the quantity, price and amount
// standing after it. The order of the fields is relied on by the brace lists in RowOf and in the
// scenario table.
struct Costed {
    double costPrc = 0, costAmt = 0, lastQty = 0, lastPrc = 0, lastAmt = 0;
};

// Reads the first row of a bill without regard to product, which is enough because the scenarios
// book one line per bill and give each product its own range of bill numbers.
Costed RowOf(Database& db, int tye, std::int64_t bill)
{
    Statement st = db.Prepare(
        "SELECT cost_prc, cost_amt, last_qty, last_prc, last_amt FROM stocks WHERE tye = ? AND bill_id = ?");
    st.BindAll(tye, bill);
    // NaN is not near any number, so a missing row fails the EXPECT_NEAR checks instead of passing
    // as a row of zeros.
    if (!st.Step())
        return {NAN, NAN, NAN, NAN, NAN};
    return {st.Real(0), st.Real(1), st.Real(2), st.Real(3), st.Real(4)};
}

// Reads the stock kept on the product card, not the ledger, so the tests can check that the two
// agree. A missing product gives NaN, which fails the comparisons.
double CurStock(Database& db, std::int64_t product)
{
    return db.QueryReal("SELECT cur_stock FROM products WHERE id = ?", product).value_or(NAN);
}

// Gives each test a freshly migrated store of its own and calls the ledger functions on it
// directly, with no service running.
class StockCostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = TempStore("stockcost");
        // A run that was cut short may have left its file behind; its rows would mix with those of
        // this test.
        std::filesystem::remove(path);
        ASSERT_TRUE(db.Open(path));
        std::string error;
        ASSERT_TRUE(MigrateStore(db, &error)) << error;
    }
    void TearDown() override
    {
        // Closing comes first because an open file cannot be deleted on every platform. SQLite may
        // keep "-wal" and "-shm" files beside the store, so these go too; removing a file that
        // does not exist is no error.
        db.Close();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path + suffix);
    }
    std::string path;
    Database db;
};

// One step of a scenario. Bill numbers are local to the scenario and are shifted by the test
// before booking. Remove uses the bill number alone, so its day, quantity and price are left at 0.
struct Op {
    enum Kind { Buy, Sell, Remove } kind;
    std::int64_t bill;
    int day;
    double qty;
    double prc;
};

// The row expected for one bill once all steps are done, not right after the bill was booked. Its
// type and local bill number find the row.
struct Expect {
    int tye;
    std::int64_t bill;
    Costed row;  // costPrc is checked for sales only
};

// Opening stock, the steps in booking order, the rows to check afterwards and the final current
// stock. An empty list of rows leaves the current stock and the calculated marks to be checked.
struct Scenario {
    const char* name;
    double openQty, openPrc;
    std::vector<Op> ops;
    std::vector<Expect> rows;
    double curStock;
};

// Runs each scenario on a new product in the same store, so that one scenario's ledger cannot
// affect another's costs, then compares the finished rows with the table.
TEST_F(StockCostTest, LedgerScenariosCostAtTheMovingAverage)
{
    // The sale of 3 takes the stock from 1 to -2 and waits for its price. The purchase ends the
    // stretch: (8 + 50) / 6 = 9.67. The sale then costs 29, leaving 8 - 29 = -21, and adding 50
    // gives 29, which is 3 at 9.67.
    const double blend1 = 58.0 / 6.0;    // 1 at 8 before the stretch, 5 bought at 10
    // The first purchase lifts -10 only to -5, so the stretch goes on and both purchases share one
    // price: (50 + 120) / 15 = 11.33. Between them the balance is 50 - 113.33 = -63.33, which is
    // not -5 times the price, because the rest of the value arrives with the second purchase.
    const double blend2 = 170.0 / 15.0;  // 5 at 10 and 10 at 12 bought while short
    // The row values read cost price, cost amount, then quantity, price and amount after the line.
    // In the first scenario 10 at 5 and 10 at 7 make 20 worth 120, so the price is 6; selling 5
    // costs 30 and leaves 15 worth 90. In the purchase return, 50 - 24 leaves 26 over 6 pieces. In
    // the sale return, -2 at the running price 4 costs -8, so the balance rises from 20 to 28.
    // Selling prices never enter the cost.
    const Scenario scenarios[] = {
        {"two purchases then a sale: the average",
         0, 0,
         {{Op::Buy, 1, 1, 10, 5}, {Op::Buy, 2, 2, 10, 7}, {Op::Sell, 3, 3, 5, 10}},
         {{kStockIn, 2, {0, 0, 20, 6, 120}}, {kStockOut, 3, {6, 30, 15, 6, 90}}},
         15},
        {"sale into negative stock, then a purchase: costed at that purchase",
         0, 0,
         {{Op::Sell, 1, 1, 2, 15}, {Op::Buy, 2, 2, 5, 10}},
         {{kStockOut, 1, {10, 20, -2, 10, -20}}, {kStockIn, 2, {0, 0, 3, 10, 30}}},
         3},
        {"the stock before a stretch blends with the purchase that ends it",
         1, 8,
         {{Op::Sell, 1, 1, 3, 15}, {Op::Buy, 2, 2, 5, 10}},
         {{kStockOut, 1, {blend1, 3 * blend1, -2, blend1, 8 - 3 * blend1}}, {kStockIn, 2, {0, 0, 3, blend1, 3 * blend1}}},
         3},
        {"two purchases while short blend into one price",
         0, 0,
         {{Op::Sell, 1, 1, 10, 15}, {Op::Buy, 2, 2, 5, 10}, {Op::Buy, 3, 3, 10, 12}},
         {{kStockOut, 1, {blend2, 10 * blend2, -10, blend2, -10 * blend2}},
          {kStockIn, 2, {0, 0, -5, blend2, 50 - 10 * blend2}},
          {kStockIn, 3, {0, 0, 5, blend2, 5 * blend2}}},
         5},
        {"a purchase return leaves at its own price",
         0, 0,
         {{Op::Buy, 1, 1, 10, 5}, {Op::Buy, 2, 2, -4, 6}, {Op::Sell, 3, 3, 3, 9}},
         {{kStockIn, 2, {0, 0, 6, 26.0 / 6, 26}}, {kStockOut, 3, {26.0 / 6, 13, 3, 26.0 / 6, 13}}},
         3},
        {"a sale return comes back at the running price",
         10, 4,
         {{Op::Sell, 1, 1, 5, 9}, {Op::Sell, 2, 2, -2, 9}},
         {{kStockOut, 1, {4, 20, 5, 4, 20}}, {kStockOut, 2, {4, -8, 7, 4, 28}}},
         7},
        {"a bill dated before the others is costed in its place",
         0, 0,
         {{Op::Buy, 1, 1, 10, 5}, {Op::Sell, 2, 5, 4, 9}, {Op::Buy, 3, 3, 10, 8}},
         {{kStockIn, 3, {0, 0, 20, 6.5, 130}}, {kStockOut, 2, {6.5, 26, 16, 6.5, 104}}},
         16},
        {"removing a bill recomputes what follows it",
         0, 0,
         {{Op::Buy, 1, 1, 10, 5}, {Op::Buy, 2, 2, 10, 8}, {Op::Sell, 3, 3, 4, 9}, {Op::Remove, 2, 0, 0, 0}},
         {{kStockOut, 3, {5, 20, 6, 5, 30}}},
         6},
        {"stock run down to zero keeps its price; a trailing shortage goes out at it",
         0, 0,
         {{Op::Buy, 1, 1, 4, 5}, {Op::Sell, 2, 2, 4, 9}, {Op::Sell, 3, 3, 1, 9}},
         {{kStockOut, 2, {5, 20, 0, 5, 0}}, {kStockOut, 3, {5, 5, -1, 5, -5}}},
         -1},
        {"on one day the lines stand in booking order: a later purchase does not re-cost a sale",
         0, 0,
         {{Op::Buy, 1, 1, 5, 4}, {Op::Sell, 2, 2, 3, 15}, {Op::Buy, 3, 2, 5, 10}},
         {{kStockOut, 2, {4, 12, 2, 4, 8}}, {kStockIn, 3, {0, 0, 7, 58.0 / 7, 58}}},
         7},
        {"removing the only bill leaves the opening stock",
         3, 2,
         {{Op::Sell, 1, 1, 2, 9}, {Op::Remove, 1, 0, 0, 0}},
         {},
         3},
    };
    std::int64_t product = 0;
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        ++product;
        AddProduct(db, product, s.openQty, s.openPrc);
        std::vector<std::pair<int, std::int64_t>> kinds;  // bill -> tye, for removal
        for (const Op& op : s.ops) {
            // Keeps bill numbers apart between products: bill 3 of product 2 becomes 203. Local
            // numbers must stay below 100, or the ranges would overlap.
            const std::int64_t bill = product * 100 + op.bill;
            switch (op.kind) {
            case Op::Buy:
                Book(db, kStockIn, bill, Day(op.day), product, op.qty, op.prc);
                kinds.push_back({kStockIn, bill});
                break;
            case Op::Sell:
                Book(db, kStockOut, bill, Day(op.day), product, op.qty, op.prc);
                kinds.push_back({kStockOut, bill});
                break;
            case Op::Remove:
                // A removal needs the type as well as the number, and the step names only the
                // number, so the type is looked up among the bills booked before.
                for (const auto& [tye, b] : kinds)
                    if (b == bill)
                        RemoveBillStock(db, tye, bill);
                break;
            }
            // Checked after each step, so an error is reported at the step that caused it and not
            // as a wrong number at the end.
            ASSERT_FALSE(db.Failed()) << db.Error();
        }
        for (const Expect& e : s.rows) {
            SCOPED_TRACE("bill " + std::to_string(e.bill));
            const Costed got = RowOf(db, e.tye, product * 100 + e.bill);
            // For purchases the table holds 0 as a placeholder in this field; comparing it would
            // test nothing meant.
            if (e.tye == kStockOut) {
                EXPECT_NEAR(got.costPrc, e.row.costPrc, kNear);
            }
            EXPECT_NEAR(got.costAmt, e.row.costAmt, kNear);
            EXPECT_NEAR(got.lastQty, e.row.lastQty, kNear);
            EXPECT_NEAR(got.lastPrc, e.row.lastPrc, kNear);
            EXPECT_NEAR(got.lastAmt, e.row.lastAmt, kNear);
        }
        EXPECT_NEAR(CurStock(db, product), s.curStock, kNear);
        // No row may be left waiting for its cost, not even a shortage that no purchase has ended.
        // The fallback of -1 keeps a failed query from looking like a count of zero.
        EXPECT_EQ(db.QueryInt("SELECT count(*) FROM stocks WHERE product_id = ? AND is_calc <> 1", product).value_or(-1),
                  0);
    }
}

// A ledger row as stored, with its id for messages and its seq so that the numbering is compared
// along with the values.
struct Snapshot {
    std::int64_t id, seq;
    double costPrc, costAmt, lastQty, lastPrc, lastAmt;
};

// Sorts by date, creation time and id instead of seq, so the stored numbering can be checked
// against an order that does not depend on it.
std::vector<Snapshot> Ledger(Database& db, std::int64_t product)
{
    std::vector<Snapshot> rows;
    Statement st = db.Prepare(
        "SELECT id, seq, cost_prc, cost_amt, last_qty, last_prc, last_amt FROM stocks WHERE product_id = ?"
        " ORDER BY opt_on, create_at, id");
    st.BindAll(product);
    while (st.Step())
        rows.push_back({st.Int(0), st.Int(1), st.Real(2), st.Real(3), st.Real(4), st.Real(5), st.Real(6)});
    return rows;
}

// The ledger as it stands equals what a full recalculation makes of it, rows numbered
// 1, 3, 5 ..., each row's value following from the one before (what reports add up), and
// the current stock is the last row's.
::testing::AssertionResult MatchesFullRecalculation(Database& db, std::int64_t product)
{
    // Must be read before the recalculation, which rewrites the rows in place. In a loop of
    // bookings this also means that the next bill starts from the recalculated ledger.
    const std::vector<Snapshot> before = Ledger(db, product);
    RecalculateProduct(db, product);
    if (db.Failed())
        return ::testing::AssertionFailure() << db.Error();
    const std::vector<Snapshot> after = Ledger(db, product);
    // The loop below indexes both lists by the same position, so their lengths must match first.
    if (before.size() != after.size())
        return ::testing::AssertionFailure() << "row count " << before.size() << " vs " << after.size();
    // Written as a negated "within the limit" so that NaN on either side counts as a difference; a
    // plain "greater than" would be false for NaN and let it through.
    auto differ = [](double a, double b) { return !(std::fabs(a - b) <= 1e-9); };
    for (std::size_t i = 0; i < after.size(); ++i) {
        const Snapshot& b = before[i];
        const Snapshot& a = after[i];
        // Row 0 must have seq 1, row 1 seq 3, row 2 seq 5, both before and after, so a booking has
        // to leave the same numbering as a recalculation does.
        if (a.seq != static_cast<std::int64_t>(2 * i + 1) || b.seq != a.seq || differ(b.costAmt, a.costAmt)
            || differ(b.costPrc, a.costPrc) || differ(b.lastQty, a.lastQty) || differ(b.lastPrc, a.lastPrc)
            || differ(b.lastAmt, a.lastAmt))
            return ::testing::AssertionFailure()
                   << "row " << i << " (id " << a.id << "): seq " << b.seq << "/" << a.seq << " cost " << b.costAmt
                   << "/" << a.costAmt << " last " << b.lastQty << "," << b.lastPrc << "," << b.lastAmt << " / "
                   << a.lastQty << "," << a.lastPrc << "," << a.lastAmt;
        // The first row has none before it. For the others the amount must carry on: after a
        // balance of 40, a sale costing 16 must leave 40 + 0 - 16 = 24. This also holds inside a
        // shortage, where quantity times price would not match.
        if (i > 0) {
            const double in = db.QueryReal("SELECT in_amt FROM stocks WHERE id = ?", a.id).value_or(NAN);
            if (std::fabs(a.lastAmt - (after[i - 1].lastAmt + in - a.costAmt)) > 1e-6)
                return ::testing::AssertionFailure() << "row " << i << " does not follow from the one before";
        }
    }
    // A product whose ledger is empty must have a current stock of 0. The stock is read after the
    // recalculation, so it is the figure the recalculation left.
    const double stock = after.empty() ? 0.0 : after.back().lastQty;
    if (differ(CurStock(db, product), stock))
        return ::testing::AssertionFailure() << "cur_stock " << CurStock(db, product) << " vs " << stock;
    return ::testing::AssertionSuccess();
}

// Bills at mostly rising dates with now and then one dated back, returns, shortages and
// removals: after every change, whatever path it took, a full recalculation finds
// nothing to change.
TEST_F(StockCostTest, IncrementalPathsGiveTheFullRecalculation)
{
    // The transaction is never committed; the store is thrown away in TearDown.
    ASSERT_TRUE(db.Exec("BEGIN"));  // one transaction: the store need not reach the disk each step
    AddProduct(db, 1, 5, 3);
    AddProduct(db, 2, 0, 0);
    // The fixed seed lets a failing step be met again on a rerun. Every draw moves the state on,
    // so adding or dropping one changes all bills after it.
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t n) {
        // Unsigned arithmetic wraps at 32 bits by definition. The upper 16 bits are used because
        // the low bits of such a generator repeat in short cycles. The argument must not be 0.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    std::vector<std::pair<int, std::int64_t>> bills;
    int day = 1;
    int shortages = 0;
    for (std::int64_t bill = 1; bill <= 240; ++bill) {
        SCOPED_TRACE("step " + std::to_string(bill));
        // About one step in twenty removes a bill chosen from those still booked. The check for an
        // empty list also keeps next() from dividing by zero.
        if (next(20) == 0 && !bills.empty()) {
            const std::size_t at = next(static_cast<std::uint32_t>(bills.size()));
            RemoveBillStock(db, bills[at].first, bills[at].second);
            // A removed bill leaves the list, so it is not chosen a second time.
            bills.erase(bills.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            // The day moves on in about a quarter of the bookings and stops at 28, so many bills
            // share a date and the order within a day is exercised too.
            if (next(4) == 0)
                day = std::min(28, day + 1);
            // About one bill in eight gets a date drawn from 1 up to the current day, which can
            // place it before rows already costed.
            const int date = next(8) == 0 ? 1 + static_cast<int>(next(static_cast<std::uint32_t>(day))) : day;
            const int tye = next(2) == 0 ? kStockIn : kStockOut;
            // From 1 to 9 pieces, and negative about one time in seven, which makes it a return of
            // its kind.
            const double qty = (1.0 + next(9)) * (next(7) == 0 ? -1.0 : 1.0);
            const double prc = 2.0 + next(50) / 10.0;
            std::vector<StockMove> moves;
            // Each product is on the bill about two times in three. A bill can thus carry both,
            // one or neither; one without lines is still booked and can be removed later, and
            // neither act may raise an error.
            for (std::int64_t product : {std::int64_t(1), std::int64_t(2)})
                if (next(3) != 0)
                    moves.push_back({product, bill * 10 + product, qty, prc, qty * prc});
            AddBillStock(db, tye, bill, "B" + std::to_string(bill), Day(date), 0, moves);
            bills.push_back({tye, bill});
        }
        ASSERT_FALSE(db.Failed()) << db.Error();
        for (std::int64_t product : {std::int64_t(1), std::int64_t(2)}) {
            ASSERT_TRUE(MatchesFullRecalculation(db, product)) << "product " << product;
            // Counts products below zero after each step, so one step can add two.
            shortages += CurStock(db, product) < 0 ? 1 : 0;
        }
    }
    // If the generator or its ranges change so that stock rarely falls below zero, this fails, as
    // the shortage paths would then hardly be tested.
    EXPECT_GT(shortages, 20) << "the sequence should run short now and then";
}

// Tries an opening row passed off as a bill, a quantity that is not a number, and product 0, each
// with the other values valid so that one cause is tested at a time.
TEST_F(StockCostTest, BadMovesAreRefusedAndNothingIsWritten)
{
    AddProduct(db, 1, 0, 0);
    AddBillStock(db, kStockOpening, 1, "X", Day(1), 0, {{1, 1, 1, 1, 1}});
    EXPECT_TRUE(db.Failed());
    // Without clearing, the next check for an error could be met by this one.
    db.ClearError();
    AddBillStock(db, kStockIn, 1, "X", Day(1), 0, {{1, 1, NAN, 1, 1}});
    EXPECT_TRUE(db.Failed());
    db.ClearError();
    AddBillStock(db, kStockIn, 1, "X", Day(1), 0, {{0, 1, 1, 1, 1}});
    EXPECT_TRUE(db.Failed());
    db.ClearError();
    // The product was added without opening stock and so has no row of its own; any row counted
    // here would come from a refused bill.
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM stocks").value_or(-1), 0);
    // A product without a ledger gives false, but it is not an error: the database must not be
    // marked as failed.
    EXPECT_FALSE(RecalculateProduct(db, 1)) << "no ledger";
    EXPECT_FALSE(db.Failed());
}

}  // namespace

namespace test {
namespace {

// The stock reports against a real msbd; bills are booked through the ledger functions on
// a second connection to the store, as the bill commands book them.
class StockReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no command is sent to a
        // service that did not start.
        ASSERT_TRUE(svc.Running());
        svc.Login();
        cup = AddProduct("水杯", "C01", 10, 4, 5, 0);   // 10 at 4, warn over 5
        pen = AddProduct("钢笔", "P01", 0, 0, 0, 3);     // warn under 3
        ink = AddProduct("墨水", "I01", 2, 1, 0, 0);     // no limits
        supplier = svc.Ok("company.i", Obj({{"name", "一号供应商"}, {"tye", 2}}))["id"].asInt64();
    }

    // Creates the product through the service, so that its opening stock is entered by the same
    // command a user's would be, and returns the id from the reply.
    std::int64_t AddProduct(const char* name, const char* code, double stock, double prc, double maxStock,
                            double minStock)
    {
        return svc.Ok("product.i", Obj({{"name", name}, {"code", code}, {"unit", "个"}, {"cur_stock", stock},
                                        {"pur_prc", prc}, {"max_stock", maxStock}, {"min_stock", minStock}}))["id"]
            .asInt64();
    }

    // Books one line on a short-lived connection and commits it, so the service can see it in its
    // next request. The ASSERT macros need a void function, and a failure here returns from Book
    // without ending the test that called it.
    void Book(int tye, std::int64_t bill, const std::string& date, std::int64_t product, double qty, double prc)
    {
        Database db;
        ASSERT_TRUE(db.Open(svc.StoreFile()));
        // Takes the write lock at the start, since the service uses the same store, instead of
        // finding out in the middle of the booking that another connection is writing.
        ASSERT_TRUE(db.Exec("BEGIN IMMEDIATE"));
        AddBillStock(db, tye, bill, "B" + std::to_string(bill), date, tye == kStockIn ? supplier : 0,
                     {{product, bill, qty, prc, qty * prc}});
        // Stands before the commit, so a bill that met an error is not committed.
        ASSERT_FALSE(db.Failed()) << db.Error();
        ASSERT_TRUE(db.Exec("COMMIT"));
    }

    // Asks the service instead of reading the file, so the test sees the current stock as a client
    // would.
    double Stock(std::int64_t product)
    {
        return svc.Ok("rec.r", Obj({{"tbl", "products"}, {"id", Json::Int64(product)}, {"flds", "cur_stock"}}))
            ["cur_stock"].asDouble();
    }

    MsbdHarness svc;
    std::int64_t cup = 0, pen = 0, ink = 0, supplier = 0;
};

// Finds a product's row wherever the report puts it, so the tests do not depend on the order of
// products. Gives -1 when there is none; check this before using it as a row number.
int RowOfProduct(const Json::Value& reply, std::int64_t product)
{
    for (Json::ArrayIndex r = 0; r < reply["rows"].size(); ++r)
        if (Cell(reply, static_cast<int>(r), "product_id").asInt64() == product)
            return static_cast<int>(r);
    return -1;
}

TEST_F(StockReportTest, StatisticsOpenWithThePeriodBeforeAndCloseOnTheCurrentStock)
{
    Book(kStockOut, 1, "2026-02-10", cup, 4, 9);   // 6 left at 4
    Book(kStockIn, 2, "2026-03-02", cup, 6, 6);    // 12 at 5
    Book(kStockOut, 3, "2026-03-05", cup, 3, 9);   // costs 15
    Book(kStockOut, 4, "2026-03-06", pen, 2, 9);   // into shortage

    // An empty date leaves that end open. For March the opening is what February left, 10 - 4 = 6
    // worth 24; 6 come in for 36 and 3 go out at (24 + 36) / 12 = 5, costing 15. Over everything
    // the opening stock itself is the opening, and issues cost 16 + 15 = 31. After everything 9
    // are left, worth 45.
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        double initQty, initAmt, inQty, inAmt, outQty, outAmt;
    } cases[] = {
        {"March", "2026-03-01", "2026-03-31", 6, 24, 6, 36, 3, 15},
        {"everything", "", "", 10, 40, 6, 36, 7, 31},
        {"up to February", "", "2026-02-28", 10, 40, 0, 0, 4, 16},
        {"after everything", "2026-04-01", "", 9, 45, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json::Value r = svc.Ok("rpt.stock.stat", Obj({{"from_on", c.from}, {"to_on", c.to}}));
        const int row = RowOfProduct(r, cup);
        ASSERT_GE(row, 0);
        EXPECT_EQ(Cell(r, row, "product_code").asString(), "C01");
        EXPECT_EQ(Cell(r, row, "product_name").asString(), "水杯");
        EXPECT_EQ(Cell(r, row, "product_unit").asString(), "个");
        EXPECT_NEAR(Cell(r, row, "init_qty").asDouble(), c.initQty, kNear);
        EXPECT_NEAR(Cell(r, row, "init_amt").asDouble(), c.initAmt, kNear);
        EXPECT_NEAR(Cell(r, row, "sum_in_qty").asDouble(), c.inQty, kNear);
        EXPECT_NEAR(Cell(r, row, "sum_in_amt").asDouble(), c.inAmt, kNear);
        EXPECT_NEAR(Cell(r, row, "sum_out_qty").asDouble(), c.outQty, kNear);
        EXPECT_NEAR(Cell(r, row, "sum_out_amt").asDouble(), c.outAmt, kNear) << "issues at cost";
    }

    // Through today the closing stock is every product's current stock.
    const Json::Value all = svc.Ok("rpt.stock.stat", Obj({{"from_on", "2026-03-01"}, {"to_on", ""}}));
    // All three products are listed, including the ink, which has no movement in the period.
    ASSERT_EQ(all["rows"].size(), 3u);
    for (Json::ArrayIndex r = 0; r < all["rows"].size(); ++r) {
        const int row = static_cast<int>(r);
        // The report gives no closing figure here, so it is worked out from opening, receipts and
        // issues: for the cup 6 + 6 - 3 = 9.
        const double closing = Cell(all, row, "init_qty").asDouble() + Cell(all, row, "sum_in_qty").asDouble()
                               - Cell(all, row, "sum_out_qty").asDouble();
        EXPECT_NEAR(closing, Stock(Cell(all, row, "product_id").asInt64()), kNear);
    }
    EXPECT_NEAR(Stock(pen), -2, kNear);
    EXPECT_EQ(svc.Refusal("rpt.stock.stat", Obj({{"from_on", "三月"}, {"to_on", ""}})), "日期格式不正确：三月");

    // The search text "p0" must find code P01, so it matches part of the code and ignores case. A
    // category without products gives an empty list, not a refusal.
    struct Filter {
        const char* name;
        Json::Value fields;
        std::vector<std::int64_t> products;
    } filters[] = {
        {"by product", Obj({{"product_id", Json::Int64(ink)}}), {ink}},
        {"by search text on the code", Obj({{"strcmp", "p0"}}), {pen}},
        {"by a category without products", Obj({{"ptype_id", 1000}}), {}},
        {"the root category lists all", Obj({{"ptype_id", 1}}), {cup, pen, ink}},
    };
    for (Filter& f : filters) {
        SCOPED_TRACE(f.name);
        f.fields["from_on"] = "";
        f.fields["to_on"] = "";
        const Json::Value r = svc.Ok("rpt.stock.stat", f.fields);
        ASSERT_EQ(r["rows"].size(), f.products.size());
        for (std::int64_t p : f.products)
            EXPECT_GE(RowOfProduct(r, p), 0) << p;
    }
}

// Bills saved by the bill commands book the ledger the reports read: the purchase at its
// price after the bill discount, the sale at cost, and a deleted sale is gone again.
TEST_F(StockReportTest, BillsOfTheServiceReachTheReports)
{
    // Builds a bill with one line. The discount argument is the amount left after the discount,
    // not the amount taken off: 54 on 10 at 6 gives a rate of 54 / 60 = 0.9. The line keeps the
    // full price of 6, so the ledger's price of 5.4 has to come from the bill's head.
    auto bill = [&](bool sale, std::int64_t company, double qty, double prc, double disc) {
        Json::Value head = Obj({{"code", ""}, {"opt_on", "2026-03-02"}, {"tye", 1}, {"bill_amt", qty * prc},
                                {"disc_amt", disc}, {"disc", disc / (qty * prc)}, {"pay_amt", sale ? disc : 0.0},
                                {"remark", ""}, {"company_id", Json::Int64(company)}, {"acct_id", 1}});
        if (sale) {
            head["user_id"] = 1;
            head["sorder_id"] = 0;
        }
        Json::Value items(Json::arrayValue);
        items.append(Obj({{"product_id", Json::Int64(cup)}, {"utye", 1}, {"ratio", 0.0}, {"oprc", prc}, {"disc", 1.0},
                          {"prc", prc}, {"qty", qty}, {"amt", qty * prc}, {"remark", ""}}));
        return Obj({{"bill", head}, {"items", items}});
    };
    const Json::Value bought = svc.Call("pur.i", bill(false, supplier, 10, 6, 54));
    ASSERT_EQ(bought["rst"].asInt(), 1) << bought.toStyledString();
    const std::int64_t sold = svc.Ok("sale.i", bill(true, 1, 5, 9, 45))["id"].asInt64();

    // Opening plus receipts minus issues over the whole ledger. Row 0 can be read directly because
    // the request names one product.
    auto closing = [&] {
        const Json::Value r = svc.Ok("rpt.stock.stat", Obj({{"product_id", Json::Int64(cup)}, {"from_on", ""}, {"to_on", ""}}));
        return Cell(r, 0, "init_qty").asDouble() + Cell(r, 0, "sum_in_qty").asDouble()
               - Cell(r, 0, "sum_out_qty").asDouble();
    };
    // The opening 10 and the purchase of 10, less the 5 sold. The current stock must say the same.
    EXPECT_NEAR(closing(), 15, kNear);
    EXPECT_NEAR(Stock(cup), 15, kNear);
    Json::Value r = svc.Ok("rpt.stock.stat.detail", Obj({{"product_id", Json::Int64(cup)}, {"from_on", ""}, {"to_on", ""}}));
    ASSERT_EQ(r["rows"].size(), 2u);
    EXPECT_NEAR(Cell(r, 0, "in_prc").asDouble(), 5.4, kNear) << "the bill discount is in the price";
    EXPECT_NEAR(Cell(r, 1, "cost_amt").asDouble(), 5 * 4.7, kNear) << "(40 + 54) / 20 a piece";

    // Deleting the sale must give back its 5 pieces in both the report and the current stock, and
    // leave the purchase as the one movement listed.
    svc.Ok("sale.d", Obj({{"id", Json::Int64(sold)}}));
    EXPECT_NEAR(closing(), 20, kNear);
    EXPECT_NEAR(Stock(cup), 20, kNear);
    r = svc.Ok("rpt.stock.stat.detail", Obj({{"product_id", Json::Int64(cup)}, {"from_on", ""}, {"to_on", ""}}));
    EXPECT_EQ(r["rows"].size(), 1u);
}

// Checks one product's movements: the balance before the period comes in the head of the reply,
// and the rows follow by date, each with the balance after it.
TEST_F(StockReportTest, DetailListsThePeriodsRowsAfterItsOpening)
{
    Book(kStockOut, 1, "2026-02-10", cup, 4, 9);
    Book(kStockIn, 2, "2026-03-02", cup, 6, 6);
    Book(kStockOut, 3, "2026-03-05", cup, 3, 9);

    const Json::Value r = svc.Ok("rpt.stock.stat.detail",
                                 Obj({{"product_id", Json::Int64(cup)}, {"from_on", "2026-03-01"}, {"to_on", "2026-03-31"}}));
    EXPECT_NEAR(r["init_qty"].asDouble(), 6, kNear);
    EXPECT_NEAR(r["init_prc"].asDouble(), 4, kNear);
    EXPECT_NEAR(r["init_amt"].asDouble(), 24, kNear);
    ASSERT_EQ(r["rows"].size(), 2u);
    EXPECT_EQ(Cell(r, 0, "opt_on").asString(), "2026-03-02");
    EXPECT_EQ(Cell(r, 0, "company_name").asString(), "一号供应商");
    EXPECT_EQ(Cell(r, 0, "tye").asInt(), kStockIn);
    EXPECT_NEAR(Cell(r, 0, "in_qty").asDouble(), 6, kNear);
    EXPECT_NEAR(Cell(r, 0, "in_prc").asDouble(), 6, kNear);
    EXPECT_NEAR(Cell(r, 0, "in_amt").asDouble(), 36, kNear);
    EXPECT_NEAR(Cell(r, 0, "last_prc").asDouble(), 5, kNear);
    EXPECT_EQ(Cell(r, 1, "tye").asInt(), kStockOut);
    EXPECT_NEAR(Cell(r, 1, "out_qty").asDouble(), 3, kNear);
    EXPECT_NEAR(Cell(r, 1, "cost_prc").asDouble(), 5, kNear);
    EXPECT_NEAR(Cell(r, 1, "cost_amt").asDouble(), 15, kNear);
    EXPECT_NEAR(Cell(r, 1, "last_qty").asDouble(), 9, kNear);
    EXPECT_NEAR(Cell(r, 1, "last_amt").asDouble(), 45, kNear);

    const Json::Value whole =
        svc.Ok("rpt.stock.stat.detail", Obj({{"product_id", Json::Int64(cup)}, {"from_on", ""}, {"to_on", ""}}));
    EXPECT_NEAR(whole["init_qty"].asDouble(), 10, kNear) << "the opening row is the opening, not a movement";
    EXPECT_EQ(whole["rows"].size(), 3u);

    // Without a product the reply is an empty list with an opening of 0, not a refusal.
    const Json::Value none = svc.Ok("rpt.stock.stat.detail", Obj({{"from_on", ""}, {"to_on", ""}}));
    EXPECT_EQ(none["init_qty"].asDouble(), 0);
    EXPECT_TRUE(none["rows"].empty());
}

// The cup's 10 exceeds its limit of 5 and the pen's -1 is below its 3, so each kind of alarm has
// one product. The ink's limits of 0 mean no limit, so its 2 pieces raise nothing at first.
TEST_F(StockReportTest, AlarmKindsAndPriceSearch)
{
    Book(kStockOut, 1, "2026-03-01", pen, 1, 9);  // -1: under its lowest stock
    const struct {
        const char* name;
        int tye;
        std::vector<std::string> codes;
    } cases[] = {
        {"both kinds", 0, {"P01", "C01"}},
        {"excess only", 1, {"C01"}},
        {"shortage only", 2, {"P01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value fields(Json::objectValue);
        // For both kinds the field is left out of the request instead of being sent as 0.
        if (c.tye > 0)
            fields["tye"] = c.tye;
        const Json::Value r = svc.Ok("rpt.stock.alarm", fields);
        std::vector<std::string> codes;
        for (Json::ArrayIndex i = 0; i < r["rows"].size(); ++i) {
            codes.push_back(Cell(r, static_cast<int>(i), "code").asString());
            EXPECT_TRUE(Cell(r, static_cast<int>(i), "cur_stock").isDouble());
            EXPECT_FALSE(Cell(r, static_cast<int>(i), "name").asString().empty());
            EXPECT_EQ(Cell(r, static_cast<int>(i), "unit").asString(), "个");
            EXPECT_TRUE(Cell(r, static_cast<int>(i), "max_stock").isNumeric());
            EXPECT_TRUE(Cell(r, static_cast<int>(i), "min_stock").isNumeric());
        }
        // Both lists are sorted, so the test sets no order for the alarms.
        std::sort(codes.begin(), codes.end());
        std::vector<std::string> expected = c.codes;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(codes, expected);
        // The count alone answers the same number, without the rows.
        fields["cnt_only"] = 1;
        const Json::Value counted = svc.Ok("rpt.stock.alarm", fields);
        EXPECT_EQ(counted["cnt"].asInt64(), static_cast<Json::Int64>(c.codes.size()));
        EXPECT_FALSE(counted.isMember("rows"));
    }
    // Below zero warns even without a lowest stock; stopped products do not warn.
    Book(kStockOut, 2, "2026-03-01", ink, 5, 9);
    // The ink has gone from 2 to -3 and joins the pen. Once it is stopped, the pen is left alone.
    EXPECT_EQ(svc.Ok("rpt.stock.alarm", Obj({{"tye", 2}}))["rows"].size(), 2u);
    svc.Ok("product.p", Obj({{"id", Json::Int64(ink)}, {"is_stop", 1}}));
    EXPECT_EQ(svc.Ok("rpt.stock.alarm", Obj({{"tye", 2}}))["rows"].size(), 1u);

    const Json::Value prices = svc.Ok("query.product.prc", Obj({{"strcmp", "c0"}}));
    ASSERT_EQ(prices["rows"].size(), 1u);
    EXPECT_EQ(Cell(prices, 0, "name").asString(), "水杯");
    EXPECT_NEAR(Cell(prices, 0, "pur_prc").asDouble(), 4, kNear);
    EXPECT_NEAR(Cell(prices, 0, "cur_stock").asDouble(), 10, kNear);
    // These columns are checked for being present, not for their values.
    for (const char* col : {"id", "code", "unit", "unit2", "remark", "sale_prc", "trade_prc", "max_stock",
                            "min_stock", "ratio"})
        EXPECT_GE(FieldIndex(prices, col), 0) << col;
    EXPECT_EQ(svc.Ok("query.product.prc")["rows"].size(), 2u) << "the stopped product is not offered";
}

// Changes the store past the ledger functions and checks that the recalculation commands bring
// rows, costs and current stock back into line, first for one product and then for all.
TEST_F(StockReportTest, RecalculationRepairsRowsWrittenBehindTheBooks)
{
    Book(kStockIn, 1, "2026-03-01", cup, 10, 6);  // 20 at 5
    // A row put in by hand, uncosted, and a spoiled current stock.
    ASSERT_TRUE(svc.StoreRun("INSERT INTO stocks(opt_on, tye, product_id, out_qty, out_prc, out_amt, is_calc)"
                             " VALUES('2026-03-02', 3, ?, 4, 9, 36, 0)", cup));
    ASSERT_TRUE(svc.StoreRun("UPDATE products SET cur_stock = 99 WHERE id = ?", cup));
    // The sheet stands at 20 pieces worth 100 before the added row, so its 4 pieces cost 20 and
    // leave 16. The stock of 99 gives way to that balance; the selling amount of 36 plays no part.
    svc.Ok("jxc.recalc.product", Obj({{"product_id", Json::Int64(cup)}}));
    EXPECT_NEAR(Stock(cup), 16, kNear);
    const Json::Value r =
        svc.Ok("rpt.stock.stat.detail", Obj({{"product_id", Json::Int64(cup)}, {"from_on", ""}, {"to_on", ""}}));
    ASSERT_EQ(r["rows"].size(), 2u);
    EXPECT_NEAR(Cell(r, 1, "cost_amt").asDouble(), 20, kNear);
    EXPECT_FALSE(svc.Refusal("jxc.recalc.product", Obj({{"product_id", 9999}})).empty());

    // Spoils all products at once, so the next command has to restore each from its own ledger.
    // The pen has no ledger rows and must go to 0, not stay at 7.
    ASSERT_TRUE(svc.StoreRun("UPDATE products SET cur_stock = 7"));
    svc.Ok("jxc.calc0");
    EXPECT_NEAR(Stock(cup), 16, kNear);
    EXPECT_NEAR(Stock(pen), 0, kNear) << "no ledger, no stock";
    EXPECT_NEAR(Stock(ink), 2, kNear);
}

// The recalculation runs as a task: the first reply gives its id and the number of products, and
// the progress is then asked for until it is done.
TEST_F(StockReportTest, RecalculationTaskCountsEveryProduct)
{
    ASSERT_TRUE(svc.StoreRun("UPDATE products SET cur_stock = 7"));
    const Json::Value started = svc.Ok("jxc.recalc.products");
    ASSERT_TRUE(started["task_id"].isString());
    ASSERT_TRUE(started["qty"].isIntegral());
    const std::int64_t qty = started["qty"].asInt64();
    EXPECT_EQ(qty, svc.Ok("sele_sql", Obj({{"sql", "select count(*) as n from products"}}))["rows"][0][0].asInt64());

    Json::Value prog;
    // Asks at most 200 times with 20 ms between, about four seconds of waiting. A refusal or 100
    // percent ends the loop early; if time runs out, the last reply shows less than 100 and the
    // check below fails.
    for (int i = 0; i < 200; ++i) {
        prog = svc.Call("task.prog", Obj({{"task_id", started["task_id"]}}));
        if (prog["rst"].asInt() != 1 || prog["prog"].asInt() >= 100)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(prog["rst"].asInt(), 1) << prog.toStyledString();
    EXPECT_EQ(prog["prog"].asInt(), 100);
    // When the task is done, the remark holds the number of products as text, equal to the count
    // given at the start.
    EXPECT_EQ(prog["remark"].asString(), std::to_string(qty));
    // The stocks are read after the task has reported 100, since before that a product may still
    // hold the spoiled 7.
    EXPECT_NEAR(Stock(cup), 10, kNear);
    EXPECT_NEAR(Stock(pen), 0, kNear);
}

}  // namespace
}  // namespace test
}  // namespace msbd
