// CRecPayAdd: the page link (2062). The customer and supplier lists hand a
// partner, the money book a money-flow row, the bill lists a bill reference;
// the screen takes it over and loads.
#include "receivables/RecPayAdd.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/SelectedRecord.h"
#include "host/MainHost.h"
#include "receivables/RecPayRules.h"

#include <platform/kits/Grid.h>

namespace {

enum LinkSource { kCustomerList = 0, kSupplierList = 1, kMoneyBook = 2, kBillReference = 3 };

const char16_t* PartnerPageTitle(WPARAM wParam)
{
    return wParam == kCustomerList ? u"客户欠款" : u"供应商欠款";
}

} // namespace

LRESULT CRecPayAdd::OnPageLink(WPARAM wParam, LPARAM lParam)
{
    for (HWND hGrid : {AccountGrid(), TotalGrid()})
        if (hGrid != nullptr)
            SSClearDataRange(hGrid, 1, 1, SSGetMaxCols(hGrid), SSGetMaxRows(hGrid));
    m_strRemark.Empty();
    if (m_edRemark.GetSafeHwnd() != nullptr)
        m_edRemark.SetWindowText(u"");

    CMainHost* pMain = MainDlg();
    switch (wParam) {
    case kCustomerList:
    case kSupplierList: {
        CWnd* pPage = pMain != nullptr ? pMain->FindPage(PartnerPageTitle(wParam)) : nullptr;
        if (const auto* pSource = dynamic_cast<const ISelectedPartner*>(pPage)) {
            CString strId, strName, strThird;
            pSource->GetSelectedPartner(strId, strName, strThird);
            m_strPartnerId = strId;
            m_strPartnerPreset = strName;
            m_strBalancePartner = strName;
            m_strBillMark.Empty(); // a partner starts a new bill
        }
        break;
    }
    case kMoneyBook: {
        CWnd* pPage = pMain != nullptr ? pMain->FindPage(u"资金流水") : nullptr;
        if (const auto* pSource = dynamic_cast<const ISelectedFlow*>(pPage)) {
            int nFlowId = 0;
            CString strNumber, strPartner, strAmount, strFurther;
            pSource->GetSelectedFlow(nFlowId, strNumber, strPartner, strAmount, strFurther);
            m_nFlowId = nFlowId;
            m_strBillNumber = strNumber;
            m_strPartnerPreset = strPartner;
            m_strPartnerId.Empty();
            m_strBalancePartner.Empty();
            CMVGetJsonData data;
            Json::Value reply;
            if (!data.ReadRecord(u"funds", m_nFlowId, CString(), u"md", reply))
                return -1;
            // A row of no saved bill names none: the screen holds a new bill then.
            m_strBillMark = JsonText(JsonMember(reply, "md"));
        }
        break;
    }
    case kBillReference: {
        const auto* pszText = reinterpret_cast<const char16_t*>(lParam);
        if (pszText == nullptr)
            break;
        recpay::BillReference reference;
        if (!recpay::ParseBillReference(CString(pszText), reference))
            return 0;
        m_strBillNumber = reference.strNumber;
        m_strPartnerPreset = reference.strPartner;
        m_strBillMark = reference.strMark;
        m_strPartnerId.Empty();
        m_strBalancePartner.Empty();
        break;
    }
    default:
        break;
    }
    // A link that names no saved bill starts a new one: the number proposed
    // before would be read as a saved bill's and found missing.
    if (m_strBillMark.IsEmpty())
        m_strBillNumber.Empty();
    LoadBill();
    return 0;
}
