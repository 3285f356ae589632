// CDlgBindTlx: the submit of either mode, the sign-in and what follows it: the
// token kept, the shop bound in the cloud, the account saved and the net id written.
#include "maintenance/DlgBindTlx.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "host/CloudEngine.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"
#include "maintenance/MigrationEngine.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>
#include <platform/Profile.h>

namespace {

// Checks the typed fields, sends the register or sign-in request to the cloud engine and carries a
// success through to the local records. Each request passes three gates in turn: the field rules,
// the connection, then the service's own verdict, and a failure at one of them leaves the dialog
// open with a tip or a refusal. Registration finishes by signing in with the phone and password
// just registered, so both modes meet in LoginCloudAccount.
constexpr int kShopType = 0;
constexpr DWORD kOriginChars = 500;
constexpr int kRegisterOrigin = 3;

CString PackageOrigin()
{
    // The call is told 500 characters including the terminator, so a longer value is cut to 499.
    char16_t buffer[kOriginChars + 1] = {};
    GetPrivateProfileString(u"PackOrigin", u"DownFrom", u"", buffer, kOriginChars,
                            g_strWorkPath + u"\\SysCfg\\Appstore.ini");
    return CString(buffer);
}

}  // namespace

// The key is derived from the account, so callers pass the same account string that goes into the
// request beside the result: the phone when registering, the account when signing in.
CString CDlgBindTlx::EncryptPassword(const CString& strAccount, const CString& strPassword)
{
    // The key is built here and never kept.
    return CVantorWTS().AESEncryption(strPassword, host::CloudAccountKey(strAccount), host::ProgramAesIv(), 0);
}

void CDlgBindTlx::OnSubmit()
{
    if (RegisterMode())
        SubmitRegistration();
    else
        SubmitSignIn();
}

void CDlgBindTlx::SubmitRegistration()
{
    const CString strPhone = FieldText(IDC_PHONE);
    const CString strPassword = FieldText(IDC_PASSWORD);
    CString strCode = FieldText(IDC_CODE);
    // A refusal tests true when a field breaks a rule, and nothing has been sent at that point.
    if (const migration_dialogs::Refusal refusal =
            migration_dialogs::CheckRegister(strPhone, strPassword, FieldText(IDC_CONFIRM), strCode)) {
        Refuse(refusal);
        return;
    }
    // Trimmed after the check and for the request only: the rules above see the code as typed.
    strCode.Trim();
    const CString strRequest = host::CloudEngineRequest(
        1, 6,
        {{"phone", strPhone}, {"vcode", strCode}, {"name", u""}, {"nickname", u""},
         {"password", EncryptPassword(strPhone, strPassword)}, {"email", u""}, {"gender", u"0"},
         {"origin", kRegisterOrigin}, {"pack_origin", PackageOrigin()}});
    Json::Value reply;
    // Nonzero is taken as a connection failure, so the reply is not looked at.
    if (migration_dialogs::PostEngine(strRequest, reply) != 0) {
        ShowTip(&m_btnSubmit, u"网络连接失败 , 请重试 ! ");
        FocusAndSelect(&m_edtPhone);
        return;
    }
    if (!migration_dialogs::ReplyDone(reply)) {
        const CString strMessage = migration_dialogs::ReplyMessage(reply);
        // A wrong code is recognised by the service's exact text and gets its tip at the code
        // field; other messages appear at the submit button. The cast gives both branches of the
        // conditional the common type CWnd*.
        ShowTip(strMessage == u"无效的验证码" ? static_cast<CWnd*>(&m_edtCode) : &m_btnSubmit, strMessage);
        FocusAndSelect(&m_edtPhone);
        return;
    }
    ShowMessageBox(u"提示信息", u"恭喜您注册成功 !", 96, 0, this);
    if (LoginCloudAccount(strPhone, strPassword))
        EndDialog(IDOK);
}

void CDlgBindTlx::SubmitSignIn()
{
    const CString strAccount = FieldText(IDC_ACCOUNT);
    const CString strPassword = FieldText(IDC_LOGIN_PASSWORD);
    if (const migration_dialogs::Refusal refusal = migration_dialogs::CheckSignIn(strAccount, strPassword)) {
        Refuse(refusal);
        return;
    }
    if (LoginCloudAccount(strAccount, strPassword))
        EndDialog(IDOK);
}

bool CDlgBindTlx::LoginCloudAccount(const CString& strAccount, const CString& strPassword)
{
    // Memory only: the migration's later requests sign in with them.
    if (g_pMainDlg != nullptr) {
        g_pMainDlg->m_strBoundUser = strAccount;
        g_pMainDlg->m_strBoundPassword = strPassword;
    }
    // Both modes come through here, so the tips must go to the password edit of the mode in use.
    CWnd* pPasswordEdit = RegisterMode() ? static_cast<CWnd*>(&m_edtPassword) : &m_edtLoginPassword;
    Json::Value reply;
    if (migration_dialogs::PostEngine(host::CloudEngineRequest(2, 9,
                                            {{"mvusr", strAccount},
                                             {"pwd", EncryptPassword(strAccount, strPassword)},
                                             {"pos_flag", 0}}),
                   reply) != 0) {
        ShowTip(pPasswordEdit, u"网络连接失败 , 请重试 ! ");
        return false;
    }
    if (!migration_dialogs::ReplyDone(reply)) {
        ShowTip(pPasswordEdit, migration_dialogs::ReplyMessage(reply));
        return false;
    }
    // Both members must be set before the calls below: the binding sends the token, and the saving
    // may need the net id.
    m_strNetId = JsonText(JsonMember(reply, "netid"));
    m_strToken = JsonText(JsonMember(reply, "token"));
    // The sign-in stands whatever the steps below report; the client shows their failures.
    CString unused;
    CMVGetJsonData().AccessKeyValue(1, u"sys.user.token", m_strToken, u"保存用户Token信息", unused);
    BindShopToAccount();
    SaveBoundAccount(strAccount, strPassword);
    return true;
}

// Returns nothing because a failed binding does not undo the sign-in: LoginCloudAccount goes on to
// save the account either way. A refusal by the service is shown in a message box.
void CDlgBindTlx::BindShopToAccount()
{
    const CString strShopGuid = g_pMainDlg != nullptr ? g_pMainDlg->m_strShopGuid : CString();
    Json::Value reply;
    if (migration_dialogs::PostEngine(host::CloudEngineRequest(
                       25, 4, {{"mvtoken", m_strToken}, {"server_id", m_strServerId}, {"shop_guid", strShopGuid}}),
                   reply) != 0)
        return;
    // This reply is judged by ReplyRstOne, unlike the register and sign-in replies, which go
    // through ReplyDone.
    if (!migration_dialogs::ReplyRstOne(reply))
        ShowMessageBox(u"提示", migration_dialogs::ReplyMessage(reply), 96, 0, this);
}

// Two writes in a fixed order, the account entry and then the shop's net id; if the first fails,
// the second is not tried.
bool CDlgBindTlx::SaveBoundAccount(const CString& strAccount, const CString& strPassword)
{
    const CString strEntry = migration_dialogs::SavedAccountEntry(strAccount, strPassword);
    if (strEntry.IsEmpty())
        return false;
    CMVGetJsonData data;
    CString unused;
    if (!data.AccessKeyValue(1, u"OnlineUser", strEntry, u"保存云平台账号", unused))
        return false;
    // The server id given by the caller wins over the one from the sign-in reply. With server id
    // 88 and reply netid 1234 it writes 88; with an empty server id it writes 1234.
    return data.UpdateShopNetId(kShopType, m_strServerId.IsEmpty() ? m_strNetId : m_strServerId) != FALSE;
}
