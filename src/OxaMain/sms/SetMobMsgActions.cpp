// CSetMobMsg: the switches, the owner's mobile, the remaining count and the
// account's pages.
#include "sms/SetMobMsg.h"

#include "client/MVGetJsonData.h"
#include "cloud/UserRegDlg.h"
#include "framework/TextRoadReply.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"
#include "settings/SetCenterMessages.h"
#include "sms/CommonFun.h"
#include "sms/OwnerContact.h"
#include "sms/SmsBalance.h"
#include "sms/SmsSettingsRules.h"

#include <Widgetry/MessageBox.h>
#include <platform/CRuntime.h>
#include <platform/CodePage.h>
#include <platform/SuperLog.h>

#include <mutex>

namespace {

// Held while the opener is replaced and while OnViewOrderHistory copies it, so a copy cannot meet
// a half-finished assignment.
std::mutex g_openerLock;
CSetMobMsg::OpenAccountPage g_openAccountPage;

constexpr const char16_t* kFailed = u"操作失败！";
constexpr const char16_t* kDone = u"操作成功！";

} // namespace

// Replaces whatever opener was set before. An empty one is accepted and makes OnViewOrderHistory
// fall back to OpenAddress.
void CSetMobMsg::SetAccountPageOpener(OpenAccountPage opener)
{
    std::lock_guard<std::mutex> lock(g_openerLock);
    g_openAccountPage = std::move(opener);
}

// Empty both without a main window and without an account, so the callers treat the two cases
// alike, as not signed in.
CString CSetMobMsg::AccountName()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strCloudAccount : CString();
}

// Returns 0 for an empty key, a failed read, an exception or text that is not a number, so a
// caller cannot tell these from a stored 0.
int CSetMobMsg::ReadSwitch(CString strKey)
{
    if (strKey.IsEmpty())
        return 0;
    try {
        CMVGetJsonData data;
        CString value;
        // The leading 0 asks for a read and fills the last argument; WriteSwitch passes 1 to store
        // its third argument instead.
        if (!data.AccessKeyValue(0, strKey, CString(), CString(), value))
            return 0;
        return _wtoi(value);
    } catch (...) {
    }
    return 0;
}

BOOL CSetMobMsg::WriteSwitch(CString strKey, CString strValue)
{
    if (strKey.IsEmpty())
        return FALSE;
    try {
        CMVGetJsonData data;
        CString unused;
        return data.AccessKeyValue(1, strKey, strValue, CString(), unused);
    } catch (...) {
    }
    return FALSE;
}

// Needs the main window, since the request is sent through it. The reply and the error text are
// dropped, so the caller learns only whether the request succeeded.
BOOL CSetMobMsg::SaveOwnerMobile(CString strMobile)
{
    if (strMobile.IsEmpty() || g_pMainDlg == nullptr)
        return FALSE;
    try {
        Json::Value fields;
        fields["contact"] = platform::WideToUtf8(strMobile.str());
        fields["id"] = 1;
        CString strReply;
        CString strError;
        return textroad::Send(*g_pMainDlg, "user.u2", fields, strReply, strError) ? TRUE : FALSE;
    } catch (...) {
    }
    return FALSE;
}

void CSetMobMsg::LoadSwitches()
{
    // Read in the order memo, shop report, backup, debt; shown by the table's order.
    for (int index : {1, 0, 2, 3}) {
        // Any nonzero stored value becomes 1: a stored 2 shows as ticked, and the next toggle
        // writes 0.
        m_nSwitch[index] = ReadSwitch(smsset::Switches()[index].key) != 0 ? 1 : 0;
        // The value is kept even when the box has no window yet; only the tick is skipped.
        if (::IsWindow(m_chkSwitch[index].GetSafeHwnd()))
            m_chkSwitch[index].SetCheck(m_nSwitch[index]);
    }
}

// Writes to the store first and changes the member and the box only after that succeeds, so a
// failed write leaves all three on the old value. With a member of 1, "0" is written. The index is
// not checked here and must be 0 to 3.
void CSetMobMsg::ToggleSwitch(int nIndex)
{
    const int wanted = m_nSwitch[nIndex] != 0 ? 0 : 1;
    CString value;
    value.Format(u"%d", wanted);
    if (!WriteSwitch(smsset::Switches()[nIndex].key, value)) {
        // The box keeps the state the store holds.
        m_chkSwitch[nIndex].SetCheck(m_nSwitch[nIndex]);
        Notify(kFailed, FALSE);
        return;
    }
    m_nSwitch[nIndex] = wanted;
    m_chkSwitch[nIndex].SetCheck(wanted);
}

void CSetMobMsg::OnShopReportCheck()
{
    ToggleSwitch(0);
}

void CSetMobMsg::OnMemoRemindCheck()
{
    ToggleSwitch(1);
}

void CSetMobMsg::OnBackupRemindCheck()
{
    ToggleSwitch(2);
}

void CSetMobMsg::OnDebtRemindCheck()
{
    ToggleSwitch(3);
}

// Writes the shop report and memo switches again from memory; ToggleSwitch has already stored each
// successful click.
void CSetMobMsg::OnSaveSwitches()
{
    BOOL saved = FALSE;
    try {
        CString memo;
        memo.Format(u"%d", m_nSwitch[1]);
        CString shop;
        shop.Format(u"%d", m_nSwitch[0]);
        saved = WriteSwitch(smsset::Switches()[1].key, memo);
        // The call stands left of && so that the second write runs even after the first has
        // failed; success needs both.
        saved = WriteSwitch(smsset::Switches()[0].key, shop) && saved;
    } catch (...) {
        saved = FALSE;
    }
    Notify(saved ? kDone : kFailed, saved);
}

void CSetMobMsg::Notify(const char16_t* text, BOOL bSucceeded)
{
    CWnd* pParent = GetParent();
    // SendMessage returns only after the parent has handled the notice, so the text pointer has to
    // stay valid just for this call. Without a live parent the notice is dropped.
    if (pParent != nullptr && ::IsWindow(pParent->GetSafeHwnd()))
        pParent->SendMessage(setcenter::WM_NOTICE, reinterpret_cast<WPARAM>(text), bSucceeded ? 1 : 0);
}

void CSetMobMsg::OnEditOwnerMobile()
{
    // Mode 0 is for editing the number and mode 1 for showing the stored one. The layout is redone
    // before the edit takes the focus.
    m_nViewMode = 0;
    LayoutControls();
    m_editMobile.SetFocus();
}

void CSetMobMsg::OnSaveOwnerMobile()
{
    CString mobile;
    m_editMobile.GetWindowText(mobile);
    if (!smsset::IsOwnerMobile(mobile)) {
        CRect rect;
        m_editMobile.GetWindowRect(&rect);
        // Screen coordinates, 20 right of the edit's left edge and 10 above its bottom: an edit
        // with left 100 and bottom 50 gives (120, 40).
        CPoint at(rect.left + 20, rect.bottom - 10);
        m_tooltip.ShowHelpTooltip(&at, u"请输入合法的手机号码");
        m_editMobile.SetFocus();
        return;
    }
    if (!SaveOwnerMobile(mobile)) {
        // The number stays in the edit for another try; the button keeps the stored one.
        Notify(kFailed, FALSE);
        m_editMobile.SetFocus();
        return;
    }
    // Reached only after the number was accepted, so m_strContact and the caption change together.
    m_strContact = mobile;
    m_nViewMode = 1;
    m_btnOwnerMobile.SetWindowText(smsset::OwnerMobileCaption(mobile));
    m_btnOwnerMobile.SetHoverCursor(static_cast<HICON>(nullptr));
    LayoutControls();
}

void CSetMobMsg::OnCancelOwnerMobile()
{
    if (m_nViewMode == 1)
        return;
    m_nViewMode = 1;
    LayoutControls();
}

void CSetMobMsg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCountTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // Stopped at the first tick, so one refresh leads to one query.
    KillTimer(kCountTimer);
    const CString account = AccountName();
    // The account is read here, on the window's thread, and copied into the lambda, which
    // therefore need not touch the main window while the worker runs.
    m_countWorker.Start(GetSafeHwnd(), WM_COUNT_DONE, [account] { return QuerySmsBalanceCount(account); }, 0);
}

LRESULT CSetMobMsg::OnCountDone(WPARAM, LPARAM)
{
    m_btnCount.SetWindowText(smsset::CountLabel(m_countWorker.Take()));
    return 0;
}

void CSetMobMsg::OnRefreshBalance()
{
    m_btnCount.SetWindowText(u" 条");
    m_btnAccount.SetWindowText(AccountName());
    // Setting the same timer again restarts the wait, so several refreshes within 100 ms end in
    // one query. Until OnCountDone the button shows the unit without a number.
    SetTimer(kCountTimer, 100, nullptr);
}

// Queries on the calling thread and returns when the count is there, unlike the worker started in
// OnTimer.
CString CSetMobMsg::GetSmsBalanceText()
{
    try {
        const CString account = AccountName();
        if (account.IsEmpty())
            return u" ";
        const int count = QuerySmsBalanceCount(account);
        CString text;
        // A negative count is shown as zero: -1 becomes "0".
        text.Format(u"%d", count < 0 ? 0 : count);
        return smsset::BalanceText(text);
    } catch (...) {
        CSuperLog::WriteLog(u"读取剩余短信条数失败.", enLogError);
    }
    return u" ";
}

void CSetMobMsg::OpenAddress(const CString& strUrl)
{
    m_wts.OpenUrl(strUrl);
}

BOOL CSetMobMsg::SignIn()
{
    CUserRegDlg dialog(this);
    dialog.m_nStartPage = 0;
    dialog.DoModal();
    // Success needs both the dialog's flag and an account name in the main window.
    return dialog.m_bSucceeded && !AccountName().IsEmpty();
}

void CSetMobMsg::OnSendHistory()
{
    const CString account = AccountName();
    if (account.IsEmpty()) {
        ShowMessageBox(u"青禾簿提示", u"您还没有短信帐户，请登录", 96, 0, this);
        return;
    }
    const CString url = smsset::HistoryAddress(host::ReadServiceAddress(u"SmsService"), account);
    if (url.IsEmpty()) {
        ShowMessageBox(u"青禾簿提示", u"短信服务地址尚未配置。", 96, 0, this);
        return;
    }
    OpenAddress(url);
}

void CSetMobMsg::OnSwitchAccount()
{
    if (!SignIn())
        return;
    m_btnAccount.SetWindowText(AccountName());
    m_btnCount.SetWindowText(GetSmsBalanceText() + u"条");
    if (g_pMainDlg != nullptr)
        g_pMainDlg->RedrawStatusBar();
}

void CSetMobMsg::OnViewOrderHistory()
{
    // The sign-in dialog opens only when there is no account yet.
    if (AccountName().IsEmpty() && !SignIn())
        return;
    const CString url = smsset::OrderPageAddress(host::ReadServiceAddress(u"AccountSiteAddress"));
    if (url.IsEmpty()) {
        ShowMessageBox(u"青禾簿提示", u"帐户网站地址尚未配置。", 96, 0, this);
        return;
    }
    OpenAccountPage opener;
    {
        // The opener is copied under the lock and called after it is released; an opener that
        // called SetAccountPageOpener would otherwise block on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(g_openerLock);
        opener = g_openAccountPage;
    }
    if (opener)
        opener(url);
    else
        OpenAddress(url);
}

void CSetMobMsg::OnSendTestSms()
{
    constexpr const char16_t* kCaption = u"岚舟青禾门市版提示";
    const CString strContact = sms::OwnerContact(g_pMainDlg);
    // Only the length is tested here: 7 characters stop the send, 11 of any kind pass.
    if (strContact.GetLength() < 11) {
        ShowMessageBox(kCaption, u"请先设置老板手机号码！", 96, 0, this);
        return;
    }
    CString strResult;
    CCommonFun().SendSystemSms(strContact,
                               u"这是来自岚舟云服务平台给您发送的测试短信，采用专用通道保障信息及时到达。"
                               u"成本价一毛一到一毛五，充值越多越便宜，一处充值多处使用！",
                               strResult);
    // The flag is written and the button hidden only after "OK"; on any other result the button
    // stays for another try.
    if (strResult != u"OK")
        return;
    ShowMessageBox(kCaption, u"测试短信已发送，请注意查收！", 96, 0, this);
    WriteSwitch(u"SmsCenterSendTest", u"1");
    m_btnTestSms.ShowWindow(SW_HIDE);
}
