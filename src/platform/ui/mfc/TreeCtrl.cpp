/*
 * Drives a Win32 tree-view control by turning method calls into TVM_ messages and casting the
 * results back. No tree data is kept here: items, text and states live in the control, so the
 * window must exist before the other methods are of use. Reads and writes of item fields fill a
 * TVITEM whose mask names the fields that count and pass through GetItem and SetItem, while
 * navigation passes through GetNextItem.
 */
#include <platform/mfc/TreeCtrl.h>

#include <cstring>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

LPARAM AsLParam(const void* value)
{
    return reinterpret_cast<LPARAM>(value);
}

HTREEITEM AsItem(LRESULT result)
{
    return reinterpret_cast<HTREEITEM>(result);
}

} // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Both other overloads end here. A null result means the item was not inserted.
HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct)
{
    return AsItem(SendMessage(TVM_INSERTITEMW, 0, AsLParam(lpInsertStruct)));
}

// The mask is TVIF_TEXT alone, so the zeros for images, state and data are ignored by the control.
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // All fields are filled in, but the control reads only those named in nMask.
    TVINSERTSTRUCT insert;
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = nMask;
    insert.item.pszText = const_cast<LPWSTR>(lpszItem);
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    insert.item.state = nState;
    insert.item.stateMask = nStateMask;
    insert.item.lParam = lParam;
    return InsertItem(&insert);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, AsLParam(hItem)));
}

// TVI_ROOT is not a real item; deleting it empties the whole tree.
BOOL CTreeCtrl::DeleteAllItems()
{
    return DeleteItem(TVI_ROOT);
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, nCode, AsLParam(hItem)));
}

UINT CTreeCtrl::GetCount() const
{
    return static_cast<UINT>(SendMessage(TVM_GETCOUNT));
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    // Grows the buffer until the text fits.
    for (int size = 256;; size *= 4) {
        CString text;
        TVITEM item;
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        // The control writes straight into the string's buffer, so ReleaseBuffer has to follow on
        // both paths before the string is used or dropped.
        item.pszText = text.GetBuffer(size);
        item.cchTextMax = size;
        if (!GetItem(&item)) {
            text.ReleaseBuffer(0);
            return CString();
        }
        text.ReleaseBuffer();
        // The control cuts long text without saying so, so text that fills the buffer is read
        // again with four times the room. At size 256, 254 characters are accepted, but 255 may be
        // a cut text and lead to size 1024. The size limit ends the loop: after 1048576 comes one
        // last try with 4194304, whose text is returned even if cut.
        if (text.GetLength() < size - 1 || size > (1 << 20))
            return text;
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEM item;
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    return SetItem(&item);
}

// Returns 0 on failure too, so a stored 0 cannot be told from an item that could not be read.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item;
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEM item;
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEM item;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    // On failure the caller's variables keep their old values.
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEM item;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItem(TVITEM* pItem) const
{
    return static_cast<BOOL>(SendMessage(TVM_GETITEMW, 0, AsLParam(pItem)));
}

BOOL CTreeCtrl::SetItem(TVITEM* pItem)
{
    return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, AsLParam(pItem)));
}

// Only the bits named in nStateMask are meaningful in the result.
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), nStateMask));
}

// Bits outside nStateMask keep their value in the control, so one state can change without
// disturbing the others.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEM item;
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.state = nState;
    item.stateMask = nStateMask;
    return SetItem(&item);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEM item;
    item.mask = TVIF_CHILDREN;
    item.hItem = hItem;
    // A failed read counts as having no children.
    return GetItem(&item) && item.cChildren != 0;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    if (!lpRect)
        return FALSE;
    // The item's handle travels in the rectangle, as the message asks.
    static_assert(sizeof(HTREEITEM) <= sizeof(RECT));
    // The control reads the handle from the first bytes of the rectangle and then overwrites them
    // with the result. After FALSE the rectangle may still hold those bytes, so its contents must
    // not be used.
    std::memcpy(static_cast<void*>(lpRect), &hItem, sizeof hItem);
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, bTextOnly, AsLParam(lpRect)));
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    // The state image index sits in bits 12 to 15: 1 is an unchecked box, 2 a checked one. A state
    // of 0x2000 shifted right by 12 gives 2. An item without a box has index 0 and also reads as
    // unchecked.
    return (GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) == 2;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck)
{
    // Index 2 becomes 0x2000 and index 1 becomes 0x1000. The mask limits the change to the state
    // image, so selection and expansion stay as they are.
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}

// A null pImageList removes the current list. The handle returned is the list set before, which
// the control does not destroy.
HIMAGELIST CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    const HIMAGELIST list = pImageList ? pImageList->GetSafeHandle() : nullptr;
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), reinterpret_cast<LPARAM>(list)));
}

HIMAGELIST CTreeCtrl::GetImageList(int nImageListType) const
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(nImageListType)));
}

// Null is returned when there is no such item, which is how a walk over siblings or parents ends.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    return AsItem(SendMessage(TVM_GETNEXTITEM, nCode, AsLParam(hItem)));
}
HTREEITEM CTreeCtrl::GetRootItem() const
{
    return GetNextItem(nullptr, TVGN_ROOT);
}
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_CHILD);
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_NEXT);
}
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_PREVIOUS);
}
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_PARENT);
}
// Needs no starting item, because the answer depends on the scroll position alone.
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const
{
    return GetNextItem(nullptr, TVGN_FIRSTVISIBLE);
}
// Visible here means not hidden under a collapsed parent; the starting item must itself be
// visible.
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_NEXTVISIBLE);
}
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE);
}
HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    return GetNextItem(nullptr, TVGN_CARET);
}

// Passing null clears the selection.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, AsLParam(hItem)));
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, AsLParam(hItem)));
}

// Counts the items that fit fully in the window, not the items in the tree.
UINT CTreeCtrl::GetVisibleCount() const
{
    return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT));
}
UINT CTreeCtrl::GetIndent() const
{
    return static_cast<UINT>(SendMessage(TVM_GETINDENT));
}
void CTreeCtrl::SetIndent(UINT nIndent)
{
    SendMessage(TVM_SETINDENT, nIndent);
}
SHORT CTreeCtrl::GetItemHeight() const
{
    return static_cast<SHORT>(SendMessage(TVM_GETITEMHEIGHT));
}
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight)
{
    // A height of -1 is sign-extended by the cast and restores the default height. The result is
    // the previous height.
    return static_cast<SHORT>(SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(cyHeight)));
}
COLORREF CTreeCtrl::GetBkColor() const
{
    return static_cast<COLORREF>(SendMessage(TVM_GETBKCOLOR));
}
// Returns the previous colour, which a caller can keep to restore it later.
COLORREF CTreeCtrl::SetBkColor(COLORREF clr)
{
    return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(clr)));
}
COLORREF CTreeCtrl::GetTextColor() const
{
    return static_cast<COLORREF>(SendMessage(TVM_GETTEXTCOLOR));
}
COLORREF CTreeCtrl::SetTextColor(COLORREF clr)
{
    return static_cast<COLORREF>(SendMessage(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(clr)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info;
    // The point is in client coordinates of the tree.
    info.pt = pt;
    HTREEITEM item = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const
{
    return AsItem(SendMessage(TVM_HITTEST, 0, AsLParam(pHitTestInfo)));
}
