// The keyboard focus (SetFocus / GetFocus) and activation (WM_ACTIVATE).
//
// The focus window is ours to keep: SetFocus changes it at once, with
// WM_KILLFOCUS to the old window and WM_SETFOCUS to the new one, and moves Qt's
// focus along so that keys arrive there. Qt changing its focus on its own only
// counts when the application loses the focus (another program or window was
// activated); getting it back comes as WM_ACTIVATE, as on Windows.
#include "GuiCall.h"
#include "HostWidget.h"
#include "WindowInternals.h"

#include <platform/LastError.h>

#include <QApplication>
#include <QDateTime>
#include <QWindow>

namespace platform::ui {
namespace {

HWND g_focus = nullptr;
bool g_movingQtFocus = false;
// Every focus the program sets is stamped; the root it went into is remembered.
unsigned long g_focusStamp = 0;
// How long after a show its activation still counts as the show's own.
constexpr qint64 kActivationDelayMs = 1000;
HWND g_focusRoot = nullptr;
// The window activated again after a stale activation, until Qt says it is.
HWND g_reactivating = nullptr;
bool g_inActivation = false;  // handling an activation Qt delivered
// A window went away before Qt delivered its show's activation, which may still come,
// or come as no active window at all once the window is deleted.
bool g_lateActivation = false;
// That window's owner: its own activation, delivered late too, comes before the gone
// window's and leaves the late one still to come.
HWND g_lateActivationOwner = nullptr;

bool Inside(HWND outer, HWND hwnd) { return hwnd && (hwnd == outer || IsChild(outer, hwnd)); }

void MoveQtFocus(HWND hwnd)
{
    HostWidget* host = HostOf(hwnd);
    if (!host)
        return;
    g_movingQtFocus = true;
    host->setFocus(Qt::OtherFocusReason);
    g_movingQtFocus = false;
    // The focus an activation hands on is that show's, not a request of its own.
    if (!g_inActivation)
        NoteActivationRequest(RootOf(hwnd));
}

// Gives the activation back to a window the program has put the focus into.
bool Reactivate(HWND hwnd)
{
    WindowRecord* root = Record(hwnd);
    if (!root || !(root->style & WS_VISIBLE) || !AcceptsInput(hwnd) || !root->widget)
        return false;
    g_reactivating = hwnd;
    NoteDropDown(*root, false);
    root->widget->activateWindow();
    return true;
}

// The control a window had the focus in last, when it can take the focus again.
HWND LastFocusOf(const WindowRecord& root)
{
    const HWND last = root.lastFocus;
    if (!Record(last) || !Inside(root.handle, last) || !IsWindowVisible(last) || !AcceptsInput(last))
        return nullptr;
    return last;
}

// A shown window whose show's activation Qt has not delivered yet.
bool ShowActivationPending()
{
    for (HWND hwnd : TopLevelWindows()) {
        const WindowRecord* r = Record(hwnd);
        if (r && r->showStamp && (r->style & WS_VISIBLE))
            return true;
    }
    return false;
}

// A window Qt activates that is gone or hidden: a closed box's activation, delivered late.
bool ClosedWindow(const QWidget* window)
{
    const WindowRecord* r = Record(WindowOfWidget(window));
    return !r || !(r->style & WS_VISIBLE);
}

// The activation of a window shown before the program set the focus into another one.
bool StaleActivation(WindowRecord& r)
{
    if (!r.showStamp)
        return false;
    const bool soon = QDateTime::currentMSecsSinceEpoch() - r.shownAtMs < kActivationDelayMs;
    const bool stale = soon && g_focusStamp >= r.showStamp && g_focusRoot != r.handle && !FocusInside(r.handle);
    r.showStamp = 0;
    return stale && Reactivate(g_focusRoot);
}

void OnQtFocusChanged(QWidget* old, QWidget* now)
{
    if (g_movingQtFocus || now)
        return;
    // A popup (a context menu) takes Qt's focus, not the window's, as menus do on Windows.
    const QWidget* active = QApplication::activeWindow();
    if (QApplication::activePopupWidget() || (active && active->windowType() == Qt::Popup))
        return;
    // Qt's focus leaves for a stale activation that is being undone.
    if (g_reactivating && Record(g_reactivating))
        return;
    // Focus cleared inside a window that stays active (a widget was hidden) is not a loss.
    if (old && old->window()->isActiveWindow())
        return;
    // Qt's focus leaving a window the program has already moved the focus out of (a
    // message box or a drop-down that closed) arrives late: the focus set since stays.
    if (old && Record(g_focus) && RootOf(WindowOfWidget(old)) != RootOf(g_focus))
        return;
    // Qt's focus leaving for a window that has closed since: the window with the focus
    // gets the activation back and keeps its focus.
    // A window shown since takes the activation when Qt gets to it.
    const bool late = active ? ClosedWindow(active) : g_lateActivation;
    g_lateActivation = false;
    if (late && (ShowActivationPending() || Reactivate(RootOf(g_focus))))
        return;
    ChangeFocus(nullptr, false);
}

void WatchQtFocus()
{
    static bool connected = false;
    if (connected || !qApp)
        return;
    connected = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, &OnQtFocusChanged);
}

// GetLastActivePopup's memory: every owner up the chain learns that this one was active last.
void NoteActivePopup(HWND hwnd)
{
    WindowRecord* r = Record(hwnd);
    // A window that takes no activation (a tip) is never the one last active,
    // whatever activation the toolkit delivered to it.
    if (!r || r->IsChild() || (r->exStyle & WS_EX_NOACTIVATE))
        return;
    r->lastActivePopup = hwnd;
    for (WindowRecord* o = Record(r->owner); o && o != r; o = Record(o->owner))
        o->lastActivePopup = hwnd;
}

} // namespace

HWND ChangeFocus(HWND to, bool moveQt)
{
    WatchQtFocus();
    HWND old = Record(g_focus) ? g_focus : nullptr;
    if (to == old) {
        if (moveQt && to)
            MoveQtFocus(to);
        return old;
    }
    g_focus = to;
    if (old)
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    if (g_focus != to || !Record(to))
        return old;
    if (moveQt)
        MoveQtFocus(to);
    if (WindowRecord* root = Record(RootOf(to)); root && root->handle != to)
        root->lastFocus = to;
    SendMessageW(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

void NoteActivationRequest(HWND root)
{
    ++g_focusStamp;
    g_focusRoot = root;
    if (WindowRecord* r = Record(root))
        r->showStamp = 0;
}

void NoteTopLevelShow(WindowRecord& r, bool activate)
{
    r.showStamp = activate ? g_focusStamp + 1 : 1;
    r.showActivates = activate;
    r.shownAtMs = QDateTime::currentMSecsSinceEpoch();
}

void NoteDropDown(WindowRecord& r, bool dropDown)
{
    if (dropDown && (r.IsChild() || !r.owner))
        return;
    if (!dropDown && !r.dropDown)
        return;
    r.dropDown = dropDown;
    // The window system activates a window on a click unless it takes no focus.
    if (QWindow* window = r.widget ? r.widget->windowHandle() : nullptr)
        window->setFlag(Qt::WindowDoesNotAcceptFocus, dropDown);
}

void HandBackToOwner(HWND hidden)
{
    const WindowRecord* r = Record(hidden);
    if (!r || r->IsChild() || !r->owner || !r->widget)
        return;
    const HWND owner = RootOf(r->owner);
    WindowRecord* o = Record(owner);
    if (!o || o == r || !(o->style & WS_VISIBLE) || !AcceptsInput(owner) || !o->widget)
        return;
    const bool active = r->widget->isActiveWindow();
    if (!FocusInside(hidden) && !active)
        return;
    if (FocusInside(hidden)) {
        const HWND last = LastFocusOf(*o);
        ChangeFocus(last ? last : owner, true);
    }
    if (active || !QApplication::activeWindow())
        Reactivate(owner);
}

void HostHidden(HWND hwnd)
{
    if (const WindowRecord* r = Record(hwnd); r && !r->IsChild() && r->showStamp && r->showActivates) {
        g_lateActivation = true;
        g_lateActivationOwner = r->owner ? RootOf(r->owner) : nullptr;
    }
}

bool FocusInside(HWND hwnd) { return Inside(hwnd, Record(g_focus) ? g_focus : nullptr); }

void DropFocusInside(HWND hwnd)
{
    if (FocusInside(hwnd))
        ChangeFocus(nullptr, false);
}

void HostActivated(HWND hwnd, bool active)
{
    WatchQtFocus();
    if (active && !AcceptsInput(hwnd)) {
        // A window disabled by a modal loop hands the activation to the enabled window it owns.
        for (HWND owned : TopLevelWindows()) {
            const WindowRecord* o = Record(owned);
            if (o && o->owner == hwnd && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED) && o->widget) {
                o->widget->activateWindow();
                return;
            }
        }
        return;
    }
    if (active) {
        if (hwnd != g_lateActivationOwner)
            g_lateActivation = false;
        if (hwnd == g_reactivating)
            g_reactivating = nullptr;
        if (WindowRecord* r = Record(hwnd); r && StaleActivation(*r))
            return;
        // Qt may deliver a show's activation after the window was hidden again; a hidden
        // window takes neither the activation nor the focus.
        if (const WindowRecord* r = Record(hwnd); r && !(r->style & WS_VISIBLE))
            return;
        NoteActivePopup(hwnd);
    }
    const WindowRecord* r = Record(hwnd);
    const bool minimized = r && r->widget && r->widget->isMinimized();
    const bool outer = g_inActivation;
    g_inActivation = true;
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(active ? WA_ACTIVE : WA_INACTIVE, minimized ? 1 : 0), 0);
    g_inActivation = outer;
}

} // namespace platform::ui

using namespace platform::ui;

HWND SetFocus(HWND hwnd)
{
    return OnGuiThread([&]() -> HWND {
        if (hwnd && !Record(hwnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        return ChangeFocus(hwnd, true);
    });
}

HWND GetFocus()
{
    return OnGuiThread([]() -> HWND { return Record(g_focus) ? g_focus : nullptr; });
}
