// The copies of a partner's name and code kept by orders, sales, purchases,
// ledger and journal, rewritten in that order.
#pragma once

#include <MVBLL/AccountBLL.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>
#include <MVBLL/StocksBLL.h>

namespace mvbll::partners {

// False at the first rename that fails (its message in msg); the later ones do not run.
inline bool RenamePartnerCopies(CppSQLite3DB& db, int id, const CString& name, const CString& code, CString& msg)
{
    return COrderSaleBLL().UpdateBillComName(db, id, name, code, msg) >= 0 &&
           CSaleBLL().UpdateBillComName(db, id, name, code, msg) >= 0 &&
           CPurBLL().UpdateBillComName(db, id, name, code, msg) >= 0 &&
           CStocksBLL().UpdateBillComName(db, id, name, code, msg) >= 0 &&
           CAccountBLL().UpdateBillComName(db, id, name, code, msg) >= 0;
}

} // namespace mvbll::partners
