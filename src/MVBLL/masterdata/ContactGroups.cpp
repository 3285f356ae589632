// The address book's groups: Project records of types 4 to 6, their members
// the Companies rows whose ContactGroup holds the group's name.
#include <MVBLL/BaseBLLGuard.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/LikeText.h>
#include <MVBLL/Savepoint.h>

#include "ContactSteps.h"

#include <utility>
#include <vector>

using namespace mvbll::contacts;

namespace {

// Keeps each statement built with it on group records, so a same-named Project record of another
// type is neither read nor changed. The condition is appended after AND: one containing OR needs
// its own brackets, or it would reach beyond the groups.
CString Where(const char16_t* condition) { return CString(u" WHERE ") + kGroupRecord + u" AND " + condition; }

} // namespace

// Returns 0 when added, 1 when the name is already there and -1 on failure. AddContact and
// UpdateContactByID call it just to make sure the group exists, so they treat only a negative
// answer as an error; keep "already there" positive.
int CCustomerBLL::AddContactsGroup(CppSQLite3DB& db, CString groupName)
{
    Statements st(db);
    return ContactCall(u"AddContactsGroup", -1, st, [&] {
        // The name is looked up among all three group types, although a new group is stored as
        // type 6.
        const CString taken = u"SELECT COUNT(*) FROM Project" + Where(u"ProjectName = ?");
        if (st.Scalar(0, taken.GetString(), groupName) > 0)
            return 1;
        CSysBLL sys;
        // Read once so that CreateDate and LastUpdateDate of the new record are equal.
        const CString now = sys.GetTimeNowLong();
        st.Dml(u"INSERT INTO Project(ProjectName, ProjectType, AccountType, SearchCode, IsDisable, IsDelete, "
               u"IsSystem, SyncState, UserID, UserName, CreateDate, LastUpdateDate) "
               u"VALUES (?, 6, '', ?, 0, 0, 0, 0, '', '', ?, ?)",
               groupName, mvbll::SearchCodeOf(sys, groupName), now, now);
        return 0;
    });
}

// Returns 0 when renamed, 1 when the new name is taken and -1 on failure. An old name without a
// record is no error and also gives 0.
int CCustomerBLL::UpdateContactsGroup(CppSQLite3DB& db, CString oldName, CString newName)
{
    Statements st(db);
    return ContactCall(u"UpdateContactsGroup", -1, st, [&] {
        // "Like" the new name: LIKE's case rule for Latin letters, its wildcards literal.
        const CString taken = u"SELECT COUNT(*) FROM Project" + Where(u"ProjectName LIKE ? ESCAPE '\\'");
        // The group's own record is not left out of the count, so changing "abc" to "ABC" answers
        // 1, as does renaming a group to the name it has.
        if (st.Scalar(0, taken.GetString(), mvbll::LikeLiteral(newName)) > 0)
            return 1;
        // The records and their members move together or not at all.
        mvbll::CSavepoint unit(db, u"UpdateContactsGroup");
        const CString rename = u"UPDATE Project SET ProjectName = ?, IsSend = 0" + Where(u"ProjectName = ?");
        st.Dml(rename.GetString(), newName, oldName);
        // Members refer to their group by name, not by id; without this step they would be left
        // under a name that no group has.
        st.Dml(u"UPDATE Companies SET ContactGroup = ?, IsSend = 0 WHERE ContactGroup = ?", newName, oldName);
        unit.Commit();
        return 0;
    });
}

// Removes only the group's records. The Companies rows are not touched and keep the name in
// ContactGroup; DeletGroupandContacts is the one that removes the members too. Returns 0 also when
// nothing matched.
int CCustomerBLL::DeleteContactsGroup(CppSQLite3DB& db, CString groupName)
{
    Statements st(db);
    return ContactCall(u"DeleteContactsGroup", -1, st, [&] {
        const CString remove = u"DELETE FROM Project" + Where(u"ProjectName = ?");
        st.Dml(remove.GetString(), groupName);
        return 0;
    });
}

// Returns 0 when group and members are gone, -2 when a member may not be deleted and -1 on
// failure. All checks run before the first change, so -2 leaves the data as it was.
int CCustomerBLL::DeletGroupandContacts(CppSQLite3DB& db, CString groupName)
{
    Statements st(db);
    return ContactCall(u"DeletGroupandContacts", -1, st, [&] {
        // Every member must be deletable, else nothing goes.
        std::vector<std::pair<int, int>> members; // kind, id
        // The members are collected first, so the query is finished before the checks use the
        // database.
        for (CppSQLite3Query q = st.Query(u"SELECT CompanyType, CompanyID FROM Companies WHERE ContactGroup = ? "
                                          u"ORDER BY CompanyID",
                                          groupName);
             !q.eof(); q.nextRow())
            members.emplace_back(q.getIntField(0), q.getIntField(1));
        CSysBLL sys;
        for (const auto& [type, id] : members) {
            CString tip;
            st.Calling(u"CSysBLL::GetTipsMsgByCompanies");
            // Any answer but 1 counts as a refusal. The tip is dropped, so the caller learns that
            // a member blocks the deletion but not which one.
            if (sys.GetTipsMsgByCompanies(db, type, id, tip) != 1)
                return -2;
        }

        mvbll::CSavepoint unit(db, u"DeletGroupandContacts");
        // The records queued are the ones deleted.
        const CString keys = u"SELECT ProjectID FROM Project" + Where(u"ProjectName = ?");
        st.Calling(u"UpLoadList");
        // Must run before the DELETE: the key query finds the ids in the rows themselves and would
        // return none afterwards. The same holds for the members below.
        mvbll::QueueDeletionsOf(db, mvbll::QueueTable::Project, keys.GetString(), groupName);
        const CString remove = u"DELETE FROM Project" + Where(u"ProjectName = ?");
        st.Dml(remove.GetString(), groupName);
        st.Calling(u"UpLoadList");
        mvbll::QueueDeletionsOf(db, mvbll::QueueTable::Companies,
                                u"SELECT CompanyID FROM Companies WHERE ContactGroup = ?", groupName);
        st.Dml(u"DELETE FROM Companies WHERE ContactGroup = ?", groupName);
        unit.Commit();
        return 0;
    });
}

// Returns 1 for in use, 0 for not and -1 on failure, so don't test the result as a plain truth
// value. System, disabled and deleted entries don't count, nor does one with NULL in any of the
// three flags.
int CCustomerBLL::IsUseGroup(CppSQLite3DB& db, CString groupName)
{
    Statements st(db);
    return ContactCall(u"IsUseGroup", -1, st, [&] {
        // An empty name asks whether any ordinary entry is in use, grouped or not.
        return st.Scalar(0,
                         u"SELECT COUNT(*) FROM Companies WHERE IsSystem = 0 AND IsDisable = 0 AND IsDelete = 0 "
                         u"AND (?1 = '' OR ContactGroup = ?1)",
                         groupName) > 0
                   ? 1
                   : 0;
    });
}

// Matches the exact name and returns every group record that bears it, of all three types;
// GetContactGroup is the keyword search.
CppSQLite3Query CCustomerBLL::GetContactsGroup(CppSQLite3DB& db, CString groupName)
{
    Statements st(db);
    return ContactCall(u"GetContactsGroup", CppSQLite3Query(), st, [&] {
        const CString sql = u"SELECT * FROM Project" + Where(u"ProjectName = ?") + u" ORDER BY ProjectID";
        return st.Query(sql.GetString(), groupName);
    });
}

// Lists groups whose name contains the keyword, or all of them when it is empty. With allTypes 0
// only type 6 is listed.
CppSQLite3Query CCustomerBLL::GetContactGroup(CppSQLite3DB& db, CString keyword, int allTypes)
{
    Statements st(db);
    return ContactCall(u"GetContactGroup", CppSQLite3Query(), st, [&] {
        // One row per kind and name: the first record of each.
        const CString kinds = allTypes ? CString(kGroupRecord) : CString(u"ProjectType = 6");
        // The inner SELECT picks the lowest id per type and name: of records 5 and 9, both type 6
        // and named "A", only 5 is listed, while a type 4 record named "A" gets a row of its own.
        const CString sql = u"SELECT * FROM Project WHERE ProjectID IN (SELECT MIN(ProjectID) FROM Project WHERE " +
                            kinds +
                            u" AND (?1 = '' OR ProjectName LIKE ?2 ESCAPE '\\') GROUP BY ProjectType, ProjectName) "
                            u"ORDER BY ProjectType, ProjectName";
        return st.Query(sql.GetString(), keyword, mvbll::LikeContains(keyword));
    });
}
