// (Placeholder until the profit total is declared.)
#include <MVBLL/AccountBLL.h>

void CAccountBLL::InsertProfitPrintData(CppSQLite3DB&, CString, CString, CString, CString, int, CString, int& count,
                                        CString&)
{
    count = 0;
}
