#pragma once
// A screen of the real program over a copy of a cached bench store, set against its floor of
// the same run: each floor keeps its time per iteration under a name, and a screen that ran
// after it reports its own time (screen_ms), the floor's (floor_ms) and their ratio (x_floor).
#include "CachedStore.h"
#include "StoreScreenRun.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace bench {

// The floors' time per iteration in this run, by name.
inline std::map<std::string, double> g_floorMs;

// The floor's time per iteration, its clock started once its store was there, as its Time column has it.
inline void KeepFloor(benchmark::State& state, const char* floor, const QElapsedTimer& clock)
{
    if (state.iterations() > 0 && !state.error_occurred())
        g_floorMs[floor] = static_cast<double>(clock.nsecsElapsed()) / 1e6 / static_cast<double>(state.iterations());
}

// The screen of one page: opened by its title through the dispatcher and prepared once, then
// measured per iteration, which answers its time in ns (below 0: failed) and the rows it listed.
template <class Page> struct ScreenSteps {
    const char16_t* title;
    std::function<bool(Page&)> prepare;
    std::function<qint64(Page&, long& rows)> measure;
};

// The screen on a copy of the store of spec, each iteration counted only when it listed every one of the rows
// expected; skipped with failure when anything failed.
template <class Page>
void TimeScreen(benchmark::State& state, CachedStoreSpec (*spec)(), const ScreenSteps<Page>& steps, const char* floor,
                long expected, const char* failure)
{
    Page* page = nullptr;
    long rows = 0;
    double ms = 0;
    int runs = 0;
    TimeOnStore(
        state,
        [spec](oxa::scenario::ScenarioHarness& harness) {
            return CopyCachedStore(spec(), std::filesystem::path(harness.Folder()) / "tlxd" / "data.db");
        },
        {[&] {
             page = OpenPage<Page>(steps.title);
             return page != nullptr && steps.prepare(*page);
         },
         [&] {
             const qint64 ns = steps.measure(*page, rows);
             if (ns < 0 || rows != expected)
                 return qint64(-1);
             ms += static_cast<double>(ns) / 1e6;
             ++runs;
             return ns;
         }},
        failure);
    state.counters["rows"] = static_cast<double>(rows);
    if (runs == 0)
        return;
    state.counters["screen_ms"] = ms / runs;
    const auto kept = g_floorMs.find(floor);
    if (kept == g_floorMs.end() || kept->second <= 0)
        return;
    state.counters["floor_ms"] = kept->second;
    state.counters["x_floor"] = ms / runs / kept->second;
}

} // namespace bench
