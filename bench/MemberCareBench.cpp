// Member care "发短信" (all members) over the member benches' store (MemberBenchStore.h).
//   build/release/bench/member_bench --benchmark_filter=VipCare
// Floor: the bare all-members statement through "sele_sql" with its cells
// filled into a plain Qt model. Screen: the dialog made as the member page makes
// it, until its grid's first page and its SMS panel are painted, every member
// loaded. Aim: the screen within twice its floor and under 500 ms.
#include "FloorRun.h"
#include "GuiBenchRun.h"
#include "MemberBenchStore.h"
#include "MsbdHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "members/CareRules.h"
#include "members/DlgVipCarefor.h"

#include <platform/CodePage.h>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <memory>
#include <string>

namespace {

using msbd::test::Obj;

constexpr int kMembers = bench::kBenchMembers;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::MemberStore(state);
}

// Floor: the all-members statement, filled into a plain model.
void BM_VipCareFloor(benchmark::State& state)
{
    const std::string sql = platform::WideToUtf8(membercare::AllMembersStatement().str());
    bench::TimeFloor(
        state, TheStore(state),
        [&sql](msbd::test::MsbdHarness& service) { return service.Call("sele_sql", Obj({{"sql", sql}})); },
        "the exchange failed");
}
BENCHMARK(BM_VipCareFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Screen: "发短信" of the member page, until the grid's first page and the panel are painted.
void BM_VipCareAllFirstPage(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    int rows = 0;
    for (auto _ : state) {
        if (!run.Ready())
            break;
        auto care = std::make_unique<CDlgVipCarefor>(membercare::kModeAll);
        if (!care->Create(CDlgVipCarefor::IDD, nullptr)) {
            state.SkipWithError("member care did not open");
            break;
        }
        care->ShowWindow(SW_SHOW);
        care->UpdateWindow();
        ::UpdateWindow(care->Grid());
        state.PauseTiming();
        rows = care->MemberCount();
        care->DestroyWindow();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    if (run.Ready() && rows != kMembers)
        state.SkipWithError("the grid did not hold every member");
}
BENCHMARK(BM_VipCareAllFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
