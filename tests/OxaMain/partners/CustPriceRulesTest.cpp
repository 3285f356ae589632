// The wholesale price pages' plain rules: the handed-over record, unit kinds,
// duplicate rows and the price list's row counts.
#include "partners/CustPriceRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace {

// Both sides of the checks below become narrow UTF-8 text, so they compare by value and a failure
// message shows the Chinese text.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The fifth field takes everything after the fourth separator, further separators included:
// "a~b~c~d~e~f~" leaves "e~f~" as the partner id.
TEST(CustPriceRules, APriceRecordSplitsAtItsFirstFourSeparators)
{
    struct Case {
        const char16_t* text;
        const char* partner;
        const char* product;
        const char* unit;
        const char* priceId;
        const char* partnerId;
    };
    // An empty partner empties the whole record, even when the product, unit and ids are filled
    // in. A record that ends early keeps what it has: "甲~乙" gives a partner and a product and
    // leaves the other three fields empty.
    const Case cases[] = {
        {u"张记~可乐~箱~12~3~", "张记", "可乐", "箱", "12", "3~"},
        {u"张记~可乐~箱~0~~", "张记", "可乐", "箱", "0", "~"},
        {u"~~~~~", "", "", "", "", ""}, // an empty row of the list
        {u"~可乐~箱~1~2~", "", "", "", "", ""},
        {u"没有分隔", "", "", "", "", ""},
        {u"", "", "", "", "", ""},
        {u"甲~乙", "甲", "乙", "", "", ""},
        {u"a~b~c~d~e~f~", "a", "b", "c", "d", "e~f~"},
    };
    for (const Case& c : cases) {
        const custprice::PriceRecord r = custprice::SplitPriceRecord(c.text);
        EXPECT_EQ(U8(r.partner), c.partner) << U8(c.text);
        EXPECT_EQ(U8(r.product), c.product) << U8(c.text);
        EXPECT_EQ(U8(r.unit), c.unit) << U8(c.text);
        EXPECT_EQ(U8(r.priceId), c.priceId) << U8(c.text);
        EXPECT_EQ(U8(r.partnerId), c.partnerId) << U8(c.text);
    }
    // The partner id arrives with its trailing separator, so it is read with LeadingInt, which
    // stops at the first character that is no digit. A bare separator gives 0.
    EXPECT_EQ(custprice::LeadingInt(u"3~"), 3);
    EXPECT_EQ(custprice::LeadingInt(u"~"), 0);
}

TEST(CustPriceRules, AUnitMatchingNeitherUnitIsTheMainUnit)
{
    EXPECT_EQ(custprice::UnitKindFor(u"罐", u"罐", u"箱"), 1);
    EXPECT_EQ(custprice::UnitKindFor(u"箱", u"罐", u"箱"), 2);
    // With the same name for both units the main unit is matched first, so the answer is 1 and not
    // 2.
    EXPECT_EQ(custprice::UnitKindFor(u"个", u"个", u"个"), 1);
    EXPECT_EQ(custprice::UnitKindFor(u"盒", u"罐", u"箱"), 1);
    EXPECT_EQ(custprice::UnitKindFor(u"", u"瓶", u""), 1) << "an empty unit is no second unit";
}

// The answer is the 1-based number of the later row of the pair, and 0 when nothing repeats.
TEST(CustPriceRules, ADuplicateIsTheSameProductInTheSameUnit)
{
    using Rows = std::vector<custprice::EntryRow>;
    struct Case {
        const char* what;
        Rows rows;
        long duplicate;
    };
    // The search goes by the earlier row of a pair. For 8, 7, 7, 8 the pair of rows 1 and 4 is
    // reported as 4, although row 3 already repeats row 2.
    const Case cases[] = {
        {"two units of one product", {{u"7", u"罐"}, {u"7", u"箱"}}, 0},
        {"the same unit twice", {{u"7", u"罐"}, {u"8", u"包"}, {u"7", u"罐"}}, 3},
        {"a third row in the first row's unit", {{u"7", u"罐"}, {u"7", u"箱"}, {u"7", u"罐"}}, 3},
        {"rows without a product", {{u"", u""}, {u"", u""}}, 0},
        {"the earliest repeated row wins", {{u"8", u"包"}, {u"7", u"罐"}, {u"7", u"罐"}, {u"8", u"包"}}, 4},
        {"no rows", {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(custprice::FindDuplicateRow(c.rows), c.duplicate) << c.what;
}

TEST(CustPriceRules, TheListKeepsAtLeastSixteenRowsAndItsStripWhileAllFit)
{
    struct Case {
        const char* what;
        int height;
        long data, minRows, present;
        long pageRows, gridRows;
        bool strip;
    };
    // A row takes 23 pixels and 42 are taken off first, so 42 + 23 * 20 has room for exactly 20
    // rows. A height of 200 has room for 6, and the minimum of 16 applies. With 30 prices the page
    // counts 21 rows, the grid holds 30 and the strip goes; with 20 it still stays.
    const Case cases[] = {
        {"a low page keeps 16 rows", 200, 3, 16, 16, 16, 16, true},
        {"a tall page fits more", 42 + 23 * 20, 3, 16, 16, 20, 20, true},
        {"more prices than fit: a row more, the strip goes", 42 + 23 * 20, 30, 16, 30, 21, 30, false},
        {"exactly as many as fit keep the strip", 42 + 23 * 20, 20, 16, 20, 20, 20, true},
    };
    for (const Case& c : cases) {
        const custprice::ListRows rows = custprice::LayoutListRows(c.height, c.data, c.minRows, c.present);
        EXPECT_EQ(rows.pageRows, c.pageRows) << c.what;
        EXPECT_EQ(rows.gridRows, c.gridRows) << c.what;
        EXPECT_EQ(rows.showStrip, c.strip) << c.what;
    }
}

} // namespace
