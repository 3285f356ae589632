// COleDateTime and COleDateTimeSpan: days since 1899-12-30 as a double.
// Before that day the whole part counts days back while the fraction still
// counts the time of day forward (-1.25 is 1899-12-29 06:00), so arithmetic
// goes through a linear form.
#include "CivilDate.h"
#include "TimeFormat.h"

#include <platform/Time.h>

#include <cmath>

using namespace platform::detail;

namespace {

// Builds, reads, parses, formats and compares dates held as a DATE. Calendar fields pass
// PartsFormDate and DateFromParts on their way into m_dt; the getters, GetAsSystemTime and Format
// come back through PartsFromDate, which works the parts out afresh on each call. Arithmetic and
// comparison go through ToLinear, and sums return by FromLinear. A status travels beside each
// value: CombineStatus merges those of the operands, and a date that is not valid yields -1, false
// or a fallback text instead of parts.
constexpr long long kDaysFrom1970To1899 = -25569;  // 1899-12-30 from 1970-01-01
constexpr int kSecondsPerDay = 86400;

struct DateParts {
    long long year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 0;  // 0 = Sunday
    int dayOfYear = 0;  // 1 = 1 January
};

bool InRange(long long value, long long low, long long high) { return value >= low && value <= high; }

// Month is tested before day, and DaysInMonth supplies the upper limit for the day, so 1900-02-29
// fails while 2000-02-29 passes. A leap second of 60 is refused.
bool PartsFormDate(int year, int month, int day, int hour, int minute, int second)
{
    return InRange(year, 100, 9999) && InRange(month, 1, 12) && InRange(day, 1, DaysInMonth(year, month))
           && InRange(hour, 0, 23) && InRange(minute, 0, 59) && InRange(second, 0, 59);
}

// The parts must have passed PartsFormDate. Before day 0 the fraction is subtracted so that it
// still counts forward: 1899-12-29 06:00 is day -1 with 21600 / 86400 = 0.25, giving -1.25.
DATE DateFromParts(int year, int month, int day, int hour, int minute, int second)
{
    const long long days = DaysFromCivil(year, month, day) - kDaysFrom1970To1899;
    const double fraction = (hour * 3600 + minute * 60 + second) / static_cast<double>(kSecondsPerDay);
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

// Rounded to the nearest second, as the automation runtime does.
bool PartsFromDate(DATE dt, DateParts& parts)
{
    // The comparison is negated so that NaN fails it too; the limit also keeps the cast to long
    // long below in range.
    if (!(std::fabs(dt) < 3.0e6))  // far outside the years 100-9999, or not a number
        return false;
    const double whole = std::trunc(dt);
    long long days = static_cast<long long>(whole);
    long long seconds = std::llround(std::fabs(dt - whole) * kSecondsPerDay);
    // Rounding can reach a full day: 1.999999 leaves 86399.91 seconds, which round to 86400 and
    // become day 2 at 00:00:00. Adding a day is right for negative values as well, because their
    // fraction also counts forward.
    if (seconds >= kSecondsPerDay) {
        ++days;
        seconds -= kSecondsPerDay;
    }
    const long long fromEpoch = days + kDaysFrom1970To1899;
    const CivilDate date = CivilFromDays(fromEpoch);
    if (!InRange(date.year, 100, 9999))
        return false;
    parts.year = date.year;
    parts.month = date.month;
    parts.day = date.day;
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    parts.dayOfWeek = WeekdayFromDays(fromEpoch);
    parts.dayOfYear = static_cast<int>(fromEpoch - DaysFromCivil(date.year, 1, 1) + 1);
    return true;
}

// Gives a scale on which equal steps are equal spans of time: -1.25 becomes -1 + 0.25 = -0.75.
// Values between -1 and 0 turn positive, since -0.25 and 0.25 both mean 06:00 on day 0.
double ToLinear(DATE dt)
{
    if (dt >= 0)
        return dt;
    const double whole = std::trunc(dt);
    return whole - (dt - whole);
}

DATE FromLinear(double value)
{
    if (value >= 0)
        return value;
    const double day = std::floor(value);
    return day - (value - day);
}

// The status of a result: invalid wins over null, null over valid. Both status
// enums share these values.
int CombineStatus(int a, int b)
{
    if (a == COleDateTime::invalid || b == COleDateTime::invalid)
        return COleDateTime::invalid;
    if (a == COleDateTime::null || b == COleDateTime::null)
        return COleDateTime::null;
    return COleDateTime::valid;
}

// A time-of-day text "H:MM[:SS]" or a date "Y-M-D" / "Y/M/D" with digits only.
class DateTimeScanner {
public:
    explicit DateTimeScanner(const char16_t* text) : m_p(text) {}

    void SkipSpace()
    {
        while (*m_p == u' ' || *m_p == u'\t')
            ++m_p;
    }
    bool AtSpace() const { return *m_p == u' ' || *m_p == u'\t'; }
    bool AtEnd() const { return *m_p == 0; }
    char16_t Peek() const { return *m_p; }
    bool Take(char16_t c)
    {
        if (*m_p != c)
            return false;
        ++m_p;
        return true;
    }
    // Reads one to maxDigits digits and fails if another digit follows, so "123" with a limit of 2
    // is refused rather than split. The limits used here, 2 and 4, keep value far from overflow.
    // The position may have moved even on failure.
    bool Number(int maxDigits, int& value)
    {
        int digits = 0;
        value = 0;
        while (digits < maxDigits && *m_p >= u'0' && *m_p <= u'9') {
            value = value * 10 + (*m_p++ - u'0');
            ++digits;
        }
        return digits > 0 && !(*m_p >= u'0' && *m_p <= u'9');
    }
    // Seconds may be left out and then count as 0, but a second colon needs digits after it:
    // "7:05" passes, "7:05:" fails.
    bool TimeRest(int& minute, int& second)
    {
        second = 0;
        if (!Take(u':') || !Number(2, minute))
            return false;
        return !Take(u':') || Number(2, second);
    }

private:
    const char16_t* m_p;
};

// The defaults are midnight on day 0 of the DATE scale, so a text with only a time yields just the
// fraction: "6:00" becomes 0.25.
struct ParsedText {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

// The character after the first number decides the form: a colon makes that number the hour, '-'
// or '/' the year. Only the shape is checked here; a month of 13 gets through and is refused by
// SetDateTime.
bool ScanDateTime(const char16_t* text, ParsedText& out)
{
    DateTimeScanner scan(text);
    scan.SkipSpace();
    int first = 0;
    if (!scan.Number(4, first))
        return false;
    if (scan.Peek() == u':') {
        out.hour = first;
        if (!scan.TimeRest(out.minute, out.second))
            return false;
    } else {
        const char16_t separator = scan.Peek();
        if (separator != u'-' && separator != u'/')
            return false;
        out.year = first;
        // The second separator must match the first, so "2024-1/2" fails.
        if (!scan.Take(separator) || !scan.Number(2, out.month) || !scan.Take(separator) || !scan.Number(2, out.day))
            return false;
        if (scan.AtSpace()) {
            scan.SkipSpace();
            if (!scan.AtEnd()
                && (!scan.Number(2, out.hour) || !scan.TimeRest(out.minute, out.second)))
                return false;
        }
    }
    scan.SkipSpace();
    return scan.AtEnd();
}

} // namespace

// ---- COleDateTimeSpan ----

COleDateTimeSpan::COleDateTimeSpan(double days) : m_span(days), m_status(std::isfinite(days) ? valid : invalid) {}

COleDateTimeSpan::COleDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    m_span = days + hours / 24.0 + minutes / (24.0 * 60) + seconds / static_cast<double>(kSecondsPerDay);
    m_status = valid;
}

// The part getters start from this one rounded total, so they agree with each other. Each part
// carries the sign of the span: -1.25 days is -108000 seconds, giving -1 day and -6 hours.
long long COleDateTimeSpan::RoundedSeconds() const
{
    // Beyond a million years the parts mean nothing; answer 0 instead of overflowing.
    if (!(std::fabs(m_span) < 365.0e6))
        return 0;
    return std::llround(m_span * kSecondsPerDay);
}

LONG COleDateTimeSpan::GetDays() const { return static_cast<LONG>(RoundedSeconds() / kSecondsPerDay); }
LONG COleDateTimeSpan::GetHours() const { return static_cast<LONG>(RoundedSeconds() / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return static_cast<LONG>(RoundedSeconds() / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return static_cast<LONG>(RoundedSeconds() % 60); }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    // The constructor marks a sum that is no longer finite as invalid, so the status of the result
    // itself has to be merged with those of both operands.
    COleDateTimeSpan result(m_span + other.m_span);
    result.m_status = static_cast<DateTimeSpanStatus>(CombineStatus(m_status, CombineStatus(result.m_status, other.m_status)));
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const { return *this + -other; }

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(-m_span);
    result.m_status = m_status;
    return result;
}

// ---- COleDateTime ----

COleDateTime::COleDateTime(DATE dt) : m_dt(dt)
{
    DateParts parts;
    m_status = PartsFromDate(dt, parts) ? valid : invalid;
}

COleDateTime::COleDateTime(std::time_t time)
{
    std::tm tm{};
    // Years above 9999 are stopped before 1900 is added, which could otherwise overflow int. The
    // lower bound is left to SetDateTime.
    if (!localtime_r(&time, &tm) || tm.tm_year > 9999 - 1900) {
        m_status = invalid;
        return;
    }
    SetDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st)
{
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::GetCurrentTime() { return COleDateTime(std::time(nullptr)); }

// Returns 0 on success and 1 on refusal. A refusal also discards the previous value.
int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (!PartsFormDate(year, month, day, hour, minute, second)) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    m_dt = DateFromParts(year, month, day, hour, minute, second);
    m_status = valid;
    return 0;
}

namespace {

bool ValidParts(const COleDateTime& value, DateParts& parts)
{
    return value.GetStatus() == COleDateTime::valid && PartsFromDate(value.m_dt, parts);
}

// The member pointer lets one function serve the int parts. GetYear is written out separately
// because DateParts::year is a long long.
int PartOrError(const COleDateTime& value, int DateParts::*member, int offset = 0)
{
    DateParts parts;
    return ValidParts(value, parts) ? parts.*member + offset : -1;
}

} // namespace

int COleDateTime::GetYear() const
{
    DateParts parts;
    return ValidParts(*this, parts) ? static_cast<int>(parts.year) : -1;
}
int COleDateTime::GetMonth() const { return PartOrError(*this, &DateParts::month); }
int COleDateTime::GetDay() const { return PartOrError(*this, &DateParts::day); }
int COleDateTime::GetHour() const { return PartOrError(*this, &DateParts::hour); }
int COleDateTime::GetMinute() const { return PartOrError(*this, &DateParts::minute); }
int COleDateTime::GetSecond() const { return PartOrError(*this, &DateParts::second); }
// dayOfWeek counts from 0, so the offset makes Sunday 1 and Saturday 7.
int COleDateTime::GetDayOfWeek() const { return PartOrError(*this, &DateParts::dayOfWeek, 1); }
int COleDateTime::GetDayOfYear() const { return PartOrError(*this, &DateParts::dayOfYear); }

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    DateParts parts;
    if (!ValidParts(*this, parts))
        return false;
    st.wYear = static_cast<WORD>(parts.year);
    st.wMonth = static_cast<WORD>(parts.month);
    st.wDayOfWeek = static_cast<WORD>(parts.dayOfWeek);
    st.wDay = static_cast<WORD>(parts.day);
    st.wHour = static_cast<WORD>(parts.hour);
    st.wMinute = static_cast<WORD>(parts.minute);
    st.wSecond = static_cast<WORD>(parts.second);
    // PartsFromDate rounds to whole seconds, so no smaller part is left to hand over.
    st.wMilliseconds = 0;
    return true;
}

CString COleDateTime::Format(LPCTSTR format) const
{
    if (m_status == null)
        return CString();
    DateParts parts;
    if (!ValidParts(*this, parts))
        return CString(u"Invalid DateTime");
    std::tm tm{};
    tm.tm_year = static_cast<int>(parts.year) - 1900;
    tm.tm_mon = parts.month - 1;
    tm.tm_mday = parts.day;
    tm.tm_hour = parts.hour;
    tm.tm_min = parts.minute;
    tm.tm_sec = parts.second;
    tm.tm_wday = parts.dayOfWeek;
    tm.tm_yday = parts.dayOfYear - 1;
    return FormatTm(tm, format);
}

bool COleDateTime::ParseDateTime(LPCTSTR text, DWORD flags, LCID)
{
    ParsedText parsed;
    if (!text || !ScanDateTime(text, parsed)) {
        m_dt = 0;
        m_status = invalid;
        return false;
    }
    // The flags override what the text supplied; with both set the result is midnight on
    // 1899-12-30, a DATE of 0.
    if (flags & VAR_DATEVALUEONLY)
        parsed.hour = parsed.minute = parsed.second = 0;
    if (flags & VAR_TIMEVALUEONLY) {
        parsed.year = 1899;
        parsed.month = 12;
        parsed.day = 30;
    }
    return SetDateTime(parsed.year, parsed.month, parsed.day, parsed.hour, parsed.minute, parsed.second) == 0;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    result.m_status = static_cast<DateTimeStatus>(CombineStatus(m_status, span.m_status));
    if (result.m_status != valid)
        return result;
    // Constructing from a DATE works the status out again, so a sum outside the years 100 to 9999
    // comes out invalid. For -1.25 plus half a day the linear sum is -0.75 + 0.5 = -0.25, which
    // turns back into -1.75, or 1899-12-29 18:00.
    result = COleDateTime(FromLinear(ToLinear(m_dt) + span.m_span));
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + -span; }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan result(ToLinear(m_dt) - ToLinear(other.m_dt));
    result.m_status = static_cast<COleDateTimeSpan::DateTimeSpanStatus>(
        CombineStatus(CombineStatus(m_status, other.m_status), result.m_status));
    return result;
}

// The linear form makes -0.25 and 0.25 equal, as they name the same moment. Dates with different
// statuses are unequal whatever their values.
bool COleDateTime::operator==(const COleDateTime& other) const
{
    return m_status == other.m_status && ToLinear(m_dt) == ToLinear(other.m_dt);
}

// Raw values would sort wrongly before day 0, where -1.75 is later than -1.25. The ordering is
// partial because a double may be NaN.
std::partial_ordering COleDateTime::operator<=>(const COleDateTime& other) const
{
    return ToLinear(m_dt) <=> ToLinear(other.m_dt);
}
