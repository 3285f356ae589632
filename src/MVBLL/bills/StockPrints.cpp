// (Placeholder until the stock and profit print fills are built.)
#include <MVBLL/StocksBLL.h>

#include <platform/CppSQLite3.h>

// Answers the stock and profit print calls without using the database or staging a row. Each
// function sets entries to 0, so a count left over from an earlier call does not survive. Those
// that return an int also answer -1, while the void ones have the 0 as their only sign.
void CStocksBLL::InsertStockFlowPrintData(CppSQLite3DB&, int, CString, CString, CString, CString, long& entries,
                                          CString)
{
    entries = 0;
}

// The message parameter is left as the caller passed it, here and in the two profit fills below,
// so -1 comes without a text.
int CStocksBLL::InsertCustProfitPrintData(CppSQLite3DB&, CString, CString, CString, long, CString, long& entries,
                                          CString&)
{
    entries = 0;
    return -1;
}

int CStocksBLL::InsertProdProfitPrintData(CppSQLite3DB&, CString, CString, CString, long, CString, long& entries,
                                          CString&)
{
    entries = 0;
    return -1;
}

int CStocksBLL::InsertItemProfitPrintData(CppSQLite3DB&, CString, CString, CString, int, long, long& entries,
                                          CString&)
{
    entries = 0;
    return -1;
}

void CStocksBLL::InsertPrintDataByInfo(CppSQLite3DB&, CString, CString, CString, CString, long, long& entries,
                                       CString, CString)
{
    entries = 0;
}

void CStocksBLL::InsertPrintDataByID(CppSQLite3DB&, int, CString, CString, CString, long, long& entries)
{
    entries = 0;
}

int CStocksBLL::InsertPrintBillRptTotal(CppSQLite3DB&, int, CString, CString, CString, long& entries)
{
    entries = 0;
    return -1;
}

int CStocksBLL::InsertPrintBillRptDetail(CppSQLite3DB&, int, CString, CString, CString, CString, CString,
                                         long& entries)
{
    entries = 0;
    return -1;
}
