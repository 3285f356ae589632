// (Placeholder until the renames in stored bills are written.)
// The partner logic already calls these; each writes nothing yet and answers success.
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

int CSaleBLL::UpdateBillComName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
int CSaleBLL::UpdateBillProName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
int CPurBLL::UpdateBillComName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
int CPurBLL::UpdateBillProName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
int COrderSaleBLL::UpdateBillComName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
int COrderSaleBLL::UpdateBillProName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
