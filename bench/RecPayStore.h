#pragma once
// The receipt bench's store: 100,000 money rows of receipts and payments (one or two
// accounts a bill, numbered per month as the service numbers them) over the two years
// up to this month, for 7,000 customers and 3,000 suppliers, the shop named so that
// the program starts past its first run; written straight through msbd's store code
// once and cached in the build folder (bench/cache/), made again in a new month.
#include "CachedStore.h"

namespace bench {

constexpr int kMoneyRows = 100000;
constexpr int kPartners = 10000;
// The customer the screen's save books to, and the accounts of its two rows.
constexpr int kRecPayCustomerId = 4;
constexpr const char16_t* kRecPayCustomer = u"北京便利店00001";
constexpr int kCashAccountId = 1;
constexpr const char16_t* kCashAccount = u"现金";
constexpr int kBankAccountId = 2;
constexpr const char16_t* kBankAccount = u"银行存款";

CachedStoreSpec RecPayStoreSpec();

} // namespace bench
