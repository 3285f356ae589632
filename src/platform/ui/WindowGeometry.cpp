// Window geometry: rectangles, moving and sizing with the WM_WINDOWPOS*
// messages, z-order, and mapping between client and screen coordinates.
//
// A null window stands for the desktop (GetDesktopWindow answers null): its
// rectangles are the primary screen's.
#include "GuiCall.h"
#include "HostWidget.h"
#include "SizeLimits.h"
#include "WindowInternals.h"

#include <platform/LastError.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace platform::ui {
namespace {

HWND g_applying = nullptr;  // the window whose position ApplyWindowPos is handing to Qt

QRect ScreenRect()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void PlaceInList(std::vector<HWND>& list, HWND hwnd, HWND after)
{
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(list.begin(), hwnd);
    } else if (after == HWND_BOTTOM) {
        list.push_back(hwnd);
    } else {
        auto it = std::find(list.begin(), list.end(), after);
        list.insert(it == list.end() ? list.end() : std::next(it), hwnd);
    }
}

void SetTopMost(WindowRecord& r, bool topMost)
{
    if (topMost == ((r.exStyle & WS_EX_TOPMOST) != 0))
        return;
    r.exStyle = topMost ? (r.exStyle | WS_EX_TOPMOST) : (r.exStyle & ~WS_EX_TOPMOST);
    if (r.widget) {
        r.widget->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);  // hides the window
        ApplyVisible(r, (r.style & WS_VISIBLE) != 0);
    }
}

// Windows' top of the z-order is the sibling shown above the others.
void ApplyZOrder(WindowRecord& r, HWND after)
{
    HostWidget* widget = r.widget.data();
    if (r.IsChild()) {
        if (WindowRecord* parent = Record(r.parent))
            PlaceInList(parent->children, r.handle, after);
    } else {
        if (after == HWND_TOPMOST || after == HWND_NOTOPMOST)
            SetTopMost(r, after == HWND_TOPMOST);
        if (after != HWND_BOTTOM && !Record(after))
            MoveTopLevel(r.handle, true);
        else if (after == HWND_BOTTOM)
            MoveTopLevel(r.handle, false);
    }
    if (!widget)
        return;
    if (after == HWND_BOTTOM)
        widget->lower();
    else if (HostWidget* above = HostOf(after); above && r.IsChild())
        widget->stackUnder(above);
    else
        widget->raise();
}

// A moved child shows what lay under it before (its see-through parts, its
// children's), and its parent shows it where it stood: as on Windows without
// copied bits, the child is painted again whole and the parent where the child
// left and where it came to. Top-level windows keep their pixels.
void InvalidateMoved(WindowRecord& r, const QRect& before)
{
    if (!r.IsChild() || !(r.style & WS_VISIBLE))
        return;
    const HWND hwnd = r.handle;
    const HWND parent = r.parent;
    const QRect after(r.knownPos, r.knownSize);
    RedrawTree(hwnd, QRegion(ClientRectOf(r)), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (Record(parent))
        RedrawTree(parent, QRegion(before) | QRegion(after), RDW_INVALIDATE | RDW_ERASE);
}

// Applies a position (after WM_WINDOWPOSCHANGING) and answers what changed in
// the flags WM_WINDOWPOSCHANGED carries.
UINT ApplyWindowPos(WindowRecord& r, const WINDOWPOS& wp)
{
    UINT flags = wp.flags;
    QPoint pos = (flags & SWP_NOMOVE) ? r.knownPos : QPoint(wp.x, wp.y);
    QSize size = (flags & SWP_NOSIZE) ? r.knownSize : QSize(std::max(wp.cx, 0), std::max(wp.cy, 0));
    const bool moved = pos != r.knownPos;
    const bool sized = size != r.knownSize;
    // The procedure answers the client area for the new rectangle before it is applied.
    bool bandChanged = false;
    const RecordPtr keep = FindRecord(r.handle);
    if (sized || (flags & SWP_FRAMECHANGED)) {
        HWND hwnd = r.handle;
        const WINDOWPOS asked{hwnd, wp.hwndInsertAfter, pos.x(), pos.y(), size.width(), size.height(), flags};
        bandChanged = RecalcFrame(hwnd, asked);
        if (!Record(hwnd))
            return flags | SWP_NOMOVE | SWP_NOSIZE;
    }
    const QRect before(r.knownPos, r.knownSize);
    r.knownPos = pos;
    r.knownSize = size;
    if ((moved || sized) && r.widget) {
        // Qt reports the steps of its own resizing (a lowered minimum, then the
        // geometry) at once; the rectangle set here is the one that stands.
        HWND outer = g_applying;
        g_applying = r.handle;
        if (sized)
            ApplyMinTrackSize(r, false, size);  // a size the program sets stands
        if (r.widget)
            r.widget->setGeometry(QRect(WidgetPos(r), size));
        g_applying = outer;
        SizeChanged(r);
    }
    if (sized)
        InvalidateFrame(r);
    if (bandChanged)
        InvalidateRegion(r, QRegion(ClientRectOf(r)), true);
    if (moved && !(flags & SWP_NOREDRAW))
        InvalidateMoved(r, before);
    if (!(flags & SWP_NOZORDER))
        ApplyZOrder(r, wp.hwndInsertAfter);
    if ((flags & SWP_SHOWWINDOW) && !(r.style & WS_VISIBLE)) {
        r.style |= WS_VISIBLE;
        if (r.IsChild() || !r.widget) {
            ApplyVisible(r, true);
        } else if (flags & SWP_NOACTIVATE) {
            // A drop-down shown under an edit leaves the keyboard with the edit's window.
            NoteTopLevelShow(r, false);
            r.widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
            ApplyVisible(r, true);
            r.widget->setAttribute(Qt::WA_ShowWithoutActivating, false);
            NoteDropDown(r, true);
        } else {
            NoteTopLevelShow(r, true);
            ApplyVisible(r, true);
            NoteDropDown(r, false);
        }
    } else if ((flags & SWP_HIDEWINDOW) && (r.style & WS_VISIBLE)) {
        // A modal dialog's end (SWP_NOACTIVATE) leaves the activation to its loop.
        if (!r.IsChild() && !(flags & SWP_NOACTIVATE))
            HandBackToOwner(r.handle);
        r.style &= ~WS_VISIBLE;
        ApplyVisible(r, false);
    }
    if (!moved)
        flags |= SWP_NOMOVE;
    // A client area that changed with the band is announced as a new size (WM_SIZE).
    if (bandChanged)
        flags &= ~SWP_NOSIZE;
    else if (!sized)
        flags |= SWP_NOSIZE;
    return flags;
}

} // namespace

void SizeChanged(WindowRecord& r)
{
    SyncBacking(r);
    if (r.control)
        r.control->HostResized();
}

QRect ClientRectOf(const WindowRecord& r)
{
    const int width = r.knownSize.width() - r.band.left() - r.band.right();
    const int height = r.knownSize.height() - r.band.top() - r.band.bottom();
    return QRect(0, 0, std::max(width, 0), std::max(height, 0));
}

QPoint WindowScreenPos(const WindowRecord& r)
{
    const WindowRecord* parent = r.IsChild() ? Record(r.parent) : nullptr;
    return parent ? r.knownPos + ScreenOrigin(*parent) : r.knownPos;
}

QPoint ScreenOrigin(const WindowRecord& r) { return WindowScreenPos(r) + ClientOffset(r); }

void ApplyPositions(std::vector<WINDOWPOS>& positions)
{
    for (WINDOWPOS& wp : positions) {
        WindowRecord* r = Record(wp.hwnd);
        if (!r)
            continue;
        if (wp.flags & SWP_NOMOVE) {
            wp.x = r->knownPos.x();
            wp.y = r->knownPos.y();
        }
        if (wp.flags & SWP_NOSIZE) {
            wp.cx = r->knownSize.width();
            wp.cy = r->knownSize.height();
        }
        if (!(wp.flags & SWP_NOSENDCHANGING))
            SendMessageW(wp.hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    }
    for (WINDOWPOS& wp : positions) {
        WindowRecord* r = Record(wp.hwnd);
        if (!r)
            continue;
        wp.flags = ApplyWindowPos(*r, wp);
        wp.x = r->knownPos.x();
        wp.y = r->knownPos.y();
        wp.cx = r->knownSize.width();
        wp.cy = r->knownSize.height();
    }
    for (WINDOWPOS& wp : positions)
        if (Record(wp.hwnd))
            SendMessageW(wp.hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
}

bool DoSetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!Record(hwnd))
        return false;
    std::vector<WINDOWPOS> one{WINDOWPOS{hwnd, insertAfter, x, y, cx, cy, flags}};
    ApplyPositions(one);
    return true;
}

void HostGeometryChanged(HWND hwnd)
{
    // Qt moved or sized the widget itself (the desktop, a layout, a maximise).
    WindowRecord* r = Record(hwnd);
    if (!r || !r->widget || r->destroying || hwnd == g_applying)
        return;
    const QRect g = r->widget->geometry().translated(r->knownPos - WidgetPos(*r));
    if (g.topLeft() == r->knownPos && g.size() == r->knownSize)
        return;
    WINDOWPOS wp{hwnd, nullptr, g.x(), g.y(), g.width(), g.height(), SWP_NOZORDER | SWP_NOACTIVATE};
    if (g.topLeft() == r->knownPos)
        wp.flags |= SWP_NOMOVE;
    if (g.size() == r->knownSize)
        wp.flags |= SWP_NOSIZE;
    const bool bandChanged = !(wp.flags & SWP_NOSIZE) && RecalcFrame(hwnd, wp);
    r = Record(hwnd);
    if (!r)
        return;
    const QRect before(r->knownPos, r->knownSize);
    r->knownPos = g.topLeft();
    r->knownSize = g.size();
    SizeChanged(*r);
    if (!(wp.flags & SWP_NOSIZE))
        InvalidateFrame(*r);
    if (bandChanged)
        InvalidateRegion(*r, QRegion(ClientRectOf(*r)), true);
    if (!(wp.flags & SWP_NOMOVE))
        InvalidateMoved(*r, before);
    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
}

namespace {

// A rectangle of a window, or of the desktop (the screen) for a null handle.
template <typename OfScreen, typename OfWindow>
BOOL AnswerRect(HWND hwnd, RECT* rect, OfScreen ofScreen, OfWindow ofWindow)
{
    if (!rect)
        return FALSE;
    return OnGuiThread([&]() -> BOOL {
        if (!hwnd) {
            *rect = ToRECT(ofScreen(ScreenRect()));
            return TRUE;
        }
        const WindowRecord* r = Record(hwnd);
        if (!r) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        *rect = ToRECT(ofWindow(*r));
        return TRUE;
    });
}

// A point moves by the window's client origin on the screen (sign -1: towards
// the client, +1: towards the screen); a null window has its origin at 0, 0.
BOOL ShiftByOrigin(HWND hwnd, POINT* point, int sign)
{
    return OnGuiThread([&]() -> BOOL {
        const WindowRecord* r = Record(hwnd);
        if (!point || (!r && hwnd))
            return FALSE;
        const QPoint origin = r ? ScreenOrigin(*r) : QPoint();
        point->x += sign * origin.x();
        point->y += sign * origin.y();
        return TRUE;
    });
}

} // namespace

} // namespace platform::ui

using namespace platform::ui;

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    return AnswerRect(
        hwnd, rect, [](const QRect& screen) { return QRect(QPoint(0, 0), screen.size()); }, ClientRectOf);
}

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    return AnswerRect(
        hwnd, rect, [](const QRect& screen) { return screen; },
        [](const WindowRecord& r) { return QRect(WindowScreenPos(r), r.knownSize); });
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return OnGuiThread([&]() -> BOOL {
        if (!Record(hwnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        return DoSetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags) ? TRUE : FALSE;
    });
}

BOOL ScreenToClient(HWND hwnd, POINT* point) { return ShiftByOrigin(hwnd, point, -1); }

BOOL ClientToScreen(HWND hwnd, POINT* point) { return ShiftByOrigin(hwnd, point, +1); }

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    return OnGuiThread([&]() -> int {
        const WindowRecord* a = Record(from);
        const WindowRecord* b = Record(to);
        if ((from && !a) || (to && !b)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        const QPoint delta = (a ? ScreenOrigin(*a) : QPoint()) - (b ? ScreenOrigin(*b) : QPoint());
        for (UINT i = 0; points && i < count; ++i) {
            points[i].x += delta.x();
            points[i].y += delta.y();
        }
        SetLastError(ERROR_SUCCESS);
        return MAKELONG(static_cast<WORD>(delta.x()), static_cast<WORD>(delta.y()));
    });
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    const QPoint p = OnGuiThread([] { return QCursor::pos(); });
    point->x = p.x();
    point->y = p.y();
    return TRUE;
}

HWND WindowFromPoint(POINT point)
{
    return OnGuiThread([&]() -> HWND {
        const QPoint at(point.x, point.y);
        QWidget* top = MouseTopLevelAt(QApplication::topLevelAt(at), at);
        return top ? WindowAtPoint(top, at, nullptr) : nullptr;
    });
}
