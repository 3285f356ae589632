// The menus of the gallery's menu page, built without being shown: every item
// carries what the page promises (its picture, state, title and sub-menu), and
// the bar loads from the registered template.
#include "GalleryMenus.h"
#include "GalleryScenarioSupport.h"
#include "MenuBarStrip.h"

#include <gtest/gtest.h>

namespace {

using namespace gallery;

// The search covers sub-menus, so the record is asked of the menu that holds the item, which need
// not be the one passed in. The item's data value is read by position and handed to the holder's
// CheckMenuItemData. Null means the command was not found or its data could not be read.
CSkinMenuItemData* RecordOf(CSkinMenu& menu, UINT id)
{
    int position = -1;
    CSkinMenu* holder = menu.FindMenuOption(static_cast<int>(id), position);
    if (holder == nullptr || position < 0)
        return nullptr;
    MENUITEMINFOW info;
    info.fMask = MIIM_DATA;
    if (!holder->GetMenuItemInfo(static_cast<UINT>(position), &info, TRUE))
        return nullptr;
    return holder->CheckMenuItemData(info.dwItemData);
}

// GetMenuState answers a missing command with all bits set, which would satisfy a check for set
// bits; the test therefore asserts the item's record first.
UINT StateOf(CSkinMenu& menu, UINT id)
{
    return ::GetMenuState(menu.GetSafeHmenu(), id, MF_BYCOMMAND);
}

TEST(GalleryMenus, TheTestPopupCarriesItsPicturesStatesAndTitle)
{
    // Declared before the menu, so the override is in place while the bitmaps load and is lifted
    // only after the menu is gone.
    scenario::ProgramInBin program;
    struct Case {
        UINT id;
        bool picture;
        UINT state; // the MF_* bits that must be set
    };
    const Case cases[] = {
        {ID_MENU_NEW, true, 0},        {ID_MENU_OPEN, true, 0},           {ID_MENU_SAVE, true, 0},
        {ID_MENU_PREVIEW, true, 0},    {ID_MENU_GRID, false, MF_CHECKED}, {ID_MENU_BACKUP, true, MF_CHECKED},
        {ID_MENU_MAIL, true, MF_GRAYED}, {ID_MENU_SHEET, true, 0},        {ID_MENU_TEXT, false, 0},
        {ID_MENU_REFRESH, true, 0},    {ID_MENU_ABOUT, false, 0},
    };
    CSkinMenu menu;
    ASSERT_TRUE(BuildTestPopup(menu, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CSkinMenuItemData* record = RecordOf(menu, c.id);
        ASSERT_NE(record, nullptr);
        // A picture needs both an index and an image list; one without the other counts as none.
        EXPECT_EQ(record->m_nIconIndex >= 0 && record->m_pIcons != nullptr, c.picture);
        // Only the listed bits are demanded. A row with state 0 accepts whatever state the item
        // has.
        EXPECT_EQ(StateOf(menu, c.id) & c.state, c.state);
        EXPECT_NE(StateOf(menu, c.id) & MF_OWNERDRAW, 0u);
    }
    // FALSE asks for the default item's command id rather than its position.
    EXPECT_EQ(::GetMenuDefaultItem(menu.GetSafeHmenu(), FALSE, 0), ID_MENU_SAVE);
    ASSERT_NE(menu.m_pCheckImages, nullptr) << "the check-mark bitmaps did not load";
    EXPECT_EQ(menu.m_pCheckImages->GetImageCount(), 2);
    // The title: a separator record at the top, across it (no column break after it).
    ASSERT_GT(menu.m_itemList.GetSize(), 1);
    EXPECT_EQ(menu.m_itemList[0]->m_strText, CString(u"商品"));
    EXPECT_EQ(menu.m_itemList[0]->m_nTitleFlags, 0x05u);
    EXPECT_EQ(::GetMenuState(menu.GetSafeHmenu(), 1, MF_BYPOSITION) & MF_MENUBREAK, 0u);
}

TEST(GalleryMenus, AVerticalTitleStartsTheItemsInAColumnBesideIt)
{
    scenario::ProgramInBin program;
    CSkinMenu menu;
    ASSERT_TRUE(BuildTestPopup(menu, true));
    ASSERT_GT(menu.m_itemList.GetSize(), 1);
    // The upright title differs from the one across the top (0x05) by the bit 0x02.
    EXPECT_EQ(menu.m_itemList[0]->m_nTitleFlags, 0x07u);
    EXPECT_NE(::GetMenuState(menu.GetSafeHmenu(), 1, MF_BYPOSITION) & MF_MENUBREAK, 0u);
}

TEST(GalleryMenus, TheBarLoadsFromItsTemplateAsABar)
{
    CSkinMenu bar;
    ASSERT_TRUE(bar.LoadMenuW(static_cast<int>(IDR_GALLERY_MENU)));
    EXPECT_FALSE(bar.IsPopup());
    ASSERT_EQ(bar.GetMenuItemCount(), 3u);
    for (int position = 0; position < 3; ++position) {
        SCOPED_TRACE(position);
        // The cast gives null for a sub-menu wrapped in some other menu class, so it checks the
        // type as well as the presence.
        auto* sub = dynamic_cast<CSkinMenu*>(bar.GetSubMenu(position));
        ASSERT_NE(sub, nullptr) << "each bar item opens a skinned popup";
        EXPECT_TRUE(sub->IsPopup());
    }
}

} // namespace
