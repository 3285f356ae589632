#pragma once
// Days of the bench stores whose span ends this month: noon of each day (clear of a
// clock change), counted in local time as the program shows them.
#include <ctime>
#include <string>

namespace bench {

// Noon of the day; the fields may run over (month 0, day 40) and are normalised.
inline std::tm Noon(int year, int month, int day)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::mktime(&tm);
    return tm;
}

inline std::tm TodayNoon()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return Noon(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// "%Y-%m-%d".
inline std::string DayText(const std::tm& tm)
{
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

// "%Y%m" of this month: a store whose span ends this month is made again in the next.
inline std::string ThisMonthText()
{
    const std::tm today = TodayNoon();
    char ym[8];
    std::strftime(ym, sizeof ym, "%Y%m", &today);
    return ym;
}

// The first day of a span of months: the first of the month months - 1 months before this one.
inline std::tm SpanStart(int months)
{
    const std::tm today = TodayNoon();
    return Noon(today.tm_year + 1900, today.tm_mon + 1 - (months - 1), 1);
}

// The span's days from its first through today.
inline int SpanDays(int months)
{
    std::tm start = SpanStart(months);
    std::tm today = TodayNoon();
    return static_cast<int>((std::mktime(&today) - std::mktime(&start)) / 86400) + 1;
}

// The day'th day of the span (0 its first).
inline std::tm SpanDay(int months, int day)
{
    const std::tm start = SpanStart(months);
    return Noon(start.tm_year + 1900, start.tm_mon + 1, start.tm_mday + day);
}

} // namespace bench
