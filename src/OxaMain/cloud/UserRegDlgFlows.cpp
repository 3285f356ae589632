// CUserRegDlg: the submission's four flows (cloud-platform registration and
// login, SMS-service registration and login) and the entries they store.
#include "cloud/UserRegDlg.h"

#include "client/MVGetJsonData.h"
#include "client/ProtectedText.h"
#include "cloud/PortalAccount.h"
#include "cloud/ServicePortal.h"
#include "cloud/UserRegRules.h"
#include "framework/Utils.h"
#include "host/CloudEngine.h"
#include "host/MainHost.h"
#include "host/PortalXml.h"

#include <Widgetry/MessageBox.h>
#include <platform/SuperLog.h>

using namespace userreg;

namespace {

constexpr char16_t kCaption[] = u"提示信息";

void Tell(const char16_t* text, int nIcon)
{
    ShowMessageBox(kCaption, text, nIcon, 0, nullptr);
}

} // namespace

// Kind 1 goes to SyncPortalAccount, which serves both pages itself; other kinds are split here by
// the register radio button. The busy test matters because a second RunExchange would replace the
// pending continuation.
void CUserRegDlg::OnSubmit()
{
    if (m_bBusy)
        return;
    if (m_nAccountKind == 1)
        SyncPortalAccount();
    else if (m_radioRegister.GetCheck())
        RegisterCloudAccount();
    else
        LoginCloudAccount();
}

BOOL CUserRegDlg::CheckRegistrationFields()
{
    // A mark of 0 may only mean that the present texts have not been checked yet, so the password
    // is judged again from both fields before anything is reported.
    if (!m_bPasswordValid)
        OnKillFocusPassword();
    if (IsAllValid())
        return TRUE;
    if (!m_bAccountValid) {
        FocusAndSelect(IDC_REG_ACCOUNT);
        ShowTip(IDC_REG_ACCOUNT, FieldText(IDC_REG_ACCOUNT).IsEmpty() ? u"请输入注册账号！" : u"账号有误！请重新输入！");
        return FALSE;
    }
    // The mark does not say why it is 0, so the reason is worked out again from the texts. With
    // "abc" in both fields the first three tests miss and the last branch reports a bad password,
    // because CheckPassword refused its length.
    if (!m_bPasswordValid) {
        const CString strPassword = FieldText(IDC_REG_PASSWORD);
        const CString strConfirm = FieldText(IDC_REG_CONFIRM);
        if (strPassword.IsEmpty()) {
            ShowTip(IDC_REG_PASSWORD, u"请输入密码！");
            FocusAndSelect(IDC_REG_PASSWORD);
        } else if (strConfirm.IsEmpty()) {
            ShowTip(IDC_REG_CONFIRM, u"请输入确认密码！");
            FocusAndSelect(IDC_REG_CONFIRM);
        } else if (strPassword != strConfirm) {
            ShowTip(IDC_REG_PASSWORD, u"两次密码输入不一样！请重新输入密码！");
            m_edtRegConfirm.SetWindowText(u"");
            FocusAndSelect(IDC_REG_PASSWORD);
        } else {
            ShowTip(IDC_REG_PASSWORD, u"密码不正确！");
            FocusAndSelect(IDC_REG_PASSWORD);
        }
        return FALSE;
    }
    FocusAndSelect(IDC_REG_EMAIL);
    if (FieldText(IDC_REG_EMAIL).IsEmpty())
        ShowTip(IDC_REG_EMAIL, u"请输入电子邮箱！");
    else
        ShowTip(IDC_REG_EMAIL, m_nAccountKind == 1 ? u"电子邮箱错误！请重新输入" : u"该邮箱已存在，请重新输入");
    return FALSE;
}

// Submission is stricter than the focus check: an account of 4 bytes is long enough for
// CheckAccountText but is refused here, where at least 6 are needed.
BOOL CUserRegDlg::CheckRegistrationLengths()
{
    // The SMS service takes the same 6-to-20-byte bounds as its message names.
    if (!RegistrationAccountLengthOk(FieldText(IDC_REG_ACCOUNT))) {
        ShowTip(IDC_REG_ACCOUNT, u"账号长度不能少于6或大于20个字符！");
        return FALSE;
    }
    if (!RegistrationEmailLongEnough(FieldText(IDC_REG_EMAIL))) {
        Tell(u"请输入注册电子邮箱！", 64);
        ShowTip(IDC_REG_ACCOUNT, u"请输入注册电子邮箱！");
        return FALSE;
    }
    // OnChangePassword and OnChangeConfirm clear the mark only when their field becomes empty, so
    // a mark of 1 may be older than the latest typing; the texts are therefore compared afresh.
    if (FieldText(IDC_REG_PASSWORD) != FieldText(IDC_REG_CONFIRM)) {
        ShowTip(IDC_REG_CONFIRM, u"两次密码输入不一样！");
        return FALSE;
    }
    return TRUE;
}

void CUserRegDlg::RegisterCloudAccount()
{
    if (!CheckRegistrationFields() || !CheckRegistrationLengths())
        return;
    const CString strAccount = FieldText(IDC_REG_ACCOUNT);
    const CString strPassword = FieldText(IDC_REG_PASSWORD);
    const CString strEmail = FieldText(IDC_REG_EMAIL);
    RunExchange(
        [strAccount, strPassword, strEmail] {
            CString strReply;
            PortalRegisterUser(strAccount, strPassword, strEmail, strReply);
            return strReply;
        },
        [this, strAccount, strPassword](CString strReply) {
            if (GetXmlReturnCode(strReply) != u"0") {
                Tell(u"注册失败！", 48);
                return;
            }
            // The portal has already accepted the registration, so a failed local save is only
            // reported and the flow still ends in success. LoginCloudAccount stops at the same
            // failure.
            if (SaveCloudAccountRecord(strAccount, strPassword, OperatorId(), OperatorName()) == -1)
                Tell(u"保存账户信息到本地失败，请重试！", 64);
            Tell(u"注册成功！", 16);
            SetSucceeded(strAccount, strPassword);
            if (g_pMainDlg) {
                g_pMainDlg->m_strCloudAccount = strAccount;
                g_pMainDlg->m_strCloudPassword = strPassword;
                g_pMainDlg->ShowCloudAccountSignedIn(1);
            }
            // OnCancel is the way out after success too; m_bSucceeded, set above, is what tells
            // this apart from a cancelled dialog.
            OnCancel();
        });
}

BOOL CUserRegDlg::CheckLoginFields()
{
    if (!LoginAccountLengthOk(FieldText(IDC_LOGIN_ACCOUNT))) {
        ShowTip(IDC_LOGIN_ACCOUNT, u"请输入账号！");
        FocusAndSelect(IDC_LOGIN_ACCOUNT);
        return FALSE;
    }
    if (!LoginPasswordLengthOk(FieldText(IDC_LOGIN_PASSWORD))) {
        ShowTip(IDC_LOGIN_PASSWORD, u"请输入正确的密码！");
        FocusAndSelect(IDC_LOGIN_PASSWORD);
        return FALSE;
    }
    return TRUE;
}

// Sorts the portal's answer three ways: no code is a network failure, "0" is a login, and any
// other code goes to TakeLoginRefusal.
void CUserRegDlg::LoginCloudAccount()
{
    if (!CheckLoginFields())
        return;
    const CString strAccount = FieldText(IDC_LOGIN_ACCOUNT);
    const CString strPassword = FieldText(IDC_LOGIN_PASSWORD);
    RunExchange([strAccount, strPassword] { return PortalCheckPassword(strAccount, strPassword); },
                [this, strAccount, strPassword](CString strReply) {
                    const CString strCode = GetXmlReturnCode(strReply);
                    if (strCode.IsEmpty()) {
                        Tell(u"网络出现故障!", 64);
                        return;
                    }
                    if (strCode == u"0") {
                        // The save has to succeed before SetSucceeded: on failure the dialog stays
                        // open with nothing marked, and the user can log in again.
                        if (SaveCloudAccountRecord(strAccount, strPassword, OperatorId(), OperatorName()) == -1) {
                            Tell(u"保存账户信息到本地失败，请重新登录！", 64);
                            return;
                        }
                        Tell(u"登录成功!", 16);
                        SetSucceeded(strAccount, strPassword);
                        // Starts a second exchange from within the first one's continuation. That
                        // works because OnExchangeDone has already cleared m_bBusy and moved
                        // m_then into a local, so RunExchange can install the next continuation.
                        RunEngineLogin(strAccount, strPassword);
                        return;
                    }
                    TakeLoginRefusal(strCode, strAccount, strPassword);
                });
}

// The portal login already counts when this runs, so the engine's token is optional: a missing
// address, no main window or a failed request yields an empty token, and the dialog still closes
// as a success.
void CUserRegDlg::RunEngineLogin(const CString& strAccount, const CString& strPassword)
{
    RunExchange(
        [strAccount, strPassword] {
            const CString strAddress = host::CloudEngineAddress();
            Json::Value reply;
            if (strAddress.IsEmpty() || g_pMainDlg == nullptr ||
                g_pMainDlg->PostEngineRequest(strAddress, host::CloudLoginRequest(strAccount, strPassword), reply) != 0)
                return CString();
            return host::CloudLoginToken(reply);
        },
        [this, strAccount, strPassword](CString strToken) {
            if (!strToken.IsEmpty()) {
                CMVGetJsonData data;
                CString unused;
                if (!data.AccessKeyValue(1, u"sys.user.token", strToken, u"保存用户Token信息", unused))
                    CSuperLog::WriteLog(u"保存用户Token信息失败", enLogError);
                CString strMachineId = CUtils::GetMachineId();
                strMachineId.MakeLower();
                data.GetDevice(strMachineId, strToken, g_pMainDlg ? g_pMainDlg->m_strShopGuid : CString());
            }
            if (g_pMainDlg) {
                g_pMainDlg->m_strCloudAccount = strAccount;
                g_pMainDlg->m_strCloudPassword = strPassword;
                // Assigned even when empty, so a token from an earlier login does not stay beside
                // the new account.
                g_pMainDlg->m_strCloudToken = strToken;
                g_pMainDlg->ShowCloudAccountSignedIn(1);
            }
            OnCancel();
        });
}

// Serves both login flows with the same codes: "1" and "2" keep the dialog open for another try,
// while any other code closes it.
void CUserRegDlg::TakeLoginRefusal(const CString& strCode, const CString& strAccount, const CString& strPassword)
{
    if (strCode == u"1") {
        ShowTip(IDC_LOGIN_ACCOUNT, u"该账号不存在！");
        FocusAndSelect(IDC_LOGIN_PASSWORD);
        return;
    }
    if (strCode == u"2") {
        ShowTip(IDC_LOGIN_PASSWORD, u"请输入正确的密码！");
        FocusAndSelect(IDC_LOGIN_PASSWORD);
        return;
    }
    // An unknown answer closes without success; the opener still sees what was typed.
    m_strAccount = strAccount;
    // Assigned directly rather than through SetSucceeded, which would also set m_bSucceeded.
    m_strPassword = strPassword;
    OnCancel();
}

// Runs registration and login through one request; they differ in the fields read, the request
// type and the treatment of failures. The page is read once into bRegistering and captured, so the
// answer is handled for the page it was sent from.
void CUserRegDlg::SyncPortalAccount()
{
    const bool bRegistering = m_radioRegister.GetCheck() != 0;
    if (bRegistering && (!CheckRegistrationFields() || !CheckRegistrationLengths()))
        return;
    if (!bRegistering && !CheckLoginFields())
        return;
    const CString strAccount = FieldText(bRegistering ? IDC_REG_ACCOUNT : IDC_LOGIN_ACCOUNT);
    const CString strPassword = FieldText(bRegistering ? IDC_REG_PASSWORD : IDC_LOGIN_PASSWORD);
    const CString strEmail = bRegistering ? FieldText(IDC_REG_EMAIL) : CString();
    const serviceportal::RequestType type =
        bRegistering ? serviceportal::RequestType::UserSync : serviceportal::RequestType::BindToPartner;
    RunExchange(
        [type, strAccount, strPassword, strEmail] {
            return GetXmlStatus(ServicePortalRequest(type, strAccount, strPassword, strEmail));
        },
        [this, bRegistering, strAccount, strPassword](CString strStatus) {
            // Registration treats every status but "0" as one failure. Login separates an empty
            // status, which the worker also returns after an exception, from a refusal code.
            if (bRegistering) {
                if (strStatus != u"0") {
                    Tell(u"注册失败！", 48);
                    return;
                }
                if (SavePortalAccount(strAccount, strPassword) == -1)
                    Tell(u"保存账户信息到本地失败，请重试！", 64);
                Tell(u"注册成功！", 16);
            } else {
                if (strStatus.IsEmpty()) {
                    Tell(u"网络出现故障!", 64);
                    return;
                }
                if (strStatus != u"0") {
                    TakeLoginRefusal(strStatus, strAccount, strPassword);
                    return;
                }
                if (SavePortalAccount(strAccount, strPassword) == -1) {
                    Tell(u"保存账户信息到本地失败，请重新登录！", 64);
                    return;
                }
                Tell(u"登录成功!", 16);
            }
            SetSucceeded(strAccount, strPassword);
            if (g_pMainDlg) {
                g_pMainDlg->m_strNimbrookAccount = strAccount;
                g_pMainDlg->m_strNimbrookPassword = strPassword;
                // The cloud pair passed here is not the one just typed: this flow stores its own
                // texts in the two members above and does not assign the cloud ones.
                g_pMainDlg->LoadOnlineAccount(g_pMainDlg->m_strCloudAccount, g_pMainDlg->m_strCloudPassword, 1);
                g_pMainDlg->ShowCloudAccountSignedIn(0);
            }
            OnCancel();
        });
}

void CUserRegDlg::SetSucceeded(const CString& strAccount, const CString& strPassword)
{
    m_bSucceeded = 1;
    m_strAccount = strAccount;
    m_strPassword = strPassword;
}

// Empty without a main window; with the operator name empty too, the stored record ends in empty
// fields, as in "user1|P||" for account user1 and protected text P.
CString CUserRegDlg::OperatorId()
{
    return g_pMainDlg ? g_pMainDlg->m_strUserId : CString();
}

CString CUserRegDlg::OperatorName()
{
    return g_pMainDlg ? g_pMainDlg->m_strUserName : CString();
}

// Returns 1 or -1, and the callers test for -1. A password that cannot be protected stops the save
// before AccessKeyValue, so it is not written in plain form and the stored record is left as it
// was.
int CUserRegDlg::SaveCloudAccountRecord(CString strAccount, CString strPassword, CString strOperatorId,
                                        CString strOperatorName)
{
    const CString strProtected = protected_text::Protect(strPassword);
    if (strProtected.IsEmpty())
        return -1;
    CMVGetJsonData data;
    CString unused;
    const CString strRecord = OnlineUserRecordText(strAccount, strProtected, strOperatorName, strOperatorId);
    return data.AccessKeyValue(1, u"OnlineUser", strRecord, u"保存云平台账号", unused) ? 1 : -1;
}

int CUserRegDlg::SavePortalAccount(CString strAccount, CString strPassword)
{
    CMVGetJsonData data;
    CString strStored;
    // A failed read is never written over: it may hide a stored entry.
    if (!data.AccessKeyValue(0, strAccount, CString(), u"保存邻桥账号", strStored))
        return -1;
    // An entry already stored under this account is kept and reported as success; the password
    // just typed is not written over it.
    if (!strStored.IsEmpty())
        return 1;
    const CString strProtected = protected_text::Protect(strPassword);
    if (strProtected.IsEmpty())
        return -1;
    CString unused;
    return data.AccessKeyValue(1, strAccount, strProtected, u"保存邻桥账号", unused) ? 1 : -1;
}
