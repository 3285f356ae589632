// CSmsAppDlg: sending through the card or the platform, the balance, the
// address book, the partner account and the links.
#include "sms/SmsAppDlg.h"

#include "sms/NetCardSendSms.h"
#include "sms/SmsAppRules.h"
#include "sms/SmsChannels.h"
#include "sms/SmsContactsDlg.h"
#include "sms/SmsSendRules.h"

#include "appcentre/PartnerPortalSignOn.h"
#include "cloud/UserRegDlg.h"
#include "framework/NotProvided.h"
#include "host/MainHost.h"

#include <Widgetry/VantorWTS.h>

#include <platform/Process.h>
#include <platform/SuperLog.h>

namespace {

// Sends a text by one of two routes: through the card, straight on the window's thread, or through
// the partner portal, on a worker that reports back by message. The portal route opens the
// service, reads the balance, sends, and reads the balance again, and the done handler turns that
// into tips and labels. m_fBalance links the parts: balance replies and sends store it, and the
// next portal send is checked against it. The address book and sign-in run as modal dialogs and
// check afterwards that the page still exists.
CString BalanceText(float fBalance)
{
    CString text;
    text.Format(u"%.2f元", static_cast<double>(fBalance));
    return text;
}

// Returns the sum of both amounts, so 10.50 and 2.00 give 12.50. Success is reported apart through
// pOk, which may be null when the caller has no use for it; the sum alone does not tell a failed
// query from an empty account.
float PortalBalance(const CString& strUser, bool* pOk = nullptr)
{
    float deposit = 0;
    float other = 0;
    const BOOL ok = QueryPortalAccountBalance(strUser, deposit, other);
    if (pOk != nullptr)
        *pOk = ok != FALSE;
    return deposit + other;
}

} // namespace

void CSmsAppDlg::OnSend()
{
    // Either sign of a running send is enough to return, so a call that does not come from the
    // button cannot start a second one.
    if (!m_btnSend.IsWindowEnabled() || m_bSending)
        return;
    const CString recipients = Recipients();
    if (!smssend::RecipientsLookValid(recipients)) {
        ShowTip(m_edtRecipients, u"请正确填写接收短信的手机号码!");
        return;
    }
    if (Content().IsEmpty()) {
        ShowTip(m_edtContent, u"请填写短信内容，1~1024个字符!");
        m_edtContent.SetFocus();
        return;
    }
    // The card is tried before the account and balance checks because it needs neither; those
    // apply to the portal route below.
    if (CardChannel()) {
        SendThroughCard();
        return;
    }
    if (PartnerUser().IsEmpty()) {
        SetTimer(kRegisterTipTimer, 1000, nullptr);
        return;
    }
    // Uses the balance stored by the last reply, not a new query.
    if (!smssend::PortalBalanceCovers(m_fBalance)) {
        ShowTip(m_btnBalance, u"您的账户余额不够，请充值!");
        return;
    }
    StartPlatformSend();
}

// Runs on the window's thread, so the page does not respond until the card has answered. m_pCard
// must be set before this is called. Every path falls through to the end, where the button is
// enabled again.
void CSmsAppDlg::SendThroughCard()
{
    const CString text = smsapp::CardText(Content(), Signature());
    const CString numbers = smsapp::CardRecipients(Recipients());
    m_btnSend.EnableWindow(FALSE);
    m_btnCount.SetWindowText(u"发送中...");
    CString message;
    if (m_pCard->IsReady(message)) {
        // The same string takes the reason from both calls. A failed send logs it and shows a
        // fixed tip, while a card that is not ready has its reason shown to the user as well.
        if (m_pCard->Send(numbers, text, message)) {
            ShowTip(m_edtContent, u"短信已经发送!");
            m_btnCount.SetWindowText(u"已发送!");
        } else {
            CSuperLog::WriteLog(message, enLogError, true);
            ShowTip(m_edtContent, u"短信已经失败!");
            m_btnCount.SetWindowText(u"未发送!");
        }
    } else {
        CSuperLog::WriteLog(message, enLogError, true);
        ShowTip(m_edtContent, message);
        m_btnCount.SetWindowText(u"");
    }
    m_btnSend.EnableWindow(TRUE);
    m_edtContent.SetFocus();
}

// Everything the worker needs is read from the controls here, on the window's thread, and copied
// into the lambda. OnSend() has already checked the recipients, content, account and balance.
void CSmsAppDlg::StartPlatformSend()
{
    m_btnSend.EnableWindow(FALSE);
    m_btnCount.SetWindowText(u"发送中...");
    m_bSending = true;
    const CString user = PartnerUser();
    const CString password = PartnerPassword();
    const CString numbers = smsapp::PlatformRecipients(Recipients());
    const CString text = smsapp::PlatformText(Content(), SignatureTicked(), Signature());
    m_sendWorker.Start(m_hWnd, WM_SEND_DONE, [user, password, numbers, text] {
        SendResult result;
        result.bOpened = OpenPortalSmsService(user, password) != FALSE;
        // If the service does not open, nothing is sent, and the other fields keep their defaults;
        // OnSendDone() therefore looks at bOpened first.
        if (!result.bOpened)
            return result;
        // Read before sending, because the failure text is built from the error code together with
        // this balance.
        result.fBalance = PortalBalance(user);
        result.bSent = SendSmsViaPortal(user, password, numbers, text, result.strCode) != FALSE;
        // The second query runs after a successful send and has its own success flag. If it fails,
        // the message still counts as sent.
        if (result.bSent)
            result.fNewBalance = PortalBalance(user, &result.bNewBalance);
        return result;
    });
}

// Takes the worker's result and frees the button before looking at it, so each exit leaves the
// page ready for another send.
LRESULT CSmsAppDlg::OnSendDone(WPARAM, LPARAM)
{
    const SendResult result = m_sendWorker.Take();
    m_bSending = false;
    m_btnSend.EnableWindow(TRUE);
    ShowWindow(SW_SHOW);
    if (!result.bOpened) {
        ShowTip(m_edtContent, u"短信发送失败!");
        m_btnCount.SetWindowText(u"发送失败!");
        return 0;
    }
    m_fBalance = result.fBalance;
    if (result.bSent) {
        ShowTip(m_edtContent, u"短信发送成功!");
        m_btnCount.SetWindowText(u"发送成功!");
        // A send that worked replaces the earlier balance with the new one when that is known:
        // 10.00 before and 9.92 after leaves 9.92 stored and shown. Otherwise the earlier figure
        // stays stored and the label is not rewritten.
        if (result.bNewBalance) {
            m_fBalance = result.fNewBalance;
            if (m_fBalance >= 0)
                m_btnBalance.SetWindowText(BalanceText(m_fBalance));
        }
        return 0;
    }
    ShowTip(m_edtContent, smsapp::PlatformFailureText(result.strCode, result.fBalance));
    m_btnCount.SetWindowText(u"发送失败!");
    return 0;
}

// One query at a time, and none without an account; a call made while one is running is dropped.
void CSmsAppDlg::StartBalance()
{
    if (m_bBalancing || PartnerUser().IsEmpty())
        return;
    m_bBalancing = true;
    const CString user = PartnerUser();
    m_balanceWorker.Start(m_hWnd, WM_BALANCE_DONE, [user] {
        BalanceResult result;
        result.fBalance = PortalBalance(user, &result.bOk);
        return result;
    });
}

LRESULT CSmsAppDlg::OnBalanceDone(WPARAM, LPARAM)
{
    const BalanceResult result = m_balanceWorker.Take();
    m_bBalancing = false;
    m_fBalance = result.fBalance;
    // A negative balance is kept in m_fBalance but the label is not changed.
    if (m_fBalance >= 0)
        m_btnBalance.SetWindowText(BalanceText(m_fBalance));
    return 0;
}

void CSmsAppDlg::OnAddressBook()
{
    m_tip.HideTooltip();
    ShowWindow(SW_HIDE);
    CSmsContactsDlg book;
    book.m_bSendMode = m_bAddressBookFirst ? 1 : 0;
    // Taken before the modal run, during which the page may be destroyed. After DoModal no member
    // may be used until expired() has been checked.
    const std::weak_ptr<bool> alive = m_alive;
    const bool ok = book.DoModal() == IDOK;
    if (alive.expired())
        return;
    if (ok) {
        m_bAddressBookChosen = book.m_bChosen != 0;
        // OK with no numbers chosen leaves the recipients alone. Otherwise the chosen ones are
        // combined with those already typed.
        if (!book.m_strMobiles.IsEmpty())
            m_edtRecipients.SetWindowText(smsapp::WithChosenNumbers(Recipients(), book.m_strMobiles));
    }
    // When the address book was the first thing shown, cancelling it leaves the page hidden; in
    // the other cases the page comes back.
    if (m_bAddressBookFirst && !ok)
        return;
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}

// Does something only while no partner account is set. On success it stores the account and
// password in the main window, where they outlast this page, then shows the signed-in row and asks
// for the balance half a second later.
void CSmsAppDlg::OnAccount()
{
    if (!PartnerUser().IsEmpty() || g_pMainDlg == nullptr)
        return;
    m_tip.HideTooltip();
    const std::weak_ptr<bool> alive = m_alive;
    CUserRegDlg dlg;
    dlg.m_nAccountKind = 1;
    dlg.DoModal();
    // The page may have been destroyed while the dialog was open, so nothing of it is touched
    // before this check.
    if (alive.expired())
        return;
    SetForegroundWindow();
    if (!dlg.m_bSucceeded)
        return;
    g_pMainDlg->m_strNimbrookAccount = dlg.m_strAccount;
    g_pMainDlg->m_strNimbrookPassword = dlg.m_strPassword;
    m_btnAccount.SetWindowText(u"您的账户余额：");
    m_btnAccount.SetFontType(400, 0);
    CString greeting;
    greeting.Format(u"尊敬的用户：%s 您好！欢迎使用%s机短信应用", dlg.m_strAccount.GetString(), CMainHost::kProductName);
    m_btnGreeting.SetWindowText(greeting);
    m_btnBalance.ShowWindow(SW_SHOW);
    m_btnRecords.ShowWindow(SW_SHOW);
    SetTimer(kBalanceTimer, 500, nullptr);
}

void CSmsAppDlg::OnAgreement()
{
    CVantorWTS wts;
    // The agreement is a text file under the work path, opened by whatever program the system has
    // for that type.
    const CString file = wts.GetWorkPath(0) + u"\\协议.txt";
    ::ShellExecuteW(nullptr, u"open", file.GetString(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}

void CSmsAppDlg::OnRecords()
{
    const CString page = sms::SmsRecordPage();
    // With no record page set, the user gets a notice and the sign-on is not attempted.
    if (page.IsEmpty()) {
        ShowServiceNotConfigured(this);
        return;
    }
    OpenPartnerPortalBySingleSignOn(PartnerUser(), PartnerPassword(), page);
}
