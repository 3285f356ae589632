/*
 * Pins down how CSysBLL and CSysBLLEx turn date texts into times and back, including what they do
 * with texts that are short, malformed or out of range. Since conversions go through the process's
 * time zone, every test runs in ZoneFixture, which sets a fixed zone first and puts the old one
 * back afterwards. Most tests are tables of input and expected text, with a name per row that is
 * printed on failure. Where both classes offer a conversion, the same cases go through both, so a
 * change in one alone is noticed.
 */
#include <MVBLL/SysBLL.h>
#include <MVBLL/SysBLLEx.h>

#include <platform/Time.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

namespace {

// Dates are read in the process's zone: pin it, east of UTC like the shops' machines.
class ZoneFixture : public ::testing::Test {
protected:
    // POSIX zone texts count westwards, so "CST-8" is eight hours ahead of UTC.
    void SetUp() override { SetZone("CST-8"); }
    void TearDown() override
    {
        // An empty saved text stands for no TZ at the start, so the variable is removed rather
        // than set to nothing. The tzset afterwards makes the C library take up the change.
        if (m_saved.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_saved.c_str(), 1);
        tzset();
    }
    void SetZone(const char* zone)
    {
        // Only the first call saves the old zone. A test may switch zones again, as TimeToText
        // does, and saving then would record the fixture's own zone as the one to restore.
        if (!m_zoneSet) {
            const char* old = std::getenv("TZ");
            // The text is copied at once, because the pointer from getenv may no longer be valid
            // after setenv.
            m_saved = old ? old : "";
            m_zoneSet = true;
        }
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::string m_saved;
    bool m_zoneSet = false;
};

// Formats in the zone set at that moment, so the expected texts hold only while the fixture's zone
// is active.
CString Local(const CTime& time)
{
    return time.Format(u"%Y-%m-%d %H:%M:%S");
}

struct TextCase {
    const char* name;
    const char16_t* text;
    const char16_t* expected;  // local time, "%Y-%m-%d %H:%M:%S"
};

using DateTexts = ZoneFixture;

// Both classes must read date texts alike.
const std::function<CTime(const CString&)> kDateReaders[] = {
    [](const CString& t) { return CSysBLL().CString2CTime(t); },
    [](const CString& t) { return CSysBLLEx().CString2CTime(t); },
};

// The year is compared as text, character by character. "999" sorts after "2038" because 9 is
// greater than 2, and "12345" sorts before "1970" because its second character 2 is less than 9. A
// clamp replaces only the year, so 1969-12-31 becomes 1970-12-31, month and day kept.
TEST_F(DateTexts, TextToTimeClampsTheYearAsText)
{
    // Unreadable parts give the start of the system's dates, as a short text does.
    const TextCase cases[] = {
        {"seven characters are too short", u"2014-05", u"1970-01-01 00:00:00"},
        {"eight characters without zeros", u"2014-5-6", u"2014-05-06 00:00:00"},
        {"with leading zeros", u"2014-05-06", u"2014-05-06 00:00:00"},
        {"before 1970 moves to 1970", u"1969-12-31", u"1970-12-31 00:00:00"},
        {"after 2038 moves to 2038", u"2099-01-01", u"2038-01-01 00:00:00"},
        {"999 sorts after 2038", u"999-01-01", u"2038-01-01 00:00:00"},
        {"12345 sorts before 1970", u"12345-01-01", u"1970-01-01 00:00:00"},
        {"month out of range", u"2014-13-01", u"1970-01-01 00:00:00"},
        {"day zero", u"2014-05-00", u"1970-01-01 00:00:00"},
        {"no dash at all", u"20140506", u"1970-01-01 00:00:00"},
        {"letters instead of digits", u"2014-ab-cd", u"1970-01-01 00:00:00"},
    };
    for (const auto& read : kDateReaders) {
        for (const TextCase& c : cases)
            EXPECT_EQ(Local(read(c.text)), c.expected) << c.name;
    }
}

// COleDateTime can hold years outside 1970 to 2038, so those are kept. An impossible day gives an
// invalid status here instead of the start date, while a text that is too short still gives
// 1970-01-01.
TEST_F(DateTexts, TextToOleDateHasNoClamp)
{
    const struct {
        const char* name;
        const char16_t* text;
        const char16_t* expected;  // empty: invalid status
    } cases[] = {
        {"before 1970 stays", u"1969-12-31", u"1969-12-31"},
        {"three-digit year stays", u"999-01-01", u"999-01-01"},
        {"without leading zeros", u"2014-5-6", u"2014-05-06"},
        {"too short", u"2014-05", u"1970-01-01"},
        {"month out of range", u"2014-13-01", u""},
        {"February 30", u"2014-02-30", u""},
    };
    CSysBLL sys;
    CSysBLLEx ex;
    for (const auto& c : cases) {
        for (const COleDateTime& date : {sys.CString2COleDateTime(c.text), ex.CString2COleDateTime(c.text)}) {
            // An empty expected text marks a case that must be invalid. Year, month and day then
            // each read as -1, and joining them with dashes gives "-1--1--1".
            if (*c.expected == 0) {
                EXPECT_NE(date.GetStatus(), COleDateTime::valid) << c.name;
                EXPECT_EQ(sys.COleDateTime2CString(date), u"-1--1--1") << c.name;
            } else {
                ASSERT_EQ(date.GetStatus(), COleDateTime::valid) << c.name;
                // None of the parts of a valid time is negative, so a sum of 0 means that all
                // three are 0.
                EXPECT_EQ(date.GetHour() + date.GetMinute() + date.GetSecond(), 0) << c.name;
                EXPECT_EQ(sys.COleDateTime2CString(date), c.expected) << c.name;
                EXPECT_EQ(ex.COleDateTime2CString(date), c.expected) << c.name;
            }
        }
    }
}

// In "2014-5-6 8:30" the last five characters are " 8:30", so the leading blank has to be
// accepted. An hour of 24 or a minute of 60 discards the date part as well and gives the start
// date.
TEST_F(DateTexts, LongTextReadsTheLastFiveCharactersAsTheTime)
{
    const TextCase cases[] = {
        {"date and minute", u"2014-05-06 08:30", u"2014-05-06 08:30:00"},
        {"without zeros", u"2014-5-6 8:30", u"2014-05-06 08:30:00"},
        {"year clamped", u"2099-01-01 10:15", u"2038-01-01 10:15:00"},
        {"too short", u"2014-05", u"1970-01-01 00:00:00"},
        // The last five characters of a text with seconds are "30:15": hour 30 is refused.
        {"seconds read as hour 30", u"2014-05-06 08:30:15", u"1970-01-01 00:00:00"},
        {"hour 24 refused", u"2014-05-06 24:00", u"1970-01-01 00:00:00"},
        {"minute 60 refused", u"2014-05-06 10:60", u"1970-01-01 00:00:00"},
    };
    CSysBLL sys;
    for (const TextCase& c : cases)
        EXPECT_EQ(Local(sys.CString2LongCTime(c.text)), c.expected) << c.name;
}

TEST_F(DateTexts, TimeToText)
{
    CSysBLL sys;
    CSysBLLEx ex;
    const CTime may6(2014, 5, 6, 23, 59, 10);
    EXPECT_EQ(sys.CTime2CString(may6), u"2014-05-06");
    EXPECT_EQ(ex.CTime2CString(may6), u"2014-05-06");
    EXPECT_EQ(sys.LongCTime2CString(may6), u"2014-05-06 23:59");
    // The short text carries no time, so going there and back returns midnight of the same day.
    EXPECT_EQ(sys.CString2CTime(sys.CTime2CString(may6)), CTime(2014, 5, 6, 0, 0, 0));

    EXPECT_EQ(sys.CTime2CString(CTime(0)), u"1970-01-01") << "epoch east of UTC";
    // "EST5" is five hours behind UTC, where time 0 is still 19:00 on the last day of 1969.
    SetZone("EST5");
    EXPECT_EQ(sys.CTime2CString(CTime(0)), u"1969-12-31") << "epoch west of UTC";
}

TEST_F(DateTexts, NegativeTimeReadsAsToday)
{
    CSysBLL sys;
    CSysBLLEx ex;
    // Today is taken both before and after the calls, so the test also holds when midnight passes
    // between them.
    const CString before = CTime::GetCurrentTime().Format(u"%Y-%m-%d");
    const CString seen = sys.CTime2CString(CTime(-86400));
    const CString seenEx = ex.CTime2CString(CTime(-1));
    const CString after = CTime::GetCurrentTime().Format(u"%Y-%m-%d");
    for (const CString& s : {seen, seenEx})
        EXPECT_TRUE(s == before || s == after) << platform::WideToUtf8(s.str());
}

TEST_F(DateTexts, NowAndStartTexts)
{
    CSysBLL sys;
    const CString longNow = sys.GetTimeNowLong();
    const CString shortNow = sys.GetTimeNowShort();
    // The length is asserted first because the checks after it index into the text; date, blank
    // and time to the second make 19 characters.
    ASSERT_EQ(longNow.GetLength(), 19);
    EXPECT_EQ(longNow[4], u'-');
    EXPECT_EQ(longNow[10], u' ');
    EXPECT_EQ(longNow[13], u':');
    ASSERT_EQ(shortNow.GetLength(), 10);
    EXPECT_EQ(shortNow[7], u'-');
    EXPECT_EQ(sys.GetSysStartDate(), u"1970-01-01");
}

// 2100 is divisible by 100 but not by 400, so its February has 28 days, while 2000 is divisible by
// 400 and has 29. The probe is noon on the 15th, far enough from either end of the month that no
// zone shift could change the month.
TEST_F(DateTexts, MonthDays)
{
    const struct {
        int year;
        int month;
        int days;
    } cases[] = {
        {2100, 2, 28}, {2000, 2, 29}, {2004, 2, 29}, {2001, 2, 28}, {2014, 11, 30},
        {2014, 12, 31}, {2014, 4, 30}, {2014, 1, 31}, {2014, 9, 30},
    };
    CSysBLL sys;
    for (const auto& c : cases)
        EXPECT_EQ(sys.GetMonthDays(CTime(c.year, c.month, 15, 12, 0, 0)), c.days) << c.year << "-" << c.month;
}

} // namespace
