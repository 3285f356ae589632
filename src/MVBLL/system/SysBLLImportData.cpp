// The imported product library of an industry and the net-product flag of SystemInfo.
#include <MVBLL/Bound.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

int CSysBLL::DeleteImportData(CppSQLite3DB& db, CString industry)
{
    CStringArray types;
    {
        CppSQLite3Query q = mvbll::BoundQuery(
            db, u"SELECT TypeName FROM UserSelProdType WHERE Industry = ? AND IsImport = 0", industry);
        for (; !q.eof(); q.nextRow())
            types.Add(q.getStringField(0));
    }
    // All or nothing: products gone without their queued deletions would never leave the online account.
    mvbll::CSavepoint unit(db, u"DeleteImportData");
    int deleted = 0;
    for (int i = 0; i < types.GetSize(); ++i) {
        mvbll::QueueDeletionsOf(db, mvbll::QueueTable::Products,
                                u"SELECT ProductID FROM Products WHERE TypeName = ? AND IsLocal = 0", types[i]);
        deleted = mvbll::BoundDML(db, u"DELETE FROM Products WHERE TypeName = ? AND IsLocal = 0", types[i]);
    }
    unit.Commit();
    return deleted;
}

int CSysBLL::UpdateIsIncludeNetProd(CppSQLite3DB& db, int flag)
{
    return mvbll::BoundDML(db, u"UPDATE SystemInfo SET IsIncludeNet = ?", flag);
}

int CSysBLL::GetIsIncludeNetProd(CppSQLite3DB& db)
{
    return static_cast<int>(mvbll::BoundScalar(db, 0, u"SELECT IsIncludeNet FROM SystemInfo LIMIT 1"));
}
