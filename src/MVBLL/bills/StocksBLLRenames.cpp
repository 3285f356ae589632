// The partner and product renames in the ledger.
#include <MVBLL/LockMgr.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

// Stand-in: writes nothing yet and answers 0 rows changed.
int CStocksBLL::UpdateBillComName(CppSQLite3DB&, int, CString, CString, CString&)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return 0;
}

// Stand-in: writes nothing yet and answers 0 rows changed.
int CStocksBLL::UpdateBillProName(CppSQLite3DB&, int, CString, CString, CString&)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return 0;
}
