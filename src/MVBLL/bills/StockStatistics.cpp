// Stock statistics per product and the rankings by value and by quantity.
#include "StockConditions.h"
#include "StockStatistics.h"

#include <MVBLL/LikeText.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace mvbll::stockreports {

// Builds one statement for stock statistics per product and runs it for the filtered list, the
// short form and the two rankings. The rows pass through three named steps: r filters and converts
// the ledger, pre picks each opening row, and mv sums the movements in the range. The outer select
// joins them as s and ends in an open WHERE, so callers add their own AND or ORDER BY. The public
// methods hold the CSysBLL lock throughout, and the rankings cost the ledger first when uncosted
// rows exist.
BoundSql StatisticsSql(const StatisticsFilter& f, const CString& fromDate, const CString& toDate)
{
    // Rounding is per ledger row, before any sum: two movements of 0.004 add up to 0 when rounded,
    // but to 0.008 otherwise.
    const CString amount = f.rounded ? u"ROUND(CAST(st.%s AS REAL), 2)" : u"CAST(st.%s AS REAL)";
    CString last, in, out;
    last.Format(amount, u"LastAmount");
    in.Format(amount, u"InAmount");
    out.Format(amount, u"OutAmount");

    // Values are bound by position, so each one must be added together with the text that holds
    // its "?".
    BoundSql q;
    q.Add(u"WITH r AS (SELECT st.StockID, st.SortID, st.ProductID, st.ProductName, st.ProductCode, st.UnitName, "
          u"st.BillDate, CAST(st.LastCount AS REAL) AS LastCount, " + last + u" AS LastAmount, "
          u"CAST(st.InCount AS REAL) AS InCount, " + in + u" AS InAmount, "
          u"CAST(st.OutCount AS REAL) AS OutCount, " + out + u" AS OutAmount FROM Stocks st");
    // A key switches the enabled-products join off, so a search also finds disabled products. The
    // alias p exists only under this condition, and the type test below must repeat it.
    const bool keyed = !f.key.IsEmpty();
    if (!keyed && f.enabledOnly)
        q.Add(u" JOIN Products p ON p.ProductID = st.ProductID AND p.IsDisable = 0");
    q.Add(u" WHERE 1 = 1");
    if (keyed) {
        const CString pattern = LikeContains(f.key);
        // The brackets keep the three ORs together; without them the later AND conditions would
        // bind to the last one only. Each "?" needs its own copy of the pattern.
        q.Add(u" AND (st.ProductName LIKE ? ESCAPE '\\'", pattern)
            .Add(u" OR st.ProductCode LIKE ? ESCAPE '\\'", pattern)
            .Add(u" OR st.SearchCode LIKE ? ESCAPE '\\')", pattern);
    }
    if (f.typed) {
        q.Add(u" AND st.TypeName IN ").AddList(f.types);
        if (!keyed && f.enabledOnly)
            q.Add(u" AND st.TypeName = p.TypeName");
    }
    // The opening: the product's row with the greatest SortID before the range (one row
    // even when two share a number). A product without one has no statistics row.
    q.Add(u"), pre AS (SELECT r.* FROM r WHERE r.StockID = (SELECT x.StockID FROM r x WHERE x.ProductID = r.ProductID "
          u"AND x.BillDate < ? ORDER BY x.SortID DESC, x.StockID DESC LIMIT 1))",
          fromDate);
    // Both ends of the range count as movement. A row dated fromDate belongs here and not to the
    // opening, which takes earlier dates only.
    q.Add(u", mv AS (SELECT ProductID, SUM(InCount) AS InCount, SUM(InAmount) AS InAmount, SUM(OutCount) AS OutCount, "
          u"SUM(OutAmount) AS OutAmount FROM r WHERE BillDate >= ?",
          fromDate)
        .Add(u" AND BillDate <= ? GROUP BY ProductID)", toDate);
    // The left join keeps products that did not move in the range, and IFNULL stops their missing
    // sums from turning the closing figures into NULL. With an opening count of 10, 5 in and 3
    // out, LastCount is 12.
    q.Add(u" SELECT s.* FROM (SELECT pre.ProductID AS ProductID, pre.ProductName AS ProductName, "
          u"pre.ProductCode AS ProductCode, pre.UnitName AS UnitName, pre.LastCount AS PreCount, "
          u"pre.LastAmount AS PreAmount, mv.InCount AS InCount, mv.InAmount AS InAmount, mv.OutCount AS OutCount, "
          u"mv.OutAmount AS OutAmount, "
          u"pre.LastCount + IFNULL(mv.InCount, 0) - IFNULL(mv.OutCount, 0) AS LastCount, "
          u"pre.LastAmount + IFNULL(mv.InAmount, 0) - IFNULL(mv.OutAmount, 0) AS LastAmount "
          u"FROM pre LEFT JOIN mv ON mv.ProductID = pre.ProductID) s WHERE 1 = 1");
    // This reads the whole Stocks table and not r, so a product with further rows outside the
    // filter is kept. A NULL figure fails the "= 0" test, which also keeps the product.
    if (f.leaveOutEmpty)
        q.Add(u" AND s.ProductID NOT IN (SELECT ProductID FROM Stocks GROUP BY ProductID HAVING COUNT(*) = 1 "
              u"AND MAX(ABS(CAST(LastCount AS REAL))) = 0 AND MAX(ABS(CAST(LastAmount AS REAL))) = 0 "
              u"AND MAX(ABS(CAST(InCount AS REAL))) = 0 AND MAX(ABS(CAST(InAmount AS REAL))) = 0 "
              u"AND MAX(ABS(CAST(OutCount AS REAL))) = 0 AND MAX(ABS(CAST(OutAmount AS REAL))) = 0)");
    return q;
}

namespace {

bool IsTypeFilter(const CString& typeName) { return !typeName.IsEmpty() && typeName != u"全部类别"; }

// The type list of GetTypeNamelst as the values of a membership test.
std::vector<CString> TypeList(CStocksBLL& stocks, CppSQLite3DB& db, const CString& typeName)
{
    // The names arrive joined by the three characters quote, comma, quote: A','B gives A, then the
    // search goes on at index 4 and gives B. An empty text still gives one empty entry, so the
    // list is never empty.
    std::vector<CString> names;
    const CString joined = stocks.GetTypeNamelst(db, typeName);
    int start = 0;
    while (true) {
        const int at = joined.Find(u"','", start);
        names.push_back(joined.Mid(start, at < 0 ? joined.GetLength() - start : at - start));
        if (at < 0)
            break;
        start = at + 3;
    }
    return names;
}

StatisticsFilter Filter(CStocksBLL& stocks, CppSQLite3DB& db, const CString& key, const CString& typeName)
{
    StatisticsFilter f;
    f.key = key;
    f.enabledOnly = true;
    f.typed = IsTypeFilter(typeName);
    if (f.typed)
        f.types = TypeList(stocks, db, typeName);
    return f;
}

// The rankings read costed figures: an uncosted row runs the whole cost run first.
void CostIfNeeded(CStocksBLL& stocks, CppSQLite3DB& db)
{
    CppSQLite3Query uncosted = db.execQuery(u"SELECT 1 FROM Stocks WHERE IsCale = 0 LIMIT 1");
    const bool any = !uncosted.eof();
    // Ends the read on Stocks before the cost run starts writing to the same table.
    uncosted.finalize();
    if (any)
        stocks.CaculateCost(db);
}

} // namespace
} // namespace mvbll::stockreports

using namespace mvbll::stockreports;

CppSQLite3Query CStocksBLL::GetStocks(CppSQLite3DB& db, CString productKey, CString fromDate, CString toDate,
                                      long& rowCount, CString typeName, CString extraCondition)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Set before the condition is checked, so a refused condition reports 0 rows along with its
    // empty query.
    rowCount = 0;
    const mvbll::StockCondition extra = mvbll::ParseStockCondition(extraCondition);
    if (!extra.accepted) {
        CSuperLog::WriteLog(u"GetStocks: 条件不可用:" + extraCondition, enLogError, true);
        return CppSQLite3Query();
    }
    StatisticsFilter f = Filter(*this, db, productKey, typeName);
    f.leaveOutEmpty = true;
    BoundSql q = StatisticsSql(f, fromDate, toDate);
    if (!extra.sql.IsEmpty()) {
        // The condition's placeholders come last in the statement, so its numbers go to the end of
        // the value list, in their own order.
        q.Add(u" AND " + extra.sql);
        for (double v : extra.values)
            q.values.emplace_back(v);
    }
    rowCount = CountOf(db, q);
    return Run(db, q);
}

CppSQLite3Query CStocksBLL::GetStocks(CppSQLite3DB& db, CppSQLite3Query&, CString fromDate, CString toDate)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // The default filter has no key, no type and no enabled test, so disabled products and those
    // with only an empty row are listed too.
    return Run(db, StatisticsSql(StatisticsFilter(), fromDate, toDate));
}

CppSQLite3Query CStocksBLL::GetStocksOrderByAmount(CppSQLite3DB& db, CString productKey, CString fromDate,
                                                   CString toDate, CString typeName)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CostIfNeeded(*this, db);
    StatisticsFilter f = Filter(*this, db, productKey, typeName);
    f.rounded = true;
    BoundSql q = StatisticsSql(f, fromDate, toDate);
    // s.LastAmount is the closing amount at toDate, worked out from the rounded rows, not the
    // ledger column. Products with a negative closing amount are left out.
    q.Add(u" AND s.LastAmount >= 0 ORDER BY s.LastAmount DESC");
    return Run(db, q);
}

CppSQLite3Query CStocksBLL::GetStocksOrderByCount(CppSQLite3DB& db, CString productKey, CString fromDate,
                                                  CString toDate)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CostIfNeeded(*this, db);
    // The empty type name means no type filter. Unlike the ranking by amount, this one keeps
    // negative closings, which sort to the end.
    StatisticsFilter f = Filter(*this, db, productKey, CString());
    f.rounded = true;
    BoundSql q = StatisticsSql(f, fromDate, toDate);
    q.Add(u" ORDER BY s.LastCount DESC");
    return Run(db, q);
}
