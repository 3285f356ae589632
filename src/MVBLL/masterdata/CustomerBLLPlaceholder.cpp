// (Placeholder until the partner members are written.)
#include <MVBLL/CustomerBLL.h>

#include <platform/CppSQLite3.h>

// Answers the failure value without touching the database. The message parameter is unnamed and
// never written, so callers see -1 with their own text unchanged. A program may hold one
// definition of each member, so a body here must go when another for the same signature is linked.
int CCustomerBLL::InsertCompany(CppSQLite3DB&, CString, CString, CString, CString, CString, CString, CString, CString,
                                CString, CString, CString, CString, int, int, CString&)
{
    return -1;
}
int CCustomerBLL::InsertCompany(CppSQLite3DB&, CString, int, CString&) { return -1; }
int CCustomerBLL::UpdateCompany(CppSQLite3DB&, int, CString, CString, CString, CString, CString, CString, CString,
                                CString, CString, CString, CString, CString, int, CString&)
{
    return -1;
}
int CCustomerBLL::SetEnableByID(CppSQLite3DB&, int, int, CString&) { return -1; }
int CCustomerBLL::AddCurrentAmount(CppSQLite3DB&, int, double, CString&) { return -1; }
int CCustomerBLL::DecCurrentAmount(CppSQLite3DB&, int, double, CString&) { return -1; }
int CCustomerBLL::DeleteCompany(CppSQLite3DB&, int, CString&) { return -1; }
// An empty text stands for "no code"; callers must not store it as one.
CString CCustomerBLL::GetNewCustomerCode(CppSQLite3DB&, int, CString&) { return CString(); }
// False reads as "name is free", so this answer holds back no duplicate.
bool CCustomerBLL::IsExisted(CppSQLite3DB&, CString, int, CString&) { return false; }
bool CCustomerBLL::IsExisted(CppSQLite3DB&, CString) { return false; }
int CCustomerBLL::IsExistedCustName(CppSQLite3DB&, CString, CString&) { return 0; }
// Returns -1 and not 0, since 0 would say that the partner has no bills.
int CCustomerBLL::IsHasBills(CppSQLite3DB&, int, CString&) { return -1; }
bool CCustomerBLL::HaveCustData(CppSQLite3DB&) { return false; }
bool CCustomerBLL::HaveSuppData(CppSQLite3DB&) { return false; }
// Uses 0 for "not found", not the -1 of the changing members.
int CCustomerBLL::GetCompanyIDByName(CppSQLite3DB&, CString) { return 0; }
// The query members return a default-constructed query with no statement behind it.
CppSQLite3Query CCustomerBLL::QueryCompanyByID(CppSQLite3DB&, int, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CCustomerBLL::QueryCompanyByName(CppSQLite3DB&, CString, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CCustomerBLL::QueryCompanyList(CppSQLite3DB&, CString, int, int, CString&)
{
    return CppSQLite3Query();
}
CppSQLite3Query CCustomerBLL::QueryCompanyByNameTel(CppSQLite3DB&, int, CString, CString, bool, CString&)
{
    return CppSQLite3Query();
}
CppSQLite3Query CCustomerBLL::QueryByKeyword(CppSQLite3DB&, int, CString, bool, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CCustomerBLL::QueryCompForSelect(CppSQLite3DB&, CString, bool, int, CString&)
{
    return CppSQLite3Query();
}
CppSQLite3Query CCustomerBLL::QueryCompForBillSelect(CppSQLite3DB&, CString, bool, int, CString&)
{
    return CppSQLite3Query();
}
