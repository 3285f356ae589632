// (Placeholder until this area is built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

CppSQLite3Query CProductsBLL::GetProductForPop(CppSQLite3DB& db, CString key, bool net, CString typeName)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetProductByPop(CppSQLite3DB& db, CString key, CString text, CString typeName, bool includeNet)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetProductByCode(CppSQLite3DB& db, CString code)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetProductByName(CppSQLite3DB& db, CString name)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetProductByNameCode(CppSQLite3DB& db, CString name, CString code)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetProductByNameOrCode(CppSQLite3DB& db, CString name, CString code)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetProductsByType(CppSQLite3DB& db, CString typeName, bool includeDisabled)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetProductsByID(CppSQLite3DB& db, int id)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetProductByInfo(CppSQLite3DB& db, CString key, int includeDisabled)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetProductByPage(CppSQLite3DB& db, CString key, int pageSize, int& total, int& page, int& pageCount, bool localOnly, bool includeDisabled)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetProductsID(CppSQLite3DB& db, CString key, CString typeName)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetAllProductsID(CppSQLite3DB& db)
{
    return CppSQLite3Query();
}

void CProductsBLL::GetProductBySch(CppSQLite3DB& db, CString text, CStringArray& names)
{
}

CppSQLite3Query CProductsBLL::GetCustProductType(CppSQLite3DB& db, CString text)
{
    return CppSQLite3Query();
}

CString CProductsBLL::GetProdNameByCode(CppSQLite3DB& db, CString code)
{
    return CString();
}

CString CProductsBLL::GetCurStockByID(CppSQLite3DB& db, int id)
{
    return CString();
}

bool CProductsBLL::GetMultUnit(CppSQLite3DB& db, int id)
{
    return false;
}
