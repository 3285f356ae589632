// The "#32768" class: the window of one open popup menu. It lays its items out
// in columns inside the frame its procedure answers to WM_NCCALCSIZE, draws
// them (or has the owner draw the owner-drawn ones) and hands its mouse and
// keys to the tracking. Internal to the ui module.
//
// Items are laid out in client coordinates, the client area being the window
// less the frame. Where the window's DCs still cover the whole window, the
// drawing and hit-testing move by the frame (ClientShift), so the layout does
// not depend on whether the layer keeps the non-client band itself.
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
    QMargins frame{3, 3, 3, 3};  // the WM_NCCALCSIZE answer
    std::vector<QSize> measured; // each item's size, before the layout
    std::vector<QRect> boxes;    // each item's rectangle, client coordinates
    QSize content;               // the laid-out client area
    int selected = -1;
};

// The timer of a menu window that opens the selected item's submenu after a rest.
inline constexpr UINT_PTR kSubmenuTimer = 0xFFF1;
inline constexpr UINT kSubmenuDelayMs = 400;

MenuWindowState* MenuStateOf(HWND menuWindow);  // null for a window of another class
int MenuItemAt(HWND menuWindow, QPoint client); // -1 over no item; client: the window's own client point
void SetMenuSelection(HWND menuWindow, int index);
QRect MenuItemScreenRect(HWND menuWindow, int index);

// MenuLayout.cpp. Measuring asks the owner for the owner-drawn items
// (WM_MEASUREITEM); MN_SIZEWINDOW lays the measured items out, asks the frame
// and sizes and places the window with SetWindowPos.
void MeasureMenuWindow(HWND menuWindow);
LRESULT LayOutMenuWindow(HWND menuWindow, MenuWindowState& s);
// Where client coordinates of the layout lie in the window's DC coordinates.
QPoint ClientShift(HWND menuWindow, const MenuWindowState& s);

// MenuPaint.cpp: the look of items that are not owner-drawn, and the frame.
QSize MeasureOwnItem(const MenuItem& item);
void DrawOwnItem(HDC dc, const QRect& box, const MenuItem& item, bool selected);
void DrawSubmenuArrow(HDC dc, const QRect& box, COLORREF colour);
void DrawDefaultFrame(HDC dc, const QRect& window, const QMargins& frame);

} // namespace platform::ui
