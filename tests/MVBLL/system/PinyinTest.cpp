/*
 * Checks how CSysBLL turns Chinese text into the initial letters of its pinyin. One table runs
 * through the three forms of GetFirstPY (wide, byte and CString); further tests feed raw bytes and
 * cover GetFirstLetter. GetFirstPY copies ASCII and lets a character's position code decide before
 * the letter lists, while GetFirstLetter asks only the lists and answers a blank for ASCII. The
 * two can therefore differ for one character: 行 gives X-H in the first and H in the second.
 */
#include <MVBLL/SysBLL.h>

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct PinyinCase {
    const char* name;
    const char16_t* text;
    const char16_t* code;
    int value;  // of the byte and wide forms
};

// A second version follows a hyphen when a character has another listed reading with a different
// letter: 银行 gives YX-YH, but 长城 stays CC. The value is 1 when the first byte is ASCII; 한 has no
// place in code page 936, turns into ? and so also gives 1.
const PinyinCase kPinyinCases[] = {
    {"level-1 characters by range", u"中国", u"ZG", 0},
    {"second reading of xing hang", u"银行", u"YX-YH", 0},
    {"second reading of zhong chong", u"重庆", u"ZQ-CQ", 0},
    {"second reading of dan chan shan", u"单据", u"DJ-CJ", 0},
    {"second reading with the same letter", u"长城", u"CC", 0},
    {"le yue gets its range letter", u"音乐", u"YL", 0},
    {"one character alone", u"行", u"X-H", 0},
    {"listed under C and D only", u"澄", u"C", 0},
    {"ASCII copied, first byte ASCII", u"A4纸", u"A4Z", 1},
    {"ASCII keeps its case", u"ab-纸", u"ab-Z", 1},
    {"full-width brackets are in no list", u"（新）", u" X ", 0},
    {"level-2 character from the lists", u"鑫", u"X", 0},
    {"extended characters of 936 from the lists", u"喆堃", u"ZK", 0},
    {"character outside 936 becomes the default byte", u"한中", u"?Z", 1},
    {"empty text", u"", u"", 0},
};

class PinyinCodes : public ::testing::TestWithParam<PinyinCase> {};

TEST_P(PinyinCodes, WideAndByteFormsAgree)
{
    const PinyinCase& c = GetParam();
    CSysBLL sys;

    // Starts filled so that the call has to replace the text, also for empty input.
    std::u16string wideCode = u"stale";
    EXPECT_EQ(sys.GetFirstPY(std::u16string(c.text), wideCode), c.value);
    EXPECT_EQ(wideCode, c.code);

    std::string byteCode = "stale";
    EXPECT_EQ(sys.GetFirstPY(platform::ToBytes(c.text, CP_GBK), byteCode), c.value);
    EXPECT_EQ(byteCode, platform::WideToUtf8(c.code));  // codes are ASCII

    CString text(c.text);
    CString code(u"stale");
    EXPECT_EQ(sys.GetFirstPY(text, code), 1) << "the CString form always answers 1";
    EXPECT_EQ(code, c.code);
}

INSTANTIATE_TEST_SUITE_P(Table, PinyinCodes, ::testing::ValuesIn(kPinyinCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so other
                             // characters become _; no two entries may become equal by that.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(PinyinBytes, PositionCodeDecidesBeforeTheLists)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string code;
        int value;
    };
    // The position code is (lead - 160) * 100 + (trail - 160): B1 50 gives 1700 - 80 = 1620. A
    // trail byte below 160 makes the second part negative and so lands among the codes of the row
    // before.
    const Case cases[] = {
        // 盤 (pan) is no GB2312 character, but its bytes give position code 1620.
        {"extended character inside the level-1 codes", "\xB1\x50", "A", 0},
        // 纮 (hong) at C0 80 gives position code 3168, inside the K codes.
        {"range letter wins over the list letter", "\xC0\x80", "K", 0},
        {"lead byte without trail byte", "a\xD6", "a ", 1},
    };
    CSysBLL sys;
    for (const Case& c : cases) {
        std::string code;
        EXPECT_EQ(sys.GetFirstPY(c.bytes, code), c.value) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
}

TEST(PinyinLetters, GetFirstLetterUsesOnlyTheLists)
{
    const struct {
        const char16_t* text;
        const char16_t* letters;
    } cases[] = {
        {u"ab中", u"  Z"},
        {u"A4纸", u"  Z"},
        {u"行", u"H"},
        {u"（新）", u" X "},
        {u"喆", u"Z"},
        {u"", u""},
    };
    CSysBLL sys;
    for (const auto& c : cases)
        EXPECT_EQ(sys.GetFirstLetter(c.text), c.letters) << platform::WideToUtf8(c.text);
}

TEST(PinyinLetters, EveryGb2312CharacterHasALetter)
{
    CSysBLL sys;
    std::u16string missing;
    for (int row = 16; row <= 87; ++row) {
        for (int cell = 1; cell <= 94; ++cell) {
            if (row == 55 && cell > 89)
                continue;  // the unused end of the last level-1 row
            // Adding 160 to both numbers gives the GB2312 bytes, which GBK keeps: row 16, cell 1
            // becomes B0 A1.
            const char bytes[] = {static_cast<char>(row + 160), static_cast<char>(cell + 160)};
            const std::u16string ch = platform::ToWide(std::string_view(bytes, 2), CP_GBK);
            if (sys.GetFirstLetter(ch) == u" ")
                missing += ch;
        }
    }
    EXPECT_EQ(missing, u"");
}

} // namespace
