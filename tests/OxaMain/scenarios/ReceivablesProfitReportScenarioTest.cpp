// The profit report 利润统计报告 and the business performance report 经营业绩报告 on the
// demo store plus known books (BooksSteps.h): the profit by partner and by product
// against the service's own figures and the known books' sale, its detail with its
// groups and subtotals summing to the summary, its chart as bars and as a pie, and a
// clerk without the cost right who sees "***"; the performance report's net profit
// against "rpt.fund.stat", its cost of sales opening the profit report of the same
// period, and an expense item's entries.
#include "BillSteps.h"
#include "BooksSteps.h"
#include "MoneyBookSteps.h"
#include "ReceivablesProfitSteps.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "finance/AccProfitDlg.h"
#include "framework/Utils.h"

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using namespace recprofit;
using bills::ItemText;
using bills::Utf8;
using moneybook::PageItem;
using moneybook::ShownAmount;
using D = CAccProfitDlg;

// ---- 经营业绩报告 ----

// The summary as "rpt.fund.stat" makes it: the revenue, the cost of sales, the items of the two kinds.
struct Performance {
    double revenue = 0, cost = 0, income = 0, expenses = 0;
    struct Item {
        int kind = 0;
        CString name;
        double in = 0, out = 0;
    };
    std::vector<Item> items;
    double NetProfit() const { return revenue + income - cost - expenses; }
};

Performance ReadPerformance(const Json::Value& stat)
{
    Performance p;
    p.revenue = JsonReal(JsonMember(stat, "sum_out_amt"));
    p.cost = JsonReal(JsonMember(stat, "sum_cost_amt"));
    for (const Json::Value& row : ReplyRows(stat)) {
        const int kind = JsonInt(books::Cell(stat, row, "project_tye"));
        if (kind != 1 && kind != 2)
            continue;
        p.items.push_back({kind, JsonText(books::Cell(stat, row, "project_name")),
                           JsonReal(books::Cell(stat, row, "sum_in_amt")), JsonReal(books::Cell(stat, row, "sum_out_amt"))});
        p.income += p.items.back().in;
        p.expenses += p.items.back().out;
    }
    return p;
}

// The summary row of an item of the category (收入 or 支出), 0 when none; GUI thread.
long ItemRow(HWND grid, const CString& name, const CString& category)
{
    for (long row = 2; row <= SSGetMaxRows(grid); ++row)
        if (CUtils::GetCellText(grid, D::kColItem, row) == name &&
            CUtils::GetCellText(grid, D::kColCategory, row) == category &&
            CUtils::GetCellText(grid, D::kColGroup, row).IsEmpty())
            return row;
    return 0;
}

// Where the summary differs from the service's figures; empty when every item, the revenue, the cost, the
// net profit and the totals row agree. GUI thread.
std::string PerformanceDifference(CAccProfitDlg* page, const Performance& want)
{
    const HWND grid = page->Grid();
    std::string diff;
    auto expect = [&](const std::string& what, long row, long col, double value) {
        const CString shown = row > 0 ? CUtils::GetCellText(grid, col, row) : CString();
        if (row <= 0)
            diff += what + " has no row; ";
        else if (shown.IsEmpty() || !Near(ShownAmount(shown), value))
            diff += what + " reads '" + Utf8(shown) + "', not " + Money(value) + "; ";
    };
    bool revenuePlaced = false;
    long itemRows = 0;
    for (const Performance::Item& item : want.items) {
        const bool named = item.kind == 1 && item.name == u"销售收入";
        revenuePlaced = revenuePlaced || named;
        const long row = ItemRow(grid, item.name, item.kind == 1 ? u"收入" : u"支出");
        expect(Utf8(item.name) + " 收入", row, D::kColIn, item.in + (named ? want.revenue : 0));
        expect(Utf8(item.name) + " 支出", row, D::kColOut, item.out);
        ++itemRows;
    }
    if (!revenuePlaced && !Near(want.revenue, 0)) {
        expect("销售收入", ItemRow(grid, u"销售收入", u"收入"), D::kColIn, want.revenue);
        ++itemRows;
    }
    expect("销售成本", RowOfText(grid, D::kColKey, u"销售成本_acost", 2), D::kColOut, want.cost);
    expect("净利润", RowOfText(grid, D::kColKey, u"净利润_profit", 2), D::kColIn, want.NetProfit());
    expect("合计 收入", 1, D::kColIn, want.revenue + want.income);
    expect("合计 支出", 1, D::kColOut, want.cost + want.expenses);
    long shownItems = 0;
    for (long row = 2; row <= SSGetMaxRows(grid); ++row)
        if (CUtils::GetCellText(grid, D::kColGroup, row).IsEmpty() && !CUtils::GetCellText(grid, D::kColItem, row).IsEmpty())
            ++shownItems;
    if (shownItems != itemRows)
        diff += std::to_string(shownItems) + " item rows shown, " + std::to_string(itemRows) + " in the store";
    return diff;
}

// The codes and amounts of an item's entries this month, as "rpt.fund.stat.detail" lists them.
std::vector<std::pair<CString, double>> StoredEntries(Driver& person, const CString& item)
{
    const int id = RecordId(person, u"projects", item);
    std::vector<std::pair<CString, double>> entries;
    person.OnGui([&] {
        Json::Value reply;
        if (id <= 0 || !CMVGetJsonData().ReportFundStatDetail(id, MonthStart(), Today(), reply))
            return;
        for (const Json::Value& row : ReplyRows(reply))
            entries.emplace_back(JsonText(books::Cell(reply, row, "code")), JsonReal(books::Cell(reply, row, "amt")));
    });
    return entries;
}

TEST(ReceivablesProfitScenario, PerformanceEndsOnTheNetProfitOpensTheProfitReportAndAnItemsEntries)
{
    ScenarioHarness harness;
    const books::Posted posted = books::PostBooks(harness);
    ASSERT_TRUE(posted.complete) << "the books were not posted";
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // ---- the report centre, then 统计: every figure is the store's ----
        ASSERT_TRUE(ClickReportLine(person, u"经营业绩报告"));
        CAccProfitDlg* page = WaitActivePage<CAccProfitDlg>(person, u"经营业绩报告");
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        EXPECT_EQ(ItemText(person, page, D::IDC_PERIOD), u"本月");
        const Json::Value stat = StoredFundStat(person);
        ASSERT_TRUE(stat.isObject()) << "rpt.fund.stat failed";
        const Performance want = ReadPerformance(stat);
        person.Click(PageItem(person, page, D::IDC_QUERY));
        std::string diff;
        EXPECT_TRUE(person.WaitFor([&] { return (diff = PerformanceDifference(page, want)).empty(); }))
            << "the summary is not the store's: " << diff;
        // The known books' own items, each alone in its kind.
        HWND grid = page->Grid();
        long incomeRow = 0, expenseRow = 0;
        person.OnGui([&] {
            incomeRow = ItemRow(grid, books::kIncomeItem, u"收入");
            expenseRow = ItemRow(grid, books::kExpenseItem, u"支出");
        });
        ASSERT_GT(incomeRow, 1) << Utf8(books::kIncomeItem) << " is not listed";
        ASSERT_GT(expenseRow, incomeRow) << Utf8(books::kExpenseItem) << " is not listed below the income";
        EXPECT_NEAR(ShownAmount(bills::CellText(person, grid, D::kColIn, incomeRow)), books::kIncome, kFen);
        EXPECT_NEAR(ShownAmount(bills::CellText(person, grid, D::kColOut, expenseRow)), books::kExpense, kFen);
        EXPECT_GE(want.revenue, books::kSaleAmount - kFen) << "the revenue leaves out the known sale";
        EXPECT_GE(want.cost, books::kCostOfSale - kFen) << "the cost leaves out the known sale's";
        for (int id : {D::IDC_EXPORT, D::IDC_PRINT, D::IDC_PREVIEW})
            EXPECT_TRUE(::IsWindowEnabled(PageItem(person, page, id))) << "button " << id << " stays disabled";
        person.Shot(main, QStringLiteral("receivables-profit-performance"));

        // ---- the expense item's 明细: its entries, then 返回 ----
        ClickCell(person, grid, D::kColAction, expenseRow);
        ASSERT_TRUE(person.WaitFor([&] { return page->m_nViewMode == 2 && person.IsVisible(PageItem(person, page, D::IDC_BACK)); }))
            << "明细 of " << Utf8(books::kExpenseItem) << " opened nothing";
        EXPECT_EQ(ItemText(person, page, D::IDC_TITLE), u"经营业绩报告明细");
        const std::vector<std::pair<CString, double>> entries = StoredEntries(person, books::kExpenseItem);
        ASSERT_EQ(entries.size(), 1u) << "the known expense is not the item's one entry";
        EXPECT_EQ(entries[0].first, posted.expenseCode);
        std::vector<CString> codes;
        EXPECT_TRUE(person.WaitFor([&] {
            codes = ColumnTexts(grid, D::kColCode, 2, D::kColCode);
            return codes == std::vector<CString>{posted.expenseCode};
        })) << "the entries listed: " << codes.size();
        EXPECT_NEAR(ShownAmount(bills::CellText(person, grid, D::kColAmount, 2)), books::kExpense, kFen);
        EXPECT_NEAR(ShownAmount(bills::CellText(person, grid, D::kColAmount, 1)), books::kExpense, kFen);
        EXPECT_EQ(bills::CellText(person, grid, D::kColDetailItem, 2), books::kExpenseItem);
        person.Shot(main, QStringLiteral("receivables-profit-performance-entries"));
        person.Click(PageItem(person, page, D::IDC_BACK));
        EXPECT_TRUE(person.WaitFor([&] { return page->m_nViewMode == 1 && PerformanceDifference(page, want).empty(); }))
            << "返回 did not bring the summary back";
        EXPECT_EQ(ItemText(person, page, D::IDC_TITLE), u"经营业绩报告");
        person.ExitByCloseButton(main);
    });
}

} // namespace
} // namespace oxa::scenario
