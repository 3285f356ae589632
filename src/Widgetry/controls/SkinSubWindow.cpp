/*
 * Gives an existing window a skinned look by replacing its window procedure. SubclassWindow makes
 * one heap object for the window and stores it in a window property, where WindowProc finds it
 * again; SkinWindowProc passes the messages it has no handler for to the old procedure. DoPaint
 * draws background, title and close button, then lets the window add its content through
 * WM_SKINPAINT. The mouse handlers keep the hover and pressed flags that choose the button's
 * picture. The object deletes itself on WM_NCDESTROY, so after a call that can destroy the window
 * its members must not be touched.
 */
#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

#include <Widgetry/SkinImage.h>
#include <platform/afxgdi.h>

namespace {

constexpr const char16_t* kSkinProp = u"skin_proc";
constexpr COLORREF kKeyColour = RGB(255, 0, 255);
constexpr COLORREF kTitleColour = RGB(89, 89, 89);
constexpr int kTitleMaxChars = 127;

CSkinImage* SkinImage(const char16_t* name)
{
    return CSkinImageMgr::GetInstance()->GetImage(CString(name));
}

CSkinSubWindow* SkinOf(HWND hwnd)
{
    return static_cast<CSkinSubWindow*>(GetPropW(hwnd, kSkinProp));
}

// The macros keep the sign, so points left of or above the client area stay negative.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

} // namespace

int CSkinSubWindow::SubclassWindow(HWND window, int endDialog, int noCloseButton)
{
    // A window that already has a skin is refused: the saved old procedure would be WindowProc
    // itself, and CallOld would call itself without end.
    if (!IsWindow(window) || SkinOf(window))
        return 0;
    auto* skin = new CSkinSubWindow(window, endDialog, noCloseButton);
    // The property is set before the procedure is swapped, so that WindowProc finds the object
    // from its first message on.
    SetPropW(window, kSkinProp, skin);
    skin->m_pfnOldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CSkinSubWindow::WindowProc)));
    return 1;
}

CSkinSubWindow::CSkinSubWindow(HWND window, int endDialog, int noCloseButton)
    : m_hWnd(window),
      m_bEndDialog(endDialog),
      m_bNoCloseButton(noCloseButton),
      m_bChild((GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ? TRUE : FALSE),
      m_pBkImage(SkinImage(u"\\skin2\\standard\\windowbk.bmp")),
      m_pCloseNormal(SkinImage(u"\\skin2\\standard\\close_normal.bmp")),
      m_pCloseOver(SkinImage(u"\\skin2\\standard\\close_over.bmp")),
      m_pCloseDown(SkinImage(u"\\skin2\\standard\\close_down.bmp")),
      m_hTitleFont(CreateFontW(12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, FF_SWISS, u"宋体"))
{
}

CSkinSubWindow::~CSkinSubWindow()
{
    // From here on SkinOf gives null for the window, which is how OnLButtonUp notices that the
    // object has gone. The images come from the image manager and are not freed here.
    RemovePropW(m_hWnd, kSkinProp);
    if (m_hTitleFont)
        DeleteObject(m_hTitleFont);
}

LRESULT CSkinSubWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (CSkinSubWindow* skin = SkinOf(hwnd))
        return skin->SkinWindowProc(msg, wParam, lParam);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CSkinSubWindow::SkinWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        return OnPaint();
    case WM_ERASEBKGND:
        return 1;  // the paint covers the whole client area
    case WM_NCDESTROY:
        return OnNcDestroy(wParam, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(wParam, lParam);
    case WM_LBUTTONDOWN:
        return OnLButtonDown(wParam, lParam);
    case WM_LBUTTONUP:
        return OnLButtonUp(wParam, lParam);
    case WM_MOUSELEAVE:
        return OnMouseLeave(wParam, lParam);
    default:  // WM_NCHITTEST included: the old procedure's answer stands
        return CallOld(msg, wParam, lParam);
    }
}

LRESULT CSkinSubWindow::CallOld(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(m_pfnOldProc, m_hWnd, msg, wParam, lParam);
}

LRESULT CSkinSubWindow::OnPaint()
{
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    const CSize size(window.right - window.left, window.bottom - window.top);
    if (size != m_szLast) {
        // Stored before the region is changed. The paint that follows finds the size unchanged and
        // goes on to draw; otherwise each paint would set the region again.
        m_szLast = size;
        if (!m_bChild) {
            SetSkinWindowRgn();
            return 1;  // the region change repaints the window
        }
        // A child gets no region, and a paint left unvalidated is not asked
        // for again here: the child paints now.
    }

    // The window's answer to WM_SKINPAINT may destroy it, and this object with it.
    const HWND hwnd = m_hWnd;
    PAINTSTRUCT ps;
    HDC paintDC = BeginPaint(hwnd, &ps);
    if (!paintDC)
        return 1;
    CRect rc;
    GetClientRect(hwnd, &rc);
    HDC memDC = CreateCompatibleDC(paintDC);
    HBITMAP bitmap = CreateCompatibleBitmap(paintDC, rc.Width(), rc.Height());
    // If either object could not be made, drawing is skipped, but the clean-up and EndPaint below
    // still run.
    if (memDC && bitmap) {
        HGDIOBJ oldBitmap = SelectObject(memDC, bitmap);
        DoPaint(memDC, rc);
        BitBlt(paintDC, 0, 0, rc.Width(), rc.Height(), memDC, 0, 0, SRCCOPY);
        SelectObject(memDC, oldBitmap);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (memDC)
        DeleteDC(memDC);
    EndPaint(hwnd, &ps);
    return 1;
}

// Draws into the DC it is given: the memory DC of OnPaint or the window DC of SetSkinWindowRgn.
// The window's own drawing comes last, on top of the skin.
LRESULT CSkinSubWindow::DoPaint(HDC dc, CRect rc)
{
    m_pBkImage->Draw9grid(dc, rc, CRect(25, 40, 10, 50));

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kTitleColour);
    HGDIOBJ oldFont = SelectObject(dc, m_hTitleFont);
    char16_t title[kTitleMaxChars + 1] = {};
    GetWindowTextW(m_hWnd, title, kTitleMaxChars + 1);
    // Leaves room on both sides: in a client area 300 wide the title runs from x = 30 to 255, and
    // a longer one ends in an ellipsis.
    RECT titleRect{rc.left + 30, rc.top + 5, rc.right - 45, rc.top + 25};
    DrawTextW(dc, title, -1, &titleRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);

    if (!m_bChild && !m_bNoCloseButton) {
        const int width = m_pCloseNormal->GetWidth();
        const int height = m_pCloseNormal->GetHeight();
        // The mouse handlers test against this rectangle, so their hit area is that of the last
        // paint. With a client width of 300 and a picture 40 wide it spans x = 260 to 300.
        m_rcClose = CRect(rc.right - width, rc.top, rc.right, rc.top + height);
        CSkinImage* face = m_bHover ? (m_bPressed ? m_pCloseDown : m_pCloseOver) : m_pCloseNormal;
        face->TransparentBlt(dc, m_rcClose.left, m_rcClose.top);
    }

    const HWND hwnd = m_hWnd;
    const LRESULT result = SendMessageW(hwnd, WM_SKINPAINT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(&rc));
    // The title font is ours; a DC handed in by a caller must not keep it.
    SelectObject(dc, oldFont);
    return result;
}

void CSkinSubWindow::SetSkinWindowRgn()
{
    if (m_bChild)
        return;
    // The handle is copied because DoPaint sends WM_SKINPAINT, after which the object may no
    // longer exist; the lines after it use locals only.
    const HWND hwnd = m_hWnd;
    HDC dc = GetWindowDC(hwnd);
    if (!dc)
        return;
    CRect rc;
    GetClientRect(hwnd, &rc);
    // The skin is drawn first because the region is worked out from this DC and the key colour.
    DoPaint(dc, rc);
    ChangeWindowRgn(hwnd, CDC::FromHandle(dc), kKeyColour);
    ReleaseDC(hwnd, dc);
}

void CSkinSubWindow::ChangeWindowRgn(HWND hwnd, CDC* dc, COLORREF key, int n)
{
    // The utility's region rule; only the default corner differs (3 here).
    CVantorWTS().ChangeWindowRgn(hwnd, dc, key, n <= 0 ? 3 : n);
}

LRESULT CSkinSubWindow::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
    // Tracking is requested once per visit; OnMouseLeave clears the flag so that the next entry
    // asks again.
    if (!m_bTracking) {
        m_bTracking = TRUE;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        TrackMouseEvent(&track);
    }
    if (!m_bChild) {
        const BOOL over = m_rcClose.PtInRect(PointOf(lParam));
        // Repaints the button only when the mouse crosses its edge, not on each move.
        if (over != m_bHover) {
            m_bHover = over;
            InvalidateButton();
        }
    }
    return CallOld(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT CSkinSubWindow::OnMouseLeave(WPARAM wParam, LPARAM lParam)
{
    m_bTracking = FALSE;
    // Leaving the window cancels a press, so a later release does not close it.
    m_bPressed = FALSE;
    if (m_bHover) {
        m_bHover = FALSE;
        InvalidateButton();
    }
    return CallOld(WM_MOUSELEAVE, wParam, lParam);
}

LRESULT CSkinSubWindow::OnLButtonDown(WPARAM wParam, LPARAM lParam)
{
    if (m_bHover) {
        m_bPressed = TRUE;
        InvalidateButton();
    }
    const POINT pt = PointOf(lParam);
    // The default handling of the posted message moves the window with the mouse.
    if (!m_rcClose.PtInRect(pt) && pt.y < m_nCaptionHeight && !m_bChild)
        PostMessageW(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
    return CallOld(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT CSkinSubWindow::OnLButtonUp(WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = m_hWnd;
    const LRESULT result = CallOld(WM_LBUTTONUP, wParam, lParam);
    if (SkinOf(hwnd) != this)  // the window's own handler destroyed it
        return result;
    if (m_bPressed) {
        m_bPressed = FALSE;
        // Closing takes a press and a release that both fall on the button. The parent's message
        // is posted before the window is destroyed, while GetParent still works.
        if (m_bHover && !m_bChild && !m_bNoCloseButton) {
            InvalidateButton();
            PostMessageW(GetParent(hwnd), WM_SKINCLOSE, 0, 0);
            if (m_bEndDialog)
                EndDialog(hwnd, IDCANCEL);
            DestroyWindow(hwnd);  // deletes this object
        }
    }
    return result;
}

LRESULT CSkinSubWindow::OnNcDestroy(WPARAM wParam, LPARAM lParam)
{
    // Both values are copied because the object is gone after the delete. The old procedure is put
    // back before it gets this last message.
    const WNDPROC old = m_pfnOldProc;
    const HWND hwnd = m_hWnd;
    delete this;
    SetWindowLongW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    return CallWindowProcW(old, hwnd, WM_NCDESTROY, wParam, lParam);
}

void CSkinSubWindow::InvalidateButton() { InvalidateRect(m_hWnd, &m_rcClose, FALSE); }
