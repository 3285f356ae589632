// Menu records beyond the items: the default item, MENUINFO, radio groups,
// the check-mark size, popup item ids, and the absent menu bars.
#include "MenuTestSupport.h"

#include <platform/LastError.h>

using namespace menutest;

namespace {

// 一 (1), 二 (2) grayed, 更多 -> {甲 (10), 乙 (11)}, 三 (3).
struct Menu {
    // Member initializers create both menus before the constructor body runs, so the body can
    // append to either one.
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    Menu()
    {
        // The submenu is filled first, at positions 0 and 1; its ids 10 and 11 do not occur in the
        // top menu, so a lookup by command shows which menu answered.
        AppendMenuW(sub, MF_STRING, 10, u"甲");
        AppendMenuW(sub, MF_STRING, 11, u"乙");
        AppendMenuW(menu, MF_STRING, 1, u"一");
        AppendMenuW(menu, MF_STRING | MF_GRAYED, 2, u"二");
        // A popup item passes the submenu handle where other items pass their id, and from here
        // the submenu belongs to the top menu. It takes position 2, which puts item 3 at position
        // 3.
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"更多");
        AppendMenuW(menu, MF_STRING, 3, u"三");
    }
    // DestroyMenu also destroys attached submenus, so destroying sub as well would free it twice.
    ~Menu() { DestroyMenu(menu); }
};

// All bits set: the answer for "no such item", and also the argument that clears a menu's default.
constexpr UINT kNone = static_cast<UINT>(-1);

} // namespace

TEST_F(PopupMenu, TheDefaultItemByCommandOrPosition)
{
    // The answer is a position when getByPosition is TRUE and a command id otherwise, so the same
    // number can mean different items in different rows.
    struct Case {
        const char* name;
        UINT set;
        UINT setByPosition;
        UINT subDefault; // kNone: the submenu has none
        UINT getByPosition;
        UINT flags;
        UINT answer;
    };
    // The top menu holds 1, grayed 2, the popup and 3 at positions 0 to 3. Setting position 2
    // makes the popup the default; with GMDI_GOINTOPOPUPS the search goes on into the submenu,
    // where the default 11 sits at position 1. That row therefore answers 11 by command and 1 by
    // position.
    const Case cases[] = {
        {"by command, read by command", 3, FALSE, kNone, FALSE, 0, 3},
        {"by position, read by position", 3, TRUE, kNone, TRUE, 0, 3},
        {"by position, read by command", 0, TRUE, kNone, FALSE, 0, 1},
        {"grayed: none", 2, FALSE, kNone, FALSE, 0, kNone},
        {"grayed with GMDI_USEDISABLED", 2, FALSE, kNone, FALSE, GMDI_USEDISABLED, 2},
        {"a popup item by position", 2, TRUE, kNone, TRUE, 0, 2},
        {"into the popup's default", 2, TRUE, 11, FALSE, GMDI_GOINTOPOPUPS, 11},
        {"into the popup's default, by position", 2, TRUE, 11, TRUE, GMDI_GOINTOPOPUPS, 1},
        {"a popup without a default answers itself", 2, TRUE, kNone, TRUE, GMDI_GOINTOPOPUPS, 2},
        {"none", kNone, FALSE, kNone, FALSE, 0, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pair of menus for each row keeps one row's default from leaking into the next.
        Menu m;
        if (c.subDefault != kNone) {
            ASSERT_TRUE(SetMenuDefaultItem(m.sub, c.subDefault, FALSE));
        }
        ASSERT_TRUE(SetMenuDefaultItem(m.menu, c.set, c.setByPosition));
        EXPECT_EQ(GetMenuDefaultItem(m.menu, c.getByPosition, c.flags), c.answer);
    }

    Menu m;
    SetMenuDefaultItem(m.menu, 1, FALSE);
    SetMenuDefaultItem(m.menu, 3, FALSE);
    // Item 1 was the default until item 3 was set, so the flag at position 0 must have been taken
    // away again.
    EXPECT_EQ(GetMenuState(m.menu, 0, MF_BYPOSITION) & MF_DEFAULT, 0u) << "one default per menu";
    EXPECT_EQ(GetMenuState(m.menu, 3, MF_BYPOSITION) & MF_DEFAULT, MF_DEFAULT);
    EXPECT_FALSE(SetMenuDefaultItem(m.menu, 10, FALSE)) << "the menu's own items only";
    EXPECT_EQ(GetLastError(), ERROR_MENU_ITEM_NOT_FOUND);
    // The last position is 3, so 9 names no item.
    EXPECT_FALSE(SetMenuDefaultItem(m.menu, 9, TRUE));
    EXPECT_EQ(GetMenuDefaultItem(m.menu, FALSE, 0), 3u) << "a failed call keeps the default";
    EXPECT_TRUE(SetMenuDefaultItem(m.menu, kNone, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(m.menu, FALSE, 0), kNone);
    EXPECT_EQ(GetMenuDefaultItem(reinterpret_cast<HMENU>(0x3), FALSE, 0), kNone);
}

TEST_F(PopupMenu, MenuInfoKeepsTheMaskedFields)
{
    Menu m;
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    MENUINFO set{};
    // Only fields named in the mask are stored; the height below is filled in but left out of it.
    set.fMask = MIM_BACKGROUND | MIM_MENUDATA | MIM_STYLE;
    set.hbrBack = brush;
    set.dwMenuData = 0xC0FFEE;
    set.dwStyle = MNS_CHECKORBMP;
    set.cyMax = 99; // not in the mask
    ASSERT_TRUE(SetMenuInfo(m.menu, &set));

    MENUINFO get{};
    get.fMask = MIM_BACKGROUND | MIM_MENUDATA | MIM_STYLE | MIM_MAXHEIGHT;
    ASSERT_TRUE(GetMenuInfo(m.menu, &get));
    EXPECT_EQ(get.hbrBack, brush);
    EXPECT_EQ(get.dwMenuData, 0xC0FFEEu);
    EXPECT_EQ(get.dwStyle, MNS_CHECKORBMP);
    // The read asks for the height too, and 0 shows that the 99 was never stored.
    EXPECT_EQ(get.cyMax, 0u);

    MENUINFO dataOnly{};
    dataOnly.fMask = MIM_MENUDATA;
    // A marker value: if the call wrote the brush although only the data was asked for, 0x77 would
    // be gone.
    dataOnly.hbrBack = reinterpret_cast<HBRUSH>(0x77);
    ASSERT_TRUE(GetMenuInfo(m.menu, &dataOnly));
    EXPECT_EQ(dataOnly.hbrBack, reinterpret_cast<HBRUSH>(0x77)) << "unmasked fields are left alone";

    MENUINFO sub{};
    sub.fMask = MIM_BACKGROUND;
    ASSERT_TRUE(GetMenuInfo(m.sub, &sub));
    EXPECT_EQ(sub.hbrBack, nullptr) << "a submenu keeps its own";
    // The structure still carries the brush and style from before, but the new mask limits this
    // call to the data value. MIM_APPLYTOSUBMENUS extends it to the submenu, which the first call
    // did not touch.
    set.fMask = MIM_MENUDATA | MIM_APPLYTOSUBMENUS;
    set.dwMenuData = 5;
    ASSERT_TRUE(SetMenuInfo(m.menu, &set));
    sub.fMask = MIM_MENUDATA;
    ASSERT_TRUE(GetMenuInfo(m.sub, &sub));
    EXPECT_EQ(sub.dwMenuData, 5u);

    MENUINFO small{};
    // Eight bytes cannot hold the structure, so the size check refuses the call.
    small.cbSize = 8;
    small.fMask = MIM_MENUDATA;
    EXPECT_FALSE(GetMenuInfo(m.menu, &small));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(SetMenuInfo(m.menu, nullptr));
    EXPECT_FALSE(GetMenuInfo(reinterpret_cast<HMENU>(0x5), &get));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
    DeleteObject(brush);
}

TEST_F(PopupMenu, ARadioItemIsCheckedAndTheRestOfItsRangeCleared)
{
    Menu m;
    // Item 0 is checked beforehand so that finding it clear afterwards proves the radio call
    // cleared it.
    CheckMenuItem(m.menu, 0, MF_BYPOSITION | MF_CHECKED);
    // The arguments are first, last and the item to check, here all by position: the range 0 to 3
    // spans the whole menu and item 3 gets the mark.
    ASSERT_TRUE(CheckMenuRadioItem(m.menu, 0, 3, 3, MF_BYPOSITION));
    EXPECT_EQ(GetMenuState(m.menu, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
    MENUITEMINFOW info{};
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfoW(m.menu, 3, TRUE, &info));
    EXPECT_EQ(info.fType & MFT_RADIOCHECK, MFT_RADIOCHECK);
    EXPECT_EQ(info.fState & MFS_CHECKED, MFS_CHECKED);

    // By command: the range lies in the submenu that holds it.
    ASSERT_TRUE(CheckMenuRadioItem(m.menu, 10, 11, 11, MF_BYCOMMAND));
    // Ids 10 and 11 exist only in the submenu, so although the top menu was passed, the mark lands
    // on the submenu's position 1.
    EXPECT_EQ(GetMenuState(m.sub, 1, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(m.menu, 3, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED) << "another group is untouched";
    // Id 10 is in the submenu and id 3 in the top menu, so no single menu holds both ends.
    EXPECT_FALSE(CheckMenuRadioItem(m.menu, 10, 3, 3, MF_BYCOMMAND)) << "the ends in two menus";
    EXPECT_FALSE(CheckMenuRadioItem(m.menu, 0, 1, 3, MF_BYPOSITION)) << "the checked item outside the range";
}

TEST_F(PopupMenu, PopupItemsCarryTheirSubmenuAsIdAndThereAreNoMenuBars)
{
    Menu m;
    MENUITEMINFOW info{};
    info.fMask = MIIM_ID | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfoW(m.menu, 2, TRUE, &info));
    // A handle can be wider than the 32-bit id field, so the comparison uses its low 32 bits.
    EXPECT_EQ(info.wID, static_cast<UINT>(reinterpret_cast<UINT_PTR>(m.sub)));
    EXPECT_EQ(GetMenuItemID(m.menu, 2), kNone) << "GetMenuItemID still answers -1 for a popup item";
    EXPECT_EQ(GetMenuCheckMarkDimensions(), MAKELONG(15, 15));

    HMENU bar = CreateMenu();
    EXPECT_TRUE(IsMenu(bar)) << "a bar menu is a record all the same";
    EXPECT_FALSE(SetMenu(nullptr, bar));
    EXPECT_EQ(GetMenu(nullptr), nullptr);
    EXPECT_EQ(GetSystemMenu(nullptr, FALSE), nullptr);
    // No window took the bar menu, so the test still owns it and has to destroy it.
    DestroyMenu(bar);
}
