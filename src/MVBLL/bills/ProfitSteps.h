// The statements of the profit reports. Every sales row ("出货") gets its figures
// once: the selling amount, the cost rounded to cents (row by row, so the sums
// never carry fractions of a cent) and the profit. An uncosted row (NULL cost)
// adds its sale but neither cost nor profit. Values are bound by number:
// ?1 the key, ?2 the key as a literal LIKE pattern, ?3 / ?4 the dates, ?5 the type;
// an empty one leaves its filter out.
#pragma once

#include <platform/CString.h>

namespace mvbll::profit {

// The figures of one row, over the ledger alias s.
inline constexpr const char16_t* kSale = u"CAST(s.SaleAmount AS REAL)";
inline constexpr const char16_t* kCost = u"ROUND(CAST(s.OutAmount AS REAL), 2)";

inline constexpr const char16_t* kCustomerKey =
    u" AND (?1 = '' OR s.CompanyName LIKE ?2 ESCAPE '\\' OR s.CompanyName IN "
    u"(SELECT CompanyName FROM Companies WHERE SearchCode LIKE ?2 ESCAPE '\\'))";
inline constexpr const char16_t* kProductKey =
    u" AND (?1 = '' OR s.ProductName LIKE ?2 ESCAPE '\\' OR s.SearchCode LIKE ?2 ESCAPE '\\')";
inline constexpr const char16_t* kTypeFilter = u" AND (?5 = '' OR s.TypeName = ?5)";

// The sales rows of the date range; `filters` adds the key and type conditions.
inline CString SalesRows(const char16_t* filters)
{
    CString sql = u"FROM Stocks s WHERE s.BillType = '出货' AND (?3 = '' OR s.BillDate >= ?3) "
                  u"AND (?4 = '' OR s.BillDate <= ?4)";
    return sql + filters;
}

// What a summary groups by and how it orders its groups.
struct Grouping {
    const char16_t* columns; // the group's own result columns, as "s.X AS X, ..."
    const char16_t* groupBy;
    const char16_t* orderBy;
};

inline constexpr Grouping kByCustomer{u"s.CompanyName AS CompanyName", u"s.CompanyName", u"s.CompanyName"};
inline constexpr Grouping kByProduct{u"s.ProductCode AS ProductCode, s.ProductName AS ProductName, "
                                     u"s.UnitName AS UnitName",
                                     u"s.ProductCode, s.ProductName, s.UnitName", u"s.ProductName"};

// The grouped sums; `lossless` keeps only the groups whose profit is 0 or more, highest first.
inline CString Summary(const Grouping& g, const char16_t* filters, bool lossless)
{
    CString sql;
    sql.Format(u"SELECT %s, SUM(CAST(s.OutCount AS REAL)) AS OutCount, SUM(%s) AS SaleAmount, "
               u"SUM(%s) AS CostAmount, SUM(%s - %s) AS Profit, "
               u"CASE WHEN SUM(%s) > 0 THEN SUM(%s - %s) * 1.0 / SUM(%s) * 100 ELSE 0 END AS ProfitRate ",
               g.columns, kSale, kCost, kSale, kCost, kSale, kSale, kCost, kSale);
    sql += SalesRows(filters);
    sql.AppendFormat(u" GROUP BY %s", g.groupBy);
    if (lossless)
        sql.AppendFormat(u" HAVING SUM(%s - %s) >= 0 ORDER BY Profit DESC, %s", kSale, kCost, g.orderBy);
    else
        sql.AppendFormat(u" ORDER BY %s", g.orderBy);
    return sql;
}

// The number of rows a statement gives, counted by the database.
inline CString CountOf(const CString& sql) { return u"SELECT COUNT(*) FROM (" + sql + u")"; }

// The detail: one row per sale, with its bill line and header (either may be missing).
inline CString Detail(bool byCustomer)
{
    CString sql;
    sql.Format(u"SELECT s.BillDate, s.BillCode, s.ProductCode, s.ProductName, s.CompanyName, s.TypeName, "
               u"i.ShowItemCount AS OutCount, i.ShowUnitName AS UnitName, s.LastPrice, s.OutPrice, "
               u"CAST(i.ShowPrice AS REAL) * CAST(b.DisCountRate AS REAL) AS SalePrice, %s AS OutAmount, "
               u"s.SaleAmount, %s AS CostAmount, %s - %s AS Profit, "
               u"CASE WHEN %s > 0 THEN (%s - %s) * 1.0 / %s * 100 ELSE 0 END AS ProfitRate "
               u"FROM Stocks s LEFT JOIN SaleBillItems i ON i.BillCode = s.BillCode AND i.SaleItemID = s.BillItemID "
               u"LEFT JOIN SaleBills b ON b.SaleID = i.SaleID "
               u"WHERE s.BillType = '出货' AND (?3 = '' OR s.BillDate >= ?3) AND (?4 = '' OR s.BillDate <= ?4) "
               u"AND (?5 = '' OR (s.TypeName = ?5 AND i.TypeName = ?5)) ",
               kCost, kCost, kSale, kCost, kSale, kSale, kCost, kSale);
    // The key always filters here: an empty one still needs the name set.
    if (byCustomer)
        sql += u"AND (s.CompanyName LIKE ?2 ESCAPE '\\' OR s.CompanyName IN "
               u"(SELECT CompanyName FROM Companies WHERE SearchCode LIKE ?2 ESCAPE '\\')) "
               u"ORDER BY s.CompanyName, s.BillDate, s.ProductName";
    else
        sql += u"AND (s.ProductName LIKE ?2 ESCAPE '\\' OR s.SearchCode LIKE ?2 ESCAPE '\\') "
               u"ORDER BY s.ProductName, s.BillDate";
    return sql;
}

// A chart label: names past 6 characters are cut to 6 and "...", in square brackets.
inline CString ChartLabel(CString name)
{
    if (name.GetLength() > 6)
        name = name.Left(6) + u"...";
    CString label;
    label.Format(u"[%s]", name.GetString());
    return label;
}

} // namespace mvbll::profit
