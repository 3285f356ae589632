// The sales statistics over a store of 100,000 sales lines: 10,000 bills of 10 lines over
// three months (every 25th a return, every 10th with a 5% bill discount), 2,000 products,
// 200 customers, 3 operators (SalesLinesStore.h). The store is written straight through msbd's
// store code once and cached in the build folder (bench/cache/); each run serves a copy of it.
//   build/release/bench/report_bench [--benchmark_filter=...]
// The floors measured here: the bare exchanges and a plain Qt model filled with their rows.
// The screens' own measurements (marked "Screen:") run the program's pages against the same
// store, each judged against its floor.
#include "CachedStore.h"
#include "ModelFill.h"
#include "MsbdHarness.h"
#include "SalesLinesStore.h"
#include "ScreenRig.h"
#include "billlists/BillRptDetail.h"
#include "billlists/BillRptDlg.h"
#include "billlists/BillRptMain.h"
#include "billlists/SellerList.h"
#include "client/MVGetJsonData.h"
#include "client/ResultTable.h"
#include "framework/Utils.h"
#include "shell/MVMainDlg.h"
#include "store/Database.h"

#include <platform/GuiThread.h>
#include <platform/kits/Grid.h>

#include <QApplication>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using msbd::test::MsbdHarness;
using msbd::test::Obj;

constexpr int kBills = bench::kSalesBills;
constexpr int kProducts = bench::kSalesProducts;
constexpr const char* kFrom = bench::kSalesFrom;
constexpr const char* kTo = bench::kSalesTo;
// Changed whenever the fixture's contents change, so that a cached store of another make is made again.
constexpr const char* kFixtureMark = "report-bench 2";

bool FillStore(msbd::Database& db)
{
    return bench::FillSalesLines(db, false);
}

// A copy of the cached store in a home of its own and the service on it.
class Fixture : public bench::ServedStore {
  public:
    Fixture()
        : bench::ServedStore({REPORT_BENCH_CACHE, "report-bench.db", kFixtureMark, FillStore}, "msbd-report-bench")
    {
    }
};

std::unique_ptr<Fixture> g_fixture;

Fixture* TheFixture(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    if (!g_fixture->Error().empty()) {
        state.SkipWithError(g_fixture->Error().c_str());
        return nullptr;
    }
    return g_fixture.get();
}

Json::Value WholePeriod()
{
    return Obj({{"from_on", kFrom}, {"to_on", kTo}, {"strcmp", ""}, {"company_id", 0}});
}

// One exchange; a null value (and the benchmark skipped) when the service refuses it.
Json::Value Exchange(benchmark::State& state, Fixture& fixture, const char* cmd, const Json::Value& fields)
{
    Json::Value reply = fixture.Service().Call(cmd, fields);
    if (reply["rst"].asInt() != 1) {
        state.SkipWithError((std::string(cmd) + " failed: " + reply["msg"].asString()).c_str());
        return Json::Value();
    }
    return reply;
}

// The reply's rows as texts into a plain model from row `first` on: numbers with two decimals.
void FillModel(QStandardItemModel& model, int first, const Json::Value& reply)
{
    const Json::Value& rows = reply["rows"];
    const int columns = static_cast<int>(reply["flds"].size());
    if (model.columnCount() < columns)
        model.setColumnCount(columns);
    model.setRowCount(first + static_cast<int>(rows.size()));
    for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            model.setData(model.index(first + static_cast<int>(r), c), bench::CellText(rows[r][c]));
        }
    }
}

// The product ids of the period's summary, in its order: what 展开明细 asks for one by one.
std::vector<Json::Int64> SummaryProducts(benchmark::State& state, Fixture& fixture)
{
    std::vector<Json::Int64> ids;
    const Json::Value reply = Exchange(state, fixture, "rpt.sale.stat", WholePeriod());
    for (Json::ArrayIndex r = 0; r < reply["rows"].size(); ++r)
        ids.push_back(msbd::test::Cell(reply, static_cast<int>(r), "product_id").asInt64());
    return ids;
}

// Floor: the bare "rpt.sale.stat" exchange over the whole period (request, reply, parse).
void BM_SaleStatExchange(benchmark::State& state)
{
    Fixture* fixture = TheFixture(state);
    Json::ArrayIndex rows = 0;
    for (auto _ : state) {
        if (!fixture)
            break;
        const Json::Value reply = Exchange(state, *fixture, "rpt.sale.stat", WholePeriod());
        rows = reply["rows"].size();
        if (rows == 0)
            break;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SaleStatExchange)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Floor: the same exchange and its rows filled into a plain Qt model.
void BM_SaleStatExchangeAndFill(benchmark::State& state)
{
    Fixture* fixture = TheFixture(state);
    for (auto _ : state) {
        if (!fixture)
            break;
        const Json::Value reply = Exchange(state, *fixture, "rpt.sale.stat", WholePeriod());
        if (reply.isNull())
            break;
        QStandardItemModel model;
        FillModel(model, 0, reply);
        state.counters["rows"] = model.rowCount();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SaleStatExchangeAndFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The lines of a detail read as a table into a plain model from row `first` on, as FillModel does.
void FillModel(QStandardItemModel& model, int first, const ResultTable& lines)
{
    const int columns = lines.FieldCount();
    if (model.columnCount() < columns)
        model.setColumnCount(columns);
    model.setRowCount(first + lines.RowCount());
    for (int r = 0; r < lines.RowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const char16_t* text = lines.TextData(r, c);
            model.setData(model.index(first + r, c),
                          text ? QString::fromUtf16(text)
                          : lines.KindAt(r, c) == ResultTable::Kind::Real
                              ? QString::number(lines.Real(r, c), 'f', 2)
                              : QString::fromStdU16String(lines.Text(r, c).str()));
        }
    }
}

// The program signed in on the fixture's service, for the floors that take the program's
// own road to the service (its transport and the table reading of the detail page).
std::unique_ptr<bench::ScreenRig> ProgramOn(benchmark::State& state, Fixture& fixture)
{
    auto rig = std::make_unique<bench::ScreenRig>(fixture.Service().Port());
    if (!rig->Ready()) {
        state.SkipWithError("the program did not sign in");
        return nullptr;
    }
    return rig;
}

// One "rpt.sale.stat.detail" over the whole period through the program's road, its lines read
// as a table: the batch of every product (the lines carry their product ids), or one product's.
bool ProgramDetail(benchmark::State& state, int productId, bool all, ResultTable& lines)
{
    CMVGetJsonData client;
    Json::Value reply;
    const BOOL done = all ? client.ReportSaleStatDetailAll(u"2025-01-01", u"2025-03-31", u"", u"", reply, lines)
                          : client.ReportSaleStatDetail(productId, u"2025-01-01", u"2025-03-31", u"", u"", reply, lines);
    if (!done)
        state.SkipWithError("rpt.sale.stat.detail failed");
    return done != FALSE;
}

// Floor of 展开明细: the one batched "rpt.sale.stat.detail" of every product over the whole
// period, through the road the page takes; with `fill`, its rows filled into a plain Qt model.
void DetailExchanges(benchmark::State& state, bool fill)
{
    Fixture* fixture = TheFixture(state);
    const std::unique_ptr<bench::ScreenRig> program = fixture ? ProgramOn(state, *fixture) : nullptr;
    int lines = 0;
    for (auto _ : state) {
        if (!program)
            break;
        ResultTable table;
        if (!ProgramDetail(state, 0, true, table))
            return;
        lines = table.RowCount();
        if (fill) {
            QStandardItemModel model;
            FillModel(model, 0, table);
        }
        benchmark::ClobberMemory();
    }
    state.counters["requests"] = 1;
    state.counters["lines"] = lines;
}

void BM_DetailExchanges(benchmark::State& state)
{
    DetailExchanges(state, false);
}
BENCHMARK(BM_DetailExchanges)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_DetailExchangesAndFill(benchmark::State& state)
{
    DetailExchanges(state, true);
}
BENCHMARK(BM_DetailExchangesAndFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The road of a service without the batch form (the page's fallback): one
// "rpt.sale.stat.detail" per product of the summary, the tables' rows appended to one model.
void BM_DetailPerProductExchangesAndFill(benchmark::State& state)
{
    Fixture* fixture = TheFixture(state);
    const std::vector<Json::Int64> products = fixture ? SummaryProducts(state, *fixture) : std::vector<Json::Int64>{};
    const std::unique_ptr<bench::ScreenRig> program = fixture ? ProgramOn(state, *fixture) : nullptr;
    int lines = 0;
    for (auto _ : state) {
        if (products.empty() || !program)
            break;
        QStandardItemModel model;
        lines = 0;
        for (const Json::Int64 id : products) {
            ResultTable table;
            if (!ProgramDetail(state, static_cast<int>(id), false, table))
                return;
            FillModel(model, lines, table);
            lines += table.RowCount();
        }
        benchmark::ClobberMemory();
    }
    state.counters["requests"] = static_cast<double>(products.size());
    state.counters["lines"] = lines;
}
BENCHMARK(BM_DetailPerProductExchangesAndFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// ---- Screen: the pages' own measurements, on the same fixture ----
using bench::ScreenRig;

// The statistics report as the dispatcher makes it, over the fixture's period.
std::unique_ptr<CBillRptMain> OpenReport(ScreenRig& rig)
{
    auto page = std::make_unique<CBillRptMain>(u"销售");
    if (!page->Create(CBillRptMain::IDD, rig.Host()))
        return nullptr;
    page->MoveWindow(0, 0, 1100, 620);
    page->ShowWindow(SW_SHOW);
    CBillRptDlg* summary = page->SummaryPage();
    summary->m_dtFrom.SetTime(CTime(2025, 1, 1, 0, 0, 0));
    summary->m_dtTo.SetTime(CTime(2025, 3, 31, 0, 0, 0));
    return page;
}

HWND SummaryGrid(CBillRptMain& page)
{
    return ::GetDlgItem(page.SummaryPage()->GetSafeHwnd(), CBillRptDlg::IDC_GRID);
}

// Screen: the summary page's "统计" over the whole period to its rows shown
// (floor: BM_SaleStatExchangeAndFill; aim: at most 1.5 times it and under 800 ms).
void BM_ScreenSummaryStat(benchmark::State& state)
{
    Fixture* fixture = TheFixture(state);
    if (!fixture)
        return;
    ScreenRig rig(fixture->Service().Port());
    std::unique_ptr<CBillRptMain> page = rig.Ready() ? OpenReport(rig) : nullptr;
    if (!page) {
        state.SkipWithError("the report page did not open");
        return;
    }
    for (auto _ : state)
        page->SummaryPage()->OnRun();
    if (SSGetMaxRows(SummaryGrid(*page)) < kProducts)
        state.SkipWithError("the summary did not show every product");
    page->DestroyWindow();
}
BENCHMARK(BM_ScreenSummaryStat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Screen: the detail page of one product (a double click on its row), aim under 300 ms;
// with `all`, 展开明细 of every product: the summary, one batched detail and the grid's fill
// (floor: BM_DetailExchangesAndFill; aim under 1 s and at most 1.3 times it).
void ScreenDetail(benchmark::State& state, bool all)
{
    Fixture* fixture = TheFixture(state);
    if (!fixture)
        return;
    ScreenRig rig(fixture->Service().Port());
    std::unique_ptr<CBillRptMain> page = rig.Ready() ? OpenReport(rig) : nullptr;
    if (!page) {
        state.SkipWithError("the report page did not open");
        return;
    }
    page->SummaryPage()->OnRun();
    // The request the summary hands over: a product's row tag, or the whole report's.
    const CString request = all ? CString(u"|||2025-01-01|2025-03-31||") : CUtils::GetCellTag(SummaryGrid(*page), 1, 2);
    for (auto _ : state)
        page->SendMessage(CBillRptMain::WM_PAGE_SWITCH, 1, reinterpret_cast<LPARAM>(request.GetString()));
    CBillRptDetail* detail = page->DetailPage();
    if (SSGetMaxRows(::GetDlgItem(detail->GetSafeHwnd(), CBillRptDetail::IDC_GRID)) < (all ? kBills : 2))
        state.SkipWithError("the detail page did not show the lines");
    page->DestroyWindow();
}
void BM_ScreenDetailOneProduct(benchmark::State& state) { ScreenDetail(state, false); }
BENCHMARK(BM_ScreenDetailOneProduct)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
void BM_ScreenDetailAllProducts(benchmark::State& state) { ScreenDetail(state, true); }
BENCHMARK(BM_ScreenDetailAllProducts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Screen: 营业员销售统计 over the whole period (three operators), aim under 300 ms.
void BM_ScreenSalesmanStat(benchmark::State& state)
{
    Fixture* fixture = TheFixture(state);
    if (!fixture)
        return;
    ScreenRig rig(fixture->Service().Port());
    CSellerList page;
    if (!rig.Ready() || !page.Create(CSellerList::IDD, rig.Host())) {
        state.SkipWithError("the salesperson page did not open");
        return;
    }
    page.MoveWindow(0, 0, 1100, 620);
    page.ShowWindow(SW_SHOW);
    page.m_dtFrom.SetTime(CTime(2025, 1, 1, 0, 0, 0));
    page.m_dtTo.SetTime(CTime(2025, 3, 31, 0, 0, 0));
    for (auto _ : state)
        page.LoadReport();
    page.DestroyWindow();
}
BENCHMARK(BM_ScreenSalesmanStat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: a statistics page made and painted, as the dispatcher opens it (aim under 150 ms).
void BM_ScreenFirstPaint(benchmark::State& state)
{
    Fixture* fixture = TheFixture(state);
    if (!fixture)
        return;
    ScreenRig rig(fixture->Service().Port());
    if (!rig.Ready()) {
        state.SkipWithError("the program did not sign in");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<CBillRptMain> page = OpenReport(rig);
        if (!page)
            break;
        page->UpdateWindow();
        page->SummaryPage()->UpdateWindow();
        state.PauseTiming();
        page->DestroyWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv); // the screens' measurements need it; the model fill does not mind
    platform::SetGuiThread();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_fixture.reset();
    return 0;
}
