// The member page "会员管理" over the member benches' store (MemberBenchStore.h: 100,000
// members, a tenth with a birthday in the coming week).
//   build/release/bench/member_bench [--benchmark_filter=...]
// Floor: the bare "member.q" of the page's columns with its cells filled into a plain
// Qt model. Screen: the page made as the dispatcher makes it, until its grid's first
// page and both halves of its side panel are painted, every member listed.
// Aim: the screen within twice its floor and under 500 ms.
#include "CachedStore.h"
#include "FloorRun.h"
#include "GuiBenchRun.h"
#include "MemberBenchStore.h"
#include "MsbdHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "members/DlgVIPMember.h"
#include "members/VipMemberRules.h"

#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <memory>
#include <string>

namespace {

using msbd::test::Obj;

// Floor: "member.q" with the page's columns, every member, filled into a plain model.
void BM_VipMemberListFloor(benchmark::State& state)
{
    const std::string fields = platform::WideToUtf8(std::u16string(vipmember::kListFields));
    bench::TimeFloor(
        state, bench::MemberStore(state),
        [&fields](msbd::test::MsbdHarness& service) { return service.Call("member.q", Obj({{"flds", fields}})); },
        "the exchange failed");
}
BENCHMARK(BM_VipMemberListFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: the page made and shown at a tab page's size until its grid's first page and its side panel
// are painted, every member listed.
void BM_VipMemberListFirstPage(benchmark::State& state)
{
    bench::ScreenRun run(state, bench::MemberStore(state));
    int rows = 0;
    int birthdays = 0;
    for (auto _ : state) {
        if (!run.Ready())
            break;
        auto page = std::make_unique<CDlgVIPMember>();
        if (!page->Create(CDlgVIPMember::IDD, run.rig->Host())) {
            state.SkipWithError("the page did not open");
            break;
        }
        page->MoveWindow(0, 0, 1080, 600, TRUE);
        page->ShowWindow(SW_SHOW);
        page->UpdateWindow();
        ::UpdateWindow(page->Grid());
        state.PauseTiming();
        rows = page->RowCount();
        birthdays = static_cast<int>(page->BirthdayLines().GetSize());
        page->DestroyWindow();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["birthday_lines"] = birthdays;
    if (run.Ready() && rows != bench::kBenchMembers)
        state.SkipWithError("the grid did not hold every member");
}
BENCHMARK(BM_VipMemberListFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { bench::ReleaseMemberStore(); });
}
