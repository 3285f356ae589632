// CHomePanelWnd: class registration, the double-buffered paint and the pointer.
#include "shell/HomePanelWnd.h"

#include <platform/LastError.h>

namespace {

constexpr COLORREF kCanvas = RGB(255, 255, 255);
const CRect kHoverMargins(10, 10, 10, 10);

BOOL RegisterPanelClass(const char16_t* className)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    if (::RegisterClassW(&wc) != 0)
        return TRUE;
    // A class stays registered for the life of the process, so a second window of the same class
    // finds it there, which counts as success.
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS ? TRUE : FALSE;
}

} // namespace

BEGIN_MESSAGE_MAP(CHomePanelWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CHomePanelWnd::CreatePanel(const char16_t* className, const RECT& rect, CWnd* pParent, UINT nID)
{
    if (!RegisterPanelClass(className))
        return FALSE;
    return CWnd::Create(className, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParent,
                        nID);
}

void CHomePanelWnd::MakeFont(CFont& font, int height, int weight, BOOL underline)
{
    font.CreateFont(height, 0, 0, 0, weight, FALSE, underline, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

void CHomePanelWnd::DrawHoverBack(CDC& dc, CSkinImage* pImage, const CRect& rect)
{
    if (pImage != nullptr)
        pImage->Draw9gridTransparent(dc, rect, kHoverMargins);
}

void CHomePanelWnd::OnPaint()
{
    // Constructed before the early returns: BeginPaint validates the update region, and without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    CDC memory;
    CBitmap canvas;
    if (!memory.CreateCompatibleDC(&dc) || !canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
        return;
    CBitmap* oldBitmap = memory.SelectObject(&canvas);
    memory.FillSolidRect(&client, kCanvas);
    memory.SetBkMode(TRANSPARENT);
    DrawPanel(memory, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The canvas is destroyed before the memory DC, and a bitmap still selected into a DC cannot
    // be deleted, so it is taken out first.
    memory.SelectObject(oldBitmap);
}

BOOL CHomePanelWnd::OnEraseBkgnd(CDC*)
{
    // Claims the erase as done: OnPaint covers the whole client area, and a separate erase would
    // flicker.
    return TRUE;
}

void CHomePanelWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    // TME_LEAVE is good for one notice; OnMouseLeave clears the flag so that the next entry arms
    // it again. If the call fails the flag stays FALSE and the next move retries.
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        m_bTracking = ::TrackMouseEvent(&track);
    }
    HomeEntry* pHover = EntryAt(point);
    const BOOL bLink = LinkAt(point);
    if (pHover != m_pHover || bLink != m_bLinkHover) {
        m_pHover = pHover;
        m_bLinkHover = bLink;
        Invalidate(FALSE);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CHomePanelWnd::OnMouseLeave()
{
    m_pHover = nullptr;
    // Forgetting the press means that leaving with the button down and coming back to release is
    // no click.
    m_pPressed = nullptr;
    m_bLinkHover = FALSE;
    m_bTracking = FALSE;
    Invalidate(FALSE);
}

BOOL CHomePanelWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (UsesHandCursor() && (m_pHover != nullptr || m_bLinkHover)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        // TRUE ends the handling here; the default would put the class's arrow back.
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CHomePanelWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_pPressed = EntryAt(point);
    CWnd::OnLButtonDown(nFlags, point);
}

void CHomePanelWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    HomeEntry* pEntry = EntryAt(point);
    HomeEntry* pPressed = m_pPressed;
    m_pPressed = nullptr;
    // A press on one entry released on another does nothing, and a press on empty ground leaves
    // null, which matches no entry.
    if (pEntry != nullptr && pEntry == pPressed)
        OnEntryClicked(pEntry);
    CWnd::OnLButtonUp(nFlags, point);
}
