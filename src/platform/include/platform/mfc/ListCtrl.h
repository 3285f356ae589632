// The list view's wrapper (CListCtrl) and its column header (CHeaderCtrl):
// each member sends the control's LVM_* / HDM_* message.
#pragma once

#include <platform/Collections.h>
#include <platform/afxgdi.h>
#include <platform/mfc/Wnd.h>

// Wraps two common controls as CWnd objects: a list view and the header that shows its columns.
// The list object keeps a header wrapper of its own beside the inherited window state, so the
// header's wrapper lives no longer than the list's. Rows and columns are addressed by zero-based
// index, and an index is valid only until an insertion, deletion or sort moves the row or column.
class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
  public:
    CHeaderCtrl() = default;
    int GetItemCount() const;
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
};

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
  public:
    CListCtrl() = default;
    ~CListCtrl() override; // lets go of the header without destroying it
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Columns
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    // The column's mask says which fields count; a field that is set without its mask bit is
    // ignored.
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    BOOL DeleteColumn(int nCol);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
    CHeaderCtrl* GetHeaderCtrl() const;

    // Items
    int GetItemCount() const;
    // On an owner-data list this is the row count; on other lists it only reserves room and adds
    // no rows.
    void SetItemCount(int nItems);
    // An owner-data list's row count; dwFlags LVSICF_NOINVALIDATEALL, LVSICF_NOSCROLL.
    BOOL SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL);
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(const LVITEM* pItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItem(const LVITEM* pItem);
    // The caller fills in the mask, item and subitem first; for text it also supplies the buffer
    // and its length.
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    // Only the bits in nMask change: nState 0 with nMask LVIS_SELECTED deselects the row and
    // leaves its focus alone.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;

    // Selection and focus
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    // Takes pos by reference to move it on, so test pos for null before each call.
    int GetNextSelectedItem(POSITION& pos) const;
    int GetSelectionMark() const;
    int SetSelectionMark(int iIndex);

    // View
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    HIMAGELIST GetImageList(int nImageListType) const;
    COLORREF GetBkColor() const;
    BOOL SetBkColor(COLORREF cr);
    COLORREF GetTextColor() const;
    BOOL SetTextColor(COLORREF cr);
    COLORREF GetTextBkColor() const;
    BOOL SetTextBkColor(COLORREF cr);
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL Scroll(CSize size);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL RedrawItems(int nFirst, int nLast);
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LPLVHITTESTINFO pInfo);

    // An owner-drawn (LVS_OWNERDRAWFIXED) list paints its rows here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  private:
    // Mutable because GetHeaderCtrl is const but hands out a non-const pointer.
    mutable CHeaderCtrl m_header;
};
