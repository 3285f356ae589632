// The home page: the tiles and report lines the operator's rights give, the
// chart's and the panel's geometry, the "更多" link and its menu, clicks through
// the window core's own input road, hover and leave, the stock-warning count,
// Enter and Esc, and a picture of the main window with its home page.
#include "ClientHarness.h"
#include "ShellTestSupport.h"

#include "framework/PopupMenuSkinner.h"
#include "shell/HomeOpen.h"
#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

// The window core's widget of a window: real input and the panels' pictures.
#include "GuiWait.h"
#include "HostAccess.h"
#include "WindowShots.h"

#include <platform/GuiThread.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Drives the home page's three child windows (base-data row, tile chart, report centre) and checks
// what they draw and which titles they open. The fixture builds a panel on a small host dialog,
// with a main window object supplying rights and the stock-warning count, and a hook records each
// opened title instead of opening it. Input is made as toolkit events and sent to the widget
// behind a window handle. Tests that use an entry's rectangle paint first and read it afterwards.
// The last test runs the whole main window, signed in to a real service, and works inside its
// modal loop.
struct Opened {
    std::string title;
    int param;
    bool operator==(const Opened&) const = default;
};

// The test framework finds this by argument type and prints a readable title and number when a
// comparison fails; it has to stay in the type's own namespace.
void PrintTo(const Opened& opened, std::ostream* os)
{
    *os << "{" << opened.title << ", " << opened.param << "}";
}

// sendEvent delivers at once, so the window's handlers have run when this returns. `at` is in the
// window's own coordinates. `button` is the one that changed and `held` the state after the event,
// which is why a release passes no held button.
void Mouse(HWND hwnd, QEvent::Type type, CPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    ASSERT_NE(widget, nullptr);
    const QPoint point(at.x, at.y);
    QMouseEvent e(type, point, widget->mapToGlobal(point), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &e);
}

void MoveTo(CWnd& wnd, CPoint at)
{
    Mouse(wnd.m_hWnd, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void Press(CWnd& wnd, CPoint at)
{
    Mouse(wnd.m_hWnd, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void Release(CWnd& wnd, CPoint at)
{
    Mouse(wnd.m_hWnd, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void Click(CWnd& wnd, CPoint at)
{
    // The move comes first, as with a real mouse, so that the hover is already on the entry when
    // the press arrives.
    MoveTo(wnd, at);
    Press(wnd, at);
    Release(wnd, at);
}

void Key(HWND hwnd, Qt::Key key)
{
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    ASSERT_NE(widget, nullptr);
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &up);
}

// A window's picture as it now paints.
QImage Picture(CWnd& wnd)
{
    // Invalidates the window with its children and paints before returning, so the picture shows
    // the present state and not an earlier paint.
    wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return GrabWindow(wnd.m_hWnd);
}

// Pixels of the area that are plainly red (antialiased text keeps few of the exact colour).
int CountRed(const QImage& image, const CRect& area)
{
    int count = 0;
    // The area is cut off at the picture's right and bottom edges; its left and top must not be
    // negative.
    for (int y = area.top; y < area.bottom && y < image.height(); ++y) {
        for (int x = area.left; x < area.right && x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // White fails on green and blue. A half-blended edge such as (255, 100, 100) counts, a
            // paler one such as (255, 128, 128) does not.
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                ++count;
        }
    }
    return count;
}

CPoint Centre(const CRect& rect)
{
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// `from` skips the lines before it, which lets the menu test ask for the undrawn ones. A start at
// or past the end gives an empty list.
std::vector<std::string> Texts(const std::vector<std::unique_ptr<ReportEntry>>& lines, int from = 0)
{
    std::vector<std::string> texts;
    for (std::size_t i = static_cast<std::size_t>(from); i < lines.size(); ++i)
        texts.push_back(Utf8(lines[i]->text));
    return texts;
}

// The dialog the panel lives in; counts the ends its dialog keys would ask for.
class HostDlg : public CDialog {
  public:
    HostDlg()
    {
        platform::DialogTemplate dialog;
        // The host has to be visible itself, because a child window counts as visible only while
        // its parents are.
        dialog.style = WS_POPUP | WS_VISIBLE;
        dialog.cx = 600;
        dialog.cy = 320;
        CreateIndirect(dialog, nullptr);
    }
    int ends = 0;

  protected:
    // The base class is not called, so the host stays open and an unwanted Enter or Esc shows up
    // as a count.
    void OnOK() override { ++ends; }
    void OnCancel() override { ++ends; }
};

// A signed-out main window object stands for the operator: its rights and the
// stock-warning count are set by the test. Titles the panels open are recorded.
class HomePanels : public ::testing::Test {
  protected:
    HomePanels() : harness(std::make_unique<ClientHarness>(ClientHarness::Options{false, false, {}}))
    {
        // The hook holds this fixture's address, so it must be taken out before the fixture is
        // gone.
        SetHomeOpenHook([this](const CString& title, int param) { opened.push_back({Utf8(title), param}); });
    }
    ~HomePanels() override
    {
        // The panel goes before the host that its window is a child of, and the hook goes last,
        // while the list it writes to still exists.
        panel.reset();
        host.reset();
        SetHomeOpenHook(nullptr);
    }

    CMVMainDlg& Main() { return harness->Main(); }

    void Rights(std::vector<const char16_t*> codes)
    {
        // Clears the administrator flag as well, so a test that wants an administrator sets the
        // flag after this call.
        Main().m_bIsAdmin = 0;
        Main().m_arrRights.RemoveAll();
        for (const char16_t* code : codes)
            Main().m_arrRights.Add(code);
    }

    // The panel at the size of the main window's page area at 880 x 660.
    CMainPanel& MakePanel(int width = 876, int height = 496)
    {
        // Each call replaces the host and the panel; a reference from an earlier call is no longer
        // valid.
        host = std::make_unique<HostDlg>();
        panel = std::make_unique<CMainPanel>();
        EXPECT_TRUE(panel->Create(host.get()));
        panel->MoveWindow(0, 0, width, height);
        Settle();
        return *panel;
    }

    std::unique_ptr<ClientHarness> harness;
    std::vector<Opened> opened;
    std::unique_ptr<HostDlg> host;
    std::unique_ptr<CMainPanel> panel;
};

// Leaves out 1300, the right that the suppliers' tile needs.
const std::vector<const char16_t*> kAllButSuppliers = {u"1000", u"1100", u"1800", u"1200", u"1700", u"2800", u"2801"};

TEST_F(HomePanels, TilesFollowTheRightsAndAreNumberedWithoutGaps)
{
    struct Case {
        const char* name;
        std::vector<const char16_t*> rights;
        int admin;
        std::vector<std::string> titles;
        std::vector<std::string> icons;
    };
    // The third row names its rights in reverse and still expects the tiles in their fixed order.
    // The administrator has no codes at all and gets all seven tiles.
    const std::vector<Case> cases = {
        {"without 1300",
         kAllButSuppliers,
         0,
         {"货品库存", "客户欠款", "结算账户", "客户报价", "打印模板设置", "数据备份恢复"},
         {"F1060_B.png", "F1070_B.png", "F1090_B.png", "F1050_B.png", "F3050_B.png", "DataBackup.png"}},
        {"administrator",
         {},
         1,
         {"货品库存", "客户欠款", "供应商欠款", "结算账户", "客户报价", "打印模板设置", "数据备份恢复"},
         {"F1060_B.png", "F1070_B.png", "F1080_B.png", "F1090_B.png", "F1050_B.png", "F3050_B.png", "DataBackup.png"}},
        {"only the last two",
         {u"2800", u"1700"},
         0,
         {"打印模板设置", "数据备份恢复"},
         {"F3050_B.png", "DataBackup.png"}},
        {"no rights", {}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rights(c.rights);
        Main().m_bIsAdmin = c.admin;
        CMainPanel& home = MakePanel();
        std::vector<int> keys;
        std::vector<std::string> titles;
        std::vector<std::string> icons;
        // Keys count the tiles shown, not the tiles possible: "结算账户" has key 3 for the
        // administrator, but key 2 when the suppliers' tile is missing.
        for (const auto& [key, item] : home.BaseData().Items()) {
            keys.push_back(key);
            titles.push_back(Utf8(item->text));
            icons.push_back(Utf8(item->icon));
        }
        std::vector<int> expectedKeys;
        for (int i = 0; i < static_cast<int>(c.titles.size()); ++i)
            expectedKeys.push_back(i);
        EXPECT_EQ(keys, expectedKeys);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(icons, c.icons);
        // The chart of the daily bills does not depend on rights.
        EXPECT_EQ(home.HomeList().Items().size(), 6u);
    }
}

TEST_F(HomePanels, ReportCentreListsTheCashierReportOnlyWithRight2801)
{
    const std::vector<std::string> seventeen = {
        "库存统计报告", "库存预警报告", "应收欠款报告", "应收对账单",   "应付欠款报告",  "应付对账单",
        "资金统计报告", "利润统计报告", "销售统计报告", "进货统计报告", "销售订单查询",  "销售单查询",
        "进货单查询",   "收款单查询",   "付款单查询",   "经营业绩报告", "营业员销售统计"};
    std::vector<std::string> eighteen = seventeen;
    eighteen.push_back("收银统计报告");

    // Three other rights give the same seventeen lines that 2801 alone gives before its extra one,
    // so the rest of the list does not depend on rights.
    Rights({u"1000", u"1100", u"1300"});
    EXPECT_EQ(Texts(MakePanel().Reports().Reports()), seventeen);
    Rights({u"2801"});
    EXPECT_EQ(Texts(MakePanel().Reports().Reports()), eighteen);
    Rights({});
    Main().m_bIsAdmin = 1;
    EXPECT_EQ(Texts(MakePanel().Reports().Reports()), eighteen);
}

TEST_F(HomePanels, PanelAndChartKeepTheirGeometry)
{
    Main().m_bIsAdmin = 1;
    CMainPanel& home = MakePanel(876, 496);
    // Window rectangles come in screen coordinates; turned into the panel's own, they do not
    // depend on where the host was placed.
    const auto rectOf = [&](CWnd& child) {
        CRect rect;
        child.GetWindowRect(&rect);
        home.ScreenToClient(&rect);
        return rect;
    };
    // The row takes 105 pixels at the bottom over the full width, 496 - 105 = 391. The report
    // centre takes 170 at the right, 876 - 170 = 706, and the chart gets what is left.
    EXPECT_EQ(rectOf(home.BaseData()), CRect(0, 391, 876, 496));
    EXPECT_EQ(rectOf(home.HomeList()), CRect(0, 0, 706, 391));
    EXPECT_EQ(rectOf(home.Reports()), CRect(706, 0, 876, 391));
    for (int id :
         {CMainPanel::IDC_BUTTON_1, CMainPanel::IDC_BUTTON_2, CMainPanel::IDC_BUTTON_3, CMainPanel::IDC_BUTTON_4}) {
        // The four buttons exist but stay hidden. The fatal check keeps the next line from using a
        // null window.
        ASSERT_NE(home.GetDlgItem(id), nullptr);
        EXPECT_FALSE(home.GetDlgItem(id)->IsWindowVisible()) << id;
    }

    Picture(home);
    // x0 = (706 - 3 * 90 - 2 * 80) / 2 + 88, y0 = (391 - 3 * 90 + 2 * 10) / 2.
    const int x0 = 226;
    // In numbers: x0 is 276 / 2 + 88 = 226, and y0 is 141 / 2, cut to 70.
    const int y0 = 70;
    // Listed in key order, 0 to 5. A column step is 90 + 80 = 170 and a row step 90 - 10 = 80, so
    // the third tile sits halfway between the upper and the lower row. The sixth lies one column
    // left of the first, at 226 - 170 = 56.
    const std::vector<std::pair<std::string, CPoint>> tiles = {
        {"销售单", {x0, y0}},       {"收款单", {x0 + 170, y0}},       {"资金流水", {x0 + 340, y0 + 80}},
        {"进货单", {x0, y0 + 160}}, {"付款单", {x0 + 170, y0 + 160}}, {"销售订单", {x0 - 170, y0}},
    };
    int key = 0;
    for (const auto& [title, at] : tiles) {
        SCOPED_TRACE(title);
        const HomeListItem& item = *home.HomeList().Items().at(key++);
        EXPECT_EQ(Utf8(item.text), title);
        EXPECT_EQ(item.rect, CRect(at.x, at.y, at.x + 90, at.y + 90));
        EXPECT_NE(item.icon, nullptr);
    }
    EXPECT_EQ(home.HomeList().HorizontalGap(), 80);
    EXPECT_EQ(home.HomeList().VerticalGap(), -10);

    // Base-data entries: icon squares from (26, 31), 83 apart, widened by 16, 10 above and 22 below.
    int left = 26;
    for (const auto& entry : home.BaseData().Items()) {
        // The first entry is (10, 21, 90, 101). The second starts at 93, so neighbours stay 3
        // pixels apart and a point cannot hit two of them.
        EXPECT_EQ(entry.second->rect, CRect(left - 16, 21, left + 48 + 16, 31 + 48 + 22)) << Utf8(entry.second->text);
        left += 83;
    }
}

TEST_F(HomePanels, MoreLinkShowsOnlyWhenTwoOrMoreLinesDoNotFit)
{
    Main().m_bIsAdmin = 1; // 18 lines
    struct Case {
        int height;
        int drawn;
        bool more;
    };
    // A line ends the drawing once the next one would start at or below the height - 40.
    const std::vector<Case> cases = {{1000, 18, false}, {391, 18, false}, {390, 16, true}, {200, 7, true}};
    CMainPanel& home = MakePanel();
    CHomeReportWnd& reports = home.Reports();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        reports.MoveWindow(0, 0, 170, c.height);
        Picture(reports);
        // Line i starts at 30 + 20 * i. At height 390 the limit is 350, where the 17th line would
        // start: 16 are drawn and two remain, so the link appears. At 391 the 17th still fits, and
        // the single line left over is drawn instead of a link. At 200 the eighth would start at
        // 170, past 160, so seven are drawn.
        EXPECT_EQ(reports.DrawnCount(), c.drawn);
        EXPECT_EQ(reports.IsMoreShown(), c.more ? TRUE : FALSE);
        for (int i = 0; i < 18; ++i) {
            const CRect& rect = reports.Reports()[static_cast<std::size_t>(i)]->rect;
            // An undrawn line must have an empty rectangle, or the mouse could still hit it at an
            // old place after the window has shrunk.
            EXPECT_EQ(rect.IsRectEmpty(), i >= c.drawn ? TRUE : FALSE) << i;
            if (i < c.drawn) {
                EXPECT_EQ(rect.top, 30 + 20 * i);
            }
        }
        if (c.more) {
            // The link is measured from the bottom edge: at height 200 it is (135, 174, 165, 190).
            EXPECT_EQ(reports.MoreRect(), CRect(135, c.height - 26, 165, c.height - 10));
        }
    }
}

TEST_F(HomePanels, FewLinesInATallWindowAreAllDrawnWithoutTheLink)
{
    host = std::make_unique<HostDlg>();
    // The limit here is 460 - 40 = 420. Even after 17 lines the next would start at 370, so the
    // drawing ends because the lines run out and not because of the height.
    for (int lines : {1, 2, 17}) {
        SCOPED_TRACE(lines);
        CHomeReportWnd reports;
        ASSERT_TRUE(reports.Create(u"报表中心", CRect(0, 0, 170, 460), host.get(), 19025));
        for (int i = 0; i < lines; ++i) {
            CString text;
            text.Format(u"报告%d", i);
            reports.AddReport(text);
        }
        Picture(reports);
        EXPECT_EQ(reports.DrawnCount(), lines);
        EXPECT_FALSE(reports.IsMoreShown());
    }
}

// Runs inside the menu's loop: reads the menu's texts and ids, then chooses item `pick`.
struct MenuVisit {
    std::vector<std::string> items;
    std::vector<UINT> ids;
    // In screen coordinates, taken while the menu is still open.
    RECT window{};
};

std::string MenuItemText(HMENU menu, int position)
{
    char16_t text[200] = {};
    // An item that the skinner draws itself gives no string here; its text is then read from the
    // record attached to the item. An item with neither gives an empty text.
    if (GetMenuStringW(menu, static_cast<UINT>(position), text, 200, MF_BYPOSITION) > 0)
        return platform::WideToUtf8(text);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    const auto* record = reinterpret_cast<const MenuItemRecord*>(info.dwItemData);
    return record ? platform::WideToUtf8(record->text) : std::string();
}

// Call this before the click that opens the menu: the click does not return while the menu is
// open, and the posted work runs inside the menu's own loop. `seen` is held by reference and must
// outlive that loop. `pick` counts from 0.
void VisitMenu(HWND owner, MenuVisit& seen, int pick)
{
    platform::PostToGuiThread([owner, &seen, pick] {
        // "#32768" is the system's class name for menu windows.
        HWND menuWindow = FindWindowW(u"#32768", nullptr);
        ASSERT_NE(menuWindow, nullptr);
        auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            seen.items.push_back(MenuItemText(menu, i));
            seen.ids.push_back(GetMenuItemID(menu, i));
        }
        // Read before the choice, since choosing an item closes the menu.
        GetWindowRect(menuWindow, &seen.window);
        RECT item{};
        ASSERT_TRUE(GetMenuItemRect(owner, menu, pick, &item));
        POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        // The item's rectangle is in screen coordinates, while Mouse expects the menu window's
        // own.
        ScreenToClient(menuWindow, &centre);
        Mouse(menuWindow, QEvent::MouseMove, CPoint(centre.x, centre.y), Qt::NoButton, Qt::NoButton);
        Mouse(menuWindow, QEvent::MouseButtonPress, CPoint(centre.x, centre.y), Qt::LeftButton, Qt::LeftButton);
        Mouse(menuWindow, QEvent::MouseButtonRelease, CPoint(centre.x, centre.y), Qt::LeftButton, Qt::NoButton);
    });
}

TEST_F(HomePanels, MoreMenuListsExactlyTheUndrawnLinesAndPostsTheChosenOne)
{
    Main().m_bIsAdmin = 1;
    CMainPanel& home = MakePanel();
    CHomeReportWnd& reports = home.Reports();
    // At the panel's left, so that the menu opens where asked, clear of the screen's edge.
    reports.MoveWindow(0, 0, 170, 200);
    Picture(reports);
    ASSERT_TRUE(reports.IsMoreShown());
    const int drawn = reports.DrawnCount();
    ASSERT_EQ(drawn, 7);

    CSkinImageMgr* images = CSkinImageMgr::GetInstance();
    CPopupMenuSkinner::Instance()->SetBitmaps(images->GetItemHandle(u"\\skin2\\mainMenu\\menu_item_background.bmp"),
                                              images->GetItemHandle(u"\\skin2\\mainMenu\\menu_item_hot.bmp"),
                                              images->GetItemHandle(u"\\skin2\\mainMenu\\menu_sep.bmp"),
                                              images->GetItemHandle(u"\\skin2\\mainMenu\\menu_item_pup.bmp"));
    MenuVisit seen;
    VisitMenu(reports.m_hWnd, seen, 2);
    // If the visit fails before it chooses an item, the menu would stay open and hold the test for
    // ever; after five seconds this timer closes it.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { EndMenu(); });
    guard.start(5000);
    const CPoint link = Centre(reports.MoreRect());
    MoveTo(reports, link);
    EXPECT_TRUE(reports.IsMoreHovered());
    Press(reports, link);
    Release(reports, link);
    guard.stop();

    // The click has returned, so the menu has been opened, read and closed by now. It must hold
    // the 18 - 7 = 11 lines that were not drawn.
    EXPECT_EQ(seen.items, Texts(reports.Reports(), drawn));
    std::vector<UINT> ids;
    // Ids count from 1000 for the first undrawn line, here up to 1010, and not from the line's
    // place in the whole list.
    for (UINT id = 1000; id < 1000 + static_cast<UINT>(seen.items.size()); ++id)
        ids.push_back(id);
    EXPECT_EQ(seen.ids, ids);
    // The menu's upper left corner belongs at the link's lower left one.
    CPoint corner(reports.MoreRect().left, reports.MoreRect().bottom);
    reports.ClientToScreen(&corner);
    EXPECT_EQ(seen.window.left, corner.x);
    EXPECT_EQ(seen.window.top, corner.y);
    // The choice is posted on: the third undrawn line, opened as a report.
    ASSERT_TRUE(WaitFor([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, (std::vector<Opened>{{Utf8(reports.Reports()[9]->text), 1}}));
    EXPECT_EQ(opened.front().title, "进货统计报告");

    // A command past the lines does nothing.
    opened.clear();
    reports.SendMessage(WM_COMMAND, 1000 + 50, 0);
    Settle();
    EXPECT_TRUE(opened.empty());
}

TEST_F(HomePanels, ClicksOpenTheirTitlesAndAClickAcrossTwoEntriesDoesNothing)
{
    Main().m_bIsAdmin = 1;
    CMainPanel& home = MakePanel();
    Picture(home);
    CHomeListWnd& list = home.HomeList();
    CBaseDataWnd& base = home.BaseData();
    CHomeReportWnd& reports = home.Reports();
    const CRect sales = list.Items().at(0)->rect;
    const CRect receipt = list.Items().at(1)->rect;

    // A tile is posted to the panel, which opens it as a list item.
    Click(list, Centre(sales));
    EXPECT_TRUE(opened.empty()) << "posted, not sent";
    Settle();
    EXPECT_EQ(opened, (std::vector<Opened>{{"销售单", 1}}));

    // A report line is sent: opened before the click returns.
    opened.clear();
    Click(reports, Centre(reports.Reports()[1]->rect));
    EXPECT_EQ(opened, (std::vector<Opened>{{"库存预警报告", 1}}));

    // A base-data entry goes straight to the dispatcher with 0.
    opened.clear();
    Click(base, Centre(base.Items().at(5)->rect));
    Settle();
    EXPECT_EQ(opened, (std::vector<Opened>{{"打印模板设置", 0}}));

    // Pressed on one entry, released on another: nothing.
    opened.clear();
    // A click counts when press and release fall on the same entry. The move between them changes
    // the hover, as a real mouse would.
    MoveTo(list, Centre(sales));
    Press(list, Centre(sales));
    MoveTo(list, Centre(receipt));
    Release(list, Centre(receipt));
    const CRect first = base.Items().at(0)->rect;
    const CRect second = base.Items().at(1)->rect;
    MoveTo(base, Centre(first));
    Press(base, Centre(first));
    MoveTo(base, Centre(second));
    Release(base, Centre(second));
    // Released beside every line of the report: nothing either.
    MoveTo(reports, CPoint(160, 5));
    // The first line starts at 30, so a point at height 5 is on none of them.
    Press(reports, CPoint(160, 5));
    Release(reports, CPoint(160, 5));
    // A tile's click is posted, so without this wait the list would be empty even if one had been
    // sent by mistake.
    Settle();
    EXPECT_TRUE(opened.empty());

    // The messages without a text are ignored.
    EXPECT_EQ(home.SendMessage(WM_HOME_TILE_CLICKED, 0, 0), 0);
    EXPECT_EQ(home.SendMessage(WM_HOME_REPORT_CHOSEN, 0, 0), 0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(HomePanels, HoverDrawsTheBackgroundAndLeaveClearsIt)
{
    Main().m_bIsAdmin = 1;
    CMainPanel& home = MakePanel();
    CHomeListWnd& list = home.HomeList();
    CBaseDataWnd& base = home.BaseData();
    Picture(home);
    const HomeListItem& tile = *list.Items().at(3);
    // A point inside the tile that is white without a hover, so a change of its colour shows the
    // hover background.
    const CPoint corner(tile.rect.left + 3, tile.rect.top + 12);
    const QColor white(255, 255, 255);
    // Fatal, because the later colour comparisons mean something only if the point starts out
    // white.
    ASSERT_EQ(GrabWindow(list.m_hWnd).pixelColor(corner.x, corner.y), white);

    MoveTo(list, Centre(tile.rect));
    EXPECT_EQ(list.HoverEntry(), &tile);
    EXPECT_TRUE(list.IsTrackingLeave());
    EXPECT_NE(GrabWindow(list.m_hWnd).pixelColor(corner.x, corner.y), white) << "the hover background";
    EXPECT_TRUE(SaveShot(home.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("home-page-hover")));

    Press(list, Centre(tile.rect));
    EXPECT_EQ(list.PressedEntry(), &tile);
    // Off every tile: the hover goes, the press stays until the mouse leaves.
    MoveTo(list, CPoint(2, 2));
    EXPECT_EQ(list.HoverEntry(), nullptr);
    EXPECT_EQ(GrabWindow(list.m_hWnd).pixelColor(corner.x, corner.y), white);
    // Back on the tile, so that there is a hover as well as a press for the leave to clear.
    MoveTo(list, Centre(tile.rect));
    // Into the base-data row: the chart hears that the mouse left.
    MoveTo(base, CPoint(5, 5));
    // The leave message does not arrive within the move itself, so it has to be waited for; the
    // states below are checked after it.
    ASSERT_TRUE(WaitFor([&] { return !list.IsTrackingLeave(); }));
    EXPECT_EQ(list.HoverEntry(), nullptr);
    EXPECT_EQ(list.PressedEntry(), nullptr);
    EXPECT_EQ(GrabWindow(list.m_hWnd).pixelColor(corner.x, corner.y), white);

    // The base-data row: hovered entries shift their icon one pixel.
    const BaseDataItem& entry = *base.Items().at(0);
    // The mouse still rests at (5, 5), outside the first entry, which begins at (10, 21). This
    // picture therefore shows the row without a hover.
    const QImage before = Picture(base);
    MoveTo(base, Centre(entry.rect));
    EXPECT_EQ(base.HoverEntry(), &entry);
    EXPECT_NE(GrabWindow(base.m_hWnd), before);
}

TEST_F(HomePanels, StockWarningCountFollowsTheMainWindowAfterARefresh)
{
    Main().m_bIsAdmin = 1;
    Main().m_nStockWarningCount = 0;
    CMainPanel& home = MakePanel();
    CHomeReportWnd& reports = home.Reports();
    QImage image = Picture(reports);
    const CRect line = reports.Reports()[1]->rect;
    // The 60 pixels right of the line's text, at the line's own height, where the number is drawn.
    const CRect after(line.right, line.top, line.right + 60, line.bottom);
    EXPECT_EQ(reports.WarningCount(), 0);
    EXPECT_EQ(CountRed(image, after), 0) << "no number at 0";

    Main().m_nStockWarningCount = 2;
    EXPECT_EQ(CountRed(Picture(reports), after), 0) << "not before the refresh";
    // The number shown comes from the main window and not from the argument: 7 goes in and 2
    // appears. Until this call the report centre keeps its own older count, even when it repaints.
    home.Refresh(7);
    EXPECT_EQ(reports.WarningCount(), 2);
    EXPECT_GT(CountRed(Picture(reports), after), 10);
    // Only that line carries a number.
    const CRect firstAfter(reports.Reports()[0]->rect.right, 30, 170, 50);
    EXPECT_EQ(CountRed(Picture(reports), firstAfter), 0);

    // Before the report centre exists a refresh does nothing.
    CMainPanel unborn;
    unborn.Refresh(7);
    EXPECT_EQ(unborn.Reports().GetSafeHwnd(), nullptr);
}

TEST_F(HomePanels, AddingUnderAKeyInUseReplacesThatEntry)
{
    host = std::make_unique<HostDlg>();
    CHomeListWnd list;
    ASSERT_TRUE(list.Create(CRect(0, 0, 600, 300), host.get(), 19023));
    list.LoadItems();
    // Key 2 is one of the six loaded, so the count stays at six and the new entry takes its place.
    // A missing icon is accepted.
    EXPECT_EQ(list.AddItem(2, u"别的", nullptr), 1);
    ASSERT_EQ(list.Items().size(), 6u);
    EXPECT_EQ(Utf8(list.Items().at(2)->text), "别的");
    EXPECT_EQ(list.Items().at(2)->icon, nullptr);

    CBaseDataWnd base;
    ASSERT_TRUE(base.Create(CRect(0, 0, 600, 105), host.get(), 19523));
    base.AddItem(0, u"货品库存", u"F1060_B.png");
    EXPECT_EQ(base.AddItem(0, u"客户欠款", u""), 1);
    ASSERT_EQ(base.Items().size(), 1u);
    EXPECT_EQ(Utf8(base.Items().at(0)->text), "客户欠款");
    // An empty icon name shows the stand-in picture.
    EXPECT_EQ(Utf8(CBaseDataWnd::IconPath(*base.Items().at(0))), "\\Skin2\\FunIcon\\Big.bmp");
    // The icon square starts at (26, 31), so the point read from the window is (50, 55) and its
    // match in the file is (24, 24).
    const QImage shown = Picture(base);
    const QImage big(QCoreApplication::applicationDirPath() + QStringLiteral("/Skin2/FunIcon/Big.bmp"));
    ASSERT_FALSE(big.isNull());
    const CRect square(26, 31, 74, 79);
    EXPECT_EQ(shown.pixelColor(square.left + 24, square.top + 24), big.pixelColor(24, 24));
}

TEST_F(HomePanels, EnterAndEscapeInsideThePanelDoNothing)
{
    Main().m_bIsAdmin = 1;
    CMainPanel& home = MakePanel();
    for (CWnd* pTarget :
         {static_cast<CWnd*>(&home), static_cast<CWnd*>(&home.BaseData()), static_cast<CWnd*>(&home.HomeList())}) {
        // Keys are tried on the panel and on two of its children, since either could pass Enter or
        // Esc on to the host.
        pTarget->SetFocus();
        Key(pTarget->m_hWnd, Qt::Key_Return);
        Key(pTarget->m_hWnd, Qt::Key_Escape);
    }
    Settle();
    EXPECT_EQ(host->ends, 0);
    EXPECT_TRUE(::IsWindow(home.m_hWnd));
    EXPECT_TRUE(home.IsWindowVisible());
    EXPECT_TRUE(opened.empty());
}

// ---- in the main window

// The main window signed in through the harness; `inside` runs in its modal loop.
class HomeMainDlg : public CMVMainDlg {
  public:
    explicit HomeMainDlg(ClientHarness& harness) : m_harness(harness) {}
    std::function<void(HomeMainDlg&)> inside;

  protected:
    // Takes the place of the login dialog: the harness signs in, and its session id, operator
    // name, operator id and administrator flag are copied to this window. A failed sign-in is
    // answered with FALSE.
    BOOL RunOperatorLogin() override
    {
        if (!m_harness.SignIn(u"老板"))
            return FALSE;
        CMVMainDlg& signedIn = m_harness.Main();
        SetSid(signedIn.GetSid());
        m_strUserName = signedIn.m_strUserName;
        m_strUserId = signedIn.m_strUserId;
        m_bIsAdmin = signedIn.m_bIsAdmin;
        return TRUE;
    }
    BOOL OnInitDialog() override
    {
        const BOOL result = CMVMainDlg::OnInitDialog();
        // The modal loop is not running yet, so the work is posted and runs once the loop takes
        // messages. The window is checked before `inside` and again after it, as either time it
        // may already be closed. Without the EndDialog, DoModal would not return.
        platform::PostToGuiThread([this] {
            if (GetSafeHwnd() == nullptr)
                return;
            Settle();
            if (inside)
                inside(*this);
            if (GetSafeHwnd() != nullptr)
                EndDialog(IDOK);
        });
        return result;
    }

  private:
    ClientHarness& m_harness;
};

TEST_F(HomePanels, HomePageFillsTheMainWindowsPageAreaAndComesBackWithTheHomeTab)
{
    // The real service this time: the main window signs in.
    harness.reset();
    // The earlier harness is gone before this one is made, so the two never exist side by side.
    harness = std::make_unique<ClientHarness>();
    // Products below their minimum stock: the count after "库存预警报告" comes from the service.
    const auto belowMinimum = [&](const char* values) {
        Json::Value exec;
        exec["cmd"] = "exec_sql";
        exec["sql"] = std::string("insert into products(name,pinyin,min_stock,cur_stock) values") + values;
        ASSERT_EQ(harness->Raw(exec)["rst"].asInt(), 1);
    };
    // Stocks of 1 and 2 against a minimum of 5. They must be stored before the main window starts,
    // because the count is expected to be there when `inside` runs.
    belowMinimum("('低一','a',5,1),('低二','b',5,2)");
    HomeMainDlg main(*harness);
    main.inside = [&](HomeMainDlg& m) {
        // A failure here leaves `inside` alone; the posted work that called it still ends the
        // dialog.
        ASSERT_NE(m.m_pHomePanel, nullptr);
        CMainPanel& home = *m.m_pHomePanel;
        CRect rect;
        home.GetWindowRect(&rect);
        m.ScreenToClient(&rect);
        // That is 876 by 496, the size MakePanel uses, so the other tests see the geometry of the
        // real window.
        EXPECT_EQ(rect, CRect(2, 136, 878, 632));
        EXPECT_EQ(home.BaseData().Items().size(), 7u) << "the owner holds every right";
        EXPECT_EQ(home.Reports().Reports().size(), 18u);
        EXPECT_EQ(home.Reports().WarningCount(), 2);
        EXPECT_FALSE(home.Reports().IsMoreShown());

        // The home tab brings it back, with the count read again.
        belowMinimum("('低三','c',5,3)");
        home.ShowWindow(SW_HIDE);
        // The message carries the node's address, so it is sent and not posted: the node and its
        // page are local and are gone when this block ends.
        MainTabNode node;
        CWnd page;
        page.CreateEx(0, nullptr, u"page", WS_CHILD, 0, 0, 10, 10, m.m_hWnd, nullptr);
        node.pPage = &page;
        EXPECT_EQ(m.SendMessage(WM_MAINTAB_HOME, reinterpret_cast<WPARAM>(&node), 0), 0);
        EXPECT_TRUE(home.IsWindowVisible());
        EXPECT_EQ(home.Reports().WarningCount(), 3);
        // The page is about to be destroyed, so the node must not go on pointing to it.
        node.pPage = nullptr;
        page.DestroyWindow();

        // Refresh takes the count from this field without asking the service, so the saved picture
        // shows 2 although three products are now below their minimum.
        m.m_nStockWarningCount = 2;
        home.Refresh(0);
        m.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(SaveShot(m.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("home-page")));
    };
    // All checks in `inside` run within this call.
    EXPECT_EQ(main.DoModal(), IDOK);
}

} // namespace
} // namespace oxa::test
