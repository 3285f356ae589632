// CTime: seconds since 1970-01-01 UTC, read and built in local time.
#include "TimeFormat.h"
#include "TimeParts.h"

#include <platform/Time.h>

namespace {

// Builds a time_t from local calendar fields and reads it back as parts, SYSTEMTIME or text. The
// constructor checks the fields and leaves the conversion to mktime. Reading goes through
// GetLocalTm, or GetGmtTm for FormatGmt, and each caller has its own answer when that conversion
// fails.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

} // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) : m_time(-1)
{
    // The day is checked only against 31, not against its month; mktime carries the excess over,
    // so 30 February 2023 becomes 2 March.
    if (!InRange(year, 1900, 9999) || !InRange(month, 1, 12) || !InRange(day, 1, 31) || !InRange(hour, 0, 23)
        || !InRange(minute, 0, 59) || !InRange(second, 0, 59))
        return;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // For mktime a positive value means daylight saving time, 0 standard time, and a negative one
    // lets it decide.
    tm.tm_isdst = dst;
    // mktime answers -1 when it cannot convert, which is our refusal value too.
    m_time = std::mktime(&tm);
}

CTime::CTime(const SYSTEMTIME& st, int dst)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, dst)
{
}

CTime CTime::GetCurrentTime() { return CTime(std::time(nullptr)); }

// The offset turns the C library's base into the caller's: tm_year 124 plus 1900 is 2024. A failed
// conversion returns -1 without the offset.
int CTime::LocalPart(int std::tm::*part, int offset) const
{
    std::tm tm{};
    return GetLocalTm(&tm) ? tm.*part + offset : -1;
}

int CTime::GetYear() const { return LocalPart(&std::tm::tm_year, 1900); }
int CTime::GetMonth() const { return LocalPart(&std::tm::tm_mon, 1); }
int CTime::GetDay() const { return LocalPart(&std::tm::tm_mday, 0); }
int CTime::GetHour() const { return LocalPart(&std::tm::tm_hour, 0); }
int CTime::GetMinute() const { return LocalPart(&std::tm::tm_min, 0); }
int CTime::GetSecond() const { return LocalPart(&std::tm::tm_sec, 0); }
int CTime::GetDayOfWeek() const { return LocalPart(&std::tm::tm_wday, 1); }

std::tm* CTime::GetLocalTm(std::tm* tm) const { return tm ? localtime_r(&m_time, tm) : nullptr; }

std::tm* CTime::GetGmtTm(std::tm* tm) const { return tm ? gmtime_r(&m_time, tm) : nullptr; }

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    std::tm tm{};
    // The order matters: tm is filled before it is read. Milliseconds are 0 because a time_t here
    // counts whole seconds.
    return GetLocalTm(&tm) && platform::detail::SystemTimeFromTm(tm, 0, st);
}

CString CTime::Format(LPCTSTR format) const
{
    std::tm tm{};
    return GetLocalTm(&tm) ? platform::detail::FormatTm(tm, format) : CString();
}

CString CTime::FormatGmt(LPCTSTR format) const
{
    std::tm tm{};
    return GetGmtTm(&tm) ? platform::detail::FormatTm(tm, format) : CString();
}
