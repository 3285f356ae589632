// The main window's commands on the running window: the pop-up menus as they
// are tracked, the buttons while locked, the hot keys and their pause while a
// command runs, the restart that forgets the password, the home function button
// and the services whose addresses are not set.
#include "HostAccess.h"
#include "ModalScript.h"
#include "ShellTestSupport.h"
#include "TestMainDlg.h"

#include "client/LocalService.h"
#include "framework/PopupMenuSkinner.h"
#include "settings/SystemLockDlg.h"
#include "shell/DlgMainMenu.h"
#include "shell/ExitMgsBox.h"
#include "shell/TopFunctionButton.h"

#include <platform/CodePage.h>
#include <platform/Profile.h>
#include <platform/ui/Desktop.h>
#include <platform/ui/Menus.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace oxa::test {
namespace {

// Compared whole with the lock dialog's tip, so a change of a single character or punctuation mark
// in the program's text fails the locked test.
constexpr const char16_t* kLockedTip = u"岚舟青禾门市版正在使用！并且已被锁定。";
constexpr const char16_t* kNoAddress = u"此服务地址尚未配置。";

// Sums UseTimes over the rows of one function number with a raw SQL request through the harness,
// not through the window. The tests compare a value taken before a command with one taken after
// it, so uses counted earlier do not matter. funNo goes into the SQL text as it is and must be a
// plain number such as 307.
int UseCount(const ClientHarness& harness, const std::string& funNo)
{
    Json::Value request;
    request["cmd"] = "sele_sql";
    request["sql"] = "SELECT SUM(UseTimes) FROM x_OperateInfo WHERE FunNo='" + funNo + "'";
    const Json::Value reply = harness.Raw(request);
    const Json::Value& rows = reply["rows"];
    // SUM over no rows gives one row holding NULL, not an empty result, so a function that was not
    // counted yet arrives as null and reads as 0.
    if (!rows.isArray() || rows.empty() || rows[0][0].isNull())
        return 0;
    // The sum is accepted as a JSON string or as a number: "3" and 3 both give 3.
    return rows[0][0].isString() ? std::stoi(rows[0][0].asString()) : rows[0][0].asInt();
}

// Keeps only the texts of the recorded boxes, in their order. The loops below expect exactly one
// box or none per round, which relies on each take emptying the record.
std::vector<CString> BoxTexts()
{
    std::vector<CString> texts;
    for (const ShownBox& box : ClientHarness::TakeBoxes())
        texts.push_back(box.text);
    return texts;
}

CString UserInfo(const char16_t* key)
{
    char16_t buffer[256] = {};
    ::GetPrivateProfileStringW(u"UserInfo", key, u"<none>", buffer, 255, g_strWorkPath + u"\\UserCfg\\UserInfo.ini");
    return CString(buffer);
}

// ---- the function button records ----

TEST(MenuCommands, FunctionButtonRecordsTakeTheCounterFrom9500AndMakeTheirButtons)
{
    CWnd parent;
    // A hidden pop-up is parent enough here: the records need a window to put their buttons on,
    // not the main window itself.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr));
    // The counter belongs to the class and not to a record, so it is reset first; otherwise the
    // ids would depend on which tests ran before in the same process.
    TopFunctionButton::ResetCounter();
    {
        // The inner block ends the records while the parent still exists, so the lookup after it
        // can show that the button has left the parent.
        TopFunctionButton first(u"", u"店铺管理.png", u"首 页", &parent);
        TopFunctionButton second(u"", u"网店管理.png", u"网店管理", &parent);
        EXPECT_EQ(first.m_nId, 9500u);
        EXPECT_EQ(second.m_nId, 9501u);
        // A record uses up exactly one number: after 9500 and 9501 the next one handed out is
        // 9502.
        EXPECT_EQ(TopFunctionButton::NextId(), 9502u);
        EXPECT_EQ(first.m_strTitle, CString(u"首 页"));
        EXPECT_EQ(first.m_strIcon, CString(u"店铺管理.png"));
        ASSERT_NE(first.m_pButton, nullptr);
        EXPECT_EQ(parent.GetDlgItem(9500), first.m_pButton.get());
        EXPECT_EQ(parent.GetDlgItem(9501), second.m_pButton.get());
        // The style bit is checked because the parent is hidden, and IsWindowVisible would
        // therefore be false for a child whatever its own style says.
        EXPECT_NE(first.m_pButton->GetStyle() & WS_VISIBLE, 0u);
    }
    EXPECT_EQ(parent.GetDlgItem(9500), nullptr) << "the record's button goes with it";
    // Puts the counter back so that the numbers used here do not carry over to later tests.
    TopFunctionButton::ResetCounter();
    parent.DestroyWindow();
}

// As in the tests below, assigning inside only stores the checks. They run on the live window
// during DoModal, so whatever they capture by reference has to outlive that call.
TEST(MenuCommands, TheMainWindowsFiveButtonsAreInTheMapFrom9500)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        // Each button is flattened to its id and "title|icon" in UTF-8, so one comparison covers
        // the ids, both texts, the number of buttons and their order in the map.
        std::vector<std::pair<UINT, std::string>> seen;
        for (const auto& [id, pButton] : m.FunctionButtons())
            seen.emplace_back(id, Utf8(pButton->m_strTitle) + "|" + Utf8(pButton->m_strIcon));
        const std::vector<std::pair<UINT, std::string>> expected = {
            {9500, "首 页|店铺管理.png"},    {9501, "网店管理|网店管理.png"}, {9502, "应用中心|应用中心.png"},
            {9503, "店铺体检|店铺体检.png"}, {9504, "系统设置|系统设置.png"},
        };
        EXPECT_EQ(seen, expected);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// ---- the pop-up menus ----

struct MenuItem {
    // The command id of the item, or 0 for a bar, as ReadButtonMenu stores it.
    UINT id;
    std::string text; // empty for a bar
    bool operator==(const MenuItem&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails and prints an item as
// 1033:切换用户 instead of as raw bytes.
void PrintTo(const MenuItem& item, std::ostream* os)
{
    *os << item.id << ":" << item.text;
}

// Looks for the text in two places: first the menu's own string, then the MenuItemRecord that the
// item data points to, for items that carry no string. The data must be null or point to such a
// record that is still alive, so call this while the menu is open.
std::string ItemText(HMENU menu, int position)
{
    char16_t text[200] = {};
    // The call returns the number of characters copied, so 0 means the item has no string of its
    // own and the record is tried next.
    if (GetMenuStringW(menu, static_cast<UINT>(position), text, 200, MF_BYPOSITION) > 0)
        return platform::WideToUtf8(text);
    // Zeroed first, so that the item data stays null if the query fails and the function returns
    // an empty string instead of following a stray pointer.
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    const auto* record = reinterpret_cast<const MenuItemRecord*>(info.dwItemData);
    return record ? platform::WideToUtf8(record->text) : std::string();
}

// Holds copies of what was on the screen, because the menu is already closed when the test
// compares them.
struct TrackedMenu {
    std::vector<MenuItem> items;
    RECT window{};
    // Tells a menu that did not open from one that opened without items; both leave the list
    // empty.
    bool seen = false;
};

// Clicks the button; the tracked menu is read from inside its loop and closed.
TrackedMenu ReadButtonMenu(TestMainDlg& m, int buttonId)
{
    // Command does not return until the menu's own loop ends, so the reading has to be done by
    // timers that fire inside that loop.
    TrackedMenu tracked;
    // Ends a menu that is still open after ten seconds, so a menu the reader failed to find shows
    // up as a failed check on seen and not as a test that hangs.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { EndMenu(); });
    guard.start(10000);
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        // #32768 is the system's window class for pop-up menus.
        HWND window = FindWindowW(u"#32768", nullptr);
        // Waiting for the window to be visible matters because its position is read as well. The
        // seen flag keeps a further tick from adding the same items a second time.
        if (tracked.seen || window == nullptr || !IsWindowVisible(window))
            return;
        tracked.seen = true;
        // The test holds no handle to the menu, so it asks the menu's window for it with
        // MN_GETHMENU.
        auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            // A bar is stored as id 0 with an empty text, whatever id the menu reports for it, so
            // it compares equal to the bar in the expected lists.
            const bool bar = (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
            tracked.items.push_back({bar ? 0u : GetMenuItemID(menu, i), bar ? std::string() : ItemText(menu, i)});
        }
        // The rectangle must be read before EndMenu, which takes the window away and also lets the
        // Command call below return.
        GetWindowRect(window, &tracked.window);
        EndMenu();
    });
    reader.start();
    m.Command(buttonId);
    reader.stop();
    guard.stop();
    return tracked;
}

// Opens the three menus one after another, compares their items and bars with the expected lists
// and then checks where the menu window stood relative to its button.
TEST(MenuCommands, TheThreeMenusListTheirItemsInOrderUnderTheirButtons)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        const MenuItem bar{0, ""};
        struct Case {
            int button;
            std::vector<MenuItem> items;
        };
        // The lists are compared element by element, so moving an item or a bar fails just as a
        // changed id or text does. The ids are the commands the items send: 1027 is the one the
        // About test below sends directly.
        const Case cases[] = {
            {CMVMainDlg::IDC_SETTINGS_MENU, {{1033, "切换用户"}, {1028, "屏幕锁定(Alt+Delete)"}, {1027, "关于门市版"}}},
            {CMVMainDlg::IDC_FUNCTIONS_MENU,
             {{1063, "销售订单"},
              {1036, "销售单"},
              {1037, "进货单"},
              {1038, "收款单"},
              {1039, "付款单"},
              {1042, "资金流水"},
              bar,
              {1044, "结算账户"},
              {1040, "客户欠款"},
              {1041, "供应商欠款"},
              {1043, "货品库存"},
              {1045, "客户报价"}}},
            {CMVMainDlg::IDC_REPORTS_MENU,
             {{1050, "库存统计报告"},
              {1051, "库存预警报告"},
              bar,
              {1052, "应收欠款报告"},
              {1053, "应收对账单"},
              {1054, "应付欠款报告"},
              {1055, "应付对账单"},
              bar,
              {1057, "资金统计报告"},
              {1058, "利润统计报告"},
              {1061, "销售统计报告"},
              {1062, "进货统计报告"},
              bar,
              {1064, "销售订单查询"},
              {1059, "销售单查询"},
              {1060, "进货单查询"},
              bar,
              {1067, "收款单查询"},
              {1068, "付款单查询"},
              bar,
              {1070, "经营业绩报告"},
              {1071, "营业员销售统计"},
              {1072, "收银统计报告"}}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            // At the screen's left, so the menu opens where asked.
            m.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            const TrackedMenu tracked = ReadButtonMenu(m, c.button);
            // ASSERT_TRUE returns from the lambda and not from the test: the remaining menus are
            // skipped, and the check on DoModal's result still follows.
            ASSERT_TRUE(tracked.seen);
            EXPECT_EQ(tracked.items, c.items);
            CRect button;
            m.GetDlgItem(c.button)->GetWindowRect(&button);
            // A menu that would cross the screen's right edge opens to the left of the point instead.
            const int width = tracked.window.right - tracked.window.left;
            // With a button at 100, a menu 180 wide and a screen of 1920, 280 fits and the menu's
            // left edge is 100. With the button at 1800, 1980 does not fit and the left edge is
            // 1800 - 180 = 1620.
            const bool fits = button.left + width <= GetSystemMetrics(SM_CXSCREEN);
            EXPECT_EQ(tracked.window.left, fits ? button.left : button.left - width);
            // The menu hangs two pixels below the button's lower edge.
            EXPECT_EQ(tracked.window.top, button.bottom + 2);
            // The skin is one shared instance, so it is checked after each menu; left on, it would
            // reach whatever menu opens next.
            EXPECT_FALSE(CPopupMenuSkinner::Instance()->IsEnabled()) << "the skin is off again";
        }
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// ---- while locked ----

TEST(MenuCommands, WhileLockedTheButtonsShowOnlyTheTipAndHelpAndQuestionCountFirst)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [&harness](TestMainDlg& m) {
        m.Command(CMVMainDlg::ID_LOCK_SCREEN);
        ASSERT_TRUE(m.m_bScreenLocked);
        CSystemLockDlg* pLock = m.m_pLockDlg;
        ASSERT_NE(pLock, nullptr);
        // Drops the boxes recorded up to here, so the check after the loop sees only those that
        // the commands themselves caused.
        ClientHarness::TakeBoxes();
        struct Case {
            int id;
            const char* counted; // the function number counted even while locked, or null
        };
        const Case cases[] = {
            {CMVMainDlg::IDC_SETTINGS_MENU, nullptr}, {CMVMainDlg::IDC_FUNCTIONS_MENU, nullptr},
            {CMVMainDlg::IDC_REPORTS_MENU, nullptr},  {CMVMainDlg::IDC_HELP_BUTTON, "307"},
            {CMVMainDlg::IDC_MAIN_MENU, nullptr},     {CMVMainDlg::IDC_FORUM, nullptr},
            {CMVMainDlg::IDC_QUESTION, "306"},        {CMVMainDlg::IDC_STORE_CHECK, nullptr},
            {CMVMainDlg::IDC_APP_CENTRE, nullptr},    {static_cast<int>(CMVMainDlg::ID_FIRST_FUNCTION), nullptr},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            // Read in every round and not only for the forum button, since none of these commands
            // may count 305 while the lock is on.
            const int before305 = UseCount(harness, "305");
            const int before = c.counted != nullptr ? UseCount(harness, c.counted) : 0;
            // Each round begins with the same call on the lock dialog, so it does not depend on
            // what the command before left there.
            pLock->ShowLockedState();
            m.Command(c.id);
            EXPECT_EQ(pLock->GetShownTip(), kLockedTip);
            EXPECT_EQ(FindWindowW(u"#32768", nullptr), nullptr) << "no menu";
            // No command may open a page behind the lock, so the tab count stays at 0 through the
            // whole loop.
            EXPECT_EQ(m.m_tabCtrl.GetTabCount(), 0);
            if (c.counted != nullptr) {
                // Help and question are counted although the lock then stops them: with 4 uses
                // before, the sum must read 5.
                EXPECT_EQ(UseCount(harness, c.counted), before + 1);
            }
            EXPECT_EQ(UseCount(harness, "305"), before305) << "the forum counts only when it opens";
        }
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "no box while locked";
        // The main menu may not have been created at all, in which case the pointer is null; both
        // that and a hidden menu pass.
        EXPECT_TRUE(m.m_pMainMenu == nullptr || !m.m_pMainMenu->IsWindowVisible());

        // The tray's 显示主界面 only brings the window back.
        m.ShowWindow(SW_HIDE);
        // The window was hidden just before, so being visible afterwards is this command's work.
        // The lock stays and no prompt appears, unlike with the lock key in the next test.
        m.Command(CMVMainDlg::ID_TRAY_SHOW);
        EXPECT_TRUE(m.IsWindowVisible());
        EXPECT_TRUE(m.m_bScreenLocked);
        EXPECT_TRUE(pLock->IsWindowVisible());
        EXPECT_FALSE(pLock->IsPromptShown());
        EXPECT_EQ(m.m_bHotKeysActive, 1);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        m.UnlockScreen();
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// ---- the hot keys ----

TEST(MenuCommands, TheLockKeyLeavesAnOpenProgramBoxAloneAndBringsThePromptWhileLocked)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        // A bare window whose title is the product name followed by 提示 is enough to hold the lock
        // key back; nothing else marks it as a program box.
        CWnd box;
        ASSERT_TRUE(box.CreateEx(0, nullptr, CString(CMVMainDlg::kProductName) + u"提示", WS_POPUP | WS_VISIBLE, 0, 0,
                                 100, 60, nullptr, nullptr));
        // The hot key is simulated by sending its message with the key's id, so no real key press
        // is needed. SendMessage returns after the handling, so the state can be checked at once.
        m.SendMessage(WM_HOTKEY, CMVMainDlg::ID_HOTKEY_LOCK, 0);
        EXPECT_FALSE(m.m_bScreenLocked) << "the box is open";
        box.DestroyWindow();

        // The same message now locks, which shows that the open box was what held it back the
        // first time.
        m.SendMessage(WM_HOTKEY, CMVMainDlg::ID_HOTKEY_LOCK, 0);
        ASSERT_TRUE(m.m_bScreenLocked);
        ASSERT_NE(m.m_pLockDlg, nullptr);
        EXPECT_FALSE(m.m_pLockDlg->IsPromptShown());
        m.ShowWindow(SW_HIDE);
        // The second press comes while locked and hidden: it shows the window again and brings up
        // the prompt, which the first press did not do.
        m.SendMessage(WM_HOTKEY, CMVMainDlg::ID_HOTKEY_LOCK, 0);
        EXPECT_TRUE(m.IsWindowVisible());
        EXPECT_TRUE(m.m_bScreenLocked);
        EXPECT_TRUE(m.m_pLockDlg->IsPromptShown());
        // Unlocked before the loop, so a lock flag found there can come only from the key just
        // sent.
        m.UnlockScreen();
        // The other keys never lock.
        for (int id :
             {CMVMainDlg::ID_HOTKEY_CTRL_DOWN, CMVMainDlg::ID_HOTKEY_CTRL_UP, CMVMainDlg::ID_HOTKEY_CTRL_RIGHT}) {
            m.SendMessage(WM_HOTKEY, id, 0);
            EXPECT_FALSE(m.m_bScreenLocked) << id;
        }
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// The command opens the About box, whose loop runs the script, and the script sends the lock key
// from in there. The values seen inside are stored and compared after the command has returned.
TEST(MenuCommands, WhileACommandRunsTheLockKeyOnlyBringsTheWindowForward)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        // -1 means the script did not get this far, which keeps a step that was not reached apart
        // from a real 0.
        int flagInside = -1;
        int lockedInside = -1;
        // The function given here closes an About box that is still open, as a way out for a
        // script that cannot finish. With the box left open, the command below would not return.
        ModalScript script([] {
            if (HWND about = ::FindWindowW(nullptr, u"关于"))
                ::SendMessageW(about, WM_COMMAND, IDCANCEL, 0);
        });
        script.WaitFor("the About box", [] { return ::FindWindowW(nullptr, u"关于") != nullptr; }).Do([&] {
            // Taken before the key is sent, so it shows the pause made by the running command and
            // not an effect of the key.
            flagInside = m.m_bHotKeysActive;
            m.SendMessage(WM_HOTKEY, CMVMainDlg::ID_HOTKEY_LOCK, 0);
            lockedInside = m.m_bScreenLocked;
            ::SendMessageW(::FindWindowW(nullptr, u"关于"), WM_COMMAND, IDCANCEL, 0);
        });
        // Started before the command, because the command blocks until the script has cancelled
        // the box.
        script.Start();
        m.Command(1027);
        EXPECT_TRUE(script.Finished()) << script.Failure();
        EXPECT_EQ(flagInside, 0);
        EXPECT_EQ(lockedInside, 0);
        EXPECT_EQ(m.m_bHotKeysActive, 1);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(MenuCommands, TheHotKeysComeBackAfterEveryCommand)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        // Past the lock's question the tray's 退出 stays in the program (answer 2).
        m.Command(CMVMainDlg::ID_LOCK_SCREEN);
        ClientHarness::AnswerBoxesWith(2);
        // 1023 opens the online-account dialog: cancel it whenever it shows.
        QTimer closer;
        // Runs on a timer because the dialog holds up the Command call that opened it. The message
        // is posted, so this handler returns before the dialog starts to close.
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (HWND dialog = ::FindWindowW(nullptr, u"会员注册与登录"))
                ::PostMessage(dialog, WM_COMMAND, 1193, 0);
        });
        closer.start(20);
        const UINT ids[] = {1020, 1023, 1025, 1026, 1030, 1031, 1032, 1046, 1065, 1069, 1073, 1100};
        for (UINT id : ids) {
            SCOPED_TRACE(id);
            // Set by hand for each command, so one that fails to restore the flag does not make
            // the following ones fail too.
            m.m_bHotKeysActive = 1;
            m.Command(static_cast<int>(id));
            EXPECT_EQ(m.m_bHotKeysActive, 1);
            // The window must survive every command in the list, including 1031, whose question is
            // answered with 2.
            EXPECT_TRUE(m.IsWindow(m.GetSafeHwnd()));
        }
        // Collects the boxes of the whole loop; only the question about the forced exit is looked
        // for, and other boxes are accepted.
        const std::vector<CString> boxes = BoxTexts();
        EXPECT_NE(std::find(boxes.begin(), boxes.end(), CString(u"当前程序锁定，您是否需要强制退出?")), boxes.end())
            << "1031 asked";
        m.UnlockScreen();
        // The answer is set on the class and not on this harness, so it is put back to 1 rather
        // than left at 2 for later tests.
        ClientHarness::AnswerBoxesWith(1);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// ---- commands ----

TEST(MenuCommands, TheWelcomeItemShowsAPlainBoxAndAnswers1)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        // The box is found as the window's last active pop-up and not by its title.
        // GetLastActivePopup returns the window itself when no pop-up is open, so that case is
        // turned into null.
        auto welcomeBox = [&m]() -> HWND {
            const HWND popup = ::GetLastActivePopup(m.m_hWnd);
            return popup != m.m_hWnd ? popup : nullptr;
        };
        ModalScript script([&] {
            if (HWND box = welcomeBox())
                ::SendMessageW(box, WM_COMMAND, IDOK, 0);
        });
        script.WaitFor("the welcome box", [&] { return welcomeBox() != nullptr; }).Do([&] {
            ::SendMessageW(welcomeBox(), WM_COMMAND, IDOK, 0);
        });
        script.Start();
        CString item(u"欢迎界面");
        // The message carries a pointer to the item's text. SendMessage waits for the handler, so
        // the local string is still alive while it is used; a posted message would not give that
        // guarantee.
        EXPECT_EQ(m.SendMessage(CMVMainDlg::WM_MAIN_MENU_ITEM, reinterpret_cast<WPARAM>(&item), 0), 1);
        EXPECT_TRUE(script.Finished()) << script.Failure();
        // The harness records the program's own boxes, so an empty record shows that this one was
        // opened in another way.
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "not the program's own box";
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(MenuCommands, ForgettingThePasswordClearsTheRememberedLoginAndRestartsQuietly)
{
    ClientHarness harness;
    // Must be in place before the command, since the process start made by the restart is counted
    // through it.
    ProcessHook hook;
    TestMainDlg main(harness);
    // The command closes the window itself, which is why DoModal gives IDCANCEL here and not the
    // IDOK of the other tests.
    main.endsItself = true;
    int before = -1;
    main.inside = [&](TestMainDlg& m) {
        // Plants two comma-separated entries under each key, so the empty values expected below
        // show that the whole list is cleared and not just its first entry.
        const CString ini = g_strWorkPath + u"\\UserCfg\\UserInfo.ini";
        ::WritePrivateProfileStringW(u"UserInfo", u"Password", u"protected,other", ini);
        ::WritePrivateProfileStringW(u"UserInfo", u"IsRemberPsw", u"1,1", ini);
        before = UseCount(harness, "316");
        m.Command(CMVMainDlg::ID_FORGET_PASSWORD);
        EXPECT_EQ(UserInfo(u"Password"), CString(u""));
        EXPECT_EQ(UserInfo(u"IsRemberPsw"), CString(u""));
        EXPECT_EQ(UseCount(harness, "316"), before + 1);
        // Checked before the posted close is handled; this flag goes with a close that shows no
        // exit box.
        EXPECT_TRUE(m.m_bQuietClose);
    };
    EXPECT_EQ(main.DoModal(), IDCANCEL) << "the posted close ends the window without the exit box";
    EXPECT_EQ(hook.starts, 1);
    char16_t restart[8] = {};
    ::GetPrivateProfileStringW(u"SYSCONFIG", u"RESTART", u"", restart, 8, CExitMgsBox::SettingsFile());
    EXPECT_EQ(CString(restart), CString(u"1"));
    EXPECT_NE(UserInfo(u"UserName"), CString(u"")) << "the operators stay listed";
}

TEST(MenuCommands, TheHomeFunctionButtonShowsTheHomePageWithoutTheDispatcher)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        // Created without WS_VISIBLE, so it takes the tab control to show it.
        auto* pPage = new CWnd;
        pPage->CreateEx(0, nullptr, u"page", WS_CHILD, 0, 0, 100, 100, m.m_hWnd, nullptr);
        ASSERT_EQ(m.m_tabCtrl.AddTab(u"一页", u"", pPage, 0, 0), 1);
        m.m_tabCtrl.ActivateTab(u"一页");
        // Waits until the page has really replaced the home panel; otherwise the home command
        // would have nothing to change and the checks after it would prove nothing.
        ASSERT_TRUE(WaitFor([&] { return pPage->IsWindowVisible() && !m.m_pHomePanel->IsWindowVisible(); }));
        ClientHarness::TakeBoxes();
        m.Command(static_cast<int>(CMVMainDlg::ID_FIRST_FUNCTION));
        EXPECT_TRUE(m.m_pHomePanel->IsWindowVisible());
        EXPECT_FALSE(pPage->IsWindowVisible());
        // Going home leaves no tab active but closes none: the page is hidden and still counted.
        EXPECT_EQ(m.m_tabCtrl.GetActiveNode(), nullptr);
        EXPECT_EQ(m.m_tabCtrl.GetTabCount(), 1);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        // Another button opens its title through the dispatcher.
        m.Command(static_cast<int>(CMVMainDlg::ID_FIRST_FUNCTION) + 2);
        // Two past the first id, 9500, is 9502, the button that the map test above lists as 应用中心.
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_NE(m.m_tabCtrl.FindPage(u"应用中心"), nullptr);
        EXPECT_EQ(m.m_tabCtrl.GetActiveTitle(), CString(u"应用中心"));
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(MenuCommands, ServicesWithoutAnAddressSaySoAndScreensStillToComeShowTheBox)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        ClientHarness::TakeBoxes();
        struct Case {
            const char* name;
            // A stored function lets one table mix button commands, a window message, key events
            // and a direct call.
            std::function<void()> go;
            const char16_t* text;
        };
        const Case cases[] = {
            {"1000", [&] { m.Command(CMVMainDlg::IDC_HELP_BUTTON); }, kNoAddress},
            {"1026", [&] { m.Command(CMVMainDlg::ID_HELP_COMMAND); }, kNoAddress},
            {"WM_HELP", [&] { EXPECT_EQ(m.SendMessage(WM_HELP, 0, 0), TRUE); }, kNoAddress},
            {"F1 in the search box",
             [&] {
                 const HWND search = ::GetDlgItem(m.m_hWnd, CMVMainDlg::IDC_SEARCH_EDIT);
                 ::SetFocus(search);
                 // The key goes as a Qt event to the widget behind the window handle, so it takes
                 // the path of a key typed into the edit control and not that of a message sent to
                 // the main window.
                 QWidget* widget = platform::ui::WidgetOfWindow(search);
                 ASSERT_NE(widget, nullptr);
                 QKeyEvent down(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
                 QCoreApplication::sendEvent(widget, &down);
                 QKeyEvent up(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
                 QCoreApplication::sendEvent(widget, &up);
             },
             kNoAddress},
            {"1624", [&] { m.Command(CMVMainDlg::IDC_FORUM); }, kNoAddress},
            {"1625", [&] { m.Command(CMVMainDlg::IDC_UNREAD); }, kNoAddress},
            {"2676", [&] { m.Command(CMVMainDlg::IDC_SUPPORT); }, kNoAddress},
            {"OpenWebApp", [&] { m.OpenWebApp(u"应用"); }, u"此功能尚未提供"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Emptied before each case, so that none depends on an account left by the one before.
            m.m_strCloudAccount.Empty();
            c.go();
            // The whole list is compared: no box, a second box or another text all fail.
            EXPECT_EQ(BoxTexts(), std::vector<CString>{c.text});
        }
        // A null item is answered with 0, where the welcome test above gets 1 for a real one.
        EXPECT_EQ(m.SendMessage(CMVMainDlg::WM_MAIN_MENU_ITEM, 0, 0), 0);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// 提问 (1786) and its menu command 1020 open the question dialog.
TEST(MenuCommands, TheQuestionButtonAndItsCommandOpenTheQuestionDialog)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        ClientHarness::TakeBoxes();
        for (int nCommand : {static_cast<int>(CMVMainDlg::IDC_QUESTION), 1020}) {
            SCOPED_TRACE(nCommand);
            // Shared by the waiting step and the way out; while it is null no dialog has been
            // found and the way out does nothing.
            HWND dialog = nullptr;
            ModalScript script([&dialog] {
                if (dialog)
                    ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            });
            script.WaitFor("the question dialog",
                           [&dialog] { return (dialog = ::FindWindowW(nullptr, u"我要提问题")) != nullptr; })
                .Do([&] { ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
            script.Start();
            m.Command(nCommand);
            EXPECT_TRUE(script.Finished()) << script.Failure();
            EXPECT_TRUE(BoxTexts().empty());
        }
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// The account entries open the online-account dialog: the registration page
// without a saved account, the login page with one.
TEST(MenuCommands, AccountEntriesOpenTheOnlineAccountDialog)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        ClientHarness::TakeBoxes();
        auto menuItem = [&m](const char16_t* text) {
            CString item(text);
            // The item is a local string passed by address. This works because SendMessage returns
            // only after the dialog it opened has been closed.
            EXPECT_EQ(m.SendMessage(CMVMainDlg::WM_MAIN_MENU_ITEM, reinterpret_cast<WPARAM>(&item), 0), 1);
        };
        struct Case {
            const char* name;
            std::function<void()> go;
            const char16_t* account; // the session's cloud account
            const char16_t* submit;  // the submit button's text: the page
        };
        // For the first five cases the account decides the page: empty gives 注 册, shop01 gives 登
        // 录. The last three expect 登 录 although the account is empty.
        const Case cases[] = {
            {"1023", [&] { m.Command(1023); }, u"", u"注 册"},
            {"1023 with account", [&] { m.Command(1023); }, u"shop01", u"登 录"},
            {"1407 without account", [&] { m.Command(CMVMainDlg::IDC_CLOUD_ACCOUNT); }, u"", u"注 册"},
            {"注册与登录", [&] { menuItem(u"注册与登录"); }, u"", u"注 册"},
            {"重新登录云平台", [&] { menuItem(u"重新登录云平台"); }, u"shop01", u"登 录"},
            // The cloud disk without an account asks for the sign-in first; left unsigned, it closes at once.
            {"OpenCloudDiskDialog without account", [&] { m.OpenCloudDiskDialog(); }, u"", u"登 录"},
            {"网络备份", [&] { m.OpenPageByTitle(u"网络备份"); }, u"", u"登 录"},
            {"安全备份服务", [&] { m.OpenPageByTitle(u"安全备份服务"); }, u"", u"登 录"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Set anew in every case, because the page shown depends on it.
            m.m_strCloudAccount = c.account;
            CString strSubmit;
            HWND dialog = nullptr;
            ModalScript script([&dialog] {
                if (dialog)
                    ::PostMessage(dialog, WM_COMMAND, 1193, 0);
            });
            script.WaitFor("the account dialog",
                           [&dialog] { return (dialog = ::FindWindowW(nullptr, u"会员注册与登录")) != nullptr; })
                .Do([&] {
                    // The button's text is read before the cancel is posted, since the dialog's
                    // controls go away with it.
                    CWnd::FromHandle(::GetDlgItem(dialog, 1192))->GetWindowText(strSubmit);
                    ::PostMessage(dialog, WM_COMMAND, 1193, 0);
                });
            script.Start();
            // Blocks until the script has cancelled the dialog, so the script has to be started
            // first.
            c.go();
            EXPECT_TRUE(script.Finished()) << script.Failure();
            EXPECT_EQ(strSubmit, CString(c.submit));
            EXPECT_TRUE(BoxTexts().empty());
        }
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

} // namespace
} // namespace oxa::test
