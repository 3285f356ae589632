// (Placeholder until the opening-arrears bills and the renames in stored bills are written.)
// The partner logic already calls these; each writes nothing yet and answers success.
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

int CSaleBLL::InsertVirtualBill(CppSQLite3DB&, CString, int, CString&) { return 1; }
int CSaleBLL::UpdateVirtualBill(CppSQLite3DB&, CString, int, CString&) { return 1; }
int CPurBLL::InsertVirtualBill(CppSQLite3DB&, CString, int, CString&) { return 1; }
int CPurBLL::UpdateVirtualBill(CppSQLite3DB&, CString, int, CString&) { return 1; }

int CSaleBLL::UpdateBillComName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
int CSaleBLL::UpdateBillProName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
int CPurBLL::UpdateBillComName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
int CPurBLL::UpdateBillProName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
int COrderSaleBLL::UpdateBillComName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
int COrderSaleBLL::UpdateBillProName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
