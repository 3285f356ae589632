#pragma once
// A dialog's floor: a bare dialog window of its size made, shown and painted, once per
// iteration, on the signed-in program of a screen run (skipped when it is not ready).
#include "ScreenRun.h"

#include <benchmark/benchmark.h>

namespace bench {

// A child of the run's host window when child, else a popup of its own.
inline void TimeBareWindow(benchmark::State& state, ServedStore* store, int width, int height, bool child = false)
{
    ScreenRun run(state, store);
    if (!run.Ready())
        return;
    const HWND parent = run.rig->Host()->GetSafeHwnd();
    for (auto _ : state) {
        HWND bare = ::CreateWindowExW(0, u"#32770", u"", child ? WS_CHILD : WS_POPUP, 0, 0, width, height, parent,
                                      nullptr, nullptr, nullptr);
        ::ShowWindow(bare, SW_SHOW);
        ::UpdateWindow(bare);
        state.PauseTiming();
        ::DestroyWindow(bare);
        state.ResumeTiming();
    }
}

} // namespace bench
