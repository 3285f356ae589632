// (Placeholder until the profit reports are built.)
#include <MVBLL/StocksBLL.h>

#include <platform/CppSQLite3.h>

CppSQLite3Query CStocksBLL::GetProfitSumByCust(CppSQLite3DB&, CString, CString, CString, long& count)
{
    count = 0;
    return CppSQLite3Query();
}

CppSQLite3Query CStocksBLL::GetProfitSumByProd(CppSQLite3DB&, CString, CString, CString, CString, long& count)
{
    count = 0;
    return CppSQLite3Query();
}

CppSQLite3Query CStocksBLL::GetProfitSumByCustOrderByProfit(CppSQLite3DB&, CString, CString, CString, long& count)
{
    count = 0;
    return CppSQLite3Query();
}

CppSQLite3Query CStocksBLL::GetProfitSumByProdOrderByProfit(CppSQLite3DB&, CString, CString, CString, long& count)
{
    count = 0;
    return CppSQLite3Query();
}

CppSQLite3Query CStocksBLL::GetProfitSumByTotal(CppSQLite3DB&, CString, CString, long& count)
{
    count = 0;
    return CppSQLite3Query();
}

CppSQLite3Query CStocksBLL::GetProfitDetailByCustProd(CppSQLite3DB&, int, CString, CString, CString, CString,
                                                      long& count)
{
    count = 0;
    return CppSQLite3Query();
}

int CStocksBLL::GetProdProfitChartData(CppSQLite3DB&, int, CString, CString, CString, CString[][2], CString&, CString)
{
    return -1;
}

int CStocksBLL::GetCustProfitChartData(CppSQLite3DB&, int, CString, CString, CString, CString[][2], CString&, CString)
{
    return -1;
}
