// CSkinMenu: finding items by text, by command and by record, in this menu
// and the CSkinMenu sub-menus below it.
#include "SkinMenuBuildInternal.h"

namespace {

// The CSkinMenu of the sub-menu at a position, or null.
CSkinMenu* SkinSubMenuAt(const CSkinMenu& menu, int position)
{
    return skinmenu::SkinMenuFromHandle(::GetSubMenu(menu.m_hMenu, position));
}

// Depth first, a CSkinMenu sub-menu before the item's own id; skip answers
// pairs already handled.
template <typename Skip>
CSkinMenu* FindCommand(CSkinMenu& menu, int nId, int& nLoc, const Skip& skip)
{
    // An invalid menu handle gives -1, so the loop does not run and the search reports a miss.
    const int count = ::GetMenuItemCount(menu.m_hMenu);
    for (int i = 0; i < count; ++i) {
        // A CSkinMenu sub-menu is searched but its own entry is not compared with nId. A plain
        // popup is not entered, and its id reads as -1.
        if (CSkinMenu* sub = SkinSubMenuAt(menu, i)) {
            if (CSkinMenu* found = FindCommand(*sub, nId, nLoc, skip))
                return found;
        } else if (static_cast<int>(::GetMenuItemID(menu.m_hMenu, i)) == nId && !skip(&menu, i)) {
            nLoc = i;
            return &menu;
        }
    }
    // A miss inside a sub-menu also sets -1 here; a later match in the calling menu overwrites it.
    nLoc = -1;
    return nullptr;
}

} // namespace

int CSkinMenu::GetMenuPosition(LPCWSTR pText)
{
    if (pText == nullptr)
        return -1;
    // Sub-menu items are not looked at.
    const CString text(pText);
    // The list index doubles as the menu position, so the records must be in menu order.
    for (INT_PTR i = 0; i < m_itemList.GetSize(); ++i)
        if (::GetSubMenu(m_hMenu, static_cast<int>(i)) == nullptr && m_itemList[i]->m_strText == text)
            return static_cast<int>(i);
    return -1;
}

// Repeated here because the overload taking a name would otherwise hide the base class method.
CMenu* CSkinMenu::GetSubMenu(int nPos) const { return CMenu::GetSubMenu(nPos); }

CMenu* CSkinMenu::GetSubMenu(LPCWSTR lpszSubMenuName) const
{
    if (lpszSubMenuName == nullptr)
        return nullptr;
    const CString wanted(lpszSubMenuName);
    const int count = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < count; ++i) {
        CString text;
        GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        // An owner-drawn item may return no string, in which case its record supplies the text.
        if (text.IsEmpty()) {
            MENUITEMINFOW info;
            info.fMask = MIIM_DATA;
            if (GetMenuItemInfo(static_cast<UINT>(i), &info, TRUE))
                if (const CSkinMenuItemData* data = CheckMenuItemData(info.dwItemData))
                    text = data->m_strText;
        }
        // The first match decides: if that item opens no sub-menu the result is null, even when a
        // later popup has the same text.
        if (text == wanted)
            return CMenu::GetSubMenu(i);
    }
    return nullptr;
}

CSkinMenu* CSkinMenu::FindMenuOption(int nId, int& nLoc)
{
    return FindCommand(*this, nId, nLoc, [](CSkinMenu*, int) { return false; });
}

// Looks through this menu's whole record list before entering a sub-menu, unlike the command
// search, which goes down as it meets each one. A match at position 5 here wins over one inside
// the popup at position 1.
CSkinMenu* CSkinMenu::FindMenuOption(LPCWSTR lpstrText, int& nLoc)
{
    nLoc = -1;
    if (lpstrText == nullptr)
        return nullptr;
    const CString text(lpstrText);
    for (INT_PTR i = 0; i < m_itemList.GetSize(); ++i) {
        if (m_itemList[i]->m_strText == text) {
            nLoc = static_cast<int>(i);
            return this;
        }
    }
    const int count = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < count; ++i) {
        if (CSkinMenu* sub = SkinSubMenuAt(*this, i)) {
            if (CSkinMenu* found = sub->FindMenuOption(lpstrText, nLoc))
                return found;
        }
    }
    nLoc = -1;
    return nullptr;
}

// Repeats the command search from this menu's start and passes over the noted places, so callers
// must add each result to both arrays or receive it again.
CSkinMenu* CSkinMenu::FindAnotherMenuOption(int nId, int& nLoc, CArray<CSkinMenu*, CSkinMenu*>& newSubs,
                                            CArray<int, int&>& newLocs)
{
    return FindCommand(*this, nId, nLoc, [&](CSkinMenu* menu, int position) {
        // An entry without its partner in the other array is ignored.
        const INT_PTR pairs = std::min(newSubs.GetSize(), newLocs.GetSize());
        for (INT_PTR j = 0; j < pairs; ++j)
            if (newSubs[j] == menu && newLocs[j] == position)
                return true;
        return false;
    });
}

CSkinMenuItemData* CSkinMenu::FindMenuItem(UINT nId)
{
    auto firstOf = [nId](const CSkinMenu& menu) -> CSkinMenuItemData* {
        for (INT_PTR i = 0; i < menu.m_itemList.GetSize(); ++i)
            if (menu.m_itemList[i]->m_nID == nId)
                return menu.m_itemList[i];
        return nullptr;
    };
    // This menu's records are compared by stored id, which also finds a popup recorded under its
    // handle. Only then is the menu holding the command searched for, and its records tried the
    // same way.
    if (CSkinMenuItemData* data = firstOf(*this))
        return data;
    int position = -1;
    CSkinMenu* holder = FindMenuOption(static_cast<int>(nId), position);
    return holder != nullptr ? firstOf(*holder) : nullptr;
}

CSkinMenuItemData* CSkinMenu::CheckMenuItemData(ULONG_PTR nItemData) const
{
    // Compares addresses only, so nItemData may be any value and is not dereferenced. Records of
    // sub-menus are not considered.
    for (INT_PTR i = 0; i < m_itemList.GetSize(); ++i)
        if (reinterpret_cast<ULONG_PTR>(m_itemList[i]) == nItemData)
            return m_itemList[i];
    return nullptr;
}
