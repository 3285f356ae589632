// The gallery's menu page driven as a person would: the test popup is opened
// with the button "菜单" and walked with the keys (down past the disabled item,
// into the sub-menu with Right, chosen with Enter), then chosen with a click;
// it is shot in every draw mode, with a vertical title and with its sub-menu
// open, beside the bar looks and the popup of window commands
// (build/shots/menu_*.png).
#include "GalleryMenus.h"
#include "GalleryScenarioSupport.h"
#include "MenuPage.h"
#include "ScenarioDriver.h"

#include <platform/ui/Menus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using gallery::CMenuPage;
using oxa::scenario::Driver;

// The visible menu windows (on the GUI thread).
std::vector<HWND> VisibleMenuWindows()
{
    std::vector<HWND> found;
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            char16_t name[16] = {};
            ::GetClassNameW(hwnd, name, 16);
            if (CString(name) == u"#32768" && ::IsWindowVisible(hwnd))
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

bool NoMenuOpen(Driver& driver)
{
    return driver.WaitFor([] { return VisibleMenuWindows().empty(); });
}

// The window that shows menu, once it is visible; null after the time.
HWND WaitMenuWindow(Driver& driver, HMENU menu)
{
    HWND shown = nullptr;
    driver.WaitFor([&] {
        for (HWND window : VisibleMenuWindows())
            if (reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)) == menu)
                shown = window;
        return shown != nullptr;
    });
    return shown;
}

// Clicks a button of the page and waits for the popup it tracks: its window
// and menu.
HWND OpenFrom(Driver& driver, CMenuPage& page, int button, HMENU* menu)
{
    driver.Click(driver.Item(page.m_hWnd, button));
    HMENU open = nullptr;
    if (!driver.WaitFor([&] {
            open = page.OpenMenu() != nullptr ? page.OpenMenu()->GetSafeHmenu() : nullptr;
            return open != nullptr;
        }))
        return nullptr;
    if (menu != nullptr)
        *menu = open;
    return WaitMenuWindow(driver, open);
}

void Close(Driver& driver, HWND window)
{
    driver.Key(window, Qt::Key_Escape);
    EXPECT_TRUE(NoMenuOpen(driver)) << "a menu stayed open";
}

size_t SelectionCount(Driver& driver, CMenuPage& page)
{
    size_t count = 0;
    driver.OnGui([&] { count = page.Selections().size(); });
    return count;
}

// Presses a key and waits for the next selection the page hears of.
gallery::MenuSelection KeyToSelection(Driver& driver, CMenuPage& page, HWND window, int key)
{
    const size_t before = SelectionCount(driver, page);
    driver.Key(window, key);
    gallery::MenuSelection last{0xFFFFFFFF, 0};
    if (driver.WaitFor([&] { return page.Selections().size() > before; }))
        driver.OnGui([&] { last = page.Selections().back(); });
    return last;
}

bool WaitCommand(Driver& driver, CMenuPage& page, UINT id)
{
    const QString text = QStringLiteral("WM_COMMAND %1").arg(id);
    return driver.WaitFor([&] { return !page.Messages().empty() && page.Messages().back() == text; });
}

int PositionOf(Driver& driver, HMENU menu, UINT id)
{
    int position = -1;
    driver.OnGui([&] {
        for (int i = 0; i < GetMenuItemCount(menu) && position < 0; ++i)
            if (GetMenuItemID(menu, i) == id)
                position = i;
    });
    return position;
}

// Down from the top, past the disabled item, to 导出; Right opens it with its
// first item selected; Enter chooses that.
void KeysIntoTheSubMenu(Driver& driver, CMenuPage& page)
{
    HMENU menu = nullptr;
    HWND window = OpenFrom(driver, page, CMenuPage::IDC_OPEN, &menu);
    ASSERT_NE(window, nullptr) << "the popup did not open: " << driver.DescribeWindows();
    std::vector<UINT> walked;
    gallery::MenuSelection step{};
    for (int press = 0; press < 14 && !(step.flags & MF_POPUP); ++press) {
        step = KeyToSelection(driver, page, window, Qt::Key_Down);
        ASSERT_NE(step.item, 0xFFFFFFFF) << "Down selected nothing after " << walked.size() << " steps";
        walked.push_back(step.item);
    }
    ASSERT_TRUE(step.flags & MF_POPUP) << "Down never reached the sub-menu";
    const std::vector<UINT> expected{gallery::ID_MENU_NEW,  gallery::ID_MENU_OPEN,   gallery::ID_MENU_SAVE,
                                     gallery::ID_MENU_PREVIEW, gallery::ID_MENU_GRID, gallery::ID_MENU_BACKUP,
                                     gallery::ID_MENU_MAIL};
    ASSERT_EQ(walked.size(), expected.size() + 1);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), walked.begin()))
        << "the keys skip the title and the separator, and stop on the disabled item";

    const gallery::MenuSelection first = KeyToSelection(driver, page, window, Qt::Key_Right);
    EXPECT_EQ(first.item, gallery::ID_MENU_SHEET) << "Right opens the sub-menu on its first item";
    HMENU exports = nullptr;
    driver.OnGui([&] { exports = GetSubMenu(menu, static_cast<int>(step.item)); });
    HWND sub = WaitMenuWindow(driver, exports);
    ASSERT_NE(sub, nullptr) << "the sub-menu did not open";
    driver.Shot(page.m_hWnd, QStringLiteral("menu_submenu"), {window, sub});
    driver.Key(sub, Qt::Key_Return);
    EXPECT_TRUE(WaitCommand(driver, page, gallery::ID_MENU_SHEET)) << "Enter did not choose 导出表格";
    EXPECT_TRUE(NoMenuOpen(driver)) << "a menu stayed open";
}

// The pointer moves onto 刷新 and clicks it.
void ClickAnItem(Driver& driver, CMenuPage& page)
{
    HMENU menu = nullptr;
    HWND window = OpenFrom(driver, page, CMenuPage::IDC_OPEN, &menu);
    ASSERT_NE(window, nullptr);
    const int position = PositionOf(driver, menu, gallery::ID_MENU_REFRESH);
    ASSERT_GE(position, 0);
    QPoint at(-1, -1);
    driver.OnGui([&] {
        RECT item{};
        if (!GetMenuItemRect(page.m_hWnd, menu, static_cast<UINT>(position), &item))
            return;
        POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ::ScreenToClient(window, &centre);
        at = QPoint(centre.x, centre.y);
    });
    ASSERT_NE(at, QPoint(-1, -1));
    driver.MoveMouse(window, at);
    EXPECT_TRUE(driver.WaitFor([&] {
        return !page.Selections().empty() && page.Selections().back().item == gallery::ID_MENU_REFRESH;
    })) << "hovering did not select 刷新";
    driver.Click(window, at);
    EXPECT_TRUE(WaitCommand(driver, page, gallery::ID_MENU_REFRESH)) << "the click did not choose 刷新";
    EXPECT_TRUE(NoMenuOpen(driver)) << "a menu stayed open";
}

// Opens the popup, selects 打开 (its picture and accelerator) and shoots it.
void ShootPopup(Driver& driver, CMenuPage& page, const QString& name)
{
    HWND window = OpenFrom(driver, page, CMenuPage::IDC_OPEN, nullptr);
    ASSERT_NE(window, nullptr) << name.toStdString();
    KeyToSelection(driver, page, window, Qt::Key_Down);
    EXPECT_EQ(KeyToSelection(driver, page, window, Qt::Key_Down).item, gallery::ID_MENU_OPEN) << name.toStdString();
    driver.Shot(page.m_hWnd, name, {window});
    Close(driver, window);
}

void EveryDrawMode(Driver& driver, CMenuPage& page)
{
    for (UINT mode = 0; mode < 10; ++mode) {
        SCOPED_TRACE(mode);
        driver.OnGui([&] { page.ChooseMode(mode); });
        ShootPopup(driver, page, QStringLiteral("menu_mode%1").arg(mode));
        UINT shown = 0xFFFFFFFF;
        driver.OnGui([&] { shown = CSkinMenu::GetMenuDrawMode(); });
        EXPECT_EQ(shown, mode) << "the popup was not drawn in the chosen mode";
    }
    driver.OnGui([&] { page.ChooseMode(8); });
}

void VerticalTitle(Driver& driver, CMenuPage& page)
{
    HWND box = driver.Item(page.m_hWnd, CMenuPage::IDC_VERTICAL);
    driver.Click(box);
    ASSERT_TRUE(driver.WaitFor([&] { return ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    ShootPopup(driver, page, QStringLiteral("menu_title"));
    driver.Click(box);
    EXPECT_TRUE(driver.WaitFor([&] { return ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
}

void SystemCommands(Driver& driver, CMenuPage& page)
{
    HMENU menu = nullptr;
    HWND window = OpenFrom(driver, page, CMenuPage::IDC_SYSTEM, &menu);
    ASSERT_NE(window, nullptr);
    KeyToSelection(driver, page, window, Qt::Key_Down);
    driver.Shot(page.m_hWnd, QStringLiteral("menu_system"), {window});
    Close(driver, window);
}

// A step that failed half-way leaves no menu open for the next.
void Step(Driver& driver, CMenuPage& page, void (*step)(Driver&, CMenuPage&))
{
    step(driver, page);
    driver.OnGui([] {
        if (!VisibleMenuWindows().empty())
            EndMenu();
    });
    EXPECT_TRUE(NoMenuOpen(driver));
}

TEST(GalleryScenario, Menus)
{
    gallery::scenario::ProgramInBin program;
    gallery::scenario::RunPage<CMenuPage>([](Driver& driver, CMenuPage& page) {
        Step(driver, page, KeysIntoTheSubMenu);
        Step(driver, page, ClickAnItem);
        Step(driver, page, EveryDrawMode);
        Step(driver, page, VerticalTitle);
        driver.Shot(page.BarStrip().m_hWnd, QStringLiteral("menu_bars"));
        Step(driver, page, SystemCommands);
        driver.Shot(page.m_hWnd, QStringLiteral("menu_page"));
    });
}

} // namespace
