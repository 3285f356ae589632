// CDlgVipCarefor: the send the panel asks for, the hand-over to another screen
// and the follow-up of the template orders.
#include "members/DlgVipCarefor.h"

#include "members/CareRules.h"

#include "framework/Utils.h"
#include "host/MainHost.h"
#include "sms/MsgDlg.h"
#include "sms/MsgPanelRules.h"
#include "sms/OwnerContact.h"
#include "sms/SmsSendRules.h"
#include "sms/TemplateReviews.h"

#include <platform/SuperLog.h>
#include <platform/kits/Grid.h>

#include <set>

void CDlgVipCarefor::RefuseSend(const CString& strText)
{
    // The message box comes first; once it is closed, the panel's text is emptied and redrawn, and
    // the next request has to bring a text again.
    Tell(strText);
    if (m_pPanel) {
        m_pPanel->m_strMessage.Empty();
        m_pPanel->Invalidate(FALSE);
    }
}

LRESULT CDlgVipCarefor::OnSendSms(WPARAM, LPARAM)
{
    // m_bSending stays set from the start of a dedicated send until OnSendDone, so a second press
    // in between starts nothing.
    if (!m_pPanel || m_bSending)
        return 0;
    std::vector<CString> numbers = CollectCheckedMobiles();
    if (numbers.empty()) {
        RefuseSend(membercare::kNoMobile);
        return 0;
    }
    const CString text = m_pPanel->m_strMessage;
    const bool dedicated = m_pPanel->m_nChannel == 1;
    // Just the dedicated channel needs a chosen template; the ordinary one takes the text as it
    // stands.
    if (dedicated && !membercare::TemplateChosen(text)) {
        RefuseSend(membercare::kNoTemplate);
        return 0;
    }
    // The owner's number is added behind the members, after the test for an empty list, so a copy
    // to the owner alone cannot start a send. An unknown owner number is left out without a
    // message.
    if (m_pPanel->m_nCopyToOwner == 1) {
        const CString owner = sms::OwnerContact(g_pMainDlg);
        if (!owner.IsEmpty())
            numbers.push_back(owner);
    }
    if (!dedicated) {
        // The send page takes it over; the operator may still change the text there.
        msgpanel::OpenBroadcast(membercare::JoinNumbers(numbers, u";"), text);
        return 0;
    }

    smssend::SendJob job;
    job.channel = sms::Channel::Dedicated;
    job.user = g_pMainDlg != nullptr ? g_pMainDlg->m_strCloudAccount : CString();
    job.recipients = membercare::JoinNumbers(numbers, u",");
    job.text = text;
    job.nParts = sms::MessageParts(text);
    // Kept for OnSendDone, which applies the outcome's nSent to this list as a count from the
    // front. The order therefore has to stay that of job.recipients.
    m_sendNumbers = smssend::TakeMobileNumbers(job.recipients);
    m_bSending = true;
    m_pPanel->EnableSend(FALSE);
    // The job and the channel functions are captured by value, so the worker's function uses no
    // member of the dialog while the window goes on.
    const smssend::ChannelOps ops = m_ops;
    m_sendWorker.Start(m_hWnd, WM_SEND_DONE, [job, ops] { return smssend::RunSend(job, ops); });
    return 0;
}

void CDlgVipCarefor::UntickMembersReached(const std::vector<CString>& numbers, std::size_t nSent)
{
    // The first nSent numbers count as reached, limited to the list's length: 3 of 5 takes the
    // first three, 7 of 5 takes all five. Rows are matched by mobile, so members who share a
    // reached number are unticked together.
    const std::set<CString> reached(numbers.begin(), numbers.begin() + std::min(nSent, numbers.size()));
    const HWND hGrid = Grid();
    for (long row = 1; row <= m_nMemberCount; ++row)
        if (reached.count(CUtils::GetCellText(hGrid, COL_MOBILE, row)) > 0)
            SSSetData(hGrid, COL_CHOICE, row, u"0");
}

LRESULT CDlgVipCarefor::OnSendDone(WPARAM, LPARAM)
{
    const smssend::SendOutcome outcome = m_sendWorker.Take();
    // The flag and the panel's button are restored before any message box opens, so a new send is
    // possible whatever the outcome was.
    m_bSending = false;
    if (m_pPanel)
        m_pPanel->EnableSend(TRUE);
    using K = smssend::SendOutcome;
    if (outcome.kind == K::Sent) {
        if (m_pPanel) {
            m_pPanel->m_bSent = 1;
            m_pPanel->ShowSmsBalance();
        }
        Tell(membercare::kSent);
        return 0;
    }
    // Stays 0 for an outcome that is neither Sent nor Failed; the ticks are not touched then
    // either.
    std::size_t nMembers = 0;
    if (outcome.kind == K::Failed) {
        CSuperLog::WriteLog(CString(membercare::kFailureLog) + outcome.strReason, enLogError, true);
        // Only the members the text did not reach stay ticked, so a second press reaches nobody twice.
        const std::vector<CString> before = CollectCheckedMobiles();
        UntickMembersReached(m_sendNumbers, outcome.nSent);
        // Counts members and not numbers: five collected before and three after gives 2. The
        // owner's copy has no row of its own and so adds nothing.
        nMembers = before.size() - CollectCheckedMobiles().size();
    }
    Tell(membercare::OutcomeText(outcome, nMembers));
    return 0;
}

LRESULT CDlgVipCarefor::OnSwitchScreen(WPARAM wParam, LPARAM)
{
    // The request comes from the panel, which is destroyed together with this dialog. Closing
    // through a short timer lets this handler return first.
    SetTimer(kCloseTimer, 100, nullptr);
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(wParam != 0 ? u"短信模板定制" : u"短信提醒设置");
    return 1;
}

void CDlgVipCarefor::StartTemplateRefresh()
{
    // One refresh runs at a time, and without a main window there is nothing to refresh through.
    if (m_bRefreshing || g_pMainDlg == nullptr)
        return;
    m_bRefreshing = true;
    CMainHost* pHost = g_pMainDlg;
    // The worker gets the host pointer as a copy and does not touch the dialog.
    m_refreshWorker.Start(m_hWnd, WM_REFRESH_DONE, [pHost] { return sms::RefreshTemplateReviewsGuarded(*pHost); }, -1);
}

LRESULT CDlgVipCarefor::OnRefreshDone(WPARAM, LPARAM)
{
    // Nothing is shown: the templates appear in the panel's picker.
    m_refreshWorker.Take();
    m_bRefreshing = false;
    return 0;
}

void CDlgVipCarefor::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRefreshTimer) {
        // Windows timers repeat until they are killed. Each one is stopped before its action, so
        // that action runs once.
        KillTimer(kRefreshTimer);
        StartTemplateRefresh();
        return;
    }
    if (nIDEvent == kCloseTimer) {
        KillTimer(kCloseTimer);
        EndDialog(IDCANCEL);
        return;
    }
    CBaseDlg::OnTimer(nIDEvent);
}

void CDlgVipCarefor::OnDestroy()
{
    // The timers go first, so no tick can start a refresh or end the dialog while it is being
    // taken down.
    KillTimer(kRefreshTimer);
    KillTimer(kCloseTimer);
    // Both workers are bounded; neither outlives the dialog.
    m_sendWorker.Join();
    // Both joins wait for their workers while the window and the panel still exist; the flags are
    // cleared after that.
    m_refreshWorker.Join();
    m_bSending = false;
    m_bRefreshing = false;
    // The panel's window is destroyed before its object is released, and both go before the base
    // class handles the message.
    if (m_pPanel && m_pPanel->GetSafeHwnd() != nullptr)
        m_pPanel->DestroyWindow();
    m_pPanel.reset();
    DeleteBackgroundHandle();
    CBaseDlg::OnDestroy();
}
