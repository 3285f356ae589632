// (Placeholder until the journal's single entries are written.)
#include <MVBLL/AccountBLL.h>

#include <platform/CppSQLite3.h>

int CAccountBLL::InsertAccount(CppSQLite3DB&, CString, int, int, CString, CString, CString, CString, CString, CString,
                               int, double, CString&)
{
    return -1;
}
int CAccountBLL::InsertAccount(CppSQLite3DB&, CString, int, CString, CString, CString, CString, CString, CString,
                               double, CString&, int)
{
    return -1;
}
int CAccountBLL::UpdateAccount(CppSQLite3DB&, int, CString, CString, CString, CString, CString, CString, double,
                               CString&, CString, int, int)
{
    return -1;
}
int CAccountBLL::UpdateExistAccount(CppSQLite3DB&, int, CString, CString, CString, CString, CString, CString, double,
                                    CString&, CString, int, int)
{
    return -1;
}
int CAccountBLL::DeleteAccount(CppSQLite3DB&, int, CString&, int) { return -1; }
int CAccountBLL::DeleteAccount(CppSQLite3DB&, CString, CString&) { return -1; }
int CAccountBLL::UpdateSettleAcctByDelete(CppSQLite3DB&, int, int, int, CString, CString, int, CString, CString,
                                          CString, CString&, int)
{
    return -1;
}
int CAccountBLL::UpdateAccountMonth(CppSQLite3DB&, CString, CString, CString, int, double, CString&) { return -1; }
bool CAccountBLL::IsExist(CppSQLite3DB&, int) { return false; }
CppSQLite3Query CAccountBLL::GetSetAccNameByACID(CppSQLite3DB&, int, CString&) { return CppSQLite3Query(); }
CppSQLite3Query CAccountBLL::GetACIDBySetAccName(CppSQLite3DB&, CString, CString&) { return CppSQLite3Query(); }
int CAccountBLL::GetAccoutIDByRecPay(CppSQLite3DB&, CString, CString) { return 0; }
int CAccountBLL::DeleteZoreAccount(CppSQLite3DB&, CString, CString&) { return 1; }
