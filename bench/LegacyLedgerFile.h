#pragma once
// The cost benches' file: an older-layout store whose ledger holds 100,000 uncosted
// lines of 1,000 products over 2024, each product with its costed opening row, 25
// purchases and 75 sales. Every tenth product opens with no stock and sells before
// its first purchases arrive, so it runs negative for a while and the cost run has
// to carry two purchases back as virtual rows. Made once through OlderLayoutStore
// and kept in the build folder (bench/cache/) under the make's mark in its name.
#include <filesystem>
#include <functional>
#include <string>

namespace oxa::test {
class OlderLayoutStore;
}

namespace bench {

constexpr int kLegacyProducts = 1000;
constexpr int kLegacyLinesPerProduct = 100;
constexpr int kLegacyLines = kLegacyProducts * kLegacyLinesPerProduct;
// Every row of the ledger: the bill lines and one opening row per product.
constexpr int kLegacyLedgerRows = kLegacyLines + kLegacyProducts;
constexpr int kLegacyNegativeProducts = kLegacyProducts / 10;

// The kept file in *out, made when missing; false with the reason when it could not be made.
bool LegacyLedgerFile(std::filesystem::path* out, std::string* error);

// A fresh older-layout store filled in one transaction by fill (which throws to refuse it), kept as file;
// false with the reason when it could not be made.
bool MakeLedgerFile(const std::filesystem::path& file, const std::function<void(oxa::test::OlderLayoutStore&)>& fill,
                    std::string* error);

// A fresh copy of the kept file at to, in place of what was there (its journal too).
bool CopyLegacyLedger(const std::filesystem::path& to, std::string* error);

} // namespace bench
