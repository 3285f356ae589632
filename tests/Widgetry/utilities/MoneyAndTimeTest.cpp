/*
 * Checks three kinds of helper on CVantorWTS through tables of inputs and expected texts: money
 * amounts in Chinese capitals, counts of seconds turned into dates and back, and a price cut out
 * of a motor description. Each test makes one converter and runs its rows through it, so a result
 * must not depend on the row before. The local-time test also changes the process's time zone,
 * which a guard object puts back before the next zone is tried.
 */
#include <Widgetry/VantorWTS.h>

#include <platform/Time.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

TEST(MoneyWords, CapitalWords)
{
    struct Row { const char* name; double amount; const char16_t* words; };
    // Amounts are rounded to whole fen first, so 0.001 reads as zero and loses its sign when
    // negative. The double nearest to 1.005 lies just below it and gives 1.00, while 0.125 is
    // exact and rounds up to 13 fen.
    const Row rows[] = {
        {"zero", 0, u"零元整"},
        {"negative zero", -0.0, u"零元整"},
        {"fen only", 0.05, u"伍分"},
        {"jiao only", 0.5, u"伍角"},
        {"one yuan", 1, u"壹元整"},
        {"ten", 10, u"壹拾元整"},
        {"zero yuan digit before jiao", 10.5, u"壹拾元零伍角"},
        {"zero jiao before fen", 1.05, u"壹元零伍分"},
        {"zero yuan and jiao before fen", 100.05, u"壹佰元零伍分"},
        {"twenty with fen", 20.04, u"贰拾元零肆分"},
        {"zero inside", 101, u"壹佰零壹元整"},
        {"run of zeros inside", 1001, u"壹仟零壹元整"},
        {"zero between wan and shi", 10010, u"壹万零壹拾元整"},
        {"shi wan", 100001, u"壹拾万零壹元整"},
        {"wan shortened", 110000, u"壹拾壹万元整"},
        {"bai wan before wan", 1010000, u"壹佰零壹万元整"},
        {"bai wan alone", 1000001, u"壹佰万零壹元整"},
        {"yi and wan", 100010000, u"壹亿零壹万元整"},
        {"every digit", 12345.67, u"壹万贰仟叁佰肆拾伍元陆角柒分"},
        {"ends with jiao, no zheng", 12.30, u"壹拾贰元叁角"},
        {"negative", -3.2, u"负叁元贰角"},
        {"negative with jiao", -5.2, u"负伍元贰角"},
        {"shi wan yi after wan yi", 1.1e13, u"壹拾万壹万亿元整"},
        {"largest position", 1e16, u"壹万万亿元整"},
        {"just below half a fen up", 1.005, u"壹元整"},
        {"exact half fen rounds up", 0.125, u"壹角叁分"},
        {"10^17 yuan is too large", 1e17, u"数值过大，不能转换"},
        {"far too large", 1e300, u"数值过大，不能转换"},
        {"tiny amount rounds to zero fen", 0.001, u"零元整"},
        {"tiny negative amount", -0.004, u"零元整"},
        {"not a number", std::nan(""), u"数值过大，不能转换"},
        {"infinity", std::numeric_limits<double>::infinity(), u"数值过大，不能转换"},
        {"negative infinity", -std::numeric_limits<double>::infinity(), u"数值过大，不能转换"},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wts.Double2RMB(row.amount), row.words);
    }
}

TEST(SecondCounts, DateTimeFromSecond)
{
    struct Row { const char* name; unsigned seconds; const char16_t* text; };
    // Fields are written without leading zeros. The common-year row is 364 whole days (364 * 86400
    // = 31449600) plus the last second of the day, 86399.
    const Row rows[] = {
        {"epoch", 0, u"1970-1-1 0:0:0"},
        {"leap day", 951782400, u"2000-2-29 0:0:0"},
        {"last second of a leap year", 978307199, u"2000-12-31 23:59:59"},
        {"first second after it", 978307200, u"2001-1-1 0:0:0"},
        {"last day of a common year", 31449600 + 86399, u"1970-12-31 23:59:59"},
        {"largest count", 4294967295u, u"2106-2-7 6:28:15"},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wts.GetDateTimeFromSecond(row.seconds), row.text);
    }
}

namespace {

// Sets TZ for the lifetime of the object and restores the previous value.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone)
    {
        // The old value is copied into a string because the pointer from getenv may no longer hold
        // after setenv.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        // An absent TZ and an empty one mean different things, so a variable that was not set is
        // removed again, not set to empty.
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

} // namespace

TEST(SecondCounts, SecondTimeReadsLocalWallClockAsUtc)
{
    CVantorWTS wts;
    // POSIX offsets count westwards: CST-8 is eight hours ahead of UTC, EST5EDT five behind, with
    // summer time.
    for (const char* zone : {"UTC0", "CST-8", "EST5EDT"}) {
        SCOPED_TRACE(zone);
        // Must come before any CTime is built, since the fields are turned into an instant by the
        // zone then in force.
        ZoneGuard guard(zone);
        const CTime leapDay(2000, 2, 29, 0, 0, 0);
        // The same number in each zone: the clock fields are counted as if they were UTC. Under
        // CST-8 the true instant would be 28800 seconds less.
        EXPECT_EQ(wts.GetSecondTime(leapDay), 951782400u);
        const CTime evening(2000, 12, 31, 23, 59, 59);
        EXPECT_EQ(wts.GetSecondTime(evening), 978307199u);
        // A July date falls in summer time under EST5EDT, and the hour must still come back as 8.
        EXPECT_EQ(wts.GetDateTimeFromSecond(wts.GetSecondTime(CTime(2024, 7, 1, 8, 5, 9))), u"2024-7-1 8:5:9");
    }
}

TEST(MotorPrice, PriceAfterTheMarker)
{
    struct Row { const char* name; const char16_t* text; const char16_t* price; };
    // The price is what stands between the marker and the next yuan sign after it, blanks
    // included. A yuan sign before the marker does not count, and "0.0" answers when either one is
    // not found.
    const Row rows[] = {
        {"price found", u"型号：X1 格价：12.5元/台", u"12.5"},
        {"no marker", u"价格：12.5元", u"0.0"},
        {"marker without yuan after it", u"元 格价：12.5", u"0.0"},
        {"text taken unchanged", u"格价： 约30 元", u" 约30 "},
        {"yuan right after the marker", u"格价：元", u""},
        {"empty text", u"", u"0.0"},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wts.AnaylseMotor(row.text), row.price);
    }
}
