// Sales bills of the older layout (SaleBills, SaleBillItems).
#pragma once

#include <MVBLL/BillLineRows.h>

#include <platform/CString.h>

class CppSQLite3DB;
class CppSQLite3Query;

class CSaleBLL {
public:
    CSaleBLL() = default;
    virtual ~CSaleBLL() = default;
    CSaleBLL(const CSaleBLL&) = default;
    CSaleBLL& operator=(const CSaleBLL&) = default;

    // 1 when a sales bill has exactly that number, else 0. Locked; the number goes in
    // as given; the wrapper's exception reaches the caller.
    int CheckBillCode(CppSQLite3DB& db, CString billCode);

    // ---- Saving (sales.cmake) ----
    // Saves a new sales bill with its lines and every effect of the sale (customer,
    // account, number, products, prices, stock, ledger, journal, arrears, points),
    // all or nothing. The new SaleID; -1 failed (message set), -2 a line's product
    // could be neither found nor created. Empty customer: the retail customer;
    // empty number: the next "XSD" one. Rows of at least 14 texts, count <= rows.
    int InsertBill(CppSQLite3DB& db, CString billCode, CString accountName, CString billDate, CString customerName,
                   CString billAmount, CString dueAmount, CString discountPercent, CString getAmount, CString remark,
                   BillLineRows lines, int lineCount, CString unused, CString userName, CString& message,
                   CString billType);

    // ---- Change and deletion (sales.cmake) ----
    // Removes the bill and takes back its stock, journal, account, arrears, ledger,
    // delivered quantities and points, all or nothing. 1 done, -1 failed (also for
    // an id that names no bill).
    int DeleteBillByID(CppSQLite3DB& db, int saleId, CString& message);
    // The bill deleted and saved again with the new content as one unit: the new
    // SaleID, -1 or -2 (the old bill then stays as it was). Note the bill type is
    // fourth here, last in InsertBill.
    int UpdateBillByID(CppSQLite3DB& db, int saleId, CString billCode, CString billType, CString accountName,
                       CString billDate, CString customerName, CString billAmount, CString dueAmount,
                       CString discountPercent, CString getAmount, CString remark, BillLineRows lines,
                       int lineCount, CString unused, CString userName, CString& message);

    // ---- Opening-arrears bills (arrears.cmake) ----
    // A customer's opening arrears as a system bill without lines, dated 1970-01-01 and
    // numbered like any bill; the amount is added to the customer's arrears. One unit;
    // 1 done, -1 failed with nothing written (an id that names no partner is refused).
    int InsertVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message);
    // Sets the amounts of the customer's system bills (a blank amount is 0) and clears
    // their IsSend; the arrears stay. 1 done, also when there is no such bill; -1 failed.
    int UpdateVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message);

    // ---- Queries (queries.cmake) ----
    // Lookups by SaleID or BillCode, every column, no deleted or system filter. Empty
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
    // Sums per salesperson over the range, opening-arrears bills left out.
    CppSQLite3Query QurySellerList(CppSQLite3DB& db, CString startDate, CString endDate, CString userName,
                                   CString& message);
    // Lines per partner over the range (blank: 2000-01-01 .. 2100-12-31): kind 1 sales,
    // 2 purchases, any other an empty result. Uncaught.
    CppSQLite3Query QueryBillRpt(CppSQLite3DB& db, int kind, CString companyName, CString startDate,
                                 CString endDate);

    // ---- Print data (prints.cmake) ----
    // Stages the bill's print values in SysPrintData ("销售单"): store, customer and bill
    // header, one entry per line, "Count". One unit: all rows or none. 0 done (also for a
    // number that names no bill: only "Count" 0), -1 failed (message "SalePrintErr:...",
    // logged). entries: the lines staged.
    int InsertPrintData(CppSQLite3DB& db, CString billCode, int unused, int& entries, CString& message);
    // Stages the bills of QuryBillList ("销售单列表"): store, dates, one entry per bill and
    // the three sums. 0 done, also when the list itself failed (nothing staged, message
    // holds its text); -1 failed with nothing staged.
    int InsertSaleListPrintData(CppSQLite3DB& db, CString unused, CString startDate, CString endDate,
                                CString word, CString unused2, int& entries, CString& message);

    // (renames.cmake) ---- Renames in stored bills (renames.cmake) ----
    // The partner's name and code, cleaned, copied into its bills (IsSend cleared); the
    // product's into its bill lines (IsSend cleared). The rows changed (0 for none);
    // -1 failed, with "同步客户资料时出错！" / "同步货品资料时出错！" and the database's text, logged.
    int UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& message);
    int UpdateBillProName(CppSQLite3DB& db, int id, CString name, CString code, CString& message);
};
