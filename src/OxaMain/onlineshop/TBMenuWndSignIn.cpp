// CTBMenuWnd: the sign-in at the online-shop gateway: the check at the start and
// after the login button, the account key and the browser login, the polls, the
// events of message 2339 and the dormant shop refresh.
#include "onlineshop/TBMenuWnd.h"

#include "client/LocalService.h"

#include "onlineshop/GatewayReplies.h"
#include "onlineshop/ShopGateway.h"
#include "onlineshop/TBShopDlg.h"

#include "client/JsonAccess.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>
#include <platform/SuperLog.h>
#include <platform/Profile.h>

namespace {

using namespace shopgw;

// Copies the text a message parameter points to; zero gives an empty string. The pointer belongs
// to the sender, so handlers work with this copy and never keep the pointer.
CString TextOfParam(LPARAM lParam)
{
    return lParam != 0 ? CString(reinterpret_cast<const char16_t*>(lParam)) : CString();
}

CString ShopAccount()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->GetShopAccount() : CString();
}

void SetAccount(const CString& strKey)
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->SetShopAccount(strKey);
}

} // namespace

// Hands a result to OnShopEvent. SendMessage returns only after the handler has run, so pText may
// point at a local string of the calling worker; a posted message would outlive it. With the
// window gone the result is dropped.
void CTBMenuWnd::Report(int nCode, const CString* pText)
{
    if (::IsWindow(m_hWnd))
        SendMessage(WM_SHOP_EVENT, static_cast<WPARAM>(nCode),
                    pText != nullptr ? reinterpret_cast<LPARAM>(pText->GetString()) : 0);
}

void CTBMenuWnd::WriteLog(const CStringArray& lines)
{
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        CSuperLog::WriteLog(lines[i], enLogError);
}

// Takes effect half a second later, when OnTimer receives TIMER_CHECK and calls StartSignInCheck.
// The flags change at once, so the window no longer counts as signed in during the delay.
void CTBMenuWnd::OnLoginClicked()
{
    m_bVerifying = TRUE;
    m_bSignedIn = FALSE;
    SetTimer(TIMER_CHECK, 500, nullptr);
}

// Window timers repeat until killed. The three handled here are killed first and so fire once per
// SetTimer; otherwise the modal box in StartSignInCheck would let TIMER_CHECK fire again
// underneath it.
void CTBMenuWnd::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case TIMER_STATUS:
        KillTimer(TIMER_STATUS);
        m_bStatusVisible = FALSE;
        Invalidate(FALSE);
        return;
    case TIMER_CHECK:
        KillTimer(TIMER_CHECK);
        StartSignInCheck();
        return;
    case TIMER_POLL:
        KillTimer(TIMER_POLL);
        OnPollTimer();
        return;
    default:
        CWnd::OnTimer(nIDEvent);
        return;
    }
}

void CTBMenuWnd::StartSignInCheck()
{
    // No gateway: nothing is sent; the note and the login button stay.
    if (!GatewayConfigured()) {
        m_bVerifying = FALSE;
        m_bSignedIn = FALSE;
        m_btnLogin.ShowWindow(SW_SHOW);
        SetStatusText(kNotConfigured, FALSE);
        return;
    }
    // The account is set before the worker starts, because CheckAuthorisation sends ShopAccount().
    // An empty key is set too, which drops an account left from an earlier login.
    const CString strKey = ReadStoredKey();
    SetAccount(strKey);
    if (!strKey.IsEmpty()) {
        // A stored key is only checked; no browser opens.
        m_workers.Start([this] { CheckAuthorisation(); });
        return;
    }
    // Only the result 1 goes on to the key request. Otherwise the login button comes back and both
    // flags go down, and the user can start over with OnLoginClicked.
    if (ShowMessageBox(u"提示信息", kAskLogin, 96, 1, this) == 1) {
        m_workers.Start([this] { RequestAccountKey(); });
        return;
    }
    m_btnLogin.ShowWindow(SW_SHOW);
    SetStatusText(kAskLogin, FALSE);
    m_bVerifying = FALSE;
    m_bSignedIn = FALSE;
}

// One round of waiting for the browser login. The next round is not set here: CheckAuthorisation
// reports its result, and only kCodePollAgain sets TIMER_POLL again.
void CTBMenuWnd::OnPollTimer()
{
    if (m_nTickCount < kPolls) {
        ++m_nTickCount;
        CString strStatus;
        // The count is raised before it is shown: starting from zero, the first poll announces
        // kPolls - 1 left and the last one 0.
        strStatus.Format(kPolling, kPolls - m_nTickCount);
        SetStatusText(strStatus, FALSE);
        m_workers.Start([this] { CheckAuthorisation(); });
        return;
    }
    m_nTickCount = 0;
    WriteStoredKey(CString());
    SendMessage(WM_SHOP_EVENT, kCodeFailed, 0);
}

// Worker job for a new login. A step with a code ends it with that report; kCodeNone means that
// the step's key and url are to be used.
void CTBMenuWnd::RequestAccountKey()
{
    Report(kCodeAskBrowserLogin);
    CString strReply;
    GatewayGet(kKeyPath, CString(), strReply, m_workers.StopFlag());
    if (m_workers.Stopped())
        return;
    const SignInStep step = EvaluateKeyReply(GatewayAddress() + kKeyPath, strReply);
    WriteLog(step.log);
    if (step.code != kCodeNone) {
        Report(step.code, step.status.IsEmpty() ? nullptr : &step.status);
        return;
    }
    // The key must be in place before the first poll, which sends it as the account; kCodeSignedIn
    // later stores it from there.
    SetAccount(step.key);
    CVantorWTS wts;
    wts.OpenUrl(step.url);
    // The owner needs a moment in the browser before the first poll.
    if (m_workers.WaitStop(2000))
        return;
    // The event sets a timer of another 2000 ms, so with the wait above the first poll comes about
    // 4 seconds after the browser is opened.
    Report(kCodePollAgain);
}

// Worker job behind both the stored-key check and the polls. EvaluateAuthCheck settles the reply
// itself or, through step.evaluate, leaves it to EvaluateAuthReply.
void CTBMenuWnd::CheckAuthorisation()
{
    CString strReply;
    GatewayGet(kAuthPath, ShopAccount(), strReply, m_workers.StopFlag());
    // After a stop the reply is not judged, so an interrupted request can neither clear the stored
    // key nor report a failure.
    if (m_workers.Stopped())
        return;
    const SignInStep step = EvaluateAuthCheck(GatewayAddress() + kKeyPath, strReply);
    WriteLog(step.log);
    if (step.clearStored)
        WriteStoredKey(CString());
    if (step.evaluate) {
        EvaluateAuthReply(strReply);
        return;
    }
    if (step.code != kCodeNone)
        Report(step.code, step.status.IsEmpty() ? nullptr : &step.status);
}

void CTBMenuWnd::EvaluateAuthReply(CString strReply)
{
    // The prefix is needed: inside this class the bare name finds this method, not the free
    // function.
    const SignInStep step = shopgw::EvaluateAuthReply(strReply);
    WriteLog(step.log);
    Report(step.code);
}

void CTBMenuWnd::LoadShopData()
{
    CString strReply;
    GatewayGet(kKeyPath, CString(), strReply, m_workers.StopFlag());
    if (m_workers.Stopped())
        return;
    const Json::Value root = ParseReply(strReply);
    if (root.isNull()) {
        CSuperLog::WriteLog(u"LoadShopData ERROR:" + ForLog(strReply), enLogError);
        Report(kCodeFailed);
        return;
    }
    // Tested before the required members: a reply with -99 leads to a new login even when it has
    // no nick or url, instead of ending as a plain failure.
    if (JsonInt(JsonMember(root, "rst")) == -99) {
        WriteStoredKey(CString());
        Report(kCodeLoginAgain);
        return;
    }
    if (!Present(root, "nick") || !Present(root, "sessionkey") || !Present(root, "url")) {
        CSuperLog::WriteLog(u"LoadShopData ERROR:" + ForLog(strReply), enLogError);
        Report(kCodeFailed);
        return;
    }
    m_strSessionKey = TextOf(root, "sessionkey");
    if (g_pMainDlg != nullptr)
        g_pMainDlg->SetShopNick(TextOf(root, "nick"));
    CString strShop;
    GatewayGet(kShopApiPath, ShopAccount(), strShop, m_workers.StopFlag());
    const Json::Value shop = ParseReply(strShop);
    // Without this member TBExp.ini keeps its old counts, while the session key and nick from the
    // first reply stay set.
    if (shop.isNull() || !Present(shop, "shop_remainshowcase_get_response"))
        return;
    const CString strFile = g_strWorkPath + u"\\TBExp.ini";
    CString strTotal;
    CString strUsed;
    strTotal.Format(u"%d", JsonInt(JsonMember(shop, "all_count")));
    strUsed.Format(u"%d", JsonInt(JsonMember(shop, "used_count")));
    WritePrivateProfileStringW(u"SYSCONFIG", u"SCTotalCount", strTotal, strFile);
    WritePrivateProfileStringW(u"SYSCONFIG", u"SCUsedCount", strUsed, strFile);
}

// The shop dialog is told only when it is not the visible page, so one window does not get the
// event twice.
void CTBMenuWnd::TellPagesSignedIn()
{
    if (m_pVisiblePage != nullptr && ::IsWindow(m_pVisiblePage->GetSafeHwnd()))
        m_pVisiblePage->SendMessage(WM_SHOP_EVENT, kCodeSignedIn, 0);
    CWnd* pShop = m_pShopDlg;
    if (pShop != nullptr && pShop != m_pVisiblePage && ::IsWindow(pShop->GetSafeHwnd()))
        pShop->SendMessage(WM_SHOP_EVENT, kCodeSignedIn, 0);
}

// Here the workers' results become flags, status text, stored key and the next timer. The login
// button is hidden first for each event, and the cases that need a login show it again. Once
// m_bClosing is set, nothing further happens.
LRESULT CTBMenuWnd::OnShopEvent(WPARAM wParam, LPARAM lParam)
{
    if (::IsWindow(m_btnLogin.GetSafeHwnd()))
        m_btnLogin.ShowWindow(SW_HIDE);
    if (m_bClosing)
        return 0;
    const int nCode = static_cast<int>(wParam);
    switch (nCode) {
    case kCodeAskBrowserLogin:
        SetStatusText(kBrowserLogin, FALSE);
        break;
    case kCodeFailed: {
        SetAccount(CString());
        WriteStoredKey(CString());
        // The gateway's own text, when it sent one, stands after the failure.
        const CString strText = TextOfParam(lParam);
        SetStatusText(strText.IsEmpty() ? CString(kFailed) : strText, FALSE);
        m_bVerifying = FALSE;
        m_bSignedIn = FALSE;
        m_btnLogin.ShowWindow(SW_SHOW);
        break;
    }
    case kCodePollAgain:
        SetTimer(TIMER_POLL, 2000, nullptr);
        break;
    case kCodeSignedIn:
        // The flags are set before the pages are told, so a page that asks for the sign-in state
        // while handling the event gets the new one.
        m_bVerifying = FALSE;
        m_bSignedIn = TRUE;
        SetStatusText(kSignedIn, TRUE);
        WriteStoredKey(ShopAccount());
        TellPagesSignedIn();
        break;
    case kCodeRefresh:
        SetStatusText(kRefreshing, FALSE);
        if (m_nTickCount <= kPolls) {
            ++m_nTickCount;
            m_workers.Start([this] { LoadShopData(); });
        } else {
            m_nTickCount = 0;
            // The nested send runs the failure case before this one ends, which shows the login
            // button again.
            SendMessage(WM_SHOP_EVENT, kCodeFailed, 0);
        }
        break;
    case kCodeClearSoon:
        SetTimer(TIMER_STATUS, 100, nullptr);
        break;
    case kCodeStatus:
    case kCodeStatusCleared:
        if (lParam != 0)
            SetStatusText(TextOfParam(lParam), nCode == kCodeStatusCleared);
        break;
    case kCodeLoginAgain:
        SetStatusText(GatewayConfigured() ? kLoginAgain : kNotConfigured, FALSE);
        m_btnLogin.ShowWindow(SW_SHOW);
        break;
    // The codes 14 to 18 choose the pages 0 to 4; 16, for example, shows page 2.
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        ShowPage(nCode - 14);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CTBMenuWnd::OnShowShopPage(WPARAM wParam, LPARAM)
{
    m_nCurPage = static_cast<int>(wParam);
    ShowPage(static_cast<int>(wParam));
    return 0;
}

// The text pointer comes in wParam here, not in lParam. Resetting m_nTickCount gives the polls a
// full round again, and only the header band is redrawn.
LRESULT CTBMenuWnd::OnShopTickText(WPARAM wParam, LPARAM)
{
    m_strTickText = TextOfParam(static_cast<LPARAM>(wParam));
    m_nTickCount = 0;
    CRect band;
    GetClientRect(&band);
    band.bottom = band.top + kHeaderHeight;
    InvalidateRect(&band, FALSE);
    SetTimer(TIMER_TICK_TEXT, 1000, nullptr);
    return 0;
}
