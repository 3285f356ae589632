// The fund statistics report's rules over plain values: kinds and filters, the
// replies read by column name, the totals with their running balance, the
// detail's amounts (a record counted by its item's kind, so a return lessens
// it), the chart's largest items, both prints' variables (the detail print's
// amounts as the grid's) and the export titles.
#include "finance/AccReportRules.h"

#include "../ReplyRig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace accreport;
using namespace oxa::test::replyrig;

// The brace list fills ItemTotal by position: name, project id, income, expense. Swapping the two
// amounts would still compile, and every balance built from it would change its sign.
ItemTotal Item(const char16_t* name, int id, double in, double out)
{
    return {name, id, in, out};
}

// Only the code and the two amounts vary. The other texts are fixed, so the detail print test can
// check them on any row. The record carries no kind: that is passed beside it to the functions
// under test.
Movement Record(const char16_t* code, double in, double out)
{
    Movement movement;
    movement.date = u"2026-03-02";
    movement.code = code;
    movement.remark = u"摘要";
    movement.company = u"张记便利店";
    movement.item = u"房租";
    movement.in = in;
    movement.out = out;
    return movement;
}

TEST(AccReportRules, KindCodesAndPlaceholders)
{
    // The empty text and an unknown kind give the same -1 as 全部, so a caller can't tell "all" from
    // "not recognised" by the code alone.
    const struct {
        const char16_t* kind;
        int code;
    } kinds[] = {{u"收入", 1}, {u"支出", 2}, {u"全部", -1}, {u"", -1}, {u"其他", -1}};
    for (const auto& k : kinds)
        EXPECT_EQ(KindCode(k.kind), k.code) << U8(k.kind);
    // Only a text equal to the given placeholder becomes empty; a real name passes through
    // unchanged. Empty then means "no filter", which is also how the totals print test passes all
    // kinds and all items.
    EXPECT_TRUE(FilterText(u"全部项目", kAllItems).IsEmpty());
    EXPECT_EQ(U8(FilterText(u"房租", kAllItems)), "房租");
    EXPECT_TRUE(FilterText(u"全部", kAllKinds).IsEmpty());
}

TEST(AccReportRules, RepliesAreReadByColumnName)
{
    // The columns stand in another order than ItemTotal's fields, so a reader going by position
    // would take 5.5 for the name. The second row has a null project id, which has to become 0.
    const Json::Value totals = Reply({"sum_out_amt", "project_id", "project_name", "sum_in_amt"},
                                     {{5.5, 7, "房租", 100}, {0, Json::Value(), "", 20}});
    const std::vector<ItemTotal> items = ReadItemTotals(totals);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(U8(items[0].name), "房租");
    EXPECT_EQ(items[0].projectId, 7);
    EXPECT_DOUBLE_EQ(items[0].in, 100);
    EXPECT_DOUBLE_EQ(items[0].out, 5.5);
    EXPECT_EQ(items[1].projectId, 0) << "a money movement without an item";
    // A null reply has no columns or rows to read; the result is an empty list.
    EXPECT_TRUE(ReadItemTotals(Json::Value()).empty());

    // This reply names three columns only. Expense and company have no source here, so the number
    // falls back to 0 and the text to empty.
    const Json::Value detail = Reply({"code", "in_amt", "opt_on"}, {{"SZD-1", 12.5, "2026-03-02"}});
    const std::vector<Movement> movements = ReadMovements(detail);
    ASSERT_EQ(movements.size(), 1u);
    EXPECT_EQ(U8(movements[0].code), "SZD-1");
    EXPECT_EQ(U8(movements[0].date), "2026-03-02");
    EXPECT_DOUBLE_EQ(movements[0].in, 12.5);
    EXPECT_DOUBLE_EQ(movements[0].out, 0) << "a field missing from flds reads as 0";
    EXPECT_TRUE(movements[0].company.IsEmpty());
}

TEST(AccReportRules, TheTotalsRunTheBalanceAndAddTheUnroundedAmounts)
{
    // The balance runs 0.004, 1200.504, 900.258, 900.262, and each line is rounded only when it is
    // written. Adding the written amounts instead would give 0.00 + 1200.50 + 0.00 - 300.25 =
    // 900.25 on the third line, not 900.26.
    const TotalsView view =
        BuildTotalsView({Item(u"利息", 3, 0.004, 0), Item(u"房租", 4, 1200.5, 0), Item(u"水电费", 5, 0.004, 300.25),
                         Item(u"杂项", 6, 0.004, 0)},
                        u"%.02f");
    ASSERT_EQ(view.lines.size(), 4u);
    EXPECT_EQ(U8(view.lines[0].in), "0.00");
    EXPECT_EQ(U8(view.lines[0].id), "3");
    EXPECT_EQ(U8(view.lines[1].balance), "1200.50");
    EXPECT_EQ(U8(view.lines[2].out), "300.25");
    EXPECT_EQ(U8(view.lines[2].balance), "900.26") << "the balance runs on the unrounded amounts";
    EXPECT_EQ(U8(view.in), "1200.51") << "0.004 three times adds to 0.012";
    EXPECT_EQ(U8(view.out), "300.25");
    // The closing balance has to be the last line's running balance; both come to 900.262 before
    // rounding.
    EXPECT_EQ(U8(view.balance), U8(view.lines[3].balance));

    // Without items the sums are still formatted texts, 0.00 and not empty.
    const TotalsView empty = BuildTotalsView({}, u"%.02f");
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(U8(empty.in), "0.00");
    EXPECT_EQ(U8(empty.out), "0.00");
    EXPECT_EQ(U8(empty.balance), "0.00");
}

TEST(AccReportRules, TheDetailCountsARecordByItsItemsKindAndAddsThemAsWritten)
{
    // Kind 1 makes each amount income less expense. SZD-1 is written 0.00, SKD-3 gives 10 - 2.5 =
    // 7.50, and the two opposite amounts of 0.004 leave no trace in the total.
    const DetailView view = BuildDetailView(
        {Record(u"SZD-1", 0.004, 0), Record(u"SZD-2", 0, 0.004), Record(u"SKD-3", 10, 2.5)}, 1, u"%.02f");
    ASSERT_EQ(view.lines.size(), 3u);
    EXPECT_EQ(U8(view.lines[0].amount), "0.00");
    EXPECT_EQ(U8(view.lines[2].amount), "7.50") << "an income item's record: income less expense";
    EXPECT_EQ(U8(view.lines[2].company), "张记便利店");
    EXPECT_EQ(U8(view.total), "7.50") << "the rows as written";
    EXPECT_EQ(U8(BuildDetailView({}, 1, u"%.02f").total), "0.00");

    // A sales return pays money back under an income item; a refund comes in under an expense item.
    const std::vector<Movement> sales = {Record(u"XSD-1", 610.3, 0), Record(u"XSD-2", 0, 9)};
    // The same two records run under each kind. Income less expense gives 610.30 and -9.00,
    // together 601.30; for an expense item both signs turn, giving -610.30 and 9.00, together
    // -601.30. Kind -1 has to follow the income rule, or the detail would disagree with the
    // totals' balance.
    const struct {
        const char* what;
        int kind;
        const char* second;
        const char* total;
    } cases[] = {
        {"an income item", 1, "-9.00", "601.30"},
        {"no kind known: as the totals' balance", -1, "-9.00", "601.30"},
        {"an expense item", 2, "9.00", "-601.30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DetailView signed_ = BuildDetailView(sales, c.kind, u"%.02f");
        EXPECT_EQ(U8(signed_.lines[1].amount), c.second);
        EXPECT_EQ(U8(signed_.total), c.total);
    }
    // The item's own kind wins even when the filter names the other one. An item kind of 0 means
    // not known and falls back to the filter, and an empty filter ends at -1.
    EXPECT_EQ(DetailKind(2, u"收入"), 2) << "the item's kind first";
    EXPECT_EQ(DetailKind(0, u"支出"), 2) << "else the kind filter's";
    EXPECT_EQ(DetailKind(0, u""), -1);
}

TEST(AccReportRules, TheChartTakesTheLargestItemsOfTheKindWithTies)
{
    // 房租 and 佣金 both have an income of 20, so the order of the ranking depends on how ties are
    // kept. 水电 has no income at all but the largest expense, so the two kinds must rank the list
    // differently.
    const std::vector<ItemTotal> items = {Item(u"房租", 1, 20, 5),   Item(u"利息", 2, 50, 0), Item(u"佣金", 3, 20, 0),
                                          Item(u"杂项", 4, 10.006, 0), Item(u"水电", 5, 0, 80)};
    const ChartData three = ChartEntries(items, 1, 3, u"%.02f");
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(U8(three[0].label), "利息");
    EXPECT_EQ(U8(three[1].label), "房租") << "equal totals in the reply's order";
    EXPECT_EQ(U8(three[2].label), "佣金");
    // A limit above the number of items returns them all, 水电 with its income of 0 included. 杂项
    // comes fourth, and its 10.006 is charted as 10.01.
    const ChartData all = ChartEntries(items, 1, 10, u"%.02f");
    ASSERT_EQ(all.size(), items.size());
    EXPECT_DOUBLE_EQ(all[3].value, 10.01) << "the value as the money format writes it";

    // Kind 2 ranks by expense: 水电 with 80, then 房租 with 5. The income of 房租 plays no part here.
    const ChartData expense = ChartEntries(items, 2, 2, u"%.02f");
    ASSERT_EQ(expense.size(), 2u);
    EXPECT_EQ(U8(expense[0].label), "水电");
    EXPECT_DOUBLE_EQ(expense[1].value, 5);
    EXPECT_EQ(U8(ChartTitle(1)), "收入项目统计图");
    EXPECT_EQ(U8(ChartTitle(2)), "支出项目统计图");
}

TEST(AccReportRules, TheTotalsPrintCarriesTheRunningBalanceAndTypesItsMoney)
{
    // The row type must reach the money of the rows and nothing else: row numbers and names stay
    // varchar, and the sums keep varMoneyfloat in both passes.
    for (const bool symbol : {false, true}) {
        SCOPED_TRACE(symbol);
        PrintMoney money;
        money.rowType = symbol ? u"varMoneyfloat" : u"varchar";
        // A new map in each pass, so no variable of the pass before can satisfy a check.
        PrintVariableMap vars;
        const int rows =
            PutTotalsPrint({Item(u"房租", 4, 1200.5, 0), Item(u"水电费", 5, 0, 300.25)}, u"", u"", money, vars);
        EXPECT_EQ(rows, 2);
        const std::string type = symbol ? "varMoneyfloat" : "varchar";
        // A key is the row and the variable's name, with rows counted from 1 and -1 for values
        // that belong to the whole sheet. The checks read a value as its text and its type joined
        // by a bar.
        EXPECT_EQ(Var(vars, u"1|RowNo"), "1|varchar");
        EXPECT_EQ(Var(vars, u"1|ProjectName"), "房租|varchar");
        EXPECT_EQ(Var(vars, u"1|InAmount"), "1200.50|" + type);
        EXPECT_EQ(Var(vars, u"1|OutAmount"), "0.00|" + type);
        // The second row's balance includes the first: 1200.50 - 300.25 = 900.25.
        EXPECT_EQ(Var(vars, u"2|Balance"), "900.25|" + type);
        EXPECT_EQ(Var(vars, u"-1|SumInAmount"), "1200.50|varMoneyfloat") << "the totals are always money";
        EXPECT_EQ(Var(vars, u"-1|SumOutAmount"), "300.25|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"-1|SumBalance"), "900.25|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"-1|AccountType"), "|varchar") << "all kinds";
        EXPECT_EQ(Var(vars, u"-1|AccProType"), "|varchar") << "all items";
    }
    PrintVariableMap vars;
    // With no rows the count is 0, but the sheet's own variables are still put, so an empty report
    // prints its filters.
    EXPECT_EQ(PutTotalsPrint({}, u"收入", u"房租", {}, vars), 0);
    EXPECT_EQ(Var(vars, u"-1|AccountType"), "收入|varchar");
    EXPECT_EQ(Var(vars, u"-1|AccProType"), "房租|varchar");
}

TEST(AccReportRules, TheDetailPrintsAmountIsTheGridsByTheItemsKindOrTheFilters)
{
    // The second record has both amounts, so its sign shows which way the subtraction went: 20 -
    // 5.5 = 14.50 by the income rule, -14.50 by the expense rule.
    const std::vector<Movement> movements = {Record(u"SZD-1", 100, 0), Record(u"SKD-2", 20, 5.5)};
    const struct {
        const char* what;
        int itemKind;
        const char16_t* kind;
        const char* first;
        const char* second;
        const char* sum;
    } cases[] = {
        {"an income item: income less expense", 1, u"", "100.00", "14.50", "114.50"},
        {"an expense item: expense less income", 2, u"", "-100.00", "-14.50", "-114.50"},
        {"no item known, kind 支出: as an expense item", 0, u"支出", "-100.00", "-14.50", "-114.50"},
        {"no item nor kind known: income less expense", 0, u"", "100.00", "14.50", "114.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintVariableMap vars;
        PrintMoney money;
        money.rowType = u"varMoneyfloat";
        EXPECT_EQ(PutDetailPrint(movements, c.itemKind, c.kind, u"", money, vars), 2);
        // The grid's view is built from the same records and the same resolved kind, then compared
        // with the print. The fixed amounts below are needed as well, since print and grid could
        // agree on a wrong sum.
        const DetailView grid = BuildDetailView(movements, DetailKind(c.itemKind, c.kind), u"%.02f");
        EXPECT_EQ(Var(vars, u"-1|SumAmount"), U8(grid.total) + "|varMoneyfloat") << "the print is the grid";
        EXPECT_EQ(Var(vars, u"1|Amount"), std::string(c.first) + "|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"2|Amount"), std::string(c.second) + "|varMoneyfloat");
        EXPECT_EQ(Var(vars, u"-1|SumAmount"), std::string(c.sum) + "|varMoneyfloat");
        // Row 2 is the second record, so these checks also catch a row number that is off by one.
        EXPECT_EQ(Var(vars, u"2|BillCode"), "SKD-2|varchar");
        EXPECT_EQ(Var(vars, u"2|AccountDate"), "2026-03-02|varchar");
        EXPECT_EQ(Var(vars, u"2|AccountDesp"), "摘要|varchar");
        EXPECT_EQ(Var(vars, u"2|CompanyName"), "张记便利店|varchar");
        EXPECT_EQ(Var(vars, u"2|ProjectName"), "房租|varchar");
        EXPECT_EQ(Var(vars, u"2|RowNo"), "2|varchar");
    }
}

TEST(AccReportRules, ExportTitles)
{
    // The totals' title ignores the item. The detail's title puts it between two underscores, and
    // both underscores stay when the item is empty.
    EXPECT_EQ(U8(ExportTitle(false, u"房租")), "收支统计表");
    EXPECT_EQ(U8(ExportTitle(true, u"房租")), "收支统计_房租_明细表");
    EXPECT_EQ(U8(ExportTitle(true, u"")), "收支统计__明细表");
}

} // namespace
