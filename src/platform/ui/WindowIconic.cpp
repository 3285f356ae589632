// The minimised state of a top-level window: the desktop keeps it, so it is read
// from the window's widget.
#include "GuiCall.h"
#include "HostAccess.h"

#include <QWidget>

BOOL IsIconic(HWND hwnd)
{
    return platform::ui::OnGuiThread([&]() -> BOOL {
        const QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
        return widget != nullptr && widget->isWindow() && widget->isMinimized() ? TRUE : FALSE;
    });
}
