// The drag feedback: a small translucent popup that follows the cursor while
// a home item is dragged and shows its icon and name on a skinned frame. The
// mouse passes through it to the window below.
#pragma once

#include <Widgetry/HomeListItem.h>
#include <Widgetry/SkinImage.h>

#include <platform/afxwin.h>

class MV_UIToolBarDropWnd : public CWnd {
  public:
    MV_UIToolBarDropWnd();
    ~MV_UIToolBarDropWnd() override;

    // Nonzero when the window was made (hidden until SetCursorPos).
    int Create(RECT rect, CWnd* pParent);
    // Shows the item beside the cursor and follows it from then on; a null item
    // is ignored. The point is not used: the place always comes from the cursor.
    void SetCursorPos(CPoint point, tagHOMELISTITEM_a* pItem);

  protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

  private:
    void DoPaint(CDC& dc, CRect rect);
    // The key-colour corner cut of the utility object, for this window. Unused.
    void ChangeWindowRgn(CDC* pDC, COLORREF key, int cornerSize);
    void FollowCursor();

    CSkinImage* m_pFrameImage = nullptr;  // the cache's
    tagHOMELISTITEM_a* m_pItem = nullptr; // the host's
    CFont m_font;
};
