// (Placeholder until receipts and payments are written.)
#include <MVBLL/AccountBLL.h>

int CAccountBLL::InsertAccountByRec(CppSQLite3DB&, CString, int, CString, CString, CString, CString, double, CString&)
{
    return -1;
}
int CAccountBLL::InsertAccountByPay(CppSQLite3DB&, CString, int, CString, CString, CString, CString, double, CString&)
{
    return -1;
}
int CAccountBLL::UpdateAccountByRec(CppSQLite3DB&, int, CString, CString, CString, CString, double, CString&, CString,
                                    int)
{
    return -1;
}
int CAccountBLL::UpdateAccountByPay(CppSQLite3DB&, int, CString, CString, CString, CString, double, CString&, CString,
                                    int)
{
    return -1;
}
int CAccountBLL::UpdateAccountByRecPay(CppSQLite3DB&, int, CString, CString, CString, CString, CString, CString, int,
                                       double, CString&, CString, int)
{
    return -1;
}
