// CVantorTreeCtrl: a tree view that paints through a memory bitmap, can show a
// background picture behind its items (anchored at the bottom-right corner or
// stretched) and can overdraw each shown item: a grayed image, action icons at
// the right edge that frame themselves under the pointer, child markers, a hover
// text colour and a note after the text. Each item can carry a record, found by
// the item's text.
#pragma once

#include <platform/afxwin.h>

#include <deque>

struct TREE_ITEM_REC {
    CString strKey; // matched against an item's text
    CString strText1;
    CString strText2;
    CString strText3;
    CString strNote; // drawn as "(note)" after the item text
    int nState = 0;  // 0: the item's image is drawn grayed
    DWORD dwFlags = 0;
};

class CVantorTreeCtrl : public CTreeCtrl {
  public:
    // The item data value read as flags by the own item drawing.
    static constexpr DWORD kIconA = 0x01;
    static constexpr DWORD kIconB = 0x02;
    static constexpr DWORD kChildIcon1 = 0x08;
    static constexpr DWORD kChildIcon2 = 0x10;

    CVantorTreeCtrl();
    ~CVantorTreeCtrl() override;

    HTREEITEM InsertItemRec(LPTVINSERTSTRUCT lpInsert, TREE_ITEM_REC* pRec);
    BOOL FindItemRec(CString strKey, TREE_ITEM_REC* pOut);
    BOOL UpdateItemRec(TREE_ITEM_REC rec);
    BOOL RemoveItemRec(CString strKey);
    BOOL DeleteItemAndRec(HTREEITEM hItem);
    void DeleteAllItemsAndRecs();
    HTREEITEM HitTestCursor();

    void EnableItemDrawing(bool bEnable) { m_bItemDrawing = bEnable ? TRUE : FALSE; }
    void SetStretchBkImage(BOOL bStretch) { m_bStretchBkImage = bStretch; }
    BOOL SetBkImage(HBITMAP hBitmap); // takes the bitmap
    BOOL SetBkImage(LPCWSTR lpszPath);
    void SetActionIcons(LPCWSTR lpszA, LPCWSTR lpszB, LPCWSTR lpszC);
    void SetChildIcons(LPCWSTR lpszOne, LPCWSTR lpszTwo);
    BOOL GetHotIconA() const { return m_bHotIconA; }
    BOOL GetHotIconB() const { return m_bHotIconB; }

  protected:
    void PreSubclassWindow() override;
    void DrawTreeItem(HTREEITEM hItem, CDC* pDC);
    // Grays the bitmap's pixels in place: (3 red + 6 green + blue) / 10.
    static void GrayBitmap(HBITMAP hBitmap);

    afx_msg void OnPaint();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

  private:
    bool HasBkImage() const { return m_bmpBkImage.GetSafeHandle() != nullptr; }
    bool UsesPalette(CDC& dc) const;
    void ComposeOverPicture(CDC& screen, CDC& mem, CBitmap& memBitmap, const CRect& client, const CRect& clip);
    void DrawActionIcons(CDC* pDC, DWORD dwFlags, HTREEITEM hItem, const CRect& client, const CRect& text,
                         const CRect& row, int nImageHeight);
    int DrawGrayedImage(HTREEITEM hItem, CDC* pDC, const CRect& row, int nItemHeight, const TREE_ITEM_REC* pRec);

    COLORREF m_clrBack = RGB(255, 255, 255);
    CDC m_dcBack;
    CPalette m_pal;
    CBitmap m_bmpBkImage;
    int m_cxBkImage = 0;
    int m_cyBkImage = 0;
    HICON m_hChildIcon1 = nullptr;
    HICON m_hChildIcon2 = nullptr;
    HICON m_hIconA = nullptr;
    HICON m_hIconB = nullptr;
    HICON m_hIconC = nullptr;
    BOOL m_bStretchBkImage = FALSE;
    BOOL m_bItemDrawing = FALSE;
    std::deque<TREE_ITEM_REC> m_recs;
    CFont* m_pFont = nullptr;
    BOOL m_bHotIconA = FALSE;
    BOOL m_bHotIconB = FALSE;
    CBitmap m_bmpBack;            // the bitmap m_dcBack draws into
    HGDIOBJ m_hOldBack = nullptr; // what m_dcBack held before m_bmpBack
};
