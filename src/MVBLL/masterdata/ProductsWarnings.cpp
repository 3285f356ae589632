// Warehouse stock outside its limits, and the product list staged for its print.
#include <MVBLL/ProductsBLL.h>

#include <MVBLL/Guarded.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/PrintStaging.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/Statements.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace {

// A stock row is watched while its product is enabled and its limits differ; a
// missing product counts as disabled. A negative stock warns whatever the product
// and limits, except in the over-stock check. Stock and limits are compared as numbers.
constexpr const char16_t* kFrom = u" FROM ProductStock s LEFT JOIN Products p ON p.ProductID = s.ProductID WHERE ";
// The cast matters for limits stored as text: "0" and "0.00" differ as texts but are equal as
// numbers, so such a row is not watched.
constexpr const char16_t* kWatched =
    u"(IFNULL(p.IsDisable, 1) = 0 AND CAST(s.HighLimit AS REAL) <> CAST(s.LowLimit AS REAL))";
constexpr const char16_t* kOver = u"CAST(s.CurStock AS REAL) > CAST(s.HighLimit AS REAL)";
constexpr const char16_t* kUnder = u"CAST(s.CurStock AS REAL) < CAST(s.LowLimit AS REAL)";
constexpr const char16_t* kNegative = u"CAST(s.CurStock AS REAL) < 0";

// With limits 5 to 10, a stock of 12 meets kinds 0 and 1, a stock of 3 meets kinds 0 and 2, and -1
// also meets 0 and 2. Any kind other than 1 or 2 checks both limits. Two of the results end in a
// bare OR, so a caller adding another AND must bracket the whole condition first.
CString WarningCondition(int kind)
{
    const CString watched = kWatched;
    if (kind == 1)
        return watched + u" AND " + kOver;
    if (kind == 2)
        return u"(" + watched + u" AND " + kUnder + u") OR " + kNegative;
    return u"(" + watched + u" AND (" + kOver + u" OR " + kUnder + u")) OR " + kNegative;
}

constexpr const char16_t* kSeeInPrices = u"0100";

} // namespace

CppSQLite3Query CProductsBLL::GetCustProductForWaring(CppSQLite3DB& db, CString& msg, int kind)
{
    const CString sql = u"SELECT s.*" + CString(kFrom) + WarningCondition(kind) + u" ORDER BY s.ID";
    // A database error is turned into text for msg, with an empty query object as the fallback
    // result.
    return GuardedCall([](const CppSQLite3Exception& e) { return CString(e.errorMessage()); }, CppSQLite3Query(),
                       [&] { return mvbll::BoundQuery(db, sql.GetString()); }, &msg);
}

int CProductsBLL::GetCustProductForWaringCount(CppSQLite3DB& db)
{
    // Kind 0 is the widest check, so the count matches the list fetched with kind 0. A failed
    // count also gives 0.
    const CString sql = u"SELECT COUNT(*)" + CString(kFrom) + WarningCondition(0);
    return GuardedCall(u"GetCustProductForWaringCount", 0,
                       [&] { return static_cast<int>(mvbll::BoundScalar(db, 0, sql.GetString())); });
}

void CProductsBLL::InsertPrintProdData(CppSQLite3DB& db, CString key, CString typeName, bool inStock,
                                       CString billType, int, long& count)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    mvbll::Statements st(db);
    long staged = 0;
    // All of the list or none of it: a half list would print as the whole.
    const bool done = LoggedCall(
        [&](const CppSQLite3Exception& e) { return u"InsertPrintProdData Err:" + CString(e.errorMessage()) +
                                                   u"\r\n" + st.Last(); },
        false,
        [&] {
            // Leaving the block by an exception drops this savepoint uncommitted, and with it the
            // rows staged so far.
            mvbll::CSavepoint unit(db, u"PrintProdData");
            CSysBLL sys;
            // Looked up once for the whole list. Without the right, the purchase price column is
            // still staged, but as 0.0.
            const bool seeInPrices = sys.CheckUserResource(db, kSeeInPrices, 0) > 0;
            mvbll::PrintStaging stage(st, billType);
            mvbll::StageStoreBlock(stage, 0);
            long rows = 0;
            st.Calling(u"GetProductsByTypeID");
            CppSQLite3Query products = GetProductsByTypeID(db, typeName, key, inStock, rows, 0, 1);
            int entry = 1;
            using mvbll::PrintType;
            // Entries count from 1 and tie together the texts of one product, so entry must
            // advance with each row.
            for (; !products.eof(); products.nextRow(), ++entry) {
                const auto text = [&](const char16_t* column) { return CString(products.getStringField(column)); };
                stage.Text(entry, u"ProdName", text(u"ProductName"));
                stage.Text(entry, u"ProdCode", text(u"ProductCode"));
                stage.Text(entry, u"ProdTypeName", text(u"TypeName"));
                stage.Text(entry, u"ProdUnit", text(u"UnitName"));
                stage.Text(entry, u"ProdStock", text(u"CurStock"), PrintType::Count);
                stage.Text(entry, u"ProdInprice", seeInPrices ? text(u"InPrice") : CString(u"0.0"),
                           PrintType::Price);
                stage.Text(entry, u"ProdOutPrice", text(u"Price"), PrintType::Price);
                stage.Text(entry, u"ProdWholePrice", text(u"WholesalePrice"), PrintType::Price);
                stage.RowNo(entry);
            }
            // The product query is closed before the unit is committed.
            products.finalize();
            unit.Commit();
            // After the loop entry is one past the last row: three products end at 4 and give 3,
            // and an empty list gives 0.
            staged = entry - 1;
            return true;
        });
    // The caller gets 0 both for an empty list and for a failed staging; only the log tells them
    // apart.
    count = done ? staged : 0;
}
