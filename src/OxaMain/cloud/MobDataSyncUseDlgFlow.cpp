// CMobDataSyncUseDlg: the sync flow on the worker, the tips and their timers,
// and the phone-number row with its SMS.
#include "cloud/MobDataSyncUseDlg.h"

#include "framework/NotProvided.h"
#include "host/MainHost.h"
#include "host/PortalSettings.h"

#include <Widgetry/MessageBox.h>

using phonesync::VersionAction;

namespace {

constexpr const char16_t* kSmsCaption = u"青禾门市版";

} // namespace

void CMobDataSyncUseDlg::OnSync()
{
    if (m_bBusy)
        return;
    if (m_bJustSynced) {
        ShowTip(kTipPause);
        return;
    }
    StartSync(false);
}

void CMobDataSyncUseDlg::OnForceSync()
{
    OnSync();
}

void CMobDataSyncUseDlg::OnAutoSync()
{
    m_chkAutoSync.SetCheck(!m_chkAutoSync.GetCheck());
}

void CMobDataSyncUseDlg::StartSync(bool bAgreedFull)
{
    // The identity is read here, on the window's thread; the worker only talks to the service.
    m_sync.LoadIdentity();
    m_bBusy = true;
    m_syncWorker.Start(m_hWnd, WM_SYNC_DONE, [this, bAgreedFull] {
        SyncRun run;
        if (bAgreedFull) {
            run.action = VersionAction::Full;
            run.bAsked = true;
            run.bUploaded = m_sync.SendDBFile() != FALSE;
            return run;
        }
        run.action = phonesync::ActionForAnswer(m_sync.FetchDbVersion());
        if (run.action == VersionAction::Full)
            run.bUploaded = m_sync.SendDBFile() != FALSE;
        else if (run.action == VersionAction::Changes) {
            // A change file that could not be written is a failed sync, whatever waited before.
            const BOOL bWritten = m_sync.WriteUpdateFiles();
            run.bUploaded = m_sync.SendUpdateFiles() != FALSE && bWritten != FALSE;
        }
        return run;
    });
}

LRESULT CMobDataSyncUseDlg::OnSyncDone(WPARAM, LPARAM)
{
    const SyncRun run = m_syncWorker.Take();
    if (run.action == VersionAction::AskThenFull && !run.bAsked) {
        const int answer = ShowMessageBox(u"青禾簿", u"当前数据和服务器上数据库不一致，需要覆盖服务器上的数据库，请确认",
                                          32, 4, nullptr);
        if (answer == 1) {
            StartSync(true);
            return 0;
        }
        m_bBusy = false;
        return 0;
    }
    m_bBusy = false;
    FinishSync(run);
    return 0;
}

void CMobDataSyncUseDlg::FinishSync(const SyncRun& run)
{
    if (run.action == VersionAction::Fail || !run.bUploaded) {
        ShowTip(kTipFailed);
        return;
    }
    ShowTip(kTipDone);
    m_strLastSync = phonesync::NowText();
    phonesync::WriteLastSyncTime(m_strLastSync);
    RepaintBand(175, 225, TRUE);
    m_bJustSynced = true;
    SetTimer(kPauseTimer, 15000, nullptr);
}

void CMobDataSyncUseDlg::ShowTip(const CString& strTip)
{
    m_bTipShown = true;
    m_strTip = strTip;
    SetTimer(kTipShowTimer, 100, nullptr);
}

void CMobDataSyncUseDlg::OnTimer(UINT_PTR nIDEvent)
{
    KillTimer(nIDEvent);
    switch (nIDEvent) {
    case kTipShowTimer:
        RepaintBand(0, 40, TRUE);
        SetTimer(kTipClearTimer, 4000, nullptr);
        break;
    case kTipClearTimer:
        m_bTipShown = false;
        m_strTip.Empty();
        RepaintBand(0, 40, TRUE);
        if (m_bJustSynced)
            SetTimer(kPauseTimer, 10000, nullptr);
        break;
    case kPauseTimer: m_bJustSynced = false; break;
    default: CDialog::OnTimer(nIDEvent); break;
    }
}

void CMobDataSyncUseDlg::OnShowLinkEntry()
{
    m_nLinkMode = 2;
    m_btnShowLink.ShowWindow(SW_HIDE);
    PlaceLinkRow();
    for (CWnd* pControl : {static_cast<CWnd*>(&m_editPhone), static_cast<CWnd*>(&m_btnSendLink),
                           static_cast<CWnd*>(&m_btnCancelLink)})
        pControl->ShowWindow(SW_SHOW);
    CRect client;
    GetClientRect(&client);
    CRect band(phonesync::PageColumn(client.Width()), client.bottom - 100, client.right, client.bottom);
    InvalidateRect(&band, FALSE);
    m_editPhone.SetFocus();
}

void CMobDataSyncUseDlg::OnCancelLinkEntry()
{
    m_btnShowLink.ShowWindow(SW_SHOW);
    for (CWnd* pControl : {static_cast<CWnd*>(&m_editPhone), static_cast<CWnd*>(&m_btnSendLink),
                           static_cast<CWnd*>(&m_btnCancelLink)})
        pControl->ShowWindow(SW_HIDE);
    m_nLinkMode = 0;
    CRect client;
    GetClientRect(&client);
    RepaintBand(client.bottom - 100, client.bottom, FALSE);
}

void CMobDataSyncUseDlg::OnSendLink()
{
    if (m_bBusy)
        return;
    CString strNumber;
    m_editPhone.GetWindowText(strNumber);
    strNumber.Trim();
    if (!phonesync::PhoneNumberAccepted(strNumber)) {
        ShowMessageBox(kSmsCaption, u"请输入正确手机号码", 96, 0, nullptr);
        return;
    }
    const CString strUrl = phonesync::AppDownloadUrl(host::PhoneSyncAddress());
    if (strUrl.IsEmpty() || g_pMainDlg == nullptr) {
        ShowServiceNotConfigured(nullptr);
        return;
    }
    m_bBusy = true;
    const CString strText = phonesync::DownloadSmsText(strUrl);
    m_smsWorker.Start(m_hWnd, WM_SMS_DONE, [strNumber, strText] {
        SmsRun run;
        run.bSent = g_pMainDlg->SendSystemSms(strNumber, strText, run.strResult);
        return run;
    });
}

LRESULT CMobDataSyncUseDlg::OnSmsDone(WPARAM, LPARAM)
{
    const SmsRun run = m_smsWorker.Take();
    m_bBusy = false;
    if (run.strResult == u"OK") {
        const int answer = ShowMessageBox(kSmsCaption, u"下载地址已发，请留意手机短信！", 32, 0, nullptr);
        if (answer == 1 || answer == 2)
            OnCancelLinkEntry();
        m_btnShowLink.ShowWindow(SW_HIDE);
        return 0;
    }
    CString strText;
    strText.Format(u"发送短信失败，原因：%s", run.strResult.GetString());
    ShowMessageBox(kSmsCaption, strText, 96, 0, nullptr);
    return 0;
}
