// CMVMainDlg: the main menu under the logo button, its items, and the question
// when the window is closed.
#include "shell/MVMainDlg.h"

#include "client/LocalService.h"
#include "shell/DlgMainMenu.h"
#include "shell/ExitMgsBox.h"

#include <platform/Profile.h>

namespace {

constexpr int kMenuWidth = 150;
constexpr int kMenuHeight = 230;  // the menu sizes itself to its items
constexpr const char16_t* kSection = u"SYSCONFIG";

} // namespace

void CMVMainDlg::MainMenuDeleter::operator()(CDlgMainMenu* pMenu) const
{
    // The window goes first and the object after it; a menu whose Create failed has no window, so
    // the handle is tested before DestroyWindow.
    if (pMenu == nullptr)
        return;
    if (pMenu->GetSafeHwnd() != nullptr)
        pMenu->DestroyWindow();
    delete pMenu;
}

// The menu is made on the first click and kept in m_pMainMenu; later clicks reload its items and
// place it below the button again. While the screen is locked only the lock tip appears.
void CMVMainDlg::OnMainMenuButton()
{
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    if (!m_pMainMenu) {
        // The local pointer owns the menu until Create succeeds, so a failure leaves m_pMainMenu
        // empty and the next click tries again.
        std::unique_ptr<CDlgMainMenu, MainMenuDeleter> pMenu(new CDlgMainMenu(this));
        if (!pMenu->Create(CDlgMainMenu::IDD, this))
            return;
        m_pMainMenu = std::move(pMenu);
    }
    m_pMainMenu->LoadItems();
    CRect button;
    if (CWnd* pButton = GetDlgItem(IDC_MAIN_MENU)) {
        pButton->GetWindowRect(&button);
        ScreenToClient(&button);
    }
    // Five pixels right of the button's left edge, but never left of the client area: a left of 20
    // gives 25, a left of -12 gives 0.
    const int x = button.left + 5 > 0 ? button.left + 5 : 0;
    m_pMainMenu->SetWindowPos(&CWnd::wndTop, x, button.bottom + 3, kMenuWidth, kMenuHeight, SWP_SHOWWINDOW);
    m_pMainMenu->SetFocus();
}

// Picks the command by the item's exact text, so a renamed item needs its branch here changed too.
// The answer is 0 without a text or when no upgrade starts, otherwise 1, even for a text that
// matches no branch.
LRESULT CMVMainDlg::OnMainMenuItem(WPARAM wParam, LPARAM)
{
    if (wParam == 0)
        return 0;
    // The text is copied and the sender's string is not freed here.
    const CString strText = *reinterpret_cast<const CString*>(wParam);
    if (strText == u"修改密码") {
        AddOperateInfo(u"302");
        OpenPageByTitle(u"系统设置", 3);
    } else if (strText == u"切换用户") {
        SwitchOperator();
    } else if (strText == u"在线升级") {
        AddOperateInfo(u"314");
        // FALSE means an updater window was already open and has been brought forward.
        if (!OnlineUpgrade())
            return 0;
    } else if (strText == u"关于青禾簿") {
        AddOperateInfo(u"317");
        ShowAboutBox();
    } else if (strText == u"欢迎界面") {
        MessageBox(CString(u"欢迎使用") + kProductName, nullptr, MB_OK);
    } else if (strText == u"退出系统") {
        OnCloseButton();
    } else if (strText == u"注册与登录" || strText == u"重新登录云平台") {
        AddOperateInfo(u"312");
        OpenOnlineAccountDialog();
    }
    return 1;
}

// The quiet-close flag and the RESTART entry are set before RestartProgram runs. With
// bForgetPassword the stored password and its remember mark are blanked as well.
void CMVMainDlg::SwitchOperator(int bForgetPassword)
{
    AddOperateInfo(u"316");
    m_bQuietClose = 1;
    if (bForgetPassword) {
        const CString strUserInfo = g_strWorkPath + u"\\UserCfg\\UserInfo.ini";
        ::WritePrivateProfileStringW(u"UserInfo", u"Password", u"", strUserInfo);
        ::WritePrivateProfileStringW(u"UserInfo", u"IsRemberPsw", u"", strUserInfo);
    }
    ::WritePrivateProfileStringW(kSection, u"RESTART", u"1", CExitMgsBox::SettingsFile());
    RestartProgram(1);
}

BOOL CMVMainDlg::DecideExitOnClose()
{
    if (!m_bAskOnClose)
        return TRUE;
    // The skip flag holds for one close only: it is cleared as it is used.
    if (m_bSkipExitBox) {
        m_bSkipExitBox = 0;
        return TRUE;
    }
    // Exit mode 0 asks each time; in other modes the stored exit value decides without a box,
    // where 0 minimises and anything else exits.
    if (GetExitMode() == 0) {
        m_bSkipExitBox = 0;
        CExitMgsBox box(nullptr);
        box.DoModal();
        if (box.m_nChoice == CExitMgsBox::kCancelled)
            return FALSE;
        // Minimising takes the place of the exit, so the answer is FALSE as for a cancelled box.
        if (box.m_nChoice == CExitMgsBox::kMinimize) {
            OnMinimizeButton();
            return FALSE;
        }
        return TRUE;
    }
    if (GetExitValue() == 0) {
        OnMinimizeButton();
        return FALSE;
    }
    return TRUE;
}
