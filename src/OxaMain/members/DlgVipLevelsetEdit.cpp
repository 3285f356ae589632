// CDlgVipLevelset: the level list and the points rule read from the service,
// the level form (new and modify) and its save, the rows' modify and delete,
// and the points rule's edit mode.
#include "members/DlgVipLevelset.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/ControlTip.h"
#include "framework/Utils.h"
#include "members/LevelSetRules.h"
#include "members/VipCardRequests.h"

#include <MVBLL/SysBLL.h>

#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

namespace rules = levelset;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kButtonText = RGB(0, 51, 153);

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

} // namespace

// The reply is parsed even when the send failed, and the result speaks only for the send.
// LoadLevels and LoadPointsRule therefore test reply.isNull() as well before they read data.
bool CDlgVipLevelset::Send(const char* cmd, const Json::Value& fields, Json::Value& reply, CString& strError)
{
    CString strReply;
    const bool bDone = vipcard::Send(cmd, fields, strReply, strError);
    reply = CUtils::ParseJsonData(strReply);
    return bDone;
}

// ---- the loads ----

void CDlgVipLevelset::LoadLevels()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // The old row count serves both the clearing and the reset of the button cells, so it is taken
    // before new rows are added.
    const long nOldRows = SSGetMaxRows(hGrid);
    SSClearDataRange(hGrid, 1, 1, COL_LAST, nOldRows);
    // No row below the levels keeps the buttons of an earlier load.
    SS_CELLTYPE type;
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER);
    SSSetCellTypeRange(hGrid, COL_EDIT, 1, COL_DELETE, nOldRows, &type);

    Json::Value reply;
    CString strError;
    // The grid is already emptied here, so a failed send or a null reply leaves a blank list and
    // strError is not shown.
    if (!Send("level.q", Json::Value(Json::objectValue), reply, strError) || reply.isNull())
        return;
    long nRow = 1;
    for (const rules::LevelRow& level : rules::LevelRows(reply)) {
        // Capacity and grid rows only grow in this loop: after 7 levels and then 4, rows 5 to 7
        // stay as blank rows.
        if (nRow > m_nRowCapacity)
            m_nRowCapacity = nRow;
        if (nRow > SSGetMaxRows(hGrid))
            SSSetMaxRows(hGrid, nRow);
        CString strId;
        strId.Format(u"%d", level.nId);
        SSSetData(hGrid, COL_LEVEL, nRow, strId);
        // The row handlers read the id back from this cell; it is what ties a grid row to the
        // service's level.
        SSSetData(hGrid, COL_ID, nRow, strId);
        SSSetData(hGrid, COL_NAME, nRow, level.strName);
        SSSetData(hGrid, COL_RULE, nRow, u"1");
        // EditLevel fills the form from this text, so DiscountCellText and DiscountFromCell have
        // to change together.
        SSSetData(hGrid, COL_DISC, nRow, rules::DiscountCellText(level.dDisc));
        SSSetTypeButton(hGrid, &type, SSB_PUSH | SSB_FLAT, u"修改", kWhite, kWhite, kWhite, kWhite, kButtonText);
        SSSetCellType(hGrid, COL_EDIT, nRow, &type);
        SSSetTypeButton(hGrid, &type, SSB_PUSH | SSB_FLAT, u"删除", kWhite, kWhite, kWhite, kWhite, kButtonText);
        SSSetCellType(hGrid, COL_DELETE, nRow, &type);
        ++nRow;
    }
}

// Returns the rule as text for display, and "1" when the send fails or the reply is null.
CString CDlgVipLevelset::LoadPointsRule()
{
    Json::Value reply;
    CString strError;
    if (!Send("level.yuan.r", Json::Value(Json::objectValue), reply, strError) || reply.isNull())
        return u"1";
    CString strRule;
    strRule.Format(u"%d", JsonInt(JsonMember(reply, "yuan")));
    return strRule;
}

// ---- the level form ----

void CDlgVipLevelset::ClearForm()
{
    m_editName.SetWindowText(u"");
    m_editDisc.SetWindowText(u"");
}

// Toggles the form. Opening and closing both drop a pending modify, so a form open on an existing
// level is closed by this call, not turned into a new entry.
void CDlgVipLevelset::OnNewLevel()
{
    m_nFormShown = m_nFormShown == 1 ? 0 : 1;
    ShowLevelForm(m_nFormShown == 1);
    m_nModify = 0;
    m_nModifyId = -1;
    ClearForm();
    if (m_nFormShown == 1)
        m_editName.SetFocus();
    LayoutControls();
}

// Also ends a successful modify, called from OnSave. The boxes keep their text, which does no
// harm: OnNewLevel clears them and EditLevel overwrites them when the form is next shown.
void CDlgVipLevelset::OnCancelForm()
{
    m_nFormShown = 0;
    m_nModify = 0;
    m_nModifyId = -1;
    ShowLevelForm(false);
    LayoutControls();
}

// The point is in screen coordinates, as ShowTipAt derives it from GetWindowRect. Without a
// tooltip window the text is dropped, and ShowTipAt still moves the focus.
void CDlgVipLevelset::ShowFieldTip(const CString& strText, CPoint point)
{
    if (m_tip.GetSafeHwnd() == nullptr)
        return;
    m_tip.SetDirection(0);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_tip.ShowHelpTooltip(&point, strText);
}

void CDlgVipLevelset::ShowTipAt(CWnd& box, const CString& strText)
{
    // A reply that was no JSON has no words to show; the focus still goes to the box.
    if (!strText.IsEmpty()) {
        CRect rect;
        box.GetWindowRect(&rect);
        ShowFieldTip(strText, CPoint(rect.left + 5, rect.top + 5));
    }
    box.SetFocus();
}

// Returns 0 when saved and -1 when refused. The form is checked here first, so a refused one sends
// nothing. Mode 1 sends "level.u" with the id; another mode sends "level.i" without one and
// ignores nLevelId.
int CDlgVipLevelset::SaveLevel(int nModify, int nLevelId)
{
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.HideTooltip();
    CString strName;
    CString strDisc;
    m_editName.GetWindowText(strName);
    m_editDisc.GetWindowText(strDisc);
    // The name travels in the member card's "~" list of levels: the shared cleaning keeps it whole.
    CMVGetJsonData::CleanInputText(strName);
    // Trimmed before the check, so a discount of blanks alone is refused as empty and not read as
    // 0.
    strDisc.Trim();
    const rules::FormRefusal refusal = rules::CheckLevelForm(strName, strDisc);
    if (refusal.field != rules::FormField::None) {
        ShowTipAt(refusal.field == rules::FormField::Name ? static_cast<CWnd&>(m_editName)
                                                          : static_cast<CWnd&>(m_editDisc),
                  refusal.strText);
        return -1;
    }
    Json::Value fields;
    if (nModify == 1)
        fields["id"] = nLevelId;
    fields["name"] = Utf8(strName);
    fields["disc"] = rules::DiscountToSend(strDisc);
    Json::Value reply;
    CString strError;
    if (!Send(nModify == 1 ? "level.u" : "level.i", fields, reply, strError)) {
        // Duplicates and the other level rules are the service's: its words are shown.
        ShowTipAt(m_editName, strError);
        // The whole name is selected once ShowTipAt has set the focus, so typing replaces the
        // refused one.
        m_editName.SetSel(0, -1);
        return -1;
    }
    return 0;
}

// A refused save leaves the form and its mode alone for a correction. After a new level the form
// stays open, empty and focused for the next one; after a modify it closes.
void CDlgVipLevelset::OnSave()
{
    const bool bModify = m_nModify == 1;
    if (SaveLevel(m_nModify, m_nModifyId) != 0)
        return;
    ClearForm();
    ShowBadge(bModify ? u"修改成功" : u"保存成功");
    if (bModify)
        OnCancelForm();
    else
        m_editName.SetFocus();
    LoadLevels();
    // Set after the reload, so kBadgeMs does not run while LoadLevels waits for the service.
    SetTimer(kBadgeTimer, kBadgeMs, nullptr);
}

// ---- the rows ----

void CDlgVipLevelset::EditLevel(long nRow)
{
    const HWND hGrid = Grid();
    // Spare rows below the levels have an empty name cell; a click there does nothing.
    const CString strName = CUtils::GetCellText(hGrid, COL_NAME, nRow);
    if (strName.IsEmpty())
        return;
    m_nFormShown = 1;
    ShowLevelForm(true);
    LayoutControls();
    m_nModify = 1;
    m_editName.SetWindowText(strName);
    // The cell's "85%" goes into the box as "0.85", the form CheckLevelForm expects.
    m_editDisc.SetWindowTextW(rules::DiscountFromCell(CUtils::GetCellText(hGrid, COL_DISC, nRow)));
    m_nModifyId = rules::IdOfCell(CUtils::GetCellText(hGrid, COL_ID, nRow));
    m_editName.SetFocus();
}

void CDlgVipLevelset::DeleteLevel(long nRow)
{
    const HWND hGrid = Grid();
    if (CUtils::GetCellText(hGrid, COL_NAME, nRow).IsEmpty())
        return;
    const CString strId = CUtils::GetCellText(hGrid, COL_ID, nRow);
    // Compared as text, which works because LoadLevels writes ids with "%d". Level 1 is stopped
    // here, before a request is built.
    if (strId == u"1") {
        vipcard::Tell(this, u"系统预留会员类型，请不要删除");
        return;
    }
    Json::Value fields;
    fields["id"] = rules::IdOfCell(strId);
    Json::Value reply;
    CString strError;
    if (!Send("level.d", fields, reply, strError)) {
        vipcard::Tell(this, strError);
        return;
    }
    vipcard::Tell(this, u"删除成功");
    LoadLevels();
}

// ---- the points rule ----

void CDlgVipLevelset::OnEditPointsRule()
{
    if (m_nRuleEdit == 0) {
        m_nRuleEdit = 1;
        m_lblRule.ShowWindow(SW_HIDE);
        m_editRule.ShowWindow(SW_SHOW);
        m_editRule.SetFocus();
        m_editRule.SetSel(0, -1);
        m_btnRuleEdit.SetWindowText(u"保存");
        return;
    }
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.HideTooltip();
    CString strText;
    m_editRule.GetWindowText(strText);
    CSysBLL::GetSafeString(strText);
    const CString strRefusal = rules::RuleRefusal(strText);
    if (!strRefusal.IsEmpty()) {
        ShowTipAt(m_editRule, strRefusal);
        return;
    }
    const int nYuan = rules::RuleValue(strText);
    CString strSent;
    strSent.Format(u"%d", nYuan);
    // Nothing is sent when either the typed text or its integer form equals the current rule. With
    // a rule of "10", a cleaned text of "010" differs but is read as 10, so edit mode just ends.
    if (strText != m_strRule && strSent != m_strRule) {
        Json::Value fields;
        fields["yuan"] = nYuan;
        Json::Value reply;
        CString strError;
        if (!Send("level.yuan", fields, reply, strError)) {
            // The service's refusal at the box; the rule stays in edit mode.
            ShowTipAt(m_editRule, strError);
            return;
        }
        // What was stored: a figure past the integer range is saved at its limit.
        m_strRule = strSent;
        m_lblRule.SetWindowText(m_strRule);
        m_editRule.SetWindowTextW(m_strRule);
        LoadLevels();
    }
    m_nRuleEdit = 0;
    m_editRule.ShowWindow(SW_HIDE);
    m_lblRule.ShowWindow(SW_SHOW);
    m_btnRuleEdit.SetWindowText(u"修改");
    Invalidate();
}
