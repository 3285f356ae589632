// Moving and sizing a top-level window with the mouse (WM_NCLBUTTONDOWN on
// HTCAPTION and on the frame's hit-test codes). Internal to the ui module.
#pragma once

#include <platform/ui/Window.h>

namespace platform::ui {

// Starts moving the top-level window of hwnd while the left button is down:
// the desktop moves it where it can, else the window follows the mouse until
// the button comes up. Returns at once.
void StartWindowMove(HWND hwnd);

// The same for sizing by the frame part `hit` (HTLEFT ... HTBOTTOMRIGHT); other
// codes do nothing. The window keeps at least the minimum tracking size.
void StartWindowResize(HWND hwnd, LRESULT hit);

} // namespace platform::ui
