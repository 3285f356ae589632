// (Placeholder until this area is built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

void CProductsBLL::AddSysNetProducts(CppSQLite3DB& db, CString name, CString code, CString type, CString unit, CString stock, CString inPrice, CString netPrice, bool check)
{
}

int CProductsBLL::UpdateSysNetProducts(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit, CString curStock, CString inPrice, CString price)
{
    return -1;
}

int CProductsBLL::AddProductsNet(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit, CString stock, CString inPrice, CString price, bool& duplicate)
{
    return -1;
}

int CProductsBLL::AddProductsNetFromImport(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit, CString stock, CString inPrice, CString price, bool& duplicate, bool writeListChanges)
{
    return -1;
}

bool CProductsBLL::IsImportedNetProducts(CppSQLite3DB& db)
{
    return false;
}

bool CProductsBLL::HaveNetData(CppSQLite3DB& db)
{
    return false;
}

bool CProductsBLL::HaveLocalData(CppSQLite3DB& db)
{
    return false;
}

CppSQLite3Query CProductsBLL::GetNetProducts(CppSQLite3DB& db, CString typeName, CString text, long& count)
{
    return CppSQLite3Query();
}

int CProductsBLL::SetNetProductsLocal(CppSQLite3DB& db, int id, int isLocal)
{
    return -1;
}

void CProductsBLL::UpdateNetPrice(CppSQLite3DB& db, CString name, CString netPrice)
{
}
