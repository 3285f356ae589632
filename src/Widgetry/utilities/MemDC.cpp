// CMemDC: the off-screen DC of one paint.
#include <Widgetry/MemDC.h>

CMemDC::CMemDC(CDC* target, const CRect& rect) : m_pDC(target)
{
    if (!target)
        return;
    m_bMemDC = !target->IsPrinting();
    if (!m_bMemDC) {
        // A printer gets the drawing directly: share its handles, own nothing.
        m_hDC = target->m_hDC;
        m_hAttribDC = target->m_hAttribDC;
        m_bPrinting = target->m_bPrinting;
        return;
    }
    if (rect.IsRectNull())
        target->GetClipBox(&m_rect);
    else
        m_rect = rect;
    CreateCompatibleDC(target);
    m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height());
    m_oldBitmap = SelectObject(&m_bitmap);
    // The caller draws in the target's coordinates.
    SetWindowOrg(m_rect.left, m_rect.top);
    FillSolidRect(m_rect, target->GetBkColor());
}

CMemDC::~CMemDC()
{
    if (m_bMemDC) {
        m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
        if (m_oldBitmap)
            SelectObject(m_oldBitmap);
    } else {
        // The printer's handles are not ours to delete.
        m_hDC = m_hAttribDC = nullptr;
    }
}
