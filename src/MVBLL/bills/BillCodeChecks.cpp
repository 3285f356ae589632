// Whether a bill number is taken, per bill table.
#include <MVBLL/Bound.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>
#include <MVBLL/SysBLL.h>

namespace {

// Exact text comparison: "XSD0001" and "xsd0001 " are other numbers.
int Taken(CppSQLite3DB& db, const char16_t* sql, const CString& billCode)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return mvbll::BoundScalar(db, 0, sql, billCode) > 0 ? 1 : 0;
}

} // namespace

int CSaleBLL::CheckBillCode(CppSQLite3DB& db, CString billCode)
{
    return Taken(db, u"SELECT COUNT(*) FROM SaleBills WHERE BillCode = ?", billCode);
}

int CPurBLL::CheckBillCode(CppSQLite3DB& db, CString billCode)
{
    return Taken(db, u"SELECT COUNT(*) FROM PurBills WHERE BillCode = ?", billCode);
}

int COrderSaleBLL::CheckBillCode(CppSQLite3DB& db, CString billCode)
{
    return Taken(db, u"SELECT COUNT(*) FROM SaleOrderBills WHERE BillCode = ?", billCode);
}
