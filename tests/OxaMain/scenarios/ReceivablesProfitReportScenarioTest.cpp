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
#include "SignInSteps.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "finance/AccProfitDlg.h"
#include "framework/DateListDlg.h"
#include "framework/Utils.h"
#include "receivables/ProfitListDlg.h"

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
using P = CProfitListDlg;

// ---- 利润统计报告 ----

// Where a summary keeps its figures (0: the view has no such column).
struct SummaryColumns {
    long name, key, qty, sales, cost, profit, rate;
};
constexpr SummaryColumns kByPartner{1, 11, 0, 2, 3, 4, 5};
constexpr SummaryColumns kByProduct{2, 9, 4, 5, 6, 7, 8};
// The detail by partner: the lines' date, product and figures, a group's header in column 1.
namespace detail {
constexpr long kDate = 1, kProduct = 3, kQty = 5, kPrice = 6, kSales = 7, kCost = 8, kProfit = 9, kRate = 10;
}

constexpr const char16_t* kStars = u"***";

double Rate(double sales, double profit) { return std::abs(sales) < 0.000001 ? 0 : profit / sales * 100; }

// A partner's or product's sales of this month, as the profit report's summary request answers them.
struct ProfitLine {
    int id = 0;
    CString name;
    double qty = 0, sales = 0, cost = 0;
    double Profit() const { return sales - cost; }
};

std::vector<ProfitLine> StoredProfit(Driver& person, bool byProduct)
{
    std::vector<ProfitLine> lines;
    person.OnGui([&] {
        CMVGetJsonData client;
        Json::Value reply;
        const BOOL read = byProduct ? client.ReportProductProfit(0, 0, MonthStart(), Today(), reply)
                                    : client.ReportCustomerProfit(0, MonthStart(), Today(), reply);
        if (!read)
            return;
        for (const Json::Value& row : ReplyRows(reply))
            lines.push_back({JsonInt(books::Cell(reply, row, byProduct ? "product_id" : "company_id")),
                             JsonText(books::Cell(reply, row, byProduct ? "product_name" : "company_name")),
                             JsonReal(books::Cell(reply, row, "sum_out_qty")), JsonReal(books::Cell(reply, row, "sum_out_amt")),
                             JsonReal(books::Cell(reply, row, "sum_cost_amt"))});
    });
    return lines;
}

// The sums of the lines, as the totals row shows them.
ProfitLine Totals(const std::vector<ProfitLine>& lines)
{
    ProfitLine sum;
    for (const ProfitLine& line : lines) {
        sum.qty += line.qty;
        sum.sales += line.sales;
        sum.cost += line.cost;
    }
    return sum;
}

// Where a cell differs from a figure: its amount, or "***" where the cost is hidden.
void ExpectCell(std::string& diff, HWND grid, const std::string& at, long col, long row, double value, bool hidden)
{
    if (col <= 0)
        return;
    const CString text = CUtils::GetCellText(grid, col, row);
    if (hidden ? text != kStars : (text.IsEmpty() || !Near(ShownAmount(text), value)))
        diff += at + " column " + std::to_string(col) + " '" + Utf8(text) + "', not " +
                (hidden ? std::string("***") : Money(value)) + "; ";
}

// Where the summary differs from the service's lines: each row's name, id, quantity, sales, cost, profit
// and rate (cost, profit and rate "***" without the cost right), the totals row their sums without a rate.
// Empty when they agree; GUI thread.
std::string SummaryDifference(CProfitListDlg* page, const SummaryColumns& cols, const std::vector<ProfitLine>& want,
                              bool showCost)
{
    const HWND grid = page->Grid();
    std::string diff;
    long row = profit::kFirstDataRow;
    for (const ProfitLine& line : want) {
        const std::string at = "row " + std::to_string(row) + " (" + Utf8(line.name) + ")";
        if (CUtils::GetCellText(grid, cols.name, row) != line.name) {
            diff += at + " reads " + Utf8(CUtils::GetCellText(grid, cols.name, row)) + "; ";
            ++row;
            continue;
        }
        if (ShownAmount(CUtils::GetCellText(grid, cols.key, row)) != line.id)
            diff += at + " carries the id " + Utf8(CUtils::GetCellText(grid, cols.key, row)) + "; ";
        ExpectCell(diff, grid, at, cols.qty, row, line.qty, false);
        ExpectCell(diff, grid, at, cols.sales, row, line.sales, false);
        ExpectCell(diff, grid, at, cols.cost, row, line.cost, !showCost);
        ExpectCell(diff, grid, at, cols.profit, row, line.Profit(), !showCost);
        ExpectCell(diff, grid, at, cols.rate, row, Rate(line.sales, line.Profit()), !showCost);
        ++row;
    }
    if (row <= SSGetMaxRows(grid) && !CUtils::GetCellText(grid, cols.name, row).IsEmpty())
        diff += "row " + std::to_string(row) + " lists " + Utf8(CUtils::GetCellText(grid, cols.name, row)) + "; ";
    const ProfitLine sum = Totals(want);
    ExpectCell(diff, grid, "合计", cols.qty, profit::kTotalsRow, sum.qty, false);
    ExpectCell(diff, grid, "合计", cols.sales, profit::kTotalsRow, sum.sales, false);
    ExpectCell(diff, grid, "合计", cols.cost, profit::kTotalsRow, sum.cost, !showCost);
    ExpectCell(diff, grid, "合计", cols.profit, profit::kTotalsRow, sum.Profit(), !showCost);
    if (!CUtils::GetCellText(grid, cols.rate, profit::kTotalsRow).IsEmpty())
        diff += "合计 shows a rate; ";
    return diff;
}

void ExpectSummaryOfStore(Driver& person, CProfitListDlg* page, const SummaryColumns& cols,
                          const std::vector<ProfitLine>& want, bool showCost = true)
{
    std::string diff;
    EXPECT_TRUE(person.WaitFor([&] { return (diff = SummaryDifference(page, cols, want, showCost)).empty(); }))
        << "the summary is not the store's: " << diff;
}

// The report from the report centre, before it has asked for anything.
CProfitListDlg* OpenProfitReport(Driver& person)
{
    CProfitListDlg* page = OpenFromReportCentre<CProfitListDlg>(person, u"利润统计报告");
    EXPECT_NE(page, nullptr) << person.DescribeWindows();
    return page;
}

// 统计 pressed on the report, by partner: the summary is the service's.
void QueryByPartner(Driver& person, CProfitListDlg* page, bool showCost = true)
{
    const std::vector<ProfitLine> want = StoredProfit(person, false);
    ASSERT_FALSE(want.empty()) << "rpt.profit.company.stat lists nobody";
    person.Click(PageItem(person, page, P::IDC_QUERY));
    ASSERT_NO_FATAL_FAILURE(ExpectSummaryOfStore(person, page, kByPartner, want, showCost));
}

// The line of the name (null when none).
const ProfitLine* LineOf(const std::vector<ProfitLine>& lines, const CString& name)
{
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const ProfitLine& l) { return l.name == name; });
    return it != lines.end() ? &*it : nullptr;
}

// The known sale's figures on a row: 100.00 sold at the cost 60.00, profit 40.00, rate 40.00.
void ExpectKnownSale(Driver& person, HWND grid, const SummaryColumns& cols, long row)
{
    EXPECT_NEAR(ShownAmount(bills::CellText(person, grid, cols.sales, row)), books::kSaleAmount, kFen);
    EXPECT_NEAR(ShownAmount(bills::CellText(person, grid, cols.cost, row)), books::kCostOfSale, kFen);
    EXPECT_NEAR(ShownAmount(bills::CellText(person, grid, cols.profit, row)), books::kSaleProfit, kFen);
    EXPECT_NEAR(ShownAmount(bills::CellText(person, grid, cols.rate, row)), 40.0, kFen);
}

// What the product's stock ledger of this month says it issued: the quantity and its cost.
std::pair<double, double> StockLedgerIssues(Driver& person, int productId)
{
    double qty = 0, cost = 0;
    person.OnGui([&] {
        Json::Value reply;
        if (!CMVGetJsonData().ReportStockStatDetail(productId, MonthStart(), Today(), reply))
            return;
        for (const Json::Value& row : ReplyRows(reply))
            if (JsonReal(books::Cell(reply, row, "out_qty")) > 0) {
                qty += JsonReal(books::Cell(reply, row, "out_qty"));
                cost += JsonReal(books::Cell(reply, row, "cost_amt"));
            }
    });
    return {qty, cost};
}

TEST(ReceivablesProfitScenario, ProfitByPartnerThenByProductIsTheStoresAndTheStockLedgers)
{
    ScenarioHarness harness;
    books::RunSignedIn(harness, [&](Driver& person, HWND main, const books::Posted& posted) {

        // ---- the report centre: nothing asked until 统计 ----
        CProfitListDlg* page = OpenProfitReport(person);
        ASSERT_NE(page, nullptr);
        HWND grid = page->Grid();
        EXPECT_EQ(ItemText(person, page, P::IDC_PERIOD), u"本月");
        EXPECT_EQ(ItemText(person, page, P::IDC_VIEW), u"按往来单位");
        EXPECT_EQ(ItemText(person, page, P::IDC_TOP), u"5");
        EXPECT_TRUE(bills::CellText(person, grid, kByPartner.name, 2).IsEmpty()) << "the report ran at its opening";

        // ---- by partner: every partner's sales, cost, profit and rate, the totals ----
        ASSERT_NO_FATAL_FAILURE(QueryByPartner(person, page));
        long row = 0;
        person.OnGui([&] { row = RowOfText(grid, kByPartner.name, books::kCustomer, 2); });
        ASSERT_GT(row, 1) << Utf8(books::kCustomer) << " is not listed";
        ExpectKnownSale(person, grid, kByPartner, row);
        EXPECT_EQ(bills::CellText(person, grid, kByPartner.cost, 0), u"成本金额");
        person.Shot(main, QStringLiteral("receivables-profit-profit-partner"));

        // ---- 按货品 from the view list: every product, the known one as its stock ledger issued it ----
        const std::vector<ProfitLine> products = StoredProfit(person, true);
        ASSERT_NE(LineOf(products, books::kProduct), nullptr) << Utf8(books::kProduct) << " sold nothing";
        ASSERT_NO_FATAL_FAILURE(ChooseInList(
            person, [&] { person.Click(PageItem(person, page, P::IDC_VIEW_DROP)); },
            [page] { return page->m_frame.m_pList; }, u"按货品"));
        ASSERT_NO_FATAL_FAILURE(ExpectSummaryOfStore(person, page, kByProduct, products));
        person.OnGui([&] { row = RowOfText(grid, kByProduct.name, books::kProduct, 2); });
        ASSERT_GT(row, 1);
        EXPECT_NEAR(ShownAmount(bills::CellText(person, grid, kByProduct.qty, row)), books::kSaleQty, kFen);
        ExpectKnownSale(person, grid, kByProduct, row);
        const auto [issued, issuedCost] = StockLedgerIssues(person, posted.productId);
        EXPECT_NEAR(issued, books::kSaleQty, kFen) << "the stock ledger issued another quantity";
        EXPECT_NEAR(issuedCost, ShownAmount(bills::CellText(person, grid, kByProduct.cost, row)), kFen)
            << "the cost is not the one the stock ledger issued at";
        EXPECT_EQ(bills::CellText(person, grid, kByProduct.qty, 0), u"数量");
        person.Shot(main, QStringLiteral("receivables-profit-profit-product"));
        person.ExitByCloseButton(main);
    });
}

// A sales line of the detail by partner, as "rpt.profit.company.stat.detail" lists it.
struct DetailLine {
    int partnerId = 0;
    CString partner, date, product;
    double qty = 0, price = 0, sales = 0, cost = 0;
};

std::vector<DetailLine> StoredDetail(Driver& person)
{
    std::vector<DetailLine> lines;
    person.OnGui([&] {
        Json::Value reply;
        if (!CMVGetJsonData().ReportCustomerProfitDetail(0, MonthStart(), Today(), reply))
            return;
        for (const Json::Value& row : ReplyRows(reply))
            lines.push_back({JsonInt(books::Cell(reply, row, "company_id")), JsonText(books::Cell(reply, row, "company_name")),
                             JsonText(books::Cell(reply, row, "opt_on")), JsonText(books::Cell(reply, row, "product_name")),
                             JsonReal(books::Cell(reply, row, "out_qty")), JsonReal(books::Cell(reply, row, "out_prc")),
                             JsonReal(books::Cell(reply, row, "out_amt")), JsonReal(books::Cell(reply, row, "cost_amt"))});
    });
    return lines;
}

// Where the detail differs from the service's lines: each run of a partner's lines under its header and
// over its 小计, the totals row the sums of all (cost, profit and rate "***" without the cost right).
// Empty when they agree; GUI thread.
std::string DetailDifference(CProfitListDlg* page, const std::vector<DetailLine>& want, bool showCost)
{
    const HWND grid = page->Grid();
    std::string diff;
    long row = profit::kFirstDataRow;
    ProfitLine group, all;
    auto closeGroup = [&](const CString& partner) {
        const std::string at = "小计 of " + Utf8(partner) + " (row " + std::to_string(row) + ")";
        if (CUtils::GetCellText(grid, 1, row) != profit::kSubtotalText)
            diff += at + " reads " + Utf8(CUtils::GetCellText(grid, 1, row)) + "; ";
        ExpectCell(diff, grid, at, detail::kQty, row, group.qty, false);
        ExpectCell(diff, grid, at, detail::kSales, row, group.sales, false);
        ExpectCell(diff, grid, at, detail::kCost, row, group.cost, !showCost);
        ExpectCell(diff, grid, at, detail::kProfit, row, group.Profit(), !showCost);
        ++row;
        group = ProfitLine();
    };
    for (size_t i = 0; i < want.size(); ++i) {
        const DetailLine& line = want[i];
        if (i == 0 || want[i - 1].partnerId != line.partnerId) {
            if (i > 0)
                closeGroup(want[i - 1].partner);
            const CString header = u"往来单位名称：[" + line.partner + u"]";
            if (CUtils::GetCellText(grid, 1, row) != header)
                diff += "row " + std::to_string(row) + " reads " + Utf8(CUtils::GetCellText(grid, 1, row)) +
                        ", not the header " + Utf8(header) + "; ";
            ++row;
        }
        const std::string at = "row " + std::to_string(row) + " (" + Utf8(line.partner) + ", " + Utf8(line.product) + ")";
        if (CUtils::GetCellText(grid, detail::kDate, row) != line.date ||
            CUtils::GetCellText(grid, detail::kProduct, row) != line.product)
            diff += at + " reads " + Utf8(CUtils::GetCellText(grid, detail::kDate, row)) + " " +
                    Utf8(CUtils::GetCellText(grid, detail::kProduct, row)) + "; ";
        ExpectCell(diff, grid, at, detail::kQty, row, line.qty, false);
        ExpectCell(diff, grid, at, detail::kPrice, row, line.price, false);
        ExpectCell(diff, grid, at, detail::kSales, row, line.sales, false);
        ExpectCell(diff, grid, at, detail::kCost, row, line.cost, !showCost);
        ExpectCell(diff, grid, at, detail::kProfit, row, line.sales - line.cost, !showCost);
        ExpectCell(diff, grid, at, detail::kRate, row, Rate(line.sales, line.sales - line.cost), !showCost);
        for (ProfitLine* sum : {&group, &all}) {
            sum->qty += line.qty;
            sum->sales += line.sales;
            sum->cost += line.cost;
        }
        ++row;
    }
    if (!want.empty())
        closeGroup(want.back().partner);
    if (row <= SSGetMaxRows(grid) && !CUtils::GetCellText(grid, 1, row).IsEmpty())
        diff += "row " + std::to_string(row) + " holds " + Utf8(CUtils::GetCellText(grid, 1, row)) + "; ";
    ExpectCell(diff, grid, "合计", detail::kQty, profit::kTotalsRow, all.qty, false);
    ExpectCell(diff, grid, "合计", detail::kSales, profit::kTotalsRow, all.sales, false);
    ExpectCell(diff, grid, "合计", detail::kCost, profit::kTotalsRow, all.cost, !showCost);
    ExpectCell(diff, grid, "合计", detail::kProfit, profit::kTotalsRow, all.Profit(), !showCost);
    return diff;
}

// A double click on the summary's 合计 row: the detail of every partner, as the service lists it.
void DrillIntoAll(Driver& person, CProfitListDlg* page, bool showCost)
{
    const std::vector<DetailLine> want = StoredDetail(person);
    ASSERT_FALSE(want.empty()) << "rpt.profit.company.stat.detail lists nothing";
    HWND grid = page->Grid();
    person.DoubleClick(grid, bills::CellCentre(person, grid, kByPartner.name, profit::kTotalsRow));
    std::string diff;
    EXPECT_TRUE(person.WaitFor([&] {
        return page->m_nLevel == profit::kDetailLevel && (diff = DetailDifference(page, want, showCost)).empty();
    })) << "the detail is not the store's: " << (page->m_nLevel == profit::kDetailLevel ? diff : "never shown");
}

TEST(ReceivablesProfitScenario, ProfitDetailGroupsEachPartnersLinesAndSumsToTheSummary)
{
    ScenarioHarness harness;
    books::RunSignedIn(harness, [&](Driver& person, HWND main, const books::Posted&) {
        CProfitListDlg* page = OpenProfitReport(person);
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(QueryByPartner(person, page));
        HWND grid = page->Grid();
        std::vector<CString> summaryTotals;
        person.OnGui([&] {
            for (long col : {kByPartner.sales, kByPartner.cost, kByPartner.profit})
                summaryTotals.push_back(CUtils::GetCellText(grid, col, profit::kTotalsRow));
        });

        // ---- the totals row's double click: every partner's lines under its header, over its 小计 ----
        ASSERT_NO_FATAL_FAILURE(DrillIntoAll(person, page, true));
        EXPECT_TRUE(person.IsVisible(PageItem(person, page, P::IDC_BACK))) << "返回 is not offered";
        EXPECT_FALSE(person.IsVisible(PageItem(person, page, P::IDC_CHART_MODE))) << "the detail offers a chart";
        std::vector<CString> detailTotals;
        person.OnGui([&] {
            for (long col : {detail::kSales, detail::kCost, detail::kProfit})
                detailTotals.push_back(CUtils::GetCellText(grid, col, profit::kTotalsRow));
        });
        ASSERT_EQ(detailTotals.size(), summaryTotals.size());
        for (size_t i = 0; i < detailTotals.size(); ++i)
            EXPECT_NEAR(ShownAmount(detailTotals[i]), ShownAmount(summaryTotals[i]), kFen)
                << "the detail's 合计 " << Utf8(detailTotals[i]) << " is not the summary's " << Utf8(summaryTotals[i]);
        // The known customer's one line: the tea, 10 at 10.00.
        long header = 0;
        person.OnGui([&] { header = RowOfText(grid, 1, u"往来单位名称：[" + books::kCustomer + u"]", 2); });
        ASSERT_GT(header, 1) << "no group of " << Utf8(books::kCustomer);
        EXPECT_EQ(bills::CellText(person, grid, detail::kProduct, header + 1), books::kProduct);
        EXPECT_NEAR(ShownAmount(bills::CellText(person, grid, detail::kQty, header + 1)), books::kSaleQty, kFen);
        EXPECT_NEAR(ShownAmount(bills::CellText(person, grid, detail::kPrice, header + 1)), books::kSalePrice, kFen);
        EXPECT_NEAR(ShownAmount(bills::CellText(person, grid, detail::kProfit, header + 1)), books::kSaleProfit, kFen);
        EXPECT_EQ(bills::CellText(person, grid, 1, header + 2), u"小计");
        person.Shot(main, QStringLiteral("receivables-profit-profit-detail"));

        // ---- 返回: the summary of every partner again ----
        person.Click(PageItem(person, page, P::IDC_BACK));
        EXPECT_TRUE(person.WaitFor([&] { return page->m_nLevel == profit::kSummaryLevel; })) << "返回 stayed in the detail";
        ASSERT_NO_FATAL_FAILURE(ExpectSummaryOfStore(person, page, kByPartner, StoredProfit(person, false)));
        person.ExitByCloseButton(main);
    });
}

// The chart's entries as the summary gives them: each profit with two decimals, the largest whole parts
// first (equal ones in the reply's order), at most count.
ChartData LargestProfits(const std::vector<ProfitLine>& lines, size_t count)
{
    ChartData entries;
    for (const ProfitLine& line : lines)
        entries.push_back({line.name, std::round(line.Profit() * 100) / 100});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ChartEntry& a, const ChartEntry& b) { return std::trunc(a.value) > std::trunc(b.value); });
    if (entries.size() > count)
        entries.resize(count);
    return entries;
}

// Where the drawn chart differs from the entries; empty when the labels and values agree (GUI thread).
std::string ChartDifference(const ChartDrawn& drawn, const ChartData& want, long type)
{
    std::string diff;
    if (drawn.chartType != type)
        diff += "chart type " + std::to_string(drawn.chartType) + "; ";
    if (drawn.entries.size() != want.size())
        return diff + std::to_string(drawn.entries.size()) + " entries drawn, " + std::to_string(want.size()) + " wanted";
    for (size_t i = 0; i < want.size(); ++i)
        if (drawn.entries[i].label != want[i].label || !Near(drawn.entries[i].value, want[i].value))
            diff += "entry " + std::to_string(i) + " " + Utf8(drawn.entries[i].label) + " " +
                    Money(drawn.entries[i].value) + ", not " + Utf8(want[i].label) + " " + Money(want[i].value) + "; ";
    return diff;
}

TEST(ReceivablesProfitScenario, ProfitChartDrawsTheLargestProfitsAndAClerkSeesNoCost)
{
    ScenarioHarness harness;
    // The clerk may open the report, its detail, export and print, but not see costs ("0100").
    GiveClerkRights(harness, "0900,0901,0902,0903");
    books::RunSignedIn(harness, [&](Driver& person, HWND main, const books::Posted&) {
        CProfitListDlg* page = OpenProfitReport(person);
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(QueryByPartner(person, page));
        const ChartData want = LargestProfits(StoredProfit(person, false), 5);

        // ---- 图形模式: the five largest profits as bars, then as a pie ----
        person.Click(PageItem(person, page, P::IDC_CHART_MODE));
        ASSERT_TRUE(person.WaitFor([&] { return page->m_frame.m_bChartMode && person.IsVisible(PageItem(person, page, P::IDC_CHART)); }))
            << "the chart is not shown";
        std::string diff;
        ChartDrawn drawn;
        EXPECT_TRUE(person.WaitFor([&] {
            drawn = page->m_frame.m_chart.GetDrawn();
            return (diff = ChartDifference(drawn, want, CHART_TYPE_BAR_2D)).empty();
        })) << "the bars: " << diff;
        EXPECT_EQ(drawn.title, u"客户利润统计图");
        EXPECT_EQ(ItemText(person, page, P::IDC_MODE_LABEL), u"图形模式");
        for (int id : {P::IDC_LEVEL, P::IDC_EXPORT, P::IDC_PRINT, P::IDC_PREVIEW})
            EXPECT_FALSE(::IsWindowEnabled(PageItem(person, page, id))) << "button " << id << " is enabled in chart mode";
        person.Shot(main, QStringLiteral("receivables-profit-profit-chart"));
        person.Click(PageItem(person, page, P::IDC_PIE));
        EXPECT_TRUE(person.WaitFor([&] {
            drawn = page->m_frame.m_chart.GetDrawn();
            return (diff = ChartDifference(drawn, want, CHART_TYPE_PIE_2D)).empty();
        })) << "the pie: " << diff;
        person.Shot(main, QStringLiteral("receivables-profit-profit-chart-pie"));

        // ---- 列表模式: the grid of the last run again ----
        person.Click(PageItem(person, page, P::IDC_LIST_MODE));
        EXPECT_TRUE(person.WaitFor([&] { return !page->m_frame.m_bChartMode && person.IsVisible(page->Grid()); }))
            << "the list mode did not come back";
        ASSERT_NO_FATAL_FAILURE(ExpectSummaryOfStore(person, page, kByPartner, StoredProfit(person, false)));
        person.ExitByCloseButton(main);
    });
    if (HasFatalFailure())
        return;

    // ---- the clerk: "***" for every cost, profit and rate, the sales as they are ----
    harness.Run([&](Driver& person) {
        HWND main = SignInAs(person, kClerk);
        ASSERT_NE(main, nullptr);
        bool rights = false;
        person.OnGui([&] { rights = g_pMainDlg->HasRight(u"0900") && !g_pMainDlg->HasRight(u"0100"); });
        ASSERT_TRUE(rights) << "the clerk's rights did not arrive";
        CProfitListDlg* page = OpenProfitReport(person);
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(QueryByPartner(person, page, false));
        person.Shot(main, QStringLiteral("receivables-profit-profit-clerk"));
        ASSERT_NO_FATAL_FAILURE(DrillIntoAll(person, page, false));
        person.ExitByCloseButton(main);
    });
}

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
    books::RunSignedIn(harness, [&](Driver& person, HWND main, const books::Posted& posted) {

        // ---- the report centre, then 统计: every figure is the store's ----
        CAccProfitDlg* page = OpenFromReportCentre<CAccProfitDlg>(person, u"经营业绩报告");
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

        // ---- the 销售成本 row's 明细: the profit report by partner of the same period, with the same cost ----
        long costRow = 0;
        person.OnGui([&] { costRow = RowOfText(grid, D::kColKey, u"销售成本_acost", 2); });
        ASSERT_GT(costRow, 1);
        ClickCell(person, grid, D::kColAction, costRow);
        CProfitListDlg* profitPage = WaitActivePage<CProfitListDlg>(person, u"利润统计报告");
        ASSERT_NE(profitPage, nullptr) << "the cost of sales opened no profit report; " << person.DescribeWindows();
        CString cost;
        EXPECT_TRUE(person.WaitFor([&] {
            cost = CUtils::GetCellText(profitPage->Grid(), kByPartner.cost, profit::kTotalsRow);
            return !cost.IsEmpty() && Near(ShownAmount(cost), want.cost);
        })) << "the profit report's cost reads '" << Utf8(cost) << "', not " << Money(want.cost);
        EXPECT_EQ(profitPage->m_frame.StartText(), page->m_frame.StartText());
        EXPECT_EQ(profitPage->m_frame.EndText(), page->m_frame.EndText());
        EXPECT_EQ(ItemText(person, profitPage, P::IDC_VIEW), u"按往来单位");
        ASSERT_NO_FATAL_FAILURE(ExpectSummaryOfStore(person, profitPage, kByPartner, StoredProfit(person, false)));
        person.ExitByCloseButton(main);
    });
}

} // namespace
} // namespace oxa::scenario
