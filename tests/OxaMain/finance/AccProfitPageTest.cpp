// The business performance report against a real data service: the opening that
// asks nothing, an empty period, a period's revenue and cost (the profit
// report's own totals) beside its items with the net profit, an item named
// 销售收入, the way from the cost-of-sales row to the profit report (a main window
// that records it, the right refused), an item's entries and the way back, the
// refused rows, the dates' bounds that wait for 统计, the rights and a short page.
#include "AccProfitRig.h"
#include "WindowShots.h"

#include "framework/DateListDlg.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using AccProfitPage = AccProfitRig;
using namespace accprofit;

TEST_F(AccProfitPage, OpensAsTheDispatcherMakesItAndAsksNothing)
{
    Open();
    EXPECT_TRUE(Sent().empty()) << "the figures wait for 统计";
    EXPECT_EQ(Utf8(ItemText(D::IDC_TITLE)), "经营业绩报告");
    EXPECT_EQ(Utf8(ItemText(D::IDC_PERIOD)), "本月");
    EXPECT_EQ(Utf8(ItemText(D::IDC_BACK)), "返回(&R)");
    EXPECT_FALSE(Visible(D::IDC_BACK));
    for (int id : {D::IDC_EXPORT, D::IDC_PRINT, D::IDC_PREVIEW})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Utf8(CellText(0, 1)), "合计");
    // Grid row 1 is the total row and the numbering starts below it, so the line numbered 1 is
    // grid row 2. The loops over the rows in these tests start at 2 for this reason.
    EXPECT_EQ(Utf8(CellText(0, 2)), "1");
    EXPECT_EQ(Utf8(CellText(D::kColGroup, 0)), "分类");
    EXPECT_EQ(Utf8(CellText(D::kColItem, 0)), "项目名称");
    EXPECT_EQ(Utf8(CellText(D::kColAction, 0)), "操作");
    EXPECT_EQ(SSGetMaxCols(grid), 10);
    // These columns exist in the grid but have no width, so the operator does not see them.
    for (long col : {D::kColBalance, D::kColCategory, D::kColKey})
        EXPECT_EQ(SSGetColWidthInPixels(grid, col), 0) << col;
    EXPECT_GE(SSGetMaxRows(grid), 16);
    // The exact places hold for the 1000 by 620 page that Open makes by default.
    EXPECT_EQ(Placed(D::IDC_QUERY), CRect(930, 3, 990, 27));
    EXPECT_EQ(Placed(D::IDC_END_DATE), CRect(835, 3, 920, 27));
    EXPECT_EQ(Placed(D::IDC_PERIOD).right, Placed(D::IDC_PERIOD_DROP).left);
    EXPECT_EQ(Placed(D::IDC_EXPORT).left, 10);
    EXPECT_EQ(Placed(D::IDC_GRID).top, 80);
}

TEST_F(AccProfitPage, AnEmptyPeriodShowsTheGroupsWithZerosAndNoOutput)
{
    // The March entry is there so that the zeros below come from the chosen period and not from an
    // empty store.
    Entry(NewItem(u"房租收入", 1), u"100");
    Open();
    Query(CTime(2005, 1, 1, 0, 0, 0), CTime(2005, 1, 31, 0, 0, 0));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.fund.stat"}));
    EXPECT_EQ(SentRequest("rpt.fund.stat")["from_on"].asString(), "2005-01-01");
    EXPECT_EQ(SummaryRows(), (std::vector<std::string>{"销售收入/", "销售成本/", "经营费用/", "净利润/"}));
    EXPECT_EQ(Amount(D::kColIn, 1), 0);
    EXPECT_EQ(Amount(D::kColOut, 1), 0);
    // Amount reads an empty cell as 0 as well, so the text is checked apart to show that a zero
    // was really written.
    EXPECT_FALSE(CellText(D::kColIn, 1).IsEmpty());
    EXPECT_EQ(Amount(D::kColIn, GroupRow(kNetProfit)), 0);
    EXPECT_FALSE(CellText(D::kColIn, GroupRow(kNetProfit)).IsEmpty());
    // Rows 2 to 5 are the four group rows. The cost-of-sales row has no button here either, since
    // the period has no cost.
    for (long row = 2; row <= 5; ++row)
        EXPECT_FALSE(IsButton(D::kColAction, row)) << row;
    for (int id : {D::IDC_EXPORT, D::IDC_PRINT, D::IDC_PREVIEW})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Active().second, 1) << "no row remembered";
}

TEST_F(AccProfitPage, APeriodsRevenueAndCostAreTheProfitReportsBesideItsItems)
{
    const int rent = NewItem(u"房租收入", 1);
    const int power = NewItem(u"水电费", 2);
    Entry(rent, u"300.25");
    Entry(power, u"80.5");
    Entry(power, u"19.5");
    Sell(3);
    Sell(2);
    Open();
    Query();
    const auto [revenue, cost] = ProfitReportTotals();
    // Both totals must be above zero, or the comparisons below would hold for a page that left the
    // sales out.
    ASSERT_GT(revenue, 0);
    ASSERT_GT(cost, 0);

    // The revenue gets an item row of its own under the income group, after the shop's items. The
    // cost gets none: its amount stands on the group row itself.
    EXPECT_EQ(SummaryRows(), (std::vector<std::string>{"销售收入/", "/房租收入", "/销售收入", "销售成本/", "经营费用/",
                                                       "/水电费", "净利润/"}));
    // 销售收入 is both a group caption and an item here. RowOf searches the item column and GroupRow
    // the caption column, so the two calls find different rows.
    const long revenueRow = RowOf(kSalesRevenue);
    EXPECT_NEAR(Amount(D::kColIn, revenueRow), revenue, 0.005);
    EXPECT_EQ(Amount(D::kColOut, revenueRow), 0);
    const long costRow = GroupRow(kCostOfSales);
    EXPECT_NEAR(Amount(D::kColOut, costRow), cost, 0.005);
    EXPECT_TRUE(IsButton(D::kColAction, costRow));
    EXPECT_NEAR(Amount(D::kColIn, RowOf(u"房租收入")), 300.25, 0.005);
    // The two entries of the item, 80.5 and 19.5, are added up on one row.
    EXPECT_NEAR(Amount(D::kColOut, RowOf(u"水电费")), 100, 0.005);
    for (const char16_t* item : {u"房租收入", u"水电费", kSalesRevenue})
        EXPECT_TRUE(IsButton(D::kColAction, RowOf(item))) << Utf8(item);
    // The cost-of-sales group is left out of this list because it does carry a button when there
    // is a cost.
    for (const char16_t* group : {kSalesRevenue, kOperatingExpenses, kNetProfit})
        EXPECT_FALSE(IsButton(D::kColAction, GroupRow(group))) << Utf8(group);

    // The totals and the net profit: revenue and income less cost and expenses.
    const double profit = revenue + 300.25 - cost - 100;
    EXPECT_NEAR(Amount(D::kColIn, GroupRow(kNetProfit)), profit, 0.005);
    EXPECT_NEAR(Amount(D::kColIn, 1), revenue + 300.25, 0.005);
    EXPECT_NEAR(Amount(D::kColOut, 1), cost + 100, 0.005);
    EXPECT_NEAR(Amount(D::kColIn, GroupRow(kSalesRevenue)), revenue + 300.25, 0.005);
    EXPECT_NEAR(Amount(D::kColOut, GroupRow(kOperatingExpenses)), 100, 0.005);
    for (int id : {D::IDC_EXPORT, D::IDC_PRINT, D::IDC_PREVIEW})
        EXPECT_TRUE(Enabled(id)) << id;

    // The group rows keep their look beside the highlighted row.
    SSSetActiveCell(grid, 2, RowOf(u"房租收入"));
    // The highlight follows the click message, so the active cell is set first and the message
    // sent after it.
    dlg->SendMessage(SSM_CLICK, D::IDC_GRID, 0);
    COLORREF back = 0, text = 0;
    ASSERT_TRUE(SSGetColor(grid, 2, GroupRow(kOperatingExpenses), &back, &text));
    EXPECT_EQ(back, RGB(240, 240, 240));
    EXPECT_EQ(text, RGB(0, 0, 165));
    ASSERT_TRUE(SSGetColor(grid, 2, RowOf(u"房租收入"), &back, &text));
    EXPECT_EQ(back, RGB(225, 235, 255));
    EXPECT_TRUE(SaveShot(dlg->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("business-performance")));
}

TEST_F(AccProfitPage, AnIncomeItemNamedSalesRevenueCarriesTheRevenue)
{
    // The shop's own 销售收入 item made to count in the profit, with an entry of its own.
    Json::Value sql;
    sql["cmd"] = "exec_sql";
    sql["sql"] = "UPDATE projects SET is_profit = 1 WHERE name = '销售收入'";
    // The update goes straight to the store by SQL. The test stops here if it is refused, because
    // the item would then not count in the profit and the checks below would mean nothing.
    ASSERT_EQ(h.Raw(sql)["rst"].asInt(), 1);
    Json::Value record;
    // The id is not known, so the record is looked up by its name with -1 in the id's place.
    ASSERT_TRUE(Direct([&] { return client.ReadRecord(u"projects", -1, kSalesRevenue, u"id", record); }));
    Entry(JsonInt(JsonMember(record, "id")), u"50", u"代销佣金");
    Sell(3);
    Open();
    Query();
    const double revenue = ProfitReportTotals().first;
    EXPECT_EQ(SummaryRows(), (std::vector<std::string>{"销售收入/", "/销售收入", "销售成本/", "经营费用/", "净利润/"}))
        << "no row of its own for the revenue";
    // With three pieces at 10 as the only sale, the row shows 30 + 50 = 80: the revenue is added
    // to the item that already bears the name.
    EXPECT_NEAR(Amount(D::kColIn, RowOf(kSalesRevenue)), revenue + 50, 0.005);

    // Its entries: the entry and the sales bills behind the revenue.
    recorder->Clear();
    DoubleClick(1, RowOf(kSalesRevenue));
    ASSERT_EQ(dlg->m_nViewMode, 2);
    EXPECT_EQ(SentRequest("rpt.fund.stat.detail")["project_id"].asInt(), JsonInt(JsonMember(record, "id")));
    double sum = 0;
    // The detail rows end at the first one without a date. Row 1 holds the total and is left out
    // of the sum, then compared with the same figure below.
    for (long row = 2; row <= SSGetMaxRows(grid) && !CellText(D::kColDate, row).IsEmpty(); ++row)
        sum += Amount(D::kColAmount, row);
    EXPECT_NEAR(sum, revenue + 50, 0.005);
    EXPECT_NEAR(Amount(D::kColAmount, 1), revenue + 50, 0.005);
}

// The cost-of-sales row opens the profit report for the page's period, also without a cost (then it has no
// 明细); without the profit report's right the operator is told and nothing opens.
TEST_F(AccProfitPage, TheCostOfSalesRowOpensTheProfitReportOfThePeriod)
{
    Open();
    Query();
    const long costRow = GroupRow(kCostOfSales);
    // RowOf gives 0 when it finds nothing, and a found row is at least 2, so this stops the test
    // before it double clicks a wrong row.
    ASSERT_GT(costRow, 1);
    EXPECT_FALSE(IsButton(D::kColAction, costRow)) << "no cost in the period";

    const struct {
        const char* name;
        std::vector<const char16_t*> rights;
        std::vector<std::string> calls;
        bool refused;
    } cases[] = {
        {"granted", {u"2900", u"0900"}, {"page:利润统计报告", "report:2026-03-01..2026-03-31"}, false},
        {"refused", {u"2900"}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownText();
        recorder->Clear();
        {
            ProfitWayMain main;
            // The recording window takes over the fixture window's session id.
            main.SetSid(h.Main().GetSid());
            for (const char16_t* right : c.rights)
                main.m_arrRights.Add(right);
            DoubleClick(2, costRow);
            EXPECT_EQ(main.calls, c.calls);
        }
        // The recording window is gone at the end of the block, so the global pointer is set back
        // to the fixture's window before anything else can use it.
        g_pMainDlg = &h.Main();
        EXPECT_EQ(Utf8(ShownText()), c.refused ? "您没有相应的权限！\n" : "");
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(dlg->m_nViewMode, 1);
        // The double click leaves the group's category behind in both cases, but no item, and the
        // page stays in the summary view.
        EXPECT_EQ(Utf8(dlg->m_strCategory), "支出");
        EXPECT_TRUE(dlg->m_strItem.IsEmpty());
    }
}

TEST_F(AccProfitPage, AnItemsEntriesAndTheWayBack)
{
    const int power = NewItem(u"水电费", 2);
    const int partner = NewPartner(2, "城东供电所");
    Entry(power, u"80.5", u"电费", partner);
    Entry(power, u"19.5", u"水费", 0, u"2026-03-12");
    Entry(NewItem(u"房租收入", 1), u"300");
    Open();
    Query();
    // The button's place in the summary is kept, to measure its move in the detail view and its
    // return after 返回.
    const CRect exportBefore = Placed(D::IDC_EXPORT);
    const long row = RowOf(u"水电费");
    ASSERT_GT(row, 1);
    recorder->Clear();

    PressButton(D::kColAction, row);
    EXPECT_EQ(dlg->m_nViewMode, 2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r", "rpt.fund.stat.detail"}));
    const Json::Value lookup = SentRequest("rec.r");
    EXPECT_EQ(lookup["tbl"].asString(), "projects");
    EXPECT_EQ(lookup["name"].asString(), "水电费");
    EXPECT_EQ(lookup["flds"].asString(), "id");
    // The lookup goes by name alone; an id in the request would mean that the page had it from
    // somewhere else.
    EXPECT_FALSE(lookup.isMember("id"));
    EXPECT_EQ(SentRequest("rpt.fund.stat.detail")["project_id"].asInt(), power);
    EXPECT_EQ(SentRequest("rpt.fund.stat.detail")["from_on"].asString(), Utf8(kFrom));
    EXPECT_EQ(Utf8(ItemText(D::IDC_TITLE)), "经营业绩报告明细");
    EXPECT_TRUE(Visible(D::IDC_BACK));
    // The output buttons move right by 70 while 返回 is shown, and go back when it is hidden.
    EXPECT_EQ(Placed(D::IDC_EXPORT).left - exportBefore.left, 70);
    EXPECT_EQ(Utf8(CellText(D::kColDate, 0)), "业务日期");
    EXPECT_EQ(Utf8(CellText(D::kColCompany, 2)), "城东供电所");
    // The second entry was made with partner 0, so its company cell stays empty.
    EXPECT_TRUE(CellText(D::kColCompany, 3).IsEmpty());
    EXPECT_EQ(Utf8(CellText(D::kColRemark, 3)), "水费");
    EXPECT_EQ(Utf8(CellText(D::kColDetailItem, 2)), "水电费");
    EXPECT_EQ(Utf8(CellText(D::kColDetailCategory, 2)), "支出");
    EXPECT_NEAR(Amount(D::kColAmount, 2), 80.5, 0.005) << "an expense item's entry counts as what it is";
    EXPECT_NEAR(Amount(D::kColAmount, 1), 100, 0.005);
    EXPECT_EQ(Active().first, 0);

    // In the detail a double click only moves the active cell; 统计 reads the same item again.
    recorder->Clear();
    DoubleClick(3, 2);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Active(), std::make_pair(0L, 2L));
    Click(D::IDC_QUERY);
    EXPECT_EQ(SentRequest("rec.r")["name"].asString(), "水电费");

    recorder->Clear();
    Click(D::IDC_BACK);
    // 返回 reads the summary again by itself, without a click on 统计, and the chosen item and
    // category are cleared below.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.fund.stat"}));
    EXPECT_EQ(dlg->m_nViewMode, 1);
    EXPECT_EQ(Utf8(ItemText(D::IDC_TITLE)), "经营业绩报告");
    EXPECT_FALSE(Visible(D::IDC_BACK));
    EXPECT_EQ(Placed(D::IDC_EXPORT), exportBefore);
    EXPECT_TRUE(dlg->m_strItem.IsEmpty());
    EXPECT_TRUE(dlg->m_strCategory.IsEmpty());
    EXPECT_EQ(Utf8(CellText(D::kColGroup, 0)), "分类");
    EXPECT_GT(RowOf(u"水电费"), 1);
}

TEST_F(AccProfitPage, RowsWithoutAnItemShowTheHintAndAskNothing)
{
    Entry(NewItem(u"房租收入", 1), u"100");
    Open();
    Query();
    // The filled rows start at 2, so their number plus 2 is the first empty row. Here there are
    // five, four groups and one item, which gives row 7.
    const long empty = 2 + static_cast<long>(SummaryRows().size());
    // The cost-of-sales row is not in this list, because a double click on it leads to the profit
    // report.
    for (long row : {1L, GroupRow(kSalesRevenue), GroupRow(kOperatingExpenses), GroupRow(kNetProfit), empty}) {
        SCOPED_TRACE(row);
        recorder->Clear();
        DoubleClick(2, row);
        EXPECT_EQ(dlg->m_nViewMode, 1);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(Utf8(dlg->m_frame.m_hint.GetShownText()), "请选择一条有效数据！");
        // The double click was made in column 2, but the active cell ends in column 1 of the same
        // row.
        EXPECT_EQ(Active(), std::make_pair(1L, row));
        // The hint is hidden before the next round, so that each row has to bring up its own.
        dlg->m_frame.HideHint();
    }
}

TEST_F(AccProfitPage, DatesKeepTheirBoundsAndWaitForTheQuery)
{
    Open();
    const struct {
        bool start;
        CTime day;
        const char* startText;
        const char* endText;
    } cases[] = {
        {true, CTime(1995, 6, 1, 0, 0, 0), "1999-12-31", "2026-03-31"},
        {true, CTime(2026, 4, 5, 0, 0, 0), "2026-03-31", "2026-03-31"},
        {false, CTime(2020, 1, 1, 0, 0, 0), "2026-03-31", "2026-03-31"},
    };
    SetPeriod(CTime(2026, 3, 1, 0, 0, 0), CTime(2026, 3, 31, 0, 0, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startText);
        ChangeDate(c.start, c.day);
        EXPECT_EQ(Utf8(dlg->m_frame.StartText()), c.startText);
        EXPECT_EQ(Utf8(dlg->m_frame.EndText()), c.endText);
        EXPECT_EQ(Utf8(ItemText(D::IDC_PERIOD)), "自定义");
    }
    // A period chosen in the list fills the pickers only.
    Click(D::IDC_PERIOD_DROP);
    ASSERT_TRUE(dlg->m_frame.ListShown());
    CTime start, end;
    // The period is worked out from today's date, so the expected start further down is built from
    // today's year as well.
    CDateListDlg::PeriodOfRow(2, reportrig::Today(), start, end);
    dlg->m_frame.m_pList->ApplyChoice(u"本年", start, end);
    Settle();
    EXPECT_EQ(Utf8(ItemText(D::IDC_PERIOD)), "本年");
    EXPECT_TRUE(Sent().empty());
    Click(D::IDC_QUERY);
    // The first five characters of the date are the year and its dash, so in 2026 this gives
    // 2026-01-01.
    EXPECT_EQ(SentRequest("rpt.fund.stat")["from_on"].asString(), Utf8(reportrig::Today().Left(5) + u"01-01"));
}

TEST_F(AccProfitPage, TheRightsPlaceTheOutputButtons)
{
    const struct {
        std::vector<const char16_t*> rights;
        bool exportShown, printShown;
        int printLeft;
    } cases[] = {
        {{u"2900", u"2901", u"2902"}, true, true, 80},
        {{u"2900", u"2901"}, false, true, 10},
        {{u"2900", u"2902"}, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printLeft);
        // The rights are emptied first and then given one by one before the page opens, so nothing
        // is carried over from the case before.
        OnlyRights({});
        for (const char16_t* right : c.rights)
            g_pMainDlg->m_arrRights.Add(right);
        Open();
        EXPECT_EQ(Visible(D::IDC_EXPORT), c.exportShown);
        EXPECT_EQ(Visible(D::IDC_PRINT), c.printShown);
        EXPECT_EQ(Visible(D::IDC_PREVIEW), c.printShown);
        if (c.printShown) {
            EXPECT_EQ(Placed(D::IDC_PRINT).left, c.printLeft);
            EXPECT_EQ(Placed(D::IDC_PREVIEW).left, Placed(D::IDC_PRINT).right);
        }
        // The window is destroyed before its object is released, and the next round opens a new
        // page under other rights.
        dlg->DestroyWindow();
        dlg.reset();
    }
}

TEST_F(AccProfitPage, AShortPageStillHoldsSixteenRows)
{
    Open(1000, 300);
    Query();
    EXPECT_EQ(dlg->m_frame.m_nVisibleRows, 16);
    EXPECT_EQ(SSGetMaxRows(grid), 16);
    // 52 + 23 * 15 = 397, more than the whole page height of 300, so the row minimum wins over the
    // space there is.
    EXPECT_EQ(Placed(D::IDC_GRID).Height(), 52 + 23 * 15) << "the grid reaches below the page";
}

} // namespace
} // namespace oxa::test
