// Popups tracked for real: a host window that routes the menu messages to
// CSkinMenu as a framework window would, a tracking call whose drive runs
// inside the menu's loop, and menus whose items carry item records.
#pragma once

#include "SkinMenuInternal.h"

#include <functional>
#include <vector>

namespace menutest {

// What the host heard while a menu was tracked.
struct HostLog {
    std::vector<LRESULT> menuChars; // the answers to WM_MENUCHAR
};

// A visible popup window at (40, 40), 400 × 300, filled with its colour, that
// routes WM_INITMENUPOPUP, WM_MEASUREITEM, WM_DRAWITEM and WM_MENUCHAR to CSkinMenu.
class Host {
  public:
    explicit Host(COLORREF fill = RGB(200, 120, 40));
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HWND Handle() const { return m_hwnd; }
    COLORREF Fill() const { return m_fill; }
    HostLog& Log();

    // Tracks the menu at (80, 80) with TPM_RETURNCMD; drive gets the root menu
    // window inside the loop (Escape after five seconds, whatever happens).
    UINT Track(HMENU menu, const std::function<void(HWND)>& drive);

  private:
    HWND m_hwnd = nullptr;
    COLORREF m_fill;
};

// An owner-drawn item carrying a record, as CSkinMenu's items do.
void AppendRecordItem(CSkinMenu& menu, UINT id, LPCWSTR text);

// The window's rectangle in screen coordinates.
RECT WindowRectOf(HWND hwnd);

// Every size the layer asked a menu window to take (WM_WINDOWPOSCHANGING
// before any procedure changed it), while it lives.
class AskedSizes {
  public:
    AskedSizes();
    ~AskedSizes();
    AskedSizes(const AskedSizes&) = delete;
    AskedSizes& operator=(const AskedSizes&) = delete;
    const std::vector<WINDOWPOS>& Asked() const;
};

} // namespace menutest
