#pragma once
// The first bills and sale orders of a demo store, booked by the bill writer and the
// order code themselves, so that its stock, balances, money and deliveries agree with
// the reports.
#include "store/Database.h"

namespace msbd {

bool BookDemoBills(Database& db);

}  // namespace msbd
