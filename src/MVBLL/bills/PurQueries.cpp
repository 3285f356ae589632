// The read side of the purchase bills: lookups and the search lists. Every value is
// bound; search words match literally. The class logs none of its lookups' failures.
#include <MVBLL/PurBLL.h>

#include "BillQuerySteps.h"

using namespace mvbll::billqueries;

// Only the statement and the bound id are given here; running it and filling message are left to
// the helper that all four lookups by id or code share in two forms.
CppSQLite3Query CPurBLL::QueryBillByID(CppSQLite3DB& db, int id, CString& message)
{
    return ById(db, kPurBill, message, u"SELECT * FROM PurBills WHERE PurID = ?", id);
}

// The statement has no ORDER BY, so the order of the lines is not promised; GetBillDataByBillID
// sorts them by PurItemID.
CppSQLite3Query CPurBLL::QueryBillItemByID(CppSQLite3DB& db, int id, CString& message)
{
    return ById(db, kPurItems, message, u"SELECT * FROM PurBillItems WHERE PurID = ?", id);
}

CppSQLite3Query CPurBLL::QueryBillByCode(CppSQLite3DB& db, CString billCode, CString& message)
{
    return ByCode(db, kPurBill, message, u"SELECT * FROM PurBills WHERE BillCode = ?", billCode);
}

// Works without a join because each line is stored with its bill's code as well as its PurID.
CppSQLite3Query CPurBLL::QueryBillItemByCode(CppSQLite3DB& db, CString billCode, CString& message)
{
    return ByCode(db, kPurItems, message, u"SELECT * FROM PurBillItems WHERE BillCode = ?", billCode);
}

CppSQLite3Query CPurBLL::GetBillDataByBillID(CppSQLite3DB& db, int id)
{
    // This lookup takes the lock itself and has no message parameter, so it has no text to report
    // a failure with.
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // The purchase form has the entered unit's columns before the price.
    return mvbll::BoundQuery(
        db,
        u"SELECT i.ProductID, i.ProductCode, i.ProductName, b.SettleAcctName, i.ItemCount, i.UnitName, "
        u"i.ShowUnitName, i.Coefficient, i.ShowItemCount, i.ShowPrice, i.Price, i.Amount AS ItemAmount, "
        u"i.Remark AS ItemRemark, b.PurID AS BillID, b.BillCode, b.CompanyName, b.BillAmount, b.BillType, "
        u"b.DiscountAmount, b.DisCountRate AS DiscountRate, b.GetAmount, b.OweAmount, b.BillDate, "
        u"b.Remark AS BillRemark, i.OriginalPrice, i.DisRate "
        u"FROM PurBills b JOIN PurBillItems i ON i.PurID = b.PurID WHERE b.PurID = ? ORDER BY i.PurItemID",
        id);
}

// Answers a number instead of a query, unlike the other lookups of the class.
int CPurBLL::QueryBillByProductID(CppSQLite3DB& db, int productId, CString& message)
{
    return LinesOfProduct(db, kPurByProduct, message, kPurTables, productId);
}

CppSQLite3Query CPurBLL::QuryBillList(CppSQLite3DB& db, CString startDate, CString endDate, CString key,
                                      CString& message)
{
    // Dates and key go to SearchList as values, while ListedBills supplies the statement from the
    // table names and the searched fields.
    return SearchList(db, kPurList, message, startDate, endDate, key, ListedBills(kPurTables, kPurListFields));
}

CppSQLite3Query CPurBLL::QuryBillItemList(CppSQLite3DB& db, CString startDate, CString endDate, CString key,
                                          CString& message)
{
    // The amounts are written as formatted texts, hence the casts before calculating. A line of
    // 200 on a bill with the stored rate 0.95 is listed with DiscountRate 95 and DiscountAmount
    // 190: the bill's rate spread over its lines. DisRate is the line's own rate and does not
    // enter that product.
    return SearchList(
        db, kPurList, message, startDate, endDate, key,
        ListedLines(kPurTables,
                    u"b.PurID, b.BillCode, b.BillDate, b.CompanyName, i.ProductCode, i.ProductName, i.ShowUnitName, "
                    u"i.ShowItemCount, i.ShowPrice, i.Amount, i.Remark, b.Remark AS BillRemark, "
                    u"CAST(b.DisCountRate AS REAL) * 100.0 AS DiscountRate, "
                    u"CAST(i.Amount AS REAL) * CAST(b.DisCountRate AS REAL) AS DiscountAmount, b.SettleAcctName, "
                    u"i.OriginalPrice, CAST(i.DisRate AS REAL) * 100.0 AS DisRate",
                    kPurItemFields));
}
