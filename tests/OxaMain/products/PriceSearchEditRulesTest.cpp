// The price search editor's window-free rules: the row it reads, the unit check,
// what the duplicate look-ups decide and where the strip's controls go.
#include "products/PriceSearchEditRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace {

namespace rules = pricesearchedit;

// Turns the wide text into UTF-8 so the expected values can be plain narrow literals and a failed
// check prints readable text.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// A record as the price search builds it: 19 fields.
const CString kRecord = u"可乐 330ml~12.50~瓶~1.20~2.00~2.50~42~1~~KL01~箱~24.00~100.00~5.00~KL01~备注~0~-1~8";

// The checks follow kRecord split at '~', counting from 0: name 0, stock 1, unit 2, the three
// prices 3 to 5, id 6, reference price 8, code 9, second unit 10, ratio 11, maximum stock 12,
// minimum stock 13. The maximum comes before the minimum, so a swap would show as 5.00 against
// 100.00.
TEST(PriceSearchEditRules, ARecordGivesTheFieldsTheEditorReads)
{
    rules::EditRow row;
    ASSERT_TRUE(rules::ReadEditRow(kRecord, row));
    EXPECT_EQ(Utf8(row.strName), "可乐 330ml");
    EXPECT_EQ(Utf8(row.strStock), "12.50");
    EXPECT_EQ(Utf8(row.strUnit), "瓶");
    EXPECT_EQ(Utf8(row.strPurPrice), "1.20");
    EXPECT_EQ(Utf8(row.strTradePrice), "2.00");
    EXPECT_EQ(Utf8(row.strSalePrice), "2.50");
    EXPECT_EQ(row.nId, 42);
    EXPECT_TRUE(row.strRefPrice.IsEmpty());
    EXPECT_EQ(Utf8(row.strCode), "KL01");
    EXPECT_EQ(Utf8(row.strUnit2), "箱");
    EXPECT_EQ(Utf8(row.strRatio), "24.00");
    EXPECT_EQ(Utf8(row.strMaxStock), "100.00");
    EXPECT_EQ(Utf8(row.strMinStock), "5.00");
}

// Empty fields count: fourteen fields need thirteen separators and nothing else, so a row of bare
// '~' is read while a row with real values but one field short is not.
TEST(PriceSearchEditRules, ARowNeedsFourteenFields)
{
    const struct {
        const char16_t* row;
        bool read;
    } cases[] = {
        {u"", false},
        {u"a~1~个~0~0~0~7~1~~c~~1~0", false},     // 13 fields
        {u"a~1~个~0~0~0~7~1~~c~~1~0~0", true},    // 14: the ordering fields are not needed
        {u"~~~~~~~~~~~~~", true},                  // 14 empty fields read (id 0: the caller refuses it)
    };
    for (const auto& c : cases) {
        rules::EditRow row;
        EXPECT_EQ(rules::ReadEditRow(c.row, row), c.read) << Utf8(c.row);
    }
}

// Equal units clash only when they hold text. Two empty units pass, so a product without a unit
// can still be saved.
TEST(PriceSearchEditRules, MainAndAuxiliaryUnitMayNotBeTheSame)
{
    const struct {
        const char16_t* unit;
        const char16_t* unit2;
        bool clash;
    } cases[] = {
        {u"个", u"个", true}, {u"个", u"箱", false}, {u"", u"", false}, {u"个", u"", false}, {u"", u"箱", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::UnitsClash(c.unit, c.unit2), c.clash) << Utf8(c.unit) << "/" << Utf8(c.unit2);
}

TEST(PriceSearchEditRules, TheLookupDecidesBetweenSavingAndEachRefusal)
{
    using V = rules::Verdict;
    // The id of the product being edited. A found id equal to it means the look-up hit the product
    // itself, and 0 means it hit nothing.
    const int self = 7;
    const struct {
        const char* label;
        const char16_t* code;
        const char16_t* name;
        rules::FoundProduct found;
        V verdict;
    } cases[] = {
        {"nothing found", u"", u"abc", {0, u"", 0}, V::Save},
        {"itself, same name", u"C1", u"abc", {self, u"abc", 0}, V::Save},
        {"itself, only the letter case changed", u"", u"ABC", {self, u"abc", 0}, V::Save},
        {"itself under its old name", u"C1", u"新名", {self, u"旧名", 0}, V::CheckNewName},
        {"another, a code given", u"X9", u"abc", {3, u"别的", 0}, V::CodeTaken},
        {"another stopped one with a code given", u"X9", u"abc", {3, u"abc", 1}, V::CodeTaken},
        {"another stopped one of the name", u"", u"abc", {3, u"ABC", 1}, V::AskToReenable},
        {"another live one of the name", u"", u"abc", {3, u"abc", 0}, V::NameTaken},
        {"another whose name differs", u"", u"abc", {3, u"abd", 1}, V::NameTaken},
    };
    // For a product other than the edited one, a given code settles the verdict before the name or
    // the stop flag counts. Without a code, only a stopped product whose name matches apart from
    // letter case leads to the question.
    for (const auto& c : cases)
        EXPECT_EQ(rules::JudgeLookup(self, c.code, c.name, c.found), c.verdict) << c.label;

    // A look-up by the new name refuses when it finds an id that is neither 0 nor the edited
    // product's own.
    EXPECT_TRUE(rules::NewNameTaken(self, {3, u"新名", 0}));
    EXPECT_FALSE(rules::NewNameTaken(self, {0, u"", 0}));
    EXPECT_FALSE(rules::NewNameTaken(self, {self, u"新名", 0}));
}

TEST(PriceSearchEditRules, RefusalTextsNameTheRightProduct)
{
    // The rename text puts the name in capitals, abc becoming [ABC], while the other two keep the
    // spelling they are given.
    EXPECT_EQ(Utf8(rules::NameTakenByRenameText(u"abc")), "货品已存在，请确认！\r\n品名规格[ABC]！");
    EXPECT_EQ(Utf8(rules::CodeTakenText(u"Cola")), "货品代码重复，请确认！\r\n品名规格[Cola]！");
    EXPECT_EQ(Utf8(rules::NameTakenText(u"可乐")), "货品重复，请确认！\r\n品名规格[可乐]！");
}

// Each control starts two pixels after the one before: the name ends at 365, so the stock starts
// at 367. A code field takes 100 pixels and the name gives up the same, 363 down to 263, so the
// controls after it move by only 2.
TEST(PriceSearchEditRules, TheStripRunsLeftToRightTwoPixelsApart)
{
    const struct {
        bool codes;
        CRect code, name, stock, unit, pur, trade, sale;
    } cases[] = {
        {false, CRect(), CRect(2, 0, 365, 24), CRect(367, 0, 447, 24), CRect(449, 0, 484, 24),
         CRect(486, 0, 571, 24), CRect(573, 0, 658, 24), CRect(660, 0, 745, 24)},
        {true, CRect(2, 0, 102, 24), CRect(104, 0, 367, 24), CRect(369, 0, 449, 24), CRect(451, 0, 486, 24),
         CRect(488, 0, 573, 24), CRect(575, 0, 660, 24), CRect(662, 0, 747, 24)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes ? "with codes" : "without codes");
        const rules::StripLayout layout = rules::LayOutStrip(900, c.codes);
        EXPECT_EQ(layout.rcCode, c.code);
        EXPECT_EQ(layout.rcName, c.name);
        EXPECT_EQ(layout.rcStock, c.stock);
        EXPECT_EQ(layout.rcUnit, c.unit);
        EXPECT_EQ(layout.rcPurPrice, c.pur);
        EXPECT_EQ(layout.rcTradePrice, c.trade);
        EXPECT_EQ(layout.rcSalePrice, c.sale);
        // Save is measured from the right edge, so codes do not move it: 900 - 5 = 895, and 895 -
        // 50 = 845.
        EXPECT_EQ(layout.rcSave, CRect(845, 0, 895, 25)) << "5 from the right edge, 50 by 25";
    }
}

} // namespace
