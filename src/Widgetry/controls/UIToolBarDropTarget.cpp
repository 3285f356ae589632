// MV_UIToolBarDropTarget: a view's drags go to the base target (and so to the
// view); any other window gets them as messages 3000 to 3004.
#include <Widgetry/UIToolBarDropTarget.h>

namespace {

bool IsView(CWnd* pWnd)
{
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView));
}

// SendMessageW returns after the receiver has finished, so the info may live on the caller's
// stack. The receiver must not keep the pointer beyond the message.
LRESULT Tell(CWnd* pWnd, UINT message, COleDropInfo& info)
{
    return ::SendMessageW(pWnd->GetSafeHwnd(), message, reinterpret_cast<WPARAM>(&info), 0);
}

} // namespace

IMPLEMENT_DYNAMIC(COleDropInfo, CObject)

COleDropInfo::COleDropInfo(COleDataObject* pDataObject, DWORD dwKeyState, DROPEFFECT dropEffect,
                           DROPEFFECT dropEffectList, CPoint point)
    : m_pDataObject(pDataObject), m_dwKeyState(dwKeyState), m_dropEffect(dropEffect), m_dropEffectList(dropEffectList),
      m_point(point)
{
}

COleDropInfo::~COleDropInfo()
{
    // The data object is not owned: the pointer is dropped, and nothing is released.
    m_pDataObject = nullptr;
}

DROPEFFECT MV_UIToolBarDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (IsView(pWnd))
        return COleDropTarget::OnDragEnter(pWnd, pDataObject, dwKeyState, point);
    COleDropInfo info(pDataObject, dwKeyState, 0, 0, point);
    // The window's reply is the drop effect. One that leaves the message to the default processing
    // answers 0, which is DROPEFFECT_NONE, so the drag is refused there.
    return static_cast<DROPEFFECT>(Tell(pWnd, WM_DROPTARGET_DRAGENTER, info));
}

DROPEFFECT MV_UIToolBarDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (IsView(pWnd))
        return COleDropTarget::OnDragOver(pWnd, pDataObject, dwKeyState, point);
    COleDropInfo info(pDataObject, dwKeyState, 0, 0, point);
    return static_cast<DROPEFFECT>(Tell(pWnd, WM_DROPTARGET_DRAGOVER, info));
}

BOOL MV_UIToolBarDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    if (IsView(pWnd))
        return COleDropTarget::OnDrop(pWnd, pDataObject, dropEffect, point);
    // A drop brings no key state, so that field is 0; the effect is the one already settled during
    // the drag.
    COleDropInfo info(pDataObject, 0, dropEffect, 0, point);
    return static_cast<BOOL>(Tell(pWnd, WM_DROPTARGET_DROP, info));
}

// MFC calls this before OnDrop, and goes on to OnDrop only if the result is -1. A window that
// wants the plain drop message must therefore answer this one with -1; 0 ends the drop without
// effect.
DROPEFFECT MV_UIToolBarDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                            DROPEFFECT dropList, CPoint point)
{
    if (IsView(pWnd))
        return COleDropTarget::OnDropEx(pWnd, pDataObject, dropDefault, dropList, point);
    COleDropInfo info(pDataObject, 0, dropDefault, dropList, point);
    return static_cast<DROPEFFECT>(Tell(pWnd, WM_DROPTARGET_DROPEX, info));
}

void MV_UIToolBarDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (IsView(pWnd)) {
        COleDropTarget::OnDragLeave(pWnd);
        return;
    }
    ::SendMessageW(pWnd->GetSafeHwnd(), WM_DROPTARGET_DRAGLEAVE, 0, 0);
}
