// CProdListDlg: the category tree: building, selection, add, modify, delete, its menu.
#include "products/ProdListDlg.h"

#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/PopupMenuSkinner.h"
#include "products/CategoryRows.h"
#include "products/ProductTypeAdd.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <platform/LastError.h>

#include <set>

namespace {

// Builds the category tree from the flat rows of the service and runs the commands of its context
// menu. Selecting a node sets m_strCategoryFilter, by which the product list is loaded and on
// which adding, modifying and deleting act. RebuildTypeTree removes all nodes, so handles kept
// from before are void, and FindTypeSelection looks the node up again by name. That selection is
// made under m_bQuietTypeSelect, which keeps it from reloading the list.
const CString kCaption = u"货品库存";
const CString kAllProducts = u"全部货品";
constexpr UINT kTipLinkMessage = 1005;
constexpr DWORD kTipMs = 3000;
constexpr const char16_t* kProductFields = u"id,name,code,pinyin,unit,unit2,ratio,ptype_id,pur_prc,sale_prc,trade_prc,"
                                           u"init_stock,cur_stock,min_stock,max_stock,init_amt,is_stop,remark,has_pic";

// Both names belong to the program: OnModifyType and OnDeleteType refuse them.
bool IsSystemType(const CString& strName)
{
    return strName == kAllProducts || strName == categories::kRootName;
}

// Without a main dialog no right is granted, and the menu entry is left out.
BOOL HasTypeRight(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code);
}

// The product picker reloads its list before its next search.
void MarkProductsChanged()
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->m_bProductsChanged = 1;
}

// The format must hold exactly one %d, which receives the thread's last error code.
void ShowReadError(const char16_t* format)
{
    CString text;
    text.Format(format, static_cast<int>(::GetLastError()));
    ShowMessageBox(kCaption, text, 48, 0);
}

} // namespace

void CProdListDlg::InitTypeTree()
{
    if (!RebuildTypeTree())
        return;
    if (m_strCategoryFilter.IsEmpty())
        m_strCategoryFilter = categories::kRootName;
    OnFind();
    SetFocus();
}

BOOL CProdListDlg::RebuildTypeTree()
{
    m_treeType.DeleteAllItems();
    // The handles are cleared together with the nodes they pointed to.
    m_hSelType = m_hParentType = nullptr;
    m_hRootType = m_treeType.InsertItem(categories::kRootName, TVI_ROOT, TVI_LAST);
    Json::Value reply;
    // On failure the tree is left with its root alone, and FALSE keeps the callers from searching
    // it.
    if (!CMVGetJsonData().QueryProductTypes(categories::kFields, reply))
        return FALSE;
    // Several rows named as the root: the last one counts.
    const int nRootId = categories::IdOfName(reply, categories::kRootName, true);
    FillProductType(m_hRootType, nRootId, reply);
    m_treeType.Expand(m_hRootType, TVE_EXPAND);
    return TRUE;
}

void CProdListDlg::FillProductType(HTREEITEM hParent, int nParentId)
{
    Json::Value reply;
    if (CMVGetJsonData().QueryProductTypes(categories::kFields, reply))
        FillProductType(hParent, nParentId, reply);
}

void CProdListDlg::FillProductType(HTREEITEM hParent, int nParentId, const Json::Value& reply)
{
    // The categories of the nodes above hParent are on the path already.
    std::set<int> path{nParentId};
    // The nodes carry only names, so their ids are looked up by name. For node 7 below 3 below the
    // root 1 the set is {7, 3, 1}: the chain that FillTree must not enter again if a category is
    // recorded below its own descendant.
    for (HTREEITEM h = m_treeType.GetParentItem(hParent); h != nullptr; h = m_treeType.GetParentItem(h))
        path.insert(categories::IdOfName(reply, m_treeType.GetItemText(h), true));
    categories::FillTree(m_treeType, hParent, nParentId, reply, path, kCaption);
    UpdateData(FALSE);
}

// Searches a node, then everything below it, then its next sibling. If a name occurs twice, the
// first in that order is returned; a null start gives null, which also ends the recursion at a
// leaf.
HTREEITEM CProdListDlg::FindTypeNode(HTREEITEM hFrom, const CString& strName) const
{
    for (HTREEITEM h = hFrom; h != nullptr; h = m_treeType.GetNextSiblingItem(h)) {
        if (m_treeType.GetItemText(h) == strName)
            return h;
        if (HTREEITEM hFound = FindTypeNode(m_treeType.GetChildItem(h), strName))
            return hFound;
    }
    return nullptr;
}

// Finds the handles again for the name in m_strCategoryFilter. If the tree no longer has that
// name, the handles are null and the tree's own selection isn't touched.
void CProdListDlg::FindTypeSelection()
{
    m_hSelType = FindTypeNode(m_hRootType, m_strCategoryFilter);
    m_hParentType = m_hSelType ? m_treeType.GetParentItem(m_hSelType) : nullptr;
    m_strParentType = m_hParentType ? m_treeType.GetItemText(m_hParentType) : CString();
    if (m_hSelType == nullptr)
        return;
    // SelectItem notifies the dialog before it returns. The flag makes OnSelchangedTypeTree leave
    // at once, so the page and the list stay as they are.
    m_bQuietTypeSelect = TRUE;
    m_treeType.SelectItem(m_hSelType);
    m_bQuietTypeSelect = FALSE;
}

void CProdListDlg::ShowHelpTip(const CString& strText)
{
    // The tooltip window is made at the first message and used again afterwards.
    if (!m_typeTip.m_hWnd) {
        m_typeTip.Create(this);
        m_typeTip.SetBehaviour(12);
    }
    m_typeTip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, kTipMs);
    m_typeTip.SetCallbackHyperlink(m_hWnd, kTipLinkMessage);
    // The messages answer commands of the context menu, so they appear where the right click was.
    CPoint at = m_ptTypeClick;
    m_typeTip.ShowHelpTooltip(&at, strText);
}

void CProdListDlg::OnRclickTypeTree(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    m_ptTypeClick = cursor;
    // The screen point is kept for the menu and the balloon; only this copy is converted for the
    // hit test.
    CPoint pt = m_ptTypeClick;
    m_treeType.ScreenToClient(&pt);
    HTREEITEM hHit = m_treeType.HitTest(pt);
    if (hHit == nullptr || hHit == m_hRootType)
        return;
    m_treeType.SetFocus();
    // Must come before the menu: the change of selection sets m_strCategoryFilter and m_hSelType,
    // and the menu's commands work with these.
    m_treeType.SelectItem(hHit);

    HMENU menu = ::CreatePopupMenu();
    if (HasTypeRight(u"1006"))
        ::AppendMenuW(menu, MF_STRING, ID_TYPE_ADD, u"增加类别");
    if (HasTypeRight(u"1007"))
        ::AppendMenuW(menu, MF_STRING, ID_TYPE_MODIFY, u"修改类别");
    if (HasTypeRight(u"1008"))
        ::AppendMenuW(menu, MF_STRING, ID_TYPE_DELETE, u"删除类别");
    // An operator with none of the three rights has an empty menu, which is destroyed without
    // being shown.
    if (::GetMenuItemCount(menu) > 0) {
        CPopupMenuSkinner::Instance()->Enable(TRUE, menu, m_hWnd);
        ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, m_ptTypeClick.x, m_ptTypeClick.y, 0, m_hWnd, nullptr);
        ::DestroyMenu(menu);
        CPopupMenuSkinner::Instance()->Enable(FALSE, menu, m_hWnd);
        return;
    }
    ::DestroyMenu(menu);
}

void CProdListDlg::OnSelchangedTypeTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (m_bQuietTypeSelect)
        return;
    const auto* pTree = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
    // Without notification data the tree's current selection is used.
    HTREEITEM hNode = pTree != nullptr ? pTree->itemNew.hItem : m_treeType.GetSelectedItem();
    if (hNode == nullptr)
        return;
    m_hSelType = hNode;
    const CString strName = m_treeType.GetItemText(hNode);
    // Sub-categories added since the last fill appear below a leaf.
    if (m_treeType.GetChildItem(hNode) == nullptr) {
        Json::Value reply;
        if (!CMVGetJsonData().QueryProductTypes(categories::kFields, reply))
            return;
        const int nId = categories::IdOfName(reply, strName, true);
        // A name the service doesn't know gives no positive id, and the node stays a leaf.
        if (nId > 0)
            FillProductType(hNode, nId, reply);
    }
    m_treeType.Expand(hNode, TVE_EXPAND);
    m_strCategoryFilter = strName;
    m_hParentType = m_treeType.GetParentItem(hNode);
    m_strParentType = m_hParentType ? m_treeType.GetItemText(m_hParentType) : CString();

    if (m_typeTip.m_hWnd)
        m_typeTip.HideTooltip();
    m_nHighlightRow = 1;
    // Another category starts at its first page.
    m_nCurPage = 1;
    LoadProductPage(m_strCategoryFilter);
    // The tick belonged to the rows of the category shown before.
    if (m_chkSelectAll.m_hWnd)
        m_chkSelectAll.SetCheck(0);
}

void CProdListDlg::OnAddType()
{
    UpdateData(TRUE);
    CProductTypeAdd dlg;
    // The selected category is offered as the parent. The filter isn't changed by the addition, so
    // the same node is selected again after the rebuild.
    dlg.m_strParentName = m_strCategoryFilter;
    if (dlg.DoModal() != IDOK)
        return;
    MarkProductsChanged();
    if (RebuildTypeTree())
        FindTypeSelection();
}

void CProdListDlg::OnModifyType()
{
    UpdateData(TRUE);
    if (IsSystemType(m_strCategoryFilter)) {
        ShowHelpTip(u"系统自置货品类别，不允许被修改！");
        return;
    }
    CProductTypeAdd dlg;
    dlg.m_strTypeName = m_strCategoryFilter;
    dlg.m_strParentName = m_strParentType;
    if (dlg.DoModal() != IDOK)
        return;
    MarkProductsChanged();
    if (!RebuildTypeTree())
        return;
    m_treeType.Expand(m_hRootType, TVE_EXPAND);
    // Must be set before FindTypeSelection, which searches by this name; after a renaming the old
    // one is no longer in the tree.
    m_strCategoryFilter = dlg.m_strTypeName;
    FindTypeSelection();
    if (m_hSelType != nullptr)
        ::SendMessageW(m_treeType.m_hWnd, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(m_hSelType));
    // Loaded explicitly, because the quiet selection above doesn't do it.
    LoadProductPage(m_strCategoryFilter);
}

// Refuses a category that still has sub-categories or products, and asks the operator only after
// both tests have passed.
void CProdListDlg::OnDeleteType()
{
    if (IsSystemType(m_strCategoryFilter)) {
        ShowHelpTip(u"系统自置货品类别，不允许被删除！");
        return;
    }
    CMVGetJsonData data;
    Json::Value reply;
    if (!data.QueryProductTypes(categories::kFields, reply))
        return;
    const int nId = categories::IdOfName(reply, m_strCategoryFilter, false);
    // When category 5 is to go, a row with id 8 and pid 5 stops the deletion, while the row with
    // id 5 and pid 5 doesn't. A row that can't be read stops it too, since it might be a
    // sub-category.
    for (const Json::Value& cells : ReplyRows(reply)) {
        categories::Row row;
        if (!categories::ReadRow(cells, row)) {
            ShowReadError(u"删除货品类别时，读取Json数据失败!%d");
            return;
        }
        // A category naming itself as parent is no sub-category of its own.
        if (row.pid == nId && row.id != nId) {
            ShowHelpTip(u"您需要删除的货品类别下存在子类别，请先删除子类别！");
            return;
        }
    }
    Json::Value products;
    // Without an answer it is unknown whether products remain, so nothing is deleted.
    if (!data.QueryProducts(nId, u"", kProductFields, products))
        return;
    if (!ReplyRows(products).empty()) {
        ShowHelpTip(u"您需要删除的货品类别下存在货品，不允许被删除！");
        return;
    }
    if (ShowMessageBox(u"删除货品类别", u"您确认删除当前选中的货品类别吗？", 32, 289) != 1)
        return;
    if (!data.DeleteProductType(nId))
        return;
    MarkProductsChanged();
    HTREEITEM hGone = m_hSelType;
    // Cleared before DeleteItem, because removing the selected node makes the tree select another
    // one, and OnSelchangedTypeTree then stores that node here. Clearing afterwards would wipe the
    // new selection.
    m_hSelType = m_hParentType = nullptr;
    if (hGone != nullptr)
        m_treeType.DeleteItem(hGone);
}
