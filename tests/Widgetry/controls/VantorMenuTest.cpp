// The button-strip menu: its height and rows, the header's click band, hover
// and focus highlight, the sub-menu that opens after a rest, choosing, the
// ways it closes and the keys.
#include "ButtonTestSupport.h"
#include "ControlsTestSupport.h"

#include <Widgetry/VantorMenu.h>

#include <platform/ui/IconResources.h>
#include <platform/ui/SysMetrics.h>
#include <platform/ui/VirtualKeys.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace buttontest;

namespace {

// The rig registers a red picture under this id and passes the id to the header and to each item,
// so a pixel inside an icon can be compared with kRed exactly, whatever size the icon is drawn at.
constexpr UINT kIconRed = 9301;
constexpr COLORREF kRed = RGB(250, 0, 0);
// The plain face expected of the menu's background and of a row that is not lit. The hover and
// focus checks go back to it once the highlight is gone.
constexpr COLORREF kBack = RGB(242, 244, 255);

// Writes down every command the menus offer it.
class CommandParent : public ParentWindow {
  public:
    struct Command {
        UINT id;
        int code;
    };
    std::vector<Command> commands;
    // Commands are noted before the base class routes them, so one is on the list whether or not
    // anything handles it. A high word other than zero marks another kind of routed message, and
    // the update query, code -1, has 0xFFFF there; both are kept out. BN_CLICKED is 0 and passes.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        if (HIWORD(nCode) == 0)
            commands.push_back({nID, nCode});
        return ParentWindow::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
    // Both the id and the click code must match. Tests that expect no command at all look at the
    // list itself instead, since this answers for one id.
    bool Got(UINT id) const
    {
        for (const Command& c : commands)
            if (c.id == id && c.code == BN_CLICKED)
                return true;
        return false;
    }
};

// One row to be added. The flags are used twice: they go to AddItem as they are, and kSubMenu
// among them makes the rig pass its sub-menu as well.
struct Item {
    const char16_t* text;
    int id;
    int flags;
};

// A top menu (header "常用功能") and a sub-menu hung on the item with kSubMenu.
struct MenuRig {
    // The items go in before Create, because the tests expect the window to come out already sized
    // to its rows. The sub-menu is created last, as its parent is the top menu. bSetHeader false
    // leaves SetHeader uncalled altogether, which is not the same as calling it with 0. Failures
    // are kept in two flags, since a fatal gtest assertion cannot be used in a constructor.
    explicit MenuRig(std::vector<Item> items, bool bHeader = true, bool bSetHeader = true, int nStyle = 1)
    {
        platform::RegisterIconResource(kIconRed, skin.Solid("menu_red.png", kRed, 32, 32).str());
        sub.SetHeader(u"", 0, 0);
        sub.AddItem(u"销售报表", 3101, 0, nullptr, 0, u"");
        sub.AddItem(u"库存报表", 3102, 0, nullptr, 0, u"");
        if (bSetHeader)
            menu.SetHeader(u"常用功能", static_cast<int>(kIconRed), bHeader ? 1 : 0);
        for (const Item& item : items)
            menu.AddItem(item.text, item.id, static_cast<int>(kIconRed),
                         (item.flags & CVantorMenu::kSubMenu) ? &sub : nullptr, item.flags, u"");
        created = menu.Create(&parent, 100, 100, 160, 200, 0, bHeader ? 1 : 0, nStyle) != FALSE;
        subCreated = sub.Create(&menu, 0, 0, 120, 100, 0, 0, 1) != FALSE;
    }
    // This body runs before the members are destroyed, so the menus are hidden while their windows
    // and their parent still exist. The call is static and takes no menu, so a test that fails
    // half way leaves none of the rig's menus open for the next one.
    ~MenuRig() { CVantorMenu::HideEveryMenu(); }
    HWND Button(int index) { return menu.GetItem(index)->button.m_hWnd; }
    CVantorButton& ButtonOf(int index) { return menu.GetItem(index)->button; }
    // Hands the key straight to the target's PreTranslateMessage, so it arrives whichever window
    // has the focus. The pump afterwards lets posted follow-up messages run before the test looks
    // at the result.
    void Key(CVantorMenu& target, UINT key)
    {
        MSG msg{target.m_hWnd, WM_KEYDOWN, key, 0};
        target.PreTranslateMessage(&msg);
        Pump();
    }

    // The order matters, as members are destroyed from the last to the first: the top menu goes
    // before the sub-menu its item points to, and both go before the parent window and the skin
    // folder.
    SkinFolder skin;
    CommandParent parent;
    CVantorMenu sub;
    CVantorMenu menu;
    bool created = false;
    bool subCreated = false;
};

// The tests rely on these positions: 0 and 1 are plain rows, 2 is the separator and 3 opens the
// sub-menu. Indexes count the separator, so the sub-menu row is 3 and not 2.
const std::vector<Item> kFour = {{u"销售开单", 3001, 0},
                                 {u"进货开单", 3002, 0},
                                 {u"", 3003, CVantorMenu::kSeparator},
                                 {u"报表中心", 3004, CVantorMenu::kSubMenu}};

CRect ClientOf(HWND hwnd)
{
    CRect rect;
    ::GetClientRect(hwnd, &rect);
    return rect;
}

CRect ScreenRectOf(HWND hwnd)
{
    CRect rect;
    ::GetWindowRect(hwnd, &rect);
    return rect;
}

// The casts keep the low 16 bits, so a negative coordinate survives the packing: -30 becomes
// 0xFFE2 and reads as -30 again when the receiver takes it as a signed word. The tests use this
// for points left of the menu.
LPARAM Point(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// The heights add up from a few parts. 129 is 48 down to the first row, three rows of 20, a
// separator of 10 and 11 more. In style 2 three rows of 40 and the 11 make 131. Two separators and
// the 11 make 31. Without SetHeader the menu stays at the 48 of its header part, though it has
// four items. The 200 given to Create does not decide the height.
TEST(VantorMenu, HeightCountsRowsSeparatorsAsHalfRowsAndTheHeader)
{
    struct Case {
        const char* name;
        std::vector<Item> items;
        bool header;
        bool setHeader;
        int style;
        int height;
    };
    const std::vector<Case> cases = {
        {"header, four rows, one separator", kFour, true, true, 1, 129},
        {"no header, style 2", {{u"甲", 1, 0}, {u"乙", 2, 0}, {u"丙", 3, 0}}, false, true, 2, 131},
        {"two separators", {{u"", 1, CVantorMenu::kSeparator}, {u"", 2, CVantorMenu::kSeparator}}, false, true, 1, 31},
        {"never given a header: collapsed", kFour, true, false, 1, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRig rig(c.items, c.header, c.setHeader, c.style);
        ASSERT_TRUE(rig.created);
        EXPECT_EQ(rig.menu.GetMenuHeight(), c.height);
        EXPECT_EQ(ClientOf(rig.menu.m_hWnd).Height(), c.height);
        EXPECT_FALSE(::IsWindowVisible(rig.menu.m_hWnd)) << "created hidden";
        // The style bit is read because IsWindowVisible also asks the ancestors, and the menu
        // itself is still hidden here, so it would answer FALSE for every row. In the collapsed
        // menu the rows must lack the bit.
        for (int i = 0; i < rig.menu.GetItemCount(); ++i)
            EXPECT_EQ((::GetWindowLongW(rig.Button(i), GWL_STYLE) & WS_VISIBLE) != 0, c.setHeader) << i;
    }
}

TEST(VantorMenu, RowsStackBelowTheHeaderWithHalfRowSeparators)
{
    MenuRig rig(kFour);
    ASSERT_TRUE(rig.created);
    // Each top is the bottom of the row before: 48, 68, 88, then 98 after the separator's 10
    // pixels. The rows run from x = 10 to 150 in a menu 160 wide.
    const std::vector<RECT> expected = {{10, 48, 150, 68}, {10, 68, 150, 88}, {10, 88, 150, 98}, {10, 98, 150, 118}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CRect(controlstest::RectInParent(rig.Button(i))), CRect(expected[static_cast<size_t>(i)])) << i;
    // The header ends at 48, exactly where the first row begins, so there is neither gap nor
    // overlap between them.
    EXPECT_EQ(CRect(controlstest::RectInParent(rig.menu.Header().m_hWnd)), CRect(0, 10, 150, 48));
    EXPECT_EQ(::GetDlgCtrlID(rig.Button(3)), 3004);
    EXPECT_EQ(rig.ButtonOf(3).m_pSubMenu, &rig.sub);
    EXPECT_EQ(rig.ButtonOf(0).m_pSubMenu, nullptr);
}

// The corner number says which corner of the menu lands on the point. 1 is the bottom left, so the
// top is 300 - 129 = 171; 2 is the top right, so the left is 400 - 160 = 240; 3 does both. 7 names
// no corner and is placed like 0.
TEST(VantorMenu, ShowAtPlacesTheNamedCornerAndTakesTheMouse)
{
    struct Case {
        int corner;
        int x;
        int y;
    };
    // The menu is 160 x 129; the point is (400, 300).
    const std::vector<Case> cases = {{0, 400, 300}, {1, 400, 171}, {2, 240, 300}, {3, 240, 171}, {7, 400, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner);
        MenuRig rig(kFour);
        rig.menu.ShowAt(400, 300, c.corner);
        Pump();
        EXPECT_TRUE(::IsWindowVisible(rig.menu.m_hWnd));
        EXPECT_EQ(ScreenRectOf(rig.menu.m_hWnd), CRect(c.x, c.y, c.x + 160, c.y + 129));
        // The system's capture and the menu's own record of it must agree. With the capture the
        // menu also hears of presses and moves outside its window, which the closing tests depend
        // on.
        EXPECT_EQ(::GetCapture(), rig.menu.m_hWnd);
        EXPECT_TRUE(rig.menu.IsCaptured());
    }
}

TEST(VantorMenu, HeaderTakesPressesOnlyInItsBand)
{
    struct Case {
        int y;
        bool reaches;
    };
    // The band runs from 28 to 47 inclusive, so the cases stand on both sides of both ends: 27 and
    // 48 are just outside, 28 and 47 just inside.
    const std::vector<Case> cases = {{27, false}, {28, true}, {47, true}, {48, false}, {5, false}};
    CommandParent parent;
    CVantorHeader header;
    ASSERT_TRUE(header.Create(u"常用功能", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 60), &parent, 77));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        parent.clicks.clear();
        CPoint at(20, c.y);
        // The real pointer is put on the same point the message names, so a header that asks for
        // the cursor and one that reads the message get the same answer.
        header.ClientToScreen(&at);
        ::SetCursorPos(at.x, at.y);
        header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(20, c.y));
        // Looked at between press and release, because the pushed state lasts only while the
        // button is held.
        EXPECT_EQ((header.GetState() & BST_PUSHED) != 0, c.reaches);
        header.SendMessage(WM_LBUTTONUP, 0, Point(20, c.y));
        Pump();
        EXPECT_EQ(parent.clicks.size(), c.reaches ? 1u : 0u);
    }
    // A double-click in the band is a second press.
    parent.clicks.clear();
    // y = 30 lies inside the band of 28 to 47, so both presses below should count.
    CPoint at(20, 30);
    header.ClientToScreen(&at);
    ::SetCursorPos(at.x, at.y);
    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(20, 30));
    header.SendMessage(WM_LBUTTONUP, 0, Point(20, 30));
    // Windows sends the second press of a quick pair as a double-click message in place of a
    // button-down. A header that ignored it would lose every other click of a fast user, hence two
    // clicks are expected at the end.
    header.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, Point(20, 30));
    EXPECT_NE(header.GetState() & BST_PUSHED, 0u);
    header.SendMessage(WM_LBUTTONUP, 0, Point(20, 30));
    Pump();
    EXPECT_EQ(parent.clicks.size(), 2u);
    CursorAway();
}

TEST(VantorMenu, PaintsHeaderFrameRowsHoverAndFocus)
{
    MenuRig rig(kFour);
    rig.menu.ShowAt(300, 200, 0);
    Pump();
    ::ReleaseCapture();
    // The capture has been given up by now, so moves of the real pointer elsewhere no longer go to
    // the menu while its pixels are read.
    RepaintNow(rig.menu.m_hWnd);
    Pump();

    // Menu: background and the frame (from y = 47 on the right, below the header).
    EXPECT_EQ(PixelAt(rig.menu.m_hWnd, 5, 119), kBack);
    // The frame is checked on its outermost pixels: x = 0 on the left, x = 159 in a width of 160,
    // and y = 128 in a height of 129.
    EXPECT_EQ(PixelAt(rig.menu.m_hWnd, 0, 100), CVantorMenu::kFrameColor);
    EXPECT_EQ(PixelAt(rig.menu.m_hWnd, 159, 47), CVantorMenu::kFrameColor);
    EXPECT_EQ(PixelAt(rig.menu.m_hWnd, 80, 128), CVantorMenu::kFrameColor);

    // Header: the edge colour, squared off at the bottom left; the gradient; the icon at (8, 5).
    HWND header = rig.menu.Header().m_hWnd;
    // The header window is 38 high, so y = 37 is its last row. A rounded corner would leave this
    // pixel in another colour.
    EXPECT_EQ(PixelAt(header, 0, 37), RGB(102, 180, 255));
    EXPECT_EQ(PixelAt(header, 1, 20), RGB(102, 180, 255));
    EXPECT_EQ(PixelAt(header, 2, 3), RGB(112, 180, 222));
    // Counted from the icon's corner at (8, 5) this is 12 across and 15 down, well inside the
    // picture.
    EXPECT_EQ(PixelAt(header, 20, 20), kRed);

    // Rows: icon at (8, 2) in 16 x 16, plain face; the separator's line starts at x = 10.
    EXPECT_EQ(PixelAt(rig.Button(0), 10, 4), kRed);
    EXPECT_EQ(PixelAt(rig.Button(0), 30, 18), kBack);
    // The icon covers x = 8 to 23, so 26 is just past it and shows the face again.
    EXPECT_EQ(PixelAt(rig.Button(0), 26, 4), kBack) << "the icon is 16 pixels wide";
    // The line fades as it goes right: red drops from 196 at x = 10 to 195 at x = 11, while green
    // and blue stay at 0xC4, which is 196. y = 5 is the middle of the 10 pixel row.
    EXPECT_EQ(PixelAt(rig.Button(2), 10, 5), RGB(196, 0xC4, 0xC4));
    EXPECT_EQ(PixelAt(rig.Button(2), 11, 5), RGB(195, 0xC4, 0xC4));
    EXPECT_EQ(PixelAt(rig.Button(2), 5, 5), kBack);

    // The cases share one rig and must run in this order: leave undoes the hover before it, and
    // the focus case sets up the one where it goes. The index is the row looked at, which need not
    // be the row acted on: "focus gone" moves the focus to row 1 and checks row 0.
    struct Case {
        const char* name;
        std::function<void()> act;
        int index;
        COLORREF face;
    };
    const std::vector<Case> cases = {
        {"hover", [&] { rig.ButtonOf(1).SendMessage(WM_MOUSEHOVER, 0, Point(5, 5)); }, 1, CVantorButton::kHighlight},
        {"leave", [&] { rig.ButtonOf(1).SendMessage(WM_MOUSELEAVE, 0, 0); }, 1, kBack},
        {"focus", [&] { rig.ButtonOf(0).SetFocus(); }, 0, CVantorButton::kHighlight},
        {"focus gone", [&] { rig.ButtonOf(1).SetFocus(); }, 0, kBack},
        {"separator never lit", [&] { rig.ButtonOf(2).SendMessage(WM_MOUSEHOVER, 0, 0); }, 2, kBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        RepaintNow(rig.Button(c.index));
        Pump();
        // (30, 1) is right of the icon and close to the top edge, so it shows the face of the row.
        EXPECT_EQ(PixelAt(rig.Button(c.index), 30, 1), c.face);
    }
    // The sub-menu arrow turns green while lit.
    rig.ButtonOf(3).SendMessage(WM_MOUSEHOVER, 0, 0);
    RepaintNow(rig.Button(3));
    Pump();
    // The row is 140 by 20, so this is the point (120, 9), near the right end and just above the
    // middle.
    EXPECT_EQ(PixelAt(rig.Button(3), 140 - 20, 10 - 3 + 2), RGB(0, 255, 10));
}

// The timer messages are sent by hand, so the test counts ticks instead of waiting for them. The
// pointer is really put on the row first, as the later steps show that its position decides
// whether the sub-menu stays.
TEST(VantorMenu, RestingOnAnItemOpensItsSubMenuOnTheThirdTick)
{
    MenuRig rig(kFour);
    ASSERT_TRUE(rig.subCreated);
    rig.menu.ShowAt(200, 150, 0);
    Pump();
    CVantorButton& button = rig.ButtonOf(3);
    CursorInto(button.m_hWnd);
    button.SendMessage(WM_MOUSEHOVER, 0, 0);
    // Visibility is checked before each tick is sent, so the sub-menu must still be closed after
    // two and may open with the third.
    for (int tick = 1; tick <= 3; ++tick) {
        EXPECT_FALSE(::IsWindowVisible(rig.sub.m_hWnd)) << tick;
        button.SendMessage(WM_TIMER, CVantorButton::kRestTimer, 0);
    }
    Pump();
    ASSERT_TRUE(::IsWindowVisible(rig.sub.m_hWnd));
    const CRect b = ScreenRectOf(button.m_hWnd);
    // The sub-menu starts at the row's right edge, level with its top. This is the normal place;
    // the next test covers the screen edges.
    EXPECT_EQ(ScreenRectOf(rig.sub.m_hWnd).TopLeft(), CPoint(b.right, b.top));
    EXPECT_EQ(rig.sub.GetParentMenu(), &rig.menu);

    // Leaving onto the sub-menu keeps it and the item lit; leaving elsewhere hides it.
    CursorInto(rig.sub.m_hWnd);
    button.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(::IsWindowVisible(rig.sub.m_hWnd));
    EXPECT_EQ(button.m_bFocus, 1);
    // Lights the row again, so the second leave starts from the same state as the first and
    // differs from it only in where the pointer is.
    button.SendMessage(WM_MOUSEHOVER, 0, 0);
    CursorAway();
    button.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(rig.sub.m_hWnd));
    EXPECT_EQ(button.m_bFocus, 0);
    EXPECT_EQ(button.GetHoverTicks(), 0) << "a new rest counts from nothing";
}

// At the right edge the row ends at cx - 200 + 150 = cx - 50, and a sub-menu 120 wide would reach
// cx + 70, so it opens to the left of the row. At the bottom the row's top is cy - 140 + 98 = cy -
// 42. Two rows of 20 and 11 more make the sub-menu 51 high, which would end at cy + 9, so it is
// raised. The top menu itself fits the screen in all four cases.
TEST(VantorMenu, SubMenuOpensLeftOrRaisedAtTheScreenEdges)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* name;
        int x;
        int y;
        bool right;
        bool below;
    };
    const std::vector<Case> cases = {
        {"room on both", 100, 100, true, true},
        {"at the right edge", cx - 200, 100, false, true},
        {"at the bottom edge", 100, cy - 140, true, false},
        {"in the corner", cx - 200, cy - 140, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRig rig(kFour);
        rig.menu.ShowAt(c.x, c.y, 0);
        Pump();
        CVantorButton& button = rig.ButtonOf(3);
        // A press opens the sub-menu at once, so no rest ticks are needed here.
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
        Pump();
        ASSERT_TRUE(::IsWindowVisible(rig.sub.m_hWnd));
        const CRect b = ScreenRectOf(button.m_hWnd);
        const CRect s = ScreenRectOf(rig.sub.m_hWnd);
        EXPECT_EQ(s.left, c.right ? b.right : b.left - s.Width());
        // A raised sub-menu keeps 10 pixels between its bottom and the end of the screen, and no
        // longer lines up with its row.
        EXPECT_EQ(s.top, c.below ? b.top : cy - s.Height() - 10);
    }
}

TEST(VantorMenu, AClickChoosesAndHidesEveryMenu)
{
    MenuRig rig(kFour);
    rig.menu.ShowAt(200, 150, 0);
    Pump();
    // Open the sub-menu with a press on its item, then choose in it.
    rig.ButtonOf(3).SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    Pump();
    ASSERT_TRUE(::IsWindowVisible(rig.sub.m_hWnd));
    EXPECT_FALSE(rig.parent.Got(3004)) << "an item with a sub-menu opens it instead of choosing";

    // Found by command id, so the test does not depend on where the item stands in the sub-menu.
    CVantorButton* chosen = rig.sub.FindItemButton(3102);
    ASSERT_NE(chosen, nullptr);
    chosen->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    chosen->SendMessage(WM_LBUTTONUP, 0, Point(5, 5));
    Pump();
    // The command comes from the sub-menu, whose parent is the top menu, and still has to arrive
    // at the window that owns the top menu.
    EXPECT_TRUE(rig.parent.Got(3102));
    EXPECT_FALSE(::IsWindowVisible(rig.sub.m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(rig.menu.m_hWnd));

    // A separator takes no click; the header's press is not a command.
    rig.parent.commands.clear();
    // Showing the menu again also proves that the hiding after a choice was no more than that: the
    // same windows serve a second time.
    rig.menu.ShowAt(200, 150, 0);
    Pump();
    rig.ButtonOf(2).SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    rig.ButtonOf(2).SendMessage(WM_LBUTTONUP, 0, Point(5, 5));
    CPoint band(20, 30);
    rig.menu.Header().ClientToScreen(&band);
    ::SetCursorPos(band.x, band.y);
    rig.menu.Header().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(20, 30));
    rig.menu.Header().SendMessage(WM_LBUTTONUP, 0, Point(20, 30));
    Pump();
    // The whole list must be empty, so a command under an unexpected id, such as one from the
    // header, fails the test as well.
    EXPECT_TRUE(rig.parent.commands.empty());
    CursorAway();
}

TEST(VantorMenu, EscAClickOutsideOrMovingOntoAnotherMenuCloses)
{
    // otherVisible tells the cases apart: Esc and a click outside hide the second menu too, while
    // moving onto it must leave it open.
    struct Case {
        const char* name;
        std::function<void(MenuRig&, CVantorMenu& other)> act;
        bool otherVisible;
    };
    const std::vector<Case> cases = {
        {"Esc",
         [](MenuRig& rig, CVantorMenu&) {
             // Posted and not sent, because a sent message goes straight to the window procedure
             // and would bypass PreTranslateMessage, where the menu looks at keys.
             rig.menu.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
             Pump();
         },
         false},
        {"click outside",
         [](MenuRig& rig, CVantorMenu&) { rig.menu.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(-30, 20)); }, false},
        {"onto another menu",
         [](MenuRig& rig, CVantorMenu& other) {
             // The pointer really stands on the other menu, while the move itself is reported to
             // the first one at x = -30, as happens while that one holds the capture.
             CursorInto(other.m_hWnd);
             rig.menu.SendMessage(WM_MOUSEMOVE, 0, Point(-30, 20));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRig rig(kFour);
        // Declared after the rig and so destroyed before it, while the parent window it was
        // created on still exists.
        CVantorMenu other;
        other.SetHeader(u"", 0, 0);
        other.AddItem(u"商品管理", 4001, 0, nullptr, 0, u"");
        ASSERT_TRUE(other.Create(&rig.parent, 0, 0, 120, 60, 0, 0, 1));
        // Shown without ShowAt, so it is a visible menu at (600, 400) while the capture goes to
        // the one shown next. That one covers x from 200 to 360, so the two do not overlap.
        other.SetWindowPos(nullptr, 600, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        rig.menu.ShowAt(200, 150, 0);
        Pump();
        // Without the capture the cases would prove nothing about letting it go, so the test stops
        // here if it is missing.
        ASSERT_EQ(::GetCapture(), rig.menu.m_hWnd);
        c.act(rig, other);
        Pump();
        EXPECT_FALSE(::IsWindowVisible(rig.menu.m_hWnd));
        EXPECT_NE(::GetCapture(), rig.menu.m_hWnd);
        EXPECT_FALSE(rig.menu.IsCaptured());
        EXPECT_EQ(::IsWindowVisible(other.m_hWnd) != FALSE, c.otherVisible);
        CursorAway();
    }
}

TEST(VantorMenu, UpAndDownGoRoundAndStepOverSeparators)
{
    const Item a{u"甲", 1, 0};
    const Item b{u"乙", 2, 0};
    const Item c{u"丙", 3, 0};
    const Item sep{u"", 9, CVantorMenu::kSeparator};
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<UINT> keys;
        int index;
    };
    // Indexes count separators. With separators at both ends, Down goes to 1, then 2, then past 3
    // and 0 back to 1; Down and Up goes to 1, then past 0 and 3 to 2. A list of separators alone
    // has nowhere to stop, so the search must end by itself and leave -1.
    const std::vector<Case> cases = {
        {"Up with no selection takes the last", {a, b, c}, {VK_UP}, 2},
        {"Down on the last takes the first", {a, b, c}, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, 0},
        {"Down steps over a separator", {a, sep, b}, {VK_DOWN, VK_DOWN}, 2},
        {"Up steps over a separator", {a, sep, b}, {VK_UP, VK_UP}, 0},
        {"Down over a separator at the end goes round", {sep, a, b, sep}, {VK_DOWN, VK_DOWN, VK_DOWN}, 1},
        {"Up over a separator at the start goes round", {sep, a, b, sep}, {VK_DOWN, VK_UP}, 2},
        {"separators only: nothing", {sep, sep}, {VK_DOWN, VK_UP}, -1},
        {"empty list: nothing", {}, {VK_DOWN, VK_UP}, -1},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        MenuRig rig(cs.items, false);
        rig.menu.ShowAt(200, 150, 0);
        Pump();
        for (UINT key : cs.keys)
            rig.Key(rig.menu, key);
        EXPECT_EQ(rig.menu.GetKeyboardIndex(), cs.index);
        if (cs.index >= 0) {
            // The keyboard selection and the input focus move together. With -1 there is no button
            // to ask about.
            EXPECT_EQ(::GetFocus(), rig.Button(cs.index));
        }
    }
}

TEST(VantorMenu, KeysReachTheMenuAndEnterRightLeftAct)
{
    MenuRig rig(kFour);
    rig.menu.ShowAt(200, 150, 0);
    Pump();
    // Keys go to the focused window and pass the menu on their way.
    ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_DOWN, 0);
    Pump();
    ASSERT_EQ(::GetFocus(), rig.Button(0));
    ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_UP, 0);
    Pump();
    // Up from row 0 goes round to the last row, 3, which is the one with the sub-menu and so the
    // starting point for Right below.
    ASSERT_EQ(rig.menu.GetKeyboardIndex(), 3);
    EXPECT_EQ(::GetFocus(), rig.Button(3));

    // TRUE means the menu keeps the key for itself. Otherwise it would go on to the focused
    // button, where Space is a press. The call is made directly because Key drops the answer.
    MSG space{rig.Button(3), WM_KEYDOWN, VK_SPACE, 0};
    EXPECT_TRUE(rig.menu.PreTranslateMessage(&space));

    // Right opens the sub-menu; Left in it goes back.
    rig.Key(rig.menu, VK_RIGHT);
    Pump();
    ASSERT_TRUE(::IsWindowVisible(rig.sub.m_hWnd));
    rig.Key(rig.sub, VK_DOWN);
    EXPECT_EQ(rig.sub.GetKeyboardIndex(), 0);
    rig.Key(rig.sub, VK_LEFT);
    EXPECT_FALSE(::IsWindowVisible(rig.sub.m_hWnd));
    // Going back also clears the sub-menu's selection, so the next visit starts afresh. The focus
    // returns to the top menu's own window and not to one of its rows.
    EXPECT_EQ(rig.sub.GetKeyboardIndex(), -1);
    EXPECT_EQ(::GetFocus(), rig.menu.m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(rig.menu.m_hWnd));

    // Enter chooses the keyboard item.
    rig.Key(rig.menu, VK_DOWN);
    // Down ends on row 0 whether it goes round from row 3 or starts with no selection.
    ASSERT_EQ(rig.menu.GetKeyboardIndex(), 0);
    rig.Key(rig.menu, VK_RETURN);
    Pump();
    EXPECT_TRUE(rig.parent.Got(3001));
    EXPECT_FALSE(::IsWindowVisible(rig.menu.m_hWnd));
}

TEST(VantorMenu, ButtonSettersKeepTheirRules)
{
    CommandParent parent;
    CVantorButton button;
    ASSERT_TRUE(button.Create(u"商品管理", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 20), &parent, 5));
    // Create was given only the child and visible styles, so the owner-draw type must have been
    // added by the button itself.
    EXPECT_EQ(button.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
    // -1 comes last and has to be refused, leaving the 3 set just before it.
    for (int style : {2, 0, 4, 3, -1})
        button.SetDrawStyle(style);
    EXPECT_EQ(button.GetDrawStyle(), 3);

    PictureFiles files;
    button.SetBitmapFiles(files.Solid("normal.bmp", RGB(1, 2, 3)), u"");
    ASSERT_NE(button.GetBitmapHandle(), nullptr);
    // With no second file the hover picture falls back to the normal one, so both getters give the
    // same handle.
    EXPECT_EQ(button.GetHoverBitmapHandle(), button.GetBitmapHandle());
    button.SetBitmapFiles(u"", u"");
    EXPECT_NE(button.GetBitmapHandle(), nullptr) << "an empty path changes nothing";
    button.SetIconById(0);
    EXPECT_EQ(button.GetIconHandle(), nullptr);
}

// The tooltip window is not made with the button but when the first message passes
// PreTranslateMessage. The text is therefore set between Create and that message.
TEST(VantorMenu, TheTooltipComesWithTheFirstMessageAndFallsBackToTheCaption)
{
    struct Case {
        const char16_t* tip;
        const char16_t* shown;
    };
    const std::vector<Case> cases = {{u"开一张销售单", u"开一张销售单"}, {u"", u"销售开单"}};
    for (const Case& c : cases) {
        CommandParent parent;
        CVantorButton button;
        ASSERT_TRUE(button.Create(u"销售开单", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 20), &parent, 5));
        button.m_strTip = c.tip;
        EXPECT_EQ(button.ToolTip().GetSafeHwnd(), nullptr);
        MSG move{button.m_hWnd, WM_MOUSEMOVE, 0, Point(5, 5)};
        button.PreTranslateMessage(&move);
        ASSERT_NE(button.ToolTip().GetSafeHwnd(), nullptr);
        CString text;
        // The text is asked for by the button's window, as the tooltip keeps it per tool. An empty
        // tip must give the caption.
        button.ToolTip().GetText(text, &button);
        EXPECT_EQ(text, CString(c.shown));
    }
}

} // namespace
