// The memo table x_ActiveNotes as the memo window and the memo editor use it,
// through the main window's text road: saving, the queries of one memo, a day, a
// month and the due list, the reminder switch, the delete and the reads. Every
// text enters a statement as an SQL literal (quotes doubled) and every request is
// written by the JSON writer. Reading a memo is the client's reminder answer,
// which moves a repeating memo on to its next time in the same exchange.
#pragma once

#include <MVBLL/AcctiveNoteInfo.h>

#include <platform/CString.h>
#include <platform/Time.h>

namespace notes {

// 0 saved; -1 failed, with the service's message in strError (a stock text when
// the service gave none). A record whose ID matches no row is inserted; an update
// re-arms the memo (unread, not done, its reminder on).
int SaveNote(const CAcctiveNoteInfo& note, CString& strError);
// The reply texts of the queries ("select *", in time order), empty when the
// request failed.
CString QueryNoteById(int nId);
CString QueryDayNotes(const CString& strTime, const CString& strUserName);
CString QueryMonthNotes(const CString& strTime, const CString& strUserName);
// The operator's unread, not switched-off memos before the end of the time's day.
CString QueryDueNotes(const CString& strUserName, const CTime& tm);
// Switches the memo's reminder off or on: 0 done (also for no such memo), -1 failed.
int ToggleCancel(int nId);
// TRUE when deleted; a failure is shown by the request road.
BOOL DeleteNote(int nId);
// Reads the memo (a repeating one continues at its next time): 1 done or no such
// memo, -1 failed.
int MarkNoteRead(int nId);
// Reads the operator's memos that are due at the time; the first failure is
// logged and ends the run. The last read's result, 0 when none was due.
int MarkDueNotesRead(const CTime& tm, const CString& strUserName);

} // namespace notes
