// Building, editing, finding and synchronising CSkinMenu items: every item
// stays owner-drawn and carries its own record.
#include "SkinMenuPictures.h"

#include <platform/mfc/ToolBar.h>
#include <platform/ui/Resources.h>

#include <memory>
#include <vector>

using menutest::RecordOf;

namespace {

// The helpers build menus through CSkinMenu's own calls and then compare two views of them: the
// Win32 items and the records in m_itemList. Most tests end by checking that both still run in
// step.
class SkinMenuModelBuild : public MenuModuleTest {
  protected:
    // A popup with the given texts; an empty text is a separator (id 0),
    // the others get ids 100, 101, ...
    static std::unique_ptr<CSkinMenu> Popup(std::initializer_list<const char16_t*> texts)
    {
        auto menu = std::make_unique<CSkinMenu>();
        menu->CreatePopupMenu();
        UINT id = 100;
        for (const char16_t* text : texts) {
            // The counter advances for real items alone, so the texts A, empty, B get the ids 100,
            // 0 and 101.
            const bool separator = text[0] == 0;
            EXPECT_TRUE(menu->AppendMenuW(MF_OWNERDRAW, separator ? 0 : id++, text, -1));
        }
        return menu;
    }

    // Record n belongs to item n, and carries the item's id and text.
    static void ExpectPaired(const CSkinMenu& menu)
    {
        const int count = ::GetMenuItemCount(menu.m_hMenu);
        // The loop indexes the records by item position, so the sizes must agree first. A failed
        // ASSERT leaves this helper, not the test that called it.
        ASSERT_EQ(menu.m_itemList.GetSize(), count);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            // The pointer stored in the Win32 item must be the very record at the same index, not
            // an equal copy.
            EXPECT_EQ(RecordOf(menu, static_cast<UINT>(i)), menu.m_itemList[i]);
            // For an item that opens a sub-menu, GetMenuState puts the number of its items in the
            // high byte, where MF_OWNERDRAW lies too. The bit says nothing there, so sub-menus are
            // accepted without it.
            EXPECT_TRUE(menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_OWNERDRAW ||
                        ::GetSubMenu(menu.m_hMenu, i) != nullptr);
        }
    }

    // Reads the records, not the Win32 items, so it shows the order of m_itemList; ExpectPaired
    // ties that order to the menu.
    static std::vector<CString> Texts(const CSkinMenu& menu)
    {
        std::vector<CString> texts;
        for (INT_PTR i = 0; i < menu.m_itemList.GetSize(); ++i)
            texts.push_back(menu.m_itemList[i]->m_strText);
        return texts;
    }
};

TEST_F(SkinMenuModelBuild, AppendedItemIsOwnerDrawnWithItsRecord)
{
    CSkinMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenuW(MF_OWNERDRAW, 1010, u"打开\tCtrl+O", -1));
    ASSERT_EQ(menu.GetMenuItemCount(), 1u);
    EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_OWNERDRAW);
    CSkinMenuItemData* data = RecordOf(menu, 0);
    // CheckMenuItemData hands back the same pointer for a record that belongs to this menu.
    ASSERT_EQ(data, menu.CheckMenuItemData(reinterpret_cast<ULONG_PTR>(data)));
    EXPECT_EQ(data->m_strText, CString(u"打开\tCtrl+O"));
    EXPECT_EQ(data->m_nID, 1010u);
    EXPECT_EQ(data->m_nIconIndex, -1);
    EXPECT_EQ(menu.GetMenuItemID(0), 1010u);

    // An icon number given to an append attaches nothing and loads nothing.
    ASSERT_TRUE(menu.AppendMenuW(MF_STRING, 1011, u"保存", 5));
    EXPECT_EQ(RecordOf(menu, 1)->m_pIcons, nullptr);
    EXPECT_EQ(RecordOf(menu, 1)->m_nIconIndex, -1);
    EXPECT_TRUE(CSkinMenu::m_pSharedMenuIcons == nullptr || CSkinMenu::m_pSharedMenuIcons->IsEmpty());
}

TEST_F(SkinMenuModelBuild, IdZeroIsAlwaysASeparator)
{
    // Ordinary flags, none of which asks for a separator; the id of 0 alone makes the item one.
    const UINT given[] = {MF_STRING, MF_CHECKED | MF_GRAYED, MF_MENUBREAK, MF_BYPOSITION};
    for (UINT flags : given) {
        SCOPED_TRACE(flags);
        CSkinMenu menu;
        menu.CreatePopupMenu();
        ASSERT_TRUE(menu.AppendODMenu(u"x", flags, 0, static_cast<CSkinMenuIcons*>(nullptr), -1));
        const UINT state = menu.GetMenuState(0, MF_BYPOSITION);
        // The mask also covers the check, grey and break bits, so the equality shows that they
        // were dropped.
        EXPECT_EQ(state & (MF_SEPARATOR | MF_OWNERDRAW | MF_CHECKED | MF_GRAYED | MF_MENUBREAK),
                  MF_SEPARATOR | MF_OWNERDRAW);
        // MF_BYPOSITION is the one given flag that survives in the record: it ends up with 0xD00
        // for that case and 0x900 for the others.
        EXPECT_EQ(menu.m_itemList[0]->m_nFlags, MF_SEPARATOR | MF_OWNERDRAW | (flags & MF_BYPOSITION));
        EXPECT_EQ(menu.m_itemList[0]->m_nID, 0u);
    }
}

TEST_F(SkinMenuModelBuild, InsertByPositionAndByCommand)
{
    auto menu = Popup({u"A", u"B"}); // 100, 101
    CSkinMenu* sub = menu->AppendODPopupMenu(u"Sub");
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->AppendMenuW(MF_STRING, 200, u"S0"));

    // Position 0xFFFFFFFF means the end, so this lands after Sub.
    EXPECT_TRUE(menu->InsertMenuW(0xFFFFFFFF, MF_BYPOSITION, 102, u"End"));
    EXPECT_TRUE(menu->InsertMenuW(0, MF_BYPOSITION, 99, u"Front"));
    // Front has moved A to 1 and B to 2, so the separator goes in before B. Its id of 0 makes it
    // one, but the record keeps the text it was given.
    EXPECT_TRUE(menu->InsertMenuW(2, MF_BYPOSITION, 0, u"ignored"));
    EXPECT_EQ(Texts(*menu), (std::vector<CString>{u"Front", u"A", u"ignored", u"B", u"Sub", u"End"}));
    EXPECT_TRUE(menu->GetMenuState(2, MF_BYPOSITION) & MF_SEPARATOR);
    ExpectPaired(*menu);

    // By command: before the command, in the menu that holds it.
    EXPECT_TRUE(menu->InsertMenuW(200, MF_BYCOMMAND, 199, u"S-1"));
    EXPECT_EQ(Texts(*sub), (std::vector<CString>{u"S-1", u"S0"}));
    ExpectPaired(*sub);
    EXPECT_FALSE(menu->InsertMenuW(4242, MF_BYCOMMAND, 1, u"nowhere"));
    EXPECT_EQ(menu->m_itemList.GetSize(), 6);
}

// A command may occur in several sub-menus; one call has to change each occurrence, at whatever
// position it stands.
TEST_F(SkinMenuModelBuild, ModifyChangesTheCommandInEverySubMenu)
{
    auto menu = Popup({u"Top"});
    CSkinMenu* first = menu->AppendODPopupMenu(u"One");
    CSkinMenu* second = menu->AppendODPopupMenu(u"Two");
    first->AppendMenuW(MF_STRING, 500, u"old");
    first->AppendMenuW(MF_STRING, 501, u"other");
    second->AppendMenuW(MF_STRING, 502, u"before");
    second->AppendMenuW(MF_STRING, 500, u"old");

    EXPECT_TRUE(menu->ModifyODMenu(u"new", 500, -1));
    EXPECT_EQ(first->m_itemList[0]->m_strText, CString(u"new"));
    EXPECT_EQ(second->m_itemList[1]->m_strText, CString(u"new"));
    // Each item keeps its own menu's record, so each menu still answers for it.
    ExpectPaired(*first);
    ExpectPaired(*second);
    // Different values are written through the two menus and read back, which would fail if both
    // items had come to share one record.
    EXPECT_TRUE(first->SetItemData(0, 7, TRUE));
    EXPECT_TRUE(second->SetItemData(1, 8, TRUE));
    EXPECT_EQ(first->GetItemData(0, TRUE), 7u);
    EXPECT_EQ(second->GetItemData(1, TRUE), 8u);

    // No item has the command: FALSE, and no item changes.
    EXPECT_FALSE(menu->ModifyODMenu(u"x", 4242, -1));
    EXPECT_EQ(menu->GetMenuItemCount(), 3u);
}

TEST_F(SkinMenuModelBuild, ModifyByPositionKeepsTheItemOwnerDrawn)
{
    auto menu = Popup({u"A", u"B"});
    CSkinMenuItemData* record = menu->m_itemList[1];
    // MF_STRING is zero, so the flags ask for a plain item. The item must stay owner-drawn all the
    // same, and keep its record with the id changed in place.
    EXPECT_TRUE(menu->ModifyODMenu(1, MF_BYPOSITION | MF_STRING, 150, u"B2"));
    EXPECT_EQ(RecordOf(*menu, 1), record);
    EXPECT_EQ(record->m_nID, 150u);
    EXPECT_EQ(menu->GetMenuItemID(1), 150u);
    EXPECT_TRUE(menu->GetMenuState(1, MF_BYPOSITION) & MF_OWNERDRAW);
    // The item is now found under its new id, 150, which shows that menu and record changed
    // together.
    EXPECT_TRUE(menu->ModifyODMenu(150, MF_BYCOMMAND, 151, u"B3"));
    EXPECT_EQ(record->m_nID, 151u);
    EXPECT_FALSE(menu->ModifyODMenu(4242, MF_BYCOMMAND, 1, u"x"));
}

TEST_F(SkinMenuModelBuild, SetMenuTextKeepsCheckAndGreyState)
{
    const UINT states[] = {0, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_GRAYED | MF_CHECKED};
    for (UINT state : states) {
        SCOPED_TRACE(state);
        auto menu = Popup({u"A", u"B"});
        // With neither bit set, this call enables the item and the next one unchecks it, so each
        // case starts from exactly the given state.
        menu->EnableMenuItem(101, MF_BYCOMMAND | (state & (MF_GRAYED | MF_DISABLED)));
        menu->CheckMenuItem(101, MF_BYCOMMAND | (state & MF_CHECKED));
        ASSERT_TRUE(menu->SetMenuText(101, u"renamed"));
        const UINT now = menu->GetMenuState(1, MF_BYPOSITION);
        // Compared for equality under the mask, so the renaming may neither lose a state bit nor
        // add one.
        EXPECT_EQ(now & (MF_GRAYED | MF_DISABLED | MF_CHECKED), state);
        EXPECT_TRUE(now & MF_OWNERDRAW);
        EXPECT_EQ(RecordOf(*menu, 1), menu->m_itemList[1]);
        CString text;
        EXPECT_TRUE(menu->GetMenuText(101, text));
        EXPECT_EQ(text, CString(u"renamed"));
    }
}

TEST_F(SkinMenuModelBuild, SetMenuTextOnASubMenuKeepsItsItems)
{
    auto menu = Popup({u"A"});
    CSkinMenu* sub = menu->AppendODPopupMenu(u"Sub");
    sub->AppendMenuW(MF_STRING, 300, u"inner");
    ASSERT_TRUE(menu->SetMenuText(1, u"Renamed", MF_BYPOSITION));
    // The same handle must still be attached; an item rebuilt with a new sub-menu would lose the
    // inner items.
    EXPECT_EQ(::GetSubMenu(menu->m_hMenu, 1), sub->m_hMenu);
    EXPECT_EQ(sub->GetMenuItemCount(), 1u);
    EXPECT_EQ(menu->m_itemList[1]->m_strText, CString(u"Renamed"));

    // By command into the sub-menu; a position past the records fails.
    EXPECT_TRUE(menu->SetMenuText(300, u"inner2"));
    EXPECT_EQ(sub->m_itemList[0]->m_strText, CString(u"inner2"));
    EXPECT_FALSE(menu->SetMenuText(5, u"x", MF_BYPOSITION));
    EXPECT_FALSE(menu->SetMenuText(4242, u"x"));
    CString text;
    EXPECT_FALSE(menu->GetMenuText(5, text, MF_BYPOSITION));
}

TEST_F(SkinMenuModelBuild, RemoveByTextTakesTheChosenNeighbours)
{
    const struct {
        int which;
        // Expected texts after the call. SEPERATOR_NONE takes B itself; the other three named
        // values take the separators before it, after it or on both sides and leave B. A value
        // outside the enum, such as 7, removes nothing.
        std::vector<CString> left;
    } cases[] = {
        {SEPERATOR_NONE, {u"A", u"", u"", u"C"}},
        {SEPERATOR_HEAD, {u"A", u"B", u"", u"C"}},
        {SEPERATOR_TAIL, {u"A", u"", u"B", u"C"}},
        {SEPERATOR_BOTH, {u"A", u"B", u"C"}},
        {7, {u"A", u"", u"B", u"", u"C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.which);
        auto menu = Popup({u"A", u"", u"B", u"", u"C"});
        // The result is the position B had at the call, 2 in every case, even where losing the
        // separator before it moves B to 1.
        EXPECT_EQ(menu->RemoveMenu(u"B", static_cast<ESeperator>(c.which)), 2);
        EXPECT_EQ(Texts(*menu), c.left);
        ExpectPaired(*menu);
    }
    auto menu = Popup({u"A", u"", u"B"});
    EXPECT_EQ(menu->RemoveMenu(u"missing", SEPERATOR_BOTH), -1);
    EXPECT_EQ(menu->GetMenuItemCount(), 3u);
}

TEST_F(SkinMenuModelBuild, TitlesAndTheirColumnBreak)
{
    auto menu = Popup({u"A", u"B"});
    ASSERT_TRUE(menu->SetMenuTitle(u"标题", 0x02));
    ASSERT_EQ(menu->GetMenuItemCount(), 3u);
    EXPECT_TRUE(menu->GetMenuState(0, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(menu->m_itemList[0]->m_strText, CString(u"标题"));
    // The given 0x02 is stored together with 0x01, which marks the separator as a title: 0x02 |
    // 0x01 = 0x03.
    EXPECT_EQ(menu->m_itemList[0]->m_nTitleFlags, 0x03u);
    // A vertical title needs a column of its own, so the first real item after it gets the break.
    EXPECT_TRUE(menu->GetMenuState(1, MF_BYPOSITION) & MF_MENUBREAK);
    ExpectPaired(*menu);

    // Again, horizontal: the same separator, the break taken off.
    ASSERT_TRUE(menu->SetMenuTitle(u"横", 0));
    EXPECT_EQ(menu->GetMenuItemCount(), 3u);
    EXPECT_EQ(menu->m_itemList[0]->m_nTitleFlags, 0x01u);
    EXPECT_FALSE(menu->GetMenuState(1, MF_BYPOSITION) & MF_MENUBREAK);

    // Vertical once more, so that removing the title has a break to undo. A would otherwise keep
    // starting a new column without a title beside it.
    ASSERT_TRUE(menu->SetMenuTitle(u"竖", 0x02));
    ASSERT_TRUE(menu->RemoveMenuTitle());
    EXPECT_EQ(Texts(*menu), (std::vector<CString>{u"A", u"B"}));
    EXPECT_FALSE(menu->GetMenuState(0, MF_BYPOSITION) & MF_MENUBREAK);
    EXPECT_EQ(RecordOf(*menu, 0), menu->m_itemList[0]);
    EXPECT_FALSE(menu->RemoveMenuTitle());

    // A title alone is no title; a destroyed menu takes none.
    auto empty = Popup({});
    EXPECT_FALSE(empty->SetMenuTitle(u"T", 0));
    empty->DestroyMenu();
    EXPECT_FALSE(empty->SetMenuTitle(u"T", 0));
}

TEST_F(SkinMenuModelBuild, ItemDataOnlyThroughRecords)
{
    auto menu = Popup({u"A"});
    // The qualified call goes past CSkinMenu's own append, so this item has no record.
    menu->CMenu::AppendMenu(MF_STRING, 777, u"plain");
    EXPECT_EQ(menu->GetItemData(777), 0xFFFFFFFFu);
    // The pointer form returns the same 32-bit mark widened with zeros, so in a 64-bit build it is
    // not a pointer with all bits set. User data of 0xFFFFFFFF cannot be told from a missing
    // record.
    EXPECT_EQ(menu->GetItemDataPtr(1, TRUE), reinterpret_cast<void*>(DWORD_PTR{0xFFFFFFFF}));
    EXPECT_FALSE(menu->SetItemData(777, 5));
    EXPECT_EQ(menu->GetItemData(4242), 0xFFFFFFFFu);

    int value = 0;
    // Written by command and read by position: both ways lead to the one record.
    EXPECT_TRUE(menu->SetItemDataPtr(100, &value));
    EXPECT_EQ(menu->GetItemDataPtr(0, TRUE), &value);
    EXPECT_EQ(menu->m_itemList[0]->m_dwUserData, reinterpret_cast<DWORD_PTR>(&value));
}

TEST_F(SkinMenuModelBuild, SynchronizeAdoptsPlainItemsAndDropsStaleRecords)
{
    auto menu = Popup({u"A", u"B"});
    CSkinMenuItemData* keptA = menu->m_itemList[0];
    // These calls change the Win32 menu alone. The records still say A and B, while the menu ends
    // up with A, the plain item, a separator and Sub.
    menu->CMenu::AppendMenu(MF_STRING | MF_CHECKED, 300, u"plain");
    menu->CMenu::AppendMenu(MF_SEPARATOR, 0, nullptr);
    HMENU hSub = ::CreatePopupMenu();
    menu->CMenu::AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), u"Sub");
    menu->CMenu::DeleteMenu(101, MF_BYCOMMAND); // B goes behind the records' back

    menu->SynchronizeMenu();
    EXPECT_EQ(Texts(*menu), (std::vector<CString>{u"A", u"plain", u"", u"Sub"}));
    ExpectPaired(*menu);
    // A record that still matches its item is kept, not rebuilt, so pointers to it and its user
    // data stay valid.
    EXPECT_EQ(menu->m_itemList[0], keptA);
    EXPECT_EQ(menu->m_itemList[1]->m_nID, 300u);
    EXPECT_EQ(menu->m_itemList[2]->m_nID, 0u);
    // A sub-menu item has no command, so its record carries the menu handle cut down to a UINT.
    EXPECT_EQ(menu->m_itemList[3]->m_nID, static_cast<UINT>(reinterpret_cast<UINT_PTR>(hSub)));
    EXPECT_TRUE(menu->GetMenuState(1, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(menu->GetMenuState(1, MF_BYPOSITION) & MF_OWNERDRAW);

    // Synchronising again changes nothing.
    std::vector<CSkinMenuItemData*> before(menu->m_itemList.GetData(), menu->m_itemList.GetData() + 4);
    // Comparing the pointers, not the texts, shows that the second run creates no new records.
    menu->SynchronizeMenu();
    EXPECT_EQ(std::vector<CSkinMenuItemData*>(menu->m_itemList.GetData(), menu->m_itemList.GetData() + 4), before);
}

TEST_F(SkinMenuModelBuild, DeleteOwnsRemoveHandsOver)
{
    auto menu = Popup({u"A"});
    CSkinMenu* kept = menu->AppendODPopupMenu(u"Kept");
    CSkinMenu* gone = menu->AppendODPopupMenu(u"Gone");
    gone->AppendMenuW(MF_STRING, 400, u"in gone");
    // The handles are copied now, so the checks after the delete need not go through the gone
    // pointer.
    const HMENU goneHandle = gone->m_hMenu;
    const HMENU keptHandle = kept->m_hMenu;
    ASSERT_EQ(menu->m_subMenuHandles.GetSize(), 2);

    EXPECT_TRUE(menu->DeleteMenu(2, MF_BYPOSITION));
    EXPECT_FALSE(::IsMenu(goneHandle));
    EXPECT_EQ(Texts(*menu), (std::vector<CString>{u"A", u"Kept"}));

    // Kept is at position 1. RemoveMenu detaches it and drops its handle from the parent's list,
    // but the Win32 menu and its CSkinMenu live on and still find each other, so they have to be
    // freed by hand.
    EXPECT_TRUE(menu->RemoveMenu(1, MF_BYPOSITION));
    EXPECT_TRUE(::IsMenu(keptHandle));
    EXPECT_EQ(menu->m_subMenuHandles.GetSize(), 0);
    EXPECT_EQ(skinmenu::SkinMenuFromHandle(keptHandle), kept);
    delete kept; // the caller's now

    // By command, in the menu that holds it.
    CSkinMenu* sub = menu->AppendODPopupMenu(u"Sub");
    sub->AppendMenuW(MF_STRING, 401, u"x");
    sub->AppendMenuW(MF_STRING, 402, u"y");
    // Command 401 is in Sub, so the call on the parent removes the item there, together with its
    // record.
    EXPECT_TRUE(menu->DeleteMenu(401, MF_BYCOMMAND));
    EXPECT_EQ(Texts(*sub), (std::vector<CString>{u"y"}));
    ExpectPaired(*sub);
    EXPECT_FALSE(menu->DeleteMenu(4242, MF_BYCOMMAND));
}

TEST_F(SkinMenuModelBuild, FindingByTextAndCommand)
{
    auto menu = Popup({u"A"});
    CSkinMenu* sub = menu->AppendODPopupMenu(u"Sub");
    sub->AppendMenuW(MF_STRING, 600, u"deep");
    int loc = -1;

    // The menu returned is the one that holds the item, and loc is the position in that menu, not
    // in the one searched from. A failed search sets loc to -1.
    EXPECT_EQ(menu->FindMenuOption(600, loc), sub);
    EXPECT_EQ(loc, 0);
    EXPECT_EQ(menu->FindMenuOption(u"deep", loc), sub);
    EXPECT_EQ(loc, 0);
    EXPECT_EQ(menu->FindMenuOption(u"Sub", loc), menu.get());
    EXPECT_EQ(loc, 1);
    EXPECT_EQ(menu->FindMenuOption(u"none", loc), nullptr);
    EXPECT_EQ(loc, -1);
    EXPECT_EQ(menu->FindMenuItem(600), sub->m_itemList[0]);
    EXPECT_EQ(menu->FindMenuItem(4242), nullptr);

    EXPECT_EQ(menu->GetMenuPosition(u"A"), 0);
    EXPECT_EQ(menu->GetMenuPosition(u"a"), -1); // case counts
    // Sub-menu items are not positions of text; a menu of sub-menus has none.
    EXPECT_EQ(menu->GetMenuPosition(u"Sub"), -1);
    ASSERT_NE(menu->GetSubMenu(u"Sub"), nullptr);
    // The handles are compared, so the test does not require the lookup to return the same object.
    EXPECT_EQ(menu->GetSubMenu(u"Sub")->m_hMenu, sub->m_hMenu);
    EXPECT_EQ(menu->GetSubMenu(u"A"), nullptr);
    EXPECT_EQ(menu->GetSubMenu(u"none"), nullptr);

    // The two arrays run in parallel and name places already found. Sub at position 0 is the one
    // place with command 600, so excluding it leaves nothing to find.
    CArray<CSkinMenu*, CSkinMenu*> menus;
    CArray<int, int&> positions;
    menus.Add(sub);
    // The array's Add takes an int by reference, so a literal 0 would not do.
    int zero = 0;
    positions.Add(zero);
    EXPECT_EQ(menu->FindAnotherMenuOption(600, loc, menus, positions), nullptr);
    EXPECT_EQ(loc, -1);
}

TEST_F(SkinMenuModelBuild, LoadedMenuOwnsItsSubMenus)
{
    // The template is registered under 7000 before the load, which finds it by that number. Its
    // two top entries hold the sub-menus, so the loaded menu is a bar and they are popups.
    platform::MenuTemplate bar;
    bar.items.push_back({0, 0, u"文件", {{0, 701, u"打开", {}}, {MF_SEPARATOR, 0, u"", {}}, {0, 702, u"退出", {}}}});
    bar.items.push_back({0, 0, u"帮助", {{0, 703, u"关于", {}}}});
    platform::RegisterMenuTemplate(7000, bar);

    auto menu = std::make_unique<CSkinMenu>();
    ASSERT_TRUE(menu->LoadMenuW(7000));
    EXPECT_FALSE(menu->IsPopup());
    ASSERT_EQ(menu->m_subMenuHandles.GetSize(), 2);
    ExpectPaired(*menu);
    CSkinMenu* file = skinmenu::SkinMenuFromHandle(menu->m_subMenuHandles[0]);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsPopup());
    // A sub-menu knows the handle of the menu that holds it.
    EXPECT_EQ(file->GetParent(), menu->m_hMenu);
    ExpectPaired(*file);
    EXPECT_EQ(file->m_itemList[0]->m_strText, CString(u"打开"));
    EXPECT_EQ(file->m_itemList[1]->m_nID, 0u);

    // Copied before DestroyMenu, because file may not be used afterwards. The last check shows
    // that the lookup has also forgotten the handle.
    const HMENU fileHandle = file->m_hMenu;
    menu->DestroyMenu();
    EXPECT_FALSE(::IsMenu(fileHandle));
    EXPECT_EQ(skinmenu::SkinMenuFromHandle(fileHandle), nullptr);

    CSkinMenu missing;
    EXPECT_FALSE(missing.LoadMenuW(7999));
    // The cast picks the overload that takes a menu handle over the one that takes a resource
    // number.
    EXPECT_FALSE(missing.LoadMenuW(static_cast<HMENU>(nullptr)));
}

} // namespace
