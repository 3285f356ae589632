// The member page "会员管理" over a store of 100,000 members (customers with Chinese
// names and pinyin, three levels, card numbers, mobiles and points; a tenth with a
// birthday in the coming week, a fifth silent for more than a month), written straight
// through msbd's store code and cached in the build folder (bench/cache/), made again
// each day since the birthdays count from the day it was made; each run serves a copy.
//   build/release/bench/member_bench [--benchmark_filter=...]
// Floor: the bare "member.q" of the page's columns with its cells filled into a plain
// Qt model. Screen: the page made as the dispatcher makes it, until its grid's first
// page and both halves of its side panel are painted, every member listed.
// Aim: the screen within twice its floor and under 500 ms.
#include "CachedStore.h"
#include "FloorRun.h"
#include "GuiBenchRun.h"
#include "MsbdHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "members/DlgVIPMember.h"
#include "members/VipMemberRules.h"

#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <array>
#include <ctime>
#include <memory>
#include <string>

namespace {

using msbd::test::Obj;

constexpr int kMembers = 100000;

constexpr std::array<std::pair<const char*, const char*>, 12> kSurnames = {{{"张", "z"}, {"王", "w"}, {"李", "l"},
                                                                            {"赵", "z"}, {"刘", "l"}, {"陈", "c"},
                                                                            {"杨", "y"}, {"黄", "h"}, {"周", "z"},
                                                                            {"吴", "w"}, {"徐", "x"}, {"孙", "s"}}};
constexpr std::array<std::pair<const char*, const char*>, 8> kGiven = {
    {{"伟", "w"}, {"芳", "f"}, {"娜", "n"}, {"敏", "m"}, {"静", "j"}, {"强", "q"}, {"磊", "l"}, {"洋", "y"}}};

std::string Padded(int value, int width)
{
    std::string text = std::to_string(value);
    return std::string(text.size() < static_cast<size_t>(width) ? width - text.size() : 0, '0') + text;
}

// Today moved by days, as "%Y-%m-%d" in the given year (0: its own); leap years for the birthdays.
std::string Day(int days, int year = 0)
{
    const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
    std::tm tm{};
    localtime_r(&when, &tm);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year > 0 ? year : tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return text;
}

std::string FixtureMark()
{
    return "member-bench 1 " + Day(0);
}

bool FillStore(msbd::Database& db)
{
    bool ok = db.Run("INSERT OR IGNORE INTO levels(id, name, disc, yuan) VALUES(2, '金卡会员', 0.9, 10),"
                     " (3, '银卡会员', 0.95, 10)");
    msbd::Statement customer =
        db.Prepare("INSERT INTO companies(id, tye, name, pinyin, linkman, grp_id, mobile, is_del) VALUES(?, 1, ?, ?, ?, 1,"
                   " ?, 0)");
    msbd::Statement member = db.Prepare(
        "INSERT INTO members(company_id, level_id, code, linkman, mobile, birthday, sex, cur_score, is_del, create_at,"
        " revise_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)");
    const std::string recent = Day(-3) + " 10:00:00";
    for (int i = 0; ok && i < kMembers; ++i) {
        const auto& surname = kSurnames[i % kSurnames.size()];
        const auto& given = kGiven[i / kSurnames.size() % kGiven.size()];
        const int company = 1000 + i;
        const std::string name = std::string(surname.first) + given.first + "商店" + Padded(i, 6);
        const std::string mobile = "139" + Padded(i, 8);
        customer.Reset();
        ok = customer
                 .BindAll(company, name, std::string(surname.second) + given.second + "sd" + Padded(i, 6),
                          std::string(surname.first) + given.first, mobile)
                 .Run();
        // A tenth born in the coming week, the others spread over the rest of the year.
        const int leapYear = 1960 + 4 * (i % 10);
        const std::string birthday = i % 10 == 0 ? Day(i / 10 % 7, leapYear) : Day(10 + i % 340, leapYear);
        const std::string changed = i % 5 == 0 ? Day(-31 - i % 700) + " 09:00:00" : recent;
        member.Reset();
        ok = ok && member
                       .BindAll(company, 1 + i % 3, "VIP" + Padded(i, 6), std::string(surname.first) + given.first,
                                mobile, birthday, 1 + i % 2, i % 500, Day(-800) + " 09:00:00", changed)
                       .Run();
    }
    return ok;
}

std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(state, g_store,
                            bench::CachedStoreSpec{MEMBER_BENCH_CACHE, "member-bench.db", FixtureMark(), FillStore},
                            "msbd-member-bench");
}

// Floor: "member.q" with the page's columns, every member, filled into a plain model.
void BM_VipMemberListFloor(benchmark::State& state)
{
    const std::string fields = platform::WideToUtf8(std::u16string(vipmember::kListFields));
    bench::TimeFloor(
        state, TheStore(state),
        [&fields](msbd::test::MsbdHarness& service) { return service.Call("member.q", Obj({{"flds", fields}})); },
        "the exchange failed");
}
BENCHMARK(BM_VipMemberListFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: the page made and shown at a tab page's size until its grid's first page and its side panel
// are painted, every member listed.
void BM_VipMemberListFirstPage(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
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
    if (run.Ready() && rows != kMembers)
        state.SkipWithError("the grid did not hold every member");
}
BENCHMARK(BM_VipMemberListFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
