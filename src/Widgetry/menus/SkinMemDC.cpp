// CSkinMemDC: the off-screen surface of one menu item.
#include "SkinMemDC.h"

// Redirects the drawing of one rectangle into a bitmap and blits it to the target on destruction.
// With a rectangle whose left is 20, drawing at x 25 lands in bitmap column 5.
CSkinMemDC::CSkinMemDC(LPCRECT pRect, HDC hTarget) : m_hTarget(hTarget)
{
    if (pRect != nullptr)
        m_rect = *pRect;
    CDC target;
    target.Attach(hTarget);
    CreateCompatibleDC(&target);
    m_bitmap.CreateCompatibleBitmap(&target, m_rect.Width(), m_rect.Height());
    target.Detach();
    m_pOldBitmap = SelectObject(&m_bitmap);
    // Drawing code keeps the target's coordinates.
    SetWindowOrg(m_rect.left, m_rect.top);
}

CSkinMemDC::~CSkinMemDC()
{
    if (!m_bCancel && m_hDC != nullptr && m_hTarget != nullptr)
        ::BitBlt(m_hTarget, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, m_rect.left, m_rect.top,
                 SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a DC.
    if (m_pOldBitmap != nullptr)
        SelectObject(m_pOldBitmap);
    m_bitmap.DeleteObject();
    DeleteDC();
}
