// The input of a built-in control's Qt widget, turned into the control's
// messages before the widget sees it. Internal to the ui module.
#pragma once

#include <platform/ui/Window.h>

#include <QObject>

class QWidget;

namespace platform::ui {

class EmbeddedInput final : public QObject {
public:
    EmbeddedInput(HWND hwnd, QObject* parent) : QObject(parent), m_hwnd(hwnd) {}

    // Routes the keyboard, mouse and input-method events of widget.
    void Watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool InputMethod(QObject* watched, QEvent* e);

    HWND m_hwnd;
};

// Makes a Qt widget part of a control: no focus of its own (SetFocus moves it
// through the host's focus proxy), and its input routed through the control.
// Answers the router, which may watch more of the widget's parts.
EmbeddedInput* EmbedWidget(HWND hwnd, QWidget* host, QWidget* widget);

} // namespace platform::ui
