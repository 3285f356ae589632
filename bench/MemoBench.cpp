// The memo screens over a store of 100,000 memos over three years of five
// operators, 300 of them in the current month of 老板, written straight through
// msbd's store code once and cached in the build folder (bench/cache/); each run
// serves a copy.
//   build/release/bench/memo_bench [--benchmark_filter=...]
// Floors: the bare "sele_sql" of the owner's month (the statement the window runs)
// with its rows filled into a plain model; a bare dialog window of the memo window's
// and of the editor's size made, shown and painted. Screens: "备忘录" from the dispatcher until its calendar with
// the month's day texts is painted; 整月 on the list page until the month's 300
// rows are painted; the memo editor made with its date popup opened, until the
// popup's month is painted. Aim: each under 150 ms.
#include "BareWindowFloor.h"
#include "CachedStore.h"
#include "GuiBenchRun.h"
#include "MsbdHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"
#include "FloorRun.h"

#include "notes/AcctiveNoteAddDlg.h"
#include "notes/ActNoteCalendarDlg.h"
#include "notes/ActiveNoteGridDlg.h"
#include "notes/ActiveNoteMainDlg.h"
#include "notes/CalendarDlg.h"

#include <platform/kits/Grid.h>

#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr int kMemos = 100000;
constexpr int kThisMonth = 300; // of 老板
constexpr const char* kFixtureMark = "memo-bench 1";
constexpr std::array<const char*, 5> kOperators = {"老板", "店员", "收银员", "库管", "会计"};
constexpr std::array<const char*, 8> kTexts = {"给供货商回电话", "盘点饮料货架", "交本月电费", "联系客户收欠款",
                                               "准备会员生日礼品", "检查冷柜温度", "整理仓库", "核对收银台现金"};

// The memo time of a day counted back from today, "%Y-%m-%d %H:%M", with its weekday (1 Sunday).
std::pair<std::string, int> DaysBack(int days, int minuteOfDay)
{
    std::time_t when = std::time(nullptr) - static_cast<std::time_t>(days) * 86400;
    std::tm tm{};
    localtime_r(&when, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  minuteOfDay / 60, minuteOfDay % 60);
    return {text, tm.tm_wday + 1};
}

// A day of the current month, "%Y-%m-%d %H:%M", with its weekday.
std::pair<std::string, int> ThisMonth(int day, int minuteOfDay)
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_mday = day;
    tm.tm_hour = 12;
    std::mktime(&tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  minuteOfDay / 60, minuteOfDay % 60);
    return {text, tm.tm_wday + 1};
}

bool FillStore(msbd::Database& db)
{
    msbd::Statement memo = db.Prepare(
        "INSERT INTO x_ActiveNotes(ActiveNoteTime, ActiveContent, ActiveNoteType, IsActive, IsLost, IsCancel, WeekDay,"
        " Aheadtime, Frequency, IsRead, UserName, CreateDate) VALUES(?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    bool ok = true;
    const auto add = [&](const std::pair<std::string, int>& when, int i, const char* user) {
        memo.Reset();
        ok = ok && memo.BindAll(when.first, std::string(kTexts[i % kTexts.size()]) + std::to_string(i), i % 3 != 0 ? 1 : 0,
                                i % 4 == 0 ? 1 : 0, i % 9 == 0 ? 1 : 0, when.second, (i % 5) * 15, i % 4,
                                i % 4 == 0 ? 1 : 0, user, when.first)
                      .Run();
    };
    // The past three years, before this month, of every operator.
    for (int i = 0; ok && i < kMemos - kThisMonth; ++i)
        add(DaysBack(32 + i % (3 * 365 - 32), 8 * 60 + i % 600), i, kOperators[i % kOperators.size()]);
    // This month of the owner: ten a day on the first 28 days, the rest on the 1st.
    for (int i = 0; ok && i < kThisMonth; ++i)
        add(ThisMonth(i < 280 ? 1 + i / 10 : 1, 8 * 60 + (i % 10) * 50), i, "老板");
    return ok;
}

std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(state, g_store,
                            bench::CachedStoreSpec{MEMO_BENCH_CACHE, "memo-bench.db", kFixtureMark, FillStore},
                            "msbd-memo-bench");
}

CActiveNoteMainDlg* OpenWindow(bench::ScreenRun& run)
{
    run.rig->Program().Main().OpenPageByTitle(u"备忘录");
    return dynamic_cast<CActiveNoteMainDlg*>(run.rig->Program().Main().m_pMemoWnd);
}

void CloseWindow(bench::ScreenRun& run, CActiveNoteMainDlg* window)
{
    if (window != nullptr)
        window->OnCloseButton();
    run.rig->Program().Main().m_pMemoWnd = nullptr;
}

// Floor: the owner's month as the window asks for it, bare, with a plain fill.
void BM_MemoMonthFloor(benchmark::State& state)
{
    const std::pair<std::string, int> today = ThisMonth(1, 0);
    const std::string sql = "select * from x_ActiveNotes where strftime('%Y-%m', [ActiveNoteTime]) = strftime('%Y-%m', '" +
                            today.first + "') and UserName = '老板' order by ActiveNoteTime";
    const int rows = bench::TimeFloor(
        state, TheStore(state),
        [&sql](msbd::test::MsbdHarness& service) { return service.Call("sele_sql", msbd::test::Obj({{"sql", sql}})); },
        "the exchange failed");
    if (state.iterations() > 0 && rows != kThisMonth)
        state.SkipWithError("the month did not hold its memos");
}
BENCHMARK(BM_MemoMonthFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Floor: a bare dialog window of the memo window's size made, shown and painted.
void BM_MemoWindowFloor(benchmark::State& state)
{
    bench::TimeBareWindow(state, TheStore(state), 692, 452);
}
BENCHMARK(BM_MemoWindowFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: "备忘录" from the dispatcher until the calendar with the month's day texts is painted.
void BM_MemoWindowOpen(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    if (!run.Ready())
        return;
    int notes = 0;
    for (auto _ : state) {
        CActiveNoteMainDlg* window = OpenWindow(run);
        if (window == nullptr || window->CalendarPage() == nullptr) {
            state.SkipWithError("the memo window did not open");
            break;
        }
        window->UpdateWindow();
        window->CalendarPage()->Calendar().UpdateWindow();
        state.PauseTiming();
        notes = static_cast<int>(window->Notes().size());
        CloseWindow(run, window);
        state.ResumeTiming();
    }
    state.counters["memos"] = notes;
    if (run.Ready() && notes != kThisMonth)
        state.SkipWithError("the calendar did not hold the month's memos");
}
BENCHMARK(BM_MemoWindowOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: 整月 on the list page until the month's rows are painted (a day listed before each).
void BM_MemoGridMonth(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    if (!run.Ready())
        return;
    CActiveNoteMainDlg* window = OpenWindow(run);
    if (window == nullptr || window->GridPage() == nullptr) {
        state.SkipWithError("the memo window did not open");
        return;
    }
    window->OnListView();
    CActiveNoteGridDlg* page = window->GridPage();
    size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        page->OnDayButton(2);
        state.ResumeTiming();
        page->OnWholeMonth();
        ::UpdateWindow(page->Grid());
        state.PauseTiming();
        rows = page->Notes().size();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    CloseWindow(run, window);
    if (rows != static_cast<size_t>(kThisMonth))
        state.SkipWithError("the list did not hold the month's memos");
}
BENCHMARK(BM_MemoGridMonth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Floor: a bare dialog window of the editor's size made, shown and painted.
void BM_MemoEditorFloor(benchmark::State& state)
{
    bench::TimeBareWindow(state, TheStore(state), 435, 242);
}
BENCHMARK(BM_MemoEditorFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: the editor on a new memo with its date popup opened, until the popup's month is painted.
void BM_MemoEditorOpen(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    if (!run.Ready())
        return;
    for (auto _ : state) {
        auto editor = std::make_unique<CAcctiveNoteAddDlg>(run.rig->Host());
        editor->m_note.ActiveNoteID = 0;
        editor->m_note.ActiveNoteTime = CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M");
        editor->m_note.Aheadtime = 5;
        if (!editor->Create(CAcctiveNoteAddDlg::IDD, run.rig->Host())) {
            state.SkipWithError("the editor did not open");
            break;
        }
        editor->ShowWindow(SW_SHOW);
        editor->UpdateWindow();
        editor->OnDateButton();
        CCalendarDlg* popup = editor->DatePopup();
        if (popup == nullptr || !popup->IsWindowVisible()) {
            state.SkipWithError("the date popup did not open");
            break;
        }
        popup->UpdateWindow();
        popup->Calendar().UpdateWindow();
        state.PauseTiming();
        editor->DestroyWindow();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemoEditorOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
