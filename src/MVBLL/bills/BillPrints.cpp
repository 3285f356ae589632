// (Placeholder until the bill print data is written.)
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

int CSaleBLL::InsertPrintData(CppSQLite3DB&, CString, int, int&, CString&) { return -1; }
int CSaleBLL::InsertSaleListPrintData(CppSQLite3DB&, CString, CString, CString, CString, CString, int&, CString&)
{
    return -1;
}
int CPurBLL::InsertPrintData(CppSQLite3DB&, CString, int, int&, CString&) { return -1; }
int CPurBLL::InsertPurListPrintData(CppSQLite3DB&, CString, CString, CString, CString, CString, int&, CString&)
{
    return -1;
}
int COrderSaleBLL::InsertPrintData(CppSQLite3DB&, CString, int, int&, CString&) { return -1; }
int COrderSaleBLL::InsertSaleListPrintData(CppSQLite3DB&, int, CString, CString, CString, CString, CString, int&,
                                           CString&)
{
    return -1;
}
