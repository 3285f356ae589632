// CSysBLLEx: the store reminders that the reminder and notice windows read and mark.
#include <MVBLL/SysBLLEx.h>

#include <MVBLL/Bound.h>
#include <MVBLL/Guarded.h>
#include <MVBLL/Statements.h>

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace {

// The log line of a reminder member: its name, the wrapper's message, the statement.
auto Reported(const char16_t* name, const mvbll::Statements& st)
{
    // The statement text is taken from st when the error is reported, through a reference, so st
    // must outlive the guarded call that uses this lambda.
    return [name, &st](const CppSQLite3Exception& e) { return CString(name) + e.errorMessage() + st.Last(); };
}

// The table's own spelling of a column of StoreRemindResult; empty when the
// table has no such column. Only that spelling goes into the statement.
CString StoreRemindColumn(mvbll::Statements& st, const CString& column)
{
    // A column name cannot be bound as a parameter, so the caller's text is only compared with the
    // table's real names.
    CppSQLite3Query columns = st.Query(u"SELECT name FROM pragma_table_info('StoreRemindResult')");
    for (; !columns.eof(); columns.nextRow()) {
        const CString name(columns.getStringField(0));
        // SQLite ignores the case of column names, so this comparison does too.
        if (name.CompareNoCase(column) == 0)
            return name;
    }
    return CString();
}

// Shared by the integer and text setters. The result is 0 for an unknown column or a database
// error, otherwise 1, even when no reminder has that name.
template <typename Value>
int UpdateStoreRemindField(CppSQLite3DB& db, const char16_t* logName, const CString& column,
                           const CString& remindName, const Value& value, int allRows)
{
    mvbll::Statements st(db);
    return GuardedCall(Reported(logName, st), 0, [&] {
        const CString name = StoreRemindColumn(st, column);
        if (name.IsEmpty()) {
            CSuperLog::WriteLog(CString(logName) + u"no such column: " + column, enLogError, true);
            return 0;
        }
        const CString set = u"UPDATE StoreRemindResult SET \"" + name + u"\" = ?";
        // A nonzero allRows leaves remindName unused and writes the value to the whole table.
        if (allRows)
            st.Dml(set, value);
        else
            st.Dml(set + u" WHERE RemindName = ?", value, remindName);
        return 1;
    });
}

} // namespace

CppSQLite3Query CSysBLLEx::GetStoreRemind(CppSQLite3DB& db, CString)
{
    mvbll::Statements st(db);
    return GuardedCall(Reported(u"CSysBLLEx::GetStoreRemind ", st), CppSQLite3Query(), [&] {
        // The left join keeps a result whose RemindSortID has no StoreRemind row; its
        // RemindDoneType then reads 0 and its RemindDetailDone is null.
        return st.Query(u"SELECT r.RemindName, r.RemindSortID, r.ResultType, r.ResultDoneDateType, r.ResultDoneDate,"
                        u" IFNULL(k.RemindDoneType, 0) AS RemindDoneType, k.RemindDetailDone"
                        u" FROM StoreRemindResult r LEFT JOIN StoreRemind k ON k.RemindSortID = r.RemindSortID"
                        u" WHERE r.IsHavePopup = 0 ORDER BY r.RemindSortID");
    });
}

CppSQLite3Query CSysBLLEx::GetPopMsgList(CppSQLite3DB& db, CString)
{
    mvbll::Statements st(db);
    return GuardedCall(Reported(u"CSysBLLEx::GetPopMsgList ", st), CppSQLite3Query(), [&] {
        // ResultType relaxes one condition each: type 1 is listed even after a click but needs
        // IsPopup = 1, type 2 is listed without IsPopup but needs IsClick = 0. Other types need
        // both, so type 0 with IsClick = 0 and IsPopup = 0 is left out.
        return st.Query(u"SELECT * FROM StoreRemindResult WHERE IsHavePopup = 0"
                        u" AND (IsClick = 0 OR ResultType = 1) AND (IsPopup = 1 OR ResultType = 2)"
                        u" ORDER BY RemindSortID, ID");
    });
}

int CSysBLLEx::UpdateStoreRemindIntField(CppSQLite3DB& db, CString column, CString remindName, int value,
                                         int allRows)
{
    return UpdateStoreRemindField(db, u"CSysBLLEx::UpdateStoreRemindIntField ", column, remindName, value, allRows);
}

int CSysBLLEx::UpdateStoreRemindCStringField(CppSQLite3DB& db, CString column, CString remindName, CString value,
                                             int allRows)
{
    return UpdateStoreRemindField(db, u"CSysBLLEx::UpdateStoreRemindCStringField ", column, remindName, value,
                                  allRows);
}
