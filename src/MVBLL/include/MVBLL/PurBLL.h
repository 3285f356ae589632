// Purchase bills of the older layout (PurBills, PurBillItems).
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;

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

    // ---- Change and deletion (purchases.cmake) ----

    // ---- Opening-arrears bills (arrears.cmake) ----
    // A supplier's opening arrears as a system bill without lines, dated 1970-01-01 and
    // numbered like any bill; the amount is added to the supplier's arrears. One unit;
    // 1 done, -1 failed with nothing written (an id that names no partner is refused).
    int InsertVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message);
    // Sets the amounts of the supplier's system bills (a blank amount is 0) and clears
    // their IsSend; the arrears stay. 1 done, also when there is no such bill; -1 failed.
    // Logs "更新虚拟单据" on every call.
    int UpdateVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message);

    // ---- Renames in stored bills ----
    // The partner's name and code copied into its bills; the rows changed, -1 failed.
    // Stand-ins for now: write nothing yet and answer 0.
    int UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& message);
    int UpdateBillProName(CppSQLite3DB& db, int id, CString name, CString code, CString& message);
};
