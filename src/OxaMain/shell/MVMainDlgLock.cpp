// CMVMainDlg: the screen lock. The lock page covers the page area; what the
// lock hid is noted window by window, so the unlock shows exactly that again
// and a page that was hidden before stays hidden.
#include "shell/MVMainDlg.h"

#include "settings/SystemLockDlg.h"

#include <Widgetry/MessageBox.h>
#include <platform/ui/Desktop.h>

namespace {

constexpr const char16_t* kLockedCloseQuestion = u"当前程序锁定，您是否需要强制退出?";

} // namespace

CMVMainDlg::LockPageOwner::~LockPageOwner()
{
    delete page;
    page = nullptr;
}

void CMVMainDlg::LockScreen()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const bool first = m_pLockDlg == nullptr;
    if (first) {
        auto* pLock = new CSystemLockDlg;
        if (!pLock->Create(CSystemLockDlg::IDD, this)) {
            delete pLock;
            m_bScreenLocked = 0;
            return;
        }
        m_pLockDlg = pLock;
    }
    // Locked already: the windows noted then stay the ones to show again.
    if ((m_pLockDlg->GetStyle() & WS_VISIBLE) != 0) {
        m_pLockDlg->ShowLockedState();
        return;
    }

    m_arrHiddenByLock.clear();
    auto hide = [this](CWnd* pWnd) {
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || (pWnd->GetStyle() & WS_VISIBLE) == 0)
            return;
        m_arrHiddenByLock.push_back(pWnd->GetSafeHwnd());
        pWnd->ShowWindow(SW_HIDE);
    };
    const bool hasTabs = m_tabCtrl.GetSafeHwnd() != nullptr;
    m_pPageBeforeLock = hasTabs ? m_tabCtrl.GetActivePage() : nullptr;
    hide(m_pPageBeforeLock);
    hide(m_pHomePanel);
    if (hasTabs) {
        hide(&m_tabCtrl);
        for (int i = 0; i < m_tabCtrl.GetTabCount(); ++i)
            hide(m_tabCtrl.GetTabAt(i)->pPage);
    }
    for (int id :
         {IDC_TAB_BACK, IDC_SETTINGS_MENU, IDC_FUNCTIONS_MENU, IDC_REPORTS_MENU, IDC_SEARCH_EDIT, IDC_PRICE_SEARCH})
        hide(GetDlgItem(id));
    // The layout places the new page over the page area (and keeps the search box hidden while locked).
    if (first)
        LayoutControls();
    m_pLockDlg->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_pLockDlg->ShowLockedState();
    // The search box's frame is part of the background.
    RebuildBackground();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CMVMainDlg::UnlockScreen()
{
    m_bScreenLocked = 0;
    if (m_pLockDlg != nullptr && m_pLockDlg->GetSafeHwnd() != nullptr)
        m_pLockDlg->ShowWindow(SW_HIDE);
    for (HWND hWnd : m_arrHiddenByLock) {
        if (::IsWindow(hWnd))
            ::ShowWindow(hWnd, SW_SHOW);
    }
    m_arrHiddenByLock.clear();
    if (m_pPageBeforeLock != nullptr && m_pPageBeforeLock->GetSafeHwnd() != nullptr)
        m_pPageBeforeLock->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    else
        RefreshHomePanel(); // the stock-warning count is read again
    m_pPageBeforeLock = nullptr;
    RebuildBackground();
    Invalidate(FALSE);
    m_bWindowShown = 1;
    m_bHotKeysActive = 1;
}

void CMVMainDlg::ShowLockTip()
{
    if (m_pLockDlg != nullptr && m_pLockDlg->GetSafeHwnd() != nullptr)
        m_pLockDlg->ShowLockedTip();
}

void CMVMainDlg::BringBackFromLock()
{
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    // Back to its normal size: from the taskbar, or out of the maximised state.
    if (m_bMaximized)
        OnMaximizeButton();
    else if (IsIconic())
        ShowWindow(SW_RESTORE);
    m_bWindowShown = 1;
    if (m_bScreenLocked && m_pLockDlg != nullptr && m_pLockDlg->GetSafeHwnd() != nullptr)
        m_pLockDlg->ShowUnlockPrompt();
}

void CMVMainDlg::OnHotKey(UINT nHotKeyId, UINT, UINT)
{
    // A command or dialog of the main window runs: the key only brings the window forward.
    if (!m_bHotKeysActive) {
        BringBackFromLock();
        return;
    }
    if (::GetForegroundWindow() != m_hWnd) {
        ShowWindow(SW_SHOW);
        m_bWindowShown = 1;
    }
    if (nHotKeyId == ID_HOTKEY_CTRL_RIGHT) {
        if (CWnd* pPage = m_tabCtrl.GetSafeHwnd() != nullptr ? m_tabCtrl.GetActivePage() : nullptr)
            pPage->SetFocus();
        return;
    }
    if (nHotKeyId != ID_HOTKEY_LOCK && nHotKeyId != ID_HOTKEY_LOCK_KEYPAD)
        return;
    // A box of the program or the express query is open: the key is theirs.
    for (const char16_t* suffix : {u"提示", u"-快递查询"}) {
        if (::FindWindowW(nullptr, CString(kProductName) + suffix) != nullptr)
            return;
    }
    // A dialog of the main window is open.
    const HWND popup = ::GetLastActivePopup(m_hWnd);
    if (popup != nullptr && popup != m_hWnd && ::GetParent(popup) == m_hWnd)
        return;
    if (!m_bScreenLocked) {
        m_bScreenLocked = 1;
        LockScreen();
        return;
    }
    BringBackFromLock();
}

void CMVMainDlg::OnLockCommand()
{
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    AddOperateInfo(u"310");
    m_bScreenLocked = 1;
    LockScreen();
}

BOOL CMVMainDlg::ConfirmCloseWhileLocked()
{
    if (!m_bScreenLocked || m_pLockDlg == nullptr)
        return TRUE;
    return ShowMessageBox(u"退出程序", kLockedCloseQuestion, 32, 1, this) == 1;
}
