#pragma once
// The one demo service the benchmarks share (started on first use).
#include "MsbdHarness.h"

namespace msbd::bench {

test::MsbdHarness& Service();

}  // namespace msbd::bench
