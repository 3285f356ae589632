// The top bar's menus on the real program: 设置, 功能 with its 销售单, 报表, the
// home function button, then Alt+Delete: the lock, the buttons that only show
// the tip, and the unlock prompt on the second Alt+Delete.
#include "ScenarioHarness.h"

#include "settings/SystemLockDlg.h"
#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

#include <platform/Profile.h>
#include <platform/ui/Menus.h>

#include <gtest/gtest.h>

namespace oxa::scenario {
namespace {

// Compared for equality with the lock page's shown tip, so the wording and punctuation here must
// stay identical to what that page displays.
constexpr const char16_t* kLockedTip = u"岚舟青禾门市版正在使用！并且已被锁定。";

// Null until the main window exists, so a polling wait can call it at any moment after sign-in
// begins.
CMainPanel* HomePanel()
{
    return g_pMainDlg != nullptr ? MainWindow()->m_pHomePanel : nullptr;
}

// Both pointers are checked because the lock page may not have been made yet; null then means "not
// locked so far" to the wait that polls it.
HWND LockPageWindow()
{
    return g_pMainDlg != nullptr && MainWindow()->m_pLockDlg != nullptr ? MainWindow()->m_pLockDlg->GetSafeHwnd() : nullptr;
}

// The button's command as its click sends it (posted: the menu's loop must not hold the driver).
void PostButton(Driver& person, int id)
{
    person.OnGui([id] { g_pMainDlg->PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); });
}

void CloseMenu(Driver& person, HWND menu)
{
    // EndMenu ends the menu of the calling thread only, so it has to run on the GUI thread, where
    // the menu's loop is.
    person.OnGui([] { EndMenu(); });
    EXPECT_TRUE(person.WaitGone(menu));
}

// The centre of an item of the open menu, in the menu window's client coordinates.
QPoint ItemCentre(Driver& person, HWND menuWindow, int position)
{
    // Stays (-1, -1) when the item has no rectangle; callers assert against that value before they
    // click.
    QPoint at(-1, -1);
    person.OnGui([&] {
        // Only the popup's window is known here; MN_GETHMENU asks it for the menu handle that
        // GetMenuItemRect needs.
        auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        RECT rc{};
        if (!GetMenuItemRect(g_pMainDlg->GetSafeHwnd(), menu, static_cast<UINT>(position), &rc))
            return;
        // The rectangle comes in screen coordinates: left 100, right 300, top 40, bottom 60 give
        // (200, 50), which is then moved into the menu window's own coordinates.
        POINT centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ScreenToClient(menuWindow, &centre);
        at = QPoint(centre.x, centre.y);
    });
    return at;
}

// The steps build on each other: the bill opened from the menu is the page the home button hides,
// and its tab is the single one counted while locked.
TEST(MenuScenario, MenusOpenTheirScreensAndTheLockLeavesOnlyTheTip)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(person.WaitFor([] { return HomePanel() != nullptr && HomePanel()->IsWindowVisible(); }));

        // 设置: clicked as a person would.
        person.Click(person.Item(main, CMVMainDlg::IDC_SETTINGS_MENU));
        HWND menu = person.WaitMenu();
        ASSERT_NE(menu, nullptr) << person.DescribeWindows();
        person.Shot(main, QStringLiteral("menu-settings"), {menu});
        CloseMenu(person, menu);

        // 功能 → 销售单: its tab opens.
        PostButton(person, CMVMainDlg::IDC_FUNCTIONS_MENU);
        menu = person.WaitMenu();
        ASSERT_NE(menu, nullptr);
        person.Shot(main, QStringLiteral("menu-functions"), {menu});
        // Positions count from zero, so 1 is the second entry of the menu.
        const QPoint sales = ItemCentre(person, menu, 1);
        ASSERT_NE(sales, QPoint(-1, -1));
        person.MoveMouse(menu, sales);
        person.Click(menu, sales);
        EXPECT_TRUE(person.WaitFor([] {
            CWnd* pPage = MainWindow()->m_tabCtrl.FindPage(u"销售单");
            return pPage != nullptr && MainWindow()->m_tabCtrl.GetActivePage() == pPage && pPage->IsWindowVisible();
        })) << "销售单 did not open";

        // 报表.
        PostButton(person, CMVMainDlg::IDC_REPORTS_MENU);
        menu = person.WaitMenu();
        ASSERT_NE(menu, nullptr);
        person.Shot(main, QStringLiteral("menu-reports"), {menu});
        CloseMenu(person, menu);

        // "首 页": the home page over the open bill.
        person.Click(person.Item(main, static_cast<int>(CMVMainDlg::ID_FIRST_FUNCTION)));
        // The bill must still be found by its title yet be hidden: going home covers the tab
        // without closing it.
        EXPECT_TRUE(person.WaitFor([] {
            CWnd* pPage = MainWindow()->m_tabCtrl.FindPage(u"销售单");
            return HomePanel()->IsWindowVisible() && pPage != nullptr && !pPage->IsWindowVisible();
        })) << "the home page did not come";

        // Alt+Delete: locked.
        person.Key(main, Qt::Key_Delete, Qt::AltModifier);
        HWND lock = nullptr;
        // The window is fetched anew on each poll, and its visibility and the main window's flag
        // must both agree before the lock counts as reached.
        ASSERT_TRUE(person.WaitFor([&] {
            lock = LockPageWindow();
            return lock != nullptr && ::IsWindowVisible(lock) && MainWindow()->m_bScreenLocked;
        })) << "Alt+Delete did not lock";
        person.Shot(main, QStringLiteral("menu-locked"));

        // The buttons now only show the tip.
        for (int id : {CMVMainDlg::IDC_APP_CENTRE, CMVMainDlg::IDC_STORE_CHECK, CMVMainDlg::IDC_SETTINGS_MENU}) {
            SCOPED_TRACE(id);
            person.OnGui([] { MainWindow()->m_pLockDlg->ShowLockedState(); });
            PostButton(person, id);
            EXPECT_TRUE(person.WaitFor([] { return MainWindow()->m_pLockDlg->GetShownTip() == kLockedTip; }));
            // Starts at -1 so that a count that was never read cannot pass for a real one.
            int tabs = -1;
            person.OnGui([&] { tabs = MainWindow()->m_tabCtrl.GetTabCount(); });
            EXPECT_EQ(tabs, 1) << "only the bill's tab";
            // #32768 is the system's window class for popup menus; finding none shows that the
            // settings button opened no menu.
            EXPECT_EQ(FindWindowW(u"#32768", nullptr), nullptr);
        }

        // Alt+Delete again: the unlock prompt.
        person.Key(lock, Qt::Key_Delete, Qt::AltModifier);
        HWND field = person.Item(lock, CSystemLockDlg::IDC_PASSWORD);
        EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(field) != FALSE; })) << "no prompt";
        // The lock is lifted by a direct call, with no password typed: the test covers the prompt
        // appearing, not the password check.
        person.OnGui([] { g_pMainDlg->UnlockScreen(); });
    });
}

TEST(MenuScenario, SwitchingTheOperatorFromTheSettingsMenuRestartsToTheLogin)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        person.Click(person.Item(main, CMVMainDlg::IDC_SETTINGS_MENU));
        HWND menu = person.WaitMenu();
        ASSERT_NE(menu, nullptr);
        const QPoint item = ItemCentre(person, menu, 0);
        ASSERT_NE(item, QPoint(-1, -1));
        person.MoveMouse(menu, item);
        person.Click(menu, item);
        // The new copy is awaited first, then the end of this one, so a failure tells which half
        // of the restart did not happen.
        EXPECT_TRUE(person.WaitFor([&] { return harness.CopiesStarted() == 1; })) << "no new copy";
        EXPECT_TRUE(person.WaitGone(main)) << "this copy did not end";
    });
    // Counted again after the run, so a second copy started while the program was closing would
    // show up.
    EXPECT_EQ(harness.CopiesStarted(), 1);
    // No recorded exit code is accepted too; if there are some, the last must be 0.
    EXPECT_TRUE(harness.ExitCodes().empty() || harness.ExitCodes().back() == 0);
    char16_t restart[8] = {};
    ::GetPrivateProfileStringW(u"SYSCONFIG", u"RESTART", u"", restart, 8,
                               harness.WorkPath() + u"\\UserCfg\\SysSetting.ini");
    // Read after the run has ended, from the settings file in the harness's work folder, so it
    // checks what the closed copy left on disk.
    EXPECT_EQ(CString(restart), CString(u"1")) << "the new copy starts at the login";
}

} // namespace
} // namespace oxa::scenario
