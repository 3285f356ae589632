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

// Window core side: the backing image of the whole window, band included (null
// for a window that is gone); where the client area lies in it; and the note
// that part of it (image coordinates) changed outside a paint, so that the
// screen shows it.
QImage* WindowBackingImage(HWND hwnd);
QRect WindowClientArea(HWND hwnd);
void WindowSurfaceChanged(HWND hwnd, const QRect& area);

// What the screen shows of the program's windows, in z-order, over the
// desktop colour; a window not painted since it was shown adds nothing. The
// image's (0, 0) is the screen's (0, 0).
QImage ComposeScreen();
QRect ScreenImageRect();  // the screen DC's device rectangle, from (0, 0)

// Device-context side: a DC that draws into the window's client area (or the
// whole window for wholeWindow), clipped to clip in its own coordinates (an
// empty region means all of it). BeginPaint and GetDC use it; the DC is
// released with ReleaseWindowSurfaceDC, which reports the change.
HDC CreateWindowSurfaceDC(HWND hwnd, const QRegion& clip, bool wholeWindow = false);
void ReleaseWindowSurfaceDC(HDC dc);

} // namespace platform::ui
