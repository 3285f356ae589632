// The one-row system information table: any column by name, the industry row
// and the download flag of the industry's product library.
#include <MVBLL/SysBLL.h>

#include <MVBLL/Bound.h>
#include <MVBLL/Guarded.h>

#include <platform/CppSQLite3.h>

namespace {

// The column of SystemInfo as the table spells it, or empty when it has none of the name.
CString SystemInfoColumn(CppSQLite3DB& db, const CString& name)
{
    CppSQLite3Query columns = db.execQuery(u"PRAGMA table_info(SystemInfo)");
    for (; !columns.eof(); columns.nextRow()) {
        const CString column = columns.getStringField(u"name");
        if (column.CompareNoCase(name) == 0)
            return column;
    }
    return CString();
}

} // namespace

CString CSysBLL::GetSystemInfo(CppSQLite3DB& db, CString column)
{
    auto logText = [](const CppSQLite3Exception& e) { return u"GetSystemInfo Error:" + CString(e.errorMessage()); };
    return GuardedCall(logText, CString(), [&] {
        CppSQLite3Query info = db.execQuery(u"select * from SystemInfo ");
        // An unknown name is the wrapper's error, also without a row.
        const int index = info.fieldIndex(column);
        if (index < 0)
            throw CppSQLite3Exception(CPPSQLITE_ERROR, u"no such column: " + column);
        return info.eof() ? CString() : CString(info.getStringField(index));
    });
}

int CSysBLL::SaveSystemInfo(CppSQLite3DB& db, CString column, CString value)
{
    auto logText = [](const CppSQLite3Exception& e) { return u"SaveSystemInfo Error:" + CString(e.errorMessage()); };
    return GuardedCall(logText, -1, [&] {
        GetSafeString(column);
        GetSafeString(value);
        if (column.IsEmpty())
            return 0;
        // Only a column of the table enters the statement, quoted as the table names it.
        const CString known = SystemInfoColumn(db, column);
        if (known.IsEmpty())
            throw CppSQLite3Exception(CPPSQLITE_ERROR, u"no such column: " + column);
        mvbll::BoundDML(db, (u"UPDATE SystemInfo SET IsSend = 0, \"" + known + u"\" = ?").GetString(), value);
        return 1;
    });
}

CppSQLite3Query CSysBLL::GetSysIndustry(CppSQLite3DB& db)
{
    return db.execQuery(u"select * from SystemInfo");
}

int CSysBLL::UpdateSysDownLaodFlag(CppSQLite3DB& db, CString flag)
{
    return mvbll::BoundDML(db, u"UPDATE SystemInfo SET Field1 = ?", flag);
}
