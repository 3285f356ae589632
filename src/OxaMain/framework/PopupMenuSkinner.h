// The popup-menu skinner: gives a popup menu shown with TrackPopupMenu the look
// of the main menu. Its items become owner-drawn items painted from four skin
// bitmaps, and its menu windows ("#32768") get a skinned frame, shape and
// background (CMenuWindowSkin). One instance per process.
//
// Every user brackets its call:
//     CPopupMenuSkinner::Instance()->Enable(TRUE, hMenu, hOwner);
//     ::TrackPopupMenu(hMenu, TPM_LEFTBUTTON | TPM_RETURNCMD, x, y, 0, hOwner, nullptr);
//     CPopupMenuSkinner::Instance()->Enable(FALSE, hMenu, hOwner);
// The hooks and the owner's subclassing exist only between the two calls; the
// menu may be destroyed before or after the second one. A menu whose items were
// converted must not be shown again after the skinning was turned off.
#pragma once

#include <platform/afxwin.h>

#include <map>
#include <memory>
#include <vector>

class CMenuWindowSkin;

// The skin's constants; every menu window gets a copy.
struct MenuSkinMetrics {
    MenuSkinMetrics();

    int capWidth;               // the end pieces of the hot-item and separator bitmaps
    COLORREF transparentColour; // key colour of every skin bitmap
    COLORREF textColour;
    COLORREF selectedTextColour;
    COLORREF disabledTextColour;
    RECT frameInset;     // the menu window's frame, cut from the background's outer edge
    RECT frameCorner;    // the frame's corner pieces
    RECT contentMargins; // the background's nine-part borders; left is the icon column
    int extraTop;        // more top inset of the client area
    BYTE opacity;        // alpha of the layered menu window
};

// What an owner-drawn item carries as its item data. All zero before it is filled.
struct MenuItemRecord {
    WCHAR text[200]; // the item's text before the conversion
    UINT type;       // MFT_*
    UINT state;      // MFS_*
    int position;    // in its menu
    HBITMAP itemBitmap;
    HBITMAP checkedBitmap;
    HBITMAP uncheckedBitmap;
};

class CPopupMenuSkinner {
  public:
    // The one instance, made on the first call and never destroyed.
    static CPopupMenuSkinner* Instance();

    // Background, hot item, separator, arrow; the handles stay the caller's.
    void SetBitmaps(HBITMAP background, HBITMAP hotItem, HBITMAP separator, HBITMAP arrow);

    // on = TRUE: hooks in, the menu converted, the owner subclassed (once);
    // on = FALSE: the owner restored, hooks out, item records freed.
    void Enable(BOOL on, HMENU menu, HWND owner);
    // Turns the menu's items (and its submenus') into owner-drawn items.
    void PrepareMenu(HMENU menu, int position, BOOL systemMenu);
    void MeasureItem(MEASUREITEMSTRUCT* measure);
    void DrawItem(DRAWITEMSTRUCT* draw);

    // What the menu-window records read.
    BOOL IsEnabled() const { return m_enabled; }
    const MenuSkinMetrics& Metrics() const { return m_metrics; }
    HBITMAP BackgroundBitmap() const { return m_background.handle; }
    SIZE BackgroundSize() const { return SIZE{m_background.width, m_background.height}; }
    // The record of a skinned menu window, null when it has none.
    CMenuWindowSkin* MenuWindowSkinOf(HWND window) const;
    int MenuWindowSkinCount() const { return static_cast<int>(m_menuWindows.size()); }
    int ItemRecordCount() const { return static_cast<int>(m_itemRecords.size()); }
    // The menu window's record goes (its WM_NCDESTROY).
    void ForgetMenuWindow(HWND window);

  private:
    struct SkinBitmap {
        HBITMAP handle = nullptr;
        int width = 0;
        int height = 0;
    };

    CPopupMenuSkinner();
    CPopupMenuSkinner(const CPopupMenuSkinner&) = delete;
    CPopupMenuSkinner& operator=(const CPopupMenuSkinner&) = delete;

    static LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CallHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT ReturnHook(int code, WPARAM wParam, LPARAM lParam);

    void ConvertMenu(HMENU menu);
    void SubclassOwner(HWND owner);
    // The closing of the tracked menu (WM_UNINITMENUPOPUP) gives the owner its procedure back.
    void RestoreOnUninit(HWND hwnd, HMENU menu);
    void RestoreOwner();
    void SkinMenuWindow(HWND window);
    bool OpensSubmenu(HMENU menu, int position) const;
    // The record an item's data names; null for data that is not one of ours.
    const MenuItemRecord* RecordOf(ULONG_PTR itemData) const;

    void DrawThreePieces(HDC dc, const RECT& item, const SkinBitmap& bitmap) const;
    void DrawBackgroundSlice(HDC dc, const RECT& item) const;
    void DrawGlyph(HDC dc, const RECT& item, const MenuItemRecord& record, UINT id, UINT state, COLORREF colour) const;
    void DrawSystemGlyph(HDC dc, int x0, int ym, UINT id, COLORREF colour) const;
    void DrawLabel(HDC dc, const RECT& item, HMENU menu, const MenuItemRecord& record, bool submenu,
                   COLORREF colour) const;
    void DrawArrow(HDC dc, const RECT& item, bool grayed) const;
    COLORREF StateColour(UINT itemState) const;

    BOOL m_enabled = FALSE;
    WNDPROC m_savedOwnerProc = nullptr;
    std::map<HWND, std::unique_ptr<CMenuWindowSkin>> m_menuWindows;
    MenuSkinMetrics m_metrics;
    std::vector<std::unique_ptr<MenuItemRecord>> m_itemRecords;
    SkinBitmap m_background;
    SkinBitmap m_hotItem;
    SkinBitmap m_separator;
    SkinBitmap m_arrow;
    HWND m_subclassedOwner = nullptr;
    BOOL m_systemMenu = FALSE;
    HMENU m_trackedMenu = nullptr;
    HMENU m_currentMenu = nullptr;
    int m_runningWidth = 0;
    HFONT m_menuFont = nullptr;
};
