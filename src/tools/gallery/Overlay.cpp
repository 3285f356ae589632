/*
 * Lets a page finish painting and lays pictures of its popups over its own.
 */
#include "Overlay.h"

// The window core's own map from a window to its widget.
#include "HostAccess.h"

#include <platform/GuiThread.h>

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

namespace gallery {

// Painting can queue GUI calls and those can cause new paints, so the two are served in turn. The
// fixed ten rounds keep endless posting from blocking the caller.
void Settle()
{
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::processEvents();
        platform::ServeGuiCalls();
    }
}

void DrawOver(QPainter& painter, HWND page, HWND popup)
{
    QWidget* shown = platform::ui::WidgetOfWindow(popup);
    if (shown == nullptr)
        return;
    RECT pageRect{};
    RECT at{};
    ::GetWindowRect(page, &pageRect);
    ::GetWindowRect(popup, &at);
    // Both rectangles are in screen coordinates: a popup at 300,200 over a page at 250,120 is
    // drawn at 50,80.
    painter.drawPixmap(at.left - pageRect.left, at.top - pageRect.top, shown->grab());
}

} // namespace gallery
