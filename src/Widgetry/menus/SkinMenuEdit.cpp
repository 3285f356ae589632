// CSkinMenu: changing items — text, pictures, the caller's item values.
#include "SkinMenuBuildInternal.h"

namespace skinmenu {

// Changes existing menu items while keeping them paired with the CSkinMenuItemData records that
// stand behind owner-drawn items. Calls that name a command first find the menu holding it and
// then work there by position. The overloads taking a command and a picture turn a number, image
// list, bitmap or colours into an icon set and index, and end in one overload that visits the
// command's items in turn. New text goes into the record and into Windows, after which the record
// pointer is attached again as item data. The caller's own item values live inside the record,
// because that pointer occupies the item's data slot.
BOOL AttachRecord(CMenu& menu, UINT position, UINT flags, UINT nID, CSkinMenuItemData* data)
{
    return menu.ModifyMenu(position, flags | MF_BYPOSITION | MF_OWNERDRAW, nID, reinterpret_cast<LPCWSTR>(data));
}

// Under MF_OWNERDRAW the last argument of ModifyMenu is item data, not text, so one call cannot
// pass both. The text goes first; in the reverse order the text call would take away the
// owner-draw flag and the record. A failed first call skips the second.
BOOL ModifyTwice(CMenu& menu, UINT position, UINT flags, UINT nID, const CString& text, CSkinMenuItemData* data)
{
    flags |= MF_BYPOSITION;
    if (!menu.ModifyMenu(position, flags & ~MF_OWNERDRAW, nID, text))
        return FALSE;
    return AttachRecord(menu, position, flags, nID, data);
}

} // namespace skinmenu

namespace {

// The record an item carries, pairing the menu first when the item has none.
CSkinMenuItemData* RecordAt(CSkinMenu& menu, int position)
{
    MENUITEMINFOW info;
    info.fMask = MIIM_DATA;
    // The item data counts as a record only if its address is in the menu's own list, so a foreign
    // value is not dereferenced.
    if (menu.GetMenuItemInfo(static_cast<UINT>(position), &info, TRUE))
        if (CSkinMenuItemData* data = menu.CheckMenuItemData(info.dwItemData))
            return data;
    // After synchronizing, the list index is taken as the menu position; a list that is still too
    // short gives null.
    menu.SynchronizeMenu();
    return position < menu.m_itemList.GetSize() ? menu.m_itemList[position] : nullptr;
}

// The item's id, its sub-menu handle for a popup.
UINT CurrentId(const CMenu& menu, UINT position)
{
    // GetMenuItemID answers -1 for a popup, so the sub-menu handle serves as its id, just as
    // MF_POPUP passes the handle in nID.
    if (HMENU hSub = ::GetSubMenu(menu.m_hMenu, static_cast<int>(position)))
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(hSub));
    return menu.GetMenuItemID(static_cast<int>(position));
}

// With MF_POPUP, nID is a sub-menu handle. If a CSkinMenu stands behind it, that menu learns its
// new parent; a plain menu is left as it is.
void AdoptPopup(CSkinMenu& menu, UINT nFlags, UINT nID)
{
    if (!(nFlags & MF_POPUP))
        return;
    if (CSkinMenu* sub = skinmenu::SkinMenuFromHandle(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        sub->m_hParentMenu = menu.m_hMenu;
}

} // namespace

BOOL CSkinMenu::ModifyODMenu(UINT nPosition, UINT nFlags, UINT nID, LPCWSTR lpstrText)
{
    if (!(nFlags & MF_BYPOSITION)) {
        int position = -1;
        CSkinMenu* holder = FindMenuOption(static_cast<int>(nPosition), position);
        if (holder == nullptr)
            return FALSE;
        return holder->ModifyODMenu(static_cast<UINT>(position), nFlags | MF_BYPOSITION, nID, lpstrText);
    }
    // Looked up before ModifyMenu, because afterwards the position answers with the new id and the
    // old record could no longer be found by it.
    CSkinMenuItemData* data = FindMenuItem(CurrentId(*this, nPosition));
    const BOOL result = ModifyMenu(nPosition, nFlags, nID, lpstrText);
    if (data != nullptr) {
        data->m_nID = nID;
        // The text is read back while the item is still in the form just set, before AttachRecord
        // makes it owner-drawn.
        GetMenuString(nPosition, data->m_strText, MF_BYPOSITION);
        skinmenu::AttachRecord(*this, nPosition, nFlags, nID, data);
    }
    if (result)
        AdoptPopup(*this, nFlags, nID);
    return result;
}

BOOL CSkinMenu::ModifyODMenu(UINT nPosition, UINT nFlags, UINT nID, const CBitmap* pBmp)
{
    if (!(nFlags & MF_BYPOSITION)) {
        int position = -1;
        CSkinMenu* holder = FindMenuOption(static_cast<int>(nPosition), position);
        if (holder == nullptr)
            return FALSE;
        return holder->ModifyODMenu(static_cast<UINT>(position), nFlags | MF_BYPOSITION, nID, pBmp);
    }
    CSkinMenuItemData* data = FindMenuItem(CurrentId(*this, nPosition));
    // A null pBmp becomes a null bitmap handle instead of being dereferenced.
    const HBITMAP hBitmap = pBmp != nullptr ? static_cast<HBITMAP>(*pBmp) : nullptr;
    const BOOL result = ModifyMenu(nPosition, nFlags | MF_BITMAP, nID, reinterpret_cast<LPCWSTR>(hBitmap));
    if (data != nullptr) {
        data->m_nID = nID;
        data->m_strText.Empty();
        // MF_BITMAP must go here, or the record pointer would be passed as a bitmap handle.
        // Without a record this step is skipped and the item stays an ordinary bitmap item.
        skinmenu::AttachRecord(*this, nPosition, nFlags & ~MF_BITMAP, nID, data);
    }
    if (result)
        AdoptPopup(*this, nFlags, nID);
    return result;
}

BOOL CSkinMenu::ModifyODMenu(LPCWSTR lpstrText, UINT nID, int nIconNormal)
{
    int index = -1;
    CSkinMenuIcons* icons = skinmenu::IconSetForNumber(*this, nID, nIconNormal, index);
    // The hold lasts until the return, so it spans the whole call that attaches the set.
    skinmenu::IconSetHold hold(icons);
    return ModifyODMenu(lpstrText, nID, icons, index);
}

// Applies text and picture to the items carrying nID in this menu and its CSkinMenu sub-menus, one
// per pass of the loop. A null lpstrText leaves the texts alone. The result is TRUE only if the
// text changes and the final attach all succeeded.
BOOL CSkinMenu::ModifyODMenu(LPCWSTR lpstrText, UINT nID, CSkinMenuIcons* pIcons, int nIndex)
{
    CArray<CSkinMenu*, CSkinMenu*> menus;
    CArray<int, int&> positions;
    int loc = -1;
    CSkinMenu* holder = FindMenuOption(static_cast<int>(nID), loc);
    // The loop overwrites holder and loc, and the last search leaves loc at -1, so the first place
    // is kept for the final attach.
    CSkinMenu* const firstHolder = holder;
    const int firstLoc = loc;
    CSkinMenuItemData* firstData = nullptr;
    CSkinMenuItemData* data = nullptr;
    BOOL ok = TRUE;
    for (;;) {
        if (holder != nullptr) {
            data = RecordAt(*holder, loc);
        } else {
            data = new CSkinMenuItemData; // no item has the command: the record stands alone
            m_itemList.Add(data);
        }
        // Ends the call at once; items handled in earlier passes keep their changes.
        if (data == nullptr)
            return FALSE;
        if (firstData == nullptr)
            firstData = data;
        // Compared before the assignment, so that an item whose text is already right is not sent
        // to Windows again.
        const BOOL textChanged = lpstrText != nullptr && data->m_strText != CString(lpstrText);
        if (textChanged)
            data->m_strText = lpstrText;
        skinmenu::AttachPicture(holder != nullptr ? *holder : *this, *data, pIcons, nIndex);
        // MF_BYPOSITION says how an item is addressed and is no property of it, so it is not
        // stored in the record.
        data->m_nFlags = (data->m_nFlags & ~MF_BYPOSITION) | MF_OWNERDRAW;
        data->m_nID = nID;
        if (holder == nullptr)
            break;
        // A failure is remembered but does not stop the remaining items from being updated.
        if (textChanged &&
            !skinmenu::ModifyTwice(*holder, static_cast<UINT>(loc), data->m_nFlags, nID, data->m_strText, data))
            ok = FALSE;
        // Handled places are noted so that the next search passes over them. With the command at
        // positions 2 and 5, the first pass notes 2, the search gives 5, and after that pass it
        // gives null.
        menus.Add(holder);
        positions.Add(loc);
        holder = FindAnotherMenuOption(static_cast<int>(nID), loc, menus, positions);
        if (holder == nullptr)
            break;
    }
    // The first item of the command gets its own record back, not the last one handled.
    BOOL last = FALSE;
    if (firstHolder != nullptr)
        last = skinmenu::AttachRecord(*firstHolder, static_cast<UINT>(firstLoc), firstData->m_nFlags, nID, firstData);
    else
        last = ModifyMenu(nID, data->m_nFlags, nID, reinterpret_cast<LPCWSTR>(data));
    return last && ok;
}

BOOL CSkinMenu::ModifyODMenu(LPCWSTR lpstrText, UINT nID, CImageList* pList, int nIndex)
{
    int index = -1;
    CSkinMenuIcons* icons = GetMenuIcon(index, nID, pList, nIndex);
    skinmenu::IconSetHold hold(icons);
    return ModifyODMenu(lpstrText, nID, icons, index);
}

BOOL CSkinMenu::ModifyODMenu(LPCWSTR lpstrText, UINT nID, CBitmap* pBmp)
{
    // The cast selects the image-list overload; an untyped null would fit several.
    if (pBmp == nullptr)
        return ModifyODMenu(lpstrText, nID, static_cast<CImageList*>(nullptr), 0);
    CImageList list;
    list.Create(m_iconWidth, m_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1);
    // Pixels in the background colour become transparent. A bitmap wider than one icon is cut into
    // several pictures, of which index 0 uses the first: 32 pixels at an icon width of 16 make
    // two.
    list.Add(pBmp, GetBitmapBackground());
    return ModifyODMenu(lpstrText, nID, &list, 0);
}

BOOL CSkinMenu::ModifyODMenu(LPCWSTR lpstrText, UINT nID, COLORREF fill, COLORREF border, int hatchStyle)
{
    CBitmap bitmap;
    HDC hDC = ::GetDC(nullptr);
    // The screen DC is needed just while the bitmap is made and is released before the item is
    // changed.
    ColorBitmap(CDC::FromHandle(hDC), bitmap, CSize(m_iconWidth, m_iconHeight), fill, border, hatchStyle);
    ::ReleaseDC(nullptr, hDC);
    return ModifyODMenu(lpstrText, nID, &bitmap);
}

BOOL CSkinMenu::ModifyODMenu(LPCWSTR lpstrText, LPCWSTR optionText, int nIconNormal)
{
    int loc = -1;
    CSkinMenu* holder = FindMenuOption(optionText, loc);
    if (holder == nullptr)
        return FALSE;
    // The text search answers with an index into the holder's record list. The same number is used
    // below as the menu position, so list and menu must be in step.
    CSkinMenuItemData* data = holder->m_itemList[loc];
    const BOOL textChanged = lpstrText != nullptr && data->m_strText != CString(lpstrText);
    if (textChanged)
        data->m_strText = lpstrText;
    // A negative nIconNormal thus removes the picture, since index -1 means no icon.
    data->m_nIconIndex = -1;
    if (nIconNormal >= 0) {
        // The record takes the picture's index in its set, not the bitmap's number.
        int index = -1;
        CSkinMenuIcons* icons = holder->GetMenuIcon(index, nIconNormal);
        skinmenu::IconSetHold hold(icons);
        skinmenu::AttachPicture(*holder, *data, icons, index);
    }
    // A picture lives in the record alone, so without a text change Windows is not called and the
    // result is TRUE.
    if (textChanged)
        return skinmenu::ModifyTwice(*holder, static_cast<UINT>(loc), data->m_nFlags, data->m_nID, data->m_strText,
                                     data);
    return TRUE;
}

BOOL CSkinMenu::SetMenuText(UINT id, CString string, UINT nFlags)
{
    if (!(nFlags & MF_BYPOSITION)) {
        int position = -1;
        CSkinMenu* holder = FindMenuOption(static_cast<int>(id), position);
        if (holder == nullptr)
            return FALSE;
        // The position belongs to holder, so the call is repeated there with MF_BYPOSITION alone.
        return holder->SetMenuText(static_cast<UINT>(position), string, MF_BYPOSITION);
    }
    if (static_cast<INT_PTR>(id) >= m_itemList.GetSize())
        return FALSE;
    CSkinMenuItemData* data = m_itemList[static_cast<INT_PTR>(id)];
    data->m_strText = string;
    const UINT state = skinmenu::ItemFlagsAt(*this, id);
    // The record already has the new text when this failure is reported.
    if (state == static_cast<UINT>(-1))
        return FALSE;
    // These type bits would make Windows read the string as something else; ModifyTwice adds
    // owner-draw again in its second step. Greyed and checked bits survive: 0x109 becomes 0x9.
    return skinmenu::ModifyTwice(*this, id, state & ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR), data->m_nID, string,
                                 data);
}

// Answers from the record, not from Windows. On FALSE the caller's string is left untouched.
BOOL CSkinMenu::GetMenuText(UINT id, CString& string, UINT nFlags)
{
    if (!(nFlags & MF_BYPOSITION)) {
        int position = -1;
        CSkinMenu* holder = FindMenuOption(static_cast<int>(id), position);
        if (holder == nullptr)
            return FALSE;
        return holder->GetMenuText(static_cast<UINT>(position), string, MF_BYPOSITION);
    }
    if (static_cast<INT_PTR>(id) >= m_itemList.GetSize())
        return FALSE;
    string = m_itemList[static_cast<INT_PTR>(id)]->m_strText;
    return TRUE;
}

BOOL CSkinMenu::SetItemData(UINT uiId, DWORD_PTR dwItemData, BOOL fByPos)
{
    MENUITEMINFOW info;
    info.fMask = MIIM_DATA;
    if (!GetMenuItemInfo(uiId, &info, fByPos))
        return FALSE;
    // The item's data slot holds the record pointer, so the caller's value must go into the
    // record. Overwriting the slot would cut the item off from its record. An item whose record is
    // not in this menu's own list is refused.
    CSkinMenuItemData* data = CheckMenuItemData(info.dwItemData);
    if (data == nullptr)
        return FALSE;
    data->m_dwUserData = dwItemData;
    return TRUE;
}

BOOL CSkinMenu::SetItemDataPtr(UINT uiId, void* pItemData, BOOL fByPos)
{
    return SetItemData(uiId, reinterpret_cast<DWORD_PTR>(pItemData), fByPos);
}

DWORD_PTR CSkinMenu::GetItemData(UINT uiId, BOOL fByPos) const
{
    MENUITEMINFOW info;
    info.fMask = MIIM_DATA;
    if (GetMenuItemInfo(uiId, &info, fByPos))
        if (const CSkinMenuItemData* data = CheckMenuItemData(info.dwItemData))
            return data->m_dwUserData;
    // The same value stands for a failed lookup and for item data that is no record of this menu.
    return 0xFFFFFFFF;
}

void* CSkinMenu::GetItemDataPtr(UINT uiId, BOOL fByPos) const
{
    // Failure gives the pointer form of 0xFFFFFFFF, so a test for null does not detect it.
    return reinterpret_cast<void*>(GetItemData(uiId, fByPos));
}
