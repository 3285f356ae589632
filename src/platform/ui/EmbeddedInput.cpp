// Routing a built-in control's Qt input through its window procedure.
#include "EmbeddedInput.h"

#include "Input.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace platform::ui {

void EmbeddedInput::Watch(QWidget* widget)
{
    widget->setMouseTracking(true);  // WM_MOUSEMOVE comes without a button held too
    widget->installEventFilter(this);
}

bool EmbeddedInput::eventFilter(QObject* watched, QEvent* e)
{
    if (IsForwardedEvent(watched))
        return false;
    QtInput original{watched, e, m_hwnd};
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        RouteMouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(e), &original);
        return true;
    case QEvent::Wheel:
        RouteWheel(static_cast<QWidget*>(watched), static_cast<QWheelEvent*>(e), &original);
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A key meant for the focus in another window is not this control's to forward.
        const HWND target = KeyboardTarget(m_hwnd);
        RouteKey(target, static_cast<QKeyEvent*>(e), target == m_hwnd ? &original : nullptr);
        return true;
    }
    case QEvent::ShortcutOverride:
        e->accept();  // every key is the control's; no application shortcut takes it
        return true;
    case QEvent::InputMethod:
        return InputMethod(watched, e);
    default:
        return false;
    }
}

// An input method's committed text becomes WM_CHAR; its preview stays Qt's.
bool EmbeddedInput::InputMethod(QObject* watched, QEvent* e)
{
    auto* im = static_cast<QInputMethodEvent*>(e);
    if (im->commitString().isEmpty())
        return false;
    const QString committed = im->commitString();
    QInputMethodEvent preview(im->preeditString(), im->attributes());
    DeliverToWidget(watched, &preview);
    RouteText(KeyboardTarget(m_hwnd), committed);
    e->accept();
    return true;
}

EmbeddedInput* EmbedWidget(HWND hwnd, QWidget* host, QWidget* widget)
{
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setContextMenuPolicy(Qt::NoContextMenu);
    widget->setAcceptDrops(false);
    host->setFocusProxy(widget);
    auto* router = new EmbeddedInput(hwnd, widget);
    router->Watch(widget);
    return router;
}

} // namespace platform::ui
