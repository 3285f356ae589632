// Services of the main window that reach the maker's SMS service or hand data
// to a screen: the reminder SMS, the reminder popups and their answers, and
// the report screens opened with a filter.
#include "shell/MVMainDlg.h"

#include "billlists/BillMainDlg.h"
#include "cloud/ForumPortal.h"
#include "receivables/ProfitListDlg.h"
#include "shell/ScreenTable.h"

#include "framework/NotProvided.h"
#include "shell/OnlineNotices.h"
#include "shell/PopupMsgBoxDlg.h"
#include "sms/SmsChannels.h"

#include <platform/CodePage.h>
#include <platform/Process.h>
#include <platform/SuperLog.h>

#include <memory>

namespace {

bool IsUnsentKind(const CString& strKind)
{
    return strKind == u"StoreTestRemind" || strKind == u"PrintModeRemind" || strKind == u"VIPMember";
}

} // namespace

CString CMVMainDlg::RunReminder(CString strKind, CString strContent)
{
    if (IsUnsentKind(strKind) || m_strCloudAccount.IsEmpty())
        return CString();
    try {
        const CString strMobile = GetOwnerContact();
        if (strMobile.GetLength() != 11)
            return CString();
        const CString strBody = sms::ChargedSmsBody(strMobile, m_strCloudAccount, strContent);
        // Cut, the content would arrive garbled or lose its end: a longer body is not sent.
        if (!sms::ChargedBodyFits(strBody)) {
            CSuperLog::WriteLog(strKind + u"  短信内容过长，未发送", enLogError);
            return CString();
        }
        CString strReply;
        sms::PostChargedSms(strBody, strReply);
        strReply.Trim();
        if (strReply == u"0")
            CSuperLog::WriteLog(strKind + u"  发送短信成功", enLogError);
        else if (strReply == u"-2")
            CSuperLog::WriteLog(strKind + u"  发送短信失败，余额不足", enLogError);
        return strReply;
    } catch (...) {
        CSuperLog::WriteLog(strKind + u"  发送短信失败，异常", enLogError);
    }
    return u"-2";
}

CPopupMsgBoxDlg* CMVMainDlg::ShowPopupNotice(CString strTitle, CStringArray* pLines, CPopupMsgBoxDlg* pOld,
                                             int bAutoClose, int nDelayMs)
{
    if (pLines == nullptr || pLines->IsEmpty())
        return nullptr;
    // A popup frees itself with its window; one that closed already is no longer listed.
    if (pOld != nullptr) {
        for (int i = 0; i < static_cast<int>(m_arrPopupNotices.GetSize()); ++i) {
            if (m_arrPopupNotices.GetAt(i) == pOld) {
                pOld->DestroyWindow();
                break;
            }
        }
    }
    auto pNotice = std::make_unique<CPopupMsgBoxDlg>(strTitle, *pLines, bAutoClose, nDelayMs);
    if (!pNotice->Create(CPopupMsgBoxDlg::IDD, nullptr))
        return nullptr;
    pNotice->ShowWindow(SW_SHOW);
    return pNotice.release();  // from here it frees itself when its window goes
}

void CMVMainDlg::OpenForumPage(CString strUrl)
{
    // Without the portal's sign-on page (or a page to open) the sign-on cannot
    // open anything: say so rather than open nothing.
    if (!platform::IsWebAddress(strUrl.str()) || forum::SignOnAddress(CString()).IsEmpty()) {
        ShowServiceNotConfigured(this);
        return;
    }
    CString strAccount;
    CString strPassword;
    LoadOnlineAccount(strAccount, strPassword, 1);
    OpenUrlBySingleSignOn(strAccount, strPassword, strUrl);
}

void CMVMainDlg::OpenSalesBillQuery(const SalesBillFilter& filter)
{
    if (!CheckRight(u"0300"))
        return;
    AddOperateInfo(u"217");
    if (m_tabCtrl.GetSafeHwnd() == nullptr)
        return;
    const CString strTitle = u"销售单查询";
    auto* pPage = dynamic_cast<CBillMainDlg*>(m_tabCtrl.FindPage(strTitle));
    if (pPage == nullptr) {
        const ScreenRow* pRow = FindScreenRow(strTitle);
        const ScreenFactory factory = pRow != nullptr ? FindScreenFactory(*pRow) : ScreenFactory();
        CWnd* pNew = factory ? factory.create(*this, ScreenRequest{strTitle, strTitle, 0}) : nullptr;
        pPage = dynamic_cast<CBillMainDlg*>(pNew);
        if (pPage == nullptr || !m_tabCtrl.AddTab(strTitle, u"", pPage, 0, 0)) {
            if (pNew != nullptr && pNew->GetSafeHwnd() != nullptr)
                pNew->DestroyWindow();
            delete pNew;
            return;
        }
    }
    pPage->m_tmFrom = filter.tmFrom;
    pPage->m_tmTo = filter.tmTo;
    pPage->m_strPartner = filter.strPartner;
    pPage->m_strPeriod = filter.strPeriod;
    pPage->m_bFilterHandedOver = 1;
    pPage->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 1, -1);
    m_tabCtrl.ActivateTab(strTitle);
}

void CMVMainDlg::OpenProfitReport(CString strFrom, CString strTo)
{
    if (!CheckRight(u"0900"))
        return;
    if (m_tabCtrl.GetSafeHwnd() == nullptr)
        return;
    // The caller opens the page first; a page not yet open is opened here.
    const CString strTitle = u"利润统计报告";
    auto* pPage = dynamic_cast<CProfitListDlg*>(m_tabCtrl.FindPage(strTitle));
    if (pPage == nullptr) {
        OpenPageByTitle(strTitle);
        pPage = dynamic_cast<CProfitListDlg*>(m_tabCtrl.FindPage(strTitle));
    }
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return;
    pPage->m_strOpenStart = strFrom;
    pPage->m_strOpenEnd = strTo;
    pPage->SendMessage(CProfitListDlg::WM_OPEN_PERIOD, 1, static_cast<LPARAM>(-1));
}

BOOL CMVMainDlg::SendSystemSms(CString strMobile, CString strContent, CString& strOut)
{
    return ::SendSystemSms(std::move(strMobile), std::move(strContent), strOut);
}
