// One memo of the older layout's ActiveNotes, as the memo screens hold it.
// Each field mirrors the column of the same name.
#pragma once

#include <platform/CString.h>

class CAcctiveNoteInfo {
public:
    CAcctiveNoteInfo();
    virtual ~CAcctiveNoteInfo();
    CAcctiveNoteInfo(const CAcctiveNoteInfo& other);
    CAcctiveNoteInfo& operator=(const CAcctiveNoteInfo& other);

    int ActiveNoteID = -1;  // -1 (or an id with no row): saving inserts
    CString ActiveNoteTime;  // "%Y-%m-%d %H:%M"
    CString ActiveContent;
    int ActiveNoteType = 0;
    int IsActive = 0;
    int IsLost = 0;
    int IsCancel = 0;
    int WeekDay = 0;    // 1 = Sunday ... 7 = Saturday
    int Aheadtime = 0;  // minutes before ActiveNoteTime
    int Frequency = 0;  // 0 once, 1 daily, 2 weekly, 3 monthly
    int IsRead = 0;
    CString UserName;
    CString CreateDate;  // never read when saving
};
