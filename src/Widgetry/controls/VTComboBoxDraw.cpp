// CVTComboBox: the painted face (the system's field under a skinned arrow and frame).
#include <Widgetry/VTComboBox.h>

namespace {

constexpr COLORREF kDisabledFrame = RGB(178, 178, 178);
constexpr COLORREF kLightFrame = RGB(164, 222, 255);
constexpr COLORREF kFrame = RGB(192, 192, 192);
constexpr COLORREF kInnerHover = RGB(238, 238, 238);
constexpr COLORREF kInner = RGB(240, 240, 240);

} // namespace

void CVTComboBox::OnPaint()
{
    CPaintDC dc(this);
    OnNoFlickerPaint(&dc);
    DrawListBox(0);
    // Comes after the buffered copy, which covers the whole client area and with it any frame
    // drawn before.
    DrawBorder();
}

// Builds the face in a memory bitmap and copies it in one go, so no half-drawn state is seen. If
// the DC or the bitmap cannot be made, it returns without painting the face.
void CVTComboBox::OnNoFlickerPaint(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC))
        return;
    mem.SetMapMode(pDC->GetMapMode());
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, client.Width(), client.Height()))
        return;
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    mem.FillSolidRect(&client, RGB(255, 0, 0));
    // The system's combo box paints into the DC passed in wParam, which sends its field to the
    // bitmap.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), 0);
    if (m_bFlatLook)
        DrawCombo(&mem, PointInRect() ? raised : normal);
    pDC->BitBlt(client.left, client.top, client.Width(), client.Height(), &mem, client.left, client.top, SRCCOPY);
    // A bitmap cannot be deleted while a DC holds it, so the old one goes back before the locals
    // end.
    mem.SelectObject(oldBitmap);
}

void CVTComboBox::DrawCombo(CDC* pDC, STATE state)
{
    if (pDC == nullptr)
        return;
    CFont* oldFont = pDC->GetCurrentFont();
    CBrush* oldBrush = pDC->GetCurrentBrush();
    CRect r;
    GetClientRect(&r);
    r.InflateRect(1, 1);
    CBitmap* arrow = m_pArrowNormal;
    HBITMAP arrowHandle = m_hArrowNormal;
    // An open popup overrides the state asked for, so callers need not check it.
    if (DropDownVisible() || state == pressed) {
        arrow = m_pArrowPressed;
        arrowHandle = m_hArrowPressed;
    } else if (state == raised) {
        arrow = m_pArrowHot;
        arrowHandle = m_hArrowHot;
    }
    // With a client of 100 by 20 and an arrow width of 17, button becomes 83, 0 to 100, 20. The
    // picture is then drawn at 81, 1 with 19 by 18 and so ends at the right edge.
    CRect button(r.right - m_nArrowWidth - 2, r.top, r.right, r.bottom);
    button.DeflateRect(1, 1);
    CRect d = button;
    d.DeflateRect(1, 1);
    // A missing picture leaves the arrow undrawn.
    if (arrowHandle != nullptr)
        m_wts.StretchBitmap(pDC, d.left - 3, d.top, d.Width() + 4, d.Height(), arrow);
    // Clicks and hover are tested against this rectangle, so it has to follow each drawing.
    m_rcButton = button;
    if (oldFont != nullptr)
        pDC->SelectObject(oldFont);
    if (oldBrush != nullptr)
        pDC->SelectObject(oldBrush);
    DrawBorder();
}

// Draws two nested one-pixel frames on the window's own DC, not on the one a caller paints to. For
// the outer frame, disabled wins over hover.
void CVTComboBox::DrawBorder()
{
    if (m_hWnd == nullptr)
        return;
    CDC* dc = GetDC();
    if (dc == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    COLORREF outer = kFrame;
    if (!IsWindowEnabled())
        outer = kDisabledFrame;
    else if (m_bLight || m_bMouseIn)
        outer = kLightFrame;
    dc->Draw3dRect(&rc, outer, outer);
    rc.DeflateRect(1, 1);
    const COLORREF inner = m_bMouseIn ? kInnerHover : kInner;
    dc->Draw3dRect(&rc, inner, inner);
    ReleaseDC(dc);
}

void CVTComboBox::DrawListBoxBorder()
{
    if (!::IsWindow(m_dropDown.m_hWnd))
        return;
    CDC* dc = m_dropDown.GetDC();
    if (dc == nullptr)
        return;
    CRect rc;
    m_dropDown.GetClientRect(&rc);
    dc->Draw3dRect(&rc, kLightFrame, kLightFrame);
    m_dropDown.ReleaseDC(dc);
}

BOOL CVTComboBox::OnEraseBkgnd(CDC*)
{
    DrawBorder();
    // Nothing is erased, because OnPaint copies a full picture over the client area and an erase
    // in between would flicker.
    return FALSE;
}

void CVTComboBox::OnNcPaint()
{
    DrawComboNow(normal);
}

void CVTComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect dropRect;
    if (::IsWindow(m_dropDown.m_hWnd))
        m_dropDown.GetWindowRect(&dropRect);
    // The row number is passed on only while the pointer is over the popup; otherwise it is 0.
    DrawListBox(dropRect.PtInRect(cursor) ? static_cast<int>(lpDrawItemStruct->itemID) : 0);
    DrawListBoxBorder();
    if (lpDrawItemStruct->itemState & ODS_SELECTED)
        DrawComboNow(pressed);
}
