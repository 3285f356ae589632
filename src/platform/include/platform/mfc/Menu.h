// CMenu: a wrapper of a menu handle (<platform/ui/Menus.h>). An object owns the
// menu it created or attached and destroys it with itself; FromHandle gives a
// temporary wrapper that owns nothing and lives as long as its menu.
//
// The attached objects are the permanent ones (FromHandlePermanent): a window
// that owns a tracked menu hands its owner-drawn items to them. WM_MEASUREITEM
// (ODT_MENU) goes to the MeasureItem of the menu that holds the item, found in
// the menu tracked by TrackPopupMenu for that window first, then in the window's
// menu; WM_DRAWITEM (ODT_MENU) to the DrawItem of the object of hwndItem (the
// menu). Both are empty here, for derived menus to draw their items.
#pragma once

#include <platform/CString.h>
#include <platform/ui/Menus.h>
#include <platform/mfc/Object.h>
#include <platform/ui/Gdi.h>
#include <platform/ui/Resources.h>
#include <platform/ui/Window.h>

class CWnd;

class CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)
  public:
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    operator HMENU() const { return m_hMenu; }
    // Null also for a null object.
    HMENU GetSafeHmenu() const;
    static CMenu* FromHandle(HMENU menu);
    // The attached object of the handle, or null (never a temporary).
    static CMenu* FromHandlePermanent(HMENU menu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL Attach(HMENU menu); // FALSE for null, a handle with an object already, or when a menu is held
    HMENU Detach();
    // A menu template of the program's resources, attached.
    BOOL LoadMenuW(LPCWSTR resourceName);
    BOOL LoadMenuW(UINT resourceId);

    BOOL AppendMenu(UINT flags, UINT_PTR idOrSubMenu = 0, LPCWSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu = 0, LPCWSTR text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu = 0, LPCWSTR text = nullptr);
    BOOL DeleteMenu(UINT position, UINT flags);
    BOOL RemoveMenu(UINT position, UINT flags);
    UINT EnableMenuItem(UINT item, UINT enable);
    UINT CheckMenuItem(UINT item, UINT check);
    UINT GetMenuState(UINT item, UINT flags) const;
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT item, LPWSTR buffer, int maxCount, UINT flags) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    BOOL GetMenuItemInfo(UINT item, LPMENUITEMINFOW info, BOOL byPosition = FALSE) const;
    BOOL SetMenuItemInfo(UINT item, LPCMENUITEMINFOW info, BOOL byPosition = FALSE);
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
    UINT GetDefaultItem(UINT flags, BOOL byPosition = FALSE);
    CMenu* GetSubMenu(int position) const; // a temporary wrapper, null without a submenu
    // While the menu is tracked, it and the owner are the thread's tracked popup.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT ignored = nullptr);
    BOOL TrackPopupMenuEx(UINT flags, int x, int y, CWnd* owner, LPTPMPARAMS params);

    // For owner-drawn items: called by the owner window's default handling.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);
};

#ifndef LoadMenu
#define LoadMenu LoadMenuW
#endif

// The menu being tracked by CMenu::TrackPopupMenu(Ex) on this thread and the
// window it was tracked for; null outside such a call.
HWND AfxGetTrackingWindow();
HMENU AfxGetTrackingMenu();

// The permanent object of the menu that holds the item: a command item with the
// id, or a popup item whose sub-menu handle is the id, searched depth first in
// item order from menu. Null when no item matches or its menu has no object.
CMenu* AfxFindPopupMenuFromID(HMENU menu, UINT id);
