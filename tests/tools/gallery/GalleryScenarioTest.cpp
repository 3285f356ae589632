// The second controls page driven as a person would: the script plays the
// person on a thread of its own (the scenario driver) while the page runs
// modally on this one; it checks the controls' state and the page's messages
// and writes the controls2_*.png shots to build/shots/.
#include "CalendarSection.h"
#include "ComboSection.h"
#include "ControlsTwoPage.h"
#include "DragSection.h"
#include "GalleryScenarioSupport.h"
#include "LinkSection.h"
#include "ScenarioDriver.h"
#include "StripMenuSection.h"
#include "StripSection.h"
#include "TabsSection.h"
#include "TreeSection.h"

#include <platform/GuiThread.h>
#include <platform/Process.h>

#include <QCoreApplication>
#include <QCursor>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using gallery::CControlsTwoPage;
using gallery::Section;
using oxa::scenario::Driver;

// Fixes the shared runner to this page. The script runs on the person's thread while the page is
// modal on the calling one, and the call returns only when the script has ended and the page is
// closed.
void RunPage(const std::function<void(Driver&, CControlsTwoPage&)>& script)
{
    gallery::scenario::RunPage<CControlsTwoPage>(script);
}

// Null when the slot holds no window or one of another class, so every scenario asserts the result
// before using it.
template <class T>
T* SectionOf(CControlsTwoPage& page, Section which)
{
    return dynamic_cast<T*>(page.SectionWindow(which));
}

// The page's last message, read on the GUI thread.
QString LastMessage(Driver& driver, CControlsTwoPage& page)
{
    // Filled by reference from the GUI thread; OnGui has run the function by the time it returns,
    // so the copy is complete. It stays empty when the page has no messages.
    QString last;
    driver.OnGui([&] {
        if (!page.Messages().empty())
            last = page.Messages().back();
    });
    return last;
}

// Looks only at the newest message and wants the whole text. Use it when nothing else is written
// after the expected note; otherwise AnyMessageStartsWith is the one that fits.
bool WaitMessage(Driver& driver, CControlsTwoPage& page, const QString& text)
{
    return driver.WaitFor([&] { return !page.Messages().empty() && page.Messages().back() == text; });
}

// A point of one window in another's client pixels (read on the GUI thread).
QPoint MapPoint(Driver& driver, HWND from, HWND to, QPoint at)
{
    POINT p{at.x(), at.y()};
    driver.OnGui([&] { ::MapWindowPoints(from, to, &p, 1); });
    return {p.x, p.y};
}

QPoint Centre(const CRect& rect)
{
    return {rect.CenterPoint().x, rect.CenterPoint().y};
}

// Searches every message since the page opened, so a note from an earlier step can satisfy it too.
// The head must be specific enough to belong to the step being checked.
bool AnyMessageStartsWith(Driver& driver, CControlsTwoPage& page, const QString& head)
{
    return driver.WaitFor([&] {
        for (const QString& m : page.Messages())
            if (m.startsWith(head))
                return true;
        return false;
    });
}

// What the links handed to the shell.
struct ShellOpens {
    // The hook keeps a pointer to this object, so the object has to stay alive while links are
    // clicked. Targets are recorded under the lock because the script reads the list from its own
    // thread.
    ShellOpens()
    {
        platform::SetShellOpenHook([this](const CString& target) {
            std::lock_guard<std::mutex> lock(mutex);
            opened.push_back(target);
            return true;
        });
    }
    // The hook is cleared before the mutex and the list it uses are destroyed.
    ~ShellOpens() { platform::SetShellOpenHook({}); }
    std::vector<CString> Opened()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Returns a copy made under the lock, so the caller can look through it while the hook
        // goes on adding.
        return opened;
    }
    std::mutex mutex;
    std::vector<CString> opened;
};

void LinkAndButtons(Driver& driver, CControlsTwoPage& page)
{
    auto* section = SectionOf<gallery::CLinkSection>(page, Section::Link);
    ASSERT_NE(section, nullptr);
    ShellOpens shell;
    HWND web = section->m_webLink.m_hWnd;
    driver.MoveMouse(web, QPoint(20, 8));
    EXPECT_TRUE(driver.WaitFor([&] { return section->m_webLink.Hovering(); })) << "the link does not light up";
    driver.Shot(section->m_hWnd, QStringLiteral("controls2_link"));
    driver.Click(web, QPoint(20, 8));
    ASSERT_TRUE(driver.WaitFor([&] { return !shell.Opened().empty(); })) << "the web address was not opened";
    EXPECT_EQ(shell.Opened().front(), CString(gallery::CLinkSection::kWebAddress));
    // A target that is no web address opens nothing.
    driver.Click(section->m_fileLink.m_hWnd, QPoint(20, 8));
    // The condition is true at once: this is one round of the driver's waiting between the click
    // and the count, not a wait for a result, as no event announces that nothing was opened.
    driver.WaitFor([] { return true; });
    // Still one, the web address from before; the count is of the whole scenario and not of this
    // click.
    EXPECT_EQ(shell.Opened().size(), 1u);

    driver.Click(section->m_buttons[0].m_hWnd);
    EXPECT_TRUE(WaitMessage(driver, page, QStringLiteral("BN_CLICKED 保存"))) << LastMessage(driver, page).toStdString();
}

void ItemStrip(Driver& driver, CControlsTwoPage& page)
{
    auto* section = SectionOf<gallery::CStripSection>(page, Section::Strip);
    ASSERT_NE(section, nullptr);
    HWND strip = section->m_strip.m_hWnd;
    CRect stock;
    // Layout is read on the GUI thread, where the strip lives, and copied out for the script to
    // use.
    driver.OnGui([&] { stock = section->ItemRect(2); });
    ASSERT_FALSE(stock.IsRectEmpty());
    const QPoint centre(stock.CenterPoint().x, stock.CenterPoint().y);
    driver.MoveMouse(strip, centre);
    EXPECT_TRUE(driver.WaitFor([&] { return section->m_strip.HoverItem() == 2; }));
    driver.Click(strip, centre);
    EXPECT_TRUE(WaitMessage(driver, page, QStringLiteral("选中 库存"))) << LastMessage(driver, page).toStdString();
    // Items and pages share their numbering, so item 2 shows m_pages[2] and page 0 has to be
    // hidden.
    EXPECT_TRUE(driver.IsVisible(section->m_pages[2].m_hWnd)) << "the chosen item's page is not shown";
    EXPECT_FALSE(driver.IsVisible(section->m_pages[0].m_hWnd));
    driver.Shot(section->m_hWnd, QStringLiteral("controls2_strip"));
}

void ComboBoxes(Driver& driver, CControlsTwoPage& page)
{
    auto* section = SectionOf<gallery::CComboSection>(page, Section::Combo);
    ASSERT_NE(section, nullptr);
    CVTComboBox& list = section->m_listCombo;
    driver.Shot(section->m_hWnd, QStringLiteral("controls2_combo"));
    // The arrow at the right end drops the box's own list.
    RECT box{};
    driver.OnGui([&] { list.GetClientRect(&box); });
    // Eight pixels in from the right edge and halfway down falls on the arrow, whatever the width
    // of the box.
    driver.Click(list.m_hWnd, QPoint(box.right - 8, box.bottom / 2));
    HWND drop = nullptr;
    ASSERT_TRUE(driver.WaitFor([&] {
        // Asked for again on each poll, and kept in the outer variable for the shot and the
        // closing check further on.
        drop = section->DropDownOf(list);
        return drop != nullptr && ::IsWindowVisible(drop);
    })) << "the drop-down did not open";
    CRect item;
    HWND items = nullptr;
    // Measured only now that the drop-down is open. The rectangle belongs to the drop-down window,
    // while the clicks go to the list inside it, so both are fetched here and the point is mapped
    // below.
    driver.OnGui([&] {
        item = section->ItemRectInDropDown(list, 3);
        items = list.DropDown().m_list.m_hWnd;
    });
    ASSERT_FALSE(item.IsRectEmpty());
    const QPoint at = MapPoint(driver, drop, items, Centre(item));
    driver.MoveMouse(items, at);
    driver.Shot(section->m_hWnd, QStringLiteral("controls2_combo_dropped"), {drop});
    driver.Click(items, at);
    EXPECT_TRUE(WaitMessage(driver, page, QStringLiteral("CBN_SELCHANGE 3 abc 饼干")))
        << LastMessage(driver, page).toStdString();
    EXPECT_TRUE(driver.WaitFor([&] { return !::IsWindowVisible(drop); })) << "the drop-down stayed open";

    // Typing "ab" into the editable box completes the item that starts with it.
    HWND edit = driver.Item(section->m_editCombo.m_hWnd, 1001);
    // 1001 is the id a combo box gives its edit child; null would mean this box has no edit part.
    ASSERT_NE(edit, nullptr);
    driver.Click(edit);
    driver.TypeText(edit, QStringLiteral("ab"));
    EXPECT_TRUE(driver.WaitFor([&] {
        char16_t text[64] = {};
        ::GetWindowTextW(edit, text, 64);
        return CString(text) == u"abc 饼干";
    })) << "no completion: " << QString::fromStdU16String(driver.Text(edit).GetString()).toStdString();
    driver.Shot(section->m_hWnd, QStringLiteral("controls2_combo_complete"), {section->DropDownOf(section->m_editCombo)});
}

void Tabs(Driver& driver, CControlsTwoPage& page)
{
    auto* section = SectionOf<gallery::CTabsSection>(page, Section::Tabs);
    ASSERT_NE(section, nullptr);
    HWND strip = section->m_tabs.m_hWnd;
    HWND own = section->m_hWnd;
    CRect home;
    CRect close;
    // The section reports tab rectangles in its own client pixels, so each point is mapped to the
    // strip before it is clicked.
    driver.OnGui([&] {
        home = section->TabRect(0);
        close = section->CloseBoxRect(1);
    });
    driver.Click(strip, MapPoint(driver, own, strip, Centre(home)));
    // A prefix is enough here, as the message goes on with the tab's caption.
    EXPECT_TRUE(AnyMessageStartsWith(driver, page, QStringLiteral("WM_USER+100 0"))) << LastMessage(driver, page).toStdString();
    driver.Shot(own, QStringLiteral("controls2_tabs"));
    // The close box of 销售单 asks the section to close it.
    ASSERT_FALSE(close.IsRectEmpty());
    driver.Click(strip, MapPoint(driver, own, strip, Centre(close)));
    EXPECT_TRUE(WaitMessage(driver, page, QStringLiteral("WM_USER+101 销售单"))) << LastMessage(driver, page).toStdString();
    CRect right;
    // Read after the close click, since taking a tab away can change the strip's layout.
    driver.OnGui([&] { right = section->RightButtonRect(); });
    ASSERT_FALSE(right.IsRectEmpty());
    driver.Click(strip, MapPoint(driver, own, strip, Centre(right)));
    // The digit for the direction is left out of the prefix, so this shows that a scroll button
    // was heard but not which one.
    EXPECT_TRUE(AnyMessageStartsWith(driver, page, QStringLiteral("WM_USER+102"))) << LastMessage(driver, page).toStdString();
    driver.Shot(own, QStringLiteral("controls2_tabs_scrolled"));
}

void Tree(Driver& driver, CControlsTwoPage& page)
{
    auto* section = SectionOf<gallery::CTreeSection>(page, Section::Tree);
    ASSERT_NE(section, nullptr);
    HTREEITEM food = nullptr;
    CPoint button;
    // The item and its button are found in one visit to the GUI thread, so both describe the same
    // state of the tree.
    driver.OnGui([&] {
        food = section->FindItem(u"食品");
        button = section->ExpandButtonPoint(food);
    });
    ASSERT_NE(food, nullptr);
    // The section gives -1 for an item that has no expand button.
    ASSERT_GE(button.x, 0);
    HWND tree = section->m_tree.m_hWnd;
    // The tree finds the item under the system cursor.
    const QPoint at = MapPoint(driver, section->m_hWnd, tree, QPoint(button.x, button.y));
    driver.PointAt(tree, at);
    driver.Click(tree, at);
    EXPECT_TRUE(AnyMessageStartsWith(driver, page, QStringLiteral("TVN_ITEMEXPANDING 食品 展开"))) << LastMessage(driver, page).toStdString();
    // The notification is sent before the branch opens, so the message alone does not prove that
    // it did; the item's state is polled as well.
    EXPECT_TRUE(driver.WaitFor([&] { return (section->m_tree.GetItemState(food, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }));
    driver.Shot(section->m_hWnd, QStringLiteral("controls2_tree"));
}

void Calendar(Driver& driver, CControlsTwoPage& page)
{
    auto* section = SectionOf<gallery::CCalendarSection>(page, Section::Calendar);
    ASSERT_NE(section, nullptr);
    CCalendarCtrl& calendar = section->m_calendar;
    HWND cal = calendar.m_hWnd;
    constexpr int kDay = 20;  // no memo: one button, "添加"
    CRect cell;
    driver.OnGui([&] { cell = section->DayRect(kDay); });
    ASSERT_FALSE(cell.IsRectEmpty());
    // The calendar takes a move at most every 50 ms: the pointer rests until the day lights.
    bool hot = false;
    // The x position alternates by one pixel (0, 1, 0, 1) so that each try is a real move even if
    // the one before was ignored. With 200 ms a try, 20 tries wait about four seconds before
    // giving up.
    for (int i = 0; i < 20 && !hot; ++i) {
        driver.PointAt(cal, Centre(cell) + QPoint(i % 2, 0));
        hot = driver.WaitFor([&] { return calendar.GetCurIndex() == kDay; }, 200);
    }
    ASSERT_TRUE(hot) << "the day under the pointer did not light";
    // The lit day shows its button once painted; the pointer moves onto it and the press
    // comes where it rests (a move would first take the lit day's buttons away again).
    EXPECT_TRUE(driver.WaitFor([&] { return calendar.m_bShowBtn != 0; }));
    CPoint add;
    driver.OnGui([&] { add = section->AddButtonPoint(kDay); });
    const QPoint onAdd(add.x, add.y);
    // The move onto the button is taken for certain (the gate open), and hides the buttons until the next
    // paint: the press waits for that paint, or on a loaded machine it could come between the two.
    ASSERT_TRUE(driver.WaitFor([&] { return calendar.MoveGate() != 0; }));
    driver.PointAt(cal, onAdd);
    // The day must still be 20 as well as the buttons showing, as a move that landed on a
    // neighbouring day would light that one's buttons instead.
    ASSERT_TRUE(driver.WaitFor([&] { return calendar.GetCurIndex() == kDay && calendar.m_bShowBtn != 0; }));
    driver.ClickAtRest(cal, onAdd);
    // 1136 is the add button's message. The prefix stops after the shown date, so the lunar part
    // is not checked here.
    EXPECT_TRUE(AnyMessageStartsWith(driver, page, QStringLiteral("1136 2026-12-20"))) << LastMessage(driver, page).toStdString();
    driver.Shot(section->m_hWnd, QStringLiteral("controls2_calendar"));

    driver.Click(driver.Item(section->m_hWnd, gallery::CCalendarSection::IDC_SHOW_2100));
    EXPECT_TRUE(driver.WaitFor([&] { return calendar.GetShownMonth().GetYear() == 2100; }));
    // Takes the pointer off the calendar to a corner of the page before the shot.
    driver.PointAt(page.m_hWnd, QPoint(5, 5));
    driver.Shot(section->m_hWnd, QStringLiteral("controls2_calendar_2100"));
}

void DragAnItem(Driver& driver, CControlsTwoPage& page)
{
    auto* section = SectionOf<gallery::CDragSection>(page, Section::Drag);
    ASSERT_NE(section, nullptr);
    HWND items = section->m_items.m_hWnd;
    HWND shelf = section->m_shelf.m_hWnd;
    CRect item;
    RECT target{};
    driver.OnGui([&] {
        item = section->m_items.ItemRect(1);
        ::GetClientRect(shelf, &target);
    });
    const QPoint from = Centre(item);
    const QPoint onShelf(target.right / 2, target.bottom / 2);
    // The drag is described in the source window's pixels from start to end, so the middle of the
    // shelf is mapped into them even though it lies outside that window.
    const QPoint to = MapPoint(driver, shelf, items, onShelf);
    bool fed = false;
    // The function passed in runs with the button still held, which is the only time the feedback
    // window can be seen; its findings are kept in fed and checked after the drop.
    driver.Drag(items, from, to, 6, [&] {
        // The feedback follows the system cursor, which the person has moved onto the target.
        driver.OnGui([&] {
            POINT p{onShelf.x(), onShelf.y()};
            ::ClientToScreen(shelf, &p);
            QCursor::setPos(p.x, p.y);
        });
        HWND feedback = nullptr;
        // The window is looked up on every poll, because it exists only while the drag lasts and
        // may not be there yet. With the cursor at 500, 300 its corner has to be at 490, 290.
        fed = driver.WaitFor([&] {
            MV_UIToolBarDropWnd* wnd = section->m_items.Feedback();
            feedback = wnd ? wnd->m_hWnd : nullptr;
            if (feedback == nullptr || !::IsWindowVisible(feedback))
                return false;
            // Its corner 10 pixels up and left of the cursor, once its timer has moved it.
            POINT cursor{};
            RECT at{};
            ::GetCursorPos(&cursor);
            ::GetWindowRect(feedback, &at);
            return at.left == cursor.x - 10 && at.top == cursor.y - 10;
        });
        driver.Shot(section->m_hWnd, QStringLiteral("controls2_drag"), {feedback});
    });
    EXPECT_TRUE(fed) << "no feedback window during the drag";
    // 商品管理 is the name of item 1, the one dragged.
    EXPECT_TRUE(driver.WaitFor([&] { return section->m_shelf.m_strDropped == u"商品管理"; }))
        << "the item was not dropped: " << LastMessage(driver, page).toStdString();
    // 3000 comes first on the shelf and 3002 with the drop. Other messages come between and after
    // them, so the last message would not do.
    EXPECT_TRUE(AnyMessageStartsWith(driver, page, QStringLiteral("3000 商品管理")));
    EXPECT_TRUE(AnyMessageStartsWith(driver, page, QStringLiteral("3002 商品管理")));
    EXPECT_TRUE(driver.WaitFor([&] { return section->m_items.Feedback() == nullptr; }));
}

void StripMenu(Driver& driver, CControlsTwoPage& page)
{
    using gallery::CStripMenuSection;
    auto* section = SectionOf<CStripMenuSection>(page, Section::StripMenu);
    ASSERT_NE(section, nullptr);
    driver.Click(section->OpenButton().m_hWnd);
    HWND menu = section->Menu().m_hWnd;
    HWND sub = section->SubMenu().m_hWnd;
    // The wait is for visibility and not for a handle, since the same window is shown and hidden
    // again as the menu opens and closes.
    ASSERT_TRUE(driver.WaitFor([&] { return ::IsWindowVisible(menu) != FALSE; })) << "the menu did not open";
    CVantorButton* reports = nullptr;
    driver.OnGui([&] { reports = section->ItemButton(CStripMenuSection::ID_REPORTS); });
    ASSERT_NE(reports, nullptr);
    // Resting on 报表中心 opens its sub-menu (after three seconds; a busy machine may need the pointer again).
    bool opened = false;
    // Each try rests one pixel further on (30, 31, 32), so it counts as a new move. Six seconds a
    // try leaves room for the three second delay even when the machine is slow.
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        driver.PointAt(reports->m_hWnd, QPoint(30 + attempt, 8));
        opened = driver.WaitFor([&] { return ::IsWindowVisible(sub) != FALSE; }, 6000);
    }
    ASSERT_TRUE(opened) << "the sub-menu did not open";
    CVantorButton* salesReport = nullptr;
    driver.OnGui([&] { salesReport = section->ItemButton(CStripMenuSection::ID_SALES_REPORT); });
    ASSERT_NE(salesReport, nullptr);
    // Moves the pointer from the parent item to the sub-menu's item, so the shot shows both menus
    // open with the pointer on the choice.
    driver.PointAt(salesReport->m_hWnd, QPoint(30, 8));
    driver.Shot(section->m_hWnd, QStringLiteral("controls2_stripmenu"), {menu, sub});
    driver.Click(salesReport->m_hWnd, QPoint(30, 8));
    EXPECT_TRUE(WaitMessage(driver, page, QStringLiteral("BN_CLICKED 33821 销售报表"))) << LastMessage(driver, page).toStdString();
    // Polled, because closing can come after the message. The sub-menu and the menu it belongs to
    // must both go.
    EXPECT_TRUE(driver.WaitFor([&] { return !::IsWindowVisible(menu) && !::IsWindowVisible(sub); })) << "a menu stayed open";
}

// All the scenarios share one page and its growing message list, so a new one must not expect an
// empty list. A fatal assertion leaves only the helper it is in, and the scenarios after it still
// run.
TEST(GalleryScenario, ControlsTwo)
{
    RunPage([](Driver& driver, CControlsTwoPage& page) {
        LinkAndButtons(driver, page);
        ComboBoxes(driver, page);
        Tabs(driver, page);
        ItemStrip(driver, page);
        Tree(driver, page);
        Calendar(driver, page);
        DragAnItem(driver, page);
        StripMenu(driver, page);
        driver.Shot(page.m_hWnd, QStringLiteral("controls2_page"));
    });
}

} // namespace
