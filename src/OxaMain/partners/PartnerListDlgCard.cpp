// CPartnerListDlg: the card above the grid — a new partner, a partner opened
// from its row, loading, filling, the checks and saving, cancelling.
#include "partners/PartnerListDlg.h"

#include "partners/PartnerListRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

using namespace partners;

namespace {

// LoadPartner looks these up in the reply by name, so their order does not matter there; a new
// card field needs its name here and its own line in LoadPartner.
constexpr const char16_t* kCardFields = u"id,name,linkman,tel,mobile,fax,qq,mail,addr,postcode,cur_amt,init_amt,remark";
constexpr const char16_t* kNameTaken = u"请输入与客户或供应商不重复的名称！";

// strFormat must hold one floating-point conversion, since the double goes straight through
// Format's variable arguments. With "%.02f", 12.5 becomes "12.50".
CString FormatWith(const CString& strFormat, double dValue)
{
    CString text;
    text.Format(strFormat, dValue);
    return text;
}

CString Initials(const CString& strName)
{
    CString strName2 = strName;
    CString strPinyin;
    CSysBLL().GetFirstPY(strName2, strPinyin);
    return strPinyin;
}

} // namespace

// With a card already open this only selects its name, and the card's mode and id stay as they
// are. OnSaveCard relies on that to keep the card up after a new partner is saved.
void CPartnerListDlg::OnNewPartner()
{
    if (m_bCardShown) {
        m_cardEdits[CARD_NAME]->SetFocus();
        static_cast<CEdit*>(m_cardEdits[CARD_NAME])->SetSel(0, -1);
        return;
    }
    m_bNewMode = TRUE;
    m_bCardWanted = TRUE;
    // An id below 1 is what sends SaveCard down its path for new partners.
    m_nEditId = 0;
    m_strLoadedName.Empty();
    for (CString& text : m_fields)
        text.Empty();
    const int nMoney = g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
    m_strCurAmt = CUtils::FormatNumber(0, nMoney);
    m_strInitAmt = CUtils::FormatNumber(0, nMoney);
    FillCard();
}

// Reads the id from the grid's active cell. Row 0 is no data row, and the blank rows that fill up
// a short list hold no id, so both end in the tip and FALSE, with strId empty.
BOOL CPartnerListDlg::GetSelectedPartnerId(CString& strId)
{
    strId.Empty();
    const HWND hGrid = ListGrid();
    long nCol = 0, nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // With bSelectionNeedsColumn set, an active cell at column 0, row 3 counts as no selection;
    // without it, row 3's id is taken.
    if (nRow > 0 && (!m_kind.bSelectionNeedsColumn || nCol > 0)) {
        strId = CUtils::GetCellText(hGrid, PCOL_ID, nRow);
        strId.Trim();
    }
    if (!strId.IsEmpty())
        return TRUE;
    if (m_tip.m_hWnd != nullptr) {
        CRect grid;
        ::GetWindowRect(hGrid, &grid);
        POINT at{grid.left + 20, grid.top + 10};
        m_tip.SetDirection(16);
        m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
        m_tip.ShowHelpTooltip(&at, u"请先选择一行数据");
    }
    return FALSE;
}

// The id is read before FillCard, because LayoutControls moves the active cell back to 1, 1.
void CPartnerListDlg::EditSelectedPartner()
{
    CString strId;
    if (!GetSelectedPartnerId(strId))
        return;
    // A partner that cannot be read opens no card: no values stand under another id.
    if (!LoadPartner(_wtoi(strId)))
        return;
    // LoadPartner refuses ids below 1, so an opened card has an id of at least 1 and SaveCard
    // treats it as an existing partner.
    m_nEditId = _wtoi(strId);
    m_bNewMode = FALSE;
    m_bCardWanted = TRUE;
    FillCard();
    static_cast<CEdit*>(m_cardEdits[CARD_NAME])->SetSel(0, -1);
}

// The fields are written only after the checks, so a FALSE leaves m_fields and m_strLoadedName
// untouched.
BOOL CPartnerListDlg::LoadPartner(int nId)
{
    Json::Value reply;
    if (nId < 1 || !CMVGetJsonData().ReadRecord(u"companies", nId, CString(), kCardFields, reply))
        return FALSE;
    // The reply must carry the id that was asked for, or another record's values would be saved
    // under nId.
    if (reply.isNull() || JsonInt(JsonMember(reply, "id")) != nId)
        return FALSE;
    const auto text = [&reply](const char* key) { return JsonText(JsonMember(reply, key)); };
    const CString strMoney = g_pMainDlg != nullptr ? g_pMainDlg->m_strMoneyFormat : CString(u"%.02f");
    m_strId.Format(u"%d", nId);
    m_fields[CARD_NAME] = text("name");
    m_fields[CARD_LINKMAN] = text("linkman");
    m_fields[CARD_MAIL] = text("mail");
    m_fields[CARD_ADDR] = text("addr");
    // The card has one phone box: the mobile number comes first, and tel fills in when it is
    // empty. SaveCard passes the box's text twice.
    m_fields[CARD_PHONE] = text("mobile");
    if (m_fields[CARD_PHONE].IsEmpty())
        m_fields[CARD_PHONE] = text("tel");
    m_fields[CARD_CUR_AMT] = FormatWith(strMoney, JsonReal(JsonMember(reply, "cur_amt")));
    m_fields[CARD_INIT_AMT] = FormatWith(strMoney, JsonReal(JsonMember(reply, "init_amt")));
    m_fields[CARD_POSTCODE] = text("postcode");
    m_fields[CARD_QQ] = text("qq");
    m_fields[CARD_FAX] = text("fax");
    m_fields[CARD_REMARK] = text("remark");
    m_strLoadedName = m_fields[CARD_NAME];
    return TRUE;
}

void CPartnerListDlg::EnableListButtons(BOOL bEnable)
{
    for (CWnd* pButton :
         std::initializer_list<CWnd*>{&m_btnExport, &m_btnImport, &m_btnPrint, &m_btnPreview, &m_btnHideZero})
        pButton->EnableWindow(bEnable);
}

// Copies m_fields to the edits by index, so both arrays must keep the PartnerCardField order. The
// layout runs only for a closed card and sets m_bCardShown itself; the focus follows once the
// edits are visible.
void CPartnerListDlg::FillCard()
{
    EnableListButtons(FALSE);
    for (int f = 0; f < CARD_FIELD_COUNT; ++f)
        m_cardEdits[f]->SetWindowText(m_fields[f]);
    if (!m_bCardShown)
        LayoutControls(m_bCardWanted);
    m_cardEdits[CARD_NAME]->SetFocus();
}

// Empties the windows only; m_fields keeps its texts until the next save, load or new card
// overwrites them.
void CPartnerListDlg::ClearCardEdits()
{
    for (CWnd* pEdit : m_cardEdits)
        pEdit->SetWindowText(u"");
}

void CPartnerListDlg::ShowNameTip(const CString& strText, BOOL bSelectAll)
{
    CWnd* pName = m_cardEdits[CARD_NAME];
    if (m_tip.m_hWnd != nullptr) {
        CRect rc;
        pName->GetWindowRect(&rc);
        POINT at{rc.left + 20, rc.bottom - 10};
        m_tip.ShowHelpTooltip(&at, strText);
    }
    pName->SetFocus();
    if (bSelectAll)
        static_cast<CEdit*>(pName)->SetSel(0, -1);
}

// Returns 1 once the record is written, and 0 when a check or a call fails, which makes OnSaveCard
// leave the card open with its input.
int CPartnerListDlg::SaveCard()
{
    UpdateData(TRUE);
    for (int f = 0; f < CARD_FIELD_COUNT; ++f)
        m_cardEdits[f]->GetWindowText(m_fields[f]);
    if (m_strInitAmt.IsEmpty())
        m_strInitAmt = u"0.00";
    if (m_strCurAmt.IsEmpty())
        m_strCurAmt = u"0.00";
    // m_strName is a reference into m_fields, so the cleaning acts on the stored field. It comes
    // before the empty test so that a name with nothing left after cleaning is refused too.
    CMVGetJsonData::CleanInputText(m_strName);
    if (m_strName.IsEmpty()) {
        ShowNameTip(m_kind.pszEmptyName, FALSE);
        return 0;
    }
    const CString& phone = m_fields[CARD_PHONE];
    const CString strPriceFormat = g_pMainDlg != nullptr ? g_pMainDlg->m_strPriceFormat : CString(u"%.02f");
    // Shared by a taken-over record and an edited one. The balance is parsed and written again in
    // the price format: "7.5" with "%.02f" is sent as "7.50".
    const auto update = [&](int nId) {
        return CMVGetJsonData().UpdateCompany(nId, m_strName, Initials(m_strName), m_fields[CARD_LINKMAN], phone, phone,
                                              m_fields[CARD_FAX], m_fields[CARD_QQ], m_fields[CARD_MAIL],
                                              m_fields[CARD_ADDR], m_fields[CARD_POSTCODE],
                                              FormatWith(strPriceFormat, _wtof(m_strCurAmt)), m_fields[CARD_REMARK])
                   ? 1
                   : 0;
    };

    if (m_nEditId < 1) {
        Json::Value found;
        if (!CMVGetJsonData().ReadRecord(u"companies", 0, m_strName, u"id,tye", found))
            return 0;
        // A record of another kind under that name becomes this partner.
        if (const int nTakeOver = RecordToTakeOver(found); nTakeOver > 0) {
            // The kind is changed first; if that fails, none of the card's values are written to
            // the record.
            if (!CMVGetJsonData().SetCompanyType(nTakeOver, m_kind.nType))
                return 0;
            return update(nTakeOver);
        }
        CMVGetJsonData data;
        const int nCustomer = data.FindCompanyByName(1, m_strName, 1);
        const int nSupplier = data.FindCompanyByName(2, m_strName, 2);
        // A negative result is a lookup that failed, so saving stops rather than taking the name
        // as free. The name must be free among customers and suppliers alike, hence the two
        // lookups.
        if (nCustomer < 0 || nSupplier < 0)
            return 0;
        if (nCustomer == 1 || nSupplier == 1) {
            ShowNameTip(kNameTaken, TRUE);
            return 0;
        }
        Json::Value reply;
        return CMVGetJsonData().AddCompany(m_kind.nType, m_strName, Initials(m_strName), m_fields[CARD_LINKMAN], phone,
                                           phone, m_fields[CARD_FAX], m_fields[CARD_QQ], m_fields[CARD_MAIL],
                                           m_fields[CARD_ADDR], m_fields[CARD_POSTCODE], m_strCurAmt,
                                           m_fields[CARD_REMARK], reply)
                   ? 1
                   : 0;
    }

    // The partner may have gone since the card was opened, so its id is looked up again among the
    // partners of this kind before anything is written. The id is the first cell of a row.
    Json::Value list;
    if (!CMVGetJsonData().QueryCompanies(m_kind.nType, CString(), CString(), list))
        return 0;
    bool bFound = false;
    for (const Json::Value& row : JsonMember(list, "rows")) {
        if (row.isArray() && row.size() > 0 && JsonInt(row[0]) == m_nEditId) {
            bFound = true;
            break;
        }
    }
    if (!bFound) {
        ShowNameTip(m_kind.pszGoneOnSave, FALSE);
        return 0;
    }
    // One name, one partner: a changed name is checked as a new one, the partner itself excepted.
    if (m_strName != m_strLoadedName) {
        Json::Value found;
        if (!CMVGetJsonData().ReadRecord(u"companies", 0, m_strName, u"id,tye", found))
            return 0;
        if (NameHeldByOtherPartner(found, m_nEditId)) {
            ShowNameTip(kNameTaken, TRUE);
            return 0;
        }
    }
    return update(m_nEditId);
}

// A new partner's card stays open, emptied for the next one; an edited partner's card closes. The
// list is reloaded in both cases.
void CPartnerListDlg::OnSaveCard()
{
    if (SaveCard() == 0)
        return;
    if (m_bNewMode) {
        OnNewPartner();
    } else {
        m_bCardShown = FALSE;
        // OnSize lays out from m_bCardWanted, so a value left TRUE would bring the card back on
        // the next resize.
        m_bCardWanted = FALSE;
        LayoutControls(FALSE);
        EnableListButtons(TRUE);
    }
    ClearCardEdits();
    m_nEditId = 0;
    m_strLoadedName.Empty();
    LoadPartnerList();
}

// m_nEditId and m_strLoadedName may stay behind, since opening a card sets both again.
void CPartnerListDlg::OnCancelCard()
{
    EnableListButtons(TRUE);
    m_bCardWanted = FALSE;
    m_bCardShown = FALSE;
    LayoutControls(FALSE);
    if (m_kind.bCancelReloads)
        LoadPartnerList();
}
