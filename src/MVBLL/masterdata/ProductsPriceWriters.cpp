// (Placeholder until this area is built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

int CProductsBLL::UpdateCompPrice(CppSQLite3DB& db, int compPriceId, CString customer, CString product, CString unit, CString price, CString& msg, bool force)
{
    return -1;
}

int CProductsBLL::UpdateAllCompPrice(CppSQLite3DB& db, CString product, CString unit, CString price, CString& msg)
{
    return -1;
}

int CProductsBLL::InsertCustPriceByProd(CppSQLite3DB& db, CString (*rows)[4], int count, CString product, CString unit, CString& msg, int& failedRow)
{
    return -1;
}

int CProductsBLL::InsertCustPriceByCust(CppSQLite3DB& db, CString (*rows)[7], int count, CString customer, CString& msg, int& failedRow)
{
    return -1;
}

int CProductsBLL::DeleteCompPriceByID(CppSQLite3DB& db, int id)
{
    return -1;
}
