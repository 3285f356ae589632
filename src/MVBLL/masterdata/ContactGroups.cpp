// (Placeholder until the address book is built.)
#include <MVBLL/CustomerBLL.h>

#include <platform/CppSQLite3.h>

int CCustomerBLL::AddContactsGroup(CppSQLite3DB&, CString) { return -1; }
int CCustomerBLL::UpdateContactsGroup(CppSQLite3DB&, CString, CString) { return -1; }
int CCustomerBLL::DeleteContactsGroup(CppSQLite3DB&, CString) { return -1; }
int CCustomerBLL::DeletGroupandContacts(CppSQLite3DB&, CString) { return -1; }
int CCustomerBLL::IsUseGroup(CppSQLite3DB&, CString) { return -1; }
CppSQLite3Query CCustomerBLL::GetContactsGroup(CppSQLite3DB&, CString) { return CppSQLite3Query(); }
CppSQLite3Query CCustomerBLL::GetContactGroup(CppSQLite3DB&, CString, int) { return CppSQLite3Query(); }
int CCustomerBLL::AddContacts(CppSQLite3DB&, CString, CString, CString) { return -1; }
int CCustomerBLL::AddContactsNoSam(CppSQLite3DB&, CString, CString, CString) { return -1; }
int CCustomerBLL::UpdateContactByID(CppSQLite3DB&, CString, CString, CString, int) { return -1; }
int CCustomerBLL::UpdateIsSelectByID(CppSQLite3DB&, int, int) { return -1; }
int CCustomerBLL::ClearSelect(CppSQLite3DB&) { return -1; }
CppSQLite3Query CCustomerBLL::GetContactsBySelect(CppSQLite3DB&) { return CppSQLite3Query(); }
CppSQLite3Query CCustomerBLL::GetContactsByGroup(CppSQLite3DB&, CString, CString, int& count)
{
    count = 0;
    return CppSQLite3Query();
}
CppSQLite3Query CCustomerBLL::QueryContactList(CppSQLite3DB&, CString, CString&) { return CppSQLite3Query(); }
