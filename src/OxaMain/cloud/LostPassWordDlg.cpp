// CLostPassWordDlg: the window, the action's worker and the portal's mail request.
#include "cloud/LostPassWordDlg.h"

#include "client/MVGetJsonData.h"
#include "cloud/LostPasswordRules.h"
#include "host/MainHost.h"
#include "host/PortalApi.h"
#include "host/PortalSettings.h"

#include <Widgetry/LayoutWindow.h>
#include <Widgetry/SkinImage.h>
#include <Widgetry/SkinSubWindow.h>

#include <platform/SuperLog.h>

namespace {

// Sizes and positions here are dialog units and only a starting point; OnInitDialog lays the
// controls out again.
platform::DialogTemplate LostPasswordTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 187;
    dialog.cy = 94;
    dialog.caption = u"找回登录密码";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    using D = CLostPassWordDlg;
    constexpr DWORD kShown = WS_VISIBLE;
    dialog.items = {
        {D::IDC_PROMPT, u"BUTTON", u"请输入您的电子邮箱：", BS_PUSHBUTTON | kShown, 0, 80, 40, 133, 13},
        {D::IDC_MAIL, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, WS_EX_CLIENTEDGE, 80, 60, 133, 13},
        {D::IDC_SEND, u"BUTTON", u"找回密码", BS_DEFPUSHBUTTON | WS_TABSTOP | kShown, 0, 60, 72, 53, 16},
        {D::IDC_CANCEL, u"BUTTON", u"取消", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 123, 72, 53, 16},
    };
    return dialog;
}

// Registers the template under IDD during static initialisation, before the constructor passes
// that number to CDialog.
const platform::DialogTemplateRegistrar g_lostPasswordTemplate(CLostPassWordDlg::IDD, LostPasswordTemplate());

CString ProgramTitle()
{
    return CString(CMainHost::kProductName);
}

} // namespace

BEGIN_MESSAGE_MAP(CLostPassWordDlg, CDialog)
ON_WM_TIMER()
ON_WM_ERASEBKGND()
ON_BN_CLICKED(CLostPassWordDlg::IDC_SEND, &CLostPassWordDlg::OnSend)
ON_BN_CLICKED(CLostPassWordDlg::IDC_CANCEL, &CLostPassWordDlg::OnCancelClicked)
ON_MESSAGE(10068, &CLostPassWordDlg::OnSkinPaint)
ON_MESSAGE(CLostPassWordDlg::WM_SEND_DONE, &CLostPassWordDlg::OnSendDone)
END_MESSAGE_MAP()

CLostPassWordDlg::CLostPassWordDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The image is obtained from the image manager and not deleted here. OnSkinPaint copes with a
    // null pointer.
    m_pInfoIcon = CSkinImageMgr::GetInstance()->GetImage(u"\\Skin2\\info.bmp");
}

CLostPassWordDlg::~CLostPassWordDlg()
{
    // Waits for a worker that is still running, so that its thread cannot outlive the members it
    // reports through.
    m_worker.Join();
}

void CLostPassWordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROMPT, m_btnPrompt);
    DDX_Control(pDX, IDC_MAIL, m_edtMail);
    DDX_Control(pDX, IDC_SEND, m_btnSend);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
}

BOOL CLostPassWordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(u"找回登录密码");
    // The edit only borrows the main window's font, which must therefore exist as long as this
    // dialog does.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr)
        m_edtMail.SetFont(&g_pMainDlg->m_font);
    m_tip.Create(this, 1);
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 1);
    m_btnPrompt.SetAlignLeft(1);

    // Cancel begins at -95 and Send at -190, each 80 wide, so Send ends at -110 and leaves a gap
    // of 15 between them.
    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_btnCancel.m_hWnd, -95, -34, 80, 24);
    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_btnSend.m_hWnd, -190, -34, 80, 24);
    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_btnPrompt.m_hWnd, 120, 60, 200, 20);
    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_edtMail.m_hWnd, 120, 90, 200, 20);
    CLayoutWindow::LayoutWindow(m_hWnd);

    m_edtMail.SetFocus();
    // FALSE keeps the focus just set on the edit; with TRUE the dialog manager would set it to its
    // own first control.
    return FALSE;
}

BOOL CLostPassWordDlg::PreTranslateMessage(MSG* pMsg)
{
    // Caught before the normal dialog handling, so Enter sends whichever control has the focus,
    // even Cancel. TRUE stops the key from being handled a second time.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        OnSend();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CLostPassWordDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so the default erase does not paint over the window.
    return TRUE;
}

void CLostPassWordDlg::OnCancelClicked()
{
    OnCancel();
}

void CLostPassWordDlg::OnTimer(UINT_PTR nIDEvent)
{
    // Stopped first, so that the delayed close happens once and not at every interval.
    KillTimer(nIDEvent);
    OnCancel();
    CDialog::OnTimer(nIDEvent);
}

// The message carries the device context in wParam, and without one nothing is drawn.
LRESULT CLostPassWordDlg::OnSkinPaint(WPARAM wParam, LPARAM)
{
    if (m_pInfoIcon != nullptr && wParam != 0)
        m_pInfoIcon->TransparentBlt(reinterpret_cast<HDC>(wParam), 30, 60);
    return 0;
}

// The tip points into the edit's lower left corner, in screen coordinates: 5 to the right of its
// left edge and 10 above its bottom.
void CLostPassWordDlg::ShowTip(const CString& strText)
{
    CRect rect;
    m_edtMail.GetWindowRect(&rect);
    CPoint at(rect.left + 5, rect.bottom - 10);
    m_tip.ShowHelpTooltip(&at, strText);
}

// Starts one run on the GUI thread and returns at once; OnSendDone finishes it. The typed text and
// the user name are copied first, so the worker needs no access to the dialog.
void CLostPassWordDlg::OnSend()
{
    // Once a mail went out the button stays disabled: Enter must not mail and set another password.
    if (m_bSending.load() || !m_btnSend.IsWindowEnabled())
        return;
    CString typed;
    m_edtMail.GetWindowText(typed);
    // An earlier run has already reported by now, so this only clears away its thread before the
    // next start.
    m_worker.Join();
    m_bSending = true;
    // No input while the exchanges run; the worker's message gives it back.
    EnableWindow(FALSE);
    m_hOldCursor = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    const CString name = m_strUserName;
    // RunSend never returns UNREADABLE itself; that outcome enters only through this last
    // argument.
    m_worker.Start(m_hWnd, WM_SEND_DONE, [name, typed] { return RunSend(name, typed); }, UNREADABLE);
}

// Checks the address, makes a password, mails it and only then sets it. In this order a failed
// mail leaves the old password in force; after a failed reset the mailed password does not work,
// which RESET_FAILED reports. It is static and runs on the worker, so it must not touch the
// window.
CLostPassWordDlg::Outcome CLostPassWordDlg::RunSend(const CString& strUserName, const CString& strTyped)
{
    CMVGetJsonData data;
    // The service names no mail before sign-in: the typed address, cleaned as the
    // check cleans it, is the one mailed once it matches the record.
    CString recorded = strTyped;
    CMVGetJsonData::CleanInputText(recorded);
    // An address that is empty after cleaning is refused without asking the service.
    if (recorded.IsEmpty() || !data.CheckUserMail(strUserName, recorded))
        return REFUSED;
    const CString password = lostpwd::TemporaryPassword();
    // No random bytes were available: stop before anything is mailed or changed.
    if (password.IsEmpty())
        return MAIL_FAILED;
    const CString title = ProgramTitle();
    const CString body = lostpwd::MailBody(title, lostpwd::PasswordLine(strUserName, password), host::ServiceQq());
    if (!SendPasswordMail(lostpwd::MailAddress(recorded, host::QqMailDomain()), lostpwd::MailSubject(title), body,
                          CString()))
        return MAIL_FAILED;
    // The service sets it only while the mail still matches the record.
    if (!data.ResetUserPassword(strUserName, recorded, password))
        return RESET_FAILED;
    return SENT;
}

// Runs on the GUI thread and undoes what OnSend set up. The window is enabled before the cases
// below, since a disabled window's edit could not take the focus.
LRESULT CLostPassWordDlg::OnSendDone(WPARAM, LPARAM)
{
    const Outcome outcome = m_worker.Take();
    ::SetCursor(m_hOldCursor);
    EnableWindow(TRUE);
    m_bSending = false;
    switch (outcome) {
    // The button stays enabled, so another address can be tried at once.
    case REFUSED:
        ShowTip(u"您输入的邮箱不正确！");
        m_edtMail.SetWindowText(u"");
        m_edtMail.SetFocus();
        break;
    // Gives no tip and keeps the typed address, so the user can simply send again.
    case UNREADABLE:
        m_edtMail.SetFocus();
        break;
    // Both failures end the attempt: OnSend refuses to start while the button is disabled, and
    // that includes Enter. Only Cancel is left.
    case MAIL_FAILED:
    case RESET_FAILED:
        m_btnSend.EnableWindow(FALSE);
        ShowTip(u"找回密码失败，请联系客户服务中心解决问题！");
        break;
    case SENT:
        m_btnSend.EnableWindow(FALSE);
        ShowTip(u"密码已发送到您的邮箱，请及时查收！");
        // Leaves five seconds (kCloseDelayMs) to read the tip, then OnTimer closes the dialog.
        SetTimer(kCloseTimer, kCloseDelayMs, nullptr);
        break;
    }
    return 0;
}

// Blocks for the exchange, so RunSend calls it on the worker. A refusal writes two log entries,
// first the portal's reply and then the form.
BOOL CLostPassWordDlg::SendPasswordMail(CString strTo, CString strSubject, CString strText, CString strCc)
{
    // Every value encoded: a "+" or "&" in an address must not alter or split the form.
    const CString reply =
        portal::Request(u"sendEmail", {{u"to", strTo}, {u"subject", strSubject}, {u"text", strText}, {u"cc", strCc}});
    if (portal::Accepted(reply))
        return TRUE;
    // The text carries the temporary password: the logged form leaves it out.
    CSuperLog::WriteLog(CString(u"failed to send mail！\r\n") + reply, enLogError, true);
    CSuperLog::WriteLog(
        CString(u"！\r\n") +
            portal::FormText(u"sendEmail",
                             {{u"to", strTo}, {u"subject", strSubject}, {u"text", CString()}, {u"cc", strCc}}),
        enLogError, true);
    return FALSE;
}
