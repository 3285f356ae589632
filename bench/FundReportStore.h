#pragma once
// The money report benches' store, over the three months up to today: 40 income and
// expense items of the shop's own, one of them (快递费) with 100,000 entries on 现金
// and the others a few dozen each, booked through the service's own entry code; and
// one customer opened with a balance, with 10,000 sales bills of 10 lines on credit,
// saved through the service's bill writer, and a receipt after every tenth bill. The
// shop is named so that the program starts past its first run. Made once and cached
// in the build folder (bench/cache/), made again in a new month.
#include "CachedStore.h"

#include <string>

namespace bench {

constexpr int kFundItems = 40;
constexpr int kDrillEntries = 100000; // entries of the drilled item
constexpr int kOtherItemEntries = 30;  // entries of each other item
constexpr const char16_t* kDrillItem = u"快递费";
constexpr int kDrillItemKind = 2; // expense

constexpr int kStatementCustomerId = 4; // after the built-in 零售客户, 批发客户 and 零散供应商
constexpr const char16_t* kStatementCustomer = u"杭州副食批发部";
constexpr int kStatementBills = 10000;
constexpr int kStatementLinesPerBill = 10;
constexpr int kStatementReceipts = kStatementBills / 10;
constexpr double kStatementOpening = 500.0;
// The statement's rows over the whole span: its bills, their lines and the receipts.
constexpr int kStatementLines = kStatementBills * kStatementLinesPerBill;
constexpr int kStatementDetailRows = kStatementBills + kStatementReceipts;

// The span's first day and today, as "%Y-%m-%d".
std::string FundSpanFrom();
std::string FundSpanTo();

CachedStoreSpec FundReportStoreSpec();

} // namespace bench
