#pragma once
// The first bills, sale orders, receipts and payments, income and expense items, entries
// and a transfer of a demo store, booked by the bill writer, the order code, the payment
// code and the entry code themselves, so that its stock, balances, money and deliveries
// agree with the reports.
#include "store/Database.h"

namespace msbd {

bool BookDemoBills(Database& db);

}  // namespace msbd
