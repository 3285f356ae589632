// TEMPORARY: weak stand-ins so the drawing module links while the window core
// and the MFC classes are not yet built in; their real definitions win.
#include "Surface.h"

#include <platform/afxgdi.h>
#include <platform/ui/Window.h>

__attribute__((weak)) QImage* platform::ui::WindowBackingImage(HWND) { return nullptr; }
__attribute__((weak)) void platform::ui::WindowSurfaceChanged(HWND, const QRect&) {}
__attribute__((weak)) HWND platform::ui::HwndOf(const CWnd*) { return nullptr; }
__attribute__((weak)) BOOL IsWindow(HWND) { return FALSE; }
__attribute__((weak)) HDC BeginPaint(HWND, PAINTSTRUCT*) { return nullptr; }
__attribute__((weak)) BOOL EndPaint(HWND, const PAINTSTRUCT*) { return FALSE; }
