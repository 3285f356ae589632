/*
 * Checks the CUtils helpers for typed and displayed text, string lists, dates and file lookup.
 * Most tests send a table of named rows through one function, and the name is printed when a row
 * fails. Items and ListOf convert between CStringArray and standard containers, so a whole list is
 * compared at once, order included. Several helpers change the caller's string or list in place,
 * so those tests hand over their own copy or a filled list and look at it afterwards.
 */
#include "FrameworkTestSupport.h"

#include "framework/Utils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies into a vector, which has the element-wise comparison that EXPECT_EQ needs.
std::vector<CString> Items(const CStringArray& list)
{
    std::vector<CString> items;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        items.push_back(list[i]);
    return items;
}

CStringArray ListOf(std::initializer_list<const char16_t*> items)
{
    CStringArray list;
    for (const char16_t* item : items)
        list.Add(item);
    return list;
}

// Rounding works on the stored binary value. 2.5 and -0.25 are exact ties and go to the even
// digit, giving 2 and -0.2, while 1.005 is stored slightly below the half and gives 1.00.
TEST(FormatNumberTest, UsesTheCRuntimesFormatting)
{
    struct Row {
        const char* name;
        double value;
        int decimals;
        CString expected;
    } const rows[] = {
        {"two decimals", 12, 2, u"12.00"},
        {"rounded to three", 3.14159, 3, u"3.142"},
        {"no decimals", 7, 0, u"7"},
        {"negative", -0.25, 1, u"-0.2"},
        {"binary value just below the half", 1.005, 2, u"1.00"},
        {"half to even without decimals", 2.5, 0, u"2"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CUtils::FormatNumber(row.value, row.decimals), row.expected) << row.name;
}

// The call succeeds even where no number is found, and the value is then 0. "￥1,234.50" first
// becomes "1234.50" in the caller's string and is then read as 1234.5; in "12元" reading stops at
// the character, which stays in the text.
TEST(ParseMoneyTest, StripsSymbolsFromTheCallersTextAndReadsTheLeadingNumber)
{
    struct Row {
        const char* name;
        CString text;
        double value;
        CString textAfter;
    } const rows[] = {
        {"yen and thousands", u"￥1,234.50", 1234.5, u"1234.50"},
        {"dollar", u"$-12.5", -12.5, u"-12.5"},
        {"empty", u"", 0, u""},
        {"no number", u"abc", 0, u"abc"},
        {"number then text", u"12元", 12, u"12元"},
    };
    for (const Row& row : rows) {
        CString text = row.text;
        // Starts at -1, which no row expects, so a value left unset would show up, also in the
        // rows that expect 0.
        double value = -1;
        EXPECT_TRUE(CUtils::ParseMoney(text, value)) << row.name;
        EXPECT_DOUBLE_EQ(value, row.value) << row.name;
        EXPECT_EQ(text, row.textAfter) << row.name;
    }
    // Symbols go wherever they stand, here at both ends and in the middle.
    CString text = u"$1,000￥";
    CUtils::StripMoneySymbols(text);
    EXPECT_EQ(text, CString(u"1000"));
}

// The rule is about which characters may appear: ASCII digits, one dot, and a minus in first
// place. A digit is not required, so "-" and "." pass, and TRUE does not promise that the text
// holds a value.
TEST(TypedValueTest, IsNumber)
{
    struct Row {
        const char* name;
        CString text;
        BOOL expected;
    } const rows[] = {
        {"digits", u"12", TRUE},
        {"negative real", u"-12.5", TRUE},
        {"two dots", u"1.2.3", FALSE},
        {"plus sign", u"+1", FALSE},
        {"lone minus", u"-", TRUE},
        {"lone dot", u".", TRUE},
        {"empty", u"", FALSE},
        {"digits with a space", u"1 2", FALSE},
        {"full-width digits", u"１２", FALSE},
        {"minus inside", u"1-2", FALSE},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CUtils::IsNumber(row.text), row.expected) << row.name;
}

// Eleven ASCII digits beginning with 1. The rows with a letter and with the full-width digit are
// also eleven characters long, so the length check cannot be what refuses them.
TEST(TypedValueTest, IsMobileNumber)
{
    struct Row {
        const char* name;
        CString text;
        BOOL expected;
    } const rows[] = {
        {"eleven digits from 1", u"13812345678", TRUE},
        {"ten digits", u"1381234567", FALSE},
        {"twelve digits", u"138123456789", FALSE},
        {"starts with 2", u"23812345678", FALSE},
        {"holds a letter", u"1381234567a", FALSE},
        {"full-width digit", u"1381234567８", FALSE},
        {"empty", u"", FALSE},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CUtils::IsMobileNumber(row.text), row.expected) << row.name;
}

TEST(TypedValueTest, IsValidEmail)
{
    struct Row {
        const char* name;
        CString text;
        BOOL expected;
    } const rows[] = {
        {"one letter, two labels", u"a@shop.cn", TRUE},
        {"four labels", u"a@b.c.d.cn", TRUE},
        {"five labels", u"a@b.c.d.e.cn", FALSE},
        {"two at signs", u"a@b@shop.cn", FALSE},
        {"dot before the at sign", u"ab.@shop.cn", FALSE},
        {"dot after the at sign", u"ab@.shop.cn", FALSE},
        {"ends in a dot", u"ab@shop.cn.", FALSE},
        {"begins with underscore", u"_ab@shop.cn", FALSE},
        {"no dot in the domain", u"abcd@shop", FALSE},
        {"four characters", u"a@b.", FALSE},
        {"dots only before the at sign", u"a.b.c@shopcn", FALSE},
        {"letters, digits and marks", u"Li_9-x.y@mail.shop.com", TRUE},
        {"space", u"a b@shop.cn", FALSE},
        {"chinese", u"店@shop.cn", FALSE},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CUtils::IsValidEmail(row.text), row.expected) << row.name;
    EXPECT_TRUE(CUtils::IsEmailChar(u'_'));
    EXPECT_FALSE(CUtils::IsEmailChar(u'+'));
}

TEST(TextTest, ToHalfWidth)
{
    // Full-width forms lie 0xFEE0 above their ASCII partners, so １ (U+FF11) becomes 1 (U+0031).
    // The ideographic space U+3000 is outside that range and needs its own mapping to a blank.
    EXPECT_EQ(CUtils::ToHalfWidth(u"１２３ＡＢＣ\u3000中文，！～"), CString(u"123ABC 中文,!~"));
    // Just outside the full-width range.
    EXPECT_EQ(CUtils::ToHalfWidth(u"\uFF00\uFF5F"), CString(u"\uFF00\uFF5F"));
}

// The result has one field more than there are separators, so ",," gives three and empty text
// gives one empty field.
TEST(TextTest, SplitString)
{
    struct Row {
        const char* name;
        CString text;
        std::vector<CString> fields;
    } const rows[] = {
        {"empty field inside", u"a,b,,c", {u"a", u"b", u"", u"c"}},
        {"ends in separator", u"a,b,", {u"a", u"b", u""}},
        {"empty text", u"", {u""}},
        {"no separator", u"abc", {u"abc"}},
        {"only separators", u",,", {u"", u"", u""}},
    };
    for (const Row& row : rows) {
        // The old entry must be gone afterwards, as the list is replaced and not appended to.
        CStringArray list = ListOf({u"old"});
        EXPECT_EQ(CUtils::SplitString(row.text, u',', list), static_cast<int>(row.fields.size())) << row.name;
        EXPECT_EQ(Items(list), row.fields) << row.name;
    }
}

TEST(TextTest, RemoveDuplicatesKeepsFirstOccurrencesInOrder)
{
    // Comparison minds case, so "a" stays beside "A".
    CStringArray list = ListOf({u"A", u"B", u"A", u"C", u"B", u"a"});
    CUtils::RemoveDuplicates(list);
    EXPECT_EQ(Items(list), (std::vector<CString>{u"A", u"B", u"C", u"a"}));
}

// Records "name~a~b~c" ranked by fields 1, 2 and 3.
TEST(TextTest, SortRecordsByFields)
{
    // Records with a non-negative field 1 come first, ascending: r (0), q (3). Those with a
    // negative one follow by field 2: t (0), p (2), and s, negative in both, is last. Field 3 does
    // not matter between different ranks, as r leads with the largest, 9.
    CStringArray list = ListOf({u"p~-1~2~5", u"q~3~-1~4", u"r~0~-1~9", u"s~-1~-1~1", u"t~-1~0~7"});
    CUtils::SortRecordsByFields(list, 1, 2, 3);
    EXPECT_EQ(Items(list), (std::vector<CString>{u"r~0~-1~9", u"q~3~-1~4", u"t~-1~0~7", u"p~-1~2~5", u"s~-1~-1~1"}));

    // Equal ranks keep their order; c breaks ties of a.
    CStringArray ties = ListOf({u"x~1~0~5", u"y~1~0~3", u"z~1~0~5", u"w~-1~-1~2", u"v~-1~-1~2"});
    // x, y and z share 1 and 0, so field 3 puts y (3) ahead of the two fives. x stays before z and
    // w before v, which asks for a stable sort.
    CUtils::SortRecordsByFields(ties, 1, 2, 3);
    EXPECT_EQ(Items(ties), (std::vector<CString>{u"y~1~0~3", u"x~1~0~5", u"z~1~0~5", u"w~-1~-1~2", u"v~-1~-1~2"}));

    // Both b negative: the smaller b first.
    CStringArray negatives = ListOf({u"m~-1~-1~0", u"n~-1~-3~0"});
    CUtils::SortRecordsByFields(negatives, 1, 2, 3);
    EXPECT_EQ(Items(negatives), (std::vector<CString>{u"n~-1~-3~0", u"m~-1~-1~0"}));

    // A lone record without separators has nothing to be compared with and comes back unchanged.
    CStringArray single = ListOf({u"only"});
    CUtils::SortRecordsByFields(single, 1, 2, 3);
    EXPECT_EQ(Items(single), (std::vector<CString>{u"only"}));
}

TEST(FilesTest, FormatDate)
{
    EXPECT_EQ(CUtils::FormatDate(CTime(2015, 3, 9, 14, 30, 0)), CString(u"2015-03-09"));
    // A default-built CTime holds no date and stands for today.
    EXPECT_EQ(CUtils::FormatDate(CTime()), CTime::GetCurrentTime().Format(u"%Y-%m-%d"));
}

TEST(FilesTest, FindFilesToArrayAppendsFullPathsOfMatches)
{
    oxa::test::ScratchFolder folder;
    folder.Write("a.ini", "x");
    folder.Write("b.INI", "x");
    folder.Write("c.txt", "x");
    folder.MakeFolder("d.ini");

    CStringArray list = ListOf({u"kept"});
    CUtils::FindFilesToArray(folder.Path("*.ini"), list);
    // Matches are added after what the list already held, in name order. The pattern ignores case,
    // so b.INI is found, and a folder whose name fits counts too.
    EXPECT_EQ(Items(list), (std::vector<CString>{u"kept", folder.Path("a.ini"), folder.Path("b.INI"), folder.Path("d.ini")}));

    CUtils::FindFilesToArray(folder.Path("*.none"), list);
    // Still "kept" and the three matches: a pattern without hits neither adds to the list nor
    // clears it.
    EXPECT_EQ(list.GetSize(), 4);

    CStringArray all;
    CUtils::FindFilesToArray(folder.Path("*.*"), all);
    EXPECT_EQ(all.GetSize(), 4) << "no entries for the folder itself or its parent";
}

TEST(FilesTest, FileExists)
{
    oxa::test::ScratchFolder folder;
    folder.Write("shop.png", "x");
    EXPECT_TRUE(CUtils::FileExists(folder.Path("shop.png")));
    // The argument may be a pattern, and one match is enough.
    EXPECT_TRUE(CUtils::FileExists(folder.Path("*.png")));
    EXPECT_FALSE(CUtils::FileExists(folder.Path("*.jpg")));
    EXPECT_FALSE(CUtils::FileExists(folder.Path("missing.png")));
    EXPECT_FALSE(CUtils::FileExists(CString()));
}

} // namespace
