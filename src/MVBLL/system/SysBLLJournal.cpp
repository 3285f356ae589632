// The change journal that synchronisation reads (OperateData): one row per changed
// record, merged with the record's earlier row until the next synchronisation.
#include <MVBLL/Bound.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>

namespace {

// "IsUseDataSync" of SysSetting; "0" when there is no row.
bool JournalOn(CppSQLite3DB& db)
{
    CppSQLite3Query q =
        mvbll::BoundQuery(db, u"SELECT SettingVal FROM SysSetting WHERE SettingType = ? LIMIT 1", u"IsUseDataSync");
    return !q.eof() && CString(q.getStringField(0)) != u"0";
}

} // namespace

int CSysBLL::AddOperateData(CppSQLite3DB& db, CString table, CString keyColumn, CString keyValue, CString change)
{
    // Locked form: the callers are inside their own error handling.
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    if (!JournalOn(db))
        return 1;

    CppSQLite3Query earlier = mvbll::BoundQuery(
        db, u"SELECT IFNULL(OType, '') FROM OperateData WHERE TName = ? AND CName = ? AND CValue = ? ORDER BY rowid LIMIT 1",
        table, keyColumn, keyValue);
    const bool found = !earlier.eof();
    const CString stored = found ? CString(earlier.getStringField(0)) : CString();
    earlier.finalize();

    const auto insert = [&] {
        mvbll::BoundDML(db, u"INSERT INTO OperateData(TName, CName, CValue, OType) VALUES (?, ?, ?, ?)", table,
                        keyColumn, keyValue, change);
    };
    const auto mark = [&](const char16_t* otype) {
        mvbll::BoundDML(db, u"UPDATE OperateData SET OType = ? WHERE TName = ? AND CName = ? AND CValue = ?", otype,
                        table, keyColumn, keyValue);
    };

    if (found && stored == change)
        return 1;  // already journalled as this change
    if (!found)
        insert();
    else if (change == u"A" && stored == u"U")
        mark(u"A");
    else if (change == u"U")
        mark(u"A");  // added or deleted since the last synchronisation, then changed: sent as added
    else if (change == u"D")
        mark(u"D");
    else
        insert();  // "A" after "D", or a change of another kind: a row of its own
    return 1;
}
