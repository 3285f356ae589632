// The window core's answers about the Qt side of windows.
#include "HostAccess.h"

#include "HostWidget.h"
#include "WindowInternals.h"

namespace platform::ui {
QWidget* WidgetOfWindow(HWND hwnd) { return HostOf(hwnd); }

HWND WindowOfQtWidget(const QWidget* widget) { return WindowOfWidget(widget); }

} // namespace platform::ui
