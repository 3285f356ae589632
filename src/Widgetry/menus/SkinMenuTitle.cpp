// CSkinMenu: the title strip's record at position 0 and the column break
// that puts the items beside a vertical title.
#include "SkinMenuBuildInternal.h"

namespace {

inline constexpr UINT kTitleMark = 0x01;
inline constexpr UINT kVerticalTitle = 0x02;

// Sets or clears the column break of the item at a position, leaving its
// other type bits, state, record and sub-menu as they are.
void SetColumnBreak(CSkinMenu& menu, UINT position, bool wanted)
{
    MENUITEMINFOW info;
    info.fMask = MIIM_FTYPE;
    if (!menu.GetMenuItemInfo(position, &info, TRUE) || ((info.fType & MFT_MENUBREAK) != 0) == wanted)
        return;
    info.fType = wanted ? info.fType | MFT_MENUBREAK : info.fType & ~MFT_MENUBREAK;
    menu.SetMenuItemInfo(position, &info, TRUE);
    if (position < static_cast<UINT>(menu.m_itemList.GetSize())) {
        UINT& flags = menu.m_itemList[static_cast<INT_PTR>(position)]->m_nFlags;
        flags = wanted ? flags | MF_MENUBREAK : flags & ~MF_MENUBREAK;
    }
}

} // namespace

BOOL CSkinMenu::SetMenuTitle(LPCWSTR pTitle, UINT nTitleFlags)
{
    if (!::IsMenu(m_hMenu))
        return FALSE;
    if (static_cast<INT_PTR>(GetMenuItemCount()) != m_itemList.GetSize())
        SynchronizeMenu();
    if (m_itemList.GetSize() == 0 || !(m_itemList[0]->m_nFlags & MF_SEPARATOR))
        InsertMenuW(0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr, -1);
    if (m_itemList.GetSize() == 0)
        return FALSE;
    CSkinMenuItemData* title = m_itemList[0];
    title->m_strText = pTitle != nullptr ? pTitle : u"";
    title->m_nTitleFlags = nTitleFlags | kTitleMark;
    if (GetMenuItemCount() < 2)
        return FALSE;
    SetColumnBreak(*this, 1, (nTitleFlags & kVerticalTitle) != 0);
    return TRUE;
}

BOOL CSkinMenu::RemoveMenuTitle()
{
    if (m_itemList.GetSize() == 0 || !(m_itemList[0]->m_nFlags & MF_SEPARATOR) ||
        !(m_itemList[0]->m_nTitleFlags & kTitleMark))
        return FALSE;
    if (GetMenuItemCount() >= 2)
        SetColumnBreak(*this, 1, false);
    RemoveMenu(0, MF_BYPOSITION);
    return TRUE;
}
