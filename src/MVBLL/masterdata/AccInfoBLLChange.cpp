// Settlement accounts: changing one, with the rename in the records that carry
// its name and the replacement of its opening entry.
#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/AccountBLL.h>
#include <MVBLL/Bound.h>
#include <MVBLL/LibraryMessage.h>
#include <MVBLL/MoneyCents.h>
#include <MVBLL/Savepoint.h>

#include "AccInfoGuard.h"

#include <platform/CRuntime.h>
#include <platform/CppSQLite3.h>
#include <platform/mfc/MessageBox.h>

using namespace mvbll::accinfo;

// Changes a settlement account in two layers. UpdateBaseData rewrites the SettleAcct row and, when
// cascade is 1, carries the new name into four tables by account number, then calls
// UpdateAccountData to replace the opening entry in the journal. UpdateAccountData finds both the
// account and its old entry by name, so it has to run after the renames. Each method has its own
// savepoint and the inner one nests in the outer: a return without Commit undoes that layer, and
// an inner failure undoes the outer one too.
int CAccInfoBLL::UpdateAccountData(CppSQLite3DB& db, CString name, double amount, CString& message, int flag)
{
    return BaseGuarded(-1, message, [&] {
        CppSQLite3Query account = GetBaseDataByName(db, name, message);
        if (account.isNull() || account.eof())
            return 2;
        const int accountId = account.getIntField(u"SettleAcctID");
        account.finalize();

        CAccountBLL journal;
        // Deleting the old entry and inserting the new one form a single unit, so a failed insert
        // leaves the old entry in place.
        mvbll::CSavepoint unit(db, u"UpdateAccountData");
        CppSQLite3Query old = journal.GetACIDBySetAccName(db, name, message);
        if (old.isNull())
            return -1;
        // An account without an opening entry (the preset cash account) gets one dated today.
        CString date = CSysBLL().GetTimeNowShort();
        if (!old.eof()) {
            const int entry = old.getIntField(u"AccountID");
            // The date is read before the entry is deleted, so the replacement keeps the day of
            // the original.
            date = old.getStringField(u"AccountDate");
            old.finalize();
            if (journal.DeleteAccount(db, entry, message, flag) < 0)
                return -1;
        }
        const int inserted = journal.InsertAccount(db, name, accountId, kOpeningEntry, u"", kIncome, date,
                                                   OpeningDescription(name), u"", kOpeningItem, 0, amount, message);
        // The two journal calls signal failure differently: DeleteAccount with a negative number,
        // InsertAccount with anything but 0. The insert's own code is passed on to the caller.
        if (inserted != 0)
            return inserted;
        unit.Commit();
        return 0;
    });
}

int CAccInfoBLL::UpdateBaseData(CppSQLite3DB& db, int id, CString kind, CString name, CString bankName,
                                CString bankNo, CString amount, CString& message, int cascade)
{
    // Set inside the guarded body but acted on after it, so the message box does not wait for the
    // user while the savepoint is open.
    bool boxed = false;
    const int answer = BaseGuarded(1, message, [&] {
        for (CString* text : {&kind, &name, &bankName, &bankNo, &amount})
            CSysBLL::GetSafeString(*text);
        // Text that does not begin with a number converts to 0, for the kind here and for the
        // amount below.
        const int kindValue = _wtoi(kind);
        const double current = mvbll::RoundedMoney(_wtof(amount));
        CSysBLL sys;
        const CString now = sys.GetTimeNowLong();

        mvbll::CSavepoint unit(db, u"UpdateBaseData");
        double opening = current;
        int changed = 0;
        // A negative id selects the account by name. The name itself then stays as it is, and the
        // opening amount is set equal to the current one.
        if (id < 0) {
            changed = mvbll::BoundDML(db,
                                      u"UPDATE SettleAcct SET IsSend = 0, SettleAcctType = ?1, BankName = ?2, "
                                      u"BankNo = ?3, CurAmount = ?4, InitAmount = ?4, LastUpdateDate = ?5 "
                                      u"WHERE SettleAcctName = ?6",
                                      kindValue, bankName, bankNo, AmountText(current), now, name);
        } else {
            // The money that has moved through the account (current minus opening) stays.
            CppSQLite3Query row = mvbll::BoundQuery(
                db, u"SELECT CAST(CurAmount AS REAL), CAST(InitAmount AS REAL) FROM SettleAcct WHERE SettleAcctID = ?",
                id);
            // With a stored opening of 100.00, a stored current of 130.00 and a new current of
            // 150.00, this gives 15000 + 10000 - 13000 = 12000 cents, an opening of 120.00. The
            // 30.00 that moved is preserved, and whole cents keep binary fractions out of the sum.
            if (!row.eof()) // in whole cents
                opening = static_cast<double>(mvbll::MoneyCents(current) + mvbll::MoneyCents(row.getFloatField(1)) -
                                              mvbll::MoneyCents(row.getFloatField(0))) /
                          100.0;
            row.finalize();
            changed = mvbll::BoundDML(db,
                                      u"UPDATE SettleAcct SET IsSend = 0, SettleAcctType = ?, SettleAcctName = ?, "
                                      u"BankName = ?, BankNo = ?, CurAmount = ?, InitAmount = ?, LastUpdateDate = ? "
                                      u"WHERE SettleAcctID = ?",
                                      kindValue, name, bankName, bankNo, AmountText(current), AmountText(opening),
                                      now, id);
        }
        // Leaving here also skips the change record below, so an update that matched no row queues
        // nothing.
        if (changed == 0) {
            unit.Commit();
            return 0; // no such account: nothing to rename or replace
        }
        CString key;
        key.Format(u"%d", id);
        sys.AddOperateData(db, kTable, u"SettleAcctName", key, u"U");

        // Any other cascade value leaves the copied names and the journal's opening entry
        // untouched.
        if (cascade == 1) {
            // Sale orders keep the name they were saved with.
            const char16_t* const renames[] = {
                u"UPDATE Account SET SettleAcctName = ?, IsSend = 0 WHERE SettleAcctID = ?",
                u"UPDATE AccountMonth SET SettleAcctName = ?, IsSend = 0 WHERE SettleAcctID = ?",
                u"UPDATE PurBills SET SettleAcctName = ?, IsSend = 0 WHERE SettleAcctID = ?",
                u"UPDATE SaleBills SET SettleAcctName = ?, IsSend = 0 WHERE SettleAcctID = ?",
            };
            for (const char16_t* sql : renames)
                mvbll::BoundDML(db, sql, name, id);
            // Every non-zero answer, whether 2, -1 or an insert code, becomes 1 here. Returning
            // before Commit also takes back the account row and the renames.
            if (UpdateAccountData(db, name, AmountValue(opening), message, 0) != 0) {
                boxed = true;
                return 1;
            }
            // By name the stored records could not be renamed by number.
            boxed = id < 0;
        }
        unit.Commit();
        return 0;
    });
    if (boxed)
        LibraryMessageBox(u"SQLERROR 004004004702", MB_OK);
    return answer;
}
