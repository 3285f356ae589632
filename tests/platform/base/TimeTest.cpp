/*
 * Checks CTime, CTimeSpan and the system clock functions. CTime holds seconds since the epoch in
 * UTC but takes and gives its parts in local time, so the tests that depend on local hours first
 * fix a zone with ScopedTimeZone. Spans are plain counts of seconds, and for that reason day
 * arithmetic differs from the calendar where clocks change.
 */
#include "BaseTestSupport.h"

#include <platform/Time.h>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(CTime, PartsAndFormatsInLocalTime)
{
    const ScopedTimeZone zone(kChinaZone);
    const CTime t(2014, 5, 6, 8, 30, 15);
    EXPECT_EQ(t.GetTime(), 1399336215);  // 00:30:15 UTC
    EXPECT_EQ(t.GetYear(), 2014);
    EXPECT_EQ(t.GetMonth(), 5);
    EXPECT_EQ(t.GetDay(), 6);
    EXPECT_EQ(t.GetHour(), 8);
    EXPECT_EQ(t.GetMinute(), 30);
    EXPECT_EQ(t.GetSecond(), 15);
    EXPECT_EQ(t.GetDayOfWeek(), 3);  // Tuesday

    EXPECT_EQ(t.Format(u"%Y-%m-%d %H:%M:%S"), u"2014-05-06 08:30:15");
    EXPECT_EQ(t.Format(u"%Y年%m月%d日 %A"), u"2014年05月06日 Tuesday");
    // The # flag drops leading zeros, so 05/06 08 becomes 5/6 8.
    EXPECT_EQ(t.Format(u"%#m/%#d %#H"), u"5/6 8");
    // A doubled percent sign gives one, while an unknown directive and a lone percent sign at the
    // end pass through unchanged.
    EXPECT_EQ(t.Format(u"100%% %Q 50%"), u"100% %Q 50%");
    EXPECT_EQ(t.Format(u""), u"");
    EXPECT_EQ(t.FormatGmt(u"%Y-%m-%d %H:%M"), u"2014-05-06 00:30");

    // The epoch is already 08:00 in a zone east of UTC.
    EXPECT_EQ(CTime(0).Format(u"%Y-%m-%d %H:%M"), u"1970-01-01 08:00");
}

TEST(CTime, RefusedPartsGiveMinusOne)
{
    const ScopedTimeZone zone(kChinaZone);
    struct Case {
        const char* name;
        int year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {"month 0", 2014, 0, 1, 0, 0, 0},     {"month 13", 2014, 13, 1, 0, 0, 0},
        {"day 0", 2014, 5, 0, 0, 0, 0},       {"day 32", 2014, 5, 32, 0, 0, 0},
        {"hour 24", 2014, 5, 6, 24, 0, 0},    {"hour -1", 2014, 5, 6, -1, 0, 0},
        {"minute 60", 2014, 5, 6, 8, 60, 0},  {"second 60", 2014, 5, 6, 8, 30, 60},
        {"year 1899", 1899, 12, 31, 0, 0, 0}, {"year 10000", 10000, 1, 1, 0, 0, 0},
    };
    // Parts outside their range give -1 instead of being carried into the next unit.
    for (const Case& c : cases)
        EXPECT_EQ(CTime(c.year, c.month, c.day, c.hour, c.minute, c.second).GetTime(), -1) << c.name;

    // The month and day of a zeroed SYSTEMTIME are 0, which the constructor refuses.
    EXPECT_EQ(CTime(SYSTEMTIME{}).GetTime(), -1) << "zeroed SYSTEMTIME";
    // Day 31 of a short month is accepted and rolls over, as mktime does.
    EXPECT_EQ(CTime(2014, 2, 31, 0, 0, 0).Format(u"%Y-%m-%d"), u"2014-03-03");
    // 11:14:08 here is 03:14:08 UTC, exactly 2^31 seconds and one more than a signed 32-bit value
    // can hold.
    EXPECT_EQ(CTime(2038, 1, 19, 11, 14, 8).GetTime(), 2147483648LL) << "past 32 bits";
}

TEST(CTime, DayArithmeticFollowsTheClockNotTheCalendar)
{
    const ScopedTimeZone zone(kNewYorkZone);
    // 2021-03-14 springs forward: that local day has 23 hours.
    const CTime before(2021, 3, 13, 0, 0, 0);
    const CTime after(2021, 3, 14, 0, 0, 0);
    const CTime next(2021, 3, 15, 0, 0, 0);
    // Both differences run between local midnights, yet the second is 23 hours because an hour is
    // skipped on the 14th.
    EXPECT_EQ((after - before).GetTotalHours(), 24);
    EXPECT_EQ((next - after).GetTotalHours(), 23);
    EXPECT_EQ(after.GetHour(), 0);
    EXPECT_EQ(next.GetHour(), 0);

    // Adding a day of seconds across the change lands an hour later on the wall clock.
    EXPECT_EQ((CTime(2021, 3, 13, 12, 0, 0) + CTimeSpan(1, 0, 0, 0)).Format(u"%d %H:%M"), u"14 13:00");
    // Calendar days taken from the parts do not depend on the change.
    EXPECT_EQ((COleDateTime(after) - COleDateTime(before)).GetTotalDays(), 1.0);
    // CTime measured 23 hours for this pair, but COleDateTime is built from the local parts and
    // sees one full day.
    EXPECT_EQ((COleDateTime(next) - COleDateTime(after)).GetTotalDays(), 1.0);
}

TEST(CTime, ComparesAndConvertsToSystemTime)
{
    const ScopedTimeZone zone(kChinaZone);
    SYSTEMTIME st{};
    st.wYear = 2000;
    st.wMonth = 2;
    st.wDay = 29;
    st.wHour = 23;
    st.wMinute = 59;
    st.wSecond = 59;
    const CTime t(st);
    EXPECT_EQ(t.Format(u"%Y-%m-%d %H:%M:%S"), u"2000-02-29 23:59:59");

    SYSTEMTIME back{};
    ASSERT_TRUE(t.GetAsSystemTime(back));
    EXPECT_EQ(back.wDay, 29);
    EXPECT_EQ(back.wDayOfWeek, 2);  // Tuesday, 0 = Sunday
    EXPECT_EQ(back.wSecond, 59);

    // One second past 23:59:59 on a leap day crosses minute, hour, day and month together.
    const CTime later = t + CTimeSpan(0, 0, 0, 1);
    EXPECT_EQ(later.Format(u"%Y-%m-%d %H:%M:%S"), u"2000-03-01 00:00:00");
    EXPECT_LT(t, later);
    EXPECT_EQ(later - CTimeSpan(1), t);
    CTime moved = t;
    moved += CTimeSpan(2, 0, 0, 0);
    moved -= CTimeSpan(1, 0, 0, 0);
    // The net move is one day, from 29 February 2000 to 1 March.
    EXPECT_EQ(moved.GetDay(), 1);

    std::tm tm{};
    EXPECT_EQ(t.GetLocalTm(nullptr), nullptr);
    ASSERT_EQ(t.GetGmtTm(&tm), &tm);
    // 23:59 local time is 15:59 UTC, eight hours earlier.
    EXPECT_EQ(tm.tm_hour, 15);
}

TEST(CTimeSpan, PartsCarryTheSign)
{
    struct Case {
        const char* name;
        CTimeSpan span;
        long long days, hours, minutes, seconds, totalHours, totalMinutes, totalSeconds;
    };
    // Parts are what remains after the larger units, and totals are the whole span cut towards
    // zero. 25 h 61 min 61 s is 90000 + 3660 + 61 = 93721 seconds, which reads as 1 day, 2 h, 2
    // min and 1 s. The negative row mirrors the positive one, so -93784 seconds gives -1563
    // minutes, not -1564.
    const Case cases[] = {
        {"positive", CTimeSpan(1, 2, 3, 4), 1, 2, 3, 4, 26, 1563, 93784},
        {"negative", -CTimeSpan(1, 2, 3, 4), -1, -2, -3, -4, -26, -1563, -93784},
        {"parts overflow into days", CTimeSpan(0, 25, 61, 61), 1, 2, 2, 1, 26, 1562, 93721},
        {"zero", CTimeSpan(), 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.span.GetDays(), c.days);
        EXPECT_EQ(c.span.GetHours(), c.hours);
        EXPECT_EQ(c.span.GetMinutes(), c.minutes);
        EXPECT_EQ(c.span.GetSeconds(), c.seconds);
        EXPECT_EQ(c.span.GetTotalHours(), c.totalHours);
        EXPECT_EQ(c.span.GetTotalMinutes(), c.totalMinutes);
        EXPECT_EQ(c.span.GetTotalSeconds(), c.totalSeconds);
    }
    EXPECT_EQ(CTimeSpan(0, 1, 0, 0) + CTimeSpan(0, 0, 30, 0), CTimeSpan(5400));
    EXPECT_GT(CTimeSpan(1, 0, 0, 0), CTimeSpan(0, 23, 59, 59));
}

TEST(SystemTime, LocalAndUtcClocksDifferByTheZone)
{
    const ScopedTimeZone zone(kChinaZone);
    SYSTEMTIME local{};
    SYSTEMTIME utc{};
    GetLocalTime(&local);
    GetSystemTime(&utc);
    GetLocalTime(nullptr);  // ignored
    const double hours = (COleDateTime(local) - COleDateTime(utc)).GetTotalHours();
    // The clocks are read one after the other, so the difference is not exactly 8 hours. The
    // tolerance of 0.1 allows six minutes.
    EXPECT_NEAR(hours, 8.0, 0.1);
    EXPECT_GE(local.wYear, 2024);
    EXPECT_LT(local.wMilliseconds, 1000);

    const ULONGLONG first = GetTickCount64();
    // Two quick reads may return the same tick, so equality has to pass.
    EXPECT_GE(GetTickCount64(), first);
}
