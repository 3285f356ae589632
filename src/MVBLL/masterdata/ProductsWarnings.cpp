// (Placeholder until the stock warnings are built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/CppSQLite3.h>

CppSQLite3Query CProductsBLL::GetCustProductForWaring(CppSQLite3DB&, CString&, int) { return CppSQLite3Query(); }
int CProductsBLL::GetCustProductForWaringCount(CppSQLite3DB&) { return 0; }
void CProductsBLL::InsertPrintProdData(CppSQLite3DB&, CString, CString, bool, CString, int, long& count)
{
    count = 0;
}
