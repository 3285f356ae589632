#pragma once
// The product list's bench store (100,000 products in 200 categories), for the
// measurements of product_list_bench's other files: a measurement that writes
// serves a copy of its own through this spec, so the others' store stays as made.
#include "CachedStore.h"

namespace bench {

CachedStoreSpec ProductListStoreSpec();

} // namespace bench
