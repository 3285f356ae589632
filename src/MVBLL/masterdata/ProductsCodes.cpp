// (Placeholder until this area is built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

CString CProductsBLL::GetNewProductCode(CppSQLite3DB& db)
{
    return CString();
}

CString CProductsBLL::GetProductCode(CppSQLite3DB& db, int id)
{
    return CString();
}

bool CProductsBLL::CheckProdCodeAndName(CppSQLite3DB& db, CString code, CString name)
{
    return false;
}

bool CProductsBLL::IsExistsNameOrCode(CppSQLite3DB& db, CString name, CString code)
{
    return false;
}

bool CProductsBLL::IsExistsCode(CppSQLite3DB& db, CString code)
{
    return false;
}

bool CProductsBLL::IsHasBill(CppSQLite3DB& db, int id)
{
    return false;
}

int CProductsBLL::ChangProdType(CppSQLite3DB& db, CString productId, CString typeId, CString typeName)
{
    return -1;
}
