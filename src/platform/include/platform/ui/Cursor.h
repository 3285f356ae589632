// The mouse cursor: the system's cursors (IDC_*), SetCursor over the window the
// mouse is over, and the cursor position.
#pragma once

#include <platform/ui/GdiTypes.h>

using HINSTANCE = void*;

// The system cursors, named as resource numbers.
#define IDC_ARROW (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32512)))
#define IDC_IBEAM (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32513)))
#define IDC_WAIT (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32514)))
#define IDC_CROSS (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32515)))
#define IDC_UPARROW (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32516)))
#define IDC_SIZENWSE (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32642)))
#define IDC_SIZENESW (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32643)))
#define IDC_SIZEWE (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32644)))
#define IDC_SIZENS (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32645)))
#define IDC_SIZEALL (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32646)))
#define IDC_NO (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32648)))
#define IDC_HAND (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32649)))
#define IDC_APPSTARTING (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32650)))
#define IDC_HELP (reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32651)))

// A system cursor (instance null, name IDC_*), else the resource number's file
// "Skin2\res\<n>.cur" below the program's folder (NumberedResources.h), shared
// as LoadIcon's icons are. These handles live as long as the process. A name
// answers null (cursor files load with LoadImage and IMAGE_CURSOR).
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
#define LoadCursor LoadCursorW
// Shows the cursor over the window the mouse is over (the capturing window
// while there is one) until the next WM_SETCURSOR changes it; null hides it.
// Answers the cursor set before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL SetCursorPos(int x, int y);
