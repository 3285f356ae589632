// The receivables and payables report pages against a real data service, each
// inside its host as the dispatcher makes it: the opening with this month and
// the hint, every row closed and the totals over the shown rows, the partner
// text as it goes out and as the page narrows, a picked partner, the hand-over
// to the ledger, the refused ledgers, the rights, the rows and the drawn bar, a
// period choice with the corrected dates, the keys and a failed query.
#include "PartnerReportRig.h"

#include "framework/CompSelectDlg.h"
#include "framework/DateListDlg.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace oxa::test {
namespace {

using namespace partnerreport;
using PartnerReportPage = PartnerReportRig;

std::string Trimmed(const CString& text)
{
    // Trim changes the string in place, so it works on a copy and the caller's text stays as it
    // was.
    CString plain = text;
    plain.Trim();
    return platform::WideToUtf8(plain.str());
}

// Taken by value, so the caller's list keeps its order. Tests use it where they check which
// partners are shown and not how the service orders them.
std::vector<std::string> Sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::string DayText(const CTime& time)
{
    return platform::WideToUtf8(time.Format(u"%Y-%m-%d").str());
}

TEST_F(PartnerReportPage, OpensOnThisMonthsFiguresWithTheHintInThePartnerBox)
{
    for (bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        const int partner = PartnerOfKind(payable, payable ? "华联批发部" : "张记便利店", 100);
        Bill(payable, partner, 250, 50);
        Open(payable);
        // The recorder stands in front of the store before the host is made, so this list covers
        // the whole opening: exactly one request, the report itself.
        EXPECT_EQ(Sent(), (std::vector<std::string>{Command()}));
        const Json::Value sent = SentRequest(Command());
        EXPECT_EQ(sent["from_on"].asString(), Utf8(reportrig::Today().Left(8) + u"01"));
        EXPECT_EQ(sent["to_on"].asString(), Utf8(reportrig::Today()));
        // The partner box holds the hint at this point, so a hint mistaken for a typed name would
        // show up here as strcmp.
        EXPECT_FALSE(sent.isMember("strcmp"));
        EXPECT_FALSE(sent.isMember("company_id"));

        EXPECT_EQ(Utf8(ItemText(kTitleId)), Utf8(Kind().pszTitle));
        EXPECT_EQ(Utf8(ItemText(Ids().periodEdit)), "本月");
        EXPECT_EQ(Utf8(ItemText(Ids().partnerEdit)), Utf8(Kind().pszHint));
        EXPECT_EQ(Utf8(ItemText(Ids().partnerLabel)), Utf8(Kind().pszPartnerLabel));
        EXPECT_EQ(SSGetMaxCols(grid), kColumnCount);
        // Column 0 holds the row headings and counts as a column of its own, so the loop runs up
        // to and including kColumnCount.
        for (long col = 0; col <= kColumnCount; ++col)
            EXPECT_EQ(Utf8(Cell(col, 0)), Utf8(Kind().headers[col])) << col;
        // Both columns are hidden by a width of 0, but their cells stay filled: the tests read the
        // partner ids from kColId.
        EXPECT_EQ(SSGetColWidthInPixels(grid, kColCode), 0);
        EXPECT_EQ(SSGetColWidthInPixels(grid, kColId), 0);
        EXPECT_EQ(Utf8(Cell(0, 1)), "合计");
        EXPECT_EQ(Names(), (std::vector<std::string>{payable ? "华联批发部" : "张记便利店"}));
        for (int id : {Ids().exportButton, Ids().print, Ids().preview})
            EXPECT_TRUE(Shown(id) && Enabled(id)) << id;

        // These places belong to a host 1000 pixels wide. The query button ends at 990, ten short
        // of the right edge, and preview starts at 140, exactly where print ends.
        EXPECT_EQ(Placed(kTitleId), CRect(15, 3, 215, 27));
        EXPECT_EQ(Placed(Ids().partnerDrop).right + 10, Placed(Ids().periodEdit).left);
        EXPECT_EQ(Placed(Ids().partnerEdit),
                  CRect(Placed(Ids().partnerDrop).left - 120, 3, Placed(Ids().partnerDrop).left, 27));
        EXPECT_EQ(Placed(Ids().partnerLabel).Width(), 50);
        EXPECT_EQ(Placed(Ids().query), CRect(930, 3, 990, 27));
        EXPECT_EQ(Placed(Ids().exportButton), CRect(10, 42, 70, 67));
        EXPECT_EQ(Placed(Ids().print), CRect(80, 42, 140, 67));
        EXPECT_EQ(Placed(Ids().preview), CRect(140, 42, 180, 67));
    }
}

TEST_F(PartnerReportPage, EveryRowClosesOnItsOwnAmountsAndTheTotalsAddTheShownRows)
{
    for (bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        const std::string tag = payable ? "供" : "客";
        const int owing = PartnerOfKind(payable, tag + "甲", 100);
        const int settled = PartnerOfKind(payable, tag + "乙");
        // This partner has an opening balance and no bill. Its increase and decrease cells stay
        // blank, whereas the partner billed 80 and paid 80 shows both amounts and a closing of
        // 0.00.
        const int idle = PartnerOfKind(payable, tag + "丙", 40.5);
        Bill(payable, owing, 250, 50);
        Bill(payable, settled, 80, 80);
        Open(payable);
        ASSERT_EQ(Sorted(Names()), Sorted({tag + "丙", tag + "乙", tag + "甲"}));

        const struct {
            int id;
            std::string name, opening, increase, decrease, closing;
        } want[] = {
            {owing, tag + "甲", "100.00", "250.00", "50.00", "300.00"},
            {settled, tag + "乙", "0.00", "80.00", "80.00", "0.00"},
            {idle, tag + "丙", "40.50", "", "", "40.50"},
        };
        for (const auto& w : want) {
            SCOPED_TRACE(w.name);
            const long row = RowOf(platform::Utf8ToWide(w.name).c_str());
            // RowOf gives 0 for a name it does not find and row 1 holds the totals, so a partner's
            // row must be greater than 1.
            ASSERT_GT(row, 1);
            EXPECT_EQ(Utf8(Cell(kColOpening, row)), w.opening);
            EXPECT_EQ(Utf8(Cell(kColIncrease, row)), w.increase);
            EXPECT_EQ(Utf8(Cell(kColDecrease, row)), w.decrease);
            EXPECT_EQ(Utf8(Cell(kColClosing, row)), w.closing);
            EXPECT_EQ(Utf8(Cell(kColId, row)), std::to_string(w.id));
            EXPECT_FALSE(Cell(kColCode, row).IsEmpty()) << "the name's initials";
            // Numbering starts below the totals row, so grid row 2 is headed "1".
            EXPECT_EQ(Utf8(Cell(0, row)), std::to_string(row - 1));
            SS_CELLTYPE type;
            ASSERT_TRUE(SSGetCellType(grid, kColAction, row, &type));
            EXPECT_EQ(type.kind, SSCellKind::Button);
        }
        // The openings add up to 100 + 0 + 40.50 = 140.50. The closing total agrees both ways: 300
        // + 0 + 40.50, and 140.50 + 330 - 130, are each 340.50.
        EXPECT_EQ(Utf8(Cell(kColOpening, 1)), "140.50");
        EXPECT_EQ(Utf8(Cell(kColIncrease, 1)), "330.00");
        EXPECT_EQ(Utf8(Cell(kColDecrease, 1)), "130.00");
        EXPECT_EQ(Utf8(Cell(kColClosing, 1)), "340.50");
        SS_CELLTYPE below;
        // The three partners take rows 2 to 4, which makes row 5 the first one without a partner.
        ASSERT_TRUE(SSGetCellType(grid, kColAction, 5, &below));
        EXPECT_NE(below.kind, SSCellKind::Button) << "no 明细 on an empty row";
        // The page's id list must follow the rows in the same order, because a ledger is opened by
        // a position in that list.
        std::vector<int> ids;
        for (const std::string& id : Column(kColId))
            ids.push_back(std::stoi(id));
        EXPECT_EQ(page->m_partnerIds, ids);

        // No partner of the text: the totals row alone, its four amounts written.
        page->m_edPartner.SetWindowText(u"无此往来单位");
        Click(Ids().query);
        EXPECT_TRUE(Names().empty());
        for (long col = kColOpening; col <= kColClosing; ++col)
            EXPECT_EQ(Utf8(Cell(col, 1)), "0.00") << col;
        for (int id : {Ids().exportButton, Ids().print, Ids().preview})
            EXPECT_FALSE(Enabled(id)) << id;
    }
}

TEST_F(PartnerReportPage, TheHintAndBlankTextsAskForEveryPartnerAndTextsNarrowExactly)
{
    for (const auto& [name, opening] : {std::pair{"张三", 10.0}, {"张三丰", 20.0}, {"李四", 30.0}, {"ABC商行", 5.0}})
        Customer(name, opening);
    Open();
    const std::vector<std::string> all = {"ABC商行", "张三", "张三丰", "李四"};
    // Each case pairs the typed text with what is sent and what stays in the grid. The wide space
    // U+3000 counts as blank. "abc" is sent as typed but keeps no row, since ABC商行 differs in
    // case. A quote goes out as a star, and the row 张三 does not hold the typed text with its
    // quote.
    const struct {
        const char16_t* typed;
        const char* strcmp; // "" none sent
        std::vector<std::string> names;
    } cases[] = {
        {u"全部客户", "", all},
        {u"  \x3000 ", "", all},
        {u"", "", all},
        {u" 张三 ", "张三", {"张三", "张三丰"}},
        {u"ABC", "ABC", {"ABC商行"}},
        {u"abc", "abc", {}},
        {u"张'三", "张*三", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.typed));
        page->m_edPartner.SetWindowText(c.typed);
        // The recorder is emptied for each case, so the request read below belongs to this click
        // and not to an earlier text.
        recorder->Clear();
        Click(Ids().query);
        const Json::Value sent = SentRequest("rpt.rece.stat");
        if (*c.strcmp == '\0')
            EXPECT_FALSE(sent.isMember("strcmp"));
        else
            EXPECT_EQ(sent["strcmp"].asString(), c.strcmp);
        EXPECT_FALSE(sent.isMember("company_id"));
        EXPECT_EQ(Sorted(Names()), Sorted(c.names));
    }
}

TEST_F(PartnerReportPage, APickedPartnerKeepsItsRowUntilTheOperatorTypes)
{
    // One name contains the other, so the text alone gives two rows and a picked id gives one.
    const int zhang = Customer("张三", 10);
    Customer("张三丰", 20);
    Open();
    // The id is planted by hand and belongs to no partner made here, so the empty value below can
    // come only from the typing.
    page->m_strPickedId = u"99";
    recorder->Clear();
    Type(u"张三");
    EXPECT_TRUE(page->m_strPickedId.IsEmpty()) << "typing clears the picked partner";
    ASSERT_NE(page->m_pPartnerPicker, nullptr);
    EXPECT_TRUE(::IsWindowVisible(page->m_pPartnerPicker->GetSafeHwnd())) << "the drop-down lists the text's partners";
    // Typing may ask the service for partners to list, so the test counts the report command
    // instead of expecting no request at all.
    const std::vector<std::string> typed = Sent();
    EXPECT_EQ(std::count(typed.begin(), typed.end(), "rpt.rece.stat"), 0) << "nothing is queried while typing";

    Pick(u"张三", zhang);
    EXPECT_EQ(Utf8(page->m_strPickedId), std::to_string(zhang));
    recorder->Clear();
    Click(Ids().query);
    const Json::Value sent = SentRequest("rpt.rece.stat");
    EXPECT_EQ(sent["strcmp"].asString(), "张三");
    EXPECT_FALSE(sent.isMember("company_id")) << "the page narrows by the id itself";
    EXPECT_EQ(Names(), (std::vector<std::string>{"张三"}));
    EXPECT_EQ(page->m_partnerIds, (std::vector<int>{zhang}));

    // The picked partner no longer holding the box's text: no row, yet the reply's rows enable the output.
    page->m_edPartner.SetWindowText(u"张三丰");
    // Setting the text without the focus is not typing, so the picked id of 张三 remains. The
    // service returns 张三丰 for the new text, and the page drops that row because its id is another
    // one.
    Click(Ids().query);
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(Enabled(Ids().print));

    // Typing clears the picked id, so the same text that gave one row after the pick now gives
    // both partners.
    Type(u"张三");
    Click(Ids().query);
    EXPECT_EQ(Sorted(Names()), Sorted({"张三", "张三丰"}));

    // An empty box lets the picked partner go too.
    Pick(u"张三", zhang);
    page->m_edPartner.SetWindowText(u"");
    // The box was emptied from code, so it is the query that lets the picked id go, not the
    // typing.
    Click(Ids().query);
    EXPECT_TRUE(page->m_strPickedId.IsEmpty());
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(PartnerReportPage, OpeningALedgerHandsOverTheRowsThePeriodAndThePosition)
{
    for (const char* name : {"客一", "客二", "客三", "客四", "客五"})
        Customer(name, 10);
    Open();
    ASSERT_EQ(Names().size(), 5u);
    // The ids are read from the grid before the ledger opens, to be compared with the list the
    // ledger receives.
    std::vector<int> ids;
    for (const std::string& id : Column(kColId))
        ids.push_back(std::stoi(id));

    // Data rows start at 2 and positions at 0, so row 4 hands over position 4 - 2 = 2.
    DoubleClick(2, 4);
    EXPECT_TRUE(ledger->IsWindowVisible());
    EXPECT_FALSE(page->IsWindowVisible());
    EXPECT_EQ(LedgerIds(), ids);
    EXPECT_EQ(ledger->m_nPosition, 2);
    EXPECT_EQ(Utf8(ledger->m_strPeriod), "本月");
    EXPECT_EQ(page->m_strCurrentName, Cell(kColName, 4));
    EXPECT_EQ(Utf8(page->m_strOpeningText), "10.00");
    EXPECT_EQ(Active(), std::make_pair(kColCode, 4L)) << "after a double-click column 1 of the row";

    // Back from the ledger the report is as it was.
    const std::vector<std::string> before = Names();
    // The host switches back to the report without making it anew, so the rows are expected
    // unchanged and with no further query.
    EXPECT_EQ(host->SendMessage(CReportHostDlg::WM_SHOW_PAGE, 0, 0), 0);
    EXPECT_TRUE(page->IsWindowVisible());
    EXPECT_EQ(Names(), before);

    // The 明细 of the first row, after a date changed by hand.
    ChangeDate(true, CTime::GetCurrentTime() - CTimeSpan(3, 0, 0, 0));
    // The button takes the same way to the ledger as the double-click, but leaves column 0 of the
    // row active instead of column 1. Row 2 gives position 0.
    PressDetail(2);
    EXPECT_TRUE(ledger->IsWindowVisible());
    EXPECT_EQ(ledger->m_nPosition, 0);
    // A date changed by hand gives the period its own name, and the ledger gets that name even
    // though the report was not queried again.
    EXPECT_EQ(Utf8(ledger->m_strPeriod), "自定义");
    EXPECT_EQ(Active(), std::make_pair(0L, 2L));
}

TEST_F(PartnerReportPage, RowsWithoutAPartnerAndOperatorsWithoutTheRightOpenNoLedger)
{
    for (bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        PartnerOfKind(payable, payable ? "供甲" : "客甲", 10);
        Open(payable);
        // The cases cover the reasons for a refusal one at a time. The totals row is passed over
        // without a hint, while an empty row and a missing right each give their own. The last
        // case shows that the ledger right is enough by itself.
        const struct {
            const char* what;
            bool ledgerRight;
            long row;
            std::string hint; // "" none
            bool opens;
        } cases[] = {
            {"the totals row", true, 1, "", false},
            {"an empty row", true, 6, Trimmed(Kind().pszNoPartner), false},
            {"no ledger right", false, 2, Trimmed(Kind().pszNoLedgerRight), false},
            {"the ledger right alone", true, 2, "", true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // Each case starts from the report with no hint on show, so neither an opened ledger
            // nor an earlier hint can decide the next result.
            host->SendMessage(CReportHostDlg::WM_SHOW_PAGE, 0, 0);
            page->m_frame.HideHint();
            // The other branch grants the rest of the rights this test uses, so the refusal rests
            // on the missing ledger right alone.
            if (c.ledgerRight)
                OnlyRights({Kind().pszLedgerRight});
            else
                OnlyRights({Kind().bPayable ? u"0700" : u"0600", Kind().pszOutputRight});
            DoubleClick(2, c.row);
            EXPECT_EQ(Trimmed(HintShown()), c.hint);
            EXPECT_EQ(ledger->IsWindowVisible() != FALSE, c.opens);
            // The clicked row stays active whether the ledger opens or not.
            EXPECT_EQ(Active().second, c.row);
        }
        // Administrator standing is given back here, since the next twin is opened and used under
        // the same main window.
        h.Main().m_bIsAdmin = 1;
    }
}

TEST_F(PartnerReportPage, PrintPreviewAndExportShowOnlyWithTheOutputRight)
{
    for (bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        PartnerOfKind(payable, payable ? "供甲" : "客甲", 10);
        Open(payable);
        const struct {
            const char16_t* right;
            bool shown;
        } cases[] = {{Kind().pszLedgerRight, false}, {Kind().pszOutputRight, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(Utf8(c.right));
            OnlyRights({c.right});
            // The rights change after the page was opened, and a layout is what brings the three
            // buttons in line with them. The size message asks for one.
            page->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(1000, 620));
            for (int id : {Ids().exportButton, Ids().print, Ids().preview})
                EXPECT_EQ(Shown(id), c.shown) << id;
            // The other controls do not depend on the output right, so they must stay visible in
            // both cases.
            for (int id : {Ids().query, Ids().partnerEdit, Ids().periodEdit, Ids().startDate, kTitleId})
                EXPECT_TRUE(Shown(id)) << id;
        }
        h.Main().m_bIsAdmin = 1;
    }
}

TEST_F(PartnerReportPage, TheGridKeepsSixteenNumberedRowsAndTheDrawnBarUntilTheReplyOverflows)
{
    Customer("客甲", 10);
    // A height of 400 is too low for sixteen rows: the grid starts at 80 and is 52 + 23 * 15 = 397
    // high, so it ends at 477. The sixteen rows are kept all the same.
    Open(false, 1000, 400);
    EXPECT_EQ(page->m_frame.m_nVisibleRows, 16);
    EXPECT_EQ(SSGetMaxRows(grid), 16);
    EXPECT_EQ(Utf8(Cell(0, 16)), "15") << "empty rows keep their numbers";
    EXPECT_TRUE(Shown(Ids().barMid));
    EXPECT_EQ(Placed(Ids().grid), CRect(0, 80, 1000, 80 + 52 + 23 * 15));

    // Twenty more customers make 21 reply rows, and with the totals row 22, which is more than the
    // sixteen rows on show.
    for (int i = 0; i < 20; ++i)
        Customer("批量客户" + std::to_string(i), 1);
    Click(Ids().query);
    EXPECT_EQ(Names().size(), 21u);
    EXPECT_EQ(SSGetMaxRows(grid), 22) << "every reply row and the totals row";
    // The last row's heading is one less than its row number, as in the rows above it.
    EXPECT_EQ(Utf8(Cell(0, 22)), "21");
    EXPECT_FALSE(Shown(Ids().barMid)) << "the grid's own scroll bar shows";

    // A tall page shows more rows, one more while the reply does not fit.
    host->MoveWindow(0, 0, 1000, 620);
    // The move causes the layout, and the row count is read once its messages have been handled.
    Settle();
    EXPECT_EQ(page->m_frame.m_nVisibleRows, 22);
    EXPECT_EQ(Active(), std::make_pair(kColCode, 2L)) << "a layout makes row 2 active";
}

TEST_F(PartnerReportPage, APeriodChoiceWaitsForTheQueryAndDatesChangedByHandAreCorrected)
{
    Customer("客甲", 10);
    Open();
    recorder->Clear();
    Click(Ids().periodDrop);
    ASSERT_TRUE(page->m_frame.ListShown());
    EXPECT_EQ(page->m_frame.m_pList->m_nKind, 0);
    CTime start, end;
    // The dates come from the list's own rule for its row 2, so the choice applied below carries
    // the same period as a click on 本年 would.
    CDateListDlg::PeriodOfRow(2, reportrig::Today(), start, end);
    page->m_frame.m_pList->ApplyChoice(u"本年", start, end);
    Settle();
    EXPECT_EQ(Utf8(ItemText(Ids().periodEdit)), "本年");
    EXPECT_TRUE(Sent().empty()) << "a period alone asks nothing";
    Click(Ids().query);
    // The first five characters of today's text are the year and its dash, to which 01-01 is added
    // for the first day of the year.
    EXPECT_EQ(SentRequest("rpt.rece.stat")["from_on"].asString(), Utf8(reportrig::Today().Left(5) + u"01-01"));

    recorder->Clear();
    // A start in 1998 lies before the earliest one allowed and is moved up to 1999-12-31.
    ChangeDate(true, CTime(1998, 5, 1, 0, 0, 0));
    EXPECT_EQ(DayText(page->m_frame.m_tmStart), "1999-12-31");
    EXPECT_EQ(Utf8(ItemText(Ids().periodEdit)), "自定义");
    // A start five days past the end is pulled back to the end, leaving a period of one day.
    ChangeDate(true, page->m_frame.m_tmEnd + CTimeSpan(5, 0, 0, 0));
    EXPECT_EQ(DayText(page->m_frame.m_tmStart), DayText(page->m_frame.m_tmEnd));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PartnerReportPage, KeysActOnTheButtonsAndTheDropArrowsAndNeverCloseThePage)
{
    for (bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        PartnerOfKind(payable, payable ? "供甲" : "客甲", 10);
        PartnerOfKind(payable, payable ? "供乙" : "客乙", 20);
        Open(payable);
        const auto& enter = page->m_frame.m_enterButtons;
        EXPECT_EQ(std::count(enter.begin(), enter.end(), Ids().preview), 0) << "Enter does not preview";

        // Enter and Escape are both pressed before the requests are counted. The one request found
        // is Enter's, and Escape is taken by the page without a query and without closing it.
        recorder->Clear();
        page->m_frame.m_btnQuery.SetFocus();
        EXPECT_TRUE(KeyDown(VK_RETURN));
        EXPECT_TRUE(KeyDown(VK_ESCAPE));
        Settle();
        EXPECT_EQ(Sent(), (std::vector<std::string>{Command()}));
        EXPECT_TRUE(::IsWindow(page->GetSafeHwnd()));

        page->m_frame.m_btnPeriodDrop.SetFocus();
        EXPECT_TRUE(KeyDown(VK_RETURN));
        EXPECT_TRUE(page->m_frame.ListShown());
        // The period list is hidden again so that the keys that follow are meant for the partner
        // box and its arrow.
        page->m_frame.HideList();

        // Enter on the partner's arrow: the full list on the receivables, the typed text on the payables.
        page->m_edPartner.SetWindowText(payable ? u"供乙" : u"客乙");
        // A planted id shows which way the arrow went: the receivables list everyone and keep it,
        // while the payables search by the text and clear it.
        page->m_strPickedId = u"7";
        page->m_btnPartnerDrop.SetFocus();
        EXPECT_TRUE(KeyDown(VK_RETURN));
        Settle();
        ASSERT_NE(page->m_pPartnerPicker, nullptr);
        EXPECT_TRUE(::IsWindowVisible(page->m_pPartnerPicker->GetSafeHwnd()));
        // Two partners exist in each twin. The payables find one of them by the typed name, and
        // the receivables ignore the name and list both.
        EXPECT_EQ(page->m_pPartnerPicker->m_list.GetItemCount(), payable ? 1 : 2);
        EXPECT_EQ(page->m_strPickedId.IsEmpty(), payable);

        // Typed into the box, the drop-down shows; from the box the arrows walk it and Enter picks.
        page->m_pPartnerPicker->ShowWindow(SW_HIDE);
        // Both partners' names begin with this character, so the drop-down has two rows and the
        // Down key has somewhere to go.
        Type(payable ? u"供" : u"客");
        ASSERT_TRUE(CCompSelectDlg::IsShown(page->m_pPartnerPicker));
        const int first = page->m_pPartnerPicker->m_nCurRow;
        EXPECT_TRUE(KeyDown(VK_DOWN));
        EXPECT_NE(page->m_pPartnerPicker->m_nCurRow, first);
        EXPECT_TRUE(KeyDown(VK_RETURN));
        Settle();
        // Typing had cleared the id, so a value here comes from the row that Enter took.
        EXPECT_FALSE(page->m_strPickedId.IsEmpty());
        EXPECT_FALSE(CCompSelectDlg::IsShown(page->m_pPartnerPicker));

        ::SetFocus(grid);
        // The last row of the grid is used, filled or not, since the arrows move through the empty
        // rows too.
        const long last = SSGetMaxRows(grid);
        SSSetActiveCell(grid, 2, last);
        EXPECT_TRUE(KeyDown(VK_DOWN));
        EXPECT_EQ(Active().second, 1) << "from the last row to the totals row";
        EXPECT_TRUE(KeyDown(VK_UP));
        EXPECT_EQ(Active().second, last);
    }
}

TEST_F(PartnerReportPage, AFailedQueryLeavesTheGridClearedAndNothingElseChanged)
{
    const int partner = Customer("客甲", 10);
    Open();
    // The ids of the successful opening are checked first, to have something to compare with after
    // the failure.
    ASSERT_EQ(page->m_partnerIds, (std::vector<int>{partner}));
    ShownText();
    // The refusal starts after the opening, so the page has a row, totals and enabled buttons that
    // the failed query could disturb.
    recorder->Refuse("rpt.rece.stat");
    Click(Ids().query);
    EXPECT_FALSE(ShownText().IsEmpty()) << "the client has said why";
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(Cell(kColOpening, 1).IsEmpty()) << "no totals written";
    // The id list is replaced when a reply arrives and not when the grid is cleared, so after a
    // failure it still holds the earlier partner while the grid shows none.
    EXPECT_EQ(page->m_partnerIds, (std::vector<int>{partner}));
    EXPECT_TRUE(Enabled(Ids().print)) << "the buttons keep their state";
}

} // namespace
} // namespace oxa::test
