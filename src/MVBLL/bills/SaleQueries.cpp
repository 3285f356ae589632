// (Placeholder until the queries are built.)
#include <MVBLL/SaleBLL.h>

#include <platform/CppSQLite3.h>

CppSQLite3Query CSaleBLL::QueryBillByID(CppSQLite3DB&, int, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CSaleBLL::QueryBillItemByID(CppSQLite3DB&, int, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CSaleBLL::QueryBillByCode(CppSQLite3DB&, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CSaleBLL::QueryBillItemByCode(CppSQLite3DB&, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CSaleBLL::GetBillDataByBillID(CppSQLite3DB&, int) { return CppSQLite3Query(); }
int CSaleBLL::QueryBillByProductID(CppSQLite3DB&, int, CString&) { return -1; }
CppSQLite3Query CSaleBLL::QuryBillItemList(CppSQLite3DB&, CString, CString, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CSaleBLL::QuryBillList(CppSQLite3DB&, CString, CString, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CSaleBLL::QurySellerList(CppSQLite3DB&, CString, CString, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CSaleBLL::QueryBillRpt(CppSQLite3DB&, int, CString, CString, CString) { return CppSQLite3Query(); }
