// CBillEditDlg: the partner picker and what the screen does with the chosen
// partner, account and salesman.
#include "billentry/BillEditDlg.h"

#include "billentry/BillPartnerRules.h"
#include "billentry/BillLines.h"
#include "billentry/BillProductRules.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"

#include <platform/CRuntime.h>

namespace {

CString PickedText(WPARAM text)
{
    const auto* chars = reinterpret_cast<const char16_t*>(text);
    return chars ? CString(chars) : CString();
}

} // namespace

void CBillEditDlg::ShowPartnerPicker(CString strText)
{
    // A page behind another takes no focus and opens nothing over it.
    if (!IsWindowVisible() || EnsureCompPicker(m_pPartnerPicker, 0) == nullptr)
        return;
    HWND edit = ::GetDlgItem(m_hWnd, IDC_PARTNER);
    m_pPartnerPicker->ShowForPartner(strText, IsSaleMode() ? 1 : 2, edit, MainDlg(), 0, 1, 1);
    if (edit)
        ::SetFocus(edit);
}

void CBillEditDlg::ShowArrears(const CString& strCaption)
{
    SetDlgItemText(IDC_STATEMENT, strCaption);
    if (CWnd* link = GetDlgItem(IDC_STATEMENT))
        link->Invalidate();
}

void CBillEditDlg::OnPartnerPicked(CString strName, CString strPartnerId)
{
    m_nPartnerPriceTerms = 0;
    CWnd* link = GetDlgItem(IDC_STATEMENT);
    if (link)
        link->EnableWindow(FALSE);
    CString partner;
    GetDlgItemText(IDC_PARTNER, partner);
    // A re-evaluation of the picked name itself keeps the id that came with it;
    // any other text is typed and has no id until it is picked.
    const bool bSamePick = strPartnerId.IsEmpty() && !m_strPickedPartner.IsEmpty() && partner == m_strPickedPartner;
    if (!bSamePick) {
        m_strPartnerId = strPartnerId;
        m_strPickedPartner = strPartnerId.IsEmpty() ? CString() : (strName.IsEmpty() ? partner : strName);
    }
    if (partner.IsEmpty() || partner == m_strPartnerPrompt) {
        ShowArrears(u"");
        return;
    }
    if (billlines::IsWalkInPartner(partner, m_strPartnerPrompt, CString())) {
        ShowArrears(u"");
        SetDlgItemText(IDC_PARTNER_HINT, u"");
        SetHeaderText(IDC_RATE, u"100.0000");
        OnDiscountRateChange();
        return;
    }
    if (link)
        link->EnableWindow(TRUE);
    CMVGetJsonData client;
    Json::Value record;
    if (!client.ReadRecord(u"companies", _wtoi(m_strPartnerId), partner, u"id,cur_amt,tye", record))
        return;
    ShowArrears(billrules::ArrearsCaption(IsSaleMode(), JsonInt(JsonMember(record, "tye")) == 2,
                                          JsonReal(JsonMember(record, "cur_amt"))));
    if (!IsSaleMode()) {
        SetDlgItemText(IDC_PARTNER_HINT, u"");
        return;
    }
    double discount = 1.0;
    CString level;
    if (!client.ReadCustomerDiscount(JsonInt(JsonMember(record, "id")), discount, level))
        return;
    m_dPartnerDiscount = discount;
    const bool newBill = IsNewBillId(m_strBillId);
    if (!level.IsEmpty()) {
        m_nPartnerPriceTerms = 1;
        CString hint, rate;
        hint.Format(u"[%s]", level.GetString());
        rate.Format(u"%0.4lf", discount * 100);
        SetDlgItemText(IDC_PARTNER_HINT, hint);
        // The rate handling runs once, for the member rate; it resets the paid
        // amount, which a stored bill keeps and a new one empties.
        CString strPaid;
        GetDlgItemText(IDC_PAID, strPaid);
        SetHeaderText(IDC_RATE, rate);
        OnDiscountRateChange();
        SetHeaderText(IDC_PAID, newBill ? CString() : strPaid);
        return;
    }
    if (newBill) {
        SetHeaderText(IDC_RATE, u"100.0000");
        OnDiscountRateChange();
    }
    SetDlgItemText(IDC_PARTNER_HINT, u"");
}

void CBillEditDlg::OnAccountPicked(CString strAccountId)
{
    m_strAccountId = strAccountId;
}

void CBillEditDlg::OnSalesmanPicked(CString strOperatorId)
{
    m_strSalesmanId = strOperatorId;
}

LRESULT CBillEditDlg::OnPartnerPickedMsg(WPARAM wParam, LPARAM lParam)
{
    OnPartnerPicked(PickedText(wParam), PickedText(static_cast<WPARAM>(lParam)));
    return 0;
}

LRESULT CBillEditDlg::OnAccountPickedMsg(WPARAM wParam, LPARAM)
{
    OnAccountPicked(PickedText(wParam));
    return 1;
}

LRESULT CBillEditDlg::OnSalesmanPickedMsg(WPARAM wParam, LPARAM)
{
    OnSalesmanPicked(PickedText(wParam));
    return 1;
}
