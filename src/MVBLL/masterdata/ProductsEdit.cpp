// (Placeholder until this area is built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

int CProductsBLL::UpdateProducts(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit, CString curStock, CString inPrice, CString price, CString wholesalePrice, CString remark, CString secUnit, CString coefficient)
{
    return -1;
}

int CProductsBLL::CommonUpdate(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit, CString curStock, CString inPrice, CString price, CString wholesalePrice, CString remark, CString secUnit, CString coefficient)
{
    return -1;
}
