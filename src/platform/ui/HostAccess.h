// What the rest of the ui module (menus, tooltips, the MFC classes)
// may ask of the window core about the Qt side of a window. Internal.
#pragma once

#include <platform/ui/Window.h>

class QWidget;

namespace platform::ui {

QWidget* WidgetOfWindow(HWND hwnd);             // the window's host widget, null when gone
HWND WindowOfQtWidget(const QWidget* widget);   // the window a widget belongs to
HWND WindowUnderMouse();                        // the window of the last mouse message

} // namespace platform::ui
