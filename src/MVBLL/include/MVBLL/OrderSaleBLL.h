// Sale orders of the older layout (SaleOrderBills, SaleOrderBillItems).
#pragma once

#include <MVBLL/BillLineRows.h>
#include <platform/CString.h>

class CppSQLite3DB;
class CppSQLite3Query;

class COrderSaleBLL {
public:
    COrderSaleBLL() = default;
    virtual ~COrderSaleBLL() = default;
    COrderSaleBLL(const COrderSaleBLL&) = default;
    COrderSaleBLL& operator=(const COrderSaleBLL&) = default;

    // 1 when a sale order has exactly that number, else 0. Locked; the number goes in
    // as given; the wrapper's exception reaches the caller.
    int CheckBillCode(CppSQLite3DB& db, CString billCode);

    // ---- Saving (orders.cmake) ----
    // A new order with its lines (rows of 12 texts, `count` of them read); the deposit
    // raises the account and lowers the customer's arrears; no stock moves. The new
    // SaleOrderID, -1 failed, -2 a line's product neither found nor made ("code~name").
    // One unit: nothing of a failed save remains.
    int InsertBill(CppSQLite3DB& db, CString billCode, CString acctName, CString billDate,
                   CString customerName, CString billAmount, CString dueAmount, CString unused,
                   CString getAmount, CString remark, BillLineRows rows, int count,
                   CString userName, CString& message, CString billType);

    // ---- Change and deletion (orders.cmake) ----
    // Removes the order and takes its deposit back; the sales bills made from it are
    // unlinked. 1 done, -1 failed (no order of that id: "读取单据数据失败"). One unit.
    int DeleteBillByID(CppSQLite3DB& db, int saleOrderId, CString& message);
    // Deletion and a new save in one unit; the sales bills made from the old order are
    // linked to the new one. The new SaleOrderID, or -1/-2 with the old order untouched.
    int UpdateBillByID(CppSQLite3DB& db, int saleOrderId, CString billCode, CString billType,
                       CString acctName, CString billDate, CString customerName,
                       CString billAmount, CString dueAmount, CString unused, CString getAmount,
                       CString remark, BillLineRows rows, int count, CString userName,
                       CString& message);

    // ---- Delivery state (delivery.cmake) ----
    // Links sales bill saleId to order orderId (0: to none, no order counted) and adds its
    // quantities to the order's delivered counts (direction 0) or takes them back (any
    // other), then stores the order's new state: 1 when no line is short, else 0. A line's
    // quantity fills the order's lines of its product in line order, each up to what it
    // ordered, the rest on the last; taking back empties them from the last, none below 0.
    // One unit; 1 done, 0 failed with nothing written.
    int UpdateOrderSendCount(CppSQLite3DB& db, int orderId, int saleId, int direction);
    // Sets BillState of the order; 1 done, -1 failed with the database's text.
    int UpdateOrderBillStatus(CppSQLite3DB& db, int state, int orderId, CString& message);
    // The order's BillState, by order id or by a sales bill made from it (give exactly one,
    // the other 0); 0 when not found, when both or neither are given, and on failure.
    int GetOrderBillStatus(CppSQLite3DB& db, int orderId, int saleId);
    // Sets ItemState of one order line; a reset flag other than 0 clears it on every line
    // of every order instead. 1 done, 0 failed.
    int UpdateOrderBillItemStatus(CppSQLite3DB& db, int state, int itemId, int orderId, int reset);
    // The ordinary sales bills made from the order, newest first; empty on failure.
    CppSQLite3Query GetOrderSend(CppSQLite3DB& db, int orderId, CString& message);
    // How many sales bills were made from the order; 0 for none and on failure.
    int SaleOrderIsPush(CppSQLite3DB& db, int orderId, CString& message);

    // ---- Queries (queries.cmake) ----
    // Lookups by SaleOrderID or BillCode, every column, no deleted or system filter. Empty
    // query after a failure (message set as each one documents).
    CppSQLite3Query QueryBillByID(CppSQLite3DB& db, int id, CString& message);
    CppSQLite3Query QueryBillItemByID(CppSQLite3DB& db, int id, CString& message);
    CppSQLite3Query QueryBillByCode(CppSQLite3DB& db, CString billCode, CString& message);
    CppSQLite3Query QueryBillItemByCode(CppSQLite3DB& db, CString billCode, CString& message);
    // One row per line of the bill, bill values joined in. Uncaught: the wrapper's
    // exception reaches the caller.
    CppSQLite3Query GetBillDataByBillID(CppSQLite3DB& db, int id);
    // Lines of every bill (deleted and system ones too) that use the product; -1 failed.
    int QueryBillByProductID(CppSQLite3DB& db, int productId, CString& message);
    // As the sales list; a state below 3 keeps the orders in exactly that BillState,
    // 3 and above every state.
    CppSQLite3Query QuryBillList(CppSQLite3DB& db, int state, CString startDate, CString endDate, CString key,
                                 CString& message);
    // Every line of the orders the list would pick, whatever their state.
    CppSQLite3Query QuryBillItemList(CppSQLite3DB& db, CString startDate, CString endDate, CString key,
                                     CString& message);
    // Lines per partner over the range (blank: 2000-01-01 .. 2100-12-31): kind 1 the
    // orders, any other an empty result. Uncaught.
    CppSQLite3Query QueryBillRpt(CppSQLite3DB& db, int kind, CString companyName, CString startDate,
                                 CString endDate);

    // ---- Print data (prints.cmake) ----
    // Stages the order's print values in SysPrintData ("销售单", as a sales bill): store,
    // customer and order header, one entry per line, "Count". One unit: all rows or none.
    // 0 done (also for a number that names no order), -1 failed (message
    // "SalePrintErr:...", logged). entries: the lines staged.
    int InsertPrintData(CppSQLite3DB& db, CString billCode, int unused, int& entries, CString& message);
    // Stages the orders of QuryBillList with the state filter ("销售单列表"): store, one
    // entry per order and two sums, no dates. 0 done, also when the list itself failed;
    // -1 failed with nothing staged.
    int InsertSaleListPrintData(CppSQLite3DB& db, int state, CString unused, CString startDate, CString endDate,
                                CString word, CString unused2, int& entries, CString& message);

    // (renames.cmake) ---- Renames in stored orders (renames.cmake) ----
    // The partner's name and code, cleaned, copied into its orders; the product's into
    // its order lines (their IsSend stays). The rows changed (0 for none); -1 failed,
    // with "同步客户资料时出错！" / "同步货品资料时出错！" and the database's text, logged.
    int UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& message);
    int UpdateBillProName(CppSQLite3DB& db, int id, CString name, CString code, CString& message);
};
