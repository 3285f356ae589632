#pragma once
// The sales benches' store: 100,000 sales lines, 10,000 bills of 10 lines over the first
// quarter of 2025 (every 25th a return, every 10th with a 5% bill discount), 2,000
// products, 200 customers, 3 operators, written straight through msbd's store code.
// With the stock ledger, one purchase before the quarter stocks every product and each
// bill's lines go out through the ledger's own code, so the profit reports have their
// moving-average cost.
#include "store/Database.h"

namespace bench {

constexpr int kSalesBills = 10000;
constexpr int kSalesLinesPerBill = 10;
constexpr int kSalesLines = kSalesBills * kSalesLinesPerBill;
constexpr int kSalesProducts = 2000;
constexpr int kSalesCustomers = 200;
constexpr int kSalesFirstCustomerId = 1001; // clear of the built-in partners
// The quarter, and its middle month.
constexpr const char* kSalesFrom = "2025-01-01";
constexpr const char* kSalesTo = "2025-03-31";
constexpr const char* kSalesMonthFrom = "2025-02-01";
constexpr const char* kSalesMonthTo = "2025-02-28";

// Fills a fresh store (inside the caller's transaction); false when a write failed.
bool FillSalesLines(msbd::Database& db, bool withStockLedger);

} // namespace bench
