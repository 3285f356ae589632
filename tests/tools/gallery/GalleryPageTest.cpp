// The second controls page: it opens with every section at its slot, and each
// section's controls tell the page's message line what they send.
#include "CalendarSection.h"
#include "ComboSection.h"
#include "ControlsTwoPage.h"
#include "DragSection.h"
#include "GuiWait.h"
#include "StripMenuSection.h"
#include "TabsSection.h"
#include "TreeSection.h"
#include "WindowShots.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using gallery::CControlsTwoPage;
using gallery::Section;
using oxa::test::SaveShot;

// build/shots.
QString ShotsDir() { return QStringLiteral(OXA_SHOTS_DIR); }

// The page, shown and settled, for each test.
class GalleryPage : public ::testing::Test {
  protected:
    // A failed assertion here makes the framework skip the test body, so the tests can rely on a
    // created page whose first events have been served.
    void SetUp() override
    {
        ASSERT_TRUE(page.Create(CControlsTwoPage::IDD, nullptr));
        page.ShowWindow(SW_SHOW);
        oxa::test::Settle();
    }
    // This runs even when SetUp failed, hence the check that there is a window to destroy.
    void TearDown() override
    {
        if (::IsWindow(page.m_hWnd))
            page.DestroyWindow();
    }

    CControlsTwoPage page;
};

// A point of a section's client as a mouse message's position in one of its controls.
LPARAM PointIn(CWnd& section, CWnd& control, CPoint inSection)
{
    // The point was passed by value, so the mapping rewrites this copy and the caller's point
    // stays in section pixels.
    section.MapWindowPoints(&control, &inSection, 1);
    return MAKELPARAM(inSection.x, inSection.y);
}

TEST_F(GalleryPage, HoldsEverySectionAtItsSlot)
{
    // Count closes the enumeration and serves as the bound; the loop relies on the sections being
    // numbered from 0 without gaps.
    for (int i = 0; i < static_cast<int>(Section::Count); ++i) {
        const auto which = static_cast<Section>(i);
        CDialog* section = page.SectionWindow(which);
        ASSERT_NE(section, nullptr) << i;
        ASSERT_TRUE(::IsWindow(section->m_hWnd)) << i;
        EXPECT_TRUE(section->IsWindowVisible()) << i;
        RECT at{};
        // The window rectangle comes in screen pixels and is brought into the page's client, the
        // space the slots are given in. Only the top left corner is compared, so a section may
        // differ in size from its slot.
        section->GetWindowRect(&at);
        page.ScreenToClient(&at);
        const RECT slot = CControlsTwoPage::SlotRect(which);
        EXPECT_EQ(at.left, slot.left) << i;
        EXPECT_EQ(at.top, slot.top) << i;
    }
    EXPECT_TRUE(oxa::test::SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("gallery/controls2_page")));
    gallery::NotePageMessage(page.SectionWindow(Section::Tree), QStringLiteral("展开"));
    // Exactly one message also proves that no section wrote anything while the page was opening.
    ASSERT_EQ(page.Messages().size(), 1u);
    EXPECT_EQ(page.Messages().back(), QStringLiteral("展开"));
}

TEST_F(GalleryPage, TheComboSectionReportsAChoiceFromItsDropDown)
{
    auto* section = dynamic_cast<gallery::CComboSection*>(page.SectionWindow(Section::Combo));
    ASSERT_NE(section, nullptr);
    struct Row {
        const char* name;
        CVTComboBox* combo;
        int item;
        QString note;
    };
    // A note is the notification's name, the item's index and the item's text, so choosing item 3
    // of the list gives "CBN_SELCHANGE 3 abc 饼干".
    const Row rows[] = {
        {"drop-down list", &section->m_listCombo, 3, QStringLiteral("CBN_SELCHANGE 3 abc 饼干")},
        {"editable", &section->m_editCombo, 0, QStringLiteral("CBN_SELCHANGE 0 可乐 330ml")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.combo->ShowDropDown(TRUE);
        const HWND drop = section->DropDownOf(*row.combo);
        ASSERT_TRUE(::IsWindowVisible(drop));
        // Asked for only once the drop-down is visible; an empty rectangle would mean there is no
        // place to press.
        const CRect item = section->ItemRectInDropDown(*row.combo, row.item);
        ASSERT_FALSE(item.IsRectEmpty());
        CVTComboListBox& dropDown = row.combo->DropDown();
        // The rectangle is in the drop-down window's pixels, but the mouse messages go to the list
        // inside it. Going through screen coordinates accounts for the offset between the two
        // windows.
        CRect inList = item;
        dropDown.ClientToScreen(&inList);
        dropDown.m_list.ScreenToClient(&inList);
        const LPARAM at = MAKELPARAM(inList.CenterPoint().x, inList.CenterPoint().y);
        dropDown.m_list.SendMessage(WM_MOUSEMOVE, 0, at);
        // Only the list row takes the shot; a second one under the same name would replace it.
        if (row.item == 3) {
            EXPECT_TRUE(oxa::test::SaveShotWithPopups(page.m_hWnd, {drop}, ShotsDir() + QStringLiteral("/gallery"),
                                                      QStringLiteral("combo")));
        }
        dropDown.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        // Polled rather than read once. If the wait runs out, the last message is printed, or an
        // empty string when there was none.
        ASSERT_TRUE(oxa::test::WaitFor([&] { return !page.Messages().empty() && page.Messages().back() == row.note; }))
            << (page.Messages().empty() ? std::string() : page.Messages().back().toStdString());
        EXPECT_FALSE(::IsWindowVisible(drop));
    }
}

// Delivers a Qt mouse event straight to the widget behind the window, with no hit testing, so the
// caller decides which window hears it. The button is the one that changed and held lists those
// down afterwards: a move while dragging passes NoButton and LeftButton, a release passes
// LeftButton and NoButton. sendEvent returns only after the widget has handled the event.
void Mouse(HWND hwnd, QEvent::Type type, QPoint client, Qt::MouseButton button, Qt::MouseButtons held)
{
    QWidget* host = platform::ui::WidgetOfWindow(hwnd);
    ASSERT_NE(host, nullptr);
    QMouseEvent e(type, client, host->mapToGlobal(client), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &e);
}

QPoint Centre(const CRect& r)
{
    return {r.CenterPoint().x, r.CenterPoint().y};
}

// A home item pressed and dragged onto each drop window: the page's line tells
// what the window was told, and the window shows the item dropped.
TEST_F(GalleryPage, TheDragSectionDropsHomeItems)
{
    auto* section = dynamic_cast<gallery::CDragSection*>(page.SectionWindow(Section::Drag));
    ASSERT_NE(section, nullptr);
    struct Case {
        int item;
        CWnd* target;
        std::vector<QString> starts;  // the messages begin so, in this order
        CString* dropped;
    };
    // The two targets report differently: the shelf's notes start with a message number, the
    // view's with 视图 and a handler name. The last entry in both is the source's own DoDragDrop
    // result.
    const std::vector<Case> cases = {
        {1, &section->m_shelf, {"3000 商品管理", "3001 商品管理", "3003 商品管理 1 1", "3002 商品管理", "DoDragDrop 1"},
         &section->m_shelf.m_strDropped},
        {2, &section->m_view, {"视图 OnDragEnter 库存查询", "视图 OnDragOver 库存查询", "视图 OnDrop 库存查询",
                               "DoDragDrop 1"}, &section->m_view.m_strDropped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Messages pile up over the cases, so this case reads only those from this index on.
        const size_t first = page.Messages().size();
        const HWND items = section->m_items.m_hWnd;
        const HWND target = c.target->m_hWnd;
        const QPoint from = Centre(section->m_items.ItemRect(c.item));
        // Events sent by hand do not move the system cursor, so it is put on the item separately
        // before the press.
        QCursor::setPos(platform::ui::WidgetOfWindow(items)->mapToGlobal(from));
        oxa::test::Settle();
        bool feedbackSeen = false;
        // The steps run inside the drag, which the press starts.
        std::vector<std::function<void()>> steps = {
            [&] { Mouse(items, QEvent::MouseMove, from + QPoint(0, 40), Qt::NoButton, Qt::LeftButton); },
            [&] {
                // Looked at here because the first step's 40 pixel move has been made and the
                // button is still down; after the release the feedback window is gone.
                feedbackSeen = section->m_items.Feedback() && section->m_items.Feedback()->IsWindowVisible();
                Mouse(target, QEvent::MouseMove, {40, 40}, Qt::NoButton, Qt::LeftButton);
            },
            [&] { Mouse(target, QEvent::MouseMove, {42, 41}, Qt::NoButton, Qt::LeftButton); },
            [&] { Mouse(target, QEvent::MouseButtonRelease, {42, 41}, Qt::LeftButton, Qt::NoButton); },
        };
        // Each step runs from its own zero timer and queues the next, so the drag's event loop
        // gets a turn in between. The function holds itself only weakly, as a strong reference
        // would be a cycle that never frees it; a waiting timer carries the strong one. With four
        // steps the indexes 0 to 3 act and index 4 ends the chain.
        auto next = std::make_shared<std::function<void(size_t)>>();
        *next = [&steps, weak = std::weak_ptr(next)](size_t i) {
            if (i >= steps.size())
                return;
            steps[i]();
            if (auto again = weak.lock())
                QTimer::singleShot(0, [again, i] { (*again)(i + 1); });
        };
        // Queued before the press is sent, because the press does not return until the drag is
        // over and nothing after it could start the steps.
        QTimer::singleShot(0, [next] { (*next)(0); });
        QTimer guard;
        guard.setSingleShot(true);
        // If the drag is still running after five seconds, the page gets an Escape key press. A
        // drag that ends in time stops the timer first, so no key is sent.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(platform::ui::WidgetOfWindow(page.m_hWnd), &escape);
        });
        guard.start(5000);
        // The whole drag happens inside this call: the queued steps move the pointer to the target
        // and release it there before the call returns.
        Mouse(items, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        guard.stop();
        next.reset();
        EXPECT_TRUE(feedbackSeen);
        EXPECT_EQ(section->m_items.Feedback(), nullptr) << "gone with the drag";
        // Repeated moves collapse to their first message.
        auto kind = [](const QString& m) { return m.section(u' ', 0, m.startsWith(u"视图") ? 1 : 0); };
        // Two messages are of one kind when their first word matches, or their first two words for
        // those starting with 视图, whose first word is the same for every handler. So 3001, 3001,
        // 3003 is kept as 3001, 3003. Only neighbours collapse: a kind that comes back after
        // another is listed again and would upset the count.
        std::vector<QString> seen;
        for (size_t i = first; i < page.Messages().size(); ++i) {
            const QString& m = page.Messages()[i];
            if (seen.empty() || kind(seen.back()) != kind(m))
                seen.push_back(m);
        }
        // Fatal, because the loop below indexes the expected list by the position in the seen one.
        ASSERT_EQ(seen.size(), c.starts.size());
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_TRUE(seen[i].startsWith(c.starts[i])) << seen[i].toStdString();
        // The window's record of the drop is compared with the source item's own name, so the item
        // itself must have arrived and not just a notification.
        EXPECT_EQ(*c.dropped, section->m_items.Item(c.item).strName);
    }
    EXPECT_TRUE(oxa::test::SaveShot(page.m_hWnd, QCoreApplication::applicationDirPath() + "/../shots", "gallery/drag"));
}

// The tree section: the shop's categories with one branch closed and one item
// selected; a press on a button or a label is told on the message line.
TEST_F(GalleryPage, TreeSectionOpensClosesAndSelectsWithMessages)
{
    auto* section = dynamic_cast<gallery::CTreeSection*>(page.SectionWindow(Section::Tree));
    ASSERT_NE(section, nullptr);
    CVantorTreeCtrl& tree = section->m_tree;
    HTREEITEM food = section->FindItem(u"食品");
    HTREEITEM water = section->FindItem(u"矿泉水");
    ASSERT_NE(food, nullptr);
    // The first step expects the branch to open, so it has to start closed.
    EXPECT_EQ(tree.GetItemState(food, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
    EXPECT_EQ(tree.GetSelectedItem(), water);
    EXPECT_TRUE(SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("gallery/tree")));

    // Points of the section's client, as a scenario clicks them.
    const auto press = [&](CPoint inSection) {
        // The section gives its points in its own client pixels, while the messages are sent to
        // the tree and need the tree's.
        const LPARAM at = PointIn(*section, tree, inSection);
        ::SendMessageW(tree.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(tree.m_hWnd, WM_LBUTTONUP, 0, at);
    };
    struct Step {
        const char* what;
        // A function rather than a fixed point, because the place is worked out when the step's
        // turn comes. The child 饼干 sits under 食品 and is pressed only after the first step has
        // opened that branch.
        std::function<CPoint()> where;
        QString message;
    };
    const Step steps[] = {
        {"the closed branch opens", [&] { return section->ExpandButtonPoint(food); },
         QStringLiteral("TVN_ITEMEXPANDING 食品 展开")},
        {"a child is selected", [&] { return section->ItemRect(section->FindItem(u"饼干")).CenterPoint(); },
         QStringLiteral("TVN_SELCHANGED 饼干")},
        {"and closed again", [&] { return section->ExpandButtonPoint(food); },
         QStringLiteral("TVN_ITEMEXPANDING 食品 收起")},
    };
    for (const Step& s : steps) {
        const CPoint at = s.where();
        // A negative x is the section's answer for an item without a button, so pressing there
        // would mean nothing.
        ASSERT_GE(at.x, 0) << s.what;
        press(at);
        const auto& messages = page.Messages();
        // The whole list is searched, not just its end, so one press may write further messages
        // around the expected one. The three texts differ, which keeps an earlier step from
        // satisfying a later one.
        EXPECT_NE(std::find(messages.begin(), messages.end(), s.message), messages.end()) << s.what;
    }
    EXPECT_EQ(section->ExpandButtonPoint(section->FindItem(u"日用品")), CPoint(-1, -1)) << "no children, no button";
}

// The button-strip menu opens from its button, and a choice in it or in its
// sub-menu reaches the page's message line and closes every menu.
TEST_F(GalleryPage, StripMenuOpensAndNotesTheChoice)
{
    using gallery::CStripMenuSection;
    struct Case {
        UINT id;
        bool inSubMenu;
        const char* note;
    };
    // The number in each note is the command id, followed by the item's caption.
    const Case cases[] = {
        {CStripMenuSection::ID_SALE, false, "BN_CLICKED 33811 销售开单"},
        {CStripMenuSection::ID_STOCK_REPORT, true, "BN_CLICKED 33822 库存报表"},
    };
    auto* section = dynamic_cast<CStripMenuSection*>(page.SectionWindow(Section::StripMenu));
    ASSERT_NE(section, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // The menu is opened afresh for each case, since the choice in the case before closed it.
        section->OpenButton().SendMessage(BM_CLICK);
        oxa::test::Settle();
        ASSERT_TRUE(section->Menu().IsWindowVisible());
        if (c.inSubMenu) {
            // A press on the parent item opens the sub-menu at once, without the wait that resting
            // the pointer on it takes.
            section->ItemButton(CStripMenuSection::ID_REPORTS)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
            oxa::test::Settle();
            ASSERT_TRUE(section->SubMenu().IsWindowVisible());
            EXPECT_TRUE(oxa::test::SaveShotWithPopups(page.m_hWnd, {section->Menu().m_hWnd, section->SubMenu().m_hWnd},
                                                      ShotsDir() + QStringLiteral("/gallery"),
                                                      QStringLiteral("stripmenu")));
        }
        // The same lookup serves items of the menu and of the sub-menu; the id alone tells them
        // apart.
        CVantorButton* item = section->ItemButton(c.id);
        ASSERT_NE(item, nullptr);
        // Position 5, 5 is in the item button's own client, so nothing needs mapping.
        item->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        item->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        oxa::test::Settle();
        ASSERT_FALSE(page.Messages().empty());
        EXPECT_EQ(page.Messages().back(), QString::fromUtf8(c.note));
        // Both are checked in both cases: a choice in the sub-menu must close its parent as well.
        EXPECT_FALSE(section->Menu().IsWindowVisible());
        EXPECT_FALSE(section->SubMenu().IsWindowVisible());
    }
}

// The tabs section: what the mouse does to its strip reaches the message line.
TEST_F(GalleryPage, TheTabsSectionWritesItsStripsMessages)
{
    auto* tabs = dynamic_cast<gallery::CTabsSection*>(page.SectionWindow(Section::Tabs));
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(page.Messages().empty()) << "the start-up selection is not written";
    EXPECT_TRUE(oxa::test::SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("gallery/tabs")));

    // Section pixels to the strip's own.
    const auto release = [&](const CRect& inSection) {
        // Mapped anew on each call, then sent as a move, a press and a release at one point. The
        // result is the page's last message, or an empty string if there has been none.
        const LPARAM at = PointIn(*tabs, tabs->m_tabs, inSection.CenterPoint());
        for (UINT msg : {UINT(WM_MOUSEMOVE), UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP)})
            tabs->m_tabs.SendMessage(msg, 0, at);
        oxa::test::Settle();
        return page.Messages().empty() ? QString() : page.Messages().back();
    };
    struct Step {
        // Rectangles are asked for when their step runs, because the scroll buttons pressed in
        // between can shift the tabs.
        std::function<CRect()> where;
        const char* heard;
    };
    // The comparison is exact, so the spaces around 首 页 count. The close box comes last because
    // its press removes a tab the steps before could still see.
    const Step steps[] = {
        {[&] { return tabs->TabRect(0); }, "WM_USER+100 0  首 页 "},
        {[&] { return tabs->LeftButtonRect(); }, "WM_USER+102 0"},
        {[&] { return tabs->RightButtonRect(); }, "WM_USER+102 1"},
        {[&] { return tabs->CloseBoxRect(1); }, "WM_USER+101 销售单"},
    };
    for (const Step& step : steps)
        EXPECT_EQ(release(step.where()), QString::fromUtf8(step.heard));
    EXPECT_FALSE(tabs->m_tabs.ItemExists(u"销售单")) << "the section closes what is asked to close";
}

TEST_F(GalleryPage, TheCalendarSectionNotesItsButtonsWithTheirDates)
{
    auto* section = dynamic_cast<gallery::CCalendarSection*>(page.SectionWindow(Section::Calendar));
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(oxa::test::SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("gallery/calendar")));
    CCalendarCtrl& calendar = section->m_calendar;
    // The index is the day of the month: 8 here goes with 2026-12-08 in the notes below.
    EXPECT_EQ(calendar.GetCurIndex(), 8) << "the demo's hot day";
    // The presses aim at the hot day's buttons, so there is no point going on unless they are
    // showing.
    ASSERT_EQ(calendar.m_bShowBtn, 1);

    struct Press {
        CPoint point;
        QString note;
    };
    // A note holds the message number, the shown date and the lunar date. Both buttons belong to
    // day 8, so the dates agree and only the number tells add (1136) from view (1134).
    const Press presses[] = {
        {section->AddButtonPoint(8), QStringLiteral("1136 2026-12-08 农历 2026-10-30")},
        {section->ViewButtonPoint(8), QStringLiteral("1134 2026-12-08 农历 2026-10-30")},
    };
    for (const Press& press : presses) {
        calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.point.x, press.point.y));
        ASSERT_FALSE(page.Messages().empty());
        EXPECT_EQ(page.Messages().back(), press.note);
        // Carries out any pending repaint now, so the next press meets a freshly painted calendar.
        calendar.UpdateWindow();
    }
    calendar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 100));
    // A double click has a number of its own, 1135, and reports the same day as the button
    // presses.
    EXPECT_EQ(page.Messages().back(), QStringLiteral("1135 2026-12-08 农历 2026-10-30"));

    section->ShowMonth(2100, 12);
    EXPECT_EQ(calendar.GetShownMonth().GetYear(), 2100);
    // In this month the day's text is empty, yet the grid is still laid out, as the rectangle of
    // day 31 shows.
    EXPECT_EQ(calendar.GetDayText(8), CString(u""));
    EXPECT_FALSE(section->DayRect(31).IsRectEmpty());
    EXPECT_TRUE(
        oxa::test::SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("gallery/calendar-2100")));
}

} // namespace
