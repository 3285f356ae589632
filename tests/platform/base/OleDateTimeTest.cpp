/*
 * Exercises COleDateTime and COleDateTimeSpan: building from parts, raw values, text and system
 * times, reading back, arithmetic and status. Most tests run a table of cases, compare the six
 * calendar parts through ExpectParts and check the status separately. The raw m_dt value counts
 * days from 1899-12-30 with the time of day as its fraction, and much of the checking concerns
 * values before that day, where the fraction still counts forward. A date without a valid status
 * reads -1 for its parts.
 */
#include "BaseTestSupport.h"

#include <platform/Time.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Parts {
    int year, month, day, hour, minute, second;
};

Parts PartsOf(const COleDateTime& t)
{
    return {t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond()};
}

// Compares part by part, so a failure names the part that differs. Passing six times -1 checks a
// date that has no readable parts.
void ExpectParts(const COleDateTime& t, const Parts& p)
{
    const Parts got = PartsOf(t);
    EXPECT_EQ(got.year, p.year);
    EXPECT_EQ(got.month, p.month);
    EXPECT_EQ(got.day, p.day);
    EXPECT_EQ(got.hour, p.hour);
    EXPECT_EQ(got.minute, p.minute);
    EXPECT_EQ(got.second, p.second);
}

} // namespace

TEST(COleDateTime, PartsThatFormADateAreValid)
{
    struct Case {
        const char* name;
        Parts parts;
        double dt;
    };
    // Each row pairs calendar parts with the raw value they must give. For -1.25 the whole part
    // means one day before the zero day and the fraction .25 means 06:00 on that day, not six
    // hours further back. The first and last rows of the range, year 100 and the final second of
    // 9999, pin both limits.
    const Case cases[] = {
        {"ordinary day", {2014, 5, 6, 0, 0, 0}, 41765},
        {"leap day 2000", {2000, 2, 29, 0, 0, 0}, 36585},
        {"the zero day", {1899, 12, 30, 0, 0, 0}, 0},
        {"1970", {1970, 1, 1, 12, 0, 0}, 25569.5},
        {"before the zero day: the fraction counts forward", {1899, 12, 29, 6, 0, 0}, -1.25},
        {"first day of year 100", {100, 1, 1, 0, 0, 0}, -657434},
        {"last second of 9999", {9999, 12, 31, 23, 59, 59}, 2958465 + 86399.0 / 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parts& p = c.parts;
        const COleDateTime t(p.year, p.month, p.day, p.hour, p.minute, p.second);
        EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
        // The conversion is checked both ways: parts to raw value here, and raw value back to
        // parts on the next line.
        EXPECT_DOUBLE_EQ(t.m_dt, c.dt);
        ExpectParts(COleDateTime(c.dt), p);
    }
}

TEST(COleDateTime, PartsThatFormNoDateAreInvalidAndReadMinusOne)
{
    struct Case {
        const char* name;
        Parts parts;
    };
    // Covers each part just outside its range. 1900 is a common year because it divides by 100 but
    // not by 400, while 2000 in the table of the previous test is a leap year.
    const Case cases[] = {
        {"29 February of a common year", {2001, 2, 29, 0, 0, 0}},
        {"29 February 1900", {1900, 2, 29, 0, 0, 0}},
        {"31 April", {2014, 4, 31, 0, 0, 0}},
        {"month 0", {2014, 0, 1, 0, 0, 0}},
        {"month 13", {2014, 13, 1, 0, 0, 0}},
        {"day 0", {2014, 5, 0, 0, 0, 0}},
        {"year 99", {99, 12, 31, 0, 0, 0}},
        {"year 10000", {10000, 1, 1, 0, 0, 0}},
        {"hour 24", {2014, 5, 6, 24, 0, 0}},
        {"minute 60", {2014, 5, 6, 0, 60, 0}},
        {"second -1", {2014, 5, 6, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parts& p = c.parts;
        COleDateTime t(p.year, p.month, p.day, p.hour, p.minute, p.second);
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
        ExpectParts(t, {-1, -1, -1, -1, -1, -1});
        EXPECT_EQ(t.GetDayOfWeek(), -1);
        EXPECT_EQ(t.GetDayOfYear(), -1);
        EXPECT_EQ(t.Format(u"%Y-%m-%d"), u"Invalid DateTime");
        SYSTEMTIME st{};
        EXPECT_FALSE(t.GetAsSystemTime(st));
    }

    COleDateTime t;
    // SetDate and SetTime return 0 on success and 1 for a refused date. A refusal leaves the
    // object invalid, and a later good SetDate makes it valid again.
    EXPECT_EQ(t.SetDate(2014, 2, 30), 1);
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(t.SetDate(2014, 2, 28), 0);
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(t.SetTime(8, 30, 0), 0);
    // SetTime replaces the whole value, so the date set before is gone and the day falls back to
    // the zero day.
    ExpectParts(t, {1899, 12, 30, 8, 30, 0});
    EXPECT_EQ(COleDateTime(1e300).GetStatus(), COleDateTime::invalid) << "far out of range";
    t.SetStatus(COleDateTime::null);
    // A null date formats as empty text, unlike an invalid one, which gives "Invalid DateTime".
    // Both read -1 for the year.
    EXPECT_EQ(t.Format(u"%Y"), u"");
    EXPECT_EQ(t.GetYear(), -1);
}

TEST(COleDateTime, WeekdayAndDayOfYear)
{
    struct Case {
        const char* name;
        Parts parts;
        int dayOfWeek, dayOfYear;
    };
    // GetDayOfWeek counts from 1 for Sunday, so Tuesday is 3. GetDayOfYear counts from 1 for 1
    // January: 6 May 2014 is 31 + 28 + 31 + 30 + 6 = 126.
    const Case cases[] = {
        {"Tuesday", {2014, 5, 6, 0, 0, 0}, 3, 126},
        {"last day of a leap year", {2000, 12, 31, 0, 0, 0}, 1, 366},
        {"the zero day was a Saturday", {1899, 12, 30, 0, 0, 0}, 7, 364},
        {"before the zero day", {1899, 12, 29, 23, 0, 0}, 6, 363},
        {"1 January", {2015, 1, 1, 0, 0, 0}, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parts& p = c.parts;
        const COleDateTime t(p.year, p.month, p.day, p.hour, p.minute, p.second);
        EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.GetDayOfYear(), c.dayOfYear);
    }
    SYSTEMTIME st{};
    ASSERT_TRUE(COleDateTime(2014, 5, 6, 8, 30, 15).GetAsSystemTime(st));
    // SYSTEMTIME counts weekdays from 0 for Sunday, so the Tuesday that GetDayOfWeek reports as 3
    // is 2 here.
    EXPECT_EQ(st.wDayOfWeek, 2);
    EXPECT_EQ(st.wHour, 8);
    EXPECT_EQ(COleDateTime(2014, 5, 6, 8, 30, 15).Format(u"%Y/%m/%d %H:%M:%S %a %j"), u"2014/05/06 08:30:15 Tue 126");
}

TEST(COleDateTime, ParsesTheDateForms)
{
    struct Case {
        const char* name;
        const char16_t* text;
        DWORD flags;
        bool ok;
        Parts parts;
    };
    // A date needs all three fields with one kind of separator, and a time needs at least hour and
    // minute. A time alone lands on the zero day, as does text read with the time only flag, while
    // the date only flag leaves midnight.
    const Case cases[] = {
        {"date", u"2014-05-06", 0, true, {2014, 5, 6, 0, 0, 0}},
        {"date without leading zeros", u"2014-5-6", 0, true, {2014, 5, 6, 0, 0, 0}},
        {"slashes", u"2014/05/06", 0, true, {2014, 5, 6, 0, 0, 0}},
        {"date and minute", u"2014-05-06 08:30", 0, true, {2014, 5, 6, 8, 30, 0}},
        {"date and second", u"2014-05-06 08:30:15", 0, true, {2014, 5, 6, 8, 30, 15}},
        {"surrounding spaces", u"  2014-05-06   ", 0, true, {2014, 5, 6, 0, 0, 0}},
        {"time alone", u"08:30", 0, true, {1899, 12, 30, 8, 30, 0}},
        {"date only flag", u"2014-05-06 08:30:15", VAR_DATEVALUEONLY, true, {2014, 5, 6, 0, 0, 0}},
        {"time only flag", u"2014-05-06 08:30:15", VAR_TIMEVALUEONLY, true, {1899, 12, 30, 8, 30, 15}},
        {"empty", u"", 0, false, {}},
        {"year and month only", u"2014-05", 0, false, {}},
        {"month 13", u"2014-13-01", 0, false, {}},
        {"30 February", u"2014-02-30", 0, false, {}},
        {"hour 25", u"2014-05-06 25:00", 0, false, {}},
        {"hour without minutes", u"2014-05-06 08", 0, false, {}},
        {"mixed separators", u"2014-05/06", 0, false, {}},
        {"five-digit year", u"12345-01-01", 0, false, {}},
        {"trailing text", u"2014-05-06x", 0, false, {}},
        {"words", u"May 6, 2014", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a valid date proves that a failed parse overwrites the old value and
        // status instead of leaving them in place.
        COleDateTime t(2000, 1, 1, 0, 0, 0);
        EXPECT_EQ(t.ParseDateTime(c.text, c.flags), c.ok);
        if (c.ok) {
            EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
            ExpectParts(t, c.parts);
        } else {
            EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
            EXPECT_EQ(t.m_dt, 0);
        }
    }
    COleDateTime t;
    EXPECT_FALSE(t.ParseDateTime(nullptr));
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTime, ArithmeticAndOrderAcrossTheZeroDay)
{
    const COleDateTime zero(1899, 12, 30, 0, 0, 0);
    const COleDateTime earlier = zero - COleDateTimeSpan(0, 6, 0, 0);
    ExpectParts(earlier, {1899, 12, 29, 18, 0, 0});
    // Six hours before the zero day is 18:00 on the 29th: whole part -1, fraction .75, so -1.75.
    // Plain subtraction on the raw value would give -0.25, which means 06:00 on the zero day
    // itself.
    EXPECT_DOUBLE_EQ(earlier.m_dt, -1.75);

    const COleDateTime morning(-1.25);  // 1899-12-29 06:00
    // Here -1.25 is the larger number but the earlier time, 06:00 against 18:00 on the same day.
    EXPECT_LT(morning, earlier) << "order follows time, not the raw value";
    EXPECT_GT(COleDateTime(-0.5), morning);
    EXPECT_EQ(COleDateTime(-0.5), COleDateTime(0.5)) << "both are noon of the zero day";
    // From 18:00 on the 29th to 06:00 on the 31st is 36 hours, or 1.5 days. Subtracting the raw
    // values, 1.25 - (-1.75), would give 3.
    EXPECT_DOUBLE_EQ((COleDateTime(1899, 12, 31, 6, 0, 0) - earlier).GetTotalDays(), 1.5);

    COleDateTime t(2014, 12, 31, 23, 0, 0);
    t += COleDateTimeSpan(0, 1, 0, 0);
    ExpectParts(t, {2015, 1, 1, 0, 0, 0});
    t -= COleDateTimeSpan(365, 0, 0, 0);
    // 2014 has 365 days, so going back that many from 1 January 2015 lands on 1 January 2014.
    ExpectParts(t, {2014, 1, 1, 0, 0, 0});
    EXPECT_EQ(COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0), COleDateTime(2958466.0))
        << "past 9999";
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTime, StatusPassesThroughArithmetic)
{
    const COleDateTime valid(2014, 5, 6, 0, 0, 0);
    const COleDateTime invalid(2014, 2, 30, 0, 0, 0);
    COleDateTime null = valid;
    null.SetStatus(COleDateTime::null);
    COleDateTimeSpan nullSpan(1.0);
    nullSpan.SetStatus(COleDateTimeSpan::null);

    // An unusable operand decides the status of the result. Null on either side gives null, and
    // where null meets invalid, invalid wins.
    EXPECT_EQ((invalid + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((null + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
    EXPECT_EQ((valid + nullSpan).GetStatus(), COleDateTime::null);
    EXPECT_EQ((null - invalid).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((valid - valid).GetStatus(), COleDateTimeSpan::valid);
}

TEST(COleDateTime, ReadsTimeValuesInLocalTime)
{
    const ScopedTimeZone zone(kChinaZone);
    // Time value 0 is midnight UTC, which reads 08:00 in this zone, so the expected hour depends
    // on the zone set above.
    ExpectParts(COleDateTime(std::time_t(0)), {1970, 1, 1, 8, 0, 0});
    ExpectParts(COleDateTime(CTime(2014, 5, 6, 8, 30, 15)), {2014, 5, 6, 8, 30, 15});
    SYSTEMTIME st{};
    st.wYear = 2014;
    st.wMonth = 5;
    st.wDay = 6;
    // The milliseconds are dropped, not rounded up to the next second.
    st.wMilliseconds = 999;
    ExpectParts(COleDateTime(st), {2014, 5, 6, 0, 0, 0});
    // A zeroed SYSTEMTIME has month 0 and day 0, which form no date.
    EXPECT_EQ(COleDateTime(SYSTEMTIME{}).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime::GetCurrentTime().GetStatus(), COleDateTime::valid);
}

TEST(COleDateTimeSpan, PartsRoundToTheSecondAndCarryTheSign)
{
    struct Case {
        const char* name;
        COleDateTimeSpan span;
        long days, hours, minutes, seconds;
    };
    // Negating a span negates each of its parts. A span 1e-9 of a day short of one day lacks about
    // 86 microseconds, so it must round to 1 day and not read as 23:59:59.
    const Case cases[] = {
        {"parts", COleDateTimeSpan(1, 2, 3, 4), 1, 2, 3, 4},
        {"negative", -COleDateTimeSpan(1, 2, 3, 4), -1, -2, -3, -4},
        {"just below a day", COleDateTimeSpan(1.0 - 1e-9), 1, 0, 0, 0},
        {"half a day", COleDateTimeSpan(0.5), 0, 12, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.span.GetDays(), c.days);
        EXPECT_EQ(c.span.GetHours(), c.hours);
        EXPECT_EQ(c.span.GetMinutes(), c.minutes);
        EXPECT_EQ(c.span.GetSeconds(), c.seconds);
    }
    // The totals express the whole span in one unit: 1.5 days is 36 hours, 2160 minutes or 129600
    // seconds. GetHours on the same span would give just the 12 left after the full day.
    const COleDateTimeSpan span(1, 12, 0, 0);
    EXPECT_DOUBLE_EQ(span.GetTotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(span.GetTotalHours(), 36);
    EXPECT_DOUBLE_EQ(span.GetTotalMinutes(), 2160);
    EXPECT_DOUBLE_EQ(span.GetTotalSeconds(), 129600);
    EXPECT_LT(COleDateTimeSpan(0, 23, 0, 0), COleDateTimeSpan(1.0));
    EXPECT_EQ(COleDateTimeSpan(std::nan("")).GetStatus(), COleDateTimeSpan::invalid);
}
