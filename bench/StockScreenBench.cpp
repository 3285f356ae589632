// The stock pages over a store of 100,000 products, each with its opening row, and
// 1,000,000 ledger lines over three months (2025-01-01 .. 2025-03-31): product 1 holds
// 100,000 of them, the rest spread evenly; a third of the products lie outside their
// lowest or highest stock. The store is written straight through msbd's store code
// once and cached in the build folder (bench/cache/); each run serves a copy.
//   build/release/bench/stock_screen_bench [--benchmark_filter=...]
// Floors: the bare exchange ("rpt.stock.stat", "rpt.stock.stat.detail",
// "rpt.stock.alarm") with its rows filled into a plain Qt model. "Client" runs the same
// request through the program's client without a grid, so that a screen's time splits
// into the exchange and the grid's part. The screens ("Screen") are the program's own
// pages on the same store; the host page opens on the demo store.
#include "CachedStore.h"
#include "ModelFill.h"
#include "ClientHarness.h"
#include "GuiBenchRun.h"
#include "MsbdHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "client/MVGetJsonData.h"
#include "host/MainHost.h"
#include "stock/CostItemListDlg.h"
#include "stock/CostListDlg.h"
#include "stock/DlgPrewarinList.h"
#include "stock/ProdStockMainDlg.h"

#include <platform/kits/Grid.h>

#include <QApplication>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using msbd::test::Obj;

constexpr int kProducts = 100000;
constexpr int kLines = 1000000;
constexpr int kBigProduct = 1;
constexpr int kBigLines = 100000;
constexpr int kDays = 90;
constexpr int kCompanies = 50; // suppliers and customers each
constexpr int kFirstCompanyId = 1001;
constexpr const char* kFrom = "2025-01-01";
constexpr const char* kTo = "2025-03-31";
constexpr const char16_t* kFrom16 = u"2025-01-01";
constexpr const char16_t* kTo16 = u"2025-03-31";
// Changed whenever the fixture's contents change, so that a cached store of another make is made again.
constexpr const char* kFixtureMark = "stock-screen-bench 1";

std::string Numbered(const char* head, int n, int width)
{
    char text[48];
    std::snprintf(text, sizeof text, "%s%0*d", head, width, n);
    return text;
}

std::vector<std::string> Days()
{
    std::vector<std::string> days;
    for (int d = 0; d < kDays; ++d) {
        std::tm tm{};
        tm.tm_year = 125;
        tm.tm_mday = 1 + d;
        tm.tm_hour = 12;
        std::mktime(&tm);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
        days.emplace_back(text);
    }
    return days;
}

struct Running {
    double qty = 100.0, prc = 5.0, amt = 500.0;
    int seq = 1;
};

// One movement of a product, costed at the moving average as the books cost it: every
// third a purchase of 30, else a sale of 10.
bool AddMovement(msbd::Statement& row, Running& s, int product, int n, const std::string& day, int billId)
{
    double inQty = 0, inPrc = 0, inAmt = 0, outQty = 0, outPrc = 0, outAmt = 0, costPrc = 0, costAmt = 0;
    const bool purchase = n % 3 == 0;
    if (purchase) {
        inQty = 30.0;
        inPrc = 5.0 + (product + n) % 7 * 0.25;
        inAmt = inQty * inPrc;
        s.qty += inQty;
        s.amt += inAmt;
        s.prc = s.amt / s.qty;
    } else {
        outQty = 10.0;
        outPrc = 9.0;
        outAmt = outQty * outPrc;
        costPrc = s.prc;
        costAmt = outQty * s.prc;
        s.qty -= outQty;
        s.amt -= costAmt;
        s.prc = s.qty >= 1e-6 ? s.amt / s.qty : s.prc;
    }
    ++s.seq;
    const int company = kFirstCompanyId + (purchase ? 0 : kCompanies) + billId % kCompanies;
    row.Reset();
    return row
        .BindAll(s.seq, day, purchase ? 2 : 3, product, company, inQty, inPrc, inAmt, outQty, outPrc, outAmt, costPrc,
                 costAmt, s.qty, s.prc, s.amt, billId)
        .Run();
}

bool FillStore(msbd::Database& db)
{
    const std::vector<std::string> days = Days();
    bool ok = true;
    msbd::Statement company = db.Prepare("INSERT INTO companies(id, tye, name, pinyin, grp_id) VALUES(?, ?, ?, ?, 1)");
    for (int c = 0; ok && c < 2 * kCompanies; ++c) {
        const bool supplier = c < kCompanies;
        company.Reset();
        ok = company
                 .BindAll(kFirstCompanyId + c, supplier ? 2 : 1, Numbered(supplier ? "供应商" : "客户", c + 1, 3),
                          Numbered(supplier ? "gys" : "kh", c + 1, 3))
                 .Run();
    }
    msbd::Statement row = db.Prepare(
        "INSERT INTO stocks(seq, opt_on, tye, code, product_id, company_id, in_qty, in_prc, in_amt, out_qty, out_prc,"
        " out_amt, cost_prc, cost_amt, last_qty, last_prc, last_amt, is_calc, bill_id)"
        " VALUES(?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)");
    msbd::Statement opening =
        db.Prepare("INSERT INTO stocks(seq, opt_on, tye, code, product_id, last_qty, last_prc, last_amt, is_calc)"
                   " VALUES(1, ?, 1, '', ?, 100, 5, 500, 1)");
    std::vector<Running> state(kProducts + 1);
    for (int p = 1; ok && p <= kProducts; ++p) {
        opening.Reset();
        ok = opening.BindAll(days[0], p).Run();
    }
    int billId = 0;
    for (int k = 0; ok && k < kBigLines; ++k)
        ok = AddMovement(row, state[kBigProduct], kBigProduct, k, days[static_cast<size_t>(k) * kDays / kBigLines],
                         ++billId);
    constexpr int kSpread = kLines - kBigLines;
    constexpr int kOthers = kProducts - 1;
    for (int i = 0; ok && i < kSpread; ++i) {
        const int product = 2 + i % kOthers;
        ok = AddMovement(row, state[static_cast<size_t>(product)], product, i / kOthers,
                         days[static_cast<size_t>(i) * kDays / kSpread], ++billId);
    }
    // A sixth above their highest stock, a sixth below their lowest, the rest within.
    msbd::Statement product = db.Prepare(
        "INSERT INTO products(id, name, code, pinyin, unit, ptype_id, pur_prc, sale_prc, cur_stock, min_stock,"
        " max_stock) VALUES(?, ?, ?, ?, '个', 2, 5, 9, ?, ?, ?)");
    for (int p = 1; ok && p <= kProducts; ++p) {
        const double cur = state[static_cast<size_t>(p)].qty;
        const double minStock = p % 6 == 3 ? cur + 50.0 : cur * 0.5;
        const double maxStock = p % 6 == 0 ? cur * 0.5 : cur + 100.0;
        product.Reset();
        ok = product
                 .BindAll(p, Numbered("货品", p, 6), Numbered("P", p, 6), Numbered("hp", p, 6), cur, minStock, maxStock)
                 .Run();
    }
    return ok;
}

std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(
        state, g_store,
        bench::CachedStoreSpec{STOCK_SCREEN_BENCH_CACHE, "stock-screen-bench.db", kFixtureMark, FillStore},
        "msbd-stock-screen-bench");
}

// Floor: the bare exchange and the model fill (or the exchange alone); the rows in the counters.
void Floor(benchmark::State& state, const char* command, const Json::Value& fields, bool fill = true)
{
    bench::ServedStore* store = TheStore(state);
    int rows = 0;
    for (auto _ : state) {
        if (!store)
            break;
        const Json::Value reply = store->Service().Call(command, fields);
        if (reply["rst"].asInt() != 1) {
            state.SkipWithError((std::string(command) + " failed: " + reply["msg"].asString()).c_str());
            break;
        }
        rows = static_cast<int>(reply["rows"].size());
        if (!fill)
            continue;
        QStandardItemModel model;
        bench::FillModel(model, reply);
        rows = model.rowCount();
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = rows;
}

void BM_StockStatFloor(benchmark::State& state)
{
    Floor(state, "rpt.stock.stat", Obj({{"from_on", kFrom}, {"to_on", kTo}}));
}
BENCHMARK(BM_StockStatFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_StockLedgerFloor(benchmark::State& state)
{
    Floor(state, "rpt.stock.stat.detail", Obj({{"product_id", kBigProduct}, {"from_on", kFrom}, {"to_on", kTo}}));
}
BENCHMARK(BM_StockLedgerFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_StockWarningsFloor(benchmark::State& state)
{
    Floor(state, "rpt.stock.alarm", Obj({}));
}
BENCHMARK(BM_StockWarningsFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The exchange alone, without the fill: 0 the statistics, 1 the ledger, 2 the warnings.
void BM_StockExchange(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    if (which == 0)
        Floor(state, "rpt.stock.stat", Obj({{"from_on", kFrom}, {"to_on", kTo}}), false);
    else if (which == 1)
        Floor(state, "rpt.stock.stat.detail", Obj({{"product_id", kBigProduct}, {"from_on", kFrom}, {"to_on", kTo}}),
              false);
    else
        Floor(state, "rpt.stock.alarm", Obj({}), false);
}
BENCHMARK(BM_StockExchange)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// ---- the program's side ----

// Client: the same three requests through the program's client and its JSON, no grid.
void BM_StockClient(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    const int which = static_cast<int>(state.range(0));
    Json::ArrayIndex rows = 0;
    for (auto _ : state) {
        if (!run.Ready())
            break;
        CMVGetJsonData client;
        Json::Value reply;
        const BOOL ok = which == 0   ? client.ReportStockStat(0, 0, kFrom16, kTo16, u"", reply)
                        : which == 1 ? client.ReportStockStatDetail(kBigProduct, kFrom16, kTo16, reply)
                                     : client.ReportStockAlarm(0, reply);
        if (!ok) {
            state.SkipWithError("the request failed");
            break;
        }
        rows = reply["rows"].size();
    }
    state.SetLabel(which == 0 ? "rpt.stock.stat" : which == 1 ? "rpt.stock.stat.detail" : "rpt.stock.alarm");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StockClient)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

template <class Page, class... A> std::unique_ptr<Page> OpenPage(bench::ScreenRig& rig, A... args)
{
    auto page = std::make_unique<Page>(args...);
    if (!page->Create(Page::IDD, rig.Host()))
        return nullptr;
    page->MoveWindow(0, 0, 1100, 620);
    page->ShowWindow(SW_SHOW);
    page->UpdateWindow();
    return page;
}

// Screen: 统计 over the whole period to the filled grid painted (floor: BM_StockStatFloor).
void BM_ScreenStockStat(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    std::unique_ptr<CCostListDlg> page =
        run.Ready() ? OpenPage<CCostListDlg>(*run.rig, run.rig->Host(), static_cast<CCostItemListDlg*>(nullptr))
                    : nullptr;
    if (page) {
        page->m_dtFrom.SetTime(CTime(2025, 1, 1, 0, 0, 0));
        page->m_dtTo.SetTime(CTime(2025, 3, 31, 0, 0, 0));
    }
    for (auto _ : state) {
        if (!page)
            break;
        page->RunStatistics();
        ::UpdateWindow(page->Grid());
    }
    if (page) {
        state.counters["rows"] = static_cast<double>(SSGetMaxRows(page->Grid()) - 1);
        page->DestroyWindow();
    }
}
BENCHMARK(BM_ScreenStockStat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Screen: the 100,000-line product's ledger loaded and painted, the report's list of every product handed over
// (floor: BM_StockLedgerFloor).
void BM_ScreenStockLedger(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    std::unique_ptr<CCostItemListDlg> page =
        run.Ready() ? OpenPage<CCostItemListDlg>(*run.rig, run.rig->Host()) : nullptr;
    CArray<int, int> ids;
    for (int p = 1; p <= kProducts; ++p)
        ids.Add(p);
    for (auto _ : state) {
        if (!page)
            break;
        page->LoadLedger(&ids, kBigProduct, kFrom16, kTo16, u"", u"", 0, 0);
        ::UpdateWindow(page->Grid());
    }
    if (page) {
        state.counters["rows"] = static_cast<double>(page->m_usedRows);
        page->DestroyWindow();
    }
}
BENCHMARK(BM_ScreenStockLedger)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Screen: 库存预警报告's warnings loaded and painted (floor: BM_StockWarningsFloor).
void BM_ScreenStockWarnings(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    std::unique_ptr<CDlgPrewarinList> page =
        run.Ready() ? OpenPage<CDlgPrewarinList>(*run.rig, run.rig->Host()) : nullptr;
    for (auto _ : state) {
        if (!page)
            break;
        page->LoadWarnings();
        ::UpdateWindow(page->Grid());
    }
    if (page) {
        state.counters["rows"] = static_cast<double>(page->m_usedRows);
        page->DestroyWindow();
    }
}
BENCHMARK(BM_ScreenStockWarnings)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: 库存统计报告 made on the demo store until its first paint.
void BM_ScreenStockHostOpen(benchmark::State& state)
{
    msbd::test::MsbdHarness::Options options;
    options.demo = true;
    msbd::test::MsbdHarness demo(options);
    if (!demo.Running()) {
        state.SkipWithError("the demo service did not start");
        return;
    }
    bench::ScreenRig rig(demo.Port());
    for (auto _ : state) {
        if (!rig.Ready()) {
            state.SkipWithError("the program did not sign in");
            break;
        }
        auto page = std::make_unique<CProdStockMainDlg>();
        if (!page->Create(CProdStockMainDlg::IDD, rig.Host())) {
            state.SkipWithError("the page did not open");
            break;
        }
        page->MoveWindow(0, 0, 1100, 620);
        page->ShowWindow(SW_SHOW);
        page->UpdateWindow();
        state.PauseTiming();
        page->DestroyWindow();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenStockHostOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
