// CProdListDlg: the panel's units: the lock of the auxiliary unit while bills
// use it, the checks that the two units differ, the ratio text and the unit
// drop-down under the two unit edits.
#include "products/ProdListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "products/ProdUnitDlg.h"

#include <MVBLL/SysBLL.h>

#include <algorithm>

namespace {

// Keeps the main unit, the auxiliary unit and the ratio of the panel consistent with each other
// and with the bills. The handlers read the edits through UnitText, which turns a hint into an
// empty text, and ask AuxUnitInUse before they open the auxiliary unit. A look-up that fails gives
// -1, and the handlers then leave the locks as they are. The ratio edit shows a sentence while it
// is unfocused and the bare value while it is edited; m_strRatioValue holds that value in between.
CString TextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// Works on a copy, so the text in the edit stays as typed.
CString Cleaned(CString text)
{
    CSysBLL::GetSafeString(text);
    return text;
}

void EnableControl(CWnd& wnd, BOOL bEnable)
{
    if (wnd.m_hWnd)
        wnd.EnableWindow(bEnable);
}

} // namespace

// 0 asks for the main unit, another number for the auxiliary one.
CString CProdListDlg::UnitText(int nWhich) const
{
    const CSkinEdit& edit = nWhich == 0 ? m_editUnit : m_editUnit2;
    const CString text = TextOf(edit);
    return text == (nWhich == 0 ? m_strUnitHint : m_strUnit2Hint) ? CString() : text;
}

// Uses 辅 and 主 while the edits show their hints and "()" for a missing value, so a blank panel
// gives "1辅=()主". With 箱, 12 and 个 it gives "1箱=12个".
CString CProdListDlg::RatioText() const
{
    CString unit2 = TextOf(m_editUnit2);
    if (unit2 == m_strUnit2Hint)
        unit2 = u"辅";
    CString unit = TextOf(m_editUnit);
    if (unit == m_strUnitHint)
        unit = u"主";
    const CString value = m_strRatioValue.IsEmpty() ? CString(u"()") : m_strRatioValue;
    CString text;
    text.Format(u"1%s=%s%s", unit2.GetString(), value.GetString(), unit.GetString());
    return text;
}

// Returns the id, 0 when there is no name or no such product, and -1 when the read failed. A tip
// shown in the name edit doesn't count as a name.
int CProdListDlg::LookUpPanelProductId()
{
    const CString name = TextOf(m_editName);
    if (name.IsEmpty() || m_editName.IsShowingTips())
        return 0;
    Json::Value reply;
    if (!CMVGetJsonData().ReadRecord(u"products", m_nEditedProductId, name, u"id", reply))
        return -1;
    // Keeps a negative id from being taken for the -1 of a failed read.
    return std::max(0, JsonInt(JsonMember(reply, "id")));
}

// Returns 1 when a sale or purchase line that isn't deleted has the product with utye 2, 0 when
// none has, and -1 when that can't be found out. The first hit ends the search.
int CProdListDlg::AuxUnitInUse()
{
    const int nId = LookUpPanelProductId();
    if (nId <= 0)
        return nId;
    CMVGetJsonData client;
    for (const char16_t* pattern : {u"select utye from saleitems where utye=%d and product_id=%d and is_del=0",
                                    u"select utye from puritems where utye=%d and product_id=%d and is_del=0"}) {
        CString sql;
        // The arguments follow the order in the pattern: product 15 gives "utye=2 and
        // product_id=15".
        sql.Format(pattern, 2, nId);
        Json::Value reply;
        if (!client.SelectSql(sql, reply))
            return -1;
        if (!ReplyRows(reply).empty())
            return 1;
    }
    return 0;
}

void CProdListDlg::RefreshAuxUnitLock()
{
    // An auxiliary unit is measured in the main one, so without a main unit both it and the ratio
    // are locked, and the bills needn't be asked.
    if (UnitText(0).IsEmpty()) {
        EnableControl(m_editRatio, FALSE);
        EnableControl(m_editUnit2, FALSE);
        return;
    }
    const CString unit2 = UnitText(1);
    const int inUse = AuxUnitInUse();
    if (inUse < 0)
        return;
    if (inUse) {
        EnableControl(m_editRatio, FALSE);
        EnableControl(m_editUnit2, FALSE);
        return;
    }
    EnableControl(m_editUnit2, TRUE);
    // Without an auxiliary unit the ratio edit keeps the state it had.
    if (!unit2.IsEmpty())
        EnableControl(m_editRatio, TRUE);
}

// Tells typing from writes by the program: the edit must have the focus, no focus move of the
// program may be running, and the drop-down must not be writing its choice back.
BOOL CProdListDlg::IsOperatorsUnitEdit(int nWhich) const
{
    if (m_bMovingUnitFocus)
        return FALSE;
    if (m_pUnitDropDown && m_pUnitDropDown->IsWritingBack())
        return FALSE;
    const CSkinEdit& edit = nWhich == 0 ? m_editUnit : m_editUnit2;
    return edit.m_hWnd && ::GetFocus() == edit.m_hWnd;
}

void CProdListDlg::OpenUnitDropDown(int nWhich, BOOL bFocus)
{
    if (m_bMovingUnitFocus)
        return;
    // Created at the first use and then moved between the two edits.
    if (!m_pUnitDropDown) {
        auto* drop = new CProdUnitDlg(nullptr, TRUE);
        if (!drop->Create(CProdUnitDlg::IDD, this)) {
            delete drop;
            return;
        }
        m_pUnitDropDown = drop;
    }
    CSkinEdit& edit = nWhich == 0 ? m_editUnit : m_editUnit2;
    // Already open under this edit: showing it again at each keystroke would be needless.
    if (m_pUnitDropDown->IsWindowVisible() && m_pUnitDropDown->m_hTarget == edit.m_hWnd)
        return;
    m_pUnitDropDown->ShowUnderEdit(edit.m_hWnd);
    // Gives the focus back to the edit after the list has appeared, so typing can go on. The guard
    // keeps this from counting as a new entry into the edit.
    if (bFocus) {
        const ProgramFocusMove quiet(*this);
        edit.SetFocus();
    }
}

void CProdListDlg::HideUnitDropDown()
{
    if (m_pUnitDropDown && m_pUnitDropDown->m_hWnd && m_pUnitDropDown->IsWindowVisible())
        m_pUnitDropDown->ShowWindow(SW_HIDE);
}

// A click into the drop-down gives its list the focus: that keeps it too.
void CProdListDlg::DestroyUnitDropDownUnlessKept()
{
    if (!m_pUnitDropDown || !m_pUnitDropDown->m_hWnd || !m_pUnitDropDown->IsWindowVisible())
        return;
    HWND drop = m_pUnitDropDown->m_hWnd;
    if (::GetActiveWindow() == drop)
        return;
    HWND focus = ::GetFocus();
    if (focus && (focus == drop || ::IsChild(drop, focus)))
        return;
    // The focus went to the other unit edit or to a drop button, whose handlers use the same list
    // again.
    for (int id : {IDC_UNIT, IDC_UNIT2, IDC_UNIT_DROP, IDC_UNIT2_DROP})
        if (focus && focus == ::GetDlgItem(m_hWnd, id))
            return;
    m_pUnitDropDown->DestroyWindow();
    delete m_pUnitDropDown;
    m_pUnitDropDown = nullptr;
}

void CProdListDlg::OnMainUnitSetFocus()
{
    if (!IsOperatorsUnitEdit(0))
        return;
    // The list helps with an empty unit and goes away once something is typed. A text that
    // cleaning removes completely counts as empty.
    if (Cleaned(UnitText(0)).IsEmpty())
        OpenUnitDropDown(0, TRUE);
    else
        HideUnitDropDown();
}

// The program's own writes (the panel's fill, the emptying after a refusal)
// leave the auxiliary unit to RefreshAuxUnitLock and to the operator.
void CProdListDlg::OnMainUnitChange()
{
    if (m_bMovingUnitFocus)
        return;
    OnMainUnitSetFocus();
    const int inUse = AuxUnitInUse();
    if (inUse < 0)
        return;
    if (UnitText(0).IsEmpty()) {
        // An auxiliary unit can't stand without a main one, so it is emptied and locked along with
        // its button.
        m_editUnit2.SetWindowTextW(u"");
        EnableControl(m_editUnit2, FALSE);
        EnableControl(m_btnUnit2Drop, FALSE);
    } else {
        EnableControl(m_editUnit2, !inUse);
        EnableControl(m_btnUnit2Drop, !inUse);
    }
}

void CProdListDlg::OnMainUnitKillFocus()
{
    DestroyUnitDropDownUnlessKept();
    // A focus the program moves away (a balloon's) checks nothing: the two
    // edits' checks would hand the focus back and forth without end.
    const CString unit = UnitText(0);
    if (!m_bMovingUnitFocus && !unit.IsEmpty() && unit == UnitText(1)) {
        const ProgramFocusMove quiet(*this);
        ShowCheckBalloon(IDC_UNIT, u"主计量单位与辅助计量单位不可相同！", u"IDC_PROD_LOWLIMIT");
        // Emptied while the guard is alive, so OnMainUnitChange doesn't react. UnitText(0) is
        // empty from here on, and the last test below no longer opens the auxiliary unit.
        m_editUnit.SetWindowTextW(u"");
    }
    const int nId = LookUpPanelProductId();
    if (nId < 0)
        return;
    int isRef = 0;
    // A new product has id 0 and can't be referenced yet, so isRef stays 0 and the auxiliary unit
    // is opened.
    if (nId > 0) {
        Json::Value reply;
        if (!CMVGetJsonData().IsProductReferenced(nId, reply))
            return;
        isRef = JsonInt(JsonMember(reply, "is_ref"));
    }
    if (!UnitText(0).IsEmpty() && isRef == 0)
        EnableControl(m_editUnit2, TRUE);
}

void CProdListDlg::OnMainUnitButton()
{
    OpenUnitDropDown(0, FALSE);
    const int inUse = AuxUnitInUse();
    // Stops for a unit in use and for a failed look-up alike, since -1 isn't 0 either.
    if (inUse != 0)
        return;
    EnableControl(m_btnUnit2Drop, TRUE);
    EnableControl(m_editUnit2, TRUE);
}

void CProdListDlg::OnAuxUnitSetFocus()
{
    EnableControl(m_editRatio, TRUE);
    OnAuxUnitChange();
}

// Here the auxiliary unit's hint counts as a text: the edit shows it again on
// losing the focus, and that must not open the list once more.
void CProdListDlg::OnAuxUnitChange()
{
    if (!IsOperatorsUnitEdit(1))
        return;
    if (Cleaned(UnitText(0)).IsEmpty())
        OpenUnitDropDown(0, TRUE);
    if (Cleaned(TextOf(m_editUnit2)).IsEmpty())
        OpenUnitDropDown(1, TRUE);
    else
        HideUnitDropDown();
}

void CProdListDlg::OnAuxUnitKillFocus()
{
    DestroyUnitDropDownUnlessKept();
    const CString unit2 = UnitText(1);
    if (!m_bMovingUnitFocus && !unit2.IsEmpty() && unit2 == UnitText(0)) {
        const ProgramFocusMove quiet(*this);
        ShowCheckBalloon(IDC_UNIT2, u"辅助计量单位与主计量单位不可相同！", u"IDC_PROD_SECUNIT");
        m_editUnit2.SetWindowTextW(u"");
    }
    // With a main unit the ratio stays open, even if the auxiliary unit was left empty.
    if (!UnitText(0).IsEmpty()) {
        EnableControl(m_editRatio, TRUE);
        return;
    }
    m_editRatio.SetWindowTextW(RatioText());
    m_strRatioValue = u"0";
    EnableControl(m_editRatio, FALSE);
}

void CProdListDlg::OnAuxUnitButton()
{
    const int inUse = AuxUnitInUse();
    if (inUse != 0 || UnitText(0).IsEmpty())
        return;
    EnableControl(m_editRatio, TRUE);
    EnableControl(m_editUnit2, TRUE);
    OpenUnitDropDown(1, FALSE);
}

void CProdListDlg::OnRatioSetFocus()
{
    // Replaces the sentence with the bare value, selected as a whole so that the first key
    // overwrites it.
    m_editRatio.SetWindowTextW(m_strRatioValue);
    m_editRatio.SetSel(0, -1);
}

// Only the operator's typing is the value: the ratio text the program writes
// into the unfocused edit is not.
void CProdListDlg::OnRatioChange()
{
    if (m_editRatio.m_hWnd && ::GetFocus() == m_editRatio.m_hWnd)
        m_strRatioValue = TextOf(m_editRatio);
}

void CProdListDlg::OnRatioKillFocus()
{
    // The value must be taken before the sentence is written: "12" is stored, then the edit shows
    // "1箱=12个". In the other order the sentence itself would become the ratio.
    m_strRatioValue = TextOf(m_editRatio);
    m_editRatio.SetWindowTextW(RatioText());
}
