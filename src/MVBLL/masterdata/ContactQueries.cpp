// The address book's lists: the selected entries, the entries of a group, the
// whole book by keyword. Keywords match as contained texts, "%" and "_" literally.
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/LikeText.h>

#include "ContactSteps.h"
#include "CustomerSteps.h"

using namespace mvbll::contacts;

namespace {

// Grouped ordinary entries of the group (?1, empty for every group) matching the keyword (?2).
constexpr const char16_t* kInGroup =
    u" FROM Companies WHERE COALESCE(ContactGroup, '') <> '' AND (?1 = '' OR ContactGroup = ?1) AND IsSystem = 0 "
    u"AND (SearchCode LIKE ?2 ESCAPE '\\' OR CompanyName LIKE ?2 ESCAPE '\\' OR Tel LIKE ?2 ESCAPE '\\' OR "
    u"Mobile LIKE ?2 ESCAPE '\\')";

} // namespace

// Reads the marks that UpdateIsSelectByID sets and ClearSelect removes. A marked entry without a
// group is left out.
CppSQLite3Query CCustomerBLL::GetContactsBySelect(CppSQLite3DB& db)
{
    Statements st(db);
    return ContactCall(u"GetContactsBySelect", CppSQLite3Query(), st, [&] {
        return st.Query(u"SELECT * FROM Companies WHERE COALESCE(ContactGroup, '') <> '' AND IsSystem = 0 AND "
                        u"IsSelect = 1 ORDER BY CompanyType, CompanyID");
    });
}

// An empty groupName takes every group, but entries without a group never appear.
CppSQLite3Query CCustomerBLL::GetContactsByGroup(CppSQLite3DB& db, CString groupName, CString keyword, int& count)
{
    Statements st(db);
    return ContactCall(u"GetContactsByGroup", CppSQLite3Query(), st, [&] {
        const CString like = mvbll::LikeContains(keyword);
        // The count and the list share kInGroup and the same two values, so a new condition
        // belongs there; added to just one of them, count and rows would differ.
        const CString counted = CString(u"SELECT COUNT(*)") + kInGroup;
        // Set before the list is read; if this statement fails, count keeps the caller's value.
        count = static_cast<int>(st.Scalar(0, counted.GetString(), groupName, like));
        const CString listed = CString(u"SELECT *") + kInGroup + u" ORDER BY CompanyType, CompanyID";
        return st.Query(listed.GetString(), groupName, like);
    });
}

// Unlike the two lists above, this one includes entries without a group and reports a database
// error through msg.
CppSQLite3Query CCustomerBLL::QueryContactList(CppSQLite3DB& db, CString keyword, CString& msg)
{
    // Works on the keyword in place, so it has to come before the pattern is built from it.
    CSysBLL::GetSafeString(keyword);
    Statements st(db);
    return mvbll::partners::SqlChecked(CppSQLite3Query(), msg, st, [&] {
        // SQLite sorts NULL first, so entries whose ContactGroup is NULL lead the list. CompanyID
        // comes last to give entries with equal group and search code a fixed order.
        return st.Query(u"SELECT * FROM Companies WHERE IsSystem = 0 AND (CompanyName LIKE ?1 ESCAPE '\\' OR "
                        u"Tel LIKE ?1 ESCAPE '\\' OR Mobile LIKE ?1 ESCAPE '\\' OR SearchCode LIKE ?1 ESCAPE '\\') "
                        u"ORDER BY ContactGroup, SearchCode, CompanyID",
                        mvbll::LikeContains(keyword));
    });
}
