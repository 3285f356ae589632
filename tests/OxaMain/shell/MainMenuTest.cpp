// The main menu under the logo button, its items, the exit box on closing, the
// About box and the window chrome's popups, driven inside the main window's
// modal loop as the program runs it.
#include "ModalScript.h"
#include "ShellTestSupport.h"
#include "TestMainDlg.h"
#include "WindowShots.h"

#include "OxaBuildSettings.h"
#include "client/LocalService.h"
#include "framework/Utils.h"
#include "shell/AboutTlx.h"
#include "shell/DlgMainMenu.h"
#include "shell/ExitMgsBox.h"

#include <Widgetry/GrapChexBox.h>
#include <platform/Profile.h>
#include <platform/ui/Shell.h>

#include "HostAccess.h"

#include <QColor>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

// An empty directory turns the pictures off: the tests check for it before saving one.
const QString kShots = QStringLiteral(OXA_SHOTS_DIR);

// Built anew on each call, so the path follows the current g_strWorkPath.
CString Settings()
{
    return g_strWorkPath + u"\\UserCfg\\SysSetting.ini";
}

// A key's text, or "<none>" when the file lacks it.
CString SettingText(const char16_t* key)
{
    // Room for 63 characters and the terminator; a longer value would come back cut. The values
    // expected here are single digits or the default.
    char16_t buffer[64] = {};
    ::GetPrivateProfileStringW(u"SYSCONFIG", key, u"<none>", buffer, 64, Settings());
    return CString(buffer);
}

// Asks the running service for the summed UseTimes of one FunNo. Callers compare the number before
// and after an action, so the absolute value does not matter, but the service must still be up
// when they ask.
int UseCount(const ClientHarness& harness, const std::string& funNo)
{
    Json::Value request;
    request["cmd"] = "sele_sql";
    request["sql"] = "SELECT SUM(UseTimes) FROM x_OperateInfo WHERE FunNo='" + funNo + "'";
    const Json::Value reply = harness.Raw(request);
    const Json::Value& rows = reply["rows"];
    // A SUM over no rows still returns one row, holding NULL, so the last condition handles a
    // function never used. The two conditions before it keep rows[0][0] from being read in a reply
    // without rows.
    if (!rows.isArray() || rows.empty() || rows[0][0].isNull())
        return 0;
    // The sum may arrive as text or as a number: "3" and 3 both give 3.
    return rows[0][0].isString() ? std::stoi(rows[0][0].asString()) : rows[0][0].asInt();
}

// Finds the box by its exact title, whatever its window class, and gives null while it is not
// open. The scripts poll this until the box appears.
HWND ExitBoxWindow()
{
    return ::FindWindowW(nullptr, CString(CMVMainDlg::kProductName) + u"提示");
}

HWND AboutWindow()
{
    return ::FindWindowW(nullptr, u"关于");
}

CString TextOf(HWND hwnd)
{
    CString text;
    CWnd::FromHandle(hwnd)->GetWindowText(text);
    return text;
}

// FromHandlePermanent returns just the object attached to the handle, never a temporary wrapper,
// which the cast could not turn into a CGrapChexBox. -1 stands for a missing control or one of
// another type, apart from the check states 0 and 1.
int Checked(HWND box, int id)
{
    auto* pMark = dynamic_cast<CGrapChexBox*>(CWnd::FromHandlePermanent(::GetDlgItem(box, id)));
    return pMark != nullptr ? pMark->GetCheck() : -1;
}

// Sends the notification a button gives its dialog, without any mouse input. It returns after the
// dialog has handled it, so a new check state can be read on the next line.
void Click(HWND dialog, int id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

CRect ClientRectOf(HWND child)
{
    const RECT rect = RectInParent(child);
    return CRect(rect.left, rect.top, rect.right, rect.bottom);
}

// Any exit or About box still open when a script gives up is cancelled, so a
// failing test ends instead of waiting for a person.
void CancelOpenBoxes()
{
    if (HWND box = ExitBoxWindow())
        Click(box, CExitMgsBox::IDC_CANCEL);
    if (HWND about = AboutWindow())
        ::SendMessageW(about, WM_COMMAND, IDCANCEL, 0);
}

// The main window keeps ownership. The pointer is null until the logo button has made the menu.
CDlgMainMenu* Menu(TestMainDlg& m)
{
    return m.m_pMainMenu.get();
}

// Halves are cut to whole pixels: the second item's (10, 125)-(140, 145) gives (75, 135).
CPoint CentreOf(const CRect& rect)
{
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Hands the message straight to the window with a client point and no keys held, so no hit test
// takes part. QtMouse below is for the cases where the hit test matters.
void Mouse(CWnd* pWnd, UINT message, CPoint at)
{
    pWnd->SendMessage(message, 0, MAKELPARAM(at.x, at.y));
}

// ---- the menu's items ----

TEST(MainMenu, ItemsKeepTheirOrderTextsStayUniqueAndTheHeightFollowsTheItems)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr));
    CDlgMainMenu menu(&owner);
    ASSERT_TRUE(menu.Create(CDlgMainMenu::IDD, &owner));
    // An item from before the loading, which LoadItems has to remove.
    menu.AddItem(u"旧的", u"\\skin2\\mainMenu\\qor_about_over.bmp");
    menu.LoadItems();
    const std::vector<CString> standard = {u"关于青禾簿", u"切换用户", u"退出系统"};
    // Reads the list afresh on each call, so one helper serves before and after every change.
    auto texts = [&menu] {
        std::vector<CString> result;
        for (const auto& item : menu.Items())
            result.push_back(item->text);
        return result;
    };
    EXPECT_EQ(texts(), standard) << "loading starts from an empty list";
    for (const auto& item : menu.Items()) {
        ASSERT_NE(item->icon, nullptr);
        EXPECT_EQ(item->icon->GetWidth(), 16) << Utf8(item->text);
    }

    // The height asked for, 230, is overruled: three items make 105 + 3 * 25 = 180. The width of
    // 150 is kept.
    menu.SetWindowPos(nullptr, 5, 30, 150, 230, SWP_NOZORDER);
    CRect rect;
    menu.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(150, 180)) << "105 + 25 per item";

    // The text alone decides what is a duplicate: a different picture does not help, the answer is
    // 0 and the list stays.
    EXPECT_EQ(menu.AddItem(u"切换用户", u"\\skin2\\mainMenu\\qor_exit_over.bmp"), 0);
    EXPECT_EQ(texts(), standard);
    // Removing a text that is not there also answers 1, so the result does not tell whether
    // something was removed.
    EXPECT_EQ(menu.RemoveItem(u"不在菜单里"), 1);
    EXPECT_EQ(texts(), standard);
    // A picture that cannot be found does not keep the item out. New items go to the end.
    EXPECT_EQ(menu.AddItem(u"在线升级", u"\\skin2\\mainMenu\\missing.bmp"), 1);
    EXPECT_EQ(menu.Items().back()->text, CString(u"在线升级"));
    EXPECT_EQ(menu.RemoveItem(u"切换用户"), 1);
    EXPECT_EQ(texts(), (std::vector<CString>{u"关于青禾簿", u"退出系统", u"在线升级"}));
    EXPECT_EQ(menu.ClearItems(), 1);
    EXPECT_TRUE(menu.Items().empty());
    menu.DestroyWindow();
}

// ---- the logo button ----

TEST(MainMenu, LogoButtonMakesTheMenuOnceAndShowsItUnderTheButton)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        // Takes whatever boxes came up while the window started, so the empty check further down
        // speaks for this test's commands alone.
        ClientHarness::TakeBoxes();
        m.Command(CMVMainDlg::IDC_MAIN_MENU);
        CDlgMainMenu* pMenu = Menu(m);
        ASSERT_NE(pMenu, nullptr);
        EXPECT_TRUE(pMenu->IsWindowVisible());
        EXPECT_EQ(pMenu->GetParent(), &m);
        // The button spans (0, 0)-(154, 27): 5 right of its left edge, 3 below it, 150 wide.
        EXPECT_EQ(TestMainDlg::RectOf(pMenu, &m), CRect(5, 30, 155, 210));
        EXPECT_EQ(pMenu->Items().size(), 3u);
        if (!kShots.isEmpty()) {
            // Paints at once, so the picture does not show a menu still waiting for its first
            // paint.
            pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            EXPECT_TRUE(SaveShot(m.m_hWnd, kShots, QStringLiteral("main-menu")));
        }

        pMenu->ShowWindow(SW_HIDE);
        m.Command(CMVMainDlg::IDC_MAIN_MENU);
        EXPECT_EQ(Menu(m), pMenu) << "made once, kept between uses";
        EXPECT_TRUE(pMenu->IsWindowVisible());
        EXPECT_EQ(pMenu->Items().size(), 3u) << "rebuilt, not added to";
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

        // The focus going elsewhere hides it.
        m.GetDlgItem(CMVMainDlg::IDC_SEARCH_EDIT)->SetFocus();
        // Polled, because the hiding need not be finished when SetFocus returns.
        EXPECT_TRUE(WaitFor([&] { return !pMenu->IsWindowVisible(); }));
    };
    // IDOK is the result when the test window ends the loop after the script. Tests that set
    // endsItself leave the closing to the program and expect IDCANCEL.
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(MainMenu, WhileLockedTheLogoButtonMakesNoMenu)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        ClientHarness::TakeBoxes();
        m.m_bScreenLocked = 1;
        m.Command(CMVMainDlg::IDC_MAIN_MENU);
        // Null means the menu was not even created, which is stronger than being hidden.
        EXPECT_EQ(Menu(m), nullptr);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "the lock's tip, not the box";
        m.m_bScreenLocked = 0;
        // The same command works once the flag is cleared, so the lock alone held it back.
        m.Command(CMVMainDlg::IDC_MAIN_MENU);
        ASSERT_NE(Menu(m), nullptr);
        EXPECT_TRUE(Menu(m)->IsWindowVisible());
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// A mouse event through the window core's input road (hit test first), at a client point.
void QtMouse(HWND hwnd, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    ASSERT_NE(widget, nullptr);
    // The fourth argument is the button that changed, the fifth those down afterwards. A release
    // therefore passes NoButton as held, and a move during a drag passes NoButton as changed with
    // the left one held.
    QMouseEvent e(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &e);
}

CPoint WindowOrigin(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect.TopLeft();
}

// Button 1587 is hidden, so the painted logo and product name under it take its click.
TEST(MainMenu, ClickOnTheLogoOpensTheMenuAndAPressElsewhereOnTheCaptionDrags)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        ClientHarness::TakeBoxes();
        ASSERT_FALSE(m.GetDlgItem(CMVMainDlg::IDC_MAIN_MENU)->IsWindowVisible());
        // Inside the window's 2-pixel borders the logo answers the client: the press
        // reaches the window, never a caption drag or a border.
        struct Case {
            CPoint at;
            LRESULT hit;
        };
        for (const Case& c : {Case{{3, 3}, HTCLIENT}, Case{{12, 12}, HTCLIENT}, Case{{153, 26}, HTCLIENT},
                              Case{{1, 1}, HTTOPLEFT}, Case{{80, 1}, HTTOP}}) {
            // WM_NCHITTEST carries screen coordinates, so the client point is converted first.
            // (153, 26) is the last pixel inside the button's (0, 0)-(154, 27), while (1, 1) and
            // (80, 1) lie in the 2-pixel border.
            CPoint screen = c.at;
            m.ClientToScreen(&screen);
            EXPECT_EQ(m.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), c.hit)
                << c.at.x << "," << c.at.y;
        }

        // On the product name: the menu opens where the button would have shown it, nothing moves.
        const CPoint before = WindowOrigin(&m);
        QtMouse(m.m_hWnd, QEvent::MouseButtonPress, QPoint(80, 14), Qt::LeftButton, Qt::LeftButton);
        QtMouse(m.m_hWnd, QEvent::MouseButtonRelease, QPoint(80, 14), Qt::LeftButton, Qt::NoButton);
        ASSERT_NE(Menu(m), nullptr) << "the logo opened no menu";
        EXPECT_TRUE(Menu(m)->IsWindowVisible());
        EXPECT_EQ(TestMainDlg::RectOf(Menu(m), &m), CRect(5, 30, 155, 210));
        // Lets posted messages run first. A drag starts from one, so comparing at once could miss
        // a window about to move.
        Settle();
        EXPECT_EQ(WindowOrigin(&m), before);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        // Hidden again, so that the last check of this test can tell whether the press on the
        // caption opened it.
        Menu(m)->ShowWindow(SW_HIDE);

        // A free point of the caption, right of the logo: the window follows the mouse.
        const QPoint from(320, 14);
        QtMouse(m.m_hWnd, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Settle();  // the drag starts from a posted message
        // The window must move by the same (30, 20) as the mouse.
        QtMouse(m.m_hWnd, QEvent::MouseMove, from + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return WindowOrigin(&m) == before + CPoint(30, 20); }))
            << WindowOrigin(&m).x << "," << WindowOrigin(&m).y;
        QtMouse(m.m_hWnd, QEvent::MouseButtonRelease, from + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(Menu(m)->IsWindowVisible()) << "only the logo opens the menu";
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// ---- hover and choice ----

TEST(MainMenu, HoverHighlightsOnlyOverAnItemAndTheReleaseOpensAboutAndCountsIt)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [&harness](TestMainDlg& m) {
        m.Command(CMVMainDlg::IDC_MAIN_MENU);
        CDlgMainMenu* pMenu = Menu(m);
        ASSERT_NE(pMenu, nullptr);
        pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const auto& items = pMenu->Items();
        ASSERT_EQ(items.size(), 3u);
        // Items from y 100, 20 high, 25 apart, 10 in from both sides.
        EXPECT_EQ(items[0]->rect, CRect(10, 100, 140, 120));
        // The third item starts at 100 + 2 * 25 = 150 and ends 20 lower. Its sides are 10 and 150
        // - 10 = 140.
        EXPECT_EQ(items[2]->rect, CRect(10, 150, 140, 170));

        Mouse(pMenu, WM_MOUSEMOVE, CentreOf(items[1]->rect));
        EXPECT_EQ(pMenu->HoveredItem(), items[1].get());
        const CPoint between(70, 122); // in the gap under the first item
        // The first item ends at y 120 and the second starts at 125, so 122 belongs to neither.
        Mouse(pMenu, WM_MOUSEMOVE, between);
        EXPECT_EQ(pMenu->HoveredItem(), nullptr);
        Mouse(pMenu, WM_LBUTTONUP, between);
        EXPECT_TRUE(pMenu->IsWindowVisible()) << "a release beside the items chooses nothing";

        Mouse(pMenu, WM_MOUSEMOVE, CentreOf(items[2]->rect));
        pMenu->SendMessage(WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(pMenu->HoveredItem(), nullptr) << "leaving clears the highlight";

        const int before = UseCount(harness, "317");
        // The script has to be started before the release is sent: that call opens a modal box and
        // returns only after the box has closed, so the steps must run inside the box's own loop.
        ModalScript script(CancelOpenBoxes);
        HWND about = nullptr;
        CString nameVersion;
        // The condition also stores the window it found, which the step after it uses.
        script.WaitFor("the About box", [&] { return (about = AboutWindow()) != nullptr; })
            .Do([&] {
                // Read while the box is open, since its controls are gone once IDOK ends it; the
                // comparison follows outside.
                nameVersion = TextOf(::GetDlgItem(about, CAboutTlx::IDC_NAME_VERSION));
                ::SendMessageW(about, WM_COMMAND, IDOK, 0);
            });
        script.Start();
        Mouse(pMenu, WM_MOUSEMOVE, CentreOf(items[0]->rect));
        Mouse(pMenu, WM_LBUTTONUP, CentreOf(items[0]->rect));
        EXPECT_TRUE(script.Finished()) << script.Failure();
        EXPECT_EQ(nameVersion, CAboutTlx::NameAndVersion());
        EXPECT_FALSE(pMenu->IsWindowVisible());
        EXPECT_EQ(pMenu->HoveredItem(), nullptr);
        EXPECT_EQ(UseCount(harness, "317"), before + 1);
        // The message carries a pointer to the item's text. A null pointer answers 0, while a text
        // with no action answers 1, just like a known one.
        EXPECT_EQ(m.SendMessage(CMVMainDlg::WM_MAIN_MENU_ITEM, 0, 0), 0) << "no item";
        CString other(u"其他");
        EXPECT_EQ(m.SendMessage(CMVMainDlg::WM_MAIN_MENU_ITEM, reinterpret_cast<WPARAM>(&other), 0), 1);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(MainMenu, SwitchingTheOperatorCountsMarksTheRestartAndClosesQuietly)
{
    ClientHarness harness;
    // In place before the window exists, so it is there to count the program start that the switch
    // causes.
    ProcessHook hook;
    TestMainDlg main(harness);
    main.endsItself = true;
    // No real count is negative, so -1 marks a value not yet read.
    int before = -1;
    main.inside = [&](TestMainDlg& m) {
        before = UseCount(harness, "316");
        CString item(u"切换用户");
        EXPECT_EQ(m.SendMessage(CMVMainDlg::WM_MAIN_MENU_ITEM, reinterpret_cast<WPARAM>(&item), 0), 1);
        // Counted before the posted close ends the window (and the service with it).
        EXPECT_EQ(UseCount(harness, "316"), before + 1);
    };
    // The posted close ends the window without the exit box (fresh settings would ask).
    EXPECT_EQ(main.DoModal(), IDCANCEL);
    // Checked after the loop has ended, by which time the posted close has run. One start and no
    // recorded exit are expected.
    EXPECT_EQ(hook.starts, 1);
    EXPECT_TRUE(hook.exits.empty());
    EXPECT_EQ(SettingText(u"RESTART"), CString(u"1"));
    // The key is still missing, so no answer of the exit box was stored on this way out.
    EXPECT_EQ(SettingText(u"ExitMode"), CString(u"<none>"));
}

// ---- closing ----

TEST(MainMenu, ExitBoxOnFreshSettingsCancelsWithoutKeysMinimisesAndExitsAsChosen)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.endsItself = true;
    main.inside = [](TestMainDlg& m) {
        // 1. Fresh settings: "不再提醒" ticked, minimising selected; 取消 writes nothing.
        {
            // Each of the three rounds has its own script and box variable. The steps hold the
            // variable by reference, so it must live until the closing command has returned.
            ModalScript script(CancelOpenBoxes);
            HWND box = nullptr;
            script.WaitFor("the exit box", [&] { return (box = ExitBoxWindow()) != nullptr; }).Do([&] {
                EXPECT_EQ(Checked(box, CExitMgsBox::IDC_DONT_ASK), 1);
                EXPECT_EQ(Checked(box, CExitMgsBox::IDC_MINIMIZE), 1);
                EXPECT_EQ(Checked(box, CExitMgsBox::IDC_EXIT), 0);
                EXPECT_EQ(ClientRectOf(::GetDlgItem(box, CExitMgsBox::IDC_DONT_ASK)), CRect(20, 182, 90, 197));
                RECT client{};
                ::GetClientRect(box, &client);
                // Both buttons are 80 wide and placed from the right edge: this one ends 10 before
                // it, and the confirm button ends another 10 before this one, at right - 100.
                EXPECT_EQ(ClientRectOf(::GetDlgItem(box, CExitMgsBox::IDC_CANCEL)),
                          CRect(client.right - 90, 177, client.right - 10, 202));
                EXPECT_EQ(ClientRectOf(::GetDlgItem(box, CExitMgsBox::IDC_CONFIRM)),
                          CRect(client.right - 180, 177, client.right - 100, 202));
                if (!kShots.isEmpty()) {
                    EXPECT_TRUE(SaveShot(box, kShots, QStringLiteral("exit-box")));
                }
                Click(box, CExitMgsBox::IDC_CANCEL);
            });
            script.Start();
            // Returns after the box has closed, so the script's result can be read right away. The
            // three rounds come in by different roads: the close button, WM_CLOSE and the menu
            // item.
            m.Command(CMVMainDlg::IDC_CLOSE);
            EXPECT_TRUE(script.Finished()) << script.Failure();
            EXPECT_TRUE(m.IsWindowVisible());
            EXPECT_FALSE(m.IsIconic());
            EXPECT_EQ(SettingText(u"ExitMode"), CString(u"<none>"));
            EXPECT_EQ(SettingText(u"ExitValue"), CString(u"<none>"));
        }
        // 2. Untick and confirm with minimising: both keys written, the window goes down, the program stays.
        {
            ModalScript script(CancelOpenBoxes);
            HWND box = nullptr;
            script.WaitFor("the exit box", [&] { return (box = ExitBoxWindow()) != nullptr; }).Do([&] {
                // The mark was ticked by default, so one click clears it.
                Click(box, CExitMgsBox::IDC_DONT_ASK);
                EXPECT_EQ(Checked(box, CExitMgsBox::IDC_DONT_ASK), 0);
                Click(box, CExitMgsBox::IDC_CONFIRM);
            });
            script.Start();
            m.SendMessage(WM_CLOSE);
            EXPECT_TRUE(script.Finished()) << script.Failure();
            // ExitMode holds the tick, where 0 means ask again. ExitValue holds the choice, 0 for
            // minimising and 1 for exiting.
            EXPECT_EQ(SettingText(u"ExitMode"), CString(u"0"));
            EXPECT_EQ(SettingText(u"ExitValue"), CString(u"0"));
            // Without a tray the window is minimised, which may take a moment and is polled. With
            // one it is hidden instead.
            if (!platform::ui::TrayAvailable()) {
                EXPECT_TRUE(WaitFor([&] { return m.IsIconic() == TRUE; }));
            } else {
                EXPECT_FALSE(m.IsWindowVisible());
            }
            // Brings the window back from either state for the third round.
            m.ShowWindow(SW_RESTORE);
        }
        // 3. Asked again (ExitMode 0); the radios exclude each other; 确定 with 退出 ends the program.
        ModalScript script(CancelOpenBoxes);
        HWND box = nullptr;
        script.WaitFor("the exit box", [&] { return (box = ExitBoxWindow()) != nullptr; }).Do([&] {
            EXPECT_EQ(Checked(box, CExitMgsBox::IDC_DONT_ASK), 0) << "ExitMode 0 now";
            Click(box, CExitMgsBox::IDC_EXIT);
            EXPECT_EQ(Checked(box, CExitMgsBox::IDC_EXIT), 1);
            EXPECT_EQ(Checked(box, CExitMgsBox::IDC_MINIMIZE), 0);
            // Ticks the mark again, so both keys are expected as 1 after the loop.
            Click(box, CExitMgsBox::IDC_DONT_ASK);
            Click(box, CExitMgsBox::IDC_CONFIRM);
        });
        script.Start();
        CString item(u"退出系统");
        m.SendMessage(CMVMainDlg::WM_MAIN_MENU_ITEM, reinterpret_cast<WPARAM>(&item), 0);
        EXPECT_TRUE(script.Finished()) << script.Failure();
    };
    EXPECT_EQ(main.DoModal(), IDCANCEL);
    EXPECT_EQ(SettingText(u"ExitMode"), CString(u"1"));
    EXPECT_EQ(SettingText(u"ExitValue"), CString(u"1"));
    // The service is a process of its own and may end a little later than the window, so its end
    // is waited for.
    EXPECT_TRUE(WaitFor([&] { return harness.ServicePid() == 0; }));
}

TEST(MainMenu, SettingsThatSayNotToAskMinimiseOrExitWithoutTheBox)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.endsItself = true;
    int boxes = 0;
    // A box that should not come is counted and cancelled, so the test cannot hang on it.
    auto guard = [&boxes] {
        // Shared ownership keeps the script alive after guard returns, until first or second goes
        // out of scope. Its give-up action is empty, because here running out of time is the good
        // outcome; so Finished is not checked.
        auto script = std::make_shared<ModalScript>([] {}, std::chrono::milliseconds(1500));
        script->WaitFor("a box", [] { return ExitBoxWindow() != nullptr; }).Do([&boxes] {
            ++boxes;
            CancelOpenBoxes();
        });
        script->Start();
        return script;
    };
    main.inside = [&](TestMainDlg& m) {
        ::WritePrivateProfileStringW(u"SYSCONFIG", u"ExitMode", u"1", Settings());
        ::WritePrivateProfileStringW(u"SYSCONFIG", u"ExitValue", u"0", Settings());
        auto first = guard();
        m.SendMessage(WM_CLOSE);
        // Can be checked at once: a modal box would have held SendMessage until the guard had
        // counted and cancelled it.
        EXPECT_EQ(boxes, 0);
        // ExitValue 0 must leave the window in existence, unlike the second round, where the value
        // 1 ends the loop.
        EXPECT_TRUE(::IsWindow(m.m_hWnd));
        if (!platform::ui::TrayAvailable()) {
            EXPECT_TRUE(WaitFor([&] { return m.IsIconic() == TRUE; }));
        }
        m.ShowWindow(SW_RESTORE);

        ::WritePrivateProfileStringW(u"SYSCONFIG", u"ExitValue", u"1", Settings());
        auto second = guard();
        m.SendMessage(WM_CLOSE);
        EXPECT_EQ(boxes, 0);
    };
    EXPECT_EQ(main.DoModal(), IDCANCEL);
}

// ---- the About box ----

TEST(MainMenu, AboutShowsTheBuildVersionTheMachineIdAndTheMakerAndEndsByItsButtons)
{
    // One way to end the box: the button to press and the result DoModal must then return.
    struct Case {
        const char* name;
        int button;
        int result;
    };
    for (const Case& c : {Case{"close button", CAboutTlx::IDC_CLOSE_BUTTON, IDCANCEL}, Case{"OK", IDOK, IDOK}}) {
        SCOPED_TRACE(c.name);
        CAboutTlx about(nullptr);
        ModalScript script([] { CancelOpenBoxes(); });
        script.WaitFor("the About box", [] { return AboutWindow() != nullptr; }).Do([&] {
            const HWND box = AboutWindow();
            auto text = [box](int id) { return TextOf(::GetDlgItem(box, id)); };
            // Put together from its parts here, so the " V" between name and version is fixed by
            // the test and not taken from NameAndVersion.
            const CString expected = CString(CMVMainDlg::kProductName) + u" V" + oxa::build::kVersion;
            EXPECT_EQ(text(CAboutTlx::IDC_NAME_VERSION), expected);
            EXPECT_NE(CString(oxa::build::kVersion), CString()) << "never a bare V";
            EXPECT_EQ(text(CAboutTlx::IDC_MACHINE_ID), CString(u"软件特征码：") + CUtils::GetMachineId());
            EXPECT_EQ(text(CAboutTlx::IDC_NOTICE), CString(oxa::build::kMakerNotice));
            EXPECT_EQ(text(CAboutTlx::IDC_MAKER), CString(oxa::build::kMakerName));
            EXPECT_EQ(text(CAboutTlx::IDC_SITE_LINK), CString(oxa::build::kMakerSiteText));
            RECT window{};
            ::GetWindowRect(box, &window);
            EXPECT_EQ(CRect(window).Size(), CSize(380, 268));
            // 331 to 380 makes the button 49 wide and flush with the right edge of the 380 wide
            // box. The picture test below relies on this size and on the top at 0.
            EXPECT_EQ(ClientRectOf(::GetDlgItem(box, CAboutTlx::IDC_CLOSE_BUTTON)), CRect(331, 0, 380, 29));
            EXPECT_EQ(ClientRectOf(::GetDlgItem(box, IDOK)), CRect(280, 234, 365, 258));
            // One picture is enough, so just the OK round takes it.
            if (!kShots.isEmpty() && c.result == IDOK) {
                EXPECT_TRUE(SaveShot(box, kShots, QStringLiteral("about")));
            }
            Click(box, c.button);
        });
        script.Start();
        EXPECT_EQ(about.DoModal(), c.result);
        EXPECT_TRUE(script.Finished()) << script.Failure();
    }
}

// The close picture is a PNG with transparency: the caption band shows through
// beside its light cross, where a picture read as a bitmap came out black.
TEST(MainMenu, AboutClosePictureShowsTheBandThroughItsTransparency)
{
    CAboutTlx about(nullptr);
    ModalScript script([] { CancelOpenBoxes(); });
    script.WaitFor("the About box", [] { return AboutWindow() != nullptr; }).Do([&] {
        const HWND box = AboutWindow();
        const HWND close = ::GetDlgItem(box, CAboutTlx::IDC_CLOSE_BUTTON);
        const QImage button = GrabWindow(close);
        const QImage whole = GrabWindow(box);
        // Asserted first, because the points below are only valid inside 49 x 29.
        ASSERT_EQ(button.size(), QSize(49, 29));
        const CRect place = ClientRectOf(close);
        for (const QPoint corner : {QPoint(10, 3), QPoint(40, 8), QPoint(6, 25)}) {
            // The band is a vertical gradient: the same row left of the button has the same colour.
            const QColor band = whole.pixelColor(place.left - 4, corner.y());
            const QColor shown = button.pixelColor(corner);
            // The differences of the three colour channels are added up: 5 + 4 + 3 = 12 still
            // passes, 13 does not. The small allowance leaves room for rounding, while black over
            // a lighter band would exceed it.
            EXPECT_LE(std::abs(shown.red() - band.red()) + std::abs(shown.green() - band.green()) +
                          std::abs(shown.blue() - band.blue()),
                      12)
                << "at " << corner.x() << "," << corner.y() << ": " << shown.name().toStdString() << " over the band's "
                << band.name().toStdString();
        }
        // The middle of 49 x 29, where the two strokes of the cross meet.
        const QColor cross = button.pixelColor(24, 14);
        // Taking the smallest channel demands that all three are above 200, so a strong single
        // colour does not count as light.
        EXPECT_GT(std::min({cross.red(), cross.green(), cross.blue()}), 200) << cross.name().toStdString();
        Click(box, CAboutTlx::IDC_CLOSE_BUTTON);
    });
    script.Start();
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished()) << script.Failure();
}

// ---- the chrome's popups ----

TEST(MainMenu, HideChildWindowsDropsPopupsThatAreGoneAndHidesEveryOther)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        // Owns the window objects, while the main window's list holds plain pointers to them. The
        // first two are listed, the third is not.
        std::vector<std::unique_ptr<CWnd>> popups;
        for (int i = 0; i < 3; ++i) {
            auto pPopup = std::make_unique<CWnd>();
            pPopup->CreateEx(0, nullptr, u"popup", WS_POPUP | WS_VISIBLE, 10, 10, 80, 60, m.m_hWnd, nullptr);
            popups.push_back(std::move(pPopup));
        }
        // The list: alive, gone, null, alive, gone.
        CWnd gone;
        gone.CreateEx(0, nullptr, u"gone", WS_POPUP, 0, 0, 10, 10, m.m_hWnd, nullptr);
        // The object lives on without a window, so the list's entry is a valid pointer that has no
        // handle.
        gone.DestroyWindow();
        // Dead and null entries stand side by side and at the end, so a loop that skips the
        // neighbour of a removed entry would be caught. Of the five, those at 0 and 3 remain and
        // become 0 and 1. The cast gives the null the same type as the others, which the braced
        // list needs.
        for (CWnd* pEntry : {popups[0].get(), &gone, static_cast<CWnd*>(nullptr), popups[1].get(), &gone})
            m.m_arrPopups.Add(pEntry);
        m.HideChildWindows();
        ASSERT_EQ(m.m_arrPopups.GetSize(), 2);
        EXPECT_EQ(m.m_arrPopups.GetAt(0), popups[0].get());
        EXPECT_EQ(m.m_arrPopups.GetAt(1), popups[1].get());
        EXPECT_FALSE(popups[0]->IsWindowVisible()) << "the first one too";
        EXPECT_FALSE(popups[1]->IsWindowVisible());
        EXPECT_TRUE(popups[2]->IsWindowVisible()) << "not listed";
        // Emptied before the local windows are destroyed, so the main window is not left with
        // pointers to them when it closes.
        m.m_arrPopups.RemoveAll();
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

} // namespace
} // namespace oxa::test
