// Version texts and the order of the upgrade scripts: each text is cut at its
// own dots, so 1.10 counts above 1.9.
#include "ShellTestSupport.h"

#include "shell/MVMainDlg.h"
#include "shell/Versions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

TEST(CompareVersion, CasesOfTheProgramAndTheScripts)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int expected;
    };
    const std::vector<Case> cases = {
        {u"1.2.3.4", u"1.2.3.4", 0},
        {u"1.2.3.5", u"1.2.3.10", -1},
        {u"12", u"1.2.3.4", -99},
        {u"1.2.3.4", u"12", -99},
        {u"", u"", -99},
        // Cut at each text's own dots: the second parts 2 and 10 are compared.
        {u"1.2.3.4", u"1.10.3.4", -1},
        {u"1.10.3.4", u"1.2.3.4", 1},
        {u"4.9.0.0", u"4.10.0.0", -1},
        {u"4.1.2.9", u"4.1.2.10", -1},
        // Missing parts read 0; the fourth part is the rest, read as far as its digits go.
        {u"1.2", u"1.2.3.4", -1},
        {u"1.2.0.0", u"1.2", 0},
        {u"1.2.3.4.5", u"1.2.3.4.9", 0},
        {u"abc", u"0.0.0.0", 0},
        {u"2.0.0.0", u"10.0.0.0", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareVersion(c.a, c.b), c.expected) << Utf8(c.a) << " against " << Utf8(c.b);
}

TEST(CompareVersion, ScriptVersionsCountEqualAsHigher)
{
    struct Case {
        const char16_t* first;
        const char16_t* second;
        int expected;
    };
    const std::vector<Case> cases = {
        {u"2.1.0.1.0", u"2.1.0.1.0", 1},  {u"2.1.0.1.0", u"2.1.0.2.0", -1}, {u"2.1.0.10.0", u"2.1.0.9.0", 1},
        {u"1.2.3.4.5", u"1.2.3.4.6", -1}, {u"1.2.3.4.6", u"1.2.3.4.5", 1},  {u"1.2.3.4.0", u"1.10.3.4.0", -1},
        {u"1.10.3.4.0", u"1.2.3.4.0", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMVMainDlg::CompareScriptVersion(c.first, c.second), c.expected)
            << Utf8(c.first) << " against " << Utf8(c.second);
}

TEST(CompareVersion, ScriptNamesOfFourPartsGetAFifth)
{
    struct Case {
        const char16_t* name;
        const char16_t* expected;
    };
    const std::vector<Case> cases = {
        {u"", u""},
        {u"4.1.2.3.sql", u"4.1.2.3.0.sql"},
        {u"4.1.2", u"4.1.2"},
        {u"2.1.0.2.0.sql", u"2.1.0.2.0.sql"},
        {u"readme", u"readme"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMVMainDlg::NormalizeScriptName(c.name), CString(c.expected)) << Utf8(c.name);
}

std::vector<std::string> Sorted(std::vector<const char16_t*> names, std::vector<const char16_t*> already = {})
{
    CStringArray in;
    CStringArray out;
    for (const char16_t* name : names)
        in.Add(name);
    for (const char16_t* name : already)
        out.Add(name);
    CMVMainDlg::SortVersionNames(in, out);
    std::vector<std::string> result;
    for (INT_PTR i = 0; i < out.GetSize(); ++i)
        result.push_back(Utf8(out[i]));
    return result;
}

TEST(CompareVersion, ScriptNamesSortByVersion)
{
    EXPECT_EQ(Sorted({u"2.1.0.3.sql", u"2.1.0.1.sql", u"2.1.0.2.0.sql"}),
              (std::vector<std::string>{"2.1.0.1.sql", "2.1.0.2.0.sql", "2.1.0.3.sql"}));
    // Parts compare as numbers, not as text.
    EXPECT_EQ(Sorted({u"4.10.0.0.sql", u"4.9.0.0.sql", u"4.9.0.10.sql", u"4.9.0.2.sql"}),
              (std::vector<std::string>{"4.9.0.0.sql", "4.9.0.2.sql", "4.9.0.10.sql", "4.10.0.0.sql"}));
    // The same version keeps the order of insertion.
    EXPECT_EQ(Sorted({u"1.0.0.1.0.sql", u"1.0.0.1.sql", u"1.0.0.0.sql"}),
              (std::vector<std::string>{"1.0.0.0.sql", "1.0.0.1.0.sql", "1.0.0.1.sql"}));
    // The sorted list is not emptied first; no names change nothing.
    EXPECT_EQ(Sorted({u"1.0.0.5.sql"}, {u"1.0.0.1.sql", u"1.0.0.9.sql"}),
              (std::vector<std::string>{"1.0.0.1.sql", "1.0.0.5.sql", "1.0.0.9.sql"}));
    EXPECT_EQ(Sorted({}, {u"x.sql"}), (std::vector<std::string>{"x.sql"}));
}

} // namespace
} // namespace oxa::test
