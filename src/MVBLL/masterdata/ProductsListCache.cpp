// (Placeholder until this area is built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

void CProductsBLL::GetProdListCache(CppSQLite3DB& db, CStringArray& shopList, CStringArray& netList, int mode)
{
}

void CProductsBLL::GetProdListWithUnit(CppSQLite3DB& db, CStringArray& list, int unused)
{
}

CppSQLite3Query CProductsBLL::GetProdListCachUpdate(CppSQLite3DB& db)
{
    return CppSQLite3Query();
}

void CProductsBLL::ClearProdListCache(CppSQLite3DB& db)
{
}
