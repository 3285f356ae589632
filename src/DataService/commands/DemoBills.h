#pragma once
// The first bills of a demo store, booked by the bill writer itself, so that its
// stock, balances and money agree with the reports.
#include "store/Database.h"

namespace msbd {

bool BookDemoBills(Database& db);

}  // namespace msbd
