#pragma once
// A screen measurement over a cached store: the store's service and a program
// signed in to it (the benchmark is skipped when either is missing).
#include "CachedStore.h"
#include "ScreenRig.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace bench {

struct ScreenRun {
    ScreenRun(benchmark::State& state, ServedStore* pStore) : store(pStore)
    {
        if (!store)
            return;
        rig = std::make_unique<ScreenRig>(store->Service().Port());
        if (!rig->Ready())
            state.SkipWithError("the program did not sign in");
    }
    bool Ready() const { return rig && rig->Ready(); }
    ServedStore* store = nullptr;
    std::unique_ptr<ScreenRig> rig;
};

} // namespace bench
