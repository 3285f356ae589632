/*
 * Pins the C runtime calls of the platform layer on UTF-16 text: number parsing, comparison and
 * search, bounded copies, printing into buffers, integers to text and character classes. The
 * parsing and integer-to-text tests run a table of cases through the calls and label a failure
 * with the row's name. The copy and print tests instead pass one small buffer through a chain of
 * calls, so the order matters: an append works on what the call before it left there.
 */
#include <platform/CRuntime.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

TEST(CRuntime, IntegerParsingLikeTheCLibrary)
{
    struct Case {
        const char* name;
        const char16_t* text;
        long long value;
    };
    const Case cases[] = {
        {"plain", u"42", 42},
        {"leading blanks and tab", u" \t 17", 17},
        {"ideographic space", u"\u300023", 23},
        {"sign", u"-8", -8},
        {"plus sign", u"+9", 9},
        {"stops at the first non-digit", u"12ab", 12},
        {"decimal point ends it", u"3.9", 3},
        {"no digits", u"abc", 0},
        {"sign alone", u"-", 0},
        {"space after sign", u"- 5", 0},
        {"empty", u"", 0},
        {"fullwidth digits are not digits", u"\uFF11", 0},
        {"overflow saturates", u"99999999999", INT_MAX},
        {"underflow saturates", u"-99999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_ttoi(c.text), c.value) << c.name;
    // A null pointer parses as 0, the same result as empty text.
    EXPECT_EQ(_wtoi(nullptr), 0);
    // The value needs more than 32 bits, so a parse that went through int would saturate here.
    EXPECT_EQ(_wtoi64(u"-9000000000"), -9000000000LL);
    EXPECT_EQ(_wtoi64(u"99999999999999999999"), LLONG_MAX);
    // The result saturates at the 32-bit limit 2147483647, although 3000000000 would fit a 64-bit
    // long.
    EXPECT_EQ(_wtol(u"3000000000"), LONG(INT_MAX));
    EXPECT_EQ(_tstoi(CString(u" 7 ")), 7);
}

TEST(CRuntime, StrtolFamilyReportsWhereItStopped)
{
    char16_t* end = nullptr;
    const char16_t* text = u"  0x1Fz";
    EXPECT_EQ(wcstol(text, &end, 16), 31);
    // Two blanks, the prefix 0x and the digits 1F make six units, so end rests on the z.
    EXPECT_EQ(end, text + 6);
    // Base 0 takes the base from the prefix: 0x means 16, and the leading 0 on the next line means
    // 8, so 017 is 1 * 8 + 7 = 15.
    EXPECT_EQ(wcstol(u"0x1F", nullptr, 0), 31);
    EXPECT_EQ(wcstol(u"017", nullptr, 0), 15);
    EXPECT_EQ(wcstol(u"0xg", &end, 16), 0);
    EXPECT_EQ(*end, u'x');  // "0" was read, the "x" is not part of a number
    const char16_t* none = u"  -z";
    // Without any digit nothing counts as read, so end goes back to the very start, before the
    // blanks and the sign.
    EXPECT_EQ(wcstol(none, &end, 10), 0);
    EXPECT_EQ(end, none);
    // The minus sign wraps the result modulo 2^32, which gives 4294967295 and not a 64-bit value.
    EXPECT_EQ(wcstoul(u"-1", nullptr, 10), 4294967295u);
    EXPECT_EQ(_wcstoui64(u"18446744073709551615", nullptr, 10), ULLONG_MAX);
    EXPECT_EQ(_wcstoi64(u"-7fffffffffffffff", nullptr, 16), -LLONG_MAX);
    // In base 36 the letter z is the digit 35. Base 1 is not a valid base and gives 0.
    EXPECT_EQ(wcstol(u"z", nullptr, 36), 35);
    EXPECT_EQ(wcstol(u"5", nullptr, 1), 0);
}

TEST(CRuntime, FloatingParsingLikeStrtod)
{
    struct Case {
        const char* name;
        const char16_t* text;
        double value;
        // Units read, counted from the start of the text with its leading blanks: two blanks and
        // "-2.25" give 2 + 5 = 7. It is 0 where no number was found.
        int used;
    };
    const Case cases[] = {
        {"plain", u"1.5", 1.5, 3},
        {"blanks and sign", u"  -2.25", -2.25, 7},
        {"leading number only", u"12ab", 12.0, 2},
        {"exponent", u"1e3", 1000.0, 3},
        {"exponent without digits", u"2e", 2.0, 1},
        {"point first", u".5", 0.5, 2},
        {"comma is not a point", u"3,5", 3.0, 1},
        {"amount with yuan sign", u"￥12", 0.0, 0},
        {"no number", u"abc", 0.0, 0},
        {"empty", u"", 0.0, 0},
        {"stops before Chinese", u"9.5元", 9.5, 3},
        {"hex", u"0x10", 16.0, 4},
    };
    for (const Case& c : cases) {
        char16_t* end = nullptr;
        EXPECT_DOUBLE_EQ(wcstod(c.text, &end), c.value) << c.name;
        EXPECT_EQ(end - c.text, c.used) << c.name;
        EXPECT_DOUBLE_EQ(_ttof(c.text), c.value) << c.name;
    }
    EXPECT_TRUE(std::isinf(_wtof(u"inf")));
    EXPECT_DOUBLE_EQ(_wtof(nullptr), 0.0);
}

TEST(CRuntime, ComparisonAndSearch)
{
    EXPECT_EQ(wcslen(u"中文"), 2u);
    EXPECT_EQ(platform::StrLen16(nullptr), 0u);
    EXPECT_LT(_tcscmp(u"abc", u"abd"), 0);
    EXPECT_GT(_tcscmp(u"abc", u"ab"), 0);
    // A null string compares equal to an empty one.
    EXPECT_EQ(_tcscmp(u"", nullptr), 0);
    EXPECT_EQ(_tcsncmp(u"abcX", u"abcY", 3), 0);
    EXPECT_EQ(_tcsicmp(u"Hello", u"hELLO"), 0);
    // Folding is to lower case: '_' (0x5F) sorts below 'a' but above 'A'.
    EXPECT_LT(_tcsicmp(u"_", u"A"), 0);
    EXPECT_NE(_tcsicmp(u"É", u"é"), 0);  // the "C" locale folds ASCII only
    EXPECT_EQ(_tcsnicmp(u"ABcd", u"abXX", 2), 0);

    const char16_t* text = u"a,b,c";
    EXPECT_EQ(_tcsstr(text, u"b,"), text + 2);
    EXPECT_EQ(_tcsstr(text, u"x"), nullptr);
    EXPECT_EQ(_tcsstr(text, u""), text);
    EXPECT_EQ(_tcschr(text, u','), text + 1);
    EXPECT_EQ(_tcsrchr(text, u','), text + 3);
    // Searching for the terminator finds it, as in C: the text has five units, so it is at offset
    // 5.
    EXPECT_EQ(_tcschr(text, u'\0'), text + 5);
    EXPECT_EQ(_tcschr(text, u'z'), nullptr);
    char16_t buf[] = u"xyz";
    char16_t* hit = _tcschr(buf, u'y');
    *hit = u'Y';
    EXPECT_EQ(std::u16string(buf), u"xYz");
}

TEST(CRuntime, BoundedCopiesNeverOverrun)
{
    // The guard sits right behind the four units of buf, so a write one unit too far would change
    // it. It is checked once, after all the copies.
    struct Guarded {
        char16_t buf[4];
        char16_t guard = u'#';
    };
    Guarded g{};
    // Three units and the terminator fill buf exactly. One unit more gives ERANGE and leaves buf
    // empty, not cut short.
    EXPECT_EQ(_tcscpy_s(g.buf, u"abc"), 0);
    EXPECT_EQ(std::u16string(g.buf), u"abc");
    EXPECT_EQ(_tcscpy_s(g.buf, u"abcd"), ERANGE);
    EXPECT_EQ(g.buf[0], 0);
    // _TRUNCATE asks for as much as fits, here abc and the terminator, and STRUNCATE tells the
    // caller that text was lost.
    EXPECT_EQ(_tcsncpy_s(g.buf, u"abcdef", _TRUNCATE), STRUNCATE);
    EXPECT_EQ(std::u16string(g.buf), u"abc");
    // A count that cuts the source on purpose is a plain success: two units are copied and a
    // terminator is added.
    EXPECT_EQ(_tcsncpy_s(g.buf, u"abcdef", 2), 0);
    EXPECT_EQ(std::u16string(g.buf), u"ab");
    EXPECT_EQ(_tcscat_s(g.buf, u"c"), 0);
    EXPECT_EQ(std::u16string(g.buf), u"abc");
    // buf is already full with abc, and the failed append clears that older text too.
    EXPECT_EQ(_tcscat_s(g.buf, u"d"), ERANGE);
    EXPECT_EQ(g.buf[0], 0);
    EXPECT_EQ(_tcscpy_s(g.buf, nullptr), EINVAL);
    EXPECT_EQ(wcscpy_s(nullptr, 4, u"a"), EINVAL);
    EXPECT_EQ(g.guard, u'#');

    char narrow[3];
    EXPECT_EQ(strcpy_s(narrow, "ab"), 0);
    EXPECT_EQ(strcat_s(narrow, "c"), ERANGE);
    EXPECT_EQ(strncpy_s(narrow, "xyz", _TRUNCATE), STRUNCATE);
    EXPECT_EQ(std::string(narrow), "xy");
}

TEST(CRuntime, PrintIntoBuffers)
{
    char16_t buf[6];
    EXPECT_EQ(_stprintf_s(buf, u"%d-%s", 12, u"ab"), 5);
    EXPECT_EQ(std::u16string(buf), u"12-ab");
    // Seven digits do not fit six units, so the result is -1 and the buffer is empty. With
    // _TRUNCATE below, the result is also -1, but the five units that fit are kept.
    EXPECT_EQ(_stprintf_s(buf, u"%d", 1234567), -1);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(_sntprintf_s(buf, _TRUNCATE, u"%s", u"abcdefgh"), -1);
    EXPECT_EQ(std::u16string(buf), u"abcde");
    // The count limits the text to two units although buf could hold five, and the lost unit still
    // gives -1.
    EXPECT_EQ(_sntprintf_s(buf, 2, u"%s", u"abc"), -1);
    EXPECT_EQ(std::u16string(buf), u"ab");
    char hex[5];
    EXPECT_EQ(sprintf_s(hex, "%02x%02x", 0x0A, 0xFF), 4);
    EXPECT_EQ(std::string(hex), "0aff");
}

TEST(CRuntime, IntegersToText)
{
    struct Case {
        const char* name;
        long long value;
        int radix;
        const char16_t* text;
    };
    const Case cases[] = {
        {"decimal", 1234, 10, u"1234"},
        {"negative decimal", -56, 10, u"-56"},
        {"zero", 0, 10, u"0"},
        {"hex lower case", 255, 16, u"ff"},
        {"binary", 5, 2, u"101"},
        {"negative hex shows the bits", -1, 16, u"ffffffff"},
        {"int min", INT_MIN, 10, u"-2147483648"},
    };
    for (const Case& c : cases) {
        char16_t buf[40];
        // _itot returns the buffer it filled, so the result can be compared directly. For -1 in
        // radix 16 it shows the 32 bits of an int, eight f digits, without a minus sign.
        EXPECT_EQ(std::u16string(_itot(static_cast<int>(c.value), buf, c.radix)), c.text) << c.name;
    }
    char16_t buf[40];
    EXPECT_EQ(std::u16string(_i64tot(-9000000000LL, buf, 10)), u"-9000000000");
    EXPECT_EQ(_ui64tot_s(ULLONG_MAX, buf, 40, 16), 0);
    EXPECT_EQ(std::u16string(buf), u"ffffffffffffffff");
    char16_t tiny[3];
    // 1234 needs five units with its terminator and tiny has three, so tiny is cleared. Radix 1
    // below is refused with EINVAL, although the value itself would fit.
    EXPECT_EQ(_itot_s(1234, tiny, 3, 10), ERANGE);
    EXPECT_EQ(tiny[0], 0);
    EXPECT_EQ(_itot_s(1, tiny, 3, 1), EINVAL);
}

TEST(CRuntime, CharacterClasses)
{
    EXPECT_TRUE(_istdigit(u'7'));
    // The classes agree with the parsers above: a fullwidth digit is no digit, while the
    // ideographic space counts as a blank.
    EXPECT_FALSE(_istdigit(u'\uFF17'));
    EXPECT_TRUE(_istspace(u'\u3000'));
    EXPECT_FALSE(_istspace(u'x'));
    EXPECT_TRUE(_istxdigit(u'F'));
    EXPECT_EQ(_totupper(u'q'), u'Q');
    EXPECT_EQ(_totlower(u'中'), u'中');
}
