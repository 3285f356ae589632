#pragma once
// The conversion bench's old ledger: a 青禾簿 ledger (the older layout without
// Warehouse) of 2,000 products with their opening rows, 100 customers and 20
// suppliers, a bank account, 10,000 bills of 10 lines (three sales to a purchase,
// each paid into the bank, each line with its uncosted stock-ledger row), and
// 1,000 receipts. Made once through OlderLayoutStore and its row adders and kept
// in the build folder (bench/cache/) under the make's mark in its name.
#include <filesystem>
#include <string>

namespace bench {

constexpr int kOldProducts = 2000;
constexpr int kOldBills = 10000;
constexpr int kOldLinesPerBill = 10;
constexpr int kOldLines = kOldBills * kOldLinesPerBill;
constexpr int kOldReceipts = 1000;

// A fresh copy of the kept ledger at to (made first when missing), in place of what
// was there; false with the reason when it could not be made or copied.
bool CopyOldLedger(const std::filesystem::path& cache, const std::filesystem::path& to, std::string* error);

} // namespace bench
