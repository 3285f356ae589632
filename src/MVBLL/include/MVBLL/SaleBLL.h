// Sales bills of the older layout (SaleBills, SaleBillItems).
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;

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

    // ---- Change and deletion (sales.cmake) ----

    // ---- Opening-arrears bills (arrears.cmake) ----
    // A customer's opening arrears as a system bill without lines, dated 1970-01-01 and
    // numbered like any bill; the amount is added to the customer's arrears. One unit;
    // 1 done, -1 failed with nothing written (an id that names no partner is refused).
    int InsertVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message);
    // Sets the amounts of the customer's system bills (a blank amount is 0) and clears
    // their IsSend; the arrears stay. 1 done, also when there is no such bill; -1 failed.
    int UpdateVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message);

    // ---- Renames in stored bills ----
    // The partner's name and code copied into its bills; the rows changed, -1 failed.
    // Stand-ins for now: write nothing yet and answer 0.
    int UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& message);
    int UpdateBillProName(CppSQLite3DB& db, int id, CString name, CString code, CString& message);
};
