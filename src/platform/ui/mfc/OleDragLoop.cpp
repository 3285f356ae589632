// COleDataSource::DoDragDrop: the drag loop. A hidden window of ours holds the
// capture, so every mouse message of the drag comes to it whatever window is
// under the mouse; an application event filter takes the keys (Escape cancels,
// the others reach nobody while the drag runs).
#include "OleDropRegistry.h"

#include <platform/GuiThread.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

namespace {

constexpr char16_t kDragClass[] = u"PlatformOleDrag";
constexpr WPARAM kButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

struct Drag {
    COleDataObject data;
    DROPEFFECT allowed = DROPEFFECT_NONE;
    WPARAM dropButton = MK_LBUTTON;   // its release drops
    WPARAM cancelButton = MK_RBUTTON; // its press cancels
    RECT start{};
    bool waiting = false;             // not yet out of the start rectangle
    HWND window = nullptr;            // holds the capture
    HWND over = nullptr;              // the registered window entered
    DROPEFFECT effect = DROPEFFECT_NONE;
    DROPEFFECT result = DROPEFFECT_NONE;
    bool ended = false;
    QEventLoop* loop = nullptr;
};
Drag* g_drag = nullptr;

using platform::mfc::DropTargetOf;
using platform::mfc::DropWindowAt;

CPoint ClientPoint(HWND hwnd, POINT screen)
{
    ::ScreenToClient(hwnd, &screen);
    return CPoint(screen.x, screen.y);
}

void End(Drag& d, DROPEFFECT result)
{
    if (d.ended)
        return;
    d.result = result;
    d.ended = true;
    if (d.loop)
        d.loop->quit();
}

void Leave(Drag& d)
{
    HWND over = d.over;
    d.over = nullptr;
    d.effect = DROPEFFECT_NONE;
    if (COleDropTarget* target = DropTargetOf(over))
        target->OnDragLeave(CWnd::FromHandle(over));
}

void Cancel(Drag& d)
{
    Leave(d);
    End(d, DROPEFFECT_NONE);
}

// The mouse at a screen point: leave the window it left, enter the one it
// reached, else a drag-over for the one it stays in.
void Track(Drag& d, POINT screen, DWORD keys)
{
    if (d.waiting) {
        if (::PtInRect(&d.start, screen))
            return;
        d.waiting = false;
    }
    if (d.over && !DropTargetOf(d.over)) {
        d.over = nullptr;  // revoked or gone: there is nobody to tell
        d.effect = DROPEFFECT_NONE;
    }
    HWND reached = DropWindowAt(::WindowFromPoint(screen));
    const bool entering = reached != d.over;
    if (entering && d.over)
        Leave(d);
    COleDropTarget* target = DropTargetOf(reached);
    if (!target || d.ended)
        return;
    d.over = reached;
    CWnd* wnd = CWnd::FromHandle(reached);
    const CPoint at = ClientPoint(reached, screen);
    const DROPEFFECT answer = entering ? target->OnDragEnter(wnd, &d.data, keys, at)
                                       : target->OnDragOver(wnd, &d.data, keys, at);
    // A target cannot carry out what the source does not allow.
    d.effect = answer & d.allowed;
}

void Drop(Drag& d, POINT screen, DWORD keys)
{
    if (d.waiting && ::PtInRect(&d.start, screen)) {
        End(d, DROPEFFECT_NONE);
        return;
    }
    if (d.waiting || DropWindowAt(::WindowFromPoint(screen)) != d.over)
        Track(d, screen, keys);
    HWND over = d.over;
    COleDropTarget* target = DropTargetOf(over);
    if (!target || d.effect == DROPEFFECT_NONE) {
        // Windows' rule: a target that refused the last drag-over is left, not dropped on.
        Cancel(d);
        return;
    }
    d.over = nullptr;
    CWnd* wnd = CWnd::FromHandle(over);
    const CPoint at = ClientPoint(over, screen);
    DROPEFFECT done = target->OnDropEx(wnd, &d.data, d.effect, d.allowed, at);
    if (done == static_cast<DROPEFFECT>(-1)) {
        target = DropTargetOf(over);
        done = target && target->OnDrop(CWnd::FromHandle(over), &d.data, d.effect, at) ? d.effect : DROPEFFECT_NONE;
    }
    End(d, done & d.allowed);
}

POINT ScreenPoint(HWND hwnd, LPARAM lParam)
{
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ::ClientToScreen(hwnd, &p);
    return p;
}

WPARAM ButtonOf(UINT msg)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return MK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return MK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return MK_MBUTTON;
    default:
        return 0;
    }
}

LRESULT DragProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Drag* d = g_drag;
    if (!d || d->ended || hwnd != d->window)
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_MOUSEMOVE:
        Track(*d, ScreenPoint(hwnd, lParam), static_cast<DWORD>(wParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (ButtonOf(msg) == d->dropButton)
            Drop(*d, ScreenPoint(hwnd, lParam), static_cast<DWORD>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (ButtonOf(msg) == d->cancelButton)
            Cancel(*d);
        return 0;
    case WM_CAPTURECHANGED:
        Cancel(*d);  // someone else took the mouse
        return 0;
    default:
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

const char16_t* DragClass()
{
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DragProc;
        wc.lpszClassName = kDragClass;
        return ::RegisterClassW(&wc) != 0;
    }();
    return registered ? kDragClass : nullptr;
}

class DragKeyFilter : public QObject {
public:
    explicit DragKeyFilter(Drag& drag) : m_drag(drag) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
                Cancel(m_drag);
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
        }
    }

private:
    Drag& m_drag;
};

WPARAM HeldButtons()
{
    WPARAM held = 0;
    if (::GetKeyState(VK_LBUTTON) < 0)
        held |= MK_LBUTTON;
    if (::GetKeyState(VK_RBUTTON) < 0)
        held |= MK_RBUTTON;
    if (::GetKeyState(VK_MBUTTON) < 0)
        held |= MK_MBUTTON;
    return held;
}

} // namespace

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag)
{
    // One drag at a time, and only with a button held to drop with.
    const WPARAM held = HeldButtons() & kButtons;
    if (g_drag || !held || !QCoreApplication::instance() || !DragClass())
        return DROPEFFECT_NONE;
    Drag drag;
    drag.data = COleDataObject(this);
    drag.allowed = dwEffects & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    drag.dropButton = (held & MK_LBUTTON) ? MK_LBUTTON : (held & MK_RBUTTON) ? MK_RBUTTON : MK_MBUTTON;
    drag.cancelButton = drag.dropButton == MK_LBUTTON ? MK_RBUTTON : MK_LBUTTON;
    if (lpRectStartDrag) {
        drag.start = *lpRectStartDrag;
        drag.waiting = true;
    }
    drag.window = ::CreateWindowExW(0, kDragClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!drag.window)
        return DROPEFFECT_NONE;
    g_drag = &drag;
    ::SetCapture(drag.window);
    if (!drag.waiting) {
        POINT at{};
        ::GetCursorPos(&at);
        Track(drag, at, static_cast<DWORD>(held));
    }
    DragKeyFilter filter(drag);
    QCoreApplication::instance()->installEventFilter(&filter);
    QEventLoop loop;
    drag.loop = &loop;
    platform::ServeGuiCalls();
    if (!drag.ended)
        loop.exec(QEventLoop::AllEvents);
    drag.loop = nullptr;
    QCoreApplication::instance()->removeEventFilter(&filter);
    drag.ended = true;
    if (::GetCapture() == drag.window)
        ::ReleaseCapture();
    ::DestroyWindow(drag.window);
    g_drag = nullptr;
    return drag.result;
}
