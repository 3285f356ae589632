// (Placeholder until the sales bill writer is written.)
#include <MVBLL/SaleBLL.h>

int CSaleBLL::InsertBill(CppSQLite3DB&, CString, CString, CString, CString, CString, CString, CString, CString, CString,
                         BillLineRows, int, CString, CString, CString&, CString)
{
    return -1;
}

int CSaleBLL::DeleteBillByID(CppSQLite3DB&, int, CString&) { return -1; }

int CSaleBLL::UpdateBillByID(CppSQLite3DB&, int, CString, CString, CString, CString, CString, CString, CString,
                             CString, CString, CString, BillLineRows, int, CString, CString, CString&)
{
    return -1;
}
