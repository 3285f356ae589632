// Settings of the desktop as the system's code asks for them.
#pragma once

#include <platform/Geometry.h>
#include <platform/ui/Messages.h>

// SystemParametersInfo actions and flags
inline constexpr UINT SPI_GETWORKAREA = 0x0030;
inline constexpr UINT SPI_GETMENUANIMATION = 0x1002;
inline constexpr UINT SPI_SETMENUANIMATION = 0x1003;
inline constexpr UINT SPI_GETMENUFADE = 0x1012;
inline constexpr UINT SPI_SETMENUFADE = 0x1013;
inline constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
inline constexpr UINT SPIF_SENDCHANGE = 0x0002;
inline constexpr UINT SPIF_SENDWININICHANGE = SPIF_SENDCHANGE;

// SPI_GETWORKAREA: the primary screen's available rectangle (a RECT in pvParam).
// The menu fade and animation settings: our menus neither fade nor slide, so the
// GET actions answer FALSE in a BOOL and the SET actions do nothing; both answer TRUE.
// Other actions answer FALSE.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, void* pvParam, UINT winIni);
#define SystemParametersInfo SystemParametersInfoW

// Suspends painting of the window and everything inside it until
// LockWindowUpdate(nullptr); what was invalidated meanwhile is painted then.
// One window at a time: locking another while one is locked answers FALSE.
BOOL LockWindowUpdate(HWND hwnd);

// The popup (owned top-level window) of hwnd that was active last, when it
// still exists, is owned by hwnd, visible and enabled; else hwnd itself (null
// for a window that does not exist).
HWND GetLastActivePopup(HWND hwnd);

// The desktop's bell; frequency and duration are not the desktop's to choose.
BOOL Beep(DWORD frequency, DWORD durationMs);
