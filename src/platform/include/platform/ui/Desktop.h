// Settings of the desktop as the system's code asks for them.
#pragma once

#include <platform/Geometry.h>
#include <platform/ui/GdiTypes.h>
#include <platform/ui/Messages.h>

// SystemParametersInfo actions and flags
inline constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
inline constexpr UINT SPI_GETWORKAREA = 0x0030;
inline constexpr UINT SPI_GETHIGHCONTRAST = 0x0042;
inline constexpr UINT SPI_GETFLATMENU = 0x1022;
inline constexpr UINT SPI_GETDROPSHADOW = 0x1024;
inline constexpr UINT SPI_GETMENUANIMATION = 0x1002;
inline constexpr UINT SPI_SETMENUANIMATION = 0x1003;
inline constexpr UINT SPI_GETMENUFADE = 0x1012;
inline constexpr UINT SPI_SETMENUFADE = 0x1013;
inline constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
inline constexpr UINT SPIF_SENDCHANGE = 0x0002;
inline constexpr UINT SPIF_SENDWININICHANGE = SPIF_SENDCHANGE;

inline constexpr DWORD HCF_HIGHCONTRASTON = 0x00000001;
inline constexpr DWORD HCF_AVAILABLE = 0x00000002;

struct HIGHCONTRASTW {
    UINT cbSize = sizeof(HIGHCONTRASTW);
    DWORD dwFlags = 0;
    LPWSTR lpszDefaultScheme = nullptr;
};

struct NONCLIENTMETRICSW {
    UINT cbSize = sizeof(NONCLIENTMETRICSW);
    int iBorderWidth = 0;
    int iScrollWidth = 0;
    int iScrollHeight = 0;
    int iCaptionWidth = 0;
    int iCaptionHeight = 0;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth = 0;
    int iSmCaptionHeight = 0;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth = 0;
    int iMenuHeight = 0;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth = 0;
};
static_assert(sizeof(NONCLIENTMETRICSW) == 504, "the metrics are read by their size");
#define HIGHCONTRAST HIGHCONTRASTW
#define NONCLIENTMETRICS NONCLIENTMETRICSW

// SPI_GETWORKAREA: the primary screen's available rectangle (a RECT in pvParam).
// The menu fade and animation settings: our menus neither fade nor slide, so the
// GET actions answer FALSE in a BOOL and the SET actions do nothing; both answer TRUE.
// SPI_GETDROPSHADOW, SPI_GETFLATMENU: a BOOL, FALSE unless DesktopAnswers.h says so.
// SPI_GETHIGHCONTRAST: a HIGHCONTRASTW of its own size, HCF_AVAILABLE and, when
// DesktopAnswers.h turns it on, HCF_HIGHCONTRASTON; no scheme name.
// SPI_GETNONCLIENTMETRICS: a NONCLIENTMETRICSW of 504 bytes (or 500, without the
// padded border); the sizes are GetSystemMetrics', every font 宋体 of height -12.
// Other actions, and a structure of another size, answer FALSE.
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
