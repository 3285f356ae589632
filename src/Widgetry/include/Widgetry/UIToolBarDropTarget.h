// A drop target for any window: a view keeps its own drop handling, every other
// window is told of the drag by plain messages carrying a COleDropInfo, so that
// it can answer drops in its message map.
#pragma once

#include <platform/afxole.h>

// wParam the COleDropInfo* (alive only during the SendMessage), lParam 0.
// The answers: DROPEFFECT for enter, over and drop-ex, BOOL for drop.
inline constexpr UINT WM_DROPTARGET_DRAGENTER = 3000;
inline constexpr UINT WM_DROPTARGET_DRAGOVER = 3001;
inline constexpr UINT WM_DROPTARGET_DROP = 3002;
inline constexpr UINT WM_DROPTARGET_DROPEX = 3003;
// wParam and lParam 0; the answer is not used.
inline constexpr UINT WM_DROPTARGET_DRAGLEAVE = 3004;

// The arguments of one drag event. It never owns the data object.
class COleDropInfo : public CObject {
    DECLARE_DYNAMIC(COleDropInfo)
  public:
    COleDropInfo() = default;
    COleDropInfo(COleDataObject* pDataObject, DWORD dwKeyState, DROPEFFECT dropEffect, DROPEFFECT dropEffectList,
                 CPoint point);
    ~COleDropInfo() override;

    COleDataObject* m_pDataObject = nullptr;
    DWORD m_dwKeyState = 0;                                // enter and over: MK_*
    DROPEFFECT m_dropEffect = static_cast<DROPEFFECT>(-1); // drop: the chosen, drop-ex: the default
    DROPEFFECT m_dropEffectList = 0;                       // drop-ex: what the source allows
    CPoint m_point{0, 0};                                  // client coordinates of the target window
};

class MV_UIToolBarDropTarget : public COleDropTarget {
  public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
};
