/*
 * Checks the text conversions of CVantorWTS between UTF-16, GBK and UTF-8, along with its hex,
 * character class and UTF-8 decoding helpers. Several of them write into a buffer that the caller
 * provides and sizes. Those tests place a marker byte behind the expected output, so that a byte
 * too many, or a terminator that is not promised, shows up. The remaining tests compare returned
 * values, partly from tables.
 */
#include <Widgetry/VantorWTS.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Bytes(const CStringA& text)
{
    return text.str();
}

} // namespace

TEST(TextConversion, ByteLengthCountsOemBytes)
{
    struct Row { const char* name; const char16_t* text; int bytes; };
    // A Chinese character takes two bytes and an ASCII one takes one, so the first row is 2 * 2 +
    // 1 = 5. Null counts as empty.
    const Row rows[] = {
        {"two Chinese and one ASCII", u"中文a", 5},
        {"ASCII only", u"abc", 3},
        {"empty", u"", 0},
        {"null", nullptr, 0},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wts.GetStringLength(row.text), row.bytes);
    }
}

TEST(TextConversion, CharacterClassTests)
{
    struct Row { const char* name; const char16_t* text; int alnum; int printable; };
    // The wider test also takes signs such as the underscore, but neither the blank nor control
    // characters nor anything beyond ASCII. An empty text passes both.
    const Row rows[] = {
        {"letters and digits", u"abcXYZ019", 1, 1},
        {"empty", u"", 1, 1},
        {"blank", u"a b", 0, 0},
        {"underscore", u"a_b", 0, 1},
        {"other signs", u"!~#", 0, 1},
        {"Chinese", u"a中", 0, 0},
        {"tab", u"a\tb", 0, 0},
        {"delete", u"a\x7f", 0, 0},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wts.IsDigitalOrAscString(row.text), row.alnum);
        EXPECT_EQ(wts.IsDigitalOrAscStringEx(row.text), row.printable);
    }
}

TEST(TextConversion, AnsiBytesGoToTheCallersBufferWithoutTouchingTheRest)
{
    CVantorWTS wts;
    const char16_t* text = u"中文a";
    const int length = wts.GetStringLength(text);
    char buffer[16];
    std::memset(buffer, 'Z', sizeof buffer);
    // Clears the five text bytes and one more for the end of the string; the marker in buffer[6]
    // must survive the call.
    std::memset(buffer, 0, static_cast<std::size_t>(length) + 1);
    wts.UnicodeStringToAnsiString(text, buffer);
    // The literal is split because a hex escape takes in all hex digits that follow, and "a" is
    // one.
    EXPECT_STREQ(buffer, "\xD6\xD0\xCE\xC4" "a");
    EXPECT_EQ(buffer[length + 1], 'Z');
    EXPECT_EQ(wts.AnsiStringToUnicodeString(buffer), u"中文a");
}

TEST(TextConversion, Utf8Forms)
{
    CVantorWTS wts;
    EXPECT_EQ(Bytes(wts.UnicodeStringToUtf8String(CString(u"中a"), 0)), "\xE4\xB8\xAD" "a");
    EXPECT_EQ(Bytes(wts.UnicodeStringToUtf8String(CString(), 0)), "");
    EXPECT_EQ(wts.UnicodeStringToUtf8String(u"plain ASCII 123"), u"plain ASCII 123");
    // The wide form shows the UTF-8 bytes as GBK characters; its sister reads them back.
    EXPECT_EQ(wts.UnicodeStringToUtf8String(u"主丢"), u"涓讳涪");
    // The two characters have six UTF-8 bytes, E4 B8 BB E4 B8 A2, which pair up as three GBK
    // characters: E4B8, BBE4 and B8A2.
    EXPECT_EQ(wts.Utf8StringToUnicodeString(CString(u"涓讳涪")), u"主丢");
    EXPECT_EQ(wts.Utf8StringToUnicodeString("\xE4\xB8\xAD" "a"), u"中a");
}

TEST(TextConversion, HexRoundTrip)
{
    CVantorWTS wts;
    const unsigned char bytes[] = {0x0A, 0xFF};
    // Two digits for each byte and one place for the terminator: 2 * 2 + 1 = 5.
    unsigned char hex[5];
    std::memset(hex, 'Z', sizeof hex);
    wts.HexStr2CharStr(bytes, hex, 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(hex), "0aff");

    unsigned char back[3] = {0, 0, 0x77};
    // The count is in bytes produced, not in hex digits read, so 2 consumes four digits.
    wts.CharStr2HexStr(hex, back, 2);
    EXPECT_EQ(back[0], 0x0A);
    EXPECT_EQ(back[1], 0xFF);
    EXPECT_EQ(back[2], 0x77) << "no terminator is written";

    struct Row { char ch; int value; };
    // Only lower-case letters count as hex digits; anything else gives -1.
    const Row rows[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'f', 15}, {'A', -1}, {'g', -1}, {' ', -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, row.ch));
        EXPECT_EQ(wts.char2num(row.ch), row.value);
    }
}

TEST(TextConversion, Utf8DecodeByLeadingBits)
{
    struct Row { const char* name; const char* bytes; unsigned codePoint; unsigned advance; };
    // The first byte sets the length and each later one adds its low six bits: E4 B8 AD gives
    // 0x4000 + 0xE00 + 0x2D = 0x4E2D. Input that cannot be decoded gives 63, a question mark, and
    // the position never passes the terminator.
    const Row rows[] = {
        {"ASCII", "A", 0x41, 1},
        {"two bytes", "\xC3\xA9", 0xE9, 2},
        {"three bytes", "\xE4\xB8\xAD", 0x4E2D, 3},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
        {"lone continuation byte", "\x80", 63, 1},
        {"0xFF", "\xFF" "A", 63, 1},
        {"following bytes not checked", "\xC3" "A", 0xC1, 2},
        {"cut by the terminator", "\xE4\xB8", 63, 2},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        unsigned pos = 0;
        EXPECT_EQ(wts.utf8_decode(row.bytes, &pos), row.codePoint);
        EXPECT_EQ(pos, row.advance);
    }

    // Walking a text from an inner position.
    const char* text = "a\xE4\xB8\xAD" "b";
    // The position is read and moved on by each call: 1 + 3 = 4 for the Chinese character, then 5
    // after the "b".
    unsigned pos = 1;
    EXPECT_EQ(wts.utf8_decode(text, &pos), 0x4E2Du);
    EXPECT_EQ(wts.utf8_decode(text, &pos), unsigned('b'));
    EXPECT_EQ(pos, 5u);
}

TEST(TextConversion, SingleGbkCharacter)
{
    CVantorWTS wts;
    // The third byte shows that exactly two are written, without a terminator.
    char bytes[3] = {0, 0, 'Z'};
    wts.UnicodeToGB2312(u"中", bytes);
    EXPECT_EQ(std::string(bytes, 3), std::string("\xD6\xD0" "Z"));

    char16_t ch = 0;
    wts.Gb2312ToUnicode("\xCE\xC4", &ch);
    EXPECT_EQ(ch, u'文');
}
