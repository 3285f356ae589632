// The points history and the member levels over a store of 100,000 members
// (customers with a level each), one of them, 王芳, with 1,000 points rows of every
// kind; written straight through msbd's store code once and cached in the build
// folder (bench/cache/); each run serves a copy.
//   build/release/bench/member_points_bench [--benchmark_filter=...]
// History: the dialog made for 王芳 until its first paint, every row listed (the
// member found by name among the 100,000, the rows read and filled). Levels: the
// levels dialog made until its first paint (the list and the rule read). Floor: a
// bare dialog window of the history's size made and painted. Aim: each under 150 ms.
#include "CachedStore.h"
#include "FixtureWords.h"
#include "GuiBenchRun.h"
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

constexpr int kMembers = 100000;
constexpr int kHistoryRows = 1000;
constexpr const char* kFixtureMark = "member-points-bench 1";

using bench::Numbered;

// Two levels; the customers and their members; 王芳's rows a second apart, newest last.
bool FillStore(msbd::Database& db)
{
    bool ok = db.Run("INSERT INTO levels(name, disc, yuan) VALUES('金卡会员', 0.9, 1), ('银卡会员', 0.95, 1)");
    msbd::Statement company = db.Prepare("INSERT INTO companies(tye, name, pinyin, mobile) VALUES(1, ?, ?, ?)");
    msbd::Statement member =
        db.Prepare("INSERT INTO members(company_id, level_id, code, mobile, cur_score, create_at, revise_at)"
                   " VALUES(?, ?, ?, ?, ?, '2026-01-05 09:00:00', '2026-11-20 09:00:00')");
    for (int c = 0; ok && c <= kMembers; ++c) {
        const bool wang = c == kMembers;
        const std::string name = wang ? std::string("王芳") : Numbered("会员", c, 6);
        const std::string mobile = Numbered("139", c, 8);
        company.Reset();
        ok = company.BindAll(name, wang ? std::string("WF") : Numbered("HY", c, 6), mobile).Run();
        member.Reset();
        ok = ok &&
             member.BindAll(db.LastInsertId(), 1 + c % 3, Numbered("VIP", c, 6), mobile, wang ? 5000 : c % 500).Run();
    }
    const std::int64_t wangId = db.LastInsertId();
    msbd::Statement score =
        db.Prepare("INSERT INTO scores(member_id, amt, score, tye, remark, create_at) VALUES(?, ?, ?, ?, ?, ?)");
    for (int r = 0; ok && r < kHistoryRows; ++r) {
        const int kind = r % 10 == 0 ? 1 : (r % 10 == 5 ? 2 : 0);
        const std::string at =
            Numbered("2026-", 1 + r / 100, 2) + Numbered("-", 1 + r % 28, 2) + Numbered(" 10:", r % 60, 2) + ":00";
        score.Reset();
        ok = score
                 .BindAll(wangId, kind == 0 ? 12.5 + r : 0.0, kind == 1 ? -10 : 12 + r % 7, kind,
                          kind == 1 ? std::string("换购礼品") : Numbered("销售单 XSD", r, 10), at)
                 .Run();
    }
    return ok;
}

std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(
        state, g_store,
        bench::CachedStoreSpec{MEMBER_POINTS_BENCH_CACHE, "member-points-bench.db", kFixtureMark, FillStore},
        "msbd-member-points-bench");
}

// Floor: a bare dialog window of the history's size made, shown and painted.
void BM_VipHistoryFloor(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    if (!run.Ready())
        return;
    for (auto _ : state) {
        HWND bare = ::CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 530, 351, nullptr, nullptr, nullptr, nullptr);
        ::ShowWindow(bare, SW_SHOW);
        ::UpdateWindow(bare);
        state.PauseTiming();
        ::DestroyWindow(bare);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VipHistoryFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// "兑换" on 王芳's row: the history to its first paint, every row in the grid.
void BM_VipHistoryOpen(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    long rows = 0;
    for (auto _ : state) {
        if (!run.Ready())
            break;
        auto dlg = std::make_unique<CDlgVIPHistory>(u"王芳", u"VIP100000", u"5000");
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

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
