// CSkinMenu: the owner-draw entries and the host window's message helpers.
#include <platform/ui/Atoms.h>
#include "SkinMenuInternal.h"

using namespace skinmenu;

namespace {

// The permanent CSkinMenu behind a menu object (a temporary wrapper too).
CSkinMenu* AsSkinMenu(CMenu* menu)
{
    if (menu == nullptr)
        return nullptr;
    // The cast covers a real CSkinMenu object; a plain wrapper fails it and is looked up by its
    // handle instead.
    if (CSkinMenu* skin = DYNAMIC_DOWNCAST(CSkinMenu, menu))
        return skin;
    return SkinMenuFromHandle(menu->GetSafeHmenu());
}

// A menu bar's selected item, widened by 10 to the right and bottom, redrawn in
// the owner's frame.
void RedrawBarItem(HWND owner, CRect rect)
{
    rect.right += 10;
    rect.bottom += 10;
    // The rectangle arrives in screen coordinates, but RedrawWindow wants client ones. A menu bar
    // lies above the client area, so the tops come out negative, and RDW_FRAME is needed to have
    // that part repainted.
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(owner, &corners[0]);
    ScreenToClient(owner, &corners[1]);
    const RECT client{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    RedrawWindow(owner, &client, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// The menu (depth first, in item order) that holds a command item with the id,
// and the item data too when asked; null when none does.
HMENU FindHolder(HMENU menu, UINT nID, bool withData, ULONG_PTR data, int depth = 0)
{
    // An invalid handle gives -1, which ends the search just as an empty menu does.
    const int count = GetMenuItemCount(menu);
    if (count <= 0 || depth > 32) // a menu holding itself ends somewhere
        return nullptr;
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
            continue;
        // An item with a sub-menu is searched but not compared itself, so its own id is not found
        // this way.
        if (info.hSubMenu != nullptr) {
            if (HMENU found = FindHolder(info.hSubMenu, nID, withData, data, depth + 1))
                return found;
        } else if (info.wID == nID && (!withData || info.dwItemData == data)) {
            return menu;
        }
    }
    return nullptr;
}

CMenu* ObjectOf(HMENU holder, CMenu* given)
{
    if (holder == nullptr)
        return nullptr;
    // The caller's own object is preferred, then the permanent CSkinMenu. The last resort may be a
    // temporary wrapper, which should not be kept.
    if (given != nullptr && given->GetSafeHmenu() == holder)
        return given;
    if (CSkinMenu* skin = SkinMenuFromHandle(holder))
        return skin;
    return CMenu::FromHandle(holder);
}

CMenu* FindFrom(CMenu* pMenu, UINT nID, bool withData, ULONG_PTR data)
{
    // A null object or a handle that is no longer a menu ends here, before any item is read.
    if (pMenu == nullptr || !IsMenu(pMenu->GetSafeHmenu()))
        return nullptr;
    return ObjectOf(FindHolder(pMenu->GetSafeHmenu(), nID, withData, data), pMenu);
}

CMenu* PermanentOf(HMENU hMenu)
{
    if (hMenu == nullptr || !IsMenu(hMenu))
        return nullptr;
    // The handle's own object; a plain CMenu attached to it counts too.
    if (CSkinMenu* skin = SkinMenuFromHandle(hMenu))
        return skin;
    CMenu* object = CMenu::FromHandle(hMenu);
    return object != nullptr && object->GetSafeHmenu() == hMenu ? object : nullptr;
}

// OnInitMenuPopup changes normal into open and OnUnInitPopupMenu changes it back. The two differ
// in the low four bits, so masking with 0xFFF0 gives the normal number for both.
struct CommandSwap {
    UINT normal;
    UINT open;
};
// SC_RESTORE, SC_CLOSE and SC_MINIMIZE carry their own numbers while the menu is open.
constexpr CommandSwap kSystemCommands[] = {{0xF120, 0xF121}, {0xF060, 0xF061}, {0xF020, 0xF021}};

} // namespace

void CSkinMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr)
        return;
    // A menu with no parent that has not been opened as a popup counts as the bar.
    const BOOL bar = m_hParentMenu == nullptr && !m_bPopup;
    // The remembered item is forgotten once it is drawn without the hot-light state.
    if (bar && m_dwLastActiveItem == lpDIS->itemData && (lpDIS->itemState & ODS_HOTLIGHT) == 0)
        m_dwLastActiveItem = 0;
    // The active drawing table chooses the style's method through a member pointer; without a
    // table or an entry nothing is drawn.
    if (m_pActMenuDrawing != nullptr && m_pActMenuDrawing->m_pfnDrawItem != nullptr)
        (this->*(m_pActMenuDrawing->m_pfnDrawItem))(lpDIS, bar);
}

void CSkinMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (lpMIS == nullptr || m_pActMenuDrawing == nullptr || m_pActMenuDrawing->m_pfnMeasureItem == nullptr)
        return;
    // For an item that opens a sub-menu, Windows passes the sub-menu's handle as itemID. For a
    // plain command this is not a menu, so IsMenuBar answers FALSE and the item is measured as a
    // popup item.
    const auto asMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(lpMIS->itemID));
    const BOOL bar = IsMenuBar(asMenu);
    if (!bar && m_hParentMenu != nullptr && IsMenu(asMenu)) {
        // An item that opens a sub-menu is measured by the menu that holds it.
        if (CSkinMenu* parent = SkinMenuFromHandle(m_hParentMenu)) {
            (parent->*(m_pActMenuDrawing->m_pfnMeasureItem))(lpMIS, FALSE);
            return;
        }
    }
    (this->*(m_pActMenuDrawing->m_pfnMeasureItem))(lpMIS, bar);
}

void CSkinMenu::DrawTitle(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar)
{
    if (m_pActMenuDrawing != nullptr && m_pActMenuDrawing->m_pfnDrawTitle != nullptr)
        (this->*(m_pActMenuDrawing->m_pfnDrawTitle))(lpDIS, bIsMenuBar);
}

BOOL CSkinMenu::EraseBkgnd(HWND hWnd, HDC hDC)
{
    RECT client{};
    GetClientRect(hWnd, &client);
    // The brush is created for each call and deleted after the fill; otherwise each erase would
    // leak one.
    HBRUSH brush = CreateSolidBrush(GetMenuColor(nullptr));
    FillRect(hDC, &client, brush);
    DeleteObject(brush);
    // TRUE tells the window procedure's caller that the background is done.
    return TRUE;
}

void CSkinMenu::OnInitMenuPopup()
{
    // The flag comes first because DrawItem and IsMenuBar tell bar from popup by it.
    m_bPopup = TRUE;
    // Has to precede the swaps: Replace finds its record by item position, so list and menu must
    // match.
    SynchronizeMenu();
    if (GetWindowsVersionClass() == 7)
        for (const CommandSwap& swap : kSystemCommands)
            Replace(swap.normal, swap.open);
}

// Answers TRUE when the closed popup hung directly on a menu bar, and FALSE when it has no
// CSkinMenu parent or a popup as parent.
BOOL CSkinMenu::OnUnInitPopupMenu()
{
    if (GetWindowsVersionClass() == 7) {
        for (const CommandSwap& swap : kSystemCommands) {
            // The owner's frame shows the close command: redraw it once it is back.
            if (Replace(swap.open, swap.normal) && swap.normal == 0xF060 && m_hOwnerWnd != nullptr)
                SetWindowPos(m_hOwnerWnd, nullptr, 0, 0, 0, 0,
                             SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        }
    }
    CSkinMenu* parent = SkinMenuFromHandle(m_hParentMenu);
    if (parent == nullptr)
        return FALSE;
    --parent->m_nOpenPopups;
    if (parent->m_bPopup)
        return FALSE;
    // A popup of the bar has closed, so the count starts afresh; the next one to open brings it to
    // 1 and has the bar item redrawn.
    parent->m_nOpenPopups = 0;
    const CRect active = parent->m_rcLastActive;
    if (active.IsRectEmpty())
        return TRUE;
    RedrawBarItem(m_hOwnerWnd, active);
    return TRUE;
}

void CSkinMenu::OnInitMenuPopup(HWND hWnd, CMenu* pPopupMenu, UINT, BOOL)
{
    const HMENU handle = pPopupMenu != nullptr ? pPopupMenu->GetSafeHmenu() : nullptr;
    // Null is stored as well, so that the handle of an earlier popup does not linger.
    SetPendingMenu(handle);
    if (handle == nullptr)
        return;
    CSkinMenu* menu = AsSkinMenu(pPopupMenu);
    if (menu == nullptr)
        return;
    // Kept for OnUnInitPopupMenu, which redraws this window's frame and bar item.
    menu->m_hOwnerWnd = hWnd;
    menu->OnInitMenuPopup();
    if (CSkinMenu* parent = SkinMenuFromHandle(menu->m_hParentMenu)) {
        // The first popup under a bar takes the count from 0 to 1 and redraws the active bar item.
        // Deeper popups have a popup as parent and skip this.
        if (++parent->m_nOpenPopups == 1 && !parent->m_bPopup && !parent->m_rcLastActive.IsRectEmpty())
            RedrawBarItem(hWnd, parent->m_rcLastActive);
    }
}

// FALSE means the message was not handled here, because it is not a menu measurement or no
// CSkinMenu holds the item.
BOOL CSkinMenu::OnMeasureItem(const MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->message != WM_MEASUREITEM)
        return FALSE;
    auto* lpMIS = reinterpret_cast<LPMEASUREITEMSTRUCT>(pMsg->lParam);
    if (lpMIS == nullptr || lpMIS->CtlType != ODT_MENU)
        return FALSE;
    CMenu* found = nullptr;
    const auto asMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(lpMIS->itemID));
    if (IsMenu(asMenu)) {
        found = PermanentOf(asMenu);
    } else {
        // The tracked popup is searched first if it belongs to this window, then the window's
        // menu, then its system menu. Id and item data must both match, so an equal id elsewhere
        // is not taken by mistake.
        if (AfxGetTrackingWindow() == pMsg->hwnd)
            found = FindPopupMenuFromIDData(AfxGetTrackingMenu(), lpMIS->itemID, lpMIS->itemData);
        if (found == nullptr)
            found = FindPopupMenuFromIDData(GetMenu(pMsg->hwnd), lpMIS->itemID, lpMIS->itemData);
        if (found == nullptr)
            found = FindPopupMenuFromIDData(GetSystemMenu(pMsg->hwnd, FALSE), lpMIS->itemID, lpMIS->itemData);
    }
    CSkinMenu* menu = AsSkinMenu(found);
    if (menu == nullptr)
        return FALSE;
    menu->MeasureItem(lpMIS);
    return TRUE;
}

// Answers in the form WM_MENUCHAR expects: the position in the low word and MNC_EXECUTE in the
// high one. For 's', a record "&Save" at position 2 gives MAKELONG(2, MNC_EXECUTE); the first
// match wins, and 0 means no match.
LRESULT CSkinMenu::FindKeyboardShortcut(UINT nChar, UINT, CMenu* pMenu)
{
    CSkinMenu* menu = AsSkinMenu(pMenu);
    if (menu == nullptr)
        return 0;
    CString key;
    key.AppendChar(u'&');
    key.AppendChar(static_cast<WCHAR>(nChar));
    key.MakeLower();
    // The answer is an index into the list, so a list of another length is paired with the menu
    // first.
    if (static_cast<int>(menu->GetMenuItemCount()) != menu->m_itemList.GetSize())
        menu->SynchronizeMenu();
    for (INT_PTR position = 0; position < menu->m_itemList.GetSize(); ++position) {
        const CSkinMenuItemData* record = menu->m_itemList[position];
        if (record == nullptr)
            continue;
        CString text = record->m_strText;
        text.MakeLower();
        if (text.Find(key) >= 0)
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(position), MNC_EXECUTE));
    }
    return 0;
}

CMenu* CSkinMenu::FindPopupMenuFromID(CMenu* pMenu, UINT nID) { return FindFrom(pMenu, nID, false, 0); }

// The handle overloads turn the handle into an object first; null or a dead handle becomes null,
// which FindFrom answers with null.
CMenu* CSkinMenu::FindPopupMenuFromID(HMENU hMenu, UINT nID)
{
    return FindPopupMenuFromID(PermanentOf(hMenu), nID);
}

// For items attached here the data is the record's address, which tells apart items with the same
// id.
CMenu* CSkinMenu::FindPopupMenuFromIDData(CMenu* pMenu, UINT nID, ULONG_PTR pData)
{
    return FindFrom(pMenu, nID, true, pData);
}

CMenu* CSkinMenu::FindPopupMenuFromIDData(HMENU hMenu, UINT nID, ULONG_PTR pData)
{
    return FindPopupMenuFromIDData(PermanentOf(hMenu), nID, pData);
}

void CSkinMenu::OnSysColorChange()
{
    const DWORD now = GetTickCount();
    const DWORD last = GetLastColorChangeTime();
    // Several windows may pass on the same colour change, so repeats within 2000 ms are dropped; 0
    // means no refresh yet. The unsigned difference survives the tick count's wrap: from
    // 0xFFFFFF00 to 0x100 is 512.
    if (last != 0 && now - last <= 2000)
        return;
    SetLastColorChangeTime(now);
    if (m_pSharedMenuIcons == nullptr)
        return;
    for (POSITION pos = m_pSharedMenuIcons->GetHeadPosition(); pos != nullptr;)
        if (CSkinMenuIcons* icons = m_pSharedMenuIcons->GetNext(pos))
            icons->RefreshColors();
}

BOOL CSkinMenu::IsMenuBar(HMENU hMenu)
{
    if (!IsMenu(hMenu))
        return FALSE;
    // Without a parent this menu's own popup flag decides, otherwise the parent's. A parent handle
    // with no CSkinMenu behind it counts as a bar.
    if (m_hParentMenu == nullptr)
        return !m_bPopup;
    if (CSkinMenu* parent = SkinMenuFromHandle(m_hParentMenu))
        return !parent->m_bPopup;
    return TRUE;
}

void CSkinMenu::SetLastMenuRect(HDC hDC, LPRECT pRect)
{
    if (m_bPopup || pRect == nullptr)
        return;
    // A memory DC belongs to no window, so the rectangle could not be placed on the screen and the
    // old one stays.
    HWND window = WindowFromDC(hDC);
    if (window == nullptr)
        return;
    RECT frame{};
    GetWindowRect(window, &frame);
    m_rcLastActive = *pRect;
    // Changes window coordinates into screen ones: left 10 in a window at 100 is stored as 110.
    // RedrawBarItem relies on this.
    m_rcLastActive.OffsetRect(frame.left, frame.top);
}

// Renumbers a command in both its record and the menu item, as later searches may use either.
// FALSE means no such item, no record, or a failed change.
BOOL CSkinMenu::Replace(UINT nID, UINT nNewID)
{
    int position = -1;
    CSkinMenu* holder = FindMenuOption(static_cast<int>(nID), position);
    if (holder == nullptr || position < 0 || position >= holder->m_itemList.GetSize())
        return FALSE;
    CSkinMenuItemData* record = holder->m_itemList[position];
    if (record == nullptr)
        return FALSE;
    record->m_nID = nNewID;
    // ModifyMenu replaces the item's data, so the record must be passed again to stay attached.
    return ::ModifyMenuW(holder->GetSafeHmenu(), static_cast<UINT>(position),
                       record->m_nFlags | MF_BYPOSITION | MF_OWNERDRAW, nNewID, reinterpret_cast<LPCWSTR>(record));
}
