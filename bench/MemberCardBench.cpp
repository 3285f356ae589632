// The member card "门市版会员管理" over the member benches' store (MemberBenchStore.h).
//   build/release/bench/member_bench --benchmark_filter=VipCard
// Floor: a bare dialog window of the card's size made, shown and painted. Screen:
// the card opened for a change on a member in the middle of a page's list of 200
// ids until its first paint (the member, its customer and its level read, the
// level's discount looked up). Aim: the card under 150 ms.
#include "BareWindowFloor.h"
#include "GuiBenchRun.h"
#include "MemberBenchStore.h"
#include "MsbdHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "members/DlgVipInsert.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kMembers = bench::kBenchMembers;
constexpr int kListed = 200;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::MemberStore(state);
}

// The ids of a page's list around the middle of the store, "~" between them.
CString ListedIds()
{
    CString ids;
    for (int i = 0; i < kListed; ++i) {
        CString id;
        id.Format(u"%d", kMembers / 2 - kListed / 2 + i);
        ids += (i == 0 ? CString() : CString(u"~")) + id;
    }
    return ids;
}

// Floor: a bare dialog window of the card's size made, shown and painted.
void BM_VipCardFloor(benchmark::State& state)
{
    bench::TimeBareWindow(state, TheStore(state), 630, 425);
}
BENCHMARK(BM_VipCardFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: the card for a change at the middle of the list, to its first paint.
void BM_VipCardOpen(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    if (!run.Ready())
        return;
    const CString ids = ListedIds();
    bool loaded = true;
    for (auto _ : state) {
        auto card = std::make_unique<CDlgVipInsert>(run.rig->Host());
        card->SetMemberList(ids, kListed / 2, 1);
        if (!card->Create(CDlgVipInsert::IDD, run.rig->Host())) {
            state.SkipWithError("the card did not open");
            break;
        }
        card->ShowWindow(SW_SHOW);
        card->UpdateWindow();
        state.PauseTiming();
        CString name;
        card->GetDlgItemText(CDlgVipInsert::IDC_CUSTOMER, name);
        loaded = loaded && !name.IsEmpty();
        card->DestroyWindow();
        card.reset();
        state.ResumeTiming();
    }
    if (run.Ready() && !loaded)
        state.SkipWithError("the card did not load its member");
}
BENCHMARK(BM_VipCardOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
