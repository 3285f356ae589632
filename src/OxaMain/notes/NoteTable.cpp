// The memo table through the main window's text road.
#include "notes/NoteTable.h"

#include "notes/NoteRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"

#include <MVBLL/SysBLL.h>

namespace notes {

namespace {

// Used when a save fails without a message from the service, or when an exception ends it.
constexpr const char16_t* kSaveFailed = u"备忘录保存失败，请稍后再试！";

// One statement on the text road: TRUE when the service accepted it.
BOOL Run(const char* cmd, const CString& strSql, CString& strReply, CString& strError)
{
    // Without a main window there is no session to send on. Both output strings stay as they were,
    // so a caller that needs a message must supply its own, as SaveNote does.
    if (g_pMainDlg == nullptr)
        return FALSE;
    return g_pMainDlg->ExecJsonText(host::SqlRequestText(cmd, g_pMainDlg->GetSid(), strSql), strReply, strError);
}

// A query's reply text, empty when it failed.
CString Query(const CString& strSql)
{
    CString strReply;
    CString strError;
    // The error text is dropped. Since NotesFromReply turns an empty text into no memos, a failed
    // query looks the same there as one that found nothing.
    return Run("sele_sql", strSql, strReply, strError) ? strReply : CString();
}

CString Now()
{
    return CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M");
}

CString InsertStatement(const CAcctiveNoteInfo& n)
{
    CString sql;
    // ActiveNoteID is not in the column list, so the record's own ID is not written. The text
    // values have a bare %s because SqlQuoted supplies the quotes, and its temporaries live until
    // the Format call is over, which keeps their GetString pointers valid.
    sql.Format(u"insert into x_ActiveNotes(ActiveNoteTime, ActiveContent, ActiveNoteType, IsActive, IsLost, IsCancel, "
               u"WeekDay, Aheadtime, Frequency, IsRead, UserName, CreateDate) values(%s, %s, %d, %d, %d, %d, %d, %d, "
               u"%d, %d, %s, %s)",
               SqlQuoted(n.ActiveNoteTime).GetString(), SqlQuoted(n.ActiveContent).GetString(), n.ActiveNoteType,
               n.IsActive, n.IsLost, n.IsCancel, n.WeekDay, n.Aheadtime, n.Frequency, n.IsRead,
               SqlQuoted(n.UserName).GetString(), SqlQuoted(Now()).GetString());
    return sql;
}

CString UpdateStatement(const CAcctiveNoteInfo& n)
{
    CString sql;
    // Writes 0 to IsLost, IsCancel and IsRead whatever the record holds, so an edited memo can
    // come due again. CreateDate is also set to the present, so after an edit it tells the time of
    // the last save.
    sql.Format(u"update x_ActiveNotes set ActiveNoteTime = %s, ActiveContent = %s, ActiveNoteType = %d, IsActive = %d, "
               u"IsLost = 0, IsCancel = 0, WeekDay = %d, Aheadtime = %d, Frequency = %d, IsRead = 0, UserName = %s, "
               u"CreateDate = %s where ActiveNoteID = %d",
               SqlQuoted(n.ActiveNoteTime).GetString(), SqlQuoted(n.ActiveContent).GetString(), n.ActiveNoteType,
               n.IsActive, n.WeekDay, n.Aheadtime, n.Frequency, SqlQuoted(n.UserName).GetString(),
               SqlQuoted(Now()).GetString(), n.ActiveNoteID);
    return sql;
}

// The user's memos whose time falls in the same period as the time text.
CString PeriodQuery(const char16_t* format, const CString& strTime, const CString& strUserName)
{
    CString sql;
    // The strftime pattern is passed as an argument, so its percent signs are not taken for
    // Format's own. Both sides are cut alike: with "%Y-%m", 2024-05-16 and 2024-05-30 both become
    // "2024-05" and match. A time strftime cannot read gives NULL, which matches no row.
    sql.Format(u"select * from x_ActiveNotes where strftime('%s', [ActiveNoteTime]) = strftime('%s', %s) and "
               u"UserName = %s order by ActiveNoteTime",
               format, format, SqlQuoted(strTime).GetString(), SqlQuoted(strUserName).GetString());
    return Query(sql);
}

} // namespace

// Sends two requests in turn, a count by ID and then the insert or update that the count chooses.
int SaveNote(const CAcctiveNoteInfo& note, CString& strError)
{
    try {
        CString sql;
        sql.Format(u"select count(*) from x_ActiveNotes where ActiveNoteID =%d", note.ActiveNoteID);
        CString strReply;
        // A count that did not come back is no count of 0: an existing memo would be inserted twice.
        const BOOL bCounted = Run("sele_sql", sql, strReply, strError);
        const Json::Value reply = bCounted ? CUtils::ParseJsonData(strReply) : Json::Value();
        // One test covers two failures: a count request that failed leaves a null value, and a
        // reply that is no JSON object is refused as well.
        if (!reply.isObject()) {
            if (strError.IsEmpty())
                strError = kSaveFailed;
            return -1;
        }
        const Json::Value& rows = ReplyRows(reply);
        // The count is the first cell of the last row; a reply without rows counts as 0 and leads
        // to an insert.
        const int count = rows.empty() ? 0 : JsonInt(RowCell(rows[rows.size() - 1], 0));
        const CString statement = count > 0 ? UpdateStatement(note) : InsertStatement(note);
        // Emptied so that a message left by the count is not shown as the reason for a failed
        // write.
        strError.Empty();
        if (Run("exec_sql", statement, strReply, strError))
            return 0;
        if (strError.IsEmpty())
            strError = kSaveFailed;
    } catch (...) {
        // A failure on the way is no save: the editor stays open with what was typed.
        strError = kSaveFailed;
    }
    return -1;
}

CString QueryNoteById(int nId)
{
    CString sql;
    sql.Format(u"select * from x_ActiveNotes where ActiveNoteID = %d;", nId);
    return Query(sql);
}

CString QueryDayNotes(const CString& strTime, const CString& strUserName)
{
    // Day and month queries also return read and switched-off memos, unlike QueryDueNotes.
    return PeriodQuery(u"%Y-%m-%d", strTime, strUserName);
}

CString QueryMonthNotes(const CString& strTime, const CString& strUserName)
{
    return PeriodQuery(u"%Y-%m", strTime, strUserName);
}

CString QueryDueNotes(const CString& strUserName, const CTime& tm)
{
    CString sql;
    // Times are compared as text, which works because they are zero-padded with the year first:
    // "2024-05-16 23:59" is below "2024-05-17 00:00". There is no lower bound, so unread memos of
    // earlier days stay in the list.
    sql.Format(u"select * from x_ActiveNotes where UserName = %s and ActiveNoteTime < %s and IsRead = 0 and "
               u"IsCancel = 0 order by ActiveNoteTime",
               SqlQuoted(strUserName).GetString(), SqlQuoted(DueBound(tm)).GetString());
    return Query(sql);
}

int ToggleCancel(int nId)
{
    CString sql;
    sql.Format(u"select IsCancel from x_ActiveNotes where ActiveNoteID = %d;", nId);
    CString strReply;
    CString strError;
    if (!Run("sele_sql", sql, strReply, strError))
        return -1;
    const Json::Value reply = CUtils::ParseJsonData(strReply);
    // A reply that cannot be read is a failure, whereas a readable one without rows skips the loop
    // and ends in 0.
    if (!reply.isObject())
        return -1;
    for (const Json::Value& row : ReplyRows(reply)) {
        CString update;
        // Any value other than 0 counts as switched off and goes back to 0.
        update.Format(u"update  x_ActiveNotes set [IsCancel] =%d where ActiveNoteID = %d;",
                      JsonInt(RowCell(row, 0)) == 0 ? 1 : 0, nId);
        // strReply is overwritten here; the loop is not disturbed, because its rows come from the
        // parsed reply.
        if (!Run("exec_sql", update, strReply, strError))
            return -1;
    }
    return 0;
}

BOOL DeleteNote(int nId)
{
    CString sql;
    sql.Format(u"delete from x_activenotes where ActiveNoteID=%d", nId);
    Json::Value reply;
    // Goes through CMVGetJsonData, not Run. The reply is required by the call and not used
    // afterwards.
    return CMVGetJsonData().ExecSql(sql, reply);
}

int MarkNoteRead(int nId)
{
    // The answer's 0 (no such memo) is nothing to do.
    const int result = CMVGetJsonData().AnswerMemoReminder(nId, 1);
    // 0 is reported as 1, so callers see no difference between a memo already gone and one just
    // read; other results pass unchanged.
    return result == 0 ? 1 : result;
}

int MarkDueNotesRead(const CTime& tm, const CString& strUserName)
{
    if (g_pMainDlg == nullptr)
        return 0;
    CStringArray due;
    // Nothing due and a negative load result both end here with 0, before any memo is answered.
    if (g_pMainDlg->LoadNoteReminders(strUserName, tm, due) <= 0)
        return 0;
    const int result = CMVGetJsonData().AnswerDueMemoReminders(due, 1);
    // Past this point a 0 becomes 1, so a 0 from this function means that no reminders were handed
    // on for answering.
    return result == 0 ? 1 : result;
}

} // namespace notes
