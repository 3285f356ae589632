// CSkinBtn's painting: the captured background, the state picture, icon,
// front picture, caption and border, composed off-screen and copied once.
#include <Widgetry/SkinBtn.h>
#include <Widgetry/VantorWTS.h>

namespace {

constexpr COLORREF kKeyColor = RGB(255, 0, 255);
constexpr COLORREF kBorderColor = RGB(50, 80, 160);
constexpr int kCheckTextIndent = 18;
// The DrawButton caption gets this on top of m_ptText.x when m_bCheckBox is set, which leaves room
// at the left edge for the front picture.
constexpr int kRegionCorner = 6;

} // namespace

void CSkinBtn::DrawBitmap(CDC* pDC, HBITMAP hBitmap, CRect rect, COLORREF crMask)
{
    CVantorWTS().StretchBitmapH(pDC, hBitmap, rect, crMask, 255, m_nXPixels);
}

// The last argument is unnamed and ignored; this overload always masks with kKeyColor. The inner
// call picks the COLORREF overload because kKeyColor is a COLORREF. A caller that passes a plain
// int as its mask lands here, and its colour has no effect.
void CSkinBtn::DrawBitmap(CDC* pDC, HBITMAP hBitmap, CRect rect, int)
{
    DrawBitmap(pDC, hBitmap, rect, kKeyColor);
}

// Returns 0 for a null handle and also when GetObjectW can't read the handle as a bitmap, so 0
// means "no usable width".
int CSkinBtn::GetBitmapWidth(HBITMAP hBitmap)
{
    BITMAP bm{};
    return hBitmap && ::GetObjectW(hBitmap, sizeof(bm), &bm) ? bm.bmWidth : 0;
}

int CSkinBtn::GetBitmapHeight(HBITMAP hBitmap)
{
    BITMAP bm{};
    return hBitmap && ::GetObjectW(hBitmap, sizeof(bm), &bm) ? bm.bmHeight : 0;
}

// Only the outline is drawn: the hollow brush leaves the inside as it was. nRadius goes to
// RoundRect as the width and height of the corner ellipse, so a value of 4 rounds each corner with
// a radius of about 2 pixels.
void CSkinBtn::DrawRoundRect(CDC* pDC, CRect rect, COLORREF cr, int nRadius)
{
    CPen pen(PS_SOLID, 1, cr);
    CPen* oldPen = pDC->SelectObject(&pen);
    CGdiObject* oldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->RoundRect(&rect, CPoint(nRadius, nRadius));
    // Both old objects go back before pen leaves scope, since a pen can't be deleted while a DC
    // still has it selected.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

void CSkinBtn::DrawFilledRect(CDC* pDC, CRect rect, COLORREF cr)
{
    CBrush brush(cr);
    pDC->FillRect(&rect, &brush);
}

// With an icon the caption is pushed to the right edge. Without one it is centred in a rectangle
// shortened by m_ptText.x, so a value of 10 moves the caption 5 pixels to the left.
void CSkinBtn::DrawButtonText(CDC* pDC, CRect rect, CString strText, COLORREF cr)
{
    CFont* oldFont = pDC->SelectObject(&m_font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(cr);
    if (m_hIcon) {
        pDC->DrawText(strText, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    } else {
        rect.right -= m_ptText.x;
        pDC->DrawText(strText, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    pDC->SelectObject(oldFont);
}

void CSkinBtn::ChangeWindowRgn(CDC* pDC, COLORREF cr)
{
    CVantorWTS().ChangeWindowRgn(m_hWnd, pDC, cr, kRegionCorner);
}

// The result is relative to the top left corner of the parent's whole window, title bar and frame
// included, not to its client area. A button at screen (130, 90) in a parent at (100, 50) gives
// (30, 40). Without a parent the screen rectangle comes back unchanged.
CRect CSkinBtn::GetRectInParent()
{
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent()) {
        CRect parentRect;
        parent->GetWindowRect(&parentRect);
        rect.OffsetRect(-parentRect.left, -parentRect.top);
    }
    return rect;
}

BOOL CSkinBtn::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // The old DC has to go first, because a wrapper that still holds a DC can't take a new one.
    m_dcBk.DeleteDC();
    m_dcBk.CreateCompatibleDC(pDC);
    CBitmap background;
    background.CreateCompatibleBitmap(pDC, client.Width(), client.Height());
    // The DC keeps the bitmap it holds selected after the wrapper let go of the handle.
    m_dcBk.SelectObject(&background);
    m_dcBk.BitBlt(0, 0, client.Width(), client.Height(), pDC, 0, 0, SRCCOPY);
    // DrawButton returns without painting until this flag is set, so the first erase must come
    // before the first visible drawing.
    m_bBkCaptured = true;
    SetWindowRgn(::CreateRectRgn(0, 0, client.Width(), client.Height()), TRUE);
    return TRUE;
}

// Turns the owner-draw flags into m_nState, which DrawButton switches on: 0 normal, 1 hover or
// focus, 2 pressed, 3 disabled. Pressed counts only together with ODS_FOCUS.
void CSkinBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const UINT state = lpDrawItemStruct->itemState;
    m_nState = 0;
    if (state & ODS_FOCUS) {
        if (state & ODS_SELECTED)
            m_nState = 2;
        else if (m_bHover || ::GetFocus() == m_hWnd)
            m_nState = 1;
    }
    // Tested last so that disabled wins over whatever the focus and pressed flags chose.
    if (state & ODS_DISABLED) {
        m_nState = 3;
        m_bEnabled = false;
    }
    DrawButton();
}

// The bitmap handle takes precedence over the Picture. With neither one set nothing is drawn, and
// the captured background shows through.
void CSkinBtn::DrawStatePicture(CDC* pDC, HBITMAP hBitmap, const platform::ui::Picture& image, const CRect& rect)
{
    if (hBitmap)
        CVantorWTS().StretchBitmapH(pDC, hBitmap, rect, m_crMask, 255, m_nXPixels);
    else if (image.IsValid())
        image.Draw(pDC->GetSafeHdc(), rect);
}

void CSkinBtn::DrawFront(CDC* pDC, HBITMAP hBitmap, const CRect& client)
{
    if (!hBitmap)
        return;
    CSize size;
    CVantorWTS().GetBitmapSize(hBitmap, size);
    // An x offset at or beyond the client width would put the picture out of sight, so it falls
    // back to 2.
    const int left = m_ptFront.x < client.Width() ? m_ptFront.x : 2;
    // In a client 30 high, a picture 16 high starts at 15 - 8 = 7. One 40 high gives 15 - 20 = -5,
    // which is replaced by 2.
    const int centred = client.Height() / 2 - size.cy / 2;
    CRect rect(left, client.top + (centred > 0 ? centred : 2), 0, 0);
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    if (m_bCheckBox && m_nState <= 2)
        rect.OffsetRect(0, -1);
    DrawBitmap(pDC, hBitmap, rect, kKeyColor);
}

void CSkinBtn::DrawButton()
{
    if (!m_bBkCaptured || !::IsWindow(m_hWnd))
        return;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = mem.SelectObject(&canvas);
    // Every repaint starts from the captured background, so nothing of the previous state remains
    // under masked or missing pictures.
    mem.BitBlt(0, 0, client.Width(), client.Height(), &m_dcBk, 0, 0, SRCCOPY);

    // A copy of m_font is adjusted for this paint, so m_font itself keeps its settings. Its height
    // stays in force unless m_nTextHeight is positive.
    LOGFONT lf{};
    m_font.GetLogFont(&lf);
    lf.lfUnderline = m_nUnderline != 0 ? 1 : 0;
    lf.lfWeight = m_nWeight;
    if (m_nTextHeight > 0)
        lf.lfHeight = m_nTextHeight;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = mem.SelectObject(&font);
    mem.SetBkMode(TRANSPARENT);

    CVantorWTS wts;
    COLORREF textColor = m_crText;
    switch (m_nState) {
    case 1:
        if (m_nFocusFrame) {
            if (m_hBitmapFocus)
                DrawBitmap(&mem, m_hBitmapFocus, client, m_crMask);
            // The frame is drawn before the hover picture, which may therefore cover it.
            CRect frame = client;
            frame.DeflateRect(1, 1);
            DrawRoundRect(&mem, frame, RGB(255, 255, 255), 5);
        }
        DrawStatePicture(&mem, m_hBitmapHover, m_imgHover, client);
        // The hover icon sits one pixel up and left of the normal position, so the icon appears to
        // lift under the mouse.
        if (m_hHoverIcon)
            wts.DrawIconW(&mem, m_hHoverIcon, m_rcIcon.left - 1, m_rcIcon.top - 1, m_nIconSize);
        DrawFront(&mem, m_hBitmapFrontHover, client);
        textColor = m_crHoverText;
        break;
    case 2:
    case 3:
        if (m_nState == 2)
            DrawStatePicture(&mem, m_hBitmapDown, m_imgDown, client);
        else
            DrawStatePicture(&mem, m_hBitmapDisable, m_imgDisable, client);
        if (m_hIcon)
            wts.DrawIconW(&mem, m_hIcon, m_rcIcon.left, m_rcIcon.top, m_nIconSize);
        DrawFront(&mem, m_hBitmapFront, client);
        textColor = m_nState == 2 ? m_crHoverText : m_crDisableText;
        break;
    default:
        DrawStatePicture(&mem, m_hBitmapNormal, m_imgNormal, client);
        if (m_hIcon)
            wts.DrawIconW(&mem, m_hIcon, m_rcIcon.left, m_rcIcon.top, m_nIconSize);
        DrawFront(&mem, m_hBitmapFront, client);
        break;
    }

    CString text;
    GetWindowText(text);
    CRect textRect = client;
    textRect.left += m_ptText.x;
    // The caption is centred vertically in what is left, so it moves by half the offset: in a
    // client 30 high with m_ptText.y = 4, the centre goes from 15 to 17.
    textRect.top += m_ptText.y;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    // The first match decides: check box, then left, then right, and centred if none is set.
    if (m_bCheckBox) {
        textRect.left += kCheckTextIndent;
        format |= DT_LEFT;
    } else if (m_bAlignLeft) {
        format |= DT_LEFT;
    } else if (m_bAlignRight) {
        textRect.right -= 5;
        format |= DT_RIGHT;
    } else {
        format |= DT_CENTER;
    }
    mem.SetTextColor(textColor);
    mem.DrawText(text, &textRect, format);

    // Drawn last so that no picture or caption can cover the border.
    if (m_bBorder)
        DrawRoundRect(&mem, client, kBorderColor, 4);

    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    // The font and canvas are locals, so they must be out of the DC before their destructors run.
    mem.SelectObject(oldFont);
    mem.SelectObject(oldBitmap);
}
