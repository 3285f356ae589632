// The read side of the sale orders: lookups, the search lists with the state filter
// and the bill report. Every value is bound; search words match literally.
#include <MVBLL/OrderSaleBLL.h>

#include "BillQuerySteps.h"

using namespace mvbll::billqueries;

CppSQLite3Query COrderSaleBLL::QueryBillByID(CppSQLite3DB& db, int id, CString& message)
{
    return ById(db, kById, message, u"SELECT * FROM SaleOrderBills WHERE SaleOrderID = ?", id);
}

// The id is the order's, not a line's, so this yields every line of one order. Without an ORDER BY
// the row order is left to the database.
CppSQLite3Query COrderSaleBLL::QueryBillItemByID(CppSQLite3DB& db, int id, CString& message)
{
    return ById(db, kItemById, message, u"SELECT * FROM SaleOrderBillItems WHERE SaleOrderID = ?", id);
}

CppSQLite3Query COrderSaleBLL::QueryBillByCode(CppSQLite3DB& db, CString billCode, CString& message)
{
    return ByCode(db, kByCode, message, u"SELECT * FROM SaleOrderBills WHERE BillCode = ?", billCode);
}

// Each line row carries its own copy of the order number, so the lines are found without joining
// the header.
CppSQLite3Query COrderSaleBLL::QueryBillItemByCode(CppSQLite3DB& db, CString billCode, CString& message)
{
    return ByCode(db, kItemByCode, message, u"SELECT * FROM SaleOrderBillItems WHERE BillCode = ?", billCode);
}

// There is no message argument and nothing is caught here, so a database error reaches the caller
// as an exception.
CppSQLite3Query COrderSaleBLL::GetBillDataByBillID(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // The inner join repeats the header columns on each line and gives no row at all for an order
    // without lines. The aliases keep the two Remark and the two amount columns apart for readers
    // that ask by name.
    return mvbll::BoundQuery(
        db,
        u"SELECT i.SaleOrderItemID AS ItemID, i.ProductID, i.ProductCode, i.ProductName, b.SettleAcctName, "
        u"i.ItemCount, i.UnitName, i.Price, i.Amount AS ItemAmount, i.Remark AS ItemRemark, i.ShowUnitName, "
        u"i.Coefficient, i.ShowItemCount, i.ShowPrice, b.SaleOrderID AS BillID, b.BillCode, b.CompanyName, "
        u"b.BillAmount, b.BillType, b.BillState, b.GetAmount, b.BillDate, b.Remark AS BillRemark, "
        u"i.FnshItemCount AS SendCount, i.ItemState AS IsSelect "
        u"FROM SaleOrderBills b JOIN SaleOrderBillItems i ON i.SaleOrderID = b.SaleOrderID "
        u"WHERE b.SaleOrderID = ? ORDER BY i.SaleOrderItemID",
        id);
}

int COrderSaleBLL::QueryBillByProductID(CppSQLite3DB& db, int productId, CString& message)
{
    return LinesOfProduct(db, kByProduct, message, kOrderTables, productId);
}

// The state is bound as ?4, behind the two dates and the key. With state 1 just the orders stored
// as 1 are listed; with 3 or more the first half of the condition is true for every row, so orders
// with a NULL state appear as well.
CppSQLite3Query COrderSaleBLL::QuryBillList(CppSQLite3DB& db, int state, CString startDate, CString endDate,
                                            CString key, CString& message)
{
    // Below 3 the stored state must equal it (a NULL state equals nothing).
    return SearchList(db, kList, message, startDate, endDate, key,
                      ListedBills(kOrderTables, kPurListFields, u" AND (?4 >= 3 OR b.BillState = ?4)"), state);
}

// Lines are listed whatever the state of their order, as no state filter is passed. SendCount is
// the same alias for FnshItemCount that GetBillDataByBillID and the report use.
CppSQLite3Query COrderSaleBLL::QuryBillItemList(CppSQLite3DB& db, CString startDate, CString endDate,
                                                CString key, CString& message)
{
    return SearchList(db, kItemList, message, startDate, endDate, key,
                      ListedLines(kOrderTables,
                                  u"b.SaleOrderID, b.BillCode, b.BillDate, b.CompanyName, i.ProductCode, "
                                  u"i.ProductName, i.ShowUnitName, i.ShowItemCount, i.ShowPrice, i.Amount, "
                                  u"i.UnitName, i.ItemCount, i.Price, i.Remark, b.Remark AS BillRemark, "
                                  u"i.FnshItemCount AS SendCount",
                                  kPurItemFields));
}

// Any kind but 1 gets a default-constructed query with no statement behind it, which is not the
// same as a report that ran and found no rows.
CppSQLite3Query COrderSaleBLL::QueryBillRpt(CppSQLite3DB& db, int kind, CString companyName, CString startDate,
                                            CString endDate)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Kind 1 the orders; there is nothing to report of any other.
    if (kind != 1)
        return CppSQLite3Query();
    return PartnerReport(db, kOrderTables, u"i.FnshItemCount AS SendCount", companyName, startDate, endDate);
}
