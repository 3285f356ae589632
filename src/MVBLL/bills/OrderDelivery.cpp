// What the sales bills made from a sale order have delivered of it: the link of
// a bill to its order, the delivered counts of the order's lines and the state
// of the whole order derived from them.
#include <MVBLL/Guarded.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/Statements.h>

#include "DeliveryRules.h"

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <vector>

namespace {

using mvbll::Statements;
using mvbll::delivery::OrderLine;

struct SoldLine {
    long long productId = 0;
    double count = 0; // base units
};

// Reads the whole bill before anything is delivered, so no cursor on the sales lines is open
// during the updates. A product on two lines gives two entries, each spread on its own.
std::vector<SoldLine> SoldLines(Statements& st, int saleId)
{
    std::vector<SoldLine> lines;
    // The cast and IFNULL turn a NULL or non-numeric count into 0, which then delivers nothing.
    CppSQLite3Query rows = st.Query(u"SELECT ProductID, IFNULL(CAST(ItemCount AS REAL), 0) FROM SaleBillItems "
                                    u"WHERE SaleID = ? ORDER BY SaleItemID",
                                    saleId);
    for (; !rows.eof(); rows.nextRow())
        lines.push_back({rows.getInt64Field(0), rows.getFloatField(1)});
    return lines;
}

// Moves quantity (base units, negative to take back) over the order's lines of the product.
void Deliver(Statements& st, int orderId, long long productId, double quantity)
{
    // Parallel lists: ids[i] belongs to lines[i]. Spread changes counts but neither adds nor
    // reorders lines, and the writing loop relies on that.
    std::vector<long long> ids;
    std::vector<OrderLine> lines;
    CppSQLite3Query rows = st.Query(
        u"SELECT SaleOrderItemID, IFNULL(CAST(ShowItemCount AS REAL), 0), IFNULL(CAST(FnshItemCount AS REAL), 0), "
        u"IFNULL(CAST(Coefficient AS REAL), 0) FROM SaleOrderBillItems WHERE SaleOrderID = ? AND ProductID = ? "
        u"ORDER BY SaleOrderItemID",
        orderId, productId);
    for (; !rows.eof(); rows.nextRow()) {
        ids.push_back(rows.getInt64Field(0));
        lines.push_back({rows.getFloatField(1), rows.getFloatField(2), rows.getFloatField(3)});
    }
    // Closes the read of SaleOrderBillItems before the loop below updates the same table.
    rows.finalize();

    // Kept to write only the lines that changed. An exact comparison is enough, because Spread
    // leaves the others untouched.
    const std::vector<OrderLine> before = lines;
    // Two undelivered lines, 5 boxes of 12 and 10 single units, with a quantity of 70: the first
    // takes 60 and reaches 5, the second takes the remaining 10.
    mvbll::delivery::Spread(lines, quantity);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].delivered != before[i].delivered)
            st.Dml(u"UPDATE SaleOrderBillItems SET FnshItemCount = ? WHERE SaleOrderItemID = ?",
                   mvbll::AmountText(lines[i].delivered), ids[i]);
    }
}

} // namespace

// Direction 0 adds the bill's quantities and any other value takes them back; the link is written
// in both cases. Returns 1, or 0 on failure.
int COrderSaleBLL::UpdateOrderSendCount(CppSQLite3DB& db, int orderId, int saleId, int direction)
{
    Statements st(db);
    return GuardedCall([&](const CppSQLite3Exception&) { return st.Last(); }, 0,
                       [&]() -> int {
                           mvbll::CSavepoint unit(db, u"UpdateOrderSendCount");
                           // Order id 0 unlinks: no code, and no order to count on.
                           st.Dml(u"UPDATE SaleBills SET IsSend = 0, SaleOrderID = ?, SaleOrderCode = (SELECT "
                                  u"BillCode FROM SaleOrderBills WHERE SaleOrderID = ?) WHERE SaleID = ?",
                                  orderId, orderId, saleId);
                           // Unlinking with order 0 leaves the delivered counts as they are.
                           // Taking them back needs a call with the real order ID and a direction
                           // other than 0.
                           if (orderId > 0) {
                               const double sign = direction == 0 ? 1.0 : -1.0;
                               for (const SoldLine& line : SoldLines(st, saleId))
                                   Deliver(st, orderId, line.productId, sign * line.count);
                               // Counts lines still short by more than the tolerance: of 3
                               // ordered, 2.99 is short and 2.9999999 is complete. An order
                               // without lines has none short.
                               const long long shortLines = st.Scalar(
                                   0,
                                   u"SELECT COUNT(*) FROM SaleOrderBillItems WHERE SaleOrderID = ? AND "
                                   u"IFNULL(CAST(FnshItemCount AS REAL), 0) < "
                                   u"IFNULL(CAST(ShowItemCount AS REAL), 0) - ?",
                                   orderId, mvbll::delivery::kSame);
                               CString own;
                               // The state is derived anew each time, so taking back can return an
                               // order from 1 to 0. A failure here leaves before the commit, so
                               // link and counts are not kept without the matching state.
                               if (UpdateOrderBillStatus(db, shortLines == 0 ? 1 : 0, orderId, own) != 1) {
                                   CSuperLog::WriteLog(own, enLogError, true);
                                   return 0;
                               }
                           }
                           unit.Commit();
                           return 1;
                       },
                       nullptr, GuardOthers::Absorb);
}

// Returns 1 once the statement has run, even if no order has that ID, since the affected rows are
// not checked. On its own it sets the state without looking at the lines.
int COrderSaleBLL::UpdateOrderBillStatus(CppSQLite3DB& db, int state, int orderId, CString& message)
{
    return QuietCall(-1, message, [&] {
        mvbll::CSavepoint unit(db, u"UpdateOrderBillStatus");
        mvbll::BoundDML(db, u"UPDATE SaleOrderBills SET BillState = ? WHERE SaleOrderID = ?", state, orderId);
        unit.Commit();
        return 1;
    });
}

// Sets ItemState only; delivered counts and the order's BillState stay as they are. Without a
// reset both IDs must match, so a line ID paired with another order changes nothing and still
// gives 1.
int COrderSaleBLL::UpdateOrderBillItemStatus(CppSQLite3DB& db, int state, int itemId, int orderId, int reset)
{
    Statements st(db);
    return GuardedCall([&](const CppSQLite3Exception&) { return st.Last(); }, 0,
                       [&] {
                           mvbll::CSavepoint unit(db, u"UpdateOrderBillItemStatus");
                           // The reset clears the marks of every order, whatever ids come with it.
                           if (reset != 0)
                               st.Dml(u"UPDATE SaleOrderBillItems SET ItemState = 0");
                           else
                               st.Dml(u"UPDATE SaleOrderBillItems SET ItemState = ? WHERE SaleOrderID = ? AND "
                                      u"SaleOrderItemID = ?",
                                      state, orderId, itemId);
                           unit.Commit();
                           return 1;
                       },
                       nullptr, GuardOthers::Absorb);
}
