// Qt input events turned into window messages. Internal to the ui module.
//
// Every key and mouse message goes through the same road: the pre-translate
// hook, then dialog navigation for windows in a "#32770" dialog, then the
// window procedure. A built-in control made of a Qt widget receives Qt's event
// as a message first; its class procedure hands the event on to the Qt widget
// (ForwardQtInput), so a subclass that swallows the message keeps the key or
// click from the widget.
#pragma once

#include <platform/ui/Window.h>

#include <QString>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QObject;
class QWheelEvent;
class QWidget;

namespace platform::ui {

// The Qt event behind the message being dispatched, when it came to a Qt control.
struct QtInput {
    QObject* target = nullptr;
    QEvent* event = nullptr;
    HWND hwnd = nullptr;
    bool forwarded = false;
};

void RouteMouse(QWidget* receiver, QMouseEvent* e, QtInput* original);
void RouteWheel(QWidget* receiver, QWheelEvent* e, QtInput* original);
void RouteKey(HWND hwnd, QKeyEvent* e, QtInput* original);
// The window a key that Qt delivered to receiver goes to: the focus window, as on Windows,
// when the focus is in another top-level window than the receiver.
HWND KeyboardTarget(HWND receiver);
// An input method's committed text: WM_KEYDOWN VK_PROCESSKEY, WM_CHAR for each
// UTF-16 unit (to the focus, once it moved into hwnd's children), WM_KEYUP VK_PROCESSKEY.
void RouteText(HWND hwnd, const QString& text);

// From a class procedure: hands the Qt event behind the current message to its
// Qt widget, once. False when the message did not come from that widget's event.
bool ForwardQtInput(HWND hwnd);
// The Qt key event behind the key message being dispatched to hwnd; null when
// the message came without one (or the event was handed on already).
const QKeyEvent* CurrentQtKey(HWND hwnd);
// Whether the message being dispatched to hwnd came from a Qt event of its
// widget (whether or not that event was handed on since).
bool HasQtInput(HWND hwnd);
// The event behind the current message is not handed to its widget (the class
// delivers another in its place); false when there is none for hwnd.
bool ConsumeQtInput(HWND hwnd);
// An event being handed on is on its way to its widget; it is not input again.
bool IsForwardedEvent(QObject* target);
// Delivers an event straight to a control's Qt widget (a key made from a
// message that came without a Qt event).
void DeliverToWidget(QObject* target, QEvent* e);

// The nearest "#32770" window at or above hwnd.
HWND DialogOf(HWND hwnd);

} // namespace platform::ui
