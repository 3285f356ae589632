// Date and time texts: the library's dates travel as text in SQL, requests and grids.
#include <MVBLL/SysBLL.h>

#include "DateText.h"

#include <platform/CRuntime.h>

namespace {

constexpr int kShortestDateText = 8;  // "2014-5-6"

// The start of the system's dates, local midnight.
CTime SystemStart()
{
    return CTime(1970, 1, 1, 0, 0, 0);
}

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Year before the first "-", month after it, day after the second.
DateParts ReadDateParts(const CString& text, bool clampYear)
{
    const int first = text.Find(u'-');
    CString year = text.Left(first);
    if (clampYear) {
        // Compared as text: "999" sorts after "2038", "12345" before "1970".
        if (year.Compare(u"1970") < 0)
            year = u"1970";
        else if (year.Compare(u"2038") > 0)
            year = u"2038";
    }
    const int second = text.Find(u'-', first + 1);
    return DateParts{_wtoi(year), _wtoi(text.Mid(first + 1)), _wtoi(text.Mid(second + 1))};
}

// Parts the time constructor refuses would leave no usable time; callers expect
// one, so such a text reads as the start of the system's dates, like a short text.
CTime ValidOrSystemStart(const CTime& time)
{
    return time.GetTime() == -1 ? SystemStart() : time;
}

} // namespace

namespace mvbll {

CString DateText(CTime time)
{
    if (time.GetTime() < 0)
        time = CTime::GetCurrentTime();
    CString text;
    text.Format(u"%d-%02d-%02d", time.GetYear(), time.GetMonth(), time.GetDay());
    return text;
}

CString DateText(const COleDateTime& time)
{
    CString text;
    text.Format(u"%d-%02d-%02d", time.GetYear(), time.GetMonth(), time.GetDay());
    return text;
}

CTime DateFromText(const CString& text)
{
    if (text.GetLength() < kShortestDateText)
        return SystemStart();
    const DateParts date = ReadDateParts(text, true);
    return ValidOrSystemStart(CTime(date.year, date.month, date.day, 0, 0, 0));
}

COleDateTime OleDateFromText(const CString& text)
{
    if (text.GetLength() < kShortestDateText)
        return COleDateTime(1970, 1, 1, 0, 0, 0);
    const DateParts date = ReadDateParts(text, false);
    return COleDateTime(date.year, date.month, date.day, 0, 0, 0);
}

} // namespace mvbll

CString CSysBLL::CTime2CString(CTime time)
{
    return mvbll::DateText(time);
}

CString CSysBLL::COleDateTime2CString(COleDateTime time)
{
    return mvbll::DateText(time);
}

CTime CSysBLL::CString2CTime(CString text)
{
    return mvbll::DateFromText(text);
}

COleDateTime CSysBLL::CString2COleDateTime(CString text)
{
    return mvbll::OleDateFromText(text);
}

CTime CSysBLL::CString2LongCTime(CString text)
{
    if (text.GetLength() < kShortestDateText)
        return SystemStart();
    // The date is the first ten characters, the time of day the last five: "2014-05-06 08:30".
    const DateParts date = ReadDateParts(text.Left(10), true);
    const CString clock = text.Right(5);
    const int colon = clock.Find(u':');
    const int hour = _wtoi(clock.Left(colon));
    const int minute = _wtoi(clock.Mid(colon + 1));
    return ValidOrSystemStart(CTime(date.year, date.month, date.day, hour, minute, 0));
}

CString CSysBLL::LongCTime2CString(CTime time)
{
    return time.Format(u"%Y-%m-%d %H:%M");
}

CString CSysBLL::GetTimeNowLong()
{
    return CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M:%S");
}

CString CSysBLL::GetTimeNowShort()
{
    return CTime::GetCurrentTime().Format(u"%Y-%m-%d");
}

int CSysBLL::GetMonthDays(CTime time)
{
    const int year = time.GetYear();
    switch (time.GetMonth()) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    default:
        return 31;
    }
}

CString CSysBLL::GetSysStartDate()
{
    return u"1970-01-01";
}
