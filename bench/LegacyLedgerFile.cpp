/*
 * Builds a SQLite ledger in the older layout, full of stock lines still to be costed, keeps it in
 * the cache folder and hands out copies. CopyLegacyLedger asks LegacyLedgerFile for the kept file,
 * which is filled only when no file of that name exists yet. The fill adds the products, computes
 * their lines by formula without any randomness, sorts them into entry order, checks the running
 * stock and only then inserts them. MakeLedgerFile runs such a fill in one transaction on a store
 * of its own, puts the committed file in place by a rename, and turns exceptions into a false
 * result with a message.
 */
#include "LegacyLedgerFile.h"

#include "OlderLayoutRows.h"
#include "OlderLayoutStore.h"

#include <MVBLL/Bound.h>

#include <platform/CodePage.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace bench {
namespace {

namespace fs = std::filesystem;

// Changed whenever the fill changes: a file of another make is never picked up.
constexpr const char* kFileName = "legacy-bench-2.db";
constexpr int kLinesPerBill = 10;

// Products are counted from 0 here, while their codes count from 1: products 0, 10, 20 are SP0001,
// SP0011, SP0021.
bool RunsNegative(int product)
{
    return product % 10 == 0;
}

// One bill line of a product: the k-th of its year, on its own day.
struct Line {
    // Days after 1 January 2024, which is day 0.
    int day = 0;
    int product = 0;
    bool purchase = false;
    double count = 0;
    // Per unit: what was paid on a purchase, what was charged on a sale.
    double price = 0;
};

double BasePrice(int product)
{
    return 5.0 + product % 50;
}

double OpeningCount(int product)
{
    return RunsNegative(product) ? 0.0 : 50.0;
}

// A quarter of the lines are purchases of 20; a product that runs negative first sells a dozen
// lines from nothing, then a purchase too small to cover them and one that does.
Line LineOf(int product, int k)
{
    Line line;
    line.product = product;
    // Spreads the lines over the year, three or four days apart, so a product never has two on one
    // day and its ledger order is the order of k. With 100 lines the last falls on day 361, plus
    // at most 2.
    line.day = k * 365 / kLegacyLinesPerProduct + product % 3;
    const bool negative = RunsNegative(product);
    // Product 0 as an example: twelve sales take the stock from 0 to -49, the purchase of 30 at k
    // = 12 lifts it to -19, two sales bring it to -25, and the 70 at k = 15 end the dip at 45.
    if (negative && k < 16) {
        line.purchase = k == 12 || k == 15;
        line.count = k == 12 ? 30 : k == 15 ? 70 : 0;
    } else {
        // Three sales of 4 on average go out for each 20 that come in, so the stock grows over the
        // year.
        line.purchase = k % 4 == 3;
        line.count = 20;
    }
    if (line.purchase) {
        // The purchase price moves between 0.9 and 1.08 of the base price, so the average cost
        // keeps changing and the costing has something to work out.
        line.price = BasePrice(product) * (0.9 + 0.02 * (k % 10));
    } else {
        // Replaces the count set above, which holds for purchases only. A sale takes 1 to 7 units.
        line.count = 1 + (product + 3 * k) % 7;
        line.price = BasePrice(product) * 1.3;
    }
    return line;
}

// The fixture's promise: the tenth products dip below nothing, the others never; all end in stock.
bool StockRunsAsPromised(const std::vector<Line>& lines, std::string* error)
{
    // Replays the lines in the order given, so they must already be sorted as they will be
    // entered. The lowest stock starts at the opening count, and the counts are whole numbers, so
    // comparing with 0 is exact.
    std::vector<double> stock(kLegacyProducts), lowest(kLegacyProducts);
    for (int p = 0; p < kLegacyProducts; ++p)
        stock[p] = lowest[p] = OpeningCount(p);
    for (const Line& line : lines) {
        stock[line.product] += line.purchase ? line.count : -line.count;
        lowest[line.product] = std::min(lowest[line.product], stock[line.product]);
    }
    for (int p = 0; p < kLegacyProducts; ++p) {
        if ((lowest[p] < 0) != RunsNegative(p) || stock[p] <= 0) {
            *error = "product " + std::to_string(p) + " does not run as the fixture says";
            return false;
        }
    }
    return true;
}

// The format must hold exactly one conversion for a long long, such as %04lld.
CString Numbered(const char16_t* format, long long n)
{
    CString text;
    text.Format(format, n);
    return text;
}

CString DayText(int day)
{
    using namespace std::chrono;
    // Calendar arithmetic takes care of the leap year: day 59 is 2024-02-29 and day 60 is
    // 2024-03-01. The zero-padded text sorts in date order.
    const year_month_day date{sys_days{year{2024} / January / 1} + days{day}};
    CString text;
    text.Format(u"%04d-%02d-%02d", static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day())));
    return text;
}

struct Partner {
    long long id = 0;
    CString code, name;
};

Partner ReadPartner(CppSQLite3DB& db, long long id)
{
    CppSQLite3Query q =
        mvbll::BoundQuery(db, u"SELECT CompanyCode, CompanyName FROM Companies WHERE CompanyID = ?", id);
    // Thrown through the fill up to MakeLedgerFile, which reports it and keeps no file.
    if (q.eof())
        throw std::runtime_error("the partner " + std::to_string(id) + " is missing");
    return {id, q.getStringField(0), q.getStringField(1)};
}

// The ledger lines in the order the bills were entered, day by day, each day's sales bills then its purchase
// bills of ten lines, as the bill writers leave them: not costed, no sort number.
void InsertLines(CppSQLite3DB& db, const std::vector<long long>& productIds, const std::vector<Line>& lines)
{
    const Partner customer = ReadPartner(db, 1);
    const Partner supplier = ReadPartner(
        db, oxa::test::AddPartner(db, {.name = u"供货商甲", .type = 2, .code = u"GYS0001", .searchCode = u"GHSJ"}));
    // The 19 placeholders are bound by position below, so columns and arguments must change
    // together. OutPrice and OutAmount are left out: they are the cost, which the cost run is
    // there to write.
    CppSQLite3Statement insert = db.compileStatement(
        u"INSERT INTO Stocks(ProductID, ProductName, ProductCode, SearchCode, TypeID, TypeName, UnitID, UnitName, "
        u"BillType, BillDate, BillCode, BillItemID, CompanyID, CompanyCode, CompanyName, InCount, InPrice, InAmount, "
        u"OutCount, SalePrice, SaleAmount, IsSystem, IsVirtual, IsCale, SyncState, UserID, UserName, CreateDate, "
        u"LastUpdateDate) VALUES (?, ?, ?, ?, 2, '其他类别', 0, '个', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, "
        u"0, 0, '', ?, ?)");
    long long bills = 0;
    int onBill = 0;
    const Line* previous = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // A bill holds one day and one kind, and ten lines at most. Day 0 has 334 sales, one for
        // every third product, which makes 33 full bills and one of four lines.
        if (!previous || previous->day != line.day || previous->purchase != line.purchase || onBill == kLinesPerBill) {
            // One counter serves both kinds, so a number used after XSD does not come again after
            // JHD.
            ++bills;
            onBill = 0;
        }
        ++onBill;
        previous = &line;
        const Partner& partner = line.purchase ? supplier : customer;
        // Numbers bound as numbers: the columns' affinity stores the writers' "%.08lf" texts the same way.
        const double amount = line.count * line.price;
        const CString date = DayText(line.day);
        const long long productNo = line.product + 1;
        mvbll::BindAll(insert, productIds[line.product], Numbered(u"商品%04lld", productNo),
                       Numbered(u"SP%04lld", productNo), Numbered(u"SP%04lld", productNo),
                       CString(line.purchase ? u"进货" : u"出货"), date,
                       Numbered(line.purchase ? u"JHD%06lld" : u"XSD%06lld", bills),
                       Numbered(u"%lld", static_cast<long long>(i) + 1), partner.id, partner.code, partner.name,
                       line.purchase ? line.count : 0.0, line.purchase ? line.price : 0.0, line.purchase ? amount : 0.0,
                       line.purchase ? 0.0 : line.count, line.purchase ? 0.0 : line.price, line.purchase ? 0.0 : amount,
                       date, date + u" 10:00:00");
        insert.execDML();
    }
    insert.finalize();
}

void Fill(CppSQLite3DB& db)
{
    std::vector<long long> productIds;
    for (int p = 0; p < kLegacyProducts; ++p) {
        const long long no = p + 1;
        productIds.push_back(oxa::test::AddProduct(db, {.name = Numbered(u"商品%04lld", no),
                                                        .code = Numbered(u"SP%04lld", no),
                                                        .searchCode = Numbered(u"SP%04lld", no),
                                                        .price = BasePrice(p) * 1.3,
                                                        .wholesalePrice = BasePrice(p) * 1.2,
                                                        .inPrice = BasePrice(p),
                                                        .openingCount = OpeningCount(p),
                                                        .openingPrice = BasePrice(p)}));
    }
    std::vector<Line> lines;
    lines.reserve(kLegacyLines);
    for (int p = 0; p < kLegacyProducts; ++p)
        for (int k = 0; k < kLegacyLinesPerProduct; ++k)
            lines.push_back(LineOf(p, k));
    // false sorts before true, which puts a day's sales ahead of its purchases. The sort must be
    // stable: lines equal in day and kind then stay in product order, and the bills come out the
    // same on every build.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return std::tie(a.day, a.purchase) < std::tie(b.day, b.purchase);
    });
    std::string error;
    // Checked before anything is inserted, so a changed formula that breaks the negative runs
    // stops the build.
    if (!StockRunsAsPromised(lines, &error))
        throw std::runtime_error(error);
    InsertLines(db, productIds, lines);
}

bool MakeFile(const fs::path& file, std::string* error)
{
    return MakeLedgerFile(
        file,
        [](oxa::test::OlderLayoutStore& store) {
            Fill(store.db());
            // The products' opening rows must not count here; only the generated lines may be
            // uncosted. A throw at this point comes before the commit.
            const int uncosted = store.Scalar(u"SELECT COUNT(*) FROM Stocks WHERE IsCale <> 1");
            if (uncosted != kLegacyLines)
                throw std::runtime_error("the file holds " + std::to_string(uncosted) + " uncosted lines");
        },
        error);
}

} // namespace

// The target's folder must exist already. The fill runs inside an open transaction, so it must
// neither begin nor commit one, and it signals failure by throwing.
bool MakeLedgerFile(const fs::path& file, const std::function<void(oxa::test::OlderLayoutStore&)>& fill,
                    std::string* error)
{
    try {
        oxa::test::OlderLayoutStore store;
        store.Exec(u"BEGIN");
        fill(store);
        store.Exec(u"COMMIT");
        // Committed and out of a transaction: the file alone is the whole store.
        std::error_code ec;
        // Copied under a name of this process's own in the same folder, then renamed: a reader
        // finds either no file or a complete one, and two processes building at once do not write
        // into each other's copy.
        const fs::path making = file.string() + ".making-" + std::to_string(::getpid());
        fs::copy_file(store.path(), making, fs::copy_options::overwrite_existing, ec);
        if (!ec)
            fs::rename(making, file, ec);
        if (ec) {
            fs::remove(making, ec);
            *error = "cannot keep the file: " + ec.message();
            return false;
        }
        return true;
    } catch (const CppSQLite3Exception& e) {
        *error = platform::WideToUtf8(e.errorMessage());
    } catch (const std::exception& e) {
        *error = e.what();
    }
    return false;
}

bool LegacyLedgerFile(fs::path* out, std::string* error)
{
    const fs::path dir = LEGACY_BENCH_CACHE;
    *out = dir / kFileName;
    std::error_code ec;
    // Being there is enough, the content is not looked at; that is why a changed fill needs a new
    // file name.
    if (fs::is_regular_file(*out, ec))
        return true;
    fs::create_directories(dir, ec);
    return MakeFile(*out, error);
}

// Any connection to the target must be closed first, and its folder must exist.
bool CopyLegacyLedger(const fs::path& to, std::string* error)
{
    fs::path kept;
    if (!LegacyLedgerFile(&kept, error))
        return false;
    std::error_code ec;
    // SQLite would take a journal left by an earlier copy as belonging to the new file and roll it
    // back into it on opening.
    fs::remove(to.string() + "-journal", ec);
    fs::copy_file(kept, to, fs::copy_options::overwrite_existing, ec);
    if (ec)
        *error = "cannot copy the file: " + ec.message();
    return !ec;
}

} // namespace bench
