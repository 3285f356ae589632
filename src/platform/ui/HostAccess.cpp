// The window core's answers about the Qt side of windows.
#include "HostAccess.h"

#include "HostWidget.h"
#include "WindowInternals.h"

namespace platform::ui {
namespace {

ClassCursorHandler g_cursorHandler = nullptr;

} // namespace

QWidget* WidgetOfWindow(HWND hwnd) { return HostOf(hwnd); }

HWND WindowOfQtWidget(const QWidget* widget) { return WindowOfWidget(widget); }

void SetClassCursorHandler(ClassCursorHandler handler) { g_cursorHandler = handler; }

void ApplyClassCursor(HWND hwnd)
{
    const WindowRecord* r = Record(hwnd);
    if (!r)
        return;
    if (g_cursorHandler) {
        g_cursorHandler(hwnd, r->cls ? r->cls->cursor : nullptr);
        return;
    }
    if (HostWidget* host = HostOf(hwnd))
        host->unsetCursor();
}

} // namespace platform::ui
