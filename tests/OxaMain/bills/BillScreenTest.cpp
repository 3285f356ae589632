// The bill entry screen: its set-up by mode and rights, the header rules, the
// keys of the grid, the bill number by month and the statement link.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "ModalScript.h"
#include "WindowShots.h"

#include "billentry/BillEditDlg.h"
#include "billentry/BillKeyRules.h"
#include "framework/CompSelectDlg.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "shell/MVMainDlg.h"
#include "shell/ScreenTable.h"

#include <platform/Paths.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace oxa::test {
namespace {

// The screen with the handlers a test reaches and a count of the return-sign walks.
class TestBillEditDlg : public CBillEditDlg {
  public:
    // Counts calls of the override below, which still runs the base walk, so the rows change as
    // they do in use.
    int m_nSignWalks = 0;
    using CBillEditDlg::m_btnViewState;

  protected:
    void SignRowsForReturn() override
    {
        ++m_nSignWalks;
        CBillEditDlg::SignRowsForReturn();
    }
};

// Puts the dialog under a real main window with a tab strip, from which it takes the operator's
// rights and settings. A test sets those up, calls Open, then drives the dialog through Type,
// Click, Key and PickDate. The aliases further down reuse this one fixture under several suite
// names.
class BillScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        CMVMainDlg& main = harness.Main();
        ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_POPUP, 0, 0, 1000, 700, nullptr, nullptr));
        ASSERT_TRUE(main.m_tabCtrl.Create(CRect(8, 111, 990, 135), &main, CMVMainDlg::IDC_TAB_STRIP));
        main.ShowWindow(SW_SHOW);
        ClientHarness::TakeBoxes();
        // 2 is IDCANCEL, so a question for which a test sets no answer of its own is cancelled.
        ClientHarness::AnswerBoxesWith(2);
    }
    void TearDown() override
    {
        if (dlg && dlg->GetSafeHwnd() != nullptr) {
            // With a change flag set and a named line, closing asks first, and the standing answer
            // of cancel would keep the window open. Clearing both flags lets DestroyWindow go
            // through.
            dlg->m_bLinesChanged = 0;
            dlg->m_bHeaderChanged = 0;
            dlg->DestroyWindow();
        }
        dlg.reset();
        // Factories are registered by title outside this fixture, so an empty one replaces each
        // factory the test added before the next test runs.
        for (const CString& title : registered)
            RegisterScreenFactory(title, {});
        if (harness.Main().GetSafeHwnd() != nullptr)
            harness.Main().DestroyWindow();
    }

    // A signed-in operator who is no administrator and holds only these rights.
    void OperatorWith(std::initializer_list<const char16_t*> rights)
    {
        // Replaces the whole list of rights instead of adding to it. Call it before Open to shape
        // the set-up, or call ApplyEditState afterwards when the dialog is already open.
        CMVMainDlg& main = harness.Main();
        main.m_bIsAdmin = 0;
        main.m_arrRights.RemoveAll();
        for (const char16_t* right : rights)
            main.m_arrRights.Add(right);
    }

    TestBillEditDlg& Open(const CString& mode, int cx = 960, int cy = 600)
    {
        dlg = std::make_unique<TestBillEditDlg>();
        dlg->m_strMode = mode;
        // EXPECT is used because a fatal ASSERT needs a function that returns void.
        EXPECT_TRUE(dlg->Create(CBillEditDlg::IDD, &harness.Main()));
        dlg->MoveWindow(CRect(0, 0, cx, cy), TRUE);
        // Visible asks for the effective visibility, which is false for each control as long as
        // the dialog itself is hidden.
        dlg->ShowWindow(SW_SHOW);
        Settle();
        return *dlg;
    }

    CString Text(int id) const
    {
        // An id without a control gives empty text instead of a call through a null window.
        CString text;
        ::GetDlgItem(dlg->m_hWnd, id) != nullptr ? CWnd::FromHandle(::GetDlgItem(dlg->m_hWnd, id))->GetWindowText(text)
                                                 : void();
        return text;
    }
    void Type(int id, const CString& text)
    {
        HWND hEdit = ::GetDlgItem(dlg->m_hWnd, id);
        ::SetWindowText(hEdit, text);
        // The notification is sent, not posted, so the handler has finished when Type returns and
        // its results can be checked at once.
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(hEdit));
    }
    void Click(int id)
    {
        // The command goes straight to the dialog. The button itself is not pressed, so this
        // reaches the handler even when the button is disabled or hidden.
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg->m_hWnd, id)));
    }
    bool Visible(int id) const { return ::IsWindowVisible(::GetDlgItem(dlg->m_hWnd, id)) != FALSE; }

    HWND Grid() const { return dlg->ItemGrid(); }
    // A key coming up in the grid, as it follows every press; the grid reports it to the page.
    void KeyUp(UINT vk) { ::SendMessageW(Grid(), WM_KEYUP, vk, 0); }
    // A picker pointer may still be null, which counts as not shown.
    static bool Shown(CWnd* pPicker) { return pPicker != nullptr && ::IsWindowVisible(pPicker->GetSafeHwnd()); }
    void NewProduct(const char* name, const char* code)
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = name;
        request["code"] = code;
        request["unit"] = "个";
        request["sale_prc"] = 3.0;
        ASSERT_EQ(harness.Raw(request)["rst"].asInt(), 1);
    }
    // Writes the total directly, so the header rules can be tested without any bill lines behind
    // the sum.
    void SetTotal(const char16_t* amount) { SSSetData(dlg->TotalGrid(), CBillEditDlg::kColAmount, 1, amount); }
    void Name(long row, const char16_t* name) { SSSetData(Grid(), CBillEditDlg::kColName, row, name); }

    // A key pressed in the grid.
    BOOL Key(UINT vk)
    {
        ::SetFocus(Grid());
        // The key goes to the dialog's PreTranslateMessage and is not dispatched afterwards. TRUE
        // therefore means that the dialog consumed it, and a key it lets through has no further
        // effect here.
        MSG msg{};
        msg.hwnd = Grid();
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        return dlg->PreTranslateMessage(&msg);
    }
    std::pair<long, long> Active() const
    {
        long c = 0, r = 0;
        SSGetActiveCell(Grid(), &c, &r);
        return {c, r};
    }

    // The date picker set to a day and its change reported, as the picker does.
    void PickDate(int year, int month, int day)
    {
        CDateTimeCtrl* picker = static_cast<CDateTimeCtrl*>(dlg->GetDlgItem(CBillEditDlg::IDC_DATE));
        picker->SetTime(CTime(year, month, day, 10, 0, 0));
        // The notification has just the common header and no date fields, so the handler has to
        // read the day from the control. That is why SetTime comes first.
        NMHDR hdr{};
        hdr.hwndFrom = picker->m_hWnd;
        hdr.idFrom = CBillEditDlg::IDC_DATE;
        hdr.code = DTN_DATETIMECHANGE;
        dlg->SendMessage(WM_NOTIFY, CBillEditDlg::IDC_DATE, reinterpret_cast<LPARAM>(&hdr));
    }

    // Declared before dlg and so destroyed after it: the dialog's parent window belongs to the
    // harness.
    ClientHarness harness;
    std::unique_ptr<TestBillEditDlg> dlg;
    // Titles of the factories a test registered; TearDown resets them, so a test that registers
    // one must add its title here.
    std::vector<CString> registered;
};

using BillScreen = BillScreenFixture;
using BillScreenHeader = BillScreenFixture;
using BillEntryKeys = BillScreenFixture;
using BillNumber = BillScreenFixture;

TEST_F(BillScreen, SaleModeSetsUpEveryControlAndAProposedNumber)
{
    TestBillEditDlg& screen = Open(u"销售");
    for (int id : {2182, 2553, 2084, 2083, 1634, 2384, 2088, 2089, 2085, 2086, 2087, 2585, 2669, 2092, 2093, 2201, 2202,
                   2203, 2095, 2094, 2106, 2300, 2107, 2298, 2613, 2615, 2614, 2096, 2097, 2711, 2100, 2101, 2104, 2098,
                   2099, 2297, 2105, 2406, 2407, 2550, 1530, 2415, 2090, 2102, 2208, 1587, 2688, 2103, 2306, 2307, 2308,
                   2309})
        EXPECT_NE(::GetDlgItem(screen.m_hWnd, id), nullptr) << id;
    EXPECT_EQ(Text(2182), CString(u"销售单"));
    EXPECT_EQ(Text(1634), CString(u"销售出货"));
    EXPECT_EQ(Text(2384), CString(u"销售退货"));
    EXPECT_EQ(Text(2085), CString(u"客户名称："));
    EXPECT_EQ(Text(2096), CString(u"实际应收金额："));
    EXPECT_EQ(Text(2098), CString(u"本次收款"));
    EXPECT_EQ(Text(2615), harness.Main().m_strUserName);
    EXPECT_TRUE(Visible(2613) && Visible(2615) && Visible(2614) && Visible(2300) && Visible(2298));
    EXPECT_TRUE(Visible(2097) && Visible(2099));
    EXPECT_FALSE(Visible(2711) || Visible(2297) || Visible(2553) || Visible(2550));
    // The statement link starts disabled on a new bill, where no partner has been entered yet.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(screen.m_hWnd, 2585)));
    EXPECT_EQ(screen.m_strKind, CString(u"1"));
    EXPECT_EQ(screen.m_strBillCode.Left(3), CString(u"XSD"));
    // The proposed number is also kept as the loaded one, which is what a return to the loaded
    // month gives back.
    EXPECT_EQ(screen.m_strLoadedBillCode, screen.m_strBillCode);
    EXPECT_EQ(Text(2083), screen.m_strBillCode);
    // The view-only walk finds its children by these class names.
    char16_t cls[64] = {};
    ::GetClassName(::GetDlgItem(screen.m_hWnd, 2089), cls, 64);
    EXPECT_EQ(CString(cls), CString(u"SysDateTimePick32"));
    ::GetClassName(Grid(), cls, 64);
    EXPECT_EQ(CString(cls), CString(u"fpUSpread70"));
    // Grid: the layout keeps at least 11 rows, the header and its spans.
    EXPECT_GE(SSGetMaxRows(Grid()), 11);
    // Row 0 is the heading row; data rows start at 1.
    EXPECT_EQ(CUtils::GetCellText(Grid(), 18, 0), CString(u"单价"));
    // Columns 16 and 17 are hidden by a width of 0. They still exist and keep their numbers, so
    // the column numbers after them do not shift.
    EXPECT_EQ(SSGetColWidthInPixels(Grid(), 16), 0);
    EXPECT_EQ(SSGetColWidthInPixels(Grid(), 17), 0);
    EXPECT_EQ(CUtils::GetCellText(screen.TotalGrid(), 0, 1), CString(u"合计"));
    EXPECT_TRUE(SaveShot(screen.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("bill-screen-sale")));
}

TEST_F(BillScreen, PurchaseWithoutPriceRightMasksMoneyAndHidesPriceColumns)
{
    // These two rights include neither the price right nor the print right, and the checks below
    // follow from both gaps.
    OperatorWith({u"0401", u"0406"});
    TestBillEditDlg& screen = Open(u"进货");
    EXPECT_EQ(Text(2182), CString(u"进货单"));
    EXPECT_EQ(Text(1634), CString(u"采购进货"));
    EXPECT_EQ(Text(2085), CString(u"供应商名称："));
    // The pair 2711 and 2297 takes the place of the pair 2097 and 2099, the reverse of the sale
    // set-up. The masked amount thus sits in a control of its own, and the editable one is hidden.
    EXPECT_TRUE(Visible(2711) && Visible(2297));
    EXPECT_FALSE(Visible(2097) || Visible(2099));
    EXPECT_EQ(Text(2711), CString(u"***"));
    EXPECT_FALSE(Visible(2613) || Visible(2615) || Visible(2300));
    for (long col : {16L, 18L, 19L})
        EXPECT_EQ(SSGetColWidthInPixels(Grid(), col), 0) << col;
    // The quantity stays visible, so hiding the prices does not touch its neighbour.
    EXPECT_GT(SSGetColWidthInPixels(Grid(), 15), 0);
    // No print right: print buttons hidden, the save moves left.
    EXPECT_FALSE(Visible(2208) || Visible(1587) || Visible(2688));
    EXPECT_TRUE(Visible(2102) && Visible(2103));
    EXPECT_EQ(screen.m_strBillCode.Left(3), CString(u"JHD"));
}

TEST_F(BillScreen, SaveButtonHiddenWithoutCreateAndChangeRights)
{
    // This one right keeps the print button 2208 but allows neither creating nor changing, so the
    // save button 2102 and the import 2415 both go.
    OperatorWith({u"0303"});
    Open(u"销售");
    EXPECT_FALSE(Visible(2102));
    EXPECT_TRUE(Visible(2208) && Visible(2103));
    EXPECT_FALSE(Visible(2415));
}

TEST_F(BillScreen, TheImportOpensTheChooserAndCancelRestoresTheButtons)
{
    Open(u"销售");
    // Noted inside the script and checked after it, because the locked state exists only while the
    // chooser is open.
    bool lockedWhileChoosing = false;
    ModalScript script([] {
        if (HWND chooser = FindWindowW(nullptr, u"销售资料导入"))
            SendMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
    });
    script.WaitFor("the import chooser", [] { return FindWindowW(nullptr, u"销售资料导入") != nullptr; })
        .Do([&] {
            lockedWhileChoosing = !IsWindowEnabled(GetDlgItem(dlg->m_hWnd, 2415)) &&
                                  !IsWindowEnabled(GetDlgItem(dlg->m_hWnd, 1530));
            SendMessageW(FindWindowW(nullptr, u"销售资料导入"), WM_COMMAND, IDCANCEL, 0);
        });
    // The script must be running before the click: the chooser is modal, so Click returns only
    // once it has been closed.
    script.Start();
    Click(2415);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_TRUE(lockedWhileChoosing);
    // Cancelling has to unlock the whole group, not just the two buttons looked at while the
    // chooser was open.
    for (int id : {2688, 2415, 2208, 2102, 1587, 2103, 1530})
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg->m_hWnd, id))) << id;
}

TEST_F(BillScreen, ClosingAsksOnlyWhenANamedLineWasChanged)
{
    TestBillEditDlg& screen = Open(u"销售");
    // The changed flag is set by hand and stays set to the end, so what decides between asking and
    // closing below is whether a named line exists.
    screen.m_bHeaderChanged = 1;
    // A name made of blanks does not count as a line.
    Name(1, u"   ");
    EXPECT_FALSE(screen.HasLines());
    Name(1, u"苹果");
    EXPECT_TRUE(screen.HasLines());
    ClientHarness::AnswerBoxesWith(2);
    // The answer 2 cancels, so DestroyWindow returns FALSE and the window must survive.
    EXPECT_FALSE(screen.DestroyWindow());
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"当前数据已修改，是否确认关闭窗口！"));
    EXPECT_NE(screen.GetSafeHwnd(), nullptr);

    // The -1 bounds stand for the whole grid. Without a named line the dialog closes unasked
    // although the header is still marked as changed.
    SSClearDataRange(Grid(), -1, -1, -1, -1);
    EXPECT_TRUE(screen.DestroyWindow());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(BillScreen, ViewOnlyForACompletedOrderKeepsPrintAndLeave)
{
    TestBillEditDlg& screen = Open(u"销售");
    // The order read fails without such an order: the state stays editable.
    screen.m_strOrderId = u"999999";
    screen.ApplyEditState();
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(screen.m_hWnd, 2086)));

    // An order id and a bill id lead to different checks, so the order is cleared before the bill
    // is set.
    screen.m_strOrderId.Empty();
    screen.m_strBillId = u"7";
    // The bill now exists and the operator lacks the change right, which together make the page
    // view-only.
    OperatorWith({u"0301", u"0303"});
    screen.ApplyEditState();
    EXPECT_TRUE(Visible(2553));
    EXPECT_EQ(Text(2553), CString(u"没有单据修改权限，只能以查看状态打开"));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(screen.m_hWnd, 2086)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(screen.m_hWnd, 2089)));
    EXPECT_TRUE(SSGetLock(Grid(), 2, 1));
    // Locking skips these buttons, so a bill opened for viewing can still be printed and left.
    for (int id : {1530, 2208, 1587, 2688})
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(screen.m_hWnd, id))) << id;

    // A new bill without the create right stays editable.
    screen.m_strBillId.Empty();
    OperatorWith({});
    // The page is view-only at this point, so the call has to undo the earlier lock: hide the
    // hint, enable the edits and unlock the cells.
    screen.ApplyEditState();
    EXPECT_FALSE(Visible(2553));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(screen.m_hWnd, 2086)));
    EXPECT_FALSE(SSGetLock(Grid(), 2, 1));
}

TEST_F(BillScreenHeader, RateGivesDueAndDueGivesRate)
{
    Open(u"销售");
    // A named partner, not a walk-in one, so the paid amount stays 0 while the rate and the due
    // change.
    Type(2086, u"张三");
    SetTotal(u"200.00");
    Type(2101, u"50");
    // 50 % of 200.00 gives 100.00.
    EXPECT_EQ(Text(2097), CString(u"100.00"));
    EXPECT_EQ(Text(2099), CString(u"0"));
    Type(2097, u"150");
    // The other way round, 150 of 200 is 75 %, written with four decimals.
    EXPECT_EQ(Text(2101), CString(u"75.0000"));
    EXPECT_EQ(Text(2099), CString(u"0"));
    EXPECT_EQ(dlg->m_bHeaderChanged, 1);
    // An empty rate counts as 0; a total of almost 0 gives 100 %.
    Type(2101, u"");
    EXPECT_EQ(Text(2097), CString(u"0.00"));
    SetTotal(u"0");
    Type(2097, u"30");
    EXPECT_EQ(Text(2101), CString(u"100.0000"));
}

TEST_F(BillScreenHeader, WalkInPartnerPaysTheDue)
{
    Open(u"销售");
    SetTotal(u"200.00");
    // The empty name counts as a walk-in customer too.
    for (const char16_t* partner : {u"零售客户", u"批发客户", u""}) {
        Type(2086, partner);
        Type(2101, u"90");
        // 90 % of 200.00 is 180.00, which goes into the due and from there into the paid amount.
        EXPECT_EQ(Text(2099), CString(u"180.00")) << platform::NativePath(CString(partner));
        Type(2097, u"170");
        // A typed due is copied as it was typed, so the paid amount reads 170 and not 170.00.
        EXPECT_EQ(Text(2099), CString(u"170")) << platform::NativePath(CString(partner));
    }
    Type(2086, u"零散供应商"); // a walk-in partner of purchases only
    Type(2101, u"90");
    // The last round of the loop left 170 here, so the 0 shows that the paid amount is reset for
    // this partner and not merely left alone.
    EXPECT_EQ(Text(2099), CString(u"0"));
}

// The picker writes the chosen name into 2086 and sends its id; the edit's
// change for that same name, before or after the message, keeps the id.
TEST_F(BillScreenHeader, ThePickedPartnersOwnNameKeepsItsId)
{
    Open(u"销售");
    const CString name = u"王芳";
    const CString id = u"6";
    // The name arrives before the message here and once more after it, which covers both orders.
    Type(2086, name);
    ::SendMessageW(dlg->m_hWnd, CCompSelectDlg::WM_PARTNER_PICKED, reinterpret_cast<WPARAM>(name.GetString()),
                   reinterpret_cast<LPARAM>(id.GetString()));
    EXPECT_EQ(dlg->m_strPartnerId, id);
    Type(2086, name);
    EXPECT_EQ(dlg->m_strPartnerId, id) << "the write of the picked name cleared its id";
    // Another text is typed, not picked: no id.
    Type(2086, u"王");
    EXPECT_TRUE(dlg->m_strPartnerId.IsEmpty());
    Type(2086, name);
    // The other text in between ended the pick. Matching the name alone must not bring the id
    // back, since two partners could share a name.
    EXPECT_TRUE(dlg->m_strPartnerId.IsEmpty()) << "a name typed again after another has no id";
}

// A page made behind another (the bill container shows its list first) takes no focus and opens no partner
// drop-down over the page in front when its first focus is due; it takes the focus once it is shown.
TEST_F(BillScreenHeader, AHiddenPageTakesItsFirstFocusOnlyWhenShown)
{
    // Made by hand because Open would show the page at once.
    dlg = std::make_unique<TestBillEditDlg>();
    dlg->m_strMode = u"销售";
    ASSERT_TRUE(dlg->Create(CBillEditDlg::IDD, &harness.Main()));
    dlg->MoveWindow(CRect(0, 0, 960, 600), TRUE);
    ASSERT_FALSE(dlg->IsWindowVisible());
    ::SetFocus(harness.Main().m_hWnd);
    // Sends the focus timer directly while the page is hidden. The focus was put on the main
    // window just before, so a page that took it would be noticed.
    dlg->SendMessage(WM_TIMER, CBillEditDlg::kFocusTimer);
    Settle();
    const HWND partner = ::GetDlgItem(dlg->m_hWnd, CBillEditDlg::IDC_PARTNER);
    EXPECT_NE(::GetFocus(), partner);
    EXPECT_FALSE(Shown(dlg->m_pPartnerPicker));

    dlg->ShowWindow(SW_SHOW);
    // Nothing sends the timer this time: showing the page has to bring the focus by itself, within
    // the wait.
    EXPECT_TRUE(WaitFor([&] { return ::GetFocus() == partner; }));
}

TEST_F(BillScreenHeader, AccountFollowsThePaidAmount)
{
    Open(u"销售");
    // An emptied account shows its cue text once the edit loses the focus, which
    // the focus timer may take away at any moment: the cue counts as empty.
    const auto accountEmpty = [&] {
        // Read once, so that both comparisons see the same text even if the cue appears in
        // between.
        const CString text = Text(2406);
        return text.IsEmpty() || text == dlg->m_strAccountPrompt;
    };
    ::SetWindowText(::GetDlgItem(dlg->m_hWnd, 2406), u"银行卡");
    ::SetWindowText(::GetDlgItem(dlg->m_hWnd, 2099), u"0");
    // The timer message is sent by hand to run the rule at once. A paid amount of 0 clears the
    // account, even one that was chosen.
    dlg->SendMessage(WM_TIMER, CBillEditDlg::kAccountTimer, 0);
    EXPECT_TRUE(accountEmpty()) << platform::NativePath(Text(2406));
    ::SetWindowText(::GetDlgItem(dlg->m_hWnd, 2099), u"12.5");
    dlg->SendMessage(WM_TIMER, CBillEditDlg::kAccountTimer, 0);
    // A paid amount with no account gets 现金 as its default.
    EXPECT_EQ(Text(2406), CString(u"现金"));
    ::SetWindowText(::GetDlgItem(dlg->m_hWnd, 2406), u"银行卡");
    dlg->SendMessage(WM_TIMER, CBillEditDlg::kAccountTimer, 0);
    // An account that is already filled in is kept as long as something is paid.
    EXPECT_EQ(Text(2406), CString(u"银行卡"));
    // And on its own, within the timer's period.
    ::SetWindowText(::GetDlgItem(dlg->m_hWnd, 2099), u"0");
    EXPECT_TRUE(WaitFor(accountEmpty)) << platform::NativePath(Text(2406));
}

TEST_F(BillScreenHeader, ReturnRadioSignsTheRowsOnce)
{
    Open(u"销售");
    // The second click finds the return kind already chosen and must not walk the rows again, so
    // two clicks give one walk.
    Click(2384);
    Click(2384);
    EXPECT_EQ(dlg->m_nSignWalks, 1);
    EXPECT_EQ(dlg->m_strKind, CString(u"2"));
    Click(1634);
    EXPECT_EQ(dlg->m_strKind, CString(u"1"));
    EXPECT_EQ(dlg->m_nSignWalks, 1);
    // Going back to kind 1 added no walk, but choosing the return again after it does.
    Click(2384);
    EXPECT_EQ(dlg->m_nSignWalks, 2);
}

TEST_F(BillScreenHeader, StatementLinkSendsTheNameOnlyToTheOpenedStatementPage)
{
    struct Received {
        CString title;
        CString name;
        int count = 0;
    };
    // Static because a local class cannot use the automatic variables of the function around it.
    // It is reset on the next line, as it outlives a single run of the test.
    static Received received;
    received = {};
    class StatementPage : public CWnd {
      protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == CBillEditDlg::WM_STATEMENT_QUERY) {
                // The strings are copied during the message, because its pointers need not stay
                // valid after it. The title comes in wParam and the name in lParam.
                received.title = reinterpret_cast<const char16_t*>(wParam);
                received.name = reinterpret_cast<const char16_t*>(lParam);
                ++received.count;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
    };
    ScreenFactory factory;
    factory.create = [](CMVMainDlg& main, const ScreenRequest&) -> CWnd* {
        auto* page = new StatementPage;
        page->CreateEx(0, nullptr, u"page", WS_CHILD, 0, 0, 100, 100, main.m_hWnd, nullptr);
        return page;
    };
    RegisterScreenFactory(u"应收对账单", factory);
    // Has TearDown replace the factory, whose page class is known to this test alone.
    registered.push_back(u"应收对账单");

    Open(u"销售");
    // Gives the link a partner to send; without one it is disabled.
    Type(2086, u"张三");
    Click(2585);
    EXPECT_EQ(received.count, 1);
    EXPECT_EQ(received.title, CString(u"应收对账单"));
    EXPECT_EQ(received.name, CString(u"张三"));

    // Refused by the rights: the page is not brought forward again, nothing is sent.
    OperatorWith({});
    // The page opened by the first click is closed again, so the second click would have to open a
    // new one, which the empty rights refuse.
    harness.Main().m_tabCtrl.ActivateTab(u"首页");
    harness.Main().m_tabCtrl.RemoveTab(u"应收对账单");
    Click(2585);
    EXPECT_EQ(received.count, 1);
}

TEST_F(BillEntryKeys, EnterWalksAPurchaseLineWithoutPriceRight)
{
    OperatorWith({u"0401", u"0406"});
    Open(u"进货");
    Name(1, u"苹果");
    // Starts at the quantity. From there Enter goes 15, 17, 20 and then to the name in column 2 of
    // the next row, passing over the hidden columns 16, 18 and 19.
    SSSetActiveCell(Grid(), 15, 1);
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_EQ(Active(), std::make_pair(17L, 1L)); // the hidden discount column
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_EQ(Active(), std::make_pair(20L, 1L));
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_EQ(Active(), std::make_pair(2L, 2L));
}

TEST_F(BillEntryKeys, EnterOnTheLastRowAddsARowAndOtherKeysAreConsumed)
{
    Open(u"销售");
    // Read from the grid, because the layout may give more rows than the minimum.
    const long nRows = SSGetMaxRows(Grid());
    SSSetActiveCell(Grid(), 15, nRows);
    EXPECT_TRUE(Key(VK_RETURN));
    // In a sale the price in column 18 is visible and ends the walk: the next Enter goes to a new
    // line and does not stop at the remark in column 20.
    EXPECT_EQ(Active(), std::make_pair(18L, nRows));
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_EQ(SSGetMaxRows(Grid()), nRows + 1);
    EXPECT_EQ(Active(), std::make_pair(2L, nRows + 1));
    // Escape is consumed because a dialog would otherwise take it as cancel and close.
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_NE(dlg->GetSafeHwnd(), nullptr);
    // Enter ends by selecting the active cell's text for the next typing.
    EXPECT_TRUE(WaitFor([&] { return ::GetFocus() == Grid() || ::GetParent(::GetFocus()) == Grid(); }));
}

// The key whose press moved the cell comes up in the cell it reached: there Enter, Tab, the arrows and the
// other keys that type nothing never open the product picker, so Enter on an empty line adds nothing.
TEST_F(BillEntryKeys, OnlyTypingInTheNameOpensTheProductPicker)
{
    // Without product codes the name in column 2 is the first cell of a line, so Enter lands
    // there.
    harness.Main().m_nIsProdCode = 0;
    // The code begins with K, so the filter typed below finds at least this product.
    NewProduct("可乐", "K01");
    Open(u"销售");
    Name(1, u"雪碧");
    SSSetActiveCell(Grid(), 18, 1);
    EXPECT_TRUE(Key(VK_RETURN));
    ASSERT_EQ(Active(), std::make_pair(2L, 2L));
    for (UINT vk : {VK_RETURN, VK_TAB, VK_DOWN, VK_UP, VK_LEFT, VK_RIGHT, VK_SHIFT, VK_CONTROL, VK_ESCAPE, VK_F2}) {
        KeyUp(vk);
        EXPECT_FALSE(Shown(dlg->m_pProductPicker)) << "key " << vk;
    }
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_TRUE(CUtils::GetCellText(Grid(), 2, 2).IsEmpty());
    EXPECT_FALSE(Shown(dlg->m_pProductPicker));
    // A named line reached by a key is not searched either.
    SSSetActiveCell(Grid(), 2, 1);
    KeyUp(VK_UP);
    EXPECT_FALSE(Shown(dlg->m_pProductPicker));

    // Typed, the name opens it filtered; deleted again, the whole list.
    SSSetActiveCell(Grid(), 2, 3);
    // KeyUp only reports a key and types nothing, so the text it stands for is put into the cell
    // first.
    Name(3, u"K");
    KeyUp('K');
    ASSERT_TRUE(Shown(dlg->m_pProductPicker));
    EXPECT_GE(dlg->m_pProductPicker->ShownCount(), 1);
    // Hidden in between, so the last check proves that deleting the text opened the picker anew.
    dlg->m_pProductPicker->ShowWindow(SW_HIDE);
    Name(3, u"");
    KeyUp(VK_BACK);
    EXPECT_TRUE(Shown(dlg->m_pProductPicker));
}

// Which keys type text, and when one in 品名规格 searches; no window needed.
TEST(BillKeyRules, TextKeysAndTheNameSearch)
{
    // VK_PROCESSKEY is what an input method reports while it composes, so typing Chinese names
    // depends on it. Key code 0 counts as typing as well.
    for (UINT vk : {UINT('A'), UINT('Z'), UINT('0'), UINT(VK_SPACE), UINT(VK_BACK), UINT(VK_DELETE),
                    UINT(VK_NUMPAD5), UINT(VK_OEM_MINUS), UINT(VK_PROCESSKEY), 0u})
        EXPECT_TRUE(billkeys::TypesText(vk)) << vk;
    for (UINT vk : {VK_RETURN, VK_TAB, VK_UP, VK_HOME, VK_NEXT, VK_SHIFT, VK_LCONTROL, VK_CAPITAL, VK_F6, VK_INSERT})
        EXPECT_FALSE(billkeys::TypesText(vk)) << vk;
    // The last argument records the previous search as text, underscore and row. Here "可乐_2"
    // differs from "k" on row 3, so a search is due.
    EXPECT_TRUE(billkeys::NameKeySearches('K', u"k", 3, u"可乐_2"));
    EXPECT_FALSE(billkeys::NameKeySearches('K', u"k", 3, u"k_3")); // searched already
    EXPECT_FALSE(billkeys::NameKeySearches(VK_RETURN, u"k", 3, u""));
    EXPECT_TRUE(billkeys::NameKeySearches(VK_BACK, u"", 3, u"k_3"));   // the row's own text deleted
    // The record belongs to row 13. It ends in 3 too, so the comparison has to take in the
    // underscore: "_13" is not "_3".
    EXPECT_FALSE(billkeys::NameKeySearches(VK_BACK, u"", 3, u"k_13")); // an empty cell merely reached
    // The record says that empty text was already searched on row 3, so a further backspace there
    // does nothing.
    EXPECT_FALSE(billkeys::NameKeySearches(VK_BACK, u"", 3, u"_3"));
}

TEST_F(BillEntryKeys, ArrowsWrapAroundTheVisibleColumnsAndRows)
{
    Open(u"销售");
    const long nRows = SSGetMaxRows(Grid());
    // Column 20 is the last one. Right wraps to the first column of the same row and does not go
    // down a line.
    SSSetActiveCell(Grid(), 20, 3);
    EXPECT_TRUE(Key(VK_RIGHT));
    EXPECT_EQ(Active(), std::make_pair(2L, 3L)); // no product codes: the name is first
    EXPECT_TRUE(Key(VK_LEFT));
    EXPECT_EQ(Active(), std::make_pair(20L, 3L));
    EXPECT_TRUE(Key(VK_LEFT));
    EXPECT_EQ(Active(), std::make_pair(19L, 3L));
    EXPECT_TRUE(Key(VK_LEFT)); // price, then quantity: the hidden columns are passed over
    EXPECT_TRUE(Key(VK_LEFT));
    EXPECT_EQ(Active(), std::make_pair(15L, 3L));
    // Down on the last row wraps to row 1 and adds no row, unlike Enter.
    SSSetActiveCell(Grid(), 2, nRows);
    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_EQ(Active(), std::make_pair(2L, 1L));
    EXPECT_TRUE(Key(VK_UP));
    EXPECT_EQ(Active(), std::make_pair(2L, nRows));
}

TEST_F(BillEntryKeys, RightFromTheRemarkGoesToTheCodeWhenCodesAreUsed)
{
    // Set before Open. With product codes in use, column 1 is the first stop of a line, so
    // wrapping goes there and not to the name.
    harness.Main().m_nIsProdCode = 1;
    Open(u"销售");
    SSSetActiveCell(Grid(), 20, 1);
    Key(VK_RIGHT);
    EXPECT_EQ(Active(), std::make_pair(1L, 1L));
    Key(VK_LEFT);
    EXPECT_EQ(Active(), std::make_pair(20L, 1L));
}

TEST_F(BillEntryKeys, F6CopiesTheQuantityIntoEveryNamedRowBelow)
{
    Open(u"销售");
    // Row 4 stays unnamed, to show that the copy passes over a gap and goes on to row 5.
    for (long row : {1L, 2L, 3L, 5L})
        Name(row, u"苹果");
    SSSetData(Grid(), 15, 2, u"3");
    SSSetActiveCell(Grid(), 15, 2);
    Key(VK_F6); // then its normal course, the dialog's
    EXPECT_EQ(CUtils::GetCellText(Grid(), 15, 1), CString(u""));
    // The source cell is rewritten as well: the typed 3 becomes 3.00 there and in each copy.
    EXPECT_EQ(CUtils::GetCellText(Grid(), 15, 2), CString(u"3.00"));
    EXPECT_EQ(CUtils::GetCellText(Grid(), 15, 3), CString(u"3.00"));
    EXPECT_EQ(CUtils::GetCellText(Grid(), 15, 4), CString(u""));
    EXPECT_EQ(CUtils::GetCellText(Grid(), 15, 5), CString(u"3.00"));
    EXPECT_EQ(dlg->m_bLinesChanged, 1);

    SSSetData(Grid(), 20, 3, u"加急");
    // The remark is copied too, as plain text. Starting from row 3, the copy leaves row 2 above it
    // empty.
    SSSetActiveCell(Grid(), 20, 3);
    Key(VK_F6);
    EXPECT_EQ(CUtils::GetCellText(Grid(), 20, 5), CString(u"加急"));
    EXPECT_EQ(CUtils::GetCellText(Grid(), 20, 2), CString(u""));
}

TEST_F(BillNumber, AChangeWithinTheMonthKeepsTheNumber)
{
    TestBillEditDlg& screen = Open(u"销售");
    // Brings the bill into March 2024 first, since it opens on some other date.
    PickDate(2024, 3, 3);
    // A marker that a newly fetched number would overwrite. The flag is reset too, because the
    // first pick may have set it.
    screen.m_strBillCode = u"MARK";
    screen.m_bHeaderChanged = 0;
    PickDate(2024, 3, 20);
    EXPECT_EQ(screen.m_strBillCode, CString(u"MARK"));
    EXPECT_EQ(screen.m_bHeaderChanged, 0);
}

TEST_F(BillNumber, AnotherMonthAsksAndTheLoadedMonthGivesTheLoadedNumberBack)
{
    TestBillEditDlg& screen = Open(u"销售");
    // Stands in for a bill that was loaded with this date and number.
    screen.m_strLoadedBillDate = u"2024-03-05";
    screen.m_strLoadedBillCode = u"XSD-LOADED";
    PickDate(2024, 3, 5);
    EXPECT_EQ(screen.m_strBillCode, CString(u"XSD-LOADED"));
    PickDate(2024, 4, 20);
    // April is not the loaded month, so a new number is fetched, and it carries the year and month
    // of the new date.
    EXPECT_NE(screen.m_strBillCode, CString(u"XSD-LOADED"));
    EXPECT_NE(screen.m_strBillCode.Find(u"202404"), -1) << platform::NativePath(screen.m_strBillCode);
    EXPECT_EQ(screen.m_strBillDate, CString(u"2024-04-20"));
    EXPECT_EQ(screen.m_bHeaderChanged, 1);
    // The 28th is not the loaded day, the 5th, but year and month agree, and that is enough to
    // bring the loaded number back.
    PickDate(2024, 3, 28);
    EXPECT_EQ(screen.m_strBillCode, CString(u"XSD-LOADED"));
    EXPECT_EQ(Text(2083), CString(u"XSD-LOADED"));
}

TEST_F(BillNumber, A1999DateBecomesTheFirstOf2000)
{
    TestBillEditDlg& screen = Open(u"进货");
    PickDate(1999, 6, 1);
    // The picker, the stored date and the number must agree on the replaced day, so the correction
    // has to reach the control before the number is made.
    CTime shown;
    static_cast<CDateTimeCtrl*>(screen.GetDlgItem(CBillEditDlg::IDC_DATE))->GetTime(shown);
    EXPECT_EQ(shown.Format(u"%Y-%m-%d"), CString(u"2000-01-01"));
    EXPECT_EQ(screen.m_strBillDate, CString(u"2000-01-01"));
    EXPECT_NE(screen.m_strBillCode.Find(u"200001"), -1) << platform::NativePath(screen.m_strBillCode);
    EXPECT_EQ(screen.m_strBillCode.Left(3), CString(u"JHD"));
}

TEST_F(BillNumber, AnotherModeNeverAsks)
{
    // This mode is neither a sale nor a purchase, so no number is proposed on opening and a change
    // of month leaves it empty.
    TestBillEditDlg& screen = Open(u"单据类型");
    EXPECT_TRUE(screen.m_strBillCode.IsEmpty());
    PickDate(2023, 1, 1);
    EXPECT_TRUE(screen.m_strBillCode.IsEmpty());
}

} // namespace
} // namespace oxa::test
