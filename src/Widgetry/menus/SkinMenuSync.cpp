// CSkinMenu: pairing the record list with the menu's items again after
// items were added, changed or removed behind its back.
#include "SkinMenuBuildInternal.h"

namespace skinmenu {

// Rebuilds m_itemList so that its records stand in the order of the menu's items. SynchronizeMenu
// clears the marks, then walks the items: each claims an unmarked record by id through
// FindMenuList or gets a new one. DeleteMenuList then frees the records left unclaimed, and the
// new order replaces the old list. ItemFlagsAt supplies the item state that chooses the branch,
// and -1 for a position that does not exist.
UINT ItemFlagsAt(const CMenu& menu, UINT position)
{
    const UINT state = menu.GetMenuState(position, MF_BYPOSITION);
    if (state == static_cast<UINT>(-1) || !(state & MF_POPUP))
        return state;
    // For a sub-menu the high byte of the state is its item count. Eight items give 0x0800, which
    // would read as MF_SEPARATOR, so that byte is dropped.
    return MF_POPUP | (state & 0xFF);
}

} // namespace skinmenu

void CSkinMenu::SynchronizeMenu()
{
    // Marks left from an earlier run would hide the records from FindMenuList.
    InitializeMenuList(0);
    CTypedPtrArray<CPtrArray, CSkinMenuItemData*> paired;
    for (UINT pos = 0; static_cast<int>(pos) < ::GetMenuItemCount(m_hMenu); ++pos) {
        const UINT state = skinmenu::ItemFlagsAt(*this, pos);
        if (state == static_cast<UINT>(-1))
            break;
        CString text;
        CSkinMenuItemData* data = nullptr;
        if (state & MF_BITMAP) {
            const UINT id = GetMenuItemID(static_cast<int>(pos));
            data = FindMenuList(id);
            if (data == nullptr) {
                data = new CSkinMenuItemData;
                data->m_nFlags = state;
                data->m_nID = id;
            }
        } else if (state & MF_POPUP) {
            HMENU hSub = ::GetSubMenu(m_hMenu, static_cast<int>(pos));
            // The sub-menu's handle, cut to a UINT, serves as the id, and TakeItem searches for
            // the same value.
            const UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(hSub));
            GetMenuString(pos, text, MF_BYPOSITION);
            data = FindMenuList(id);
            if (data == nullptr) {
                data = NewODMenu(pos, (state & ~(MF_SEPARATOR | MF_USECHECKBITMAPS)) | MF_BYPOSITION | MF_OWNERDRAW |
                                          MF_POPUP,
                                 id, text);
            } else if (!text.IsEmpty()) {
                data->m_strText = text;
            }
            if (CSkinMenu* sub = skinmenu::SkinMenuFromHandle(hSub))
                sub->m_hParentMenu = m_hMenu;
        } else {
            // Separators and commands: a separator's id is 0.
            const BOOL separator = (state & MF_SEPARATOR) != 0;
            // Sharing id 0, separators claim their records one after another in list order.
            const UINT id = separator ? 0 : GetMenuItemID(static_cast<int>(pos));
            if (!separator)
                GetMenuString(pos, text, MF_BYPOSITION);
            const UINT flags = state | MF_BYPOSITION | MF_OWNERDRAW;
            data = FindMenuList(id);
            if (data == nullptr) {
                data = NewODMenu(pos, flags, id, text);
            } else {
                data->m_nFlags = flags;
                if (!text.IsEmpty())
                    data->m_strText = text;
                // The item may have been changed since, so flags and record are attached anew.
                skinmenu::AttachRecord(*this, pos, flags, id, data);
            }
        }
        paired.Add(data);
    }
    // Must come before RemoveAll, while the unclaimed records can still be reached. Claimed ones
    // are in both lists and are kept; RemoveAll drops pointers without deleting.
    DeleteMenuList();
    m_itemList.RemoveAll();
    for (INT_PTR i = 0; i < paired.GetSize(); ++i)
        m_itemList.Add(paired[i]);
}

// Returns a record even when changing the item fails, after showing the error; SynchronizeMenu
// puts it in the list, which then owns it.
CSkinMenuItemData* CSkinMenu::NewODMenu(UINT pos, UINT nFlags, UINT nID, LPCWSTR string)
{
    auto* data = new CSkinMenuItemData;
    data->m_nFlags = nFlags;
    data->m_nID = nID;
    data->m_strText = string != nullptr ? string : u"";
    if (nFlags & MF_POPUP) {
        if (CSkinMenu* sub = skinmenu::SkinMenuFromHandle(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
            sub->m_hParentMenu = m_hMenu;
    }
    BOOL modified = FALSE;
    // Tested first, since sub-menus and separators arrive with this flag too and need the record
    // attached.
    if (nFlags & MF_OWNERDRAW)
        modified = skinmenu::AttachRecord(*this, pos, nFlags, nID, data);
    else if (nFlags & MF_BITMAP)
        modified = ModifyMenu(pos, nFlags, nID, string);
    else if (nFlags & MF_SEPARATOR)
        modified = ModifyMenu(pos, nFlags, nID, nullptr);
    else
        modified = ModifyMenu(pos, nFlags, nID, string);
    if (!modified)
        skinmenu::ShowLastError();
    return data;
}

void CSkinMenu::InitializeMenuList(int value)
{
    for (INT_PTR i = 0; i < m_itemList.GetSize(); ++i)
        m_itemList[i]->m_bSynced = value;
}

// Leaves null entries behind; SynchronizeMenu empties the list straight afterwards.
void CSkinMenu::DeleteMenuList()
{
    for (INT_PTR i = 0; i < m_itemList.GetSize(); ++i) {
        if (!m_itemList[i]->m_bSynced) {
            delete m_itemList[i];
            m_itemList[i] = nullptr;
        }
    }
}

// Finding a record also claims it. With two records of id 0, the first call returns the first, the
// second call the other, and a third null.
CSkinMenuItemData* CSkinMenu::FindMenuList(UINT nID)
{
    for (INT_PTR i = 0; i < m_itemList.GetSize(); ++i) {
        CSkinMenuItemData* data = m_itemList[i];
        if (data != nullptr && data->m_nID == nID && !data->m_bSynced) {
            data->m_bSynced = 1;
            return data;
        }
    }
    return nullptr;
}
