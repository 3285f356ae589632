// CSkinStatic: the off-screen painting and the text change.
#include "framework/SkinStatic.h"

#include "host/MainHost.h"

IMPLEMENT_DYNAMIC(CSkinStatic, CStatic)

BEGIN_MESSAGE_MAP(CSkinStatic, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_SETTEXT, &CSkinStatic::OnSetText)
END_MESSAGE_MAP()

CSkinStatic::CSkinStatic() : m_pFont(g_pMainDlg ? &g_pMainDlg->m_font : nullptr), m_crBack(::GetSysColor(COLOR_WINDOW))
{
}

CSkinStatic::~CSkinStatic() = default;

void CSkinStatic::SetTextFont(CFont* pFont, BOOL bRedraw)
{
    // Only the pointer is kept, so the font object must outlive its use here. Null makes OnPaint
    // fall back to the control's own font.
    m_pFont = pFont;
    if (bRedraw && ::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CSkinStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    memory.FillSolidRect(&client, m_crBack);

    CString text;
    GetWindowText(text);
    if (!text.IsEmpty()) {
        memory.SetBkMode(TRANSPARENT);
        memory.SetTextColor(m_crText);
        // A font object without a GDI handle counts as no font. If the control has none either,
        // the text is drawn in the memory DC's default font.
        CFont* font = m_pFont && m_pFont->GetSafeHandle() ? m_pFont : GetFont();
        CFont* oldFont = font ? memory.SelectObject(font) : nullptr;
        // The static types are numbers, not separate flags, so the style is masked and compared
        // whole; types other than right and centre draw to the left.
        const DWORD kind = GetStyle() & SS_TYPEMASK;
        UINT format = DT_VCENTER | DT_SINGLELINE;
        format |= kind == SS_RIGHT ? DT_RIGHT : kind == SS_CENTER ? DT_CENTER : DT_LEFT;
        memory.DrawText(text, &client, format);
        if (oldFont)
            memory.SelectObject(oldFont);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is declared after the DC and so destroyed first; it must be deselected before
    // that.
    memory.SelectObject(oldBitmap);
}

BOOL CSkinStatic::OnEraseBkgnd(CDC* pDC)
{
    return CStatic::OnEraseBkgnd(pDC);
}

LRESULT CSkinStatic::OnSetText(WPARAM, LPARAM)
{
    // Default stores the new text first, so the paint that follows reads it back through
    // GetWindowText.
    Default();
    Invalidate(FALSE);
    return 0;
}
