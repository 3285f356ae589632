#pragma once
// The receivables and profit benches' stores, each made once and cached in the build
// folder (bench/cache/).
// - The receivables store, over the three months up to today: 100,000 customers opened
//   with balances (written straight through msbd's store code, every seventh paid
//   ahead), and one customer of their own with a ledger of 100,000 bills: sales of two
//   lines on credit (every fourth half paid) saved through the service's bill writer, and
//   a receipt as every tenth, booked by its payment code. The shop is named so that the
//   program starts past its first run. Made again in a new month.
// - The profit store: the sales benches' 100,000 sales lines with their stock ledger
//   (SalesLinesStore.h).
#include "CachedStore.h"
#include "SalesLinesStore.h"

#include <string>

namespace bench {

constexpr int kReceivableCustomers = 100000;
constexpr int kLedgerCustomerId = 4; // after the built-in 零售客户, 批发客户 and 零散供应商
constexpr const char16_t* kLedgerCustomer = u"南京粮油批发部";
constexpr double kLedgerOpening = 800.0;
constexpr int kLedgerBills = 100000;
constexpr int kLedgerReceipts = kLedgerBills / 10;
// What the receivables report lists over any period: every customer has a balance.
constexpr int kReceivableRows = kReceivableCustomers + 1;

// The span's first day, the first day of this month and today, as "%Y-%m-%d".
std::string ReceivableSpanFrom();
std::string ReceivableMonthFrom();
std::string ReceivableSpanTo();

CachedStoreSpec ReceivablesStoreSpec();
CachedStoreSpec ProfitStoreSpec();

} // namespace bench
