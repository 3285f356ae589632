// The stock statistics report's rules without a window: the reply read by
// field name, the row filters on quantities only, the totals of the shown
// (rounded) values, "***" for an operator without amounts, the date bounds,
// the picker's product id, the chart's entries and labels, the print variables.
#include "stock/CostListRules.h"

#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace costlist;

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Three quantities come first, then the three amounts in the same order of opening, in and out.
// Amounts left out are 0, and id 1 serves where a test does not look at the product.
StockRow Row(const char16_t* name, double initQty, double inQty, double outQty, double initAmt = 0, double inAmt = 0,
             double outAmt = 0, int id = 1)
{
    StockRow row;
    row.productId = id;
    row.name = name;
    row.initQty = initQty;
    row.inQty = inQty;
    row.outQty = outQty;
    row.initAmt = initAmt;
    row.inAmt = inAmt;
    row.outAmt = outAmt;
    return row;
}

// A reply as the service writes it: fields in an order of their own, one missing.
Json::Value Reply(const std::vector<std::vector<Json::Value>>& rows)
{
    Json::Value reply;
    // The order differs from that of StockRow, and product_code is left out on purpose. The cells
    // given by the tests are positional and follow this list, beginning with the issued amount.
    for (const char* field : {"sum_out_amt", "product_name", "product_id", "init_qty", "init_amt", "sum_in_qty",
                              "sum_in_amt", "sum_out_qty", "product_unit"})
        reply["flds"].append(field);
    // Keeps a reply without rows an empty array; the printing tells that apart from a null reply.
    reply["rows"] = Json::Value(Json::arrayValue);
    for (const auto& cells : rows) {
        Json::Value row(Json::arrayValue);
        // Text cells take the client's own conversion to JSON strings, since the reader undoes it;
        // numbers go in unchanged.
        for (const Json::Value& cell : cells)
            row.append(cell.isString() ? Json::Value(CMVGetJsonData::ToJsonString(
                                             CString(platform::Utf8ToWide(cell.asString()).c_str())))
                                       : cell);
        reply["rows"].append(row);
    }
    return reply;
}

// By position the row reads issued amount 1.5, id 7, opening 10 worth 25, received 4 worth 10,
// issued 2. That gives a closing quantity of 10 + 4 - 2 = 12 and an amount of 25 + 10 - 1.5 =
// 33.5.
TEST(CostListRules, TheReplyIsReadByFieldNameAndAMissingFieldReadsAsNothing)
{
    const auto rows = ReadStockRows(Reply({{1.5, "可乐 330ml", 7, 10, 25, 4, 10, 2, "瓶"}}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].productId, 7);
    EXPECT_EQ(Utf8(rows[0].name), "可乐 330ml");
    EXPECT_EQ(Utf8(rows[0].unit), "瓶");
    EXPECT_TRUE(rows[0].code.IsEmpty()); // "product_code" is not among the fields
    EXPECT_DOUBLE_EQ(rows[0].ClosingQty(), 12);
    EXPECT_DOUBLE_EQ(rows[0].ClosingAmt(), 33.5);
    EXPECT_TRUE(ReadStockRows(Json::Value()).empty());
}

// RowFilters holds the zero-stock switch first and the zero-movement switch second. The second
// case closes at 5 - 5 = 0 and is hidden although 10 - 3 = 7 remains as amount; the fifth is
// hidden in spite of amounts received and issued.
TEST(CostListRules, TheRowFiltersLookAtQuantitiesOnly)
{
    struct Case {
        const char* what;
        StockRow row;
        RowFilters filters;
        bool hidden;
    } cases[] = {
        {"no filter", Row(u"a", 0, 0, 0), {0, 0}, false},
        {"closing 0, amount not 0", Row(u"a", 5, 0, 5, 10, 0, 3), {1, 0}, true},
        {"closing 5, amount 0", Row(u"a", 5, 0, 0, 0, 0, 0), {1, 0}, false},
        {"received 3, issued 0", Row(u"a", 0, 3, 0), {0, 1}, false},
        {"no movement, an opening stock and amounts", Row(u"a", 9, 0, 0, 5, 7, 2), {0, 1}, true},
        {"issued only", Row(u"a", 9, 0, 2), {0, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRowHidden(c.row, c.filters), c.hidden) << c.what;
}

// The toggles return a new value and leave their argument alone, so the result has to be assigned.
// A caption names what the next click will do: while zero stock is hidden its button offers to
// show it. Switching one filter on clears the other, which is why both captions are checked after
// each step.
TEST(CostListRules, TheTwoFiltersExcludeEachOtherAndTheirCaptionsFollow)
{
    RowFilters f;
    f = ToggleZeroStock(f);
    EXPECT_EQ(f.hideZeroStock, 1);
    EXPECT_EQ(Utf8(ZeroStockCaption(f)), "显示零库存");
    EXPECT_EQ(Utf8(ZeroMovementCaption(f)), "隐藏零发生额");
    f = ToggleZeroMovement(f);
    EXPECT_EQ(f.hideZeroStock, 0);
    EXPECT_EQ(f.hideZeroMovement, 1);
    EXPECT_EQ(Utf8(ZeroStockCaption(f)), "隐藏零库存");
    EXPECT_EQ(Utf8(ZeroMovementCaption(f)), "显示零发生额");
    f = ToggleZeroMovement(f);
    EXPECT_EQ(f.hideZeroMovement, 0);
    EXPECT_EQ(Utf8(ZeroMovementCaption(f)), "隐藏零发生额");
}

TEST(CostListRules, ClosingTotalsAddTheShownRoundedValues)
{
    // No decimals make rounding visible: each closing value 0.4 shows as 0, and 0 + 0 gives 0, so
    // the total agrees with the column above it. A sum of the raw values, 0.8, would show as 1.
    NumberFormat format;
    format.countDecimals = 0;
    format.moneyDecimals = 0;
    const GridReport report = BuildGridReport({Row(u"a", 0.4, 0, 0, 0.4), Row(u"b", 0.4, 0, 0, 0.4)}, {}, format);
    ASSERT_EQ(report.lines.size(), 2u);
    EXPECT_EQ(Utf8(report.lines[0].cells[kColLastQty]), "0");
    EXPECT_EQ(Utf8(report.totals[kColLastQty]), "0");
    EXPECT_EQ(Utf8(report.totals[kColLastAmt]), "0");
    // The opening total adds the raw values: 0.8 shows as 1.
    EXPECT_EQ(Utf8(report.totals[kColInitQty]), "1");
}

// Both rows close at 0 and are filtered out. hasData tells about the reply and not the visible
// lines, so a page can tell "all hidden" from "nothing came".
TEST(CostListRules, AllRowsHiddenStillCountsAsDataWithZeroTotals)
{
    const GridReport report = BuildGridReport({Row(u"a", 5, 0, 5), Row(u"b", 0, 0, 0)}, {1, 0}, {});
    EXPECT_TRUE(report.hasData);
    EXPECT_TRUE(report.lines.empty());
    EXPECT_EQ(Utf8(report.totals[kColLastQty]), "0.00");
    EXPECT_FALSE(BuildGridReport({}, {}, {}).hasData);
}

TEST(CostListRules, WithoutTheAmountsRightEveryAmountAndAmountTotalIsMasked)
{
    NumberFormat format;
    format.mayShowAmounts = false;
    // The closing quantity is 2 + 1 - 1 = 2 and the id is 3; both stay readable beside the masked
    // amounts.
    const GridReport report = BuildGridReport({Row(u"a", 2, 1, 1, 10, 5, 4, 3)}, {}, format);
    ASSERT_EQ(report.lines.size(), 1u);
    for (long col : {kColInitAmt, kColInAmt, kColOutAmt, kColLastAmt}) {
        EXPECT_EQ(Utf8(report.lines[0].cells[col]), "***") << col;
        EXPECT_EQ(Utf8(report.totals[col]), "***") << col;
    }
    EXPECT_EQ(Utf8(report.lines[0].cells[kColLastQty]), "2.00");
    EXPECT_EQ(Utf8(report.lines[0].cells[kColId]), "3");
    EXPECT_EQ(Utf8(report.totals[kColInQty]), "1.00");
}

TEST(CostListRules, ChartRowsCountShownRowsWithANonNegativeClosingAmount)
{
    // Rows a (5) and c (0) count. Row b has a negative amount, and d is already hidden by the
    // zero-stock filter although its amount is 9.
    const GridReport report = BuildGridReport(
        {Row(u"a", 1, 0, 0, 5), Row(u"b", 1, 0, 0, -1), Row(u"c", 1, 0, 0, 0), Row(u"d", 0, 0, 0, 9)}, {1, 0}, {});
    EXPECT_EQ(report.chartRowCount, 2);
}

// A share of 0 hides a column: the id is hidden in any case, the code depends on the option. The
// name's share is below zero, so code that adds up shares must not take it for a fraction like
// 0.08.
TEST(CostListRules, ColumnSharesHideTheCodeWithoutTheOption)
{
    EXPECT_EQ(ColumnShares(false)[kColCode], 0);
    EXPECT_DOUBLE_EQ(ColumnShares(true)[kColCode], 0.08);
    EXPECT_EQ(ColumnShares(true)[kColId], 0);
    EXPECT_LT(ColumnShares(true)[kColName], 0);
    EXPECT_EQ(ColumnShares(true).size(), static_cast<std::size_t>(kColumnCount));
}

TEST(CostListRules, VisibleRowsFollowThePageHeight)
{
    struct Case {
        int height;
        long gridRows;
        // At height 600 the page holds 19 rows; a grid of 30 rows gives 20 and one of exactly 19
        // stays at 19. Heights of 300 and 100 fall back to 15.
        int rows;
    } cases[] = {{300, 15, 15}, {600, 15, 19}, {600, 30, 20}, {600, 19, 19}, {100, 40, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(VisibleRows(c.height, c.gridRows), c.rows) << c.height << " " << c.gridRows;
}

// These functions return the corrected date instead of changing their argument. A start has a
// lower bound of 31 December 1999, an invalid date becomes the present time, and a date beyond the
// other end of the period is set to that end.
TEST(CostListRules, DatesChangedByHandKeepAPeriod)
{
    const CTime now(2026, 5, 20, 10, 0, 0);
    const CTime end(2026, 5, 31, 0, 0, 0);
    const CTime start(2026, 5, 1, 0, 0, 0);
    EXPECT_EQ(CorrectStartDate(CTime(1995, 3, 4, 0, 0, 0), end, now), CTime(1999, 12, 31, 0, 0, 0));
    EXPECT_EQ(CorrectStartDate(CTime(static_cast<std::time_t>(-5)), end, now), now);
    EXPECT_EQ(CorrectStartDate(CTime(2026, 6, 3, 0, 0, 0), end, now), end);
    EXPECT_EQ(CorrectStartDate(start, end, now), start);
    EXPECT_EQ(CorrectEndDate(CTime(2026, 4, 3, 0, 0, 0), start, now), start);
    EXPECT_EQ(CorrectEndDate(CTime(static_cast<std::time_t>(-5)), start, now), now);
    EXPECT_EQ(CorrectEndDate(end, start, now), end);
    EXPECT_EQ(Utf8(FirstOfMonth(u"2026-05-20")), "2026-05-01");
}

// The id is the fifth field of a record whose fields are parted by commas and closed by "~"; the
// fourth is empty here. A record with too few fields gives an empty id.
TEST(CostListRules, ThePickersRecordGivesTheProductId)
{
    EXPECT_EQ(Utf8(PickedProductId(u"A01,可乐 330ml,瓶,,42~")), "42");
    EXPECT_EQ(Utf8(PickedProductId(u"A01,可乐")), "");
}

// Six characters are kept whole. With seven the first six stay and three dots follow, so a label
// holds at most nine characters between its brackets.
TEST(CostListRules, ChartLabelsCutNamesOfSevenCharacters)
{
    EXPECT_EQ(Utf8(ChartLabel(u"六个字的名字")), "[六个字的名字]");
    EXPECT_EQ(Utf8(ChartLabel(u"七个字的货品名")), "[七个字的货品...]");
    EXPECT_EQ(Utf8(ChartLabel(u"")), "[]");
}

TEST(CostListRules, ChartKeepsEveryProductLargestFirstEqualAmountsInReplyOrder)
{
    // Received and issued are 0, so the opening amount is also the closing one. Three products
    // share 10 to show that equal amounts neither replace one another nor change places.
    const std::vector<StockRow> rows = {Row(u"甲", 0, 0, 0, 10), Row(u"乙", 0, 0, 0, 30), Row(u"丙", 0, 0, 0, 10),
                                        Row(u"丁", 0, 0, 0, 20.006), Row(u"戊", 0, 0, 0, 10)};
    // A limit of 20 over five products returns the five there are.
    const auto all = ChartEntries(rows, 20, 2);
    ASSERT_EQ(all.size(), 5u);
    const char* labels[] = {"[乙]", "[丁]", "[甲]", "[丙]", "[戊]"};
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(Utf8(all[i].label), labels[i]) << i;
    EXPECT_DOUBLE_EQ(all[0].value, 30);
    EXPECT_DOUBLE_EQ(all[1].value, 20.01); // rounded to the money decimals
    // The limit cuts through the group of tens: only its first product in reply order gets in.
    const auto top = ChartEntries(rows, 3, 2);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(Utf8(top[2].label), "[甲]");
    EXPECT_TRUE(ChartEntries(rows, 0, 2).empty());
    EXPECT_EQ(Utf8(ChartValueFormat(2)), "0.00");
    EXPECT_EQ(Utf8(ChartValueFormat(0)), "0");
}

// Gives a text no variable has, so that an absent entry is told from an empty one and the test can
// ask for absence directly.
CString Var(const PrintVariableMap& vars, const char* key)
{
    const auto it = vars.find(platform::Utf8ToWide(key));
    return it == vars.end() ? CString(u"<none>") : it->second;
}

TEST(CostListRules, PrintVariablesSkipFilteredRowsAndNumberTheRest)
{
    const Json::Value reply = Reply({{1.0, "甲", 1, 5, 10, 0, 0, 5, "个"},
                                     {2.0, "乙", 2, 3, 6, 2, 4, 1, "个"},
                                     {0.0, "丙", 3, 0, 0, 0, 0, 0, "个"}});
    Json::Value shop;
    shop["name"] = CMVGetJsonData::ToJsonString(u"小店");
    shop["addr"] = CMVGetJsonData::ToJsonString(u"东街 1 号");
    shop["contact"] = "138";
    PrintVariableMap vars;
    PrintFormat format;
    format.countFormat = u"%.03f";
    EXPECT_EQ(FillPrintVariables(shop, u"2026-05-01", u"2026-05-31", reply, {1, 0}, format, vars), 1);
    EXPECT_EQ(Utf8(Var(vars, "-1|StoreName")), "小店|varchar");
    EXPECT_EQ(Utf8(Var(vars, "-1|BillSdt")), "2026-05-01|varchar");
    EXPECT_EQ(Utf8(Var(vars, "1|ProductName")), "乙|varchar");
    EXPECT_EQ(Utf8(Var(vars, "1|LastCount")), "4.000|varCountfloat");
    // Without the symbol option a line's amount is plain text, while the sum below is still of the
    // money type.
    EXPECT_EQ(Utf8(Var(vars, "1|LastAmount")), "8.00|varchar");
    EXPECT_EQ(Utf8(Var(vars, "-1|SumLastAmount")), "8.00|varMoneyfloat");
    EXPECT_EQ(Utf8(Var(vars, "2|ProductName")), "<none>");

    format.useSymbol = true;
    vars.clear();
    // With zero movement hidden, the first product counts because 5 were issued, so two lines are
    // printed and the opening sum is 5 + 3 = 8. The number format set above is still in use, hence
    // three decimals.
    EXPECT_EQ(FillPrintVariables(Json::Value(), u"a", u"b", reply, {0, 1}, format, vars), 2);
    EXPECT_EQ(Utf8(Var(vars, "-1|StoreName")), "<none>");
    EXPECT_EQ(Utf8(Var(vars, "-1|BillEdt")), "b|varchar");
    EXPECT_EQ(Utf8(Var(vars, "2|InAmount")), "4.00|varMoneyfloat");
    EXPECT_EQ(Utf8(Var(vars, "-1|SumPreCount")), "8.000|varCountfloat");
}

// A mask is text, so its type is varchar even for the sums, which otherwise carry the money type.
// The quantity 5 + 1 - 1 = 5 is untouched.
TEST(CostListRules, PrintWithoutTheAmountsRightMasksEveryAmountEntry)
{
    const Json::Value reply = Reply({{1.0, "甲", 1, 5, 10, 1, 2, 1, "个"}});
    PrintVariableMap vars;
    PrintFormat format;
    format.mayShowAmounts = false;
    ASSERT_EQ(FillPrintVariables(Json::Value(), u"a", u"b", reply, {}, format, vars), 1);
    for (const char* key : {"1|PreAmount", "1|InAmount", "1|OutAmount", "1|LastAmount", "-1|SumPreAmount",
                            "-1|SumInAmount", "-1|SumOutAmount", "-1|SumLastAmount"})
        EXPECT_EQ(Utf8(Var(vars, key)), "***|varchar") << key;
    EXPECT_EQ(Utf8(Var(vars, "1|LastCount")), "5.00|varCountfloat");
}

// Both calls return 0, so the count alone does not tell the cases apart; the presence of the sums
// does. The map is not cleared between the calls, which is harmless as the first one leaves no sum
// behind.
TEST(CostListRules, ANullReplyPrintsNoRowsAndNoSumsAnEmptyOneZeroSums)
{
    PrintVariableMap vars;
    EXPECT_EQ(FillPrintVariables(Json::Value(), u"a", u"b", Json::Value(), {}, {}, vars), 0);
    EXPECT_EQ(Utf8(Var(vars, "-1|SumLastCount")), "<none>");
    EXPECT_EQ(FillPrintVariables(Json::Value(), u"a", u"b", Reply({}), {}, {}, vars), 0);
    EXPECT_EQ(Utf8(Var(vars, "-1|SumLastCount")), "0.00|varCountfloat");
    // The first argument is the start mode, the second the number of lines. Mode 4 opens with no
    // lines, mode 2 needs at least one.
    EXPECT_TRUE(OpensDesigner(4, 0));
    EXPECT_FALSE(OpensDesigner(2, 0));
    EXPECT_TRUE(OpensDesigner(2, 1));
}

} // namespace
