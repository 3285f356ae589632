// The icon panel of the app centre: a grid of tiles (a 48 x 48 icon with the
// name below, "hot" and "new" badges, a frame behind the hovered tile) and,
// in manage mode, a delete or add mark on each tile. The panel keeps its own
// copy of every item and posts its clicks and resizes to the parent.
#pragma once

#include <Widgetry/SkinImage.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <memory>
#include <vector>

// To the parent, posted: a tile was clicked (wParam the tagCORELISTITEM*,
// lParam 0), or its mark was in manage mode (lParam 1).
inline constexpr UINT WM_CORELIST_CLICK = WM_USER + 1001;
// To the parent, posted after every resize (wParam and lParam 0).
inline constexpr UINT WM_CORELIST_RESIZED = WM_USER + 1002;

// dwFlags values
inline constexpr DWORD CORELIST_MANAGE = 1;
inline constexpr DWORD CORELIST_SYSTEM = 2; // cannot be managed
inline constexpr DWORD CORELIST_HOT = 4;
inline constexpr DWORD CORELIST_NEW = 8;

// One tile; texts longer than their field are cut to it.
struct tagCORELISTITEM {
    WCHAR szName[512]; // shown under the icon; the key against duplicates
    WCHAR szCode[96];  // the host's key; the panel does not use it
    WCHAR szIconPath[256];
    RECT rcItem; // the cell, written by every paint
    int bMarked; // manage mode: the add mark, and the empty image for the icon
    DWORD dwFlags;
};

class CCoreListPanel : public CWnd {
public:
    CCoreListPanel();
    ~CCoreListPanel() override;

    // Nonzero when the window was made.
    int Create(const RECT& rect, CWnd* pParent, UINT nID);

    // 0 when an item of exactly that name (letter case counts) is there already.
    int AddItem(CString strName, CString strCode, CString strIconPath, DWORD dwFlags);
    int GetItemCount() const { return static_cast<int>(m_vecItems.size()); }
    // 1-based, in the order of adding; null outside 1 .. GetItemCount().
    tagCORELISTITEM* GetItem(int nIndex);
    void RemoveAllItem();
    // Manage mode for every item; keepMarks 0 also marks every item. No repaint.
    void UserManagerApplicationEnter(int nKeepMarks);
    void UserManagerApplicationLeave();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Whole tiles that fit across and down the area right of x = 50 and below
    // y = 30, from the last resize.
    int m_nColumns = 0;
    int m_nRows = 0;

protected:
    void DrawItem(CDC* pDC);
    void GetCoreListAreaData();
    void DoDrog(CRect rect, CPoint point, tagCORELISTITEM* pItem);
    // Drag and drop answers; not in the message map.
    LRESULT OnDrop(WPARAM wParam, LPARAM lParam);
    LRESULT OnDropEx(WPARAM wParam, LPARAM lParam);
    LRESULT OnDragOver(WPARAM wParam, LPARAM lParam);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CString m_strWorkPath;
    CPPToolTip m_ToolTip;
    std::vector<std::unique_ptr<tagCORELISTITEM>> m_vecItems;
    int m_nItemWidth = 96;
    int m_nItemHeight = 96;
    int m_nGapX = 5;
    int m_nGapY = 5;
    tagCORELISTITEM* m_pPressItem = nullptr;
    tagCORELISTITEM* m_pHoverItem = nullptr;
    int m_bTracking = 0;
    HBITMAP m_hNullBitmap = nullptr;
    CSkinImage m_imgDelete;
    CSkinImage m_imgAdd;
    CSkinImage m_imgHot;
    CSkinImage m_imgNew;
    CSkinImage m_imgHoverFrame;

private:
    // The cell of the item at 0-based position n (rows past the ninth lie on the ninth).
    CRect CellOf(int n) const;
    // How many of the first items paint and hover (one more than fit) or take clicks.
    int PaintedCount() const;
    int ClickableCount() const;
    // The first of the first count items whose hit rectangle holds the point; null for none.
    tagCORELISTITEM* HitItem(CPoint point, int count) const;
    void DrawTile(CDC* pDC, tagCORELISTITEM* pItem);
};
