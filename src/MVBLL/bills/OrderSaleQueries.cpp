// (Placeholder until the queries are built.)
#include <MVBLL/OrderSaleBLL.h>

#include <platform/CppSQLite3.h>

CppSQLite3Query COrderSaleBLL::QueryBillByID(CppSQLite3DB&, int, CString&) { return CppSQLite3Query(); }
CppSQLite3Query COrderSaleBLL::QueryBillItemByID(CppSQLite3DB&, int, CString&) { return CppSQLite3Query(); }
CppSQLite3Query COrderSaleBLL::QueryBillByCode(CppSQLite3DB&, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query COrderSaleBLL::QueryBillItemByCode(CppSQLite3DB&, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query COrderSaleBLL::GetBillDataByBillID(CppSQLite3DB&, int) { return CppSQLite3Query(); }
int COrderSaleBLL::QueryBillByProductID(CppSQLite3DB&, int, CString&) { return -1; }
CppSQLite3Query COrderSaleBLL::QuryBillItemList(CppSQLite3DB&, CString, CString, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query COrderSaleBLL::QuryBillList(CppSQLite3DB&, int, CString, CString, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query COrderSaleBLL::QueryBillRpt(CppSQLite3DB&, int, CString, CString, CString) { return CppSQLite3Query(); }
