// The read side of the sale orders: lookups, the search lists with the state filter
// and the bill report. Every value is bound; search words match literally.
#include <MVBLL/LikeText.h>
#include <MVBLL/OrderSaleBLL.h>

#include "BillQuerySteps.h"

using namespace mvbll::billqueries;
using mvbll::LikeContains;
using mvbll::Statements;

CppSQLite3Query COrderSaleBLL::QueryBillByID(CppSQLite3DB& db, int id, CString& message)
{
    Statements st(db);
    return Reported(kById, CppSQLite3Query(), message, st,
                    [&] { return st.Query(u"SELECT * FROM SaleOrderBills WHERE SaleOrderID = ?", id); });
}

CppSQLite3Query COrderSaleBLL::QueryBillItemByID(CppSQLite3DB& db, int id, CString& message)
{
    Statements st(db);
    return Reported(kItemById, CppSQLite3Query(), message, st,
                    [&] { return st.Query(u"SELECT * FROM SaleOrderBillItems WHERE SaleOrderID = ?", id); });
}

CppSQLite3Query COrderSaleBLL::QueryBillByCode(CppSQLite3DB& db, CString billCode, CString& message)
{
    Statements st(db);
    return Reported(kByCode, CppSQLite3Query(), message, st, [&] {
        Clean({&billCode});
        return st.Query(u"SELECT * FROM SaleOrderBills WHERE BillCode = ?", billCode);
    });
}

CppSQLite3Query COrderSaleBLL::QueryBillItemByCode(CppSQLite3DB& db, CString billCode, CString& message)
{
    Statements st(db);
    return Reported(kItemByCode, CppSQLite3Query(), message, st, [&] {
        Clean({&billCode});
        return st.Query(u"SELECT * FROM SaleOrderBillItems WHERE BillCode = ?", billCode);
    });
}

CppSQLite3Query COrderSaleBLL::GetBillDataByBillID(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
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
    Statements st(db);
    return Reported(kByProduct, -1, message, st, [&] {
        return static_cast<int>(
            st.Scalar(0, u"SELECT COUNT(*) FROM SaleOrderBillItems WHERE ProductID = ?", productId));
    });
}

CppSQLite3Query COrderSaleBLL::QuryBillList(CppSQLite3DB& db, int state, CString startDate, CString endDate,
                                            CString key, CString& message)
{
    Statements st(db);
    return Reported(kList, CppSQLite3Query(), message, st, [&] {
        Clean({&key});
        ListRange(startDate, endDate);
        // Below 3 the stored state must equal it (a NULL state equals nothing).
        const CString picked = PickedBills(kOrderTables, kPurListFields, u" AND (?4 >= 3 OR b.BillState = ?4)");
        const CString sql = u"SELECT * FROM SaleOrderBills WHERE SaleOrderID IN (" + picked +
                            u") ORDER BY BillDate DESC, BillCode DESC, SaleOrderID DESC";
        return st.Query(sql.GetString(), startDate, endDate, LikeContains(key), state);
    });
}

CppSQLite3Query COrderSaleBLL::QuryBillItemList(CppSQLite3DB& db, CString startDate, CString endDate,
                                                CString key, CString& message)
{
    Statements st(db);
    return Reported(kItemList, CppSQLite3Query(), message, st, [&] {
        Clean({&key});
        ListRange(startDate, endDate);
        const CString picked = PickedBills(kOrderTables, kPurItemFields);
        const CString sql =
            u"SELECT b.SaleOrderID, b.BillCode, b.BillDate, b.CompanyName, i.ProductCode, i.ProductName, "
            u"i.ShowUnitName, i.ShowItemCount, i.ShowPrice, i.Amount, i.UnitName, i.ItemCount, i.Price, i.Remark, "
            u"b.Remark AS BillRemark, i.FnshItemCount AS SendCount "
            u"FROM SaleOrderBills b JOIN SaleOrderBillItems i ON i.SaleOrderID = b.SaleOrderID "
            u"WHERE b.SaleOrderID IN (" +
            picked + u") ORDER BY b.BillDate DESC, b.BillCode DESC, b.SaleOrderID DESC, i.SaleOrderItemID";
        return st.Query(sql.GetString(), startDate, endDate, LikeContains(key));
    });
}

CppSQLite3Query COrderSaleBLL::QueryBillRpt(CppSQLite3DB& db, int kind, CString companyName, CString startDate,
                                            CString endDate)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Kind 1 the orders; there is nothing to report of any other.
    if (kind != 1)
        return CppSQLite3Query();
    return PartnerReport(db, kOrderTables, u"i.FnshItemCount AS SendCount", companyName, startDate, endDate);
}
