// Gregorian and lunar dates both ways, by day counts from the first day of the lunar year table.
#include <Widgetry/LunarCalendar.h>

#include "LunarTable.h"

namespace lunar {

namespace {

// Day number of a Gregorian date (days since 1970-01-01), by the full leap-year rule.
long dayNumber(int y, int m, int d)
{
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDayNumber(long z, int& y, int& m, int& d)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool isGregorianDate(int y, int m, int d)
{
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return false;
    int y2, m2, d2;
    civilFromDayNumber(dayNumber(y, m, d), y2, m2, d2);
    return y2 == y && m2 == m && d2 == d;
}

const long kFirstDay = dayNumber(kFirstYear, 2, 8);

int monthCount(unsigned word)
{
    return word < 4095 ? 12 : 13;
}

// Length of the month at position p (0 = the first month) of a year.
int monthLength(unsigned word, int p)
{
    return 29 + static_cast<int>(word >> (monthCount(word) - 1 - p) & 1);
}

int yearLength(unsigned word)
{
    int days = 0;
    for (int p = 0; p < monthCount(word); ++p)
        days += monthLength(word, p);
    return days;
}

} // namespace

int Gregorian2Lunar(const SYSTEMTIME* solar, SYSTEMTIME* lunar, int* leap)
{
    if (!solar || !lunar || !leap || !isGregorianDate(solar->wYear, solar->wMonth, solar->wDay))
        return 0;
    long n = dayNumber(solar->wYear, solar->wMonth, solar->wDay) - kFirstDay; // 0 = first day of the table
    if (n < 0)
        return 0;
    for (int y = 0; y < kYearCount; ++y) {
        const unsigned word = kYearWords[y];
        if (n >= yearLength(word)) {
            n -= yearLength(word);
            continue;
        }
        int p = 0;
        while (n >= monthLength(word, p))
            n -= monthLength(word, p++);
        // In a 13-month year the month after month L is the leap month L; the later ones shift down.
        const int leapAfter = static_cast<int>(word >> 16);
        const bool isLeap = monthCount(word) == 13 && p == leapAfter;
        const int month = monthCount(word) == 13 && p >= leapAfter ? p : p + 1;
        *lunar = SYSTEMTIME{};
        lunar->wYear = static_cast<WORD>(kFirstYear + y);
        lunar->wMonth = static_cast<WORD>(month);
        lunar->wDay = static_cast<WORD>(n + 1);
        *leap = isLeap ? 1 : 0;
        return 1;
    }
    return 0;
}

int Lunar2Gregorian(const SYSTEMTIME* lunar, int leap, SYSTEMTIME* solar)
{
    if (!lunar || !solar)
        return 0;
    const int y = lunar->wYear - kFirstYear;
    const int month = lunar->wMonth;
    if (y < 0 || y >= kYearCount || month < 1 || month > 12 || lunar->wDay < 1)
        return 0;
    const unsigned word = kYearWords[y];
    const int leapAfter = monthCount(word) == 13 ? static_cast<int>(word >> 16) : 0;
    if (leap && month != leapAfter)
        return 0;
    // Position of the month in the year: the leap month and the months after it sit one further on.
    const int p = leap || (leapAfter && month > leapAfter) ? month : month - 1;
    if (lunar->wDay > monthLength(word, p))
        return 0;
    long n = kFirstDay + lunar->wDay - 1;
    for (int i = 0; i < y; ++i)
        n += yearLength(kYearWords[i]);
    for (int i = 0; i < p; ++i)
        n += monthLength(word, i);
    int gy, gm, gd;
    civilFromDayNumber(n, gy, gm, gd);
    *solar = SYSTEMTIME{};
    solar->wYear = static_cast<WORD>(gy);
    solar->wMonth = static_cast<WORD>(gm);
    solar->wDay = static_cast<WORD>(gd);
    solar->wDayOfWeek = static_cast<WORD>(((n + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
    return 1;
}

} // namespace lunar
