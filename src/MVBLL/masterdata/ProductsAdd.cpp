// (Placeholder until this area is built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

CppSQLite3Query CProductsBLL::AddProducts(CppSQLite3DB& db, CString name, CString code, CString type, CString unit, CString initStock, CString inPrice, CString price, CString wholesalePrice, CString secUnit, CString coefficient, bool listType, CString remark, bool& existed)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::AddProducts(CppSQLite3DB& db, CString name, CString code, CString unit, CString price)
{
    return CppSQLite3Query();
}

bool CProductsBLL::IsExists(CppSQLite3DB& db, CString name)
{
    return false;
}

bool CProductsBLL::IsExists(CppSQLite3DB& db, int id, CString name, CString code)
{
    return false;
}

bool CProductsBLL::IsExistsByCode(CppSQLite3DB& db, CString code)
{
    return false;
}

bool CProductsBLL::IsExistsNet(CppSQLite3DB& db, CString name, CString code)
{
    return false;
}
