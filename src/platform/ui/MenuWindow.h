// The "#32768" class: the window of one open popup menu. It lays its items out
// in columns inside the frame its procedure answers to WM_NCCALCSIZE, draws
// them (or has the owner draw the owner-drawn ones) and hands its mouse and
// keys to the tracking. Internal to the ui module.
//
// The frame is the window's non-client band: the rectangle its procedure
// answers to WM_NCCALCSIZE is the client area, which holds the items, laid out
// in client coordinates.
#pragma once

#include "MenuTable.h"
#include "WindowRecord.h"

#include <QMargins>
#include <QRect>

#include <vector>

namespace platform::ui {

// What the tracking tells the window it creates next.
struct MenuWindowParams {
    HMENU menu = nullptr;
    HWND owner = nullptr;
    QPoint anchor;    // screen point of TrackPopupMenu, or where a submenu starts
    UINT flags = 0;   // TPM_* alignment
    QRect parentItem; // a submenu's parent item: the parent window's width, the item's height (screen)
};
void SetNextMenuWindowParams(const MenuWindowParams* params);

struct MenuWindowState final : ControlState {
    MenuWindowParams params;
    QMargins frame{3, 3, 3, 3};   // the frame the window's size allows for (the window is the items and this)
    std::vector<QSize> measured;  // each item's size, before the layout
    std::vector<QRect> boxes;     // each item's rectangle, client coordinates
    QSize content;                // the laid-out client area
    int selected = -1;
};

// The timer of a menu window that opens the selected item's submenu after a rest.
inline constexpr UINT_PTR kSubmenuTimer = 0xFFF1;
inline constexpr UINT kSubmenuDelayMs = 400;

MenuWindowState* MenuStateOf(HWND menuWindow); // null for a window of another class
int MenuItemAt(HWND menuWindow, QPoint client); // -1 over no item; client: the window's own client point
void SetMenuSelection(HWND menuWindow, int index);
QRect MenuItemScreenRect(HWND menuWindow, int index);

// MenuLayout.cpp. Measuring asks the owner for the owner-drawn items
// (WM_MEASUREITEM); MN_SIZEWINDOW lays the measured items out, asks the frame
// and sizes and places the window with SetWindowPos.
void MeasureMenuWindow(HWND menuWindow);
LRESULT LayOutMenuWindow(HWND menuWindow, MenuWindowState& s);

// MenuPaint.cpp: the look of items that are not owner-drawn, and the frame.
QSize MeasureOwnItem(const MenuItem& item);
void DrawOwnItem(HDC dc, const QRect& box, const MenuItem& item, bool selected);
void DrawSubmenuArrow(HDC dc, const QRect& box, COLORREF colour);
void DrawDefaultFrame(HDC dc, const QRect& window, const QMargins& frame);

// MenuFrame.cpp: the non-client part of the class. Menu windows are made with these styles.
inline constexpr DWORD kMenuWindowStyle = WS_POPUP | WS_BORDER;
inline constexpr DWORD kMenuWindowExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
QMargins MenuStyleFrame(HWND hwnd);               // 3 pixels a side while WS_BORDER is set
LRESULT MenuNcCalcSize(HWND hwnd, LPARAM lParam); // either form: the rectangle shrinks by the style's frame
void MenuNcPaint(HWND hwnd);                      // the frame through the window DC
LRESULT MenuPrint(HWND hwnd, HDC dc, LPARAM parts); // WM_PRINT: PRF_NONCLIENT, PRF_ERASEBKGND, PRF_CLIENT

} // namespace platform::ui
