// The journal's single entries: adding, numbering, changing and deleting them
// with the reversal of their effects, and the month sums per account.
#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/AccountBLL.h>
#include <MVBLL/BaseBLL.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/MemberBLL.h>
#include <MVBLL/MoneyCents.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include "JournalSteps.h"

#include <vector>

using namespace mvbll::journal;

namespace {

// Whatever is not exactly kIncome, an empty kind included, is handled as an expense by the
// callers.
bool IsIncome(const CString& accountType) { return accountType == kIncome; }

// Creates a missing item of the entry's kind or enables a disabled one. -3 when
// the name is the other kind's, -1 when the item service failed, else 0.
int EnsureItem(CppSQLite3DB& db, const CString& name, const CString& accountType, CString& err)
{
    // An entry without an item name needs no item, and an enabled item of the same kind is enough.
    // A disabled one, or one of the other kind, goes on to InsertProject, whose status tells the
    // cases apart.
    if (name.IsEmpty() ||
        mvbll::BoundScalar(db, 0,
                           u"SELECT COUNT(*) FROM Project WHERE ProjectName = ? AND AccountType = ? AND IsDisable = 0",
                           name, accountType) > 0)
        return 0;
    // Emptied first because an empty err after InsertProject is read as success below; text left
    // from an earlier step would look like a refusal.
    err.Empty();
    CBaseBLL base;
    int status = 0;
    CppSQLite3Query all = base.InsertProject(db, name, accountType, status, 0, err);
    // An empty answer is the item service's database error (its text is in err and the log):
    // going on would answer success with nothing written.
    if (all.isNull())
        return -1;
    all.finalize();
    if (err.IsEmpty())
        return 0;
    if (status == 1) {
        err = CString(u"收支项目名称为“") + name + u"”已经存在，请确认!";
        return -3;
    }
    // The name exists but is disabled. It is enabled again instead of being added a second time,
    // so earlier entries and new ones share one ProjectID.
    if (status == 2) {
        const long long id = mvbll::BoundScalar(
            db, 0,
            u"SELECT ProjectID FROM Project WHERE ProjectName = ? AND AccountType = ? AND IsDisable = 1 "
            u"ORDER BY ProjectID LIMIT 1",
            name, accountType);
        CString scratch;
        // Passing false enables the item. Its messages go to scratch and reach err only on
        // failure; after a success err may still hold InsertProject's text, so callers must judge
        // by the return value.
        if (base.DisableProject(db, static_cast<int>(id), false, scratch) != 0) {
            err = scratch;
            return -1;
        }
    }
    return 0;
}

// Creates a missing customer (income) or supplier of the name. -2 when that failed, else 0.
int EnsurePartner(CppSQLite3DB& db, const CString& name, bool income, CString& err)
{
    // Either company type satisfies the check, whatever the entry's kind: a name stored as a
    // customer is accepted for an expense too. The kind matters only for the type given to a new
    // company.
    if (name.IsEmpty() ||
        mvbll::BoundScalar(db, 0,
                           u"SELECT COUNT(*) FROM Companies WHERE CompanyName = ? AND CompanyType IN (1, 2)",
                           name) > 0)
        return 0;
    CCustomerBLL partners;
    if (partners.InsertCompany(db, name, income ? 1 : 2, err) < 1) {
        err = CString(u"新增往来单位名称为“") + name + u"”失败!";
        return -2;
    }
    return 0;
}

// The parts of an Account row that its reversal needs. The members stand in the column order of
// the SELECT in EntryRows, which fills them by position, so the two must change together. Amounts
// stay as text until UpdateSettleAcctByDelete parses the one it uses.
struct StoredRow {
    int companyId = 0;
    int projectType = 0;
    CString accountType;
    CString settleAcctName;
    int settleAcctId = 0;
    CString accountDate;
    CString inAmount;
    CString outAmount;
};

// One AccountID can cover several rows, since entries with the same account code share a number.
// They are copied out so that no query on Account is open while the caller reverses and deletes.
std::vector<StoredRow> EntryRows(CppSQLite3DB& db, int accountId)
{
    std::vector<StoredRow> rows;
    CppSQLite3Query q = mvbll::BoundQuery(db,
                                          u"SELECT CompanyID, ProjectType, AccountType, SettleAcctName, SettleAcctID, "
                                          u"AccountDate, InAmount, OutAmount FROM Account WHERE AccountID = ? "
                                          u"ORDER BY FID",
                                          accountId);
    for (; !q.eof(); q.nextRow())
        rows.push_back({q.getIntField(0), q.getIntField(1), q.getStringField(2), q.getStringField(3),
                        q.getIntField(4), q.getStringField(5), q.getStringField(6), q.getStringField(7)});
    return rows;
}

} // namespace

// Picks the number for a new entry: that of an existing entry with the same account code, else the
// next free one. The company argument is ignored. If the code lookup or the reading of the
// sequence throws, the answer is 0, which InsertAccount takes as failure.
int CAccountBLL::GetAccoutIDByRecPay(CppSQLite3DB& db, CString, CString accountCode)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    long long number = 0;
    try {
        if (!accountCode.IsEmpty())
            number = mvbll::BoundScalar(db, 0, u"SELECT AccountID FROM Account WHERE AccountCode = ? ORDER BY FID LIMIT 1",
                                        accountCode);
        if (number == 0) {
            // SQLite keeps the last automatic key of the table here, and a table without a record
            // counts as 0, so numbering begins at 1. AccountID is written explicitly and can run
            // ahead of that key, hence the check that follows: with seq at 40 the candidate is 41,
            // but if 41 is taken and the highest number is 57, the answer is 58.
            number = mvbll::BoundScalar(db, 0, u"SELECT seq FROM sqlite_sequence WHERE name = 'Account'") + 1;
            if (mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM Account WHERE AccountID = ?", number) > 0)
                number = mvbll::BoundScalar(db, 0, u"SELECT MAX(AccountID) FROM Account") + 1;
        }
    } catch (const CppSQLite3Exception& e) {
        CSuperLog::WriteLog(CString(e.errorMessage()), enLogError, true);
        return static_cast<int>(number);
    }
    return number == 0 ? 1 : static_cast<int>(number);
}

// Writes the entry's row and creates its item and partner if missing, but leaves the month sums
// and the settlement account's balance alone. Answers 0, or -1 for a general failure, -2 for the
// partner and -3 for an item name that belongs to the other kind.
int CAccountBLL::InsertAccount(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, int projectType,
                               CString accountCode, CString accountType, CString accountDate, CString accountDesp,
                               CString companyName, CString projectName, int isSystem, double amount, CString& err)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        CSysBLL sys;
        const CString now = sys.GetTimeNowLong();
        const bool income = IsIncome(accountType);
        // Only the column of the entry's kind carries the amount; the other is written as a zero
        // amount, not left NULL.
        const CString inAmount = AmountText(income ? mvbll::RoundedMoney(amount) : 0);
        const CString outAmount = AmountText(income ? 0 : mvbll::RoundedMoney(amount));

        // Opened before the item and partner are ensured, so a later failure also takes back an
        // item or company created just for this entry.
        mvbll::CSavepoint unit(db, u"InsertAccount");
        // Must come before the INSERT, which reads ProjectID from Project by name and would select
        // no row if the item did not exist. The same holds for the partner and Companies.
        if (const int item = EnsureItem(db, projectName, accountType, err); item < 0)
            return item;
        if (const int partner = EnsurePartner(db, companyName, income, err); partner < 0)
            return partner;
        const int number = GetAccoutIDByRecPay(db, companyName, accountCode);
        if (number <= 0)
            return -1;  // the numbering failed; its text is in the log

        int written = 0;
        // Both subqueries are limited to one row, so their join gives at most one entry row, and
        // none if the item or the company is not found. In that case written stays 0, nothing is
        // journaled and the answer is still 0.
        if (!companyName.IsEmpty()) {
            written = LoggedDML(
                db,
                u"INSERT INTO Account(AccountID, AccountDate, AccountCode, CompanyID, CompanyCode, CompanyName, "
                u"SettleAcctID, SettleAcctName, ProjectID, ProjectName, ProjectType, AccountType, InAmount, OutAmount, "
                u"AccountDesp, IsSystem, IsDelete, SyncState, UserID, UserName, CreateDate, LastUpdateDate, Remark) "
                u"SELECT ?1, ?2, ?3, c.CompanyID, c.CompanyCode, ?4, ?5, ?6, p.ProjectID, ?7, ?8, ?9, ?10, ?11, ?12, "
                u"?13, 0, 0, '', '', ?14, ?14, '' FROM "
                u"(SELECT CompanyID, CompanyCode FROM Companies WHERE CompanyName = ?4 AND CompanyType <> 3 "
                u"ORDER BY CompanyID LIMIT 1) c, "
                u"(SELECT ProjectID FROM Project WHERE ProjectName = ?7 ORDER BY ProjectID LIMIT 1) p",
                number, accountDate, accountCode, companyName, settleAcctId, settleAcctName, projectName, projectType,
                accountType, inAmount, outAmount, accountDesp, isSystem, now);
        } else {
            // One row per item of the name (the item logic keeps names unique).
            written = LoggedDML(
                db,
                u"INSERT INTO Account(AccountID, AccountDate, AccountCode, CompanyID, CompanyCode, CompanyName, "
                u"SettleAcctID, SettleAcctName, ProjectID, ProjectName, ProjectType, AccountType, InAmount, OutAmount, "
                u"AccountDesp, IsSystem, IsDelete, SyncState, UserID, UserName, CreateDate, LastUpdateDate, Remark) "
                u"SELECT ?1, ?2, ?3, 0, '', '', ?4, ?5, ProjectID, ?6, ?7, ?8, ?9, ?10, ?11, ?12, 0, 0, '', '', ?13, "
                u"?13, '' FROM Project WHERE ProjectName = ?6 ORDER BY ProjectID",
                number, accountDate, accountCode, settleAcctId, settleAcctName, projectName, projectType, accountType,
                inAmount, outAmount, accountDesp, isSystem, now);
        }

        // Points are tried only for income that carries an account code. A failure here answers -1
        // before Commit, so the entry just inserted is undone too.
        if (income && !accountCode.IsEmpty()) {
            CMemberBLL members;
            const int points = members.AddMoneytoSocre(db, companyName, accountCode, [&] {
                CString money;
                // The points get the amount as passed in, formatted to two decimals, so 12.5
                // becomes "12.50"; the stored row uses the text from AmountText instead.
                money.Format(u"%0.2lf", amount);
                return money;
            }());
            // 2 is a customer who is no member; -1 and 3 are failures of the points.
            if (points < 0 || points == 3) {
                err = u"更新会员积分失败!";
                return -1;
            }
        }
        // The change journal names the entry the rows joined, when rows were written.
        if (written > 0)
            sys.AddOperateData(db, u"Account", u"AccountID", EntryNumberText(number), u"A");
        unit.Commit();
        return 0;
    });
}

// Adds an ordinary entry (IsSystem 0) together with its month sum. The outer savepoint joins the
// two, so a month sum that cannot be written also removes the row. The order of type, date and
// code differs from the other overload; as these are strings, a mix-up would compile.
int CAccountBLL::InsertAccount(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, CString accountType,
                               CString accountDate, CString accountCode, CString accountDesp, CString companyName,
                               CString projectName, double amount, CString& err, int projectType)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        mvbll::CSavepoint unit(db, u"InsertAccountMonth");
        const int inserted = InsertAccount(db, settleAcctName, settleAcctId, projectType, accountCode, accountType,
                                           accountDate, accountDesp, companyName, projectName, 0, amount, err);
        // The code is passed on unchanged, so the caller can still tell a refused item name (-3)
        // from a failed partner (-2).
        if (inserted < 0) {
            LogText(err);
            return inserted;
        }
        const int booked = UpdateAccountMonth(db, accountDate, accountType, settleAcctName, settleAcctId, amount, err);
        if (booked < 0)
            return booked;
        unit.Commit();
        return booked;
    });
}

// Changes an entry by deleting it with reversal and inserting it again. The number is chosen anew,
// so the entry can come back under a different AccountID, and an accountId that matches no row
// simply leads to a new entry.
int CAccountBLL::UpdateAccount(CppSQLite3DB& db, int accountId, CString accountType, CString accountDate,
                               CString accountCode, CString accountDesp, CString companyName, CString projectName,
                               double amount, CString& err, CString settleAcctName, int settleAcctId, int projectType)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        mvbll::CSavepoint unit(db, u"UpdateAccount");
        // Must run before the insert: the old amount is taken from the month it was booked in,
        // which may differ from the new one, and the entry's own code no longer finds the old row.
        if (DeleteAccount(db, accountId, err, 1) < 0)
            return -1;
        const int inserted = InsertAccount(db, settleAcctName, settleAcctId, accountType, accountDate, accountCode,
                                           accountDesp, companyName, projectName, amount, err, projectType);
        if (inserted < 0)
            return inserted;  // the old entry stays as it was
        unit.Commit();
        return inserted;
    });
}

// Overwrites the amounts of the rows with this AccountID; the amount is the new value, not a
// difference. The kind decides which column gets it, and the other is set to zero. The unnamed
// arguments are ignored, the month sums stay as they are, and an unknown number still answers 0.
int CAccountBLL::UpdateExistAccount(CppSQLite3DB& db, int accountId, CString accountType, CString, CString, CString,
                                    CString, CString, double amount, CString& err, CString, int, int)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        const bool income = IsIncome(accountType);
        LoggedDML(db, u"UPDATE Account SET InAmount = ?, OutAmount = ? WHERE AccountID = ?",
                  AmountText(income ? amount : 0), AmountText(income ? 0 : amount), accountId);
        return 0;
    });
}

// Takes back the effects of each row of the entry when reverse is not 0, then deletes the rows.
// The savepoint covers both, so if the second row's reversal fails, the first row's is undone as
// well. An unknown accountId answers 0.
int CAccountBLL::DeleteAccount(CppSQLite3DB& db, int accountId, CString& err, int reverse)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        mvbll::CSavepoint unit(db, u"DeleteAccount");
        const std::vector<StoredRow> rows = EntryRows(db, accountId);
        for (const StoredRow& row : rows) {
            const int undone = UpdateSettleAcctByDelete(db, accountId, row.companyId, row.projectType, row.accountType,
                                                        row.settleAcctName, row.settleAcctId, row.accountDate,
                                                        row.inAmount, row.outAmount, err, reverse);
            // A reversal that fails keeps the entry; without reversal -1 only says nothing was taken back.
            if (reverse != 0 && undone < 0)
                return -1;
        }
        // The deletion is queued and journaled only if rows really went, so repeating the call for
        // the same number leaves no second record.
        if (mvbll::BoundDML(db, u"DELETE FROM Account WHERE AccountID = ?", accountId) > 0) {
            mvbll::QueueDeletion(db, mvbll::QueueTable::Account, accountId);
            CSysBLL().AddOperateData(db, u"Account", u"AccountID", EntryNumberText(accountId), u"D");
        }
        unit.Commit();
        return 0;
    });
}

// Deletes the opening entry of a settlement account, found by name through GetACIDBySetAccName.
// Answers -1 if there is none; otherwise the result is that of the deletion by number with
// reversal.
int CAccountBLL::DeleteAccount(CppSQLite3DB& db, CString settleAcctName, CString& err)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL::GetSafeString(settleAcctName);
    CppSQLite3Query opening = GetACIDBySetAccName(db, settleAcctName, err);
    // isNull has to be tested first: a failed lookup returns an empty query object, and asking
    // that for eof would throw.
    if (opening.isNull() || opening.eof())
        return -1;
    // The number is copied and the query closed before the deletion touches the rows it was
    // reading.
    const int accountId = opening.getIntField(0);
    opening.finalize();
    return DeleteAccount(db, accountId, err, 1);
}

// Takes one row's amount back from the month sums, from the partner and from the settlement
// account, in that order. Answers 1 when done and -1 otherwise, so callers test for a negative
// value, not for 0.
int CAccountBLL::UpdateSettleAcctByDelete(CppSQLite3DB& db, int accountId, int companyId, int projectType,
                                          CString accountType, CString settleAcctName, int settleAcctId,
                                          CString accountDate, CString inAmount, CString outAmount, CString& err,
                                          int reverse)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    const bool income = IsIncome(accountType);
    const double v = NumberOf(income ? inAmount : outAmount);
    if (accountDate.IsEmpty()) {
        err.Format(u"ID号为%d的收支单不存在或者其日期为空!", accountId);
        return -1;
    }
    // Without reversal nothing is changed, and the -1 only reports that; DeleteAccount ignores it
    // when its own reverse is 0.
    if (reverse == 0) {
        LogText(err);
        return -1;
    }
    mvbll::CSavepoint unit(db, u"UpdateSettleAcctByDelete");
    // The kind stays the same and only the amount is negated, so both sums move back. Undoing
    // income of 100 lowers InAmount and Balance by 100; undoing an expense of 100 lowers OutAmount
    // by 100 and raises Balance by 100.
    if (UpdateAccountMonth(db, accountDate, accountType, settleAcctName, settleAcctId, -v, err) < 0) {
        LogText(err);
        return -1;
    }
    // Types 0 and below and type 3 leave the partner's amount untouched.
    if (projectType > 0 && projectType != 3) {
        CCustomerBLL partners;
        if (partners.DecCurrentAmount(db, companyId, -v, err) < 0) {
            LogText(err);
            return -1;
        }
    }
    // Rows without an account name, such as the day entries of bills, have no settlement balance
    // to restore, and a zero amount would change nothing.
    if (!settleAcctName.IsEmpty() && v != 0) {
        CAccInfoBLL accounts;
        CString scratch;
        // Unlike the two steps before, the sign depends on the kind: income of 80 is passed as 80,
        // an expense of 80 as -80, with reverse handed on. The result is compared with 0, so
        // positive codes count as failures too.
        if (accounts.UpdateBaseAccount(db, settleAcctName, income ? v : -v, scratch, reverse) != 0) {
            err = scratch;
            LogText(err);
            return -1;
        }
    }
    unit.Commit();
    return 1;
}

// Adds a signed amount to an account's sums for the month of the date, creating the month's row if
// needed. Rows are found by account name, not by SettleAcctID, so dates such as 2024-03-05 and
// 2024-03-28 reach the same row, whose Month keeps the date that created it.
int CAccountBLL::UpdateAccountMonth(CppSQLite3DB& db, CString date, CString accountType, CString settleAcctName,
                                    int settleAcctId, double amount, CString& err)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        CSysBLL::GetSafeString(settleAcctName);
        CSysBLL::GetSafeString(accountType);
        // Keeps a newly created zero row from staying behind if the update after it fails.
        mvbll::CSavepoint unit(db, u"UpdateAccountMonth");
        // Rows are matched by their year and month.
        if (mvbll::BoundScalar(db, 0,
                               u"SELECT COUNT(*) FROM AccountMonth WHERE SettleAcctName = ? AND "
                               u"substr(\"Month\", 1, 7) = substr(?, 1, 7)",
                               settleAcctName, date) == 0)
            LoggedDML(db,
                      u"INSERT INTO AccountMonth(\"Month\", SettleAcctName, SettleAcctID, InAmount, OutAmount, Balance) "
                      u"VALUES (?, ?, ?, '0.00', '0.00', '0.00')",
                      date, settleAcctName, settleAcctId);
        // Summed in whole cents and stored as that cent value in the sums' usual text form:
        // never sum + amount in binary floating point.
        const char16_t* sql =
            IsIncome(accountType)
                ? u"UPDATE AccountMonth SET "
                  u"InAmount = printf('%.8f', (round(CAST(COALESCE(InAmount, 0) AS REAL) * 100) "
                  u"+ round(?1 * 100)) / 100.0), "
                  u"Balance = printf('%.8f', (round(CAST(COALESCE(Balance, 0) AS REAL) * 100) "
                  u"+ round(?1 * 100)) / 100.0), "
                  u"IsSend = 0 WHERE SettleAcctName = ?2 AND substr(\"Month\", 1, 7) = substr(?3, 1, 7)"
                : u"UPDATE AccountMonth SET "
                  u"OutAmount = printf('%.8f', (round(CAST(COALESCE(OutAmount, 0) AS REAL) * 100) "
                  u"+ round(?1 * 100)) / 100.0), "
                  u"Balance = printf('%.8f', (round(CAST(COALESCE(Balance, 0) AS REAL) * 100) "
                  u"- round(?1 * 100)) / 100.0), "
                  u"IsSend = 0 WHERE SettleAcctName = ?2 AND substr(\"Month\", 1, 7) = substr(?3, 1, 7)";
        // Parameter 1 is used twice in the statement, for the kind's sum and for Balance. An
        // expense of 19.99 on OutAmount 100.10 and Balance 50.00 gives 10010 + 1999 = 12009 and
        // 5000 - 1999 = 3001 cents, so 120.09 and 30.01. IsSend is reset with each change.
        LoggedDML(db, sql, mvbll::RoundedMoney(amount), settleAcctName, date);
        unit.Commit();
        return 0;
    });
}

bool CAccountBLL::IsExist(CppSQLite3DB& db, int accountId)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM Account WHERE AccountID = ?", accountId) > 0;
}

// Hands back an open query, so the caller reads and closes it. It has one record per row of the
// entry, and on failure it is an empty object that must be tested with isNull.
CppSQLite3Query CAccountBLL::GetSetAccNameByACID(CppSQLite3DB& db, int accountId, CString& err)
{
    return mvbll::BaseGuarded(CppSQLite3Query(), err, [&] {
        return mvbll::BoundQuery(db, u"SELECT SettleAcctName FROM Account WHERE AccountID = ?", accountId);
    });
}

// ProjectType 4 is the kind that kOpeningEntry names in AccInfoGuard.h, so ordinary entries of the
// account are not returned. A failure gives an empty query object, while an account without an
// opening entry gives a query at eof.
CppSQLite3Query CAccountBLL::GetACIDBySetAccName(CppSQLite3DB& db, CString settleAcctName, CString& err)
{
    return mvbll::BaseGuarded(CppSQLite3Query(), err, [&] {
        return mvbll::BoundQuery(db,
                                 u"SELECT AccountID, AccountDate FROM Account WHERE SettleAcctName = ? AND "
                                 u"ProjectType = 4",
                                 settleAcctName);
    });
}

// Removes a day's system rows once the day holds no amounts. It answers 1 whether or not something
// was deleted, so the result does not tell the two apart. Month sums and balances are not
// adjusted.
int CAccountBLL::DeleteZoreAccount(CppSQLite3DB& db, CString date, CString&)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    if (date.IsEmpty())
        return 1;
    // Only a day whose every row holds nothing loses its system rows (not one whose last row is empty).
    if (mvbll::BoundScalar(db, 0,
                           u"SELECT COUNT(*) FROM Account WHERE substr(AccountDate, 1, 10) = substr(?, 1, 10) AND "
                           u"(CAST(COALESCE(InAmount, 0) AS REAL) >= 1e-7 OR CAST(COALESCE(OutAmount, 0) AS REAL) "
                           u">= 1e-6)",
                           date) > 0)
        return 1;
    mvbll::CSavepoint unit(db, u"DeleteZoreAccount");
    // The numbers must be gathered before the DELETE, since afterwards nothing would tell which
    // entries to queue.
    std::vector<long long> entries;
    CppSQLite3Query system = mvbll::BoundQuery(db,
                                               u"SELECT AccountID FROM Account WHERE substr(AccountDate, 1, 10) = "
                                               u"substr(?, 1, 10) AND IsSystem = 1 ORDER BY FID",
                                               date);
    for (; !system.eof(); system.nextRow())
        entries.push_back(system.getInt64Field(0));
    system.finalize();
    // Queue and DELETE share the savepoint and select by the same day and IsSystem condition;
    // changing one without the other would queue entries that still exist or miss some that are
    // gone.
    mvbll::QueueDeletions(db, mvbll::QueueTable::Account, entries);
    mvbll::BoundDML(db, u"DELETE FROM Account WHERE substr(AccountDate, 1, 10) = substr(?, 1, 10) AND IsSystem = 1",
                    date);
    unit.Commit();
    return 1;
}
