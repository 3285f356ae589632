// What the menu windows and the item calls tell the tracking of a popup menu
// (TrackPopupMenu). Internal to the ui module.
#pragma once

#include <platform/ui/Window.h>

#include <QPoint>

#include <vector>

namespace platform::ui {

// Mouse messages of a menu window (client point) and its key-downs.
void MenuWindowMouse(HWND menuWindow, UINT msg, QPoint client);
void MenuWindowKey(HWND menuWindow, WPARAM vk);
// A character typed into the menu: an item's "&" letter, else the owner's WM_MENUCHAR.
void MenuWindowChar(HWND menuWindow, char16_t ch);
// The mouse rested on the window's selected item (its submenu timer).
void MenuWindowRested(HWND menuWindow);
// The window is being destroyed (its WM_NCDESTROY).
void MenuWindowGone(HWND menuWindow);
// A menu was destroyed: the tracking ends when one of its open menus went.
void MenuDestroyedWhileTracking();

// For the input filter: the open menu windows, root first, and the closing by
// a click outside them.
std::vector<HWND> OpenMenuWindows();
void CloseMenuFromOutside();
// The mouse moved off every menu window: the deepest menu loses its selection.
void MouseOffTheMenus();

} // namespace platform::ui
