// (Placeholder until the stock reports are built.)
#include <MVBLL/StocksBLL.h>

#include <platform/CppSQLite3.h>

// Answers these CStocksBLL report calls with fixed results and does not touch the database. Where
// a function returns rows, the caller gets a default-constructed CppSQLite3Query, and a row count
// passed by reference is set to 0 with it. The chart functions return -1, and the product step
// returns the id it was given.
CppSQLite3Query CStocksBLL::GetStocks(CppSQLite3DB&, CString, CString, CString, long& rowCount, CString, CString)
{
    rowCount = 0;
    return CppSQLite3Query();
}
CppSQLite3Query CStocksBLL::GetStocks(CppSQLite3DB&, CppSQLite3Query&, CString, CString) { return CppSQLite3Query(); }
CppSQLite3Query CStocksBLL::GetStocksOrderByAmount(CppSQLite3DB&, CString, CString, CString, CString)
{
    return CppSQLite3Query();
}
CppSQLite3Query CStocksBLL::GetStocksOrderByCount(CppSQLite3DB&, CString, CString, CString)
{
    return CppSQLite3Query();
}
// The result is -1 whatever the arguments, and the list and text passed by reference stay as the
// caller left them.
int CStocksBLL::GetCostChartData(CppSQLite3DB&, int, CString, CString, CString,
                                 std::vector<std::pair<CString, CString>>&, CString&, CString)
{
    return -1;
}
int CStocksBLL::GetWareChartData(CppSQLite3DB&, int, CString, CString, CString,
                                 std::vector<std::pair<CString, CString>>&, CString&)
{
    return -1;
}
CString CStocksBLL::GetTypeNamelst(CppSQLite3DB&, CString) { return CString(); }
CppSQLite3Query CStocksBLL::GetStocksByProduct(CppSQLite3DB&, int, CString, CString, long& rowCount)
{
    rowCount = 0;
    return CppSQLite3Query();
}
CppSQLite3Query CStocksBLL::GetStocksByProduct(CppSQLite3DB&, CString, CString, CString, CString, CString)
{
    return CppSQLite3Query();
}
// Giving back the same id means the caller stays on the product it is showing.
int CStocksBLL::GetPreNextProductID(CppSQLite3DB&, int productId, CString, CString, bool) { return productId; }
CppSQLite3Query CStocksBLL::GetStockList(CppSQLite3DB&, int, CString, CString, CString, CString, long& rowCount)
{
    rowCount = 0;
    return CppSQLite3Query();
}
CppSQLite3Query CStocksBLL::QueryBillRptTotal(CppSQLite3DB&, int, CString, CString, CString, long& rowCount)
{
    // Set here so that the caller does not go on with a count left from an earlier call.
    rowCount = 0;
    return CppSQLite3Query();
}
CppSQLite3Query CStocksBLL::QueryBillRptDetail(CppSQLite3DB&, int, CString, CString, CString, CString, CString,
                                               long& rowCount)
{
    rowCount = 0;
    return CppSQLite3Query();
}
