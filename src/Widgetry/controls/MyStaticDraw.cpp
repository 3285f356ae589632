// CMyStatic: the paint and its three drawing steps (normal, group box, progress).
#include <Widgetry/MyStatic.h>

namespace {

constexpr COLORREF kKeyColour = RGB(255, 0, 255);
constexpr COLORREF kBlockColour = RGB(0, 255, 10);
constexpr COLORREF kBarFill = RGB(255, 255, 255);
constexpr int kBarCorner = 10;
constexpr int kGroupCorner = 20;
constexpr int kMarkWidth = 5;
constexpr int kMarkHeight = 6;
constexpr int kCaptionLeft = 15;

// The DC's font, text colour and background mode, put back when it goes.
class TextState {
public:
    explicit TextState(CDC* dc)
        : m_dc(dc), m_font(dc->GetCurrentFont()), m_color(dc->GetTextColor()), m_mode(dc->GetBkMode())
    {
    }
    ~TextState()
    {
        if (m_font)
            m_dc->SelectObject(m_font);
        m_dc->SetTextColor(m_color);
        m_dc->SetBkMode(m_mode);
    }
    TextState(const TextState&) = delete;
    TextState& operator=(const TextState&) = delete;

private:
    CDC* m_dc;
    CFont* m_font;
    COLORREF m_color;
    int m_mode;
};

// Draws text in the font (when it exists) and colour, with a transparent background.
void DrawLabelText(CDC* dc, const CString& text, CRect rect, CFont& font, COLORREF color, UINT format)
{
    TextState keep(dc);
    if (font.m_hObject)
        dc->SelectObject(&font);
    dc->SetTextColor(color);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, &rect, format);
}

void DrawBitmapOnce(CVantorWTS& wts, CDC* dc, HBITMAP bitmap, const CRect& rect)
{
    if (!bitmap)
        return;
    wts.DrawBitmap(dc, bitmap, rect, kKeyColour, 255);
    ::DeleteObject(bitmap);
}

} // namespace

void CMyStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&canvas);
    if (m_dwStyle == 1) {
        CClientDC direct(this);
        DrawGroupBoxStatic(&direct);
        memory.SelectObject(old);
        return;
    }
    if (m_dwStyle == 2)
        DrawProgressStatic(&memory);
    else if (m_dwStyle == 0)
        DrawNormalStatic(&memory);
    if (m_bTextNoNULL && m_hNotNullBitmap) {
        const int top = (client.Height() - kMarkHeight) / 2 - 1;
        m_wts.DrawBitmap(&memory, m_hNotNullBitmap, CRect(0, top, kMarkWidth, top + kMarkHeight), kKeyColour, 255);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

void CMyStatic::DrawParentBackground(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    DrawBitmapOnce(m_wts, pDC, m_wts.GetBackBitmap(m_hWnd), client);
}

void CMyStatic::DrawNormalStatic(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    DrawParentBackground(pDC);
    if (m_hBkBitmap)
        m_wts.DrawBitmap(pDC, m_hBkBitmap, client, m_crBkTransparent, 255);

    const bool linkHover = m_bHyLink && m_bHover;
    CFont& font = linkHover ? m_fontHover : m_font;
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    if (m_bAlignRight)
        format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    else if (m_bMulLine)
        format = DT_WORDBREAK | DT_EDITCONTROL;
    CString text;
    GetWindowText(text);
    DrawLabelText(pDC, text, client, font, linkHover ? m_crHyText : m_crText, format);
}

CString CMyStatic::FormatProgressText()
{
    if (m_nPos == 100 && !m_strProgressCaption.IsEmpty())
        m_strProgressCaption = u"完成";
    CString text;
    text.Format(u"%s %d%%", static_cast<LPCTSTR>(m_strProgressCaption), m_nPos);
    return text;
}

void CMyStatic::DrawProgressStatic(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    DrawParentBackground(pDC);

    {
        // The button-face colour less 0x202020 as one number: each channel 32 darker.
        CPen edge(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE) - 0x202020);
        CBrush fill(kBarFill);
        CPen* oldPen = pDC->SelectObject(&edge);
        CBrush* oldBrush = pDC->SelectObject(&fill);
        pDC->RoundRect(0, 0, w, h, kBarCorner, kBarCorner);
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
    }
    if (m_nPos == 0)
        return;

    const CRect inner(3, 2, w - 3, h - 2);
    const int pitch = m_nBlockWidth + m_nBlockGap;
    const int count = pitch > 0 ? (w - 6) / pitch : 0;
    const int last = static_cast<int>(static_cast<float>(m_nPos) * (static_cast<float>(count) / 100.0f));
    {
        CPen block(PS_SOLID, 1, kBlockColour);
        CPen* oldPen = pDC->SelectObject(&block);
        for (int i = 0; i <= last; ++i) {
            const int left = inner.left + pitch * i;
            int right = left + m_nBlockWidth;
            if (right >= w - 6)
                right = inner.right;
            if (right <= left)
                continue;
            for (int y = inner.top; y < inner.bottom; ++y) {
                pDC->MoveTo(left, y);
                pDC->LineTo(right, y);
            }
        }
        pDC->SelectObject(oldPen);
    }
    if (m_bShowProgressText)
        DrawLabelText(pDC, FormatProgressText(), inner, m_font, m_crText, DT_CENTER | DT_VCENTER);
}

void CMyStatic::DrawGroupBoxStatic(CDC* pDC)
{
    CRect frame;
    GetClientRect(&frame);
    if (m_crFrame == 0) {
        pDC->FrameRect(&frame, CBrush::FromHandle(::GetSysColorBrush(COLOR_BTNSHADOW)));
        CRect outside = frame;
        outside.InflateRect(1, 1);
        pDC->FrameRect(&outside, CBrush::FromHandle(::GetSysColorBrush(COLOR_BTNFACE)));
    } else if (m_bRoundFrame) {
        CPen edge(PS_SOLID, 1, m_crFrame);
        CPen* oldPen = pDC->SelectObject(&edge);
        CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->RoundRect(frame.left, frame.top, frame.right, frame.bottom, kGroupCorner, kGroupCorner);
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
    } else {
        CBrush edge(m_crFrame);
        pDC->FrameRect(&frame, &edge);
    }

    CString caption;
    GetWindowText(caption);
    if (caption.IsEmpty())
        return;
    // Measured in the DC's own font, before the label font is selected.
    const int cx = pDC->GetTextExtent(caption).cx;
    CRect gap(kCaptionLeft, 0, kCaptionLeft + cx + 5, 2);
    pDC->FillSolidRect(&gap, m_crBackground);
    DrawBitmapOnce(m_wts, pDC, m_wts.GetBackBitmap(m_hWnd, gap), gap);
    gap.InflateRect(8, 8);
    DrawLabelText(pDC, caption, gap, m_font, m_crText, DT_CENTER | DT_VCENTER);
}
