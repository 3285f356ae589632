// The profit report's detail against a real data service: the groups with
// their headers and subtotals, the way there and back, the drill-down from a
// row, from the totals row and where it is refused, a category's products one
// by one, the stars without the cost right, the rows the grid keeps, and a row
// change that takes the row's id with its name.
#include "ProfitRig.h"

#include "../DesignerJob.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using ProfitDetail = ProfitRig;

constexpr COLORREF kGroupText = RGB(0, 0, 165);

class ProfitDetailSales : public ProfitRig {
  protected:
    void SetUp() override
    {
        ProfitRig::SetUp();
        cola = Product("可乐", "A01", 2);
        bread = Product("面包", "B01", 1);
        a = Partner("张记便利店", "a");
        b = Partner("李记超市", "b");
        Sell(a, {{cola, 5, 2}, {bread, 3, 1}}); // 10 - 4, 3 - 1
        Sell(b, {{cola, 4, 1}});                // 4 - 2
    }
    int cola = 0, bread = 0, a = 0, b = 0;
};

// Header, lines and 小计 for each partner, the totals of all on top; the level button turns into
// 返回 and back, which gives the summary of all partners again.
TEST_F(ProfitDetailSales, TheLevelButtonShowsEachPartnersLinesBetweenAHeaderAndASubtotal)
{
    Open();
    Query();
    recorder->Clear();
    Click(D::IDC_LEVEL);
    Settle();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.profit.company.stat.detail"}));
    EXPECT_EQ(Request("rpt.profit.company.stat.detail")["company_id"].asInt(), 0) << "all partners: 0";

    const std::vector<std::string> first = {"往来单位名称：[张记便利店]",
                                            Utf8(reportrig::Today()),
                                            Utf8(reportrig::Today()),
                                            "小计",
                                            "往来单位名称：[李记超市]",
                                            Utf8(reportrig::Today()),
                                            "小计"};
    EXPECT_EQ(Column(1), first);
    EXPECT_EQ(Column(3), (std::vector<std::string>{"", "可乐", "面包", "", "", "可乐", ""}));
    EXPECT_EQ(Column(7), (std::vector<std::string>{"", "10.00", "3.00", "13.00", "", "4.00", "4.00"}));
    EXPECT_EQ(Column(9), (std::vector<std::string>{"", "6.00", "2.00", "8.00", "", "2.00", "2.00"}));
    EXPECT_EQ(Column(10), (std::vector<std::string>{"", "60.00%", "66.67%", "", "", "50.00%", ""}));
    EXPECT_EQ(Utf8(Cell(5, 1)), "4.00");
    EXPECT_EQ(Utf8(Cell(7, 1)), "17.00");
    EXPECT_EQ(Utf8(Cell(8, 1)), "7.00");
    EXPECT_EQ(Utf8(Cell(9, 1)), "10.00");
    EXPECT_EQ(Utf8(Cell(1, 0)), "日期");
    EXPECT_EQ(Utf8(Cell(3, 0)), "品名规格");
    EXPECT_EQ(BackColour(1, 2), RGB(255, 255, 255));
    EXPECT_EQ(TextColour(5, 2), kGroupText) << "the header row's look over every column";
    EXPECT_EQ(BackColour(5, 5), RGB(240, 240, 240));
    EXPECT_EQ(TextColour(1, 5), kGroupText);
    EXPECT_NE(TextColour(3, 3), kGroupText) << "a line keeps the standard look";

    EXPECT_FALSE(Shown(D::IDC_LEVEL));
    EXPECT_EQ(Utf8(ItemText(D::IDC_LEVEL)), "汇总帐(&V)");
    EXPECT_TRUE(Shown(D::IDC_BACK));
    EXPECT_EQ(Placed(D::IDC_BACK), Placed(D::IDC_LEVEL));
    EXPECT_FALSE(Shown(D::IDC_CHART_MODE));
    EXPECT_FALSE(Shown(D::IDC_LIST_MODE));
    EXPECT_FALSE(Shown(D::IDC_MODE_LABEL));
    EXPECT_EQ(Utf8(ItemText(D::IDC_NAME)), "全部往来单位");

    recorder->Clear();
    Click(D::IDC_BACK);
    Settle();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.profit.company.stat"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"张记便利店", "李记超市"}));
    EXPECT_TRUE(Shown(D::IDC_LEVEL));
    EXPECT_EQ(Utf8(ItemText(D::IDC_LEVEL)), "明细账(&V)");
    EXPECT_FALSE(Shown(D::IDC_BACK));
    EXPECT_TRUE(Shown(D::IDC_MODE_LABEL));
    EXPECT_TRUE(Shown(D::IDC_CHART_MODE));
}

// A double click on a partner's row gives that partner's detail, looked up by the row's id; on the
// totals row or an empty row the detail of all.
TEST_F(ProfitDetailSales, ADoubleClickDrillsIntoTheRowOrIntoAllFromTheTotals)
{
    Open();
    Query();
    recorder->Clear();
    DoubleClickRow(3);
    EXPECT_EQ(Requests("rec.r").back()["id"].asInt(), b);
    EXPECT_EQ(Request("rpt.profit.company.stat.detail")["company_id"].asInt(), b);
    EXPECT_EQ(Column(1).front(), "往来单位名称：[李记超市]");
    EXPECT_EQ(Column(1).size(), 3u);
    EXPECT_EQ(Utf8(ItemText(D::IDC_NAME)), "李记超市");

    recorder->Clear();
    DoubleClickRow(2);
    EXPECT_TRUE(Sent().empty()) << "at the detail level a double click does nothing";

    Click(D::IDC_BACK);
    Settle();
    for (long row : {1L, 10L}) {
        SCOPED_TRACE(row);
        recorder->Clear();
        DoubleClickRow(row);
        EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.profit.company.stat.detail"}));
        EXPECT_EQ(Column(1).size(), 7u);
        Click(D::IDC_BACK);
        Settle();
    }

    // Without the detail right the double click does nothing.
    OnlyRights({u"0900"});
    recorder->Clear();
    DoubleClickRow(2);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(dlg->m_nLevel, profit::kSummaryLevel);
}

// The fault mended: a row picked after a drill-down and the way back brings its own partner, not
// the one drilled into before; so does the detail's print.
TEST_F(ProfitDetailSales, AChosenRowBringsItsOwnPartnerNeverAnEarlierOne)
{
    Open();
    Query();
    DoubleClickRow(2); // 张记便利店
    Click(D::IDC_BACK);
    Settle();

    ClickRow(3); // 李记超市
    recorder->Clear();
    Click(D::IDC_LEVEL);
    Settle();
    const std::vector<Json::Value> lookups = Requests("rec.r");
    ASSERT_FALSE(lookups.empty());
    EXPECT_EQ(lookups.back()["id"].asInt(), b);
    EXPECT_EQ(lookups.back()["tbl"].asString(), "companies");
    EXPECT_EQ(Request("rpt.profit.company.stat.detail")["company_id"].asInt(), b);
    EXPECT_EQ(Column(1).front(), "往来单位名称：[李记超市]");

    // The detail's print of the partner in the box.
    const DesignerJob job = RunDesigner(u"客户利润明细打印", [&] { Click(D::IDC_PRINT); });
    ASSERT_TRUE(job.seen);
    EXPECT_EQ(job.entries, 1);
    const auto company = job.vars.find(u"1|CompanyName");
    ASSERT_NE(company, job.vars.end());
    EXPECT_EQ(Utf8(company->second), "李记超市|varchar");

    // A row change at the detail level keeps the name.
    ClickRow(2);
    EXPECT_EQ(Utf8(ItemText(D::IDC_NAME)), "李记超市");
}

TEST_F(ProfitDetailSales, TheArrowsChangeTheRowAsAClickDoes)
{
    Open();
    Query();
    ::SetFocus(grid);
    SSSetActiveCell(grid, 1, 2);
    EXPECT_TRUE(KeyDown(VK_DOWN));
    EXPECT_EQ(Active(), (std::pair<long, long>{0, 3})) << "column 0 of the row";
    recorder->Clear();
    Click(D::IDC_LEVEL);
    Settle();
    EXPECT_EQ(Request("rpt.profit.company.stat.detail")["company_id"].asInt(), b);
}

TEST_F(ProfitDetailSales, WithoutTheCostRightEveryCostProfitAndRateIsStars)
{
    OnlyRights({u"0900", u"0901"});
    Open();
    Query();
    Click(D::IDC_LEVEL);
    Settle();
    EXPECT_EQ(Column(8), (std::vector<std::string>{"", "***", "***", "***", "", "***", "***"}));
    EXPECT_EQ(Column(9), (std::vector<std::string>{"", "***", "***", "***", "", "***", "***"}));
    EXPECT_EQ(Column(10), (std::vector<std::string>{"", "***", "***", "", "", "***", ""}));
    EXPECT_EQ(Column(7), (std::vector<std::string>{"", "10.00", "3.00", "13.00", "", "4.00", "4.00"}));
    EXPECT_EQ(Column(5), (std::vector<std::string>{"", "2.00", "1.00", "3.00", "", "1.00", "1.00"}));
    EXPECT_EQ(Utf8(Cell(8, 1)), "***");
    EXPECT_EQ(Utf8(Cell(7, 1)), "17.00");
}

// By product with a category and no name: one request per product of the category in the order
// their ids came; the headers name the code with the option on.
TEST_F(ProfitDetail, ACategorysDetailAsksForItsProductsOneByOne)
{
    const int drinks = Category("饮料");
    const int snacks = Category("零食");
    const int cola = Product("可乐", "A01", 2, drinks);
    const int juice = Product("果汁", "", 3, drinks);
    const int bread = Product("面包", "B01", 1);
    const int a = Partner("张记便利店", "a");
    Sell(a, {{cola, 5, 1}, {juice, 6, 1}, {bread, 2, 1}});
    h.Main().m_nIsProdCode = 1;
    Open();
    ChooseView(u"按货品");
    Write(D::IDC_CATEGORY, u"饮料");
    Query();
    recorder->Clear();
    Click(D::IDC_LEVEL);
    Settle();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r", "sele_sql", "rpt.profit.product.stat.detail",
                                                "rpt.profit.product.stat.detail"}));
    const std::vector<Json::Value> details = Requests("rpt.profit.product.stat.detail");
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0]["product_id"].asInt(), cola);
    EXPECT_EQ(details[1]["product_id"].asInt(), juice);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"货品代码：[A01]   品名规格：[可乐]", Utf8(reportrig::Today()),
                                                   "小计", "品名规格：[果汁]", Utf8(reportrig::Today()), "小计"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"", "张记便利店", "", "", "张记便利店", ""}));
    EXPECT_EQ(Utf8(Cell(6, 1)), "11.00");
    EXPECT_EQ(Utf8(Cell(11, 3)), "A01") << "the code kept in a hidden column";
    EXPECT_EQ(Utf8(Cell(2, 0)), "往来单位名称");

    // A category without products gives no rows.
    Write(D::IDC_CATEGORY, u"零食");
    recorder->Clear();
    Query();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r", "sele_sql"}));
    EXPECT_TRUE(Column(1).empty());
    for (int id : {D::IDC_PRINT, D::IDC_PREVIEW, D::IDC_EXPORT})
        EXPECT_FALSE(Enabled(id)) << id;
    (void)snacks;
}

// A detail of n lines first gets room for 3n + 1 rows; the grid keeps the rows it used and one
// more, never fewer than it shows.
TEST_F(ProfitDetail, TheGridKeepsTheRowsTheDetailUsed)
{
    const int cola = Product("可乐", "A01", 1);
    const int a = Partner("张记便利店", "a");
    std::vector<Sold> lines;
    for (int i = 0; i < 30; ++i)
        lines.push_back({cola, 2, 1});
    Sell(a, lines);
    Open();
    Query();
    Click(D::IDC_LEVEL);
    Settle();
    EXPECT_EQ(SSGetMaxRows(grid), std::max<long>(dlg->m_frame.m_nVisibleRows, 2 + 32)) << "30 lines, header, 小计";
    EXPECT_EQ(Utf8(Cell(1, 33)), "小计");
    EXPECT_EQ(Utf8(Cell(0, 34)), "33");
    EXPECT_EQ(Utf8(Cell(7, 1)), "60.00");
    EXPECT_EQ(Utf8(Cell(5, 1)), "30.00");

    Click(D::IDC_BACK);
    Settle();
    EXPECT_EQ(SSGetMaxRows(grid), dlg->m_frame.m_nVisibleRows);
    EXPECT_EQ(Utf8(Cell(1, 5)), "") << "the detail's rows are gone";
}

// A view pick at the detail level keeps the detail and runs that of the new view.
TEST_F(ProfitDetailSales, AViewPickAtTheDetailLevelRunsTheNewViewsDetail)
{
    Open();
    Query();
    Click(D::IDC_LEVEL);
    Settle();
    recorder->Clear();
    ChooseView(u"按货品");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.profit.product.stat.detail"}));
    EXPECT_FALSE(Request("rpt.profit.product.stat.detail").isMember("product_id"));
    EXPECT_EQ(Column(1).front(), "品名规格：[可乐]");
    EXPECT_EQ(dlg->m_nLevel, profit::kDetailLevel);
    EXPECT_FALSE(Shown(D::IDC_CHART_MODE));
}

} // namespace
} // namespace oxa::test
