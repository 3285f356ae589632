// The business performance report's rules over plain values: the replies read
// by column name, the summary's groups, rows, buttons and totals (the revenue
// on a row of its own or inside an item of its name, the net profit over both
// kinds, other kinds left out), what opening a row does, the summary print
// (its lines by the page's groups, so that SumBalance is the net profit) and the
// export titles.
#include "finance/AccProfitRules.h"

#include "../ReplyRig.h"
#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace accprofit;


// A reply as the service writes it.
using namespace oxa::test::replyrig;

ItemSum Item(int kind, const char16_t* name, double in, double out)
{
    ItemSum item;
    item.kind = kind;
    item.name = name;
    item.in = in;
    item.out = out;
    return item;
}

FundStat Stat(double revenue, double cost, std::vector<ItemSum> items)
{
    FundStat stat;
    stat.revenue = revenue;
    stat.cost = cost;
    stat.items = std::move(items);
    return stat;
}

// A summary row as "label|item|in|out|balance|category|key|G(roup)|B(utton)".
std::string RowText(const SummaryRow& row)
{
    return U8(row.label) + "|" + U8(row.item) + "|" + U8(row.in) + "|" + U8(row.out) + "|" + U8(row.balance) + "|" +
           U8(row.category) + "|" + U8(row.key) + "|" + (row.group ? "G" : "") + (row.button ? "B" : "");
}

std::vector<std::string> RowTexts(const SummaryView& view)
{
    std::vector<std::string> texts;
    for (const SummaryRow& row : view.rows)
        texts.push_back(RowText(row));
    return texts;
}

TEST(AccProfitRules, TheSummaryReplyIsReadByColumnName)
{
    Json::Value reply = Reply({"sum_out_amt", "project_name", "sum_in_amt", "project_tye"},
                              {{12.5, "水电费", 0.0, 2}, {0.0, "房租收入", 300.25, 1}});
    reply["sum_out_amt"] = 1000.5;
    reply["sum_cost_amt"] = 600.0;
    const FundStat stat = ReadFundStat(reply);
    EXPECT_DOUBLE_EQ(stat.revenue, 1000.5);
    EXPECT_DOUBLE_EQ(stat.cost, 600);
    ASSERT_EQ(stat.items.size(), 2u);
    EXPECT_EQ(stat.items[0].kind, 2);
    EXPECT_EQ(U8(stat.items[0].name), "水电费");
    EXPECT_DOUBLE_EQ(stat.items[0].out, 12.5);
    EXPECT_DOUBLE_EQ(stat.items[1].in, 300.25);

    const FundStat none = ReadFundStat(Json::Value());
    EXPECT_EQ(none.revenue, 0);
    EXPECT_TRUE(none.items.empty());

    // The entries of an item: the item's text on each, a null partner empty.
    const std::vector<accreport::Movement> entries =
        ReadEntries(Reply({"opt_on", "code", "remark", "company_name", "amt"},
                          {{"2026-03-02", "SZD-1", "电费", Json::Value(), 80.5}}),
                    u"水电费");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(U8(entries[0].item), "水电费");
    EXPECT_TRUE(entries[0].company.IsEmpty());
    EXPECT_DOUBLE_EQ(entries[0].in, 80.5);
    EXPECT_EQ(entries[0].out, 0);
}

TEST(AccProfitRules, TheSummaryGroupsItsRowsWithTheirButtons)
{
    const struct {
        const char* name;
        FundStat stat;
        std::vector<std::string> rows;
        const char* totalIn;
        const char* totalOut;
        bool filled;
    } cases[] = {
        {"an empty period",
         Stat(0, 0, {}),
         {"销售收入||0.00||||销售收入|G", "销售成本||0|0.00||支出|销售成本_acost|G",
          "经营费用|||0.00|||经营费用_aout|G", "净利润||0.00||||净利润_profit|G"},
         "0.00",
         "0.00",
         false},
        // The revenue takes a row of its own after the income items; its balance stays empty.
        {"revenue beside the items",
         Stat(1000, 600, {Item(1, u"房租收入", 300, 0), Item(2, u"水电费", 5, 80)}),
         {"销售收入||1305.00||||销售收入|G", "|房租收入|300.00|0.00|300.00|收入||B", "|销售收入|1000.00|0||收入||B",
          "销售成本||0|600.00||支出|销售成本_acost|GB", "经营费用|||80.00|||经营费用_aout|G",
          "|水电费|5.00|80.00|225.00|支出||B", "净利润||625.00||||净利润_profit|G"},
         "1305.00",
         "680.00",
         true},
        // An income item of the revenue's name carries the revenue; no row of its own.
        {"an item named 销售收入",
         Stat(1000, 0, {Item(1, u"销售收入", 50, 10)}),
         {"销售收入||1050.00||||销售收入|G", "|销售收入|1050.00|10.00|1040.00|收入||B",
          "销售成本||0|0.00||支出|销售成本_acost|G", "经营费用|||10.00|||经营费用_aout|G",
          "净利润||1040.00||||净利润_profit|G"},
         "1050.00",
         "10.00",
         true},
        // A line of another kind is neither shown nor counted, yet the reply had a line.
        {"a line of another kind",
         Stat(0, 0, {Item(3, u"其他", 70, 20)}),
         {"销售收入||0.00||||销售收入|G", "销售成本||0|0.00||支出|销售成本_acost|G",
          "经营费用|||0.00|||经营费用_aout|G", "净利润||0.00||||净利润_profit|G"},
         "0.00",
         "0.00",
         true},
        // Cost alone: the row opens the profit report, but no figure came for the output.
        {"cost without revenue",
         Stat(0, 40, {}),
         {"销售收入||0.00||||销售收入|G", "销售成本||0|40.00||支出|销售成本_acost|GB",
          "经营费用|||0.00|||经营费用_aout|G", "净利润||-40.00||||净利润_profit|G"},
         "0.00",
         "40.00",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SummaryView view = BuildSummary(c.stat, u"%.02f");
        EXPECT_EQ(RowTexts(view), c.rows);
        EXPECT_EQ(U8(view.totalIn), c.totalIn);
        EXPECT_EQ(U8(view.totalOut), c.totalOut);
        EXPECT_EQ(view.filled, c.filled);
    }
}

// Revenue plus every item's income less the cost and every item's expense, for income and expense items
// alike; the texts in the price format, amounts that cancel out never "-0.00".
TEST(AccProfitRules, TheNetProfitTakesBothKindsOfItemsWholeInThePriceFormat)
{
    const FundStat stat = Stat(0.1, 0.3,
                               {Item(1, u"房租收入", 0.2, 0.05), Item(2, u"水电费", 0.03, 0.2),
                                Item(2, u"杂费", 0.02, 0), Item(3, u"其他", 99, 99)});
    const SummaryView view = BuildSummary(stat, u"%.04f");
    EXPECT_NEAR(view.profit, 0.1 + 0.2 + 0.03 + 0.02 - 0.3 - 0.05 - 0.2, 1e-12);
    EXPECT_EQ(U8(view.rows.back().in), "-0.2000");
    EXPECT_EQ(U8(view.totalIn), "0.3500");

    // 0.3 - (0.1 + 0.2) is a hair below zero in binary.
    const SummaryView even = BuildSummary(Stat(0.3, 0.1, {Item(2, u"水电费", 0, 0.2)}), u"%.02f");
    EXPECT_EQ(U8(even.rows.back().in), "0.00");
}

TEST(AccProfitRules, OpeningARowAsksForTheDetailTheProfitReportOrTheHint)
{
    const struct {
        bool detailView;
        long row;
        const char16_t* item;
        const char16_t* key;
        RowAction action;
    } cases[] = {
        {false, 3, u"房租收入", u"", RowAction::Detail},
        {false, 4, u"销售收入", u"", RowAction::Detail},
        {false, 5, u"", kCostKey, RowAction::ProfitReport},
        {false, 2, u"", kRevenueKey, RowAction::Hint},
        {false, 6, u"", kExpenseKey, RowAction::Hint},
        {false, 8, u"", kProfitKey, RowAction::Hint},
        {false, 1, u"", u"", RowAction::Hint},
        {false, 1, u"合计", u"", RowAction::Hint},
        {false, 12, u"", u"", RowAction::Hint},
        {false, -1, u"", u"", RowAction::Hint},
        {false, 0, u"房租收入", u"", RowAction::None},
        {true, 3, u"房租收入", u"", RowAction::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + U8(c.item) + " " + U8(c.key));
        EXPECT_EQ(ActionOfRow(c.detailView, c.row, c.item, c.key), c.action);
    }
}

class AccProfitPrint : public ::testing::Test {
  protected:
    PrintVariableMap vars;
    PrintMoney money;
};

TEST_F(AccProfitPrint, TheLinesFollowThePageSoSumBalanceIsTheNetProfit)
{
    // A line of another kind stays out of the print as it stays out of the page.
    const FundStat stat = Stat(1000, 600,
                               {Item(1, u"房租收入", 300, 10), Item(3, u"其他", 70, 20), Item(2, u"水电费", 5, 80),
                                Item(2, u"杂费", 0, 12.5)});
    const int nLines = PutSummaryPrint(stat, u"收入", u"房租收入", money, vars);
    EXPECT_EQ(nLines, 5);
    const std::vector<std::vector<std::string>> lines = {
        // RowNo, TypeName, ProjectName, InAmount, OutAmount, Balance
        {"1", "销售收入", "房租收入", "300.00", "10.00", "690.00"},
        {"2", "销售收入", "销售收入", "1000.00", "0", "690.00"},
        {"3", "销售成本", "销售成本", "0", "600.00", "0"},
        {"4", "经营费用", "水电费", "0", "80.00", "615.00"},
        {"5", "经营费用", "杂费", "0", "12.50", "602.50"},
    };
    const char16_t* names[] = {u"RowNo", u"TypeName", u"ProjectName", u"InAmount", u"OutAmount", u"Balance"};
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t n = 0; n < 6; ++n) {
            CString key;
            key.Format(u"%d|%s", static_cast<int>(i + 1), names[n]);
            EXPECT_EQ(Var(vars, key.GetString()), lines[i][n] + "|varchar") << U8(key);
        }
    }
    EXPECT_EQ(Var(vars, u"6|RowNo"), "<none>");
    const SummaryView page = BuildSummary(stat, money.priceFormat);
    EXPECT_EQ(Var(vars, u"-1|SumBalance"), U8(page.rows.back().in) + "|varMoneyfloat");
    EXPECT_EQ(Var(vars, u"-1|SumBalance"), "602.50|varMoneyfloat");
    EXPECT_EQ(Var(vars, u"-1|SumInAmount"), U8(page.totalIn) + "|varMoneyfloat");
    EXPECT_EQ(Var(vars, u"-1|SumOutAmount"), U8(page.totalOut) + "|varMoneyfloat");
    EXPECT_EQ(Var(vars, u"-1|AccountType"), "收入|varchar");
    EXPECT_EQ(Var(vars, u"-1|AccProType"), "房租收入|varchar");
}

TEST_F(AccProfitPrint, TheRevenueInsideItsItemAndTheSymbolOptionsTypes)
{
    money.rowType = u"varMoneyfloat";
    money.priceFormat = u"%.03f";
    const int nLines = PutSummaryPrint(Stat(500, 0, {Item(1, u"销售收入", 20, 0)}), u"", u"", money, vars);
    EXPECT_EQ(nLines, 1) << "no revenue line of its own, no cost line";
    EXPECT_EQ(Var(vars, u"1|InAmount"), "520.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, u"1|Balance"), "520.00|varMoneyfloat") << "revenue less cost from the start";
    EXPECT_EQ(Var(vars, u"-1|SumBalance"), "520.000|varMoneyfloat") << "the totals in the price format";

    vars.clear();
    EXPECT_EQ(PutSummaryPrint(Stat(0, 0, {}), u"", u"", money, vars), 0) << "an empty period prints nothing";
}

TEST(AccProfitRules, ExportTitlesNameTheView)
{
    EXPECT_EQ(U8(ExportTitle(false, u"水电费")), "经营业绩报告");
    EXPECT_EQ(U8(ExportTitle(true, u"水电费")), "经营业绩报告_水电费_明细表");
}

} // namespace
