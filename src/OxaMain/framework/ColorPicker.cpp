// CColorPicker: the button face, opening and closing the palette, and the choice.
#include "framework/ColorPicker.h"

#include "framework/ColorPalette.h"

#include <platform/SuperLog.h>

IMPLEMENT_DYNAMIC(CColorPicker, CButton)

BEGIN_MESSAGE_MAP(CColorPicker, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CColorPicker::CColorPicker() : m_crColor(::GetSysColor(COLOR_BTNFACE)) {}

CColorPicker::~CColorPicker()
{
    // Needed even when the palette window is already gone, since ClosePalette also gives back the
    // window class.
    if (m_hPalette)
        ClosePalette();
}

void CColorPicker::SetColor(COLORREF crColor)
{
    // The colour is stored before the window test, so it can be set ahead of the button's
    // creation; the parent is then not told.
    m_crColor = crColor;
    if (!::IsWindow(m_hWnd))
        return;
    // Posted, so the parent's handler runs after this call has returned and finds the new colour
    // in GetColor. Setting a colour from code notifies the parent just as a choice does.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
    Invalidate(TRUE);
}

BOOL CColorPicker::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF dark = ::GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF white = RGB(255, 255, 255);
    // While the palette is open the raised edge is left out and the button looks pressed.
    if (!m_bPaletteOpen) {
        pDC->Draw3dRect(&rect, white, dark);
        CRect inner(rect);
        inner.DeflateRect(1, 1);
        pDC->Draw3dRect(&inner, face, face);
    }
    rect.DeflateRect(3, 3);
    pDC->FillSolidRect(&rect, m_crColor);

    CPen darkPen(PS_SOLID, 1, dark);
    CPen whitePen(PS_SOLID, 1, white);
    CPen blackPen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&darkPen);
    pDC->MoveTo(rect.right - 1, rect.top - 1);
    pDC->LineTo(rect.left - 1, rect.top - 1);
    pDC->LineTo(rect.left - 1, rect.bottom);
    // Drawing goes on from the lower left corner: along the bottom, up four pixels and right
    // again, which leaves the lower right corner free for the notch.
    pDC->SelectObject(&whitePen);
    pDC->LineTo(rect.right - 6, rect.bottom);
    pDC->LineTo(rect.right - 6, rect.bottom - 4);
    pDC->LineTo(rect.right, rect.bottom - 4);
    pDC->MoveTo(rect.right, rect.top - 1);
    pDC->LineTo(rect.right, rect.bottom - 3);

    // The notch with the drop arrow.
    pDC->FillSolidRect(CRect(rect.right - 5, rect.bottom - 3, rect.right + 1, rect.bottom + 1), face);
    // As LineTo leaves out its end point, the three lines are 5, 3 and 1 pixels long and form a
    // triangle pointing down.
    pDC->SelectObject(&blackPen);
    pDC->MoveTo(rect.right - 4, rect.bottom - 2);
    pDC->LineTo(rect.right + 1, rect.bottom - 2);
    pDC->MoveTo(rect.right - 3, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    pDC->MoveTo(rect.right - 2, rect.bottom);
    pDC->LineTo(rect.right - 1, rect.bottom);
    pDC->SelectObject(oldPen);
    return TRUE;
}

// Registers the class, finds a place on the screen and creates the window. On failure m_hPalette
// stays null, and a class registered here is given back.
bool CColorPicker::OpenPalette()
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ColorPaletteProc;
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kColorPaletteClass;
    // A class left over from a palette that went with its owner's window is
    // freed first; one that has a palette open elsewhere stays, so that
    // only one palette opens at a time.
    if (!::RegisterClassW(&wc) && !(::UnregisterClassW(kColorPaletteClass, nullptr) && ::RegisterClassW(&wc))) {
        CSuperLog::WriteLog(u"CColorPicker: the palette class cannot be registered");
        return false;
    }
    CRect picker;
    GetWindowRect(&picker);
    HDC screen = ::GetDC(nullptr);
    const int screenWidth = ::GetDeviceCaps(screen, HORZRES);
    const int screenHeight = ::GetDeviceCaps(screen, VERTRES);
    ::ReleaseDC(nullptr, screen);
    const int width = ColorPaletteLayout::kWidth;
    const int height = ColorPaletteLayout::kHeight;
    int left = picker.left;
    int top = picker.bottom - 1;
    // With a 1920-pixel screen and the button at x = 1800, 1800 + 191 is too far right, so the
    // palette moves to 1729.
    if (left + width > screenWidth)
        left = screenWidth - width;
    else if (left < 0)
        left = 0;
    if (top > screenHeight - height)
        top -= height;
    m_hPalette = ::CreateWindowExW(WS_EX_TOPMOST, kColorPaletteClass, u"Palatte", WS_POPUP | WS_VISIBLE | WS_BORDER,
                                   left, top, width, height, m_hWnd, nullptr, nullptr, nullptr);
    if (!m_hPalette) {
        ::UnregisterClassW(kColorPaletteClass, nullptr);
        return false;
    }
    return true;
}

// Also works when the window has already been destroyed. The window must go before the class,
// because a class with a living window cannot be unregistered.
void CColorPicker::ClosePalette()
{
    if (m_hPalette && ::IsWindow(m_hPalette))
        ::DestroyWindow(m_hPalette);
    ::UnregisterClassW(kColorPaletteClass, nullptr);
    m_bPaletteOpen = FALSE;
    m_hPalette = nullptr;
}

void CColorPicker::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base class runs first because it captures the mouse for the button; SetCapture below
    // then hands the capture to the palette.
    CButton::OnLButtonDown(nFlags, point);
    if (m_hPalette && !::IsWindow(m_hPalette))
        ClosePalette(); // it went with the window that owned it
    if (!m_hPalette && !OpenPalette())
        return;
    ::PostMessageW(m_hPalette, ColorPaletteLayout::kSetColour, static_cast<WPARAM>(m_crColor), 0);
    ::ShowWindow(m_hPalette, SW_SHOW);
    ::SetCapture(m_hPalette);
    // Set only once a palette exists: OnLButtonUp uses it to tell a posted choice from an ordinary
    // release.
    m_bPaletteOpen = TRUE;
    // The palette compares later mouse positions with this point in screen coordinates. Its
    // message is posted after the colour, so the palette knows its starting colour before the
    // press arrives.
    CPoint screen(point);
    ClientToScreen(&screen);
    ::PostMessageW(m_hPalette, WM_LBUTTONDOWN, static_cast<WPARAM>(m_crColor), MAKELPARAM(screen.x, screen.y));
    // The repaint goes through the parent so that the background is erased again, and that is
    // where the face is drawn.
    if (CWnd* parent = GetParent()) {
        CRect rect;
        GetWindowRect(&rect);
        parent->ScreenToClient(&rect);
        parent->InvalidateRect(&rect, TRUE);
    }
}

void CColorPicker::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Only the palette's posted choice counts; a release without an open
    // palette (it could not be made) is the button's own.
    if (!m_bPaletteOpen) {
        CButton::OnLButtonUp(nFlags, point);
        return;
    }
    // These are not key flags here but the colour posted by the palette.
    const COLORREF chosen = static_cast<COLORREF>(nFlags);
    // Closing comes first so that the repaint below already finds the palette shut and draws the
    // raised edge.
    ClosePalette();
    // The palette had the capture, so the base class saw no release; without this the button would
    // stay pushed.
    SendMessage(BM_SETSTATE, FALSE, 0);
    if (chosen == m_crColor)
        Invalidate(TRUE);
    else
        SetColor(chosen);
}

// The palette posts WM_SETCURSOR here on each mouse move, because the system sends none while the
// mouse is captured.
BOOL CColorPicker::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}
