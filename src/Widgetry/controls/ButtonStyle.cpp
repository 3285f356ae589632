// CButtonStyle: the owner-drawn style button.
#include <Widgetry/ButtonStyle.h>

#include <platform/ui/IconResources.h>

// Draws an owner-drawn button whose look follows the mouse. The mouse handlers set m_nMouseState
// (1 normal, 2 hot, 3 pressed) and invalidate, and DrawItem then picks icon, text colour and edge
// from that state. A background bitmap can be supplied through SetTransparent; it is held in a
// memory DC from which PaintBG copies the part behind the button.
BEGIN_MESSAGE_MAP(CButtonStyle, CButton)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_MOUSELEAVE, &CButtonStyle::OnMouseLeave)
END_MESSAGE_MAP()

CButtonStyle::CButtonStyle() = default;

CButtonStyle::~CButtonStyle()
{
    FreeBackground();
}

void CButtonStyle::FontStyle(CString strFace)
{
    // A CFont that still holds a handle cannot take a new one, so the old font goes first.
    m_font.DeleteObject();
    m_font.CreateFont(10, 6, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, strFace);
}

void CButtonStyle::SetIcons(UINT nNormal, UINT nHot)
{
    // LoadIcon returns shared icons, so they need no destroying. If a load fails the handle is
    // null and DrawItem leaves the icon out.
    m_hIcon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(nNormal));
    m_hHotIcon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(nHot));
}

void CButtonStyle::FreeBackground()
{
    // The background DC is the button's own: freed when replaced and with the button.
    if (m_hBackground == nullptr)
        return;
    ::SelectObject(m_hBackground, m_hOldBitmap);
    ::DeleteDC(m_hBackground);
    // Clearing the handle makes a further call return at once, as when the destructor follows an
    // earlier release.
    m_hBackground = nullptr;
    m_hOldBitmap = nullptr;
}

void CButtonStyle::SetTransparent(HBITMAP hBitmap)
{
    // A null bitmap leaves the present background in place.
    if (hBitmap == nullptr)
        return;
    // A bitmap can be selected into only one DC at a time, so the old DC must let go before the
    // same bitmap can be set again. The bitmap is never deleted here and stays the caller's.
    FreeBackground();
    HDC screen = ::GetDC(nullptr);
    m_hBackground = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    if (m_hBackground != nullptr)
        m_hOldBitmap = ::SelectObject(m_hBackground, hBitmap);
}

COLORREF CButtonStyle::SetTextColor(COLORREF crNormal, COLORREF crHot)
{
    m_crText = crNormal;
    m_crHotText = crHot;
    // Returns the colour just set, unlike CDC::SetTextColor, which returns the previous one.
    return m_crText;
}

// The bitmap must be laid out like the parent's client area. A button of 80 by 20 at (40, 30)
// there copies the source area from (40, 30) to (120, 50) to its own origin.
void CButtonStyle::PaintBG(CDC* pDC)
{
    if (pDC == nullptr || m_hBackground == nullptr)
        return;
    CRect place;
    GetWindowRect(&place);
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&place);
    CRect client;
    GetClientRect(&client);
    ::BitBlt(pDC->GetSafeHdc(), 0, 0, client.Width(), client.Height(), m_hBackground, place.left, place.top,
             SRCCOPY);
}

void CButtonStyle::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = m_font.GetSafeHandle() != nullptr ? pDC->SelectObject(&m_font) : nullptr;
    m_bPressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    if (m_hBackground != nullptr)
        PaintBG(pDC);

    CString strText;
    GetWindowText(strText);
    CRect item(lpDrawItemStruct->rcItem);
    constexpr UINT kFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
    if (m_nMouseState == 1) {
        if (m_hIcon != nullptr)
            pDC->DrawIcon(0, 3, m_hIcon);
        pDC->SetTextColor(m_crText);
        pDC->DrawText(strText, &item, kFormat);
    } else if (m_nMouseState == 3 && m_bPressed) {
        if (m_hHotIcon != nullptr)
            pDC->DrawIcon(1, 4, m_hHotIcon);
        pDC->SetTextColor(m_crHotText);
        CRect moved = item;
        // Text and icon both move one pixel right and down, and the dark edge lies top left, so
        // the button looks sunken.
        moved.OffsetRect(1, 1);
        pDC->DrawText(strText, &moved, kFormat);
        pDC->Draw3dRect(&item, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    } else {
        if (m_hHotIcon != nullptr)
            pDC->DrawIcon(0, 3, m_hHotIcon);
        pDC->SetTextColor(m_crHotText);
        pDC->DrawText(strText, &item, kFormat);
        if (m_nMouseState == 2)
            pDC->Draw3dRect(&item, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

void CButtonStyle::OnMouseMove(UINT nFlags, CPoint point)
{
    // Only the first move after a leave changes the state, so later moves do not undo a press.
    if (m_bWaitHover) {
        m_nMouseState = 2;
        Invalidate(TRUE);
        m_bWaitHover = 0;
    }
    // Leave tracking ends once WM_MOUSELEAVE is posted, so it has to be requested again.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CButtonStyle::OnMouseLeave(WPARAM, LPARAM)
{
    m_nMouseState = 1;
    m_bWaitHover = 1;
    Invalidate(TRUE);
    return 0;
}

void CButtonStyle::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_nMouseState = 3;
    Invalidate(TRUE);
    CButton::OnLButtonDown(nFlags, point);
}

void CButtonStyle::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Set before the base call, because the base class sends the click notification from there.
    m_nMouseState = 2;
    Invalidate(TRUE);
    CButton::OnLButtonUp(nFlags, point);
}

void CButtonStyle::OnLButtonDblClk(UINT, CPoint)
{
    // A double click counts as a second press.
    SendMessage(WM_LBUTTONDOWN, 0, 0);
}
