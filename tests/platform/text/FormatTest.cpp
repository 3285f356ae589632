/*
 * Checks the printf-style Format of CString and CStringA, and the separate functions that round
 * halves up. The helpers W and N format their arguments and return a std::string, and tables of
 * rows compare it with the expected text. The results depend on the type of each argument as well
 * as on the conversion letter, so a mismatch between them has a defined outcome. Printed numbers
 * follow the binary value of a double, while the rounding functions go by its decimal digits.
 */
#include <platform/CString.h>
#include <platform/Format.h>

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Formats through CString and converts the result to UTF-8, so it can be compared and printed as a
// std::string.
template <typename... Args>
std::string W(const char16_t* format, const Args&... args)
{
    CString s;
    s.Format(format, args...);
    return platform::WideToUtf8(s.str());
}

// Returns the bytes of CStringA as they are, in code page 936 and not in UTF-8, so Chinese text is
// expected as byte escapes.
template <typename... Args>
std::string N(const char* format, const Args&... args)
{
    CStringA s;
    s.Format(format, args...);
    return s.str();
}

// Both strings are ready before the first check, because the format calls run while the table is
// built.
struct Row {
    const char* name;
    std::string actual;
    std::string expected;
};

void ExpectRows(const std::vector<Row>& rows)
{
    for (const Row& r : rows)
        EXPECT_EQ(r.actual, r.expected) << r.name;
}

enum Colour { Red = 3 };

} // namespace

TEST(Format, IntegerConversions)
{
    // A value keeps its own size unless a prefix changes it: -1 under %x gives eight f digits,
    // under %I64x it is widened with its sign to sixteen, and %d writes a 64-bit value whole. The
    // prefixes h and hh do cut: 65535 becomes -1 as a short, and 257 becomes 1 as a byte.
    ExpectRows({
        {"d", W(u"%d", 42), "42"},
        {"i negative", W(u"%i", -7), "-7"},
        {"width", W(u"[%5d]", 42), "[   42]"},
        {"left", W(u"[%-5d]", 42), "[42   ]"},
        {"zero pad", W(u"%05d", -42), "-0042"},
        {"plus", W(u"%+d", 5), "+5"},
        {"space", W(u"% d", 5), " 5"},
        {"precision", W(u"%.3d", 7), "007"},
        {"u of -1 is 32-bit", W(u"%u", -1), "4294967295"},
        {"x of -1 is 32-bit", W(u"%x", -1), "ffffffff"},
        {"X alt", W(u"%#X", 255), "0XFF"},
        {"o", W(u"%o", 8), "10"},
        {"ld", W(u"%ld", 123456L), "123456"},
        {"lu", W(u"%lu", 4000000000UL), "4000000000"},
        {"lld min", W(u"%lld", LLONG_MIN), "-9223372036854775808"},
        {"llu max", W(u"%llu", ULLONG_MAX), "18446744073709551615"},
        {"I64d", W(u"%I64d", 9000000000LL), "9000000000"},
        {"I64u", W(u"%I64u", 18000000000ULL), "18000000000"},
        {"I64x", W(u"%I64x", 0x1234567890abLL), "1234567890ab"},
        {"I64x of int -1", W(u"%I64x", -1), "ffffffffffffffff"},
        {"d of 64-bit writes it whole", W(u"%d", 5000000000LL), "5000000000"},
        {"hd", W(u"%hd", 65535), "-1"},
        {"hhu", W(u"%hhu", 257), "1"},
        {"size_t", W(u"%u", std::size_t{3}), "3"},
        {"bool", W(u"%d", true), "1"},
        {"enum", W(u"%d", Red), "3"},
        {"byte", W(u"%d", std::uint8_t{200}), "200"},
        {"char as number", W(u"%d", 'A'), "65"},
        {"star width", W(u"[%*d]", 4, 1), "[   1]"},
        {"negative star width", W(u"[%*d]", -4, 1), "[1   ]"},
        {"star precision", W(u"%.*d", 3, 5), "005"},
        {"percent", W(u"100%%"), "100%"},
    });
}

TEST(Format, FloatingConversions)
{
    // Rounding follows the stored binary value. 1.005 and 2.675 are stored slightly below their
    // decimal form and go down, while 0.125 and 2.5 are exact halves and go to the even digit.
    // Integer arguments are converted, so 3 under %.1f gives 3.0.
    ExpectRows({
        {"f default", W(u"%f", 1.5), "1.500000"},
        {".2f", W(u"%.2f", 3.14159), "3.14"},
        {".0f", W(u"%.0f", 2.5), "2"},
        {".2f follows the binary value", W(u"%.2f", 1.005), "1.00"},
        {".2f of 2.675", W(u"%.2f", 2.675), "2.67"},
        {".2f of 0.125 ties to even", W(u"%.2f", 0.125), "0.12"},
        {"width", W(u"[%8.2f]", -1.5), "[   -1.50]"},
        {"zero pad", W(u"%08.3f", 3.14159), "0003.142"},
        {"plus", W(u"%+.1f", 2.0), "+2.0"},
        {"e", W(u"%e", 12345.678), "1.234568e+04"},
        {"E", W(u"%.2E", 0.000123), "1.23E-04"},
        {"g", W(u"%g", 0.0001), "0.0001"},
        {"g large", W(u"%g", 1234567.0), "1.23457e+06"},
        {"G", W(u"%G", 1e-10), "1E-10"},
        {"alt g keeps zeros", W(u"%#g", 1.0), "1.00000"},
        {"float", W(u"%.1f", 2.25f), "2.2"},
        {"star precision", W(u"%.*f", 1, 9.96), "10.0"},
        {"f of an integer", W(u"%.1f", 3), "3.0"},
        {"f of an unsigned", W(u"%.0f", 7u), "7"},
    });
}

TEST(Format, NumbersIgnoreTheProcessLocale)
{
    // Qt sets the locale from the environment; a decimal comma must not appear.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the next setlocale call may overwrite the text that previous
    // points to.
    const std::string saved = previous ? previous : "C";
    // scripts/install-deps generates de_DE.UTF-8.
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        << "no locale with a decimal comma installed";
    EXPECT_EQ(W(u"%.2f", 1.5), "1.50");
    EXPECT_EQ(N("%g", 0.25), "0.25");
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Format, TextAndCharacterConversions)
{
    const CString wide(u"中文");
    const CStringA narrow("\xD6\xD0\xCE\xC4");  // 中文 in 936
    // The argument's type decides how text is read, so %s and %S agree for a CStringA. Width and
    // precision count UTF-16 units: two characters in a width of 4 get two blanks, and a precision
    // of 1 would split the emoji's surrogate pair, so nothing is written. An int under %c is a
    // UTF-16 unit in a wide format, but under %C it is a byte.
    ExpectRows({
        {"wide literal", W(u"[%s]", u"abc"), "[abc]"},
        {"narrow in wide format", W(u"%s", "\xD6\xD0"), "中"},
        {"CString", W(u"%s!", wide), "中文!"},
        {"CStringA in wide format", W(u"%s", narrow), "中文"},
        {"S is the same", W(u"%S", narrow), "中文"},
        {"std::u16string", W(u"%s", std::u16string(u"x")), "x"},
        {"width counts units", W(u"[%4s]", wide), "[  中文]"},
        {"left", W(u"[%-4s]", u"ab"), "[ab  ]"},
        {"zero pads text", W(u"%05s", u"ab"), "000ab"},
        {"precision cuts", W(u"%.2s", u"abcdef"), "ab"},
        {"precision keeps surrogate pairs whole", W(u"%.1s", u"\U0001F600x"), ""},
        {"null text", W(u"%s", static_cast<const char16_t*>(nullptr)), "(null)"},
        {"NULL as integer", W(u"%s", 0), "(null)"},
        {"c of char16_t", W(u"%c", u'中'), "中"},
        {"c of int in wide format", W(u"%c", 0x4E2D), "中"},
        {"c of char", W(u"%c", 'A'), "A"},
        {"C of int is a byte", W(u"%C", 66), "B"},
        {"c width", W(u"[%3c]", u'x'), "[  x]"},
        {"p", W(u"%p", reinterpret_cast<void*>(0x12ab)), "00000000000012AB"},
        {"p null", W(u"%p", nullptr), "0000000000000000"},
    });
}

TEST(Format, NarrowFormatConvertsThroughCodePage936)
{
    EXPECT_EQ(N("%s", u"中文"), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(N("%s|%s", CString(u"a"), CStringA("b")), "a|b");
    EXPECT_EQ(N("%c", u'中'), "\xD6\xD0");
    // In a narrow format the two letters swap roles: %C takes an int as a wide character, %c takes
    // it as a byte.
    EXPECT_EQ(N("%C", 0x4E2D), "\xD6\xD0");
    EXPECT_EQ(N("%c", 0x41), "A");
    // Cut at a character boundary: three bytes would split the second character.
    EXPECT_EQ(N("%.3s", "\xD6\xD0\xCE\xC4"), "\xD6\xD0");
    EXPECT_EQ(N("%5.2f|%03d", 1.25, 7), " 1.25|007");
    EXPECT_EQ(N("%02x", 0x0A), "0a");
}

TEST(Format, ArgumentMismatchesNeverCrash)
{
    // A conversion without an argument writes nothing, but the text around it stays. An unknown
    // conversion is copied and uses up no argument, so %y%d with 4 gives %y4. Doubles under an
    // integer conversion are cut toward zero, NaN gives 0, and 1e300 stops at the largest 64-bit
    // value. Width is capped at 65536, so INT_MAX cannot ask for gigabytes of blanks.
    ExpectRows({
        {"missing argument writes nothing", W(u"%d and %d", 5), "5 and "},
        {"missing text", W(u"[%s]"), "[]"},
        {"missing star", W(u"[%*d]"), "[]"},
        {"extra arguments ignored", W(u"%d", 1, 2, 3), "1"},
        {"unknown conversion copied", W(u"%y%d", 4), "%y4"},
        {"unknown with flags copied", W(u"%-5k|%d", 9), "%-5k|9"},
        {"n is not supported", W(u"%n%d", 1), "%n1"},
        {"trailing percent", W(u"50%"), "50%"},
        {"dangling spec", W(u"x%-08"), "x%-08"},
        {"d of text writes 0", W(u"%d", u"12"), "0"},
        {"x of text writes 0 padded", W(u"%3x", u"z"), "  0"},
        {"d of double truncates", W(u"%d", 3.99), "3"},
        {"d of negative double truncates", W(u"%d", -3.99), "-3"},
        {"d of NaN", W(u"%d", std::nan("")), "0"},
        {"d of huge double", W(u"%lld", 1e300), "9223372036854775807"},
        {"f of text", W(u"%.1f", u"1.5"), "0.0"},
        {"s of number writes nothing", W(u"[%s]", 5), "[]"},
        {"c of text writes nothing", W(u"[%c]", u"a"), "[]"},
        {"huge width is bounded", std::to_string(W(u"%*d", INT_MAX, 1).size()), "65536"},
        {"huge literal width is bounded", std::to_string(W(u"%99999999999d", 1).size()), "65536"},
    });
}

TEST(Format, AppendFormatAddsToTheText)
{
    CString s(u"a");
    s.AppendFormat(u"-%d", 1);
    s.AppendFormat(u"-%s", u"b");
    EXPECT_EQ(s, u"a-1-b");
}

TEST(RoundHalfUp, RoundsTheDecimalTextHalfAwayFromZero)
{
    struct Case {
        const char* name;
        double value;
        // Digits after the point. A negative count acts as 0, so 7.6 with -3 gives 8.
        int decimals;
        const char16_t* text;
    };
    // The half is judged on the decimal digits: 1.005 is stored just below the half but still
    // gives 1.01, and -1.005 gives -1.01. Noise in the last binary digits must not matter, so 1.1
    // + 2.235 counts as 3.335 and gives 3.34. A carry may lengthen the number, as 999.995 does,
    // and a result of zero has no minus sign.
    const Case cases[] = {
        {"1.005 up, where printf gives 1.00", 1.005, 2, u"1.01"},
        {"2.675 up, where printf gives 2.67", 2.675, 2, u"2.68"},
        {"0.125 up, where printf ties to even", 0.125, 2, u"0.13"},
        {"below half stays", 1.004, 2, u"1.00"},
        {"negative half away from zero", -1.005, 2, u"-1.01"},
        {"negative half at 0 decimals", -0.5, 0, u"-1"},
        {"half at 0 decimals", 2.5, 0, u"3"},
        {"no point at 0 decimals", 12.0, 0, u"12"},
        {"carry through nines", 999.995, 2, u"1000.00"},
        {"carry into a new digit", 9.5, 0, u"10"},
        {"tiny rounds to zero", 0.004, 2, u"0.00"},
        {"tiny half rounds up", 0.005, 2, u"0.01"},
        {"negative tiny loses its sign", -0.004, 2, u"0.00"},
        {"negative zero", -0.0, 2, u"0.00"},
        {"far below the last place", 1e-20, 2, u"0.00"},
        {"float noise is ignored", 0.1 + 0.2, 2, u"0.30"},
        {"sum that prints as .xx5", 1.1 + 2.235, 2, u"3.34"},
        {"large total", 12345678.125, 2, u"12345678.13"},
        {"exponent form of %.15g", 1e20, 1, u"100000000000000000000.0"},
        {"pads decimals", 0.1, 4, u"0.1000"},
        {"negative decimals are 0", 7.6, -3, u"8"},
        {"infinity", INFINITY, 2, u"inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::WideToUtf8(platform::FormatFixedHalfUp(c.value, c.decimals)),
                  platform::WideToUtf8(c.text))
            << c.name;
    }
}

TEST(RoundHalfUp, ReturnsTheRoundedNumber)
{
    EXPECT_DOUBLE_EQ(platform::RoundHalfUp(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(platform::RoundHalfUp(-2.675, 2), -2.68);
    EXPECT_DOUBLE_EQ(platform::RoundHalfUp(1234.5, 0), 1235.0);
    // A negative zero compares equal to zero, so only the sign bit can show that the minus was
    // dropped.
    EXPECT_FALSE(std::signbit(platform::RoundHalfUp(-0.001, 2)));
    // NaN passes through, and it needs isnan because it is not equal even to itself.
    EXPECT_TRUE(std::isnan(platform::RoundHalfUp(std::nan(""), 2)));
}
