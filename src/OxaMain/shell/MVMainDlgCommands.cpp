// The main window's message map, the tab strip's three messages and the caption
// buttons. (The commands: MVMainDlgMenuCommands.cpp; close and exit: MVMainDlgExit.cpp.)
#include "shell/MVMainDlg.h"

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
    ON_MESSAGE(2042, &CMVMainDlg::OnSmsPageClosed)
    ON_MESSAGE(WM_TRAY_NOTIFY, &CMVMainDlg::OnTrayNotify)
    ON_MESSAGE(WM_MAINTAB_ACTIVATED, &CMVMainDlg::OnTabActivated)
    ON_MESSAGE(WM_MAINTAB_CLOSING, &CMVMainDlg::OnTabClosing)
    ON_MESSAGE(WM_REDRAW_CONTROL, &CMVMainDlg::OnRedrawControl)
    ON_MESSAGE(WM_MAINTAB_HOME, &CMVMainDlg::OnHomeTab)
    ON_MESSAGE(WM_SKINBUTTON_PAINTBACK, &CMVMainDlg::PaintChildBackground)
    ON_MESSAGE(WM_POPUP_NOTICE_ANSWER, &CMVMainDlg::OnMemoAnswer)
    ON_MESSAGE(WM_OPEN_STOCK_WARNINGS, &CMVMainDlg::OnOpenStockWarning)
    ON_MESSAGE(WM_NOTHING_1004, &CMVMainDlg::OnNothing)
    ON_MESSAGE(WM_MENU_RELEASE, &CMVMainDlg::OnMenuRelease)
    ON_MESSAGE(WM_MEMO_REMINDERS_DUE, &CMVMainDlg::OnMemoReminderReady)
    ON_MESSAGE(WM_CHECK_TEXT, &CMVMainDlg::OnCheckText)
    ON_MESSAGE(WM_RESTART_REQUEST, &CMVMainDlg::OnRestartRequest)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_GETMINMAXINFO()
    ON_WM_MOUSEWHEEL()
    ON_BN_CLICKED(IDC_SYNC_ANIMATION, &CMVMainDlg::OnSyncStatusClicked)
    ON_MESSAGE(WM_UNREAD_COUNT, &CMVMainDlg::OnUnreadCount)
    ON_MESSAGE(WM_CLOUD_LOGIN_DONE, &CMVMainDlg::OnCloudLoginDone)
    ON_MESSAGE(WM_UPGRADE_CHECK_DONE, &CMVMainDlg::OnUpGradeCheckDone)
    ON_MESSAGE(WM_UPGRADE_LINK, &CMVMainDlg::OnUpgradeLinkClicked)
    ON_MESSAGE(WM_APP_CATALOGUE_READY, &CMVMainDlg::OnAppCatalogueReady)
    ON_COMMAND_RANGE(ID_FIRST_FUNCTION, ID_LAST_FUNCTION, &CMVMainDlg::OnFunctionButton)
    ON_COMMAND_RANGE(ID_FIRST_MENU_COMMAND, ID_LAST_MENU_COMMAND, &CMVMainDlg::OnMenuCommand)
    ON_BN_CLICKED(IDC_HELP_BUTTON, &CMVMainDlg::OnHelpButton)
    ON_WM_HELPINFO()
    ON_BN_CLICKED(IDC_SETTINGS_MENU, &CMVMainDlg::OnSettingsMenu)
    ON_BN_CLICKED(IDC_FUNCTIONS_MENU, &CMVMainDlg::OnFunctionsMenu)
    ON_BN_CLICKED(IDC_REPORTS_MENU, &CMVMainDlg::OnReportsMenu)
    ON_BN_CLICKED(IDC_MAIN_MENU, &CMVMainDlg::OnMainMenuButton)
    ON_MESSAGE(WM_MAIN_MENU_ITEM, &CMVMainDlg::OnMainMenuItem)
    ON_BN_CLICKED(IDC_CLOUD_ACCOUNT, &CMVMainDlg::OnCloudAccountButton)
    ON_COMMAND_RANGE(IDC_FORUM, IDC_UNREAD, &CMVMainDlg::OnForumButton)
    ON_BN_CLICKED(IDC_QUESTION, &CMVMainDlg::OnQuestionButton)
    ON_BN_CLICKED(IDC_STORE_CHECK, &CMVMainDlg::OnStoreCheckButton)
    ON_BN_CLICKED(IDC_APP_CENTRE, &CMVMainDlg::OnAppCentreButton)
    ON_BN_CLICKED(IDC_SUPPORT, &CMVMainDlg::OnSupportButton)
    ON_BN_CLICKED(IDC_PRICE_SEARCH, &CMVMainDlg::OnPriceSearch)
    ON_BN_CLICKED(IDC_MINIMIZE, &CMVMainDlg::OnMinimizeButton)
    ON_BN_CLICKED(IDC_MAXIMIZE, &CMVMainDlg::OnMaximizeButton)
    ON_BN_CLICKED(IDC_CLOSE, &CMVMainDlg::OnCloseButton)
    ON_WM_HOTKEY()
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
        // 8104 is posted: a tab closed or removed before it arrives is gone, node and all,
        // and one that another tab (or the home page) replaced since must not come back on top.
        if (pNode != nullptr && (!m_tabCtrl.IsTabListed(pNode) || m_tabCtrl.GetActiveNode() != pNode))
            return 0;
        // Posted: the page's own drop-downs, opened by a click into it since, stay.
        HideChildWindows(pNode != nullptr ? pNode->pPage : nullptr);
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
        // Posted: a click into the page since (a grid cell, its name box and list) keeps its keyboard.
        const HWND hFocus = ::GetFocus();
        if (hFocus == nullptr || !::IsChild(pPage->GetSafeHwnd(), hFocus))
            pPage->SetFocus();
        return 1;
    } catch (...) {
    }
    return 1;
}

LRESULT CMVMainDlg::OnTabClosing(WPARAM wParam, LPARAM)
{
    HideChildWindows();
    auto* pNode = reinterpret_cast<MainTabNode*>(wParam);
    if (pNode == nullptr)
        return 0;
    if (pNode->pPage != nullptr) {
        // The cloud synchronisation's page stays while it runs.
        if (pNode->strTitle == kCloudSyncTitle && m_bCloudSync)
            return 0;
        try {
            if (pNode->pPage->GetSafeHwnd() != nullptr && !pNode->pPage->DestroyWindow())
                return 0;
            delete pNode->pPage;
            pNode->pPage = nullptr;
        } catch (...) {
        }
        // An app page's module goes after its page, whose code it holds.
        if (pNode->nAppPage)
            FreeAppModule(pNode->strTitle);
    }
    if (m_tabCtrl.GetSafeHwnd() != nullptr)
        m_tabCtrl.Invalidate();
    return 1;
}

LRESULT CMVMainDlg::OnHomeTab(WPARAM wParam, LPARAM)
{
    HideChildWindows();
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

// ---- caption buttons ----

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
