// Time values: CTime/CTimeSpan (seconds since 1970 UTC), COleDateTime/COleDateTimeSpan
// (days since 1899-12-30 with a status), SYSTEMTIME and the tick counters.
// Local time is the process's zone (TZ); daylight saving is the C library's decision.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <compare>
#include <ctime>

using LCID = DWORD;
using DATE = double;

inline constexpr LCID LANG_USER_DEFAULT = 0x0400;
// ParseDateTime flags: keep only the date, or only the time of day, of the text.
inline constexpr DWORD VAR_TIMEVALUEONLY = 0x00000001;
inline constexpr DWORD VAR_DATEVALUEONLY = 0x00000002;

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0;  // 0 = Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};
using LPSYSTEMTIME = SYSTEMTIME*;

void GetLocalTime(SYSTEMTIME* st);
void GetSystemTime(SYSTEMTIME* st);  // UTC
// Milliseconds of a monotonic clock; the 32-bit count wraps after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(std::time_t seconds) : m_span(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : m_span(((static_cast<std::time_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}

    // Parts carry the sign of the span, as the total does.
    LONGLONG GetDays() const { return m_span / 86400; }
    LONG GetHours() const { return static_cast<LONG>(m_span / 3600 % 24); }
    LONG GetMinutes() const { return static_cast<LONG>(m_span / 60 % 60); }
    LONG GetSeconds() const { return static_cast<LONG>(m_span % 60); }
    LONGLONG GetTotalHours() const { return m_span / 3600; }
    LONGLONG GetTotalMinutes() const { return m_span / 60; }
    LONGLONG GetTotalSeconds() const { return m_span; }
    std::time_t GetTimeSpan() const { return m_span; }

    CTimeSpan operator+(CTimeSpan other) const { return CTimeSpan(m_span + other.m_span); }
    CTimeSpan operator-(CTimeSpan other) const { return CTimeSpan(m_span - other.m_span); }
    CTimeSpan operator-() const { return CTimeSpan(-m_span); }
    CTimeSpan& operator+=(CTimeSpan other) { m_span += other.m_span; return *this; }
    CTimeSpan& operator-=(CTimeSpan other) { m_span -= other.m_span; return *this; }
    friend bool operator==(CTimeSpan a, CTimeSpan b) = default;
    friend auto operator<=>(CTimeSpan a, CTimeSpan b) = default;

private:
    std::time_t m_span = 0;
};

// Where MFC's CTime throws on parts it refuses (month outside 1-12, day outside
// 1-31, hour outside 0-23, minute or second outside 0-59, a year outside
// 1900-9999, a date the C library cannot convert), ours holds the time -1:
// callers test GetTime() < 0. Days past the month's end roll over, as mktime does.
// Getters answer -1, and Format an empty text, for a time the C library cannot
// turn into a date.
class CTime {
public:
    CTime() = default;
    CTime(std::time_t time) : m_time(time) {}
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
    CTime(const SYSTEMTIME& st, int dst = -1);

    static CTime GetCurrentTime();

    std::time_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday

    // Fill *tm and return it; null when tm is null or the time cannot be converted.
    std::tm* GetLocalTm(std::tm* tm) const;
    std::tm* GetGmtTm(std::tm* tm) const;
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // strftime conversions in the C locale (also the "%#d" form without
    // leading zeros); Format in local time, FormatGmt in UTC.
    CString Format(LPCTSTR format) const;
    CString FormatGmt(LPCTSTR format) const;

    CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    CTimeSpan operator-(CTime other) const { return CTimeSpan(m_time - other.m_time); }
    CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
    friend bool operator==(CTime a, CTime b) = default;
    friend auto operator<=>(CTime a, CTime b) = default;

private:
    int LocalPart(int std::tm::*part, int offset) const;

    std::time_t m_time = 0;
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days);
    COleDateTimeSpan(LONG days, int hours, int minutes, int seconds);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);

    // Parts are taken from the span rounded to the second and carry its sign.
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;
    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }
    bool operator==(const COleDateTimeSpan& other) const { return m_status == other.m_status && m_span == other.m_span; }
    std::partial_ordering operator<=>(const COleDateTimeSpan& other) const { return m_span <=> other.m_span; }

    double m_span = 0;
    DateTimeSpanStatus m_status = valid;

private:
    long long RoundedSeconds() const;
};

// Parts that do not form a date of the years 100-9999 give the invalid status,
// never an exception; every getter of a value that is not valid answers -1.
class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(DATE dt);
    COleDateTime(std::time_t time);  // read in local time
    COleDateTime(const CTime& time) : COleDateTime(time.GetTime()) {}
    COleDateTime(const SYSTEMTIME& st);
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    int GetDayOfYear() const;  // 1 = 1 January
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // 0 when the parts form a valid value; otherwise 1 and the status is invalid.
    // SetTime keeps MFC's date of such a value: 1899-12-30.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

    // strftime conversions in the C locale; an empty text for a null value and
    // "Invalid DateTime" for an invalid one.
    CString Format(LPCTSTR format) const;

    // Reads "YYYY-MM-DD", "YYYY/MM/DD", either followed by " HH:MM" or
    // " HH:MM:SS", or a time alone ("HH:MM[:SS]", on 1899-12-30). Surrounding
    // white space is allowed. On failure the value becomes 0 with the invalid status.
    bool ParseDateTime(LPCTSTR text, DWORD flags = 0, LCID locale = LANG_USER_DEFAULT);

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-(const COleDateTime& other) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    // Equal status and the same moment; the order is that of time.
    bool operator==(const COleDateTime& other) const;
    std::partial_ordering operator<=>(const COleDateTime& other) const;

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;
};
