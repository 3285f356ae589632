// CUserLoginDlg: choosing an operator, the password field, the sign-in and the keys.
#include "shell/UserLoginDlg.h"

#include "client/MVGetJsonData.h"
#include "settings/OperatorNames.h"
#include "shell/UserLoginDlgSupport.h"

#include <platform/CppSQLite3.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>

namespace {

constexpr const char16_t* kCapsLockTip = u"键盘为Caps Lock大写状态！";
constexpr int kMovedButtonWidth = 109;
constexpr int kMovedButtonHeight = 29;

bool CapsLockOn()
{
    // The low bit of GetKeyState is the toggle state; the high bit would say whether the key is
    // held down.
    return (::GetKeyState(VK_CAPITAL) & 1) != 0;
}

} // namespace

// Answers an empty name when nothing is selected, which callers use as their test for no operator.
CString CUserLoginDlg::ChosenName()
{
    CString name;
    const int index = m_cmbUser.GetCurSel();
    if (index >= 0)
        m_cmbUser.GetLBText(index, name);
    return name;
}

void CUserLoginDlg::ShowPasswordControls(BOOL bShow)
{
    const int command = bShow ? SW_SHOW : SW_HIDE;
    m_edtPassword.ShowWindow(command);
    m_chkRemember.ShowWindow(command);
    m_btnLostPassword.ShowWindow(command);
}

// Gives the button 109 x 29 instead of the template's 80 x 24. Callers use (435, 246) below a
// visible password field and (380, 200) when the password controls are hidden.
void CUserLoginDlg::MoveLoginButton(int x, int y)
{
    m_btnLogin.MoveWindow(x, y, kMovedButtonWidth, kMovedButtonHeight);
}

void CUserLoginDlg::ShowFieldTip(const CString& text)
{
    // The tooltip is placed in screen coordinates, which GetWindowRect already gives.
    CRect field;
    m_edtPassword.GetWindowRect(&field);
    CPoint at(field.left + 5, field.bottom - 10);
    m_tooltip.ShowHelpTooltip(&at, text);
}

// Fits the password controls to the newly chosen operator. A name without a remembered entry
// leaves the field and the login button as they are.
void CUserLoginDlg::OnSelchangeUser()
{
    m_nSelectedIndex = m_cmbUser.GetCurSel();
    const CString name = ChosenName();
    bool noPassword = false;
    RememberedLogin login;
    bool found = false;
    for (const CString& entry : m_arrRemembered) {
        if (SplitRememberedLogin(entry, login) && login.name == name) {
            found = true;
            // Leaving the loop here keeps the matching entry in login; going on would overwrite it
            // with the next one.
            break;
        }
    }
    if (found) {
        if (login.flag == u"1") {
            m_edtPassword.SetWindowText(login.password);
            m_chkRemember.SetCheck(1);
            MoveLoginButton(435, 246);
            ShowPasswordControls(TRUE);
        } else {
            CString password;
            CString mail;
            // The entry does not offer a password to fill in, so the data is asked; the answer is
            // used just to tell an empty password from a set one.
            if (!CMVGetJsonData().GetUserPassword(name, password, mail))
                return;
            if (password.IsEmpty()) {
                m_edtPassword.SetWindowText(u"");
                ShowPasswordControls(FALSE);
                MoveLoginButton(380, 200);
                noPassword = true;
            } else {
                MoveLoginButton(435, 246);
                ShowPasswordControls(TRUE);
                m_edtPassword.SetWindowText(u"");
                m_chkRemember.SetCheck(0);
            }
            m_tooltip.HideTooltip();
        }
    }
    // Overrides what ShowPasswordControls did with this button: it is seen only for the first
    // entry of the list, and not when that operator has no password.
    m_btnLostPassword.ShowWindow(m_nSelectedIndex == 0 && !noPassword ? SW_SHOW : SW_HIDE);
    // Has the check box repainted once, 100 ms later, after the changes above.
    SetTimer(login::kCheckBoxTimer, 100);
}

// Runs once per timer: 200 ms after the dialog opens, and 500 ms after Caps Lock is switched on in
// the password field.
void CUserLoginDlg::CheckPasswordField()
{
    KillTimer(login::kPasswordCheckTimer);
    CString typed;
    m_edtPassword.GetWindowText(typed);
    // A typed or remembered password already answers the question, so no query is made.
    if (!typed.IsEmpty()) {
        ShowPasswordControls(TRUE);
        return;
    }
    // Without an operator there is nothing to ask about.
    const CString name = ChosenName();
    CString password;
    CString mail;
    if (name.IsEmpty() || !CMVGetJsonData().GetUserPassword(name, password, mail))
        return;
    if (password.IsEmpty()) {
        ShowPasswordControls(FALSE);
        MoveLoginButton(380, 200);
        CRect button;
        m_btnLogin.GetWindowRect(&button);
        CPoint at(button.left + 50, button.bottom - 6);
        m_tooltip.SetDirection(PPTOOLTIP_BOTTOM_RIGHT);
        m_tooltip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 10000);
        m_tooltip.ShowHelpTooltip(&at, u"初始密码为空！请直接点击“登录”按钮。");
        return;
    }
    ShowPasswordControls(TRUE);
    if (CapsLockOn()) {
        ShowFieldTip(kCapsLockTip);
        // Lets OnPasswordChange repeat the warning whenever the field becomes empty again.
        m_bCapsWarned = true;
    }
}

// Tries the sign-in with the chosen name and the typed password. The session members are set only
// on success; after a wrong password or an exception the dialog stays open for another try.
void CUserLoginDlg::OnButtonLogin()
{
    try {
        const CString name = ChosenName();
        // The password goes out exactly as typed.
        CString password;
        m_edtPassword.GetWindowText(password);
        const int remember = m_chkRemember.GetCheck();
        CMVGetJsonData data;
        int id = 0;
        int isAdmin = m_bIsAdmin;
        CString sid;
        m_nLoginResult = data.Login(name, password, id, isAdmin, nullptr, sid, 1);
        if (!m_nLoginResult) {
            ShowFieldTip(u"密码错误！请确认用户身份和密码是否正确?");
            m_edtPassword.SetFocus();
            // Selects the whole text, so that typing replaces the rejected password.
            m_edtPassword.SetSel(0, -1);
            return;
        }
        m_arrRemembered.RemoveAll();
        m_strUserName = name;
        m_strUserId.Format(u"%d", id);
        m_bIsAdmin = isAdmin;
        m_strSid = sid;
        // The next OnInitDialog reads this name to preselect the operator.
        WritePrivateProfileString(u"UserInfo", u"LASTUSER", name, login::UserInfoFile());
        data.SaveRememberedLogin(name, u"", u"Password", password, g_strWorkPath);
        CString flag;
        flag.Format(u"%d", remember);
        // FillUserList and OnSelchangeUser fill in the password only if this flag reads back as 1.
        data.SaveRememberedLogin(name, u"", u"IsRemberPsw", flag, g_strWorkPath);
        // Comes before EndDialog so that the timers are stopped while the window still exists.
        SavePictureIndex();
        EndDialog(IDOK);
    } catch (const CppSQLite3Exception& e) {
        CString line;
        line.Format(u"CUserLoginDlg::OnButtonLogin() %s", e.errorMessage());
        CSuperLog::WriteLog(line, enLogError);
        ShowDatabaseNotClosedTip();
    } catch (...) {
        CSuperLog::WriteLog(u"CUserLoginDlg::OnButtonLogin() 未知异常.", enLogError);
        ShowDatabaseNotClosedTip();
    }
}

void CUserLoginDlg::ShowDatabaseNotClosedTip()
{
    CRect button;
    m_btnCancelLogin.GetWindowRect(&button);
    CPoint at(button.left + 2, button.bottom - 10);
    m_tooltip.ShowHelpTooltip(&at, u"数据库未正常关闭，请退出并重新运行程序！");
    m_btnCancelLogin.SetFocus();
}

// The base class is not called, because CDialog::OnOK would close the dialog with IDOK without any
// sign-in.
void CUserLoginDlg::OnOK()
{
    OnButtonLogin();
}

void CUserLoginDlg::OnPasswordChange()
{
    m_tooltip.SetDirection(PPTOOLTIP_BOTTOM_RIGHT);
    CString typed;
    m_edtPassword.GetWindowText(typed);
    // Warns only after CheckPasswordField has done so once, and not while there is text in the
    // field.
    if (typed.IsEmpty() && CapsLockOn() && m_bCapsWarned)
        ShowFieldTip(kCapsLockTip);
}

BOOL CUserLoginDlg::PreTranslateMessage(MSG* pMsg)
{
    // Messages may pass through here before CreateTooltip has run, hence the window test. The
    // relay comes first so that the tooltip also sees the Enter key that is consumed below.
    if (::IsWindow(m_tooltip.m_hWnd))
        m_tooltip.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN) {
        // Only switching the lock on counts; switching it off starts no check.
        if (pMsg->wParam == VK_CAPITAL && pMsg->hwnd == m_edtPassword.m_hWnd && CapsLockOn())
            SetTimer(login::kPasswordCheckTimer, 500);
        // One sign-in per Enter: passed on, the key would come back as IDOK and sign in again.
        if (pMsg->wParam == VK_RETURN) {
            OnButtonLogin();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CUserLoginDlg::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case login::kCheckBoxTimer: {
        KillTimer(login::kCheckBoxTimer);
        CRect box;
        m_chkRemember.GetWindowRect(&box);
        // GetWindowRect gives screen coordinates, while InvalidateRect wants those of the client
        // area.
        ScreenToClient(&box);
        InvalidateRect(&box);
        break;
    }
    case login::kPasswordCheckTimer:
        CheckPasswordField();
        break;
    case login::kCarouselTimer:
        // The two timers take turns: this one rests while the fade runs and is started again at
        // its end, so each picture gets its full time.
        KillTimer(login::kCarouselTimer);
        m_bCarouselTimer = false;
        AdvancePicture();
        m_nFadeLevel = 255;
        SetTimer(login::kFadeTimer, login::kFadeMs);
        break;
    case login::kFadeTimer:
        m_nFadeLevel -= login::kFadeStep;
        // Tests for below 0, so a level of exactly 0 lasts one more tick before the fade ends.
        // Clamping to 0 makes DrawWindow paint the new picture alone.
        if (m_nFadeLevel < 0) {
            m_nFadeLevel = 0;
            KillTimer(login::kFadeTimer);
            StartCarouselTimer();
        }
        // Only the picture area is repainted at each step, without erasing it.
        InvalidateRect(&m_rcPicture, FALSE);
        break;
    default:
        CDialog::OnTimer(nIDEvent);
        break;
    }
}
