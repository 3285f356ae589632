// CSkinMenu: life cycle, loading, and adding items. Every item added here is
// owner-drawn and carries its record as item data.
#include "SkinMenuBuildInternal.h"

namespace {

// Id 0 is always a separator; everything else is owner-drawn.
UINT OwnerDrawFlags(UINT nFlags, UINT nID)
{
    // Only MF_BYPOSITION survives from the caller's flags, so popup or check bits cannot end up on
    // a separator.
    if (nID == 0)
        return MF_SEPARATOR | MF_OWNERDRAW | (nFlags & MF_BYPOSITION);
    return nFlags | MF_OWNERDRAW;
}

// Null text becomes an empty string. The callers put the record into m_itemList, whose entries
// DestroyMenu deletes.
CSkinMenuItemData* NewRecord(CSkinMenu& menu, LPCWSTR text, UINT nFlags, UINT nID, CSkinMenuIcons* icons, int index)
{
    auto* data = new CSkinMenuItemData;
    data->m_strText = text != nullptr ? text : u"";
    data->m_nFlags = nFlags;
    data->m_nID = nID;
    skinmenu::AttachPicture(menu, *data, icons, index);
    return data;
}

} // namespace

// Submenu objects go first, because they are found through their handles, which must still be
// known. Deleting one runs its own DestroyMenu, so the whole tree is freed. Both lists are
// emptied, so the second call from the destructor finds nothing left to delete.
BOOL CSkinMenu::DestroyMenu()
{
    for (INT_PTR i = m_subMenuHandles.GetSize() - 1; i >= 0; --i)
        delete skinmenu::SkinMenuFromHandle(m_subMenuHandles[i]);
    m_subMenuHandles.RemoveAll();
    for (INT_PTR i = 0; i < m_itemList.GetSize(); ++i)
        delete m_itemList[i];
    m_itemList.RemoveAll();
    // Shared check images belong to the menu that passed them on in AppendODPopupMenu.
    if (!m_bSharedCheckImages) {
        delete m_pCheckImages;
        m_pCheckImages = nullptr;
    }
    return CMenu::DestroyMenu();
}

BOOL CSkinMenu::LoadMenuW(int nResource) { return LoadMenuW(MAKEINTRESOURCE(nResource)); }

BOOL CSkinMenu::LoadMenuW(LPCWSTR lpszResourceName)
{
    HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    HMENU hMenu = ::LoadMenuW(module, lpszResourceName);
    if (hMenu == nullptr)
        return FALSE;
    // Until it is attached, the loaded handle belongs to this method, which must destroy it on
    // failure.
    if (!LoadMenuW(hMenu)) {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CSkinMenu::LoadMenuW(HMENU hMenu)
{
    if (!::IsMenu(hMenu) || !Attach(hMenu))
        return FALSE;
    m_bPopup = FALSE;
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub == nullptr)
            continue;
        auto* sub = new CSkinMenu(hMenu);
        // Only the handle is kept; DestroyMenu finds the object again through it.
        m_subMenuHandles.Add(hSub);
        sub->LoadMenuW(hSub);
        // Must follow the load, which resets the flag to FALSE for the menu it attaches.
        sub->m_bPopup = TRUE;
    }
    // Runs after the loop, when the popups already have their CSkinMenu objects.
    SynchronizeMenu();
    return TRUE;
}

CSkinMenu* CSkinMenu::AppendODPopupMenu(LPCWSTR lpstrText)
{
    auto* sub = new CSkinMenu(m_hMenu);
    sub->m_nCheckBitmapId = m_nCheckBitmapId;
    sub->m_nCheckSelBitmapId = m_nCheckSelBitmapId;
    sub->m_pCheckImages = m_pCheckImages;
    // Keeps the popup from deleting check images that it only borrows from this menu.
    sub->m_bSharedCheckImages = TRUE;
    // The popup must be created first, because its handle serves as the item id. AppendODMenu
    // turns that id back into the CSkinMenu.
    if (sub->CreatePopupMenu() &&
        AppendODMenu(lpstrText, MF_POPUP, static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub->m_hMenu)),
                     static_cast<CSkinMenuIcons*>(nullptr), -1)) {
        m_subMenuHandles.Add(sub->m_hMenu);
        return sub;
    }
    // Also destroys the popup's menu handle, if it was created.
    delete sub;
    return nullptr;
}

BOOL CSkinMenu::AppendODMenu(LPCWSTR lpstrText, UINT nFlags, UINT nID, CSkinMenuIcons* pIcons, int nIndex)
{
    nFlags = OwnerDrawFlags(nFlags, nID);
    if (nFlags & MF_POPUP) {
        if (CSkinMenu* sub = skinmenu::SkinMenuFromHandle(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)))) {
            sub->m_hParentMenu = m_hMenu;
            // A popup takes over this menu's colours when it is appended; those that are 0 here
            // leave the popup's own in place.
            sub->SetMenuStyles(m_clrBarGradient, m_clrReserved, m_clrMenuText, m_clrSelection, m_clrSelectionBorder,
                               m_clrMenuBar);
        }
    }
    CSkinMenuItemData* data = NewRecord(*this, lpstrText, nFlags, nID, pIcons, nIndex);
    m_itemList.Add(data);
    // The item is first added as an ordinary one. AttachRecord then makes it owner-drawn and gives
    // it the record as item data.
    if (!CMenu::AppendMenu(nFlags & ~MF_OWNERDRAW, nID, lpstrText))
        return FALSE;
    // The new item is the last one, so its position is the count less one.
    return skinmenu::AttachRecord(*this, GetMenuItemCount() - 1, nFlags, nID, data);
}

BOOL CSkinMenu::AppendODMenu(LPCWSTR lpstrText, UINT nFlags, UINT nID, CImageList* pList, int nIndex)
{
    int index = -1;
    CSkinMenuIcons* icons = GetMenuIcon(index, nID, pList, nIndex);
    // The hold has to span the call below: without it, a set that was just created and that no
    // record took would have no owner to release it.
    skinmenu::IconSetHold hold(icons);
    return AppendODMenu(lpstrText, nFlags, nID, icons, index);
}

BOOL CSkinMenu::AppendODMenu(LPCWSTR lpstrText, UINT nFlags, UINT nID, CBitmap* pBmp)
{
    int index = -1;
    CSkinMenuIcons* icons = GetMenuIcon(index, pBmp);
    skinmenu::IconSetHold hold(icons);
    return AppendODMenu(lpstrText, nFlags, nID, icons, index);
}

// Appending does not look the icon number up: the item gets no picture.
BOOL CSkinMenu::AppendODMenu(LPCWSTR lpstrText, UINT nFlags, UINT nID, int)
{
    return AppendODMenu(lpstrText, nFlags, nID, static_cast<CSkinMenuIcons*>(nullptr), -1);
}

BOOL CSkinMenu::InsertODMenu(UINT nPosition, LPCWSTR lpstrText, UINT nFlags, UINT nID, CSkinMenuIcons* pIcons,
                             int nIndex)
{
    if (!(nFlags & MF_BYPOSITION)) {
        int position = -1;
        // Without MF_BYPOSITION, nPosition is a command id. The menu that holds the command does
        // the insertion, and with the flag added its call does not search again.
        CSkinMenu* holder = FindMenuOption(static_cast<int>(nPosition), position);
        if (holder == nullptr)
            return FALSE;
        return holder->InsertODMenu(static_cast<UINT>(position), lpstrText, nFlags | MF_BYPOSITION, nID, pIcons,
                                    nIndex);
    }
    nFlags = nID == 0 ? MF_SEPARATOR | MF_BYPOSITION | MF_OWNERDRAW : nFlags | MF_OWNERDRAW;
    if (nFlags & MF_POPUP) {
        if (CSkinMenu* sub = skinmenu::SkinMenuFromHandle(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
            sub->m_hParentMenu = m_hMenu;
    }
    const INT_PTR count = m_itemList.GetSize();
    // 0xFFFFFFFF means the end. Larger positions are also cut to the count, so 9 in a menu of 5
    // items becomes 5; InsertAt would otherwise fill the gap with empty entries.
    if (nPosition == 0xFFFFFFFF || static_cast<INT_PTR>(nPosition) > count)
        nPosition = static_cast<UINT>(count);
    CSkinMenuItemData* data = NewRecord(*this, lpstrText, nFlags, nID, pIcons, nIndex);
    // The record and the menu item go in at the same position, so that record i keeps describing
    // item i.
    m_itemList.InsertAt(nPosition, data);
    if (!CMenu::InsertMenu(nPosition, nFlags & ~MF_OWNERDRAW, nID, lpstrText))
        return FALSE;
    return skinmenu::AttachRecord(*this, nPosition, nFlags, nID, data);
}

BOOL CSkinMenu::InsertODMenu(UINT nPosition, LPCWSTR lpstrText, UINT nFlags, UINT nID, CImageList* pList, int nIndex)
{
    int index = -1;
    CSkinMenuIcons* icons = GetMenuIcon(index, nID, pList, nIndex);
    skinmenu::IconSetHold hold(icons);
    return InsertODMenu(nPosition, lpstrText, nFlags, nID, icons, index);
}

BOOL CSkinMenu::InsertODMenu(UINT nPosition, LPCWSTR lpstrText, UINT nFlags, UINT nID, CBitmap* pBmp)
{
    int index = -1;
    CSkinMenuIcons* icons = GetMenuIcon(index, pBmp);
    skinmenu::IconSetHold hold(icons);
    return InsertODMenu(nPosition, lpstrText, nFlags, nID, icons, index);
}

BOOL CSkinMenu::InsertODMenu(UINT nPosition, LPCWSTR lpstrText, UINT nFlags, UINT nID, int nIconNormal)
{
    int index = -1;
    // Unlike appending, inserting does look the icon number up, with the command id deciding
    // whether a toolbar resource is used.
    CSkinMenuIcons* icons = skinmenu::IconSetForNumber(*this, nID, nIconNormal, index);
    skinmenu::IconSetHold hold(icons);
    return InsertODMenu(nPosition, lpstrText, nFlags, nID, icons, index);
}

// This and the overloads below only reorder their arguments for the OD methods, so separators,
// popups and records are treated alike on either route. The id is narrowed to UINT on the way.
BOOL CSkinMenu::AppendMenuW(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, int nIconNormal)
{
    return AppendODMenu(lpszNewItem, nFlags, static_cast<UINT>(nIDNewItem), nIconNormal);
}

BOOL CSkinMenu::AppendMenuW(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, CImageList* pList, int nIndex)
{
    return AppendODMenu(lpszNewItem, nFlags, static_cast<UINT>(nIDNewItem), pList, nIndex);
}

BOOL CSkinMenu::AppendMenuW(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, CBitmap* pBmp)
{
    return AppendODMenu(lpszNewItem, nFlags, static_cast<UINT>(nIDNewItem), pBmp);
}

BOOL CSkinMenu::InsertMenuW(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, int nIconNormal)
{
    return InsertODMenu(nPosition, lpszNewItem, nFlags, static_cast<UINT>(nIDNewItem), nIconNormal);
}

BOOL CSkinMenu::InsertMenuW(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, CImageList* pList,
                            int nIndex)
{
    return InsertODMenu(nPosition, lpszNewItem, nFlags, static_cast<UINT>(nIDNewItem), pList, nIndex);
}

BOOL CSkinMenu::InsertMenuW(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, CBitmap* pBmp)
{
    return InsertODMenu(nPosition, lpszNewItem, nFlags, static_cast<UINT>(nIDNewItem), pBmp);
}
