// (Placeholder until the purchase bill writers are written.)
#include <MVBLL/PurBLL.h>

// Answers the failure value at once: the parameters are unnamed because none is read, the database
// is not touched, and message keeps whatever the caller had in it.
int CPurBLL::InsertBill(CppSQLite3DB&, CString, CString, CString, CString, CString, CString, CString,
                        CString, CString, CString, BillLineRows, int, CString, CString, CString&)
{
    return -1;
}

int CPurBLL::DeleteBillByID(CppSQLite3DB&, int, CString&) { return -1; }

int CPurBLL::UpdateBillByID(CppSQLite3DB&, int, CString, CString, CString, CString, CString, CString,
                            CString, CString, CString, CString, BillLineRows, int, CString, CString,
                            CString&)
{
    return -1;
}
