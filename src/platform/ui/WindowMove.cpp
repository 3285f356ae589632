// The window follows the mouse where the desktop cannot move or size it for us.
#include "WindowMove.h"

#include "HostWidget.h"
#include "KeyState.h"
#include "SizeLimits.h"
#include "WindowInternals.h"

#include <platform/ui/SysMetrics.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace platform::ui {
namespace {

// Moves the window (no edges) or moves the given edges of it with the mouse
// until the left button is released.
class FrameFollower final : public QObject {
  public:
    FrameFollower(HWND hwnd, QPoint startCursor, const RECT& startRect, Qt::Edges edges)
        : m_hwnd(hwnd), m_startCursor(startCursor), m_start(startRect), m_edges(edges)
    {
        // Installed on the application object, the filter sees mouse events whichever widget
        // receives them, so the window goes on following when the cursor is no longer over it.
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    // Returns false on every path, so the widgets still get the events this only watches.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
            // The window may be destroyed in mid-drag. Handles are never given out twice, so this
            // test cannot mistake a newer window for it.
            if (IsWindow(m_hwnd))
                Follow(at - m_startCursor);
            else
                Finish();
        } else if (e->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            Finish();
        }
        return false;
    }

  private:
    // The delta is the whole way from the starting cursor, applied to the starting rectangle and
    // not to the current one. An edge held at its minimum therefore picks up the cursor again
    // exactly where it left it.
    void Follow(QPoint delta)
    {
        if (!m_edges) {
            SetWindowPos(m_hwnd, nullptr, m_start.left + delta.x(), m_start.top + delta.y(), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
        // With no record, or no answer noted yet, the size is Qt's invalid (-1, -1), so std::max
        // falls back to the system metrics.
        const WindowRecord* r = Record(m_hwnd);
        const QSize kept = r ? r->minTrack : QSize();
        const int minWidth = std::max(GetSystemMetrics(SM_CXMINTRACK), kept.width());
        const int minHeight = std::max(GetSystemMetrics(SM_CYMINTRACK), kept.height());
        RECT rc = m_start;
        // Only the dragged edge is clamped, against the opposite one, which stays put. With left
        // 100, right 500 and a minimum width of 150, a delta of 400 gives min(500, 350), so left
        // stops at 350.
        if (m_edges & Qt::LeftEdge)
            rc.left = std::min<LONG>(m_start.left + delta.x(), m_start.right - minWidth);
        if (m_edges & Qt::RightEdge)
            rc.right = std::max<LONG>(m_start.right + delta.x(), m_start.left + minWidth);
        if (m_edges & Qt::TopEdge)
            rc.top = std::min<LONG>(m_start.top + delta.y(), m_start.bottom - minHeight);
        if (m_edges & Qt::BottomEdge)
            rc.bottom = std::max<LONG>(m_start.bottom + delta.y(), m_start.top + minHeight);
        SetWindowPos(m_hwnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void Finish()
    {
        // The filter goes first, so nothing the WM_EXITSIZEMOVE handler sets off can come back
        // into it. This runs inside eventFilter, hence deleteLater and not delete.
        QCoreApplication::instance()->removeEventFilter(this);
        if (IsWindow(m_hwnd))
            SendMessageW(m_hwnd, WM_EXITSIZEMOVE, 0, 0);
        deleteLater();
    }

    HWND m_hwnd;
    QPoint m_startCursor;
    RECT m_start;
    Qt::Edges m_edges;
};

// Codes without an edge give an empty set, which StartFollowing would take as a move.
Qt::Edges EdgesOf(LRESULT hit)
{
    switch (hit) {
    case HTLEFT:
        return Qt::LeftEdge;
    case HTRIGHT:
        return Qt::RightEdge;
    case HTTOP:
        return Qt::TopEdge;
    case HTTOPLEFT:
        return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT:
        return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOM:
        return Qt::BottomEdge;
    case HTBOTTOMLEFT:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

// The desktop does it when it can; else the window follows the mouse.
void StartFollowing(HWND hwnd, Qt::Edges edges)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    HostWidget* host = HostOf(top);
    if (!host || !LeftButtonDown())
        return;
    SendMessageW(top, WM_ENTERSIZEMOVE, 0, 0);
    if (edges) {
        // The window's own minimum holds for the desktop's sizing as for ours.
        QueryMinTrackSize(top);
        // Looked up again, as a window procedure run since the first lookup may have destroyed the
        // window.
        WindowRecord* r = Record(top);
        host = HostOf(top);
        if (!r || !host)
            return;
        ApplyMinTrackSize(*r, true, r->knownSize);
    }
    QWindow* window = host->windowHandle();
    const bool bySystem = window && (edges ? window->startSystemResize(edges) : window->startSystemMove());
    if (bySystem) {
        // Qt's call only hands the drag to the desktop and says whether it was accepted, so the
        // enter and exit pair closes here.
        SendMessageW(top, WM_EXITSIZEMOVE, 0, 0);
        return;
    }
    RECT rc{};
    GetWindowRect(top, &rc);
    // Nobody keeps the pointer: the follower deletes itself in Finish.
    new FrameFollower(top, LastMousePosition(), rc, edges);
}

} // namespace

void StartWindowMove(HWND hwnd)
{
    StartFollowing(hwnd, {});
}

void StartWindowResize(HWND hwnd, LRESULT hit)
{
    const Qt::Edges edges = EdgesOf(hit);
    // Without this test a hit code that names no edge would start a move.
    if (edges)
        StartFollowing(hwnd, edges);
}

} // namespace platform::ui
