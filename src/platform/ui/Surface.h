// What the window core and the device contexts share about a window's pixels.
// Internal to the ui module.
#pragma once

#include <platform/ui/Messages.h>

#include <QImage>
#include <QRect>
#include <QRegion>

struct HDC__;
using HDC = HDC__*;

namespace platform::ui {

// Window core side: the backing image of a window's client area (null for a
// window that is gone), and the note that part of it changed outside a paint,
// so that the screen shows it.
QImage* WindowBackingImage(HWND hwnd);
void WindowSurfaceChanged(HWND hwnd, const QRect& area);

// Device-context side: a DC that draws into the window's backing image, clipped
// to clip (an empty region means the whole client area). BeginPaint and GetDC
// use it; the DC is released with ReleaseWindowDC, which reports the change.
HDC CreateWindowSurfaceDC(HWND hwnd, const QRegion& clip);
void ReleaseWindowSurfaceDC(HDC dc);

} // namespace platform::ui
