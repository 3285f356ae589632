// Purchase bills of the older layout (PurBills, PurBillItems).
#pragma once

#include <MVBLL/BillLineRows.h>
#include <platform/CString.h>

class CppSQLite3DB;
class CppSQLite3Query;

class CPurBLL {
public:
    CPurBLL() = default;
    virtual ~CPurBLL() = default;
    CPurBLL(const CPurBLL&) = default;
    CPurBLL& operator=(const CPurBLL&) = default;

    // 1 when a purchase bill has exactly that number, else 0. Locked; the number goes in
    // as given; the wrapper's exception reaches the caller.
    int CheckBillCode(CppSQLite3DB& db, CString billCode);

    // ---- Saving (purchases.cmake) ----
    // Saves a new purchase bill with its lines and every effect (supplier, account, number,
    // products, purchase price, stock, journal, ledger, supplier balance) as one unit.
    // The new PurID; -1 failed (message set); -2 a line's product could not be found or
    // created (message "code~name"). Nothing of a failed save remains.
    int InsertBill(CppSQLite3DB& db, CString billCode, CString billType, CString settleAcctName,
                   CString billDate, CString companyName, CString billAmount, CString discountAmount,
                   CString discountRate, CString getAmount, CString remark, BillLineRows rows,
                   int rowCount, CString unused, CString userName, CString& message);

    // ---- Change and deletion (purchases.cmake) ----
    // Removes the bill and takes back its effects, queueing its rows for synchronisation;
    // 1 done, -1 failed (no such bill: "读取单据数据失败"), nothing written then.
    int DeleteBillByID(CppSQLite3DB& db, int purId, CString& message);
    // Deletion plus a new save in one unit: the new PurID, or -1 / -2 with the old bill
    // kept as it was.
    int UpdateBillByID(CppSQLite3DB& db, int purId, CString billCode, CString billType,
                       CString settleAcctName, CString billDate, CString companyName,
                       CString billAmount, CString discountAmount, CString discountRate,
                       CString getAmount, CString remark, BillLineRows rows, int rowCount,
                       CString unused, CString userName, CString& message);

    // ---- Opening-arrears bills (arrears.cmake) ----
    // A supplier's opening arrears as a system bill without lines, dated 1970-01-01 and
    // numbered like any bill; the amount is added to the supplier's arrears. One unit;
    // 1 done, -1 failed with nothing written (an id that names no partner is refused).
    int InsertVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message);
    // Sets the amounts of the supplier's system bills (a blank amount is 0) and clears
    // their IsSend; the arrears stay. 1 done, also when there is no such bill; -1 failed.
    // Logs "更新虚拟单据" on every call.
    int UpdateVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message);

    // ---- Queries (queries.cmake) ----
    // Lookups by PurID or BillCode, every column, no deleted or system filter. Empty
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
    // Bills with lines and a partner row, not deleted nor system, dated within the range
    // (blank: 1970-01-01 .. 2999-12-31) with the word in a searched field (literally).
    CppSQLite3Query QuryBillList(CppSQLite3DB& db, CString startDate, CString endDate, CString key, CString& message);
    // Every line of the bills the list would pick.
    CppSQLite3Query QuryBillItemList(CppSQLite3DB& db, CString startDate, CString endDate, CString key,
                                     CString& message);

    // ---- Print data (prints.cmake) ----
    // Stages the bill's print values in SysPrintData ("进货单"): store, supplier and bill
    // header, one entry per line, "Count". One unit: all rows or none. 0 done (also for a
    // number that names no bill: only "Count" 0), -1 failed. entries: the lines staged.
    int InsertPrintData(CppSQLite3DB& db, CString billCode, int unused, int& entries, CString& message);
    // Stages the bills of QuryBillList ("进货单列表"): store, dates, one entry per bill and
    // the three sums. 0 done, also when the list itself failed (nothing staged); -1 failed
    // with nothing staged.
    int InsertPurListPrintData(CppSQLite3DB& db, CString unused, CString startDate, CString endDate,
                               CString word, CString unused2, int& entries, CString& message);

    // (renames.cmake) ---- Renames in stored bills (renames.cmake) ----
    // The partner's name and code, cleaned, copied into its bills (IsSend cleared); the
    // product's into its bill lines (IsSend cleared). The rows changed (0 for none);
    // -1 failed, with "同步客户资料时出错！" / "同步货品资料时出错！" and the database's text, not logged.
    int UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& message);
    int UpdateBillProName(CppSQLite3DB& db, int id, CString name, CString code, CString& message);
};
