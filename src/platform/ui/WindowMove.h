// Moving a top-level window with the mouse (WM_NCLBUTTONDOWN on HTCAPTION).
// Internal to the ui module.
#pragma once

#include <platform/ui/Window.h>

namespace platform::ui {

// Starts moving the top-level window of hwnd while the left button is down:
// the desktop moves it where it can, else the window follows the mouse until
// the button comes up. Returns at once.
void StartWindowMove(HWND hwnd);

} // namespace platform::ui
