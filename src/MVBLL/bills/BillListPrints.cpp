// (Placeholder until the bill lists can be read.)
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

int CSaleBLL::InsertSaleListPrintData(CppSQLite3DB&, CString, CString, CString, CString, CString, int&, CString&)
{
    return -1;
}
int CPurBLL::InsertPurListPrintData(CppSQLite3DB&, CString, CString, CString, CString, CString, int&, CString&)
{
    return -1;
}
int COrderSaleBLL::InsertSaleListPrintData(CppSQLite3DB&, int, CString, CString, CString, CString, CString, int&,
                                           CString&)
{
    return -1;
}
