// CSkinMenu: deleting and removing items together with their records.
#include "SkinMenuBuildInternal.h"

namespace {

// Takes items out of a menu together with their records in m_itemList. The two-argument DeleteMenu
// and RemoveMenu go through TakeItem, which turns a command id into a holder and position, drops
// the record and then lets CMenu drop the item. The record goes first because finding it needs the
// item's state, id or sub-menu handle. An index outside the list, such as the -1 of a failed
// search, is ignored here.
void DeleteRecordAt(CSkinMenu& menu, INT_PTR index)
{
    if (index < 0 || index >= menu.m_itemList.GetSize())
        return;
    delete menu.m_itemList[index];
    menu.m_itemList.RemoveAt(index);
}

// With records of ids 5, 7, 5, asking for 5 gives 0 here and 2 from LastRecordOf.
INT_PTR FirstRecordOf(const CSkinMenu& menu, UINT nID)
{
    for (INT_PTR i = 0; i < menu.m_itemList.GetSize(); ++i)
        if (menu.m_itemList[i]->m_nID == nID)
            return i;
    return -1;
}

INT_PTR LastRecordOf(const CSkinMenu& menu, UINT nID)
{
    for (INT_PTR i = menu.m_itemList.GetSize() - 1; i >= 0; --i)
        if (menu.m_itemList[i]->m_nID == nID)
            return i;
    return -1;
}

// DeleteMenu and RemoveMenu: they differ only in what becomes of a sub-menu
// object this menu owns (deleted, or handed to the caller).
BOOL TakeItem(CSkinMenu& menu, UINT position, UINT flags, bool deleting)
{
    // The item may sit in a sub-menu, so the work is repeated on the menu that holds it. An id
    // with no holder has no record to drop and goes straight to CMenu.
    if (!(flags & MF_BYPOSITION)) {
        int loc = -1;
        if (CSkinMenu* holder = menu.FindMenuOption(static_cast<int>(position), loc))
            return TakeItem(*holder, static_cast<UINT>(loc), MF_BYPOSITION, deleting);
        return deleting ? menu.CMenu::DeleteMenu(position, flags) : menu.CMenu::RemoveMenu(position, flags);
    }
    const UINT state = skinmenu::ItemFlagsAt(menu, position);
    // -1 means that there is no such position: the records stay untouched and the CMenu call
    // reports the failure.
    if (state != static_cast<UINT>(-1)) {
        if (state & MF_POPUP) {
            HMENU hSub = ::GetSubMenu(menu.m_hMenu, static_cast<int>(position));
            BOOL owned = FALSE;
            // Runs backwards so that RemoveAt does not shift entries still to be visited.
            for (INT_PTR i = menu.m_subMenuHandles.GetSize() - 1; i >= 0; --i) {
                if (menu.m_subMenuHandles[i] == hSub) {
                    menu.m_subMenuHandles.RemoveAt(i);
                    owned = TRUE;
                }
            }
            // A sub-menu's record carries the menu handle, cut to a UINT, as its id.
            DeleteRecordAt(menu, LastRecordOf(menu, static_cast<UINT>(reinterpret_cast<UINT_PTR>(hSub))));
            if (owned && deleting)
                delete skinmenu::SkinMenuFromHandle(hSub);
        } else if (state & MF_SEPARATOR) {
            // Separators share the id 0, so the position serves as index; this relies on list and
            // menu being in the same order.
            DeleteRecordAt(menu, static_cast<INT_PTR>(position));
        } else {
            DeleteRecordAt(menu, FirstRecordOf(menu, menu.GetMenuItemID(static_cast<int>(position))));
        }
    }
    return deleting ? menu.CMenu::DeleteMenu(position, MF_BYPOSITION) : menu.CMenu::RemoveMenu(position, MF_BYPOSITION);
}

} // namespace

BOOL CSkinMenu::DeleteMenu(UINT uiId, UINT nFlags) { return TakeItem(*this, uiId, nFlags, true); }

BOOL CSkinMenu::RemoveMenu(UINT uiId, UINT nFlags) { return TakeItem(*this, uiId, nFlags, false); }

int CSkinMenu::RemoveMenu(LPCWSTR pText, ESeperator sPos)
{
    const int position = GetMenuPosition(pText);
    if (position < 0)
        return -1;
    const UINT at = static_cast<UINT>(position);
    switch (sPos) {
    case SEPERATOR_NONE:
        RemoveMenu(at, MF_BYPOSITION);
        break;
    case SEPERATOR_HEAD:
        // At position 0, at - 1 would wrap to the largest UINT.
        if (position > 0)
            RemoveMenu(at - 1, MF_BYPOSITION);
        break;
    case SEPERATOR_TAIL:
        // Behind the last item there is nothing to remove: TakeItem gets state -1 and drops no
        // record.
        RemoveMenu(at + 1, MF_BYPOSITION);
        break;
    case SEPERATOR_BOTH:
        // The one after first, so that the item's position stays right for the one before.
        RemoveMenu(at + 1, MF_BYPOSITION);
        if (position > 0)
            RemoveMenu(at - 1, MF_BYPOSITION);
        break;
    default:
        break;
    }
    return position;
}
