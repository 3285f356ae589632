// Menus and their items: creation, destruction, the item calls and
// MENUITEMINFO. An owner-drawn or bitmap item keeps the text it had (or gets
// with MIIM_STRING), so GetMenuString reports it; its dwTypeData is kept apart.
#include "GuiCall.h"
#include "MenuTable.h"
#include "MenuTracking.h"

#include <platform/LastError.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform::ui {
namespace {

// Builds, looks up and edits the items held in menu records. A caller's description, either MF_
// flags or a MENUITEMINFO, becomes a MenuItem in ItemFromFlags or ApplyInfo, and only then goes
// into the menu by Insert or an assignment, so a bad description leaves the menu unchanged. A
// lookup by command may end in a submenu, which is why edits go through the ItemRef and not the
// handle passed in. When DeleteMenu or ModifyMenuW destroys a submenu, its item is already gone or
// replaced, and MenuDestroyedWhileTracking is called last.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE;
// One flags word carries both kinds; these masks split it into state and type, and GetMenuState
// joins them again. MF_POPUP is in neither, as the submenu handle stands for it.
constexpr UINT kTypeFlags = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY;
// MENUITEMINFO without hbmpItem, as older callers size it.
constexpr UINT kShortInfoSize = offsetof(MENUITEMINFOW, hbmpItem);

bool Fail(DWORD code)
{
    return MenuFail(code);
}

bool IsTextType(UINT type)
{
    return (type & (MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR)) == 0;
}

// The item AppendMenu / InsertMenu / ModifyMenu describe; false for a bad submenu.
bool ItemFromFlags(UINT flags, UINT_PTR idOrSub, LPCWSTR text, MenuItem* item)
{
    item->state = flags & kStateFlags;
    item->type = flags & kTypeFlags;
    if (flags & MF_POPUP) {
        item->sub = reinterpret_cast<HMENU>(idOrSub);
        if (!FindMenu(item->sub))
            return Fail(ERROR_INVALID_MENU_HANDLE);
        // As on Windows the item's id is the submenu's handle: owner-drawn code
        // tells a popup item by it (WM_MEASUREITEM's itemID).
        item->id = static_cast<UINT>(idOrSub);
    } else {
        item->id = static_cast<UINT>(idOrSub);
    }
    // An owner-drawn separator keeps the owner's value too (a title strip's record rides on one).
    if (flags & MF_OWNERDRAW)
        item->data = reinterpret_cast<ULONG_PTR>(text); // the owner's value comes back as itemData
    // A separator stops here, without text or typeValue, even when it is owner-drawn.
    if (flags & MF_SEPARATOR)
        return true;
    if (flags & (MF_BITMAP | MF_OWNERDRAW)) {
        // Here the pointer argument is a plain value, kept as it is and not read as a string.
        item->typeValue = reinterpret_cast<ULONG_PTR>(text);
        return true;
    }
    item->text = text ? text : u"";
    return true;
}

bool InfoSizeOk(const MENUITEMINFOW* info)
{
    // Accepts the short form as well; HasItemBitmap then guards hbmpItem, which lies beyond the
    // end of such a structure.
    return info && info->cbSize >= kShortInfoSize;
}
bool HasItemBitmap(const MENUITEMINFOW* info)
{
    return info->cbSize >= sizeof(MENUITEMINFOW);
}

// The text into dwTypeData (cch its size), or its length into cch without a buffer.
void CopyText(const std::u16string& text, MENUITEMINFOW* info)
{
    if (!info->dwTypeData || info->cch == 0) {
        info->cch = static_cast<UINT>(text.size());
        return;
    }
    // One place is kept for the terminator: 10 characters into a cch of 8 copies 7, and cch comes
    // back as 7.
    const std::size_t n = std::min<std::size_t>(text.size(), info->cch - 1);
    std::memcpy(info->dwTypeData, text.data(), n * sizeof(char16_t));
    info->dwTypeData[n] = 0;
    info->cch = static_cast<UINT>(n);
}

// Applies the masked fields of info to the item; false for a bad submenu.
bool ApplyInfo(const MENUITEMINFOW* info, MenuItem* item)
{
    const UINT mask = info->fMask;
    // Tested before any field is written, so a failure leaves the item untouched. A null hSubMenu
    // passes and takes the submenu off.
    if ((mask & MIIM_SUBMENU) && info->hSubMenu && !FindMenu(info->hSubMenu))
        return Fail(ERROR_INVALID_MENU_HANDLE);
    if (mask & (MIIM_TYPE | MIIM_FTYPE))
        item->type = info->fType;
    // MIIM_TYPE reads dwTypeData as fType says: a string for text items, a bare value for the
    // others, whose text this step leaves as it was.
    if (mask & MIIM_TYPE) {
        if (IsTextType(info->fType))
            item->text = info->dwTypeData ? info->dwTypeData : u"";
        else
            item->typeValue = reinterpret_cast<ULONG_PTR>(info->dwTypeData);
    }
    if (mask & MIIM_STRING)
        item->text = info->dwTypeData ? info->dwTypeData : u"";
    if ((mask & MIIM_BITMAP) && HasItemBitmap(info))
        item->bitmap = info->hbmpItem;
    if (mask & MIIM_STATE)
        item->state = info->fState;
    if (mask & MIIM_ID)
        item->id = info->wID;
    // The previous submenu is only unlinked here, not destroyed; ModifyMenuW does destroy the one
    // it replaces.
    if (mask & MIIM_SUBMENU)
        item->sub = info->hSubMenu;
    if (mask & MIIM_CHECKMARKS) {
        item->checked = info->hbmpChecked;
        item->unchecked = info->hbmpUnchecked;
    }
    if (mask & MIIM_DATA)
        item->data = info->dwItemData;
    return true;
}

void ReadInfo(const MenuItem& item, MENUITEMINFOW* info)
{
    const UINT mask = info->fMask;
    if (mask & (MIIM_TYPE | MIIM_FTYPE))
        info->fType = item.type;
    if (mask & MIIM_TYPE) {
        // The item's type decides what dwTypeData means. For a non-text item the pointer field
        // itself receives the stored value, instead of a text being copied into the caller's
        // buffer.
        if (IsTextType(item.type))
            CopyText(item.text, info);
        else
            info->dwTypeData = reinterpret_cast<LPWSTR>(item.typeValue);
    }
    if (mask & MIIM_STRING)
        CopyText(item.text, info);
    if ((mask & MIIM_BITMAP) && HasItemBitmap(info))
        info->hbmpItem = item.bitmap;
    if (mask & MIIM_STATE)
        info->fState = item.state;
    if (mask & MIIM_ID)
        info->wID = item.id;
    if (mask & MIIM_SUBMENU)
        info->hSubMenu = SubMenuOf(item);
    if (mask & MIIM_CHECKMARKS) {
        info->hbmpChecked = item.checked;
        info->hbmpUnchecked = item.unchecked;
    }
    if (mask & MIIM_DATA)
        info->dwItemData = item.data;
}

// Puts the item before the one named; by position, a place past the end appends.
bool Insert(HMENU menu, UINT position, bool byPosition, MenuItem item)
{
    MenuRecord* record = FindMenu(menu);
    if (!record)
        return Fail(ERROR_INVALID_MENU_HANDLE);
    if (byPosition) {
        const std::size_t at = std::min<std::size_t>(position, record->items.size());
        record->items.insert(record->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        return true;
    }
    const ItemRef ref = FindItem(menu, position, false);
    if (!ref)
        return Fail(ERROR_MENU_ITEM_NOT_FOUND);
    // The named item may sit in a submenu, so the new one goes into the menu that holds it.
    ref.menu->items.insert(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index), std::move(item));
    return true;
}

ItemRef Find(HMENU menu, UINT item, bool byPosition)
{
    return FindItemOrFail(menu, item, byPosition);
}

// The item a MENUITEMINFO call reads or changes; none when the structure is
// missing or too short, or the item is not there (the error is set).
ItemRef FindForInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info)
{
    if (!InfoSizeOk(info)) {
        Fail(ERROR_INVALID_PARAMETER);
        return {};
    }
    return Find(menu, item, byPosition != FALSE);
}

bool Take(HMENU menu, UINT position, UINT flags, bool destroySubmenu)
{
    const ItemRef ref = Find(menu, position, (flags & MF_BYPOSITION) != 0);
    if (!ref)
        return false;
    // The handle is copied first: once the item is erased, ref no longer refers to it.
    const HMENU sub = ref->sub;
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
    // RemoveMenu stops short of this, so the submenu lives on for the caller to reuse or destroy;
    // DeleteMenu destroys it with its item.
    if (destroySubmenu && sub) {
        DestroyMenuTree(sub);
        MenuDestroyedWhileTracking();
    }
    return true;
}

} // namespace
} // namespace platform::ui

using namespace platform::ui;

HMENU CreatePopupMenu()
{
    return OnGuiThread([] { return AddMenu(true); });
}

HMENU CreateMenu()
{
    return OnGuiThread([] { return AddMenu(false); });
}

BOOL DestroyMenu(HMENU menu)
{
    return OnGuiThread([&]() -> BOOL {
        if (!FindMenu(menu))
            return Fail(ERROR_INVALID_MENU_HANDLE);
        DestroyMenuTree(menu);
        MenuDestroyedWhileTracking();
        return TRUE;
    });
}

BOOL IsMenu(HMENU menu)
{
    return OnGuiThread([&]() -> BOOL { return FindMenu(menu) ? TRUE : FALSE; });
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text)
{
    // The largest UINT lies past the end of the items, so Insert appends. MF_BYPOSITION is forced,
    // since without it -1 would be looked up as a command.
    return InsertMenuW(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idOrSubMenu, text);
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text)
{
    return OnGuiThread([&]() -> BOOL {
        if (!FindMenu(menu))
            return Fail(ERROR_INVALID_MENU_HANDLE);
        MenuItem item;
        if (!ItemFromFlags(flags, idOrSubMenu, text, &item))
            return FALSE;
        return Insert(menu, position, (flags & MF_BYPOSITION) != 0, std::move(item));
    });
}

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info)
{
    return OnGuiThread([&]() -> BOOL {
        if (!InfoSizeOk(info))
            return Fail(ERROR_INVALID_PARAMETER);
        MenuItem fresh;
        if (!ApplyInfo(info, &fresh))
            return FALSE;
        return Insert(menu, item, byPosition != FALSE, std::move(fresh));
    });
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text)
{
    return OnGuiThread([&]() -> BOOL {
        const ItemRef ref = Find(menu, position, (flags & MF_BYPOSITION) != 0);
        if (!ref)
            return FALSE;
        // Starts from a new item: state, type and text come from this call alone, so a check mark
        // is lost unless flags has MF_CHECKED.
        MenuItem item;
        if (!ItemFromFlags(flags, idOrSubMenu, text, &item))
            return FALSE;
        MenuItem& old = *ref;
        // The owner's value survives unless the call brings a new one with MF_OWNERDRAW. The
        // check-mark and item bitmaps have no place in this call's arguments, so they are carried
        // over as well.
        if (!(flags & MF_OWNERDRAW))
            item.data = old.data;
        item.checked = old.checked;
        item.unchecked = old.unchecked;
        item.bitmap = old.bitmap;
        // Worked out before the assignment overwrites old.sub; null when the same submenu is
        // passed again, which must then survive.
        const HMENU replaced = old.sub != item.sub ? old.sub : nullptr;
        old = std::move(item);
        // As on Windows, the submenu an item opened goes with the item it was.
        if (replaced) {
            DestroyMenuTree(replaced);
            MenuDestroyedWhileTracking();
        }
        return TRUE;
    });
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return OnGuiThread([&]() -> BOOL { return Take(menu, position, flags, false); });
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return OnGuiThread([&]() -> BOOL { return Take(menu, position, flags, true); });
}

int GetMenuItemCount(HMENU menu)
{
    return OnGuiThread([&]() -> int {
        const MenuRecord* record = FindMenu(menu);
        if (!record) {
            Fail(ERROR_INVALID_MENU_HANDLE);
            return -1;
        }
        return static_cast<int>(record->items.size());
    });
}

UINT GetMenuItemID(HMENU menu, int position)
{
    return OnGuiThread([&]() -> UINT {
        // A negative position is caught before the cast, which would turn it into a large unsigned
        // one.
        const ItemRef ref = position < 0 ? ItemRef{} : FindItem(menu, static_cast<UINT>(position), true);
        // A popup item reports -1, though its id field may hold the submenu's handle.
        if (!ref || SubMenuOf(*ref))
            return static_cast<UINT>(-1);
        return ref->id;
    });
}

HMENU GetSubMenu(HMENU menu, int position)
{
    return OnGuiThread([&]() -> HMENU {
        const ItemRef ref = position < 0 ? ItemRef{} : FindItem(menu, static_cast<UINT>(position), true);
        return ref ? SubMenuOf(*ref) : nullptr;
    });
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int maxCount, UINT flags)
{
    return OnGuiThread([&]() -> int {
        const ItemRef ref = Find(menu, item, (flags & MF_BYPOSITION) != 0);
        if (!ref)
            return 0;
        const std::u16string& text = ref->text;
        // Without a buffer the full length is returned, so a caller can size one; it does not
        // count the terminator.
        if (!buffer || maxCount <= 0)
            return static_cast<int>(text.size());
        // A maxCount of 5 on an 8-character text copies 4 characters, ends them with a zero and
        // returns 4.
        const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(maxCount - 1));
        std::memcpy(buffer, text.data(), n * sizeof(char16_t));
        buffer[n] = 0;
        return static_cast<int>(n);
    });
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info)
{
    return OnGuiThread([&]() -> BOOL {
        const ItemRef ref = FindForInfo(menu, item, byPosition, info);
        if (!ref)
            return FALSE;
        ReadInfo(*ref, info);
        return TRUE;
    });
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info)
{
    return OnGuiThread([&]() -> BOOL {
        const ItemRef ref = FindForInfo(menu, item, byPosition, info);
        if (!ref)
            return FALSE;
        // The edit is made on a copy of the present item: fields not named in fMask keep their
        // values, and a failed ApplyInfo changes nothing in the menu.
        MenuItem changed = *ref;
        if (!ApplyInfo(info, &changed))
            return FALSE;
        *ref = std::move(changed);
        return TRUE;
    });
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    return OnGuiThread([&]() -> BOOL {
        const ItemRef ref = Find(menu, item, (enable & MF_BYPOSITION) != 0);
        if (!ref)
            return -1;
        const UINT previous = ref->state & (MF_GRAYED | MF_DISABLED);
        // Only these two bits change. MF_ENABLED is 0, so passing it clears both: a greyed item
        // returns MF_GRAYED and ends up enabled.
        ref->state = (ref->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
        return static_cast<BOOL>(previous);
    });
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    return OnGuiThread([&]() -> DWORD {
        const ItemRef ref = Find(menu, item, (check & MF_BYPOSITION) != 0);
        if (!ref)
            return static_cast<DWORD>(-1);
        const UINT previous = ref->state & MF_CHECKED;
        // MF_UNCHECKED is 0, so leaving MF_CHECKED out clears the mark; the other state bits stay.
        ref->state = (ref->state & ~MF_CHECKED) | (check & MF_CHECKED);
        return previous;
    });
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    return OnGuiThread([&]() -> UINT {
        const ItemRef ref = Find(menu, item, (flags & MF_BYPOSITION) != 0);
        if (!ref)
            return static_cast<UINT>(-1);
        const UINT state = (ref->state & (kStateFlags | MF_DEFAULT)) | (ref->type & kTypeFlags);
        // For a popup the second byte holds the item count, capped at 255 so it cannot spill
        // further: a checked item whose submenu has 5 entries gives 0x10 + 0x500 + 0x8 = 0x518.
        // Flags above the low byte are dropped, as they would mix with the count.
        if (const MenuRecord* sub = FindMenu(SubMenuOf(*ref)))
            return MF_POPUP | (static_cast<UINT>(std::min<std::size_t>(sub->items.size(), 0xFF)) << 8) | (state & 0xFF);
        return state;
    });
}
