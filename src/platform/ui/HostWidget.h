// The Qt widget that stands for one window: it turns Qt's events into the
// window's messages and shows the window's backing image. Internal.
#pragma once

#include <platform/ui/Window.h>

#include <QWidget>

namespace platform::ui {

class HostWidget final : public QWidget {
public:
    HostWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags);
    ~HostWidget() override;

    HWND Hwnd() const { return m_hwnd; }
    // The window is gone: the widget only waits to be deleted.
    void Detach() { m_hwnd = nullptr; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    HWND m_hwnd;
};

// The window a widget belongs to: the nearest host widget at or above it.
HWND WindowOfWidget(const QWidget* widget);
HostWidget* HostOf(HWND hwnd);

// What the host widget hands on (Paint.cpp, WindowGeometry.cpp, Input.cpp, WindowCreate.cpp).
void PaintHost(HostWidget* host, QPaintEvent* e);
void HostGeometryChanged(HWND hwnd);
void HostMouse(QWidget* receiver, QMouseEvent* e);
void HostWheel(QWidget* receiver, QWheelEvent* e);
bool HostKey(HWND hwnd, QKeyEvent* e);
void HostText(HWND hwnd, const QString& text);
void HostLeft(HWND hwnd);
void HostActivated(HWND hwnd, bool active);
void HostHidden(HWND hwnd);  // a top-level host went off the screen
void HostWidgetGone(HWND hwnd);

} // namespace platform::ui
