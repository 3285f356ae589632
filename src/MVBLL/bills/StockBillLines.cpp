// Bill lines over the sales and purchase tables: the stock flow list, the summary by
// product and the detailed lines.
#include "BillQuerySteps.h"
#include "StockReportSteps.h"

#include <MVBLL/LikeText.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

using namespace mvbll::billqueries;
using mvbll::stockreports::BoundSql;

namespace {

// Builds three reports over bill lines, with the same statement text serving sales and purchases:
// BillTables supplies the table and id column names, which are formatted in, while dates and
// search texts are bound as values. GetStockList can join both sides into one list, whereas
// QueryBillRptTotal and QueryBillRptDetail take one side by kind and give an empty query for any
// other. Each method holds the global lock, settles its texts and dates, counts the rows into
// rowCount and then runs the same statement for the result.
struct LineSide {
    BillTables t;
    const char16_t* kind;
};

// The text becomes the BillType column and tells the two sides apart in the joined list.
const LineSide kSaleSide{kSaleTables, u"销售"};
const LineSide kPurSide{kPurTables, u"进货"};

// One side of the stock flow list; ?-values: dates, partner pattern, product pattern.
void AddFlowSide(BoundSql& q, const LineSide& s, const CString& from, const CString& to, const CString& partner,
                 const CString& product)
{
    CString sql;
    sql.Format(u"SELECT '%s' AS BillType, b.BillCode AS BillCode, b.%s AS BillID, i.%s AS ItemID, "
               u"b.BillDate AS BillDate, i.ProductCode AS ProductCode, i.ProductID AS ProductID, "
               u"i.ProductName AS ProductName, i.UnitName AS UnitName, i.ItemCount AS ItemCount, "
               u"i.Amount AS ItemAmount, i.Price AS Price, b.BillAmount AS BillAmount, b.CompanyName AS CompanyName, "
               u"b.CompanyID AS CompanyID, c.CurAmount AS CurAmount, b.CreateDate AS CreateDate "
               u"FROM %s i JOIN %s b ON b.BillCode = i.BillCode LEFT JOIN Companies c ON c.CompanyID = b.CompanyID "
               u"WHERE b.BillDate >= ?",
               s.kind, s.t.id, s.t.itemId, s.t.items, s.t.bills);
    // Both keys are turned into patterns once and bound again for each column they are compared
    // with.
    const CString p = mvbll::LikeContains(partner);
    const CString k = mvbll::LikeContains(product);
    // Each Add brings one question mark and its value, so the order of the calls is the order of
    // binding. The brackets around the OR groups open in one call and close in a later one;
    // without them an OR would let lines outside the date range through.
    q.Add(sql, from)
        .Add(u" AND b.BillDate <= ?", to)
        .Add(u" AND (b.CompanyName LIKE ? ESCAPE '\\'", p)
        .Add(u" OR b.CompanyCode LIKE ? ESCAPE '\\')", p)
        .Add(u" AND (i.ProductName LIKE ? ESCAPE '\\'", k)
        .Add(u" OR i.ProductCode LIKE ? ESCAPE '\\'", k)
        .Add(u" OR i.SearchCode LIKE ? ESCAPE '\\')", k);
}

// Keeps an empty total from reaching the report: SUM over no rows gives NULL in SQL, not 0.
CString TextOrZero(const CString& text) { return text.IsEmpty() ? CString(u"0") : text; }

} // namespace

// Kind 1 lists the sales, 2 the purchases, and any other value both.
CppSQLite3Query CStocksBLL::GetStockList(CppSQLite3DB& db, int kind, CString partnerKey, CString productKey,
                                         CString fromDate, CString toDate, long& rowCount)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    rowCount = 0;
    Clean({&partnerKey, &productKey});
    DateRange(fromDate, toDate, u"2010-01-01", u"2099-12-30");
    BoundSql q;
    // For kind 0, say, all three tests lead to sales, UNION, purchases; for 1 or 2 a single side
    // remains and no UNION is added.
    if (kind != 2)
        AddFlowSide(q, kSaleSide, fromDate, toDate, partnerKey, productKey);
    if (kind != 1 && kind != 2)
        q.Add(u" UNION ");
    if (kind != 1)
        AddFlowSide(q, kPurSide, fromDate, toDate, partnerKey, productKey);
    // Sorts the whole list, not just the second side, and therefore uses the column names of the
    // result instead of table prefixes.
    q.Add(u" ORDER BY BillDate DESC, BillID ASC");
    rowCount = mvbll::stockreports::CountOf(db, q);
    return mvbll::stockreports::Run(db, q);
}

CppSQLite3Query CStocksBLL::QueryBillRptTotal(CppSQLite3DB& db, int kind, CString partnerKey, CString fromDate,
                                              CString toDate, long& rowCount)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    rowCount = 0;
    // Kind 1 the sales, 2 the purchases; there is nothing to sum of any other.
    if (kind != 1 && kind != 2)
        return CppSQLite3Query();
    const BillTables& t = kind == 1 ? kSaleTables : kPurTables;
    Clean({&partnerKey});
    DateRange(fromDate, toDate, kReportStart, kReportEnd);

    CString picked;
    // This selection is built into the totals once and into the main statement twice. Numbered
    // parameters let the copies share one set of values, where plain question marks would need
    // them bound again for each copy. An empty partner key makes the ?3 test true and switches the
    // name filter off.
    picked.Format(u"SELECT BillCode FROM %s WHERE BillDate >= ?1 AND BillDate <= ?2 "
                  u"AND (?3 = '' OR CompanyName LIKE ?4 ESCAPE '\\')",
                  t.bills);
    const CString pattern = mvbll::LikeContains(partnerKey);

    CString totalsSql;
    // Bills of 100 with 90 due and 50 with 50 due give 140 as the first total and 150 - 140 = 10
    // as the second. The first is thus the sum after discount, although it is later shown as
    // BillAmount.
    totalsSql.Format(u"SELECT CAST(SUM(CAST(DiscountAmount AS REAL)) AS TEXT), "
                     u"CAST(SUM(CAST(BillAmount AS REAL)) - SUM(CAST(DiscountAmount AS REAL)) AS TEXT) "
                     u"FROM %s WHERE BillCode IN (%s)",
                     t.bills, picked.GetString());
    if (kind == 1)
        CSuperLog::WriteLog(mvbll::StatementText(totalsSql.GetString(), fromDate, toDate, partnerKey, pattern),
                            enLogError, true);
    CppSQLite3Query totals = mvbll::BoundQuery(db, totalsSql.GetString(), fromDate, toDate, partnerKey, pattern);
    const CString billTotal = TextOrZero(totals.eof() ? CString() : CString(totals.fieldValue(0)));
    const CString discountTotal = TextOrZero(totals.eof() ? CString() : CString(totals.fieldValue(1)));
    // The totals are already copied into texts, so the query can be closed before the next
    // statements run.
    totals.finalize();

    // The free values of a group come from its latest line (by date, then as entered).
    CString sql;
    // Groups the picked lines by product name and joins each group to its latest line for the
    // code, unit, price and rate. A product sold on 1 May at 8 and on 3 May at 9 shows price 9,
    // while amount and count sum both lines. IS is used instead of = so that lines with a NULL
    // name, which GROUP BY puts together, also find their latest line. The two totals are the same
    // on every row.
    sql.Format(u"SELECT l.BillCode, l.BillDate, l.CompanyName, l.ProductCode, l.ProductName, l.UnitName, "
               u"l.ShowPrice AS Price, l.DiscountRate, g.ItemAmount, g.ItemCount, ?5 AS BillAmount, "
               u"?6 AS DiscountAmount FROM (SELECT i.ProductName, SUM(CAST(i.Amount AS REAL)) AS ItemAmount, "
               u"SUM(CAST(i.ItemCount AS REAL)) AS ItemCount, (SELECT j.%s FROM %s j JOIN %s c ON c.BillCode = "
               u"j.BillCode WHERE j.ProductName IS i.ProductName AND j.BillCode IN (%s) ORDER BY c.BillDate DESC, "
               u"j.%s DESC LIMIT 1) AS LatestID FROM %s i WHERE i.BillCode IN (%s) GROUP BY i.ProductName) g "
               u"JOIN (SELECT j.%s AS ID, j.BillCode, b.BillDate, b.CompanyName, j.ProductCode, j.ProductName, "
               u"j.UnitName, j.ShowPrice, b.DisCountRate AS DiscountRate FROM %s j JOIN %s b ON b.BillCode = "
               u"j.BillCode) l ON l.ID = g.LatestID ORDER BY g.ProductName",
               t.itemId, t.items, t.bills, picked.GetString(), t.itemId, t.items, picked.GetString(), t.itemId,
               t.items, t.bills);
    // The count wraps the very same statement, so it needs the same six values in the same order
    // as the query after it.
    rowCount = static_cast<long>(mvbll::BoundScalar(db, 0, (u"SELECT COUNT(*) FROM (" + sql + u")").GetString(),
                                                    fromDate, toDate, partnerKey, pattern, billTotal, discountTotal));
    return mvbll::BoundQuery(db, sql.GetString(), fromDate, toDate, partnerKey, pattern, billTotal, discountTotal);
}

// Lists single lines. Unlike the other two reports, the partner and product must match the whole
// name, and an empty text leaves that filter out. The parameter named unused is cleaned but has no
// part in the statement.
CppSQLite3Query CStocksBLL::QueryBillRptDetail(CppSQLite3DB& db, int kind, CString partnerName, CString productName,
                                               CString unused, CString fromDate, CString toDate, long& rowCount)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    rowCount = 0;
    if (kind != 1 && kind != 2)
        return CppSQLite3Query();
    const BillTables& t = kind == 1 ? kSaleTables : kPurTables;
    Clean({&partnerName, &productName, &unused});
    DateRange(fromDate, toDate, kReportStart, kReportEnd);
    CString sql;
    // The discount is worked out per line from the entered count and price and the bill's rate: 2
    // at 50 with a rate of 0.9 gives a DiscountAmount of 10 and a RealAmount of 90. ItemAmount is
    // the stored amount and is not recalculated.
    sql.Format(u"SELECT b.BillCode, b.BillDate, b.CompanyName, i.ProductCode, i.ProductName, "
               u"i.ShowUnitName AS UnitName, i.ShowItemCount AS ItemCount, i.ShowPrice AS Price, "
               u"i.Amount AS ItemAmount, b.DisCountRate AS DiscountRate, "
               u"CAST(i.ShowItemCount AS REAL) * CAST(i.ShowPrice AS REAL) * (1.0 - CAST(b.DisCountRate AS REAL)) "
               u"AS DiscountAmount, "
               u"CAST(i.ShowItemCount AS REAL) * CAST(i.ShowPrice AS REAL) * CAST(b.DisCountRate AS REAL) "
               u"AS RealAmount "
               u"FROM %s b JOIN %s i ON i.BillCode = b.BillCode WHERE b.BillDate >= ?1 AND b.BillDate <= ?2 "
               u"AND (?3 = '' OR b.CompanyName = ?3) AND (?4 = '' OR i.ProductName = ?4) "
               u"ORDER BY i.ProductName, b.BillDate, b.BillCode, b.CompanyName",
               t.bills, t.items);
    rowCount = static_cast<long>(mvbll::BoundScalar(db, 0, (u"SELECT COUNT(*) FROM (" + sql + u")").GetString(),
                                                    fromDate, toDate, partnerName, productName));
    return mvbll::BoundQuery(db, sql.GetString(), fromDate, toDate, partnerName, productName);
}
