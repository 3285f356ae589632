// The partner's and the product's copies on the stock ledger and in the journal.
// The ledger's flags stay: a rename is no change of stock to send.
#include <MVBLL/AccountBLL.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include "RenameCopies.h"

using mvbll::renames::CopyTable;
using mvbll::renames::RenameCopies;
using mvbll::renames::Subject;

namespace {

const CopyTable kLedgerPartner{u"UPDATE Stocks SET CompanyName = ?, CompanyCode = ? WHERE CompanyID = ?",
                               Subject::Partner, false};
const CopyTable kLedgerProduct{
    u"UPDATE Stocks SET ProductName = ?, ProductCode = ?, SearchCode = ? WHERE ProductID = ?", Subject::Product,
    false, true};
const CopyTable kJournalPartner{
    u"UPDATE Account SET CompanyName = ?, CompanyCode = ?, IsSend = 0 WHERE CompanyID = ?", Subject::Partner, false};

} // namespace

int CStocksBLL::UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& message)
{
    return RenameCopies(db, kLedgerPartner, companyId, name, code, message);
}

int CStocksBLL::UpdateBillProName(CppSQLite3DB& db, int productId, CString name, CString code, CString& message)
{
    return RenameCopies(db, kLedgerProduct, productId, name, code, message);
}

int CAccountBLL::UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& msg)
{
    return RenameCopies(db, kJournalPartner, companyId, name, code, msg);
}

// The journal holds no product copies: nothing to rewrite.
int CAccountBLL::UpdateBillProName(CppSQLite3DB&, int, CString, CString, CString&)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return 0;
}
