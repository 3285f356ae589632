// (Placeholder until the account print data is built.)
#include <MVBLL/AccountBLL.h>
#include <MVBLL/CustomerBLL.h>

#include <platform/CppSQLite3.h>

void CAccountBLL::InsertAccBillListPrintData(CppSQLite3DB&, int, CString, CString, CString, int& count) { count = 0; }
void CAccountBLL::InsertAccItemReportPrintData(CppSQLite3DB&, CString, CString, CString, CString, int, CString,
                                               int& count, CString&)
{
    count = 0;
}
void CAccountBLL::InsertAccReportPrintData(CppSQLite3DB&, CString, CString, CString, CString, int, CString,
                                           int& count, CString&)
{
    count = 0;
}
void CAccountBLL::InsertAccItemProfitReportPrintData(CppSQLite3DB&, CString, CString, CString, CString, int, CString,
                                                     int& count, CString&)
{
    count = 0;
}
void CAccountBLL::InsertProfitPrintData(CppSQLite3DB&, CString, CString, CString, CString, int, CString, int& count,
                                        CString&)
{
    count = 0;
}
void CAccountBLL::InsertPrintData(CppSQLite3DB&, CString, CString, int, int, CString, int& count, CString&, CString)
{
    count = 0;
}
void CCustomerBLL::InsertPrintData(CppSQLite3DB&, CString, int, bool, CString, int, int& count) { count = 0; }
