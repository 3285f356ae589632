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
#include "MoneyStore.h"
#include "PageFirstPaint.h"
#include "SignedInProgram.h"
#include "StoreScreenRun.h"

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
#include <vector>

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

void TimeOnStore(benchmark::State& state, const bench::Measurement& m, const char* failure)
{
    bench::TimeOnStore(state, PutMoneyStore, m, failure);
}

// ---- the money-flow book ----

// Floor: the book's two requests over the whole span and the movements' plain fill.
void BM_FundFlowExchangeAndFill(benchmark::State& state)
{
    bench::FloorTimes times;
    const CString from = Wide(bench::MoneySpanFrom()), to = Wide(bench::MoneySpanTo());
    TimeOnStore(state,
                {{},
                 [&] {
                     return bench::TimeFloorOnce(times, [&](std::vector<Json::Value>& replies) {
                         // Only the movements are filled: the items are the book's look-up.
                         Json::Value items;
                         replies.emplace_back();
                         return CMVGetJsonData().QueryFundFlow(from, to, bench::kMoneyCashAccountId, replies[0]) &&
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
                     page = bench::OpenPage<CAccListDlg>(kBookTitle);
                     if (page == nullptr)
                         return false;
                     bench::SetPicker(page->GetSafeHwnd(), CAccListDlg::IDC_START_DATE, bench::MoneySpanFrom());
                     bench::SetPicker(page->GetSafeHwnd(), CAccListDlg::IDC_END_DATE, bench::MoneySpanTo());
                     return true;
                 },
                 [&] {
                     const qint64 ns = bench::TimeClick(page, CAccListDlg::IDC_STATISTICS, page->FlowGrid());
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
    bench::FloorTimes times;
    const CString from = Wide(bench::MoneySpanFrom()), to = Wide(bench::MoneySpanTo());
    TimeOnStore(state,
                {{},
                 [&] {
                     return bench::TimeFloorOnce(times, [&](std::vector<Json::Value>& replies) {
                         replies.emplace_back();
                         return CMVGetJsonData().QueryPayments(from, to, kReceiptKind, u"", replies[0]);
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
                     page = bench::OpenPage<CAccBillQeuryDlg>(kReceiptListTitle);
                     if (page == nullptr)
                         return false;
                     bench::SetPicker(page->GetSafeHwnd(), CAccBillQeuryDlg::IDC_FROM, bench::MoneySpanFrom());
                     bench::SetPicker(page->GetSafeHwnd(), CAccBillQeuryDlg::IDC_TO, bench::MoneySpanTo());
                     return true;
                 },
                 [&] {
                     HWND grid = ::GetDlgItem(page->GetSafeHwnd(), CAccBillQeuryDlg::IDC_LIST_GRID);
                     const qint64 ns = bench::TimeClick(page, CAccBillQeuryDlg::IDC_QUERY, grid);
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
    bench::TimeFirstPaint(state, bench::OpeningByTitle(kBookTitle), "资金流水 was never painted");
}
BENCHMARK(BM_ScreenMoneyFlowFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] {});
}
