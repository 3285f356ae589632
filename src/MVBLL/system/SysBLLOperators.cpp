// Operators of the older layout: adding, renaming, disabling and deleting rows of User.
#include <MVBLL/Bound.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include "UnlockedForms.h"

#include <platform/Time.h>

int CSysBLL::AddUser(CppSQLite3DB& db, CString userName, CString password, CString sex, CString tel, CString email)
{
    return mvbll::Absorbed(-1, [&] {
        if (mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM User WHERE UserName = ?", userName) > 0)
            return -2;
        // Kept as sign-in compares it.
        GetSafeString(password);
        return mvbll::BoundDML(db,
                               u"INSERT INTO User(UserName, Password, Sex, Tel, Email, Birthday, Emotion, HeadPic, "
                               u"CreateDate) VALUES (?, ?, ?, ?, ?, '', '', '', ?)",
                               userName, password, sex, tel, email, CTime2CString(CTime::GetCurrentTime()));
    });
}

int CSysBLL::UpdateUserByID(CppSQLite3DB& db, CString userName, int id)
{
    return mvbll::Absorbed(-1, [&] {
        if (mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM User WHERE UserName = ? AND ID <> ?", userName, id) > 0)
            return -2;
        return mvbll::BoundDML(db, u"UPDATE User SET UserName = ?, IsSend = 0 WHERE ID = ?", userName, id);
    });
}

int CSysBLL::DisableUserByID(CppSQLite3DB& db, int id, int flag)
{
    // IsSend 0 so that synchronisation carries the change, as every other write of the row does.
    return mvbll::Absorbed(
        -1, [&] { return mvbll::BoundDML(db, u"UPDATE User SET IsDisable = ?, IsSend = 0 WHERE ID = ?", flag, id); });
}

int CSysBLL::DeleteUserByID(CppSQLite3DB& db, int id)
{
    return mvbll::Absorbed(-1, [&] {
        mvbll::CSavepoint unit(db, u"DeleteUserByID");
        const int deleted = mvbll::BoundDML(db, u"DELETE FROM User WHERE ID = ?", id);
        // A queue record without a deleted row would make the other side delete nothing, or another row later.
        if (deleted > 0)
            mvbll::QueueDeletion(db, mvbll::QueueTable::User, id);
        unit.Commit();
        return deleted;
    });
}

CString CSysBLL::GetUserNameByID(CppSQLite3DB& db, int id)
{
    return mvbll::Absorbed(CString(), [&] {
        return mvbll::BoundScalarText(db, u"SELECT UserName FROM User WHERE ID = ?", id);
    });
}

int CSysBLL::GetUserIDByName(CppSQLite3DB& db, CString userName)
{
    return static_cast<int>(
        mvbll::BoundScalar(db, 0, u"SELECT ID FROM User WHERE UserName = ? ORDER BY ID LIMIT 1", userName));
}

int CSysBLL::UpdateAdminUserTel(CppSQLite3DB& db, CString tel)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    return mvbll::Absorbed(-1, [&] { return mvbll::BoundDML(db, u"UPDATE User SET Tel = ?, IsSend = 0 WHERE IsAdmin = 1", tel); });
}
