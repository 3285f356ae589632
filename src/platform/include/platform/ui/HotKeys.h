// Hot keys: a key with modifiers that posts WM_HOTKEY to the window that
// registered it (wParam the id, lParam the modifiers in the low word and the
// virtual key in the high word). See docs/platform.md for where the keys are
// seen on this desktop.
#pragma once

#include <platform/ui/Messages.h>

inline constexpr UINT MOD_ALT = 0x0001;
inline constexpr UINT MOD_CONTROL = 0x0002;
inline constexpr UINT MOD_SHIFT = 0x0004;
inline constexpr UINT MOD_WIN = 0x0008;
inline constexpr UINT MOD_NOREPEAT = 0x4000;

inline constexpr DWORD ERROR_HOTKEY_ALREADY_REGISTERED = 1409;
inline constexpr DWORD ERROR_HOTKEY_NOT_REGISTERED = 1419;

// FALSE for a window that does not exist (ERROR_INVALID_WINDOW_HANDLE), for a
// key and modifiers another registration holds (ERROR_HOTKEY_ALREADY_REGISTERED)
// and for no key or unknown modifier bits (ERROR_INVALID_PARAMETER). The same
// window and id again takes the new keys.
BOOL RegisterHotKey(HWND hWnd, int id, UINT fsModifiers, UINT vk);
// FALSE when the window holds no hot key of that id (ERROR_HOTKEY_NOT_REGISTERED).
BOOL UnregisterHotKey(HWND hWnd, int id);

namespace platform::ui {

// TRUE when the desktop itself hands the registered keys to the program while
// another program has the focus (an X11 key grab); FALSE where the keys are
// seen only while the program has the focus.
bool HotKeysSystemWide();

} // namespace platform::ui
