// CSkinMemDC: an off-screen surface for one menu item, copied to its target
// in one step when destroyed, so an item reaches the screen without flicker.
#pragma once

#include <platform/afxwin.h>

class CSkinMemDC : public CDC {
  public:
    CSkinMemDC(LPCRECT pRect, HDC hTarget);
    ~CSkinMemDC() override;
    CSkinMemDC(const CSkinMemDC&) = delete;
    CSkinMemDC& operator=(const CSkinMemDC&) = delete;

    // Nothing is copied back: the caller drew into the target itself.
    void Cancel() { m_bCancel = TRUE; }

  private:
    CRect m_rect;
    CBitmap* m_pOldBitmap = nullptr;
    CBitmap m_bitmap;
    BOOL m_bCancel = FALSE;
    HDC m_hTarget = nullptr;
};
