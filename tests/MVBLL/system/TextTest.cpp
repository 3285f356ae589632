/*
 * Checks the helpers of CSysBLL that need no database: cleaning a text in place, splitting it at a
 * separator, finding the program folder and spelling an amount in Chinese capital numerals. Most
 * tests walk a table of inputs and expected results, and the messages name the failing case. The
 * folder test alone changes state shared by the whole process, the working folder, and puts it
 * back.
 */
#include <MVBLL/SysBLL.h>

#include <platform/Collections.h>
#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <unistd.h>

namespace {

std::string Utf8(const CString& s)
{
    return platform::WideToUtf8(s.str());
}

TEST(SafeString, TrimsAndReplacesInOrder)
{
    // Pairs are matched from the left: three dashes become one star and a dash left over. An
    // ideographic space is removed wherever it stands, so a text of nothing but blanks ends up
    // empty.
    const struct {
        const char* name;
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {"blanks trimmed, ideographic space removed", u"  \t苹果\u3000汁 \r\n", u"苹果汁"},
        {"ideographic spaces at the ends", u"\u3000abc\u3000", u"abc"},
        {"apostrophe", u"O'Neil", u"O*Neil"},
        {"left single quote, right one stays", u"\u2018x\u2019", u"*x\u2019"},
        {"bar", u"a|b", u"a\uFF5Cb"},
        {"tilde", u"a~b", u"a*b"},
        {"percent", u"50%", u"50\uFF05"},
        {"caret", u"2^3", u"2*3"},
        {"comma", u"a,b", u"a\uFF0Cb"},
        {"pair of ellipses is one star", u"x\u2026\u2026y", u"x*y"},
        {"single ellipsis stays", u"x\u2026y", u"x\u2026y"},
        {"three dashes: one pair and one left", u"\u2014\u2014\u2014", u"*\u2014"},
        {"quotes and backslash stay", u"\"a\\b\"", u"\"a\\b\""},
        {"everything at once", u" '|~%\u3000^, ", u"*\uFF5C*\uFF05*\uFF0C"},
        {"blank text becomes empty", u" \u3000 ", u""},
    };
    for (const auto& c : cases) {
        CString text(c.text);
        CSysBLL::GetSafeString(text);
        EXPECT_EQ(text, c.expected) << c.name << ": " << Utf8(text);
    }
}

TEST(SplitString, KeepsEmptyParts)
{
    // The number of parts is the number of separators plus one, so even an empty text yields one
    // part.
    const struct {
        const char* name;
        const char16_t* text;
        char separator;
        std::vector<std::u16string> parts;
    } cases[] = {
        {"trailing separator gives an empty last part", u"a~b~", '~', {u"a", u"b", u""}},
        {"empty text is one empty part", u"", '~', {u""}},
        {"no separator is one part", u"abc", '~', {u"abc"}},
        {"separator alone", u"~", '~', {u"", u""}},
        {"empty part in the middle", u"中,,文", ',', {u"中", u"", u"文"}},
        {"other separators are text", u"a,b~c", '~', {u"a,b", u"c"}},
    };
    CSysBLL sys;
    for (const auto& c : cases) {
        CStringArray parts;
        // An element from earlier use must be gone afterwards; splitString refills the array
        // rather than appending to it.
        parts.Add(u"left over");
        const int count = sys.splitString(c.text, c.separator, parts);
        // These two checks stop the test before the loop could index past the end of either list.
        ASSERT_EQ(count, static_cast<int>(c.parts.size())) << c.name;
        ASSERT_EQ(parts.GetSize(), count) << c.name;
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(parts[i], CString(c.parts[i])) << c.name << " part " << i;
    }
}

TEST(ProgramFolder, IsTheExecutablesFolderWhateverTheWorkingFolder)
{
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path before = std::filesystem::current_path();
    // Moves away first, so a folder taken from the working folder would differ from the expected
    // one.
    ASSERT_EQ(chdir("/tmp"), 0);

    CString folder;
    CSysBLL().GetCurrentDirectoryW(folder);
    // Restored before the assertions, since a failing ASSERT leaves the test at once and later
    // tests would run in /tmp.
    std::filesystem::current_path(before);

    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder[folder.GetLength() - 1], u'\\');
    CString expected = platform::Utf8ToWide(exe.parent_path().string() + "/");
    expected.Replace(u'/', u'\\');
    EXPECT_EQ(folder, expected);
}

TEST(MoneyWords, WorkedAmounts)
{
    // 整 closes an amount without 角 and 分. A run of zeros inside the number is read as one 零, as in
    // 100001. A 零 also stands before 角 when the yuan end in 0, so 10.5 has one and 12.30 has none.
    // 1e16 is still spelled out, while 1e17 gets a message in place of words.
    const struct {
        double amount;
        const char16_t* words;
    } cases[] = {
        {0, u"零元整"},
        {0.05, u"伍分"},
        {0.5, u"伍角"},
        {1, u"壹元整"},
        {1.05, u"壹元零伍分"},
        {10.5, u"壹拾元零伍角"},
        {12.30, u"壹拾贰元叁角"},
        {20.04, u"贰拾元零肆分"},
        {101, u"壹佰零壹元整"},
        {1001, u"壹仟零壹元整"},
        {10010, u"壹万零壹拾元整"},
        {100001, u"壹拾万零壹元整"},
        {110000, u"壹拾壹万元整"},
        {100010000, u"壹亿零壹万元整"},
        {12345.67, u"壹万贰仟叁佰肆拾伍元陆角柒分"},
        {-5.2, u"负伍元贰角"},
        {1.1e13, u"壹拾万壹万亿元整"},
        {1e16, u"壹万万亿元整"},
        {1e17, u"数值过大，不能转换"},
    };
    CSysBLL sys;
    for (const auto& c : cases)
        EXPECT_EQ(sys.Double2RMB(c.amount), c.words) << c.amount;
}

} // namespace
