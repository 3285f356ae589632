// (Placeholder until the day entries of bills are written.)
#include <MVBLL/AccountBLL.h>

int CAccountBLL::UpdateAccountBySale(CppSQLite3DB&, CString, int, CString, CString, CString&) { return -1; }
int CAccountBLL::UpdateAccountBySaleOrder(CppSQLite3DB&, CString, int, CString, CString, CString&) { return -1; }
int CAccountBLL::UpdateAccountByPur(CppSQLite3DB&, CString, int, CString, CString, CString&) { return -1; }
int CAccountBLL::UpdateAccountByImport(CppSQLite3DB&, CString, int, CString, CString, CString&) { return -1; }
