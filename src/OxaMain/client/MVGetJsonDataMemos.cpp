// The memo family: answering a memo's reminder (the reminder pop-up's "不再提醒";
// the memo screen's ignore and read).
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

#include <MVBLL/MemoRepeat.h>
#include <MVBLL/SysBLL.h>
#include <platform/CRuntime.h>
#include <platform/SuperLog.h>
#include <platform/Time.h>

#include <json/value.h>

namespace {

// The columns the answer reads, in this order.
constexpr const char16_t* kColumns =
    u"ActiveNoteTime, ActiveContent, ActiveNoteType, IsActive, Aheadtime, Frequency, UserName";

// Logs the service's reason and answers -1.
int Refused(int nId, const Json::Value& reply)
{
    CString strLine;
    strLine.Format(u"AnswerMemoReminder Err:ID%d,%s", nId, JsonText(JsonMember(reply, "errmsg")).GetString());
    CSuperLog::WriteLog(strLine, enLogError);
    return -1;
}

} // namespace

// Reads the memo's row, closes it, and for a repeating memo first adds a row for the next
// occurrence. Answers 1 when the closing request went through, 0 when there is no such row, and -1
// on a refusal, an exception or a next occurrence that can't be worked out. AnswerDueMemoReminders
// relies on only failures being negative.
int CMVGetJsonData::AnswerMemoReminder(int nId, int bRead)
{
    try {
        CString strSql;
        // The cells are read back by position, so the numbers given to RowCell below must follow
        // kColumns: 0 is the time, 5 the frequency, 6 the user name. Inserting a column in the
        // middle shifts them all.
        strSql.Format(u"select %s from x_ActiveNotes where ActiveNoteID = %d", kColumns, nId);
        // A failure is logged, never shown: the operator only dismissed a reminder.
        Json::Value select = NewRequest(u"sele_sql");
        PutText(select, "sql", strSql);
        Json::Value reply;
        if (!SendFlagged(select, reply))
            return Refused(nId, reply);
        const Json::Value& rows = ReplyRows(reply);
        if (rows.empty())
            return 0;
        const Json::Value& row = rows[0];
        const int nFrequency = JsonInt(RowCell(row, 5));
        CString strClose;
        // Frequency 0 is a memo that does not repeat, so one update closes it. Both forms set
        // IsLost; bRead only chooses whether IsCancel (ignored) or IsRead (read) is set beside it.
        if (nFrequency == 0) {
            strClose.Format(!bRead ? u"update x_ActiveNotes set IsLost = 1,IsCancel=1 where ActiveNoteID = %d;"
                                   : u"update x_ActiveNotes set IsLost = 1,IsRead = 1 where ActiveNoteID = %d;",
                            nId);
            Json::Value exec = NewRequest(u"exec_sql");
            PutText(exec, "sql", strClose);
            Json::Value done;
            return SendFlagged(exec, done) ? 1 : Refused(nId, done);
        }
        CSysBLL bll;
        // The stored time may carry seconds; the long-time reading wants "YYYY-MM-DD HH:MM".
        const CTime tmNote = bll.CString2LongCTime(JsonText(RowCell(row, 0)).Left(16));
        CTime tmNext;
        // Without a next time nothing has been written yet, so the memo stays open as it was.
        if (!MemoNextOccurrence(tmNote, nFrequency, tmNext))
            return -1;
        // The next occurrence and the answered one's close travel together.
        CString strInsert;
        // The new row copies content, type, active state, lead time, frequency and user from the
        // answered one. It starts with IsLost, IsCancel and IsRead at 0, so it counts as
        // unanswered, and WeekDay comes from the new time, not the old.
        strInsert.Format(u"insert into x_ActiveNotes(ActiveNoteTime, ActiveContent, ActiveNoteType, IsActive, IsLost, "
                         u"IsCancel, WeekDay, Aheadtime, Frequency, IsRead, UserName, CreateDate) values(%s, %s, %d, "
                         u"%d, 0, 0, %d, %d, %d, 0, %s, %s);",
                         SqlQuoted(bll.LongCTime2CString(tmNext)).GetString(),
                         SqlQuoted(JsonText(RowCell(row, 1))).GetString(), JsonInt(RowCell(row, 2)),
                         JsonInt(RowCell(row, 3)), tmNext.GetDayOfWeek(), JsonInt(RowCell(row, 4)), nFrequency,
                         SqlQuoted(JsonText(RowCell(row, 6))).GetString(),
                         SqlQuoted(bll.LongCTime2CString(CTime::GetCurrentTime())).GetString());
        strClose.Format(u"update x_ActiveNotes set IsLost = 1,IsRead = 1 where ActiveNoteID = %d;", nId);
        Json::Value exec = NewRequest(u"exec_sqls");
        exec["sqls"][0] = ToJsonString(strInsert);
        exec["sqls"][1] = ToJsonString(strClose);
        Json::Value done;
        return SendFlagged(exec, done) ? 1 : Refused(nId, done);
    } catch (...) {
        // Whatever is thrown ends here and falls through to the -1 below, so callers need no
        // handler of their own.
        CString strLine;
        strLine.Format(u"AnswerMemoReminder Err:ID%d", nId);
        CSuperLog::WriteLog(strLine, enLogError);
    }
    return -1;
}

// Answers the entries in list order and stops at the first failure, leaving the later ones
// untouched. The result is that of the last memo tried, and 0 for an empty list.
int CMVGetJsonData::AnswerDueMemoReminders(const CStringArray& arrDue, int bRead)
{
    int nLast = 0;
    for (INT_PTR i = 0; i < arrDue.GetSize(); ++i) {
        const CString& strEntry = arrDue[i];
        const int nTilde = strEntry.Find(u'~');
        // An entry is the id, optionally followed by a tilde and more text: "12~tea" has its tilde
        // at 2, so Left(2) gives "12" and the id 12. Without a tilde the whole entry is read as
        // the number.
        const int nId = _wtoi(nTilde >= 0 ? strEntry.Left(nTilde) : strEntry);
        nLast = AnswerMemoReminder(nId, bRead);
        // A memo that is already gone answers 0 and does not stop the loop.
        if (nLast < 0) {
            CString strLine;
            strLine.Format(!bRead ? u"IgnoreAllActiveNote Err:ID%d,忽略备忘失败！"
                                  : u"ReadAllActiveNote Err:ID%d,已读备忘失败！",
                           nId);
            CSuperLog::WriteLog(strLine, enLogError);
            break;
        }
    }
    return nLast;
}
