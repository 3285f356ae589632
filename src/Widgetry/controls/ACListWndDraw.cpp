// CACListWnd: the rows, the frame and the size grip.
#include <Widgetry/ACListWnd.h>

#include <algorithm>

namespace {

// Paints a list window by hand: rows go through an off-screen bitmap, a thin frame fills the
// non-client border, and diagonal lines mark a size grip in the bottom-right corner. OnNcCalcSize
// reserves the border that OnNcPaint fills, so both must use the same metrics. The hit test
// reports the corner as HTBOTTOMRIGHT, and the cursor and button-down handlers act on that code.
constexpr int kGripLines = 20;

} // namespace

// nIndex must be a valid index into m_DisplayList. A zero prefix shows the entry as stored.
CString CACListWnd::ShownText(int nIndex) const
{
    const CString& entry = m_DisplayList[nIndex];
    return m_chPrefix != 0 ? CString(m_chPrefix) + entry : entry;
}

CRect CACListWnd::GripSquare() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - ::GetSystemMetrics(SM_CXHSCROLL), client.bottom - ::GetSystemMetrics(SM_CYVSCROLL),
                 client.right, client.bottom);
}

// The client area the list gives itself: its window less a one-pixel border.
// (Windows here keep no non-client area, so the frame lies on that edge.)
CRect CACListWnd::InnerRect() const
{
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    window.DeflateRect(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
    return window;
}

void CACListWnd::DrawGrip(CDC* pDC, const CRect& square, int bottom)
{
    const int colours[4] = {COLOR_WINDOW, COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNSHADOW};
    const int size = ::GetSystemMetrics(SM_CXHSCROLL);
    for (int i = 0; i < kGripLines; ++i) {
        CPen pen(PS_SOLID, 1, ::GetSysColor(colours[i % 4]));
        CPen* old = pDC->SelectObject(&pen);
        pDC->MoveTo(square.left + i - 1, bottom);
        pDC->LineTo(square.left + i + size, bottom - size - 1);
        // The pen dies at the end of each pass, so it must leave the DC first.
        pDC->SelectObject(old);
    }
}

void CACListWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int bar = ScrollBarWidth();
    const int width = client.Width() - bar;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, std::max(width, 1), std::max(client.Height(), 1));
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    mem.FillSolidRect(0, 0, width, client.Height(), ::GetSysColor(COLOR_WINDOW));
    CGdiObject* oldFont = mem.SelectStockObject(DEFAULT_GUI_FONT);
    mem.SetBkMode(TRANSPARENT);

    for (int i = m_nTopIndex; i < m_nCount; ++i) {
        const int top = (i - m_nTopIndex) * m_nItemHeight;
        // Stops at the first row wholly below the client area; a partly visible last row is still
        // drawn.
        if (top >= client.Height())
            break;
        CRect row(5, top, width, top + m_nItemHeight);
        mem.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        if (i == m_nSelected) {
            row.left = 0;
            mem.FillSolidRect(&row, ::GetSysColor(COLOR_HIGHLIGHT));
            mem.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
            row.left = 2;
        }
        m_strRow = ShownText(i);
        // DT_NOPREFIX keeps an ampersand in an entry visible instead of turning it into an
        // underline.
        mem.DrawText(m_strRow, &row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }

    const CRect square = GripSquare();
    // The buffer stops short of the scroll bar. With a bar the grip goes straight to the window;
    // without one it must go into the buffer, or the blit below would overwrite it.
    if (bar > 0) {
        dc.FillSolidRect(&square, ::GetSysColor(COLOR_BTNFACE));
        DrawGrip(&dc, square, client.bottom);
    } else {
        DrawGrip(&mem, square, client.bottom);
    }
    dc.BitBlt(0, 0, width, client.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldFont);
    mem.SelectObject(oldBitmap);
}

BOOL CACListWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CACListWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // For either form of the message the first rectangle is the proposed window, so the flag can
    // be ignored.
    if (lpncsp != nullptr)
        ::InflateRect(&lpncsp->rgrc[0], -::GetSystemMetrics(SM_CXBORDER), -::GetSystemMetrics(SM_CYBORDER));
}

void CACListWnd::OnNcPaint()
{
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    const CRect inner = InnerRect();
    // Clipping out the inside first leaves only the frame for the fill of the whole window.
    dc.ExcludeClipRect(&inner);
    dc.FillSolidRect(&window, ::GetSysColor(COLOR_WINDOWTEXT));
}

LRESULT CACListWnd::OnNcHitTest(CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    const CRect grip(window.right - ::GetSystemMetrics(SM_CYVSCROLL), window.bottom - ::GetSystemMetrics(SM_CXVSCROLL),
                     window.right, window.bottom);
    return grip.PtInRect(point) ? HTBOTTOMRIGHT : HTCLIENT;
}

void CACListWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // Taken before the base call, which runs the sizing loop, so this is the rectangle from before
    // the drag.
    if (nHitTest == HTBOTTOMRIGHT)
        GetWindowRect(&m_rcUserSize);
    CWnd::OnNcLButtonDown(nHitTest, point);
}

BOOL CACListWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTBOTTOMRIGHT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}
