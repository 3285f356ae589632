// CUserRegDlg: the registration page's field checks, change handlers and Enter rule.
#include "cloud/UserRegDlg.h"

#include "cloud/PortalAccount.h"
#include "cloud/UserRegRules.h"

#include <Widgetry/MessageBox.h>

using namespace userreg;

namespace {

// A check's answer (1, 0 or -1) carried as the worker's text.
CString CheckAnswerText(int nAnswer)
{
    return nAnswer == 1 ? u"1" : (nAnswer == 0 ? u"0" : u"-1");
}

// Text other than "1" or "0" reads as -1. That includes the empty text RunExchange's worker
// returns after an exception, so a request that threw is handled like a failed check.
int CheckAnswer(const CString& strText)
{
    return strText == u"1" ? 1 : (strText == u"0" ? 0 : -1);
}

} // namespace

// Works in two stages: CheckAccountText settles what can be judged locally, and only AskPortal
// starts an exchange, whose answer goes to TakeAccountCheck. RunEnterChecks looks at m_bBusy
// afterwards to see whether it has to wait.
void CUserRegDlg::OnKillFocusAccount()
{
    if (m_bBusy)
        return;
    const CString strAccount = FieldText(IDC_REG_ACCOUNT);
    switch (CheckAccountText(strAccount)) {
    case AccountVerdict::Empty:
        m_bAccountValid = 0;
        return;
    case AccountVerdict::Chinese:
        SetLabel(IDC_ACCOUNT_HINT, u"账号不能含有中文.", kRefusedColour);
        m_bAccountValid = 0;
        return;
    case AccountVerdict::BadForm:
        SetLabel(IDC_ACCOUNT_HINT, u"账号必须由4~20个字母,数字组成.", kRefusedColour);
        m_bAccountValid = 0;
        return;
    case AccountVerdict::AskPortal:
        break;
    }
    // The text is captured by value, so the worker reads no control and asks about the name as it
    // stood when the check began.
    RunExchange([strAccount] { return CheckAnswerText(PortalCheckLoginName(strAccount)); },
                [this](CString strResult) { TakeAccountCheck(CheckAnswer(strResult)); });
}

void CUserRegDlg::TakeAccountCheck(int nResult)
{
    // No answer leaves m_bAccountValid as it is, since the name was neither accepted nor refused.
    if (nResult == -1) {
        ShowMessageBox(u"提示信息", u"网络出现故障,请稍候重试!", 48, 0, nullptr);
        return;
    }
    if (nResult == 0) {
        SetLabel(IDC_ACCOUNT_HINT, u"该账号已存在！", kRefusedColour);
        m_bAccountValid = 0;
        return;
    }
    if (!m_bAccountValid) {
        SetLabel(IDC_ACCOUNT_HINT, u"恭喜您！该账号您可以使用。", kFreeNameColour);
        m_bAccountValid = 1;
    }
}

void CUserRegDlg::OnKillFocusPassword()
{
    if (m_bBusy)
        return;
    const CString strPassword = FieldText(IDC_REG_PASSWORD);
    switch (CheckPassword(strPassword, FieldText(IDC_REG_CONFIRM))) {
    case PasswordVerdict::Empty:
        SetLabel(IDC_PASSWORD_HINT, u"(由6-20个字符,数字组成)", kHintColour);
        m_bPasswordValid = 0;
        break;
    case PasswordVerdict::BadLength:
        SetLabel(IDC_PASSWORD_HINT, u"密码不能少于6或多于20个字符!", kRefusedColour);
        m_bPasswordValid = 0;
        break;
    // The password alone is good, so its hint turns positive, but the mark stays 0 until the
    // confirmation matches.
    case PasswordVerdict::NoConfirm:
        SetLabel(IDC_PASSWORD_HINT, u"您输入的密码有效.", kPassedColour);
        m_bPasswordValid = 0;
        break;
    case PasswordVerdict::Differs:
        SetLabel(IDC_PASSWORD_HINT, u"请重新输入密码！", kRefusedColour);
        m_edtRegConfirm.SetWindowText(u"");
        SetLabel(IDC_CONFIRM_HINT, u"请输入确认密码！", kRefusedColour);
        m_bPasswordValid = 0;
        FocusAndSelect(IDC_REG_PASSWORD);
        break;
    case PasswordVerdict::Match:
        SetLabel(IDC_PASSWORD_HINT, u"您输入的密码有效.", kPassedColour);
        SetLabel(IDC_CONFIRM_HINT, u"密码输入成功.", kPassedColour);
        m_bPasswordValid = 1;
        break;
    }
}

void CUserRegDlg::OnKillFocusConfirm()
{
    if (m_bBusy)
        return;
    switch (CheckConfirm(FieldText(IDC_REG_PASSWORD), FieldText(IDC_REG_CONFIRM))) {
    case ConfirmVerdict::Empty:
        m_bPasswordValid = 0;
        break;
    case ConfirmVerdict::Differs:
        SetLabel(IDC_CONFIRM_HINT, u"两次输入的密码不一样!", kRefusedColour);
        m_bPasswordValid = 0;
        break;
    case ConfirmVerdict::Match:
        SetLabel(IDC_PASSWORD_HINT, u"您输入的密码有效.", kPassedColour);
        SetLabel(IDC_CONFIRM_HINT, u"密码输入成功.", kPassedColour);
        m_bPasswordValid = 1;
        break;
    }
}

void CUserRegDlg::OnKillFocusEmail()
{
    // RunEnterChecks sets m_bSubmitting around OnSubmit, so a focus change during that call does
    // not start another e-mail check.
    if (m_bSubmitting || m_bBusy)
        return;
    const CString strEmail = FieldText(IDC_REG_EMAIL);
    if (strEmail.IsEmpty()) {
        m_bEmailValid = 0;
        return;
    }
    if (!EmailLooksValid(strEmail)) {
        TakeEmailCheck(-1);
        return;
    }
    RunExchange([strEmail] { return CheckAnswerText(PortalCheckUserEmail(strEmail)); },
                [this](CString strResult) { TakeEmailCheck(CheckAnswer(strResult)); });
}

// The value -1 arrives both when EmailLooksValid refuses the text and when the portal check gives
// no answer, so both get the same hint. Any result but 1 clears the mark and puts the focus back
// in the field.
void CUserRegDlg::TakeEmailCheck(int nResult)
{
    if (nResult == 1) {
        SetLabel(IDC_EMAIL_HINT, u"恭喜您！该邮箱合法有效!", kPassedColour);
        m_bEmailValid = 1;
        return;
    }
    SetLabel(IDC_EMAIL_HINT, nResult == 0 ? u"该邮箱已经存在!" : u"请输入正确的邮箱!", kRefusedColour);
    m_bEmailValid = 0;
    FocusAndSelect(IDC_REG_EMAIL);
}

void CUserRegDlg::OnChangeAccount()
{
    // The portal's answer holds only for the text it was asked about, so an edit withdraws it and
    // the name has to be checked again.
    m_bAccountValid = 0;
    if (FieldText(IDC_REG_ACCOUNT).IsEmpty())
        SetLabel(IDC_ACCOUNT_HINT, u"(由4-20个英文字母,数字组成)", kHintColour);
}

void CUserRegDlg::OnChangeEmail()
{
    m_bEmailValid = 0;
    if (FieldText(IDC_REG_EMAIL).IsEmpty())
        SetLabel(IDC_EMAIL_HINT, u"(邮箱用于密码忘时找回密码！)", kHintColour);
}

void CUserRegDlg::OnChangePassword()
{
    if (!FieldText(IDC_REG_PASSWORD).IsEmpty())
        return;
    SetLabel(IDC_PASSWORD_HINT, u"(由6-20个字符,数字组成)", kHintColour);
    m_bPasswordValid = 0;
}

void CUserRegDlg::OnChangeConfirm()
{
    if (!FieldText(IDC_REG_CONFIRM).IsEmpty())
        return;
    SetLabel(IDC_CONFIRM_HINT, u"(请输入确认密码)", kHintColour);
    m_bPasswordValid = 0;
}

BOOL CUserRegDlg::PreTranslateMessage(MSG* pMsg)
{
    m_tooltip.RelayEvent(pMsg);
    // No input while an exchange runs.
    if (m_bBusy && ((pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                    (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)))
        return TRUE;
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN)
        return CDialog::PreTranslateMessage(pMsg);

    EnterPlace place = EnterPlace::Other;
    switch (::GetDlgCtrlID(pMsg->hwnd)) {
    case IDC_LOGIN_PASSWORD: place = EnterPlace::LoginPassword; break;
    case IDC_SUBMIT: place = EnterPlace::SubmitButton; break;
    case IDC_REG_ACCOUNT: place = EnterPlace::RegAccount; break;
    case IDC_REG_PASSWORD: place = EnterPlace::RegPassword; break;
    case IDC_REG_EMAIL: place = EnterPlace::RegEmail; break;
    // Controls not listed, such as the confirmation edit, stay EnterPlace::Other, which
    // ActionForEnter answers with Swallow.
    default: break;
    }
    switch (ActionForEnter(place, m_radioLogin.GetCheck() != 0)) {
    case EnterAction::Submit:
        OnSubmit();
        return TRUE;
    case EnterAction::CheckAndSubmit:
        RunEnterChecks(0);
        return TRUE;
    case EnterAction::Swallow:
        break;
    }
    // Enter bypasses CDialog::PreTranslateMessage here, so the dialog's own handling of the key
    // does not run.
    return FALSE;
}

// The step tells where to resume: 0 starts at the account, 1 follows the account's answer, 3 the
// e-mail's. With no mark set, step 0 asks about the account and returns; OnExchangeDone runs
// TakeAccountCheck and then step 1, which checks the password, asks about the e-mail and returns;
// step 3 skips the checks and decides on submission.
void CUserRegDlg::RunEnterChecks(int nStep)
{
    // The portal checks run on the worker; the next step follows its answer.
    if (nStep <= 0 && !m_bAccountValid) {
        OnKillFocusAccount();
        if (m_bBusy) {
            // Setting this after the exchange has started is early enough: the answer arrives as a
            // window message, which this thread handles only once it is back in its message loop.
            m_afterExchange = [this] { RunEnterChecks(1); };
            return;
        }
    }
    if (nStep <= 1 && !m_bPasswordValid)
        OnKillFocusPassword();
    if (nStep <= 2 && !m_bEmailValid) {
        OnKillFocusEmail();
        if (m_bBusy) {
            m_afterExchange = [this] { RunEnterChecks(3); };
            return;
        }
    }
    // The password mark is not tested here; CheckRegistrationFields looks at it during submission
    // and shows the fitting tip.
    if (m_bEmailValid && m_bAccountValid) {
        m_bSubmitting = 1;
        OnSubmit();
        m_bSubmitting = 0;
    }
}
