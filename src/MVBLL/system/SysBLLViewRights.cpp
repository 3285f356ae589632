// The right checks of the print data and the screens, the rights document kept
// whole per operator (UserResourceNew), and whether an operator made bills.
#include <MVBLL/Bound.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include "UnlockedForms.h"

#include <platform/CRuntime.h>

CString CSysBLL::GetXmlFromDataBase(CppSQLite3DB& db, CString userKey)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    return mvbll::Absorbed(CString(), [&] {
        return mvbll::BoundScalarText(db, u"SELECT ResCode FROM UserResourceNew WHERE UserName = ? LIMIT 1", userKey);
    });
}

int CSysBLL::InsertXmlToDataBase(CppSQLite3DB& db, CString document, CString userKey)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    // One unit: a failed insert keeps the operator's earlier document.
    return mvbll::Absorbed(0, [&] {
        mvbll::CSavepoint unit(db, u"InsertXmlToDataBase");
        mvbll::BoundDML(db, u"DELETE FROM UserResourceNew WHERE UserName = ?", userKey);
        mvbll::BoundDML(db, u"INSERT INTO UserResourceNew(UserName, ResCode) VALUES (?, ?)", userKey, document);
        unit.Commit();
        return 1;
    });
}

int CSysBLL::CheckUserResource(CppSQLite3DB& db, CString resCode, int userId)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    constexpr const char16_t* kFailed = u"获取权限失败!";
    try {
        // The operator signed in to the file, when it names one, stands for the id given.
        CString signedIn;
        CppSQLite3Query setting =
            db.execQuery(u"SELECT SettingVal FROM SysSetting WHERE SettingType = 'CurLoginUserID' LIMIT 1");
        if (!setting.eof()) {
            signedIn = setting.getStringField(0);
            userId = _wtoi(signedIn);
        }
        setting.finalize();
        if (userId == 1)
            return 1;
        CString key = signedIn;
        if (userId != 0)
            key.Format(u"%d", userId);
        return static_cast<int>(mvbll::BoundScalar(
            db, 0, u"SELECT COUNT(*) FROM UserResource WHERE UserName = ? AND ResCode = ?", key, resCode));
    } catch (const CppSQLite3Exception& e) {
        CSuperLog::WriteLog(kFailed, enLogError, true);
        CSuperLog::WriteLog(e.errorMessage(), enLogError, true);
    } catch (...) {
        CSuperLog::WriteLog(kFailed, enLogError, true);
    }
    return 0;
}

int CSysBLL::UserIsUsed(CppSQLite3DB& db, CString userName)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    return mvbll::Absorbed(0, [&] {
        return static_cast<int>(mvbll::BoundScalar(db, 0,
                                                   u"SELECT EXISTS (SELECT 1 FROM PurBills WHERE UserName = ?) OR "
                                                   u"EXISTS (SELECT 1 FROM SaleBills WHERE UserName = ?)",
                                                   userName, userName));
    });
}

int CSysBLL::IsHaveViewRes(CppSQLite3DB& db, int resId)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    // The entries below the bill branches carry a view right.
    return mvbll::Absorbed(0, [&] {
        return static_cast<int>(mvbll::BoundScalar(
            db, 0,
            u"SELECT COUNT(*) FROM Resource WHERE ID = ? AND "
            u"ParentResCode IN ('0300', '0400', '2200', '2300', '2700') LIMIT 1",
            resId)) > 0
                   ? 1
                   : 0;
    });
}
