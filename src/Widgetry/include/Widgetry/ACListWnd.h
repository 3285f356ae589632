// The drop-down of the auto-complete edit: it holds the search list, builds
// the list of entries that match a typed text, and shows them under the edit
// as an owner-painted list with its own vertical scroll bar and a size grip.
// The row under the mouse is selected; a clicked entry is reported to the
// edit. A child of the edit's parent, created by CACEdit::Init (id 1000).
#pragma once

#include <platform/Collections.h>
#include <platform/afxwin.h>

class CACEdit;

// The auto-complete message: the list tells its edit that an entry was
// clicked, the edit tells its parent that its text changed or that it took an
// entry over. lParam is the sender's control id.
inline constexpr UINT WM_ACEDIT_NOTIFY = WM_USER + 1200;
inline constexpr WPARAM ACEDIT_ENTRY_TAKEN = 0x100; // also: list to edit, an entry was clicked
inline constexpr WPARAM ACEDIT_TEXT_CHANGED = 0x400;

// Search-list entries are "|"-separated fields: the first two are matched, the
// second is shown (a flag of the list, set through CACEdit::SetMode).
inline constexpr DWORD ACLIST_FIELDS = 0x20;

class CACListWnd : public CWnd {
public:
    CACListWnd() = default;
    ~CACListWnd() override;

    void InitList(CACEdit* pEditParent);
    void AddSearchString(LPCWSTR lpszString) { m_SearchList.Add(CString(lpszString)); }
    void AddSearchCString(CString strString) { m_SearchList.Add(strString); }
    void RemoveAll();
    void SortSearchStrings();
    // The entries after nStart that match lpszText (all of them with bShowAll),
    // shown under the edit; -1 when the list was hidden at once, else 1.
    int FilterEntries(int nStart, LPCWSTR lpszText, bool bShowAll = false);
    void ShowAllEntries();
    CString GetSelectedText();
    CString MoveSelection(UINT nKey);
    bool SetSelection(int nIndex);
    bool ScrollIntoView(int nIndex, bool bAnimate);
    int RowFromPoint(CPoint point);

protected:
    friend class CACEdit; // sets the prefix character and the flags
    static constexpr UINT_PTR kWatchTimer = 10;
    static constexpr UINT kWatchMs = 200;

    void PlaceScrollBar();
    void UpdateScrollInfo();
    bool ScrollBarShown() const;
    int ScrollBarWidth() const;
    CRect GripSquare() const; // in client coordinates
    CRect InnerRect() const;  // the window less its border, in window coordinates
    void DrawGrip(CDC* pDC, const CRect& square, int bottom);
    // Repaints and lets the pending paints run.
    void PaintNow();
    CString ShownText(int nIndex) const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    CString m_strRow; // the row being painted
    WCHAR m_chPrefix = 0;
    DWORD m_dwFlags = 0;
    CStringArray m_SearchList;
    CStringArray m_DisplayList; // the matching entries, in search-list order
    CScrollBar m_VertBar;
    CRect m_rcUserSize{0, 0, 0, 0};
    CRect m_rcParent{0, 0, 0, 0};
    CACEdit* m_pEditParent = nullptr;
    UINT_PTR m_nTimer = 0;
    int m_nTopIndex = 0;
    int m_nCount = 0;
    int m_nItemHeight = 20;
    int m_nVisibleItems = 0;
    int m_nSelected = -1;
    int m_nMaxMatches = 10;
};
