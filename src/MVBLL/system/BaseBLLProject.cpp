// Income and expense items (Project) and the journal rows (Account) that name them.
#include <MVBLL/BaseBLL.h>
#include <MVBLL/Bound.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/LikeText.h>
#include <MVBLL/Savepoint.h>

#include <MVBLL/BaseBLLGuard.h>

#include <platform/CppSQLite3.h>

namespace {

// The account type that decides the side of an amount: UpdateProject moves journal amounts when an
// item changes to or from this value.
constexpr const char16_t* kIncome = u"收入";
// The answer to a name conflict in both InsertProject and UpdateProject; it replaces whatever the
// check left in the error text.
constexpr const char16_t* kNameTaken = u"请输入不重复的项目名称！";
constexpr const char16_t* kNameDisabled = u"名称在收支项目中已经存在，但已经停用，是否立即启用？";

} // namespace

CppSQLite3Query CBaseBLL::GetProject(CppSQLite3DB& db, CString accountType, int withDisabled, CString& err)
{
    return mvbll::BaseGuarded(CppSQLite3Query(), err, [&] {
        // A non-zero withDisabled makes the first half of the OR true and lets disabled items in.
        // Items of ProjectType 4 or with an empty account type stay out in either case. The
        // numbered parameters let one bound value be used more than once.
        return mvbll::BoundQuery(db,
                                 u"SELECT * FROM Project WHERE AccountType LIKE ?1 ESCAPE '\\' "
                                 u"AND (?2 <> 0 OR IsDisable = 0)"
                                 u" AND ProjectType <> 4 AND AccountType <> '' ORDER BY ProjectID",
                                 mvbll::LikeContains(accountType), withDisabled);
    });
}

CppSQLite3Query CBaseBLL::GetProjectByKey(CppSQLite3DB& db, CString key, CString accountType, int kind,
                                          int withDisabled, CString& err)
{
    return mvbll::BaseGuarded(CppSQLite3Query(), err, [&] {
        // Both strings are by-value parameters, so the caller's copies are not touched.
        CSysBLL::GetSafeString(key);
        CSysBLL::GetSafeString(accountType);
        // An empty account type, a kind of 0 and a non-zero "with disabled" leave their filter out.
        return mvbll::BoundQuery(db,
                                 u"SELECT * FROM Project WHERE (ProjectName LIKE ?1 ESCAPE '\\' OR SearchCode LIKE ?1 "
                                 u"ESCAPE '\\') AND (?2 = '' OR AccountType = ?2) AND (?3 <> 0 OR IsDisable = 0) "
                                 u"AND (?4 <= 0 OR ProjectType = ?4)"
                                 u" AND ProjectType <> 4 AND AccountType <> ''"
                                 u" ORDER BY IsSystem DESC, ProjectName",
                                 mvbll::LikeContains(key), accountType, withDisabled, kind);
    });
}

// Returns the list of items whether or not the new one was accepted; the outcome is in status.
// That is 1 for a name in use, 2 for a disabled item of the same name and account type, and the
// caller's own value after an insert.
CppSQLite3Query CBaseBLL::InsertProject(CppSQLite3DB& db, CString name, CString accountType, int& status, int profit,
                                        CString& err)
{
    return mvbll::BaseGuarded(CppSQLite3Query(), err, [&] {
        // Collected in a local first, so an exception leaves the caller's status as it was.
        int answer = status;
        // The ID argument is the item to leave out of the check. A new item has none yet, so 0 is
        // passed.
        if (IsExist(db, 0, name, err)) {
            err = kNameTaken;
            answer = 1;
            // Narrows the conflict down: the item must be disabled and of the same account type. A
            // disabled item of that name under another account type keeps the answer 1.
            if (mvbll::BoundScalar(db, 0,
                                   u"SELECT COUNT(*) FROM Project WHERE ProjectName = ? AND AccountType = ? AND "
                                   u"IsDisable = 1",
                                   name, accountType) > 0) {
                err = kNameDisabled;
                answer = 2;
            }
        } else {
            // New items get ProjectType 3, so the filter on type 4 in GetProject and
            // GetProjectByKey does not hide them.
            const CString now = m_sysBLL.GetTimeNowLong();
            const CString initials = mvbll::SearchCodeOf(m_sysBLL, name);
            mvbll::BoundDML(db,
                            u"INSERT INTO Project(ProjectName, AccountType, SearchCode, CreateDate, LastUpdateDate, "
                            u"IsProfit, ProjectType, IsDisable, IsDelete, IsSystem, SyncState, UserID, UserName) "
                            u"VALUES (?, ?, ?, ?, ?, ?, 3, 0, 0, 0, 0, '0', '')",
                            name, accountType, initials, now, now, profit);
        }
        // This list is unfiltered: unlike GetProject it includes disabled items and those of
        // ProjectType 4.
        CppSQLite3Query all = db.execQuery(u"SELECT * FROM [Project] ORDER BY ProjectID ASC");
        // Set only after the list was read, so a changed status always comes with a valid query.
        status = answer;
        return all;
    });
}

int CBaseBLL::UpdateProject(CppSQLite3DB& db, int id, CString name, CString accountType, int profit, CString& err)
{
    // A name conflict and an exception both give 1; the error text tells them apart.
    return mvbll::BaseGuarded(1, err, [&] {
        // The item's own ID is left out, so saving it with an unchanged name is not a conflict.
        if (IsExist(db, id, name, err)) {
            err = kNameTaken;
            return 1;
        }
        const CString initials = mvbll::SearchCodeOf(m_sysBLL, name);
        // The item and its journal rows change together or not at all. In the second update SQL
        // reads the old column values on the right-hand sides, so the amounts can change places
        // without a temporary. A row with InAmount 0 and OutAmount 80 gets 80 and 0 when its item
        // becomes income, and 0 and 80 when it stops being income.
        mvbll::CSavepoint unit(db, u"UpdateProject");
        // Saving an item also enables it again, since IsDisable is set to 0 whatever it was.
        mvbll::BoundDML(db,
                        u"UPDATE Project SET ProjectName = ?, SearchCode = ?, AccountType = ?, IsProfit = ?, "
                        u"IsDisable = 0, IsSend = 0 WHERE ProjectID = ?",
                        name, initials, accountType, profit, id);
        // Each journal row keeps its amount on its item's side: an item that becomes income
        // takes its rows' payments as receipts, one that stops being income the other way.
        mvbll::BoundDML(db,
                        u"UPDATE Account SET ProjectName = ?1, AccountType = ?2, "
                        u"InAmount = CASE WHEN ?2 = ?3 AND COALESCE(AccountType, '') <> ?3 THEN OutAmount "
                        u"WHEN ?2 <> ?3 AND COALESCE(AccountType, '') = ?3 THEN 0 ELSE InAmount END, "
                        u"OutAmount = CASE WHEN ?2 = ?3 AND COALESCE(AccountType, '') <> ?3 THEN 0 "
                        u"WHEN ?2 <> ?3 AND COALESCE(AccountType, '') = ?3 THEN InAmount ELSE OutAmount END "
                        u"WHERE ProjectID = ?4",
                        name, accountType, kIncome, id);
        unit.Commit();
        return 0;
    });
}

int CBaseBLL::DeleteProject(CppSQLite3DB& db, int id, CString& err)
{
    return mvbll::BaseGuarded(1, err, [&] {
        // The delete and its queue entry belong to one savepoint, so neither is committed without
        // the other. Journal rows that name the item are not checked here; IsUsed answers that
        // question.
        mvbll::CSavepoint unit(db, u"DeleteProject");
        // The upload queue learns of a delete only when an item went.
        if (mvbll::BoundDML(db, u"DELETE FROM Project WHERE ProjectID = ?", id) > 0)
            mvbll::QueueDeletion(db, mvbll::QueueTable::Project, id);
        unit.Commit();
        return 0;
    });
}

int CBaseBLL::DisableProject(CppSQLite3DB& db, int id, bool disable, CString& err)
{
    // By ID the item is marked for upload even if its state stays the same, unlike the overload by
    // name. An unknown ID also gives 0.
    return mvbll::BaseGuarded(1, err, [&] {
        mvbll::BoundDML(db, u"UPDATE Project SET IsSend = 0, IsDisable = ? WHERE ProjectID = ?", disable ? 1 : 0, id);
        return 0;
    });
}

int CBaseBLL::DisableProject(CppSQLite3DB& db, CString name, bool disable, CString& err)
{
    // A name can match several items, and all of them change. A NULL IsDisable counts as enabled,
    // so enabling such an item does nothing and disabling it writes 1.
    return mvbll::BaseGuarded(1, err, [&] {
        // Only the items whose state changes are marked for upload.
        mvbll::BoundDML(db,
                        u"UPDATE Project SET IsSend = 0, IsDisable = ?1 WHERE ProjectName = ?2 AND "
                        u"COALESCE(IsDisable, 0) <> ?1",
                        disable ? 1 : 0, name);
        return 0;
    });
}

bool CBaseBLL::IsUsed(CppSQLite3DB& db, int id, CString& err)
{
    // True as soon as one journal row refers to the item. A failed read gives false too, so the
    // error text has to be looked at before the answer is relied on.
    return mvbll::BaseGuarded(false, err, [&] {
        return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM Account WHERE ProjectID = ?", id) > 0;
    });
}

bool CBaseBLL::IsExist(CppSQLite3DB& db, int id, CString name, CString& err)
{
    // The account type plays no part, so a name is taken across income and expense alike, and
    // disabled items count too. A failed read gives false, which InsertProject and UpdateProject
    // treat as a free name.
    return mvbll::BaseGuarded(false, err, [&] {
        return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM Project WHERE ProjectName = ? AND ProjectID <> ?",
                                  name, id) > 0;
    });
}
