// The money-flow book and the receipt list over a store of 100,000 receipts into 现金
// over three months (MoneyStore.h, cached in bench/cache/). Each measurement runs the
// real program on a copy of the store, signed in, its client on the program's own data
// service, and times work on its GUI thread.
//   build/release/bench/money_bench [--benchmark_filter=...]
// Floors: "fund.q" over the whole span for 现金 with "project.q" (the book's two
// requests), and "fund.payment.q" for the span's receipts, each through the client with
// its rows filled into a plain Qt model. Screens: 资金流水 opened by its title, the span
// set in its pickers and 统计 pressed until the grid is painted; 收款单查询 likewise with
// 查询. Aims: each screen within twice its floor and under 500 ms. Last, 资金流水 asked
// for on the demo store to its first paint, its opening load included (under 150 ms).
#include "CachedStore.h"
#include "GuiBenchRun.h"
#include "ModelFill.h"
#include "MoneyStore.h"
#include "PageFirstPaint.h"
#include "SignedInProgram.h"

#include "client/MVGetJsonData.h"
#include "finance/AccBillQeuryDlg.h"
#include "finance/AccListDlg.h"
#include "framework/Utils.h"
#include "shell/MVMainDlg.h"

#include "HostAccess.h"
#include <platform/CodePage.h>
#include <platform/kits/Grid.h>
#include <platform/ui/DateTimePicker.h>

#include <QElapsedTimer>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char16_t* kBookTitle = u"资金流水";
constexpr const char16_t* kReceiptListTitle = u"收款单查询";
constexpr int kReceiptKind = 3; // "project_id" of receipts

CString Wide(const std::string& utf8)
{
    return CString(platform::Utf8ToWide(utf8).c_str());
}

bool PutMoneyStore(oxa::scenario::ScenarioHarness& harness)
{
    return bench::CopyCachedStore(bench::MoneyStoreSpec(), fs::path(harness.Folder()) / "tlxd" / "data.db");
}

// One measurement on the program over the bench store: prepare once on the GUI thread,
// then per iteration measure there, which answers its time in ns (below 0: failed).
struct Measurement {
    std::function<bool()> prepare;
    std::function<qint64()> measure;
};

void TimeOnStore(benchmark::State& state, const Measurement& m, const char* failure)
{
    const bool ok = bench::RunSignedIn(PutMoneyStore, [&](oxa::scenario::Driver& person, HWND) {
        bool ready = true;
        if (m.prepare)
            person.OnGui([&] { ready = m.prepare(); });
        if (!ready)
            return false;
        for (auto _ : state) {
            qint64 ns = -1;
            person.OnGui([&] { ns = m.measure(); });
            if (ns < 0)
                return false;
            state.SetIterationTime(static_cast<double>(ns) / 1e9);
        }
        return true;
    });
    if (!ok)
        state.SkipWithError(failure);
}

// A floor's split: the exchange (service and reply parse) apart from the plain fill.
struct FloorTimes {
    double exchangeMs = 0, fillMs = 0;
    int rows = 0;
    void Report(benchmark::State& state) const
    {
        const double runs = static_cast<double>(state.iterations());
        state.counters["rows"] = rows;
        state.counters["exchange_ms"] = runs > 0 ? exchangeMs / runs : 0;
        state.counters["fill_ms"] = runs > 0 ? fillMs / runs : 0;
    }
};

// The exchange is run by ask; then its rows go into a plain model.
template <class Ask> qint64 TimeFloorOnce(FloorTimes& times, Ask ask)
{
    QElapsedTimer clock;
    clock.start();
    Json::Value reply;
    if (!ask(reply))
        return -1;
    const qint64 exchanged = clock.nsecsElapsed();
    QStandardItemModel model;
    bench::FillModel(model, reply);
    times.rows = model.rowCount();
    benchmark::ClobberMemory();
    const qint64 total = clock.nsecsElapsed();
    times.exchangeMs += static_cast<double>(exchanged) / 1e6;
    times.fillMs += static_cast<double>(total - exchanged) / 1e6;
    return total;
}

void SetPicker(HWND dlg, int id, const std::string& day)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(std::stoi(day.substr(0, 4)));
    st.wMonth = static_cast<WORD>(std::stoi(day.substr(5, 2)));
    st.wDay = static_cast<WORD>(std::stoi(day.substr(8, 2)));
    DateTime_SetSystemtime(::GetDlgItem(dlg, id), GDT_VALID, &st);
}

// The page of the title, opened through the dispatcher as the menu opens it.
template <class Page> Page* OpenPage(const char16_t* title)
{
    g_pMainDlg->OpenPageByTitle(title);
    return dynamic_cast<Page*>(MainWindow()->m_tabCtrl.FindPage(title));
}

// A click on the page's button as its message map receives it, then the page and its grid painted.
qint64 TimeClick(CWnd* page, int button, HWND grid)
{
    QElapsedTimer clock;
    clock.start();
    page->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(page->GetSafeHwnd(), button)));
    page->UpdateWindow();
    ::UpdateWindow(grid);
    return clock.nsecsElapsed();
}

// ---- the money-flow book ----

// Floor: the book's two requests over the whole span and the movements' plain fill.
void BM_FundFlowExchangeAndFill(benchmark::State& state)
{
    FloorTimes times;
    const CString from = Wide(bench::MoneySpanFrom()), to = Wide(bench::MoneySpanTo());
    TimeOnStore(state,
                {{},
                 [&] {
                     return TimeFloorOnce(times, [&](Json::Value& flows) {
                         Json::Value items;
                         return CMVGetJsonData().QueryFundFlow(from, to, bench::kMoneyCashAccountId, flows) &&
                                CMVGetJsonData().QueryProjects(0, u"id,tye", items);
                     });
                 }},
                "fund.q or project.q failed");
    times.Report(state);
    if (state.iterations() > 0 && times.rows != bench::kMoneyCashRows)
        state.SkipWithError("the reply did not hold every movement of 现金");
}
BENCHMARK(BM_FundFlowExchangeAndFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Screen: 统计 over the whole span on 现金, until the grid is painted.
void BM_ScreenMoneyFlowStat(benchmark::State& state)
{
    CAccListDlg* page = nullptr;
    int movements = 0;
    TimeOnStore(state,
                {[&] {
                     page = OpenPage<CAccListDlg>(kBookTitle);
                     if (page == nullptr)
                         return false;
                     SetPicker(page->GetSafeHwnd(), CAccListDlg::IDC_START_DATE, bench::MoneySpanFrom());
                     SetPicker(page->GetSafeHwnd(), CAccListDlg::IDC_END_DATE, bench::MoneySpanTo());
                     return true;
                 },
                 [&] {
                     const qint64 ns = TimeClick(page, CAccListDlg::IDC_STATISTICS, page->FlowGrid());
                     movements = page->m_nMovementRows;
                     return movements == bench::kMoneyCashRows ? ns : -1;
                 }},
                "资金流水 did not open or 统计 did not list every movement of 现金");
    state.counters["rows"] = movements;
}
BENCHMARK(BM_ScreenMoneyFlowStat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- the receipt list ----

// Floor: the span's receipts and their plain fill.
void BM_PaymentQueryExchangeAndFill(benchmark::State& state)
{
    FloorTimes times;
    const CString from = Wide(bench::MoneySpanFrom()), to = Wide(bench::MoneySpanTo());
    TimeOnStore(state,
                {{},
                 [&] {
                     return TimeFloorOnce(times, [&](Json::Value& bills) {
                         return CMVGetJsonData().QueryPayments(from, to, kReceiptKind, u"", bills);
                     });
                 }},
                "fund.payment.q failed");
    times.Report(state);
    if (state.iterations() > 0 && times.rows != bench::kReceiptBills)
        state.SkipWithError("the reply did not hold every receipt");
}
BENCHMARK(BM_PaymentQueryExchangeAndFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The bills the list shows: rows with a bill id, from the first.
long ListedBills(HWND grid)
{
    long rows = 0;
    const long last = SSGetMaxRows(grid);
    while (rows < last && !CUtils::GetCellText(grid, billquerycol::kMd, rows + 1).IsEmpty())
        ++rows;
    return rows;
}

// Screen: 查询 over the whole span with no search text, until the list is painted.
void BM_ScreenReceiptListQuery(benchmark::State& state)
{
    CAccBillQeuryDlg* page = nullptr;
    long listed = 0;
    TimeOnStore(state,
                {[&] {
                     page = OpenPage<CAccBillQeuryDlg>(kReceiptListTitle);
                     if (page == nullptr)
                         return false;
                     SetPicker(page->GetSafeHwnd(), CAccBillQeuryDlg::IDC_FROM, bench::MoneySpanFrom());
                     SetPicker(page->GetSafeHwnd(), CAccBillQeuryDlg::IDC_TO, bench::MoneySpanTo());
                     return true;
                 },
                 [&] {
                     HWND grid = ::GetDlgItem(page->GetSafeHwnd(), CAccBillQeuryDlg::IDC_LIST_GRID);
                     const qint64 ns = TimeClick(page, CAccBillQeuryDlg::IDC_QUERY, grid);
                     listed = ListedBills(grid); // outside the time
                     return listed == bench::kReceiptBills ? ns : -1;
                 }},
                "收款单查询 did not open or 查询 did not list every receipt");
    state.counters["rows"] = static_cast<double>(listed);
}
BENCHMARK(BM_ScreenReceiptListQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- the demo store: 资金流水 asked for to its first paint ----

void BM_ScreenMoneyFlowFirstPaint(benchmark::State& state)
{
    bench::TimeFirstPaint(state,
                          {[] {
                               CWnd* page =
                                   g_pMainDlg != nullptr ? MainWindow()->m_tabCtrl.FindPage(kBookTitle) : nullptr;
                               return page != nullptr ? page->GetSafeHwnd() : nullptr;
                           },
                           [](HWND) { g_pMainDlg->OpenPageByTitle(kBookTitle); }, [] { bench::ClosePage(kBookTitle); }},
                          "资金流水 was never painted");
}
BENCHMARK(BM_ScreenMoneyFlowFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] {});
}
