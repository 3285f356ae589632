// CVantorButton: pictures, hover and focus, the resting timer that opens the
// sub-menu, presses and the tooltip.
#include <Widgetry/VantorButton.h>
#include <Widgetry/VantorMenu.h>

#include <platform/ui/Cursor.h>
#include <platform/ui/IconResources.h>
#include <platform/ui/ImageFiles.h>
#include <platform/ui/SysMetrics.h>

// Runs a button that shows pictures and can open a sub-menu beside itself. The first mouse move
// asks Windows for hover and leave messages, and later moves restart a timer; its ticks are
// counted while the mouse hovers, and enough of them open the sub-menu. Leaving stops the timer
// and hides the sub-menu unless the cursor has gone into it. A press opens the sub-menu at once,
// or hides the menus and acts as a normal button. Ownership flags record which picture handles the
// button must free.
IMPLEMENT_DYNAMIC(CVantorButton, CButton)

BEGIN_MESSAGE_MAP(CVantorButton, CButton)
ON_WM_SETCURSOR()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_SHOWWINDOW()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_MOUSELEAVE, &CVantorButton::OnMouseLeave)
ON_MESSAGE(WM_MOUSEHOVER, &CVantorButton::OnMouseHover)
END_MESSAGE_MAP()

namespace {

CVantorMenu* AsMenu(CWnd* pWnd)
{
    return dynamic_cast<CVantorMenu*>(pWnd);
}

} // namespace

CVantorButton::CVantorButton() = default;

CVantorButton::~CVantorButton()
{
    if (m_tooltip.GetSafeHwnd() != nullptr)
        m_tooltip.DestroyWindow();
    DropFilePictures();
}

// Frees only what was loaded from files. The handles themselves keep their old values, so a caller
// that goes on using the button must assign new ones straight away, as the two file setters do.
void CVantorButton::DropFilePictures()
{
    if (m_bOwnIcon && m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    if (m_bOwnBitmaps) {
        // Without a hover file both members hold the same handle, which must be deleted only once.
        if (m_hBitmapHover != nullptr && m_hBitmapHover != m_hBitmap)
            ::DeleteObject(m_hBitmapHover);
        if (m_hBitmap != nullptr)
            ::DeleteObject(m_hBitmap);
    }
    m_bOwnIcon = false;
    m_bOwnBitmaps = false;
}

void CVantorButton::SetDrawStyle(int nStyle)
{
    if (nStyle >= 1 && nStyle <= 3)
        m_nStyle = nStyle;
}

void CVantorButton::SetIconById(UINT nId)
{
    if (nId == 0)
        return;
    if (m_bOwnIcon && m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    // LoadIcon returns a shared icon, which must not be destroyed.
    m_bOwnIcon = false;
    m_hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nId));
}

void CVantorButton::SetBitmapById(UINT nId)
{
    if (nId == 0)
        return;
    m_hBitmap = ::LoadBitmap(AfxGetInstanceHandle(), MAKEINTRESOURCE(nId));
}

void CVantorButton::SetIconFile(CString strPath)
{
    if (strPath.IsEmpty())
        return;
    DropFilePictures();
    // If loading fails the button is left with no picture, as the old ones are already gone. The
    // bitmap handles are cleared below because they may just have been deleted.
    m_hIcon = static_cast<HICON>(::LoadImage(nullptr, strPath, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    m_bOwnIcon = m_hIcon != nullptr;
    m_hBitmap = nullptr;
    m_hBitmapHover = nullptr;
}

void CVantorButton::SetBitmapFiles(CString strNormal, CString strHover)
{
    if (strNormal.IsEmpty())
        return;
    DropFilePictures();
    m_hBitmap = static_cast<HBITMAP>(::LoadImage(nullptr, strNormal, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    m_hBitmapHover = strHover.IsEmpty()
                         ? m_hBitmap
                         : static_cast<HBITMAP>(::LoadImage(nullptr, strHover, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    m_bOwnBitmaps = true;
    m_hIcon = nullptr;
}

void CVantorButton::SetCursorById(UINT nId)
{
    if (nId != 0)
        m_hCursor = ::LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(nId));
}

void CVantorButton::ResetBackground()
{
    // The device context goes first, since a bitmap cannot be deleted while it is selected into
    // one.
    if (m_dcBack.GetSafeHdc() != nullptr)
        m_dcBack.DeleteDC();
    if (m_bmpBack.GetSafeHandle() != nullptr)
        m_bmpBack.DeleteObject();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CVantorButton::PreSubclassWindow()
{
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

BOOL CVantorButton::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip is created on the first message that arrives, and tried again on the next if
    // that fails. Its text is fixed at that point: the tip string, or the window text if that is
    // empty.
    if (m_tooltip.GetSafeHwnd() != nullptr) {
        m_tooltip.RelayEvent(pMsg);
    } else if (m_tooltip.Create(this)) {
        CString strTip = m_strTip;
        if (strTip.IsEmpty())
            GetWindowText(strTip);
        m_tooltip.AddTool(this, strTip);
        m_tooltip.Activate(TRUE);
    }
    return CButton::PreTranslateMessage(pMsg);
}

bool CVantorButton::SubMenuVisible() const
{
    return m_bHasSubMenu && m_pSubMenu != nullptr && m_pSubMenu->GetSafeHwnd() != nullptr &&
           m_pSubMenu->IsWindowVisible();
}

void CVantorButton::OpenSubMenu()
{
    if (m_pSubMenu == nullptr || m_pSubMenu->GetSafeHwnd() == nullptr)
        return;
    CRect button;
    GetWindowRect(&button);
    CRect sub;
    m_pSubMenu->GetClientRect(&sub);
    const int w = sub.Width();
    const int h = sub.Height();
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // Opens to the right if it fits, otherwise to the left. On a screen 1920 wide, a button from
    // 1700 to 1800 and a sub-menu 200 wide give x = 1500.
    const int x = button.right + w <= cxScreen ? button.right : button.left - w;
    // Aligned with the button's top if there is room below, otherwise moved up to end 10 above the
    // screen's bottom: height 1080 and a sub-menu of 300 give y = 770.
    const int y = button.bottom + h <= cyScreen ? button.top : cyScreen - h - 10;
    m_pSubMenu->SetWindowPos(&CWnd::wndTopMost, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_pSubMenu->ShowWindow(SW_SHOWNORMAL);
    // Links the sub-menu to the menu holding this button; the parent passed is null if that window
    // is not a CVantorMenu.
    if (CVantorMenu* pSub = AsMenu(m_pSubMenu))
        pSub->SetParentMenu(AsMenu(GetParent()));
}

BOOL CVantorButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hCursor != nullptr) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CVantorButton::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so Windows does not fill it before the button is drawn.
    return TRUE;
}

void CVantorButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking) {
        // The hover time is 1 millisecond, so the hover message follows almost at once. The
        // request ends when the mouse leaves, and OnMouseLeave clears the flag so that the next
        // move asks again.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
        m_bTracking = ::TrackMouseEvent(&track) ? 1 : 0;
    }
    // Every move restarts the period, so only a resting mouse gets ticks.
    if (m_bHasSubMenu)
        SetTimer(kRestTimer, kRestPeriod);
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CVantorButton::OnMouseHover(WPARAM, LPARAM)
{
    m_bHover = 1;
    Invalidate(TRUE);
    return 0;
}

LRESULT CVantorButton::OnMouseLeave(WPARAM, LPARAM)
{
    m_bHover = 0;
    m_bTracking = 0;
    Invalidate(TRUE);
    if (m_bHasSubMenu) {
        KillTimer(kRestTimer);
        // A new rest starts counting from nothing.
        m_nHoverTicks = 0;
        CVantorMenu* pSub = AsMenu(m_pSubMenu);
        if (pSub != nullptr && pSub->GetSafeHwnd() != nullptr) {
            CPoint cursor;
            ::GetCursorPos(&cursor);
            CRect subRect;
            pSub->GetWindowRect(&subRect);
            // Moving into the sub-menu also counts as leaving the button. It then stays open, and
            // the button keeps its focus look while it is visible.
            if (subRect.PtInRect(cursor)) {
                m_bFocus = pSub->IsWindowVisible() ? 1 : 0;
            } else {
                pSub->HideWithSubMenus();
                m_bFocus = 0;
            }
        }
    }
    return 0;
}

void CVantorButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRestTimer) {
        // Ticks can arrive without hover, for example after OnKillFocus has cleared the flag while
        // the timer runs on.
        if (!m_bHover) {
            m_nHoverTicks = 0;
            if (CVantorMenu* pSub = AsMenu(m_pSubMenu); pSub != nullptr && pSub->GetSafeHwnd() != nullptr)
                pSub->HideWithSubMenus();
        } else if (m_bHasSubMenu) {
            // Mouse moves delay the next tick but keep the count; leaving the button sets it back
            // to zero.
            if (++m_nHoverTicks >= kRestTicks)
                OpenSubMenu();
        }
    }
    CButton::OnTimer(nIDEvent);
}

void CVantorButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bSeparator)
        return;
    // The base class does not see this press, so the button is not pushed and sends no click.
    if (m_bHasSubMenu && m_pSubMenu != nullptr && m_pSubMenu->GetSafeHwnd() != nullptr) {
        OpenSubMenu();
        return;
    }
    CVantorMenu::HideEveryMenu();
    CButton::OnLButtonDown(nFlags, point);
}

void CVantorButton::OnSetFocus(CWnd* pOldWnd)
{
    m_bFocus = 1;
    Invalidate(TRUE);
    CButton::OnSetFocus(pOldWnd);
}

void CVantorButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    // While its sub-menu is visible the button keeps its focus and hover look, although the focus
    // has gone elsewhere.
    if (!SubMenuVisible()) {
        m_bFocus = 0;
        m_bHover = 0;
    }
    Invalidate(TRUE);
}

void CVantorButton::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CButton::OnShowWindow(bShow, nStatus);
    // Runs on hiding as well as showing, so a stored background does not outlast either change.
    ResetBackground();
}
