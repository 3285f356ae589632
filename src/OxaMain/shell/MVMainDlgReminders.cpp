// The operator's due memo reminders: the query and the memo timer's check.
#include "shell/MVMainDlg.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/TextRequests.h"
#include "notes/NoteRules.h"

#include <MVBLL/SysBLL.h>
#include <platform/SuperLog.h>

namespace {

// The column positions of x_ActiveNotes as "select *" returns them.
constexpr int kNoteId = 0;
constexpr int kNoteTime = 1;
constexpr int kNoteContent = 2;
// Seconds by which the reminder comes ahead of the memo's time.
constexpr int kNoteAhead = 9;

} // namespace

// Returns the number of memos due at tmNow; a null reply or an exception gives 0 with an empty
// list.
int CMVMainDlg::LoadNoteReminders(CString strUserName, CTime tmNow, CStringArray& arrEntries)
{
    arrEntries.RemoveAll();
    try {
        CSysBLL bll;
        // Only memos before the next midnight are fetched; the date alone counts.
        CString strSql;
        strSql.Format(u"select * from x_ActiveNotes where UserName = %s AND [ActiveNoteTime] < %s AND IsActive=1 "
                      u"AND IsRead=0 AND IsCancel=0 order by ActiveNoteTime",
                      SqlQuoted(strUserName).GetString(), SqlQuoted(notes::DueBound(tmNow)).GetString());
        CString strReply;
        CString strError;
        ExecJsonText(host::SqlRequestText("sele_sql", GetSid(), strSql), strReply, strError);
        const Json::Value reply = CUtils::ParseJsonData(strReply);
        if (reply.isNull())
            return 0;
        const CString strMoment = tmNow.Format(u"%Y-%m-%d %H:%M");
        int count = 0;
        for (const Json::Value& row : ReplyRows(reply)) {
            // The stored time carries seconds; the long-time reading wants "YYYY-MM-DD HH:MM".
            const CTime tmNote = bll.CString2LongCTime(JsonText(RowCell(row, kNoteTime)).Left(16));
            // A memo for 10:00 with 900 seconds ahead falls due at 09:45: at 09:44 it is skipped,
            // from 09:45 on it is taken.
            const CTime tmDue = tmNote - CTimeSpan(0, 0, JsonInt(RowCell(row, kNoteAhead)), 0);
            if (tmNow.GetTime() < tmDue.GetTime())
                continue;
            // The last part is the moment of this check, the same for every entry, not the memo's
            // own time.
            arrEntries.Add(JsonText(RowCell(row, kNoteId)) + u"~" + JsonText(RowCell(row, kNoteContent)) + u"~" +
                           strMoment);
            ++count;
        }
        return count;
    } catch (...) {
        // Drops the entries gathered before the exception, so a result of 0 never comes with a
        // partly filled list.
        arrEntries.RemoveAll();
    }
    return 0;
}

// Runs on the memo timer's worker. While m_bUnreadBusy is set the tick does nothing here and the
// earlier list stays.
void CMVMainDlg::CheckMemoReminders(CString strUserName)
{
    if (m_bUnreadBusy.load())
        return;
    try {
        CStringArray arrDue;
        if (LoadNoteReminders(strUserName, CTime::GetCurrentTime(), arrDue) <= 0) {
            m_arrNoteReminders.RemoveAll();
            return;
        }
        // Stored before the message goes out, so the list is there when the window handles it;
        // posting keeps the worker from waiting on the window.
        m_arrNoteReminders.Copy(arrDue);
        if (GetSafeHwnd() != nullptr)
            PostMessage(WM_MEMO_REMINDERS_DUE, 0, 0);
    } catch (...) {
        CSuperLog::WriteLog(u"线程读取备忘录定时提醒信息发生异常！", enLogError);
    }
}
