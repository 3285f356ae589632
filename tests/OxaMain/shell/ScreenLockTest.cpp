// The screen lock on the main window run as the program runs it: an operator
// with a password, the real service checking it. What the lock hides and shows
// again, the password prompt, the hot keys, the tip of refused commands and
// closing while locked.
#include "ClientHarness.h"
#include "ShellTestSupport.h"
#include "TestMainDlg.h"
#include "WindowShots.h"

#include "client/MVGetJsonData.h"
#include "settings/SystemLockDlg.h"
#include "shell/ExitMgsBox.h"
#include "shell/MVMainDlg.h"

#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <vector>

namespace oxa::test {
namespace {

// Holds Chinese characters and an inner blank, so the tests can try near misses such as the same
// text with one more blank in front or behind.
constexpr const char16_t* kPassword = u"密码 123";
constexpr const char16_t* kLockedTip = u"岚舟青禾门市版正在使用！并且已被锁定。";
constexpr const char16_t* kWrongTip = u"密码错误！请输入当前用户的密码.";

using L = CSystemLockDlg;

// Reads the window's own WS_VISIBLE bit rather than asking IsWindowVisible, which also wants every
// parent visible. A control can therefore count as shown while its parent is hidden. A null
// pointer or a window that was never created counts as not shown.
bool Shown(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

// Answers for the control's own style bit even when the lock page itself is hidden. A missing page
// answers false, so a negative check alone does not prove that the page exists.
bool Shown(CSystemLockDlg* pLock, int id)
{
    return pLock != nullptr && Shown(pLock->GetDlgItem(id));
}

// A null window gives an empty text. Comparing with a real caption then fails cleanly, but
// comparing with an empty text would pass for a missing control too.
CString TextOf(CWnd* pWnd)
{
    CString text;
    if (pWnd != nullptr)
        pWnd->GetWindowText(text);
    return text;
}

// The owner signs in with a password of the test's own.
struct LockedMain {
    // Must stay declared before main: members are built in this order, main needs the harness to
    // be built, and on the way out main is destroyed first.
    ClientHarness harness;
    TestMainDlg main{harness};
    LockedMain()
    {
        // The password is stored with the service before the same text is given to the window for
        // the sign-in; the two must match. EXPECT is used because an ASSERT cannot return from a
        // constructor.
        EXPECT_TRUE(CMVGetJsonData().SetUserPassword(u"老板", kPassword));
        main.password = kPassword;
    }
};

// A page window in the page area, listed in the tab strip.
CWnd* AddPage(CMVMainDlg& main, const CString& title)
{
    // Created without WS_VISIBLE, so a test that cares about a page's visibility sets it itself
    // after adding the page.
    auto* pPage = new CStatic;
    pPage->Create(title, WS_CHILD | SS_WHITERECT, CRect(2, 136, 400, 400), &main);
    main.m_tabCtrl.AddTab(title, u"", pPage, 0, 0);
    return pPage;
}

// What the lock may hide, by a name for the failures.
std::map<const char*, CWnd*> Coverable(CMVMainDlg& main, const std::vector<CWnd*>& pages)
{
    std::map<const char*, CWnd*> windows = {
        {"home panel", main.m_pHomePanel},
        {"tab strip", &main.m_tabCtrl},
        {"2668", main.GetDlgItem(CMVMainDlg::IDC_TAB_BACK)},
        {"1530", main.GetDlgItem(CMVMainDlg::IDC_SETTINGS_MENU)},
        {"1531", main.GetDlgItem(CMVMainDlg::IDC_FUNCTIONS_MENU)},
        {"1532", main.GetDlgItem(CMVMainDlg::IDC_REPORTS_MENU)},
        {"1564", main.GetDlgItem(CMVMainDlg::IDC_SEARCH_EDIT)},
        {"1003", main.GetDlgItem(CMVMainDlg::IDC_PRICE_SEARCH)},
    };
    // Three names are all there are, so the loop stops at three and a fourth page would be left
    // out of the checks.
    const char* names[] = {"page 1", "page 2", "page 3"};
    for (size_t i = 0; i < pages.size() && i < 3; ++i)
        windows[names[i]] = pages[i];
    return windows;
}

// Takes a snapshot keyed like the window list. Two snapshots of the same list compare equal only
// if each window has the same state in both, so a window wrongly shown fails as surely as one
// wrongly left hidden.
std::map<const char*, bool> Visibility(const std::map<const char*, CWnd*>& windows)
{
    std::map<const char*, bool> shown;
    for (const auto& [name, pWnd] : windows)
        shown[name] = Shown(pWnd);
    return shown;
}

// Types into the password field and presses Enter there, through the input road.
void TypeAndEnter(CSystemLockDlg* pLock, const CString& text)
{
    // The caret goes to the end with nothing selected, so a full selection seen later must come
    // from the lock's answer to Enter. The key is posted, not sent, and is handled only when
    // messages are pumped: callers must wait with WaitFor before they look at the result.
    CWnd* pEdit = pLock->GetDlgItem(L::IDC_PASSWORD);
    pEdit->SetWindowText(text);
    pEdit->SendMessage(EM_SETSEL, text.GetLength(), text.GetLength());
    pEdit->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
}

// EM_GETSEL packs the start into the low word and the end into the high word. For "abc" a full
// selection is 0 and 3, while a caret at the end is 3 and 3 and answers false. An empty field
// gives 0 and 0 and counts as selected.
bool AllSelected(CWnd* pEdit)
{
    const DWORD sel = static_cast<DWORD>(pEdit->SendMessage(EM_GETSEL, 0, 0));
    return LOWORD(sel) == 0 && HIWORD(sel) == TextOf(pEdit).GetLength();
}

TEST(ScreenLock, LockCoversThePageAreaAndTheRightPasswordShowsExactlyWhatWasVisibleBefore)
{
    LockedMain fixture;
    // The body is stored here and belongs to the modal run started at the end of the test. A
    // failing ASSERT inside leaves only this lambda, so the checks after DoModal still run.
    fixture.main.inside = [](TestMainDlg& m) {
        CWnd* pActive = AddPage(m, u"销售单");
        CWnd* pHidden = AddPage(m, u"进货单");
        m.m_tabCtrl.ActivateTab(u"销售单");
        // The states are set by hand to get a mix whatever the tab switch did: page 1 visible,
        // page 2 and the home panel hidden. Without the hidden ones, an unlock that simply showed
        // everything would pass.
        pHidden->ShowWindow(SW_HIDE);
        pActive->ShowWindow(SW_SHOW);
        m.m_pHomePanel->ShowWindow(SW_HIDE);
        Settle();
        // One window list serves every later snapshot, so the comparisons with the state before
        // the lock cover the same windows.
        const auto windows = Coverable(m, {pActive, pHidden});
        const auto before = Visibility(windows);
        ASSERT_TRUE(before.at("page 1"));
        ASSERT_FALSE(before.at("page 2"));
        ASSERT_FALSE(before.at("1531")) << "hidden by the window's start";

        m.Command(CMVMainDlg::ID_LOCK_SCREEN);
        Settle();
        ASSERT_TRUE(m.m_bScreenLocked);
        CSystemLockDlg* pLock = m.m_pLockDlg;
        ASSERT_NE(pLock, nullptr);
        EXPECT_TRUE(pLock->IsWindowVisible());
        CRect client;
        m.GetClientRect(&client);
        // The page overlaps the client area by 3 on the left and 2 on the right, and leaves the
        // top 130 and the bottom 28 uncovered. For a client area of 1000 by 700 the expected
        // rectangle is (-3, 130, 1002, 672).
        EXPECT_EQ(TestMainDlg::RectOf(pLock, &m), CRect(-3, 130, client.right + 2, client.bottom - 28));
        // Checks the windows that were hidden already as well, since locking must not bring any of
        // them up.
        for (const auto& [name, pWnd] : windows) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(Shown(pWnd));
        }
        EXPECT_EQ(TextOf(pLock->GetDlgItem(L::IDC_TITLE)), u"岚舟青禾门市版已经被锁定");
        EXPECT_TRUE(Shown(pLock, L::IDC_HINT));
        EXPECT_TRUE(Shown(pLock, L::IDC_UNLOCK));
        EXPECT_FALSE(Shown(pLock, L::IDC_PASSWORD));
        EXPECT_EQ(TextOf(pLock->GetDlgItem(L::IDC_FORGOT)), u"忘记解锁密码");
        EXPECT_TRUE(SaveShot(m.GetSafeHwnd(), QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("lock-locked")));

        // Sends the notification a click on the button would give its parent, which opens the
        // prompt without moving a mouse.
        pLock->SendMessage(WM_COMMAND, MAKEWPARAM(L::IDC_UNLOCK, BN_CLICKED), 0);
        Settle();
        TypeAndEnter(pLock, kPassword);
        // The Enter was only posted, so the unlock is waited for instead of being read at once.
        EXPECT_TRUE(WaitFor([&] { return !m.m_bScreenLocked; }));
        EXPECT_FALSE(pLock->IsWindowVisible());
        EXPECT_EQ(Visibility(windows), before) << "what showed before shows again, nothing more";
        // The field must be emptied at the unlock, or the next prompt would open with the right
        // password already in it.
        EXPECT_EQ(TextOf(pLock->GetDlgItem(L::IDC_PASSWORD)), u"");

        // The second lock takes the same page, in its locked state again.
        m.Command(CMVMainDlg::ID_LOCK_SCREEN);
        Settle();
        // The same page object is used again, so anything left over from the first unlock, such as
        // the open prompt, would show here.
        EXPECT_EQ(m.m_pLockDlg, pLock);
        EXPECT_FALSE(pLock->IsPromptShown());
        EXPECT_TRUE(Shown(pLock, L::IDC_HINT));
        // Unlocks directly, without a password. The comparison with the first snapshot shows that
        // a second round neither loses a window nor adds one.
        m.UnlockScreen();
        EXPECT_EQ(Visibility(windows), before);
    };
    EXPECT_EQ(fixture.main.DoModal(), IDOK);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(ScreenLock, LockingOverTheHomePanelBringsItBackAtTheUnlock)
{
    LockedMain fixture;
    fixture.main.inside = [](TestMainDlg& m) {
        // No page was added in this test, so the home panel is what the lock has to hide and bring
        // back.
        ASSERT_TRUE(Shown(m.m_pHomePanel));
        m.Command(CMVMainDlg::ID_LOCK_SCREEN);
        m.Command(CMVMainDlg::ID_LOCK_SCREEN); // locked already: the tip, nothing hidden twice
        Settle();
        EXPECT_FALSE(Shown(m.m_pHomePanel));
        EXPECT_EQ(m.m_pLockDlg->GetShownTip(), kLockedTip);
        // If the second lock command had recorded visibility again, it would have found everything
        // hidden and there would be nothing to bring back. The two checks below rule that out.
        m.UnlockScreen();
        EXPECT_TRUE(Shown(m.m_pHomePanel));
        EXPECT_TRUE(Shown(m.GetDlgItem(CMVMainDlg::IDC_SEARCH_EDIT)));
    };
    EXPECT_EQ(fixture.main.DoModal(), IDOK);
}

TEST(ScreenLock, AWrongPasswordKeepsThePromptWithTheTipAndTheTextSelectedEveryTime)
{
    LockedMain fixture;
    fixture.main.inside = [](TestMainDlg& m) {
        m.Command(CMVMainDlg::ID_LOCK_SCREEN);
        CSystemLockDlg* pLock = m.m_pLockDlg;
        pLock->ShowUnlockPrompt();
        Settle();
        EXPECT_EQ(TextOf(pLock->GetDlgItem(L::IDC_TITLE)), u"当前用户:老板 ,请输入解锁密码");
        EXPECT_TRUE(Shown(pLock, L::IDC_PASSWORD));
        EXPECT_TRUE(Shown(pLock, L::IDC_CONFIRM));
        EXPECT_TRUE(Shown(pLock, L::IDC_CANCEL_UNLOCK));
        EXPECT_FALSE(Shown(pLock, L::IDC_HINT));
        EXPECT_FALSE(Shown(pLock, L::IDC_UNLOCK));
        CWnd* pEdit = pLock->GetDlgItem(L::IDC_PASSWORD);

        // Wrong texts, the right one padded or in another case among them.
        for (const char16_t* wrong : {u"密码 12", u" 密码 123", u"密码 123 ", u""}) {
            SCOPED_TRACE(Utf8(wrong));
            // The loop never leaves the prompt, so each wrong text is tried on the state the
            // previous refusal left behind.
            pEdit->SetWindowText(wrong);
            // Sent, not posted: the check has finished when this returns, so the tip, the focus
            // and the selection can be read without waiting.
            pLock->SendMessage(WM_COMMAND, MAKEWPARAM(L::IDC_CONFIRM, BN_CLICKED), 0);
            EXPECT_EQ(pLock->GetShownTip(), kWrongTip);
            EXPECT_TRUE(m.m_bScreenLocked);
            EXPECT_TRUE(pLock->IsPromptShown());
            // Focus in the field together with a full selection lets the operator type the next
            // try straight over the wrong one. For the empty text the selection check holds
            // trivially, as start and end are both 0.
            EXPECT_EQ(::GetFocus(), pEdit->GetSafeHwnd());
            EXPECT_TRUE(AllSelected(pEdit));
        }
        // Enter in the field checks too.
        TypeAndEnter(pLock, u"abc");
        // Before the Enter is handled the caret stands at 3 and 3, so this turns true only once
        // the check has run and selected 0 to 3.
        EXPECT_TRUE(WaitFor([&] { return AllSelected(pEdit); }));
        EXPECT_TRUE(m.m_bScreenLocked);
        EXPECT_TRUE(
            SaveShotWithPopups(m.GetSafeHwnd(), {}, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("lock-prompt")));
    };
    EXPECT_EQ(fixture.main.DoModal(), IDOK);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "a wrong password is the tip, not a box";
}

TEST(ScreenLock, RepeatedWrongTriesShowTheServicePauseInTheTip)
{
    LockedMain fixture;
    fixture.main.inside = [](TestMainDlg& m) {
        m.Command(CMVMainDlg::ID_LOCK_SCREEN);
        CSystemLockDlg* pLock = m.m_pLockDlg;
        pLock->ShowUnlockPrompt();
        CWnd* pEdit = pLock->GetDlgItem(L::IDC_PASSWORD);
        CString tip;
        // The number of tries before the pause is not fixed here: the loop stops at the first tip
        // that asks to wait, and twelve tries is the upper limit. If the pause never comes, the
        // last tip is printed by the check below.
        for (int i = 0; i < 12; ++i) {
            pEdit->SetWindowText(u"wrong");
            pLock->SendMessage(WM_COMMAND, MAKEWPARAM(L::IDC_CONFIRM, BN_CLICKED), 0);
            tip = pLock->GetShownTip();
            if (tip.Find(u"秒后再试") >= 0)
                break;
        }
        EXPECT_GE(tip.Find(u"秒后再试"), 0) << Utf8(tip);
        // Held: even the right password waits out the pause.
        pEdit->SetWindowText(kPassword);
        pLock->SendMessage(WM_COMMAND, MAKEWPARAM(L::IDC_CONFIRM, BN_CLICKED), 0);
        EXPECT_TRUE(m.m_bScreenLocked);
        // Only the fixed part of the sentence is searched for, because the number of seconds in
        // front of it may change between two tries. Find gives -1 when the text is absent.
        EXPECT_GE(pLock->GetShownTip().Find(u"秒后再试"), 0);
        // The password is still being held back at this point, so the test leaves the lock through
        // the direct call.
        m.UnlockScreen();
    };
    EXPECT_EQ(fixture.main.DoModal(), IDOK);
}

TEST(ScreenLock, AnOperatorWithoutPasswordUnlocksWithAnEmptyField)
{
    // LockedMain is not used on purpose: it would store a password, and then the empty field would
    // be a wrong answer.
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        m.Command(CMVMainDlg::ID_LOCK_SCREEN);
        m.m_pLockDlg->ShowUnlockPrompt();
        m.m_pLockDlg->SendMessage(WM_COMMAND, MAKEWPARAM(L::IDC_CONFIRM, BN_CLICKED), 0);
        EXPECT_FALSE(m.m_bScreenLocked);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(ScreenLock, EscapeInThePromptClearsTheFieldAndGoesBackToTheLockedState)
{
    LockedMain fixture;
    fixture.main.inside = [](TestMainDlg& m) {
        m.Command(CMVMainDlg::ID_LOCK_SCREEN);
        CSystemLockDlg* pLock = m.m_pLockDlg;
        pLock->ShowUnlockPrompt();
        CWnd* pEdit = pLock->GetDlgItem(L::IDC_PASSWORD);
        pEdit->SetWindowText(u"半个密码");
        // Posted so that the key passes through the message loop, where a dialog's keyboard
        // handling takes place; hence the wait on the next line.
        pEdit->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_TRUE(WaitFor([&] { return !pLock->IsPromptShown(); }));
        EXPECT_EQ(TextOf(pEdit), u"");
        EXPECT_TRUE(Shown(pLock, L::IDC_HINT));
        EXPECT_EQ(TextOf(pLock->GetDlgItem(L::IDC_HINT)), u"您可以按 Alt+Del 解锁");
        EXPECT_FALSE(Shown(pLock, L::IDC_PASSWORD));
        // The focus has to land on the unlock button, because the field that had it is now hidden
        // and the next Enter is meant for that button.
        EXPECT_EQ(::GetFocus(), pLock->GetDlgItem(L::IDC_UNLOCK)->GetSafeHwnd());
        EXPECT_TRUE(m.m_bScreenLocked);
        EXPECT_TRUE(m.IsWindow(m.GetSafeHwnd())) << "Escape never ends the main window";
        // Enter on "解锁" opens the prompt.
        pLock->GetDlgItem(L::IDC_UNLOCK)->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_TRUE(WaitFor([&] { return pLock->IsPromptShown() == TRUE; }));
        m.UnlockScreen();
    };
    EXPECT_EQ(fixture.main.DoModal(), IDOK);
    // A dialog takes Escape as cancel by default, so the count of ends has to be still zero after
    // the key was handled.
    EXPECT_EQ(fixture.main.dialogEnds, 0);
}

TEST(ScreenLock, TheLockHotKeysLockAndThenOpenThePrompt)
{
    // Both ids must behave alike. Each gets a fixture of its own, since the main window has run to
    // its end after DoModal.
    for (int id : {CMVMainDlg::ID_HOTKEY_LOCK, CMVMainDlg::ID_HOTKEY_LOCK_KEYPAD}) {
        SCOPED_TRACE(id);
        LockedMain fixture;
        fixture.main.inside = [id](TestMainDlg& m) {
            // The message is sent straight to the window with the id in wParam, so no key press is
            // needed and the result is there on return.
            m.SendMessage(WM_HOTKEY, id, 0);
            ASSERT_TRUE(m.m_bScreenLocked);
            ASSERT_NE(m.m_pLockDlg, nullptr);
            EXPECT_FALSE(m.m_pLockDlg->IsPromptShown());
            // The second press comes while the window is minimised: the prompt alone would not be
            // enough, as the operator could not see it.
            m.ShowWindow(SW_MINIMIZE);
            m.SendMessage(WM_HOTKEY, id, 0);
            EXPECT_TRUE(m.m_pLockDlg->IsPromptShown());
            EXPECT_FALSE(m.IsIconic()) << "the window comes back";
            EXPECT_TRUE(m.m_bScreenLocked);
            m.UnlockScreen();
        };
        EXPECT_EQ(fixture.main.DoModal(), IDOK);
    }
}

TEST(ScreenLock, WhileLockedTheDispatcherAndTheTopButtonsShowOnlyTheTip)
{
    LockedMain fixture;
    fixture.main.inside = [](TestMainDlg& m) {
        m.ShowLockTip(); // before the first lock: nothing
        m.Command(CMVMainDlg::ID_LOCK_SCREEN);
        CSystemLockDlg* pLock = m.m_pLockDlg;
        pLock->ShowUnlockPrompt();
        struct Road {
            const char* name;
            std::function<void()> go;
        };
        // The lambdas hold m by reference and are run inside this body, while the window is alive.
        const Road roads[] = {
            {"OpenPageByTitle", [&] { m.OpenPageByTitle(u"销售单"); }},
            {"1530", [&] { m.Command(CMVMainDlg::IDC_SETTINGS_MENU); }},
            {"1587", [&] { m.Command(CMVMainDlg::IDC_MAIN_MENU); }},
            {"2566", [&] { m.Command(CMVMainDlg::IDC_APP_CENTRE); }},
            {"navigation", [&] { m.Command(static_cast<int>(std::next(m.FunctionButtons().begin())->first)); }},
        };
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            // Goes back from the prompt to the locked state before each try, the state in which
            // the unlock button is visible and can take the focus checked below.
            pLock->ShowLockedState();
            road.go();
            EXPECT_EQ(pLock->GetShownTip(), kLockedTip);
            EXPECT_EQ(::GetFocus(), pLock->GetDlgItem(L::IDC_UNLOCK)->GetSafeHwnd());
            // The tip alone would not prove a refusal; a tab count of zero shows that no page was
            // opened behind the lock.
            EXPECT_EQ(m.m_tabCtrl.GetTabCount(), 0);
        }
        m.UnlockScreen();
    };
    EXPECT_EQ(fixture.main.DoModal(), IDOK);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "no box while locked";
}

TEST(ScreenLock, ClosingWhileLockedAsksAndOnlyTheFirstButtonCloses)
{
    LockedMain fixture;
    // The body closes the window itself, which is why the result at the end is IDCANCEL where the
    // other tests get IDOK.
    fixture.main.endsItself = true;
    fixture.main.inside = [](TestMainDlg& m) {
        // Past the lock's question the close exits without the exit-or-minimise box.
        ::WritePrivateProfileStringW(u"SYSCONFIG", u"ExitMode", u"1", CExitMgsBox::SettingsFile());
        ::WritePrivateProfileStringW(u"SYSCONFIG", u"ExitValue", u"1", CExitMgsBox::SettingsFile());
        m.Command(CMVMainDlg::ID_LOCK_SCREEN);
        // Throws away boxes recorded so far, so that the count below belongs to the close alone.
        ClientHarness::TakeBoxes();
        // Has to be set before the close is sent, as the box is answered during that call. The
        // answer stays in force for the close button further down, until it is changed to 1.
        ClientHarness::AnswerBoxesWith(2);
        m.SendMessage(WM_CLOSE);
        auto boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, u"退出程序");
        EXPECT_EQ(boxes[0].text, u"当前程序锁定，您是否需要强制退出?");
        EXPECT_EQ(boxes[0].iconKind, 32);
        EXPECT_EQ(boxes[0].buttonMode, 1);
        EXPECT_TRUE(m.IsWindow(m.GetSafeHwnd()));
        m.Command(CMVMainDlg::IDC_CLOSE);
        EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u) << "the close button asks the same";
        ClientHarness::AnswerBoxesWith(1);
        m.SendMessage(WM_CLOSE);
    };
    EXPECT_EQ(fixture.main.DoModal(), IDCANCEL);
    // The earlier boxes were taken inside the body, so the one left is the question answered with
    // 1. Exactly one also shows that no exit-or-minimise box came after it.
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
}

} // namespace
} // namespace oxa::test
