// (Placeholder until the receivable and payable queries are there.)
#include <MVBLL/PrintData.h>

int CPrintData::InsertRecAccountBillPrintData(CppSQLite3DB&, long& nCount, CString, CString, CString, CString&)
{
    nCount = -1;
    return -1;
}
int CPrintData::InsertPayAccountBillPrintData(CppSQLite3DB&, long& nCount, CString, CString, CString, CString&)
{
    nCount = -1;
    return -1;
}
int CPrintData::InsertStatementAccountByCust(CppSQLite3DB&, CString, CString, CString, CString, long&, CString&)
{
    return -1;
}
int CPrintData::InsertStatementAccountBySupply(CppSQLite3DB&, CString, CString, CString, CString, long&, CString&)
{
    return -1;
}
