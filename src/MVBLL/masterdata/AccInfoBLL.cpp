// (Placeholder until the settlement accounts are written.)
#include <MVBLL/AccInfoBLL.h>

#include <platform/CppSQLite3.h>

// Gives every account method a fixed answer: parameters are unnamed, the database is not touched,
// and no message or other output argument is written. A non-zero or negative answer therefore
// arrives with the caller's message text unchanged.
int CAccInfoBLL::IsAccExist(CppSQLite3DB&, CString, int, CString&) { return 0; }
int CAccInfoBLL::IsExistByAcNAme(CppSQLite3DB&, CString, CString&) { return -1; }
int CAccInfoBLL::ISSysItem(CppSQLite3DB&, int) { return 0; }
int CAccInfoBLL::CheckAccUse(CppSQLite3DB&, CString) { return 0; }
int CAccInfoBLL::InsertLIstData(CppSQLite3DB&, int, CString, CString, CString, CString, CString&) { return 1; }
int CAccInfoBLL::UpdateAccountData(CppSQLite3DB&, CString, double, CString&, int) { return -1; }
int CAccInfoBLL::UpdateBaseData(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
int CAccInfoBLL::UpdateBaseAccount(CppSQLite3DB&, CString, double, CString&, int) { return 1; }
// The longer overload answers 1, while the five-argument one above answers 0, so the argument list
// alone decides the result.
int CAccInfoBLL::UpdateBaseData(CppSQLite3DB&, int, CString, CString, CString, CString, CString, CString&, int)
{
    return 1;
}
int CAccInfoBLL::DeleteBaseData(CppSQLite3DB&, CString, CString&) { return 1; }
// A default-constructed query holds no statement, so callers must test isNull() before eof() or
// any field.
CppSQLite3Query CAccInfoBLL::GetAccDateForList(CppSQLite3DB&, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CAccInfoBLL::GetBaseData(CppSQLite3DB&, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CAccInfoBLL::GetBaseDataByName(CppSQLite3DB&, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CAccInfoBLL::GetBaseDataByAccID(CppSQLite3DB&, int, CString&) { return CppSQLite3Query(); }
