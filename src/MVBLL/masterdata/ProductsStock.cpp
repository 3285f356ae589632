// (Placeholder until this area is built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

int CProductsBLL::AddProductsStock(CppSQLite3DB& db, int id, CString quantity, CString price)
{
    return -1;
}

int CProductsBLL::DecProductsStock(CppSQLite3DB& db, int id, CString quantity, CString price)
{
    return -1;
}

bool CProductsBLL::AddStockProducts(CppSQLite3DB& db, CString name, CString warehouse, CString unit, CString initStock, CString curStock, CString highLimit, CString lowLimit)
{
    return false;
}

bool CProductsBLL::AddStockProductsFromBill(CppSQLite3DB& db, CString name, CString warehouse, CString unit, CString initStock, CString quantity)
{
    return false;
}

int CProductsBLL::DecStockProductsFromBill(CppSQLite3DB& db, int id, CString quantity)
{
    return -1;
}

CppSQLite3Query CProductsBLL::GetStockProducts(CppSQLite3DB& db, int id)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetWarehouseInfo(CppSQLite3DB& db, int type)
{
    return CppSQLite3Query();
}

int CProductsBLL::UpdateProductPrice(CppSQLite3DB& db, int id, int partnerId, int billKind, CString price)
{
    return -1;
}
