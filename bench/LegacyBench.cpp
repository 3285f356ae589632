// The older layout's stock cost run over 100,000 uncosted ledger lines of 1,000 products, a tenth
// of them running negative for a while (LegacyLedgerFile.h). The file is made once and kept in the
// build folder (bench/cache/) on the first copy; every iteration works on a fresh copy, made and
// opened outside the time.
//   build/release/bench/legacy_bench [--benchmark_filter=...]
// The floor: one read of the ledger in its order and one prepared update per line of the nine
// values the cost run writes and its costed flag, in one transaction. The cost run, measured
// after it, reports its time against the floor's of the same run (recalc_ms, floor_ms, x_floor).
#include "LegacyLedgerFile.h"

#include <MVBLL/Bound.h>
#include <MVBLL/StocksBLL.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The floor's time per iteration in this run; 0 until it ran.
double g_floorMs = 0;

fs::path WorkFolder()
{
    return fs::path(LEGACY_BENCH_CACHE) / ("legacy-bench-run-" + std::to_string(::getpid()));
}

// A fresh copy of the kept file for each iteration, opened on a connection of its own as the
// conversion opens the old file: no settings of ours.
class LedgerCopy {
  public:
    explicit LedgerCopy(benchmark::State& state) : m_state(state), m_file(WorkFolder() / "ledger.db")
    {
        std::error_code ec;
        fs::create_directories(m_file.parent_path(), ec);
    }
    ~LedgerCopy()
    {
        m_db.close();
        std::error_code ec;
        fs::remove_all(m_file.parent_path(), ec);
    }
    LedgerCopy(const LedgerCopy&) = delete;
    LedgerCopy& operator=(const LedgerCopy&) = delete;

    // False, the benchmark skipped with the reason, when the copy could not be made or opened.
    bool Fresh()
    {
        m_db.close();
        std::string error;
        if (!bench::CopyLegacyLedger(m_file, &error))
            return Fail("the ledger file: " + error);
        try {
            m_db.open(m_file.u16string().c_str());
        } catch (const CppSQLite3Exception& e) {
            return Fail("cannot open the copy: " + platform::WideToUtf8(e.errorMessage()));
        }
        return true;
    }

    CppSQLite3DB& db() { return m_db; }

    // After a pass: every line costed once, no virtual row or carried-back mark left, no sale
    // without its cost; false (skipped) otherwise.
    bool AllCosted()
    {
        try {
            const int rows = m_db.execScalar(u"SELECT COUNT(*) FROM Stocks");
            const int left = m_db.execScalar(u"SELECT COUNT(*) FROM Stocks WHERE IsCale <> 1 OR IsSystem = 2 OR "
                                             u"IsVirtual <> 0 OR (BillType = '出货' AND CAST(OutPrice AS REAL) <= 0)");
            if (rows == bench::kLegacyLedgerRows && left == 0)
                return true;
            return Fail(std::to_string(rows) + " ledger rows, " + std::to_string(left) + " not costed as they should");
        } catch (const CppSQLite3Exception& e) {
            return Fail("cannot check the rows: " + platform::WideToUtf8(e.errorMessage()));
        }
    }

    bool Fail(const std::string& reason)
    {
        m_state.SkipWithError(reason.c_str());
        return false;
    }

  private:
    benchmark::State& m_state;
    fs::path m_file;
    CppSQLite3DB m_db;
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The plain pass: the ledger in its order, a moving average carried per product from its opening
// row, and one update of each uncosted line. Answers the lines written.
int PlainPass(CppSQLite3DB& db)
{
    db.execDML(u"BEGIN");
    CppSQLite3Statement update =
        db.compileStatement(u"UPDATE Stocks SET InCount = ?, InPrice = ?, InAmount = ?, OutCount = ?, OutPrice = ?, "
                            u"OutAmount = ?, LastCount = ?, LastPrice = ?, LastAmount = ?, IsCale = 1 "
                            u"WHERE StockID = ?");
    CppSQLite3Query rows = db.execQuery(
        u"SELECT StockID, ProductID, IsCale, InCount, InPrice, InAmount, OutCount, LastCount, LastPrice, LastAmount "
        u"FROM Stocks ORDER BY ProductID, BillDate, BillType, BillCode, StockID");
    long long product = -1;
    double count = 0, price = 0, amount = 0;
    int written = 0;
    for (; !rows.eof(); rows.nextRow()) {
        if (rows.getInt64Field(1) != product) {
            product = rows.getInt64Field(1);
            count = price = amount = 0;
        }
        if (rows.getIntField(2) == 1) {
            count = rows.getFloatField(7);
            price = rows.getFloatField(8);
            amount = rows.getFloatField(9);
            continue;
        }
        const double in = rows.getFloatField(3), inPrice = rows.getFloatField(4), inAmount = rows.getFloatField(5);
        const double out = rows.getFloatField(6), outPrice = price, outAmount = out * price;
        count += in - out;
        amount += inAmount - outAmount;
        if (count != 0)
            price = amount / count;
        mvbll::BindAll(update, in, inPrice, inAmount, out, outPrice, outAmount, count, price, amount,
                       rows.getInt64Field(0));
        written += update.execDML();
    }
    rows.finalize();
    update.finalize();
    db.execDML(u"COMMIT");
    return written;
}

// Floor: the plain pass over a fresh copy.
void BM_LegacyCostPlainPass(benchmark::State& state)
{
    LedgerCopy copy(state);
    double seconds = 0;
    for (auto _ : state) {
        if (!copy.Fresh())
            break;
        int written = 0;
        const auto start = std::chrono::steady_clock::now();
        try {
            written = PlainPass(copy.db());
        } catch (const CppSQLite3Exception& e) {
            copy.Fail("the plain pass failed: " + platform::WideToUtf8(e.errorMessage()));
            break;
        }
        const double took = Seconds(start);
        state.SetIterationTime(took);
        if (written != bench::kLegacyLines) {
            copy.Fail("the plain pass wrote " + std::to_string(written) + " lines");
            break;
        }
        if (!copy.AllCosted())
            break;
        seconds += took;
    }
    state.counters["lines"] = bench::kLegacyLines;
    if (!state.error_occurred() && state.iterations() > 0)
        g_floorMs = seconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LegacyCostPlainPass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole cost run over a fresh copy, as the conversion calls it on the old file.
void BM_LegacyCostRecalc(benchmark::State& state)
{
    LedgerCopy copy(state);
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        if (!copy.Fresh())
            break;
        const auto start = std::chrono::steady_clock::now();
        const int result = CStocksBLL().CaculateCost(copy.db());
        const double took = Seconds(start);
        state.SetIterationTime(took);
        if (result != 1) {
            copy.Fail("the cost run answered " + std::to_string(result));
            break;
        }
        if (!copy.AllCosted())
            break;
        seconds += took;
        ++runs;
    }
    state.counters["lines"] = bench::kLegacyLines;
    if (runs == 0)
        return;
    const double ms = seconds * 1e3 / runs;
    state.counters["recalc_ms"] = ms;
    if (g_floorMs <= 0)
        return;
    state.counters["floor_ms"] = g_floorMs;
    state.counters["x_floor"] = ms / g_floorMs;
}
BENCHMARK(BM_LegacyCostRecalc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The cost run's log lines stay with the bench's files.
    CSuperLog::SetLogFolder(CString((fs::path(LEGACY_BENCH_CACHE) / "legacy-bench-log").u16string().c_str()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
