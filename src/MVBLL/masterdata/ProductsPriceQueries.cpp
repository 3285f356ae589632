// (Placeholder until this area is built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

CppSQLite3Query CProductsBLL::GetCompPriceByName(CppSQLite3DB& db, CString product, CString customer)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetCompPrice(CppSQLite3DB& db, CString key, CString customer)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetCompPriceByUnit(CppSQLite3DB& db, CString key, CString customer, CString unit)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetCustPriceList(CppSQLite3DB& db, CString customerKey, CString productKey)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetCompPriceByID(CppSQLite3DB& db, int id)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetCustPriceByCustAndProd(CppSQLite3DB& db, CString customer, CString product)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetCompPriceByCompProd(CppSQLite3DB& db, CString product, CString customer)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetCustProductByProdName(CppSQLite3DB& db, CString product, CString customer, bool includeNet)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetCustProductByProdUnit(CppSQLite3DB& db, CString product, CString customer, CString unit)
{
    return CppSQLite3Query();
}

CppSQLite3Query CProductsBLL::GetCustProductByProdCode(CppSQLite3DB& db, CString code, CString customer, bool includeNet)
{
    return CppSQLite3Query();
}
