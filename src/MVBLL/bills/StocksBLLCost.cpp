// (Placeholder until the ledger and the cost run are written.)
#include <MVBLL/StocksBLL.h>

#include <platform/Collections.h>

int CStocksBLL::AddStockIn(CppSQLite3DB&, CString) { return -1; }
int CStocksBLL::AddStockOut(CppSQLite3DB&, CString) { return -1; }
int CStocksBLL::AddStockVirtual(CppSQLite3DB&, CString, int, CString, CString, CString, CString, CString, CString)
{
    return -1;
}
int CStocksBLL::UpdateStock(CppSQLite3DB&, int, double, double) { return -1; }
int CStocksBLL::DeleteStock(CppSQLite3DB&, CString, CString) { return -1; }
int CStocksBLL::DeleteStockIn(CppSQLite3DB&, CString) { return -1; }
int CStocksBLL::DeleteStockOut(CppSQLite3DB&, CString) { return -1; }

int CStocksBLL::CaculateCost(CppSQLite3DB&) { return -1; }
int CStocksBLL::CaculateCost(CppSQLite3DB&, int, bool) { return -1; }
void CStocksBLL::GetProductIDs(CppSQLite3DB&, CStringArray& productIds) { productIds.RemoveAll(); }
bool CStocksBLL::IsFinishCal(CppSQLite3DB&, int) { return false; }
int CStocksBLL::UpdateFlagAfterFirst(CppSQLite3DB&, int) { return -1; }
void CStocksBLL::GetInitStock(CppSQLite3DB&, double& count, double& price, double& amount, int)
{
    count = price = amount = 0;
}
int CStocksBLL::UpdateCaleResult(CppSQLite3DB&, int, double, double, double, double, double, double, double, double,
                                 double)
{
    return 0;
}
double CStocksBLL::GetLastSalePrice(CppSQLite3DB&, int, int) { return 0; }
void CStocksBLL::AddVirtualData(CppSQLite3DB&, double, double, double, int, int) {}
bool CStocksBLL::IsExistVirtualData(CppSQLite3DB&, int) { return false; }
void CStocksBLL::UpdateNegtiveCalFlag(CppSQLite3DB&, int) {}
int CStocksBLL::IsHaveNewData(CppSQLite3DB&) { return 0; }

int CStocksBLL::UpdateBillComName(CppSQLite3DB&, int, CString, CString, CString&) { return -1; }
int CStocksBLL::UpdateBillProName(CppSQLite3DB&, int, CString, CString, CString&) { return -1; }
