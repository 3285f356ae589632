// CVantorTreeCtrl: the item records, kept in insertion order and found by the
// item's text, and the items inserted and deleted together with them.
#include <Widgetry/VantorTreeCtrl.h>

#include <algorithm>

namespace {

// Ties records to tree items by nothing but the item's text, compared with strKey. Insertion does
// not look for duplicates, so several records can share a key: finding and removing take the
// oldest, while updating overwrites each of them in its place.
auto FirstWithKey(std::deque<TREE_ITEM_REC>& recs, const CString& strKey)
{
    return std::find_if(recs.begin(), recs.end(), [&](const TREE_ITEM_REC& rec) { return rec.strKey == strKey; });
}

} // namespace

// The record's strKey has to equal the item's text, or painting and deleting will not find it. A
// null pRec adds an item without a record.
HTREEITEM CVantorTreeCtrl::InsertItemRec(LPTVINSERTSTRUCT lpInsert, TREE_ITEM_REC* pRec)
{
    if (pRec != nullptr)
        m_recs.push_back(*pRec);
    return InsertItem(lpInsert);
}

BOOL CVantorTreeCtrl::FindItemRec(CString strKey, TREE_ITEM_REC* pOut)
{
    const auto it = FirstWithKey(m_recs, strKey);
    if (it == m_recs.end())
        return FALSE;
    if (pOut != nullptr)
        *pOut = *it;
    return TRUE;
}

BOOL CVantorTreeCtrl::UpdateItemRec(TREE_ITEM_REC rec)
{
    BOOL bMatched = FALSE;
    for (TREE_ITEM_REC& kept : m_recs) {
        if (kept.strKey != rec.strKey)
            continue;
        kept = rec;
        bMatched = TRUE;
    }
    return bMatched;
}

BOOL CVantorTreeCtrl::RemoveItemRec(CString strKey)
{
    const auto it = FirstWithKey(m_recs, strKey);
    if (it == m_recs.end())
        return FALSE;
    m_recs.erase(it);
    return TRUE;
}

BOOL CVantorTreeCtrl::DeleteItemAndRec(HTREEITEM hItem)
{
    // Read before the deletion, since the text is the key. An item with empty text is not deleted;
    // otherwise the result tells whether a record went, not whether the item did.
    const CString strText = GetItemText(hItem);
    if (strText.IsEmpty())
        return FALSE;
    const BOOL bRemoved = RemoveItemRec(strText);
    DeleteItem(hItem);
    return bRemoved;
}

void CVantorTreeCtrl::DeleteAllItemsAndRecs()
{
    m_recs.clear();
    DeleteAllItems();
}

HTREEITEM CVantorTreeCtrl::HitTestCursor()
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    HTREEITEM hItem = GetFirstVisibleItem();
    for (UINT i = 0; hItem != nullptr && i < GetVisibleCount(); ++i) {
        CRect rect;
        if (GetItemRect(hItem, &rect, FALSE) && rect.PtInRect(cursor))
            return hItem;
        hItem = GetNextVisibleItem(hItem);
    }
    return nullptr;
}
