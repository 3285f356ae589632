// CSmsContactsDlg: the group tree, its menu and the group commands, import and export.
#include "sms/SmsContactsDlg.h"

#include "sms/AddressBookRequests.h"
#include "sms/AddressBookRules.h"
#include "sms/GroupAddDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/PopupMenuSkinner.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "maintenance/DataImprotDlg.h"

#include <Widgetry/MessageBox.h>
#include <platform/SuperLog.h>

void CSmsContactsDlg::RefreshGroupTree()
{
    FillGroupTree();
}

// Rebuilds the tree from QueryGroups. The old item handles die with DeleteAllItems, so m_hSelected
// is cleared with them.
void CSmsContactsDlg::FillGroupTree()
{
    m_tree.DeleteAllItems();
    m_hSelected = nullptr;
    m_hRoot = m_tree.InsertItem(addressbook::kRootName, TVI_ROOT, TVI_LAST);
    m_tree.SetItemData(m_hRoot, 0);
    const addressbook::Outcome out = addressbook::QueryGroups();
    // An unreadable answer leaves the bare root; any other answer but Done is logged and still
    // reaches the Expand below.
    if (out.answer == addressbook::Answer::Unreadable)
        return;
    if (out.answer == addressbook::Answer::Done) {
        for (const addressbook::Group& g : addressbook::GroupRows(out.reply)) {
            HTREEITEM item = m_tree.InsertItem(g.name, m_hRoot, TVI_LAST);
            m_tree.SetItemData(item, static_cast<DWORD_PTR>(g.id));
        }
    } else {
        CSuperLog::WriteLog(u"json:" + out.msg, 1, true);
    }
    m_tree.Expand(m_hRoot, TVE_EXPAND);
}

// Stores the selected item's name and id for rename and delete, then fills the grid. A change to
// no item returns early and keeps the earlier values.
void CSmsContactsDlg::OnTvnSelchangedGroupTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pTree = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
    HTREEITEM item = pTree != nullptr ? pTree->itemNew.hItem : m_tree.GetSelectedItem();
    if (item == nullptr)
        return;
    m_hSelected = item;
    m_strGroupName = m_tree.GetItemText(item);
    m_nGroupId = static_cast<int>(m_tree.GetItemData(item));
    // The root is no group: it passes on an empty name, and its item data gives the id 0.
    if (m_strGroupName == addressbook::kRootName)
        m_strGroupName.Empty();
    FillContactGrid(m_strGroupName, u"");
    m_chkSelectAll.SetCheck(0);
}

void CSmsContactsDlg::OnNMKillfocusGroupTree(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

// Selects the group under the point first, so that the selection change brings m_strGroupName and
// m_nGroupId to the group the menu is opened on. On the root or empty space the earlier selection
// stays.
std::vector<std::pair<unsigned, CString>> CSmsContactsDlg::GroupMenuAt(CPoint ptTree)
{
    HTREEITEM hit = m_tree.HitTest(ptTree);
    const bool bOnGroup = hit != nullptr && hit != m_hRoot;
    if (bOnGroup) {
        m_tree.SetFocus();
        m_tree.SelectItem(hit);
    }
    const auto hasRight = [](const char16_t* code) {
        return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code) != FALSE;
    };
    std::vector<std::pair<unsigned, CString>> items;
    for (const addressbook::MenuItem& item : addressbook::GroupMenu(bOnGroup, hasRight))
        items.emplace_back(item.id, CString(item.text));
    return items;
}

void CSmsContactsDlg::OnNMRClickGroupTree(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Kept in screen coordinates, because the menu and the later tips of rename and delete appear
    // there; only a copy is converted for the hit test.
    m_ptRightClick = cursor;
    CPoint pt = m_ptRightClick;
    m_tree.ScreenToClient(&pt);
    const auto items = GroupMenuAt(pt);
    if (items.empty())
        return;
    HMENU menu = ::CreatePopupMenu();
    for (const auto& [id, text] : items)
        ::AppendMenuW(menu, MF_STRING, id, text);
    // The skinner is on only while the menu is tracked and is switched off before the handle is
    // destroyed. The choice arrives as a WM_COMMAND to m_hWnd.
    CPopupMenuSkinner::Instance()->Enable(TRUE, menu, m_hWnd);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, m_ptRightClick.x, m_ptRightClick.y, 0, m_hWnd, nullptr);
    CPopupMenuSkinner::Instance()->Enable(FALSE, menu, m_hWnd);
    ::DestroyMenu(menu);
}

// Serves adding and renaming: an empty strName means a new group and leaves m_strGroupName alone.
// After a rename the new name is stored before RefreshAfterEdit runs.
void CSmsContactsDlg::RunGroupEditor(const CString& strName, int nId)
{
    CGroupAddDlg editor(this);
    editor.m_strGroupName = strName;
    editor.m_nGroupId = nId;
    if (editor.DoModal() != IDOK)
        return;
    if (!strName.IsEmpty())
        m_strGroupName = editor.m_strGroupName;
    RefreshAfterEdit();
}

void CSmsContactsDlg::OnAddGroup()
{
    RunGroupEditor(u"", -1);
}

void CSmsContactsDlg::OnRenameGroup()
{
    if (addressbook::IsBuiltInGroup(m_strGroupName)) {
        ShowTipAtPoint(u"系统自置分组，不允许被修改！", m_ptRightClick);
        return;
    }
    RunGroupEditor(m_strGroupName, m_nGroupId);
}

// Deletes the current group with the given command. Only a Done answer touches the tree, where
// just the selected item goes, without a reload, and never the root.
void CSmsContactsDlg::SendGroupDelete(const char* cmd)
{
    Json::Value fields;
    fields["id"] = m_nGroupId;
    const addressbook::Outcome out = addressbook::Send(cmd, fields);
    if (out.answer != addressbook::Answer::Done) {
        ShowTipAtPoint(out.answer == addressbook::Answer::Refused ? out.msg : CString(u"删除失败！"), m_ptRightClick);
        return;
    }
    if (m_hSelected != nullptr && m_hSelected != m_hRoot)
        m_tree.DeleteItem(m_hSelected);
}

// Asks first whether the group still has contacts: is_ref 1 leads to the stronger question and
// grp.d.a, 0 to the plain one and grp.d, and -1 ends silently. A refused query counts as 0.
void CSmsContactsDlg::OnDeleteGroup()
{
    Json::Value fields;
    fields["id"] = m_nGroupId;
    const addressbook::Outcome ref = addressbook::Send("grp.ref", fields);
    if (ref.answer == addressbook::Answer::Unreadable)
        return;
    const int isRef = ref.answer == addressbook::Answer::Done ? JsonInt(JsonMember(ref.reply, "is_ref")) : 0;
    if (isRef == -1)
        return;
    if (isRef == 1) {
        if (ShowMessageBox(u"删除联系人分组", u"您需要删除的分组下存在联系人,是否要删除该组及该组下的联系人？", 32,
                           289, this) == 1)
            SendGroupDelete("grp.d.a");
        return;
    }
    if (ShowMessageBox(u"删除联系人分组", u"您确认删除当前选中的分组吗？", 32, 289, this) == 1)
        SendGroupDelete("grp.d");
}

void CSmsContactsDlg::OnBnClickedImport()
{
    CDataImprotDlg dlg(this);
    dlg.m_importKind = 7;
    if (dlg.DoModal() == IDOK)
        RefreshAfterEdit();
}

void CSmsContactsDlg::OnBnClickedExport()
{
    CString strText;
    m_editSearch.GetWindowText(strText);
    Json::Value reply;
    if (!CMVGetJsonData().QueryContacts(0, addressbook::SearchText(strText), 2, addressbook::kChosenFields, reply))
        return;
    // The three lists match by position, 联系人组 with grp_name and so on, so a new column needs an
    // entry in each.
    CUtils::ExportJsonRowsToExcel(u"通讯录", reply, u"联系人组,联系人,手机号码", u"grp_name,name,mobile",
                                  u"-1,-1,-1");
}
