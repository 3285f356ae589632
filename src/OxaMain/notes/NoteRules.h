// The memo screens' rules without a window: the editor's choice lists and time
// texts, the rows of a memo reply, the day texts of a month, the list's reminder
// column, the year and month steps of the pickers and the calendars' month
// arithmetic.
#pragma once

#include <MVBLL/AcctiveNoteInfo.h>

#include <platform/CString.h>
#include <platform/Time.h>

#include <array>
#include <vector>

namespace notes {

// ---- the editor ----
struct Choice {
    int value;
    const char16_t* text;
};
// Aheadtime: "零分钟" (0) ... "五小时" (300); Frequency: "只提醒一次" (0) ... "每月提醒一次" (3).
const std::vector<Choice>& AheadChoices();
const std::vector<Choice>& FrequencyChoices();
// The text of the value, empty when the list has none.
CString ChoiceText(const std::vector<Choice>& choices, int nValue);
// The value of the text; nKeep when no entry has that text.
int ChoiceValue(const std::vector<Choice>& choices, const CString& strText, int nKeep);

// A stored time may carry seconds: the "YYYY-MM-DD HH:MM" in front of them.
CString NoteMinuteText(const CString& strTime);
// The hour the editor shows for a memo's time ("2024-05-16 09:07" → 9).
int EditorHour(const CString& strTime);
// Its minute as the minute picker offers it: raised to the next multiple of 5,
// 55 at most (09:07 → 10, 09:58 → 55, 09:00 → 0); the hour is not carried.
int EditorMinute(const CString& strTime);
// "%d年%02d月%02d日": the date button's and the date popup's text.
CString DateButtonText(int nYear, int nMonth, int nDay);
// The memo's time from the editor's three buttons ("2024年05月17日", "18时", "30分"
// → "2024-05-17 18:30").
CString EditorNoteTime(const CString& strDate, const CString& strHour, const CString& strMinute);
// 1 Sunday ... 7 Saturday of the time's date.
int WeekDayOf(const CString& strTime);

// ---- the memo table ----
// The start of the day after the time's day, "%Y-%m-%d %H:%M" (2024-05-16 14:00 →
// 2024-05-17 00:00): the due lists hold the memos before it.
CString DueBound(const CTime& tm);
// The records of a query's reply, read by column position; none when it is empty
// or no JSON.
std::vector<CAcctiveNoteInfo> NotesFromReply(const CString& strReply);
// The calendar's 31 day texts: a day's only memo shows its text, a day of n memos
// "n条备忘录".
std::array<CString, 31> DayTexts(const std::vector<CAcctiveNoteInfo>& notes);

// ---- the list ----
// The reminder time of a memo: its time less the minutes ahead, "%d:%02d" (no date).
CString RemindTime(int nAhead, const CString& strTime);
// What the list's columns 3 and 4 show for a memo: "已过期" and no button for a read
// memo, the reminder time and "取消"/"恢复" for a reminding one, else "不提醒".
struct RowLook {
    CString strRemind;
    CString strButton; // empty: column 4 is not touched
};
RowLook LookOf(const CAcctiveNoteInfo& note);

// ---- months ----
int MonthDays(int nYear, int nMonth);
struct YearMonth {
    int nYear;
    int nMonth;
};
// A calendar month nDelta months away: 12月 + 1 is 1月 of the next year.
YearMonth StepMonth(int nYear, int nMonth, int nDelta);
// The time moved to that year and month at the same time of day, its day cut to
// the month's length (31 January → 30 April, never 1 May).
CTime InMonth(const CTime& tm, int nYear, int nMonth);
COleDateTime InMonth(const COleDateTime& dt, int nYear, int nMonth);
// The years of the year picker around a year: year − 5 to year + 4.
inline constexpr int kYearsBefore = 5;
inline constexpr int kYearsShown = 10;
// The year a "%d年" text names, the month of a "%d月" text (0 when none).
int YearOfText(const CString& strText);
int MonthOfText(const CString& strText);

// ---- the calendars' grid: seven columns from Sunday, five week rows ----
// 0 Sunday ... 6 Saturday of the month's first day.
int FirstWeekday(int nYear, int nMonth);
struct CellPlace {
    int nCol; // 0..6
    int nRow; // 1..5
};
// Where a day is drawn; a day of a sixth week goes to the first row's empty cells.
CellPlace DayPlace(int nDay, int nFirstWeekday);
// The day of a cell, 0 when the cell holds none.
int DayAt(int nCol, int nRow, int nFirstWeekday, int nDays);

// The short lunar text of a Gregorian day (the month's name on its first day, else
// the day's name); empty outside the lunar table.
CString LunarCellText(int nYear, int nMonth, int nDay);

} // namespace notes
