#pragma once
// The shop record (table sysinfo, the one row id 1).
#include "store/Database.h"

namespace msbd {

// The row may have been removed through the program's own SQL; writers bring it back.
void EnsureShopRow(Database& db);

} // namespace msbd
