// The chart feeds over the rankings, the type list of the type filter and the
// neighbouring product of the ledger screen.
#include <MVBLL/BaseBLL.h>
#include <MVBLL/Guarded.h>
#include <MVBLL/LikeText.h>
#include <MVBLL/Statements.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

namespace {

using ChartPairs = std::vector<std::pair<CString, CString>>;

// The first n ranking rows as ("[name]", "%.08lf" of the closing figure); the value
// chart shortens names past six characters. Answers whether the ranking had a row.
bool FillChart(CppSQLite3Query& rows, int n, ChartPairs& pairs, const char16_t* pre, const char16_t* in,
               const char16_t* out, bool shortNames)
{
    // Clearing first means the pairs of an earlier call do not mix with the new ones.
    pairs.clear();
    bool any = false;
    for (int i = 0; !rows.eof(); rows.nextRow(), ++i) {
        any = true;
        // Rows past n are still stepped through, but leave no pair. With n = 0 and a filled
        // ranking, pairs stays empty and the answer is still true.
        if (i >= n)
            continue;
        CString name = rows.fieldValue(u"ProductName");
        // A name of exactly six stays whole; one of seven becomes its first six characters plus
        // the dots.
        if (shortNames && name.GetLength() > 6)
            name = name.Left(6) + u"...";
        CString label, value;
        label.Format(u"[%s]", name.GetString());
        // The closing figure is not read but worked out as opening plus in minus out: 10, 5 and 3
        // give "12.00000000". The 0 passed with each field stands in for NULL.
        value.Format(u"%.08lf", rows.getFloatField(pre, 0) + rows.getFloatField(in, 0) - rows.getFloatField(out, 0));
        pairs.emplace_back(label, value);
    }
    return any;
}

} // namespace

int CStocksBLL::GetCostChartData(CppSQLite3DB& db, int n, CString fromDate, CString toDate, CString productKey,
                                 std::vector<std::pair<CString, CString>>& pairs, CString& message, CString typeName)
{
    return GuardedCall([](const CppSQLite3Exception& e) { return CString(e.errorMessage()); }, -1,
                       [&] {
                           CppSQLite3Query rows = GetStocksOrderByAmount(db, productKey, fromDate, toDate, typeName);
                           // An empty ranking answers -1 here, the same result as a database
                           // error, so -1 alone does not tell the caller which it was.
                           return FillChart(rows, n, pairs, u"PreAmount", u"InAmount", u"OutAmount", true) ? 0 : -1;
                       },
                       &message);
}

int CStocksBLL::GetWareChartData(CppSQLite3DB& db, int n, CString fromDate, CString toDate, CString productKey,
                                 std::vector<std::pair<CString, CString>>& pairs, CString& message)
{
    return GuardedCall([](const CppSQLite3Exception& e) { return CString(e.errorMessage()); }, -1,
                       [&] {
                           CppSQLite3Query rows = GetStocksOrderByCount(db, productKey, fromDate, toDate);
                           // The answer of FillChart is dropped on purpose of the result code:
                           // here an empty ranking is a success with no pairs, unlike in
                           // GetCostChartData.
                           FillChart(rows, n, pairs, u"PreCount", u"InCount", u"OutCount", false);
                           return 0;
                       },
                       &message);
}

// Gives the type and its children as one text of the form A','B','C. The outermost quotes are left
// off, so whoever puts it into an IN list has to supply the opening and the closing one.
CString CStocksBLL::GetTypeNamelst(CppSQLite3DB& db, CString typeName)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CBaseBLL base;
    CString unused;
    CString ids;
    ids.Format(u"%d", base.GetADBaseDataID(db, typeName, 1, unused));
    // The list starts with the type itself, so a type without children still yields its own name.
    CString names = typeName;
    base.GetBaseChildIDsByID(db, ids, 1, names);

    CSysBLL sys;
    CStringArray parts;
    sys.splitString(names, ',', parts);
    CString joined;
    for (int i = 0; i < parts.GetSize(); ++i) {
        CString name = parts[i];
        // Each name is treated before it is joined; the quotes of the separator are added
        // afterwards and so do not pass through GetSafeString.
        CSysBLL::GetSafeString(name);
        joined += (i ? u"','" : u"") + name;
    }
    // An empty last part would leave a dangling separator, as in A',' for the parts A and empty;
    // this cuts it back to A.
    while (!joined.IsEmpty() && (joined.Right(1) == u"," || joined.Right(1) == u"'"))
        joined = joined.Left(joined.GetLength() - 1);
    return joined;
}

int CStocksBLL::GetPreNextProductID(CppSQLite3DB& db, int productId, CString typeName, CString key, bool next)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // This label stands for all categories and is no type name, so it is emptied rather than
    // searched for as text.
    if (typeName == u"全部类别")
        typeName.Empty();
    // The nearest neighbour is the smallest ID above or the largest below: among 3, 5 and 9, from
    // 5, next gives 9 and previous 3. The brackets around the ORs are needed, since AND binds
    // tighter and a match on a code alone would otherwise skip the other filters. Numbering the
    // parameters lets one bound key serve three columns. With no product on that side the
    // aggregate yields NULL, not an empty result.
    const CString sql = CString(next ? u"SELECT MIN(ProductID)" : u"SELECT MAX(ProductID)") +
                        u" FROM Products WHERE IsLocal = 1 AND IsDisable = 0 AND TypeName LIKE ?1 ESCAPE '\\' "
                        u"AND (ProductName LIKE ?2 ESCAPE '\\' OR ProductCode LIKE ?2 ESCAPE '\\' "
                        u"OR SearchCode LIKE ?2 ESCAPE '\\') AND ProductID " +
                        (next ? u">" : u"<") + u" ?3";
    return static_cast<int>(mvbll::BoundScalar(db, productId, sql.GetString(), mvbll::LikeContains(typeName),
                                               mvbll::LikeContains(key), productId));
}
