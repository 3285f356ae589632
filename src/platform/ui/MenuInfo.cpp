// The menu's own fields (MENUINFO), its default item, radio groups, the
// check-mark size, and the menu-bar calls, which have nothing to act on.
#include "GuiCall.h"
#include "MenuTable.h"

#include <platform/LastError.h>
#include <platform/ui/SysMetrics.h>

namespace platform::ui {
namespace {

// Reads and changes a menu's MENUINFO fields, its default item and the check marks of a radio
// group. Each call that looks up a menu does its work through OnGuiThread, finds the record with
// FindMenu or FindItemOrFail, and reports a bad handle through the error code. Apply and DefaultOf
// recurse into submenus, with kMaxDepth as their bound, while OwnPosition stays within one menu.
// The window-menu calls at the end return fixed results.
constexpr int kMaxDepth = 64; // a menu that holds one of its parents ends the walk

bool InfoOk(const MENUINFO* info)
{
    // The size must match exactly, unlike that of MENUITEMINFO, where a shorter form is accepted.
    return info && info->cbSize == sizeof(MENUINFO);
}

void Apply(MenuRecord& menu, const MENUINFO& info, int depth)
{
    if (info.fMask & MIM_STYLE)
        menu.style = info.dwStyle;
    if (info.fMask & MIM_MAXHEIGHT)
        menu.maxHeight = info.cyMax;
    if (info.fMask & MIM_BACKGROUND)
        menu.background = info.hbrBack;
    if (info.fMask & MIM_HELPID)
        menu.helpId = info.dwContextHelpID;
    if (info.fMask & MIM_MENUDATA)
        menu.data = info.dwMenuData;
    // A menu at the depth limit still gets its own fields but passes nothing on. In a cycle a menu
    // may be written again, each time with the same values.
    if (!(info.fMask & MIM_APPLYTOSUBMENUS) || depth >= kMaxDepth)
        return;
    for (const MenuItem& item : menu.items)
        if (MenuRecord* sub = FindMenu(SubMenuOf(item)); sub && sub != &menu)
            Apply(*sub, info, depth + 1);
}

// The item of this menu only, by command or position; -1 when there is none.
int OwnPosition(const MenuRecord& menu, UINT item, bool byPosition)
{
    if (byPosition)
        return item < menu.items.size() ? static_cast<int>(item) : -1;
    // Separators are passed over, so a command of 0 does not land on a separator whose id is 0.
    for (std::size_t i = 0; i < menu.items.size(); ++i)
        if (menu.items[i].id == item && !menu.items[i].IsSeparator())
            return static_cast<int>(i);
    return -1;
}

UINT DefaultOf(const MenuRecord& menu, bool byPosition, UINT flags, int depth)
{
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        if (!(item.state & MFS_DEFAULT))
            continue;
        // The first default item decides: if it is greyed the answer is none, and later items are
        // not tried.
        if (item.IsGrayed() && !(flags & GMDI_USEDISABLED))
            return static_cast<UINT>(-1);
        const UINT own = byPosition ? static_cast<UINT>(i) : item.id;
        const MenuRecord* sub = FindMenu(SubMenuOf(item));
        if (!(flags & GMDI_GOINTOPOPUPS) || !sub || depth >= kMaxDepth)
            return own;
        // The submenu's default, else the popup item itself.
        const UINT inner = DefaultOf(*sub, byPosition, flags, depth + 1);
        // By position the result counts within the submenu: if item 2 opens a submenu whose
        // default is item 1, the answer is 1, and it is 2 if that submenu has none.
        return inner == static_cast<UINT>(-1) ? own : inner;
    }
    return static_cast<UINT>(-1);
}

} // namespace
} // namespace platform::ui

using namespace platform::ui;

BOOL GetMenuInfo(HMENU menu, LPMENUINFO info)
{
    return OnGuiThread([&]() -> BOOL {
        if (!InfoOk(info))
            return MenuFail(ERROR_INVALID_PARAMETER);
        const MenuRecord* record = FindMenu(menu);
        if (!record)
            return MenuFail(ERROR_INVALID_MENU_HANDLE);
        // Only the fields named in fMask are written; the rest of the caller's structure stays as
        // it was.
        if (info->fMask & MIM_STYLE)
            info->dwStyle = record->style;
        if (info->fMask & MIM_MAXHEIGHT)
            info->cyMax = record->maxHeight;
        if (info->fMask & MIM_BACKGROUND)
            info->hbrBack = record->background;
        if (info->fMask & MIM_HELPID)
            info->dwContextHelpID = record->helpId;
        if (info->fMask & MIM_MENUDATA)
            info->dwMenuData = record->data;
        return TRUE;
    });
}

BOOL SetMenuInfo(HMENU menu, LPCMENUINFO info)
{
    return OnGuiThread([&]() -> BOOL {
        if (!InfoOk(info))
            return MenuFail(ERROR_INVALID_PARAMETER);
        MenuRecord* record = FindMenu(menu);
        if (!record)
            return MenuFail(ERROR_INVALID_MENU_HANDLE);
        Apply(*record, *info, 0);
        return TRUE;
    });
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition)
{
    return OnGuiThread([&]() -> BOOL {
        MenuRecord* record = FindMenu(menu);
        if (!record)
            return MenuFail(ERROR_INVALID_MENU_HANDLE);
        const bool none = item == static_cast<UINT>(-1);
        const int at = none ? -1 : OwnPosition(*record, item, byPosition != FALSE);
        // Checked before any flag is cleared, so a bad item leaves the old default in place. An
        // item of -1 skips this and only clears.
        if (!none && at < 0)
            return MenuFail(ERROR_MENU_ITEM_NOT_FOUND);
        for (MenuItem& each : record->items)
            each.state &= ~MFS_DEFAULT;
        if (at >= 0)
            record->items[static_cast<std::size_t>(at)].state |= MFS_DEFAULT;
        return TRUE;
    });
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags)
{
    return OnGuiThread([&]() -> UINT {
        const MenuRecord* record = FindMenu(menu);
        if (!record) {
            MenuFail(ERROR_INVALID_MENU_HANDLE);
            // A menu without a default gives the same value; only the error set here tells the two
            // apart.
            return static_cast<UINT>(-1);
        }
        return DefaultOf(*record, byPosition != FALSE, flags, 0);
    });
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    return OnGuiThread([&]() -> BOOL {
        const bool byPosition = (flags & MF_BYPOSITION) != 0;
        // By command the range lies in the menu that holds the first item.
        const ItemRef from = FindItemOrFail(menu, first, byPosition);
        if (!from)
            return FALSE;
        MenuRecord& holder = *from.menu;
        const int to = OwnPosition(holder, last, byPosition);
        if (to < 0)
            return MenuFail(ERROR_MENU_ITEM_NOT_FOUND);
        // The ends may come in either order: items at 5 and 2 give the range 2 to 5.
        const auto lo = std::min<std::size_t>(from.index, static_cast<std::size_t>(to));
        const auto hi = std::max<std::size_t>(from.index, static_cast<std::size_t>(to));
        bool checked = false;
        for (std::size_t i = lo; i <= hi; ++i) {
            MenuItem& item = holder.items[i];
            const bool mine = byPosition ? i == check : item.id == check;
            // Only the first match is marked; a later item with the same id is cleared like the
            // others.
            if (mine && !checked) {
                item.state |= MFS_CHECKED;
                item.type |= MFT_RADIOCHECK;
                checked = true;
            } else {
                item.state &= ~MFS_CHECKED;
                item.type &= ~MFT_RADIOCHECK;
            }
        }
        // When nothing matched, the range has already been cleared although the call fails.
        return checked ? TRUE : MenuFail(ERROR_MENU_ITEM_NOT_FOUND);
    });
}

LONG GetMenuCheckMarkDimensions()
{
    // Width in the low word, height in the high one: 15 by 13 gives 0x000D000F.
    return static_cast<LONG>(MAKELONG(GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK)));
}

BOOL SetMenu(HWND, HMENU)
{
    return FALSE;
}

HMENU GetMenu(HWND)
{
    return nullptr;
}

HMENU GetSystemMenu(HWND, BOOL)
{
    return nullptr;
}
