// The partner ledger against a real data service: made as the host makes it
// (no request), a partner without bills, bills with the running balance and the
// totals, a reply without a value, amounts too small to show, the partner
// buttons at the ends and for a list of one, walking the list with "rec.r", a
// failed or empty "rec.r", id 0, more bills than rows, 统计 for the pickers'
// period with its corrections, a failed load, 返回 to the host, the rights, the
// keys, the payables twin and the picture.
#include "PartnerLedgerRig.h"

#include "WindowShots.h"

#include "framework/DateListDlg.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using namespace partnerledger;
using reportrig::Today;

using PartnerLedgerPage = PartnerLedgerRig;

// Looks at the page before any partner is handed over: its controls, then the grid's set-up, then
// the places of both. Later tests rely on these numbers, above all on the 16 rows of the fresh
// grid.
TEST_F(PartnerLedgerPage, OpensAsTheHostMakesItWithoutAskingAnything)
{
    Open();
    EXPECT_TRUE(Sent().empty()) << "the page waits for a partner";
    EXPECT_EQ(ItemText(L::IDC_TITLE), "应收欠款报告明细");
    // The period already reads 本月 while both dates are still today; the month's first day comes
    // with the hand-over.
    EXPECT_EQ(ItemText(Ids().periodEdit), "本月");
    EXPECT_EQ(dlg->m_frame.StartText(), Today()) << "both dates now";
    EXPECT_EQ(dlg->m_frame.EndText(), Today());
    // The starting text has one decimal; a load replaces it with a balance of two.
    EXPECT_EQ(Utf8(dlg->m_strBalance), "0.0");
    EXPECT_FALSE(Enabled(Ids().print));
    EXPECT_FALSE(Enabled(L::IDC_PREVIEW));
    EXPECT_TRUE(Enabled(L::IDC_EXPORT)) << "导出 is never disabled";
    EXPECT_FALSE(Shown(Ids().name));
    EXPECT_FALSE(Shown(Ids().nameCaption));
    EXPECT_EQ(ItemText(Ids().nameCaption), "客户名称：");

    // The grid: headers, 合计 over one joined empty cell, the hidden id columns, the row heights.
    const char* headers[] = {"行号", "业务日期", "业务编号", "摘要", "增加应收款", "收回应收款", "期末应收款", "ID",
                             "ProjectType"};
    // Grid row 0 holds the titles and column 0 the row headers, so the list begins with the title
    // of the row headers.
    for (long col = 0; col <= kColumnCount; ++col)
        EXPECT_EQ(Cell(col, 0), headers[col]) << col;
    EXPECT_EQ(Cell(0, 1), "合计");
    // The numbering starts below the totals row, so a header is its grid row less one: row 16
    // reads 15.
    EXPECT_EQ(Cell(0, 2), "1");
    EXPECT_EQ(SSGetMaxRows(grid), 16);
    EXPECT_EQ(Cell(0, 16), "15");
    EXPECT_EQ(SSGetColWidthInPixels(grid, kColId), 0);
    EXPECT_EQ(SSGetColWidthInPixels(grid, kColProjectType), 0);
    // (1000 - 16) * 0.09 is 88.56, cut to 88 pixels.
    EXPECT_EQ(SSGetColWidthInPixels(grid, kColDate), static_cast<int>((1000 - 16) * 0.09));
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 0), 26);
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 1), 26);
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 2), 23);
    SS_CELLTYPE type;
    ASSERT_TRUE(SSGetCellType(grid, kColBalance, 5, &type));
    EXPECT_EQ(type.kind, SSCellKind::Currency);
    EXPECT_EQ(type.decimals, 2);
    ASSERT_TRUE(SSGetCellType(grid, kColCode, 5, &type));
    EXPECT_EQ(type.kind, SSCellKind::Static);

    // The layout: the query bar from the right, the partner buttons 72 wide, the action row, the grid.
    EXPECT_EQ(Placed(L::IDC_TITLE), CRect(15, 5, 320, 29));
    EXPECT_EQ(Placed(L::IDC_QUERY), CRect(930, 5, 990, 29));
    EXPECT_EQ(Placed(Ids().next), CRect(589, 5, 661, 30));
    EXPECT_EQ(Placed(Ids().previous), CRect(507, 5, 579, 30));
    EXPECT_EQ(Placed(Ids().back), CRect(10, 44, 70, 69));
    EXPECT_EQ(Placed(L::IDC_PREVIEW), CRect(210, 44, 250, 69));
    // The titles and the totals take 26 pixels each, the 52 here, and the other 15 rows 23 each:
    // 52 + 345 = 397, which puts the bottom edge at 477.
    EXPECT_EQ(Placed(Ids().grid), CRect(0, 80, 1000, 80 + 52 + 23 * 15));
    EXPECT_TRUE(Shown(L::IDC_BAR_MID)) << "every row fits: the drawn bar";
    // The pair is column and row: the first cell below the totals.
    EXPECT_EQ(Active(), (std::pair<long, long>{1, 2}));
}

// The only bill is from last month, before the period asked for. It must therefore show in the
// opening and the closing, but not as a row or in the sums.
TEST_F(PartnerLedgerPage, APartnerWithoutBillsShowsItsOpeningAndTheTotals)
{
    const int customer = Customer("张记便利店");
    const int water = Product();
    Bill(true, customer, water, 120.5, 0, LastMonth());
    Open();
    HandOver({customer}, 0, u"张记便利店", u"120.50");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.rece.stat.detail"}));
    const Json::Value sent = SentRequest("rpt.rece.stat.detail");
    EXPECT_EQ(sent["company_id"].asInt(), customer);
    EXPECT_EQ(sent["from_on"].asString(), Utf8(MonthStart()));
    EXPECT_EQ(sent["to_on"].asString(), Utf8(Today()));

    // Row joins seven columns from date to id. An opening has no number and no amounts, and
    // carries -1 in place of a bill's id.
    EXPECT_EQ(Row(2), Utf8(MonthStart()) + "||期初结存|||120.50|-1");
    EXPECT_EQ(Row(1), "|||0.00|0.00|120.50|");
    EXPECT_EQ(Row(3), "||||||");
    EXPECT_EQ(ItemText(L::IDC_TITLE), "应收欠款报告>>客户 “张记便利店” 的明细账");
    EXPECT_EQ(ItemText(Ids().name), "张记便利店");
    EXPECT_TRUE(Enabled(Ids().print)) << "the reply holds a value, though no bill";
    EXPECT_TRUE(Enabled(L::IDC_PREVIEW));
    // The totals and the opening count as used rows.
    EXPECT_EQ(dlg->m_nUsedRows, 2);
    EXPECT_EQ(::GetFocus(), grid);
}

// From 300 the balance goes to 426 with the 126 owed and to 226 with the 200 paid; the bill
// settled at once adds 60 and takes 60, leaving 226. The sums are 126 + 60 = 186 and 200 + 60 =
// 260.
TEST_F(PartnerLedgerPage, BillsRunTheBalanceOnAndTheTotalsAddUp)
{
    const int customer = Customer("张记便利店");
    const int water = Product();
    Bill(true, customer, water, 300, 0, LastMonth());
    Bill(true, customer, water, 126);      // owes 126 more
    Payment(3, customer, 200);             // pays 200
    Bill(true, customer, water, 60, 60);   // paid at once: adds 60 and settles 60
    Open();
    HandOver({customer}, 0, u"张记便利店", u"300.00");
    const Json::Value reply = recorder->Reply("rpt.rece.stat.detail");
    ASSERT_EQ(reply["rows"].size(), 3u);

    EXPECT_EQ(Cell(kColBalance, 2), "300.00");
    // Each bill's balance follows from the opening and its amounts; empty cells are zero amounts.
    double balance = 300;
    // The expected balance is worked out from the cells of each row, so the check holds in
    // whatever order the service returns the three entries. An empty cell converts to 0.
    for (long row = kFirstBillRow; row < kFirstBillRow + 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(Cell(kColCode, row).empty());
        // Only the first ten characters, the day, are compared, so a time behind it does not
        // matter.
        EXPECT_EQ(Cell(kColDate, row).substr(0, 10), Utf8(Today()));
        for (long col : {kColIncrease, kColDecrease})
            EXPECT_NE(Cell(col, row), "0.00") << "a zero amount stays empty";
        balance += wcstod(CUtils::GetCellNumberText(grid, kColIncrease, row).GetString(), nullptr) -
                   wcstod(CUtils::GetCellNumberText(grid, kColDecrease, row).GetString(), nullptr);
        EXPECT_NEAR(wcstod(CUtils::GetCellNumberText(grid, kColBalance, row).GetString(), nullptr), balance, 0.001);
        EXPECT_NE(Cell(kColId, row), "0");
        EXPECT_EQ(Cell(0, row), std::to_string(row - 1));
    }
    EXPECT_NEAR(balance, 226, 0.001);
    EXPECT_EQ(Row(1), "|||186.00|260.00|226.00|");
    EXPECT_EQ(Utf8(dlg->m_strBalance), "226.00");
    // The totals, the opening and three entries.
    EXPECT_EQ(dlg->m_nUsedRows, 5);
}

// A reply that holds nothing: the totals row alone, the balance text handed over as its closing;
// 打印 and 预览 go off.
TEST_F(PartnerLedgerPage, AReplyWithoutAValueWritesTheTotalsAlone)
{
    const int customer = Customer("张记便利店");
    Bill(true, customer, Product(), 50);
    Open();
    // A normal load comes first, so that the buttons are on and a bill is in the grid; the empty
    // reply then has something to take away.
    HandOver({customer}, 0, u"张记便利店", u"0.00");
    ASSERT_TRUE(Enabled(Ids().print));
    // The reply reports success but holds neither an opening nor rows.
    recorder->AnswerWith("rpt.rece.stat.detail", R"({"rst":1})");
    HandOver({customer}, 0, u"张记便利店", u"1234.5");
    // The text 1234.5 handed over is formatted like any amount of the column, with a thousands
    // separator and two decimals.
    EXPECT_EQ(Row(1), "|||0.00|0.00|1,234.50|");
    EXPECT_EQ(Row(2), "||||||") << "no opening row";
    EXPECT_EQ(Row(3), "||||||") << "the bill before is gone";
    EXPECT_FALSE(Enabled(Ids().print));
    EXPECT_FALSE(Enabled(L::IDC_PREVIEW));
    EXPECT_TRUE(Enabled(L::IDC_EXPORT));
}

// Three entries of 0.004 bring the balance to 0.004, 0.008 and 0.012. Rounding each step would
// keep it at 0.00 for good; rounding only for display gives 0.00, 0.01 and 0.01.
TEST_F(PartnerLedgerPage, AmountsTooSmallToShowStillCountInTheBalance)
{
    Open();
    recorder->AnswerWith("rpt.rece.stat.detail",
                         CannedDetail(0, {{"XSD001", "2026-03-02", 0.004, 0}, {"XSD002", "2026-03-03", 0.004, 0},
                                          {"XSD003", "2026-03-04", 0.004, 0}}));
    HandOver({5}, 0, u"张记便利店", u"0.00");
    // An amount that would show as 0.00 leaves its cell empty, while the balance is written even
    // when it rounds to zero.
    EXPECT_EQ(Row(3), "2026-03-02|XSD001||||0.00|101");
    EXPECT_EQ(Row(4), "2026-03-03|XSD002||||0.01|102") << "0.008: the balance is carried unrounded";
    EXPECT_EQ(Row(5), "2026-03-04|XSD003||||0.01|103");
    EXPECT_EQ(Row(1), "|||0.01|0.00|0.01|") << "the closing is the opening and the sums";
}

// Whether the buttons are on follows from the position in the list: no way back from the first
// partner, none onward from the last, and neither for a list of one.
TEST_F(PartnerLedgerPage, PartnerButtonsAtTheEndsAndForAListOfOne)
{
    const int a = Customer("甲"), b = Customer("乙"), c = Customer("丙");
    Open();
    const struct {
        std::vector<int> ids;
        int position;
        // The button before the partner, then the one after.
        std::pair<bool, bool> buttons;
    } cases[] = {{{a, b, c}, 0, {false, true}},
                 {{a, b, c}, 1, {true, true}},
                 {{a, b, c}, 2, {true, false}},
                 {{b}, 0, {false, false}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.position);
        HandOver(k.ids, k.position, u"甲", u"0.00");
        EXPECT_EQ(Buttons(), k.buttons);
    }
}

// Walks a list of three to its end and back. Only the first partner comes with a name from the
// host; for the others the page has to fetch name and balance itself before it loads the ledger.
TEST_F(PartnerLedgerPage, TheButtonsWalkTheListAndReloadWithTheRecordsNameAndBalance)
{
    const int water = Product();
    const int a = Customer("甲便利店"), b = Customer("乙超市"), c = Customer("丙小卖部");
    Bill(true, b, water, 40);
    Bill(true, c, water, 70);
    Open();
    HandOver({a, b, c}, 0, u"甲便利店", u"0.00");
    recorder->Clear();

    Click(Ids().next);
    // The order matters: the record supplies the name and the balance text that the load then
    // uses.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r", "rpt.rece.stat.detail"}));
    const Json::Value asked = SentRequest("rec.r");
    EXPECT_EQ(asked["tbl"].asString(), "companies");
    EXPECT_EQ(asked["id"].asInt(), b);
    EXPECT_EQ(asked["flds"].asString(), "id,name,cur_amt");
    EXPECT_EQ(SentRequest("rpt.rece.stat.detail")["company_id"].asInt(), b);
    EXPECT_EQ(dlg->m_nPosition, 1);
    EXPECT_EQ(ItemText(L::IDC_TITLE), "应收欠款报告>>客户 “乙超市” 的明细账");
    EXPECT_EQ(ItemText(Ids().name), "乙超市");
    EXPECT_EQ(Cell(kColIncrease, kFirstBillRow), "40.00");
    EXPECT_EQ(Buttons(), (std::pair<bool, bool>{true, true}));

    Click(Ids().next);
    EXPECT_EQ(dlg->m_nPosition, 2);
    EXPECT_EQ(ItemText(Ids().name), "丙小卖部");
    EXPECT_EQ(Cell(kColIncrease, kFirstBillRow), "70.00");
    EXPECT_EQ(Buttons(), (std::pair<bool, bool>{true, false}));

    // Two steps back lead to the partner without bills, whose first bill row has to be empty again
    // after the 70.00 of the last one.
    Click(Ids().previous);
    Click(Ids().previous);
    EXPECT_EQ(dlg->m_nPosition, 0);
    EXPECT_EQ(ItemText(Ids().name), "甲便利店");
    EXPECT_EQ(Row(kFirstBillRow), "||||||");
    EXPECT_EQ(Buttons(), (std::pair<bool, bool>{false, true}));
}

// A failed "rec.r", or one that names no partner, leaves the position, the buttons, the title and the
// grid as they were, and loads nothing.
TEST_F(PartnerLedgerPage, AFailedOrEmptyRecordKeepsEverything)
{
    const int water = Product();
    const int a = Customer("甲便利店"), b = Customer("乙超市");
    Bill(true, a, water, 25);
    // The id lies far above the last partner created, so the service answers but finds nobody.
    const int gone = b + 1000; // no such partner
    Open();
    for (bool refuse : {true, false}) {
        SCOPED_TRACE(refuse ? "refused" : "no partner");
        // Each round hands the ledger over anew at position 0, with the partner that will fail as
        // the next in the list.
        HandOver({a, refuse ? b : gone}, 0, u"甲便利店", u"0.00");
        const std::string before = Row(kFirstBillRow);
        ASSERT_EQ(Cell(kColIncrease, kFirstBillRow), "25.00");
        recorder->Clear();
        if (refuse)
            recorder->Refuse("rec.r");
        Click(Ids().next);
        // A refused request is not recorded, while one that finds no partner is. In both rounds no
        // ledger request may follow.
        EXPECT_EQ(Sent(), refuse ? std::vector<std::string>{} : std::vector<std::string>{"rec.r"});
        EXPECT_EQ(dlg->m_nPosition, 0);
        EXPECT_EQ(Buttons(), (std::pair<bool, bool>{false, true}));
        EXPECT_EQ(ItemText(Ids().name), "甲便利店");
        EXPECT_EQ(ItemText(L::IDC_TITLE), "应收欠款报告>>客户 “甲便利店” 的明细账");
        EXPECT_EQ(Row(kFirstBillRow), before);
        // The next round needs "rec.r" answered again, so the refusal must not outlast this one.
        recorder->Refuse("");
    }
}

// Both an id of "0" and an empty one mean no single partner. The field has to be left out of the
// request altogether, not sent as 0.
TEST_F(PartnerLedgerPage, IdZeroAsksWithoutAPartner)
{
    Open();
    for (const char16_t* id : {u"0", u""}) {
        recorder->Clear();
        dlg->LoadLedger(MonthStart(), Today(), u"", u"全部", u"0.00", id);
        const Json::Value sent = SentRequest("rpt.rece.stat.detail");
        // Without this check a request that never went out would pass too, since a null value has
        // no members either.
        ASSERT_FALSE(sent.isNull());
        EXPECT_FALSE(sent.isMember("company_id")) << Utf8(id);
    }
}

// The grid grows in a load and shrinks only in a layout. The partner with 20 bills stretches it to
// 22 rows, the one with a single bill leaves it so, and the resize brings it back to 16.
TEST_F(PartnerLedgerPage, MoreBillsThanRowsGrowTheGridUntilTheNextLayout)
{
    const int water = Product();
    const int many = Customer("张记便利店"), few = Customer("乙超市");
    for (int i = 1; i <= 20; ++i)
        Bill(true, many, water, i);
    Bill(true, few, water, 5);
    Open();
    HandOver({many, few}, 0, u"张记便利店", u"0.00");
    EXPECT_EQ(SSGetMaxRows(grid), 22) << "20 bills, the opening and the totals";
    EXPECT_EQ(Cell(0, 22), "21") << "the row headers run on";
    // Bills of 1 to 20 make 20.00 the last row and 210 the sum, 20 * 21 / 2.
    EXPECT_EQ(Cell(kColIncrease, 22), "20.00");
    EXPECT_EQ(Row(1), "|||210.00|0.00|210.00|");
    EXPECT_FALSE(Shown(L::IDC_BAR_MID)) << "the grid's own scroll bar shows";

    Click(Ids().next);
    EXPECT_EQ(SSGetMaxRows(grid), 22) << "a load never shrinks the grid";
    // The second partner fills rows 2 and 3 with its opening and its bill; the rows kept below
    // must hold nothing of the first.
    EXPECT_EQ(Row(4), "||||||");
    EXPECT_EQ(Cell(0, 22), "21");
    dlg->MoveWindow(0, 0, 1000, 490);
    Settle();
    EXPECT_EQ(SSGetMaxRows(grid), 16) << "the next layout fits it to the rows";
    EXPECT_TRUE(Shown(L::IDC_BAR_MID));

    // A taller page shows more rows, one more while the bills do not fit.
    dlg->MoveWindow(0, 0, 1000, 700);
    Settle();
    // 558 / 23 gives 24 whole rows, and one more makes 25.
    EXPECT_EQ(dlg->m_frame.m_nVisibleRows, (700 - 142) / 23 + 1);
}

// Changing dates or choosing a period only prepares the controls; 统计 is what sends the request.
// The test checks this once for dates set by hand and once for a period from the list.
TEST_F(PartnerLedgerPage, StatisticsReloadsForThePickersPeriodAndTheDatesAreCorrected)
{
    const int customer = Customer("张记便利店");
    Bill(true, customer, Product(), 80);
    Open();
    HandOver({customer}, 0, u"张记便利店", u"0.00");
    recorder->Clear();

    // Both dates set too early, 1998-05-01 and 1999-06-01, come out as 1999-12-31. A change by
    // hand also turns the period to 自定义.
    ChangeDate(true, CTime(1998, 5, 1, 0, 0, 0));
    EXPECT_EQ(Utf8(dlg->m_frame.StartText()), "1999-12-31");
    EXPECT_EQ(ItemText(Ids().periodEdit), "自定义");
    EXPECT_EQ(Utf8(dlg->m_strPeriod), "自定义");
    ChangeDate(false, CTime(1999, 6, 1, 0, 0, 0));
    EXPECT_EQ(Utf8(dlg->m_frame.EndText()), "1999-12-31") << "the ledger corrects the end's year too";
    // Puts the end back to today, so that the period asked for includes the bill of 80.
    ChangeDate(false, CTime::GetCurrentTime());
    EXPECT_TRUE(Sent().empty()) << "a date alone asks nothing";

    Click(L::IDC_QUERY);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.rece.stat.detail"}));
    const Json::Value sent = SentRequest("rpt.rece.stat.detail");
    EXPECT_EQ(sent["from_on"].asString(), "1999-12-31");
    EXPECT_EQ(sent["to_on"].asString(), Utf8(Today()));
    EXPECT_EQ(sent["company_id"].asInt(), customer);
    EXPECT_EQ(ItemText(Ids().periodEdit), "自定义");
    // The opening takes the date of the new start and is 0.00, because no bill lies before it.
    EXPECT_EQ(Row(2), "1999-12-31||期初结存|||0.00|-1");
    EXPECT_EQ(Cell(kColIncrease, kFirstBillRow), "80.00");

    // A period of the list only fills the controls; 统计 asks for it.
    recorder->Clear();
    Click(Ids().periodDrop);
    ASSERT_TRUE(dlg->m_frame.ListShown());
    CTime start, end;
    // Works out the start and end of 本年 and hands them to the list as a choice, in place of a
    // click on its row.
    CDateListDlg::PeriodOfRow(2, Today(), start, end);
    dlg->m_frame.m_pList->ApplyChoice(u"本年", start, end);
    Settle();
    EXPECT_EQ(ItemText(Ids().periodEdit), "本年");
    EXPECT_TRUE(Sent().empty());
    Click(L::IDC_QUERY);
    // The first five characters keep the year and its dash: 2026-03-15 gives 2026-01-01.
    EXPECT_EQ(SentRequest("rpt.rece.stat.detail")["from_on"].asString(), Utf8(Today().Left(5) + u"01-01"));
    EXPECT_EQ(Utf8(dlg->m_strPeriod), "本年");
}

// A failed load leaves the cleared grid without its totals, names the new partner, and takes 打印 and
// 预览 away: the empty grid is no ledger to print.
TEST_F(PartnerLedgerPage, AFailedLoadLeavesTheGridEmpty)
{
    const int a = Customer("甲便利店"), b = Customer("乙超市");
    Bill(true, a, Product(), 25);
    Open();
    HandOver({a, b}, 0, u"甲便利店", u"0.00");
    // The buttons have to be on first, or finding them off after the failure would prove nothing.
    ASSERT_TRUE(Enabled(Ids().print));
    recorder->Refuse("rpt.rece.stat.detail");
    HandOver({a, b}, 1, u"乙超市", u"9.00");
    // Even the totals row is empty and the 9.00 handed over appears nowhere, unlike after a
    // successful reply without a value, which writes the totals.
    EXPECT_EQ(Row(1), "||||||");
    EXPECT_EQ(Row(2), "||||||");
    EXPECT_EQ(Row(3), "||||||");
    EXPECT_EQ(ItemText(L::IDC_TITLE), "应收欠款报告>>客户 “乙超市” 的明细账");
    EXPECT_FALSE(Enabled(Ids().print));
    EXPECT_FALSE(Enabled(L::IDC_PREVIEW));
    // The position has moved to the second partner although its ledger failed; a failed "rec.r" in
    // the walk leaves it where it was.
    EXPECT_EQ(Buttons(), (std::pair<bool, bool>{true, false}));
}

// 返回 closes nothing by itself: it sends the host one message with both parameters 0, which the rig
// collects in g_ledgerSwitches.
TEST_F(PartnerLedgerPage, BackAsksTheHostForTheReport)
{
    Open();
    Click(Ids().back);
    EXPECT_EQ(g_ledgerSwitches, (std::vector<std::pair<WPARAM, LPARAM>>{{0, 0}}));
}

// Each twin is opened once with its own right alone and once with only the other twin's, so a page
// that checks the wrong code fails in both rounds.
TEST_F(PartnerLedgerPage, OneRightGatesPrintPreviewAndExport)
{
    const struct {
        UINT idd;
        const char16_t* right;
        const char16_t* other;
    } twins[] = {{CRecItemListDlg::IDD, u"0604", u"0704"}, {CPayItemListDlg::IDD, u"0704", u"0604"}};
    for (const auto& t : twins) {
        SCOPED_TRACE(t.idd);
        for (bool holds : {false, true}) {
            // The rights are set before the page is opened, and each round opens a new one.
            OnlyRights({holds ? t.right : t.other});
            Open(t.idd);
            for (int id : {Ids().print, static_cast<int>(L::IDC_PREVIEW), static_cast<int>(L::IDC_EXPORT)})
                EXPECT_EQ(Shown(id), holds) << id;
            // These controls stay visible with either right.
            for (int id : {Ids().previous, Ids().next, Ids().back, static_cast<int>(L::IDC_QUERY), Ids().periodEdit,
                           Ids().periodDrop, Ids().startDate, Ids().endDate, Ids().grid})
                EXPECT_TRUE(Shown(id)) << id;
            dlg->DestroyWindow();
        }
    }
}

// Goes through the keys in three parts: Enter on a focused button, Escape, and the arrows in the
// grid. PressKey's result tells whether the page took the key, which is not the same as acting on
// it.
TEST_F(PartnerLedgerPage, EnterActsOnTheButtonsButPreviewAndTheArrowsOnlyMoveTheCell)
{
    const int customer = Customer("张记便利店");
    Open();
    HandOver({customer}, 0, u"张记便利店", u"0.00");
    recorder->Clear();
    ::SetFocus(::GetDlgItem(dlg->GetSafeHwnd(), L::IDC_QUERY));
    EXPECT_TRUE(reportrig::PressKey(*dlg, VK_RETURN));
    Settle();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.rece.stat.detail"}));

    recorder->Clear();
    ::SetFocus(::GetDlgItem(dlg->GetSafeHwnd(), L::IDC_PREVIEW));
    // The key is taken but nothing may follow. A preview that ran would ask for "shop.r" and show
    // in the list of requests below.
    EXPECT_TRUE(reportrig::PressKey(*dlg, VK_RETURN)) << "swallowed";
    ::SetFocus(::GetDlgItem(dlg->GetSafeHwnd(), Ids().back));
    EXPECT_TRUE(reportrig::PressKey(*dlg, VK_RETURN));
    EXPECT_TRUE(reportrig::PressKey(*dlg, VK_ESCAPE));
    Settle();
    EXPECT_TRUE(Sent().empty()) << "预览 does not take Enter";
    // The list holds one entry, so Enter on 预览 and Escape did not send the host anything either.
    EXPECT_EQ(g_ledgerSwitches.size(), 1u) << "Enter on 返回";
    EXPECT_TRUE(dlg->IsWindowVisible()) << "Escape closes nothing";

    ::SetFocus(grid);
    SSSetActiveCell(grid, 3, 1);
    EXPECT_TRUE(reportrig::PressKey(*dlg, VK_UP));
    // The arrows go round: up from row 1 leads to the last row and down from there back to row 1,
    // with column 3 kept.
    EXPECT_EQ(Active(), (std::pair<long, long>{3, SSGetMaxRows(grid)})) << "from row 1 round to the last";
    EXPECT_TRUE(reportrig::PressKey(*dlg, VK_DOWN));
    EXPECT_EQ(Active(), (std::pair<long, long>{3, 1}));
    COLORREF back = 0, text = 0;
    SSGetColor(grid, 3, 2, &back, &text);
    EXPECT_EQ(back, RGB(255, 255, 255)) << "no highlight";

    // A double-click makes column 1 of the row active; a click changes nothing.
    SSSetActiveCell(grid, 5, 2);
    // Sends the page the grid's own notification instead of mouse input; the column goes from 5 to
    // 1 and the row stays 2.
    dlg->SendMessage(SSM_DBLCLK, Ids().grid, 0);
    EXPECT_EQ(Active(), (std::pair<long, long>{1, 2}));
}

// Last month's 500 is the opening. The purchase of 200 with 50 paid at once and the payment of 100
// give 200 more owed and 150 paid: 500 + 200 - 150 = 550.
TEST_F(PartnerLedgerPage, ThePayablesTwinReadsWhatWasPaid)
{
    const int supplier = Supplier("华联食品批发部");
    const int water = Product();
    Bill(false, supplier, water, 500, 0, LastMonth());
    Bill(false, supplier, water, 200, 50);
    Payment(4, supplier, 100);
    Open(CPayItemListDlg::IDD);
    // This twin has no title until a partner is handed over, where the receivables page already
    // shows one.
    EXPECT_EQ(ItemText(L::IDC_TITLE), "");
    EXPECT_EQ(ItemText(Ids().previous), "上一供应商(&B)");
    // The partner buttons are 80 wide here, against 72 on the receivables page.
    EXPECT_EQ(Placed(Ids().next).Width(), 80);
    EXPECT_EQ(Cell(kColIncrease, 0), "增加应付款");
    EXPECT_EQ(Cell(kColDecrease, 0), "支付应付款");
    EXPECT_EQ(Cell(kColBalance, 0), "期末应付款");
    HandOver({supplier}, 0, u"华联食品批发部", u"500.00");
    // The twin differs in its request as well, not only in its captions.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rpt.paya.stat.detail"}));
    EXPECT_EQ(SentRequest("rpt.paya.stat.detail")["company_id"].asInt(), supplier);
    EXPECT_EQ(ItemText(L::IDC_TITLE), "应付欠款报告>>供应商 “华联食品批发部” 的明细账");
    EXPECT_EQ(Cell(kColBalance, kOpeningRow), "500.00");
    EXPECT_EQ(Row(1), "|||200.00|150.00|550.00|");
}

TEST_F(PartnerLedgerPage, ThePicture)
{
    const int customer = Customer("张记便利店");
    const int water = Product();
    Bill(true, customer, water, 300, 0, LastMonth());
    Bill(true, customer, water, 126, 0, Today(), u"月结");
    Payment(3, customer, 200);
    Open();
    // The second partner in the list keeps the button for the next one enabled in the picture.
    HandOver({customer, Customer("乙超市")}, 0, u"张记便利店", u"300.00");
    EXPECT_TRUE(SaveShot(dlg->GetSafeHwnd(), OXA_SHOTS_DIR, "pages/partner-ledger"));
}

} // namespace
} // namespace oxa::test
