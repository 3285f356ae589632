// Drag and drop between the program's own windows: drop targets registered for
// windows, the data source's drag loop and the data object a target is handed.
#pragma once

#include <platform/mfc/CmdTarget.h>
#include <platform/mfc/Wnd.h>

using DROPEFFECT = DWORD;
inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
inline constexpr DROPEFFECT DROPEFFECT_LINK = 4;
inline constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;

class COleDataSource;

// What a target is handed during one drag: the source being dragged.
class COleDataObject {
public:
    COleDataObject() = default;
    explicit COleDataObject(COleDataSource* source) : m_source(source) {}
    // The data source of the drag (null outside one); it outlives every handler call.
    COleDataSource* GetDataSource() const { return m_source; }

private:
    COleDataSource* m_source = nullptr;
};

// A drop target for one window. The handlers get the registered window; the base
// ones hand a CView's drags to the view and refuse every other window's.
class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;  // revokes
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // FALSE when the window is gone, this target holds a window already or the
    // window has another target.
    BOOL Register(CWnd* pWnd);
    void Revoke();

    // Points are in the registered window's client coordinates; key states are MK_*.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1: not handled here, OnDrop follows with dropDefault.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);

    HWND m_hWnd = nullptr;
};

// Data offered by dragging. DoDragDrop runs the drag until the mouse button
// that holds it is let go (the drop) or Escape is pressed (cancelled), and
// answers the effect the target carried out (DROPEFFECT_NONE when none).
class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource() = default;
    // startRect (screen coordinates): the drag only begins once the mouse leaves
    // it; a release inside answers DROPEFFECT_NONE with no target told.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr);
};
