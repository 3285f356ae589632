// CView, as far as drop targets know it: a window whose drags a COleDropTarget
// hands to the view's own handlers.
#pragma once

#include <platform/mfc/OleDragDrop.h>
#include <platform/mfc/Wnd.h>

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;

    // The defaults refuse the drag, as a view that takes no drops.
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDropEx(COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
};
