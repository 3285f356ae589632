// Member care against a real store: the list of a mode, the ticks and the
// tint, the refusals before a send, the dedicated send with its channel stood
// in (the count first, a batch that fails), the ordinary channel through the
// main window's send page and the hand-over to the template orders.
#include "CareRig.h"
#include "MainWithTabs.h"
#include "ModalRun.h"
#include "WindowShots.h"

#include "framework/Utils.h"
#include "members/CareRules.h"
#include "members/DlgVipCarefor.h"
#include "sms/MsgDlg.h"
#include "sms/SmsAppDlg1.h"
#include "sms/SmsSendRules.h"

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace oxa::test {
namespace {

using D = CDlgVipCarefor;

// The charged channel stood in: it answers with the count given, reaches the
// numbers up to a failure and keeps what it was given.
struct ChargedChannel {
    // Atomic, as a test changes it between sends while the operations read it, possibly from
    // another thread.
    std::atomic<int> count{500};
    // Applies to each batch anew, not to the total of all sends.
    std::atomic<int> reachable{-1}; // numbers reached before a failing batch, -1 all
    std::mutex lock;
    // sends[i] and texts[i] belong to the same call. Tests read them without the lock, but only
    // after Send has waited for the dialog to finish.
    std::vector<std::vector<CString>> sends;
    std::vector<CString> texts;

    // The operations hold a pointer to this object, so it must outlive the dialog they are given
    // to. The fixture declares the channel before the dialog for that reason as well as resetting
    // the dialog in TearDown.
    smssend::ChannelOps Ops()
    {
        smssend::ChannelOps ops;
        // Only the dedicated channel is set up, and the portal calls answer false, so a test that
        // passes cannot have gone through the portal.
        ops.configured = [](sms::Channel channel) { return channel == sms::Channel::Dedicated; };
        ops.openPortal = [](const CString&, const CString&) { return false; };
        ops.queryPortalBalance = [](const CString&, float&, float&) { return false; };
        ops.queryCount = [this](const CString&) { return count.load(); };
        ops.send = [this](sms::Channel, const CString&, const CString&, const std::vector<CString>& numbers,
                          const CString& text) {
            std::lock_guard<std::mutex> guard(lock);
            sends.push_back(numbers);
            texts.push_back(text);
            sms::BatchOutcome outcome;
            const int limit = reachable.load();
            // With a limit of 1 and three numbers, one is reached and bAllSent is false. A limit
            // above the size is cut to the size, and -1 reaches everyone.
            const std::size_t reached = limit < 0 ? numbers.size() : std::min<std::size_t>(limit, numbers.size());
            outcome.nNumbersSent = static_cast<int>(reached);
            outcome.bAllSent = reached == numbers.size();
            if (!outcome.bAllSent) {
                // Reports the numbers after the first ones reached, so that the dialog can tell
                // who is still without the message.
                outcome.strUnsent = smssend::JoinNumbers(numbers, reached);
                outcome.strCode = u"0";
            }
            return outcome;
        };
        return ops;
    }
    std::size_t Sends()
    {
        std::lock_guard<std::mutex> guard(lock);
        return sends.size();
    }
};

// Opens the real dialog on a real store, with only the charged channel replaced. A test fills the
// store first, then opens the dialog, works its controls by window messages and reads back the
// boxes shown and the batches the channel kept.
class VipCare : public ::testing::Test {
  protected:
    void SetUp() override
    {
        rig.Harness().Main().m_strCloudAccount = u"shop01";
        // Drops boxes left from the set-up, so that a test finds only its own.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        if (dlg && dlg->GetSafeHwnd() != nullptr) {
            // The window must not go while a send or a refresh is still to report back to it.
            WaitFor([this] { return !dlg->Sending() && !dlg->Refreshing(); });
            dlg->DestroyWindow();
        }
        dlg.reset();
    }
    // Three members by name: 甲 and 乙 with mobiles, 丙 with ten characters.
    void ThreeMembers()
    {
        // The letters in front fix the order by name, so tests can rely on rows 1, 2 and 3 being
        // these members, and on a later "D丁" being row 4.
        rig.Member("A甲", "13900000001", "1990-05-01");
        rig.Member("B乙", "13900000002");
        rig.Member("C丙", "1390000000");
    }
    D& Open(int mode = membercare::kModeAll)
    {
        dlg = std::make_unique<D>(mode);
        // Put in before Create, so that nothing the new window asks can reach the real channel.
        dlg->m_ops = channel.Ops();
        EXPECT_TRUE(dlg->Create(D::IDD, nullptr));
        dlg->ShowWindow(SW_SHOW);
        Settle();
        return *dlg;
    }
    CMsgDlg& Panel() { return *dlg->Panel(); }
    CString Cell(long col, long row) { return CUtils::GetCellText(dlg->Grid(), col, row); }
    // Writes the tick straight into the cell, with no click message; the dialog sees it when it
    // reads the column at the send.
    void Tick(long row) { SSSetData(dlg->Grid(), D::COL_CHOICE, row, u"1"); }
    void Click(CWnd& wnd, int id) { ::SendMessageW(::GetDlgItem(wnd.m_hWnd, id), BM_CLICK, 0, 0); }
    // "发送" of the panel, and whatever the dialog does with it.
    std::vector<ShownBox> Send()
    {
        Click(Panel(), CMsgDlg::IDC_SEND);
        // Lets messages already queued run, so that a send about to start has started before the
        // wait looks at Sending. The second Settle does the same for what follows the end of the
        // send.
        Settle();
        EXPECT_TRUE(WaitFor([this] { return !dlg->Sending(); }));
        Settle();
        return ClientHarness::TakeBoxes();
    }
    // Texts as UTF-8 strings, so that a failed comparison prints readably.
    static std::vector<std::string> Texts(const std::vector<ShownBox>& boxes)
    {
        std::vector<std::string> texts;
        for (const ShownBox& box : boxes)
            texts.push_back(Utf8(box.text));
        return texts;
    }

    CareRig rig;
    ChargedChannel channel;
    std::unique_ptr<D> dlg;
};

TEST_F(VipCare, ListsTheModeWithItsColumnsAndTicks)
{
    ThreeMembers();
    rig.SetOwnerContact("13800000000");
    D& care = Open();
    EXPECT_EQ(Utf8(CString(CMainHost::kProductName) + u"会员关怀"), WindowText(care.m_hWnd));
    CRect window;
    care.GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 720);
    EXPECT_EQ(window.Height(), 460);
    EXPECT_EQ(Panel().m_nCallerMode, membercare::kModeAll);

    ASSERT_EQ(care.MemberCount(), 3);
    EXPECT_EQ(Utf8(Cell(D::COL_NAME, 1)), "A甲");
    EXPECT_EQ(Utf8(Cell(D::COL_MOBILE, 1)), "13900000001");
    EXPECT_EQ(Utf8(Cell(D::COL_BIRTHDAY, 1)), "1990-05-01");
    EXPECT_FALSE(Cell(D::COL_LAST_VISIT, 1).IsEmpty());
    // The id is filled in although its column is given no width below: it is there for the dialog,
    // not for the reader.
    EXPECT_EQ(Cell(D::COL_ID, 1).IsEmpty(), false);
    EXPECT_EQ(Utf8(Cell(D::COL_CHOICE, 3)), "0");
    // As many rows as the grid shows, five at least.
    EXPECT_GE(SSGetMaxRows(care.Grid()), 12);
    // Hidden by a width of zero; the cells can still be read by their column.
    EXPECT_EQ(SSGetColWidthInPixels(care.Grid(), D::COL_ID), 0);
    EXPECT_EQ(SSGetColWidthInPixels(care.Grid(), D::COL_TYPE), 0);

    // "全选" twice: every row ticked, then none.
    Click(care, D::IDC_SELECT_ALL);
    // Three cells joined into one string, so "111" means that rows 1 to 3 are all ticked.
    EXPECT_EQ(Utf8(Cell(D::COL_CHOICE, 1) + Cell(D::COL_CHOICE, 2) + Cell(D::COL_CHOICE, 3)), "111");
    // Row 4 is a filler without a member. It stays empty instead of turning to "1", which would
    // make it look like a ticked member.
    EXPECT_EQ(Utf8(Cell(D::COL_CHOICE, 4)), "");
    // Ten characters are no mobile.
    EXPECT_EQ(care.CollectCheckedMobiles(), (std::vector<CString>{u"13900000001", u"13900000002"}));
    Click(care, D::IDC_SELECT_ALL);
    EXPECT_EQ(Utf8(Cell(D::COL_CHOICE, 1) + Cell(D::COL_CHOICE, 2) + Cell(D::COL_CHOICE, 3)), "000");
    EXPECT_TRUE(care.CollectCheckedMobiles().empty());

    // A click on a cell tints its row alone and moves the active cell to its row header.
    SS_CELLCOORD at{D::COL_NAME, 2};
    ::SendMessageW(care.m_hWnd, SSM_CLICK, D::IDC_GRID, reinterpret_cast<LPARAM>(&at));
    COLORREF back = 0, fore = 0;
    SSGetColor(care.Grid(), D::COL_MOBILE, 2, &back, &fore);
    // Row 2 has the tint and row 1 the plain colour, both read in a column other than the one
    // clicked: the whole row is coloured.
    EXPECT_EQ(back, RGB(230, 239, 248));
    SSGetColor(care.Grid(), D::COL_MOBILE, 1, &back, &fore);
    EXPECT_EQ(back, RGB(240, 240, 240));
    long col = -1, row = -1;
    SSGetActiveCell(care.Grid(), &col, &row);
    // Column 0 is the row header.
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 2);
    // The header row tints nothing.
    SS_CELLCOORD header{D::COL_NAME, 0};
    ::SendMessageW(care.m_hWnd, SSM_CLICK, D::IDC_GRID, reinterpret_cast<LPARAM>(&header));
    // The tint stays on row 2, where the click before had put it.
    EXPECT_EQ(care.TintedRow(), 2);

    // From here on only the picture matters: the text fills the panel for the screenshot.
    Panel().TakeTemplate(u"亲爱的会员，祝您生日快乐，本周到店消费享九折优惠，期待您的光临！");
    Settle();
    SaveShot(care.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/members-care"));
}

// 256 KiB shared by 6,000 rows is under 44 bytes a row, which an id, a name, a mobile and two
// dates exceed. A list cut at that limit would miss its last rows, so the checks look at row 6000.
TEST_F(VipCare, AListLongerThanATextReplyLoadsWhole)
{
    // Some 6,000 members answer more than the text road's 256 KiB.
    rig.Sql("with recursive n(i) as (select 1 union all select i + 1 from n where i < 6000) "
            "insert into companies(tye, name, pinyin) select 1, 'member' || substr('0000' || i, -4), '' from n");
    // The padding makes each mobile eleven characters long, id 12 giving 13900000012, so that
    // every member counts as reachable. Names are padded to four digits in the same way, which
    // makes the order by text the order by number and puts member6000 last.
    rig.Sql("insert into members(company_id, level_id, mobile, birthday, revise_at) select id, 1, "
            "'139' || substr('00000000' || id, -8), '1990-01-01', '2026-01-01 08:00:00' from companies "
            "where name like 'member%'");
    D& care = Open();
    ASSERT_EQ(care.MemberCount(), 6000);
    EXPECT_EQ(Utf8(Cell(D::COL_NAME, 6000)), "member6000");
    EXPECT_EQ(Utf8(Cell(D::COL_CHOICE, 6000)), "0");
    // The list is longer than the grid's view, so no filler rows are added.
    EXPECT_EQ(SSGetMaxRows(care.Grid()), 6000);
    Click(care, D::IDC_SELECT_ALL);
    EXPECT_EQ(care.CollectCheckedMobiles().size(), 6000u);
}

// One panel goes through the refusals in turn, keeping its state between them. Each press must
// show exactly one box and leave the channel alone, until a usable mobile and a long enough
// template come together.
TEST_F(VipCare, RefusesWithoutAMobileOrATemplate)
{
    ThreeMembers();
    Open();
    // The owner has no mobile: no copy is offered.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(Panel().m_hWnd, CMsgDlg::IDC_COPY_TO_OWNER)));
    Panel().TakeTemplate(u"祝您生日快乐！");
    EXPECT_EQ(Texts(Send()), (std::vector<std::string>{Utf8(membercare::kNoMobile)}));
    // A refused press leaves no message text behind in the panel.
    EXPECT_TRUE(Panel().m_strMessage.IsEmpty());
    Tick(3); // ten characters only
    EXPECT_EQ(Texts(Send()), (std::vector<std::string>{Utf8(membercare::kNoMobile)}));

    // Rows 1 and 3 are ticked now; one usable number is enough to get past the check of mobiles.
    Tick(1);
    Panel().TakeTemplate(CString());
    EXPECT_EQ(Texts(Send()), (std::vector<std::string>{Utf8(membercare::kNoTemplate)}));
    // Five characters are no template; six are one.
    Panel().TakeTemplate(u"祝您生日快");
    EXPECT_EQ(Texts(Send()), (std::vector<std::string>{Utf8(membercare::kNoTemplate)}));
    EXPECT_TRUE(Panel().m_strMessage.IsEmpty());
    EXPECT_EQ(channel.Sends(), 0u);
    Panel().TakeTemplate(u"祝您生日快乐");
    EXPECT_EQ(Texts(Send()), (std::vector<std::string>{Utf8(membercare::kSent)}));
    // The first batch of the whole test: the earlier presses sent nothing.
    EXPECT_EQ(channel.Sends(), 1u);
    EXPECT_EQ(Panel().m_nCopyToOwner, 0);
}

TEST_F(VipCare, SendsTheTemplateWithItsSignatureToTheTickedAndTheOwner)
{
    ThreeMembers();
    // Stored before the opening, so that the panel has a number to offer the copy for.
    rig.SetOwnerContact("13800000000");
    Open(membercare::kModeAll);
    const HWND copy = ::GetDlgItem(Panel().m_hWnd, CMsgDlg::IDC_COPY_TO_OWNER);
    EXPECT_TRUE(::IsWindowVisible(copy));
    Click(*dlg, D::IDC_SELECT_ALL);
    // As the picker hands a template over: wParam its title, lParam its text.
    const CString title = u"生日";
    // The message carries bare pointers to these two strings. SendMessage returns only after it
    // has been handled, so they live long enough; a posted message would need another way.
    const CString templ = u"0123456789";
    ::SendMessageW(Panel().m_hWnd, CMsgDlg::WM_TEMPLATE_PICKED, reinterpret_cast<WPARAM>(title.GetString()),
                   reinterpret_cast<LPARAM>(templ.GetString()));
    EXPECT_EQ(Panel().TemplateText(), templ);
    ::SetWindowTextW(::GetDlgItem(Panel().m_hWnd, CMsgDlg::IDC_SIGNATURE), u"小店");
    EXPECT_EQ(Texts(Send()), (std::vector<std::string>{Utf8(membercare::kSent)}));
    ASSERT_EQ(channel.Sends(), 1u);
    // The signature follows the template after a blank, in brackets.
    EXPECT_EQ(channel.texts[0], CString(u"0123456789 (小店)"));
    // The owner's number comes after those of the members, and the ten-character one of row 3 is
    // missing.
    EXPECT_EQ(smssend::JoinNumbers(channel.sends[0]), CString(u"13900000001,13900000002,13800000000"));
    EXPECT_EQ(Panel().m_nChannel, 1);
    EXPECT_EQ(Panel().m_bSent, 1);
    // The panel reads its count again after a send; the button is checked only once that is over.
    EXPECT_TRUE(WaitFor([this] { return !Panel().CountPending(); }));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Panel().m_hWnd, CMsgDlg::IDC_SEND)));

    // Unticked, the copy goes no more.
    Click(Panel(), CMsgDlg::IDC_COPY_TO_OWNER);
    // The same two members get the second message, so a send that succeeds in full leaves the
    // ticks as they were. Only the owner's number drops out.
    EXPECT_EQ(Texts(Send()), (std::vector<std::string>{Utf8(membercare::kSent)}));
    EXPECT_EQ(smssend::JoinNumbers(channel.sends[1]), CString(u"13900000001,13900000002"));
}

TEST_F(VipCare, TheCountComesFirstAndAFailedBatchLeavesTheOthersTicked)
{
    // Four members, but only three usable numbers: A, B and D.
    ThreeMembers();
    rig.Member("D丁", "13900000004");
    Open();
    Click(*dlg, D::IDC_SELECT_ALL);
    // Seventy characters are two parts: three numbers need six.
    Panel().TakeTemplate(CString(u'惠', 70));
    // One short of the six needed, so the send is refused before any batch goes out.
    channel.count = 5;
    EXPECT_EQ(Texts(Send()), (std::vector<std::string>{Utf8(membercare::kNoBalance)}));
    EXPECT_EQ(channel.Sends(), 0u);

    // Exactly six is enough, so the check lets an equal count through.
    channel.count = 6;
    channel.reachable = 1;
    const std::vector<std::string> failed = Texts(Send());
    ASSERT_EQ(failed.size(), 1u);
    // Only a part of the text is compared, because the reason of the failure stands before it.
    EXPECT_NE(failed[0].find(Utf8(u"已有1位会员收到短信")), std::string::npos) << failed[0];
    // Row 1 was reached and lost its tick, rows 2 and 4 keep theirs. Row 3 has no usable number
    // and is left out of the comparison.
    EXPECT_EQ(Utf8(Cell(D::COL_CHOICE, 1) + Cell(D::COL_CHOICE, 2) + Cell(D::COL_CHOICE, 4)), "011");
    // A send that reached only some of the members does not count as sent.
    EXPECT_EQ(Panel().m_bSent, 0);

    // The second press reaches only those left.
    channel.reachable = -1;
    EXPECT_EQ(Texts(Send()), (std::vector<std::string>{Utf8(membercare::kSent)}));
    EXPECT_EQ(smssend::JoinNumbers(channel.sends.back()), CString(u"13900000002,13900000004"));
}

TEST_F(VipCare, TheOrdinaryChannelFillsTheMainWindowsSendPage)
{
    ThreeMembers();
    Open();
    Click(*dlg, D::IDC_SELECT_ALL);
    // Four characters would be refused as a template on the dedicated channel. Here no box
    // appears, so the ordinary channel does not ask for the six.
    Panel().TakeTemplate(u"新品到店");
    ::SetWindowTextW(::GetDlgItem(Panel().m_hWnd, CMsgDlg::IDC_SIGNATURE), u"小店");
    ::SendMessageW(::GetDlgItem(Panel().m_hWnd, CMsgDlg::IDC_DEDICATED), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessageW(::GetDlgItem(Panel().m_hWnd, CMsgDlg::IDC_ORDINARY), BM_SETCHECK, BST_CHECKED, 0);
    // Both buttons were set by hand above, since BM_SETCHECK does not clear the other button of a
    // group as a click would.
    EXPECT_TRUE(Send().empty());
    EXPECT_EQ(channel.Sends(), 0u);
    CMVMainDlg& main = rig.Harness().Main();
    ASSERT_NE(main.m_pSmsPage, nullptr);
    CString recipients, text;
    main.m_pSmsPage->GetDlgItem(CSmsAppDlg1::IDC_RECIPIENTS)->GetWindowText(recipients);
    main.m_pSmsPage->GetDlgItem(CSmsAppDlg1::IDC_MESSAGE)->GetWindowText(text);
    // The page gets the numbers with semicolons, where the dedicated batch is compared with
    // commas, and the text below without the signature.
    EXPECT_EQ(recipients, CString(u"13900000001;13900000002"));
    EXPECT_EQ(text, CString(u"新品到店"));
    EXPECT_TRUE(::IsWindowVisible(dlg->m_hWnd));
    // The page belongs to the main window, not to the dialog, so it has to be idle and then be
    // removed here; the fixture's TearDown looks only after the dialog.
    CSmsAppDlg1* page = main.m_pSmsPage;
    EXPECT_TRUE(WaitFor([page] { return !page->IsBusy(); }));
    main.DestroySmsPage();
}

TEST_F(VipCare, HandingOverOpensTheScreenAndCloses)
{
    rig.Member("A甲", "13900000001");
    // The screens open as pages of the main window, which FindPage searches below, so its tabs
    // must be up first.
    ASSERT_TRUE(ShowMainWithTabs(rig.Harness().Main()));
    // "提交自定义模板" hands over with 1; a 0 (no control of the panel sends it) opens the reminder settings.
    const struct {
        bool link;
        const char16_t* tab;
    } cases[] = {{true, u"短信模板定制"}, {false, u"系统设置"}};
    for (const auto& c : cases) {
        // A dialog of its own for each case, run modally, instead of the fixture's, which stays
        // empty in this test.
        D care(membercare::kModeBirthdays);
        care.m_ops = channel.Ops();
        LRESULT answer = 0;
        // The steps are set down first and run inside the modal loop, once the dialog is up. They
        // hold references to this round's variables, which live until RunScripted returns.
        ModalScript script = ScriptFor(care);
        WaitUp(script, care).Do([&] {
            if (c.link)
                ::SendMessageW(::GetDlgItem(care.Panel()->m_hWnd, CMsgDlg::IDC_CUSTOM_TEMPLATE), BM_CLICK, 0, 0);
            else
                answer = ::SendMessageW(care.m_hWnd, D::WM_SWITCH_SCREEN, 0, 0);
        });
        // No step of the script closes the dialog, so IDCANCEL shows that the hand-over itself
        // ended it.
        EXPECT_EQ(RunScripted(care, script), IDCANCEL) << Utf8(c.tab);
        EXPECT_NE(rig.Harness().Main().FindPage(c.tab), nullptr) << Utf8(c.tab);
        if (!c.link) {
            // Only the message sent directly has an answer to look at; the button's click returns
            // nothing of it.
            EXPECT_EQ(answer, 1);
        }
        EXPECT_FALSE(care.Refreshing());
        // Nobody has a birthday this week.
        EXPECT_EQ(care.MemberCount(), 0);
    }
    CloseMainWindow(rig.Harness().Main());
}

} // namespace
} // namespace oxa::test
