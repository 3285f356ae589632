// Mouse capture (SetCapture / ReleaseCapture) and TrackMouseEvent's leave and
// hover notifications.
#include "GuiCall.h"
#include "HostWidget.h"
#include "KeyState.h"
#include "WindowInternals.h"

#include <platform/LastError.h>

#include <QGuiApplication>
#include <QTimer>

namespace platform::ui {
namespace {

// Used when a hover request passes HOVER_DEFAULT or 0 as its time.
constexpr UINT kDefaultHoverMs = 400;
// Compared with the sum of the x and y distances from the anchor: a move of (2, 2) gives 4 and
// stays inside, (3, 2) gives 5 and restarts the wait.
constexpr int kHoverSlop = 4;  // the hover rectangle's half size, in pixels

// May outlive its window, so read it through CaptureWindow(), which answers null once the handle
// has no record.
HWND g_capture = nullptr;

// One leave request and one hover request exist at a time for the whole process, and each ends
// when it is answered or cancelled. TrackMouseEvent fills them; MouseNowOver, HostLeft and the
// timer end them.
struct Tracking {
    HWND leave = nullptr;
    HWND hover = nullptr;
    UINT hoverMs = kDefaultHoverMs;
    QPoint anchor;
    QTimer* timer = nullptr;
};

Tracking& Track()
{
    static Tracking tracking;
    return tracking;
}

bool Inside(HWND outer, HWND hwnd) { return hwnd && (hwnd == outer || IsChild(outer, hwnd)); }

void StopHover()
{
    Tracking& t = Track();
    // hoverMs keeps its value, so a later TME_QUERY still reports the last time used.
    t.hover = nullptr;
    if (t.timer)
        t.timer->stop();
}

void PostLeave()
{
    Tracking& t = Track();
    HWND hwnd = t.leave;
    // Cleared before posting: a request yields one WM_MOUSELEAVE, and the window must ask again
    // for the next.
    t.leave = nullptr;
    if (Record(hwnd))
        PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}

WPARAM MouseKeys()
{
    WPARAM keys = 0;
    if (GetKeyState(VK_LBUTTON) < 0)
        keys |= MK_LBUTTON;
    if (GetKeyState(VK_RBUTTON) < 0)
        keys |= MK_RBUTTON;
    if (GetKeyState(VK_MBUTTON) < 0)
        keys |= MK_MBUTTON;
    if (GetKeyState(VK_SHIFT) < 0)
        keys |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        keys |= MK_CONTROL;
    return keys;
}

void HoverTimeUp()
{
    Tracking& t = Track();
    HWND hwnd = t.hover;
    // The request ends here even if the check below finds the mouse elsewhere; the handle was
    // copied first because this clears it.
    StopHover();
    if (!Record(hwnd) || WindowUnderMouse() != hwnd)
        return;
    POINT pt{LastMousePosition().x(), LastMousePosition().y()};
    ScreenToClient(hwnd, &pt);
    PostMessageW(hwnd, WM_MOUSEHOVER, MouseKeys(), MAKELPARAM(pt.x, pt.y));
}

void StartHover(HWND hwnd, DWORD hoverMs)
{
    Tracking& t = Track();
    // Made by the first hover request; a set hover therefore implies a timer, which MouseNowOver
    // relies on.
    if (!t.timer) {
        t.timer = new QTimer;
        t.timer->setSingleShot(true);
        QObject::connect(t.timer, &QTimer::timeout, &HoverTimeUp);
    }
    t.hover = hwnd;
    t.hoverMs = hoverMs == HOVER_DEFAULT || hoverMs == 0 ? kDefaultHoverMs : hoverMs;
    t.anchor = LastMousePosition();
    t.timer->start(static_cast<int>(t.hoverMs));
}

} // namespace

HWND CaptureWindow() { return Record(g_capture) ? g_capture : nullptr; }

void DropCaptureInside(HWND hwnd)
{
    if (Inside(hwnd, CaptureWindow()))
        ReleaseCapture();
}

// Drops the requests of exactly this window without posting a leave, unlike HostLeft, which also
// covers its children.
void ForgetTracking(HWND hwnd)
{
    Tracking& t = Track();
    if (t.leave == hwnd)
        t.leave = nullptr;
    if (t.hover == hwnd)
        StopHover();
}

void MouseNowOver(HWND hwnd, QPoint screen)
{
    Tracking& t = Track();
    if (t.leave && t.leave != hwnd)
        PostLeave();
    if (!t.hover)
        return;
    if (t.hover != hwnd) {
        StopHover();
    } else if ((screen - t.anchor).manhattanLength() > kHoverSlop) {
        // The spot moves along with the mouse and the full time starts over, so a hover needs the
        // mouse to rest for the whole of hoverMs.
        t.anchor = screen;
        t.timer->start(static_cast<int>(t.hoverMs));
    }
}

void HostLeft(HWND hwnd)
{
    // Qt says the mouse left this widget for somewhere that is not one of its children.
    Tracking& t = Track();
    if (Inside(hwnd, t.leave))
        PostLeave();
    if (Inside(hwnd, t.hover))
        StopHover();
    ForgetMouseWindowInside(hwnd);
}

} // namespace platform::ui

using namespace platform::ui;

HWND SetCapture(HWND hwnd)
{
    return OnGuiThread([&]() -> HWND {
        // A handle without a record leaves the present capture as it is; the null answer is the
        // same as for "nobody had it".
        if (!Record(hwnd))
            return nullptr;
        HWND old = CaptureWindow();
        if (old == hwnd)
            return old;
        if (HostWidget* oldHost = HostOf(old))
            oldHost->releaseMouse();
        // Set before the message goes out, so that a handler asking GetCapture() already sees the
        // new owner.
        g_capture = hwnd;
        if (old)
            SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
        // Qt delivers the mouse outside our windows only to a grabbing widget; the
        // headless platform has no grab.
        HostWidget* host = HostOf(hwnd);
        // The old window's handler may have moved or released the capture meanwhile, hence the
        // second look at g_capture before grabbing.
        if (host && host->isVisible() && g_capture == hwnd && QGuiApplication::platformName() != u"offscreen")
            host->grabMouse();
        return old;
    });
}

BOOL ReleaseCapture()
{
    return OnGuiThread([]() -> BOOL {
        HWND old = CaptureWindow();
        // Cleared before WM_CAPTURECHANGED: a handler that calls ReleaseCapture again finds
        // nothing to release, so the message does not repeat.
        g_capture = nullptr;
        if (!old)
            return TRUE;
        if (HostWidget* host = HostOf(old))
            host->releaseMouse();
        SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
        return TRUE;
    });
}

HWND GetCapture()
{
    return OnGuiThread([]() -> HWND { return CaptureWindow(); });
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    if (!track || track->cbSize < sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return OnGuiThread([&]() -> BOOL {
        Tracking& t = Track();
        if (track->dwFlags & TME_QUERY) {
            track->dwFlags = (t.leave ? TME_LEAVE : 0) | (t.hover ? TME_HOVER : 0);
            track->hwndTrack = t.leave ? t.leave : t.hover;
            track->dwHoverTime = t.hoverMs;
            return TRUE;
        }
        HWND hwnd = track->hwndTrack;
        if (!Record(hwnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // Cancels only what this window itself asked for; another window's request stays, and the
        // answer is still TRUE.
        if (track->dwFlags & TME_CANCEL) {
            if ((track->dwFlags & TME_LEAVE) && t.leave == hwnd)
                t.leave = nullptr;
            if ((track->dwFlags & TME_HOVER) && t.hover == hwnd)
                StopHover();
            return TRUE;
        }
        const bool over = WindowUnderMouse() == hwnd;
        if (track->dwFlags & TME_LEAVE) {
            // There is a single slot, so the window losing its request gets its leave now.
            if (t.leave && t.leave != hwnd)
                PostLeave();
            t.leave = hwnd;
            // The mouse is not over the window: the leave comes at once.
            if (!over)
                PostLeave();
        }
        // A hover asked for while the mouse is elsewhere is dropped silently, with TRUE as the
        // answer.
        if ((track->dwFlags & TME_HOVER) && over)
            StartHover(hwnd, track->dwHoverTime);
        return TRUE;
    });
}
