// The points history and the member levels over the member benches' store
// (MemberBenchStore.h), whose first member, 张伟商店000000, has 1,000 points rows.
//   build/release/bench/member_bench --benchmark_filter=VipHistory|VipLevels
// History: the dialog made for that member until its first paint, every row listed (the
// member found by name among the 100,000, the rows read and filled). Levels: the
// levels dialog made until its first paint (the list and the rule read). Floor: a
// bare dialog window of the history's size made and painted. Aim: each under 150 ms.
#include "BareWindowFloor.h"
#include "GuiBenchRun.h"
#include "MemberBenchStore.h"
#include "MsbdHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "framework/Utils.h"
#include "members/DlgVIPHistory.h"
#include "members/DlgVipLevelset.h"

#include <platform/kits/Grid.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kHistoryRows = bench::kBenchPointsRows;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::MemberStore(state);
}

// Floor: a bare dialog window of the history's size made, shown and painted.
void BM_VipHistoryFloor(benchmark::State& state)
{
    bench::TimeBareWindow(state, TheStore(state), 530, 351);
}
BENCHMARK(BM_VipHistoryFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// "兑换" on the first member's row: the history to its first paint, every row in the grid.
void BM_VipHistoryOpen(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    long rows = 0;
    for (auto _ : state) {
        if (!run.Ready())
            break;
        auto dlg = std::make_unique<CDlgVIPHistory>(u"张伟商店000000", u"VIP000000", u"0");
        if (!dlg->Create(CDlgVIPHistory::IDD, nullptr)) {
            state.SkipWithError("the history did not open");
            break;
        }
        dlg->ShowWindow(SW_SHOW);
        dlg->UpdateWindow();
        ::UpdateWindow(dlg->Grid());
        state.PauseTiming();
        rows = 0;
        while (!CUtils::GetCellText(dlg->Grid(), CDlgVIPHistory::COL_POINTS, rows + 1).IsEmpty())
            ++rows;
        dlg->DestroyWindow();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (run.Ready() && rows != kHistoryRows)
        state.SkipWithError("the grid did not hold every points row");
}
BENCHMARK(BM_VipHistoryOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// "积分规则": the levels and the rule to the first paint.
void BM_VipLevelsOpen(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    for (auto _ : state) {
        if (!run.Ready())
            break;
        auto dlg = std::make_unique<CDlgVipLevelset>();
        if (!dlg->Create(CDlgVipLevelset::IDD, nullptr)) {
            state.SkipWithError("the levels did not open");
            break;
        }
        dlg->ShowWindow(SW_SHOW);
        dlg->UpdateWindow();
        state.PauseTiming();
        const bool listed = CUtils::GetCellText(dlg->Grid(), CDlgVipLevelset::COL_NAME, 3) == u"银卡会员";
        dlg->DestroyWindow();
        state.ResumeTiming();
        if (!listed) {
            state.SkipWithError("the levels were not listed");
            break;
        }
    }
}
BENCHMARK(BM_VipLevelsOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
