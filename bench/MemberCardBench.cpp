// The member card "门市版会员管理" over a store of 100,000 members (customers with
// levels, a tenth with a birthday this week), written straight through msbd's
// store code once and cached in the build folder (bench/cache/); each run serves a copy.
//   build/release/bench/member_card_bench [--benchmark_filter=...]
// Floor: a bare dialog window of the card's size made, shown and painted. Screen:
// the card opened for a change on a member in the middle of a page's list of 200
// ids until its first paint (the member, its customer and its level read, the
// level's discount looked up). Aim: the card under 150 ms.
#include "CachedStore.h"
#include "GuiBenchRun.h"
#include "MsbdHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "members/DlgVipInsert.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr int kMembers = 100000;
constexpr int kFirstCompany = 100;
constexpr int kListed = 200;
constexpr const char* kFixtureMark = "member-card-bench 1";

std::string Padded(int value, int width)
{
    std::string text = std::to_string(value);
    return std::string(text.size() < static_cast<size_t>(width) ? width - text.size() : 0, '0') + text;
}

// A birthday of this week for every tenth member, else one in spring.
std::string Birthday(int n)
{
    if (n % 10 != 0)
        return "1985-04-" + Padded(1 + n % 28, 2);
    std::time_t now = std::time(nullptr) + static_cast<std::time_t>(n / 10 % 7) * 86400;
    std::tm day{};
    localtime_r(&now, &day);
    return std::to_string(1960 + n % 40) + "-" + Padded(day.tm_mon + 1, 2) + "-" + Padded(day.tm_mday, 2);
}

bool FillStore(msbd::Database& db)
{
    bool ok =
        db.Prepare("INSERT INTO levels(id, name, disc, yuan) VALUES(2, '金卡会员', 0.9, 1), (3, '银卡会员', 0.95, 1)")
            .Run();
    msbd::Statement company =
        db.Prepare("INSERT INTO companies(id, tye, name, pinyin, mobile, is_del, is_stop) VALUES(?, 1, ?, ?, ?, 0, 0)");
    msbd::Statement member = db.Prepare(
        "INSERT INTO members(company_id, level_id, sex, code, mobile, birthday, cur_score, is_del, revise_at)"
        " VALUES(?, ?, ?, ?, ?, ?, ?, 0, '2026-01-01 10:00:00')");
    for (int n = 0; ok && n < kMembers; ++n) {
        const int id = kFirstCompany + n;
        const std::string mobile = "139" + Padded(n, 8);
        company.Reset();
        ok = company.BindAll(id, "会员客户" + Padded(n, 6), "HYKH" + Padded(n, 6), mobile).Run();
        member.Reset();
        ok = ok && member.BindAll(id, 1 + n % 3, 1 + n % 2, "VIP" + Padded(n, 6), mobile, Birthday(n), n % 500).Run();
    }
    return ok;
}

std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(
        state, g_store,
        bench::CachedStoreSpec{MEMBER_CARD_BENCH_CACHE, "member-card-bench.db", kFixtureMark, FillStore},
        "msbd-member-card-bench");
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
    bench::ScreenRun run(state, TheStore(state));
    if (!run.Ready())
        return;
    for (auto _ : state) {
        HWND bare = ::CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 630, 425, run.rig->Host()->GetSafeHwnd(),
                                      nullptr, nullptr, nullptr);
        ::ShowWindow(bare, SW_SHOW);
        ::UpdateWindow(bare);
        state.PauseTiming();
        ::DestroyWindow(bare);
        state.ResumeTiming();
    }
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

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
