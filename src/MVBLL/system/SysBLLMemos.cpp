// Memos of the older layout (ActiveNotes): saving, listing, the due list and
// the answers to a reminder, which give a repeating memo its next occurrence.
#include <MVBLL/AcctiveNoteInfo.h>
#include <MVBLL/Bound.h>
#include <MVBLL/Guarded.h>
#include <MVBLL/MemoRepeat.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>
#include <platform/Collections.h>
#include <platform/Time.h>

#include <algorithm>

namespace {

using mvbll::BoundDML;
using mvbll::BoundQuery;
using mvbll::BoundScalar;

// The wrapper's exception reaches the caller, so an answer reports a failed
// read as a failure, not as "no such memo".
CppSQLite3Query MemoRow(CppSQLite3DB& db, int id)
{
    return BoundQuery(db, u"select * from ActiveNotes where ActiveNoteID = ?;", id);
}

// A stored time may carry seconds; the long-time reading wants "YYYY-MM-DD HH:MM".
CTime MemoTime(CSysBLL& bll, const CppSQLite3Query& memo)
{
    // Sixteen characters reach exactly to the minutes: "2024-05-01 09:30:45" is cut to "2024-05-01
    // 09:30".
    return bll.CString2LongCTime(CString(memo.getStringField(u"ActiveNoteTime")).Left(16));
}

// Midnight that starts the day after the time's day.
CTime EndOfDay(const CTime& time)
{
    // 31 May 17:45 gives 1 June 00:00. The queries compare with a strict "<", so a memo at that
    // midnight already belongs to the next day.
    const CTime next = CalendarDaysLater(time, 1);
    return CTime(next.GetYear(), next.GetMonth(), next.GetDay(), 0, 0, 0);
}

// The due entries "id~content~time": rows up to the end of the time's day whose
// time minus their advance has come.
int CollectDue(CSysBLL& bll, CppSQLite3DB& db, const CString& user, const CTime& time, CStringArray& due)
{
    due.RemoveAll();
    // The last field of an entry is the time asked about, the same for every row, not the memo's
    // own ActiveNoteTime.
    const CString at = bll.LongCTime2CString(time);
    CppSQLite3Query rows = BoundQuery(db,
                                      u"select ActiveNoteID, ActiveNoteTime, ActiveContent, Aheadtime from ActiveNotes "
                                      u"where UserName = ? and ActiveNoteTime < ? and IsActive = 1 and IsRead = 0 "
                                      u"and IsCancel = 0 order by ActiveNoteTime",
                                      user, bll.LongCTime2CString(EndOfDay(time)));
    for (; !rows.eof(); rows.nextRow()) {
        // Aheadtime counts minutes. A memo for 10:00 with an advance of 15 is reminded from 09:45:
        // at 09:40 the difference is minus five minutes and the row is skipped, at 09:45 it is
        // zero and the row is due.
        const CTime remind = MemoTime(bll, rows) - CTimeSpan(0, 0, rows.getIntField(u"Aheadtime"), 0);
        if ((time - remind).GetTimeSpan() < 0)
            continue;
        CString entry;
        // The ID comes first because AnswerAllDue cuts the entry at its first "~"; the content
        // after it may hold that character itself.
        entry.Format(u"%d~%s~%s", rows.getIntField(u"ActiveNoteID"), rows.getStringField(u"ActiveContent"), at);
        due.Add(entry);
    }
    return static_cast<int>(due.GetSize());
}

// A repeating memo's next occurrence and the answered one's close go together:
// a next occurrence that cannot be saved leaves the memo unanswered (it is
// reminded again) instead of ending its series.
int AnswerMemo(CSysBLL& bll, CppSQLite3DB& db, int id, bool read)
{
    CppSQLite3Query memo = MemoRow(db, id);
    // An unknown memo answers 0, not a negative value, so AnswerAllDue carries on past it.
    if (memo.eof())
        return 0;
    const int frequency = memo.getIntField(u"Frequency");
    // A memo without repetition is closed in place, and only here do the two answers differ:
    // reading sets IsRead, ignoring sets IsCancel. CollectDue wants both at 0, so either one takes
    // the memo off the due list.
    if (frequency == 0)
        return BoundDML(db,
                        read ? u"update ActiveNotes set IsLost = 1,IsRead = 1 where ActiveNoteID = ?;"
                             : u"update ActiveNotes set IsLost = 1,IsCancel=1 where ActiveNoteID = ?;",
                        id);
    CTime next;
    // Without a next occurrence the answer fails before anything is written, and the memo stays
    // due.
    if (!MemoNextOccurrence(MemoTime(bll, memo), frequency, next))
        return -1;
    CAcctiveNoteInfo following;
    // ID 0 steers SaveActiveNote to its insert, so the next occurrence becomes a row of its own
    // and the answered memo keeps its time.
    following.ActiveNoteID = 0;
    following.ActiveNoteTime = bll.LongCTime2CString(next);
    // Taken from the new time and not copied, as the next occurrence may fall on another weekday.
    following.WeekDay = next.GetDayOfWeek();
    following.ActiveContent = memo.getStringField(u"ActiveContent");
    following.ActiveNoteType = memo.getIntField(u"ActiveNoteType");
    following.IsActive = memo.getIntField(u"IsActive");
    following.Aheadtime = memo.getIntField(u"Aheadtime");
    following.Frequency = frequency;
    following.UserName = memo.getStringField(u"UserName");
    // The fields are all copied by now; the read is closed before the writes to the same table
    // begin.
    memo.finalize();

    mvbll::CSavepoint unit(db, u"AnswerActiveNote");
    CString error;
    // SaveActiveNote signals failure by its result, so it must be tested here: going on would
    // close the memo without a successor. The error text is not passed on.
    if (bll.SaveActiveNote(db, following, error) < 0)
        return -1;
    // Read and ignored repeating memos are closed alike, with IsRead.
    const int changed = BoundDML(db, u"update ActiveNotes set IsLost = 1,IsRead = 1 where ActiveNoteID = ?;", id);
    unit.Commit();
    return changed;
}

// Answers the due memos one by one and stops at the first failure; those answered before it stay
// answered. The result is that of the last memo tried, not a total, and 0 when nothing was due.
int AnswerAllDue(CSysBLL& bll, CppSQLite3DB& db, const CTime& time, const CString& user, bool read)
{
    CStringArray due;
    // The list is complete before the first answer, so no row is changed while it is being read,
    // and a next occurrence inserted on the way is not answered in the same pass.
    CollectDue(bll, db, user, time, due);
    int last = 0;
    for (INT_PTR i = 0; i < due.GetSize(); ++i) {
        const CString& entry = due[i];
        // From "17~Call the supplier~2024-05-01 09:30" this takes 17.
        const int id = _wtoi(entry.Left(entry.Find(u'~')));
        last = read ? bll.ReadActiveNoteByID(db, id) : bll.IgnoreActiveNoteByID(db, id);
        if (last < 0) {
            CString line;
            line.Format(read ? u"ReadAllActiveNote Err:ID%d,已读备忘失败！" : u"IgnoreAllActiveNote Err:ID%d,忽略备忘失败！",
                        id);
            CSuperLog::WriteLog(line, enLogError, true);
            break;
        }
    }
    return last;
}

// The user's memos whose time falls in the same period as the date text; the
// period is the strftime pattern. count is set only when its query ran.
CppSQLite3Query NotesOfPeriod(CppSQLite3DB& db, const char16_t* period, const CString& date, const CString& user,
                              long& count)
{
    // Only the period, a fixed pattern of the callers, is written into the SQL; user and date are
    // bound. With "%Y-%m" and the date "2024-05-17" both sides give "2024-05", so all of that May
    // matches. A date SQLite cannot read gives NULL, which equals nothing.
    CString where;
    where.Format(u" from ActiveNotes where UserName = ? and strftime('%s', ActiveNoteTime) = strftime('%s', ?)",
                 period, period);
    // Rows and count share one condition, so they describe the same memos.
    CppSQLite3Query rows = BoundQuery(db, (u"select *" + where + u" order by ActiveNoteTime").GetString(), user, date);
    count = static_cast<long>(BoundScalar(db, 0, (u"select count(*)" + where).GetString(), user, date));
    return rows;
}

// Both GetActiveNotes forms hand this function to GuardedCall where the other methods hand over
// their name.
CString GetActiveNotesError(const CppSQLite3Exception& e)
{
    return CString(u"CSysBLL::GetActiveNotes Error:") + e.errorMessage();
}

} // namespace

CppSQLite3Query CSysBLL::GetActiveNoteByID(CppSQLite3DB& db, int id)
{
    return GuardedCall(u"GetActiveNoteByID", CppSQLite3Query(), [&] { return MemoRow(db, id); });
}

// Updates the memo when its ID is stored and inserts it otherwise. Returns the rows written, or -1
// on failure.
int CSysBLL::SaveActiveNote(CppSQLite3DB& db, CAcctiveNoteInfo note, CString& error)
{
    return GuardedCall(
        u"SaveActiveNote", -1,
        [&] {
            // CreateDate receives this time on an update as well, so it tells when the memo was
            // last saved.
            const CString saved = LongCTime2CString(CTime::GetCurrentTime());
            // The update resets IsLost, IsCancel and IsRead whatever the note carries, so an
            // answered memo that is saved again can come due again.
            if (BoundScalar(db, 0, u"select count(*) from ActiveNotes where ActiveNoteID = ?", note.ActiveNoteID) > 0)
                return BoundDML(db,
                                u"update ActiveNotes set ActiveNoteTime = ?, ActiveContent = ?, ActiveNoteType = ?, "
                                u"IsActive = ?, WeekDay = ?, Aheadtime = ?, Frequency = ?, UserName = ?, IsLost = 0, "
                                u"IsCancel = 0, IsRead = 0, CreateDate = ? where ActiveNoteID = ?",
                                note.ActiveNoteTime, note.ActiveContent, note.ActiveNoteType, note.IsActive,
                                note.WeekDay, note.Aheadtime, note.Frequency, note.UserName, saved, note.ActiveNoteID);
            // The insert takes the three state flags from the note but leaves out its
            // ActiveNoteID; the new row's ID comes from the table.
            return BoundDML(db,
                            u"insert into ActiveNotes (ActiveNoteTime, ActiveContent, ActiveNoteType, IsActive, IsLost, "
                            u"IsCancel, WeekDay, Aheadtime, Frequency, IsRead, UserName, CreateDate) "
                            u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            note.ActiveNoteTime, note.ActiveContent, note.ActiveNoteType, note.IsActive, note.IsLost,
                            note.IsCancel, note.WeekDay, note.Aheadtime, note.Frequency, note.IsRead, note.UserName,
                            saved);
        },
        &error);
}

// An unknown ID deletes nothing and answers 0; -1 is kept for failure.
int CSysBLL::DeleteActiveNote(CppSQLite3DB& db, int id)
{
    return GuardedCall(u"DeleteActiveNote", -1,
                       [&] { return BoundDML(db, u"delete from ActiveNotes where ActiveNoteID = ?;", id); });
}

int CSysBLL::UpdateIsCancelActiveNote(CppSQLite3DB& db, int id)
{
    return GuardedCall(u"UpdateIsCancelActiveNote", -1, [&] {
        CppSQLite3Query memo = MemoRow(db, id);
        if (memo.eof())
            return -1;
        // Switches the flag: 0 becomes 1, anything else becomes 0, so a second call undoes the
        // first.
        const int cancel = memo.getIntField(u"IsCancel") == 0 ? 1 : 0;
        memo.finalize();
        return BoundDML(db, u"update  ActiveNotes set [IsCancel] =? where ActiveNoteID = ?;", cancel, id);
    });
}

int CSysBLL::UpdateActiveNote(CppSQLite3DB& db, int id, CString date, CString note, int type, CString userName)
{
    return GuardedCall(u"UpdateActiveNote", -1, [&] {
        return BoundDML(db,
                        u"update ActiveNotes set ActiveNoteDate = ?, ActiveNote = ?, ActiveNoteType = ?, UserName = ? "
                        u"where ActiveNoteID = ? and IsSystem = 0",
                        date, note, type, userName, id);
    });
}

CppSQLite3Query CSysBLL::GetActiveNotesByDate(CppSQLite3DB& db, CString date, CString userName, long& count)
{
    return GuardedCall(u"GetActiveNotesByDate", CppSQLite3Query(),
                       [&] { return NotesOfPeriod(db, u"%Y-%m-%d", date, userName, count); });
}

// The pattern keeps the year, so May 2023 is not mixed with May 2024.
CppSQLite3Query CSysBLL::GetCurMonthActiveNotes(CppSQLite3DB& db, CString date, CString userName, long& count)
{
    return GuardedCall(u"GetCurMonthActiveNotes", CppSQLite3Query(),
                       [&] { return NotesOfPeriod(db, u"%Y-%m", date, userName, count); });
}

int CSysBLL::GetActiveNotes(CppSQLite3DB& db, CString userName, CTime time, CStringArray& due)
{
    const int count = GuardedCall(GetActiveNotesError, -1, [&] { return CollectDue(*this, db, userName, time, due); });
    // CollectDue may have added entries before it failed; the list is emptied so that it agrees
    // with the 0 returned.
    if (count < 0) {
        due.RemoveAll();
        return 0;
    }
    return count;
}

// Wider than the list form: inactive memos are included and the advance is not considered, so a
// memo for this evening appears in the morning already.
CppSQLite3Query CSysBLL::GetActiveNotes(CppSQLite3DB& db, CString userName, CTime time)
{
    return GuardedCall(GetActiveNotesError, CppSQLite3Query(), [&] {
        return BoundQuery(db,
                          u"select * from ActiveNotes where UserName = ? and ActiveNoteTime < ? and IsRead = 0 "
                          u"and IsCancel = 0 order by ActiveNoteTime",
                          userName, LongCTime2CString(EndOfDay(time)));
    });
}

int CSysBLL::IgnoreActiveNoteByID(CppSQLite3DB& db, int id)
{
    return GuardedCall(u"IgnoreActiveNoteByID", -1, [&] { return AnswerMemo(*this, db, id, false); });
}

int CSysBLL::ReadActiveNoteByID(CppSQLite3DB& db, int id)
{
    return GuardedCall(u"ReadActiveNoteByID", -1, [&] { return AnswerMemo(*this, db, id, true); });
}

// Each answer has a guard of its own; this one covers the collecting of the due list.
int CSysBLL::IgnoreAllActiveNote(CppSQLite3DB& db, CTime time, CString userName)
{
    return GuardedCall(u"IgnoreAllActiveNote", -1, [&] { return AnswerAllDue(*this, db, time, userName, false); });
}

int CSysBLL::ReadAllActiveNote(CppSQLite3DB& db, CTime time, CString userName)
{
    return GuardedCall(u"ReadAllActiveNote", -1, [&] { return AnswerAllDue(*this, db, time, userName, true); });
}

// The number is ignored: all note types come back, those with the highest FIsEdited first and by
// FOrderNO within it.
CppSQLite3Query CSysBLL::GetNoteInfo(CppSQLite3DB& db, int)
{
    return GuardedCall(u"GetNoteInfo", CppSQLite3Query(),
                       [&] { return db.execQuery(u"SELECT  * FROM NoteType ORDER BY FIsEdited DESC ,FOrderNO ASC"); });
}

int CSysBLL::UpdateNote(CppSQLite3DB&, CString, int)
{
    return 0;
}
