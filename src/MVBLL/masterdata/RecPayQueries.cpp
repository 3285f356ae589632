// (Placeholder until the receivable and payable queries are built)
#include <MVBLL/RecPayBLL.h>

#include <platform/CppSQLite3.h>

CppSQLite3Query CRecPayBLL::GetRecLists(CppSQLite3DB&, CString, CString, CString, CString, long&, CString&) { return {}; }
CppSQLite3Query CRecPayBLL::GetPayLists(CppSQLite3DB&, CString, CString, CString, CString, long&, CString&) { return {}; }
CppSQLite3Query CRecPayBLL::GetRecItem(CppSQLite3DB&, CString, CString, CString, CString, long&, CString&) { return {}; }
CppSQLite3Query CRecPayBLL::GetPayItem(CppSQLite3DB&, CString, CString, CString, CString, long&, CString&) { return {}; }
CppSQLite3Query CRecPayBLL::GetRecItemHeader(CppSQLite3DB&, CString, CString, CString, CString&) { return {}; }
CppSQLite3Query CRecPayBLL::GetPayItemHeader(CppSQLite3DB&, CString, CString, CString, CString&) { return {}; }
CppSQLite3Query CRecPayBLL::GetRecListsOrderByAmount(CppSQLite3DB&, CString, CString, CString, CString, CString&) { return {}; }
CppSQLite3Query CRecPayBLL::GetPayListsOrderByAmount(CppSQLite3DB&, CString, CString, CString, CString, CString&) { return {}; }
int CRecPayBLL::GetRecChartData(CppSQLite3DB&, int, CString, CString, CString, CString, CString (*)[2], CString&) { return -1; }
int CRecPayBLL::GetPayChartData(CppSQLite3DB&, int, CString, CString, CString, CString, CString (*)[2], CString&) { return -1; }
CppSQLite3Query CRecPayBLL::GetRecPayLists(CppSQLite3DB&, CString, CString) { return {}; }
int CRecPayBLL::InsertRecPrintData(CppSQLite3DB&, CString, CString, CString, CString, long, CString, long& n, CString&) { n = 0; return 0; }
int CRecPayBLL::InsertPayPrintData(CppSQLite3DB&, CString, CString, CString, CString, long, CString, long& n, CString&) { n = 0; return 0; }
int CRecPayBLL::InsertRecItemPrintData(CppSQLite3DB&, CString, CString, CString, CString, long, CString, long& n, CString&) { n = 0; return 0; }
int CRecPayBLL::InsertPayItemPrintData(CppSQLite3DB&, CString, CString, CString, CString, long, CString, long& n, CString&) { n = 0; return 0; }
