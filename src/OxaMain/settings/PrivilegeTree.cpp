// CPrivilegeDlg: the privilege tree — loading it from "\SysCfg\Resourse.ini"
// and the operator's rights, the check-box rules, select all, expand all and
// the save.
#include "settings/PrivilegeDlg.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "settings/RightCodes.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <functional>

namespace {

// Turns the resource file and an operator's rights list into a two-level tree of functions and
// their operations, and turns the checked boxes back into a list. Loading goes from code text to
// item data and state picture; saving walks the same items and formats the item data as text
// again. In between, the state pictures are the record of what is granted. A click settles the
// subtree first, then the ancestors, and last the view rule, which may override what the ancestors
// got. An administrator's rights are refused to clicks, select all and saving alike.
constexpr const char16_t* kViewName = u"查看";
constexpr const char16_t* kAdminRefused = u"无法修改管理员权限";

// A function with one of these names is left out of the tree, operations included, unless the
// store has an account that IsCashRegisterAccount knows.
bool IsCashRegisterFunction(const CString& strName)
{
    return strName == u"收银统计报告" || strName == u"POS收银" || strName == u"收银明细";
}

bool IsCashRegisterAccount(const CString& strName)
{
    return strName == u"拉卡拉" || strName == u"杰博实" || strName == u"新大陆";
}

// A missing or null name or code reads as "1".
CString TextOrOne(const Json::Value& value)
{
    return value.isNull() ? CString(u"1") : JsonText(value);
}

// Whether the store has an account of a cash register; FALSE when the request failed.
BOOL ReadCashRegisterFlag(bool& bCashRegister)
{
    // Cleared first, so that a failed request or a reply without a row array leaves the caller
    // with false.
    bCashRegister = false;
    Json::Value reply;
    if (!CMVGetJsonData().QueryAccounts(u"id,name,bank_name,bank_code,cur_amt,init_amt,is_sys", reply))
        return FALSE;
    const Json::Value& rows = JsonMember(reply, "rows");
    if (!rows.isArray())
        return TRUE;
    for (const Json::Value& row : rows) {
        // Index 1 is the name, the second column asked for in the query; a row too short to have
        // it is passed over.
        if (row.isArray() && row.size() > 1 && IsCashRegisterAccount(JsonText(row[1]))) {
            bCashRegister = true;
            break;
        }
    }
    return TRUE;
}

} // namespace

// The picture index sits in bits 12 to 15 of the item state, so the shift turns 0x2000 into 2,
// kChecked. 0 means the item has no check box, and the click rules leave such items alone.
int CPrivilegeDlg::StateOf(HTREEITEM hItem) const
{
    return static_cast<int>(m_tree.GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12);
}

void CPrivilegeDlg::SetState(HTREEITEM hItem, int nState)
{
    m_tree.SetItemState(hItem, INDEXTOSTATEIMAGEMASK(nState), TVIS_STATEIMAGEMASK);
}

// Visits hFirst, its later siblings and everything below them, a parent before its children. A
// null hFirst visits nothing, which also ends the recursion at a leaf. To walk just one item's
// subtree, pass its first child, not the item.
void CPrivilegeDlg::ForEachItem(HTREEITEM hFirst, const std::function<void(HTREEITEM)>& visit) const
{
    for (HTREEITEM at = hFirst; at != nullptr; at = m_tree.GetNextSiblingItem(at)) {
        visit(at);
        ForEachItem(m_tree.GetChildItem(at), visit);
    }
}

void CPrivilegeDlg::LoadPrivilegeTree(const CString& strId)
{
    // The old tree goes before anything can fail, so a failed load does not leave the previous
    // operator's rights on view.
    m_tree.DeleteAllItems();
    m_checkedCodes.clear();
    Json::Value file;
    if (!CMVGetJsonData().ParseJsonFile(g_strWorkPath + u"\\SysCfg\\Resourse.ini", file))
        return;
    CString strAuth;
    CString strIsMgr;
    if (!CMVGetJsonData().ReadUserAuth(strAuth, strIsMgr, strId))
        return;
    bool bCashRegister = false;
    if (!ReadCashRegisterFlag(bCashRegister))
        return;
    const Json::Value& functions = JsonMember(file, "Resourse");
    if (!functions.isArray())
        return;
    // The check compares the code as text, while the item keeps it as a number. With "0301" in the
    // rights list the item starts checked with item data 301, which a save turns into "0301"
    // again.
    const auto insert = [&](const CString& strName, const CString& strCode, HTREEITEM hParent) {
        const int state = rights::ListHolds(strAuth, strCode) ? kChecked : kUnchecked;
        return m_tree.InsertItem(TVIF_TEXT | TVIF_STATE | TVIF_PARAM, strName, 0, 0, INDEXTOSTATEIMAGEMASK(state),
                                 TVIS_STATEIMAGEMASK, rights::ParseCode(strCode), hParent, TVI_LAST);
    };
    for (const Json::Value& function : functions) {
        if (!function.isObject())
            continue;
        const CString strName = TextOrOne(JsonMember(function, "name"));
        if (IsCashRegisterFunction(strName) && !bCashRegister)
            continue;
        HTREEITEM hFunction = insert(strName, TextOrOne(JsonMember(function, "ResCode")), TVI_ROOT);
        const Json::Value& children = JsonMember(function, "Children");
        if (!children.isArray())
            continue;
        for (const Json::Value& operation : children) {
            // An operation is an array of name and code; an entry without both is skipped.
            if (!operation.isArray() || operation.size() < 2)
                continue;
            insert(TextOrOne(operation[0]), TextOrOne(operation[1]), hFunction);
        }
    }
    m_tree.Invalidate();
}

void CPrivilegeDlg::RefuseAdministrator()
{
    ShowMessageBox(u"提示信息", kAdminRefused, 96, 0, this);
}

void CPrivilegeDlg::OnTreeClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The handler takes no position from the notification, so it hit-tests the cursor. Just a hit
    // on the check box counts; a click on the text changes no right.
    CPoint pt;
    ::GetCursorPos(&pt);
    m_tree.ScreenToClient(&pt);
    UINT flags = 0;
    HTREEITEM hItem = m_tree.HitTest(pt, &flags);
    if (hItem == nullptr || !(flags & TVHT_ONITEMSTATEICON))
        return;
    if (m_bIsAdmin) {
        SetState(hItem, kChecked);
        RefuseAdministrator();
        *pResult = 1; // the tree leaves the box as it is
        return;
    }
    m_tree.SelectItem(hItem);
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    // Worked out while the box still shows its old state. The clicked item itself must not be set
    // here, because the tree's own flip afterwards would undo it.
    const int nNewState = StateOf(hItem) == kChecked ? kUnchecked : kChecked;
    SetSubtreeState(hItem, nNewState);
    UpdateAncestors(hItem, nNewState);
    m_tree.Expand(hItem, TVE_EXPAND);
    ApplyViewRule(hItem, nNewState);
    ::SetCursor(hOld);
    // Left unanswered: the tree gives the clicked box its new state itself.
}

void CPrivilegeDlg::SetSubtreeState(HTREEITEM hItem, int nState)
{
    ForEachItem(m_tree.GetChildItem(hItem), [&](HTREEITEM at) {
        if (StateOf(at) != 0)
            SetState(at, nState);
    });
}

// Passes a state upwards as long as the siblings agree with it, so a mixed group leaves its parent
// checked. Unchecking one of two checked operations finds the other at 2 instead of 1 and keeps
// the function checked; unchecking the second as well passes 1 up. The item come from is left out
// of the comparison, since a clicked box still shows its old state.
void CPrivilegeDlg::UpdateAncestors(HTREEITEM hItem, int nState)
{
    for (HTREEITEM at = hItem;;) {
        HTREEITEM hParent = m_tree.GetParentItem(at);
        if (hParent == nullptr)
            return;
        for (HTREEITEM sibling = m_tree.GetChildItem(hParent); sibling != nullptr;
             sibling = m_tree.GetNextSiblingItem(sibling)) {
            if (sibling != at && StateOf(sibling) != 0 && StateOf(sibling) != nState) {
                // Another sibling differs: the function stays granted.
                for (HTREEITEM up = hParent; up != nullptr; up = m_tree.GetParentItem(up))
                    if (StateOf(up) != 0)
                        SetState(up, kChecked);
                return;
            }
        }
        if (StateOf(hParent) != 0)
            SetState(hParent, nState);
        at = hParent;
    }
}

// Without its view right nothing of a function is granted; any other operation brings the view right.
void CPrivilegeDlg::ApplyViewRule(HTREEITEM hItem, int nNewState)
{
    // A click on a whole function has already given its operations one common state, the view
    // right included, so nothing is left to adjust.
    if (m_tree.ItemHasChildren(hItem))
        return;
    HTREEITEM hParent = m_tree.GetParentItem(hItem);
    if (m_tree.GetItemText(hItem) == kViewName) {
        if (nNewState != kUnchecked)
            return;
        // Must run after UpdateAncestors, which keeps the function checked while other operations
        // are. Here the function and those operations are cleared; hItem is passed over because
        // the tree flips it.
        for (HTREEITEM up = hParent; up != nullptr; up = m_tree.GetParentItem(up)) {
            if (StateOf(up) != 0)
                SetState(up, kUnchecked);
            for (HTREEITEM leaf = m_tree.GetChildItem(up); leaf != nullptr; leaf = m_tree.GetNextSiblingItem(leaf))
                if (leaf != hItem && !m_tree.ItemHasChildren(leaf) && StateOf(leaf) != 0)
                    SetState(leaf, kUnchecked);
        }
        return;
    }
    if (nNewState != kChecked || hParent == nullptr)
        return;
    for (HTREEITEM leaf = m_tree.GetChildItem(hParent); leaf != nullptr; leaf = m_tree.GetNextSiblingItem(leaf))
        if (leaf != hItem && !m_tree.ItemHasChildren(leaf) && m_tree.GetItemText(leaf) == kViewName)
            SetState(leaf, kChecked);
}

// The flag, not the boxes, picks the direction: it starts FALSE, so the first press checks
// everything, even where all boxes were checked already.
void CPrivilegeDlg::OnSelectAll()
{
    if (m_bIsAdmin) {
        RefuseAdministrator();
        return;
    }
    m_bSelectAll = !m_bSelectAll;
    const int state = m_bSelectAll ? kChecked : kUnchecked;
    ForEachItem(m_tree.GetRootItem(), [&](HTREEITEM at) { SetState(at, state); });
    m_btnSelectAll.SetWindowText(m_bSelectAll ? u"全不选" : u"全选");
}

void CPrivilegeDlg::OnExpandAll()
{
    m_bExpandAll = !m_bExpandAll;
    const UINT code = m_bExpandAll ? TVE_EXPAND : TVE_COLLAPSE;
    ForEachItem(m_tree.GetRootItem(), [&](HTREEITEM at) {
        if (m_tree.ItemHasChildren(at))
            m_tree.Expand(at, code);
    });
    m_btnExpandAll.SetWindowText(m_bExpandAll ? u"折叠" : u"展开");
}

// Functions count as well as operations, so a checked function adds its own code. A code carried
// by two items ends up once in the set.
void CPrivilegeDlg::CollectCheckedCodes(HTREEITEM hItem, std::set<CString>& codes) const
{
    ForEachItem(hItem, [&](HTREEITEM at) {
        if (StateOf(at) != kChecked)
            return;
        // A node whose code is not a number grants nothing.
        const CString code = rights::FormatCode(static_cast<int>(m_tree.GetItemData(at)));
        if (!code.IsEmpty())
            codes.insert(code);
    });
}

void CPrivilegeDlg::SavePrivileges()
{
    // Only an administrator grants rights, whatever the dialog shows.
    if (g_pMainDlg == nullptr || g_pMainDlg->m_bIsAdmin != 1) {
        ShowMessageBox(u"提示信息", u"非管理员无法修改！", 96, 0, this);
        return;
    }
    if (m_bIsAdmin) {
        RefuseAdministrator();
        return;
    }
    if (m_strUserId.IsEmpty())
        return;
    // Emptied first because CollectCheckedCodes only adds; a code unchecked since the last save
    // would otherwise be written again.
    m_checkedCodes.clear();
    CollectCheckedCodes(m_tree.GetRootItem(), m_checkedCodes);
    if (!CMVGetJsonData().WriteUserAuth(m_strUserId, rights::JoinCodes(m_checkedCodes)))
        return;
    ShowMessageBox(u"提示信息", u"权限设置完毕!", 96, 0, this);
    SetFocus();
    m_btnSave.EnableWindow(TRUE);
}
