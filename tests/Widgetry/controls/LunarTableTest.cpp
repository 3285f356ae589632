// The lunar conversion: the table (the first hundred years as the control always had them, extended to
// lunar 2100), the conversions both ways over every day it covers, and the texts.
#include "LunarTable.h"

#include <Widgetry/LunarCalendar.h>

#include <gtest/gtest.h>

#include <QDate>

namespace {

// Checks conversions between Gregorian and lunar dates against known days and against each other.
// The table's words are compared first, a walk over the covered days then tests continuity and the
// way back, and short lists test single days, refused input and the texts. A lunar date also
// travels in a SYSTEMTIME, and a separate leap flag tells a leap month from the ordinary month of
// the same number, so the two have to be passed on together. Both conversions return 1 on success
// and 0 on refusal.
SYSTEMTIME date(int y, int m, int d)
{
    // Time and weekday stay zero. Nothing is validated, so the tests can build month 13 or a lunar
    // 30 February.
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    return st;
}

// leap starts at -1, which is neither ordinary (0) nor leap (1), so a conversion that leaves it
// unset cannot pass for an ordinary month.
struct Lunar {
    SYSTEMTIME date{};
    int leap = -1;
    bool ok = false;
};

Lunar toLunar(int y, int m, int d)
{
    Lunar out;
    const SYSTEMTIME solar = date(y, m, d);
    out.ok = lunar::Gregorian2Lunar(&solar, &out.date, &out.leap) == 1;
    return out;
}

QString text(const CString& s)
{
    return QString::fromUtf16(s.GetString(), s.GetLength());
}

TEST(LunarTable, FirstHundredYearsAreTheKnownWords)
{
    // Entry i belongs to lunar year kFirstYear + i. The round trip below could accept a wrong word
    // that both conversions read in the same way, so the words are also compared one by one.
    constexpr unsigned kKnown[100] = {
        2635,   333387, 1701,   1748,   267701, 694,    2391,   133423, 1175,   396438, 3402,   3749,   331177,
        1453,   694,    201326, 2350,   465197, 3221,   3402,   400202, 2901,   1386,   267611, 605,    2349,
        137515, 2709,   464533, 1738,   2901,   330421, 1242,   2651,   199255, 1323,   529706, 3733,   1706,
        398762, 2741,   1206,   267438, 2647,   1318,   204070, 3477,   461653, 1386,   2413,   330077, 1197,
        2637,   268877, 3365,   531109, 2900,   2922,   398042, 2395,   1179,   267415, 2635,   661067, 1701,
        1748,   398772, 2742,   2391,   330031, 1175,   1611,   200010, 3749,   527717, 1452,   2742,   332397,
        2350,   3222,   268949, 3402,   3493,   133973, 1386,   464219, 605,    2349,   334123, 2709,   2890,
        267946, 2773,   592565, 1210,   2651,   395863, 1323,   2707,   265877};
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(lunar::kYearWords[i], kKnown[i]) << "lunar year " << lunar::kFirstYear + i;
}

// Every day from the first to the last of the table converts to a lunar date that follows the day
// before (the next day of the month or day 1 of the next month) and converts back to the same day.
TEST(LunarTable, EveryDayThereAndBack)
{
    const QDate first(1921, 2, 8), last(2101, 1, 28);
    // ok is false until the first day has been converted, which skips the comparison with a day
    // before it.
    Lunar previous;
    int days = 0;
    for (QDate d = first; d <= last; d = d.addDays(1), ++days) {
        const Lunar l = toLunar(d.year(), d.month(), d.day());
        ASSERT_TRUE(l.ok) << d.toString(Qt::ISODate).toStdString();
        if (previous.ok && l.date.wDay != 1) {
            ASSERT_EQ(l.date.wDay, previous.date.wDay + 1) << d.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(l.date.wMonth, previous.date.wMonth);
            ASSERT_EQ(l.leap, previous.leap);
        } else if (previous.ok) {
            // A lunar month has 29 or 30 days, so day 1 may not follow anything earlier than day
            // 29.
            ASSERT_GE(previous.date.wDay, 29);
            // Month 12 is followed by 12 % 12 + 1 = 1. A leap month repeats the number of the
            // month before it and is exempt from this step; after leap month 4 comes 4 % 12 + 1 =
            // 5.
            ASSERT_TRUE(l.leap || l.date.wMonth == previous.date.wMonth % 12 + 1)
                << d.toString(Qt::ISODate).toStdString();
        }
        SYSTEMTIME back{};
        ASSERT_EQ(lunar::Lunar2Gregorian(&l.date, l.leap, &back), 1) << d.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(QDate(back.wYear, back.wMonth, back.wDay), d);
        // Qt counts Monday as 1 to Sunday as 7, SYSTEMTIME counts Sunday as 0; 7 % 7 = 0 maps
        // Sunday and leaves the other days alone.
        ASSERT_EQ(back.wDayOfWeek, d.dayOfWeek() % 7);
        previous = l;
    }
    // daysTo leaves out one end of the range, hence the added day.
    EXPECT_EQ(days, first.daysTo(last) + 1);
    EXPECT_EQ(previous.date.wYear, 2100);
    EXPECT_EQ(previous.date.wMonth, 12);
}

// cell is the short calendar text: the month's name on day 1, the day's name otherwise. 2018-11-08
// is day 1 of lunar month 10 and reads 十月, the day before reads 三十.
struct KnownDay {
    int y, m, d;
    int lunarYear, lunarMonth, lunarDay, leap;
    const char16_t* cell;
};

class LunarTableKnownDay : public testing::TestWithParam<KnownDay> {};

TEST_P(LunarTableKnownDay, ConvertsAndNamesTheCell)
{
    const KnownDay& k = GetParam();
    const Lunar l = toLunar(k.y, k.m, k.d);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.date.wYear, k.lunarYear);
    EXPECT_EQ(l.date.wMonth, k.lunarMonth);
    EXPECT_EQ(l.date.wDay, k.lunarDay);
    EXPECT_EQ(l.leap, k.leap);
    // The fields are unsigned, so the sum is zero only when each of them is.
    EXPECT_EQ(l.date.wDayOfWeek + l.date.wHour + l.date.wMinute + l.date.wSecond + l.date.wMilliseconds, 0);
    EXPECT_EQ(text(lunar::GetLunarString(&l.date, l.leap, 0)), QString::fromUtf16(k.cell));
}

// The rows include the first and last covered day, month boundaries and leap months. 2100 has no
// 29 February: with lunar day 1 on 9 February, the 28th is day 20 and 1 March is day 21.
INSTANTIATE_TEST_SUITE_P(
    LunarTable, LunarTableKnownDay,
    testing::Values(KnownDay{1921, 2, 8, 1921, 1, 1, 0, u"正月"}, KnownDay{2000, 1, 1, 1999, 11, 25, 0, u"廿五"},
                    KnownDay{2018, 11, 7, 2018, 9, 30, 0, u"三十"}, KnownDay{2018, 11, 8, 2018, 10, 1, 0, u"十月"},
                    KnownDay{2020, 5, 23, 2020, 4, 1, 1, u"闰四月"}, KnownDay{2021, 2, 12, 2021, 1, 1, 0, u"正月"},
                    KnownDay{2023, 3, 22, 2023, 2, 1, 1, u"闰二月"}, KnownDay{2025, 7, 25, 2025, 6, 1, 1, u"闰六月"},
                    KnownDay{2033, 12, 22, 2033, 11, 1, 1, u"闰十一月"},
                    // counted with a leap day every fourth year this was 廿二
                    KnownDay{2100, 3, 1, 2100, 1, 21, 0, u"廿一"}, KnownDay{2100, 12, 31, 2100, 12, 1, 0, u"腊月"},
                    KnownDay{2101, 1, 28, 2100, 12, 29, 0, u"廿九"}));

TEST(LunarTable, OutsideTheTableOrNoDateFails)
{
    // The first two dates lie one day outside the table at either end. 2100-02-29 does not exist,
    // since a century year not divisible by 400 is no leap year.
    const SYSTEMTIME cases[] = {date(1921, 2, 7),  date(2101, 1, 29), date(1900, 1, 1),  date(2100, 2, 29),
                                date(2023, 13, 1), date(2023, 0, 1),  date(2023, 4, 31), date(0, 0, 0)};
    for (const SYSTEMTIME& solar : cases) {
        SYSTEMTIME l{};
        int leap = 7;
        EXPECT_EQ(lunar::Gregorian2Lunar(&solar, &l, &leap), 0)
            << solar.wYear << "-" << solar.wMonth << "-" << solar.wDay;
    }
    SYSTEMTIME l{};
    int leap = 0;
    // Each call below gets one null pointer and otherwise usable arguments, so the refusal can
    // only come from the null.
    const SYSTEMTIME solar = date(2000, 1, 1);
    EXPECT_EQ(lunar::Gregorian2Lunar(nullptr, &l, &leap), 0);
    EXPECT_EQ(lunar::Gregorian2Lunar(&solar, nullptr, &leap), 0);
    EXPECT_EQ(lunar::Gregorian2Lunar(&solar, &l, nullptr), 0);
}

TEST(LunarTable, LunarToGregorian)
{
    // y, m and d count only when ok is 1; refused rows hold zeros there.
    struct Case {
        SYSTEMTIME lunar;
        int leap;
        int ok, y, m, d;
    };
    // The flag chooses between two months of one number: day 1 of month 4 in 2020 is 23 April with
    // leap 0 and 23 May, 30 days later, with leap 1.
    const Case cases[] = {
        // day 30 of the second month: there is no Gregorian date with these numbers to start from
        {date(2020, 2, 30), 0, 1, 2020, 3, 23},  {date(2020, 2, 29), 0, 1, 2020, 3, 22},
        {date(2020, 4, 1), 1, 1, 2020, 5, 23},   {date(2020, 4, 1), 0, 1, 2020, 4, 23},
        {date(2020, 5, 1), 0, 1, 2020, 6, 21},   {date(2033, 11, 1), 1, 1, 2033, 12, 22},
        {date(2100, 12, 29), 0, 1, 2101, 1, 28}, {date(2100, 12, 30), 0, 0, 0, 0, 0}, // the last 腊月 has 29 days
        {date(1921, 1, 1), 0, 1, 1921, 2, 8},    {date(2020, 5, 1), 1, 0, 0, 0, 0},   // 2020 has no leap fifth month
        {date(2021, 1, 30), 0, 0, 0, 0, 0},                                           // 正月 of 2021 has 29 days
        {date(1920, 12, 1), 0, 0, 0, 0, 0},      {date(2101, 1, 1), 0, 0, 0, 0, 0},
        {date(2020, 13, 1), 0, 0, 0, 0, 0},      {date(2020, 0, 1), 0, 0, 0, 0, 0},
        {date(2020, 1, 0), 0, 0, 0, 0, 0},       {date(2020, 1, 31), 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SYSTEMTIME solar{};
        ASSERT_EQ(lunar::Lunar2Gregorian(&c.lunar, c.leap, &solar), c.ok)
            << c.lunar.wYear << "-" << c.lunar.wMonth << "-" << c.lunar.wDay << " leap " << c.leap;
        if (c.ok) {
            EXPECT_EQ(QDate(solar.wYear, solar.wMonth, solar.wDay), QDate(c.y, c.m, c.d));
        }
    }
    SYSTEMTIME solar{};
    const SYSTEMTIME l = date(2020, 1, 1);
    EXPECT_EQ(lunar::Lunar2Gregorian(nullptr, 0, &solar), 0);
    EXPECT_EQ(lunar::Lunar2Gregorian(&l, 0, nullptr), 0);
}

TEST(LunarTable, Texts)
{
    // A non-zero full asks for year, month and day together, zero for the short text of a calendar
    // cell.
    struct Case {
        SYSTEMTIME lunar;
        int leap, full;
        const char16_t* text;
    };
    // Year names repeat every 60 years, counted from year 4: (2020 - 4) % 60 = 36 is 庚子, and 36 %
    // 12 = 0 is the first animal, 鼠. Year 3 lies before that start. When month and day are both
    // too large, the month is reported; a zero month and day are no error and appear as asterisks.
    const Case cases[] = {
        {date(1984, 1, 1), 0, 1, u"鼠(甲子)年正月初一"},
        {date(2020, 4, 1), 1, 1, u"鼠(庚子)年闰四月初一"},
        {date(2033, 11, 15), 1, 1, u"牛(癸丑)年闰十一月十五"},
        {date(2023, 12, 30), 0, 1, u"兔(癸卯)年腊月三十"},
        {date(2100, 1, 21), 0, 1, u"猴(庚申)年正月廿一"},
        {date(1999, 11, 25), 0, 0, u"廿五"},
        {date(1999, 11, 1), 0, 0, u"十一月"},
        {date(2020, 4, 10), 1, 0, u"初十"},
        {date(2020, 4, 20), 0, 0, u"二十"},
        {date(3, 1, 1), 0, 1, u"Error Year"},
        {date(2020, 13, 1), 0, 1, u"Error Month"},
        {date(2020, 1, 31), 0, 1, u"Error Day"},
        {date(2020, 13, 31), 0, 0, u"Error Month"},
        {date(2020, 0, 0), 0, 1, u"鼠(庚子)年*月*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(lunar::GetLunarString(&c.lunar, c.leap, c.full)), QString::fromUtf16(c.text));
    // A null date gives an empty text, not one of the error texts.
    EXPECT_TRUE(lunar::GetLunarString(nullptr, 0, 1).IsEmpty());
}

} // namespace
