// Menus: the item calls, and popup menus tracked as "#32768" windows, driven by
// the mouse and the keys.
#include "MenuTestSupport.h"

#include <platform/LastError.h>

#include <string>

using namespace menutest;

namespace {

// The flags decide whether item is a position or a command id. The zeroed buffer makes a failed
// lookup read as an empty text.
std::u16string MenuText(HMENU menu, UINT item, UINT flags)
{
    char16_t buffer[64] = {};
    GetMenuStringW(menu, item, buffer, 64, flags);
    return buffer;
}

// 新建 (10), 打开 (11), a separator, 最近 -> {文件一 (20), 文件二 (21)}, 退出 (12) grayed.
struct FileMenu {
    HMENU menu = CreatePopupMenu();
    // Belongs to menu once the constructor has attached it, so the destructor does not destroy it
    // separately.
    HMENU recent = CreatePopupMenu();
    FileMenu()
    {
        AppendMenuW(recent, MF_STRING, 20, u"文件一");
        AppendMenuW(recent, MF_STRING, 21, u"文件二");
        AppendMenuW(menu, MF_STRING, 10, u"新建\tCtrl+N");
        AppendMenuW(menu, MF_STRING, 11, u"打开");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        // With MF_POPUP the id argument carries the submenu's handle, which is why the item has no
        // command id of its own.
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), u"最近");
        AppendMenuW(menu, MF_STRING | MF_GRAYED, 12, u"退出");
    }
    // Takes the submenu with it. A test that has hung up its own menus or bitmaps still cleans
    // those up itself.
    ~FileMenu() { DestroyMenu(menu); }
};

} // namespace

TEST(MenuItems, AppendInsertAndReadBack)
{
    FileMenu m;
    EXPECT_TRUE(IsMenu(m.menu));
    EXPECT_EQ(GetMenuItemCount(m.menu), 5);
    EXPECT_EQ(GetMenuItemID(m.menu, 0), 10u);
    EXPECT_EQ(GetMenuItemID(m.menu, 3), static_cast<UINT>(-1)) << "a popup item has no command";
    // The same -1 stands for a position that does not exist, so it alone does not tell a popup
    // from a missing item.
    EXPECT_EQ(GetMenuItemID(m.menu, 9), static_cast<UINT>(-1));
    EXPECT_EQ(GetSubMenu(m.menu, 3), m.recent);
    EXPECT_EQ(GetSubMenu(m.menu, 0), nullptr);

    EXPECT_EQ(MenuText(m.menu, 0, MF_BYPOSITION), u"新建\tCtrl+N");
    EXPECT_EQ(MenuText(m.menu, 21, MF_BYCOMMAND), u"文件二") << "by command searches the submenus";
    // Two characters, the tab and the six of "Ctrl+N" make 9.
    EXPECT_EQ(GetMenuStringW(m.menu, 0, nullptr, 0, MF_BYPOSITION), 9) << "without a buffer: the length";
    char16_t small[3] = {};
    // A buffer of 3 just holds the two characters and the terminator.
    EXPECT_EQ(GetMenuStringW(m.menu, 1, small, 3, MF_BYPOSITION), 2);
    EXPECT_EQ(std::u16string(small), u"打开");

    // By command, the item goes in before 打开, which moves from position 1 to 2.
    EXPECT_TRUE(InsertMenuW(m.menu, 11, MF_BYCOMMAND | MF_STRING, 13, u"保存"));
    EXPECT_EQ(GetMenuItemID(m.menu, 1), 13u) << "before the item with the command";
    // Six items are there by now, so the appended one gets position 6.
    EXPECT_TRUE(InsertMenuW(m.menu, 99, MF_BYPOSITION | MF_STRING, 14, u"末尾"));
    EXPECT_EQ(GetMenuItemID(m.menu, 6), 14u) << "a position past the end appends";
    // Unlike a position past the end, an unknown command gives no place to insert at, so the call
    // fails.
    EXPECT_FALSE(InsertMenuW(m.menu, 999, MF_BYCOMMAND | MF_STRING, 15, u"x"));
    // The handle is checked before the item is added: 0x1234 names no menu.
    EXPECT_FALSE(AppendMenuW(m.menu, MF_POPUP, 0x1234, u"bad submenu"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
}

TEST(MenuItems, StatesChecksAndPreviousAnswers)
{
    FileMenu m;
    // The result is the state before the call, so each expected value reflects the line above it.
    // Item 4 answers MF_GRAYED because FileMenu created it grayed.
    EXPECT_EQ(EnableMenuItem(m.menu, 11, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(m.menu, 11, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(m.menu, 4, MF_BYPOSITION | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    // -1 marks a missing item, which cannot be confused with MF_ENABLED, the value 0.
    EXPECT_EQ(EnableMenuItem(m.menu, 777, MF_BYCOMMAND | MF_GRAYED), -1);

    // Command 20 sits in the submenu; a call by command on the top menu reaches it there, and the
    // state is then read from the submenu itself.
    EXPECT_EQ(CheckMenuItem(m.menu, 20, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(m.menu, 20, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    CheckMenuItem(m.menu, 21, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_EQ(GetMenuState(m.recent, 1, MF_BYPOSITION), MF_CHECKED);
    EXPECT_EQ(GetMenuState(m.menu, 2, MF_BYPOSITION), MF_SEPARATOR);
    // The low byte holds the flags and the high byte the number of items: 0x10 | 0x200 = 0x210 for
    // the two entries of 最近.
    EXPECT_EQ(GetMenuState(m.menu, 3, MF_BYPOSITION), MF_POPUP | (2u << 8)) << "a popup: its item count above";
    EXPECT_EQ(GetMenuState(m.menu, 555, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST(MenuItems, ItemInfoMasks)
{
    FileMenu m;
    HBITMAP check = CreateBitmap(8, 8, 1, 32, nullptr);
    MENUITEMINFOW set{};
    // The mask names what is written. It has no MIIM_STRING, so the item's text must survive the
    // change of type.
    set.fMask = MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_CHECKMARKS | MIIM_FTYPE;
    set.fType = MFT_STRING | MFT_RADIOCHECK;
    set.fState = MFS_CHECKED | MFS_DEFAULT;
    set.wID = 77;
    set.dwItemData = 0xABCD;
    set.hbmpChecked = check;
    ASSERT_TRUE(SetMenuItemInfoW(m.menu, 1, TRUE, &set));

    char16_t text[32] = {};
    MENUITEMINFOW get{};
    get.fMask = 0x3F; // state, id, submenu, check marks, type, data
    get.dwTypeData = text;
    get.cch = 32;
    // FALSE means by command: the item is found under the id 77 it was given just before, no
    // longer under 11.
    ASSERT_TRUE(GetMenuItemInfoW(m.menu, 77, FALSE, &get));
    EXPECT_EQ(get.fType, MFT_STRING | MFT_RADIOCHECK);
    EXPECT_EQ(get.fState, MFS_CHECKED | MFS_DEFAULT);
    EXPECT_EQ(get.wID, 77u);
    EXPECT_EQ(get.dwItemData, 0xABCDu);
    EXPECT_EQ(get.hbmpChecked, check);
    EXPECT_EQ(get.hSubMenu, nullptr);
    EXPECT_EQ(std::u16string(text), u"打开") << "the FTYPE change kept the text";
    // On the way in cch is the room in the buffer, 32; on the way out it is the length of the text
    // without the terminator.
    EXPECT_EQ(get.cch, 2u);

    MENUITEMINFOW length{};
    // With no buffer set, cch reports the length, so a caller can learn the size before asking for
    // the text.
    length.fMask = MIIM_STRING | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfoW(m.menu, 3, TRUE, &length));
    EXPECT_EQ(length.cch, 2u) << "no buffer: the length";
    EXPECT_EQ(length.hSubMenu, m.recent);

    // Owner-drawn through MIIM_TYPE: dwTypeData is the owner's value, the text stays.
    MENUITEMINFOW owner{};
    owner.fMask = MIIM_TYPE | MIIM_DATA;
    owner.fType = MFT_OWNERDRAW;
    // An opaque value for an owner-drawn item: it comes back as the same pointer and is never
    // shown as text.
    owner.dwTypeData = const_cast<char16_t*>(u"ignored");
    owner.dwItemData = 5;
    ASSERT_TRUE(SetMenuItemInfoW(m.menu, 0, TRUE, &owner));
    EXPECT_EQ(MenuText(m.menu, 0, MF_BYPOSITION), u"新建\tCtrl+N");
    MENUITEMINFOW back{};
    back.fMask = MIIM_TYPE;
    ASSERT_TRUE(GetMenuItemInfoW(m.menu, 0, TRUE, &back));
    EXPECT_EQ(back.fType, MFT_OWNERDRAW);
    EXPECT_EQ(back.dwTypeData, owner.dwTypeData);

    MENUITEMINFOW bad{};
    // The size of the structure is checked first; 4 fits no known layout, so the call fails
    // although item 0 exists.
    bad.cbSize = 4;
    bad.fMask = MIIM_ID;
    EXPECT_FALSE(GetMenuItemInfoW(m.menu, 0, TRUE, &bad));
    EXPECT_FALSE(GetMenuItemInfoW(m.menu, 40, TRUE, &get));

    MENUITEMINFOW inserted{};
    inserted.fMask = MIIM_ID | MIIM_STRING;
    inserted.wID = 90;
    inserted.dwTypeData = const_cast<char16_t*>(u"插入");
    // TRUE means by position, so the new item becomes the first and the others move down by one.
    ASSERT_TRUE(InsertMenuItemW(m.menu, 0, TRUE, &inserted));
    EXPECT_EQ(GetMenuItemID(m.menu, 0), 90u);
    EXPECT_EQ(MenuText(m.menu, 90, MF_BYCOMMAND), u"插入");
    // The menu only refers to the check-mark bitmap, so the test that created it deletes it, after
    // its last use.
    DeleteObject(check);
}

TEST(MenuItems, ModifyRemoveDeleteAndDestroy)
{
    // Three submenus, each to lose its item in a different way: by removal, by deletion and by
    // modification. The nested one shows that deletion goes deeper than one level.
    HMENU menu = CreatePopupMenu();
    HMENU keptSub = CreatePopupMenu();
    HMENU deletedSub = CreatePopupMenu();
    HMENU replacedSub = CreatePopupMenu();
    HMENU nested = CreatePopupMenu();
    AppendMenuW(deletedSub, MF_POPUP, reinterpret_cast<UINT_PTR>(nested), u"nested");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(keptSub), u"kept");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(deletedSub), u"deleted");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(replacedSub), u"replaced");

    // The item keeps its position while its kind changes, so position 2 is read again below.
    EXPECT_TRUE(ModifyMenuW(menu, 2, MF_BYPOSITION | MF_STRING, 30, u"now a command"));
    EXPECT_FALSE(IsMenu(replacedSub)) << "the submenu an item opened goes with it";
    EXPECT_EQ(GetMenuItemID(menu, 2), 30u);
    EXPECT_EQ(MenuText(menu, 30, MF_BYCOMMAND), u"now a command");

    EXPECT_TRUE(RemoveMenu(menu, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(keptSub)) << "RemoveMenu keeps the submenu";
    // Position 0 is now "deleted", since removing "kept" moved it up.
    EXPECT_TRUE(DeleteMenu(menu, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(deletedSub));
    EXPECT_FALSE(IsMenu(nested));
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_FALSE(DeleteMenu(menu, 5, MF_BYPOSITION));

    // After RemoveMenu the submenu belongs to no menu and would have to be destroyed by hand. Hung
    // up again, it goes with its new parent.
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(keptSub), u"again");
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_FALSE(IsMenu(keptSub)) << "destroyed with its parent";
    // A destroyed handle is refused everywhere.
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_FALSE(AppendMenuW(menu, MF_STRING, 1, u"x"));
    // Calls on a destroyed handle each fail in their own way: FALSE, -1, 0 or null.
    EXPECT_EQ(GetMenuStringW(menu, 0, nullptr, 0, MF_BYPOSITION), 0);
    EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
    HMENU fresh = CreatePopupMenu();
    EXPECT_NE(fresh, menu) << "a handle is never given out twice";
    DestroyMenu(fresh);
}

TEST(MenuItems, AMenuThatHoldsItselfIsDestroyedOnce)
{
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), u"self");
    // The search for a command goes into submenus, and here the submenu is the menu itself. With
    // an id that is not there, the search must still come to an end.
    EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
    // Destroying goes into submenus as well and meets the same handle again; it must not be
    // destroyed a second time.
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
}

TEST_F(MenuTest, ReturnCmdAnswersTheChoiceAndPostsNothing)
{
    FileMenu m;
    // The lambda runs while the menu is open, since the tracking call returns only once the menu
    // has closed. With TPM_RETURNCMD the BOOL holds the chosen command id, 11 for position 1.
    const BOOL chosen = Track(m.menu, TPM_LEFTBUTTON | TPM_RETURNCMD, [&] { ClickItem(m.menu, 1); });
    EXPECT_EQ(chosen, 11);
    // Gives a posted WM_COMMAND the chance to arrive; without it a count of 0 would prove nothing.
    Pump();
    EXPECT_EQ(owner.Count(WM_COMMAND), 0);
    EXPECT_TRUE(MenuWindows(Owner()).empty());
    EXPECT_EQ(FindWindowW(u"#32768", nullptr), nullptr) << "the menu windows are gone";
}

TEST_F(MenuTest, WithoutReturnCmdTheChoiceIsPostedAsACommand)
{
    FileMenu m;
    // Without TPM_RETURNCMD the result only tells success; the id 10 travels in the message.
    EXPECT_EQ(Track(m.menu, TPM_LEFTBUTTON, [&] { ClickItem(m.menu, 0); }), TRUE);
    EXPECT_EQ(owner.Count(WM_COMMAND), 0) << "posted, not sent";
    ASSERT_TRUE(RunUntil([&] { return owner.Count(WM_COMMAND) == 1; }));
    EXPECT_EQ(LOWORD(owner.Last(WM_COMMAND)->wParam), 10);
    // A command from a menu has no control behind it, so lParam is 0.
    EXPECT_EQ(owner.Last(WM_COMMAND)->lParam, 0);
}

TEST_F(MenuTest, ClosingWithoutAChoice)
{
    struct Case {
        const char* name;
        // The action gets the fixture and the menu as arguments, because the table is built before
        // the menu of each case exists.
        std::function<void(MenuTest&, const FileMenu&)> close;
    };
    const Case cases[] = {
        {"escape", [](MenuTest& t, const FileMenu&) { t.Key(Qt::Key_Escape); }},
        {"a click outside", [](MenuTest& t, const FileMenu&) { Click(t.Owner(), QPoint(390, 290)); }},
        {"a grayed item",
         [](MenuTest& t, const FileMenu& m) {
             // Position 4 is the grayed 退出. A click on it must leave the menu open, so EndMenu has
             // to close it afterwards.
             t.ClickItem(m.menu, 4);
             ASSERT_EQ(MenuWindows(t.Owner()).size(), 1u) << "still open";
             EndMenu();
         }},
        {"a separator",
         [](MenuTest& t, const FileMenu& m) {
             t.ClickItem(m.menu, 2);
             ASSERT_EQ(MenuWindows(t.Owner()).size(), 1u);
             EndMenu();
         }},
        {"EndMenu", [](MenuTest&, const FileMenu&) { EndMenu(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh menu and a cleared record for each case, so one WM_UNINITMENUPOPUP is expected
        // each time instead of a growing number.
        FileMenu m;
        owner.Clear();
        // 0 is the answer for no choice; no item here that can be chosen has the id 0.
        EXPECT_EQ(Track(m.menu, TPM_RETURNCMD, [&] { c.close(*this, m); }), 0);
        EXPECT_TRUE(MenuWindows(Owner()).empty());
        EXPECT_EQ(owner.Count(WM_UNINITMENUPOPUP), 1);
        Pump();
        EXPECT_EQ(owner.Count(WM_COMMAND), 0);
    }
}

TEST_F(MenuTest, TheOwnerHearsTheMenuLoop)
{
    FileMenu m;
    Track(m.menu, TPM_RETURNCMD, [&] { ClickItem(m.menu, 0); });
    // WM_MENUSELECT is expected twice: once when the mouse selects the item and once when the menu
    // closes, after the popup itself has gone.
    EXPECT_EQ(owner.Order({WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP, WM_EXITMENULOOP}),
              (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP, WM_MENUSELECT,
                                 WM_EXITMENULOOP}));
    // Finds the first WM_INITMENUPOPUP. The check for null keeps the first match; owner.Last
    // serves where the newest is wanted.
    const Seen* init = nullptr;
    for (const Seen& s : owner.seen)
        if (s.msg == WM_INITMENUPOPUP && !init)
            init = &s;
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(reinterpret_cast<HMENU>(init->wParam), m.menu);
    // The low word is the position of the item that opened the popup, 0 for the top one; the high
    // word FALSE says that it is no window menu.
    EXPECT_EQ(init->lParam, MAKELPARAM(0, FALSE));
    EXPECT_EQ(reinterpret_cast<HMENU>(owner.Last(WM_UNINITMENUPOPUP)->wParam), m.menu);
    // Flags of 0xFFFF with id 0 tell the owner that the menu is closed, so it can clear a status
    // text.
    EXPECT_EQ(owner.Last(WM_MENUSELECT)->wParam, MAKEWPARAM(0, 0xFFFF)) << "the closing select";
}

TEST_F(MenuTest, TheMenuWindowIsATopMostPopupOwnedByTheOwnerAtThePoint)
{
    FileMenu m;
    // Filled while the menu is open and checked afterwards, because the window no longer exists
    // once Track returns.
    RECT rc{};
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND ownerOfMenu = nullptr;
    Track(
        m.menu, TPM_RETURNCMD,
        [&] {
            HWND w = FindWindowW(u"#32768", nullptr);
            ASSERT_NE(w, nullptr);
            GetWindowRect(w, &rc);
            style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
            exStyle = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE));
            ownerOfMenu = GetWindow(w, GW_OWNER);
            EndMenu();
        },
        70, 80);
    // The menu's corner is exactly the point handed to Track, (70, 80).
    EXPECT_EQ(rc.left, 70);
    EXPECT_EQ(rc.top, 80);
    EXPECT_GT(rc.right - rc.left, 40);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_EQ(ownerOfMenu, Owner());
}

TEST_F(MenuTest, AMenuNearTheScreenEdgeIsKeptOnTheScreen)
{
    FileMenu m;
    RECT screen{};
    // Called with a null window, this gives the rectangle of the screen here.
    GetWindowRect(nullptr, &screen);
    RECT rc{};
    Track(
        m.menu, TPM_RETURNCMD,
        [&] {
            // The menu is asked for 5 pixels from the lower right corner, where it could not fit,
            // so it must have been moved. All four edges are checked, as moving it too far would
            // push it off the other side.
            GetWindowRect(FindWindowW(u"#32768", nullptr), &rc);
            EndMenu();
        },
        screen.right - 5, screen.bottom - 5);
    EXPECT_LE(rc.right, screen.right);
    EXPECT_LE(rc.bottom, screen.bottom);
    EXPECT_GE(rc.left, screen.left);
    EXPECT_GE(rc.top, screen.top);
}

TEST_F(MenuTest, HoverSelectsAndTellsTheOwner)
{
    FileMenu m;
    Track(m.menu, TPM_RETURNCMD, [&] {
        Hover(m.menu, 1);
        EndMenu();
    });
    // The first select is the one caused by hovering; the closing one comes later and has other
    // flags.
    const Seen* select = nullptr;
    for (const Seen& s : owner.seen)
        if (s.msg == WM_MENUSELECT && !select)
            select = &s;
    ASSERT_NE(select, nullptr);
    // For an ordinary item the low word is the command id, 11, and not the position 1.
    EXPECT_EQ(LOWORD(select->wParam), 11);
    EXPECT_TRUE(HIWORD(select->wParam) & MF_HILITE);
    EXPECT_TRUE(HIWORD(select->wParam) & MF_MOUSESELECT);
    EXPECT_FALSE(HIWORD(select->wParam) & MF_POPUP);
    EXPECT_EQ(reinterpret_cast<HMENU>(select->lParam), m.menu);
}

TEST_F(MenuTest, MovingOffTheMenuDropsTheSelection)
{
    FileMenu m;
    std::size_t openAfterEnter = 0;
    const BOOL chosen = Track(m.menu, TPM_RETURNCMD, [&] {
        // Item 1 is selected, then the mouse leaves for the owner. Enter must now choose nothing
        // and leave one menu window open. Down starts from no selection and reaches the first
        // item, so the second Enter answers 10; had the selection stayed, the first Enter would
        // have answered 11.
        Hover(m.menu, 1);
        MoveTo(Owner(), QPoint(390, 290));
        Key(Qt::Key_Return);
        openAfterEnter = MenuWindows(Owner()).size();
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(openAfterEnter, 1u) << "Enter with nothing selected chooses nothing";
    EXPECT_EQ(chosen, 10) << "the keys start again from the top";
}

TEST_F(MenuTest, HoveringAPopupItemOpensItsSubmenuAndAChoiceThereEndsAll)
{
    FileMenu m;
    std::size_t openWhileHovered = 0;
    RECT parent{};
    RECT child{};
    const BOOL chosen = Track(m.menu, TPM_RETURNCMD, [&] {
        // Resting on position 3 opens the submenu without a click; the two rectangles are read
        // while both windows exist.
        Rest(m.menu, 3);
        openWhileHovered = MenuWindows(Owner()).size();
        GetWindowRect(WindowOfMenu(Owner(), m.menu), &parent);
        GetWindowRect(WindowOfMenu(Owner(), m.recent), &child);
        ClickItem(m.recent, 1);
    });
    EXPECT_EQ(chosen, 21);
    EXPECT_EQ(openWhileHovered, 2u);
    // The submenu may overlap its parent's edge by up to 4 pixels.
    EXPECT_GE(child.left, parent.right - 4) << "beside its parent";

    std::vector<const Seen*> inits;
    for (const Seen& s : owner.seen)
        if (s.msg == WM_INITMENUPOPUP)
            inits.push_back(&s);
    // One message for each menu opened, the parent's first, so inits[1] belongs to the submenu.
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(reinterpret_cast<HMENU>(inits[1]->wParam), m.recent);
    EXPECT_EQ(LOWORD(inits[1]->lParam), 3) << "the position of its item";
    // A choice in the submenu closes both levels, and each reports its end.
    EXPECT_EQ(owner.Count(WM_UNINITMENUPOPUP), 2);

    // Each matching message overwrites the value, so the last select of a popup item in the parent
    // menu decides.
    bool popupSelect = false;
    for (const Seen& s : owner.seen)
        if (s.msg == WM_MENUSELECT && (HIWORD(s.wParam) & MF_POPUP) && reinterpret_cast<HMENU>(s.lParam) == m.menu)
            popupSelect = LOWORD(s.wParam) == 3;
    EXPECT_TRUE(popupSelect) << "a popup item is named by its position";
}

TEST_F(MenuTest, MovingToAnotherItemClosesTheSubmenu)
{
    FileMenu m;
    // Starts at a value no open menu could give, so the check fails if the lambda never gets that
    // far.
    std::size_t afterMove = 99;
    Track(m.menu, TPM_RETURNCMD, [&] {
        Rest(m.menu, 3);
        Hover(m.menu, 0);
        afterMove = MenuWindows(Owner()).size();
        EndMenu();
    });
    EXPECT_EQ(afterMove, 1u);
    // The submenu ends when the mouse moves to item 0, the parent menu at EndMenu.
    EXPECT_EQ(owner.Count(WM_UNINITMENUPOPUP), 2);
}

TEST_F(MenuTest, KeysWalkSkippingSeparatorsButStoppingOnGrayedItems)
{
    // Keys sent one after another to a freshly opened menu with nothing selected, and the command
    // expected in the end, or 0 for none.
    struct Case {
        const char* name;
        std::vector<int> keys;
        BOOL chosen;
    };
    // The walk goes over positions 0, 1, 3 and 4, without the separator at 2. "Enter opens a
    // popup" goes Up to 4, Up to 3, Enter opens 最近 with 文件一 selected, Down reaches 文件二, and Enter
    // answers 21. In the cases with Left and Escape the selection is back on 3, and Up passes the
    // separator to 打开, 11.
    const Case cases[] = {
        {"down chooses the first", {Qt::Key_Down, Qt::Key_Return}, 10},
        {"down twice", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 11},
        {"over the separator into the popup",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return},
         20},
        {"enter opens a popup", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return}, 21},
        {"up from nothing stops on the grayed last, which enter leaves open",
         {Qt::Key_Up, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return},
         10},
        {"down wraps from the grayed item", {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return}, 10},
        {"left closes the submenu only",
         {Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Return},
         11},
        {"escape closes one level",
         {Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Escape, Qt::Key_Up, Qt::Key_Return},
         11},
        {"escape twice closes all", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Escape, Qt::Key_Escape}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileMenu m;
        const BOOL chosen = Track(m.menu, TPM_RETURNCMD, [&] {
            // The remaining keys are held back once no menu window is open, as there is nothing
            // left to receive them.
            for (int key : c.keys)
                if (!MenuWindows(Owner()).empty())
                    Key(key);
            // Ends a menu that the keys have left open, so that Track can return.
            EndMenu();
        });
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner)
{
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    owner.handle = [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
        if (msg == WM_MEASUREITEM) {
            auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            // Copied before the answer is written, so measured shows what the menu asked and not
            // the size given below.
            measured.push_back(*mi);
            // The three answers differ, 101, 102 and 103, so the window's width shows that the
            // widest one was taken.
            mi->itemWidth = 100 + mi->itemID;
            mi->itemHeight = 22;
            *result = TRUE;
            return true;
        }
        if (msg == WM_DRAWITEM) {
            const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            drawn.push_back(*di);
            // The colour shows the state, so a pixel read from the window later tells whether an
            // item was last drawn selected.
            HBRUSH brush = CreateSolidBrush((di->itemState & ODS_SELECTED) ? RGB(200, 0, 0) : RGB(0, 0, 200));
            FillRect(di->hDC, &di->rcItem, brush);
            DeleteObject(brush);
            *result = TRUE;
            return true;
        }
        return false;
    };
    HMENU menu = CreatePopupMenu();
    // With MF_OWNERDRAW the text argument is only a value handed on to the owner; 0x51 is never
    // read as a pointer.
    AppendMenuW(menu, MF_OWNERDRAW, 1, reinterpret_cast<LPCWSTR>(0x51));
    AppendMenuW(menu, MF_OWNERDRAW | MF_GRAYED | MF_CHECKED, 2, reinterpret_cast<LPCWSTR>(0x52));
    AppendMenuW(menu, MF_OWNERDRAW, 3, reinterpret_cast<LPCWSTR>(0x53));
    RECT window{};
    COLORREF hot = 0;
    COLORREF cold = 0;
    Track(menu, TPM_RETURNCMD, [&] {
        HWND w = FindWindowW(u"#32768", nullptr);
        GetWindowRect(w, &window);
        Hover(menu, 0);
        HDC dc = GetWindowDC(w);
        // The window's DC counts from the outer corner, so the 3-pixel frame is added: the middle
        // of the first item is 3 + 11 = 14, that of the third 3 + 44 + 11 = 58.
        hot = GetPixel(dc, 20, 3 + 11);
        cold = GetPixel(dc, 20, 3 + 22 + 22 + 11);
        ReleaseDC(w, dc);
        EndMenu();
    });
    ASSERT_EQ(measured.size(), 3u);
    EXPECT_EQ(measured[0].CtlType, ODT_MENU);
    EXPECT_EQ(measured[1].itemID, 2u);
    EXPECT_EQ(measured[1].itemData, 0x52u) << "AppendMenu's text pointer is the item data";
    EXPECT_EQ(window.right - window.left, 103 + 15 + 6)
        << "the widest answer, widened by the check-mark width, inside the 3-pixel frame";
    // Three items of 22 and the frame above and below: 66 + 6 = 72.
    EXPECT_EQ(window.bottom - window.top, 3 * 22 + 6);

    ASSERT_FALSE(drawn.empty());
    const DRAWITEMSTRUCT* grayed = nullptr;
    const DRAWITEMSTRUCT* selected = nullptr;
    // An item can be drawn more than once; the pointers end up at its last matching draw. They
    // lead into drawn, which no longer grows here.
    for (const DRAWITEMSTRUCT& d : drawn) {
        EXPECT_EQ(d.CtlType, ODT_MENU);
        // For a menu this field carries the menu's handle and not a window.
        EXPECT_EQ(d.hwndItem, reinterpret_cast<HWND>(menu));
        if (d.itemID == 2)
            grayed = &d;
        if (d.itemID == 1 && (d.itemState & ODS_SELECTED))
            selected = &d;
    }
    ASSERT_NE(grayed, nullptr);
    EXPECT_EQ(grayed->itemState & (ODS_GRAYED | ODS_CHECKED), ODS_GRAYED | ODS_CHECKED);
    EXPECT_EQ(grayed->itemData, 0x52u);
    // The second item starts at 22 and not at 25, because the item rectangles do not count the
    // frame.
    EXPECT_EQ(grayed->rcItem.top, 22) << "client coordinates, inside the frame";
    EXPECT_EQ(grayed->rcItem.right - grayed->rcItem.left, 103 + 15) << "every item spans the menu";
    ASSERT_NE(selected, nullptr) << "hovering redraws the item selected";
    EXPECT_EQ(hot, RGB(200, 0, 0));
    EXPECT_EQ(cold, RGB(0, 0, 200));
    DestroyMenu(menu);
}

TEST_F(MenuTest, TheMenuDrawsItsOwnItems)
{
    FileMenu m;
    CheckMenuItem(m.menu, 11, MF_BYCOMMAND | MF_CHECKED);
    COLORREF selectedBack = 0;
    COLORREF plainBack = 0;
    bool grayTextSeen = false;
    Track(m.menu, TPM_RETURNCMD, [&] {
        HWND w = FindWindowW(u"#32768", nullptr);
        Hover(m.menu, 0);
        RECT item0{};
        RECT item1{};
        RECT item4{};
        // These rectangles are in screen coordinates. The window's own corner is subtracted below,
        // as the window DC counts from there.
        GetMenuItemRect(Owner(), m.menu, 0, &item0);
        GetMenuItemRect(Owner(), m.menu, 1, &item1);
        GetMenuItemRect(Owner(), m.menu, 4, &item4);
        RECT win{};
        GetWindowRect(w, &win);
        HDC dc = GetWindowDC(w);
        // Two pixels in from the right edge and one below the top, so that the background is read
        // and not the text.
        selectedBack = GetPixel(dc, item0.right - win.left - 2, item0.top - win.top + 1);
        plainBack = GetPixel(dc, item1.right - win.left - 2, item1.top - win.top + 1);
        // Looks through the whole item, as the place of the glyphs depends on the font. One pixel
        // of the exact colour is enough; the search stops after the column that has it.
        for (int x = item4.left - win.left; x < item4.right - win.left && !grayTextSeen; ++x)
            for (int y = item4.top - win.top; y < item4.bottom - win.top; ++y)
                grayTextSeen |= GetPixel(dc, x, y) == GetSysColor(COLOR_GRAYTEXT);
        ReleaseDC(w, dc);
        EndMenu();
    });
    EXPECT_EQ(selectedBack, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(plainBack, GetSysColor(COLOR_MENU));
    EXPECT_TRUE(grayTextSeen) << "a grayed item's text in the gray text colour";
}

TEST_F(MenuTest, RightButtonChoosesOnlyWithTpmRightButton)
{
    // The same right click on 打开 both times. With TPM_LEFTBUTTON it chooses nothing and EndMenu
    // gives 0; with TPM_RIGHTBUTTON it answers 11, which the EndMenu after it must not change.
    for (UINT button : {TPM_LEFTBUTTON, TPM_RIGHTBUTTON}) {
        FileMenu m;
        const BOOL chosen = Track(m.menu, button | TPM_RETURNCMD, [&] {
            HWND w = nullptr;
            // Gives the point of the item and, through w, the menu window the point belongs to;
            // the events have to go to that window.
            const QPoint at = ItemPoint(m.menu, 1, &w);
            MoveTo(w, at);
            SendMouse(w, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
            SendMouse(w, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
            EndMenu();
        });
        EXPECT_EQ(chosen, button == TPM_RIGHTBUTTON ? 11 : 0);
    }
}

TEST_F(MenuTest, TheTrackingFailsOrEndsWhenItsPartsAreBadOrGo)
{
    FileMenu m;
    // Both bad handles are refused before a menu opens, so TrackPopupMenu can be called directly
    // with nothing to close it.
    EXPECT_FALSE(TrackPopupMenu(m.menu, TPM_RETURNCMD, 0, 0, 0, reinterpret_cast<HWND>(0x77), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x99), TPM_RETURNCMD, 0, 0, 0, Owner(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
    HMENU empty = CreatePopupMenu();
    EXPECT_FALSE(Track(empty, 0, nullptr)) << "nothing to show";
    DestroyMenu(empty);

    // Starts as TRUE, so the check below passes only if the inner call ran and failed.
    BOOL nested = TRUE;
    DWORD nestedError = 0;
    Track(m.menu, TPM_RETURNCMD, [&] {
        nested = TrackPopupMenu(m.recent, TPM_RETURNCMD, 0, 0, 0, Owner(), nullptr);
        // Read at once, before EndMenu can change the last error.
        nestedError = GetLastError();
        EndMenu();
    });
    EXPECT_FALSE(nested);
    EXPECT_EQ(nestedError, ERROR_POPUP_ALREADY_ACTIVE);

    // The menu destroyed while it is open.
    HMENU doomed = CreatePopupMenu();
    AppendMenuW(doomed, MF_STRING, 1, u"x");
    // The handle goes away under the open menu; the tracking must notice, close the window and
    // answer 0.
    EXPECT_EQ(Track(doomed, TPM_RETURNCMD, [&] { DestroyMenu(doomed); }), 0);
    EXPECT_TRUE(MenuWindows(Owner()).empty());
}

TEST_F(MenuTest, DestroyingTheOwnerEndsTheMenu)
{
    Probe& other = NewProbe();
    // A separate owner, so that the fixture's own window outlives the test.
    HWND doomedOwner = MakeTop(&other, 100, 100);
    FileMenu m;
    QTimer guard;
    guard.setSingleShot(true);
    // TrackPopupMenu is called directly here, so the test brings its own way out: if the owner's
    // end does not close the menu, the timer does, and the test fails instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, [] { EndMenu(); });
    guard.start(kGuardMs);
    // Posted beforehand, because TrackPopupMenu does not return while the menu is open; the call
    // runs from inside its loop.
    platform::PostToGuiThread([&] { DestroyWindow(doomedOwner); });
    EXPECT_EQ(TrackPopupMenu(m.menu, TPM_RETURNCMD, 50, 50, 0, doomedOwner, nullptr), 0);
    // A single-shot timer is inactive once it has fired, so an active one proves that it did not
    // end the menu.
    EXPECT_TRUE(guard.isActive()) << "ended by the owner's going, not by the guard";
    EXPECT_EQ(FindWindowW(u"#32768", nullptr), nullptr);
}

TEST_F(MenuTest, TheMenuWindowsFrameAnswerPlacesTheItems)
{
    // A call hook subclasses each new menu window with a wider frame, as a skin does.
    static WNDPROC classProc = nullptr;
    // Static, like the two procedures, because a lambda that has to become a plain function
    // pointer cannot capture locals.
    static HHOOK hook = nullptr;
    const auto wideFrame = [](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        // Answers the frame itself and does not ask the class: lParam starts with the window's
        // rectangle and must hold the client area on return, here 10 less at each side and 7 less
        // above and below.
        if (msg == WM_NCCALCSIZE) {
            auto* rc = reinterpret_cast<RECT*>(lp);
            rc->left += 10;
            rc->top += 7;
            rc->right -= 10;
            rc->bottom -= 7;
            return 0;
        }
        // Everything but the frame stays with the class's own procedure, which the hook saved when
        // it put this one in place.
        return CallWindowProcW(classProc, h, msg, wp, lp);
    };
    // Turns the lambda into a WNDPROC that the hook below can reach without a capture.
    static WNDPROC frameProc = wideFrame;
    hook = SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
            const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lp);
            char16_t name[16] = {};
            GetClassNameW(cwp->hwnd, name, 16);
            // The hook sees messages sent to every window of the thread, so the class name picks
            // out the menus. WM_CREATE comes once for each window, so none is subclassed twice; a
            // second time would save frameProc as classProc, and the calls would never end.
            if (cwp->message == WM_CREATE && std::u16string_view(name) == u"#32768")
                classProc = reinterpret_cast<WNDPROC>(
                    SetWindowLongPtrW(cwp->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(frameProc)));
            return CallNextHookEx(hook, code, wp, lp);
        },
        nullptr, GetCurrentThreadId());
    FileMenu m;
    RECT window{};
    RECT first{};
    RECT last{};
    // The rectangles are read while the menu is open. The click then goes to item 1 at its shifted
    // place, so 11 also shows that hit testing follows the new frame.
    const BOOL chosen = Track(m.menu, TPM_RETURNCMD, [&] {
        GetWindowRect(FindWindowW(u"#32768", nullptr), &window);
        GetMenuItemRect(Owner(), m.menu, 0, &first);
        GetMenuItemRect(Owner(), m.menu, 4, &last);
        ClickItem(m.menu, 1);
    });
    // Removed before the checks, so that menus in later tests of this thread keep their usual
    // frame.
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(chosen, 11);
    // The first item starts where the client area does, moved in by exactly the 10 and 7 pixels
    // answered above.
    EXPECT_EQ(first.left - window.left, 10);
    EXPECT_EQ(first.top - window.top, 7);
    // The window keeps the size of its items and the class's frame: the wider band
    // comes out of the client area, as a subclass that does not widen the window sees.
    EXPECT_EQ(window.right - window.left, first.right - first.left + 6);
    EXPECT_EQ(window.bottom - window.top, last.bottom - first.top + 6);
}
