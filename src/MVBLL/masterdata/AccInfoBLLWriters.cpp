// Settlement accounts: creating one with its opening entry, moving its balance
// and deleting it. Each writer of several statements is one unit.
#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/AccountBLL.h>
#include <MVBLL/Bound.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/LibraryMessage.h>
#include <MVBLL/MoneyCents.h>
#include <MVBLL/Savepoint.h>

#include "AccInfoGuard.h"

#include <platform/CRuntime.h>
#include <platform/CppSQLite3.h>
#include <platform/mfc/MessageBox.h>

#include <vector>

using namespace mvbll::accinfo;

int CAccInfoBLL::InsertLIstData(CppSQLite3DB& db, int, CString name, CString bankName, CString bankNo,
                                CString initAmount, CString& message)
{
    // Cleaned before the checks, so that the name checked is the name stored.
    CSysBLL::GetSafeString(name);
    if (name.IsEmpty())
        return 1;
    bool entryFailed = false;
    const int answer = BaseGuarded(1, message, [&] {
        if (IsAccExist(db, name, 1, message) == 1) {
            message = u"已经存在,请确认!";
            return 1;
        }
        CSysBLL::GetSafeString(bankName);
        CSysBLL::GetSafeString(initAmount);
        CSysBLL sys;
        CString searchCode;
        sys.GetFirstPY(name, searchCode);
        const CString opening = AmountText(_wtof(initAmount));
        const CString now = sys.GetTimeNowLong();

        mvbll::CSavepoint unit(db, u"InsertLIstData");
        mvbll::BoundDML(db,
                        u"INSERT INTO SettleAcct(SettleAcctName, SearchCode, BankName, BankNo, SettleAcctType, "
                        u"InitAmount, CurAmount, IsDisable, IsDelete, IsSystem, UserID, CreateDate, LastUpdateDate) "
                        u"VALUES (?1, ?2, ?3, ?4, 1, ?5, ?5, 0, 0, 0, 0, ?6, ?6)",
                        name, searchCode, bankName, bankNo, opening, now);
        const CString idText = mvbll::BoundScalarText(db, u"SELECT IFNULL(MAX(SettleAcctID), 0) FROM SettleAcct");
        sys.AddOperateData(db, kTable, u"SettleAcctID", idText, u"A");

        CppSQLite3Query back = GetBaseDataByName(db, name, message);
        if (back.isNull() || back.eof())
            return 2;
        back.finalize();
        // The new row's own number: an account of another kind may share the name.
        const int id = _wtoi(idText);
        const CString today = sys.GetTimeNowShort();
        CAccountBLL journal;
        if (journal.InsertAccount(db, name, id, kOpeningEntry, u"", kIncome, today, OpeningDescription(name), u"",
                                  kOpeningItem, 0, AmountValue(_wtof(initAmount)), message) != 0) {
            entryFailed = true;
            return -1;
        }
        // Opens the account's month row; books nothing.
        if (journal.UpdateAccountMonth(db, today, kIncome, name, id, 0, message) != 0)
            return 1;
        unit.Commit();
        return 0;
    });
    if (entryFailed)
        LibraryMessageBox(u"SQLERROR 004004004701", MB_OK);
    return answer;
}

int CAccInfoBLL::UpdateBaseData(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }

int CAccInfoBLL::UpdateBaseAccount(CppSQLite3DB& db, CString name, double amount, CString& message, int write)
{
    if (write == 0)
        return 0;
    return BaseGuarded(1, message, [&] {
        CSysBLL::GetSafeString(name);
        struct Balance {
            long long id;
            double current;
        };
        std::vector<Balance> rows;
        CppSQLite3Query q = mvbll::BoundQuery(
            db, u"SELECT SettleAcctID, CAST(CurAmount AS REAL) FROM SettleAcct WHERE SettleAcctName = ?", name);
        for (; !q.eof(); q.nextRow())
            rows.push_back({q.getInt64Field(0), q.getFloatField(1)});
        q.finalize();
        if (rows.empty())
            return 0;

        CSysBLL sys;
        const CString now = sys.GetTimeNowLong();
        mvbll::CSavepoint unit(db, u"UpdateBaseAccount");
        // Each account of the name moves from its own balance, in whole cents.
        const std::int64_t moved = mvbll::MoneyCents(amount);
        for (const Balance& row : rows)
            mvbll::BoundDML(db,
                            u"UPDATE SettleAcct SET IsSend = 0, CurAmount = ?, LastUpdateDate = ? "
                            u"WHERE SettleAcctID = ?",
                            AmountText(static_cast<double>(mvbll::MoneyCents(row.current) - moved) / 100.0), now,
                            row.id);
        sys.AddOperateData(db, kTable, u"SettleAcctName", name, u"U");
        unit.Commit();
        return 0;
    });
}

int CAccInfoBLL::DeleteBaseData(CppSQLite3DB& db, CString id, CString& message)
{
    const int accountId = _wtoi(id);
    return BaseGuarded(1, message, [&] {
        if (ISSysItem(db, accountId) == 0)
            return 2;
        mvbll::CSavepoint unit(db, u"DeleteBaseData");
        if (mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM SettleAcct WHERE SettleAcctID = ?", accountId) == 0) {
            unit.Commit();
            return 0; // nothing there, nothing queued
        }
        mvbll::QueueDeletion(db, mvbll::QueueTable::SettleAcct, accountId);

        // The opening entry goes with its account (queued as well), so that the
        // journal's balance of all accounts no longer counts it. Its amount was never
        // booked on the month rows, so nothing is taken back there.
        std::vector<int> entries;
        CppSQLite3Query q = mvbll::BoundQuery(
            db, u"SELECT DISTINCT AccountID FROM Account WHERE SettleAcctID = ? AND ProjectType = ? ORDER BY AccountID",
            accountId, kOpeningEntry);
        for (; !q.eof(); q.nextRow())
            entries.push_back(q.getIntField(0));
        q.finalize();
        CAccountBLL journal;
        for (const int entry : entries) {
            if (journal.DeleteAccount(db, entry, message, 0) < 0)
                return 1;
        }

        CString key;
        key.Format(u"%d", accountId);
        CSysBLL().AddOperateData(db, kTable, u"SettleAcctID", key, u"D");
        mvbll::BoundDML(db, u"DELETE FROM SettleAcct WHERE SettleAcctID = ?", accountId);
        unit.Commit();
        return 0;
    });
}
