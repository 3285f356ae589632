// The popup-menu skinner: the instance and its bitmaps, turning the skinning on
// and off, converting menus to owner-drawn items, the owner procedure and the
// two message hooks.
#include "PopupMenuSkinner.h"

#include "MenuWindowSkin.h"

#include <platform/Sync.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Puts the skin on popup menus of the current thread and takes it off again. Enable converts the
// menu's items into owner-drawn ones, each carrying the address of a record held in m_itemRecords,
// and replaces the owner's window procedure so that OwnerProc gets the measure and draw messages.
// Two thread hooks cover the rest: CallHook skins the menu windows, ReturnHook converts popups of
// other windows and notices a menu closing. These paths share the saved procedure, the tracked
// menu and the records, so teardown gives the owner its procedure back before the records go.
HHOOK g_callHook = nullptr;
HHOOK g_returnHook = nullptr;

RECT Box(LONG left, LONG top, LONG right, LONG bottom)
{
    return RECT{left, top, right, bottom};
}

} // namespace

MenuSkinMetrics::MenuSkinMetrics()
    : capWidth(5), transparentColour(RGB(0xFF, 0x00, 0xFF)), textColour(RGB(0, 0, 0)), selectedTextColour(RGB(0, 0, 0)),
      disabledTextColour(RGB(0x80, 0x80, 0x80)), frameInset(Box(3, 3, 3, 3)), frameCorner(Box(6, 6, 6, 6)),
      contentMargins(Box(26, 6, 6, 6)), extraTop(0), opacity(255)
{
}

CPopupMenuSkinner* CPopupMenuSkinner::Instance()
{
    static CPopupMenuSkinner* instance = new CPopupMenuSkinner;
    return instance;
}

CPopupMenuSkinner::CPopupMenuSkinner()
    : m_menuFont(CreateFontW(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体"))
{
}

void CPopupMenuSkinner::SetBitmaps(HBITMAP background, HBITMAP hotItem, HBITMAP separator, HBITMAP arrow)
{
    // A null handle, or one GetObjectW cannot describe, empties the slot; the drawing code tests
    // the handle and then uses a plain look or skips the piece.
    const auto take = [](SkinBitmap& slot, HBITMAP handle) {
        BITMAP info{};
        const bool known = handle && GetObjectW(handle, sizeof(info), &info) != 0;
        slot.handle = known ? handle : nullptr;
        slot.width = known ? info.bmWidth : 0;
        slot.height = known ? std::abs(info.bmHeight) : 0;
    };
    take(m_background, background);
    take(m_hotItem, hotItem);
    take(m_separator, separator);
    take(m_arrow, arrow);
}

void CPopupMenuSkinner::Enable(BOOL on, HMENU menu, HWND owner)
{
    if (on) {
        m_enabled = TRUE;
        if (!g_callHook)
            g_callHook = SetWindowsHookExW(WH_CALLWNDPROC, &CallHook, nullptr, GetCurrentThreadId());
        if (!g_returnHook)
            g_returnHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &ReturnHook, nullptr, GetCurrentThreadId());
        PrepareMenu(menu, 0, FALSE);
        if (owner != m_subclassedOwner)
            SubclassOwner(owner);
        return;
    }
    // The flag drops first, so the hooks only pass messages on from here. The owner is restored
    // before the records are cleared, because OwnerProc leads to the code that looks items up in
    // them.
    m_enabled = FALSE;
    if (m_savedOwnerProc)
        RestoreOwner();
    if (g_callHook)
        UnhookWindowsHookEx(g_callHook);
    if (g_returnHook)
        UnhookWindowsHookEx(g_returnHook);
    g_callHook = nullptr;
    g_returnHook = nullptr;
    m_itemRecords.clear();
}

void CPopupMenuSkinner::PrepareMenu(HMENU menu, int, BOOL systemMenu)
{
    if (!menu)
        return;
    // m_systemMenu makes the glyphs follow the system command, m_trackedMenu is the menu whose
    // closing frees the owner, and the width restarts at 0 so that an earlier, wider menu does not
    // stretch this one.
    m_systemMenu = systemMenu;
    m_trackedMenu = menu;
    m_currentMenu = menu;
    m_runningWidth = 0;
    ConvertMenu(menu);
}

void CPopupMenuSkinner::ConvertMenu(HMENU menu)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info{};
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
            continue;
        if (info.fType & MFT_OWNERDRAW)
            continue; // converted already: a menu prepared twice keeps its records
        auto record = std::make_unique<MenuItemRecord>();
        std::memset(record.get(), 0, sizeof(MenuItemRecord));
        GetMenuStringW(menu, static_cast<UINT>(position), record->text, 200, MF_BYPOSITION);
        record->type = info.fType;
        record->state = info.fState;
        record->position = position;
        record->itemBitmap = info.hbmpItem;
        record->checkedBitmap = info.hbmpChecked;
        record->uncheckedBitmap = info.hbmpUnchecked;
        // This address becomes the item's data. The vector may move its unique_ptrs as it grows,
        // but the records stay where they are, so the address holds until the record is freed.
        MenuItemRecord* raw = record.get();
        m_itemRecords.push_back(std::move(record));

        MENUITEMINFOW owned{};
        // Neither MIIM_STATE nor MIIM_ID is in the mask, so the item keeps its command id and its
        // checked or grayed state.
        owned.fMask = MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;
        owned.fType = info.fType | MFT_OWNERDRAW;
        owned.hSubMenu = info.hSubMenu;
        owned.hbmpChecked = info.hbmpChecked;
        owned.hbmpUnchecked = info.hbmpUnchecked;
        owned.dwItemData = reinterpret_cast<ULONG_PTR>(raw);
        owned.dwTypeData = raw->text;
        owned.cch = static_cast<UINT>(std::char_traits<char16_t>::length(raw->text));
        // Submenus are converted only after this step, so on failure the record just added is
        // still the last one and pop_back removes the right one. A failure inside a submenu ends
        // that submenu only; the parent's loop goes on.
        if (!SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &owned)) {
            // The rest of this menu keeps its normal look.
            m_itemRecords.pop_back();
            return;
        }
        if (info.hSubMenu)
            ConvertMenu(info.hSubMenu);
    }
}

void CPopupMenuSkinner::SubclassOwner(HWND owner)
{
    if (!IsWindow(owner))
        return;
    // An owner still held from a menu that never closed gets its own procedure back first,
    // so that no window is left with a procedure that forwards to another's.
    if (m_savedOwnerProc)
        RestoreOwner();
    m_savedOwnerProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnerProc)));
    m_subclassedOwner = m_savedOwnerProc ? owner : nullptr;
}

void CPopupMenuSkinner::RestoreOwner()
{
    // The owner may have been destroyed while its menu was open, so the window is tested first;
    // the members are cleared in either case.
    if (m_savedOwnerProc && IsWindow(m_subclassedOwner))
        SetWindowLongPtrW(m_subclassedOwner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_savedOwnerProc));
    m_savedOwnerProc = nullptr;
    m_subclassedOwner = nullptr;
    m_trackedMenu = nullptr;
}

void CPopupMenuSkinner::RestoreOnUninit(HWND hwnd, HMENU menu)
{
    // Submenus announce their closing with their own handles, so only the tracked menu ends the
    // subclassing. OwnerProc and ReturnHook can both come here for one closing; the second finds
    // the members cleared and does nothing.
    if (hwnd == m_subclassedOwner && menu == m_trackedMenu && m_savedOwnerProc)
        RestoreOwner();
}

LRESULT CPopupMenuSkinner::OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CPopupMenuSkinner* self = Instance();
    // Copied before the switch because WM_UNINITMENUPOPUP may clear the member through
    // RestoreOnUninit, while the message must still reach the owner's own procedure at the end.
    const WNDPROC saved = self->m_savedOwnerProc;
    if (!saved || hwnd != self->m_subclassedOwner)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_MEASUREITEM:
        if (auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam); measure && measure->CtlType == ODT_MENU) {
            self->MeasureItem(measure);
            return TRUE;
        }
        break;
    case WM_DRAWITEM:
        if (auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam); draw && draw->CtlType == ODT_MENU) {
            self->DrawItem(draw);
            return TRUE;
        }
        break;
    case WM_INITMENUPOPUP:
        self->m_currentMenu = reinterpret_cast<HMENU>(wParam);
        break;
    case WM_MENUSELECT:
        // With MF_POPUP set, lParam is the menu that holds the selected item, not the submenu it
        // opens.
        if (HIWORD(wParam) & MF_POPUP)
            self->m_currentMenu = reinterpret_cast<HMENU>(lParam);
        break;
    case WM_UNINITMENUPOPUP:
        self->RestoreOnUninit(hwnd, reinterpret_cast<HMENU>(wParam));
        break;
    default:
        break;
    }
    return CallWindowProcW(saved, hwnd, message, wParam, lParam);
}

LRESULT CPopupMenuSkinner::CallHook(int code, WPARAM wParam, LPARAM lParam)
{
    CPopupMenuSkinner* self = Instance();
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // Both messages can come for one window. SkinMenuWindow skips a window it already holds, so
    // MN_SIZEWINDOW matters only for one that has no skin yet, for example because Attach failed
    // at WM_CREATE.
    if (code == HC_ACTION && self->m_enabled && cwp && (cwp->message == WM_CREATE || cwp->message == MN_SIZEWINDOW)) {
        char16_t name[16] = {};
        const int length = GetClassNameW(cwp->hwnd, name, 16);
        if (length == 6 && std::u16string_view(name, 6) == u"#32768")
            self->SkinMenuWindow(cwp->hwnd);
    }
    return CallNextHookEx(g_callHook, code, wParam, lParam);
}

LRESULT CPopupMenuSkinner::ReturnHook(int code, WPARAM wParam, LPARAM lParam)
{
    CPopupMenuSkinner* self = Instance();
    const auto* ret = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && self->m_enabled && ret) {
        // This hook runs after the window has handled the message, so items its handler added are
        // there to convert. Popups of the subclassed owner are left out.
        if (ret->message == WM_INITMENUPOPUP && ret->hwnd != self->m_subclassedOwner) {
            const auto popup = reinterpret_cast<HMENU>(ret->wParam);
            const BOOL systemMenu = HIWORD(ret->lParam) ? TRUE : FALSE;
            self->m_currentMenu = popup;
            self->PrepareMenu(popup, LOWORD(ret->lParam), systemMenu);
            // A system menu is opened by Windows and not through Enable, so its window is
            // subclassed here to bring the measure and draw messages to OwnerProc.
            if (systemMenu && !self->m_subclassedOwner)
                self->SubclassOwner(ret->hwnd);
        } else if (ret->message == WM_UNINITMENUPOPUP) {
            self->RestoreOnUninit(ret->hwnd, reinterpret_cast<HMENU>(ret->wParam));
        }
    }
    return CallNextHookEx(g_returnHook, code, wParam, lParam);
}

void CPopupMenuSkinner::SkinMenuWindow(HWND window)
{
    if (m_menuWindows.count(window))
        return;
    auto skin = std::make_unique<CMenuWindowSkin>();
    if (skin->Attach(window, m_metrics))
        m_menuWindows.emplace(window, std::move(skin));
}

CMenuWindowSkin* CPopupMenuSkinner::MenuWindowSkinOf(HWND window) const
{
    const auto it = m_menuWindows.find(window);
    return it == m_menuWindows.end() ? nullptr : it->second.get();
}

void CPopupMenuSkinner::ForgetMenuWindow(HWND window)
{
    m_menuWindows.erase(window);
}

const MenuItemRecord* CPopupMenuSkinner::RecordOf(ULONG_PTR itemData) const
{
    // Only the address is compared; nothing is read through it until it matches a live record, so
    // item data put there by other code gives null.
    const auto* wanted = reinterpret_cast<const MenuItemRecord*>(itemData);
    const auto it = std::find_if(m_itemRecords.begin(), m_itemRecords.end(),
                                 [&](const std::unique_ptr<MenuItemRecord>& r) { return r.get() == wanted; });
    return it == m_itemRecords.end() ? nullptr : it->get();
}

bool CPopupMenuSkinner::OpensSubmenu(HMENU menu, int position) const
{
    return GetSubMenu(menu, position) != nullptr;
}
