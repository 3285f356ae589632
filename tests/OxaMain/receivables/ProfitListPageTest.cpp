// The profit report's summary against a real data service: the opening asks for
// nothing, each partner's and product's figures against its sales, sales of 0
// and a loss, a typed and a picked product, a category, a name that names
// nobody, the chart of the largest profits and its modes, the keys, the rights,
// and the report opened with a period of its own.
#include "ProfitRig.h"

#include "../MainWithTabs.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using ProfitList = ProfitRig;

constexpr COLORREF kRed = RGB(255, 0, 0);

TEST_F(ProfitList, OpensAsTheDispatcherMakesItAndAsksForNothing)
{
    Open();
    Settle();
    EXPECT_TRUE(Sent().empty()) << "the grid waits for 统计";
    EXPECT_EQ(Utf8(ItemText(D::IDC_TITLE)), "利润统计报告");
    EXPECT_EQ(Utf8(ItemText(D::IDC_VIEW)), "按往来单位");
    EXPECT_EQ(Utf8(ItemText(D::IDC_PERIOD)), "本月");
    EXPECT_EQ(Utf8(ItemText(D::IDC_TOP)), "5");
    EXPECT_EQ(Utf8(ItemText(D::IDC_NAME)), "全部往来单位") << "the cue";
    EXPECT_EQ(Utf8(ItemText(D::IDC_LEVEL)), "明细账(&V)");
    EXPECT_EQ(Utf8(ItemText(D::IDC_MODE_LABEL)), "列表模式");
    EXPECT_EQ(Utf8(ItemText(D::IDC_TOP_UNIT)), "名往来单位");
    EXPECT_FALSE(Enabled(D::IDC_CATEGORY)) << "by partner";
    EXPECT_FALSE(Enabled(D::IDC_CATEGORY_DROP));
    for (int id : {D::IDC_PRINT, D::IDC_PREVIEW, D::IDC_EXPORT})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(D::IDC_CHART_MODE));
    EXPECT_FALSE(Enabled(D::IDC_LIST_MODE));
    for (int id : {D::IDC_BACK, D::IDC_CHART, D::IDC_BAR, D::IDC_PIE, D::IDC_TOP, D::IDC_SPARE_GRID,
                   D::IDC_SPARE_CATEGORY, D::IDC_VIEW_COMBO})
        EXPECT_FALSE(Shown(id)) << id;

    EXPECT_EQ(SSGetMaxCols(grid), 11);
    EXPECT_EQ(Utf8(Cell(0, 1)), "合计");
    EXPECT_EQ(Utf8(Cell(1, 0)), "往来单位名称");
    EXPECT_EQ(Utf8(Cell(5, 0)), "利润率");
    EXPECT_EQ(Utf8(Cell(0, 2)), "1");
    EXPECT_EQ(SSGetColWidthInPixels(grid, 11), 0) << "the partner's id is not shown";
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 0), 26);
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 1), 26);
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 2), 23);
    EXPECT_GE(SSGetMaxRows(grid), 16);
    EXPECT_EQ(Utf8(Cell(0, SSGetMaxRows(grid))), std::to_string(SSGetMaxRows(grid) - 1));

    EXPECT_EQ(Placed(D::IDC_VIEW), CRect(310, 3, 383, 27));
    EXPECT_EQ(Placed(D::IDC_QUERY).right, Placed(D::IDC_END_DATE).right + 70);
    EXPECT_EQ(Placed(D::IDC_LEVEL), CRect(5, 38, 77, 63));
    EXPECT_EQ(Placed(D::IDC_GRID).top, 70);
    EXPECT_EQ(Placed(D::IDC_GRID).Width(), 1000);
}

// Each partner's sales, cost and profit as its bills made them: cost from the bought-in price, a
// rate of 0 in black for sales of 0, a loss in red; the totals over all.
TEST_F(ProfitList, EachPartnersFiguresComeFromItsSales)
{
    const int cola = Product("可乐", "A01", 2);
    const int gift = Product("赠品", "Z01", 3);
    const int a = Partner("张记便利店", "a");
    const int b = Partner("李记超市", "b");
    const int c = Partner("王家小卖部", "c");
    Sell(a, {{cola, 5, 10}});  // 50 - 20
    Sell(b, {{gift, 0, 2}});   // 0 - 6
    Sell(c, {{cola, 1.5, 4}}); // 6 - 8
    Open();
    Query();

    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.profit.company.stat"})) << "no name: no lookup";
    const Json::Value sent = Request("rpt.profit.company.stat");
    EXPECT_FALSE(sent.isMember("company_id"));
    EXPECT_EQ(sent["from_on"].asString(), Utf8(reportrig::Today().Left(8) + u"01"));
    EXPECT_EQ(sent["to_on"].asString(), Utf8(reportrig::Today()));

    EXPECT_EQ(Column(1), (std::vector<std::string>{"张记便利店", "李记超市", "王家小卖部"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"50.00", "0.00", "6.00"}));
    EXPECT_EQ(Column(3), (std::vector<std::string>{"20.00", "6.00", "8.00"}));
    EXPECT_EQ(Column(4), (std::vector<std::string>{"30.00", "-6.00", "-2.00"}));
    EXPECT_EQ(Column(5), (std::vector<std::string>{"60.00%", "0.00%", "-33.33%"}));
    EXPECT_EQ(Column(11), (std::vector<std::string>{std::to_string(a), std::to_string(b), std::to_string(c)}));
    EXPECT_NE(TextColour(5, 2), kRed);
    EXPECT_NE(TextColour(5, 3), kRed) << "sales 0: the rate 0 in black";
    EXPECT_EQ(TextColour(5, 4), kRed) << "a loss";
    EXPECT_EQ(BackColour(5, 4), BackColour(4, 4)) << "the background stays";
    EXPECT_EQ(Utf8(Cell(2, 1)), "56.00");
    EXPECT_EQ(Utf8(Cell(3, 1)), "34.00");
    EXPECT_EQ(Utf8(Cell(4, 1)), "22.00");
    EXPECT_EQ(Utf8(Cell(5, 1)), "") << "no total rate";
    for (int id : {D::IDC_PRINT, D::IDC_PREVIEW, D::IDC_EXPORT})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(::GetFocus(), grid);
}

// By hand the name stands for the products of exactly that name (the summary asks for all); a pick
// for that product alone.
TEST_F(ProfitList, ATypedProductIsMatchedByItsExactNameAPickedOneByItsId)
{
    const int cola = Product("可乐", "A01", 2);
    const int bigger = Product("可乐 大瓶", "A02", 4);
    const int a = Partner("张记便利店", "a");
    Sell(a, {{cola, 3, 1}, {cola, 4, 2}, {bigger, 6, 1}});
    Open();
    ChooseView(u"按货品");
    EXPECT_TRUE(Enabled(D::IDC_CATEGORY));
    EXPECT_EQ(Utf8(ItemText(D::IDC_NAME)), "全部货品");
    EXPECT_EQ(Utf8(ItemText(D::IDC_TOP_UNIT)), "名货品");
    EXPECT_EQ(Column(2), (std::vector<std::string>{"可乐", "可乐 大瓶"})) << "the view's pick runs it";
    EXPECT_EQ(Utf8(Cell(2, 0)), "品名规格");

    Type(D::IDC_NAME, u"可乐");
    recorder->Clear();
    Query();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r", "rec.r", "rpt.profit.product.stat"}));
    EXPECT_FALSE(Request("rpt.profit.product.stat").isMember("product_id")) << "typed: every product";
    EXPECT_EQ(Column(2), (std::vector<std::string>{"可乐"}));
    EXPECT_EQ(Column(4), (std::vector<std::string>{"3.00"}));
    EXPECT_EQ(Column(5), (std::vector<std::string>{"11.00"}));
    EXPECT_EQ(Utf8(Cell(4, 1)), "3.00");
    EXPECT_EQ(Utf8(Cell(5, 1)), "11.00") << "the row of 可乐 大瓶 counts in no total";
    EXPECT_EQ(Utf8(Cell(9, 2)), std::to_string(cola));

    PickProduct(u"A02", u"可乐 大瓶", bigger);
    recorder->Clear();
    Query();
    EXPECT_EQ(Request("rpt.profit.product.stat")["product_id"].asInt(), bigger);
    EXPECT_EQ(Requests("rec.r").back()["id"].asInt(), bigger);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"A02"}));

    // A name that names no product stops the run.
    Type(D::IDC_NAME, u"雪碧");
    recorder->Clear();
    Query();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r"}));
    EXPECT_TRUE(Column(1).empty());
}

TEST_F(ProfitList, ACategoryLimitsTheProductSummaryAndIsUnusedByPartner)
{
    const int drinks = Category("饮料");
    const int cola = Product("可乐", "A01", 2, drinks);
    const int bread = Product("面包", "B01", 1);
    const int a = Partner("张记便利店", "a");
    Sell(a, {{cola, 3, 1}, {bread, 2, 1}});
    Open();
    ChooseView(u"按货品");
    Write(D::IDC_CATEGORY, u"饮料"); // as the category picker writes it
    recorder->Clear();
    Query();
    EXPECT_EQ(Request("rpt.profit.product.stat")["ptype_id"].asInt(), drinks);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"可乐"}));

    Write(D::IDC_CATEGORY, u"全部类别");
    recorder->Clear();
    Query();
    EXPECT_FALSE(Request("rpt.profit.product.stat").isMember("ptype_id"));
    EXPECT_EQ(Column(2).size(), 2u);

    // By partner the category box stays out of it.
    ChooseView(u"按往来单位");
    EXPECT_FALSE(Enabled(D::IDC_CATEGORY));
    Write(D::IDC_CATEGORY, u"饮料");
    recorder->Clear();
    Query();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.profit.company.stat"}));
    EXPECT_EQ(Utf8(Cell(2, 1)), "5.00");
}

// A name of no customer and no supplier stops the run without a message; a partner's name is
// looked up by name, a picked one by its id too.
TEST_F(ProfitList, APartnersNameIsLookedUpAndANameOfNobodyStopsTheRun)
{
    const int cola = Product("可乐", "A01", 2);
    const int a = Partner("张记便利店", "a");
    const int b = Partner("李记超市", "b");
    Sell(a, {{cola, 3, 1}});
    Sell(b, {{cola, 5, 1}});
    Open();
    Query();
    ASSERT_EQ(Column(1).size(), 2u);

    Type(D::IDC_NAME, u"无此单位");
    recorder->Clear();
    Query();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r", "rec.r"})) << "the two name checks";
    EXPECT_TRUE(Column(1).empty());
    EXPECT_EQ(Utf8(Cell(0, 1)), "合计");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    for (int id : {D::IDC_PRINT, D::IDC_PREVIEW, D::IDC_EXPORT})
        EXPECT_TRUE(Enabled(id)) << id << ": a stopped run keeps them as they were";

    Type(D::IDC_NAME, u"李记超市");
    recorder->Clear();
    Query();
    const std::vector<Json::Value> lookups = Requests("rec.r");
    ASSERT_EQ(lookups.size(), 3u);
    EXPECT_EQ(lookups[2]["tbl"].asString(), "companies");
    EXPECT_FALSE(lookups[2].isMember("id")) << "typed: the name alone";
    EXPECT_EQ(Request("rpt.profit.company.stat")["company_id"].asInt(), b);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"李记超市"}));

    PickPartner(u"张记便利店", a);
    recorder->Clear();
    Query();
    EXPECT_EQ(Requests("rec.r").back()["id"].asInt(), a);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"张记便利店"}));
    EXPECT_EQ(Utf8(ItemText(D::IDC_NAME)), "张记便利店");

    // The placeholder stands for all.
    Write(D::IDC_NAME, u"全部往来单位");
    recorder->Clear();
    Query();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.profit.company.stat"}));
    EXPECT_EQ(Column(1).size(), 2u);
}

// Profits of 10.90 and 10.10 count as equal and keep the reply's order; the chart shows at most
// the top N; the chart by product ignores the name box.
TEST_F(ProfitList, TheChartShowsTheLargestProfitsInTheirOrder)
{
    const int cola = Product("可乐", "A01", 1);
    const int a = Partner("张记便利店", "a");
    const int b = Partner("李记超市", "b");
    const int c = Partner("王家小卖部", "c");
    Sell(a, {{cola, 11.10, 1}}); // 10.10
    Sell(b, {{cola, 11.90, 1}}); // 10.90
    Sell(c, {{cola, 31, 1}});    // 30
    Open();
    Query();
    Click(D::IDC_CHART_MODE);
    Settle();
    EXPECT_TRUE(Shown(D::IDC_CHART));
    EXPECT_FALSE(Shown(D::IDC_GRID));
    EXPECT_TRUE(Shown(D::IDC_BAR));
    EXPECT_TRUE(Shown(D::IDC_TOP));
    EXPECT_FALSE(Enabled(D::IDC_LEVEL));
    EXPECT_FALSE(Enabled(D::IDC_CHART_MODE));
    EXPECT_TRUE(Enabled(D::IDC_LIST_MODE));
    for (int id : {D::IDC_PRINT, D::IDC_PREVIEW, D::IDC_EXPORT})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Utf8(ItemText(D::IDC_MODE_LABEL)), "图形模式");

    const ChartData chart = dlg->m_frame.m_chart.GetChartData();
    ASSERT_EQ(chart.size(), 3u);
    EXPECT_EQ(Utf8(chart[0].label), "王家小卖部");
    EXPECT_EQ(Utf8(chart[1].label), "张记便利店");
    EXPECT_EQ(Utf8(chart[2].label), "李记超市");
    EXPECT_DOUBLE_EQ(chart[1].value, 10.10);
    EXPECT_DOUBLE_EQ(chart[2].value, 10.90);
    EXPECT_EQ(dlg->m_frame.m_chart.GetChartType(), CHART_TYPE_BAR_2D);
    EXPECT_EQ(Utf8(dlg->m_frame.m_chart.GetTitleText()), "客户利润统计图");
    EXPECT_EQ(Utf8(dlg->m_frame.m_chart.GetAxisTitle(CHART_AXIS_X)), "客户");

    Click(D::IDC_PIE);
    Settle();
    EXPECT_EQ(dlg->m_frame.m_chart.GetChartType(), CHART_TYPE_PIE_2D);

    // Top 2 through the top-N list (any text it writes counts).
    Click(D::IDC_TOP_DROP);
    ASSERT_NE(dlg->m_frame.m_pList, nullptr);
    dlg->m_frame.m_pList->ApplyChoice(u"2", CTime(), CTime());
    Settle();
    EXPECT_EQ(dlg->m_frame.m_nTopCount, 2);
    EXPECT_EQ(dlg->m_frame.m_chart.GetChartData().size(), 2u);

    // By product: the chart of all products, whatever the name box says.
    ChooseView(u"按货品");
    Write(D::IDC_NAME, u"无此货品");
    recorder->Clear();
    Click(D::IDC_BAR);
    Settle();
    EXPECT_FALSE(Request("rpt.profit.product.stat").isMember("product_id"));

    Click(D::IDC_LIST_MODE);
    Settle();
    EXPECT_TRUE(Shown(D::IDC_GRID));
    EXPECT_FALSE(Shown(D::IDC_CHART));
    EXPECT_TRUE(Enabled(D::IDC_LEVEL));
    EXPECT_EQ(Utf8(ItemText(D::IDC_MODE_LABEL)), "列表模式");
    for (int id : {D::IDC_PRINT, D::IDC_PREVIEW, D::IDC_EXPORT})
        EXPECT_TRUE(Enabled(id)) << id << ": leaving chart mode enables the output whatever the run gave";
}

TEST_F(ProfitList, WithoutTheCostRightCostProfitAndRateShowStars)
{
    const int cola = Product("可乐", "A01", 2);
    const int a = Partner("张记便利店", "a");
    Sell(a, {{cola, 1, 3}});
    OnlyRights({u"0900", u"0901", u"0902", u"0903"});
    Open();
    Query();
    EXPECT_EQ(Column(2), (std::vector<std::string>{"3.00"}));
    for (long col : {3, 4, 5}) {
        EXPECT_EQ(Utf8(Cell(col, 2)), "***") << col;
        EXPECT_NE(TextColour(col, 2), kRed) << col;
    }
    EXPECT_EQ(Utf8(Cell(3, 1)), "***");
    EXPECT_EQ(Utf8(Cell(4, 1)), "***");
    EXPECT_EQ(Utf8(Cell(2, 1)), "3.00");
}

TEST_F(ProfitList, ButtonsFollowTheRights)
{
    OnlyRights({u"0900"});
    Open();
    EXPECT_FALSE(Shown(D::IDC_LEVEL));
    EXPECT_EQ(Placed(D::IDC_LEVEL).Width(), 0);
    EXPECT_FALSE(Shown(D::IDC_EXPORT));
    EXPECT_FALSE(Shown(D::IDC_PRINT));
    EXPECT_FALSE(Shown(D::IDC_PREVIEW));

    dlg->DestroyWindow();
    OnlyRights({u"0900", u"0903"});
    Open();
    EXPECT_TRUE(Shown(D::IDC_PRINT));
    EXPECT_FALSE(Shown(D::IDC_EXPORT));
    EXPECT_EQ(Placed(D::IDC_PRINT).left, 10) << "in the export's place";
}

// Down on the last row goes round to row 1 and Up on row 1 to the last; Escape and a stray Enter
// are swallowed, Enter on 统计 runs it.
TEST_F(ProfitList, TheArrowsGoRoundTheGridAndEnterRunsTheFocusedButton)
{
    const int cola = Product("可乐", "A01", 2);
    Sell(Partner("张记便利店", "a"), {{cola, 3, 1}});
    Open();
    Query();
    const long last = SSGetMaxRows(grid);
    ::SetFocus(grid);
    SSSetActiveCell(grid, 1, last);
    EXPECT_TRUE(KeyDown(VK_DOWN));
    EXPECT_EQ(Active().second, 1);
    EXPECT_TRUE(KeyDown(VK_UP));
    EXPECT_EQ(Active().second, last);
    EXPECT_TRUE(KeyDown(VK_ESCAPE));
    EXPECT_TRUE(::IsWindow(dlg->GetSafeHwnd()));

    recorder->Clear();
    dlg->GetDlgItem(D::IDC_QUERY)->SetFocus();
    EXPECT_TRUE(KeyDown(VK_RETURN));
    Settle();
    EXPECT_EQ(CountSent("rpt.profit.company.stat"), 1);
    recorder->Clear();
    dlg->GetDlgItem(D::IDC_EXPORT)->SetFocus();
    EXPECT_TRUE(KeyDown(VK_RETURN));
    Settle();
    EXPECT_TRUE(Sent().empty()) << "Enter on 导出 does nothing";
}

// Message 2326: by partner, the handed period, the category emptied and 统计; the period box keeps
// its text.
TEST_F(ProfitList, OpenedWithAPeriodRunsItAndKeepsThePeriodText)
{
    Open();
    ChooseView(u"按货品");
    Write(D::IDC_CATEGORY, u"饮料");
    Write(D::IDC_PERIOD, u"本年");
    recorder->Clear();
    dlg->m_strOpenStart = u"2024-02-01 00:00";
    dlg->m_strOpenEnd = u"2024-02-29 23:59";
    dlg->SendMessage(D::WM_OPEN_PERIOD, 1, static_cast<LPARAM>(-1));
    Settle();
    EXPECT_EQ(Utf8(ItemText(D::IDC_VIEW)), "按往来单位");
    EXPECT_EQ(Utf8(ItemText(D::IDC_CATEGORY)), "");
    EXPECT_EQ(Utf8(ItemText(D::IDC_PERIOD)), "本年");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.profit.company.stat"}));
    const Json::Value sent = Request("rpt.profit.company.stat");
    EXPECT_EQ(sent["from_on"].asString(), "2024-02-01");
    EXPECT_EQ(sent["to_on"].asString(), "2024-02-29");
    EXPECT_EQ(Utf8(Cell(1, 0)), "往来单位名称");

    // Any other wParam is not a hand-over.
    recorder->Clear();
    dlg->SendMessage(D::WM_OPEN_PERIOD, 0, static_cast<LPARAM>(-1));
    Settle();
    EXPECT_TRUE(Sent().empty());
}

// The main window's hand-over: the right first, then the open page (opened when it is not) gets the
// period and runs it.
TEST_F(ProfitList, TheMainWindowHandsItsPeriodToTheOpenPage)
{
    ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    struct Close {
        CMVMainDlg& main;
        ~Close() { CloseMainWindow(main); }
    } close{h.Main()};
    const int cola = Product("可乐", "A01", 2);
    Sell(Partner("张记便利店", "a"), {{cola, 3, 1}});

    OnlyRights({u"1600"});
    h.Main().OpenProfitReport(u"2020-01-01 00:00", u"2099-12-31 23:59");
    const std::vector<ShownBox> refused = ClientHarness::TakeBoxes();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(Utf8(refused[0].text), "您没有相应的权限！");
    EXPECT_EQ(h.Main().m_tabCtrl.FindPage(u"利润统计报告"), nullptr);

    OnlyRights({u"0900"});
    h.Main().OpenProfitReport(u"2020-01-01 00:00", u"2099-12-31 23:59");
    Settle();
    auto* page = dynamic_cast<CProfitListDlg*>(h.Main().m_tabCtrl.FindPage(u"利润统计报告"));
    ASSERT_NE(page, nullptr) << "opened when it was not";
    EXPECT_EQ(Utf8(CUtils::GetCellText(page->Grid(), 1, 2)), "张记便利店");
    EXPECT_EQ(Utf8(CUtils::GetCellText(page->Grid(), 2, 1)), "3.00");

    // Open already: the same page runs the new period.
    h.Main().OpenProfitReport(u"2020-01-01 00:00", u"2020-01-31 23:59");
    Settle();
    EXPECT_EQ(h.Main().m_tabCtrl.FindPage(u"利润统计报告"), page);
    EXPECT_EQ(Utf8(CUtils::GetCellText(page->Grid(), 1, 2)), "");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

} // namespace
} // namespace oxa::test
