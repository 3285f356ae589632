// The main window's frame: painting from the skin, the region, hit testing of
// the borders, the logo's click and dragging by a free point, maximising and
// restoring, keys before dispatch, the tray icon's callback, the named child
// windows, the pop-up notices and drawing helpers.
#include "shell/MVMainDlg.h"

#include "framework/PopupMenuSkinner.h"
#include "products/PriceSearchDlg.h"

#include <Widgetry/SkinImage.h>
#include <platform/ui/Desktop.h>
#include <platform/ui/Menus.h>

namespace {

// DrawFrame paints with this colour and UpdateWindowRegion hands the same value to
// ChangeWindowRgn, so the drawing and the outline have to agree on it.
constexpr COLORREF kKeyColour = RGB(255, 0, 255);
// A COLORREF holds its bytes as blue, green, red from the top, so this is red 231, green 241, blue
// 251: a pale blue, not a cream.
constexpr COLORREF kTitleColour = 0xFBF1E7;
constexpr int kCaptionArea = 80;  // the part of the frame that activation repaints
constexpr int kNoticePitch = 172; // between two stacked pop-up notices
constexpr int kNoTaskbarMargin = 32;

// A memory DC holding a bitmap for the scope.
class SelectedBitmap {
public:
    // A null reference gives a DC compatible with the screen. GDI lets a bitmap be selected into
    // one DC at a time, so two of these objects must not hold the same bitmap at once.
    SelectedBitmap(HDC reference, HBITMAP bitmap) : m_dc(::CreateCompatibleDC(reference))
    {
        if (m_dc != nullptr)
            m_old = ::SelectObject(m_dc, bitmap);
    }
    // The DC's first bitmap goes back in before the DC is deleted, which leaves the caller's
    // bitmap free to be selected or deleted again. The bitmap itself is not deleted here; its
    // owner keeps it.
    ~SelectedBitmap()
    {
        if (m_dc == nullptr)
            return;
        ::SelectObject(m_dc, m_old);
        ::DeleteDC(m_dc);
    }
    // A copy would restore and delete the same DC a second time.
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

bool HasClass(HWND hWnd, const char16_t* name)
{
    // The zeroed buffer makes a failed call compare as an empty name, which matches none of the
    // names asked for. The comparison ignores case, as Windows does with class names.
    char16_t cls[64] = {};
    ::GetClassNameW(hWnd, cls, 64);
    return CString(cls).CompareNoCase(name) == 0;
}

} // namespace

// ---- painting ----

void CMVMainDlg::DrawFrame(HDC dc, const CRect& client)
{
    // FromHandle gives a temporary wrapper that does not own the DC, so nothing is released here.
    CDC* pDC = CDC::FromHandle(dc);
    pDC->FillSolidRect(&client, kKeyColour);
    CRect grown = client;
    grown.InflateRect(6, 6);
    pDC->FillSolidRect(&grown, RGB(255, 255, 255));
    if (m_pImgFrame != nullptr)
        m_pImgFrame->Draw9grid(dc, client, CRect(10, 80, 240, 48));

    // The search frame hangs on the right edge: in a client 1000 pixels wide it starts at x 720. A
    // locked screen or a missing right leaves it out of the bitmap, so a change of either shows
    // after the next rebuild.
    if (!m_bScreenLocked && HasRight(u"0200") && m_pImgSearchFrame != nullptr && m_pImgSearchFrame->GetWidth() > 0)
        m_pImgSearchFrame->Draw(dc, client.right - 280, 50);

    if (m_pImgSep != nullptr) {
        // With a right edge of 1000 the separators start at x 947, 915 and 881, each 2 pixels wide
        // and 29 high.
        for (const int x : {client.right - 53, client.right - 85, client.right - 119})
            m_pImgSep->Draw(dc, CRect(x, 0, x + 2, 29));
        if (m_pCtl && m_pCtl->m_btnCloudAccount.GetSafeHwnd() != nullptr) {
            // The button's live position is read, so the controls must be laid out before the
            // background is drawn. With the button's left edge at 500, the separators cover x 498
            // to 500 and 427 to 429.
            CRect account;
            m_pCtl->m_btnCloudAccount.GetWindowRect(&account);
            ScreenToClient(&account);
            for (const int gap : {2, 73})
                m_pImgSep->Draw(dc, CRect(account.left - gap, account.top, account.left - gap + 2, account.bottom));
        }
    }

    const CRect logo(6, 4, 22, 20);
    if (m_pImgLogo != nullptr)
        m_pImgLogo->Draw(dc, logo);
    CRect title(logo.left + 22, logo.top + 3, logo.left + 22 + 100, logo.bottom + 3);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = pDC->SetTextColor(kTitleColour);
    // This first SelectObject returns the DC's original font. The later switch to m_font ignores
    // its return value, so the restore at the end still puts the original back and neither member
    // font stays selected.
    CFont* pOldFont = pDC->SelectObject(&m_fontBold);
    pDC->DrawText(kProductName, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // The shop's name, once the settings have saved it, follows the product name.
    if (!m_strCaptionText.IsEmpty()) {
        // DT_CALCRECT draws nothing and shrinks the copy to the text's real size. It has to run
        // while the bold font is still selected, since the width depends on it. A product name 90
        // pixels wide ends at x 118, so the shop's name gets x 130 to 430 and an ellipsis beyond
        // that.
        CRect measured = title;
        pDC->DrawText(kProductName, &measured, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_CALCRECT);
        pDC->SelectObject(&m_font);
        CRect caption(measured.right + 12, title.top, measured.right + 12 + 300, title.bottom);
        pDC->DrawText(m_strCaptionText, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(oldColour);
    pDC->SetBkMode(oldMode);
}

// The frame's picture and the window's outline are one drawing: the cached
// background is the region bitmap.
void CMVMainDlg::RebuildBackground()
{
    UpdateWindowRegion();
}

// The picture is redrawn on every successful pass, even at an unchanged size, so that state such
// as the lock or the shop's name gets into the bitmap. The bitmap and the region are renewed just
// for a new size.
void CMVMainDlg::UpdateWindowRegion()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // An empty client keeps the old bitmap: for a zero size GDI would hand back a 1 by 1
    // monochrome one.
    if (client.IsRectEmpty())
        return;
    const bool resized = m_hBackground == nullptr || m_szBackground != client.Size();
    if (resized) {
        // The bitmap must not be selected into a DC at this point, or DeleteObject fails and the
        // handle leaks.
        if (m_hBackground != nullptr)
            ::DeleteObject(m_hBackground);
        // The bitmap is made from the window's DC because a new memory DC holds a monochrome
        // bitmap, and a bitmap compatible with that would have no colours.
        CClientDC screen(this);
        m_hBackground = ::CreateCompatibleBitmap(screen.GetSafeHdc(), client.Width(), client.Height());
        // The size is stored even when the creation failed; the null handle alone makes the next
        // call try again.
        m_szBackground = client.Size();
    }
    if (m_hBackground == nullptr)
        return;
    SelectedBitmap canvas(nullptr, m_hBackground);
    // The drawing comes before ChangeWindowRgn, which is given this same canvas to work from.
    DrawFrame(canvas.Dc(), client);
    // The region follows the size only: setting it repaints the whole window.
    if (resized)
        m_wts.ChangeWindowRgn(m_hWnd, CDC::FromHandle(canvas.Dc()), kKeyColour, ::GetSystemMetrics(SM_CXDLGFRAME));
    // Just the top strip is invalidated here. A caller that changed something lower down has to
    // invalidate that itself, as OnSize does.
    CRect caption = client;
    caption.bottom = kCaptionArea;
    InvalidateRect(&caption, FALSE);
}

void CMVMainDlg::OnPaint()
{
    // The paint DC is built before any return, since it validates the window; without it Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (IsIconic()) {
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        // Centres the icon, rounding a half pixel up: a client 101 wide with a 32 pixel icon gives
        // x 35.
        const int x = (client.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (client.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
        return;
    }
    // A rebuild invalidates the caption again after this paint has begun, so one more WM_PAINT
    // follows. That one finds the size matching and the cycle ends.
    if (m_hBackground == nullptr || m_szBackground != client.Size())
        RebuildBackground();
    if (m_hBackground == nullptr)
        return;
    SelectedBitmap canvas(dc.GetSafeHdc(), m_hBackground);
    ::BitBlt(dc.GetSafeHdc(), 0, 0, client.Width(), client.Height(), canvas.Dc(), 0, 0, SRCCOPY);
}

BOOL CMVMainDlg::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client from the bitmap, so erasing first would add nothing but
    // flicker.
    return TRUE;
}

// Copies the piece of the cached frame lying under a child window into the child's DC, so that it
// looks transparent. The request is read through a pointer in wParam and must stay alive for the
// call, which means sending the message, not posting it. The answer 0 says nothing was drawn.
LRESULT CMVMainDlg::PaintChildBackground(WPARAM wParam, LPARAM)
{
    const auto* request = reinterpret_cast<const SkinButtonBackground*>(wParam);
    if (m_hBackground == nullptr || request == nullptr)
        return 0;
    CRect child;
    ::GetWindowRect(request->hWnd, &child);
    // The bitmap uses the main window's client coordinates, so the child's place in them is also
    // the source point: a child at (200, 40) is copied from (200, 40). The size is the child's
    // whole window, not that of request->rc.
    ScreenToClient(&child);
    SelectedBitmap canvas(request->hDC, m_hBackground);
    ::BitBlt(request->hDC, request->rc.left, request->rc.top, child.Width(), child.Height(), canvas.Dc(), child.left,
             child.top, SRCCOPY);
    return 1;
}

// ---- frame geometry ----

// The frame's own rules hide button 1587, so the painted logo and product name
// under it are what a person clicks to open the main menu.
CRect CMVMainDlg::LogoRect()
{
    CRect logo(0, 0, 154, 27);
    // GetWindowRect works for a hidden window too, so the button still defines the area. The fixed
    // rectangle serves when the button does not exist.
    if (CWnd* pButton = GetDlgItem(IDC_MAIN_MENU)) {
        pButton->GetWindowRect(&logo);
        ScreenToClient(&logo);
    }
    return logo;
}

LRESULT CMVMainDlg::OnNcHitTest(CPoint point)
{
    // OnNcCalcSize makes the client as large as the window, so the resize borders have to be found
    // inside the client. A maximised window skips this and offers none.
    if (!m_bMaximized) {
        CRect client;
        GetClientRect(&client);
        ScreenToClient(&point);
        const int x = point.x;
        const int y = point.y;
        // The side edges are tested before top and bottom so that the corners win. In a client
        // 1000 wide, (1, 5) gives HTTOPLEFT, (999, 5) gives HTRIGHT and (500, 1) gives HTTOP.
        if (x <= 2)
            return y <= 6 ? HTTOPLEFT : (y < client.Height() - 6 ? HTLEFT : HTBOTTOMLEFT);
        if (x >= client.right - 2)
            return y <= 2 ? HTTOPRIGHT : (y < client.bottom - 6 ? HTRIGHT : HTBOTTOMRIGHT);
        if (y <= 2)
            return HTTOP;
        if (y >= client.bottom - 2)
            return HTBOTTOM;
        // The base class expects screen coordinates, so the conversion above is undone first.
        ClientToScreen(&point);
    }
    return CDialog::OnNcHitTest(point);
}

void CMVMainDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The logo is tested first; a click there opens the menu and must not start a drag.
    if (LogoRect().PtInRect(point)) {
        OnMainMenuButton();
        return;
    }
    // The pop-ups are dismissed before the window moves: the drag message is posted and runs after
    // this handler has returned.
    ClosePricePopup();
    HideChildWindows();
    // Any free point of the window drags it.
    if (!m_bMaximized)
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    CDialog::OnLButtonDown(nFlags, point);
}

void CMVMainDlg::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // On entry the first rectangle is the proposed window, and the base class shrinks it to leave
    // room for a system frame. Putting the saved value back makes the client fill the window, so
    // the skin is the whole frame.
    const RECT window = lpncsp != nullptr ? lpncsp->rgrc[0] : RECT{};
    CDialog::OnNcCalcSize(bCalcValidRects, lpncsp);
    if (bCalcValidRects && lpncsp != nullptr)
        lpncsp->rgrc[0] = window;
}

void CMVMainDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the controls are created; the help button stands for all of them.
    // A minimised window has no useful size to lay them out in.
    if (GetDlgItem(IDC_HELP_BUTTON) != nullptr && nType != SIZE_MINIMIZED) {
        LayoutControls();
        PlaceNavButtons();
    }
    // This follows the layout because DrawFrame reads the cloud account button's position. It
    // invalidates no more than the caption, hence the full Invalidate after it.
    RebuildBackground();
    Invalidate(FALSE);
}

HCURSOR CMVMainDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

void CMVMainDlg::MaximizeToWorkArea()
{
    // A second call would overwrite m_rcRestore with the maximised rectangle and lose the size to
    // return to.
    if (m_bMaximized)
        return;
    GetWindowRect(&m_rcRestore);
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The flag is set before SetWindowPos, which runs OnSize before it returns, so that code
    // reached from there sees the new state.
    m_bMaximized = 1;
    SetMaximizeImages(TRUE);
    if (m_pCtl)
        m_pCtl->m_btnMaximize.SetButtonTip(u"还原");
    ::LockWindowUpdate(m_hWnd);
    // The window overlaps the work area by 2 pixels on each side: a work area of 1920 by 1040 at
    // (0, 0) gives 1924 by 1044 at (-2, -2). Drawing is locked around the move and must be
    // unlocked again, as Windows locks one window at a time.
    SetWindowPos(nullptr, work.left - 2, work.top - 2, work.Width() + 4, work.Height() + 4, SWP_NOZORDER);
    ::LockWindowUpdate(nullptr);
}

void CMVMainDlg::RestoreFromMaximized()
{
    // m_rcRestore is filled by MaximizeToWorkArea, so without a maximise before it there is no
    // rectangle to go back to.
    if (!m_bMaximized)
        return;
    m_bMaximized = 0;
    SetMaximizeImages(FALSE);
    ::LockWindowUpdate(m_hWnd);
    SetWindowPos(nullptr, m_rcRestore.left, m_rcRestore.top, m_rcRestore.Width(), m_rcRestore.Height(), SWP_NOZORDER);
    ::LockWindowUpdate(nullptr);
}

// ---- keys and the tray icon ----

BOOL CMVMainDlg::PreTranslateMessage(MSG* pMsg)
{
    // Escape is swallowed because the dialog handling would turn it into IDCANCEL.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        const HWND target = pMsg->hwnd;
        if (m_pCtl && target == m_pCtl->m_edtSearch.GetSafeHwnd())
            OnPriceSearch();
        // Enter acts as a mouse click on the focused control, which presses a button. The handle
        // is tested after the search has run, and the key goes no further, so it does not reach
        // the dialog's default button.
        if (target != m_hWnd && ::IsWindow(target)) {
            ::SendMessageW(target, WM_LBUTTONDOWN, 0, 0);
            ::SendMessageW(target, WM_LBUTTONUP, 0, 0);
        }
        return TRUE;
    }
    // Windows uses the low four bits of a system command itself, so they are masked off before
    // comparing. Maximising goes through the window's own toggle, which also restores.
    if (pMsg->message == WM_SYSCOMMAND && (pMsg->wParam & 0xFFF0) == SC_MAXIMIZE) {
        OnMaximizeButton();
        return TRUE;
    }
    if (pMsg->message == WM_SYSCOMMAND && (pMsg->wParam & 0xFFF0) == SC_MINIMIZE) {
        ClosePricePopup();
        // Unlike OnMinimizeButton, this always goes to the taskbar, never to the tray.
        ShowWindow(SW_MINIMIZE);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CMVMainDlg::OnTrayNotify(WPARAM, LPARAM lParam)
{
    // The icon's callback carries the mouse message in lParam. A chosen menu item comes back later
    // as a WM_COMMAND to the main window.
    switch (static_cast<UINT>(lParam)) {
    case WM_RBUTTONUP: {
        ::GetCursorPos(&m_ptTrayClick);
        HMENU menu = ::CreatePopupMenu();
        if (menu == nullptr)
            break;
        ::AppendMenuW(menu, MF_STRING, ID_TRAY_SHOW, u"显示主界面");
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING, ID_TRAY_EXIT, u"退    出");
        if (IsWindowVisible() && !IsIconic())
            ::EnableMenuItem(menu, ID_TRAY_SHOW, MF_BYCOMMAND | MF_GRAYED);
        // A dialog of the main window is open: it must be closed first.
        const HWND popup = ::GetLastActivePopup(m_hWnd);
        // With no pop-up open, GetLastActivePopup returns the main window itself, which is not its
        // own parent, so the exit item stays enabled.
        if (popup != nullptr && ::GetParent(popup) == m_hWnd)
            ::EnableMenuItem(menu, ID_TRAY_EXIT, MF_BYCOMMAND | MF_GRAYED);
        // TrackPopupMenu returns once the menu has closed, so skinning is on just while this menu
        // shows.
        CPopupMenuSkinner::Instance()->Enable(TRUE, menu, m_hWnd);
        ::TrackPopupMenu(menu, TPM_LEFTBUTTON, m_ptTrayClick.x, m_ptTrayClick.y, 0, m_hWnd, nullptr);
        ::DestroyMenu(menu);
        CPopupMenuSkinner::Instance()->Enable(FALSE, menu, m_hWnd);
        break;
    }
    case WM_LBUTTONDBLCLK:
        ::GetCursorPos(&m_ptTrayClick);
        // The double click toggles. A hidden window is shown again, a minimised one, which still
        // counts as visible, is restored, and one on the screen is hidden.
        if (!IsWindowVisible()) {
            ShowWindow(SW_SHOW);
            SetForegroundWindow();
            if (m_hHiddenPopup != nullptr && ::IsWindow(m_hHiddenPopup))
                ::ShowWindow(m_hHiddenPopup, SW_SHOW);
        } else if (IsIconic()) {
            SetForegroundWindow();
            ShowWindow(SW_RESTORE);
        } else {
            const HWND popup = ::GetLastActivePopup(m_hWnd);
            // The open pop-up is hidden along with the main window and remembered for the next
            // showing. It may be destroyed in between, which is why the other branch tests the
            // handle with IsWindow.
            m_hHiddenPopup = popup != m_hWnd ? popup : nullptr;
            if (m_hHiddenPopup != nullptr)
                ::ShowWindow(m_hHiddenPopup, SW_HIDE);
            ShowWindow(SW_HIDE);
        }
        break;
    default:
        break;
    }
    return 0;
}

void CMVMainDlg::ClosePricePopup()
{
    if (m_tabCtrl.GetSafeHwnd() == nullptr)
        return;
    // The cast gives null when the page is not open or is of another class. The page stays open;
    // its tooltips and cell editor are what goes.
    if (auto* pPage = dynamic_cast<CPriceSearchDlg*>(m_tabCtrl.FindPage(CPriceSearchDlg::kTabTitle))) {
        pPage->HideTooltips();
        pPage->CloseEditor();
    }
}

// ---- named child windows and pop-up notices ----

void CMVMainDlg::CloseChildWindows(CString strName)
{
    // The windows and their names sit in two parallel arrays, so an entry leaves both at the same
    // index. The array owns the object: its window is destroyed first, then the object deleted.
    auto close = [this](int index) {
        auto* pWnd = static_cast<CWnd*>(m_arrChildWnds.GetAt(index));
        if (pWnd != nullptr) {
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->DestroyWindow();
            delete pWnd;
        }
        m_arrChildWnds.RemoveAt(index);
        m_arrChildNames.RemoveAt(index);
    };
    // An empty name means all of them. The loops run backwards so that a removal does not shift
    // the entries still to be visited.
    if (strName.IsEmpty()) {
        for (int i = static_cast<int>(m_arrChildWnds.GetSize()) - 1; i >= 0; --i)
            close(i);
        m_arrChildNames.RemoveAll();
        return;
    }
    for (int i = static_cast<int>(m_arrChildNames.GetSize()) - 1; i >= 0; --i) {
        // With duplicate names the entry added last is the one closed, and the search stops there.
        if (m_arrChildNames.GetAt(i) == strName) {
            close(i);
            return;
        }
    }
}

void CMVMainDlg::DestroyHiddenChildWindows()
{
    for (int i = static_cast<int>(m_arrChildWnds.GetSize()) - 1; i >= 0; --i) {
        auto* pWnd = static_cast<CWnd*>(m_arrChildWnds.GetAt(i));
        // Entries without a window are left in the lists. IsWindowVisible is also false for a
        // child whose parent is hidden, so such a child counts as hidden here.
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || pWnd->IsWindowVisible())
            continue;
        pWnd->DestroyWindow();
        delete pWnd;
        m_arrChildWnds.RemoveAt(i);
        m_arrChildNames.RemoveAt(i);
    }
}

void CMVMainDlg::RemoveChildWindow(CWnd* pWnd)
{
    // This works on the pop-up notices, not on the named child windows. The notice is merely taken
    // off the list; it is neither destroyed nor deleted, and the others move up at the next
    // ArrangePopupNotices.
    for (int i = 0; i < static_cast<int>(m_arrPopupNotices.GetSize()); ++i) {
        if (m_arrPopupNotices.GetAt(i) == pWnd) {
            m_arrPopupNotices.RemoveAt(i);
            return;
        }
    }
}

// A callback for a child window enumeration, where TRUE goes on and FALSE stops. The caller's RECT
// first receives the whole notification area, then is narrowed by the first toolbar met.
BOOL FindTrayToolbarProc(HWND hWnd, LPARAM lParam)
{
    auto* pRect = reinterpret_cast<RECT*>(lParam);
    if (pRect == nullptr)
        return FALSE;
    if (HasClass(hWnd, u"TrayNotifyWnd")) {
        ::GetWindowRect(hWnd, pRect);
        return TRUE;
    }
    if (HasClass(hWnd, u"ToolbarWindow32")) {
        RECT toolbar{};
        ::GetWindowRect(hWnd, &toolbar);
        // Top and bottom are kept from the notification area. An area from 1600 to 1920 with a
        // toolbar starting at 1650 ends as a strip of no width at x 1650. Were a toolbar met
        // first, they would still be the caller's values, so the RECT should come in initialised.
        pRect->left = toolbar.left;
        pRect->right = toolbar.left;
        return FALSE;
    }
    return TRUE;
}

int CMVMainDlg::ArrangePopupNotices()
{
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    int margin = kNoTaskbarMargin;
    if (const HWND taskbar = ::FindWindowW(u"Shell_TrayWnd", nullptr)) {
        RECT bar{};
        ::GetWindowRect(taskbar, &bar);
        // A taskbar starting near the top of the screen, at the top or along a side, takes no room
        // below. Otherwise the margin is its height from the bottom: 1080 - 1040 = 40.
        margin = bar.top < 101 ? 0 : screenHeight - bar.top;
    }
    const int count = static_cast<int>(m_arrPopupNotices.GetSize());
    for (int i = 0; i < count; ++i) {
        auto* pNotice = static_cast<CWnd*>(m_arrPopupNotices.GetAt(i));
        // A skipped entry still uses up its place in the stack and is included in the returned
        // count.
        if (pNotice == nullptr || pNotice->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        pNotice->GetWindowRect(&rect);
        // Notices stack upwards from the bottom right. On a 1080 high screen with margin 40,
        // notices 200 high go to y 840, 668 and so on; the step is fixed, so any higher than 172
        // overlap.
        pNotice->SetWindowPos(&CWnd::wndTopMost, screenWidth - rect.Width(),
                              screenHeight - margin - rect.Height() - kNoticePitch * i, 0, 0, SWP_NOSIZE);
    }
    return count;
}

// ---- the page area and small drawing services ----

void CMVMainDlg::PlaceActivePage()
{
    CWnd* pPage = m_tabCtrl.GetSafeHwnd() != nullptr ? m_tabCtrl.GetActivePage() : nullptr;
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Leaves room for the skin's borders, the caption with the tabs, and the status bar: a client
    // of 1000 by 700 gives the page 989 by 590 at (6, 78). SWP_NOCOPYBITS makes it repaint fully
    // instead of reusing old pixels.
    const CRect place(client.left + 6, client.top + 78, client.right - 5, client.bottom - 32);
    pPage->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
                        SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CMVMainDlg::RedrawStatusBar()
{
    CRect client;
    GetClientRect(&client);
    // The strip lies within the 32 pixels PlaceActivePage keeps free at the bottom, so the page is
    // not touched.
    const CRect strip(client.left + 300, client.bottom - 30, client.right, client.bottom);
    InvalidateRect(&strip, FALSE);
}

void CMVMainDlg::DrawControlText(CDC* pDC, CWnd* pWnd, CWnd* pStatic, CFont* pFont)
{
    if (pStatic == nullptr || pStatic->GetSafeHwnd() == nullptr || pDC == nullptr || pWnd == nullptr)
        return;
    CRect rect;
    pStatic->GetWindowRect(&rect);
    pWnd->ScreenToClient(&rect);
    CString text;
    pStatic->GetWindowText(text);
    // The static control serves as a placeholder for position and text. It is hidden so that it
    // does not paint over the text drawn here in its place.
    pStatic->ShowWindow(SW_HIDE);
    // Without a font of the caller's the main window's own is used. The DC belongs to the caller,
    // so font, mode and colour are put back at the end.
    CFont* pOldFont = pDC->SelectObject(pFont != nullptr ? pFont : &m_font);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = pDC->SetTextColor(RGB(0, 0, 0));
    pDC->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetTextColor(oldColour);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(pOldFont);
}

// The window handles travel, not the objects: a window that is gone before the
// message arrives is then simply not found.
void CMVMainDlg::PostRedrawControl(CWnd* pWnd, CWnd* pControl)
{
    if (pWnd == nullptr || pControl == nullptr)
        return;
    PostMessage(WM_REDRAW_CONTROL, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()),
                reinterpret_cast<LPARAM>(pControl->GetSafeHwnd()));
}

// The control's rectangle inside the window is painted again, without erasing.
LRESULT CMVMainDlg::OnRedrawControl(WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = reinterpret_cast<HWND>(wParam);
    const HWND hControl = reinterpret_cast<HWND>(lParam);
    // Also catches the null handles posted for objects that had no window.
    if (hWnd == nullptr || hControl == nullptr || !::IsWindow(hWnd) || !::IsWindow(hControl))
        return 0;
    RECT rect{};
    ::GetWindowRect(hControl, &rect);
    // ScreenToClient converts one point at a time, so the rectangle travels as its two corners.
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::ScreenToClient(hWnd, &corners[0]);
    ::ScreenToClient(hWnd, &corners[1]);
    const RECT inside{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    ::InvalidateRect(hWnd, &inside, FALSE);
    return 1;
}
