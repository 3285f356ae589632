// (Placeholder until the account reports are built.)
#include <MVBLL/AccountBLL.h>

#include <platform/CppSQLite3.h>
#include <platform/Time.h>

CppSQLite3Query CAccountBLL::GetAccountHeader(CppSQLite3DB&, CString, CString&, CString) { return {}; }
CppSQLite3Query CAccountBLL::GetAccountList(CppSQLite3DB&, CString, CString, int&, CString&) { return {}; }
CppSQLite3Query CAccountBLL::GetAccountListDetail(CppSQLite3DB&, CString, CString, CString, int&, CString&)
{
    return {};
}
CppSQLite3Query CAccountBLL::GetAccReportList(CppSQLite3DB&, CString, CString, CString, CString, int&, CString&)
{
    return {};
}
CppSQLite3Query CAccountBLL::GetAccProfitList(CppSQLite3DB&, CString, CString, CString, CString, int&, CString&)
{
    return {};
}
CppSQLite3Query CAccountBLL::GetAccReportDetailList(CppSQLite3DB&, CString, CString, CString, CString, int&,
                                                    CString&)
{
    return {};
}
CppSQLite3Query CAccountBLL::GetAccProfitDetailList(CppSQLite3DB&, CString, CString, CString, CString, int&,
                                                    CString&)
{
    return {};
}
int CAccountBLL::GetAccReportChartData(CppSQLite3DB&, int, CString, CString, CString, CString, CString (*)[2],
                                       CString&)
{
    return -1;
}
CppSQLite3Query CAccountBLL::GetAccChartData(CppSQLite3DB&, CTime, CTime, CString, int&, CString&) { return {}; }
CppSQLite3Query CAccountBLL::GetAccBillList(CppSQLite3DB&, int, CString, CString, CString, int& count, int)
{
    count = 0;
    return {};
}
CppSQLite3Query CAccountBLL::GetStatementAccountByCust(CppSQLite3DB&, CString, CString, CString, int&, CString&)
{
    return {};
}
CppSQLite3Query CAccountBLL::GetStatementAccountBySupply(CppSQLite3DB&, CString, CString, CString, int&, CString&)
{
    return {};
}
int CAccountBLL::GetZJZKInfo(CppSQLite3DB&, int, CString&, CString&, CString&, CString&) { return -1; }
