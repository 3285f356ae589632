// The main window's message map and the handlers that stand until the screens,
// the menus and the close handling come: the tab strip's three messages, the
// caption buttons, the tray menu's show command, the navigation buttons and a
// box for every command whose screen is not there yet. (Close and exit: MVMainDlgExit.cpp.)
#include "shell/MVMainDlg.h"

#include "shell/NotProvided.h"

#include <Widgetry/MessageBox.h>

namespace {

constexpr const char16_t* kHomeTitle = u"首 页";

} // namespace

BEGIN_MESSAGE_MAP(CMVMainDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCHITTEST()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCCALCSIZE()
    ON_WM_SIZE()
    ON_WM_QUERYDRAGICON()
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_WM_TIMER()
    ON_MESSAGE(WM_MEMO_TICK_DONE, &CMVMainDlg::OnMemoTickDone)
    ON_MESSAGE(WM_TRAY_NOTIFY, &CMVMainDlg::OnTrayNotify)
    ON_MESSAGE(WM_MAINTAB_ACTIVATED, &CMVMainDlg::OnTabActivated)
    ON_MESSAGE(WM_MAINTAB_CLOSING, &CMVMainDlg::OnTabClosing)
    ON_MESSAGE(WM_REDRAW_CONTROL, &CMVMainDlg::OnRedrawControl)
    ON_MESSAGE(WM_MAINTAB_HOME, &CMVMainDlg::OnHomeTab)
    ON_MESSAGE(WM_SKINBUTTON_PAINTBACK, &CMVMainDlg::PaintChildBackground)
    ON_MESSAGE(WM_POPUP_NOTICE_ANSWER, &CMVMainDlg::OnPopupNoticeAnswer)
    ON_MESSAGE(WM_OPEN_STOCK_WARNINGS, &CMVMainDlg::OnOpenStockWarnings)
    ON_MESSAGE(WM_UNREAD_COUNT, &CMVMainDlg::OnUnreadCount)
    ON_MESSAGE(WM_CLOUD_LOGIN_DONE, &CMVMainDlg::OnCloudLoginDone)
    ON_MESSAGE(WM_UPGRADE_CHECK_DONE, &CMVMainDlg::OnUpGradeCheckDone)
    ON_MESSAGE(WM_UPGRADE_LINK, &CMVMainDlg::OnUpgradeLinkClicked)
    ON_MESSAGE(WM_APP_CATALOGUE_READY, &CMVMainDlg::OnAppCatalogueReady)
    ON_COMMAND_RANGE(ID_FIRST_FUNCTION, ID_LAST_FUNCTION, &CMVMainDlg::OnFunctionButton)
    ON_COMMAND_RANGE(IDC_HELP_BUTTON, IDC_HELP_BUTTON, &CMVMainDlg::OnNotProvided)
    ON_COMMAND_RANGE(IDC_SETTINGS_MENU, IDC_REPORTS_MENU, &CMVMainDlg::OnNotProvided)
    ON_BN_CLICKED(IDC_MAIN_MENU, &CMVMainDlg::OnMainMenuButton)
    ON_MESSAGE(WM_MAIN_MENU_ITEM, &CMVMainDlg::OnMainMenuItem)
    ON_COMMAND_RANGE(IDC_FORUM, IDC_FORUM, &CMVMainDlg::OnNotProvided)
    ON_COMMAND_RANGE(IDC_STORE_CHECK, IDC_APP_CENTRE, &CMVMainDlg::OnNotProvided)
    ON_COMMAND_RANGE(IDC_SUPPORT, IDC_SUPPORT, &CMVMainDlg::OnNotProvided)
    ON_BN_CLICKED(IDC_PRICE_SEARCH, &CMVMainDlg::OnPriceSearch)
    ON_BN_CLICKED(IDC_MINIMIZE, &CMVMainDlg::OnMinimizeButton)
    ON_BN_CLICKED(IDC_MAXIMIZE, &CMVMainDlg::OnMaximizeButton)
    ON_BN_CLICKED(IDC_CLOSE, &CMVMainDlg::OnCloseButton)
    ON_COMMAND(ID_TRAY_SHOW, &CMVMainDlg::OnTrayShow)
    ON_COMMAND(ID_TRAY_EXIT, &CMVMainDlg::OnTrayExit)
    ON_WM_HOTKEY()
    ON_COMMAND(ID_LOCK_SCREEN, &CMVMainDlg::OnLockCommand)
END_MESSAGE_MAP()

// ---- the tab strip ----

void CMVMainDlg::ShowPageArea()
{
    if (m_pHomePanel != nullptr && m_pHomePanel->GetSafeHwnd() != nullptr)
        m_pHomePanel->ShowWindow(SW_SHOW);
}

LRESULT CMVMainDlg::OnTabActivated(WPARAM wParam, LPARAM)
{
    try {
        const auto* pNode = reinterpret_cast<const MainTabNode*>(wParam);
        if (pNode == nullptr) {
            ShowPageArea();
            return 0;
        }
        CWnd* pPage = pNode->pPage;
        if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr) {
            ShowPageArea();
            RefreshHomePanel();
            return 1;
        }
        if (m_pHomePanel != nullptr && m_pHomePanel->GetSafeHwnd() != nullptr)
            m_pHomePanel->ShowWindow(SW_HIDE);
        pPage->ShowWindow(SW_SHOW);
        pPage->Invalidate();
        LayoutControls();
        pPage->SetFocus();
        return 1;
    } catch (...) {
    }
    return 1;
}

LRESULT CMVMainDlg::OnTabClosing(WPARAM wParam, LPARAM)
{
    auto* pNode = reinterpret_cast<MainTabNode*>(wParam);
    if (pNode == nullptr)
        return 0;
    if (pNode->pPage != nullptr) {
        try {
            if (pNode->pPage->GetSafeHwnd() != nullptr && !pNode->pPage->DestroyWindow())
                return 0;
            delete pNode->pPage;
            pNode->pPage = nullptr;
        } catch (...) {
        }
    }
    if (m_tabCtrl.GetSafeHwnd() != nullptr)
        m_tabCtrl.Invalidate();
    return 1;
}

LRESULT CMVMainDlg::OnHomeTab(WPARAM wParam, LPARAM)
{
    const auto* pNode = reinterpret_cast<const MainTabNode*>(wParam);
    if (pNode != nullptr && pNode->pPage != nullptr) {
        if (pNode->pPage->GetSafeHwnd() != nullptr)
            pNode->pPage->ShowWindow(SW_HIDE);
        ShowPageArea();
        RefreshHomePanel();
    }
    if (m_tabCtrl.GetSafeHwnd() != nullptr)
        m_tabCtrl.Invalidate();
    return 0;
}

// ---- the navigation buttons and the commands to come ----

void CMVMainDlg::OnFunctionButton(UINT nID)
{
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    CString strTitle;
    for (const auto& entry : m_arrNavEntries) {
        if (entry->nCmdId == nID)
            strTitle = entry->strTitle;
    }
    if (strTitle.Find(kHomeTitle) < 0) {
        ShowNotProvided(this);
        return;
    }
    m_tabCtrl.ActivateTab(kHomeTitle);
    m_tabCtrl.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    SendMessage(WM_MAINTAB_HOME, reinterpret_cast<WPARAM>(m_tabCtrl.GetActiveNode()), 0);
    m_tabCtrl.ClearActiveTab();
}

void CMVMainDlg::OnNotProvided(UINT)
{
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    ShowNotProvided(this);
}

void CMVMainDlg::OnPriceSearch()
{
    ShowNotProvided(this);
}

// ---- caption buttons and the tray menu ----

void CMVMainDlg::OnMinimizeButton()
{
    ClosePricePopup();
    // Hidden to the tray only where a tray shows the icon; else it could not come back.
    ShowWindow(m_bTrayIcon ? SW_HIDE : SW_MINIMIZE);
}

void CMVMainDlg::OnMaximizeButton()
{
    if (m_bMaximized)
        RestoreFromMaximized();
    else
        MaximizeToWorkArea();
    if (CWnd* pPage = m_tabCtrl.GetSafeHwnd() != nullptr ? m_tabCtrl.GetActivePage() : nullptr)
        pPage->SetFocus();
    ClosePricePopup();
}

void CMVMainDlg::OnTrayShow()
{
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}
