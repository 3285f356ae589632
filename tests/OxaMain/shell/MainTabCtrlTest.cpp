// The main tab strip: its list and activation, what it tells its parent and its
// pages, the mouse on tabs, close buttons, the home tab and the overflow arrow,
// its capacity and geometry, and the picture it paints.
#include "shell/MainTabCtrl.h"

#include "framework/PopupMenuSkinner.h"

// The window core's widget of a window: real input and the strip's picture.
#include "GuiWait.h"
#include "HostAccess.h"

#include <platform/CodePage.h>
#include <platform/GuiThread.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using oxa::test::Settle;
using oxa::test::WaitFor;

constexpr int kStripHeight = 24;
// With 94 pixels kept back and 106 per tab, 326 / 106 rounds down to 3, so a fourth tab is the
// first to overflow.
constexpr int kThreeTabs = 420;  // (420 - 94) / 106 = 3
constexpr UINT kStripId = 1065;
// Left of x = 91, where the first tab begins.
const CPoint kOnHome(40, 12);

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// A mouse event through the window core's input road, at a client point of the window.
void QtMouse(HWND hwnd, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // A failed ASSERT returns from this helper only; the calling test runs on with the failure
    // recorded.
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    ASSERT_NE(widget, nullptr);
    QMouseEvent e(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    // sendEvent delivers before it returns, so the event may live on the stack and the caller can
    // check the effect on the next line.
    QCoreApplication::sendEvent(widget, &e);
}

// The move comes first because the strip acts on a button-up only for the tab it has noted as
// hovered. On release the held buttons are already empty, as Qt reports them without the button
// just let go.
void QtClick(HWND hwnd, QPoint at)
{
    QtMouse(hwnd, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    QtMouse(hwnd, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    QtMouse(hwnd, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// What an item of an open menu says: its own text, or (once the popup-menu
// skinner has made it owner-drawn) the text the skinner keeps for it.
std::string MenuItemText(HMENU menu, int position)
{
    char16_t text[200] = {};
    // none
    if (GetMenuStringW(menu, static_cast<UINT>(position), text, 200, MF_BYPOSITION) > 0)
        return platform::WideToUtf8(text);
    // An owner-drawn item yields no string, so its item data is read instead, as a pointer to the
    // skinner's record. The struct starts zeroed: if the query fails or no data is set, the
    // pointer stays null and the result is an empty string.
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    const auto* record = reinterpret_cast<const MenuItemRecord*>(info.dwItemData);
    return record ? platform::WideToUtf8(record->text) : std::string();
}

// A page: counts the 8104 it is sent; notes its deletion.
class Page : public CWnd {
public:
    // The page's window is a child of the given parent, not of the strip, and is created without
    // WS_VISIBLE. It therefore shows only once something shows it, which lets the tests read
    // activation from IsWindowVisible.
    explicit Page(CWnd* parent)
    {
        CreateEx(0, nullptr, u"page", WS_CHILD, 0, 30, 200, 60, parent->m_hWnd, nullptr);
        Live().insert(this);
    }
    ~Page() override { Live().erase(this); }
    // The registry of pages not yet deleted, shared by all tests in the process. Tests compare it
    // to see who deleted what, and TearDown must leave it empty for the next test.
    static std::set<Page*>& Live()
    {
        static std::set<Page*> pages;
        return pages;
    }
    int activations = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Both parameters must be zero for a page, unlike the parent's copy of the message, which
        // carries the node in wParam.
        if (message == WM_MAINTAB_ACTIVATED) {
            EXPECT_EQ(wParam, 0u);
            EXPECT_EQ(lParam, 0);
            ++activations;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The title is copied on arrival because the node may be freed before the test looks; afterwards
// the node pointer is only good for comparing addresses.
struct Notice {
    UINT msg;
    MainTabNode* node;
    std::string title;  // "-" for none, "gone" for a node no longer listed
};

// The strip's parent: writes down 8104, 8105 and 8106; answers 8105 as told and
// disposes of the closing page as the main window does.
class TabHost : public CWnd {
public:
    // The host has to be visible itself, since IsWindowVisible on a child page also takes its
    // parents into account.
    TabHost() { CreateEx(0, nullptr, u"tabhost", WS_POPUP | WS_VISIBLE, 40, 40, 900, 120, nullptr, nullptr); }
    CMainTabCtrl* strip = nullptr;
    std::vector<Notice> notices;
    // Nonzero lets the tab close, zero refuses.
    LRESULT closeAnswer = 1;

    // Filters the notices by message and keeps their order of arrival, so a test can compare whole
    // sequences.
    std::vector<std::string> Of(UINT msg) const
    {
        std::vector<std::string> titles;
        for (const Notice& n : notices)
            if (n.msg == msg)
                titles.push_back(n.title);
        return titles;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_MAINTAB_ACTIVATED && message != WM_MAINTAB_CLOSING && message != WM_MAINTAB_HOME)
            return CWnd::WindowProc(message, wParam, lParam);
        // All three messages carry the node in wParam, null when no tab is concerned, and nothing
        // in lParam.
        EXPECT_EQ(lParam, 0);
        auto* node = reinterpret_cast<MainTabNode*>(wParam);
        std::string title = "-";
        // A posted message can arrive after its tab was removed, so the node is looked up in the
        // strip's list before its title is read.
        if (node)
            title = strip && strip->IsTabListed(node) ? Utf8(node->strTitle) : "gone";
        notices.push_back({message, node, title});
        if (message != WM_MAINTAB_CLOSING)
            return 0;
        // An accepted close makes the parent responsible for the page. Clearing pPage after the
        // delete keeps the node from pointing at a freed page while the strip finishes the
        // removal.
        if (closeAnswer && node) {
            delete node->pPage;
            node->pPage = nullptr;
        }
        return closeAnswer;
    }
};

class MainTabTest : public ::testing::Test {
protected:
    void SetUp() override { MakeStrip(kThreeTabs); }
    void TearDown() override
    {
        // The strip goes first because it deletes the pages it still lists; what remains are pages
        // a test took off the list or never got onto it.
        strip.reset();
        // Looping over a copy is necessary: each deletion erases the page from Live(), which would
        // invalidate an iterator into the set itself.
        const std::set<Page*> left = Page::Live();
        for (Page* page : left)
            delete page;
        // The host goes after the pages, as their windows are its children. Settle then runs what
        // is still queued, so nothing spills into the next test.
        host.reset();
        Settle();
    }

    void MakeStrip(int width)
    {
        // A test may call this again for another width. The old strip and its listed pages must be
        // gone before the assignment below destroys the host they belong to.
        strip.reset();
        host = std::make_unique<TabHost>();
        strip = std::make_unique<CMainTabCtrl>();
        ASSERT_TRUE(strip->Create(CRect(0, 0, width, kStripHeight), host.get(), kStripId));
        host->strip = strip.get();
    }

    Page* Add(const char16_t* title)
    {
        // Once AddTab returns 1 the strip owns the page and deletes it on destruction, unless the
        // tab is removed first or the host disposes of the page on closing.
        auto* page = new Page(host.get());
        EXPECT_EQ(strip->AddTab(title, u"", page, 0, 0), 1);
        return page;
    }
    void AddAll(std::initializer_list<const char16_t*> titles)
    {
        for (const char16_t* title : titles)
            Add(title);
    }
    // The cast holds because the only pages these tests get listed are of type Page; an unknown
    // title gives null.
    Page* PageOf(const char16_t* title) const { return static_cast<Page*>(strip->FindPage(title)); }

    // Joins the titles without a separator, so tabs A, B and C read as "ABC"; this suits
    // one-letter titles.
    std::string Order() const
    {
        std::string order;
        for (int i = 0; i < strip->GetTabCount(); ++i)
            order += Utf8(strip->GetTabAt(i)->strTitle);
        return order;
    }
    std::string Active() const { return Utf8(strip->GetActiveTitle()); }

    // Paints now: the strip keeps its rectangles from the paint.
    void Paint() { ::RedrawWindow(strip->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

    // A point on the caption of the tab in the visible slot (0 = first right of home).
    static CPoint OnSlot(int slot) { return CPoint(91 + slot * 105 + 40, 12); }
    // A point on the close button of the tab in that slot.
    static CPoint OnClose(int slot) { return CPoint(91 + slot * 105 + 106 - 15 + 4, (kStripHeight - 9) / 2 + 4); }
    // The arrow's picture starts 25 pixels from the right edge, so 14 pixels from it is well
    // inside. At width 420 that is x = 406.
    CPoint OnArrow() const
    {
        CRect client;
        strip->GetClientRect(&client);
        return CPoint(client.right - 14, 12);
    }

    // Goes straight to the window procedure and returns when the strip has handled it, without
    // passing through Qt's input events.
    void Send(UINT msg, CPoint at, WPARAM keys = 0)
    {
        ::SendMessageW(strip->m_hWnd, msg, keys, MAKELPARAM(at.x, at.y));
    }
    void Move(CPoint at) { Send(WM_MOUSEMOVE, at); }
    void Down(CPoint at) { Send(WM_LBUTTONDOWN, at, MK_LBUTTON); }
    void Up(CPoint at) { Send(WM_LBUTTONUP, at); }
    // The move is what makes the strip note the tab under the pointer; without it the button-up
    // finds nothing to activate or close.
    void Click(CPoint at)
    {
        Move(at);
        Down(at);
        Up(at);
    }
    // What a double click brings: the first click, then the double click and its button-up.
    void DoubleClick(CPoint at)
    {
        Click(at);
        Send(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
        Up(at);
    }
    // The double click alone, without the first click that would activate the tab.
    void DoubleClickOnly(CPoint at)
    {
        Move(at);
        Send(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
    }
    void Activate(const char16_t* title)
    {
        // The parent's 8104 is posted, so the queue is run before the notices are cleared;
        // otherwise it would turn up among those of the step under test. The page's own
        // activations count is not reset.
        strip->ActivateTab(title);
        Settle();
        host->notices.clear();
    }

    // Declared before the strip so that, members being destroyed in reverse order, the strip would
    // still go first.
    std::unique_ptr<TabHost> host;
    std::unique_ptr<CMainTabCtrl> strip;
};

// ---- the window

TEST_F(MainTabTest, IsAChildOfItsOwnClassThatTakesDoubleClicks)
{
    char16_t name[64] = {};
    ::GetClassNameW(strip->m_hWnd, name, 64);
    EXPECT_EQ(std::u16string(name), u"QOR.CMainTabCtrl");
    EXPECT_EQ(strip->GetDlgCtrlID(), static_cast<int>(kStripId));
    const DWORD style = strip->GetStyle();
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_FALSE(style & WS_BORDER);
    EXPECT_EQ(strip->GetParent(), host.get());
    EXPECT_TRUE(CMainTabCtrl::RegisterWindowClass()) << "a second registration finds the class there";

    // A double click through the window core's input road arrives as such and closes the tab.
    AddAll({u"A", u"B"});
    // Needed before any mouse input: until the first paint the tab rectangles are empty and no
    // point hits a tab.
    Paint();
    const QPoint at(OnSlot(0).x, OnSlot(0).y);
    QtClick(strip->m_hWnd, at);
    EXPECT_EQ(Active(), "A");
    QtMouse(strip->m_hWnd, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    QtMouse(strip->m_hWnd, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Order(), "B");
    EXPECT_EQ(host->Of(WM_MAINTAB_CLOSING), std::vector<std::string>{"A"});
}

TEST_F(MainTabTest, CapacityFollowsTheWidth)
{
    struct Case {
        int width;
        int capacity;
    };
    // The widths sit on both sides of each step: 199 leaves 105 pixels and no tab, 200 leaves 106
    // and one, 306 leaves 212 and two. Below 94 the difference is negative, and 93 must give 0 as
    // well.
    const Case cases[] = {{0, 0}, {93, 0}, {150, 0}, {199, 0}, {200, 1}, {305, 1}, {306, 2}, {412, 3}, {880, 7}};
    for (const Case& c : cases) {
        strip->MoveWindow(0, 0, c.width, kStripHeight);
        EXPECT_EQ(strip->GetCapacity(), c.capacity) << "width " << c.width;
    }
}

TEST_F(MainTabTest, PaintPlacesHomeTabsAndArrow)
{
    strip->MoveWindow(0, 0, 880, kStripHeight);
    AddAll({u"A", u"B", u"C"});
    Paint();
    // Tabs are 106 wide but placed 105 apart, so neighbours share one pixel column: the first ends
    // at 197, the second starts at 196.
    EXPECT_EQ(CRect(strip->GetTabAt(0)->rcItem), CRect(91, 0, 197, 24));
    EXPECT_EQ(CRect(strip->GetTabAt(1)->rcItem), CRect(196, 0, 302, 24));
    EXPECT_EQ(CRect(strip->GetTabAt(2)->rcItem), CRect(301, 0, 407, 24));

    // Capacity 3 with five tabs: the last three are shown, the first two never drawn.
    MakeStrip(kThreeTabs);
    AddAll({u"A", u"B", u"C", u"D", u"E"});
    Paint();
    EXPECT_TRUE(CRect(strip->GetTabAt(0)->rcItem).IsRectEmpty());
    EXPECT_TRUE(CRect(strip->GetTabAt(1)->rcItem).IsRectEmpty());
    // The first shown tab is at index 5 - 3 = 2 and takes the slot at 91, the next ones 196 and
    // 301.
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(CRect(strip->GetTabAt(i)->rcItem).left, 91 + (i - 2) * 105) << i;
}

// ---- the list

TEST_F(MainTabTest, AddTabRefusesPagesWithoutWindowAndRepeatedTitles)
{
    // Both a null page and a CWnd whose window was never created are refused, and the list stays
    // empty.
    EXPECT_EQ(strip->AddTab(u"空", u"", nullptr, 0, 0), 0);
    CWnd notCreated;
    EXPECT_EQ(strip->AddTab(u"空", u"", &notCreated, 0, 0), 0);
    EXPECT_EQ(strip->GetTabCount(), 0);

    Page* first = Add(u"销售单");
    Add(u"进货单");
    Settle();
    EXPECT_EQ(Active(), "") << "adding activates nothing";
    EXPECT_TRUE(host->notices.empty());

    auto* second = new Page(host.get());
    // A repeated title returns 0 but still has an effect: the tab already listed under it is
    // activated.
    EXPECT_EQ(strip->AddTab(u"销售单", u"", second, 0, 1), 0);
    EXPECT_EQ(strip->GetTabCount(), 2);
    EXPECT_EQ(strip->FindPage(u"销售单"), first) << "the new page is not listed";
    EXPECT_EQ(Active(), "销售单");
    EXPECT_EQ(first->activations, 1);
    Settle();
    EXPECT_EQ(host->Of(WM_MAINTAB_ACTIVATED), std::vector<std::string>{"销售单"});
    // A refused page stays with the caller, who has to delete it.
    delete second;
}

TEST_F(MainTabTest, AddTabKeepsWhatTheCallerGave)
{
    auto* page = new Page(host.get());
    ASSERT_EQ(strip->AddTab(u"应用", u"备注", page, 7, 1), 1);
    const MainTabNode* node = strip->GetTabAt(0);
    EXPECT_EQ(node->strTitle, CString(u"应用"));
    EXPECT_EQ(node->strText, CString(u"备注"));
    EXPECT_EQ(node->pPage, page);
    EXPECT_EQ(node->nAppPage, 1);
    EXPECT_EQ(node->bCloseHover, 0);
    // The rectangle is filled in by painting, which has not happened yet.
    EXPECT_TRUE(CRect(node->rcItem).IsRectEmpty());
}

TEST_F(MainTabTest, TitlesDifferingInCaseAreDifferentTabs)
{
    Page* lower = Add(u"abc");
    Page* upper = Add(u"ABC");
    EXPECT_EQ(strip->GetTabCount(), 2);
    EXPECT_EQ(strip->FindPage(u"abc"), lower);
    EXPECT_EQ(strip->FindPage(u"ABC"), upper);
    // Lookup, activation and removal all compare titles exactly, so a third spelling matches
    // neither tab.
    EXPECT_EQ(strip->FindPage(u"Abc"), nullptr);
    strip->ActivateTab(u"Abc");
    EXPECT_EQ(Active(), "");
    EXPECT_FALSE(strip->RemoveTab(u"abC"));
}

TEST_F(MainTabTest, RemoveTabLeavesThePageAlone)
{
    AddAll({u"A", u"B", u"C"});
    Activate(u"C");
    EXPECT_FALSE(strip->RemoveTab(u"X"));
    EXPECT_EQ(Order(), "ABC");

    // Fetched before the removal, as FindPage no longer knows the page afterwards.
    Page* b = PageOf(u"B");
    ASSERT_TRUE(strip->RemoveTab(u"B"));
    EXPECT_EQ(Order(), "AC");
    EXPECT_EQ(Active(), "C");
    EXPECT_TRUE(::IsWindow(b->m_hWnd));
    EXPECT_EQ(Page::Live().count(b), 1u);
    Settle();
    EXPECT_TRUE(host->notices.empty());

    // The active tab itself: nothing stays active, so nothing refers to the freed node.
    Page* c = PageOf(u"C");
    ASSERT_TRUE(strip->RemoveTab(u"C"));
    EXPECT_EQ(strip->GetActivePage(), nullptr);
    EXPECT_EQ(strip->GetActiveNode(), nullptr);
    // Removal does not hide the page either; whoever takes the tab off the list decides what
    // becomes of it.
    EXPECT_TRUE(c->IsWindowVisible());
    // No longer listed, the two pages are out of reach of the strip's destructor and belong to the
    // test.
    delete b;
    delete c;
}

TEST_F(MainTabTest, DestructionDeletesTheListedPages)
{
    AddAll({u"A", u"B", u"C"});
    Page* kept = PageOf(u"B");
    strip->RemoveTab(u"B");
    strip.reset();
    // A and C were deleted with the strip; B, removed beforehand, is the one survivor.
    EXPECT_EQ(Page::Live(), std::set<Page*>{kept});
}

// ---- activation

TEST_F(MainTabTest, ActivationSwitchesPagesAndTellsParentAndPage)
{
    AddAll({u"A", u"B"});
    Page* a = PageOf(u"A");
    Page* b = PageOf(u"B");
    strip->ActivateTab(u"A");
    EXPECT_EQ(a->activations, 1) << "sent to the page at once";
    EXPECT_TRUE(host->notices.empty()) << "posted to the parent";
    ASSERT_TRUE(WaitFor([&] { return host->notices.size() == 1; }));
    EXPECT_EQ(host->notices[0].msg, WM_MAINTAB_ACTIVATED);
    EXPECT_EQ(host->notices[0].node, strip->GetTabAt(0));
    EXPECT_TRUE(a->IsWindowVisible());

    strip->ActivateTab(u"B");
    EXPECT_FALSE(a->IsWindowVisible());
    EXPECT_TRUE(b->IsWindowVisible());
    EXPECT_EQ(strip->GetActivePage(), b);
    EXPECT_EQ(Active(), "B");

    // The active tab again: its page is hidden and shown again, and both are told.
    strip->ActivateTab(u"B");
    EXPECT_TRUE(b->IsWindowVisible());
    EXPECT_EQ(b->activations, 2);
    Settle();
    EXPECT_EQ(host->Of(WM_MAINTAB_ACTIVATED), (std::vector<std::string>{"A", "B", "B"}));

    // An unknown title and positions just outside the two tabs, 2 and -1, are ignored and leave B
    // active.
    strip->ActivateTab(u"nothing");
    strip->ActivateTabAt(2);
    strip->ActivateTabAt(-1);
    EXPECT_EQ(Active(), "B");

    strip->ActivateTabAt(0);
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(a->activations, 2);
    EXPECT_FALSE(b->IsWindowVisible());
}

// One way of activating, run on tabs A to E of which C, D and E are visible, with the order and
// active title expected afterwards.
struct OrderCase {
    const char* name;
    std::function<void(CMainTabCtrl&)> act;
    const char* order;
    const char* active;
};

// Found by googletest through the parameter's type, so a failure names the case instead of dumping
// its bytes.
void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class OverflowOrder : public MainTabTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OverflowOrder, HiddenTabsComeBackLast)
{
    // Nothing is activated here, so a case that has no effect ends with an empty active title.
    AddAll({u"A", u"B", u"C", u"D", u"E"});
    ASSERT_EQ(strip->GetCapacity(), 3);
    GetParam().act(*strip);
    EXPECT_EQ(Order(), GetParam().order);
    EXPECT_EQ(Active(), GetParam().active);
}

// Menu commands are 2000 plus the list position. Choosing hidden A by menu, or hidden B by title,
// moves that tab to the end, where it is visible. Visible D stays put, and activation by position
// moves nothing even for hidden A. Command 2009 is past the fifth tab and does nothing.
INSTANTIATE_TEST_SUITE_P(
    CapacityThree, OverflowOrder,
    ::testing::Values(
        OrderCase{"MenuChoiceA", [](CMainTabCtrl& s) { s.SendMessage(WM_COMMAND, 2000, 0); }, "BCDEA", "A"},
        OrderCase{"TitleB", [](CMainTabCtrl& s) { s.ActivateTab(u"B"); }, "ACDEB", "B"},
        OrderCase{"TitleD", [](CMainTabCtrl& s) { s.ActivateTab(u"D"); }, "ABCDE", "D"},
        OrderCase{"PositionA", [](CMainTabCtrl& s) { s.ActivateTabAt(0); }, "ABCDE", "A"},
        OrderCase{"MenuVisibleTab", [](CMainTabCtrl& s) { s.SendMessage(WM_COMMAND, 2003, 0); }, "ABCDE", "D"},
        OrderCase{"MenuOutside", [](CMainTabCtrl& s) { s.SendMessage(WM_COMMAND, 2009, 0); }, "ABCDE", ""}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(MainTabTest, MenuChoiceTellsOnlyTheParent)
{
    AddAll({u"A", u"B", u"C", u"D", u"E"});
    Activate(u"D");
    Page* a = PageOf(u"A");
    Page* d = PageOf(u"D");
    strip->SendMessage(WM_COMMAND, 2000, 0);
    // Unlike ActivateTab, the menu route sends the page no 8104, though the pages are still
    // swapped.
    EXPECT_EQ(a->activations, 0);
    EXPECT_TRUE(a->IsWindowVisible());
    EXPECT_FALSE(d->IsWindowVisible());
    Settle();
    EXPECT_EQ(host->Of(WM_MAINTAB_ACTIVATED), std::vector<std::string>{"A"});
}

TEST_F(MainTabTest, ArrowOffersTheHiddenTabsInAMenu)
{
    AddAll({u"A", u"B", u"C", u"D", u"E"});
    Activate(u"D");
    Paint();
    // Filled in while the menu is open and checked after it has closed.
    struct Seen {
        std::vector<std::string> items;
        std::vector<UINT> ids;
        RECT window{};
    } seen;
    // The program gives the skinner its pictures at start.
    CSkinImageMgr* images = CSkinImageMgr::GetInstance();
    CPopupMenuSkinner::Instance()->SetBitmaps(images->GetItemHandle(u"\\skin2\\mainMenu\\menu_item_background.bmp"),
                                              images->GetItemHandle(u"\\skin2\\mainMenu\\menu_item_hot.bmp"),
                                              images->GetItemHandle(u"\\skin2\\mainMenu\\menu_sep.bmp"),
                                              images->GetItemHandle(u"\\skin2\\mainMenu\\menu_item_pup.bmp"));
    // Runs inside the menu's loop: reads the menu, then chooses A with the mouse.
    platform::PostToGuiThread([&] {
        // #32768 is the system's window class for popup menus. An ASSERT that fails in here only
        // leaves the lambda, with the menu still open; the timer below then ends it.
        HWND menuWindow = FindWindowW(u"#32768", nullptr);
        ASSERT_NE(menuWindow, nullptr);
        auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            seen.items.push_back(MenuItemText(menu, i));
            seen.ids.push_back(GetMenuItemID(menu, i));
        }
        GetWindowRect(menuWindow, &seen.window);
        RECT item{};
        // The item's rectangle comes in screen coordinates, so its centre is converted to the menu
        // window's own before clicking.
        ASSERT_TRUE(GetMenuItemRect(strip->m_hWnd, menu, 0, &item));
        POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ScreenToClient(menuWindow, &centre);
        QtClick(menuWindow, QPoint(centre.x, centre.y));
    });
    // Ends the menu after five seconds if the posted choice did not, so that the test fails rather
    // than hangs.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { EndMenu(); });
    guard.start(5000);
    // Returns only when the menu has closed; the posted function has to be queued before this.
    Click(OnArrow());
    guard.stop();

    EXPECT_EQ(seen.items, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(seen.ids, (std::vector<UINT>{2000, 2001}));
    // The arrow's top left corner is (395, 0), as (24 - 23) / 2 rounds down to 0. The menu opens
    // 10 pixels right of and below it.
    CPoint arrow(kThreeTabs - 25, (kStripHeight - 23) / 2);
    strip->ClientToScreen(&arrow);
    EXPECT_EQ(seen.window.left, arrow.x + 10);
    EXPECT_EQ(seen.window.top, arrow.y + 10);
    // Polled, so the check does not depend on the choice having been carried out by the time the
    // click returns.
    ASSERT_TRUE(WaitFor([&] { return Order() == "BCDEA"; })) << Order();
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(PageOf(u"A")->activations, 0);
}

TEST_F(MainTabTest, NarrowStripHidesEveryTab)
{
    // (150 - 94) / 106 gives 0, so all three tabs count as hidden.
    MakeStrip(150);
    AddAll({u"A", u"B", u"C"});
    EXPECT_EQ(strip->GetCapacity(), 0);
    Paint();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(CRect(strip->GetTabAt(i)->rcItem).IsRectEmpty());
    strip->ActivateTab(u"A");
    EXPECT_EQ(Order(), "BCA") << "every tab is hidden, so each activation moves it";
}

// ---- the mouse

TEST_F(MainTabTest, ClickActivatesAndReleaseElsewhereDoesNothing)
{
    AddAll({u"A", u"B", u"C"});
    Paint();
    // Pressed on A, released over B without a move in between.
    Move(OnSlot(0));
    // The strip still has A as the hovered tab when the button comes up over B, and neither of
    // them may be activated.
    Down(OnSlot(0));
    Up(OnSlot(1));
    Settle();
    EXPECT_EQ(Active(), "");
    EXPECT_TRUE(host->notices.empty());

    Click(OnSlot(1));
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ(PageOf(u"B")->activations, 1);

    // The close spot of a tab that is not active activates it.
    Click(OnClose(2));
    EXPECT_EQ(Active(), "C");
    EXPECT_EQ(Order(), "ABC");
    EXPECT_TRUE(host->Of(WM_MAINTAB_CLOSING).empty());

    // After the pointer left, a button-up without a move finds no hovered tab.
    ::SendMessageW(strip->m_hWnd, WM_MOUSELEAVE, 0, 0);
    // WM_MOUSELEAVE clears the hovered tab and a press does not set it again, so C stays active.
    Down(OnSlot(0));
    Up(OnSlot(0));
    EXPECT_EQ(Active(), "C");
}

TEST_F(MainTabTest, WhereTheArrowWasTheLastTabTakesClicks)
{
    AddAll({u"A", u"B", u"C", u"D", u"E"});
    Paint();
    const CPoint arrowAndLastTab(400, 12);  // the arrow (395..417) lies over the third slot (301..407)
    ASSERT_TRUE(CRect(strip->GetTabAt(4)->rcItem).PtInRect(arrowAndLastTab));
    strip->RemoveTab(u"A");
    strip->RemoveTab(u"B");
    // Three tabs now fit, so the arrow is gone. This paint moves E's rectangle from its old list
    // position to the new one, again in the third slot.
    Paint();
    Click(arrowAndLastTab);
    EXPECT_EQ(Active(), "E");
}

struct CloseCase {
    const char* name;
    int tabs;        // A, B, C ... in this order
    const char16_t* active;
    int slot;        // the tab closed
    bool byDouble;   // the double click alone instead of the close button
    const char* order;
    const char* nowActive;
    // "-" stands for an 8104 with a null node, which comes before the one for the neighbour.
    std::vector<std::string> activated;  // 8104 to the parent, in order
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class Closing : public MainTabTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, ActivatesTheNeighbour)
{
    const CloseCase& c = GetParam();
    const char16_t* titles[] = {u"A", u"B", u"C"};
    for (int i = 0; i < c.tabs; ++i)
        Add(titles[i]);
    Activate(c.active);
    Paint();
    // Read before closing, because the node does not outlive its tab.
    const std::string closed = Utf8(strip->GetTabAt(c.slot)->strTitle);
    if (c.byDouble)
        DoubleClickOnly(OnSlot(c.slot));
    else
        Click(OnClose(c.slot));
    // Checked without Settle since 8105 is sent and answered on the spot; the 8104s below are
    // posted and need the queue run first.
    EXPECT_EQ(host->Of(WM_MAINTAB_CLOSING), std::vector<std::string>{closed});
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(Active(), c.nowActive);
    Settle();
    EXPECT_EQ(host->Of(WM_MAINTAB_ACTIVATED), c.activated);
    // One page at most is shown: that of the active tab.
    for (Page* page : Page::Live())
        EXPECT_EQ(page->IsWindowVisible() != FALSE, page == strip->GetActivePage());
}

// The tab that moves into the closed one's place becomes active: closing B in ABC gives C. Closing
// the last tab gives the one to its left. Closing C by double click while A is active also gives
// B, not A. With no tab left only the null notice is sent.
INSTANTIATE_TEST_SUITE_P(
    Tabs, Closing,
    ::testing::Values(CloseCase{"MiddleTab", 3, u"B", 1, false, "AC", "C", {"-", "C"}},
                      CloseCase{"LastTab", 3, u"C", 2, false, "AB", "B", {"-", "B"}},
                      CloseCase{"OnlyTab", 1, u"A", 0, false, "", "", {"-"}},
                      CloseCase{"DoubleClickOnActive", 3, u"A", 0, true, "BC", "B", {"-", "B"}},
                      // The active page must not stay shown under the neighbour.
                      CloseCase{"DoubleClickOnAnother", 3, u"A", 2, true, "AB", "B", {"-", "B"}}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(MainTabTest, ParentAnsweringZeroKeepsTheTab)
{
    AddAll({u"A", u"B", u"C"});
    Activate(u"B");
    Paint();
    host->closeAnswer = 0;
    Page* b = PageOf(u"B");
    Click(OnClose(1));
    // One request comes from the close button and one from the double click; the first click
    // inside DoubleClick lands on the caption of the active tab and asks for nothing.
    DoubleClick(OnSlot(1));
    EXPECT_EQ(host->Of(WM_MAINTAB_CLOSING), (std::vector<std::string>{"B", "B"}));
    EXPECT_EQ(Order(), "ABC");
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ(strip->FindPage(u"B"), b);
    EXPECT_TRUE(b->IsWindowVisible());
    Settle();
    // A refused close sends not even the null notice, and clicking the tab that is already active
    // sends no 8104.
    EXPECT_TRUE(host->Of(WM_MAINTAB_ACTIVATED).empty());
}

TEST_F(MainTabTest, HomeTabSends8106WithTheActiveTab)
{
    AddAll({u"A", u"B"});
    Activate(u"B");
    Paint();
    MainTabNode* b = strip->GetTabAt(1);
    Click(kOnHome);
    // Read without Settle: 8106 reaches the parent before the click returns.
    ASSERT_EQ(host->notices.size(), 1u);
    EXPECT_EQ(host->notices[0].msg, WM_MAINTAB_HOME);
    EXPECT_EQ(host->notices[0].node, b);
    // Going home clears the active tab but keeps the list, so the node recorded in the notice is
    // still valid.
    EXPECT_EQ(Active(), "");
    EXPECT_EQ(strip->GetActivePage(), nullptr);
    EXPECT_EQ(Order(), "AB");

    // Home again, selected already: none. Each button-up and the double click count as a click.
    DoubleClick(kOnHome);
    // "B" is from the single click above. The three others are the first button-up, the double
    // click and the second button-up, each with a null node as no tab is active any more.
    EXPECT_EQ(host->Of(WM_MAINTAB_HOME), (std::vector<std::string>{"B", "-", "-", "-"}));
}

// ---- the picture

TEST_F(MainTabTest, PictureOfFiveTabsWithOverflow)
{
    // (520 - 94) / 106 gives 4, so of five tabs the first is hidden and the arrow is drawn. The
    // active tab is the fourth, already visible, and keeps its place.
    MakeStrip(520);
    AddAll({u"销售开单", u"应用中心", u"进货开单", u"店铺体检", u"库存查询与盘点管理"});
    Activate(u"店铺体检");
    Paint();
    // Hovers the third tab, in the second visible slot, so the picture has an active and a hovered
    // tab side by side; the second paint brings the hover in.
    Move(OnSlot(1));
    Paint();
    QWidget* widget = platform::ui::WidgetOfWindow(strip->m_hWnd);
    ASSERT_NE(widget, nullptr);
    const QImage picture = widget->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(520, kStripHeight));
    // The picture is written only if the variable names a folder; otherwise its size is all that
    // is checked.
    const QByteArray folder = qgetenv("OXA_SHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(QString::fromUtf8(folder));
        EXPECT_TRUE(picture.save(QString::fromUtf8(folder) + "/maintab.png", "PNG"));
    }
}

} // namespace
