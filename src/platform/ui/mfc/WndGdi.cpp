// CWnd's members that hand out or take the GDI classes.
#include <platform/afxgdi.h>
#include <platform/mfc/Wnd.h>

// Converts between CWnd and the GDI classes: objects are unwrapped to handles on the way in, and
// handles are wrapped by FromHandle on the way out. A DC from GetDC or GetWindowDC must go back
// through ReleaseDC on the same window.
HWND platform::ui::HwndOf(const CWnd* wnd)
{
    return wnd->GetSafeHwnd();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont != nullptr ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    // With no region, lpRectUpdate alone decides the area.
    HRGN region = prgnUpdate != nullptr ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr;
    return ::RedrawWindow(m_hWnd, lpRectUpdate, region, flags);
}

CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return pDC != nullptr ? ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()) : 0;
}
