// (Placeholder until the report print writers are built.)
#include <MVBLL/PrintData.h>

int CPrintData::InsertClearanceAccountPrintData(CppSQLite3DB&, long&, CString, CString&) { return -1; }
int CPrintData::InsertStockWarningPrintData(CppSQLite3DB&, long&, CString, CString&, int) { return -1; }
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
int CPrintData::InsertSellerListPrintData(CppSQLite3DB&, CString, CString, CString, CString, long&, CString&)
{
    return -1;
}
int CPrintData::InsertSaleOrderPrintData(CppSQLite3DB&, CString, CString, int, long&, CString&) { return -1; }
int CPrintData::InsertSaleOrderListPrintData(CppSQLite3DB&, CString, int, CString, CString, CString, long&,
                                             CString&)
{
    return -1;
}
