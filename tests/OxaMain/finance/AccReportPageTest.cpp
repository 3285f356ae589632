// The fund statistics report against a real data service: the opening as the
// dispatcher makes the page, every item's totals against its own records, an
// empty period, the kind choice with the mode buttons, the chart with equal
// totals and the top N, the drill-down with the way back to the drilled row,
// the refused drill-downs, the item picker's choice, a kind change in the
// detail, and the rights.
#include "AccReportRig.h"

#include "framework/ProjectTypeSelDlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace oxa::test {
namespace {

using AccReportPage = AccReportRig;

// Turns a money cell into a number. The symbols are stripped from a copy because the helper
// changes its argument; a text without digits, such as an empty cell, gives 0 and so adds nothing
// to a sum.
double Number(const CString& text)
{
    CString plain = text;
    CUtils::StripMoneySymbols(plain);
    return wcstod(plain.GetString(), nullptr);
}

// Fixes the state the other tests start from: all kinds, all items, the current month up to today,
// list view without mode or back buttons.
TEST_F(AccReportPage, OpensAsTheDispatcherMakesItAndAsksForTheTotals)
{
    Open();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.inout.stat"})) << "no item: no lookup";
    const Json::Value sent = SentRequest("rpt.inout.stat");
    // The boxes' 全部 and 全部项目 go to the service as -1, not as texts or missing fields.
    EXPECT_EQ(sent["tye"].asInt(), -1);
    EXPECT_EQ(sent["project_id"].asInt(), -1);
    EXPECT_EQ(sent["from_on"].asString(), Utf8(reportrig::Today().Left(8) + u"01"));
    EXPECT_EQ(sent["to_on"].asString(), Utf8(reportrig::Today()));

    EXPECT_EQ(Utf8(ItemText(D::IDC_TITLE)), "资金统计报告");
    EXPECT_EQ(Utf8(ItemText(D::IDC_KIND)), "全部");
    EXPECT_EQ(Utf8(ItemText(D::IDC_ITEM)), "全部项目");
    EXPECT_EQ(Utf8(ItemText(D::IDC_PERIOD)), "本月");
    EXPECT_EQ(Utf8(ItemText(D::IDC_TOP)), "5");
    EXPECT_FALSE(Shown(D::IDC_CHART_MODE)) << "all kinds: no chart";
    EXPECT_FALSE(Shown(D::IDC_LIST_MODE));
    EXPECT_FALSE(Shown(D::IDC_BACK));
    EXPECT_EQ(Utf8(Cell(0, 1)), "合计");
    EXPECT_EQ(Utf8(Cell(D::kColItem, 0)), "收支项目");
    EXPECT_EQ(Utf8(Cell(D::kColAction, 0)), "操作");
    EXPECT_EQ(SSGetMaxCols(grid), 10);
    // A width of 0 hides the column but keeps its cells, which is why the tests can still read the
    // balance and the item id from the grid.
    EXPECT_EQ(SSGetColWidthInPixels(grid, D::kColBalance), 0) << "结余 is not shown";
    EXPECT_EQ(SSGetColWidthInPixels(grid, D::kColItemId), 0);
    // The grid has spare rows below its data, so a loop over it must stop at the first row without
    // an id and not rely on the row count.
    EXPECT_GE(SSGetMaxRows(grid), 16);
    EXPECT_EQ(Placed(D::IDC_QUERY), CRect(930, 3, 990, 27));
    EXPECT_EQ(Placed(D::IDC_KIND).right, Placed(D::IDC_KIND_DROP).left);
    EXPECT_EQ(Placed(D::IDC_ITEM).Width(), 200);
}

// Compares three views of the same entries: each item's line, the totals row and the sum of the
// item's detail records. Income is 1500.75 + 80 and expense 200.13 + 99.87, which leaves a balance
// of 1280.75.
TEST_F(AccReportPage, EveryItemsTotalsEqualItsOwnRecords)
{
    const int rent = NewItem(u"房租收入", 1);
    const int interest = NewItem(u"利息", 1);
    const int power = NewItem(u"水电费", 2);
    Entry(rent, u"1200.5", u"三月房租");
    Entry(rent, u"300.25");
    Entry(interest, u"80");
    Entry(power, u"200.13");
    Entry(power, u"99.87");
    Open();

    struct Totals {
        double in = 0, out = 0;
    };
    std::map<std::string, Totals> totals;
    // An empty id ends the data, whereas an id without an item name only skips the row. Testing
    // the name here instead would end the loop too early at such a row.
    for (long row = 2; row <= SSGetMaxRows(grid) && !Cell(D::kColItemId, row).IsEmpty(); ++row) {
        if (Cell(D::kColItem, row).IsEmpty())
            continue;
        totals[Utf8(Cell(D::kColItem, row))] = {Number(Cell(D::kColIn, row)), Number(Cell(D::kColOut, row))};
        SS_CELLTYPE type;
        ASSERT_TRUE(SSGetCellType(grid, D::kColAction, row, &type));
        EXPECT_EQ(type.kind, SSCellKind::Button) << "明细 on every item's row";
    }
    // The presence of a name is checked before it is read, since operator[] on the map would
    // quietly add a zero entry for a missing one.
    ASSERT_EQ(totals.count("房租收入"), 1u);
    ASSERT_EQ(totals.count("水电费"), 1u);
    EXPECT_DOUBLE_EQ(totals["房租收入"].in, 1500.75);
    EXPECT_DOUBLE_EQ(totals["利息"].in, 80);
    // The cells carry two decimals, so half a cent is the tolerance for sums that binary fractions
    // cannot hold exactly.
    EXPECT_NEAR(totals["水电费"].out, 300.0, 0.005);

    // The totals row adds the items; the hidden 结余 runs on to the same balance.
    double in = 0, out = 0;
    for (const auto& [name, t] : totals) {
        in += t.in;
        out += t.out;
    }
    EXPECT_NEAR(Number(Cell(D::kColIn, 1)), in, 0.005);
    EXPECT_NEAR(Number(Cell(D::kColOut, 1)), out, 0.005);
    EXPECT_NEAR(Number(Cell(D::kColBalance, 1)), in - out, 0.005);
    // The data starts in row 2, so with three rows that carry an id the last one is 1 + 3 = 4. The
    // running balance there must equal the one in the totals row.
    const long last = 1 + static_cast<long>(Column(D::kColItemId, D::kColItemId).size());
    EXPECT_EQ(Cell(D::kColBalance, last), Cell(D::kColBalance, 1));
    for (int id : {D::IDC_EXPORT, D::IDC_PRINT, D::IDC_PREVIEW})
        EXPECT_TRUE(Enabled(id)) << id;

    // Each item's records add up to its line.
    for (const auto& [name, t] : totals) {
        SCOPED_TRACE(name);
        const long row = RowOf(platform::Utf8ToWide(name));
        ASSERT_GT(row, 1);
        DoubleClick(1, row);
        ASSERT_EQ(dlg->m_nMode, 2);
        double sum = 0;
        for (long r = 2; r <= SSGetMaxRows(grid) && !Cell(D::kColDate, r).IsEmpty(); ++r)
            sum += Number(Cell(D::kColAmount, r));
        // Each item here has money on one side only, so in + out is simply the side that is
        // filled. An item with both would need the net instead.
        EXPECT_NEAR(sum, t.in + t.out, 0.005);
        EXPECT_NEAR(Number(Cell(D::kColAmount, 1)), t.in + t.out, 0.005) << "the detail's totals row";
        // RowOf in the next round searches the totals grid, so the page has to leave the detail
        // first.
        Click(D::IDC_BACK);
    }
}

TEST_F(AccReportPage, APeriodWithoutRecordsShowsTheTotalsRowAloneAndNoOutput)
{
    // The entry lies in the period the page opens with. Export is therefore enabled at first, and
    // its later disabling must come from the empty period.
    Entry(NewItem(u"房租收入", 1), u"100");
    Open();
    EXPECT_TRUE(Enabled(D::IDC_EXPORT));
    ChangeDate(true, CTime(2005, 1, 1, 0, 0, 0));
    ChangeDate(false, CTime(2005, 1, 31, 0, 0, 0));
    Click(D::IDC_QUERY);
    EXPECT_EQ(Utf8(Cell(0, 1)), "合计");
    for (long col : {D::kColIn, D::kColOut, D::kColBalance})
        EXPECT_EQ(Utf8(Cell(col, 1)), "0.00") << col;
    EXPECT_TRUE(Cell(D::kColItem, 2).IsEmpty());
    EXPECT_EQ(Utf8(Cell(0, 2)), "1") << "the empty rows keep their numbers";
    for (int id : {D::IDC_EXPORT, D::IDC_PRINT, D::IDC_PREVIEW})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Active().second, 1);
}

TEST_F(AccReportPage, APeriodChoiceWaitsForTheQuery)
{
    Entry(NewItem(u"房租收入", 1), u"100");
    Open();
    const std::vector<std::string> before = Column(D::kColItem);
    recorder->Clear();
    Click(D::IDC_PERIOD_DROP);
    ASSERT_TRUE(dlg->m_frame.ListShown());
    CTime start, end;
    // The dates of 本年 are computed as the list's row 2 would give them and then handed over as the
    // user's choice, without clicking into the list.
    CDateListDlg::PeriodOfRow(2, reportrig::Today(), start, end);
    dlg->m_frame.m_pList->ApplyChoice(u"本年", start, end);
    Settle();
    EXPECT_EQ(Utf8(ItemText(D::IDC_PERIOD)), "本年");
    EXPECT_TRUE(Sent().empty()) << "本年 alone asks nothing";
    // Until the query is clicked the grid still shows the old period, although the box already
    // names the new one.
    EXPECT_EQ(Column(D::kColItem), before);
    Click(D::IDC_QUERY);
    EXPECT_EQ(SentRequest("rpt.inout.stat")["from_on"].asString(), Utf8(reportrig::Today().Left(5) + u"01-01"));
}

// Unlike the period, a kind is asked for at once. The mode buttons depend on it too: they show for
// a single kind and go away again with 全部.
TEST_F(AccReportPage, AKindChoiceQueriesAtOnceAndShowsTheModeButtons)
{
    Entry(NewItem(u"房租收入", 1), u"100");
    Entry(NewItem(u"水电费", 2), u"40");
    Open();
    recorder->Clear();
    Click(D::IDC_KIND_DROP);
    ASSERT_TRUE(dlg->m_frame.ListShown());
    EXPECT_EQ(dlg->m_frame.m_pList->m_nKind, 3) << "全部, 收入, 支出";
    // The list was opened only to see which choices it offers; it is closed before the real choice
    // is made.
    dlg->m_frame.HideList();

    ChooseKind(u"收入");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.inout.stat"}));
    EXPECT_EQ(SentRequest("rpt.inout.stat")["tye"].asInt(), 1);
    EXPECT_EQ(Column(D::kColItem), (std::vector<std::string>{"房租收入"}));
    EXPECT_TRUE(Shown(D::IDC_CHART_MODE));
    EXPECT_TRUE(Shown(D::IDC_LIST_MODE));
    EXPECT_FALSE(dlg->m_frame.ListShown()) << "the focus handed back opens no list";

    ChooseKind(u"全部");
    EXPECT_FALSE(Shown(D::IDC_CHART_MODE));
    EXPECT_EQ(Column(D::kColItem).size(), 2u);
}

// With a top 3 of 50, 20, 20 and 10 the chart must drop the 10 and keep both items of 20. Sorting
// that used the amount as a unique key would lose one of them. The expense of 99 would come first
// if the kind were ignored.
TEST_F(AccReportPage, TheChartKeepsEqualTotalsAndFollowsTheTopN)
{
    // Income totals 50, 20, 20, 10 and one expense item.
    const struct {
        const char16_t* name;
        const char16_t* amount;
    } incomes[] = {{u"房租收入", u"20"}, {u"利息", u"50"}, {u"佣金", u"20"}, {u"杂项收入", u"10"}};
    for (const auto& income : incomes)
        Entry(NewItem(income.name, 1), income.amount);
    Entry(NewItem(u"水电费", 2), u"99");
    Open();
    ChooseKind(u"收入");
    // The count is set before the switch to the chart, because the chart drawn by that click is
    // the one examined.
    dlg->m_frame.m_nTopCount = 3;
    Click(D::IDC_CHART_MODE);
    EXPECT_TRUE(dlg->m_frame.m_bChartMode);
    EXPECT_FALSE(::IsWindowVisible(grid));
    ASSERT_TRUE(Shown(D::IDC_CHART));
    ChartDrawn drawn = dlg->m_frame.m_chart.GetDrawn();
    EXPECT_EQ(drawn.chartType, CHART_TYPE_BAR_2D);
    EXPECT_EQ(Utf8(drawn.title), "收入项目统计图");
    EXPECT_EQ(Utf8(drawn.axisTitle), "项目");
    ASSERT_EQ(drawn.entries.size(), 3u);
    EXPECT_EQ(Utf8(drawn.entries[0].label), "利息");
    EXPECT_EQ(Utf8(drawn.entries[1].label), "房租收入") << "equal totals both show, in the reply's order";
    EXPECT_EQ(Utf8(drawn.entries[2].label), "佣金");
    EXPECT_EQ(Utf8(dlg->m_frame.m_chart.GetDataPointLabels(1).valueFormat), "0.00");

    Click(D::IDC_KIND_DROP);
    EXPECT_EQ(dlg->m_frame.m_pList->m_nKind, 4) << "only 收入 and 支出 in chart mode";
    dlg->m_frame.HideList();

    Click(D::IDC_TOP_DROP);
    // The same list window serves periods, kinds and counts through one call; a count has no
    // dates, so empty ones are passed. The chart is drawn anew without a query click.
    dlg->m_frame.m_pList->ApplyChoice(u"10", CTime(), CTime());
    Settle();
    EXPECT_EQ(dlg->m_frame.m_nTopCount, 10);
    EXPECT_EQ(dlg->m_frame.m_chart.GetDrawn().entries.size(), 4u) << "ten asked, four items of the kind";

    Click(D::IDC_PIE);
    drawn = dlg->m_frame.m_chart.GetDrawn();
    EXPECT_EQ(drawn.chartType, CHART_TYPE_PIE_2D);

    ChooseKind(u"支出");
    // The kind changes while the pie is shown, and the chart follows directly: a new title and the
    // single expense item, with the list view still away.
    drawn = dlg->m_frame.m_chart.GetDrawn();
    EXPECT_EQ(Utf8(drawn.title), "支出项目统计图");
    ASSERT_EQ(drawn.entries.size(), 1u);
    EXPECT_DOUBLE_EQ(drawn.entries[0].value, 99);

    Click(D::IDC_LIST_MODE);
    EXPECT_FALSE(dlg->m_frame.m_bChartMode);
    EXPECT_TRUE(::IsWindowVisible(grid));
    EXPECT_FALSE(Shown(D::IDC_CHART));
}

// Follows the whole way down and back: the detail asks by the item's id, the boxes and buttons
// change with the mode, and the return has to restore all of it, including the active row.
TEST_F(AccReportPage, ADrillDownShowsTheItemsRecordsAndBackRestoresTheRow)
{
    const int rent = NewItem(u"房租收入", 1);
    const int power = NewItem(u"水电费", 2);
    Entry(rent, u"1200.5", u"三月房租");
    Entry(power, u"200", u"电费");
    Entry(power, u"35.5", u"水费");
    Open();
    const long row = RowOf(u"水电费");
    ASSERT_GT(row, 1);
    // The place is kept for two comparisons: in the detail export stands 70 further right, and
    // after the return it must be exactly here again.
    const CRect exportBefore = Placed(D::IDC_EXPORT);
    recorder->Clear();

    // The 明细 button of the row.
    SSSetActiveCell(grid, D::kColAction, row);
    // The message names the control and the event but no cell, so the page can tell the row only
    // from the active cell. That cell must be set before the message is sent.
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_GRID, SSN_BUTTONCLICKED), reinterpret_cast<LPARAM>(grid));
    Settle();
    EXPECT_EQ(dlg->m_nMode, 2);
    EXPECT_EQ(Utf8(dlg->m_strPickedItemId), std::to_string(power));
    // The item is looked up first and its records are asked for second; both requests carry the
    // same id.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r", "rpt.inout.stat.detail"}));
    EXPECT_EQ(SentRequest("rec.r")["id"].asInt(), power);
    EXPECT_EQ(SentRequest("rpt.inout.stat.detail")["project_id"].asInt(), power);
    EXPECT_EQ(SentRequest("rpt.inout.stat.detail")["tye"].asInt(), -1) << "the drilled line's kind column is empty";
    EXPECT_EQ(Utf8(ItemText(D::IDC_TITLE)), "资金统计报告明细");
    EXPECT_EQ(Utf8(ItemText(D::IDC_KIND)), "全部") << "the drilled line has no kind: every kind, shown as such";
    EXPECT_EQ(Utf8(ItemText(D::IDC_ITEM)), "水电费");
    EXPECT_TRUE(Shown(D::IDC_BACK));
    EXPECT_FALSE(Shown(D::IDC_CHART_MODE));
    EXPECT_EQ(Placed(D::IDC_EXPORT).left - exportBefore.left, 70);
    EXPECT_EQ(Utf8(Cell(D::kColDate, 0)), "业务日期");
    EXPECT_EQ(Column(D::kColRemark, D::kColDate), (std::vector<std::string>{"电费", "水费"}));
    EXPECT_EQ(Column(D::kColAmount, D::kColDate), (std::vector<std::string>{"200.00", "35.50"}));
    EXPECT_EQ(Utf8(Cell(D::kColAmount, 1)), "235.50");

    Click(D::IDC_BACK);
    EXPECT_EQ(dlg->m_nMode, 1);
    EXPECT_EQ(Utf8(ItemText(D::IDC_TITLE)), "资金统计报告");
    EXPECT_EQ(Utf8(ItemText(D::IDC_KIND)), "全部");
    EXPECT_EQ(Utf8(ItemText(D::IDC_ITEM)), "全部项目");
    EXPECT_FALSE(Shown(D::IDC_BACK));
    EXPECT_EQ(Placed(D::IDC_EXPORT), exportBefore);
    EXPECT_EQ(Active().second, row) << "the drilled row is active again";
    // The page's own note of the active row has to agree with the grid's, not just the highlighted
    // cell.
    EXPECT_EQ(dlg->m_frame.m_nActiveRow, row);
    EXPECT_GE(Column(D::kColItem).size(), 2u) << "all kinds and items again";
}

// The operator's double-click or 明细 leaves the focus in the grid; the detail's load hides the grid for a
// while. The detail opens with both boxes filled: the line's item, and 全部 for a line without a kind (an
// emptied box shows no cue), and no filter's list opened by the focus the grid lost.
TEST_F(AccReportPage, ADrillDownFromTheFocusedGridFillsBothBoxes)
{
    const int rent = NewItem(u"房租收入", 1);
    Entry(rent, u"100", u"房租");
    Entry(NewItem(u"水电费", 2), u"40", u"电费");
    Open();
    for (bool bButton : {false, true}) {
        SCOPED_TRACE(bButton ? "the 明细 button" : "a double-click");
        const long row = RowOf(u"房租收入");
        ASSERT_GT(row, 1);
        ::SetFocus(grid);
        Settle();
        // The case depends on the grid really holding the focus; without this check the test could
        // pass though no focus was ever lost.
        ASSERT_EQ(::GetFocus(), grid);
        if (bButton) {
            SSSetActiveCell(grid, D::kColAction, row);
            dlg->SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_GRID, SSN_BUTTONCLICKED), reinterpret_cast<LPARAM>(grid));
            Settle();
        } else {
            DoubleClick(1, row);
        }
        ASSERT_EQ(dlg->m_nMode, 2);
        EXPECT_EQ(Utf8(ItemText(D::IDC_ITEM)), "房租收入");
        EXPECT_EQ(Utf8(ItemText(D::IDC_KIND)), "全部");
        // The list may not have been created at all, so the pointer is tested before its
        // visibility. Either state counts as not opened.
        EXPECT_FALSE(dlg->m_frame.m_pList != nullptr && dlg->m_frame.m_pList->IsWindowVisible())
            << "no kind list opened by itself";
        EXPECT_FALSE(dlg->m_pItemPicker != nullptr && dlg->m_pItemPicker->IsWindowVisible())
            << "no item picker opened by itself";
        EXPECT_EQ(Column(D::kColRemark, D::kColDate), (std::vector<std::string>{"房租"}));
        // Each round has to start from the totals, so the page goes back before the second way of
        // opening is tried.
        Click(D::IDC_BACK);
        ASSERT_EQ(dlg->m_nMode, 1);
    }
}

TEST_F(AccReportPage, ARowWithoutAnItemIsNoDrillDown)
{
    Entry(NewItem(u"房租收入", 1), u"100");
    Open();
    // The first row below the data: with one row that carries an id it is 2 + 1 = 3. The totals
    // row and this one are the two kinds of rows without an item.
    const long empty = 2 + static_cast<long>(Column(D::kColItemId, D::kColItemId).size());
    for (long row : {1L, empty}) {
        SCOPED_TRACE(row);
        recorder->Clear();
        DoubleClick(2, row);
        EXPECT_EQ(dlg->m_nMode, 1);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(Utf8(dlg->m_frame.m_hint.GetShownText()), "请选择一条有效数据！");
        // The double-click falls on column 2, yet the active cell ends up in column 1 of the
        // clicked row.
        EXPECT_EQ(Active(), std::make_pair(1L, row));
        // The hint is closed so that the second round cannot pass on the text left by the first.
        dlg->m_frame.HideHint();
    }
}

// Choosing stores the item's id and fills the box but asks nothing. The query then looks the item
// up by that id and limits the totals to it, so the second income item, 利息, disappears.
TEST_F(AccReportPage, ThePickersChoiceIsKeptForTheNextQueryWithoutOne)
{
    const int rent = NewItem(u"房租收入", 1);
    Entry(rent, u"100");
    Entry(NewItem(u"利息", 1), u"5");
    Open();
    recorder->Clear();
    Click(D::IDC_ITEM_DROP);
    ASSERT_NE(dlg->m_pItemPicker, nullptr);
    EXPECT_TRUE(dlg->m_pItemPicker->IsWindowVisible());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"project.q"}));
    EXPECT_FALSE(SentRequest("project.q").isMember("tye")) << "all kinds: items of both";
    CString id;
    id.Format(u"%d", rent);
    dlg->m_pItemPicker->SendChoice(id, u"房租收入");
    Settle();
    EXPECT_EQ(dlg->m_strPickedItemId, id);
    EXPECT_EQ(Utf8(ItemText(D::IDC_ITEM)), "房租收入");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"project.q"})) << "a choice waits for 统计";

    Click(D::IDC_QUERY);
    EXPECT_EQ(SentRequest("rec.r")["id"].asInt(), rent);
    EXPECT_EQ(SentRequest("rec.r")["flds"].asString(), "id,tye");
    EXPECT_EQ(SentRequest("rpt.inout.stat")["project_id"].asInt(), rent);
    EXPECT_EQ(Column(D::kColItem), (std::vector<std::string>{"房租收入"}));
}

// The choice is made in the list that is already open instead of through ChooseKind, so the
// emptied item box can be checked between the two steps. The request then carries the kind with -1
// for the item, and both income records appear while the expense does not.
TEST_F(AccReportPage, AKindChangeInTheDetailListsEveryRecordOfThatKind)
{
    const int rent = NewItem(u"房租收入", 1);
    Entry(rent, u"100", u"房租");
    Entry(NewItem(u"利息", 1), u"5", u"利息");
    Entry(NewItem(u"水电费", 2), u"40", u"电费");
    Open();
    DoubleClick(1, RowOf(u"房租收入"));
    ASSERT_EQ(dlg->m_nMode, 2);
    Click(D::IDC_KIND_DROP);
    EXPECT_EQ(dlg->m_frame.m_pList->m_nKind, 4);
    EXPECT_TRUE(ItemText(D::IDC_ITEM).IsEmpty()) << "opening the kind list empties the item";
    recorder->Clear();
    dlg->m_frame.m_pList->ApplyChoice(u"收入", CTime(), CTime());
    Settle();
    EXPECT_EQ(dlg->m_nMode, 2);
    EXPECT_EQ(SentRequest("rpt.inout.stat.detail")["tye"].asInt(), 1);
    EXPECT_EQ(SentRequest("rpt.inout.stat.detail")["project_id"].asInt(), -1);
    EXPECT_EQ(Column(D::kColRemark, D::kColDate), (std::vector<std::string>{"房租", "利息"}));
}

// Two pages with different rights: the first shows print without export, the second export without
// print and preview.
TEST_F(AccReportPage, AnOperatorWithoutTheExportRightSeesNoExport)
{
    OnlyRights({u"1600", u"1601"});
    Open();
    EXPECT_FALSE(Shown(D::IDC_EXPORT));
    EXPECT_TRUE(Shown(D::IDC_PRINT));
    EXPECT_EQ(Placed(D::IDC_PRINT).left, 10) << "print takes export's place";
    reportrig::ClosePageAndHost(dlg, owner);

    // The old host was closed together with its page, so a new one is needed. The rights are set
    // before Open, since the buttons are checked on the freshly opened page.
    owner = reportrig::NewPageHost(1000, 620);
    OnlyRights({u"1600", u"1602"});
    Open();
    EXPECT_TRUE(Shown(D::IDC_EXPORT));
    EXPECT_FALSE(Shown(D::IDC_PRINT));
    EXPECT_FALSE(Shown(D::IDC_PREVIEW));
}

} // namespace
} // namespace oxa::test
