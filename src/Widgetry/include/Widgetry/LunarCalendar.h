// Chinese lunar dates from 1921-02-08 (lunar 1921, first month, day 1) to 2101-01-28 (the last day of
// lunar 2100). Window-free: the month calendar control paints its lunar day texts with these. A lunar
// date travels in a SYSTEMTIME: wYear the lunar year, wMonth the month number (1-12, also for a leap
// month, which the separate leap flag marks), wDay the day (1-30).
#pragma once

#include <platform/CString.h>
#include <platform/Time.h>

namespace lunar {

// 1 with the lunar date in lunar (other members 0) and *leap = 1 for a leap month, else 0; 0 when a
// pointer is null, the date is not a Gregorian date, or it lies outside the table.
int Gregorian2Lunar(const SYSTEMTIME* solar, SYSTEMTIME* lunar, int* leap);
// 1 with the Gregorian date in solar (time of day 0, wDayOfWeek set); 0 when a pointer is null or the
// lunar date does not exist (a leap flag on a month that has no leap month, day 30 of a short month).
int Lunar2Gregorian(const SYSTEMTIME* lunar, int leap, SYSTEMTIME* solar);
// The lunar date as text. full != 0: year, month and day, e.g. 鼠(甲子)年正月初一. full == 0 (the cell of a
// day): the month text (正月, 闰四月) on the first day of a month, else the day name (廿五). "Error Year",
// "Error Month" or "Error Day" for numbers beyond the texts; empty for a null pointer.
CString GetLunarString(const SYSTEMTIME* lunar, int leap, int full);

} // namespace lunar
