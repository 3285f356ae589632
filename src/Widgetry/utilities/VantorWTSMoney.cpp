// CVantorWTS: money in capital words, second counts of local wall-clock time,
// and the price picked out of a product text.
#include <Widgetry/VantorWTS.h>

#include <platform/MoneyWords.h>
#include <platform/Time.h>

#include <cstdint>

namespace {

constexpr unsigned kSecondsPerDay = 86400;
// February has its common length here; MonthDays adds the leap day.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 to 12, as it indexes the table; both callers keep to that.
int MonthDays(int year, int month)
{
    return month == 2 && IsLeapYear(year) ? 29 : kMonthDays[month - 1];
}

} // namespace

CString CVantorWTS::Double2RMB(double amount)
{
    return platform::CapitalMoneyWords(amount);
}

// The count is local wall-clock time read as if it were UTC: no zone shift.
CString CVantorWTS::GetDateTimeFromSecond(unsigned seconds)
{
    unsigned days = seconds / kSecondsPerDay;
    int year = 1970;
    // Takes whole years off while 366 or more days remain, which is enough for either kind of
    // year. A remainder of 365 is settled below: in a leap year it is December 31, in a common
    // year January 1 of the next, so day 365 gives 1971-1-1.
    while (days >= 366) {
        days -= IsLeapYear(year) ? 366 : 365;
        ++year;
    }
    if (days == 365 && !IsLeapYear(year)) {
        days -= 365;
        ++year;
    }
    int month = 1;
    while (month < 12 && days >= static_cast<unsigned>(MonthDays(year, month))) {
        days -= static_cast<unsigned>(MonthDays(year, month));
        ++month;
    }
    const unsigned hour = seconds % kSecondsPerDay / 3600;
    const unsigned minute = seconds % 3600 / 60;
    const unsigned second = seconds % 60;
    CString text;
    // Nothing is padded: 0 seconds gives "1970-1-1 0:0:0".
    text.Format(u"%d-%d-%d %d:%d:%d", year, month, static_cast<int>(days) + 1, hour, minute, second);
    return text;
}

// The counterpart of GetDateTimeFromSecond, again without a zone shift: January 2, 1970, 0:00:01
// gives 86401. A month outside 1 to 12 or a negative year gives 0.
unsigned CVantorWTS::GetSecondTime(CTime time)
{
    const int year = time.GetYear();
    const int month = time.GetMonth();
    if (year < 0 || month < 1 || month > 12)
        return 0;
    std::int64_t days = 365LL * (year - 1970);
    for (int y = 1970; y < year; ++y)
        days += IsLeapYear(y) ? 1 : 0;
    for (int m = 1; m < month; ++m)
        days += MonthDays(year, m);
    days += time.GetDay() - 1;
    const std::int64_t total = days * kSecondsPerDay + time.GetHour() * 3600LL + time.GetMinute() * 60LL
        + time.GetSecond();
    return static_cast<unsigned>(static_cast<std::uint64_t>(total));
}

// Returns the text between the marker and the next 元, unchecked: "格价：12.5元" gives "12.5". If
// either is missing the result is "0.0".
CString CVantorWTS::AnaylseMotor(CString text)
{
    static constexpr char16_t kMarker[] = u"格价：";
    const int marker = text.Find(kMarker);
    if (marker < 0)
        return CString(u"0.0");
    const int start = marker + static_cast<int>(std::char_traits<char16_t>::length(kMarker));
    const int end = text.Find(u'元', start);
    if (end < 0)
        return CString(u"0.0");
    return text.Mid(start, end - start);
}
