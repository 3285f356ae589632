// (Placeholder until this area is built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

CppSQLite3Query CProductsBLL::GetProductsByTypeID(CppSQLite3DB& db, CString typeName, CString text, bool inStock, long& count, int withLimits, int showInPrice)
{
    return CppSQLite3Query();
}

void CProductsBLL::GetMaxMinProductID(CppSQLite3DB& db, int& maxId, int& minId, CString typeName, CString text)
{
}

double CProductsBLL::GetCoffByName(CppSQLite3DB& db, CString name, CString secUnit)
{
    return 0;
}
