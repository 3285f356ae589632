// Questions about a sale order's deliveries: its state and the sales bills made from it.
#include <MVBLL/Guarded.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/Statements.h>

#include <platform/CppSQLite3.h>

// Both ids zero or both set gives 0 without a query: (0, 0) compares true with true, (5, 7) false
// with false.
int COrderSaleBLL::GetOrderBillStatus(CppSQLite3DB& db, int orderId, int saleId)
{
    // Exactly one of the ids says which order is meant.
    if ((orderId == 0) == (saleId == 0))
        return 0;
    // Declared outside the two lambdas because the error handler still asks it for Last() after
    // the query lambda has been left by an exception.
    mvbll::Statements st(db);
    return GuardedCall([&](const CppSQLite3Exception&) { return st.Last(); }, 0,
                       [&] {
                           if (orderId != 0)
                               return static_cast<int>(st.Scalar(
                                   0, u"SELECT BillState FROM SaleOrderBills WHERE SaleOrderID = ?", orderId));
                           // A sales bill leads to its order by number, not by id. Should several
                           // orders carry that number, the lowest SaleOrderID decides.
                           return static_cast<int>(st.Scalar(
                               0,
                               u"SELECT o.BillState FROM SaleBills s JOIN SaleOrderBills o ON o.BillCode = "
                               u"s.SaleOrderCode WHERE s.SaleID = ? ORDER BY o.SaleOrderID LIMIT 1",
                               saleId));
                       },
                       nullptr, GuardOthers::Absorb);
}

CppSQLite3Query COrderSaleBLL::GetOrderSend(CppSQLite3DB& db, int orderId, CString& message)
{
    return QuietCall(CppSQLite3Query(), message, [&] {
        // Bills not made from an order carry 0: order 0 has none.
        return mvbll::BoundQuery(db,
                                 u"SELECT * FROM SaleBills WHERE IsSystem = 0 AND SaleOrderID = ?1 AND ?1 <> 0 "
                                 u"ORDER BY BillDate DESC, BillCode DESC",
                                 orderId);
    });
}

// Answers a count, not a yes or no: three bills give 3. System bills are counted too and
// GetOrderSend leaves them out, so the count can exceed the rows listed there. Bills linked by
// order number alone are not counted.
int COrderSaleBLL::SaleOrderIsPush(CppSQLite3DB& db, int orderId, CString&)
{
    mvbll::Statements st(db);
    return GuardedCall([&](const CppSQLite3Exception&) { return st.Last(); }, 0,
                       [&] {
                           return static_cast<int>(st.Scalar(
                               0, u"SELECT COUNT(*) FROM SaleBills WHERE SaleOrderID = ?1 AND ?1 <> 0", orderId));
                       },
                       nullptr, GuardOthers::Absorb);
}
