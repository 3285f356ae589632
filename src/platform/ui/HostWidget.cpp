// The host widget: Qt's events in, the window's messages out.
#include "HostWidget.h"

#include "WindowRecord.h"

#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace platform::ui {

HostWidget::HostWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_hwnd(hwnd)
{
    // The backing image covers every pixel, so Qt need not clear anything.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    // Focus moves only through SetFocus; Qt's own Tab and click focus stay out.
    setFocusPolicy(Qt::NoFocus);
}

HostWidget::~HostWidget()
{
    if (m_hwnd)
        HostWidgetGone(m_hwnd);
}

bool HostWidget::event(QEvent* e)
{
    if (m_hwnd && e->type() == QEvent::Hide && isWindow())
        HostHidden(m_hwnd);
    // Tab and Backtab are keys like any other here, not Qt's focus chain.
    if (m_hwnd && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            HostKey(m_hwnd, key);
            return true;
        }
    }
    return QWidget::event(e);
}

void HostWidget::paintEvent(QPaintEvent* e) { PaintHost(this, e); }

void HostWidget::resizeEvent(QResizeEvent*)
{
    if (m_hwnd)
        HostGeometryChanged(m_hwnd);
}

void HostWidget::moveEvent(QMoveEvent*)
{
    if (m_hwnd)
        HostGeometryChanged(m_hwnd);
}

void HostWidget::mousePressEvent(QMouseEvent* e) { HostMouse(this, e); }
void HostWidget::mouseReleaseEvent(QMouseEvent* e) { HostMouse(this, e); }
void HostWidget::mouseDoubleClickEvent(QMouseEvent* e) { HostMouse(this, e); }
void HostWidget::mouseMoveEvent(QMouseEvent* e) { HostMouse(this, e); }
void HostWidget::wheelEvent(QWheelEvent* e) { HostWheel(this, e); }

void HostWidget::keyPressEvent(QKeyEvent* e)
{
    if (m_hwnd)
        HostKey(m_hwnd, e);
}

void HostWidget::keyReleaseEvent(QKeyEvent* e)
{
    if (m_hwnd)
        HostKey(m_hwnd, e);
}

void HostWidget::inputMethodEvent(QInputMethodEvent* e)
{
    if (m_hwnd && !e->commitString().isEmpty())
        HostText(m_hwnd, e->commitString());
    e->accept();
}

void HostWidget::leaveEvent(QEvent*)
{
    if (m_hwnd)
        HostLeft(m_hwnd);
}

void HostWidget::closeEvent(QCloseEvent* e)
{
    // The desktop's close button asks; the window decides (WM_CLOSE).
    e->ignore();
    if (m_hwnd && IsWindowEnabled(m_hwnd))
        SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void HostWidget::changeEvent(QEvent* e)
{
    if (m_hwnd && e->type() == QEvent::ActivationChange && isWindow())
        HostActivated(m_hwnd, isActiveWindow());
    QWidget::changeEvent(e);
}

HWND WindowOfWidget(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<const HostWidget*>(w))
            return host->Hwnd() && Record(host->Hwnd()) ? host->Hwnd() : nullptr;
    }
    return nullptr;
}

HostWidget* HostOf(HWND hwnd)
{
    WindowRecord* r = Record(hwnd);
    return r ? r->widget.data() : nullptr;
}

} // namespace platform::ui
