// Proleptic Gregorian calendar arithmetic shared by the time classes.
#pragma once

namespace platform::detail {

// Converts between calendar dates and day counts from 1970-01-01, and derives leap years, month
// lengths and weekdays. Both conversions start the year on 1 March, so that a leap day falls at
// its end, and work in 400-year eras of 146097 days. DaysFromCivil does not check month or day;
// callers must do so first.
inline bool IsLeapYear(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

inline int DaysInMonth(long long year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given date (negative before it).
inline long long DaysFromCivil(long long year, int month, int day)
{
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // Days since 1 March: that day gives (153 * 0 + 2) / 5 + 0 = 0, and 1 January gives (153 * 10
    // + 2) / 5 = 306.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    long long year;
    int month;
    int day;
};

inline CivilDate CivilFromDays(long long days)
{
    days += 719468;
    // Integer division truncates toward zero, so negative counts are shifted first: -1 must land
    // in era -1, not 0.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// 0 = Sunday.
inline int WeekdayFromDays(long long days) { return static_cast<int>(days >= -4 ? (days + 4) % 7 : (days + 5) % 7 + 6); }

} // namespace platform::detail
