// Operators' rights row by row (UserResource): the check by entry name, grant all,
// revoke all, single grants and revokes, the rows held.
#include <MVBLL/Bound.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include "RightStatements.h"
#include "UnlockedForms.h"

namespace {

void RevokeAll(CppSQLite3DB& db, const CString& userKey)
{
    mvbll::BoundDML(db, u"DELETE FROM UserResource WHERE UserName = ?", userKey);
}

} // namespace

int CSysBLL::HasPrivilege(CppSQLite3DB& db, CString userKey, CString resName, CString parentResName)
{
    return mvbll::Absorbed(
        0,
        [&] {
            CppSQLite3Query entry = mvbll::BoundQuery(
                db,
                u"SELECT ResCode FROM Resource WHERE ResName = ? AND ParentResCode = "
                u"(SELECT ResCode FROM Resource WHERE ResName = ? ORDER BY ID LIMIT 1) ORDER BY ID LIMIT 1",
                resName, parentResName);
            // An entry the tree does not know is not guarded.
            if (entry.eof())
                return 1;
            const CString code = entry.getStringField(0);
            entry.finalize();
            return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM UserResource WHERE UserName = ? AND ResCode = ?",
                                      userKey, code) > 0
                       ? 1
                       : 0;
        },
        u"HasPrivilege()执行语句异常！");
}

int CSysBLL::SetUserAllResc(CppSQLite3DB& db, CString userKey)
{
    // One unit: a failure part way leaves the operator's rights as they were.
    return mvbll::Absorbed(
        -1,
        [&] {
            mvbll::CSavepoint unit(db, u"SetUserAllResc");
            RevokeAll(db, userKey);
            mvbll::BoundDML(db, u"INSERT INTO UserResource(UserName, ResCode) SELECT ?, ResCode FROM Resource",
                            userKey);
            unit.Commit();
            return 1;
        },
        u"SetUserAllResc error");
}

int CSysBLL::DelUserAllResc(CppSQLite3DB& db, CString userKey)
{
    return mvbll::Absorbed(
        -1,
        [&] {
            RevokeAll(db, userKey);
            return 1;
        },
        u"DelUserAllResc() error");
}

int CSysBLL::SetUserResc(CppSQLite3DB& db, CString statement)
{
    // The text is read, never run: only its grants and revokes run, with their values bound.
    const auto changes = mvbll::ReadRightChanges(statement);
    const int result = !changes ? -1 : mvbll::Absorbed(-1, [&] {
        mvbll::CSavepoint unit(db, u"SetUserResc");
        for (const mvbll::RightChange& change : *changes) {
            if (change.grant)
                mvbll::BoundDML(db, u"INSERT INTO UserResource(UserName, ResCode) VALUES (?, ?)", change.userKey,
                                change.resCode);
            else
                mvbll::BoundDML(db, u"DELETE FROM UserResource WHERE UserName = ? AND ResCode = ?", change.userKey,
                                change.resCode);
        }
        unit.Commit();
        return 1;
    });
    if (result < 0) {
        CSuperLog::WriteLog(u"SetUserRes error", enLogError, true);
        CSuperLog::WriteLog(statement, enLogError, true);
    }
    return result;
}

CppSQLite3Query CSysBLL::GetUserPriv(CppSQLite3DB& db, CString userKey)
{
    return mvbll::BoundQuery(db, u"SELECT * FROM UserResource WHERE UserName = ?", userKey);
}
