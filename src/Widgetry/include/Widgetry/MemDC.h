// An off-screen DC for one paint: drawn in the target's own coordinates and
// copied to the target once, when it goes out of scope.
#pragma once

#include <platform/Geometry.h>
#include <platform/afxgdi.h>

class CMemDC : public CDC {
public:
    // An empty rect (0, 0, 0, 0) stands for the target's clip box. On a
    // printing target the object draws straight onto it.
    explicit CMemDC(CDC* target, const CRect& rect = CRect(0, 0, 0, 0));
    ~CMemDC() override;
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    CMemDC* operator->() { return this; }
    operator CMemDC*() { return this; }

private:
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CDC* m_pDC = nullptr;
    CRect m_rect;
    BOOL m_bMemDC = FALSE;
};
