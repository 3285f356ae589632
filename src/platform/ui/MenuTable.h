// The records behind menu handles. Internal to the ui module; touched only on
// the GUI thread (every menu function carries itself there).
//
// Handles are numbers never given out twice, so a destroyed menu's handle never
// names a newer menu.
#pragma once

#include <platform/ui/Window.h>

#include <string>
#include <vector>

namespace platform::ui {

struct MenuItem {
    UINT type = MFT_STRING; // MFT_*
    UINT state = 0;         // MFS_*
    UINT id = 0;
    HMENU sub = nullptr; // owned: it goes with the item
    HBITMAP checked = nullptr;
    HBITMAP unchecked = nullptr;
    HBITMAP bitmap = nullptr; // hbmpItem
    ULONG_PTR data = 0;       // dwItemData
    ULONG_PTR typeValue = 0;  // dwTypeData of a bitmap or owner-drawn item
    std::u16string text;

    bool IsSeparator() const { return (type & MFT_SEPARATOR) != 0; }
    bool IsGrayed() const { return (state & MFS_GRAYED) != 0; }
    bool IsOwnerDrawn() const { return (type & MFT_OWNERDRAW) != 0; }
};

struct MenuRecord {
    HMENU handle = nullptr;
    bool popup = true;
    std::vector<MenuItem> items;
    // MENUINFO
    DWORD style = 0;
    UINT maxHeight = 0;
    HBRUSH background = nullptr;
    DWORD helpId = 0;
    ULONG_PTR data = 0;
};

MenuRecord* FindMenu(HMENU menu); // null for a stale or foreign handle
HMENU AddMenu(bool popup);
// The menu and the submenus of its items.
void DestroyMenuTree(HMENU menu);

// The item named by position or, by command, the first item with the id in
// the menu or its submenus (depth first).
struct ItemRef {
    MenuRecord* menu = nullptr;
    std::size_t index = 0;
    MenuItem* operator->() const { return &menu->items[index]; }
    MenuItem& operator*() const { return menu->items[index]; }
    explicit operator bool() const { return menu != nullptr; }
};
ItemRef FindItem(HMENU menu, UINT item, bool byPosition);
// As FindItem, setting the last error when the menu or the item is not there.
ItemRef FindItemOrFail(HMENU menu, UINT item, bool byPosition);
// Sets the last error and answers false.
bool MenuFail(DWORD code);

// The live submenu of an item, null without one.
HMENU SubMenuOf(const MenuItem& item);

} // namespace platform::ui
