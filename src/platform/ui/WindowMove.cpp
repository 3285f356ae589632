// The window follows the mouse where the desktop cannot move it for us.
#include "WindowMove.h"

#include "HostWidget.h"
#include "KeyState.h"
#include "WindowInternals.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

namespace platform::ui {
namespace {

class MoveFollower final : public QObject {
public:
    MoveFollower(HWND hwnd, QPoint startCursor, QPoint startPos)
        : m_hwnd(hwnd), m_startCursor(startCursor), m_startPos(startPos)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
            const QPoint pos = m_startPos + (at - m_startCursor);
            if (IsWindow(m_hwnd))
                SetWindowPos(m_hwnd, nullptr, pos.x(), pos.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            else
                Finish();
        } else if (e->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            Finish();
        }
        return false;
    }

private:
    void Finish()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        if (IsWindow(m_hwnd))
            SendMessageW(m_hwnd, WM_EXITSIZEMOVE, 0, 0);
        deleteLater();
    }

    HWND m_hwnd;
    QPoint m_startCursor;
    QPoint m_startPos;
};

} // namespace

void StartWindowMove(HWND hwnd)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    HostWidget* host = HostOf(top);
    if (!host || !LeftButtonDown())
        return;
    SendMessageW(top, WM_ENTERSIZEMOVE, 0, 0);
    QWindow* window = host->windowHandle();
    if (window && window->startSystemMove()) {
        SendMessageW(top, WM_EXITSIZEMOVE, 0, 0);
        return;
    }
    RECT rc{};
    GetWindowRect(top, &rc);
    new MoveFollower(top, LastMousePosition(), QPoint(rc.left, rc.top));
}

} // namespace platform::ui
