/*
 * Checks the text codings: CBase64 itself, the Base64 wrappers of CVantorWTS, and its several URL
 * functions. CBase64 keeps its result in a buffer of its own, so Encode or Decode must run before
 * the message is read, and a later call replaces it. The URL functions have similar names but
 * different rules: they differ in character set, in how a plus sign is read and in what becomes of
 * a broken percent group.
 */
#include <Widgetry/Base64.h>
#include <Widgetry/VantorWTS.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Encoded(const CBase64& codec)
{
    // The text is read up to its closing zero, so the codec must have encoded something first: a
    // new object returns null, from which no string can be built.
    return reinterpret_cast<const char*>(codec.EncodedMessage());
}

// The decoded bytes with their length as Decode reports it.
std::string Decoded(CBase64& codec, const std::string& text)
{
    // Decode runs first because it fills the buffer read below. Its length is passed on
    // explicitly, so decoded zero bytes stay in the string.
    const int length = codec.Decode(text.c_str(), static_cast<UINT>(text.size()));
    return std::string(reinterpret_cast<const char*>(codec.DecodedMessage()), static_cast<std::size_t>(length));
}

} // namespace

TEST(Base64, EncodesRfc4648Vectors)
{
    struct Row { const char* plain; const char* encoded; };
    const Row rows[] = {
        {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    CBase64 codec;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.plain);
        // For text, a length of 0 means up to the closing zero; the byte form further down
        // differs.
        codec.Encode(row.plain, 0);
        EXPECT_EQ(Encoded(codec), row.encoded);
        // A closing "=" group counts its filler bytes in the decoded length.
        const std::string plain = row.plain;
        // Rounds up to whole groups of three: "f" gives (1 + 2) / 3 * 3 = 3, so two zero bytes are
        // expected after it.
        const std::size_t padded = (plain.size() + 2) / 3 * 3;
        EXPECT_EQ(Decoded(codec, row.encoded), plain + std::string(padded - plain.size(), '\0'));
    }
    const BYTE binary[] = {0x00, 0xFF, 0xFE, 0x80};
    codec.Encode(binary, 4);
    EXPECT_EQ(Encoded(codec), "AP/+gA==");
    codec.Encode(binary, 0);
    EXPECT_EQ(Encoded(codec), "") << "the byte form takes a length of 0 as it is";
}

TEST(Base64, NeverBreaksLines)
{
    CBase64 codec;
    codec.Encode(std::string(57, 'x').c_str(), 57);
    // 57 bytes are 19 groups, 76 characters, the line length at which MIME encoders break. One
    // more byte starts a twentieth group, hence 80 characters ending in "==".
    EXPECT_EQ(Encoded(codec).size(), 76u);
    codec.Encode(std::string(58, 'x').c_str(), 58);
    const std::string text = Encoded(codec);
    EXPECT_EQ(text.size(), 80u);
    EXPECT_EQ(text.substr(78), "==");
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
}

TEST(Base64, ReusedBuffersHoldOnlyTheLatestResult)
{
    CBase64 codec;
    codec.Encode("foobar", 0);
    // The second text is shorter on purpose: without a new end mark, the tail of the longer result
    // would show.
    codec.Encode("f", 0);
    EXPECT_EQ(Encoded(codec), "Zg==");
    codec.Decode("Zm9vYmFy", 0);
    codec.Decode("Zg==", 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(codec.DecodedMessage()), "f");
}

TEST(Base64, DecodeIsTolerant)
{
    struct Row { const char* name; std::string text; std::string sameAs; };
    // In the last row 0xDA without its top bit is 0x5A, the letter Z.
    const Row rows[] = {
        {"blanks, tabs and line breaks", " Zm9v\r\n\tYm\vFy \f", "Zm9vYmFy"},
        {"bell and backspace", "Zm\a9v\bYmFy", "Zm9vYmFy"},
        {"character outside the alphabet reads as +", "Zm*v", "Zm+v"},
        {"= in the first two places reads as /", "=m9v", "/m9v"},
        {"top bit set reads as without it", "\xDAm9v", "Zm9v"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CBase64 a;
        CBase64 b;
        EXPECT_EQ(Decoded(a, row.text), Decoded(b, row.sameAs));
    }
    CBase64 codec;
    EXPECT_EQ(Decoded(codec, " Zm9v\r\n\tYm\vFy \f"), "foobar");
    EXPECT_EQ(Decoded(codec, "QQ=="), std::string("A\0\0", 3));
    EXPECT_EQ(Decoded(codec, "QUI"), std::string("AB\0", 3));
    // The full group gives 3 bytes and the two leftover characters add 2, which makes 5 although
    // "foob" has 4.
    EXPECT_EQ(Decoded(codec, "Zm9vYg"), std::string("foob\0", 5)) << "leftover characters count one each";
    EXPECT_EQ(codec.Decode(static_cast<const char*>(nullptr), 0), 0);
}

TEST(Base64, CopiesOwnTheirBuffers)
{
    auto original = std::make_unique<CBase64>();
    original->Encode("foobar", 0);
    CBase64 copy(*original);
    CBase64 assigned;
    // The target already owns a longer text, so the assignment has to replace a buffer and not
    // just fill an empty one.
    assigned.Encode("something longer than foobar", 0);
    assigned = *original;
    // Changing the original and then destroying it would show up in the copies if they shared its
    // buffer.
    original->Encode("f", 0);
    EXPECT_EQ(Encoded(copy), "Zm9vYmFy");
    original.reset();
    EXPECT_EQ(Encoded(copy), "Zm9vYmFy");
    EXPECT_EQ(Encoded(assigned), "Zm9vYmFy");
    // Self-assignment must not release the buffer it is about to copy from.
    assigned = assigned;
    EXPECT_EQ(Encoded(assigned), "Zm9vYmFy");
    CBase64 empty;
    CBase64 emptyCopy(empty);
    EXPECT_EQ(emptyCopy.EncodedMessage(), nullptr);
}

TEST(UrlCoding, UrlEncode)
{
    struct Row { const char* name; const char* bytes; const char* encoded; };
    const Row rows[] = {
        {"letters and digits stay", "Az09", "Az09"},
        {"blank", "a b", "a+b"},
        {"ampersand", "a&b", "a%26b"},
        {"tilde", "~", "%7E"},
        {"unreserved signs are encoded too", "-_.", "%2D%5F%2E"},
        {"UTF-8 bytes of U+4E2D", "\xE4\xB8\xAD", "%E4%B8%AD"},
        {"empty", "", ""},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wts.UrlEncode(row.bytes), row.encoded);
        EXPECT_EQ(wts.EncodeUrl(row.bytes), CString(row.encoded));
    }
    // In GBK the character is the two bytes D6 D0, while URLEncode below writes its three UTF-8
    // bytes. There the tab, the carriage return and the line feed each become a plus sign.
    EXPECT_EQ(wts.EncodeURL(CString(u"中 a")), u"%D6%D0+a") << "EncodeURL percent-encodes the GBK bytes";
    EXPECT_EQ(wts.URLEncode(CString(u"a b\tc\r\n中")), u"a+b+c++%E4%B8%AD");
}

TEST(UrlCoding, UrlDecode)
{
    struct Row { const char* name; const char* encoded; std::string bytes; };
    // UTF-8 groups are joined to a code point and cut to one byte: C3 A9 is U+00E9 and gives E9,
    // and U+4E2D gives 2D, a hyphen. A stray 80 cannot start a sequence and becomes "?".
    const Row rows[] = {
        {"plus is a blank", "a+b", "a b"},
        {"either case of hex", "%41%6a%6A", "Ajj"},
        {"percent at the end is dropped", "100%", "100"},
        {"percent with one digit is dropped", "%4", "4"},
        {"percent without hex digits is dropped", "%zz1", "zz1"},
        {"percent group of a percent", "%25", "%"},
        {"code points keep their low byte", "%C3%A9", "\xE9"},
        {"U+4E2D keeps 0x2D", "%E4%B8%AD", "-"},
        {"bad leading byte", "%80x", "?x"},
        {"sequence cut by the end", "ab%E4%B8", "ab?"},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wts.UrlDecode(row.encoded).str(), row.bytes);
    }
}

TEST(UrlCoding, URLDecodeReadsUtf8)
{
    struct Row { const char* name; const char16_t* encoded; const char16_t* text; };
    // Unlike UrlDecode, this function keeps the plus sign and leaves broken percent groups as they
    // are. In "%2Cabc" just two hex digits belong to the group, although the letters after them
    // are hex digits too.
    const Row rows[] = {
        {"three groups of U+4E2D", u"%E4%B8%AD", u"中"},
        {"plus stays", u"a+b", u"a+b"},
        {"group followed by hex letters", u"%2Cabc", u",abc"},
        {"lower-case hex", u"%2c", u","},
        {"percent near the end stays", u"a%4", u"a%4"},
        {"percent without hex stays", u"%zz", u"%zz"},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wts.URLDecode(row.encoded), row.text);
    }
}

TEST(Base64Text, EncodesGbkBytesOfTheText)
{
    CVantorWTS wts;
    EXPECT_EQ(wts.EncodeBase64(u"foobar", 6), u"Zm9vYmFy");
    EXPECT_EQ(wts.DecodeBase64(u"Zm9vYmFy", 8), u"foobar");
    // The count is in bytes: 61 62 and a zero byte encode to "YWIA", without any "=".
    EXPECT_EQ(wts.EncodeBase64(u"ab", 3), u"YWIA") << "a zero byte makes up the count";
    EXPECT_EQ(wts.EncodeBase64(u"abc", 2), u"YWI=");
    // Two characters are four GBK bytes, D6 D0 CE C4, so the count is 4 and not 2.
    EXPECT_EQ(wts.EncodeBase64(u"中文", 4), u"1tDOxA==");
    EXPECT_EQ(wts.DecodeBase64(u"1tDOxA==", 8), u"中文");
    EXPECT_EQ(wts.DecodeBase64(u"Zm9vYmFy", 4), u"foo") << "only the first characters are decoded";
    // A count beyond the end of the text is harmless: the four characters present are decoded.
    EXPECT_EQ(wts.DecodeBase64(u"Zm9v", 100), u"foo");
    EXPECT_EQ(wts.EncodeBase64(u"abc", 0), u"");
}
