// (Placeholder until the order writers are written.)
#include <MVBLL/OrderSaleBLL.h>

// Answers -1 without reading an argument, touching the database or setting the message; callers
// that test for a result below 1 take it as a failure.
int COrderSaleBLL::InsertBill(CppSQLite3DB&, CString, CString, CString, CString, CString, CString,
                              CString, CString, CString, BillLineRows, int, CString, CString&,
                              CString)
{
    return -1;
}

// The message stays as the caller passed it.
int COrderSaleBLL::DeleteBillByID(CppSQLite3DB&, int, CString&) { return -1; }

int COrderSaleBLL::UpdateBillByID(CppSQLite3DB&, int, CString, CString, CString, CString, CString,
                                  CString, CString, CString, CString, CString, BillLineRows, int,
                                  CString, CString&)
{
    return -1;
}
