// The receivables and payables reports' rules over plain values: the partner
// text as the query sends it, the reply read by column name for either twin,
// the rows the page keeps (the picked partner, the exact text), the money texts
// with their empty zeros, the closing balances and totals of the grid, the
// grid's row count for a page height, and the print's variables.
#include "receivables/PartnerReportRules.h"

#include "../ReplyRig.h"

#include "client/MVGetJsonData.h"
#include "framework/ReportFrameRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace partnerreport;

using namespace oxa::test::replyrig;

// Takes the amounts in the order opening, increase, decrease. There is no closing argument,
// because the rules derive that balance as opening + increase - decrease.
PartnerRow Row(int id, const char16_t* name, double opening, double increase, double decrease)
{
    PartnerRow row;
    row.id = id;
    row.name = name;
    row.opening = opening;
    row.increase = increase;
    row.decrease = decrease;
    return row;
}

// Trimming covers the ideographic space U+3000 as well as the plain blank, and it comes before the
// hint comparison, so a padded hint still sends an empty text. Only the page's own hint counts:
// 全部供应商 typed where the hint is 全部客户 goes out as an ordinary name. Of the special characters, some
// turn into * and others into their full-width forms, while …… and —— together leave just two
// stars.
TEST(PartnerReportRules, TheQueryTextIsTrimmedCleanedAndTheHintOrBlanksMeanEveryPartner)
{
    const struct {
        const char16_t* typed;
        const char16_t* hint;
        const char* sent;
    } cases[] = {
        {u"全部客户", u"全部客户", ""},
        {u"全部供应商", u"全部供应商", ""},
        {u"  全部客户 ", u"全部客户", ""},
        {u" \x3000 \x3000", u"全部客户", ""},
        {u"", u"全部供应商", ""},
        {u"\x3000张三\x3000 ", u"全部客户", "张三"},
        {u"全部供应商", u"全部客户", "全部供应商"},
        {u"a'b|c%d,e^f~g", u"全部客户", "a*b｜c％d，e*f*g"},
        {u"老王……——店", u"全部客户", "老王**店"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(c.typed));
        EXPECT_EQ(U8(QueryText(c.typed, c.hint)), c.sent);
    }
}

TEST(PartnerReportRules, EachTwinReadsItsOwnDecreaseAndMissingColumnsReadAsNothing)
{
    // The reply carries both decrease columns with different amounts, 5 and 9, so reading the
    // wrong twin's column shows up as a wrong number.
    const Json::Value reply = Reply({"company_id", "company_name", "init_amt", "incr_amt", "rece_amt", "paya_amt"},
                                    {{7, "张记", 100.5, 20, 5, 9}});
    const std::vector<PartnerRow> rec = ReadRows(reply, Receivables().pszDecrease);
    const std::vector<PartnerRow> pay = ReadRows(reply, Payables().pszDecrease);
    // The size checks are ASSERTs because the lines below index element 0, which would be
    // undefined on an empty vector.
    ASSERT_EQ(rec.size(), 1u);
    ASSERT_EQ(pay.size(), 1u);
    EXPECT_EQ(rec[0].id, 7);
    EXPECT_EQ(U8(rec[0].name), "张记");
    EXPECT_DOUBLE_EQ(rec[0].opening, 100.5);
    EXPECT_DOUBLE_EQ(rec[0].decrease, 5);
    EXPECT_DOUBLE_EQ(pay[0].decrease, 9);

    // With just the opening column present, the other amounts read as 0, so the closing balance is
    // 12 + 0 - 0 = 12. A null reply gives no rows at all.
    const std::vector<PartnerRow> bare = ReadRows(Reply({"init_amt"}, {{12}}), u"rece_amt");
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].id, 0) << "no id: a row without a partner";
    EXPECT_TRUE(bare[0].name.IsEmpty());
    EXPECT_DOUBLE_EQ(bare[0].increase, 0);
    EXPECT_DOUBLE_EQ(Closing(bare[0]), 12);
    EXPECT_TRUE(ReadRows(Json::Value(), u"rece_amt").empty());
}

// Both conditions must hold: the id matches, where a picked id of 0 means no pick, and the name
// contains the text, where an empty text matches any name. A pick therefore does not override the
// text, and a matching text does not let in another id.
TEST(PartnerReportRules, ThePageKeepsThePickedPartnerAndNamesHoldingTheTextExactly)
{
    const struct {
        const char* what;
        PartnerRow row;
        int picked;
        const char16_t* text;
        bool kept;
    } cases[] = {
        {"no filter", Row(3, u"张三", 0, 0, 0), 0, u"", true},
        {"the name holds the text", Row(3, u"老张三号店", 0, 0, 0), 0, u"张三", true},
        {"another name", Row(3, u"李四", 0, 0, 0), 0, u"张三", false},
        {"letter case differs", Row(3, u"abc商行", 0, 0, 0), 0, u"ABC", false},
        {"letter case agrees", Row(3, u"ABC商行", 0, 0, 0), 0, u"ABC", true},
        {"the picked partner", Row(3, u"张三", 0, 0, 0), 3, u"张三", true},
        {"another partner of the same text", Row(4, u"张三丰", 0, 0, 0), 3, u"张三", false},
        {"the picked partner no longer holding the text", Row(3, u"张三", 0, 0, 0), 3, u"张三丰", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Keeps(c.row, c.picked, c.text), c.kept);
    }
}

// What counts as zero is the amount at two decimals, not the exact double: 0.004 becomes empty
// while 0.006 shows 0.01. The plain money text keeps the sign of a tiny negative, giving -0.00.
TEST(PartnerReportRules, ZeroAmountsAreEmptyOnlyWhereTheGridLeavesThemSo)
{
    const struct {
        double value;
        const char* money;
        const char* orEmpty;
    } cases[] = {
        {0, "0.00", ""},         {0.004, "0.00", ""},         {-0.004, "-0.00", ""},
        {0.006, "0.01", "0.01"}, {-12.5, "-12.50", "-12.50"}, {1234567.891, "1234567.89", "1234567.89"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(U8(Money(c.value, u"%.02f")), c.money);
        EXPECT_EQ(U8(MoneyOrEmpty(c.value, u"%.02f")), c.orEmpty);
    }
}

TEST(PartnerReportRules, TheSheetClosesEachRowAndTotalsTheKeptRowsOnly)
{
    // The closings are 100 + 250.5 - 50.25 = 300.25, then -20, then 40 + 10 - 60 = -10. They add
    // up to the 270.25 expected as the closing total, which also equals 120 + 260.5 - 110.25.
    const std::vector<PartnerRow> rows = {
        Row(5, u"张三", 100, 250.5, 50.25),
        Row(6, u"李四", -20, 0, 0),
        Row(7, u"张三丰", 40, 10, 60),
    };
    const Sheet all = BuildSheet(rows, 0, CString(), u"%.02f");
    ASSERT_EQ(all.lines.size(), 3u);
    // The ids run in the same order as the lines, so an index into one finds the partner of the
    // other.
    EXPECT_EQ(all.ids, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(U8(all.lines[0].name), "张三");
    EXPECT_FALSE(all.lines[0].code.IsEmpty()) << "the name's initials";
    EXPECT_EQ(U8(all.lines[0].opening), "100.00");
    EXPECT_EQ(U8(all.lines[0].increase), "250.50");
    EXPECT_EQ(U8(all.lines[0].decrease), "50.25");
    EXPECT_EQ(U8(all.lines[0].closing), "300.25");
    EXPECT_EQ(U8(all.lines[0].id), "5");
    EXPECT_TRUE(all.lines[1].increase.IsEmpty());
    EXPECT_TRUE(all.lines[1].decrease.IsEmpty());
    EXPECT_EQ(U8(all.lines[1].opening), "-20.00") << "the opening and closing always show a number";
    EXPECT_EQ(U8(all.lines[1].closing), "-20.00");
    EXPECT_EQ(U8(all.lines[2].closing), "-10.00");
    EXPECT_EQ(U8(all.opening), "120.00");
    EXPECT_EQ(U8(all.increase), "260.50");
    EXPECT_EQ(U8(all.decrease), "110.25");
    EXPECT_EQ(U8(all.closing), "270.25");

    // 张三丰 holds the text too, but its id 7 is not the picked 5. Were it kept, the closing total
    // would be 290.25.
    const Sheet picked = BuildSheet(rows, 5, u"张三", u"%.02f");
    EXPECT_EQ(picked.ids, (std::vector<int>{5}));
    EXPECT_EQ(U8(picked.closing), "300.25");

    // When no row is kept, the totals are still written as 0.00 rather than left empty.
    const Sheet none = BuildSheet(rows, 0, u"王五", u"%.02f");
    EXPECT_TRUE(none.lines.empty());
    for (const CString* total : {&none.opening, &none.increase, &none.decrease, &none.closing})
        EXPECT_EQ(U8(*total), "0.00");
}

// A page of height H shows (H - 142) / 23 + 1 rows, at least 16 and one more when it shows more than 16 and
// the grid holds more; the grid takes the reply's rows and the totals row, at least those.
TEST(PartnerReportRules, TheGridShowsAtLeastSixteenRowsAndEveryRowOfTheReply)
{
    // Height 620 gives 478 / 23 = 20, plus 1 = 21 visible rows; with 40 grid rows one more shows,
    // 22, and 30 reply rows plus the totals row need 31. Height 300 gives only 7, raised to 16. In
    // the last case 16 reply rows and the totals row outgrow the 16 visible ones, hence 17.
    const struct {
        int height;
        long gridRows;
        long replyRows;
        int visible;
        long rows;
    } cases[] = {
        {300, 16, 3, 16, 16},  {620, 16, 0, 21, 21},  {620, 40, 30, 22, 31},
        {620, 21, 20, 21, 21}, {400, 16, 15, 16, 16}, {400, 16, 16, 16, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const int visible = reportframe::VisibleRows(c.height, c.gridRows);
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(GridRows(c.replyRows, visible), c.rows);
    }
}

// An unknown id and an empty list both give 0, the same as the first entry, so a result of 0 alone
// does not tell that the partner was found.
TEST(PartnerReportRules, ThePositionOfAPartnerInTheList)
{
    const std::vector<int> ids = {11, 12, 13, 14, 15};
    EXPECT_EQ(PositionOf(ids, 11), 0);
    EXPECT_EQ(PositionOf(ids, 13), 2);
    EXPECT_EQ(PositionOf(ids, 15), 4);
    EXPECT_EQ(PositionOf(ids, 99), 0);
    EXPECT_EQ(PositionOf({}, 11), 0);
}

TEST(PartnerReportRules, ThePrintNumbersTheKeptRowsTypesTheirMoneyAndAlwaysTheTotals)
{
    // The odd 250.004 checks that amounts are rounded only as text: the first balance is 300.004
    // and prints as 300.00, and the sum of the balances, 290.004, prints as 290.00.
    const std::vector<PartnerRow> rows = {
        Row(5, u"张三", 100, 250.004, 50),
        Row(6, u"李四", 0, 0, 0),
        Row(7, u"张三丰", 40, 10, 60),
    };
    // The row type applies to the money of the numbered rows alone. The row number and name stay
    // varchar, and the totals under row -1 stay varMoneyfloat in both passes.
    for (const char16_t* type : {u"varchar", u"varMoneyfloat"}) {
        SCOPED_TRACE(U8(type));
        PrintMoney money;
        money.rowType = type;
        // A fresh map for each pass keeps the variables of the previous type from satisfying the
        // checks.
        PrintVariableMap vars;
        EXPECT_EQ(PutPrint(rows, 0, CString(), money, vars), 3);
        const std::string t = "|" + U8(type);
        EXPECT_EQ(Var(vars, u"1|RowNo"), "1|varchar");
        EXPECT_EQ(Var(vars, u"1|CompanyName"), "张三|varchar");
        EXPECT_EQ(Var(vars, u"1|InitAmount"), "100.00" + t);
        EXPECT_EQ(Var(vars, u"1|AddAmount"), "250.00" + t);
        EXPECT_EQ(Var(vars, u"1|GetAmount"), "50.00" + t);
        EXPECT_EQ(Var(vars, u"1|Balance"), "300.00" + t);
        EXPECT_EQ(Var(vars, u"2|AddAmount"), "0.00" + t) << "a print writes its zeros";
        EXPECT_EQ(Var(vars, u"2|Balance"), "0.00" + t);
        EXPECT_EQ(Var(vars, u"3|Balance"), "-10.00" + t);
        EXPECT_EQ(Var(vars, u"-1|SumInitAmount"), "140.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"-1|SumAddAmount"), "260.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"-1|SumGetAmount"), "110.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"-1|SumBalance"), "290.00|varMoneyfloat");
    }

    // Narrowed as the page narrows: the kept rows are numbered on without gaps.
    PrintVariableMap vars;
    // 张三丰 is third in the input but prints as row 1, and no row 2 may exist. The return value is
    // the number of rows kept.
    EXPECT_EQ(PutPrint(rows, 7, u"张三", PrintMoney{}, vars), 1);
    EXPECT_EQ(Var(vars, u"1|CompanyName"), "张三丰|varchar");
    EXPECT_EQ(Var(vars, u"2|CompanyName"), "<none>");
    EXPECT_EQ(Var(vars, u"-1|SumBalance"), "-10.00|varMoneyfloat");

    // Without any rows the count is 0, yet the totals are still put, so the print finds its sum
    // variables.
    PrintVariableMap empty;
    EXPECT_EQ(PutPrint({}, 0, CString(), PrintMoney{}, empty), 0);
    EXPECT_EQ(Var(empty, u"-1|SumBalance"), "0.00|varMoneyfloat");
}

} // namespace
