// The receipt and payment screen itself on a real store: what it opens with, its
// layout and rights, the partner's balance, the date and number rule, clearing,
// the page link with stand-in pages, and the dispatcher's two titles.
#include "RecPayRig.h"

#include "MainWithTabs.h"
#include "WindowShots.h"

#include "finance/DlgStatementAccount.h"
#include "framework/CompSelectDlg.h"
#include "framework/SelectedRecord.h"
#include "shell/MVMainDlg.h"

#include <platform/mfc/DateTimeCtrl.h>

namespace oxa::test {
namespace {

using D = CRecPayAdd;

// A list page as the partner lists offer it: one chosen partner.
class StandInPartnerPage : public CWnd, public ISelectedPartner {
  public:
    CString id, name;
    void GetSelectedPartner(CString& strId, CString& strName, CString& strThird) const override
    {
        strId = id;
        strName = name;
        strThird = u"0.00";
    }
};

class RecPayScreen : public RecPayRig {
  protected:
    void TearDown() override
    {
        // The strip deletes its pages; the stand-ins go before the screen does.
        for (const CString& title : pages)
            h.Main().RemovePage(title);
        RecPayRig::TearDown();
        CloseMainWindow(h.Main());
    }

    void Click(int id)
    {
        ::SendMessageW(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dlg->m_hWnd, id)));
        Settle();
    }
    void Rights(const std::vector<const char16_t*>& codes)
    {
        g_pMainDlg->m_bIsAdmin = 0;
        g_pMainDlg->m_arrRights.RemoveAll();
        for (const char16_t* code : codes)
            g_pMainDlg->m_arrRights.Add(code);
    }

    // The screen shown, as a page is.
    void OpenShown(bool receipt = true, const CTime& date = CTime::GetCurrentTime())
    {
        Open(receipt, date);
        if (dlg && dlg->GetSafeHwnd() != nullptr)
            dlg->ShowWindow(SW_SHOW);
        Settle();
    }
    void Size(int cx, int cy)
    {
        dlg->MoveWindow(CRect(0, 0, cx, cy), TRUE);
        Settle();
    }
    CRect RectOf(int id) const
    {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(dlg->m_hWnd, id), &rect);
        ::MapWindowPoints(nullptr, dlg->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // The picker set to a day and its change reported, as the picker does.
    void PickDate(int year, int month, int day)
    {
        dlg->m_dtDate.SetTime(CTime(year, month, day, 10, 0, 0));
        NMHDR hdr{};
        hdr.hwndFrom = dlg->m_dtDate.m_hWnd;
        hdr.idFrom = D::IDC_DATE;
        hdr.code = DTN_DATETIMECHANGE;
        ::SendMessageW(dlg->m_hWnd, WM_NOTIFY, D::IDC_DATE, reinterpret_cast<LPARAM>(&hdr));
    }
    CString PickerDay() const
    {
        CTime time;
        dlg->m_dtDate.GetTime(time);
        return time.Format(u"%Y-%m-%d");
    }
    // Typed by a person: the box has the focus when the text changes.
    void TypePartner(const CString& text)
    {
        dlg->m_edPartner.SetFocus();
        dlg->m_edPartner.SetWindowText(text);
        Settle();
    }
    int Count(const std::string& cmd) const
    {
        const std::vector<std::string> all = Sent();
        return static_cast<int>(std::count(all.begin(), all.end(), cmd));
    }
    CString Balance() const { return ItemText(D::IDC_BALANCE); }
    LRESULT Link(WPARAM kind, const char16_t* text)
    {
        return dlg->SendMessage(D::WM_PAGE_LINK, kind, reinterpret_cast<LPARAM>(text));
    }
    // A page under a tab of the main window, which is shown with its strip first.
    template <class Page> Page& AddPage(const CString& title)
    {
        if (h.Main().GetSafeHwnd() == nullptr) {
            EXPECT_TRUE(ShowMainWithTabs(h.Main()));
        }
        auto* page = new Page();
        EXPECT_TRUE(page->CreateEx(0, u"Static", title, WS_CHILD, CRect(0, 0, 10, 10), &h.Main(), 0));
        EXPECT_EQ(h.Main().m_tabCtrl.AddTab(title, title, page, 0, 0), 1);
        pages.push_back(title);
        return *page;
    }

    std::vector<CString> pages;
};

// The receipt and the payment open with their own texts, a number of their own
// kind shown with a trailing blank, and the cue in the empty partner box.
TEST_F(RecPayScreen, EachKindOpensWithItsTextsAndANumberOfItsKind)
{
    for (bool receipt : {true, false}) {
        SCOPED_TRACE(receipt ? "收款单" : "付款单");
        OpenShown(receipt);
        const recpay::BillKind& kind = recpay::KindOf(receipt);
        CString window;
        dlg->GetWindowText(window);
        EXPECT_EQ(Utf8(window), Utf8(kind.pszTitle));
        EXPECT_EQ(Utf8(ItemText(D::IDC_TITLE)), Utf8(kind.pszTitle));
        EXPECT_EQ(Utf8(ItemText(D::IDC_PARTNER_LABEL)), Utf8(kind.pszPartnerLabel));
        EXPECT_TRUE(dlg->m_strBillNumber.Find(kind.pszCode) == 0) << Utf8(dlg->m_strBillNumber);
        EXPECT_EQ(Utf8(ItemText(D::IDC_BILL_NUMBER)), Utf8(u"单据编号: " + dlg->m_strBillNumber + u" "));
        EXPECT_TRUE(dlg->m_edPartner.IsShowingTips());
        EXPECT_EQ(Utf8(ItemText(D::IDC_PARTNER)), Utf8(kind.pszPartnerCue));
        EXPECT_EQ(Utf8(ItemText(D::IDC_PRINT)), "打印(&P)");
        EXPECT_EQ(Utf8(ItemText(D::IDC_HISTORY)), "查看历史单据");
        EXPECT_TRUE(Balance().IsEmpty());
        EXPECT_FALSE(Visible(D::IDC_VIEW_STATE));
        EXPECT_FALSE(Visible(D::IDC_OVERLAY));
        // The grids as the screen sets them up.
        EXPECT_EQ(SSGetMaxCols(grid), recpay::kAccountCols);
        EXPECT_GE(SSGetMaxRows(grid), dlg->m_nRowCount);
        EXPECT_EQ(Utf8(CUtils::GetCellText(dlg->TotalGrid(), 0, 1)), "合计");
        EXPECT_TRUE(Sent().empty()) << "nothing more after the set-up";
        dlg->DestroyWindow();
        dlg.reset();
    }
}

TEST_F(RecPayScreen, LayoutAtTheSizeOfAPage)
{
    OpenShown();
    Size(960, 600);
    const int W = 960, H = 600;
    struct Case {
        int id;
        CRect rect;
    };
    const Case cases[] = {
        {D::IDC_TITLE, {20, 5, 120, 29}},
        {D::IDC_PARTNER_LABEL, {20, 43, 95, 67}},
        {D::IDC_PARTNER, {97, 43, 257, 67}},
        {D::IDC_PARTNER_PICK, {257, 43, 282, 67}},
        {D::IDC_BALANCE, {297, 43, 497, 67}},
        {D::IDC_DATE_LABEL, {W - 360, 43, W - 300, 67}},
        {D::IDC_DATE, {W - 298, 43, W - 195, 67}},
        {D::IDC_BILL_NUMBER, {W - 185, 43, W - 25, 67}},
        {D::IDC_REMARK_LABEL, {0, H - 69, 60, H - 45}},
        {D::IDC_REMARK, {64, H - 69, W - 10, H - 45}},
        {D::IDC_CLEAR, {W - 85, H - 35, W - 10, H - 10}},
        {D::IDC_TEMPLATES, {W - 160, H - 35, W - 95, H - 10}},
        {D::IDC_PREVIEW, {W - 225, H - 35, W - 170, H - 10}},
        {D::IDC_PRINT, {W - 290, H - 35, W - 225, H - 10}},
        {D::IDC_SAVE_NEW, {W - 390, H - 35, W - 300, H - 10}},
        {D::IDC_HISTORY, {10, H - 35, 100, H - 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(RectOf(c.id), c.rect);
    }
    // (600 - 90 - 77 - 26 - 25) / 22 = 17 rows, more than the 13 the grid had: it grows to them.
    EXPECT_EQ(dlg->m_nVisibleRows, 17);
    EXPECT_EQ(SSGetMaxRows(grid), 17);
    EXPECT_EQ(dlg->m_nRowCount, 13) << "the row count itself stays";
    EXPECT_EQ(RectOf(D::IDC_ACCOUNT_GRID), CRect(0, 77, W, 77 + 26 + 17 * 22));
    EXPECT_EQ(RectOf(D::IDC_TOTAL_GRID), CRect(0, 77 + 26 + 17 * 22, W, 77 + 26 + 17 * 22 + 25));
    EXPECT_EQ(RectOf(D::IDC_SCROLL_UP), CRect(W - 16, 77, W - 1, 103));
    EXPECT_TRUE(Visible(D::IDC_SCROLL_BAR));
    // A small page never shows fewer than ten rows.
    Size(700, 300);
    EXPECT_EQ(dlg->m_nVisibleRows, 10);
    EXPECT_TRUE(SaveShot(dlg->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("recpay-screen-small")));
}

// Without the print right the print group is hidden and 保存并新增 stands by 清 空;
// without either save right it is hidden too.
TEST_F(RecPayScreen, TheButtonsFollowTheRights)
{
    struct Case {
        bool receipt;
        std::vector<const char16_t*> rights;
        bool save, print;
    };
    const Case cases[] = {
        {true, {u"2200", u"2201"}, true, false},           {true, {u"2200", u"2204", u"2203"}, true, true},
        {true, {u"2200", u"2303", u"2301"}, false, false}, // the payment's codes do nothing here
        {false, {u"2300", u"2304"}, true, false},          {false, {u"2300", u"2303"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.receipt << " " << c.rights.size());
        Rights(c.rights);
        OpenShown(c.receipt);
        Size(960, 600);
        EXPECT_EQ(Visible(D::IDC_SAVE_NEW), c.save);
        for (int id : {D::IDC_PRINT, D::IDC_PREVIEW, D::IDC_TEMPLATES})
            EXPECT_EQ(Visible(id), c.print) << id;
        EXPECT_EQ(RectOf(D::IDC_SAVE_NEW).right, c.print ? 960 - 300 : 960 - 95);
        dlg->DestroyWindow();
        dlg.reset();
    }
}

TEST_F(RecPayScreen, BalanceCaptionsByScreenAndPartnerType)
{
    StorePayment(3, customer, {{kCashAccount, 150.5}});
    StorePayment(4, supplier, {{kCashAccount, 80}});
    struct Case {
        bool receipt;
        const char16_t* partner;
        const char* caption;
    };
    const Case cases[] = {
        {true, u"张记便利店", "应收余额：-150.50"},
        {true, u"华联食品批发部", "应付余额：-80.00"},
        {false, u"华联食品批发部", "应付余额：-80.00"},
        {false, u"张记便利店", "应付余额：-150.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.partner));
        OpenShown(c.receipt);
        Size(960, 600);
        TypePartner(c.partner);
        EXPECT_EQ(Utf8(Balance()), c.caption);
        EXPECT_TRUE(Enabled(D::IDC_BALANCE));
        EXPECT_EQ(_wtoi(dlg->m_strPartnerId.GetString()), Utf8(c.partner) == "张记便利店" ? customer : supplier);
        // Typing shows the picker of the screen's own kind: the other kind's name lists nothing.
        ASSERT_NE(dlg->m_pPartnerPicker, nullptr);
        const bool ownKind = (Utf8(c.partner) == "张记便利店") == c.receipt;
        EXPECT_EQ(dlg->m_pPartnerPicker->IsWindowVisible() != FALSE, ownKind);
        if (ownKind) {
            EXPECT_EQ(dlg->m_pPartnerPicker->m_list.GetItemCount(), 1);
        }
        if (&c == &cases[0]) {
            EXPECT_TRUE(SaveShotWithPopups(dlg->m_hWnd, {dlg->m_pPartnerPicker->m_hWnd}, QStringLiteral(OXA_SHOTS_DIR),
                                           QStringLiteral("recpay-screen-balance")));
        }
        dlg->DestroyWindow();
        dlg.reset();
    }
}

// The cue itself or an empty box empties the balance without asking the store;
// a name the store does not know keeps the text shown.
TEST_F(RecPayScreen, TheCueTextOrAnEmptyBoxSendsNoRequest)
{
    OpenShown();
    TypePartner(u"张记便利店");
    ASSERT_EQ(Utf8(Balance()), "应收余额：0.00");
    for (const char16_t* text : {u"请直接输入客户名称", u""}) {
        SCOPED_TRACE(Utf8(text));
        TypePartner(u"张记便利店");
        recorder->Clear();
        TypePartner(text);
        EXPECT_TRUE(Balance().IsEmpty());
        EXPECT_EQ(Count("rec.r"), 0);
    }
    TypePartner(u"张记便利店");
    recorder->Clear();
    TypePartner(u"没有这个客户");
    EXPECT_EQ(Count("rec.r"), 1);
    EXPECT_EQ(Utf8(Balance()), "应收余额：0.00") << "an empty answer leaves the text";
}

// Within the month the number stays; another month asks for one; the loaded
// bill's month gives its own number back; the years are pulled into range.
TEST_F(RecPayScreen, TheDateMovesTheNumberByMonth)
{
    OpenShown(true, CTime(2026, 12, 17, 9, 0, 0));
    const CString first = dlg->m_strBillNumber;
    PickDate(2026, 12, 3);
    EXPECT_EQ(Count("bill.prep.code"), 0);
    EXPECT_EQ(dlg->m_strBillNumber, first);
    EXPECT_EQ(Utf8(ItemText(D::IDC_BILL_NUMBER)), Utf8(u"单据编号: " + first + u" "));

    PickDate(2027, 2, 1);
    EXPECT_EQ(Count("bill.prep.code"), 1);
    EXPECT_EQ(recorder->Request("bill.prep.code")["bt"].asString(), "SKD");
    EXPECT_EQ(recorder->Request("bill.prep.code")["opt_on"].asString(), "2027-02-01");
    EXPECT_EQ(Utf8(ItemText(D::IDC_BILL_NUMBER)), Utf8(u"单据编号: " + dlg->m_strBillNumber)) << "no trailing blank";

    // A loaded bill of March 2026 gets its number back in March, without a request.
    dlg->m_strLoadedDate = u"2026-03-05";
    dlg->m_strLoadedNumber = u"SKD-20260305-0007";
    recorder->Clear();
    PickDate(2026, 3, 28);
    EXPECT_EQ(Count("bill.prep.code"), 0);
    EXPECT_EQ(Utf8(ItemText(D::IDC_BILL_NUMBER)), "单据编号: SKD-20260305-0007");

    struct Case {
        int y, m, d;
        const char* shown;
    };
    // Past 2038 the day is kept as it is (no cap through a text).
    const Case cases[] = {
        {1999, 7, 1, "2000-01-01"}, {2101, 3, 3, "2099-12-31"}, {2100, 6, 6, "2100-06-06"}, {2050, 5, 5, "2050-05-05"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        PickDate(c.y, c.m, c.d);
        EXPECT_EQ(Utf8(PickerDay()), c.shown);
        EXPECT_EQ(Utf8(dlg->m_tmBillDate.Format(u"%Y-%m-%d")), c.shown);
    }
}

TEST_F(RecPayScreen, ClearingStartsANewBillAndKeepsThePartner)
{
    OpenShown();
    TypePartner(u"张记便利店");
    dlg->m_strBillMark = u"5f3a";
    dlg->m_strLoadedDate = u"2026-03-05";
    dlg->m_strLoadedNumber = u"SKD-20260305-0007";
    SetCell(recpay::kColName, 2, u"现金");
    SetCell(recpay::kColAmount, 2, u"12.5");
    dlg->m_edRemark.SetWindowText(u"说明");
    recorder->Clear();
    Click(D::IDC_CLEAR);
    EXPECT_TRUE(dlg->m_strBillMark.IsEmpty());
    EXPECT_EQ(Count("bill.prep.code"), 1);
    EXPECT_EQ(Utf8(ItemText(D::IDC_BILL_NUMBER)), Utf8(u"单据编号: " + dlg->m_strBillNumber + u" "));
    EXPECT_TRUE(CellText(recpay::kColName, 2).IsEmpty());
    EXPECT_TRUE(ItemText(D::IDC_REMARK).IsEmpty());
    EXPECT_TRUE(Balance().IsEmpty());
    EXPECT_TRUE(Visible(D::IDC_ACCOUNT_GRID));
    EXPECT_EQ(Utf8(ItemText(D::IDC_PARTNER)), "张记便利店");
    EXPECT_EQ(_wtoi(dlg->m_strPartnerId.GetString()), customer);
    // A new bill: the old bill's month gives no number back.
    recorder->Clear();
    PickDate(2026, 3, 9);
    EXPECT_EQ(Count("bill.prep.code"), 1);
}

TEST_F(RecPayScreen, ABillReferenceThatIsEmptyTakesNothingAndLoadsNothing)
{
    OpenShown();
    dlg->m_strPartnerPreset = u"张记便利店";
    dlg->m_strBillMark = u"5f3a";
    const CString number = dlg->m_strBillNumber;
    SetCell(recpay::kColName, 1, u"现金");
    EXPECT_EQ(Link(3, u""), 0);
    EXPECT_EQ(Utf8(dlg->m_strPartnerPreset), "张记便利店");
    EXPECT_EQ(Utf8(dlg->m_strBillMark), "5f3a");
    EXPECT_EQ(dlg->m_strBillNumber, number);
    EXPECT_TRUE(Sent().empty()) << "no load";
    // The cells go whatever the link brings.
    EXPECT_TRUE(CellText(recpay::kColName, 1).IsEmpty());
}

// The partner lists hand their chosen partner through the page they are; a page
// that offers none hands nothing over.
TEST_F(RecPayScreen, PartnerPagesHandTheirChosenPartnerOver)
{
    OpenShown();
    auto& customers = AddPage<StandInPartnerPage>(u"客户欠款");
    customers.id.Format(u"%d", customer);
    customers.name = u"张记便利店";
    auto& suppliers = AddPage<StandInPartnerPage>(u"供应商欠款");
    suppliers.id.Format(u"%d", supplier);
    suppliers.name = u"华联食品批发部";
    AddPage<CWnd>(u"资金流水");

    EXPECT_EQ(Link(0, nullptr), 0);
    EXPECT_EQ(Utf8(dlg->m_strPartnerPreset), "张记便利店");
    EXPECT_EQ(Utf8(Balance()).rfind("应收余额：", 0), 0u) << "the partner's balance is shown: " << Utf8(Balance());
    EXPECT_EQ(_wtoi(dlg->m_strPartnerId.GetString()), customer);
    EXPECT_TRUE(dlg->m_strBillMark.IsEmpty());

    dlg->m_strBillMark = u"5f3a";
    EXPECT_EQ(Link(1, nullptr), 0);
    EXPECT_EQ(Utf8(dlg->m_strPartnerPreset), "华联食品批发部");
    EXPECT_EQ(_wtoi(dlg->m_strPartnerId.GetString()), supplier);
    EXPECT_TRUE(dlg->m_strBillMark.IsEmpty()) << "a partner starts a new bill";
    EXPECT_EQ(dlg->m_strBillNumber.Find(u"SKD"), 0) << Utf8(dlg->m_strBillNumber);
    for (const ShownBox& box : ClientHarness::TakeBoxes())
        ADD_FAILURE() << "a new bill is not looked up: " << Utf8(box.text);

    // The money book's page here offers no row: nothing changes hands.
    recorder->Clear();
    EXPECT_EQ(Link(2, nullptr), 0);
    EXPECT_EQ(Utf8(dlg->m_strPartnerPreset), "华联食品批发部");
    EXPECT_NE(recorder->Request("rec.r")["tbl"].asString(), "funds") << "no money-flow look-up";
}

// The preset and the id count only while the box shows their name: another
// partner typed or picked after a hand-over books and shows that partner.
TEST_F(RecPayScreen, ThePresetAndTheIdFollowTheBox)
{
    StorePayment(4, supplier, {{kCashAccount, 80}});
    OpenShown();
    dlg->m_strPartnerPreset = u"张记便利店";
    dlg->m_strPartnerId.Format(u"%d", customer);
    dlg->m_strBalancePartner = u"张记便利店";
    dlg->RefreshHeader();
    Settle();
    ASSERT_EQ(Utf8(ItemText(D::IDC_PARTNER)), "张记便利店");
    ASSERT_EQ(Utf8(Balance()), "应收余额：0.00");

    TypePartner(u"华联食品批发部");
    EXPECT_TRUE(dlg->m_strPartnerPreset.IsEmpty());
    EXPECT_EQ(_wtoi(dlg->m_strPartnerId.GetString()), supplier);
    EXPECT_EQ(Utf8(Balance()), "应付余额：-80.00");

    // The same by the picker's answer: its id and name, the box showing the name.
    dlg->m_strPartnerPreset = u"华联食品批发部";
    TypePartner(u"华联食品批发部");
    const CString id = [&] {
        CString s;
        s.Format(u"%d", customer);
        return s;
    }();
    dlg->m_bOwnWrite = true; // the picker writes the name, not a person
    dlg->m_edPartner.SetWindowText(u"张记便利店");
    dlg->m_bOwnWrite = false;
    dlg->SendMessage(CCompSelectDlg::WM_PARTNER_PICKED, reinterpret_cast<WPARAM>(u"张记便利店"),
                     reinterpret_cast<LPARAM>(id.GetString()));
    EXPECT_TRUE(dlg->m_strPartnerPreset.IsEmpty());
    EXPECT_EQ(_wtoi(dlg->m_strPartnerId.GetString()), customer);
    EXPECT_EQ(Utf8(Balance()), "应收余额：0.00");

    // A box emptied by hand keeps no id either.
    TypePartner(u"");
    EXPECT_TRUE(dlg->m_strPartnerId.IsEmpty());
}

// The 功能 menu's two items reach the shell's two titles, which make the page
// with the creator's fields set.
TEST_F(RecPayScreen, TheMenuItemsOpenBothTitlesWithTheirFields)
{
    ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    for (bool receipt : {true, false}) {
        const recpay::BillKind& kind = recpay::KindOf(receipt);
        SCOPED_TRACE(Utf8(kind.pszTitle));
        h.Main().SendMessage(WM_COMMAND, receipt ? 1038 : 1039, 0);
        Settle();
        auto* page = dynamic_cast<CRecPayAdd*>(h.Main().FindPage(kind.pszTitle));
        ASSERT_NE(page, nullptr) << Utf8(ShownText());
        EXPECT_EQ(page->m_bReceipt, receipt);
        EXPECT_EQ(Utf8(page->m_strTitle), Utf8(kind.pszTitle));
        EXPECT_EQ(Utf8(page->m_strPartnerLabel), Utf8(kind.pszPartnerLabel));
        EXPECT_EQ(Utf8(page->m_strAmountLabel), Utf8(kind.pszAmountLabel));
        EXPECT_TRUE(page->m_strBillNumber.Find(kind.pszCode) == 0) << Utf8(page->m_strBillNumber);
        EXPECT_EQ(h.Main().GetActivePage(), page);
    }
}

// 查看历史单据 takes the old list's tab away and asks for the list afresh; the
// balance link opens the receivable statement through the shell.
TEST_F(RecPayScreen, HistoryAndStatementAskTheShellForTheirPages)
{
    auto& oldList = AddPage<CWnd>(u"收款单查询");
    const HWND oldHwnd = oldList.m_hWnd;
    OpenShown();
    TypePartner(u"张记便利店");
    ShownText();
    Click(D::IDC_HISTORY);
    EXPECT_FALSE(::IsWindow(oldHwnd)) << "the old list is gone";
    CWnd* fresh = h.Main().FindPage(u"收款单查询");
    ASSERT_NE(fresh, nullptr) << "the list is asked for afresh";
    EXPECT_NE(fresh->m_hWnd, oldHwnd);
    EXPECT_EQ(Utf8(ShownText()), "");

    Click(D::IDC_BALANCE);
    EXPECT_EQ(Utf8(ShownText()), "");
    auto* statementPage = dynamic_cast<CDlgStatementAccount*>(h.Main().FindPage(u"应收对账单"));
    ASSERT_NE(statementPage, nullptr) << "the balance link opened no statement";
    EXPECT_EQ(statementPage->Mode(), statement::kReceivable);
}

} // namespace
} // namespace oxa::test
