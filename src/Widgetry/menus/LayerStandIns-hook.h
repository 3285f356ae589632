// Stand-ins until the layer has these; removed on merge.
#pragma once

#include <platform/afxwin.h>

#include <platform/ui/Atoms.h>

// No menu bars and no system menus.
inline HMENU GetSystemMenu(HWND, BOOL) { return nullptr; }

inline constexpr UINT MNC_EXECUTE = 2;
