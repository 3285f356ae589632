// Relations between windows: parents, owners, siblings in z-order, control ids,
// the active window and searches.
#include "GuiCall.h"
#include "HostWidget.h"
#include "RemoteWindows.h"
#include "WindowInternals.h"

#include <platform/LastError.h>
#include <platform/ui/Desktop.h>

#include <QApplication>

#include <algorithm>

namespace platform::ui {
namespace {

// The list is a copy, so callers may keep it while the records change. A child whose parent has no
// record gets an empty list, which Neighbour() turns into null.
std::vector<HWND> SiblingsOf(const WindowRecord& r)
{
    if (r.IsChild()) {
        const WindowRecord* parent = Record(r.parent);
        return parent ? parent->children : std::vector<HWND>{};
    }
    return TopLevelWindows();
}

// The list runs from first to last in z-order, so GW_HWNDNEXT moves towards the back and
// GW_HWNDPREV, the only relation left at the end, towards the front. With siblings {A, B, C}, B
// has C as next and A as previous, while C has no next and A no previous.
HWND Neighbour(HWND hwnd, const WindowRecord& r, UINT relation)
{
    const std::vector<HWND> list = SiblingsOf(r);
    if (list.empty())
        return nullptr;
    if (relation == GW_HWNDFIRST)
        return list.front();
    if (relation == GW_HWNDLAST)
        return list.back();
    // The first and last siblings were answered above without this search, so only the two
    // relative relations need hwnd itself to be in the list.
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.end())
        return nullptr;
    if (relation == GW_HWNDNEXT)
        return std::next(it) == list.end() ? nullptr : *std::next(it);
    return it == list.begin() ? nullptr : *std::prev(it);
}

// Walks depth first, each child before its own children. A false from proc returns through every
// level and ends the whole walk. A parent without a record counts as true, so a child that its own
// callback destroyed does not stop the enumeration of its siblings.
bool EnumTree(HWND parent, WNDENUMPROC proc, LPARAM param)
{
    const WindowRecord* r = Record(parent);
    if (!r)
        return true;
    // A copy, because proc may create, move or destroy windows, which would change the record's
    // list in the middle of the loop.
    const std::vector<HWND> children = r->children;
    for (HWND child : children) {
        // An earlier callback may have destroyed this one, which the copied list still names.
        if (!Record(child))
            continue;
        if (!proc(child, param))
            return false;
        if (!EnumTree(child, proc, param))
            return false;
    }
    return true;
}

} // namespace

// Climbs through parents while the window is a child and its parent still has a record. A child
// whose parent is gone therefore counts as its own root, and a handle without a record gives null.
HWND RootOf(HWND hwnd)
{
    HWND h = hwnd;
    for (WindowRecord* r = Record(h); r && r->IsChild() && Record(r->parent); r = Record(h))
        h = r->parent;
    return Record(h) ? h : nullptr;
}

// A null class or title matches anything, so two nulls find the first window that is not being
// destroyed. A window without a class record cannot match a given class name.
HWND FindTopLevel(const char16_t* className, const char16_t* windowName)
{
    for (HWND hwnd : TopLevelWindows()) {
        const WindowRecord* r = Record(hwnd);
        if (!r || r->destroying)
            continue;
        if (className && !(r->cls && SameText(r->cls->name, className)))
            continue;
        if (windowName && !SameText(r->text, windowName))
            continue;
        return hwnd;
    }
    return nullptr;
}

} // namespace platform::ui

using namespace platform::ui;

HWND GetParent(HWND hwnd)
{
    return OnGuiThread([&]() -> HWND {
        WindowRecord* r = Record(hwnd);
        if (!r)
            return nullptr;
        // A child reports its parent, but an owner is reported only for a WS_POPUP window. Any
        // other owned window gives null here, though GetWindow() with GW_OWNER still names its
        // owner.
        if (r->IsChild())
            return r->parent;
        return (r->style & WS_POPUP) ? r->owner : nullptr;
    });
}

// Returns the previous parent, or null with ERROR_INVALID_PARAMETER when the move is refused. The
// records are relinked before the widget moves, so both parents' lists already agree with
// r->parent when Qt reacts.
HWND SetParent(HWND child, HWND newParent)
{
    return OnGuiThread([&]() -> HWND {
        WindowRecord* r = Record(child);
        WindowRecord* p = Record(newParent);
        // Only a child window moves between parents here; a parent may not move into its own tree.
        if (!r || !p || !r->IsChild() || child == newParent || IsChild(child, newParent)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        HWND old = r->parent;
        if (WindowRecord* oldParent = Record(old)) {
            auto& list = oldParent->children;
            list.erase(std::remove(list.begin(), list.end(), child), list.end());
        }
        // The child joins at the end and so becomes the last sibling that GW_HWNDLAST reports.
        p->children.push_back(child);
        r->parent = newParent;
        if (r->widget) {
            // QWidget::setParent() moves the widget to the new parent's origin and hides it. The
            // geometry is therefore saved and put back, and visibility is applied again from the
            // style bit.
            const QRect geometry = r->widget->geometry();
            r->widget->setParent(HostOf(newParent));
            r->widget->setGeometry(geometry);
            ApplyVisible(*r, (r->style & WS_VISIBLE) != 0);
        }
        return old;
    });
}

// Looks at direct children only, not deeper ones. When two share an id, the first in the list
// wins.
HWND GetDlgItem(HWND dialog, int id)
{
    return OnGuiThread([&]() -> HWND {
        const WindowRecord* r = Record(dialog);
        if (!r)
            return nullptr;
        for (HWND child : r->children) {
            const WindowRecord* c = Record(child);
            if (c && c->id == id)
                return child;
        }
        return nullptr;
    });
}

// An unknown window gives 0, which cannot be told apart from a control whose id is 0.
int GetDlgCtrlID(HWND hwnd)
{
    return OnGuiThread([&]() -> int {
        const WindowRecord* r = Record(hwnd);
        return r ? static_cast<int>(r->id) : 0;
    });
}

HWND GetDesktopWindow() { return nullptr; }

// The focus is always inside the active window, as on Windows, where a click or SetFocus into
// another window activates it first: the window system hears of it later, or never for a
// drop-down that takes no focus from it.
HWND GetActiveWindow()
{
    return OnGuiThread([]() -> HWND {
        // A focus inside a hidden top-level window does not count; the answer then comes from Qt's
        // active window.
        const HWND focus = GetFocus();
        const HWND root = focus ? RootOf(focus) : nullptr;
        if (root && IsWindowVisible(root))
            return root;
        return RootOf(WindowOfWidget(QApplication::activeWindow()));
    });
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL SetForegroundWindow(HWND hwnd)
{
    // Remote handles are passed on before the GUI-thread call, since the local records are not
    // consulted for them.
    if (IsRemoteWindow(hwnd))
        return RemoteSetForegroundWindow(hwnd);
    return OnGuiThread([&]() -> BOOL {
        // A child handle brings up its whole top-level window; without a host widget there is
        // nothing to raise and the call fails.
        HostWidget* host = HostOf(RootOf(hwnd));
        if (!host)
            return FALSE;
        host->raise();
        NoteActivationRequest(RootOf(hwnd));
        if (WindowRecord* root = Record(RootOf(hwnd)))
            NoteDropDown(*root, false);
        host->activateWindow();
        // TRUE means that the request was made: activateWindow() only asks the window system,
        // which may act later or decline.
        return TRUE;
    });
}

// Climbs from hwnd and stops at the first window that is not a child, so an owned popup is not a
// child of its owner, and a window is not its own child. SetParent() uses this to keep the tree
// free of loops.
BOOL IsChild(HWND parent, HWND hwnd)
{
    return OnGuiThread([&]() -> BOOL {
        if (!Record(parent))
            return FALSE;
        for (WindowRecord* r = Record(hwnd); r && r->IsChild(); r = Record(r->parent))
            if (r->parent == parent)
                return TRUE;
        return FALSE;
    });
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    return OnGuiThread([&]() -> HWND {
        const WindowRecord* r = Record(hwnd);
        if (!r)
            return nullptr;
        switch (relation) {
        case GW_CHILD:
            return r->children.empty() ? nullptr : r->children.front();
        case GW_OWNER:
            return r->IsChild() ? nullptr : r->owner;
        case GW_HWNDFIRST:
        case GW_HWNDLAST:
        case GW_HWNDNEXT:
        case GW_HWNDPREV:
            return Neighbour(hwnd, *r, relation);
        default:
            return nullptr;
        }
    });
}

HWND GetAncestor(HWND hwnd, UINT kind)
{
    return OnGuiThread([&]() -> HWND {
        WindowRecord* r = Record(hwnd);
        if (!r)
            return nullptr;
        switch (kind) {
        case GA_PARENT:
            // Unlike GetParent(), this does not fall back to the owner of a popup.
            return r->IsChild() ? r->parent : nullptr;
        case GA_ROOT:
            return RootOf(hwnd);
        case GA_ROOTOWNER: {
            HWND h = RootOf(hwnd);
            // Follows owners from the root and stops before one that has no record. If popup B is
            // owned by A and A by the main window, B leads to the main window.
            for (WindowRecord* o = Record(h); o && Record(o->owner); o = Record(h))
                h = o->owner;
            return h;
        }
        default:
            return nullptr;
        }
    });
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param)
{
    if (!proc)
        return FALSE;
    return OnGuiThread([&]() -> BOOL {
        // The result of the walk is dropped: a callback that stops early, or a parent without a
        // record, still gives TRUE. Only a null proc gives FALSE.
        EnumTree(parent, proc, param);
        return TRUE;
    });
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param)
{
    if (!proc)
        return FALSE;
    return OnGuiThread([&]() -> BOOL {
        for (HWND hwnd : TopLevelWindows()) {
            // Each handle is looked up just before its callback, since an earlier callback may
            // have destroyed that window.
            const WindowRecord* r = Record(hwnd);
            if (r && !r->destroying && !proc(hwnd, param))
                break;
        }
        return TRUE;
    });
}

// A search by title alone also reaches the user's other programs on the layer
// (how a second copy finds the first); a search that names a class stays here.
HWND FindWindowW(const char16_t* className, const char16_t* windowName)
{
    HWND local = OnGuiThread([&]() -> HWND { return FindTopLevel(className, windowName); });
    if (local || className || !windowName)
        return local;
    return FindRemoteWindow(windowName);
}

// The remembered popup is returned only if it still has a record, is not being destroyed, is
// visible and enabled, and has hwnd somewhere in its owner chain. In any other case a known hwnd
// is its own answer.
HWND GetLastActivePopup(HWND hwnd)
{
    return OnGuiThread([&]() -> HWND {
        const WindowRecord* r = Record(hwnd);
        if (!r)
            return nullptr;
        HWND popup = r->lastActivePopup;
        const WindowRecord* p = Record(popup);
        if (!p || popup == hwnd || p->destroying || !(p->style & WS_VISIBLE) || (p->style & WS_DISABLED))
            return hwnd;
        // The whole chain is searched, not just the direct owner: with hwnd owning A and A owning
        // B, B is accepted for hwnd.
        for (const WindowRecord* o = Record(p->owner); o; o = Record(o->owner))
            if (o->handle == hwnd)
                return popup;
        return hwnd;
    });
}
