// The stock statistics (rpt.stock.stat) through the service over a store of 1,000,000
// ledger lines: 5,000 products with 200 rows each (an opening row, then purchases and
// sales every few days over two years), written straight into SQLite once per run.
//   build/bench/stock_report_bench [--benchmark_filter=...]
#include "MsbdHarness.h"
#include "store/Database.h"
#include "store/StorePool.h"

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using msbd::test::MsbdHarness;
using msbd::test::Obj;

constexpr int kProducts = 5000;
constexpr int kRowsPerProduct = 200;
constexpr int kDaysBetweenRows = 3;  // rows run from 2023-01-01 over 600 days

// mktime carries a day of the month beyond the month's end into later months, so no calendar
// arithmetic is needed: row 122 is day 367 of January 2023, which becomes 2024-01-02. Noon keeps a
// clock change of an hour from moving the date.
std::string DayOf(int rowIndex)
{
    const int days = rowIndex * kDaysBetweenRows;
    std::tm tm{};
    tm.tm_year = 123;
    tm.tm_mday = 1 + days;
    tm.tm_hour = 12;
    std::mktime(&tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

// Five digits with leading zeros, so 123 under "P" gives P00123 and the codes sort in number
// order.
std::string Numbered(const char* head, int n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%05d", head, n);
    return text;
}

// One product's stock after its latest row: quantity, average price and amount. Each new row is
// costed from it and then stores the updated values.
struct Running {
    double qty = 0.0, prc = 0.0, amt = 0.0;
};

// Products and their ledger, costed at the moving average as the books cost them.
bool FillStore(msbd::Database& db)
{
    // One transaction holds all the inserts; without it each of the million rows would be
    // committed by itself. An early return leaves it uncommitted.
    if (!db.Exec("BEGIN IMMEDIATE"))
        return false;
    msbd::Statement product = db.Prepare(
        "INSERT INTO products(id, name, code, pinyin, unit, ptype_id, is_stop, is_del, cur_stock)"
        " VALUES(?, ?, ?, ?, '个', 1, 0, 0, 0)");
    msbd::Statement row = db.Prepare(
        "INSERT INTO stocks(seq, opt_on, tye, code, product_id, in_qty, in_prc, in_amt, out_qty, out_prc, out_amt,"
        " cost_prc, cost_amt, last_qty, last_prc, last_amt, is_calc, bill_id)"
        " VALUES(?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)");
    for (int p = 1; p <= kProducts; ++p) {
        product.Reset();
        product.BindAll(p, Numbered("货品", p), Numbered("P", p), Numbered("hp", p));
        if (!product.Run())
            return false;
    }
    // Indexed by product id, which starts at 1, so slot 0 stays unused.
    std::vector<Running> state(kProducts + 1);
    // Rows go in day by day across all products, so the ledger grows in date order and one
    // product's rows lie scattered through the table.
    for (int k = 0; k < kRowsPerProduct; ++k) {
        const std::string day = DayOf(k);
        for (int p = 1; p <= kProducts; ++p) {
            Running& s = state[p];
            // The opening row comes first, then one purchase and three sales in turn. Each round
            // of four adds 40 and takes 30, so the stock never falls below 100 and ends at 610.
            const int tye = k == 0 ? 1 : k % 4 == 1 ? 2 : 3;
            double inQty = 0, inPrc = 0, inAmt = 0, outQty = 0, outPrc = 0, outAmt = 0, costPrc = 0, costAmt = 0;
            if (tye == 1) {
                s = {100.0, 5.0, 500.0};
            } else if (tye == 2) {
                inQty = 40.0;
                inPrc = 5.0 + (p + k) % 7 * 0.25;
                inAmt = inQty * inPrc;
                s.qty += inQty;
                s.amt += inAmt;
                // A purchase moves the average: product 1 buys 40 at 5.50 in row 1, so 500 + 220
                // over 140 pieces gives about 5.14.
                s.prc = s.amt / s.qty;
            } else {
                outQty = 10.0;
                outPrc = 9.0;
                outAmt = outQty * outPrc;
                // A sale is costed at the average before it and leaves that average as it was;
                // only quantity and amount fall.
                costPrc = s.prc;
                costAmt = outQty * s.prc;
                s.qty -= outQty;
                s.amt -= costAmt;
                // Keeps the last price when the stock is used up, as there is nothing to divide
                // by.
                s.prc = s.qty >= 1e-6 ? s.amt / s.qty : s.prc;
            }
            row.Reset();
            // The sequence numbers are odd, 1 to 399, and rise within each product. The row index
            // serves as bill id, so all products share one bill per day.
            row.BindAll(2 * k + 1, day, tye, p, inQty, inPrc, inAmt, outQty, outPrc, outAmt, costPrc, costAmt, s.qty,
                        s.prc, s.amt, k);
            if (!row.Run())
                return false;
        }
    }
    for (int p = 1; p <= kProducts; ++p)
        db.Run("UPDATE products SET cur_stock = ? WHERE id = ?", state[p].qty, p);
    // The stock updates above are not checked one by one; the database's failure state decides
    // here whether to commit.
    return !db.Failed() && db.Exec("COMMIT");
}

// The fixture's home folder and the service on it, made on first use.
class Fixture {
public:
    // A failure is kept in m_error instead of thrown, so callers must read Error() before using
    // Service().
    Fixture()
        : m_home(std::filesystem::temp_directory_path() / ("msbd-stock-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_home);
        std::filesystem::create_directories(m_home);
        const std::string file = (m_home / "data.db").string();
        std::string error;
        {
            // The inner scope closes the pool and the database before the service opens the same
            // file. Prepare runs first because FillStore creates no tables itself.
            msbd::StorePool pool(file);
            msbd::Database db;
            if (!pool.Prepare(false, 1000, &error) || !db.Open(file, &error) || !FillStore(db)) {
                m_error = "cannot make the store: " + error + db.Error();
                return;
            }
        }
        MsbdHarness::Options options;
        options.home = m_home.string();
        m_service = std::make_unique<MsbdHarness>(options);
        if (!m_service->Running() || m_service->Login().empty())
            m_error = "the service did not start";
    }
    ~Fixture()
    {
        // The service must end before its home folder is removed.
        m_service.reset();
        std::filesystem::remove_all(m_home);
    }
    const std::string& Error() const { return m_error; }
    // Needs an empty Error(): when the store could not be made, there is no service to refer to.
    MsbdHarness& Service() { return *m_service; }

private:
    std::filesystem::path m_home;
    std::unique_ptr<MsbdHarness> m_service;
    std::string m_error;
};

std::unique_ptr<Fixture> g_fixture;

Fixture& TheFixture()
{
    // A fixture that failed is kept too, so later benchmarks report the same error without filling
    // the store again.
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void RunReport(benchmark::State& state, const Json::Value& fields)
{
    // Fetched before the timed loop, so the fill and the login stay out of the figures.
    Fixture& fixture = TheFixture();
    if (!fixture.Error().empty()) {
        state.SkipWithError(fixture.Error().c_str());
        return;
    }
    Json::Value::ArrayIndex rows = 0;
    for (auto _ : state) {
        const Json::Value reply = fixture.Service().Call("rpt.stock.stat", fields);
        if (reply["rst"].asInt() != 1) {
            state.SkipWithError(("rpt.stock.stat failed: " + reply["msg"].asString()).c_str());
            return;
        }
        rows = reply["rows"].size();
    }
    state.counters["products"] = rows;
}

// A month in the middle of the ledger: every product, about ten rows each in the period.
void BM_StockStatPeriod(benchmark::State& state)
{
    RunReport(state, Obj({{"from_on", "2024-01-01"}, {"to_on", "2024-01-31"}}));
}
BENCHMARK(BM_StockStatPeriod)->Unit(benchmark::kMillisecond)->UseRealTime();

// Everything from the start: every row of the ledger in the period.
void BM_StockStatWhole(benchmark::State& state)
{
    RunReport(state, Obj({{"from_on", ""}, {"to_on", ""}}));
}
BENCHMARK(BM_StockStatWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

// A name filter naming a few products, for the same month.
void BM_StockStatNameFilter(benchmark::State& state)
{
    // Ten product codes start with P0123: P01230 to P01239.
    RunReport(state, Obj({{"from_on", "2024-01-01"}, {"to_on", "2024-01-31"}, {"strcmp", "P0123"}}));
}
BENCHMARK(BM_StockStatNameFilter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows; a leftover argument ends the run before the
    // costly fill.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Stops the service and removes its folder while main is still running, not during static
    // destruction.
    g_fixture.reset();
    return 0;
}
