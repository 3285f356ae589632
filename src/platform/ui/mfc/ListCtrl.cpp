/*
 * Turns calls on MFC's list classes into list-view and header messages and casts the replies back
 * to MFC's types. The control holds the rows, columns, selection and colours, so the methods need
 * a window, made by Create or attached. Convenience overloads fill an LVITEM or LVCOLUMN and pass
 * it to the overload that takes the structure. The header's wrapper, m_header, is bound by
 * GetHeaderCtrl and let go by the destructor. Owner drawing runs the other way, from WM_DRAWITEM
 * through OnChildNotify to DrawItem.
 */
#include <platform/mfc/ListCtrl.h>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// T may be a const type, so the read-only structures of InsertColumn or SetItem pass without a
// const_cast.
template <typename T> LPARAM AsLParam(T* value)
{
    return reinterpret_cast<LPARAM>(value);
}

} // namespace

int CHeaderCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(HDM_GETITEMCOUNT));
}
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nIndex), AsLParam(lpRect)));
}

// The header window belongs to the list view and m_header only borrows it; detaching keeps the
// wrapper's own destructor from destroying that window.
CListCtrl::~CListCtrl()
{
    if (m_header.m_hWnd)
        m_header.Detach();
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Columns

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column;
    // The control reads only the fields named in mask, so a width or subitem left at -1, meaning
    // not given, is neither set nor flagged.
    column.mask = LVCF_TEXT | LVCF_FMT;
    // The field is not const because the same structure also receives text; inserting only reads
    // it.
    column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), AsLParam(pColumn)));
}
BOOL CListCtrl::DeleteColumn(int nCol)
{
    return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol)));
}
int CListCtrl::GetColumnWidth(int nCol) const
{
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}
BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    // Only the low 16 bits of cx travel: 100 stays 100, and -1 arrives as 0xFFFF.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    // The caller sets mask first, and for text also pszText and cchTextMax, as the structure says
    // what to fetch.
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(nCol), AsLParam(pColumn)));
}
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(nCol), AsLParam(pColumn)));
}

// The pointer returned is to a member of this list: callers must not delete it, and it lives no
// longer than the list. Null means that the list view has no header.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (!header)
        return nullptr;
    // A different handle means that the list view has another header than last time; the wrapper
    // must drop the old one before Attach can take the new.
    if (m_header.m_hWnd != header) {
        if (m_header.m_hWnd)
            m_header.Detach();
        m_header.Attach(header);
    }
    return &m_header;
}

// Items

int CListCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}
void CListCtrl::SetItemCount(int nItems)
{
    // A negative count would turn into a huge one in the unsigned WPARAM, so it becomes 0.
    SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(std::max(nItems, 0)));
}
BOOL CListCtrl::SetItemCountEx(int iCount, DWORD dwFlags)
{
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(std::max(iCount, 0)), static_cast<LPARAM>(dwFlags)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    return InsertItem(&item);
}
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEM item;
    // Without LVIF_IMAGE the control would ignore iImage.
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}
// The other two overloads end here. The reply is the new row's index, or -1 on failure; a sorting
// list may place the row elsewhere than iItem, so later calls should use the reply.
int CListCtrl::InsertItem(const LVITEM* pItem)
{
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, AsLParam(pItem)));
}
BOOL CListCtrl::DeleteItem(int nItem)
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}
BOOL CListCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}

// The row travels in wParam and this message does not look at mask, so only the subitem and the
// text are filled in.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEM item;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), AsLParam(&item)));
}

// Grows the buffer until the whole text fits, as MFC does.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    for (int size = 256;; size *= 4) {
        std::vector<char16_t> buffer(static_cast<std::size_t>(size), u'\0');
        const int copied = GetItemText(nItem, nSubItem, buffer.data(), size);
        // A reply of size - 1 may mean that the text was cut, so 255 characters in the first
        // buffer of 256 lead to a second try with 1024. The sizes grow fourfold up to 1 << 22,
        // where the loop ends and a longer text comes back cut.
        if (copied < size - 1 || size >= (1 << 22))
            return CString(buffer.data(), std::max(copied, 0));
    }
}
// nLen counts the terminating NUL, while the result does not, which is what the overload above
// relies on when it compares with size - 1.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM item;
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), AsLParam(&item)));
}
BOOL CListCtrl::SetItem(const LVITEM* pItem)
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, AsLParam(pItem)));
}
BOOL CListCtrl::GetItem(LVITEM* pItem) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, AsLParam(pItem)));
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEM item;
    // LVIF_PARAM alone leaves the row's text, image and state as they are.
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed call and a stored 0 look the same to the caller.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item;
    item.state = nState;
    // Only the bits in nMask change: nState 0 with LVIS_SELECTED in the mask deselects the row and
    // keeps its focus.
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), AsLParam(&item)));
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nMask)));
}

// Selection and focus

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // The search starts after nItem, so -1 includes row 0; the reply is -1 when no further row
    // matches.
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}
UINT CListCtrl::GetSelectedCount() const
{
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}

// A position is the selected row's index + 1, as MFC makes it.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // No selection gives -1 + 1 = 0, a null position that ends the caller's loop, while row 0
    // gives 1 and is not taken for the end.
    const int first = GetNextItem(-1, LVNI_SELECTED);
    return reinterpret_cast<POSITION>(static_cast<std::intptr_t>(first + 1));
}
// With rows 2 and 5 selected, pos starts at 3; the first call returns 2 and sets pos to 6, the
// second returns 5 and sets it to null. pos must not be null on entry. The next row is looked up
// before this one is returned, so deleting rows inside the loop leaves pos pointing at the wrong
// row.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    const int current = static_cast<int>(reinterpret_cast<std::intptr_t>(pos)) - 1;
    const int next = GetNextItem(current, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>(static_cast<std::intptr_t>(next + 1));
    return current;
}
int CListCtrl::GetSelectionMark() const
{
    return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK));
}
int CListCtrl::SetSelectionMark(int iIndex)
{
    return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(iIndex)));
}

// View

DWORD CListCtrl::GetExtendedStyle() const
{
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    // A wParam of 0 means no mask: the new value replaces all extended styles. To add one, combine
    // it with GetExtendedStyle first. The reply is the previous value.
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}
// Answers null: the list view keeps handles, and the old list's wrapper is not known.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // A null pImageList takes the current list away. A caller who needs the old handle has to ask
    // GetImageList beforehand.
    SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr));
    return nullptr;
}
HIMAGELIST CListCtrl::GetImageList(int nImageListType) const
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(nImageListType)));
}
COLORREF CListCtrl::GetBkColor() const
{
    return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR));
}
BOOL CListCtrl::SetBkColor(COLORREF cr)
{
    return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(cr)));
}
COLORREF CListCtrl::GetTextColor() const
{
    return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR));
}
BOOL CListCtrl::SetTextColor(COLORREF cr)
{
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(cr)));
}
COLORREF CListCtrl::GetTextBkColor() const
{
    return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR));
}
BOOL CListCtrl::SetTextBkColor(COLORREF cr)
{
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(cr)));
}
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    return static_cast<BOOL>(
        SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(bPartialOK)));
}
BOOL CListCtrl::Scroll(CSize size)
{
    return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), static_cast<LPARAM>(size.cy)));
}
int CListCtrl::GetTopIndex() const
{
    return static_cast<int>(SendMessage(LVM_GETTOPINDEX));
}
int CListCtrl::GetCountPerPage() const
{
    return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
}
BOOL CListCtrl::RedrawItems(int nFirst, int nLast)
{
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), static_cast<LPARAM>(nLast)));
}
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    if (!lpRect)
        return FALSE;
    // The rectangle is input as well: left carries the LVIR_ code of the wanted part in and is
    // overwritten by the answer. Hence the null check before it.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), AsLParam(lpRect)));
}
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // On the way in, top holds the column and left the wanted part. A local rectangle is used so
    // that ref stays untouched when the call fails.
    RECT rc{};
    rc.top = iSubItem;
    rc.left = nArea;
    const BOOL ok = static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), AsLParam(&rc)));
    if (ok)
        ref = rc;
    return ok;
}
int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, AsLParam(pHitTestInfo)));
}
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    // Only pt goes in; the control fills in the flags, which say where the point fell even when
    // the row is -1.
    LVHITTESTINFO info;
    info.pt = pt;
    const int row = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return row;
}
int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo)
{
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, AsLParam(pInfo)));
}

// Does nothing by itself: an owner-drawn list must override it, or its rows stay blank.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The parent's WM_DRAWITEM comes back to the list here. Returning TRUE marks it as handled, so
    // the parent does not go on to process it; other messages take CWnd's way.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
