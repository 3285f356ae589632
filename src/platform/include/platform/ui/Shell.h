// The notification-area (tray) icon: Shell_NotifyIconW over Qt's system tray.
//
// Icons are kept per (window, id). A click on an icon posts the icon's callback
// message to its window, wParam the id and lParam the mouse message:
// WM_RBUTTONUP for the context click, WM_LBUTTONDBLCLK for a double click,
// WM_LBUTTONUP for a single click, WM_MBUTTONUP for the middle button.
// Without a system tray (Xvfb, the offscreen platform) every call answers FALSE,
// yet the icons are still kept, so SimulateTrayClick works as on a desktop.
// May be called from any thread: the call is carried to the GUI thread.
#pragma once

#include <platform/Types.h>
#include <platform/ui/Window.h>

inline constexpr DWORD NIM_ADD = 0x0;
inline constexpr DWORD NIM_MODIFY = 0x1;
inline constexpr DWORD NIM_DELETE = 0x2;
inline constexpr DWORD NIM_SETFOCUS = 0x3;
inline constexpr DWORD NIM_SETVERSION = 0x4;

inline constexpr UINT NIF_MESSAGE = 0x01;
inline constexpr UINT NIF_ICON = 0x02;
inline constexpr UINT NIF_TIP = 0x04;
inline constexpr UINT NIF_STATE = 0x08;
inline constexpr UINT NIF_INFO = 0x10;
inline constexpr UINT NIF_SHOWTIP = 0x80;

inline constexpr DWORD NIS_HIDDEN = 0x1;

// Balloon kinds (dwInfoFlags)
inline constexpr DWORD NIIF_NONE = 0x0;
inline constexpr DWORD NIIF_INFO = 0x1;
inline constexpr DWORD NIIF_WARNING = 0x2;
inline constexpr DWORD NIIF_ERROR = 0x3;
inline constexpr DWORD NIIF_USER = 0x4;

inline constexpr UINT NOTIFYICON_VERSION = 3;
inline constexpr UINT NOTIFYICON_VERSION_4 = 4;

// The shell's record without the GUID member (icons are named by window and id here).
struct NOTIFYICONDATAW {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    WCHAR szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    WCHAR szInfo[256];
    union {
        UINT uTimeout;
        UINT uVersion;
    };
    WCHAR szInfoTitle[64];
    DWORD dwInfoFlags;
    HICON hBalloonIcon;
};
using NOTIFYICONDATA = NOTIFYICONDATAW;
using PNOTIFYICONDATAW = NOTIFYICONDATAW*;
using PNOTIFYICONDATA = NOTIFYICONDATAW*;

// NIM_ADD: a new icon for (hWnd, uID) with the members uFlags names; FALSE for a
// window that does not exist, an icon already shown, or when there is no tray.
// NIM_MODIFY: changes the members uFlags names (NIF_INFO shows a balloon).
// NIM_DELETE: removes the icon. NIM_SETFOCUS and NIM_SETVERSION answer TRUE for
// a known icon. Icons of windows that are gone are dropped.
BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data);
inline BOOL Shell_NotifyIcon(DWORD message, PNOTIFYICONDATAW data)
{
    return Shell_NotifyIconW(message, data);
}

namespace platform::ui {

// Whether the desktop has a system tray that shows our icons.
bool TrayAvailable();

// Whether an icon is kept for (hwnd, id), with or without a tray.
bool HasTrayIcon(HWND hwnd, UINT id);
// The tip of that icon ("" when there is none).
CString TrayIconTip(HWND hwnd, UINT id);

// For tests and harnesses: what a click on the icon (hwnd, id) posts, posted
// the same way (the callback message with wParam id and lParam mouseMessage).
// FALSE when no such icon is kept or it has no callback message.
BOOL SimulateTrayClick(HWND hwnd, UINT id, UINT mouseMessage);

} // namespace platform::ui
