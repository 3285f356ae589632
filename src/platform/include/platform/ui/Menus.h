// Menus: popup menus and their items, tracked as windows of the layer's own
// class "#32768" (one per open popup), so that the code that hooks and
// subclasses menu windows works. A menu handle is a number from a table; a
// destroyed menu's handle is refused by every call.
#pragma once

#include <platform/Geometry.h>
#include <platform/ui/GdiTypes.h>
#include <platform/ui/Messages.h>

using HMENU = void*;

// Menu messages beside those of <platform/ui/Messages.h>
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_ENTERMENULOOP = 0x0211;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;
// Sent to a menu window: answers its menu.
inline constexpr UINT MN_GETHMENU = 0x01E1;
// Sent to a menu window when it has been laid out and sized.
inline constexpr UINT MN_SIZEWINDOW = 0x01E2;

// Last-error codes of the menu functions
inline constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401;
inline constexpr DWORD ERROR_POPUP_ALREADY_ACTIVE = 1446;
inline constexpr DWORD ERROR_MENU_ITEM_NOT_FOUND = 1456;

// WM_PRINT's parts
inline constexpr LPARAM PRF_CHECKVISIBLE = 0x00000001;
inline constexpr LPARAM PRF_NONCLIENT = 0x00000002;
inline constexpr LPARAM PRF_CLIENT = 0x00000004;
inline constexpr LPARAM PRF_ERASEBKGND = 0x00000008;
inline constexpr LPARAM PRF_CHILDREN = 0x00000010;
inline constexpr LPARAM PRF_OWNED = 0x00000020;

// Item flags of AppendMenu, InsertMenu, ModifyMenu, EnableMenuItem, CheckMenuItem,
// GetMenuState and WM_MENUSELECT.
inline constexpr UINT MF_INSERT = 0x00000000;
inline constexpr UINT MF_CHANGE = 0x00000080;
inline constexpr UINT MF_APPEND = 0x00000100;
inline constexpr UINT MF_DELETE = 0x00000200;
inline constexpr UINT MF_REMOVE = 0x00001000;
inline constexpr UINT MF_BYCOMMAND = 0x00000000;
inline constexpr UINT MF_BYPOSITION = 0x00000400;
inline constexpr UINT MF_SEPARATOR = 0x00000800;
inline constexpr UINT MF_ENABLED = 0x00000000;
inline constexpr UINT MF_GRAYED = 0x00000001;
inline constexpr UINT MF_DISABLED = 0x00000002;
inline constexpr UINT MF_UNCHECKED = 0x00000000;
inline constexpr UINT MF_CHECKED = 0x00000008;
inline constexpr UINT MF_USECHECKBITMAPS = 0x00000200;
inline constexpr UINT MF_STRING = 0x00000000;
inline constexpr UINT MF_BITMAP = 0x00000004;
inline constexpr UINT MF_OWNERDRAW = 0x00000100;
inline constexpr UINT MF_POPUP = 0x00000010;
inline constexpr UINT MF_MENUBARBREAK = 0x00000020;
inline constexpr UINT MF_MENUBREAK = 0x00000040;
inline constexpr UINT MF_UNHILITE = 0x00000000;
inline constexpr UINT MF_HILITE = 0x00000080;
inline constexpr UINT MF_DEFAULT = 0x00001000;
inline constexpr UINT MF_SYSMENU = 0x00002000;
inline constexpr UINT MF_HELP = 0x00004000;
inline constexpr UINT MF_RIGHTJUSTIFY = 0x00004000;
inline constexpr UINT MF_MOUSESELECT = 0x00008000;

// MENUITEMINFO: types, states and the mask of the fields that count.
inline constexpr UINT MFT_STRING = MF_STRING;
inline constexpr UINT MFT_BITMAP = MF_BITMAP;
inline constexpr UINT MFT_MENUBARBREAK = MF_MENUBARBREAK;
inline constexpr UINT MFT_MENUBREAK = MF_MENUBREAK;
inline constexpr UINT MFT_OWNERDRAW = MF_OWNERDRAW;
inline constexpr UINT MFT_RADIOCHECK = 0x00000200;
inline constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
inline constexpr UINT MFT_RIGHTORDER = 0x00002000;
inline constexpr UINT MFT_RIGHTJUSTIFY = MF_RIGHTJUSTIFY;
inline constexpr UINT MFS_GRAYED = 0x00000003;
inline constexpr UINT MFS_DISABLED = MFS_GRAYED;
inline constexpr UINT MFS_CHECKED = MF_CHECKED;
inline constexpr UINT MFS_HILITE = MF_HILITE;
inline constexpr UINT MFS_ENABLED = MF_ENABLED;
inline constexpr UINT MFS_UNCHECKED = MF_UNCHECKED;
inline constexpr UINT MFS_UNHILITE = MF_UNHILITE;
inline constexpr UINT MFS_DEFAULT = MF_DEFAULT;
inline constexpr UINT MIIM_STATE = 0x00000001;
inline constexpr UINT MIIM_ID = 0x00000002;
inline constexpr UINT MIIM_SUBMENU = 0x00000004;
inline constexpr UINT MIIM_CHECKMARKS = 0x00000008;
inline constexpr UINT MIIM_TYPE = 0x00000010;
inline constexpr UINT MIIM_DATA = 0x00000020;
inline constexpr UINT MIIM_STRING = 0x00000040;
inline constexpr UINT MIIM_BITMAP = 0x00000080;
inline constexpr UINT MIIM_FTYPE = 0x00000100;

struct MENUITEMINFOW {
    UINT cbSize = sizeof(MENUITEMINFOW);
    UINT fMask = 0;
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
    HBITMAP hbmpChecked = nullptr;
    HBITMAP hbmpUnchecked = nullptr;
    ULONG_PTR dwItemData = 0;
    LPWSTR dwTypeData = nullptr; // the text (MFT_STRING), else the type's own value
    UINT cch = 0;
    HBITMAP hbmpItem = nullptr;
};
using MENUITEMINFO = MENUITEMINFOW;
using LPMENUITEMINFOW = MENUITEMINFOW*;
using LPCMENUITEMINFOW = const MENUITEMINFOW*;
using LPMENUITEMINFO = MENUITEMINFOW*;

// MENUINFO: the menu's own fields.
inline constexpr DWORD MIM_MAXHEIGHT = 0x00000001;
inline constexpr DWORD MIM_BACKGROUND = 0x00000002;
inline constexpr DWORD MIM_HELPID = 0x00000004;
inline constexpr DWORD MIM_MENUDATA = 0x00000008;
inline constexpr DWORD MIM_STYLE = 0x00000010;
inline constexpr DWORD MIM_APPLYTOSUBMENUS = 0x80000000;
inline constexpr DWORD MNS_NOCHECK = 0x80000000;
inline constexpr DWORD MNS_MODELESS = 0x40000000;
inline constexpr DWORD MNS_DRAGDROP = 0x20000000;
inline constexpr DWORD MNS_AUTODISMISS = 0x10000000;
inline constexpr DWORD MNS_NOTIFYBYPOS = 0x08000000;
inline constexpr DWORD MNS_CHECKORBMP = 0x04000000;

struct MENUINFO {
    DWORD cbSize = sizeof(MENUINFO);
    DWORD fMask = 0;
    DWORD dwStyle = 0;
    UINT cyMax = 0;
    HBRUSH hbrBack = nullptr;
    DWORD dwContextHelpID = 0;
    ULONG_PTR dwMenuData = 0;
};
using LPMENUINFO = MENUINFO*;
using LPCMENUINFO = const MENUINFO*;

// GetMenuDefaultItem flags
inline constexpr UINT GMDI_USEDISABLED = 0x0001;
inline constexpr UINT GMDI_GOINTOPOPUPS = 0x0002;

// WM_MENUCHAR answers (high word of the result; the low word is a position)
inline constexpr UINT MNC_IGNORE = 0;
inline constexpr UINT MNC_CLOSE = 1;
inline constexpr UINT MNC_EXECUTE = 2;
inline constexpr UINT MNC_SELECT = 3;

// TrackPopupMenu flags
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_HORIZONTAL = 0x0000;
inline constexpr UINT TPM_VERTICAL = 0x0040;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
inline constexpr UINT TPM_RECURSE = 0x0001;
inline constexpr UINT TPM_HORPOSANIMATION = 0x0400;
inline constexpr UINT TPM_HORNEGANIMATION = 0x0800;
inline constexpr UINT TPM_VERPOSANIMATION = 0x1000;
inline constexpr UINT TPM_VERNEGANIMATION = 0x2000;
inline constexpr UINT TPM_NOANIMATION = 0x4000;
inline constexpr UINT TPM_LAYOUTRTL = 0x8000;

struct TPMPARAMS {
    UINT cbSize = sizeof(TPMPARAMS);
    RECT rcExclude{};
};
using LPTPMPARAMS = TPMPARAMS*;

// Menus and items. Positions count from 0; MF_BYCOMMAND finds the first item
// with the id, searching submenus too. A popup item owns its submenu: deleting
// the item or destroying the menu destroys it (RemoveMenu does not).
HMENU CreatePopupMenu();
HMENU CreateMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text);
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text);
BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info);
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
int GetMenuItemCount(HMENU menu);             // -1 for a bad menu
UINT GetMenuItemID(HMENU menu, int position); // -1 for a popup item or a bad position
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int maxCount, UINT flags);
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info);
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable); // the previous state, -1 when no such item
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);  // the previous state, -1 when no such item
UINT GetMenuState(HMENU menu, UINT item, UINT flags);    // MF_* state; -1 when no such item
// The default item of the menu itself (not of its submenus): by command or
// position, -1 for none. GetMenuDefaultItem answers -1 when there is none, or
// when it is grayed without GMDI_USEDISABLED.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);
// Checks one item of a range as a radio item and unchecks the others.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
BOOL GetMenuInfo(HMENU menu, LPMENUINFO info);
BOOL SetMenuInfo(HMENU menu, LPCMENUINFO info);
// MAKELONG(SM_CXMENUCHECK, SM_CYMENUCHECK).
LONG GetMenuCheckMarkDimensions();
// There are no menu bars and no system menus: SetMenu fails, GetMenu and
// GetSystemMenu answer null.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
HMENU GetSystemMenu(HWND window, BOOL revert);
#define AppendMenu AppendMenuW
#define InsertMenu InsertMenuW
#define InsertMenuItem InsertMenuItemW
#define ModifyMenu ModifyMenuW
#define GetMenuString GetMenuStringW
#define GetMenuItemInfo GetMenuItemInfoW
#define SetMenuItemInfo SetMenuItemInfoW

// Shows the popup at a screen point (kept on the screen) and runs a modal loop
// until an item is chosen or the menu is closed. With TPM_RETURNCMD it answers
// the chosen command (0 for none); else TRUE, and a choice is posted to the
// owner as WM_COMMAND. A second call while a menu is tracked fails.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
// Closes the menu being tracked, as a click outside would.
BOOL EndMenu();
// The screen rectangle of an item of a menu that is open (tracked) now.
BOOL GetMenuItemRect(HWND owner, HMENU menu, UINT position, LPRECT rect);
