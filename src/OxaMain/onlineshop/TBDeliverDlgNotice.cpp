// CTBDeliverDlg: the buyer's delivery notice by SMS. Its controls are made hidden
// and nothing shows them; SendBuyerNotice has no caller. It composes, counts and
// sends through the partner portal's SMS channel.
#include "onlineshop/TBDeliverDlg.h"

#include "client/LocalService.h"

#include "onlineshop/NoticeRules.h"

#include "cloud/UserRegDlg.h"
#include "host/MainHost.h"
#include "sms/SmsChannels.h"

#include <MVBLL/SysBLL.h>
#include <platform/Profile.h>

namespace {

CString OnlineAccount()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strCloudAccount : CString();
}

CString OnlinePassword()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strCloudPassword : CString();
}

} // namespace

// Without an online account the registration dialog comes first, and the box is switched only if
// that leaves an account behind. The account is read again from the main window, because the
// dialog's success flag alone does not prove it is set.
void CTBDeliverDlg::OnSmsNoticeClicked()
{
    if (OnlineAccount().IsEmpty()) {
        m_tooltip.HideTooltip();
        CUserRegDlg dialog(this);
        dialog.m_nStartPage = 2;
        dialog.DoModal();
        if (!dialog.m_bSucceeded || OnlineAccount().IsEmpty())
            return;
    }
    // The state is flipped by hand, so from here on GetCheck gives the new state. It has to be set
    // before ShowSmsBalance runs, which may take the tick away again.
    m_chkSmsNotice.SetCheck(m_chkSmsNotice.GetCheck() ? 0 : 1);
    m_chkSmsNotice.SkinDataUpDate();
    if (m_chkSmsNotice.GetCheck()) {
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_chkSmsEdit), static_cast<CWnd*>(&m_btnBalance),
                           static_cast<CWnd*>(&m_btnRecharge)})
            pWnd->ShowWindow(SW_SHOW);
        ShowSmsBalance();
        return;
    }
    for (CWnd* pWnd :
         {static_cast<CWnd*>(&m_chkSmsEdit), static_cast<CWnd*>(&m_btnBalance), static_cast<CWnd*>(&m_btnRecharge)})
        pWnd->ShowWindow(SW_HIDE);
    if (m_chkSmsEdit.GetCheck())
        OnSmsEdit();
}

void CTBDeliverDlg::ShowSmsBalance()
{
    float fDeposit = 0;
    float fOther = 0;
    // A failed query is marked by a negative balance: -1 and -1 add up to -2. The button then
    // keeps its old text, and m_fBalance stays negative for FailureTip to see.
    if (!QueryPortalAccountBalance(OnlineAccount(), fDeposit, fOther))
        fDeposit = fOther = -1;
    m_fBalance = fDeposit + fOther;
    if (m_fBalance < 0)
        return;
    CString strText;
    strText.Format(u"您的账户还有%.2f元", static_cast<double>(m_fBalance));
    m_btnBalance.SetWindowText(strText);
    // Too little money for a notice unticks the box: with 0.05 the button still reads 0.05, but
    // the notice is off and ComposeNoticeText does nothing.
    if (m_fBalance < 0.08f) {
        m_chkSmsNotice.SetCheck(0);
        m_chkSmsNotice.SkinDataUpDate();
    }
}

void CTBDeliverDlg::ComposeNoticeText()
{
    // The change handlers for company, mode and tracking number all lead here, so the window test
    // covers calls that come while the check box has no window.
    if (!::IsWindow(m_chkSmsNotice.GetSafeHwnd()) || !m_chkSmsNotice.GetCheck())
        return;
    CString strCompany = SelectedText(m_cmbCompany);
    CSysBLL::GetSafeString(strCompany);
    CString strTracking = EditText(IDC_TRACKING);
    CSysBLL::GetSafeString(strTracking);
    const CString strType = tbdeliver::DeliveryTypeOf(SelectedText(m_cmbMode));
    // The whole text is replaced, so wording typed by hand is lost at the next change of company,
    // mode or tracking number.
    m_editSmsText.SetWindowTextW(tbnotice::NoticeText(strType, strCompany, strTracking));
    UpdateSmsLength(0);
}

// Zero counts characters, any other flag OEM bytes. An empty text leaves the label with its last
// count.
void CTBDeliverDlg::UpdateSmsLength(int nFlag)
{
    const CString strText = EditText(IDC_SMS_TEXT);
    if (strText.IsEmpty())
        return;
    const CString strSignature = EditText(IDC_SIGNATURE);
    const tbnotice::NoticeLength length =
        tbnotice::CountNotice(strText, strSignature, nFlag != 0 ? tbnotice::Count::OemBytes : tbnotice::Count::Characters);
    m_lblSmsLength.SetWindowText(tbnotice::LengthLabel(length));
}

// FALSE comes back only when the send itself failed; a portal service that does not open ends the
// method with TRUE and no tip.
BOOL CTBDeliverDlg::SendBuyerNotice()
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->AddOperateInfo(u"457");
    const CString strUser = OnlineAccount();
    const CString strPassword = OnlinePassword();
    if (!OpenPortalSmsService(strUser, strPassword))
        return TRUE;
    const CString strMessage = EditText(IDC_SMS_TEXT) + EditText(IDC_SIGNATURE);
    CString strResult;
    CRect rc;
    if (SendSmsViaPortal(strUser, strPassword, EditText(IDC_RECEIVER_MOBILE), strMessage, strResult)) {
        m_chkSmsNotice.GetWindowRect(&rc);
        // GetWindowRect gives screen coordinates, which the tip is placed by: a box at 200, 300
        // puts it at 210, 305. InvalidateRect needs client coordinates, hence the conversion after
        // the tip.
        CPoint at(rc.left + 10, rc.top + 5);
        m_tooltip.ShowHelpTooltip(&at, u"短信已经发出!");
        ScreenToClient(&rc);
        InvalidateRect(&rc);
        return TRUE;
    }
    // The dialog is made visible before the button is measured, so that the tip points at
    // something the user can see.
    ShowWindow(SW_SHOW);
    m_btnBalance.GetWindowRect(&rc);
    CPoint at(rc.left + 10, rc.top + 5);
    m_tooltip.ShowHelpTooltip(&at, tbnotice::FailureTip(m_fBalance, strResult));
    return FALSE;
}

void CTBDeliverDlg::LayoutSignatureRow()
{
    CWnd* rows[] = {&m_lblSmsContent, &m_editSmsText, &m_lblSmsLength, &m_lblSignature, &m_editSignature};
    // Row 0 collapses all five controls to zero size; any other value lays them out and shows
    // them.
    if (m_nSignatureRow == 0) {
        for (CWnd* pWnd : rows) {
            pWnd->ShowWindow(SW_HIDE);
            pWnd->MoveWindow(0, 0, 0, 0, FALSE);
        }
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    // Everything hangs on the bottom edge, and only the text box grows with the width. In a client
    // area of 600 by 500 it spans 140 to 570 across and 350 to 420 down, with the signature row
    // below it from 425 to 450.
    m_lblSmsContent.MoveWindow(CRect(10, H - 150, 140, H - 125));
    m_editSmsText.MoveWindow(CRect(140, H - 150, W - 30, H - 80));
    m_lblSignature.MoveWindow(CRect(10, H - 75, 140, H - 50));
    m_editSignature.MoveWindow(CRect(140, H - 75, 320, H - 50));
    m_lblSmsLength.MoveWindow(CRect(340, H - 75, 540, H - 50));
    for (CWnd* pWnd : rows)
        pWnd->ShowWindow(SW_SHOW);
}

LRESULT CTBDeliverDlg::OnTooltipLink(WPARAM wParam, LPARAM)
{
    const auto* pszLink = reinterpret_cast<const char16_t*>(wParam);
    // The CString is needed for the comparison: two plain pointers would be compared by address,
    // not by text.
    if (pszLink != nullptr && CString(pszLink) == u"我知道了")
        WritePrivateProfileStringW(u"SYSCONFIG", u"TBAUTOSMSTIP", u"1", g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    return 1;
}

void CTBDeliverDlg::OnSmsEdit() {}

void CTBDeliverDlg::OnRecharge() {}

void CTBDeliverDlg::OnCompanyChanged()
{
    ComposeNoticeText();
}

void CTBDeliverDlg::OnDeliveryModeEdited()
{
    ComposeNoticeText();
}

void CTBDeliverDlg::OnTrackingNumberChanged()
{
    ComposeNoticeText();
}

void CTBDeliverDlg::OnSmsTextChanged()
{
    UpdateSmsLength(0);
}
