/*
 * Checks the conversions between UTF-16 and the code pages 936, 54936 and UTF-8, through the
 * helpers ToBytes and ToWide and through the Windows-style calls with their size and error rules.
 * Known byte values pin single characters, while two loops cover the whole two-byte range of 936
 * and its private-use characters. Text that a page cannot hold, or bytes that it cannot read, must
 * turn into substitutes or, when the strict flags are given, into a failure with a last-error
 * code.
 */
#include <platform/CodePage.h>
#include <platform/LastError.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using platform::ToBytes;
using platform::ToWide;

namespace {

// Writes each byte as two digits, high half first, so 0xD6 becomes d6. The loop variable is
// unsigned because a negative char would give a negative index into digits.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Writes each UTF-16 unit as four hex digits and a space, so that lone surrogates and private-use
// characters can be told apart in a failure message.
std::string Units(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04x ", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

} // namespace

TEST(CodePage936, MatchesWindowsForItsCharacters)
{
    struct Case {
        const char* name;
        const char16_t* text;
        const char* bytes;
    };
    const Case cases[] = {
        {"ASCII", u"Az09 {}\\~", "417a3039207b7d5c7e"},
        {"common Chinese", u"中文", "d6d0cec4"},
        {"euro sign is the single byte 0x80", u"€", "80"},
        {"middle dot as Windows maps it", u"\u00B7", "a1a4"},
        {"em dash as Windows maps it", u"\u2014", "a1aa"},
        {"fullwidth yen", u"\uFFE5", "a3a4"},
        {"pinyin letter e acute is in GBK", u"\u00E9", "a8a6"},
        {"user-defined area 1", u"\uE000", "aaa1"},
        {"user-defined area 2", u"\uE234", "f8a1"},
        {"user-defined area 3 skips trail 0x7f", u"\uE4C6\uE505", "a140a180"},
        {"GBK gap in private use", u"\uE766\uE864", "a2abfea0"},
        // Trail byte 0x5C, the backslash: these must stay one character.
        {"trail 0x5c: 乗", u"乗", "815c"},
        {"trail 0x5c: 誠", u"誠", "d55c"},
        {"trail 0x5c: 運", u"運", "df5c"},
        {"trail 0x5c: 錦", u"錦", "e55c"},
        {"trail 0x5c: box drawing", u"\u2558", "a85c"},
        {"trail 0x5c: hyphen", u"\u2010", "a95c"},
    };
    for (const Case& c : cases) {
        const std::string bytes = ToBytes(c.text, CP_GBK);
        // Both directions are checked, because a character could encode correctly and its bytes
        // still decode to something else.
        EXPECT_EQ(Hex(bytes), c.bytes) << c.name;
        EXPECT_EQ(Units(ToWide(bytes, CP_GBK)), Units(c.text)) << c.name;
    }
}

TEST(CodePage936, BackslashTrailByteDoesNotEndTheCharacter)
{
    // A lead byte followed by 0x5C decodes to one character; a following
    // backslash (as a JSON writer doubles it) stays a backslash of its own.
    EXPECT_EQ(ToWide("\xD5\x5C\x5C", CP_ACP), u"誠\\");
    EXPECT_EQ(ToWide("a\\\xDF\x5C", CP_OEMCP), u"a\\運");
}

TEST(CodePage936, WhatItCannotHoldBecomesQuestionMarks)
{
    struct Case {
        const char* name;
        std::u16string text;
        const char* bytes;
    };
    const Case cases[] = {
        {"emoji: one per UTF-16 unit", u"a\U0001F600b", "a??b"},
        {"Hangul", u"\uD55C", "?"},
        {"Latin A grave", u"\u00C0", "?"},
        {"lone surrogate", {char16_t(0xD800), u'x'}, "?x"},
        {"trademark sign", u"\u2122", "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToBytes(c.text, CP_GBK), c.bytes) << c.name;

    BOOL used = FALSE;
    char out[8] = {};
    // The Hangul syllable becomes the one-byte substitute and the Chinese character takes two
    // bytes, 1 + 2 = 3. The input length leaves out the terminator, so the string compared below
    // ends at a zero that out was filled with.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\uD55C中", 2, out, sizeof out, "*", &used), 3);
    EXPECT_EQ(std::string(out), "*\xD6\xD0");
    EXPECT_TRUE(used);
    // used is still TRUE from the call above, so this also shows that a conversion without
    // substitutes writes FALSE.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"中", 1, out, sizeof out, nullptr, &used), 2);
    EXPECT_FALSE(used);
}

TEST(CodePage936, InvalidBytesDecodeToReplacementCharacters)
{
    // The fields are string objects and not pointers, because the row with an embedded zero would
    // otherwise end at that zero.
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    const std::vector<Case> cases = {
        {"0xFF alone", "\xFF" "a", u"\uFFFDa"},
        {"lead byte at the end", "a\x81", u"a\uFFFD"},
        {"lead byte before a non-trail byte keeps that byte", "\x81" "0", u"\uFFFD0"},
        {"embedded zero kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Units(ToWide(c.bytes, CP_GBK)), Units(c.text)) << c.name;

    char16_t out[4];
    // The flag turns the replacement character of the cases above into a failure with its own
    // error code.
    EXPECT_EQ(MultiByteToWideChar(CP_GBK, MB_ERR_INVALID_CHARS, "\xFF", 1, out, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

TEST(CodePage54936, HoldsAllOfUnicodeAndAgreesWith936)
{
    const std::u16string texts[] = {u"中文ABC", u"\U0001F600", u"\uD55C", u"\u00C0", u"€", u"乗誠運"};
    for (const std::u16string& t : texts)
        EXPECT_EQ(Units(ToWide(ToBytes(t, CP_GB18030), CP_GB18030)), Units(t));
    EXPECT_EQ(Hex(ToBytes(u"中文", CP_GB18030)), "d6d0cec4");
    EXPECT_EQ(Hex(ToBytes(u"乗", CP_GB18030)), "815c");
    EXPECT_EQ(Hex(ToBytes(u"\U0001F600", CP_GB18030)), "9439fc36");
    // The euro sign is where the pages differ: 936 writes the single byte 0x80, this page writes
    // two bytes and treats 0x80 alone as invalid.
    EXPECT_EQ(Hex(ToBytes(u"€", CP_GB18030)), "a2e3");
    // A well-formed four-byte code past U+10FFFF is one bad character.
    EXPECT_EQ(ToWide("\x84\x31\xA5\x30" "a", CP_GB18030), u"\uFFFDa");
    EXPECT_EQ(ToWide("\x80", CP_GB18030), u"\uFFFD");
}

TEST(CodePage936, EveryDoubleByteCodeRoundTrips)
{
    // Windows' 936 gives every lead/trail pair a character (GBK or private use).
    std::string firstFailure;
    // The loops try 126 lead bytes with 190 trail bytes, 23940 codes in all. Failures are counted
    // and only the first is named, so a broken table does not flood the output.
    int failures = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            // 0x7F is not a trail byte in 936, so such a pair is not one character.
            if (trail == 0x7F)
                continue;
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string text = ToWide(bytes, CP_GBK);
            // A pair passes if it gives exactly one unit, not U+FFFD, and that unit encodes back
            // to the same bytes. This also proves that no two pairs share a character, since the
            // unit could encode back to only one of them.
            if (text.size() != 1 || text[0] == 0xFFFD || ToBytes(text, CP_GBK) != bytes) {
                if (failures++ == 0)
                    firstFailure = Hex(bytes);
            }
        }
    }
    EXPECT_EQ(failures, 0) << "first: " << firstFailure;
}

TEST(CodePage936, PrivateUseAgreesWithGb18030)
{
    // U+E000-U+E864 are two-byte codes of 936; where GB18030 still gives them two
    // bytes (it moved some to real characters in 2005), both pages agree.
    int checked = 0, mismatches = 0;
    for (char16_t c = 0xE000; c <= 0xE864; ++c) {
        const std::u16string one(1, c);
        const std::string bytes = ToBytes(one, CP_GBK);
        const std::string gb18030 = ToBytes(one, CP_GB18030);
        if (bytes.size() != 2 || ToWide(bytes, CP_GBK) != one)
            ++mismatches;
        // Characters that do not take two bytes in GB18030 cannot be compared and are left out.
        // The limit on checked below ensures that more than 2000 of the 2149 characters really
        // were compared.
        if (gb18030.size() == 2) {
            ++checked;
            mismatches += gb18030 != bytes;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(checked, 2000);
    // U+E865 is the first character past the range, and 936 has no code for it.
    EXPECT_EQ(ToBytes(u"\uE865", CP_GBK), "?");
}

TEST(CodePageUtf8, RoundTripsAndReplacesLikeWindows)
{
    // The literals are split around "a" because a hex escape swallows every hex digit that follows
    // it, so the letter would become part of the byte.
    EXPECT_EQ(ToBytes(u"中a\U0001F600", CP_UTF8), "\xE4\xB8\xAD" "a" "\xF0\x9F\x98\x80");
    EXPECT_EQ(ToWide("\xE4\xB8\xAD" "a" "\xF0\x9F\x98\x80", CP_UTF8), u"中a\U0001F600");
    struct Case {
        const char* name;
        const char* bytes;
        const char16_t* text;
    };
    // A cut-off but valid start counts as one error, other bad bytes as one each: E4 B8 before an
    // a gives one replacement, while ED A0 80 gives three because A0 may not follow ED.
    const Case cases[] = {
        {"lone continuation", "\x80" "a", u"\uFFFDa"},
        {"truncated sequence is one replacement", "\xE4\xB8" "a", u"\uFFFDa"},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"0xFF", "\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Units(ToWide(c.bytes, CP_UTF8)), Units(c.text)) << c.name;
    const char16_t lone[] = {0xDC00, 0};
    // EF BF BD is U+FFFD in UTF-8. With WC_ERR_INVALID_CHARS below, the same lone surrogate makes
    // the call fail.
    EXPECT_EQ(ToBytes(lone, CP_UTF8), "\xEF\xBF\xBD");

    char out[8];
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 1, out, 8, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

TEST(CodePageApi, WindowsSizeAndTerminatorRules)
{
    // Length -1 counts the terminator; output size 0 asks for the size.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xD6\xD0" "a", -1, nullptr, 0), 3);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xD6\xD0" "a", 3, nullptr, 0), 2);
    // Two bytes for the Chinese character, one for a and one for the terminator make 4.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"中a", -1, nullptr, 0, nullptr, nullptr), 4);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"中", 1, nullptr, 0, nullptr, nullptr), 3);

    char16_t wide[3] = {u'x', u'x', u'x'};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xD6\xD0" "a", -1, wide, 3), 3);
    EXPECT_EQ(std::u16string(wide), u"中a");

    // Too small: nothing past the buffer, 0 and ERROR_INSUFFICIENT_BUFFER.
    char small[4] = {'-', '-', '-', '#'};
    // The last error is cleared first, so the code read below must come from this call and not
    // from an earlier one.
    SetLastError(0);
    // The text needs 4 bytes and a terminator, but only 3 are offered. small[3] lies outside that
    // size and must keep its mark.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"中文", -1, small, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(small[3], '#');
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, wide, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    struct Bad {
        const char* name;
        int result;
    };
    // The calls run in order while this table is built, so the loop only reads their results, and
    // GetLastError after it gives the error of the last row.
    const Bad bad[] = {
        {"unknown code page", MultiByteToWideChar(1252, 0, "a", 1, wide, 3)},
        {"zero input length", MultiByteToWideChar(CP_ACP, 0, "a", 0, wide, 3)},
        {"null input", MultiByteToWideChar(CP_ACP, 0, nullptr, 1, wide, 3)},
        {"length below -1", WideCharToMultiByte(CP_ACP, 0, u"a", -2, small, 3, nullptr, nullptr)},
        {"null output with a size", WideCharToMultiByte(CP_ACP, 0, u"a", 1, nullptr, 3, nullptr, nullptr)},
        {"negative output size", MultiByteToWideChar(CP_ACP, 0, "a", 1, wide, -1)},
    };
    for (const Bad& b : bad)
        EXPECT_EQ(b.result, 0) << b.name;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(ToWide("a", 1252).empty());
}

TEST(CodePageApi, ThreadsConvertIndependently)
{
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        // Each thread writes only its own slot of failures, so the vector needs no lock. The last
        // letter differs by thread, a to d, so state shared between conversions could show up as
        // another thread's letter.
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 2000; ++i) {
                const std::u16string text = u"中文乗\U0001F600" + std::u16string(1, static_cast<char16_t>(u'a' + t));
                if (ToWide(ToBytes(text, CP_GB18030), CP_GB18030) != text
                    || ToBytes(text, CP_GBK) != "\xD6\xD0\xCE\xC4\x81\x5C??" + std::string(1, static_cast<char>('a' + t)))
                    ++failures[static_cast<std::size_t>(t)];
            }
        });
    }
    // All threads must have ended before failures is read.
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(CodePageApi, LeadBytes)
{
    EXPECT_TRUE(IsDBCSLeadByte(0x81));
    EXPECT_TRUE(IsDBCSLeadByte(0xFE));
    // 0x80 is a whole character in 936, the euro sign, and 0x5C can be a trail byte but not a lead
    // byte. UTF-8 has no lead bytes in this sense, not even 0xC3, which starts a two-byte sequence
    // there.
    EXPECT_FALSE(IsDBCSLeadByte(0x80));
    EXPECT_FALSE(IsDBCSLeadByte(0x5C));
    EXPECT_FALSE(IsDBCSLeadByteEx(CP_UTF8, 0xC3));
    EXPECT_EQ(GetACP(), 936u);
}
