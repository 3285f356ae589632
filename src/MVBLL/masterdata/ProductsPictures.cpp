// (Placeholder until this area is built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

CppSQLite3Query CProductsBLL::GetProductPicture(CppSQLite3DB& db, CString name)
{
    return CppSQLite3Query();
}

int CProductsBLL::InsertProductPicture(CppSQLite3DB& db, CString name, CString fileName)
{
    return -1;
}

int CProductsBLL::DeleteProductPicture(CppSQLite3DB& db, CString name)
{
    return -1;
}

int CProductsBLL::InsertPictureToDataBase(CppSQLite3DB& db, CString path, CString sql)
{
    return -1;
}
