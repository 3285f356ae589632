// The menu module: version class, system answers, process-wide state, and
// its start-up and shut-down.
#include "SkinMenuHook.h"
#include "SkinMenuInternal.h"

CSkinMenuHook::CSkinMenuHook() {}
CSkinMenuHook::~CSkinMenuHook() {}

namespace skinmenu {
int GetWindowsVersionClass() { return 7; }
int VersionClassFrom(DWORD version, DWORD major, DWORD minor) { return 7; }
void SetWindowsVersionClass(int versionClass) {}
BOOL IsDropShadowOn() { return FALSE; }
void ShowLastError() {}
int GetDibColorCount(const BITMAPINFOHEADER* header) { return 0; }
BOOL IsHighContrast() { return FALSE; }
GradientFillEntry GetGradientFillEntry() { return nullptr; }
IsThemeActiveEntry GetIsThemeActiveEntry() { return nullptr; }
HMENU GetPendingMenu() { return nullptr; }
void SetPendingMenu(HMENU hMenu) {}
DWORD GetLastMessagePos() { return 0; }
void SetLastMessagePos(DWORD pos) {}
DWORD GetLastColorChangeTime() { return 0; }
void SetLastColorChangeTime(DWORD ticks) {}
void StartMenuModule() {}
void EndMenuModule() {}
void EnsureMenuModule() {}
void RestartMenuModule() {}
BOOL IsMenuModuleRunning() { return FALSE; }
} // namespace skinmenu
