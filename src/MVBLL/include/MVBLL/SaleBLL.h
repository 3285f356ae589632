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
    // A customer's opening arrears as a system bill; 1 done, -1 failed.
    // Stand-in for now: writes nothing yet and answers 1.
    int InsertVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message);
    // Sets the amounts of the customer's system bills; 1 done, -1 failed.
    // Stand-in for now: writes nothing yet and answers 1.
    int UpdateVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message);

    // ---- Renames in stored bills ----
    // The partner's name and code copied into its bills; the rows changed, -1 failed.
    // Stand-ins for now: write nothing yet and answer 0.
    int UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& message);
    int UpdateBillProName(CppSQLite3DB& db, int id, CString name, CString code, CString& message);
};
