// The "#32768" class: the window of one open popup menu. It lays its items out
// inside the frame its procedure answers to WM_NCCALCSIZE, draws them (or has
// the owner draw the owner-drawn ones) and hands its mouse and keys to the
// tracking. Internal to the ui module.
//
// Like every window of the layer it keeps no non-client area: its DCs and
// GetClientRect cover the whole window, and the frame is the band between the
// window's edge and the rectangle answered to WM_NCCALCSIZE.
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
    QMargins frame{3, 3, 3, 3}; // the WM_NCCALCSIZE answer
    std::vector<QRect> boxes;   // each item's rectangle, window coordinates
    int selected = -1;
};

MenuWindowState* MenuStateOf(HWND menuWindow);  // null for a window of another class
int MenuItemAt(HWND menuWindow, QPoint client); // -1 over no item
void SetMenuSelection(HWND menuWindow, int index);
QRect MenuItemScreenRect(HWND menuWindow, int index);

// MenuPaint.cpp: the look of items that are not owner-drawn, and the frame.
QSize MeasureOwnItem(const MenuItem& item);
void DrawOwnItem(HDC dc, const QRect& box, const MenuItem& item, bool selected);
void DrawDefaultFrame(HDC dc, const QRect& window, const QMargins& frame);

} // namespace platform::ui
