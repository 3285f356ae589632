// CDlgVerify: who starts a migration may speak for the shop: the cloud
// account's password when the account holds other shops, else a local administrator's.
#include "maintenance/DlgVerify.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "host/CloudEngine.h"
#include "host/MainHost.h"
#include "maintenance/MigrationDialogRules.h"
#include "maintenance/MigrationEngine.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

namespace {

using D = CDlgVerify;

// The m_nMode value for the cloud account check; any other value means the local administrator.
constexpr int kCloudMode = 1;
constexpr int kInfoIcon = 96;
constexpr DWORD kTipBehaviour = 12;
constexpr DWORD kTipShowMs = 3000;

platform::DialogTemplate VerifyTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 227;  // 340 x 220 pixels
    dialog.cy = 135;
    dialog.caption = u"身份验证";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP | kShown;
    constexpr DWORD kLabel = SS_RIGHT | kShown;
    dialog.items = {
        {D::IDC_NETID_LABEL, u"STATIC", u"网络账号：", kLabel, 0, 20, 30, 50, 10},
        {D::IDC_NETID, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, 73, 28, 120, 13},
        {D::IDC_ACCOUNT_LABEL, u"STATIC", u"管理账号：", kLabel, 0, 20, 50, 50, 10},
        {D::IDC_ACCOUNT, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, 73, 48, 120, 13},
        {D::IDC_PASSWORD_LABEL, u"STATIC", u"密    码：", kLabel, 0, 20, 70, 50, 10},
        {D::IDC_PASSWORD, u"EDIT", u"", kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE, 73, 68, 120, 13},
        {IDOK, u"BUTTON", u"登录", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 73, 95, 48, 17},
        {D::IDC_CLOSE, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 204, 0, 23, 16},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_verifyTemplate(CDlgVerify::IDD, VerifyTemplate());

}  // namespace

BEGIN_MESSAGE_MAP(CDlgVerify, CDialog)
    ON_BN_CLICKED(CDlgVerify::IDC_CLOSE, &CDlgVerify::OnCloseButton)
END_MESSAGE_MAP()

CDlgVerify::CDlgVerify(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgVerify::~CDlgVerify() = default;

void CDlgVerify::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NETID, m_edtNetId);
    DDX_Control(pDX, IDC_ACCOUNT, m_edtAccount);
    DDX_Control(pDX, IDC_PASSWORD, m_edtPassword);
    DDX_Control(pDX, IDOK, m_btnLogin);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
}

// Fills in whose password is wanted and locks those boxes, leaving only the password to type. Both
// modes ask for the account name here, before the dialog is shown, so SetServerId and SetCloudMode
// must have been called before DoModal.
BOOL CDlgVerify::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(u"身份验证");
    // The frame's own close button is not drawn: 1194 is the way out.
    CSkinSubWindow::SubclassWindow(m_hWnd, 0, 1);

    const CString work = CVantorWTS().GetWorkPath(0);
    // The normal picture is passed again in the fourth place, where the login button below has its
    // disabled picture.
    m_btnClose.SetImage(work + u"\\skin2\\main\\按钮\\关闭按钮\\普通.png", work + u"\\skin2\\main\\按钮\\关闭按钮\\划过.png",
                        work + u"\\skin2\\main\\按钮\\关闭按钮\\点击.png", work + u"\\skin2\\main\\按钮\\关闭按钮\\普通.png",
                        TRUE);
    m_btnLogin.SetImage(work + u"\\Skin2\\dialog\\btn_h_normal.bmp", work + u"\\Skin2\\dialog\\btn_h_on.bmp",
                        work + u"\\Skin2\\dialog\\btn_h_press.bmp", work + u"\\Skin2\\dialog\\btn_h_disable.bmp", FALSE);

    // Created in both modes, though only CheckAdministrator shows it.
    m_tip.Create(this);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, kTipShowMs);
    m_tip.SetBehaviour(kTipBehaviour);

    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr) {
        for (CWnd* pEdit : {static_cast<CWnd*>(&m_edtNetId), static_cast<CWnd*>(&m_edtAccount),
                            static_cast<CWnd*>(&m_edtPassword)})
            pEdit->SetFont(&g_pMainDlg->m_font);
    }

    if (m_nMode == kCloudMode) {
        m_edtAccount.SetWindowText(CloudAccountOfShop());
    } else {
        // The account is not chosen by the user: it is the last active administrator in the reply.
        // A failed query leaves the box empty.
        Json::Value reply;
        if (CMVGetJsonData().QueryUserList(u"usr,is_stop,is_mgr", reply))
            m_edtAccount.SetWindowText(migration_dialogs::LastActiveAdministrator(reply));
    }
    // The boxes are more than display: OnLogin reads the net id and the account back from them, so
    // they must hold the exact values to be checked.
    m_edtNetId.SetWindowText(m_strServerId);
    m_edtNetId.EnableWindow(FALSE);
    m_edtAccount.EnableWindow(FALSE);
    // The local check does not use the net id, so its label and box are hidden; the text set above
    // stays in the hidden box.
    if (m_nMode != kCloudMode) {
        GetDlgItem(IDC_NETID_LABEL)->ShowWindow(SW_HIDE);
        m_edtNetId.ShowWindow(SW_HIDE);
    }
    // The focus is set by hand because the boxes before the password are disabled. The FALSE
    // returned next tells the dialog manager to leave it there; TRUE would let it choose the
    // default control.
    m_edtPassword.SetFocus();
    return FALSE;
}

CString CDlgVerify::CloudAccountOfShop() const
{
    // Shown whatever "rst" says; a failed request leaves the box empty.
    Json::Value reply;
    if (migration_dialogs::PostEngine(host::CloudEngineRequest(89, 1, {{"server_id", m_strServerId}}), reply) != 0)
        return CString();
    return JsonText(JsonMember(reply, "user"));
}

BOOL CDlgVerify::PreTranslateMessage(MSG* pMsg)
{
    // Esc would end the check without the close button; Enter is the login.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        OnLogin();
        // The key is consumed, so the dialog manager does not also turn Enter into an IDOK
        // command, which would run the login a second time through OnOK.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// The login button has the id IDOK and arrives here. The base version would end the dialog with
// IDOK before any password was checked.
void CDlgVerify::OnOK()
{
    OnLogin();
}

void CDlgVerify::OnCancel()
{
    // Only the close button ends the check without it.
}

// Ends the dialog directly, since OnCancel is deliberately empty and would leave it open.
void CDlgVerify::OnCloseButton()
{
    EndDialog(IDCANCEL);
}

// Runs the check that belongs to the mode and closes with IDOK only on a pass. A refused check has
// already told the user why, and the window stays open for another try.
void CDlgVerify::OnLogin()
{
    CString strNetId, strAccount, strPassword;
    m_edtNetId.GetWindowText(strNetId);
    m_edtAccount.GetWindowText(strAccount);
    m_edtPassword.GetWindowText(strPassword);
    const bool bPassed = m_nMode == kCloudMode ? CheckCloudAccount(strNetId, strAccount, strPassword)
                                               : CheckAdministrator(strAccount, strPassword);
    if (bPassed)
        EndDialog(IDOK);
}

// Three gates in order, each with its own message: an empty password is refused without a request,
// then a failed exchange, then a reply whose "rst" is not 1. Only the last shows the engine's own
// text, because after a failed exchange there may be no usable reply to take it from.
bool CDlgVerify::CheckCloudAccount(const CString& strNetId, const CString& strAccount, const CString& strPassword)
{
    if (strPassword.IsEmpty()) {
        ShowMessageBox(u"提示", u"密码不能为空！", 64, 0, this);
        return false;
    }
    Json::Value reply;
    const int result = migration_dialogs::PostEngine(
        host::CloudEngineRequest(2, 1,
                                 {{"server_id", strNetId}, {"capcode", u""}, {"usr", strAccount}, {"pwd", strPassword}}),
        reply);
    if (result != 0) {
        ShowMessageBox(u"提示", u"网络异常，请确认网络情况是否正常！", kInfoIcon, 0, this);
        return false;
    }
    // Judged by "rst" alone: an "errcode" beside "rst" 1 does not refuse the login.
    if (!migration_dialogs::ReplyRstOne(reply)) {
        ShowMessageBox(u"提示", migration_dialogs::ReplyMessage(reply), kInfoIcon, 0, this);
        return false;
    }
    return true;
}

// Tries a sign-in with the locked account name and the typed password. On failure it points a tip
// at the password box instead of opening a message box, so the user can type again at once.
bool CDlgVerify::CheckAdministrator(const CString& strAccount, const CString& strPassword)
{
    // The sign-in proves the password only: its session is not kept.
    int nUserId = 0, nIsAdmin = 0;
    CString strSid;
    if (CMVGetJsonData().Login(strAccount, strPassword, nUserId, nIsAdmin, nullptr, strSid, 1))
        return true;
    CRect rect;
    m_edtPassword.GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, so the tip's point is a screen position, 5 pixels
    // inside the box's top left corner.
    CPoint at(rect.left + 5, rect.top + 5);
    m_tip.ShowHelpTooltip(&at, u"密码错误！请确认用户身份和密码是否正确?");
    m_edtPassword.SetFocus();
    // Selects the whole text, so the next key typed replaces the refused password.
    m_edtPassword.SetSel(0, -1);
    return false;
}
