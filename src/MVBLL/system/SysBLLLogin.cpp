// Sign-in of the older layout's operators, their names and passwords, enabling
// and deleting them by name. Passwords stay in the form the earlier editions
// stored (their files and the conversion read them): they are only ever bound
// and compared, never logged or shown.
#include <MVBLL/Bound.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include "UnlockedForms.h"

#include <platform/Collections.h>

#include <vector>

namespace {

bool HasColumn(const CppSQLite3Query& q, const char16_t* name)
{
    for (int i = 0; i < q.numFields(); ++i)
        if (CString(q.fieldName(i)) == name)
            return true;
    return false;
}

// Both texts cleaned as the earlier editions stored them; whether a name is left.
bool CleanedName(CString& userName, CString& other)
{
    CSysBLL::GetSafeString(userName);
    CSysBLL::GetSafeString(other);
    return !userName.IsEmpty();
}

// The first row of the operators of that name.
CppSQLite3Query FirstNamed(CppSQLite3DB& db, const CString& userName)
{
    return mvbll::BoundQuery(db, u"SELECT * FROM User WHERE UserName = ? ORDER BY ID LIMIT 1", userName);
}

} // namespace

CppSQLite3Query CSysBLL::GetLocalUsers(CppSQLite3DB& db, int all)
{
    return mvbll::Reported(CppSQLite3Query(), [&] {
        return db.execQuery(all != 0 ? u"SELECT * FROM User ORDER BY ID"
                                     : u"SELECT * FROM User WHERE IsDisable = 0 ORDER BY ID");
    });
}

void CSysBLL::GetLocalUsers(CppSQLite3DB& db, CStringArray& entries)
{
    entries.RemoveAll();
    CppSQLite3Query q = GetLocalUsers(db, 0);
    for (; !q.eof(); q.nextRow()) {
        if (CString(q.getStringField(u"IsDisable")) != u"0")
            continue;
        entries.Add(CString(q.getStringField(u"UserName")) + u";" + q.getStringField(u"Password") + u";" +
                    q.getStringField(u"IsRemPwd"));
    }
}

bool CSysBLL::ValidateLogin(CppSQLite3DB& db, CString userName, CString password, int& userId, bool& isAdmin,
                            int rememberPassword)
{
    if (!CleanedName(userName, password))
        return false;
    bool found = false;
    mvbll::Reported(false, [&] {
        CppSQLite3Query q = mvbll::BoundQuery(
            db, u"SELECT * FROM User WHERE UserName = ? AND Password = ? AND IsDisable = 0 ORDER BY ID", userName,
            password);
        if (!q.eof()) {
            userId = q.getIntField(u"ID", 0);
            if (HasColumn(q, u"IsAdmin")) {
                isAdmin = q.getIntField(u"IsAdmin", 0) == 1;
            } else {
                // A file of an earlier layout: the operator signs in, but is not taken for an administrator.
                CSuperLog::WriteLog(u"ValidateLogin(): q.getIntField(L'IsAdmin',0)异常. ", enLogError, true);
                isAdmin = false;
            }
            found = true;
        }
        q.finalize();
        return true;
    });
    if (found)
        mvbll::BoundDML(db,
                        u"UPDATE User SET IsSend = 0, IsRemPwd = ? WHERE UserName = ? AND Password = ? AND IsDisable = 0",
                        rememberPassword, userName, password);
    return found;
}

bool CSysBLL::ValidateLogin2(CppSQLite3DB& db, CString userName, CString password)
{
    if (!CleanedName(userName, password))
        return false;
    // Exactly one operator: a name stored twice with one password is ambiguous.
    return mvbll::Reported(false, [&] {
        return mvbll::BoundScalar(db, 0,
                                  u"SELECT COUNT(1) FROM User WHERE UserName = ? AND Password = ? AND IsDisable = 0",
                                  userName, password) == 1;
    });
}

bool CSysBLL::ChangeUsername(CppSQLite3DB& db, CString oldName, CString newName)
{
    if (!CleanedName(oldName, newName) || newName.IsEmpty())
        return false;
    return mvbll::Absorbed(false, [&] {
        // Another operator's name would make sign-in ambiguous.
        if (newName != oldName &&
            mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM User WHERE UserName = ?", newName) > 0)
            return false;
        mvbll::BoundDML(db, u"UPDATE User SET IsSend = 0, UserName = ? WHERE UserName = ?", newName, oldName);
        return true;
    });
}

bool CSysBLL::ChangePassword(CppSQLite3DB& db, CString userName, CString password)
{
    if (!CleanedName(userName, password))
        return false;
    return mvbll::Absorbed(false, [&] {
        mvbll::BoundDML(db, u"UPDATE User SET IsSend = 0, Password = ? WHERE UserName = ?", password, userName);
        return true;
    });
}

bool CSysBLL::IsPwdEmpty(CppSQLite3DB& db, CString userName)
{
    CppSQLite3Query q = FirstNamed(db, userName);
    return q.eof() || CString(q.getStringField(u"Password")).IsEmpty();
}

bool CSysBLL::EnableUserItem(CppSQLite3DB& db, CString userName, bool enable)
{
    return mvbll::BoundDML(db, u"UPDATE User SET IsSend = 0, IsDisable = ? WHERE UserName = ?",
                           enable ? u"0" : u"1", userName) > 0;
}

bool CSysBLL::IsEnableUserItem(CppSQLite3DB& db, CString userName)
{
    // An operator the table does not hold is not enabled.
    CppSQLite3Query q = FirstNamed(db, userName);
    return !q.eof() && CString(q.getStringField(u"IsDisable")) != u"1";
}

bool CSysBLL::DeleteUserItem(CppSQLite3DB& db, CString userName)
{
    mvbll::CSavepoint unit(db, u"DeleteUserItem");
    std::vector<long long> ids;
    for (CppSQLite3Query q = mvbll::BoundQuery(db, u"SELECT ID FROM User WHERE UserName = ? ORDER BY ID", userName);
         !q.eof(); q.nextRow())
        ids.push_back(q.getIntField(0));
    const int deleted = mvbll::BoundDML(db, u"DELETE FROM User WHERE UserName = ?", userName);
    // Each row that went is queued, and nothing when none went.
    if (deleted > 0)
        mvbll::QueueDeletions(db, mvbll::QueueTable::User, ids);
    unit.Commit();
    return deleted > 0;
}
