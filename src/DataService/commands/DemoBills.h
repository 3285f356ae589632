#pragma once
// The first bills, sale orders, receipts and payments of a demo store, booked by the
// bill writer, the order code and the payment code themselves, so that its stock,
// balances, money and deliveries agree with the reports.
#include "store/Database.h"

namespace msbd {

bool BookDemoBills(Database& db);

}  // namespace msbd
