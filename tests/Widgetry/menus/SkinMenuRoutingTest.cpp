// CSkinMenu's routing: letters to items, the system commands while a popup is
// open, finding the menu of an item, measuring for a host, colour changes.
#include "MenuTestFixture.h"
#include "MenuTrackSupport.h"

#include <cstring>

using namespace skinmenu;
using namespace menutest;

namespace {

class SkinMenuRouting : public MenuModuleTest {};

// 新建 (&N), 打开 (&F), 退出 (no letter): the second item answers F.
void FileItems(CSkinMenu& menu)
{
    menu.CreatePopupMenu();
    AppendRecordItem(menu, 101, u"新建(&N)");
    AppendRecordItem(menu, 102, u"打开(&F)...\tCtrl+O");
    AppendRecordItem(menu, 103, u"退出");
}

TEST_F(SkinMenuRouting, ALetterAfterAnAmpersandChoosesItsItem)
{
    CSkinMenu menu;
    FileItems(menu);
    Host host;
    // A key press as the keyboard gives it: the key, then its character.
    const UINT chosen = host.Track(menu.GetSafeHmenu(), [](HWND window) {
        SendMessageW(window, WM_KEYDOWN, 'F', 0);
        SendMessageW(window, WM_CHAR, 'f', 0);
    });
    ASSERT_FALSE(host.Log().menuChars.empty()) << "the layer asks the host for owner-drawn items";
    // WM_MENUCHAR's answer holds an action in its high word and an item in its low word: 2 is
    // MNC_EXECUTE and 1 is the zero-based position of the second item.
    EXPECT_EQ(host.Log().menuChars.front(), 0x20001);
    EXPECT_EQ(chosen, 102u);
}

TEST_F(SkinMenuRouting, FindKeyboardShortcutAnswers)
{
    CSkinMenu menu;
    FileItems(menu);
    CMenu plain;
    plain.CreatePopupMenu();
    plain.AppendMenu(MF_STRING, 1, u"打开(&F)");
    // Answers are packed as for WM_MENUCHAR: 0x20000 executes position 0, 0x20001 position 1, and
    // 0 means that nothing matched. The letter o does occur in the second item, in "Ctrl+O", but
    // no ampersand stands before it, so it must not match.
    const struct {
        const char* name;
        UINT letter;
        CMenu* menu;
        LRESULT answer;
    } cases[] = {
        {"upper case", 'F', &menu, 0x20001},
        {"lower case", 'f', &menu, 0x20001},
        {"first item", 'n', &menu, 0x20000},
        {"no item has the letter", 'x', &menu, 0},
        {"a letter without ampersand", 'o', &menu, 0},
        {"not a skin menu", 'F', &plain, 0},
        {"no menu", 'F', nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSkinMenu::FindKeyboardShortcut(c.letter, MF_POPUP, c.menu), c.answer) << c.name;
}

// The close command carries 0xF061 while its menu is open on version class 7.
TEST_F(SkinMenuRouting, SystemCommandsAreExchangedWhileOpen)
{
    for (const int versionClass : {7, 6}) {
        SCOPED_TRACE(versionClass);
        // The module is restarted for each version class, so what the first round set up does not
        // decide the second.
        Restart({}, versionClass);
        CSkinMenu menu;
        menu.CreatePopupMenu();
        AppendRecordItem(menu, 0xF120, u"还原(&R)");
        AppendRecordItem(menu, 0xF060, u"关闭(&C)");
        Host host;
        UINT whileOpen = 0;
        host.Track(menu.GetSafeHmenu(), [&](HWND window) {
            // The id must be read from inside the callback, because the exchange is in force only
            // while the menu is being tracked. The checks after Track see the restored ids.
            whileOpen = GetMenuItemID(menu.GetSafeHmenu(), 1);
            // Escape closes the popup without choosing an item, which lets Track return.
            SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        const bool exchanged = versionClass == 7;
        EXPECT_EQ(whileOpen, exchanged ? 0xF061u : 0xF060u);
        EXPECT_EQ(menu.m_itemList[1]->m_nID, 0xF060u) << "the record's id goes back too";
        EXPECT_EQ(GetMenuItemID(menu.GetSafeHmenu(), 1), 0xF060u);
        EXPECT_EQ(GetMenuItemID(menu.GetSafeHmenu(), 0), 0xF120u);
    }
}

// top: 1, sub {10, 11 (data 7)}, 2; both menus have their objects.
struct Tree {
    CSkinMenu top;
    CSkinMenu sub;
    Tree() : sub(nullptr)
    {
        top.CreatePopupMenu();
        sub.CreatePopupMenu();
        // The sub-menu object is built without a parent, so its link to the top menu is set by
        // hand once the top handle exists.
        sub.m_hParentMenu = top.GetSafeHmenu();
        ::AppendMenuW(sub.GetSafeHmenu(), MF_STRING, 10, u"十");
        ::AppendMenuW(sub.GetSafeHmenu(), MF_STRING, 11, u"十一");
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        info.dwItemData = 7;
        // Position 1 is item 11. Item 10 keeps data 0, so a search for id and data can be checked
        // with a zero value as well as with 7.
        SetMenuItemInfoW(sub.GetSafeHmenu(), 1, TRUE, &info);
        ::AppendMenuW(top.GetSafeHmenu(), MF_STRING, 1, u"一");
        ::AppendMenuW(top.GetSafeHmenu(), MF_POPUP, reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()), u"子");
        ::AppendMenuW(top.GetSafeHmenu(), MF_STRING, 2, u"二");
    }
    // Members are destroyed in reverse order, sub before top. Detaching first leaves the handle to
    // the top menu, so it is not destroyed twice.
    ~Tree() { sub.Detach(); } // the top menu destroys its sub-menu
};

TEST_F(SkinMenuRouting, FindPopupMenuFromIdSearchesSubMenusFirst)
{
    Tree tree;
    EXPECT_EQ(CSkinMenu::FindPopupMenuFromID(&tree.top, 11), &tree.sub);
    EXPECT_EQ(CSkinMenu::FindPopupMenuFromID(tree.top.GetSafeHmenu(), 2), &tree.top);
    EXPECT_EQ(CSkinMenu::FindPopupMenuFromID(&tree.top, 99), nullptr);
    // The cast picks the CMenu overload; a bare nullptr would fit the handle overload as well.
    EXPECT_EQ(CSkinMenu::FindPopupMenuFromID(static_cast<CMenu*>(nullptr), 1), nullptr);
    EXPECT_EQ(CSkinMenu::FindPopupMenuFromIDData(&tree.top, 11, 7), &tree.sub);
    EXPECT_EQ(CSkinMenu::FindPopupMenuFromIDData(tree.top.GetSafeHmenu(), 11, 8), nullptr) << "other data";
    EXPECT_EQ(CSkinMenu::FindPopupMenuFromIDData(&tree.top, 10, 0), &tree.sub);
}

// Counts the measuring it is asked for.
struct CountingMenu : CSkinMenu {
    using CSkinMenu::CSkinMenu;
    // The body counts and leaves the structure alone, so the test sees which object was called and
    // not how a size is worked out.
    void MeasureItem(LPMEASUREITEMSTRUCT) override { ++measured; }
    int measured = 0;
};

TEST_F(SkinMenuRouting, OnMeasureItemTakesMenuItemsOnly)
{
    CountingMenu top;
    top.CreatePopupMenu();
    CountingMenu sub(top.GetSafeHmenu());
    sub.CreatePopupMenu();
    ::AppendMenuW(top.GetSafeHmenu(), MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()),
                  nullptr);
    Host host;
    // An item that opens a popup has no id of its own: the sub-menu's handle takes its place. It
    // is cut to 32 bits because itemID is a UINT.
    const auto subId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()));
    const struct {
        const char* name;
        UINT message;
        UINT type;
        UINT id;
        BOOL answer;
        int subMeasured;
    } cases[] = {
        {"a control's item", WM_MEASUREITEM, ODT_LISTBOX, subId, FALSE, 0},
        {"another message", WM_DRAWITEM, ODT_MENU, subId, FALSE, 0},
        {"an item no menu of the host holds", WM_MEASUREITEM, ODT_MENU, 4711, FALSE, 0},
        {"a sub-menu's item: the sub-menu's object", WM_MEASUREITEM, ODT_MENU, subId, TRUE, 1},
    };
    for (const auto& c : cases) {
        sub.measured = 0;
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = c.type;
        measure.itemID = c.id;
        // A height other than zero makes it visible if a refused message clears or overwrites the
        // structure, which is compared with its copy afterwards.
        measure.itemHeight = 17;
        const MEASUREITEMSTRUCT before = measure;
        const MSG message{host.Handle(), c.message, 0, reinterpret_cast<LPARAM>(&measure), 0, {}};
        EXPECT_EQ(CSkinMenu::OnMeasureItem(&message), c.answer) << c.name;
        EXPECT_EQ(sub.measured, c.subMeasured) << c.name;
        if (!c.answer) {
            EXPECT_EQ(std::memcmp(&before, &measure, sizeof measure), 0) << c.name << ": nothing changes";
        }
    }
    EXPECT_FALSE(CSkinMenu::OnMeasureItem(nullptr));
    // The top menu destroys the attached sub-menu, so the sub object gives up its handle before
    // both go out of scope.
    sub.Detach();
}

// An icon set that counts its refreshes.
struct CountingIcons : CSkinMenuIcons {
    void RefreshColors() override { ++refreshed; }
    int refreshed = 0;
};

TEST_F(SkinMenuRouting, ColourChangesWithinTwoSecondsRefreshOnce)
{
    CountingIcons icons;
    if (CSkinMenu::m_pSharedMenuIcons == nullptr)
        CSkinMenu::m_pSharedMenuIcons = new CTypedPtrList<CPtrList, CSkinMenuIcons*>(10);
    // The position is kept so that the entry can be taken out at the end. The icon set lives on
    // the stack, and the shared list would otherwise hold a dangling pointer after the test.
    const POSITION listed = CSkinMenu::m_pSharedMenuIcons->AddTail(&icons);
    // Putting the last change at tick 0 makes the first call count as a new change. The second
    // call follows at once, falls within the two seconds and must not refresh again.
    SetLastColorChangeTime(0);
    CSkinMenu::OnSysColorChange();
    CSkinMenu::OnSysColorChange();
    EXPECT_EQ(icons.refreshed, 1);
    // 2001 ms is just past the limit. Tick counts are unsigned, so the subtraction wraps correctly
    // even shortly after a system start.
    SetLastColorChangeTime(GetTickCount() - 2001);
    CSkinMenu::OnSysColorChange();
    EXPECT_EQ(icons.refreshed, 2) << "more than two seconds later";
    CSkinMenu::m_pSharedMenuIcons->RemoveAt(listed);
}

} // namespace
