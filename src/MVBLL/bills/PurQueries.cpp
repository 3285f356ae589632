// (Placeholder until the queries are built.)
#include <MVBLL/PurBLL.h>

#include <platform/CppSQLite3.h>

CppSQLite3Query CPurBLL::QueryBillByID(CppSQLite3DB&, int, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CPurBLL::QueryBillItemByID(CppSQLite3DB&, int, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CPurBLL::QueryBillByCode(CppSQLite3DB&, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CPurBLL::QueryBillItemByCode(CppSQLite3DB&, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CPurBLL::GetBillDataByBillID(CppSQLite3DB&, int) { return CppSQLite3Query(); }
int CPurBLL::QueryBillByProductID(CppSQLite3DB&, int, CString&) { return -1; }
CppSQLite3Query CPurBLL::QuryBillItemList(CppSQLite3DB&, CString, CString, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CPurBLL::QuryBillList(CppSQLite3DB&, CString, CString, CString, CString&) { return CppSQLite3Query(); }
