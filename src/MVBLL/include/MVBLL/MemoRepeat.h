// When a repeating memo comes again. Shared by the older layout's memos and
// the program's own memo records, so both repeat alike.
#pragma once

#include <platform/Time.h>

// The same clock time a number of calendar days later (counted from noon, so a
// zone's clock change cannot move the date).
CTime CalendarDaysLater(const CTime& at, int days);

// frequency 1 daily, 2 weekly, 3 monthly: the same day of the next calendar
// month, cut to that month's length (31 January gives the last day of
// February, never a day of March). Any other frequency: false.
bool MemoNextOccurrence(const CTime& at, int frequency, CTime& next);
