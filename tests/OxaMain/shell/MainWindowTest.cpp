// The main window run as the program runs it: modal, signed in through the
// harness, checked from inside its loop. The layout, the navigation buttons, the
// frame's borders, maximising, keys, the tab strip's messages, the named child
// windows and notices, the tray icon, the restart, the boxes of the commands to
// come, and a picture of the whole window.
#include "ClientHarness.h"
#include "ShellTestSupport.h"
#include "TestMainDlg.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "shell/MVMainDlg.h"

// The window core's widget of a window, for the picture.
#include "GuiWait.h"
#include "HostAccess.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <platform/GuiThread.h>
#include <platform/Process.h>
#include <platform/Profile.h>
#include <platform/ui/Desktop.h>
#include <platform/ui/IconResources.h>
#include <platform/ui/Shell.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace oxa::test {
namespace {

// The tip a skinned button shows; read through a pointer to its protected member.
struct TipReader : CSkinButton {
    // The pointer to member is formed through TipReader to satisfy the protected access rule, yet
    // its type belongs to CSkinButton, so it reads an ordinary button without a cast. The tip is
    // returned as a copy and does not follow later changes.
    static CString Of(CSkinButton& button) { return button.*(&TipReader::m_strTip); }
};

// An operator of the test's own with the given rights text; signs in without a password.
void AddOperator(const CString& name, const CString& rights)
{
    // Goes through the client's own data calls, so a harness must already be running. The ID of
    // the new user is taken from the reply to AddUser and used to write the rights. A failed
    // ASSERT leaves only this helper, and the caller goes on to sign in.
    CMVGetJsonData data;
    Json::Value added;
    ASSERT_TRUE(data.AddUser(name, added));
    ASSERT_TRUE(data.WriteUserAuth(JsonText(JsonMember(added, "id")), rights));
}

// A control and its expected rectangle in client coordinates of the main window.
struct Place {
    int id;
    CRect rect;
};

// The layout of the window's own controls for a client area of R x B.
std::vector<Place> ExpectedLayout(int R, int B)
{
    // The menus at the left have fixed places, and the rest hangs on the right edge R. For R = 880
    // the close button spans 829 to 878 and the search box 630 to 770; at R = 1000 both move right
    // by 120 with their widths unchanged. The tab strip is the one control here that stretches,
    // from 8 to R - 2.
    return {
        {CMVMainDlg::IDC_MAIN_MENU, CRect(0, 0, 154, 27)},
        {CMVMainDlg::IDC_FUNCTIONS_MENU, CRect(159, 0, 221, 27)},
        {CMVMainDlg::IDC_REPORTS_MENU, CRect(226, 0, 288, 27)},
        {CMVMainDlg::IDC_TAB_STRIP, CRect(8, 111, R - 2, 135)},
        {CMVMainDlg::IDC_TAB_BACK, CRect(2, 111, 8, 135)},
        {CMVMainDlg::IDC_SEARCH_EDIT, CRect(R - 250, 55, R - 110, 73)},
        {CMVMainDlg::IDC_PRICE_SEARCH, CRect(R - 102, 50, R - 26, 76)},
        {CMVMainDlg::IDC_CLOSE, CRect(R - 51, 2, R - 2, 31)},
        {CMVMainDlg::IDC_MAXIMIZE, CRect(R - 83, 2, R - 53, 31)},
        {CMVMainDlg::IDC_MINIMIZE, CRect(R - 117, 2, R - 85, 31)},
        {CMVMainDlg::IDC_SETTINGS_MENU, CRect(R - 182, 2, R - 120, 31)},
        {CMVMainDlg::IDC_HELP_BUTTON, CRect(R - 245, 2, R - 183, 31)},
        {CMVMainDlg::IDC_SUPPORT, CRect(R - 313, 2, R - 250, 31)},
        // No unread count: the badge and the forum button have no width.
        {CMVMainDlg::IDC_UNREAD, CRect(R - 313, 2, R - 313, 31)},
        {CMVMainDlg::IDC_FORUM, CRect(R - 378, 2, R - 378, 31)},
        {CMVMainDlg::IDC_STORE_CHECK, CRect(R - 458, 2, R - 378, 31)},
        {CMVMainDlg::IDC_APP_CENTRE, CRect(R - 538, 2, R - 458, 31)},
        {CMVMainDlg::IDC_HOTLINE, CRect(R - 678, 2, R - 538, 31)},
    };
}

void ExpectLayout(TestMainDlg& main, int R, int B)
{
    CRect client;
    main.GetClientRect(&client);
    // Checked first and with ASSERT, because every expected place is worked out from R and B; with
    // another client size all the comparisons below would fail for the same reason.
    ASSERT_EQ(client, CRect(0, 0, R, B));
    for (const Place& place : ExpectedLayout(R, B)) {
        // Adds the control's ID to a failure message, since the loop runs the same check for each
        // control.
        SCOPED_TRACE(place.id);
        EXPECT_EQ(main.ChildRect(place.id), place.rect);
    }
    ASSERT_NE(main.m_pHomePanel, nullptr);
    // The page area fills what lies between the tab row and the bottom bar: for 880 by 660 it is
    // 2, 136, 878, 632. Pages of the tab strip are expected in the same rectangle.
    EXPECT_EQ(TestMainDlg::RectOf(main.m_pHomePanel, &main), CRect(2, 136, R - 2, B - 28));
    for (int bottom : {CMVMainDlg::IDC_CLOUD_ACCOUNT, CMVMainDlg::IDC_CLOUD_SYNC, CMVMainDlg::IDC_SYNC_ANIMATION,
                       CMVMainDlg::IDC_STATUS_TEXT}) {
        SCOPED_TRACE(bottom);
        EXPECT_TRUE(main.ChildRect(bottom).IsRectEmpty());
        EXPECT_FALSE(main.Shown(bottom));
    }
}

TEST(MainWindowTest, StartsAt880By660WithItsLayoutTitleAndTrayIconAndLaysOutAgainWhenResized)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    EXPECT_EQ(main.m_bProductsChanged.load(), 0);
    // The handle is copied out because the dialog object no longer has one after DoModal, and the
    // tray check at the end needs it to show that the icon went with the window.
    HWND window = nullptr;
    main.inside = [&](TestMainDlg& m) {
        window = m.m_hWnd;
        EXPECT_TRUE(m.IsWindowVisible());
        EXPECT_FALSE(m.IsMaximized());
        ExpectLayout(m, 880, 660);

        CString title;
        m.GetWindowText(title);
        const std::string text = Utf8(title);
        // The pattern pins the form, four numbers joined by dots, without tying the test to one
        // version. The next check compares with the version the program itself reports.
        EXPECT_TRUE(std::regex_match(text, std::regex("岚舟青禾门市版[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+"))) << text;
        EXPECT_EQ(title, CString(u"岚舟青禾门市版") + m.m_wts.GetAppVersionInfo(nullptr));

        // The program icon is the generated picture that resource 128 stands for.
        const HICON icon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCE(CMVMainDlg::IDI_PROGRAM));
        ASSERT_NE(icon, nullptr);
        // Loading the icon twice must give the same handle, so it is shared and not made anew for
        // each call. An ID without a picture gives null.
        EXPECT_EQ(::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCE(CMVMainDlg::IDI_PROGRAM)), icon);
        EXPECT_EQ(::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCE(129)), nullptr);
        EXPECT_TRUE(platform::ui::HasTrayIcon(m.m_hWnd, CMVMainDlg::IDI_PROGRAM));
        EXPECT_EQ(platform::ui::TrayIconTip(m.m_hWnd, CMVMainDlg::IDI_PROGRAM), CString(u"岚舟青禾门市版"));
        EXPECT_EQ(CWnd::GetFocus(), m.GetDlgItem(CMVMainDlg::IDC_SEARCH_EDIT));
        EXPECT_NE(m.GetDlgItem(CMVMainDlg::IDC_TAB_STRIP), nullptr);
        EXPECT_TRUE(m.m_pHomePanel->IsWindowVisible());
        // The frame keeps its 3 x 3 corners out of the window.
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        // GetWindowRgn copies into a region that already exists, which is why an empty one is
        // created first. ERROR would mean that the window has no region set at all.
        ASSERT_NE(m.GetWindowRgn(region), ERROR);
        EXPECT_FALSE(::PtInRegion(region, 0, 0));
        EXPECT_TRUE(::PtInRegion(region, 3, 3));
        EXPECT_TRUE(::PtInRegion(region, 440, 330));
        ::DeleteObject(region);

        m.SetWindowPos(nullptr, 0, 0, 1000, 720, SWP_NOMOVE | SWP_NOZORDER);
        // Lets pending messages run so that the layout has caught up with the new size before it
        // is measured.
        Settle();
        ExpectLayout(m, 1000, 720);
    };
    // The callback does not close the window, so IDOK comes from TestMainDlg ending the dialog
    // after it. A dialog that closed by itself gives IDCANCEL.
    EXPECT_EQ(main.DoModal(), IDOK);
    EXPECT_EQ(main.logins, 1);
    EXPECT_FALSE(main.m_strShopGuid.IsEmpty()); // the shop record was read
    EXPECT_FALSE(platform::ui::HasTrayIcon(window, CMVMainDlg::IDI_PROGRAM));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(MainWindowTest, NavigationButtonsStandInARowWithTheirCommandsAndCaptions)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        const char16_t* const titles[] = {u"首 页", u"网店管理", u"应用中心", u"店铺体检", u"系统设置"};
        const auto& buttons = m.FunctionButtons();
        ASSERT_EQ(buttons.size(), 5u);
        // The buttons are walked in the container's order while i counts along, so the loop also
        // checks that the order of the IDs and the order on screen agree.
        auto it = buttons.begin();
        for (int i = 0; i < 5; ++i, ++it) {
            SCOPED_TRACE(i);
            const TopFunctionButton& entry = *it->second;
            EXPECT_EQ(it->first, entry.m_nId);
            EXPECT_EQ(entry.m_nId, CMVMainDlg::ID_FIRST_FUNCTION + static_cast<UINT>(i));
            EXPECT_EQ(entry.m_strTitle, CString(titles[i]));
            CWnd* pButton = m.GetDlgItem(static_cast<int>(entry.m_nId));
            // Compares object addresses: the child found by ID must be the very button the entry
            // owns.
            ASSERT_EQ(pButton, entry.m_pButton.get());
            CString caption;
            pButton->GetWindowText(caption);
            EXPECT_EQ(caption, CString(titles[i]));
            EXPECT_TRUE(pButton->IsWindowVisible());
            // Each button is 75 wide and starts 85 after the one before, which leaves a gap of 10.
            // The fifth, i = 4, runs from 14 + 340 = 354 to 429.
            EXPECT_EQ(TestMainDlg::RectOf(pButton, &m), CRect(14 + 85 * i, 29, 89 + 85 * i, 105));
        }

        // "首 页" shows the page area as the home tab does; "网店管理", "应用中心", "店铺体检" and "系统设置"
        // open their pages.
        auto* pPage = new CWnd;
        pPage->CreateEx(0, nullptr, u"page", WS_CHILD, 0, 0, 100, 100, m.m_hWnd, nullptr);
        ASSERT_EQ(m.m_tabCtrl.AddTab(u"一页", u"", pPage, 0, 0), 1);
        m.m_tabCtrl.ActivateTab(u"一页");
        // The strip posts its activation message, so the switch is not finished when ActivateTab
        // returns and has to be waited for. The commands below act before Command returns and are
        // checked at once.
        ASSERT_TRUE(WaitFor([&] { return pPage->IsWindowVisible() && !m.m_pHomePanel->IsWindowVisible(); }));
        m.Command(CMVMainDlg::ID_FIRST_FUNCTION);
        EXPECT_FALSE(pPage->IsWindowVisible());
        EXPECT_TRUE(m.m_pHomePanel->IsWindowVisible());
        // The home page is no tab of the strip: when it is in front, no node is active.
        EXPECT_EQ(m.m_tabCtrl.GetActiveNode(), nullptr);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        m.Command(static_cast<int>(CMVMainDlg::ID_FIRST_FUNCTION + 1));
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        EXPECT_EQ(m.m_tabCtrl.GetActiveTitle(), CString(u"网店管理"));
        m.Command(static_cast<int>(CMVMainDlg::ID_FIRST_FUNCTION + 2));
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        EXPECT_EQ(m.m_tabCtrl.GetActiveTitle(), CString(u"应用中心"));
        m.Command(static_cast<int>(CMVMainDlg::ID_FIRST_FUNCTION + 3));
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        EXPECT_EQ(m.m_tabCtrl.GetActiveTitle(), CString(u"店铺体检"));
        m.Command(static_cast<int>(CMVMainDlg::ID_FIRST_FUNCTION + 4));
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        EXPECT_EQ(m.m_tabCtrl.GetActiveTitle(), CString(u"系统设置"));
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// One operator and whether the price search is shown to him. The name becomes part of the test
// name, where GoogleTest accepts only letters, digits and underscores, so it is kept apart from
// the user name.
struct SearchRightCase {
    const char* name;
    CString user;
    CString rights; // for an operator of the test's own
    bool shown;
};

class PriceSearchRightTest : public ::testing::TestWithParam<SearchRightCase> {};

TEST_P(PriceSearchRightTest, SearchBoxAndButtonFollowTheRight)
{
    const SearchRightCase& row = GetParam();
    ClientHarness harness;
    // The operator 老板 already exists in the harness's store, so his rights text goes unused.
    // Others are created before the dialog is built with their name, since it signs in with that
    // name while starting.
    if (row.user != CString(u"老板"))
        AddOperator(row.user, row.rights);
    TestMainDlg main(harness, row.user);
    main.inside = [&](TestMainDlg& m) {
        EXPECT_EQ(m.Shown(CMVMainDlg::IDC_SEARCH_EDIT), row.shown);
        EXPECT_EQ(m.Shown(CMVMainDlg::IDC_PRICE_SEARCH), row.shown);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
    EXPECT_EQ(main.logins, 1);
}

// The two added operators share the right 0100 and differ in 0200 against 0300, so 0200 decides
// whether the search is shown. The administrator sees it without a list of rights.
INSTANTIATE_TEST_SUITE_P(Operators, PriceSearchRightTest,
                         ::testing::Values(SearchRightCase{"administrator", u"老板", u"", true},
                                           SearchRightCase{"operator_with_0200", u"查价员", u"0100,0200", true},
                                           SearchRightCase{"operator_without_0200", u"收银员", u"0100,0300", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainWindowTest, BordersAnswerResizeCodesOnlyWhileNotMaximized)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        struct Hit {
            CPoint point;
            LRESULT code;
        };
        const int R = 880;
        const int B = 660;
        // The points sit on either side of each limit. Left and top borders are 3 pixels deep,
        // right and bottom ones 2. The corners reach further along the sides: with B = 660, the
        // point 2,653 is still the left edge and 2,654 the bottom left corner. The top left corner
        // goes down to y = 6, the top right one only to y = 2.
        const Hit table[] = {
            {{0, 0}, HTTOPLEFT},
            {{2, 6}, HTTOPLEFT},
            {{2, 7}, HTLEFT},
            {{1, 330}, HTLEFT},
            {{2, B - 7}, HTLEFT},
            {{2, B - 6}, HTBOTTOMLEFT},
            {{0, B - 1}, HTBOTTOMLEFT},
            {{R - 2, 2}, HTTOPRIGHT},
            {{R - 1, 0}, HTTOPRIGHT},
            {{R - 2, 3}, HTRIGHT},
            {{R - 1, B - 7}, HTRIGHT},
            {{R - 2, B - 6}, HTBOTTOMRIGHT},
            {{R - 1, B - 1}, HTBOTTOMRIGHT},
            {{3, 0}, HTTOP},
            {{440, 2}, HTTOP},
            {{440, B - 2}, HTBOTTOM},
            {{3, B - 1}, HTBOTTOM},
            {{440, 3}, HTCLIENT},
            {{440, 330}, HTCLIENT},
            {{3, 3}, HTCLIENT},
            {{R - 3, B - 3}, HTCLIENT},
        };
        for (const Hit& hit : table) {
            SCOPED_TRACE(testing::Message() << hit.point.x << "," << hit.point.y);
            EXPECT_EQ(m.HitTest(hit.point), hit.code);
        }
        m.MaximizeToWorkArea();
        Settle();
        CRect client;
        m.GetClientRect(&client);
        // The same kinds of points that gave resize codes before must now count as client area, so
        // a maximised window can't be dragged by its edges.
        for (const CPoint corner : {CPoint(0, 0), CPoint(1, client.Height() / 2), CPoint(client.right - 1, 0),
                                    CPoint(client.right - 1, client.bottom - 1), CPoint(client.Width() / 2, 0)})
            EXPECT_EQ(m.HitTest(corner), HTCLIENT);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(MainWindowTest, MaximizeButtonTogglesBetweenTheWorkAreaAndTheSavedPlace)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        // Taken before maximising, because restoring must bring back exactly this rectangle and
        // not just the size.
        CRect before;
        m.GetWindowRect(&before);
        CRect work;
        ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
        CSkinButton* pMaximize = m.MaximizeButton();
        ASSERT_NE(pMaximize, nullptr);
        EXPECT_TRUE(TipReader::Of(*pMaximize).IsEmpty());

        m.Command(CMVMainDlg::IDC_MAXIMIZE);
        Settle();
        EXPECT_TRUE(m.IsMaximized());
        CRect now;
        m.GetWindowRect(&now);
        // The maximised window reaches 2 pixels past the work area on each side, which puts the
        // outermost pixels of its frame out of view. Its width and height are therefore those of
        // the work area plus 4, as the layout check below expects.
        EXPECT_EQ(now, CRect(work.left - 2, work.top - 2, work.right + 2, work.bottom + 2));
        EXPECT_EQ(TipReader::Of(*pMaximize), CString(u"还原"));
        ExpectLayout(m, work.Width() + 4, work.Height() + 4);

        m.MaximizeToWorkArea(); // already maximised: nothing changes
        m.GetWindowRect(&now);
        EXPECT_EQ(now, CRect(work.left - 2, work.top - 2, work.right + 2, work.bottom + 2));

        m.Command(CMVMainDlg::IDC_MAXIMIZE);
        Settle();
        EXPECT_FALSE(m.IsMaximized());
        m.GetWindowRect(&now);
        EXPECT_EQ(now, before);
        EXPECT_EQ(TipReader::Of(*pMaximize), CString(u"还原"));
        ExpectLayout(m, 880, 660);
        m.RestoreFromMaximized(); // not maximised: nothing changes
        m.GetWindowRect(&now);
        EXPECT_EQ(now, before);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(MainWindowTest, StartsMaximizedWhenTheSettingsSaySo)
{
    ClientHarness harness;
    ::WritePrivateProfileStringW(u"SYSCONFIG", u"AUTOMAX", u"1", harness.WorkPath() + u"\\UserCfg\\SysSetting.ini");
    // The setting has to be in the file before the dialog starts, and the file lies in the
    // harness's work folder, hence the order of harness, setting, window.
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        CRect work;
        ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
        EXPECT_TRUE(m.IsMaximized());
        CRect now;
        m.GetWindowRect(&now);
        EXPECT_EQ(now, CRect(work.left - 2, work.top - 2, work.right + 2, work.bottom + 2));
        ExpectLayout(m, work.Width() + 4, work.Height() + 4);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// The on-line users button of the bottom bar: shown only when [USERDATA]
// ShowOnLineUser says so, kept at the bar's left end, and a click does nothing.
TEST(MainWindowTest, OnlineUsersButtonFollowsItsSettingAndKeepsToTheBottomBar)
{
    // The null entry stands for a settings file without the key, the state in which the button
    // stays hidden; the second round writes the value 1.
    for (const char16_t* value : {static_cast<const char16_t*>(nullptr), u"1"}) {
        SCOPED_TRACE(value == nullptr ? "no setting" : "ShowOnLineUser=1");
        ClientHarness harness;
        if (value != nullptr)
            ::WritePrivateProfileStringW(u"USERDATA", u"ShowOnLineUser", value,
                                         harness.WorkPath() + u"\\UserCfg\\SysSetting.ini");
        TestMainDlg main(harness);
        main.inside = [&](TestMainDlg& m) {
            HWND button = ::GetDlgItem(m.GetSafeHwnd(), CMVMainDlg::IDC_ONLINE_USERS);
            ASSERT_NE(button, nullptr);
            // FromHandlePermanent returns only an object the program itself attached to the handle
            // and never makes a temporary wrapper, so the cast tells the real class of the button.
            EXPECT_NE(dynamic_cast<CSkinBtn*>(CWnd::FromHandlePermanent(button)), nullptr);
            EXPECT_EQ(::IsWindowVisible(button) != FALSE, value != nullptr);
            for (const CSize size : {CSize(880, 660), CSize(1000, 720)}) {
                m.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
                CRect client;
                m.GetClientRect(&client);
                // The place is checked in both rounds, so the layout must move the button even
                // while it is hidden. For a client height of 660 it stands from 634 to 656, for
                // 720 from 694 to 716.
                EXPECT_EQ(m.ChildRect(CMVMainDlg::IDC_ONLINE_USERS), CRect(6, client.bottom - 26, 206, client.bottom - 4));
            }
            ClientHarness::TakeBoxes();
            // Sent as a real click arrives, with the notification code in the high word and the
            // button's handle in lParam.
            m.SendMessage(WM_COMMAND, MAKEWPARAM(CMVMainDlg::IDC_ONLINE_USERS, BN_CLICKED),
                          reinterpret_cast<LPARAM>(button));
            EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
            EXPECT_TRUE(::IsWindow(m.GetSafeHwnd()));
        };
        EXPECT_EQ(main.DoModal(), IDOK);
    }
}

TEST(MainWindowTest, EscapeNeverClosesAndEnterInTheSearchBoxSearchesWithoutClosing)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        HWND edit = ::GetDlgItem(m.m_hWnd, CMVMainDlg::IDC_SEARCH_EDIT);
        ::PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
        ::PostMessageW(m.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        ::PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        // The keys are posted, not sent, so that they pass through the modal loop, where a dialog
        // turns Escape and Enter into cancel and OK. The page of the search appears only after the
        // last of the three keys, so by then both Escapes have been handled as well.
        ASSERT_TRUE(WaitFor([&] { return m.m_tabCtrl.FindPage(u"报价") != nullptr; })) << "Enter did not search";
        Settle();
        // Counts the attempts to end the dialog. The window still being visible would not be
        // enough, because a dialog can be told to end and disappear only later.
        EXPECT_EQ(m.dialogEnds, 0);
        EXPECT_TRUE(m.IsWindowVisible());
        EXPECT_EQ(m.m_tabCtrl.GetActiveTitle(), CString(u"报价"));
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(MainWindowTest, ServicesWithoutAddressSaySo)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        ClientHarness::TakeBoxes();
        const std::pair<int, const char16_t*> cases[] = {
            {CMVMainDlg::IDC_HELP_BUTTON, u"此服务地址尚未配置。"},
            {CMVMainDlg::IDC_FORUM, u"此服务地址尚未配置。"},
            {CMVMainDlg::IDC_SUPPORT, u"此服务地址尚未配置。"},
        };
        for (const auto& [id, text] : cases) {
            SCOPED_TRACE(id);
            m.Command(id);
            // TakeBoxes empties the list as it returns it, so each round sees just the box of its
            // own command.
            const auto boxes = ClientHarness::TakeBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, CString(u"提示"));
            EXPECT_EQ(boxes[0].text, CString(text));
            EXPECT_EQ(boxes[0].iconKind, 96);
            EXPECT_EQ(boxes[0].buttonMode, 0);
            EXPECT_TRUE(m.IsWindowVisible());
        }
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// A page of the tab strip; notes its deletion.
class TestPage : public CWnd {
public:
    explicit TestPage(CWnd* pParent, bool* deleted) : m_deleted(deleted)
    {
        // Created hidden and at 100 by 100, so that being visible and filling the page area later
        // must be the work of the main window.
        CreateEx(0, nullptr, u"page", WS_CHILD, 0, 0, 100, 100, pParent->m_hWnd, nullptr);
    }
    // Records the deletion of the object, which is more than the end of its window: a page whose
    // window is destroyed but whose object stays would leave the flag false.
    ~TestPage() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

TEST(MainWindowTest, TabStripMessagesSwitchBetweenThePageAndThePageArea)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        bool deleted = false;
        auto* pPage = new TestPage(&m, &deleted);
        ASSERT_EQ(m.m_tabCtrl.AddTab(u"测试页", u"", pPage, 0, 0), 1);
        // The messages carry the address of the strip's own node in wParam, so the test fetches it
        // from the strip and does not build one.
        MainTabNode* pNode = m.m_tabCtrl.GetTabAt(0);
        ASSERT_NE(pNode, nullptr);

        // The strip activates the page and posts 8104: the page takes the page area's place.
        m.m_tabCtrl.ActivateTab(u"测试页");
        ASSERT_TRUE(WaitFor([&] { return pPage->IsWindowVisible() && !m.m_pHomePanel->IsWindowVisible(); }));
        EXPECT_EQ(TestMainDlg::RectOf(pPage, &m), CRect(2, 136, 878, 632));
        // The page is already in front; sending the message again must be harmless, and it gives
        // the answer, which a posted message can't return.
        EXPECT_EQ(m.SendMessage(WM_MAINTAB_ACTIVATED, reinterpret_cast<WPARAM>(pNode), 0), 1);
        EXPECT_EQ(CWnd::GetFocus(), pPage);

        // The home tab: the page hides, the page area shows.
        EXPECT_EQ(m.SendMessage(WM_MAINTAB_HOME, reinterpret_cast<WPARAM>(pNode), 0), 0);
        EXPECT_FALSE(pPage->IsWindowVisible());
        EXPECT_TRUE(m.m_pHomePanel->IsWindowVisible());

        // No active tab any more: the page area.
        m.m_pHomePanel->ShowWindow(SW_HIDE);
        EXPECT_EQ(m.SendMessage(WM_MAINTAB_ACTIVATED, 0, 0), 0);
        EXPECT_TRUE(m.m_pHomePanel->IsWindowVisible());

        // A closing tab takes its page with it.
        const HWND pageWindow = pPage->m_hWnd;
        // The handler deletes the page and clears the pointer, but the node stays in the strip.
        // That is why pNode can still be read afterwards and serves below as the tab whose page is
        // gone.
        EXPECT_EQ(m.SendMessage(WM_MAINTAB_CLOSING, reinterpret_cast<WPARAM>(pNode), 0), 1);
        EXPECT_TRUE(deleted);
        EXPECT_FALSE(::IsWindow(pageWindow));
        EXPECT_EQ(pNode->pPage, nullptr);
        EXPECT_EQ(m.SendMessage(WM_MAINTAB_CLOSING, 0, 0), 0);

        // A tab whose page is gone: the page area.
        m.m_pHomePanel->ShowWindow(SW_HIDE);
        EXPECT_EQ(m.SendMessage(WM_MAINTAB_ACTIVATED, reinterpret_cast<WPARAM>(pNode), 0), 1);
        EXPECT_TRUE(m.m_pHomePanel->IsWindowVisible());

        // A tab taken out before its posted 8104 arrives: the late notice is dropped
        // (its node is freed), and nothing is hidden or shown for it.
        bool otherDeleted = false;
        auto* pOther = new TestPage(&m, &otherDeleted);
        ASSERT_EQ(m.m_tabCtrl.AddTab(u"另一页", u"", pOther, 0, 0), 1);
        // Read before the removal. From then on only the value of the pointer is passed, so the
        // handler has to look it up among the strip's present nodes before it reads anything
        // through it.
        const WPARAM stale = reinterpret_cast<WPARAM>(m.m_tabCtrl.GetTabAt(m.m_tabCtrl.GetTabCount() - 1));
        ASSERT_TRUE(m.m_tabCtrl.RemoveTab(u"另一页"));
        EXPECT_EQ(m.SendMessage(WM_MAINTAB_ACTIVATED, stale, 0), 0);
        EXPECT_TRUE(m.m_pHomePanel->IsWindowVisible());
        // RemoveTab takes out the tab and leaves the page to the caller, unlike the closing
        // message, so the window and the object are ended here.
        pOther->DestroyWindow();
        delete pOther;

        // A notice that another tab overtook before it arrived leaves that tab in front.
        bool firstDeleted = false, secondDeleted = false;
        auto* pFirst = new TestPage(&m, &firstDeleted);
        auto* pSecond = new TestPage(&m, &secondDeleted);
        ASSERT_EQ(m.m_tabCtrl.AddTab(u"第一页", u"", pFirst, 0, 0), 1);
        ASSERT_EQ(m.m_tabCtrl.AddTab(u"第二页", u"", pSecond, 0, 0), 1);
        m.m_tabCtrl.ActivateTab(u"第一页");
        // Holds the node of the first page while it is active. Sending it after the second page
        // has come to the front plays the late message, which must be answered 0 and switch
        // nothing.
        const WPARAM overtaken = reinterpret_cast<WPARAM>(m.m_tabCtrl.GetActiveNode());
        m.m_tabCtrl.ActivateTab(u"第二页");
        ASSERT_TRUE(WaitFor([&] { return pSecond->IsWindowVisible(); }));
        EXPECT_EQ(m.SendMessage(WM_MAINTAB_ACTIVATED, overtaken, 0), 0);
        EXPECT_FALSE(pFirst->IsWindowVisible());
        EXPECT_TRUE(pSecond->IsWindowVisible());
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(MainWindowTest, NamedChildWindowsCloseByNameFromTheEnd)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        auto addChild = [&m](const char16_t* name) {
            auto* pWnd = new CWnd;
            pWnd->CreateEx(0, nullptr, name, WS_POPUP, 0, 0, 50, 50, m.m_hWnd, nullptr);
            // The names and the windows are parallel arrays: the same index belongs to the same
            // child, so both must grow and shrink together.
            m.m_arrChildNames.Add(name);
            m.m_arrChildWnds.Add(pWnd);
            return pWnd;
        };
        CWnd* pFirstA = addChild(u"甲");
        addChild(u"乙");
        CWnd* pSecondA = addChild(u"甲");
        const HWND secondA = pSecondA->m_hWnd;

        m.CloseChildWindows(u"丙");
        EXPECT_EQ(m.m_arrChildNames.GetSize(), 3);
        EXPECT_EQ(m.m_arrChildWnds.GetSize(), 3);

        // With 甲, 乙, 甲 in the list, one call removes a single entry, the last match at index 2.
        // The 甲 at index 0 and the 乙 stay.
        m.CloseChildWindows(u"甲");
        ASSERT_EQ(m.m_arrChildNames.GetSize(), 2);
        ASSERT_EQ(m.m_arrChildWnds.GetSize(), 2);
        EXPECT_FALSE(::IsWindow(secondA));
        EXPECT_EQ(m.m_arrChildWnds.GetAt(0), pFirstA);
        EXPECT_EQ(m.m_arrChildNames.GetAt(1), CString(u"乙"));

        // Hidden ones go, a visible one stays.
        pFirstA->ShowWindow(SW_SHOW);
        // Only 乙 is still hidden at this point, so it goes and the visible 甲 is left.
        m.DestroyHiddenChildWindows();
        ASSERT_EQ(m.m_arrChildWnds.GetSize(), 1);
        EXPECT_EQ(m.m_arrChildWnds.GetAt(0), pFirstA);

        m.CloseChildWindows(u"");
        EXPECT_EQ(m.m_arrChildNames.GetSize(), 0);
        EXPECT_EQ(m.m_arrChildWnds.GetSize(), 0);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(MainWindowTest, PopupNoticesStand172ApartAboveTheMarginWithoutATaskbar)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [](TestMainDlg& m) {
        // The vector owns the notices; the window's array gets plain pointers to them.
        std::vector<std::unique_ptr<CWnd>> notices;
        for (int i = 0; i < 3; ++i) {
            auto pNotice = std::make_unique<CWnd>();
            pNotice->CreateEx(0, nullptr, u"notice", WS_POPUP | WS_VISIBLE, 10, 10, 240, 150, m.m_hWnd, nullptr);
            m.m_arrPopupNotices.Add(pNotice.get());
            notices.push_back(std::move(pNotice));
        }
        EXPECT_EQ(m.ArrangePopupNotices(), 3);
        const int width = ::GetSystemMetrics(SM_CXSCREEN);
        const int height = ::GetSystemMetrics(SM_CYSCREEN);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            CRect rect;
            notices[static_cast<size_t>(i)]->GetWindowRect(&rect);
            // Notices are stacked upwards from 32 pixels above the bottom of the screen, flush
            // with its right edge. On a screen 1080 high the first stands from 898 to 1048 and the
            // second from 726 to 876, so 172 per step leaves 22 pixels between notices 150 high.
            EXPECT_EQ(rect, CRect(width - 240, height - 32 - 150 - 172 * i, width, height - 32 - 172 * i));
            EXPECT_NE(notices[static_cast<size_t>(i)]->GetExStyle() & WS_EX_TOPMOST, 0u);
        }
        // Taking out the middle one must close the gap in the array and keep the order of the
        // others. A second call for the same window finds nothing and changes nothing.
        m.RemoveChildWindow(notices[1].get());
        ASSERT_EQ(m.m_arrPopupNotices.GetSize(), 2);
        EXPECT_EQ(m.m_arrPopupNotices.GetAt(1), notices[2].get());
        m.RemoveChildWindow(notices[1].get()); // not listed any more
        EXPECT_EQ(m.m_arrPopupNotices.GetSize(), 2);
        // The owning vector is destroyed at the end of this lambda while the main window lives on,
        // so the plain pointers are removed first.
        m.m_arrPopupNotices.RemoveAll();
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(MainWindowTest, ButtonBackgroundsComeFromTheFramePicture)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    {
        // Asked before DoModal, when the frame picture has not been drawn; the request must be
        // refused without touching its null handles.
        SkinButtonBackground early{nullptr, nullptr, {0, 0, 1, 1}};
        EXPECT_EQ(main.PaintChildBackground(reinterpret_cast<WPARAM>(&early), 0), 0); // no picture yet
    }
    main.inside = [](TestMainDlg& m) {
        EXPECT_EQ(m.PaintChildBackground(0, 0), 0);
        CWnd* pClose = m.GetDlgItem(CMVMainDlg::IDC_CLOSE);
        const CRect place = TestMainDlg::RectOf(pClose, &m);
        HDC screen = ::GetDC(m.m_hWnd);
        HDC target = ::CreateCompatibleDC(screen);
        // The target is 10 pixels larger than the button both ways and the request begins at 5,5.
        // This leaves a black margin in which painting outside the request would show.
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, place.Width() + 10, place.Height() + 10);
        HGDIOBJ old = ::SelectObject(target, bitmap);
        RECT fill{0, 0, place.Width() + 10, place.Height() + 10};
        ::FillRect(target, &fill, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        SkinButtonBackground request{pClose->m_hWnd, target, {5, 5, 5 + place.Width(), 5 + place.Height()}};
        EXPECT_EQ(m.PaintChildBackground(reinterpret_cast<WPARAM>(&request), 0), 1);

        // The frame's pixels at the button's place, as the window paints them.
        HDC window = ::GetDC(m.m_hWnd);
        for (const CPoint at : {CPoint(0, 0), CPoint(10, 10), CPoint(place.Width() - 1, place.Height() - 1)}) {
            SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
            // Both sides name the same point of the button: offset by 5 in the target, and by the
            // button's place in the window. A background copied from the wrong part of the frame
            // would differ here.
            EXPECT_EQ(::GetPixel(target, 5 + at.x, 5 + at.y), ::GetPixel(window, place.left + at.x, place.top + at.y));
        }
        EXPECT_EQ(::GetPixel(target, 2, 2), RGB(0, 0, 0)); // outside the request: untouched
        ::ReleaseDC(m.m_hWnd, window);
        ::SelectObject(target, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(target);
        ::ReleaseDC(m.m_hWnd, screen);
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(MainWindowTest, TrayIconHidesAndShowsTheWindowAndItsMenuCommandsShowAndExit)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.endsItself = true;
    HWND window = nullptr;
    main.inside = [&](TestMainDlg& m) {
        window = m.m_hWnd;
        ASSERT_TRUE(platform::ui::SimulateTrayClick(m.m_hWnd, CMVMainDlg::IDI_PROGRAM, WM_LBUTTONDBLCLK));
        // The simulated click takes effect through the message loop, so each half of the toggle is
        // waited for.
        ASSERT_TRUE(WaitFor([&] { return !m.IsWindowVisible(); }));
        ASSERT_TRUE(platform::ui::SimulateTrayClick(m.m_hWnd, CMVMainDlg::IDI_PROGRAM, WM_LBUTTONDBLCLK));
        ASSERT_TRUE(WaitFor([&] { return m.IsWindowVisible() == TRUE; }));

        m.ShowWindow(SW_HIDE);
        // A menu command has only its ID in wParam and no control handle in lParam, which is how
        // the tray menu's choice arrives.
        m.SendMessage(WM_COMMAND, CMVMainDlg::ID_TRAY_SHOW, 0);
        EXPECT_TRUE(m.IsWindowVisible());

        // "退    出": the service is told to quit, the icon goes, the dialog ends.
        m.SendMessage(WM_COMMAND, CMVMainDlg::ID_TRAY_EXIT, 0);
    };
    EXPECT_EQ(main.DoModal(), IDCANCEL);
    EXPECT_FALSE(platform::ui::HasTrayIcon(window, CMVMainDlg::IDI_PROGRAM));
    // The service is a process of its own and ends a little after it is told to, hence the wait
    // for its process ID to become 0.
    EXPECT_TRUE(WaitFor([&] { return harness.ServicePid() == 0; }));
}

TEST(MainWindowTest, CloseButtonEndsTheProgramAndMinimizeKeepsTheWindowReachable)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.endsItself = true;
    main.inside = [](TestMainDlg& m) {
        EXPECT_FALSE(m.IsIconic());
        m.Command(CMVMainDlg::IDC_MINIMIZE);
        Settle();
        // No system tray here: the window minimises instead of hiding in it.
        if (!platform::ui::TrayAvailable()) {
            EXPECT_TRUE(m.IsWindowVisible());
            EXPECT_TRUE(WaitFor([&] { return m.IsIconic() == TRUE; }));
        } else {
            EXPECT_FALSE(m.IsWindowVisible());
        }
        // Brings the window back from being minimised or hidden, so that the close below starts
        // from the normal state.
        m.ShowWindow(SW_RESTORE);
        // Settings that say "exit without asking": past the close button's question the close goes to the end.
        const CString settings = g_strWorkPath + u"\\UserCfg\\SysSetting.ini";
        ::WritePrivateProfileStringW(u"SYSCONFIG", u"ExitMode", u"1", settings);
        ::WritePrivateProfileStringW(u"SYSCONFIG", u"ExitValue", u"1", settings);
        // Two questions could stand in the way here. The settings just written answer the exit
        // box, and the close button's own confirmation is answered by the harness, so exactly one
        // box is recorded.
        m.Command(CMVMainDlg::IDC_CLOSE);
    };
    EXPECT_EQ(main.DoModal(), IDCANCEL);
    EXPECT_TRUE(WaitFor([&] { return harness.ServicePid() == 0; }));
    // The close button asks once more, and the harness answers 确 定.
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"退出程序");
    EXPECT_EQ(boxes[0].text, CString(u"是否确认退出") + CMVMainDlg::kProductName + u"?");
}

TEST(MainWindowTest, RefusedLoginCancelsTheWindowBeforeAnyOtherStep)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    // The login is still tried, so it is counted once, but it is turned down.
    main.signIn = false;
    EXPECT_EQ(main.DoModal(), IDCANCEL);
    EXPECT_EQ(main.logins, 1);
    // The empty shop record and the empty row of buttons show the order of the start: both are
    // filled only after a successful login.
    EXPECT_TRUE(main.m_strShopGuid.IsEmpty());
    EXPECT_TRUE(main.FunctionButtons().empty());
    EXPECT_FALSE(main.m_arrBackslashChars.IsEmpty()); // read before the login
}

TEST(MainWindowTest, RestartStartsACopyAndClosesOrEndsAtOnce)
{
    ClientHarness harness;
    // Catches the starting and ending of processes; without it, RestartProgram would end the test
    // program itself.
    ProcessHook hook;
    TestMainDlg main(harness);
    main.endsItself = true;
    main.inside = [&](TestMainDlg& m) {
        // Without the close flag the program ends at once (here: the hook hears it).
        m.RestartProgram(0);
        EXPECT_EQ(hook.starts, 1);
        ASSERT_EQ(hook.exits.size(), 1u);
        // The exit code is -1, seen here as an unsigned value because process exit codes are
        // unsigned.
        EXPECT_EQ(hook.exits[0], static_cast<UINT>(-1));
        EXPECT_FALSE(m.IsWindowVisible());

        // A copy that did not start: ends at once, close flag or not.
        hook.startAnswer = false;
        m.RestartProgram(1);
        EXPECT_EQ(hook.starts, 2);
        EXPECT_EQ(hook.exits.size(), 2u);

        // With the flag and a started copy this window closes.
        hook.startAnswer = true;
        m.RestartProgram(1);
        EXPECT_EQ(hook.starts, 3);
        // The count is still 2: with the flag set and a copy started, the window closes by a
        // message and the process is not ended.
        EXPECT_EQ(hook.exits.size(), 2u);
        // The posted close ends the program plainly: the service is told to quit.
        EXPECT_TRUE(WaitFor([&] { return harness.ServicePid() == 0; }));
    };
    EXPECT_EQ(main.DoModal(), IDCANCEL);
}

// The whole window at its starting size, for a look (written when OXA_SHOT_DIR names a folder).
TEST(MainWindowTest, Picture)
{
    // Without the variable the folder is empty and nothing is written, but the checks of size and
    // colour still run.
    const QByteArray folder = qgetenv("OXA_SHOT_DIR");
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [&](TestMainDlg& m) {
        // Forces the window and all its children to paint now, so the picture does not catch a
        // control that is still waiting for its turn.
        m.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Settle();
        QWidget* widget = platform::ui::WidgetOfWindow(m.m_hWnd);
        ASSERT_NE(widget, nullptr);
        const QImage picture = widget->grab().toImage();
        EXPECT_EQ(picture.size(), QSize(880, 660));
        // The caption row is blue, the home page white above its chart of tiles.
        const QColor caption = picture.pixelColor(440, 10);
        // Compares the channels with a margin of 60 and not with one exact colour, since the point
        // lies in a drawn picture. The home page below it is plain and is compared exactly; y =
        // 150 lies just inside it, as it starts at 136.
        EXPECT_GT(caption.blue(), caption.red() + 60);
        EXPECT_EQ(picture.pixelColor(440, 150), QColor(255, 255, 255));
        if (!folder.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(folder)));
            EXPECT_TRUE(picture.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("main-window.png"))));
        }
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

} // namespace
} // namespace oxa::test
