// CSmsAppDlg1: the three workers (send, balance, template orders), the
// account button and the sent-message records. Every worker gets copies of
// what it needs and hands its result back by message.
#include "sms/SmsAppDlg1.h"

#include "sms/SmsSendRules.h"
#include "sms/TemplateReviews.h"

#include "appcentre/PartnerPortalSignOn.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "cloud/UserRegDlg.h"
#include "framework/NotProvided.h"
#include "host/MainHost.h"

#include <Widgetry/VantorWTS.h>

#include <platform/CodePage.h>

#include <memory>

// Carries out the page's slow work and its account actions. A start method checks its busy flag,
// copies channel, account and request functions into a lambda, and launches a worker; the matching
// done handler takes the result, clears the flag, updates the controls and calls FinishClose() so
// that a closed page can be reported. The portal balance kept by one reply decides whether the
// next ordinary send is allowed. The flags and controls are touched on the window's thread, so
// they need no lock.
void CSmsAppDlg1::OnSend()
{
    // The keyboard shortcut calls this method directly and does not pass through the button, so a
    // disabled button alone would not stop a second send.
    if (m_bSending || !m_btnSend.IsWindowEnabled())
        return;
    const CString recipients = Recipients();
    if (!smssend::RecipientsLookValid(recipients)) {
        ShowTip(m_edtRecipients, u"请正确填写接收短信的手机号码!");
        return;
    }
    const CString message = Message();
    if (message.IsEmpty()) {
        ShowTip(m_edtMessage, u"请填写短信内容，1~1024个字符!");
        m_edtMessage.SetFocus();
        return;
    }
    // Without an account nothing is sent; the tip that asks for one appears a second later through
    // OnTimer.
    if (ChannelUser().IsEmpty()) {
        SetTimer(kAccountTipTimer, 1000, nullptr);
        return;
    }
    // Judged by the last balance received, not by a fresh query. The value is 0 until the first
    // reply arrives.
    if (m_channel == smssend::Channel::Ordinary && !smssend::PortalBalanceCovers(m_fPortalBalance)) {
        ShowTip(m_btnBalance, u"您的账户余额不够，请充值!");
        m_edtMessage.SetFocus();
        return;
    }

    smssend::SendJob job;
    job.channel = m_channel;
    job.user = ChannelUser();
    job.password = ChannelPassword();
    job.recipients = recipients;
    // Text and part count are made from the same message, tick and signature, so the count matches
    // the text that goes out.
    job.text = smssend::TextToSend(message, SignatureTicked(), Signature());
    job.nParts = smssend::CountText(message, SignatureTicked(), Signature()).nParts;
    m_btnSend.EnableWindow(FALSE);
    m_btnCount.SetWindowText(u"发送中...");
    m_bSending = true;
    // The lambda holds its own job and operations and does not capture the page, so later edits or
    // a change of channel cannot alter a send under way.
    const smssend::ChannelOps ops = m_ops;
    m_sendWorker.Start(m_hWnd, WM_SEND_DONE, [job, ops] { return smssend::RunSend(job, ops); });
}

LRESULT CSmsAppDlg1::OnSendDone(WPARAM, LPARAM)
{
    // The message carries no data; the outcome waits in the worker and is fetched here.
    const smssend::SendOutcome outcome = m_sendWorker.Take();
    m_bSending = false;
    m_btnSend.EnableWindow(TRUE);
    using K = smssend::SendOutcome;
    const CString text = smssend::OutcomeText(outcome, m_channel);
    // The numbers were refused, so the tip points at the recipients and the balance is left alone.
    // This early exit must still call FinishClose(), or a page closed during the send would not be
    // reported.
    if (outcome.kind == K::BadNumbers) {
        ShowTip(m_edtRecipients, text);
        m_btnCount.SetWindowText(u"");
        FinishClose();
        return 0;
    }
    // A page the user closed while sending stays hidden.
    if (!m_bClosed)
        ShowWindow(SW_SHOW);
    m_btnCount.SetWindowText(outcome.kind == K::Sent ? u"发送成功!" : u"发送失败!");
    // After a send that failed part way, the edit keeps the unsent numbers, so pressing send again
    // does not repeat the ones that went through. With nSent at 0 the list stays as typed.
    if (outcome.kind == K::Failed && outcome.nSent > 0)
        m_edtRecipients.SetWindowText(outcome.strUnsent);
    if (outcome.nSent > 0 && g_pMainDlg != nullptr)
        g_pMainDlg->AddOperateInfo(u"415");
    if (outcome.bBalanceKnown) {
        CString shown;
        if (m_channel == smssend::Channel::Ordinary) {
            m_fPortalBalance = outcome.fPortalBalance;
            // A negative balance is stored but not shown; 12.5 appears as "12.50元".
            if (m_fPortalBalance >= 0)
                shown.Format(u"%.2f元", static_cast<double>(m_fPortalBalance));
        } else {
            m_nCount = outcome.nCount;
            if (m_nCount >= 1)
                shown.Format(u"%d 条", m_nCount);
        }
        if (!shown.IsEmpty())
            m_btnBalance.SetWindowText(shown);
    }
    ShowTip(m_edtMessage, text);
    m_edtMessage.SetFocus();
    FinishClose();
    return 0;
}

// Allows one query at a time: a request made while another runs is dropped, not queued. The
// channel travels with the query as bPortal, so the reply can be matched to it.
void CSmsAppDlg1::StartBalance()
{
    if (m_bBalancing || ChannelUser().IsEmpty())
        return;
    m_bBalancing = true;
    const bool portal = m_channel == smssend::Channel::Ordinary;
    const CString user = ChannelUser();
    const smssend::ChannelOps ops = m_ops;
    m_balanceWorker.Start(m_hWnd, WM_BALANCE_DONE, [portal, user, ops] {
        Balance balance;
        balance.bPortal = portal;
        if (portal) {
            float deposit = 0, other = 0;
            balance.bOk = ops.queryPortalBalance(user, deposit, other);
            // The portal reports two amounts and the page works with their sum: 10.50 and 2.00
            // give 12.50.
            balance.fAmount = deposit + other;
        } else {
            balance.nCount = ops.queryCount(user);
            // A negative count is turned into 0, so the label does not show a number below zero.
            if (balance.nCount < 0)
                balance.nCount = 0;
            balance.bOk = true;
        }
        return balance;
    });
}

LRESULT CSmsAppDlg1::OnBalanceDone(WPARAM, LPARAM)
{
    const Balance balance = m_balanceWorker.Take();
    m_bBalancing = false;
    CString shown;
    if (balance.bPortal) {
        if (balance.bOk) {
            m_fPortalBalance = balance.fAmount;
            if (m_fPortalBalance >= 0)
                shown.Format(u"%.2f元", static_cast<double>(m_fPortalBalance));
        }
    } else {
        m_nCount = balance.nCount;
        shown.Format(u"%d 条", m_nCount);
    }
    // A reply of the other channel, after a switch, is stored but not shown.
    const bool current = balance.bPortal == (m_channel == smssend::Channel::Ordinary);
    // An empty text means a failed query or a negative balance; the label then keeps what it
    // showed before.
    if (current && !shown.IsEmpty())
        m_btnBalance.SetWindowText(shown);
    FinishClose();
    return 0;
}

void CSmsAppDlg1::StartTemplateUpdate()
{
    if (m_bUpdating || g_pMainDlg == nullptr)
        return;
    m_bUpdating = true;
    // The worker uses the main window through this pointer, so the main window must outlive it;
    // the joins in OnDestroy() and the destructor bound how long that is.
    CMainHost* pHost = g_pMainDlg;
    m_templateWorker.Start(
        m_hWnd, WM_TEMPLATES_DONE, [pHost] { return sms::RefreshTemplateReviewsGuarded(*pHost); }, -1);
}

LRESULT CSmsAppDlg1::OnTemplatesDone(WPARAM, LPARAM)
{
    // Nothing is reported: the templates show in the picker.
    m_templateWorker.Take();
    m_bUpdating = false;
    FinishClose();
    return 0;
}

// Opens the sign-in dialog for the current channel and refreshes the account row on success. With
// a cloud account whose "netid" reply is not empty, the button is disabled and no dialog opens.
void CSmsAppDlg1::OnAccount()
{
    if (g_pMainDlg == nullptr)
        return;
    if (!g_pMainDlg->m_strCloudAccount.IsEmpty()) {
        CMVGetJsonData data;
        Json::Value reply;
        if (data.ReadNetId(reply) && !JsonText(JsonMember(reply, "netid")).IsEmpty()) {
            m_btnAccount.EnableWindow(FALSE);
            return;
        }
    }
    m_btnAccount.EnableWindow(FALSE);
    m_tip.HideTooltip();
    const bool ordinary = m_channel == smssend::Channel::Ordinary;
    // DoModal pumps messages, so the page can be destroyed inside it. This local copy survives on
    // the stack and tells afterwards whether the members may still be touched.
    const std::weak_ptr<bool> alive = m_alive;
    CUserRegDlg dlg;
    dlg.m_nStartPage = 2;
    dlg.m_nAccountKind = ordinary ? 1 : 0;
    dlg.DoModal();
    // The main window may have opened a new page meanwhile and destroyed this one.
    if (alive.expired())
        return;
    m_btnAccount.EnableWindow(TRUE);
    if (!dlg.m_bSucceeded) {
        BringWindowToTop();
        return;
    }
    // The ordinary channel's account is stored here, since ChannelUser() reads these fields. For
    // the dedicated one nothing is copied; ShowAccountState() simply reads the cloud account
    // again.
    if (ordinary && !dlg.m_strAccount.IsEmpty()) {
        g_pMainDlg->m_strNimbrookAccount = dlg.m_strAccount;
        g_pMainDlg->m_strNimbrookPassword = dlg.m_strPassword;
    }
    BringWindowToTop();
    ShowAccountState();
}

// The ordinary channel opens its record page through single sign-on with user and password. The
// dedicated one builds an address with the user name in it. An empty page or base address leads to
// a notice and nothing is opened.
void CSmsAppDlg1::OnRecords()
{
    if (m_channel == smssend::Channel::Ordinary) {
        const CString page = sms::SmsRecordPage();
        if (page.IsEmpty()) {
            ShowServiceNotConfigured(this);
            return;
        }
        OpenPartnerPortalBySingleSignOn(ChannelUser(), ChannelPassword(), page);
        return;
    }
    const CString base = sms::SmsServiceAddress();
    if (base.IsEmpty()) {
        ShowServiceNotConfigured(this);
        return;
    }
    CVantorWTS wts;
    // The name becomes UTF-8 before it is URL-encoded, so Chinese letters are escaped byte by
    // byte. The string is kept in a variable because EncodeUrl gets a pointer into it.
    const std::string user = platform::WideToUtf8(ChannelUser().str());
    OpenServiceAddress(base + u"/tlx/sc/ajax_msgHistoryList?isView=1&userName=" + wts.EncodeUrl(user.c_str()), this);
}
