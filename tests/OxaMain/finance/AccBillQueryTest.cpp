// The receipt and payment lists: their rules as tables, then the page on a real
// store — what it opens with, the rows of a query and what a later answer takes
// away, the search text, 删除 with its right, question and POS tie, 修改 handed to
// the entry page, the start date's bounds, the keys and a picture of the page.
#include "AccBillQueryRig.h"

#include "WindowShots.h"

#include <MVBLL/SysBLL.h>

#include <platform/mfc/DateTimeCtrl.h>

#include <QString>

namespace oxa::test {
namespace {

namespace bc = billquerycol;
using D = CAccBillQeuryDlg;

// Gives UTF-8 bytes, so that the wide texts of the page can be compared with the plain string
// literals in these tests.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// ---- the rules ----

TEST(AccBillQueryRules, EachListHasItsOwnTextsRightsAndKind)
{
    const billquery::ListKind& receipts = billquery::KindOf(1);
    const billquery::ListKind& payments = billquery::KindOf(0);
    // Compares addresses, not contents: KindOf has to hand out the same stored entry for 7 as for
    // 1, never a fresh copy.
    EXPECT_EQ(&billquery::KindOf(7), &receipts) << "any nonzero mode is the receipt list";
    // The same numbers go to StorePayment as its kind and come back as "project_id" in the list's
    // query, so a change here changes which bills a list reads.
    EXPECT_EQ(receipts.nKind, 3);
    EXPECT_EQ(payments.nKind, 4);
    EXPECT_EQ(U8(receipts.pszCaption), "收款单列表");
    EXPECT_EQ(U8(payments.pszCaption), "付款单列表");
    EXPECT_EQ(U8(receipts.pszDeleteRight), "2202");
    EXPECT_EQ(U8(payments.pszDeleteRight), "2302");
    EXPECT_EQ(U8(receipts.pszEntryTitle), "收款单");
    EXPECT_EQ(U8(payments.pszEntryTitle), "付款单");
    EXPECT_EQ(U8(receipts.pszTemplate), "RecBillList.ndf");
    EXPECT_EQ(U8(payments.pszTemplate), "PayBillList.ndf");
}

TEST(AccBillQueryRules, SearchTextIsCleanedAndTheCueCountsAsNone)
{
    const CString cue = billquery::KindOf(1).pszCue;
    struct Case {
        const char16_t* typed;
        const char* sent;
    };
    // By row: the cue itself counts as no search, outer blanks go, the comma, bar and percent sign
    // become their full-width forms, the quote and the tilde become asterisks, and the wide blank
    // U+3000 is trimmed like an ordinary one. An empty text stays empty.
    const Case cases[] = {
        {u"请输入单据编号或客户名称或说明", ""},
        {u"  张记 ", "张记"},
        {u"A,B|50%", "A，B｜50％"},
        {u"O'Neil~", "O*Neil*"},
        {u"\x3000现金\x3000", "现金"},
        {u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.typed));
        EXPECT_EQ(U8(billquery::SearchText(c.typed, cue)), c.sent);
    }
}

// The correction is a text that the date reader then turns into a day, and the two need not agree:
// for 2101-01-01 the text says 2099-12-31, but the reader makes 2038-12-31 of it. The page ends up
// with the day that was read, so both steps are checked.
TEST(AccBillQueryRules, StartDateBounds)
{
    struct Case {
        CTime start;
        const char* corrected; // "" stands
        const char* read;      // the day the date reader makes of it
    };
    // The last days that stand are tested on both sides: 2000-01-01 and 2100-12-31 give an empty
    // correction, while 2101-01-01 is the first day beyond. Time zero lies around the start of
    // 1970 and is raised to 2000 like any other early day.
    const Case cases[] = {
        {CTime(1999, 6, 1, 0, 0, 0), "2000-01-01 00:00:00", "2000-01-01"},
        {CTime(static_cast<time_t>(0)), "2000-01-01 00:00:00", "2000-01-01"},
        {CTime(2000, 1, 1, 0, 0, 0), "", ""},
        {CTime(2100, 12, 31, 0, 0, 0), "", ""},
        {CTime(2101, 1, 1, 0, 0, 0), "2099-12-31 0:00:00", "2038-12-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corrected);
        const CString corrected = billquery::StartDateCorrection(c.start);
        EXPECT_EQ(U8(corrected), c.corrected);
        // An empty correction means the date stands, so there is no text to read back.
        if (!corrected.IsEmpty()) {
            EXPECT_EQ(U8(CSysBLL().CString2CTime(corrected).Format(u"%Y-%m-%d")), c.read);
        }
    }
}

TEST(AccBillQueryRules, PosTieNeedsBothMarks)
{
    // Any nonzero value counts as a mark, negative ones included; a zero on either side breaks the
    // tie.
    EXPECT_TRUE(billquery::IsPosLinked(1, 2));
    EXPECT_TRUE(billquery::IsPosLinked(-1, 7));
    EXPECT_FALSE(billquery::IsPosLinked(1, 0));
    EXPECT_FALSE(billquery::IsPosLinked(0, 2));
    EXPECT_FALSE(billquery::IsPosLinked(0, 0));
}

TEST(AccBillQueryRules, HiddenCodesReferenceAndRowsThatFit)
{
    // The second code shows that SZD is found behind other letters too, not just at the start.
    EXPECT_TRUE(billquery::IsHiddenBillCode(u"SZD-20260305-0001"));
    EXPECT_TRUE(billquery::IsHiddenBillCode(u"XSZD1"));
    EXPECT_FALSE(billquery::IsHiddenBillCode(u"SKD-20260305-0001"));
    // Code, partner and bill id are joined by bars. An empty partner still leaves its bar, so the
    // id remains the third field for whoever splits the text.
    EXPECT_EQ(U8(billquery::BillReference(u"SKD-1", u"张记便利店", u"ab12")), "SKD-1|张记便利店|ab12");
    EXPECT_EQ(U8(billquery::BillReference(u"FKD-2", u"", u"x")), "FKD-2||x");

    struct Case {
        int bottom;
        long gridRows;
        int rows;
    };
    // (bottom − 30 − 74 − 26 − 25) / 25, at least 10, one more while the grid holds more.
    const Case cases[] = {
        {640, 12, 19}, // 485 / 25 = 19, the grid holds fewer
        {640, 30, 20}, // it holds more: one more
        {300, 30, 10}, // below the minimum
        {420, 30, 10}, // 265 / 25 = 10: the minimum, no extra row
        {445, 30, 12}, // 290 / 25 = 11, then one more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottom);
        // The extra row depends on two things: the grid holds more rows than fit, and the fitting
        // count is above the minimum. So a bottom of 445 gives 11 and then 12, while 420 gives
        // exactly 10 and stays there although the grid holds 30.
        EXPECT_EQ(billquery::VisibleRows(c.bottom, 74, 26, 25, 10, c.gridRows), c.rows);
    }
}

// ---- the page ----

class AccBillQuery : public AccBillQueryRig {
  protected:
    // The start (or end) picker set to a day and its change reported, as the picker does.
    void PickDate(bool start, const CTime& day)
    {
        // Setting the time from code is not relied on to report a change, so the notification is
        // built by hand and sent to the page, whose handler does the bounds and the period text.
        CDateTimeCtrl& picker = start ? list->m_dtFrom : list->m_dtTo;
        picker.SetTime(day);
        // This may live on the stack because SendMessageW returns only after the page has handled
        // it.
        NMHDR hdr{};
        hdr.hwndFrom = picker.m_hWnd;
        hdr.idFrom = start ? D::IDC_FROM : D::IDC_TO;
        hdr.code = DTN_DATETIMECHANGE;
        ::SendMessageW(list->m_hWnd, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
        Settle();
    }
    std::string PickerDay(bool start) const
    {
        CTime time;
        (start ? list->m_dtFrom : list->m_dtTo).GetTime(time);
        return U8(time.Format(u"%Y-%m-%d"));
    }
    // The text in the period field, such as 本月, or 自定义 once a start date has been picked by hand.
    std::string Period() const
    {
        CString text;
        list->m_editPeriod.GetWindowText(text);
        return U8(text);
    }
};

// Both modes run in one test, so each pass has to close its page and leave a new host behind for
// the next one.
TEST_F(AccBillQuery, EachListOpensOnThisMonthWithItsTextsAndNothingToPrint)
{
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        Open(mode);
        const billquery::ListKind& kind = billquery::KindOf(mode);
        CString caption;
        list->m_btnTitle.GetWindowText(caption);
        EXPECT_EQ(U8(caption), U8(kind.pszCaption));
        EXPECT_EQ(U8(list->m_strCue), U8(kind.pszCue));
        // Row 0 is the header row; the headings differ between the two lists, the column numbers
        // do not.
        EXPECT_EQ(U8(ListCell(bc::kPartner, 0)), mode ? "客户" : "供应商");
        EXPECT_EQ(U8(ListCell(bc::kAmount, 0)), mode ? "收款金额" : "付款金额");
        EXPECT_EQ(U8(ListCell(bc::kDelete, 0)), "操作");
        EXPECT_EQ(Period(), "本月");
        EXPECT_EQ(PickerDay(false), U8(today));
        // The first eight characters keep the year, the month and both dashes: 2026-03-05 gives
        // "2026-03-", and "01" makes it the first of the month.
        EXPECT_EQ(PickerDay(true), U8(today.Left(8)) + "01");

        // An empty store: blank rows to the page's height, a zero total, no output.
        EXPECT_EQ(Rows(), list->m_nVisibleRows);
        EXPECT_GE(list->m_nVisibleRows, D::kMinVisibleRows);
        EXPECT_EQ(U8(TotalCell()), "0.00");
        for (int id : {D::IDC_PRINT, D::IDC_PREVIEW, D::IDC_EXPORT})
            EXPECT_FALSE(Enabled(id)) << id;
        // A blank row must not carry a button, since there is no bill behind it.
        EXPECT_NE(KindAt(bc::kDelete, 1), SSCellKind::Button);
        reportrig::ClosePageAndHost(list, host);
        // The next pass needs a parent window again; the host made after the last pass is closed
        // by TearDown.
        host = reportrig::NewPageHost(1100, 640);
    }
}

TEST_F(AccBillQuery, ListsTheBillsOfItsKindWithTheirTotal)
{
    // A second account lets one bill have two lines, to show that the list gives a bill one row
    // with the sum of its lines.
    const int bank = NewAccount(u"银行存款");
    const CString first = StorePayment(3, customer, {{kCashAccount, 100}, {bank, 50.5}}, u"三月货款");
    const CString second = StorePayment(3, customer, {{kCashAccount, 1234.5}});
    const CString payment = StorePayment(4, supplier, {{kCashAccount, 80}}, u"进货款");

    Open(1);
    // Asserted rather than expected, because the checks below address the bills by row 1 and row
    // 2.
    ASSERT_EQ(RowOf(first), 1);
    ASSERT_EQ(RowOf(second), 2);
    EXPECT_EQ(RowOf(payment), 0) << "a payment is no receipt";
    EXPECT_EQ(U8(ListCell(bc::kDate, 1)), U8(today));
    EXPECT_EQ(U8(ListCell(bc::kCode, 1)), U8(StoredCode(3, first)));
    EXPECT_EQ(U8(ListCell(bc::kPartner, 1)), "张记便利店");
    // 100 + 50.5 = 150.50.
    EXPECT_EQ(U8(CUtils::GetCellFloatText(Grid(), bc::kAmount, 1, 2)), "150.50") << "the bill's two lines";
    EXPECT_EQ(U8(ListCell(bc::kRemark, 1)), "三月货款");
    EXPECT_TRUE(ListCell(bc::kAccount, 1).IsEmpty());
    // 150.50 + 1234.50 = 1385.00; the payment of 80 is not part of it.
    EXPECT_EQ(U8(CUtils::GetCellFloatText(list->TotalGrid(), bc::kAmount, 1, 2)), "1385.00");
    for (long row : {1L, 2L}) {
        EXPECT_EQ(KindAt(bc::kDelete, row), SSCellKind::Button) << row;
        EXPECT_EQ(KindAt(bc::kChange, row), SSCellKind::Button) << row;
    }
    // The first row after the two bills, still blank.
    EXPECT_NE(KindAt(bc::kDelete, 3), SSCellKind::Button);
    for (int id : {D::IDC_PRINT, D::IDC_PREVIEW, D::IDC_EXPORT})
        EXPECT_TRUE(Enabled(id)) << id;

    // The store keeps its three bills while the page is replaced, so the payment list is tested
    // against receipts it has to leave out.
    reportrig::ClosePageAndHost(list, host);
    host = reportrig::NewPageHost(1100, 640);
    Open(0);
    EXPECT_EQ(RowOf(payment), 1);
    EXPECT_EQ(U8(ListCell(bc::kPartner, 1)), "华联食品批发部");
    EXPECT_EQ(U8(CUtils::GetCellFloatText(list->TotalGrid(), bc::kAmount, 1, 2)), "80.00");
}

// The income and expense entries' numbers are left out of the grid, yet their
// rows count for the output buttons.
TEST_F(AccBillQuery, SzdRowsAreLeftOutButCountForTheOutput)
{
    // StorePayment takes no bill number, so the prefix is put in front of the stored one by SQL
    // afterwards.
    const CString md = StorePayment(3, customer, {{kCashAccount, 40}});
    Sql(u"update funds set code = 'SZD-' || code where md = '" + md + u"'");
    Open(1);
    EXPECT_EQ(RowOf(md), 0);
    EXPECT_TRUE(ListCell(bc::kCode, 1).IsEmpty());
    // The hidden bill's 40 is missing from the total as well, so the total agrees with the rows on
    // screen.
    EXPECT_EQ(U8(TotalCell()), "0.00");
    for (int id : {D::IDC_PRINT, D::IDC_PREVIEW, D::IDC_EXPORT})
        EXPECT_TRUE(Enabled(id)) << id;
}

// A second answer with fewer bills leaves no button and no bill id on the rows it
// does not fill: 删除 there can act on nothing.
TEST_F(AccBillQuery, RowsANewAnswerNoLongerFillsLoseTheirButtonsAndBill)
{
    const CString kept = StorePayment(3, customer, {{kCashAccount, 10}}, u"留下");
    const CString other = StorePayment(3, customer, {{kCashAccount, 20}}, u"别的");
    StorePayment(3, customer, {{kCashAccount, 30}}, u"别的二");
    Open(1);
    // Makes sure that row 3 really held a bill, or its being empty later would prove nothing.
    ASSERT_EQ(ListCell(bc::kMd, 3).IsEmpty(), false);

    // The word occurs in the remark of the first bill alone, so the answer shrinks from three rows
    // to one.
    list->m_editSearch.SetWindowText(u"留下");
    Query();
    EXPECT_EQ(RowOf(kept), 1);
    for (long row : {2L, 3L}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(ListCell(bc::kMd, row).IsEmpty());
        EXPECT_TRUE(ListCell(bc::kCode, row).IsEmpty());
        EXPECT_NE(KindAt(bc::kDelete, row), SSCellKind::Button);
        EXPECT_NE(KindAt(bc::kChange, row), SSCellKind::Button);
    }
    // Put in front only now, after both queries, so that any command it holds was caused by the
    // press below.
    Record();
    // Row 2 showed a bill before the search. A leftover id there would let the press ask about, or
    // delete, a bill no longer on screen.
    Press(bc::kDelete, 2);
    EXPECT_TRUE(recorder->Commands().empty());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_TRUE(Stored(3, other));
}

// The grid grows beyond the page's ten rows when an answer needs it and falls back to ten, not to
// the number of bills, when a later answer is shorter.
TEST_F(AccBillQuery, MoreBillsThanFitGrowTheGridFewerKeepItsHeight)
{
    Open(1, 1100, 420); // ten rows fit
    ASSERT_EQ(list->m_nVisibleRows, 10);
    // The amounts run from 1 to 13, so the total shows whether a row was lost: 13 × 14 / 2 = 91.
    // Only the seventh bill has a remark to search for.
    for (int i = 1; i <= 13; ++i)
        StorePayment(3, customer, {{kCashAccount, static_cast<double>(i)}}, i == 7 ? u"第七" : u"");
    Query();
    EXPECT_EQ(Rows(), 13);
    EXPECT_FALSE(ListCell(bc::kMd, 13).IsEmpty());
    EXPECT_EQ(U8(TotalCell()), "91.00");

    list->m_editSearch.SetWindowText(u"第七");
    Query();
    EXPECT_EQ(Rows(), 10);
    // The single hit moves up to row 1, and its amount tells that it is the seventh bill.
    EXPECT_EQ(U8(CUtils::GetCellFloatText(Grid(), bc::kAmount, 1, 2)), "7.00");
}

TEST_F(AccBillQuery, TheSearchTextIsSentCleanedAndTheCueAsNone)
{
    Open(1);
    // Placed after Open, whose own reading of the list is of no interest here.
    Record();
    struct Case {
        const char16_t* typed;
        const char* sent;
    };
    const Case cases[] = {{u"请输入单据编号或客户名称或说明", ""}, {u" A,B ", "A，B"}, {u"张记", "张记"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.typed));
        // Without this the request of the case before could be taken for the one under test.
        recorder->Clear();
        list->m_editSearch.SetWindowText(c.typed);
        Query();
        const Json::Value request = recorder->Request("fund.payment.q");
        // Despite its name, "strcmp" is simply the request field that carries the cleaned search
        // text.
        EXPECT_EQ(request["strcmp"].asString(), c.sent);
        EXPECT_EQ(request["project_id"].asInt(), 3);
        EXPECT_EQ(request["from_on"].asString(), U8(today.Left(8)) + "01");
        EXPECT_EQ(request["to_on"].asString(), U8(today));
    }
}

// ---- 删除 ----

TEST_F(AccBillQuery, WithoutTheDeleteRightTheTipShowsAndNothingIsDeleted)
{
    // The clerk lacks exactly the delete right of the list under test but holds that of the other
    // one: 2302 on the receipt list, 2202 on the payment list. A page that looked up the wrong
    // right would get past the check and fail here.
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        const billquery::ListKind& kind = billquery::KindOf(mode);
        const CString md = StorePayment(kind.nKind, mode ? customer : supplier, {{kCashAccount, 25}});
        // A clerk who may open the list but not delete from it.
        OnlyRights({u"2200", u"2300", mode ? u"2302" : u"2202"});
        Open(mode);
        const long row = RowOf(md);
        ASSERT_GT(row, 0);
        Record();
        Press(bc::kDelete, row);
        EXPECT_EQ(U8(Tip()), mode ? "您没有删除收款单的权限！" : "您没删除付款单的权限！");
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "no question";
        EXPECT_FALSE(Sent("fund.payment.d"));
        EXPECT_FALSE(Sent("fund.payment.q")) << "the list is not read again";
        EXPECT_TRUE(Stored(kind.nKind, md));
        // Starts at -1, which is no cell, so that a call that fills nothing in cannot pass. A
        // refused press leaves the button column for the remark cell of the same row.
        long col = -1, active = -1;
        SSGetActiveCell(Grid(), &col, &active);
        EXPECT_EQ(col, bc::kRemark);
        EXPECT_EQ(active, row);

        // The client has to point at the store again before the recorder it talks through is
        // destroyed; TearDown keeps the same order.
        PointClientAt(h.Port());
        recorder.reset();
        reportrig::ClosePageAndHost(list, host);
        host = reportrig::NewPageHost(1100, 640);
    }
}

// The owner is asked; "取消" and the close box keep the bill, "确定" deletes it,
// and the list, read again with the filters on screen, and both balances follow.
TEST_F(AccBillQuery, TheOwnerIsAskedAndTheListAndBalancesFollow)
{
    // Both balances are taken before any bill exists in this test, so the later checks count
    // differences and do not depend on opening amounts.
    const double cashBefore = AccountBalance(kCashAccount);
    const double owedBefore = PartnerBalance(1, customer);
    const CString md = StorePayment(3, customer, {{kCashAccount, 120}}, u"待删");
    const CString other = StorePayment(3, customer, {{kCashAccount, 5}}, u"另一张");
    // 120 + 5 = 125, both received in cash.
    ASSERT_DOUBLE_EQ(AccountBalance(kCashAccount), cashBefore + 125);
    Open(1);
    const long row = RowOf(md);
    ASSERT_GT(row, 0);
    Record();

    for (int answer : {2, 8}) {
        SCOPED_TRACE(answer);
        ClientHarness::AnswerBoxesWith(answer);
        Press(bc::kDelete, row);
        // Taking the boxes also empties the list of them, so each answer finds just its own
        // question.
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(U8(boxes[0].caption), "删除收支记录");
        EXPECT_EQ(U8(boxes[0].text), "您确认删除当前选中的收款记录吗?");
        EXPECT_EQ(boxes[0].iconKind, 32);
        EXPECT_EQ(boxes[0].buttonMode, 289);
        EXPECT_FALSE(Sent("fund.payment.d"));
        EXPECT_TRUE(Stored(3, md));
    }

    // Typed but not queried: the list read after the deletion takes it.
    list->m_editSearch.SetWindowText(u"另一张");
    ClientHarness::AnswerBoxesWith(1);
    recorder->Clear();
    // The row number still holds: neither refused question deleted anything, and the new search
    // text has not been queried yet.
    Press(bc::kDelete, row);
    EXPECT_EQ(recorder->Request("fund.payment.d")["md"].asString(), U8(md));
    EXPECT_EQ(recorder->Request("fund.payment.q")["strcmp"].asString(), "另一张");
    EXPECT_FALSE(Stored(3, md));
    EXPECT_EQ(RowOf(md), 0);
    EXPECT_EQ(RowOf(other), 1);
    EXPECT_EQ(U8(CUtils::GetCellFloatText(list->TotalGrid(), bc::kAmount, 1, 2)), "5.00");
    // Only the bill of 5 is left, which raises the cash by 5 and lowers what the customer owes by
    // 5.
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), cashBefore + 5);
    EXPECT_DOUBLE_EQ(PartnerBalance(1, customer), owedBefore - 5);
}

// Collected at the POS (both marks) the bill stays, even for the owner; one mark
// alone is no tie.
TEST_F(AccBillQuery, APosTieNeedsBothMarks)
{
    struct Case {
        const char* what;
        int tradeType, tradeSrc;
        bool deleted;
    };
    // Each mark is also tried alone, because a check that joined them with "or" would pass the
    // first case and wrongly keep the other two bills.
    const Case cases[] = {{"both marks", 1, 3, false}, {"type alone", 1, 0, true}, {"source alone", 0, 3, true}};
    Open(1);
    Record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString md = Direct([&] { return StorePayment(3, customer, {{kCashAccount, 9}}); });
        SetPosMarks(md, c.tradeType, c.tradeSrc);
        // The page was opened before the bill existed, so it has to read the list again, and only
        // after the marks are set.
        Query();
        // Looked up in each pass, since the marked bill of the first case stays in the list while
        // the later ones are deleted.
        const long row = RowOf(md);
        ASSERT_GT(row, 0);
        // Drops the query just sent, so that what remains comes from the press. SetUp's answer of
        // 1 still applies, so a question that does appear is confirmed and the deletion goes
        // through.
        recorder->Clear();
        Press(bc::kDelete, row);
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        // Either way there is exactly one box: the question for a free bill, the notice for a tied
        // one, never both.
        ASSERT_EQ(boxes.size(), 1u);
        if (c.deleted) {
            EXPECT_EQ(U8(boxes[0].caption), "删除收支记录");
        } else {
            EXPECT_EQ(U8(boxes[0].text), "该单据已经关联POS收银，不能修改、删除");
            EXPECT_EQ(boxes[0].iconKind, 64);
            EXPECT_EQ(boxes[0].buttonMode, 0);
        }
        EXPECT_EQ(Sent("fund.payment.d"), c.deleted);
        EXPECT_EQ(Stored(3, md), !c.deleted);
    }
}

// ---- 修改 ----

TEST_F(AccBillQuery, ChangeHandsTheBillToTheEntryPage)
{
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        const billquery::ListKind& kind = billquery::KindOf(mode);
        const CString md = StorePayment(kind.nKind, mode ? customer : supplier, {{kCashAccount, 66}});
        // The title is what ties the page to the list, so it comes from the list's own kind; the
        // recording page then keeps what it is sent instead of loading a bill.
        auto& entry = AddPage<LinkRecordingPage>(kind.pszEntryTitle);
        // The pages of the first pass stay until TearDown removes them by title, so the second
        // pass needs a title of its own.
        AddPage<CWnd>(mode ? u"其他页" : u"其他页二"); // the entry page is not the front one
        Open(mode);
        const long row = RowOf(md);
        ASSERT_GT(row, 0);
        Record();
        Press(bc::kChange, row);
        ASSERT_EQ(entry.links.size(), 1u);
        // The link's kind is 3 from both lists, so it is not the bill kind, which is 4 for
        // payments.
        EXPECT_EQ(entry.links[0].kind, 3u);
        // The same layout as BillReference: code, partner, id.
        EXPECT_EQ(entry.links[0].text,
                  U8(StoredCode(kind.nKind, md)) + "|" + (mode ? "张记便利店" : "华联食品批发部") + "|" + U8(md));
        EXPECT_EQ(h.Main().GetActivePage(), &entry);
        EXPECT_FALSE(Sent("fund.payment.d"));
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        long col = -1, active = -1;
        SSGetActiveCell(Grid(), &col, &active);
        // Column 0 is the row header: after 修改 the cell is parked there, away from the button,
        // with the row kept.
        EXPECT_EQ(col, 0);
        EXPECT_EQ(active, row);

        PointClientAt(h.Port());
        recorder.reset();
        reportrig::ClosePageAndHost(list, host);
        host = reportrig::NewPageHost(1100, 640);
    }
}

// Without the entry page's right it is not made, and nothing is handed over.
TEST_F(AccBillQuery, ChangeWithoutTheEntryRightOpensNothing)
{
    const CString md = StorePayment(3, customer, {{kCashAccount, 66}});
    // The main window has its tabs but no entry page, so 修改 would have to make one, and that is
    // where the right is asked for.
    ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    OnlyRights({});
    Open(1);
    Press(bc::kChange, RowOf(md));
    EXPECT_EQ(U8(ShownText()), "您没有相应的权限！\n");
    EXPECT_EQ(h.Main().FindPage(u"收款单"), nullptr);
}

// ---- the period, the dates and the keys ----

TEST_F(AccBillQuery, StartDateBoundsAndThePeriodText)
{
    Open(1);
    // The corrected start lies before the end date, so the end date is left at today.
    PickDate(true, CTime(1999, 6, 1, 10, 0, 0));
    EXPECT_EQ(PickerDay(true), "2000-01-01");
    EXPECT_EQ(PickerDay(false), U8(today));
    EXPECT_EQ(Period(), "自定义");

    // After the end date: the end date is pulled along.
    PickDate(true, CTime(2101, 3, 1, 10, 0, 0));
    // The correction text names 2099, but the reader makes 2038-12-31 of it, as in the table
    // above. That is later than today, so the end date has to follow.
    EXPECT_EQ(PickerDay(true), "2038-12-31");
    EXPECT_EQ(PickerDay(false), "2038-12-31");

    // Moving the start back does not bring the end date back with it: it is only ever pulled
    // forwards, to keep it from lying before the start.
    PickDate(true, CTime(2026, 2, 3, 10, 0, 0));
    EXPECT_EQ(PickerDay(true), "2026-02-03");
    EXPECT_EQ(PickerDay(false), "2038-12-31");

    // The end date alone: no bound, no period text.
    list->m_editPeriod.SetWindowText(u"本月");
    // The period text was put back by hand because the picks above had changed it to 自定义. This end
    // date lies both below 2000 and before the start, and still it stands and the start does not
    // move.
    PickDate(false, CTime(1990, 1, 1, 10, 0, 0));
    EXPECT_EQ(PickerDay(false), "1990-01-01");
    EXPECT_EQ(PickerDay(true), "2026-02-03");
    EXPECT_EQ(Period(), "本月");

    // The dates count from the next query on.
    Record();
    // The end date is at 1990-01-01 here, so this pick pulls it to 2025-01-01 until the next one
    // sets it.
    PickDate(true, CTime(2025, 1, 1, 10, 0, 0));
    PickDate(false, CTime(2025, 12, 31, 10, 0, 0));
    EXPECT_FALSE(Sent("fund.payment.q"));
    Query();
    EXPECT_EQ(recorder->Request("fund.payment.q")["from_on"].asString(), "2025-01-01");
    EXPECT_EQ(recorder->Request("fund.payment.q")["to_on"].asString(), "2025-12-31");
}

// A dialog normally takes Enter as its default button and Esc as cancel, which would close the
// page under its tab. The page swallows both keys before that can happen.
TEST_F(AccBillQuery, EnterAndEscNeitherQueryNorClose)
{
    Open(1);
    Record();
    list->m_editSearch.SetFocus();
    for (WPARAM key : {static_cast<WPARAM>(VK_RETURN), static_cast<WPARAM>(VK_ESCAPE)}) {
        // The message is handed over directly instead of through the queue; TRUE means that it was
        // consumed and goes no further.
        MSG msg{};
        msg.hwnd = list->m_editSearch.m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        EXPECT_TRUE(list->PreTranslateMessage(&msg)) << key;
    }
    Settle();
    EXPECT_TRUE(recorder->Commands().empty());
    EXPECT_TRUE(::IsWindow(list->m_hWnd));
}

// A click makes its row the current one, painted as such; a click left of 说明
// parks the cell on the row header.
TEST_F(AccBillQuery, AClickedRowIsTheCurrentOne)
{
    StorePayment(3, customer, {{kCashAccount, 1}});
    StorePayment(3, customer, {{kCashAccount, 2}});
    Open(1);
    SSSetActiveCell(Grid(), bc::kPartner, 2);
    // Carries the clicked column and row to the handler; it has to live only as long as
    // SendMessage runs.
    SS_CELLCOORD at{bc::kPartner, 2};
    list->SendMessage(D::WM_GRID_CLICK, D::IDC_LIST_GRID, reinterpret_cast<LPARAM>(&at));
    EXPECT_EQ(list->m_nCurrentRow, 2);
    COLORREF back = 0, fore = 0;
    SSGetColor(Grid(), bc::kCode, 2, &back, &fore);
    // A COLORREF holds blue, green, red from the high byte down, so this is the light blue with
    // red E1, green EB and blue FF. The other row has to stay white.
    EXPECT_EQ(back, 0xFFEBE1u);
    SSGetColor(Grid(), bc::kCode, 1, &back, &fore);
    EXPECT_EQ(back, 0xFFFFFFu);
    long col = -1, row = -1;
    SSGetActiveCell(Grid(), &col, &row);
    // The click was on the partner column, left of 说明, hence the row header; the row itself is
    // kept.
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 2);
}

// The page with bills and a refused 删除's tip, for a look.
TEST_F(AccBillQuery, ShotOfTheReceiptList)
{
    const int bank = NewAccount(u"银行存款");
    StorePayment(3, customer, {{kCashAccount, 1200}, {bank, 300}}, u"三月货款");
    StorePayment(3, NewPartner(1, "李记杂货"), {{bank, 86.5}}, u"");
    const CString md = StorePayment(3, customer, {{kCashAccount, 45}}, u"零星收款");
    // Without 2202 the press below is refused, which brings up the tip that the picture should
    // show.
    OnlyRights({u"2200"});
    Open(1, 1100, 520);
    Press(bc::kDelete, RowOf(md));
    // Stops here when no tip is up, since the picture would then miss what it is taken for.
    ASSERT_FALSE(Tip().IsEmpty());
    // The tip is a window of its own and would not appear in a shot of the page alone, so it is
    // passed along. The picture is saved for a person to look at and is not compared with
    // anything.
    EXPECT_TRUE(SaveShotWithPopups(list->m_hWnd, {list->m_tooltip.GetSafeHwnd()}, QStringLiteral(OXA_SHOTS_DIR),
                                   QStringLiteral("acc-bill-query")));
}

} // namespace
} // namespace oxa::test
