// The message hooks as the window core calls them. Internal to the ui module.
#pragma once

#include <platform/ui/Window.h>

#include <atomic>

namespace platform::ui {

extern std::atomic<int> g_installedHooks;

// Calls the window procedure (read after the call hooks ran, so that a hook may
// subclass the window for this very message) between the two hook chains.
LRESULT CallProcWithHooks(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The one road to a window procedure; the hooks cost one load while none is installed.
inline LRESULT CallWindowProcedure(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (g_installedHooks.load(std::memory_order_relaxed) == 0)
        return proc(hwnd, msg, wParam, lParam);
    return CallProcWithHooks(hwnd, msg, wParam, lParam);
}

} // namespace platform::ui
