// The menu handle table.
#include "MenuTable.h"

#include <platform/LastError.h>

#include <memory>
#include <unordered_map>

namespace platform::ui {
namespace {

// Owns the record of each live menu, while items refer to their submenus by handle and look them
// up again here. The unique_ptr keeps a record at one address while the map grows, so a pointer
// from FindMenu lasts until DestroyMenuTree removes that menu. A reference to an item lasts only
// until the record's item vector changes.
struct Table {
    std::unordered_map<std::uintptr_t, std::unique_ptr<MenuRecord>> menus;
    std::uintptr_t next = 0x40010;
};

Table& Menus()
{
    // Never freed, so menu calls made while statics are destroyed at exit still find the table.
    static Table* table = new Table;
    return *table;
}

std::uintptr_t Key(HMENU menu)
{
    return reinterpret_cast<std::uintptr_t>(menu);
}

ItemRef FindCommand(MenuRecord& record, UINT id, int depth)
{
    // A submenu that holds one of its parents would recurse for ever.
    if (depth > 64)
        return {};
    for (std::size_t i = 0; i < record.items.size(); ++i) {
        const MenuItem& item = record.items[i];
        // The submenu is searched before its own item's id is compared, so a child that shares the
        // id of its popup item is the one found.
        if (MenuRecord* sub = FindMenu(item.sub))
            if (ItemRef found = FindCommand(*sub, id, depth + 1))
                return found;
        // A popup item is found by an id given to it with MIIM_ID.
        if (item.id == id && (!FindMenu(item.sub) || id != 0))
            return ItemRef{&record, i};
    }
    return {};
}

} // namespace

MenuRecord* FindMenu(HMENU menu)
{
    if (!menu)
        return nullptr;
    auto it = Menus().menus.find(Key(menu));
    return it == Menus().menus.end() ? nullptr : it->second.get();
}

HMENU AddMenu(bool popup)
{
    Table& t = Menus();
    auto record = std::make_unique<MenuRecord>();
    record->handle = reinterpret_cast<HMENU>(t.next);
    // The counter only grows: 0x40010, then 0x40014, and so on.
    t.next += 4;
    record->popup = popup;
    HMENU handle = record->handle;
    t.menus.emplace(Key(handle), std::move(record));
    return handle;
}

void DestroyMenuTree(HMENU menu)
{
    auto it = Menus().menus.find(Key(menu));
    if (it == Menus().menus.end())
        return;
    // Out of the table first, so that a submenu that holds its parent ends the walk.
    std::unique_ptr<MenuRecord> record = std::move(it->second);
    Menus().menus.erase(it);
    for (const MenuItem& item : record->items)
        if (item.sub)
            DestroyMenuTree(item.sub);
}

ItemRef FindItem(HMENU menu, UINT item, bool byPosition)
{
    MenuRecord* record = FindMenu(menu);
    if (!record)
        return {};
    // A position counts in this menu alone; only a command search goes into submenus.
    if (byPosition)
        return item < record->items.size() ? ItemRef{record, item} : ItemRef{};
    return FindCommand(*record, item, 0);
}

ItemRef FindItemOrFail(HMENU menu, UINT item, bool byPosition)
{
    // Checked first so that a bad menu handle and a missing item give different error codes.
    if (!FindMenu(menu)) {
        MenuFail(ERROR_INVALID_MENU_HANDLE);
        return {};
    }
    const ItemRef ref = FindItem(menu, item, byPosition);
    if (!ref)
        MenuFail(ERROR_MENU_ITEM_NOT_FOUND);
    return ref;
}

bool MenuFail(DWORD code)
{
    SetLastError(code);
    return false;
}

HMENU SubMenuOf(const MenuItem& item)
{
    // item.sub may name a menu that was destroyed on its own, so the handle counts only while the
    // table knows it.
    return FindMenu(item.sub) ? item.sub : nullptr;
}

} // namespace platform::ui
