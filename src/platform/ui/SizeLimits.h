// A top-level window's sizing limits: WM_GETMINMAXINFO is asked when the window
// is made and when sizing by the frame begins; the minimum tracking size it
// answers is kept with the window. Internal to the ui module.
#pragma once

#include <platform/ui/Window.h>

#include <QSize>

namespace platform::ui {

struct WindowRecord;

// Asks the window (WM_GETMINMAXINFO, filled with the desktop's defaults first)
// and keeps its minimum tracking size; answers it.
QSize QueryMinTrackSize(HWND hwnd);

// Qt's minimum size of the top-level widget. For sizing by the frame the whole
// kept minimum (a smaller window grows to it); otherwise the kept minimum no
// larger than `size`, so sizes the program sets itself stand. Nothing changes
// for a window that asked for no more than the desktop's own minimum.
void ApplyMinTrackSize(WindowRecord& r, bool forFrameSizing, QSize size);

} // namespace platform::ui
