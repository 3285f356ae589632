// The read side of the sales bills: lookups, the search lists, the salesperson
// sums and the bill report. Every value is bound; search words match literally.
#include <MVBLL/LikeText.h>
#include <MVBLL/SaleBLL.h>

#include "BillQuerySteps.h"

using namespace mvbll::billqueries;
using mvbll::Statements;

// Reads sales bills back for display, search and reports. The methods mostly supply the sales
// tables, columns and search fields, and leave the running of the statement to shared steps such
// as ById, ByCode, SearchList and PartnerReport. GetBillDataByBillID and QueryBillRpt take the
// global lock themselves and have no message to fill. Stored amounts and rates are texts, so the
// statements that calculate cast them to REAL first.
CppSQLite3Query CSaleBLL::QueryBillByID(CppSQLite3DB& db, int id, CString& message)
{
    return ById(db, kById, message, u"SELECT * FROM SaleBills WHERE SaleID = ?", id);
}

// No order is asked for, so a caller must not rely on the lines coming back as entered;
// GetBillDataByBillID does sort them.
CppSQLite3Query CSaleBLL::QueryBillItemByID(CppSQLite3DB& db, int id, CString& message)
{
    return ById(db, kItemById, message, u"SELECT * FROM SaleBillItems WHERE SaleID = ?", id);
}

CppSQLite3Query CSaleBLL::QueryBillByCode(CppSQLite3DB& db, CString billCode, CString& message)
{
    return ByCode(db, kByCode, message, u"SELECT * FROM SaleBills WHERE BillCode = ?", billCode);
}

// Item rows carry the bill's number themselves, so no join with SaleBills is needed.
CppSQLite3Query CSaleBLL::QueryBillItemByCode(CppSQLite3DB& db, CString billCode, CString& message)
{
    return ByCode(db, kItemByCode, message, u"SELECT * FROM SaleBillItems WHERE BillCode = ?", billCode);
}

CppSQLite3Query CSaleBLL::GetBillDataByBillID(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Gives one row per line with the bill's own values repeated on each. The inner join means a
    // bill without lines gives no row at all, just like an unknown id. Sorting by SaleItemID keeps
    // the lines in the order they were inserted.
    return mvbll::BoundQuery(
        db,
        u"SELECT i.ProductID, i.ProductCode, i.ProductName, b.SettleAcctName, i.ItemCount, i.UnitName, i.Price, "
        u"i.Amount AS ItemAmount, i.Remark AS ItemRemark, i.ShowUnitName, i.Coefficient, i.ShowItemCount, "
        u"i.ShowPrice, b.SaleID AS BillID, b.BillCode, b.CompanyName, b.BillAmount, b.BillType, b.DiscountAmount, "
        u"b.DisCountRate AS DiscountRate, b.GetAmount, b.OweAmount, b.UserName, b.BillDate, b.Remark AS BillRemark, "
        u"b.SaleOrderCode, b.SaleOrderID, i.OriginalPrice, i.DisRate "
        u"FROM SaleBills b JOIN SaleBillItems i ON i.SaleID = b.SaleID WHERE b.SaleID = ? ORDER BY i.SaleItemID",
        id);
}

int CSaleBLL::QueryBillByProductID(CppSQLite3DB& db, int productId, CString& message)
{
    return LinesOfProduct(db, kByProduct, message, kSaleTables, productId);
}

// The prefixes b, i, c and a are the table aliases of the statement ListedBills builds, so a
// search field added here must use one of them. The words are looked for in the lines as well as
// in the header.
CppSQLite3Query CSaleBLL::QuryBillList(CppSQLite3DB& db, CString startDate, CString endDate, CString key,
                                       CString& message)
{
    return SearchList(db, kList, message, startDate, endDate, key,
                      ListedBills(kSaleTables, {u"b.BillCode", u"b.CompanyName", u"b.UserName", u"b.SettleAcctName",
                                                u"b.Remark", u"b.SaleOrderCode", u"c.SearchCode", u"a.SearchCode",
                                                u"i.ProductName", u"i.SearchCode", u"i.Remark"}));
}

CppSQLite3Query CSaleBLL::QuryBillItemList(CppSQLite3DB& db, CString startDate, CString endDate, CString key,
                                           CString& message)
{
    // The partner's search code and the order number are not searched here.
    return SearchList(
        db, kItemList, message, startDate, endDate, key,
        ListedLines(kSaleTables,
                    u"b.SaleID, b.UserID, b.UserName, b.BillCode, b.BillDate, b.CompanyName, i.ProductCode, "
                    u"i.ProductName, i.ShowUnitName, i.ShowItemCount, i.ShowPrice, i.Amount, i.Remark, "
                    u"b.Remark AS BillRemark, CAST(b.DisCountRate AS REAL) * 100.0 AS DiscountRate, "
                    u"CAST(i.Amount AS REAL) * CAST(b.DisCountRate AS REAL) AS DiscountAmount, b.SettleAcctName, "
                    u"b.SaleOrderCode, i.OriginalPrice, CAST(i.DisRate AS REAL) * 100.0 AS DisRate",
                    {u"b.BillCode", u"b.CompanyCode", u"b.UserName", u"b.SettleAcctName", u"b.CompanyName",
                     u"b.Remark", u"a.SearchCode", u"i.ProductName", u"i.SearchCode", u"i.Remark"}));
}

// Sums the bills of a period by salesperson. The result's DiscountAmount is not the column of that
// name but what was taken off, and RelBillAmount is the sum of that column: a bill of 100 with 90
// due adds 100 to BillAmount, 10 to DiscountAmount and 90 to RelBillAmount.
CppSQLite3Query CSaleBLL::QurySellerList(CppSQLite3DB& db, CString startDate, CString endDate, CString userName,
                                         CString& message)
{
    Statements st(db);
    return Reported(kList, CppSQLite3Query(), message, st, [&] {
        Clean({&userName});
        ListRange(startDate, endDate);
        // Every bill counts, deleted ones too, but the opening-arrears bills; a NULL
        // remark fails the comparison and is left out with them.
        const char16_t* sql =
            u"SELECT UserName, SUM(CAST(BillAmount AS REAL)) AS BillAmount, "
            u"SUM(CAST(BillAmount AS REAL) - CAST(DiscountAmount AS REAL)) AS DiscountAmount, "
            u"SUM(CAST(DiscountAmount AS REAL)) AS RelBillAmount FROM SaleBills "
            u"WHERE BillDate BETWEEN ? AND ? AND UserName LIKE ? ESCAPE '\\' AND Remark <> ? "
            u"GROUP BY UserName ORDER BY UserName";
        // The pattern relies on the backslash named in the ESCAPE clause, so that a % or _ in the
        // name is matched as a plain character.
        const CString pattern = mvbll::LikeContains(userName);
        const CString opening = u"虚拟单据";
        // The log and the query take the same values in the order of the question marks; a change
        // to the statement has to be made in both calls.
        LogStatement(sql, startDate, endDate, pattern, opening);
        return st.Query(sql, startDate, endDate, pattern, opening);
    });
}

CppSQLite3Query CSaleBLL::QueryBillRpt(CppSQLite3DB& db, int kind, CString companyName, CString startDate,
                                       CString endDate)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Kind 1 the sales, 2 the purchases; there is nothing to report of any other.
    if (kind != 1 && kind != 2)
        return CppSQLite3Query();
    // The same rate column is passed for both kinds, so it must exist in the sales and the
    // purchase bills alike.
    return PartnerReport(db, kind == 1 ? kSaleTables : kPurTables, u"b.DisCountRate AS DiscountRate", companyName,
                         startDate, endDate);
}
