// The main window's periodic work: one WM_TIMER handler for every timer id.
// The GUI thread only decides; whatever reaches the local data service or the
// network runs on the timer's own worker, which reports back by posted messages.
#include "shell/MVMainDlg.h"

#include "client/MVGetJsonData.h"
#include "host/TextRequests.h"
#include "sms/SmsBalance.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace {

constexpr const char16_t* kKeepAlivePath = u"/qor/taobao/keepalive?nbaccount=%s&format=xml&caller=tlx";
constexpr DWORD kKeepAliveLimitMs = 3000;

} // namespace

void CMVMainDlg::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case ID_TIMER_UPGRADE:
        try {
            StartUpgradeCheck(); // kills the timer, then brings the updater forward or starts the check
        } catch (...) {
            CSuperLog::WriteLog(u"检查程序更新 异常.", enLogError);
        }
        break;
    case ID_TIMER_UNREAD: {
        const HWND hWnd = m_hWnd;
        // The saved account is read from the data service: on the worker too.
        m_unreadTickWorker.Start([this, hWnd] {
            try {
                if (m_strForumUserName.IsEmpty()) {
                    CString strUnusedPassword;
                    LoadOnlineAccount(m_strForumUserName, strUnusedPassword, 1);
                }
                if (m_strForumUserName.IsEmpty()) {
                    // No account: the badge loses its caption, no count is asked for.
                    ::PostMessage(hWnd, WM_UNREAD_COUNT, 0, 0);
                    return;
                }
                UnreadMessageThread(this);
            } catch (CppSQLite3Exception& e) {
                CString strLine;
                strLine.Format(u"读消息数 DBError:%s", e.errorMessage());
                CSuperLog::WriteLog(strLine, enLogError);
            } catch (...) {
                CSuperLog::WriteLog(u"读消息数 异常.", enLogError);
            }
        });
        break;
    }
    case ID_TIMER_MENU_RELEASE:
        try {
            KillTimer(ID_TIMER_MENU_RELEASE);
            PostMessage(WM_RBUTTONDOWN, 0, 0);
            PostMessage(WM_RBUTTONUP, 0, 0);
        } catch (...) {
            CSuperLog::WriteLog(u"menu release errors! ", enLogError);
        }
        break;
    case ID_TIMER_MEMOS: {
        const HWND hWnd = m_hWnd;
        const CString strUserName = m_strUserName;
        m_memoTickWorker.Start([this, hWnd, strUserName] {
            try {
                if (!HasMemos())
                    return;
                CheckMemoReminders(strUserName);
                // The hidden child windows belong to the window's own thread.
                ::PostMessage(hWnd, WM_MEMO_TICK_DONE, 0, 0);
            } catch (...) {
                CSuperLog::WriteLog(u"读取备忘录定时提醒信息 异常.", enLogError);
            }
        });
        break;
    }
    case ID_TIMER_LATE_START:
        KillTimer(ID_TIMER_LATE_START);
        if (!m_lateStartWorker.Started())
            m_lateStartWorker.Start([this] { EmptyTimerWorker(this); });
        break;
    case ID_TIMER_SHOP_KEEPALIVE:
        SendShopKeepAlive();
        break;
    case ID_TIMER_DAILY_SUMMARY:
        KillTimer(ID_TIMER_DAILY_SUMMARY);
        SetTimer(ID_TIMER_DAILY_SUMMARY, kDailySummaryPeriodMs);
        // A run still going four hours on keeps its turn; the next tick tries again.
        if (!m_dailySummaryWorker.Busy()) {
            m_strSummaryAccount = m_strCloudAccount;
            m_dailySummaryWorker.Start([this] { DailySummaryThread(this); });
        }
        break;
    case ID_TIMER_STARTUP_SPARE:
        KillTimer(ID_TIMER_STARTUP_SPARE);
        break;
    default:
        break;
    }
    CDialog::OnTimer(nIDEvent);
}

LRESULT CMVMainDlg::OnMemoTickDone(WPARAM, LPARAM)
{
    DestroyHiddenChildWindows();
    return 0;
}

UINT_PTR CMVMainDlg::ArmTimer20()
{
    return SetTimer(ID_TIMER_PHONE_SYNC, kPhoneSyncPeriodMs);
}

UINT CMVMainDlg::DailySummaryThread(LPVOID pParam)
{
    try {
        if (auto* pDlg = static_cast<CMVMainDlg*>(pParam))
            pDlg->DailySummaryCheck();
    } catch (...) {
        CSuperLog::WriteLog(u"计算提示信息出错。不明异常", enLogError);
    }
    return 0;
}

void CMVMainDlg::DailySummaryCheck()
{
    const CString strAccount = m_strSummaryAccount;
    CString strError;
    if (QuerySmsBalanceCount(strAccount) < 1) {
        if (!m_commonFun.AlwaysTrue(strError))
            CSuperLog::WriteLog(strError, enLogError);
        return;
    }
    CMVGetJsonData data;
    CString strValue;
    // A failed read counts as switched on: the report decides itself whether it is due.
    if (data.AccessKeyValue(0, u"shopHelper", CString(), CString(), strValue) &&
        (strValue.IsEmpty() || strValue == u"0"))
        return;
    if (!m_commonFun.SendDailyReportSms(strError))
        CSuperLog::WriteLog(strError, enLogError);
}

CString CMVMainDlg::ReportSource::OwnerContact() { return m_main.GetOwnerContact(); }
CString CMVMainDlg::ReportSource::RunReminder(CString strKind, CString strContent)
{
    return m_main.RunReminder(std::move(strKind), std::move(strContent));
}
int CMVMainDlg::ReportSource::StockWarnings() { return m_main.LoadStockWarnings(); }
CMainHost& CMVMainDlg::ReportSource::Host() { return m_main; }

CString CMVMainDlg::ShopKeepAliveUrl(CString strGateway, CString strAccount)
{
    if (strGateway.IsEmpty())
        return CString();
    CVantorWTS wts;
    CString strPath;
    strPath.Format(kKeepAlivePath, wts.URLEncode(strAccount).GetString());
    return strGateway + strPath;
}

void CMVMainDlg::SendShopKeepAlive()
{
    const CString strAccount = GetShopAccount();
    if (strAccount.IsEmpty()) {
        if (GetSafeHwnd() != nullptr)
            KillTimer(ID_TIMER_SHOP_KEEPALIVE);
        return;
    }
    // The address carries the account: it is never written to the log.
    const CString strUrl = ShopKeepAliveUrl(host::ReadServiceAddress(u"ShopGatewayAddress"), strAccount);
    if (strUrl.IsEmpty())
        return;
    // The reply is not looked at and every failure is ignored.
    m_keepAliveWorker.Start([strUrl] {
        CVantorWTS wts;
        wts.HttpPostAndResponeAsync(strUrl, 0, kKeepAliveLimitMs);
    });
}

void CMVMainDlg::JoinTimerWorkers()
{
    for (shell::TimerWorker* pWorker :
         {&m_unreadTickWorker, &m_memoTickWorker, &m_lateStartWorker, &m_keepAliveWorker, &m_dailySummaryWorker})
        pWorker->Join();
}
