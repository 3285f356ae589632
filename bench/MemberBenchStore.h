#pragma once
// The member benches' store: 100,000 members (customers with Chinese names and pinyin,
// three levels, card numbers, mobiles and points; a tenth with a birthday in the coming
// week, a fifth silent for more than a month) and, on the first member (VIP000000), 1,000
// points rows. Written straight through msbd's store code and cached in the build folder
// (bench/cache/), made again each day since the birthdays count from the day it was made;
// each run serves a copy, kept for the run.
#include "CachedStore.h"

#include <benchmark/benchmark.h>

namespace bench {

inline constexpr int kBenchMembers = 100000;
inline constexpr int kBenchPointsRows = 1000; // on the first member

// Null, the benchmark skipped with the reason, when it could not be made.
ServedStore* MemberStore(benchmark::State& state);
// Stops its service (main calls it after the run, while Qt is still up).
void ReleaseMemberStore();

} // namespace bench
