// Sale orders of the older layout (SaleOrderBills, SaleOrderBillItems).
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;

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

    // ---- Change and deletion (orders.cmake) ----

    // ---- Delivery state (delivery.cmake) ----

    // ---- Renames in stored orders ----
    // The partner's name and code copied into its orders; the rows changed, -1 failed.
    // Stand-ins for now: write nothing yet and answer 0.
    int UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& message);
    int UpdateBillProName(CppSQLite3DB& db, int id, CString name, CString code, CString& message);
};
