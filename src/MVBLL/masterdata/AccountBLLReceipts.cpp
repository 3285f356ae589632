// Receipts from and payments to a partner: the entry, the partner's arrears
// and the month sum as one unit; replacing and rewriting such an entry.
#include <MVBLL/AccountBLL.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include "JournalSteps.h"

using namespace mvbll::journal;

namespace {

// Books money received from or paid to a partner, and replaces or edits such an entry. The two
// insert methods pass a Voucher, which holds what sets a receipt apart from a payment, to
// BookVoucher; it writes the journal entry, finds the partner, lowers the arrears and adds to the
// month sum, in that order. UpdateAccountByRec and UpdateAccountByPay go through ReplaceVoucher,
// which deletes the old entry and books a new one inside an outer savepoint. UpdateAccountByRecPay
// takes neither path and edits the row directly. A savepoint is committed only as the last step,
// so every step has to share the same db.
struct Voucher {
    // Used for the journal entry and again for the month sum, so both land on the same side.
    const char16_t* accountType;
    const char16_t* item;
    int partnerType;  // of a partner created here
};

// The partner type counts only when BookVoucher has to create the partner. Its lookup accepts
// types 1 and 2 for both vouchers, so a receipt from a name stored as type 2 is booked on that
// partner.
constexpr Voucher kReceipt{kIncome, u"收订金/欠款", 1};
constexpr Voucher kPayment{kExpense, u"付订金/欠款", 2};

// Returns what UpdateAccountMonth returned, not the number of the new entry; a step that fails
// gives -1. Callers should test for a negative value only.
int BookVoucher(CAccountBLL& journal, CppSQLite3DB& db, const Voucher& voucher, const CString& settleAcctName,
                int settleAcctId, const CString& companyName, const CString& date, const CString& accountCode,
                const CString& accountDesp, double amount, CString& err)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        mvbll::CSavepoint unit(db, u"BookVoucher");
        // The insert also creates a missing item or partner and books a receipt's member points.
        if (journal.InsertAccount(db, settleAcctName, settleAcctId, 2, accountCode, voucher.accountType, date,
                                  accountDesp, companyName, voucher.item, 1, amount, err) < 0) {
            LogText(err);
            return -1;
        }
        CCustomerBLL partners;
        // Looked up after the insert, because the insert may just have created the partner. The
        // lowest CompanyID wins when several partners share the name, and the default 0 stands for
        // not found.
        long long companyId = mvbll::BoundScalar(
            db, 0,
            u"SELECT CompanyID FROM Companies WHERE CompanyName = ? AND CompanyType IN (1, 2) ORDER BY CompanyID "
            u"LIMIT 1",
            companyName);
        if (companyId == 0)
            companyId = partners.InsertCompany(db, companyName, voucher.partnerType, err);
        if (companyId < 1) {
            LogText(err);
            return -1;
        }
        // A receipt from a customer and a payment to a supplier each lower what is outstanding.
        if (partners.DecCurrentAmount(db, static_cast<int>(companyId), amount, err) < 0) {
            LogText(err);
            return -1;
        }
        // Comes last because its result is the result of the whole booking. It takes the same
        // date, side, account and amount as the entry above, so the month sum moves by exactly
        // what was entered.
        const int booked =
            journal.UpdateAccountMonth(db, date, voucher.accountType, settleAcctName, settleAcctId, amount, err);
        if (booked < 0)
            return -1;
        unit.Commit();
        return booked;
    });
}

} // namespace

int CAccountBLL::InsertAccountByRec(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, CString companyName,
                                    CString date, CString accountCode, CString accountDesp, double amount,
                                    CString& err)
{
    return BookVoucher(*this, db, kReceipt, settleAcctName, settleAcctId, companyName, date, accountCode, accountDesp,
                       amount, err);
}

int CAccountBLL::InsertAccountByPay(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, CString companyName,
                                    CString date, CString accountCode, CString accountDesp, double amount,
                                    CString& err)
{
    return BookVoucher(*this, db, kPayment, settleAcctName, settleAcctId, companyName, date, accountCode, accountDesp,
                       amount, err);
}

namespace {

// The old entry taken back (month sums, arrears, balance), then the new one; one unit.
int ReplaceVoucher(CAccountBLL& journal, CppSQLite3DB& db, const Voucher& voucher, int accountId,
                   const CString& companyName, const CString& date, const CString& accountCode,
                   const CString& accountDesp, double amount, CString& err, const CString& settleAcctName,
                   int settleAcctId)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        mvbll::CSavepoint unit(db, u"ReplaceVoucher");
        // The old entry goes first, within the same unit as the new booking. If BookVoucher then
        // fails, the return skips the outer Commit, so the deletion is not committed on its own.
        if (journal.DeleteAccount(db, accountId, err, 1) < 0)
            return -1;
        // accountId is not handed on: the replacement is booked like any new entry, and all its
        // values come from the parameters.
        const int inserted = BookVoucher(journal, db, voucher, settleAcctName, settleAcctId, companyName, date,
                                         accountCode, accountDesp, amount, err);
        if (inserted < 0)
            return inserted;
        unit.Commit();
        return inserted;
    });
}

} // namespace

int CAccountBLL::UpdateAccountByRec(CppSQLite3DB& db, int accountId, CString companyName, CString date,
                                    CString accountCode, CString accountDesp, double amount, CString& err,
                                    CString settleAcctName, int settleAcctId)
{
    return ReplaceVoucher(*this, db, kReceipt, accountId, companyName, date, accountCode, accountDesp, amount, err,
                          settleAcctName, settleAcctId);
}

int CAccountBLL::UpdateAccountByPay(CppSQLite3DB& db, int accountId, CString companyName, CString date,
                                    CString accountCode, CString accountDesp, double amount, CString& err,
                                    CString settleAcctName, int settleAcctId)
{
    return ReplaceVoucher(*this, db, kPayment, accountId, companyName, date, accountCode, accountDesp, amount, err,
                          settleAcctName, settleAcctId);
}

// The two unnamed parameters are ignored, and the settlement account of the row is not among the
// columns set. Unlike the two methods above, success returns the accountId passed in.
int CAccountBLL::UpdateAccountByRecPay(CppSQLite3DB& db, int accountId, CString companyName, CString date,
                                       CString accountCode, CString accountDesp, CString projectName,
                                       CString accountType, int projectType, double amount, CString& err, CString,
                                       int)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        CSysBLL sys;
        // Only an exact match with kIncome fills InAmount; any other type goes to OutAmount. An
        // amount of 50 is thus written as 50 and 0 for income, and as 0 and 50 otherwise, which
        // also clears the side used before.
        const bool income = accountType == kIncome;
        mvbll::CSavepoint unit(db, u"UpdateAccountByRecPay");
        // Month sums, arrears and balances stay as they are.
        mvbll::BoundDML(
            db,
            u"UPDATE Account SET AccountDate = ?1, AccountCode = ?2, CompanyName = ?3, "
            u"CompanyID = (SELECT CompanyID FROM Companies WHERE CompanyName = ?3 ORDER BY CompanyID LIMIT 1), "
            u"CompanyCode = (SELECT CompanyCode FROM Companies WHERE CompanyName = ?3 ORDER BY CompanyID LIMIT 1), "
            u"ProjectName = ?4, "
            u"ProjectID = (SELECT ProjectID FROM Project WHERE ProjectName = ?4 ORDER BY ProjectID LIMIT 1), "
            u"ProjectType = ?5, AccountType = ?6, InAmount = ?7, OutAmount = ?8, AccountDesp = ?9, "
            u"LastUpdateDate = ?10, IsSend = 0 WHERE AccountID = ?11",
            date, accountCode, companyName, projectName, projectType, accountType, AmountText(income ? amount : 0),
            AmountText(income ? 0 : amount), accountDesp, sys.GetTimeNowLong(), accountId);
        // Recorded before the commit, so the changed row and its operation record belong to the
        // same unit.
        sys.AddOperateData(db, u"Account", u"AccountID", EntryNumberText(accountId), u"U");
        unit.Commit();
        return accountId;
    });
}
