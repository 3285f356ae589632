#pragma once
// The money benches' store: 100,000 receipt bills of 200 customers into 现金 over the
// three months up to today, booked through the service's own receipt code (numbered
// per month as it numbers them, the customers' balances moved), and among them a few
// hundred income and expense entries on 现金 against the shop's own items and
// transfers between 现金 and 银行存款, written through the service's money book; the
// shop named so that the program starts past its first run. Made once and cached in
// the build folder (bench/cache/), made again in a new month.
#include "CachedStore.h"

#include <string>

namespace bench {

constexpr int kReceiptBills = 100000;
constexpr int kMoneyCustomers = 200;
constexpr int kMoneyEntries = 300;   // income and expense entries, all on 现金
constexpr int kMoneyTransfers = 120; // each one row on 现金 and one on 银行存款
constexpr int kMoneyMonths = 3;
constexpr int kMoneyCashAccountId = 1;
// Rows of 现金's book over the whole span: every receipt, entry and transfer.
constexpr int kMoneyCashRows = kReceiptBills + kMoneyEntries + kMoneyTransfers;

// The span's first day and today, as "%Y-%m-%d".
std::string MoneySpanFrom();
std::string MoneySpanTo();

CachedStoreSpec MoneyStoreSpec();

} // namespace bench
