// COleDropTarget: registration per window and the base handlers, which hand a
// view's drags to the view.
#include "OleDropRegistry.h"

#include <platform/mfc/View.h>

#include <map>

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace platform::mfc {
namespace {

// Built on first use and shared by all targets. The map holds plain pointers and owns nothing;
// entries leave through Revoke or when DropTargetOf finds the window gone.
std::map<HWND, COleDropTarget*>& Targets()
{
    static std::map<HWND, COleDropTarget*> targets;
    return targets;
}

CView* ViewOf(CWnd* wnd)
{
    return wnd && wnd->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(wnd) : nullptr;
}

} // namespace

COleDropTarget* DropTargetOf(HWND hwnd)
{
    auto& targets = Targets();
    auto it = targets.find(hwnd);
    if (it == targets.end())
        return nullptr;
    if (!::IsWindow(hwnd)) {
        // The window went without revoking; its handle is never given out again.
        it->second->m_hWnd = nullptr;
        // With its handle cleared as well, the target can be registered for another window.
        targets.erase(it);
        return nullptr;
    }
    return it->second;
}

HWND DropWindowAt(HWND hwnd)
{
    for (HWND h = hwnd; h && ::IsWindow(h);) {
        if (DropTargetOf(h))
            return h;
        // The search stops at the first window that is not a child, because GetParent on a popup
        // would give its owner, and a drop there is not meant for the owner.
        if (!(::GetWindowLongW(h, GWL_STYLE) & WS_CHILD))
            break;
        h = ::GetParent(h);
    }
    return nullptr;
}

} // namespace platform::mfc

using platform::mfc::Targets;

// Takes the target out of the map before its memory goes, so that no lookup returns a dead
// pointer.
COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // Refused for a missing window, for a target still registered with a live window, and for a
    // window that already has a target. Asking DropTargetOf first also clears entries of windows
    // that are gone.
    HWND hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd || !::IsWindow(hwnd) || (m_hWnd && platform::mfc::DropTargetOf(m_hWnd) == this) ||
        platform::mfc::DropTargetOf(hwnd))
        return FALSE;
    Targets()[hwnd] = this;
    m_hWnd = hwnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    auto& targets = Targets();
    auto it = targets.find(m_hWnd);
    // The entry is erased only if it is this target's own. A repeated call finds nothing, as a
    // null handle is never registered.
    if (it != targets.end() && it->second == this)
        targets.erase(it);
    m_hWnd = nullptr;
}

// Without a view the answer is no effect, so a target for another kind of window has to override
// the handlers to accept drops.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CView* view = platform::mfc::ViewOf(pWnd);
    return view ? view->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CView* view = platform::mfc::ViewOf(pWnd);
    return view ? view->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    CView* view = platform::mfc::ViewOf(pWnd);
    return view ? view->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

// The -1 means "not handled here" and makes the drag loop call OnDrop instead; any other value is
// taken as the final effect.
DROPEFFECT COleDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                    DROPEFFECT dropList, CPoint point)
{
    CView* view = platform::mfc::ViewOf(pWnd);
    return view ? view->OnDropEx(pDataObject, dropDefault, dropList, point) : static_cast<DROPEFFECT>(-1);
}

void COleDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (CView* view = platform::mfc::ViewOf(pWnd))
        view->OnDragLeave();
}
