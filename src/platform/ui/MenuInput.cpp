// The input filter of a tracked menu.
#include "MenuInput.h"

#include "HostWidget.h"
#include "Input.h"
#include "MenuTracking.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform::ui {
namespace {

// The open menu window at a screen point, the deepest first.
HWND MenuWindowAt(QPoint screen)
{
    const std::vector<HWND> open = OpenMenuWindows();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        RECT rc{};
        if (GetWindowRect(*it, &rc) && PtInRect(&rc, POINT{screen.x(), screen.y()}))
            return *it;
    }
    return nullptr;
}

bool RouteMenuMouse(QObject* watched, QMouseEvent* mouse)
{
    HWND over = MenuWindowAt(mouse->globalPosition().toPoint());
    if (over) {
        HostWidget* host = HostOf(over);
        if (!host || watched == host)
            return false; // the menu window's own event takes the normal road
        RouteMouse(host, mouse, nullptr);
        return true;
    }
    if (mouse->type() == QEvent::MouseButtonPress || mouse->type() == QEvent::MouseButtonDblClick)
        CloseMenuFromOutside();
    else if (mouse->type() == QEvent::MouseMove)
        MouseOffTheMenus();
    return true; // the windows under a menu get no mouse input while it is open
}

} // namespace

MenuInputFilter::MenuInputFilter()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

MenuInputFilter::~MenuInputFilter()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool MenuInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // No shortcut of the windows below fires while the menu has the keys.
        if (!watched->isWidgetType())
            return false;
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const std::vector<HWND> open = OpenMenuWindows();
        if (!watched->isWidgetType() || open.empty())
            return false;
        RouteKey(open.back(), static_cast<QKeyEvent*>(event), nullptr);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (!watched->isWidgetType() || IsForwardedEvent(nullptr))
            return false;
        return RouteMenuMouse(watched, static_cast<QMouseEvent*>(event));
    case QEvent::Wheel:
        return watched->isWidgetType();
    case QEvent::ApplicationDeactivate:
        CloseMenuFromOutside();
        return false;
    default:
        return false;
    }
}

} // namespace platform::ui
