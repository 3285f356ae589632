// RegisterClass, CreateWindowEx, DestroyWindow and IsWindow.
#include "GuiCall.h"
#include "AppActivation.h"
#include "HostWidget.h"
#include "RemoteWindows.h"
#include "SessionEnd.h"
#include "SizeLimits.h"
#include "WindowInternals.h"

#include <platform/LastError.h>
#include <platform/ui/GdiObjects.h>

#include <QWindow>

#include <algorithm>

namespace platform::ui {
namespace {

// Registers window classes, creates windows as a record plus a Qt widget, and tears them down
// again. CreateWindowExW puts the record in the table, makes the widget, and then runs the hook
// and the creation messages; DestroyTree sends the closing messages while the record can still be
// found and removes it afterwards. Window procedures can destroy the window during a message, so
// creation looks the handle up again between steps. Apart from IsWindow, the API functions here do
// their work through OnGuiThread.
CreateWindowHook g_createHook = nullptr;

// A top-level window's owner is the top-level window of the window it names.
HWND OwnerFor(HWND named)
{
    HWND h = named;
    // Climbs from a child through its parents to the first window that is not a child. A null or
    // dead handle anywhere on the way ends the climb, and the new window then has no owner.
    for (WindowRecord* r = Record(h); r && r->IsChild(); r = Record(h))
        h = r->parent;
    return Record(h) ? h : nullptr;
}

Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle)
{
    Qt::WindowFlags flags = (exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
    // WS_CAPTION consists of two bits, so both must be present; a border alone does not count. A
    // window that is not a popup gets a caption even without them.
    const bool captioned = (style & WS_CAPTION) == WS_CAPTION || !(style & WS_POPUP);
    if (!captioned) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint switches off Qt's default title bar buttons, so only those added
        // below appear.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

QRect InitialGeometry(bool child, int x, int y, int width, int height)
{
    // CW_USEDEFAULT in x decides y as well, and in width decides height. A top-level window then
    // gets 100, 100 and 640 by 480; a child falls through to the zeros below.
    if (!child && x == CW_USEDEFAULT) {
        x = 100;
        y = 100;
    }
    if (!child && width == CW_USEDEFAULT) {
        width = 640;
        height = 480;
    }
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT)
        width = height = 0;
    return QRect(x, y, std::max(width, 0), std::max(height, 0));
}

void CreateWidget(WindowRecord& r, const QRect& geometry)
{
    HostWidget* widget = nullptr;
    if (r.IsChild()) {
        widget = new HostWidget(r.handle, HostOf(r.parent), Qt::Widget);
    } else {
        // An owned window is a Qt child window of its owner, which keeps it above the owner.
        widget = new HostWidget(r.handle, HostOf(r.owner), TopLevelFlags(r.style, r.exStyle));
        widget->setWindowTitle(QString::fromStdU16String(r.text));
    }
    r.widget = widget;
    r.knownPos = geometry.topLeft();
    r.knownSize = geometry.size();
    widget->setGeometry(QRect(WidgetPos(r), geometry.size()));
    widget->setVisible(false);
    SyncBacking(r);
    ApplyEnabled(r);
}

} // namespace

HWND ParentOf(const WindowRecord& r) { return r.IsChild() ? r.parent : nullptr; }

void SetCreateWindowHook(CreateWindowHook hook) { g_createHook = hook; }

void SetWindowObject(HWND hwnd, void* object)
{
    OnGuiThread([&] {
        if (WindowRecord* r = Record(hwnd))
            r->object = object;
    });
}

void* GetWindowObject(HWND hwnd)
{
    return OnGuiThread([&]() -> void* {
        WindowRecord* r = Record(hwnd);
        return r ? r->object : nullptr;
    });
}

void HostWidgetGone(HWND hwnd)
{
    // Qt deleted the widget under a live window: the window goes with it.
    WindowRecord* r = Record(hwnd);
    if (!r || r->destroying)
        return;
    // Cleared first so that DestroyTree does not hide or delete a widget Qt is already destroying.
    r->widget = nullptr;
    DestroyTree(hwnd);
}

bool DestroyTree(HWND hwnd)
{
    // This shared pointer keeps the record alive to the end of the function, past RemoveRecord and
    // whatever the handlers do.
    RecordPtr keep = FindRecord(hwnd);
    if (!keep || keep->destroying)
        return false;
    WindowRecord& r = *keep;
    // Set before any message goes out: a handler that destroys the same window again gets false
    // instead of a second teardown.
    r.destroying = true;

    // Owned windows go before this one hears WM_DESTROY. Each is looked up again, since destroying
    // one may have taken others with it.
    for (HWND owned : TopLevelWindows()) {
        WindowRecord* o = Record(owned);
        if (o && o->owner == hwnd)
            DestroyTree(owned);
    }
    DropFocusInside(hwnd);
    DropCaptureInside(hwnd);
    r.style &= ~WS_VISIBLE;
    if (r.widget)
        r.widget->hide();
    KillWindowTimers(hwnd);
    ForgetTracking(hwnd);

    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    // A copy, because each child erases itself from r.children as it goes.
    const std::vector<HWND> children = r.children;
    for (HWND child : children)
        DestroyTree(child);
    // WM_DESTROY arrives while the children still exist, WM_NCDESTROY after they are gone; the
    // handle is still valid in both.
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);

    EndModalLoopOf(r);
    if (WindowRecord* parent = Record(r.parent)) {
        auto& list = parent->children;
        list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
        if (parent->lastFocus == hwnd)
            parent->lastFocus = nullptr;
    }
    RemoveRecord(hwnd);
    r.destroyed = true;
    if (HostWidget* widget = r.widget.data()) {
        // Deleting the widget now could pull it from under its own event handler.
        widget->Detach();
        widget->hide();
        widget->deleteLater();
    }
    r.widget = nullptr;
    // The record owns its window region, so the region is deleted with it.
    if (r.windowRegion) {
        DeleteObject(r.windowRegion);
        r.windowRegion = nullptr;
    }
    return true;
}

} // namespace platform::ui

using namespace platform::ui;

ATOM RegisterClassW(const WNDCLASS* wc)
{
    return OnGuiThread([&]() -> ATOM {
        if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // The built-in classes go in first, so that AddClass can find a clash with one of their
        // names.
        RegisterBuiltInClasses();
        WindowClass cls;
        cls.name = wc->lpszClassName;
        cls.style = wc->style;
        cls.proc = wc->lpfnWndProc;
        cls.background = wc->hbrBackground;
        cls.cursor = wc->hCursor;
        cls.wndExtra = std::max(wc->cbWndExtra, 0);
        if (!AddClass(std::move(cls))) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
        // Atoms count up from 0xC000, and a failed registration uses none. The counter needs no
        // lock because it is only touched on the GUI thread.
        static ATOM next = 0xC000;
        return next++;
    });
}

BOOL GetClassInfoW(HINSTANCE, const char16_t* className, WNDCLASS* wc)
{
    return OnGuiThread([&]() -> BOOL {
        RegisterBuiltInClasses();
        const WindowClass* cls = className && wc ? FindClass(className) : nullptr;
        if (!cls) {
            SetLastError(className && wc ? ERROR_CLASS_DOES_NOT_EXIST : ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        *wc = WNDCLASS{};
        wc->style = cls->style;
        wc->lpfnWndProc = cls->proc;
        wc->cbWndExtra = cls->wndExtra;
        wc->hCursor = static_cast<HCURSOR>(cls->cursor);
        wc->hbrBackground = static_cast<HBRUSH>(cls->background);
        // This is the caller's own pointer, valid only as long as the string passed in.
        wc->lpszClassName = className;
        return TRUE;
    });
}

BOOL UnregisterClassW(const char16_t* className, HINSTANCE)
{
    return OnGuiThread([&]() -> BOOL {
        // RemoveClass returns an error code with 0 for success, so a successful call also resets
        // the last error.
        const DWORD error = RemoveClass(className);
        SetLastError(error);
        return error == 0 ? TRUE : FALSE;
    });
}

HWND CreateWindowExW(DWORD exStyle, const char16_t* className, const char16_t* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    return OnGuiThread([&]() -> HWND {
        const WindowClass* cls = FindClass(className);
        if (!cls) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        const bool child = (style & WS_CHILD) != 0;
        // Checked before anything is built, so a refusal leaves nothing to undo.
        if (child && !Record(parent)) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        auto record = std::make_shared<WindowRecord>();
        WindowRecord& r = *record;
        r.cls = cls;
        r.style = style;
        r.exStyle = exStyle;
        r.text = windowName ? windowName : u"";
        r.proc = cls->proc;
        r.extra.assign(static_cast<std::size_t>(cls->wndExtra), 0);
        // The same argument is the control id for a child; for a top-level window it is only
        // passed on in the CREATESTRUCT.
        if (child) {
            r.parent = parent;
            r.id = reinterpret_cast<LONG_PTR>(menuOrId);
        } else {
            r.owner = OwnerFor(parent);
        }
        // The handle must exist before CreateWidget, which gives it to the HostWidget, and before
        // the first message, which is sent by handle.
        HWND hwnd = AddRecord(record);
        if (child)
            Record(parent)->children.push_back(hwnd);
        else
            StartWindowServer();  // the user's other programs may look for our windows from now on
        if (!child) {
            WatchSessionEnd();
            WatchAppActivation();
        }
        const QRect geometry = InitialGeometry(child, x, y, width, height);
        CreateWidget(r, geometry);

        // Filled by position: height comes before width and y before x. The values are the
        // resolved geometry, so handlers do not see CW_USEDEFAULT in them.
        CREATESTRUCT cs{param,
                        instance,
                        menuOrId,
                        parent,
                        geometry.height(),
                        geometry.width(),
                        geometry.y(),
                        geometry.x(),
                        static_cast<LONG>(style),
                        windowName,
                        className,
                        exStyle};
        // Runs before the first message, so whatever the hook attaches to the window is in place
        // for WM_NCCREATE.
        if (g_createHook)
            g_createHook(hwnd, &cs);
        // A zero answer cancels the creation; the window still receives WM_DESTROY and
        // WM_NCDESTROY through DestroyTree.
        if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
            DestroyTree(hwnd);
            return nullptr;
        }
        CalcFrameAtCreation(hwnd);
        // A handler may have destroyed the window by now. The local `record` keeps `r` readable,
        // but only the table tells whether the window lives.
        if (!Record(hwnd))
            return nullptr;
        // Unlike WM_NCCREATE, only -1 refuses here; zero lets creation go on.
        if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
            DestroyTree(hwnd);
            return nullptr;
        }
        if (!Record(hwnd))
            return nullptr;
        if (!child) {
            QueryMinTrackSize(hwnd);
            if (!Record(hwnd))
                return nullptr;
            ApplyMinTrackSize(r, false, r.knownSize);
        }
        // Both in terms of the client area, inside the band.
        const QRect now(r.knownPos + ClientOffset(r), ClientRectOf(r).size());
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(now.width(), now.height()));
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(now.x(), now.y()));
        // The bit is cleared first so that ShowWindow sees a hidden window and performs a real
        // change to visible.
        if (Record(hwnd) && (r.style & WS_VISIBLE)) {
            r.style &= ~WS_VISIBLE;
            ShowWindow(hwnd, SW_SHOW);
        }
        return Record(hwnd) ? hwnd : nullptr;
    });
}

BOOL DestroyWindow(HWND hwnd)
{
    return OnGuiThread([&]() -> BOOL {
        if (!Record(hwnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // A call made while the window is already being destroyed finds the record but returns
        // FALSE.
        return DestroyTree(hwnd) ? TRUE : FALSE;
    });
}

BOOL IsWindow(HWND hwnd)
{
    // Handles of other programs' windows are recognised first, as the local table has no entry to
    // judge them by.
    if (IsRemoteWindow(hwnd))
        return RemoteIsWindow(hwnd);
    return IsLiveHandle(hwnd) ? TRUE : FALSE;
}
