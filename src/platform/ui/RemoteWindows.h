// Top-level windows of the user's other programs on the layer: what FindWindow
// finds by title beyond this process, and the few calls carried over to them.
// Internal to the ui module.
#pragma once

#include <platform/ui/Window.h>

namespace platform::ui {

// Our side: from the first top-level window on, this process answers the others
// (GUI thread).
void StartWindowServer();

// The other side, from any thread; each exchange is bounded in time.
// A handle standing for a top-level window of another process with that title, or null.
HWND FindRemoteWindow(const char16_t* title);
bool IsRemoteWindow(HWND hwnd);
BOOL RemoteShowWindow(HWND hwnd, int command);
BOOL RemoteSetForegroundWindow(HWND hwnd);
BOOL RemoteIsWindow(HWND hwnd);

} // namespace platform::ui
