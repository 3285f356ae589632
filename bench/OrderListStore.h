#pragma once
// The order bench's store: 100,000 sale orders with 300,000 lines over the two
// years 2024 and 2025, for 2,000 customers and 5,000 products, written straight
// through msbd's store code once and cached in the build folder (bench/cache/).
#include "CachedStore.h"

namespace bench {

constexpr int kOrders = 100000;
constexpr int kLinesPerOrder = 3;
// The whole span of the orders, as the list's date pickers give it.
constexpr const char* kOrderSpanFrom = "2024-01-01";
constexpr const char* kOrderSpanTo = "2025-12-31";

CachedStoreSpec OrderListStoreSpec();

} // namespace bench
