// The menu module's process-wide state and helpers, internal to Widgetry.
// All of it is used by the GUI thread only; nothing is locked.
#pragma once

#include <platform/LastError.h>
#include <platform/afxwin.h>
#include <platform/collections/ObList.h>
#include <platform/ui/Desktop.h>
#include <platform/ui/Resources.h>
#include <platform/ui/Version.h>

#include <platform/ui/Desktop.h>

#include <Widgetry/SkinMenu.h>

namespace skinmenu {

// The Windows version class: 0..4 for the 9x line, 1 and 5..7 for NT
// (7 = 5.1 and later); computed once, before the module starts.
int GetWindowsVersionClass();
// The class that a GetVersion value and a version record answer.
int VersionClassFrom(DWORD version, DWORD major, DWORD minor);
// Tests choose the class the module sees; -1 computes it again.
void SetWindowsVersionClass(int versionClass);

BOOL IsDropShadowOn();
// The system menu font (SPI_GETNONCLIENTMETRICS), 宋体 −12 when the query fails.
LOGFONTW GetMenuFont();
// Shows the system text of GetLastError in a box, when there is an error.
void ShowLastError();
int GetDibColorCount(const BITMAPINFOHEADER* header);

// Read once at start-up.
BOOL IsHighContrast();

// The system gradient routine, null when it is not to be used.
using GradientFillEntry = BOOL (*)(HDC, TRIVERTEX*, ULONG, void*, ULONG, ULONG);
GradientFillEntry GetGradientFillEntry();
// Null: there are no visual themes.
using IsThemeActiveEntry = BOOL (*)();
IsThemeActiveEntry GetIsThemeActiveEntry();

// The menu that the next popup window shows (set by OnInitMenuPopup).
HMENU GetPendingMenu();
void SetPendingMenu(HMENU hMenu);

// The message position (GetMessagePos packing) of the last keyboard selection.
DWORD GetLastMessagePos();
void SetLastMessagePos(DWORD pos);

// Tick count of the last OnSysColorChange that refreshed the icon sets.
DWORD GetLastColorChangeTime();
void SetLastColorChangeTime(DWORD ticks);

// The permanent CSkinMenu of a handle, or null.
CSkinMenu* SkinMenuFromHandle(HMENU hMenu);

// The desktop's nearest colour, and the three colours the 2003 bar colour
// replaces on the screens that answer them.
COLORREF NearestDesktopColor(COLORREF color);
COLORREF ReplaceBar2003Color(COLORREF nearest);

// Tests replace what the desktop cannot be asked to answer (null: ask the
// system); drop shadows and high contrast come from the layer's desktop answers.
// High contrast and the colour count are read at start-up: restart the module.
struct SystemOverrides {
    COLORREF (*nearestColor)(COLORREF) = nullptr;
    // Receives the text instead of a message box.
    void (*errorBox)(const CString& text) = nullptr;
};
void SetSystemOverrides(const SystemOverrides& overrides);

// The theme registry.
BOOL AddTheme(CMenuTheme* theme);
CMenuTheme* FindTheme(UINT drawMode);
CMenuTheme* RemoveTheme(UINT drawMode);

// Start-up and shut-down of the module on the GUI thread. EnsureMenuModule
// starts it when it is not running; RestartMenuModule ends and starts it again
// so that tests see changed answers of the system.
void StartMenuModule();
void EndMenuModule();
void EnsureMenuModule();
void RestartMenuModule();
BOOL IsMenuModuleRunning();

} // namespace skinmenu
