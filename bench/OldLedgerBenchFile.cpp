/*
 * Builds a ledger database by plain arithmetic on loop counters, keeps it in a cache folder and
 * hands out copies, so a caller can change its copy while the kept file stays as made.
 * CopyOldLedger is the way in; when the kept file is missing it calls MakeFile, which runs Fill on
 * the new store and then drops a table. Fill adds products, partners and the bank account before
 * bills and receipts, which refer to them by the ids the adders returned.
 */
#include "OldLedgerBenchFile.h"

#include "LegacyLedgerFile.h"

#include "OlderLayoutRows.h"
#include "OlderLayoutStore.h"

#include <platform/CodePage.h>

#include <vector>

namespace bench {
namespace {

namespace fs = std::filesystem;

// Changed whenever the fill changes: a file of another make is never picked up.
constexpr const char* kFileName = "old-ledger-bench-1.db";
constexpr int kCustomers = 100;
constexpr int kSuppliers = 20;

CString Numbered(const char16_t* format, long long n)
{
    CString text;
    text.Format(format, n);
    return text;
}

// The bill's day in 2024, as "YYYY-MM-DD" (twelve months of 28 days are enough for a spread).
CString DayOf(int bill)
{
    // Bill 0 gives day 0 (2024-01-01), bill 5,000 gives 168 (2024-07-01) and bill 9,999 gives 335
    // (2024-12-28). The argument must stay below kOldBills, or the month reaches 13.
    const int day = bill * 336 / kOldBills;
    return Numbered(u"2024-%02lld", day / 28 + 1) + Numbered(u"-%02lld", day % 28 + 1);
}

// Takes the 0-based product index, not the database id, and gives 4.0 to 63.0. Fill uses it for
// the product and again for its bill lines, so the two agree.
double BasePrice(int product)
{
    return 4.0 + product % 60;
}

void Fill(CppSQLite3DB& db)
{
    using namespace oxa::test;
    std::vector<long long> products, customers, suppliers;
    for (int p = 0; p < kOldProducts; ++p)
        products.push_back(AddProduct(db, {.name = Numbered(u"货品%04lld", p + 1),
                                           .code = Numbered(u"HP%04lld", p + 1),
                                           .price = BasePrice(p) * 1.3,
                                           .wholesalePrice = BasePrice(p) * 1.2,
                                           .inPrice = BasePrice(p),
                                           .openingCount = 500,
                                           .openingPrice = BasePrice(p)}));
    for (int c = 0; c < kCustomers; ++c)
        customers.push_back(AddPartner(db, {.type = 1}));
    for (int s = 0; s < kSuppliers; ++s)
        suppliers.push_back(AddPartner(db, {.type = 2}));
    const long long bank = AddSettleAcct(db, {.name = u"银行卡", .initAmount = 10000});

    for (int b = 0; b < kOldBills; ++b) {
        const bool purchase = b % 4 == 3;
        NewBill bill;
        bill.kind = purchase ? BillKind::Purchase : BillKind::Sale;
        bill.date = DayOf(b);
        bill.createDate = bill.date + u" 10:00:00";
        bill.companyId = purchase ? suppliers[b % kSuppliers] : customers[b % kCustomers];
        bill.settleAcctId = bank;
        double total = 0;
        for (int k = 0; k < kOldLinesPerBill; ++k) {
            // The step of 7 keeps a bill's ten products apart, as the offsets 0 to 63 stay below
            // 2,000: bill 1 takes indexes 10, 17, 24 and so on up to 73.
            const int p = (b * kOldLinesPerBill + k * 7) % kOldProducts;
            NewBillLine line{.productId = products[static_cast<std::size_t>(p)],
                             .count = purchase ? 12.0 : 1.0 + (b + k) % 5,
                             .price = purchase ? BasePrice(p) : BasePrice(p) * 1.3};
            total += line.count * line.price;
            bill.lines.push_back(line);
        }
        bill.getAmount = total;
        AddBill(db, bill);
    }
    for (int r = 0; r < kOldReceipts; ++r) {
        // Receipt r takes the day of bill 10r, so receipt 500 falls on 2024-07-01 like bill 5,000.
        const CString date = DayOf(r * (kOldBills / kOldReceipts));
        AddJournalRow(db, {.date = date,
                           .code = Numbered(u"SKD%06lld", r + 1),
                           .projectId = 3,
                           .projectType = 2,
                           .companyId = customers[r % kCustomers],
                           .settleAcctId = bank,
                           .amount = 50.0 + r % 17,
                           .system = false,
                           .createDate = date + u" 11:00:00"});
    }
}

bool MakeFile(const fs::path& file, std::string* error)
{
    return MakeLedgerFile(
        file,
        [](oxa::test::OlderLayoutStore& store) {
            Fill(store.db());
            // A 青禾簿 ledger: the layout without warehouses.
            store.Exec(u"DROP TABLE Warehouse");
        },
        error);
}

} // namespace

bool CopyOldLedger(const fs::path& cache, const fs::path& to, std::string* error)
{
    const fs::path kept = cache / kFileName;
    std::error_code ec;
    if (!fs::is_regular_file(kept, ec)) {
        fs::create_directories(cache, ec);
        if (!MakeFile(kept, error))
            return false;
    }
    // SQLite takes a journal left beside a database for an interrupted write and may roll it back
    // into the new copy, so the old one goes first. A missing journal is no error, and copy_file
    // sets ec anew.
    fs::remove(to.string() + "-journal", ec);
    fs::copy_file(kept, to, fs::copy_options::overwrite_existing, ec);
    if (ec)
        *error = "cannot copy the ledger: " + ec.message();
    return !ec;
}

} // namespace bench
