// The memo screens' rules without a window.
#include "notes/NoteRules.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/LunarCalendar.h>
#include <platform/CRuntime.h>

#include <algorithm>

namespace notes {

namespace {

// The columns of x_ActiveNotes as "select *" answers them.
enum Column {
    // NotesFromReply reads cells by these positions, not by name. They must follow the table's
    // column order: a column put in between would shift the later fields without an error.
    COL_ID = 0,
    COL_TIME = 1,
    COL_CONTENT = 2,
    COL_TYPE = 3,
    COL_ACTIVE = 4,
    COL_LOST = 5,
    COL_CANCEL = 6,
    // The numbering jumps from 6 to 8 because the cell at position 7 is not read.
    COL_WEEKDAY = 8,
    COL_AHEAD = 9,
    COL_FREQUENCY = 10,
    COL_READ = 11,
    COL_USER = 12,
};

} // namespace

// The values are minutes, which RemindTime subtracts from the memo's time. The list is built on
// the first call and lives until the program ends, so the reference may be kept.
const std::vector<Choice>& AheadChoices()
{
    static const std::vector<Choice> choices = {
        {0, u"零分钟"}, {5, u"五分钟"}, {10, u"十分钟"}, {15, u"十五分钟"}, {30, u"半小时"},
        {60, u"一小时"}, {120, u"二小时"}, {180, u"三小时"}, {300, u"五小时"},
    };
    return choices;
}

const std::vector<Choice>& FrequencyChoices()
{
    static const std::vector<Choice> choices = {
        {0, u"只提醒一次"}, {1, u"每天提醒一次"}, {2, u"每周提醒一次"}, {3, u"每月提醒一次"}};
    return choices;
}

CString ChoiceText(const std::vector<Choice>& choices, int nValue)
{
    for (const Choice& c : choices)
        if (c.value == nValue)
            return c.text;
    return CString();
}

// The text must match an entry exactly: "半小时" gives 30, while a text outside the list leaves
// nKeep, so an unknown caption does not overwrite the caller's value.
int ChoiceValue(const std::vector<Choice>& choices, const CString& strText, int nKeep)
{
    for (const Choice& c : choices)
        if (strText == c.text)
            return c.value;
    return nKeep;
}

CString NoteMinuteText(const CString& strTime)
{
    CString text = strTime;
    // Trimmed first, or leading blanks would use up some of the 16 places and cut off the minutes.
    text.Trim();
    return text.Left(16);
}

int EditorHour(const CString& strTime)
{
    // Counted from the end: "2024-05-16 09:07" gives "09:07", then "09", then 9. An empty time
    // gives 0.
    return _wtoi(NoteMinuteText(strTime).Right(5).Left(2));
}

int EditorMinute(const CString& strTime)
{
    const int minute = _wtoi(NoteMinuteText(strTime).Right(2));
    if (minute % 5 == 0)
        return minute;
    // 07 becomes (1 + 1) * 5 = 10. 58 becomes (11 + 1) * 5 = 60, which is no minute, so it is held
    // at 55.
    return std::min(55, (minute / 5 + 1) * 5);
}

CString DateButtonText(int nYear, int nMonth, int nDay)
{
    CString text;
    // The zero padding matters later: EditorNoteTime keeps these digits, and QueryDueNotes
    // compares times as text.
    text.Format(u"%d年%02d月%02d日", nYear, nMonth, nDay);
    return text;
}

CString EditorNoteTime(const CString& strDate, const CString& strHour, const CString& strMinute)
{
    CString date = strDate;
    date.Replace(u"年", u"-");
    date.Replace(u"月", u"-");
    date.Replace(u"日", u"");
    CString hour = strHour;
    // The unit is optional: "18时" and "18" both give 18.
    if (hour.Right(1) == u"时")
        hour = hour.Left(hour.GetLength() - 1);
    CString minute = strMinute;
    if (minute.Right(1) == u"分")
        minute = minute.Left(minute.GetLength() - 1);
    CString text;
    // Going through numbers pads a single digit, "9时" to "09", so saved times keep one width and
    // sort as text in time order.
    text.Format(u"%s %02d:%02d", date.GetString(), _wtoi(hour), _wtoi(minute));
    return text;
}

int WeekDayOf(const CString& strTime)
{
    return CSysBLL().CString2CTime(strTime).GetDayOfWeek();
}

CString DueBound(const CTime& tm)
{
    const CTime day = CSysBLL().CString2CTime(tm.Format(u"%Y-%m-%d 00:00:001"));
    // Counted from noon, so a clock change on the way cannot move the date.
    const CTime noon = CTime(day.GetYear(), day.GetMonth(), day.GetDay(), 12, 0, 0) + CTimeSpan(1, 0, 0, 0);
    // 2024-05-31 14:00 becomes noon of the 31st, then noon of 1 June, then "2024-06-01 00:00".
    // After a day of 23 or 25 hours the sum reads 13:00 or 11:00, still on the right date.
    return CTime(noon.GetYear(), noon.GetMonth(), noon.GetDay(), 0, 0, 0).Format(u"%Y-%m-%d %H:%M");
}

// Fits only replies to "select *"; a query with its own column list would fill the wrong fields.
std::vector<CAcctiveNoteInfo> NotesFromReply(const CString& strReply)
{
    std::vector<CAcctiveNoteInfo> notes;
    if (strReply.IsEmpty())
        return notes;
    const Json::Value reply = CUtils::ParseJsonData(strReply);
    for (const Json::Value& row : ReplyRows(reply)) {
        CAcctiveNoteInfo note;
        note.ActiveNoteID = JsonInt(RowCell(row, COL_ID));
        note.ActiveNoteTime = JsonText(RowCell(row, COL_TIME));
        note.ActiveContent = JsonText(RowCell(row, COL_CONTENT));
        note.ActiveNoteType = JsonInt(RowCell(row, COL_TYPE));
        note.IsActive = JsonInt(RowCell(row, COL_ACTIVE));
        note.IsLost = JsonInt(RowCell(row, COL_LOST));
        note.IsCancel = JsonInt(RowCell(row, COL_CANCEL));
        note.WeekDay = JsonInt(RowCell(row, COL_WEEKDAY));
        note.Aheadtime = JsonInt(RowCell(row, COL_AHEAD));
        note.Frequency = JsonInt(RowCell(row, COL_FREQUENCY));
        note.IsRead = JsonInt(RowCell(row, COL_READ));
        note.UserName = JsonText(RowCell(row, COL_USER));
        notes.push_back(note);
    }
    return notes;
}

// Looks at the day of the month alone, so the memos should come from a single month: 5 May and 5
// June would share one text.
std::array<CString, 31> DayTexts(const std::vector<CAcctiveNoteInfo>& notes)
{
    std::array<CString, 31> texts;
    std::array<int, 31> counts{};
    // Starts at 1 because the first memo of a day is shown by its text and not counted; the second
    // raises the count to 2 and gives "2条备忘录".
    counts.fill(1);
    CSysBLL bll;
    for (const CAcctiveNoteInfo& note : notes) {
        const int day = bll.CString2CTime(note.ActiveNoteTime).GetDay();
        // Keeps the index day - 1 inside the 31 entries.
        if (day < 1 || day > 31)
            continue;
        CString& text = texts[static_cast<size_t>(day - 1)];
        if (text.IsEmpty()) {
            text = note.ActiveContent;
            continue;
        }
        int& count = counts[static_cast<size_t>(day - 1)];
        ++count;
        text.Format(u"%d条备忘录", count);
    }
    return texts;
}

CString RemindTime(int nAhead, const CString& strTime)
{
    // 90 minutes split into 1 hour 30, so 09:07 gives "7:37". The step may cross midnight: 00:10
    // less 30 minutes shows "23:40", the evening before.
    const CTime at = CSysBLL().CString2LongCTime(NoteMinuteText(strTime)) - CTimeSpan(0, nAhead / 60, nAhead % 60, 0);
    CString text;
    text.Format(u"%d:%02d", at.GetHour(), at.GetMinute());
    return text;
}

RowLook LookOf(const CAcctiveNoteInfo& note)
{
    // Tested first, so a lost memo shows no reminder time or button even when IsActive is 1.
    if (note.IsLost != 0)
        return {u"已过期", CString()};
    // The button names what a press will do, not the present state: "取消" while IsCancel is 0, "恢复"
    // once it is set.
    if (note.IsActive == 1)
        return {RemindTime(note.Aheadtime, note.ActiveNoteTime), note.IsCancel == 0 ? u"取消" : u"恢复"};
    return {u"不提醒", CString()};
}

int MonthDays(int nYear, int nMonth)
{
    // Noon of the first: a day every zone's clock has.
    return CSysBLL().GetMonthDays(CTime(nYear, nMonth, 1, 12, 0, 0));
}

YearMonth StepMonth(int nYear, int nMonth, int nDelta)
{
    // Months are counted from 0 so that division carries the year. 2024-12 plus 1 is 24300, giving
    // 2025 and month 1; 2024-01 less 1 is 24287, giving 2023 and month 12.
    const int index = nYear * 12 + (nMonth - 1) + nDelta;
    return {index / 12, index % 12 + 1};
}

CTime InMonth(const CTime& tm, int nYear, int nMonth)
{
    // Without the cut, 31 January moved to February 2024 would ask for a 31st; it becomes the
    // 29th.
    const int day = std::min(tm.GetDay(), MonthDays(nYear, nMonth));
    return CTime(nYear, nMonth, day, tm.GetHour(), tm.GetMinute(), 0);
}

COleDateTime InMonth(const COleDateTime& dt, int nYear, int nMonth)
{
    const int day = std::min(dt.GetDay(), MonthDays(nYear, nMonth));
    // Keeps the seconds, while the CTime overload sets them to 0.
    return COleDateTime(nYear, nMonth, day, dt.GetHour(), dt.GetMinute(), dt.GetSecond());
}

int YearOfText(const CString& strText)
{
    // Conversion stops at the first character that is no digit, so "2024年" gives 2024.
    return _wtoi(strText);
}

int MonthOfText(const CString& strText)
{
    return _wtoi(strText);
}

int FirstWeekday(int nYear, int nMonth)
{
    // GetDayOfWeek counts from 1 for Sunday; less 1 it is also the grid column of the first day.
    return COleDateTime(nYear, nMonth, 1, 0, 0, 0).GetDayOfWeek() - 1;
}

CellPlace DayPlace(int nDay, int nFirstWeekday)
{
    const int index = nFirstWeekday + nDay - 1;
    const int row = index / 7 + 1;
    // With a Saturday start (6), day 30 has index 35 and day 31 index 36: row 6, moved to row 1,
    // columns 0 and 1. These cells are free, as a sixth week needs the month to start in column 5
    // or 6.
    return {index % 7, row > 5 ? 1 : row};
}

int DayAt(int nCol, int nRow, int nFirstWeekday, int nDays)
{
    if (nCol < 0 || nCol > 6 || nRow < 1 || nRow > 5)
        return 0;
    // The inverse of DayPlace. With a Saturday start, row 1 column 6 gives 7 + 6 - 6 - 6 = 1.
    int day = nRow * 7 + nCol - nFirstWeekday - 6;
    // A cell before the first day may hold a day of the sixth week, 35 days on: row 1 column 0
    // gives -5, then 30. DayPlace and this step must change together.
    if (day < 1)
        day += 35;
    // Drops cells past the month's end: that same 30 is no day when the month has 29.
    return day >= 1 && day <= nDays ? day : 0;
}

CString LunarCellText(int nYear, int nMonth, int nDay)
{
    SYSTEMTIME solar{};
    solar.wYear = static_cast<WORD>(nYear);
    solar.wMonth = static_cast<WORD>(nMonth);
    solar.wDay = static_cast<WORD>(nDay);
    SYSTEMTIME lunarDay{};
    int leap = 0;
    if (!lunar::Gregorian2Lunar(&solar, &lunarDay, &leap))
        return CString();
    // The leap value set by the conversion goes on to the text together with the lunar date.
    return lunar::GetLunarString(&lunarDay, leap, 0);
}

} // namespace notes
