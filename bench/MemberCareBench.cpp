// Member care "发短信" (all members) over a store of 100,000 members: customers
// with levels, a tenth with a birthday in the week the store was made, written
// straight through msbd's store code once and cached in the build folder
// (bench/cache/); each run serves a copy.
//   build/release/bench/member_care_bench [--benchmark_filter=...]
// Floor: the bare all-members statement through "sele_sql" with its cells
// filled into a plain Qt model. Screen: the dialog made as the member page makes
// it, until its grid's first page and its SMS panel are painted, every member
// loaded. Aim: the screen within twice its floor and under 500 ms.
#include "CachedStore.h"
#include "FixtureWords.h"
#include "FloorRun.h"
#include "GuiBenchRun.h"
#include "MsbdHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "members/CareRules.h"
#include "members/DlgVipCarefor.h"

#include <platform/CodePage.h>
#include <platform/Time.h>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <memory>
#include <string>

namespace {

using msbd::test::Obj;

constexpr int kMembers = 100000;
constexpr const char* kFixtureMark = "member-care-bench 2";

bool FillStore(msbd::Database& db)
{
    bool ok = db.Run("INSERT INTO levels(id, name, disc, yuan) VALUES(2, '金卡会员', 0.9, 1), "
                     "(3, '银卡会员', 0.95, 1)");
    const CTime now = CTime::GetCurrentTime();
    const std::string thisWeek = platform::WideToUtf8((now + CTimeSpan(2, 0, 0, 0)).Format(u"-%m-%d").str());
    msbd::Statement customer =
        db.Prepare("INSERT INTO companies(id, tye, name, pinyin, mobile, is_del) VALUES(?, 1, ?, ?, ?, 0)");
    msbd::Statement member = db.Prepare("INSERT INTO members(company_id, level_id, code, mobile, birthday, "
                                        "cur_score, is_del, create_at, revise_at) VALUES(?, ?, ?, ?, ?, ?, 0, ?, ?)");
    for (int m = 0; ok && m < kMembers; ++m) {
        const int id = 1000 + m;
        const std::string mobile = bench::Numbered("139", m, 8);
        // 北京便利店000001 and its initials BJBLD000001.
        const bench::Word& city = bench::kCities[m % bench::kCities.size()];
        const bench::Word& trade = bench::kShopTrades[m / bench::kCities.size() % bench::kShopTrades.size()];
        customer.Reset();
        ok = customer.BindAll(id, bench::Numbered(std::string(city.text) + trade.text, m, 6),
                              bench::Numbered(std::string(city.initials) + trade.initials, m, 6), mobile)
                 .Run();
        const std::string birthday =
            m % 10 == 0 ? std::to_string(1960 + m % 40) + thisWeek : std::to_string(1960 + m % 40) + "-03-15";
        const std::string changed =
            bench::Numbered(bench::Numbered("2026-", 1 + m % 11, 2) + "-", 1 + m % 28, 2) + " 10:00:00";
        member.Reset();
        ok = ok && member.BindAll(id, 1 + m % 3, bench::Numbered("VIP", m, 6), mobile, birthday, m % 500, changed, changed)
                       .Run();
    }
    return ok;
}

std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(state, g_store,
                            bench::CachedStoreSpec{MEMBER_CARE_BENCH_CACHE, "member-care-bench.db", kFixtureMark,
                                                   FillStore},
                            "msbd-member-care-bench");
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

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
