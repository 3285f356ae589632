// CMyEdit: the edit with cue text painted by itself.
#include <Widgetry/MyEdit.h>

namespace {

constexpr COLORREF kCueColor = RGB(172, 168, 153);
constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kFieldColor = RGB(255, 255, 255);

} // namespace

BEGIN_MESSAGE_MAP(CMyEdit, CEdit)
    ON_WM_PAINT()
    ON_WM_CHAR()
END_MESSAGE_MAP()

CMyEdit::CMyEdit() : m_pTextFont(new CFont)
{
    m_pTextFont->CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

CMyEdit::~CMyEdit() { delete m_pTextFont; }

// Black, the value 0, is refused and the current colour stays. A new colour shows at the next
// paint.
int CMyEdit::SetBorderColor(COLORREF crBorder)
{
    if (crBorder == 0)
        return 0;
    m_crBorder = crBorder;
    return 1;
}

void CMyEdit::OnPaint()
{
    // The paint DC is made in both modes, because it validates the window; without it WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    if (m_nUnderline) {
        CWindowDC window(this);
        DrawEditBoxUndline(&window);
        return;
    }
    DrawEditBox(&dc);
}

void CMyEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { CEdit::OnChar(nChar, nRepCnt, nFlags); }

void CMyEdit::DrawEditBox(CDC* pDC)
{
    CRect window;
    GetWindowRect(&window);
    // In client coordinates the window's left and top turn negative when it has a border.
    ScreenToClient(&window);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
    // With a window height of 22 and a line of 12 the margin is 6. If the client is as high, the
    // text place below loses 5 at top and bottom and keeps exactly 12.
    const int margin = (window.Height() - lineHeight) / 2 + 1;
    CRect format(window.left + 2, window.top + margin, window.right - 2, window.bottom - margin);
    // This message sets the rectangle without a redraw, so it does not start another paint from
    // within this one.
    SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&format));

    // The field first, then the frame on it, so that the frame shows.
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kFieldColor);
    CBrush border;
    border.CreateSolidBrush(m_crBorder);
    pDC->FrameRect(&window, &border);

    CString text;
    GetWindowText(text);
    if (GetStyle() & ES_PASSWORD)
        text = CString(GetPasswordChar(), text.GetLength());
    COLORREF color = kTextColor;
    // The mask has already been applied, so an empty password field shows its cue text readable.
    if (text.IsEmpty()) {
        text = m_strTips;
        color = kCueColor;
    }
    CFont* oldFont = pDC->SelectObject(m_pTextFont);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(color);
    CRect place = client;
    place.DeflateRect(1, margin - 1);
    // The style's alignment bits are DrawText's (ES_CENTER is DT_CENTER, ES_RIGHT DT_RIGHT).
    pDC->DrawText(text, &place, static_cast<UINT>(GetStyle()) | DT_VCENTER);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
    SetSel(text.GetLength(), text.GetLength());
    SendMessage(EM_SCROLLCARET, 0, 0);
}

void CMyEdit::DrawEditBoxUndline(CDC* pDC)
{
    const bool bordered = (GetStyle() & WS_BORDER) || (GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    if (!bordered)
        return;
    CRect window;
    GetWindowRect(&window);
    // A window DC starts at the window's own corner, so the rectangle is moved to 0, 0.
    window.OffsetRect(-window.left, -window.top);
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(2, 2);
    // The inside is cut out of the clipping area, so the fill reaches only the rim and leaves the
    // text alone.
    pDC->ExcludeClipRect(&client);
    pDC->FillSolidRect(&window, kFieldColor);
}
