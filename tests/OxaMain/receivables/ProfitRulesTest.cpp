// The profit report's rules over plain values: the filter texts and the keys
// kept with their names, profit and rate, the replies read by column name, the
// summary and the grouped detail as the grid shows them, the chart's largest
// profits, the four prints' variables and where the page's controls go.
#include "receivables/ProfitRules.h"

#include "../ReplyRig.h"

#include "framework/Utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace profit;
using namespace oxa::test::replyrig;

// The fields that only a product row carries are left untouched. Sales and cost are totals for the
// row, so a profit is simply sales less cost.
SummaryRow Partner(const char16_t* name, int id, double sales, double cost)
{
    SummaryRow row;
    row.company = name;
    row.companyId = id;
    row.sales = sales;
    row.cost = cost;
    return row;
}

// Sales and cost are totals for the whole quantity, not unit prices: with 2, 200 and 150 the row's
// profit is 50 and its rate 25%. The company fields stay unset.
SummaryRow Product(const char16_t* code, const char16_t* name, int id, double qty, double sales, double cost)
{
    SummaryRow row;
    row.code = code;
    row.product = name;
    row.unit = u"个";
    row.productId = id;
    row.qty = qty;
    row.sales = sales;
    row.cost = cost;
    return row;
}

// The sales amount is derived as quantity times price, while cost is already the line's total.
// With 2, 10 and 12 the line sells for 20 and earns 8, a rate of 40%. Date, code and unit are the
// same for all lines, so tests that need lines to differ must vary the company, the product or
// their ids.
DetailLine Sold(const char16_t* company, int companyId, const char16_t* product, int productId, double qty,
                double price, double cost)
{
    DetailLine line;
    line.date = u"2026-03-05";
    line.company = company;
    line.companyId = companyId;
    line.code = u"A01";
    line.product = product;
    line.productId = productId;
    line.unit = u"个";
    line.qty = qty;
    line.price = price;
    line.sales = qty * price;
    line.cost = cost;
    return line;
}

// The grid's column number indexes the cells directly, with no offset, so column 1 is cells[1].
// The index is not checked here; col must be a column the row has.
std::string Cell(const SheetRow& row, long col)
{
    return U8(row.cells[static_cast<std::size_t>(col)]);
}

// ---- texts and keys ----

TEST(ProfitListRules, PlaceholdersStandForNoLimit)
{
    EXPECT_EQ(ViewOfText(u"按往来单位"), kPartnerView);
    EXPECT_EQ(ViewOfText(u"按货品"), kProductView);
    // A text that names neither view gives 0, not one of the two views as a default.
    EXPECT_EQ(ViewOfText(u"按类别"), 0);
    // An empty filter means no limit. NameFilter is not told the view, so it recognises the
    // placeholder of both views.
    EXPECT_EQ(U8(NameFilter(u"全部往来单位")), "");
    EXPECT_EQ(U8(NameFilter(u"全部货品")), "");
    EXPECT_EQ(U8(NameFilter(u"张记便利店")), "张记便利店");
    EXPECT_EQ(U8(CategoryFilter(u"全部类别")), "");
    EXPECT_EQ(U8(CategoryFilter(u"饮料")), "饮料");
    EXPECT_EQ(U8(AllNamesText(kPartnerView)), "全部往来单位");
    EXPECT_EQ(U8(AllNamesText(kProductView)), "全部货品");
}

// A key counts only for the name it came with: a pick or a row's id, never an earlier pick for a
// name typed or clicked since.
TEST(ProfitListRules, AKeyCountsOnlyForTheNameItCameWith)
{
    // The id is given only when the name equals the name kept with the key and the key starts with
    // a number. "7,1" gives 7 because reading stops at the comma; a different name, an empty key
    // and "abc" all give 0, which stands for no id.
    const struct {
        const char16_t *name, *key, *keyName;
        int id;
    } cases[] = {
        {u"张记便利店", u"7", u"张记便利店", 7},   {u"张记便利店", u"7,1", u"张记便利店", 7},
        {u"李记超市", u"7", u"张记便利店", 0},     {u"张记便利店", u"", u"张记便利店", 0},
        {u"张记便利店", u"abc", u"张记便利店", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(c.name) + "/" + U8(c.key) + "/" + U8(c.keyName));
        EXPECT_EQ(KeyIdFor(c.name, c.key, c.keyName), c.id);
    }
    // Leading digits count and the rest is dropped, which is also what lets a key such as "7,1"
    // pass above.
    EXPECT_EQ(KeyNumber(u"12abc"), 12);
}

TEST(ProfitListRules, TheProductPickersAnswerGivesTheFifthFieldOfItsFirstRecord)
{
    // Records end with "~" and their fields are split by commas. The empty fourth field must be
    // counted: in "A01,可乐,瓶,,42~" skipping it would make 42 the fourth field and lose the key. A
    // second record changes nothing, and a record with fewer than five fields gives an empty key.
    const struct {
        const char16_t* records;
        const char* key;
    } cases[] = {
        {u"A01,可乐,瓶,,42~", "42"},
        {u"A01,可乐,瓶,,42~B02,雪碧,瓶,,43~", "42"},
        {u"A01,可乐,瓶", ""},
        {u"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(PickedProductKey(c.records)), c.key) << U8(c.records);
}

// ---- numbers ----

TEST(ProfitListRules, TheRateIsZeroForSalesWithinAMillionthOfZero)
{
    // Sales just under a millionth, of either sign, count as zero, which avoids a division by
    // almost nothing; exactly 0.000001 is already divided and gives 100. The sign of the sales is
    // kept in the division, so a loss of 10 on sales of -50 gives -10 / -50 * 100 = 20, a positive
    // rate.
    const struct {
        double sales, profit, rate;
    } cases[] = {
        {0, -5, 0},    {0.0000009, 1, 0}, {-0.0000009, 1, 0}, {0.000001, 0.000001, 100},
        {200, 50, 25}, {100, -20, -20},   {-50, -10, 20},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ProfitRate(c.sales, c.profit), c.rate) << c.sales << " " << c.profit;
}

// The grid's numbers are written as the main window's formats write them.
TEST(ProfitListRules, NumbersAreWrittenAsTheFormatsWriteThem)
{
    // The values are chosen where two formatters are likely to part: negative zero, a small
    // negative that rounds to zero, halves such as 2.675 and 1.005 that binary cannot hold
    // exactly, and large numbers. The expected text comes from CUtils::FormatNumber, so a change
    // of rounding in one of the two must be made in the other.
    const double values[] = {0, -0.0, 0.125, 2.675, -0.001, 1.005, 12345678.915, -33.333333, 1e15, 0.5};
    for (double value : values)
        for (int decimals : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(std::to_string(value) + " " + std::to_string(decimals));
            EXPECT_EQ(U8(FixedText(value, decimals)), U8(CUtils::FormatNumber(value, decimals)));
        }
    // Whole numbers are written without a thousands separator, as 300001 shows.
    EXPECT_EQ(U8(NumberText(0)), "0");
    EXPECT_EQ(U8(NumberText(-42)), "-42");
    EXPECT_EQ(U8(NumberText(300001)), "300001");
}

// The decision is made on the written text, not on the number. "-0.00" therefore counts as
// negative although its value is zero, and leading spaces are skipped before the minus is looked
// for.
TEST(ProfitListRules, ARateTextIsRedWhenItStartsWithAMinus)
{
    EXPECT_TRUE(IsNegativeText(u"-20.00"));
    EXPECT_TRUE(IsNegativeText(u"  -0.00"));
    EXPECT_FALSE(IsNegativeText(u"0.00"));
    EXPECT_FALSE(IsNegativeText(u""));
}

// ---- the replies ----

TEST(ProfitListRules, RepliesAreReadByColumnNameAndMissingFieldsReadAsNothing)
{
    // The cost column comes first and the product columns are left out, so a reader that relied on
    // positions, or required every column, would fail. The absent product name reads as an empty
    // text and the absent quantity as 0.
    const Json::Value summary = Reply({"sum_cost_amt", "company_name", "company_id", "sum_out_amt"},
                                      {{12.5, "张记便利店", 7, 20.25}, {0, "李记超市", 8, 0}});
    const std::vector<SummaryRow> rows = ReadSummary(summary);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(U8(rows[0].company), "张记便利店");
    EXPECT_EQ(rows[0].companyId, 7);
    EXPECT_DOUBLE_EQ(rows[0].sales, 20.25);
    EXPECT_DOUBLE_EQ(rows[0].cost, 12.5);
    EXPECT_EQ(U8(rows[0].product), "");
    EXPECT_DOUBLE_EQ(rows[0].qty, 0);

    const Json::Value detail = Reply({"opt_on", "company_name", "company_id", "product_code", "product_name",
                                      "product_unit", "product_id", "out_qty", "out_prc", "out_amt", "cost_amt"},
                                     {{"2026-03-05", "张记便利店", 7, "A01", "可乐", "瓶", 42, 3, 2.5, 7.5, 4.2}});
    const std::vector<DetailLine> lines = ReadDetail(detail);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(U8(lines[0].date), "2026-03-05");
    EXPECT_EQ(U8(lines[0].unit), "瓶");
    EXPECT_EQ(lines[0].productId, 42);
    EXPECT_DOUBLE_EQ(lines[0].price, 2.5);
    EXPECT_DOUBLE_EQ(lines[0].cost, 4.2);
    // A null reply, with neither columns nor rows, gives an empty list and not an error.
    EXPECT_TRUE(ReadDetail(Json::Value()).empty());
}

// ---- the summary ----

TEST(ProfitListRules, ThePartnerSummaryShowsEachRowAndSumsTheUnroundedValues)
{
    // The three rows cover a gain, a row with no sales and a loss. The first has fractions below a
    // cent: 100.004 - 60.003 = 40.001 and a rate of about 39.999, both shown as 40.00.
    const Sheet sheet = SummarySheet(
        {Partner(u"张记便利店", 7, 100.004, 60.003), Partner(u"李记超市", 8, 0, 5), Partner(u"王家店", 9, 50, 70)},
        kPartnerView, GridFormats{});
    ASSERT_EQ(sheet.rows.size(), 3u);
    // Three rows and one more, as the grid's data start in its row 2.
    EXPECT_EQ(sheet.usedRows, 4);
    EXPECT_TRUE(sheet.hasRows);
    // Columns differ by view and level, so cells are found through the plan rather than by fixed
    // numbers.
    const ColumnPlan plan = ColumnsOf(kPartnerView, kSummaryLevel);
    EXPECT_EQ(Cell(sheet.rows[0], plan.name), "张记便利店");
    EXPECT_EQ(Cell(sheet.rows[0], plan.sales), "100.00");
    EXPECT_EQ(Cell(sheet.rows[0], plan.cost), "60.00");
    EXPECT_EQ(Cell(sheet.rows[0], plan.profit), "40.00");
    EXPECT_EQ(Cell(sheet.rows[0], plan.rate), "40.00");
    // The id is written into the row as text, in the plan's key column.
    EXPECT_EQ(Cell(sheet.rows[0], plan.key), "7");
    EXPECT_FALSE(sheet.rows[0].negativeRate);
    // Sales 0: the rate 0 in black, the loss itself negative.
    EXPECT_EQ(Cell(sheet.rows[1], plan.rate), "0.00");
    EXPECT_EQ(Cell(sheet.rows[1], plan.profit), "-5.00");
    EXPECT_FALSE(sheet.rows[1].negativeRate);
    // A loss: red.
    EXPECT_EQ(Cell(sheet.rows[2], plan.rate), "-40.00");
    EXPECT_TRUE(sheet.rows[2].negativeRate);
    // Totals of the unrounded values, no total rate.
    EXPECT_EQ(Cell(sheet.totals, plan.sales), "150.00");
    EXPECT_EQ(Cell(sheet.totals, plan.cost), "135.00");
    EXPECT_EQ(Cell(sheet.totals, plan.profit), "15.00");
    EXPECT_EQ(Cell(sheet.totals, plan.rate), "");
}

// Both rows sell for 10 at a cost of 20, so with the cost right they would be marked as losses.
// Without it the negative mark must stay off too, since a red rate would give away what the stars
// hide. Sales are not restricted, in the rows or in the total of 20.00.
TEST(ProfitListRules, WithoutTheCostRightCostProfitAndRateAreStars)
{
    GridFormats formats;
    formats.showCost = false;
    for (int view : {kPartnerView, kProductView}) {
        SCOPED_TRACE(view);
        const Sheet sheet =
            SummarySheet({Partner(u"张记便利店", 7, 10, 20), Product(u"A01", u"可乐", 3, 2, 10, 20)}, view, formats);
        const ColumnPlan plan = ColumnsOf(view, kSummaryLevel);
        for (long col : {plan.cost, plan.profit, plan.rate})
            EXPECT_EQ(Cell(sheet.rows[0], col), "***") << col;
        EXPECT_FALSE(sheet.rows[0].negativeRate);
        EXPECT_EQ(Cell(sheet.rows[0], plan.sales), "10.00");
        EXPECT_EQ(Cell(sheet.totals, plan.cost), "***");
        EXPECT_EQ(Cell(sheet.totals, plan.profit), "***");
        EXPECT_EQ(Cell(sheet.totals, plan.sales), "20.00");
    }
}

// A typed product name keeps only the rows of exactly that name, in the totals too.
TEST(ProfitListRules, ATypedProductKeepsOnlyRowsOfExactlyThatName)
{
    // Two different products share the name 可乐 and a third merely begins with it. Both namesakes
    // stay, with their own codes and ids, and "可乐 大瓶" goes, so the totals are 2 + 3 = 5 pieces and
    // 10 + 15 = 25 of sales.
    const std::vector<SummaryRow> rows = {Product(u"A01", u"可乐", 3, 2, 10, 6),
                                          Product(u"A02", u"可乐 大瓶", 4, 1, 8, 5),
                                          Product(u"A03", u"可乐", 5, 3, 15, 9)};
    const ColumnPlan plan = ColumnsOf(kProductView, kSummaryLevel);
    const Sheet typed = SummarySheet(rows, kProductView, GridFormats{}, u"可乐");
    ASSERT_EQ(typed.rows.size(), 2u);
    EXPECT_EQ(Cell(typed.rows[0], 1), "A01");
    EXPECT_EQ(Cell(typed.rows[1], 1), "A03");
    EXPECT_EQ(Cell(typed.rows[1], plan.key), "5");
    EXPECT_EQ(Cell(typed.totals, plan.qty), "5.00");
    EXPECT_EQ(Cell(typed.totals, plan.sales), "25.00");
    EXPECT_EQ(typed.usedRows, 4) << "the reply's rows and one";

    // Without the typed name nothing is filtered, and the quantities add up to 2 + 1 + 3 = 6.
    const Sheet all = SummarySheet(rows, kProductView, GridFormats{});
    EXPECT_EQ(all.rows.size(), 3u);
    EXPECT_EQ(Cell(all.totals, plan.qty), "6.00");
}

// ---- the chart ----

TEST(ProfitListRules, TheChartOrdersByTheWholePartOfTheRoundedProfitKeepingReplyOrderOnEqualParts)
{
    // The profits are 10.10, 10.90, 40, -5.5 and 10.996. The last is first rounded to 11.00, so
    // its whole part is 11 and it passes 乙. 甲 and 乙 both have the whole part 10 and stay in reply
    // order, although 10.90 is the larger. The chart's values keep their decimals; only the
    // comparison drops them.
    const std::vector<SummaryRow> rows = {Partner(u"甲", 1, 20.10, 10), Partner(u"乙", 2, 20.90, 10),
                                          Partner(u"丙", 3, 50, 10), Partner(u"丁", 4, 10, 15.5),
                                          Partner(u"戊", 5, 10.996, 0)};
    const ChartData chart = ChartEntries(rows, kPartnerView, 10);
    ASSERT_EQ(chart.size(), 5u);
    const std::vector<std::string> labels = {"丙", "戊", "甲", "乙", "丁"};
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(U8(chart[i].label), labels[i]) << i;
    EXPECT_DOUBLE_EQ(chart[1].value, 11.0) << "rounded to two decimals first";
    EXPECT_DOUBLE_EQ(chart[2].value, 10.10);
    EXPECT_DOUBLE_EQ(chart[3].value, 10.90);
    EXPECT_DOUBLE_EQ(chart[4].value, -5.5);
    // The last argument caps the number of entries; a reply with fewer rows than the cap gives
    // just those rows, as the five above with a cap of 10.
    EXPECT_EQ(ChartEntries(rows, kPartnerView, 2).size(), 2u);

    const ChartData products = ChartEntries({Product(u"A01", u"可乐", 3, 2, 10, 6)}, kProductView, 5);
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(U8(products[0].label), "可乐");
    EXPECT_EQ(U8(ChartTitle(kPartnerView)), "客户利润统计图");
    EXPECT_EQ(U8(ChartTitle(kProductView)), "货品利润统计图");
    EXPECT_EQ(U8(ChartAxisTitle(kProductView)), "货品");
}

// ---- places ----

TEST(ProfitListRules, TheQueryBarRunsFromTheRightLess690)
{
    // The bar starts at 1000 - 690 = 310. The result is a plain list, so its order is part of the
    // contract: each index stands for one control, and inserting a place would shift all those
    // after it.
    const std::vector<CRect> bar = PlaceQueryBar(1000);
    ASSERT_EQ(bar.size(), 12u);
    EXPECT_EQ(bar[0], CRect(310, 3, 383, 27)) << "the view box";
    EXPECT_EQ(bar[1], CRect(383, 3, 408, 27));
    EXPECT_EQ(bar[2], CRect(418, 3, 481, 27)) << "the category box";
    EXPECT_EQ(bar[4], CRect(516, 3, 616, 27)) << "the name box";
    // Checked against its neighbour instead of a fixed number, so the rule is the gap of one
    // pixel.
    EXPECT_EQ(bar[8].left, bar[7].right + 1) << "the start date";
    EXPECT_EQ(bar[11], CRect(bar[10].right + 10, 3, bar[10].right + 70, 27)) << "统计";
}

// One group runs from the left edge and the other hangs from the right, where the list button ends
// 10 short of the width at 990. On the left a gap of 10 separates the level, export and print
// buttons, while the preview touches the print button. Without the rights the level's place
// collapses to nothing at 0 and print moves from 162 to 10.
TEST(ProfitListRules, TheActionRowFollowsTheRights)
{
    const ActionRow all = PlaceActionRow(1000, true, true);
    EXPECT_EQ(all.level, CRect(5, 38, 77, 63));
    EXPECT_EQ(all.exportButton, CRect(87, 38, 152, 63));
    EXPECT_EQ(all.print, CRect(162, 38, 222, 63));
    EXPECT_EQ(all.preview, CRect(222, 38, 262, 63));
    EXPECT_EQ(all.listMode, CRect(963, 38, 990, 62));
    EXPECT_EQ(all.chartMode, CRect(935, 38, 963, 62));
    EXPECT_EQ(all.modeLabel, CRect(865, 38, 925, 62));

    const ActionRow none = PlaceActionRow(1000, false, false);
    EXPECT_EQ(none.level.Width(), 0);
    EXPECT_EQ(none.level.left, 0);
    EXPECT_EQ(none.print.left, 10) << "the print buttons take the export's place";
}

// The row is laid out from the right, its last part ending at 1000 - 20 = 980, and stands 2 below
// the grid's top of 70. The radios sit 6 lower than the rest, and the chart begins under the row
// at 101 and takes the width from 5 to 980.
TEST(ProfitListRules, TheTopRowStandsRightAlignedAtTheGridsTop)
{
    const reportframe::ChartPlaces top = PlaceTopRow(1000, 620, 70);
    EXPECT_EQ(top.topUnit, CRect(920, 72, 980, 97));
    EXPECT_EQ(top.topDrop, CRect(893, 72, 918, 97));
    EXPECT_EQ(top.topEdit, CRect(868, 72, 893, 97));
    EXPECT_EQ(top.topLabel, CRect(826, 72, 866, 97));
    EXPECT_EQ(top.pieRadio, CRect(771, 78, 816, 103));
    EXPECT_EQ(top.barRadio, CRect(701, 78, 766, 103));
    EXPECT_EQ(top.chart, CRect(5, 101, 980, 580));
}

// ---- the detail ----

TEST(ProfitDetailRules, EachPartnerGetsAHeaderItsLinesAndASubtotal)
{
    // The group changes when the partner does, which closes the first group with its subtotal
    // before the next header. 张记便利店 has 2 + 1 = 3 pieces, sales of 20 + 8 = 28 and cost of 12 + 5
    // = 17, hence a profit of 11. The totals add the lines alone, 28 + 30 = 58, and do not count
    // the subtotals again.
    const Sheet sheet =
        DetailSheet({Sold(u"张记便利店", 7, u"可乐", 3, 2, 10, 12), Sold(u"张记便利店", 7, u"雪碧", 4, 1, 8, 5),
                     Sold(u"李记超市", 8, u"可乐", 3, 3, 10, 18)},
                    kPartnerView, GridFormats{});
    const std::vector<RowKind> kinds = {RowKind::Header, RowKind::Line, RowKind::Line,    RowKind::Subtotal,
                                        RowKind::Header, RowKind::Line, RowKind::Subtotal};
    ASSERT_EQ(sheet.rows.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(sheet.rows[i].kind, kinds[i]) << i;
    const ColumnPlan plan = ColumnsOf(kPartnerView, kDetailLevel);
    EXPECT_EQ(Cell(sheet.rows[0], 1), "往来单位名称：[张记便利店]");
    EXPECT_EQ(Cell(sheet.rows[1], 1), "2026-03-05");
    EXPECT_EQ(Cell(sheet.rows[1], 2), "A01");
    EXPECT_EQ(Cell(sheet.rows[1], plan.name), "可乐");
    EXPECT_EQ(Cell(sheet.rows[1], 4), "个");
    EXPECT_EQ(Cell(sheet.rows[1], plan.price), "10.00");
    EXPECT_EQ(Cell(sheet.rows[1], plan.rate), "40.00");
    EXPECT_EQ(Cell(sheet.rows[3], 1), "小计");
    EXPECT_EQ(Cell(sheet.rows[3], plan.qty), "3.00");
    EXPECT_EQ(Cell(sheet.rows[3], plan.sales), "28.00");
    EXPECT_EQ(Cell(sheet.rows[3], plan.cost), "17.00");
    EXPECT_EQ(Cell(sheet.rows[3], plan.profit), "11.00");
    EXPECT_EQ(Cell(sheet.rows[3], plan.rate), "") << "a subtotal has no rate";
    EXPECT_EQ(Cell(sheet.totals, plan.qty), "6.00");
    EXPECT_EQ(Cell(sheet.totals, plan.sales), "58.00");
    EXPECT_EQ(Cell(sheet.totals, plan.cost), "35.00");
    EXPECT_EQ(Cell(sheet.totals, plan.profit), "23.00");
    EXPECT_EQ(sheet.usedRows, 10) << "3 × 3 + 1: the next free row, 9, is not below it";
}

// The page does not sort: each run of one partner's (or product's) lines is a group of its own.
TEST(ProfitDetailRules, LinesThatAreNotAdjacentMakeAGroupForEachRun)
{
    for (int view : {kPartnerView, kProductView}) {
        SCOPED_TRACE(view);
        // Company and product change together, so the runs break at the same places in either
        // view. The first and third lines have equal ids but are kept apart by the second, giving
        // three groups of three rows each.
        const Sheet sheet =
            DetailSheet({Sold(u"张记便利店", 7, u"可乐", 3, 1, 10, 5), Sold(u"李记超市", 8, u"雪碧", 4, 1, 10, 5),
                         Sold(u"张记便利店", 7, u"可乐", 3, 1, 10, 5)},
                        view, GridFormats{});
        int headers = 0, subtotals = 0;
        for (const SheetRow& row : sheet.rows) {
            // Each comparison adds 1 when true and 0 when false.
            headers += row.kind == RowKind::Header;
            subtotals += row.kind == RowKind::Subtotal;
        }
        EXPECT_EQ(headers, 3);
        EXPECT_EQ(subtotals, 3);
        EXPECT_EQ(sheet.rows.size(), 9u);
        EXPECT_EQ(sheet.usedRows, 10) << "3 × 3 + 1 when every line is a group";
        // Splitting a partner's or product's lines over several groups must not touch the totals:
        // three lines of 10 stay 30.00.
        EXPECT_EQ(Cell(sheet.totals, ColumnsOf(view, kDetailLevel).sales), "30.00");
    }
}

// The count and price decimals are set apart, 3 and 1, so that the text shows which of them was
// used. Sales of 20 against a cost of 25 give -5 / 20 = -25%, also written with one decimal.
TEST(ProfitDetailRules, TheProductViewPutsThePartnerAndTheCodeInItsOwnColumns)
{
    GridFormats formats;
    formats.countDecimals = 3;
    formats.priceDecimals = 1;
    const Sheet sheet = DetailSheet({Sold(u"张记便利店", 7, u"可乐", 3, 2, 10, 25)}, kProductView, formats);
    ASSERT_EQ(sheet.rows.size(), 3u);
    const ColumnPlan plan = ColumnsOf(kProductView, kDetailLevel);
    const SheetRow& line = sheet.rows[1];
    EXPECT_EQ(Cell(line, plan.name), "张记便利店");
    EXPECT_EQ(Cell(line, 3), "个");
    EXPECT_EQ(Cell(line, plan.qty), "2.0") << "a line's quantity with the price decimals";
    EXPECT_EQ(Cell(line, 10), "");
    EXPECT_EQ(Cell(line, 11), "A01");
    EXPECT_EQ(Cell(line, plan.rate), "-25.0");
    EXPECT_TRUE(line.negativeRate);
    EXPECT_EQ(Cell(sheet.rows[2], plan.qty), "2.000") << "a subtotal's with the count decimals";
    EXPECT_EQ(Cell(sheet.totals, plan.qty), "2.000");
}

// The code part needs both the option and a code that is not empty; the name part is written in
// each case. An empty code therefore gives no empty pair of brackets.
TEST(ProfitDetailRules, AProductHeaderNamesTheCodeOnlyWithTheOptionAndACode)
{
    EXPECT_EQ(U8(ProductHeader(u"A01", u"可乐", true)), "货品代码：[A01]   品名规格：[可乐]");
    EXPECT_EQ(U8(ProductHeader(u"", u"可乐", true)), "品名规格：[可乐]");
    EXPECT_EQ(U8(ProductHeader(u"A01", u"可乐", false)), "品名规格：[可乐]");
}

// The line, its subtotal and the totals are held to the same rule in one loop. Rate and price are
// checked on the line alone, since a subtotal has no rate even with the right. The price stays
// readable because it is the selling price, not the cost.
TEST(ProfitDetailRules, WithoutTheCostRightLinesAndSubtotalsShowStarsButSalesAndQuantities)
{
    GridFormats formats;
    formats.showCost = false;
    const Sheet sheet = DetailSheet({Sold(u"张记便利店", 7, u"可乐", 3, 2, 10, 12)}, kPartnerView, formats);
    const ColumnPlan plan = ColumnsOf(kPartnerView, kDetailLevel);
    for (const SheetRow* row : {&sheet.rows[1], &sheet.rows[2], &sheet.totals}) {
        EXPECT_EQ(Cell(*row, plan.cost), "***");
        EXPECT_EQ(Cell(*row, plan.profit), "***");
        EXPECT_EQ(Cell(*row, plan.sales), "20.00");
        EXPECT_EQ(Cell(*row, plan.qty), "2.00");
    }
    EXPECT_EQ(Cell(sheet.rows[1], plan.rate), "***");
    EXPECT_EQ(Cell(sheet.rows[1], plan.price), "10.00");
}

// The used rows follow the same formula as a filled sheet, 3 × 0 + 1 = 1. The totals row is still
// written, with zeros instead of blank cells.
TEST(ProfitDetailRules, AnEmptyReplyGivesNoRowsAndZeroTotals)
{
    const Sheet sheet = DetailSheet({}, kPartnerView, GridFormats{});
    EXPECT_TRUE(sheet.rows.empty());
    EXPECT_FALSE(sheet.hasRows);
    EXPECT_EQ(sheet.usedRows, 1);
    EXPECT_EQ(Cell(sheet.totals, ColumnsOf(kPartnerView, kDetailLevel).sales), "0.00");
}

// ---- printing ----

TEST(ProfitPrintRules, TheFiltersComeFromTheBoxesWithTheCategoryStandingForAllItsProducts)
{
    // By partner the category box is ignored. By product the placeholder 全部货品 together with a
    // category puts the category's name into the name filter as well, but an emptied name box does
    // not: there the name stays empty and only the category is set. A real product name is kept
    // beside the category.
    const struct {
        int view;
        const char16_t *nameBox, *categoryBox;
        const char *name, *category;
    } cases[] = {
        {kPartnerView, u"全部往来单位", u"饮料", "", ""}, {kPartnerView, u"张记便利店", u"全部类别", "张记便利店", ""},
        {kProductView, u"全部货品", u"全部类别", "", ""}, {kProductView, u"全部货品", u"饮料", "饮料", "饮料"},
        {kProductView, u"", u"饮料", "", "饮料"},         {kProductView, u"可乐", u"饮料", "可乐", "饮料"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(c.nameBox) + "/" + U8(c.categoryBox));
        // Both are filled by the call; declaring them inside the loop keeps one case's result out
        // of the next.
        CString name, category;
        PrintFilters(c.view, c.nameBox, c.categoryBox, name, category);
        EXPECT_EQ(U8(name), c.name);
        EXPECT_EQ(U8(category), c.category);
    }
}

// Keys are the row number, a bar and the variable's name, with rows counted from 1 and -1 holding
// the totals; each expected value is the text, a bar and the type. Only the row's sales, cost and
// profit follow rowMoneyType: the quantity stays varCountfloat, and the rate is a text because of
// its percent sign. The profit total is 50 - 5 = 45, the second row being a loss without sales.
TEST(ProfitPrintRules, TheSummaryRowsFollowTheSymbolOptionAndTheTotalsAreAlwaysMoney)
{
    for (const char16_t* rowType : {u"varMoneyfloat", u"varchar"}) {
        SCOPED_TRACE(U8(rowType));
        PrintFormats formats;
        formats.rowMoneyType = rowType;
        formats.countDecimals = 3;
        PrintVariableMap vars;
        const int rows =
            PutSummaryPrint({Product(u"A01", u"可乐", 3, 2, 200, 150), Product(u"A02", u"雪碧", 4, 1, 0, 5)},
                            kProductView, formats, vars);
        EXPECT_EQ(rows, 2);
        const std::string type = U8(rowType);
        EXPECT_EQ(Var(vars, u"1|RowNo"), "1|varchar");
        EXPECT_EQ(Var(vars, u"1|SaleAmount"), "200.00|" + type);
        EXPECT_EQ(Var(vars, u"1|CostAmount"), "150.00|" + type);
        EXPECT_EQ(Var(vars, u"1|Profit"), "50.00|" + type);
        EXPECT_EQ(Var(vars, u"1|ProfitRate"), "25.00%|varchar");
        EXPECT_EQ(Var(vars, u"1|ProductCode"), "A01|varchar");
        EXPECT_EQ(Var(vars, u"1|UnitName"), "个|varchar");
        EXPECT_EQ(Var(vars, u"1|OutCount"), "2.000|varCountfloat");
        EXPECT_EQ(Var(vars, u"2|ProfitRate"), "0.00%|varchar") << "sales 0";
        EXPECT_EQ(Var(vars, u"2|Profit"), "-5.00|" + type);
        EXPECT_EQ(Var(vars, u"1|CompanyName"), "<none>");
        EXPECT_EQ(Var(vars, u"-1|SumSaleAmount"), "200.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"-1|SumCostAmount"), "155.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"-1|SumProfit"), "45.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"-1|SumProdCount"), "3.000|varCountfloat");
    }
    // Default formats leave the row money as varchar, so an unset option prints plain text.
    PrintVariableMap partners;
    PutSummaryPrint({Partner(u"张记便利店", 7, 10, 4)}, kPartnerView, PrintFormats{}, partners);
    EXPECT_EQ(Var(partners, u"1|CompanyName"), "张记便利店|varchar");
    EXPECT_EQ(Var(partners, u"1|SaleAmount"), "10.00|varchar");
    EXPECT_EQ(Var(partners, u"-1|SumProdCount"), "<none>") << "no quantity by partner";
}

// The formats are the defaults, whose row type is varchar, yet the lines' money is varMoneyfloat:
// the detail does not follow that option. The second line sells for 8 at a cost of 10, so its rate
// is -2 / 8 = -25%, and the total profit is 8 - 2 = 6.
TEST(ProfitPrintRules, TheDetailIsAFlatListOfItsLinesWithTheDateOnlyByPartner)
{
    for (int view : {kPartnerView, kProductView}) {
        SCOPED_TRACE(view);
        PrintVariableMap vars;
        const int rows =
            PutDetailPrint({Sold(u"张记便利店", 7, u"可乐", 3, 2, 10, 12), Sold(u"李记超市", 8, u"雪碧", 4, 1, 8, 10)},
                           view, PrintFormats{}, vars);
        EXPECT_EQ(rows, 2);
        EXPECT_EQ(Var(vars, u"2|RowNo"), "2|varchar");
        EXPECT_EQ(Var(vars, u"1|SaleAmount"), "20.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"1|SalePrice"), "10.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"2|ProfitRate"), "-25.00%|varchar");
        EXPECT_EQ(Var(vars, u"2|CompanyName"), "李记超市|varchar");
        EXPECT_EQ(Var(vars, u"2|ProductName"), "雪碧|varchar");
        EXPECT_EQ(Var(vars, u"1|BillDate"), view == kPartnerView ? "2026-03-05|varchar" : "<none>");
        EXPECT_EQ(Var(vars, u"-1|SumSaleAmount"), "28.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"-1|SumProfit"), "6.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"-1|SumProdCount"), "3.00|varCountfloat");
        // Two lines fill rows 1 and 2 and nothing more, so the returned count is also the last row
        // number.
        EXPECT_EQ(vars.count(u"3|RowNo"), 0u) << "neither headers nor subtotals";
    }
}

TEST(ProfitPrintRules, WithoutTheCostRightCostProfitAndRateAreStarTexts)
{
    PrintFormats formats;
    formats.showCost = false;
    // Set to money on purpose: the stars must switch the cost, profit and their totals to varchar,
    // as "***" is no number, while the sales keep the money type.
    formats.rowMoneyType = u"varMoneyfloat";
    PrintVariableMap vars;
    PutSummaryPrint({Partner(u"张记便利店", 7, 10, 4)}, kPartnerView, formats, vars);
    for (const char16_t* key : {u"1|CostAmount", u"1|Profit", u"1|ProfitRate", u"-1|SumCostAmount", u"-1|SumProfit"})
        EXPECT_EQ(Var(vars, key), "***|varchar") << U8(key);
    EXPECT_EQ(Var(vars, u"1|SaleAmount"), "10.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, u"-1|SumSaleAmount"), "10.00|varMoneyfloat");
}

// View and level together choose the job. The title is the note type followed by 打印, and the print
// tests hand that same title to RunDesigner, so a changed title has to be changed there as well.
TEST(ProfitPrintRules, EachViewAndLevelHasItsJob)
{
    const struct {
        int view, level;
        const char *file, *noteType, *title;
    } cases[] = {
        {kPartnerView, kSummaryLevel, "CustProfitBill.ndf", "客户利润报告", "客户利润报告打印"},
        {kProductView, kSummaryLevel, "ProdProfitBill.ndf", "货品利润报告", "货品利润报告打印"},
        {kPartnerView, kDetailLevel, "CustProfitItemBill.ndf", "客户利润明细", "客户利润明细打印"},
        {kProductView, kDetailLevel, "ProdProfitItemBill.ndf", "货品利润明细", "货品利润明细打印"},
    };
    for (const auto& c : cases) {
        const PrintJobNames names = JobNames(c.view, c.level);
        EXPECT_EQ(U8(names.file), c.file);
        EXPECT_EQ(U8(names.noteType), c.noteType);
        EXPECT_EQ(U8(names.title), c.title);
    }
}

} // namespace
