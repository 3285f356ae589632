// The partner's and the product's copies in sales bills, purchase bills and sale
// orders. Order headers carry no change flag; order lines keep theirs.
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

#include "RenameCopies.h"

using mvbll::renames::CopyTable;
using mvbll::renames::RenameCopies;
using mvbll::renames::Subject;

namespace {

// The sales and order classes log their failures, the purchase class does not.
const CopyTable kSaleBills{u"UPDATE SaleBills SET CompanyName = ?, CompanyCode = ?, IsSend = 0 WHERE CompanyID = ?",
                           Subject::Partner, true};
// Setting IsSend to 0 along with the new name and code marks each renamed bill as changed, so the
// rename is sent too. The placeholders stand in the order name, code, partner ID.
const CopyTable kPurBills{u"UPDATE PurBills SET CompanyName = ?, CompanyCode = ?, IsSend = 0 WHERE CompanyID = ?",
                          Subject::Partner, false};
// The filter is CompanyID alone, so orders in whatever state get the new name, finished ones
// included.
const CopyTable kOrderBills{u"UPDATE SaleOrderBills SET CompanyName = ?, CompanyCode = ? WHERE CompanyID = ?",
                            Subject::Partner, true};

// Matches by product across all sales bills: a product on 40 lines in 12 bills changes 40 rows.
// Only the lines' flags drop; the headers of those bills are not touched.
const CopyTable kSaleLines{
    u"UPDATE SaleBillItems SET ProductName = ?, ProductCode = ?, IsSend = 0 WHERE ProductID = ?", Subject::Product,
    true};
const CopyTable kPurLines{u"UPDATE PurBillItems SET ProductName = ?, ProductCode = ?, IsSend = 0 WHERE ProductID = ?",
                          Subject::Product, false};
const CopyTable kOrderLines{u"UPDATE SaleOrderBillItems SET ProductName = ?, ProductCode = ? WHERE ProductID = ?",
                            Subject::Product, true};

} // namespace

// Rewrites one table only. A partner rename that should reach all three kinds of bill has to call
// this method, the purchase one and the order one.
int CSaleBLL::UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& message)
{
    return RenameCopies(db, kSaleBills, companyId, name, code, message);
}

// The id is a ProductID, not the ID of a line or a bill.
int CSaleBLL::UpdateBillProName(CppSQLite3DB& db, int id, CString name, CString code, CString& message)
{
    return RenameCopies(db, kSaleLines, id, name, code, message);
}

int CPurBLL::UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& message)
{
    return RenameCopies(db, kPurBills, companyId, name, code, message);
}

int CPurBLL::UpdateBillProName(CppSQLite3DB& db, int id, CString name, CString code, CString& message)
{
    return RenameCopies(db, kPurLines, id, name, code, message);
}

int COrderSaleBLL::UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& message)
{
    return RenameCopies(db, kOrderBills, companyId, name, code, message);
}

int COrderSaleBLL::UpdateBillProName(CppSQLite3DB& db, int id, CString name, CString code, CString& message)
{
    return RenameCopies(db, kOrderLines, id, name, code, message);
}
