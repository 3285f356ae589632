// CVantorSkinTab: a strip of skinned tabs drawn by the control. Each tab has a
// name (its key), a tip, an optional 16 x 16 icon, an optional close box and an
// optional page window. Up to 16 tabs show; up to 32 more wait out of view and
// are rotated in with two scroll buttons (slot 0 stays put). The parent hears of
// selection, close requests and scrolling through the messages below.
#pragma once

#include <platform/afxwin.h>
#include <platform/mfc/ToolTipCtrl.h>

#include <array>
#include <functional>
#include <memory>

// To the parent: lParam the index of the selected visible tab (posted). To a
// page window: its tab became selected (sent, wParam and lParam 0).
inline constexpr UINT WM_SKINTAB_SELECTED = WM_USER + 100;
// To the parent (sent): lParam points to the tab's name (LPCTSTR), a close request.
inline constexpr UINT WM_SKINTAB_CLOSE = WM_USER + 101;
// To the parent (posted): lParam 0 the left scroll button, 1 the right one.
inline constexpr UINT WM_SKINTAB_SCROLL = WM_USER + 102;
// To a page window (sent): its tab stopped being selected.
inline constexpr UINT WM_SKINTAB_UNSELECTED = WM_USER + 103;

struct SKIN_TAB_ITEM {
    WCHAR szName[32];
    WCHAR szTip[256];
    HICON hIcon;
    RECT rcItem;
    BOOL bClosable;
    BOOL bCloseHot;
    CWnd* pWnd;
    DWORD dwState; // bit 0: selected
};

class CVantorSkinTab : public CStatic {
    DECLARE_DYNAMIC(CVantorSkinTab)
  public:
    static constexpr int kVisible = 16;
    static constexpr int kOverflow = 32;
    static constexpr int kMaxName = 31;
    static constexpr int kMaxTip = 255;

    CVantorSkinTab();
    ~CVantorSkinTab() override;

    // A horizontal strip takes tabs at least 80 wide, a vertical one at least 120 high.
    void SetLayout(BOOL bVertical, const SIZE* pSize, int nGap);
    void SetBackImage(CString strFile);
    // The close box pictures are read only when strCloseNormal is not empty.
    void SetItemImages(CString strNormal, CString strHot, CString strSelected, CString strCloseNormal,
                       CString strCloseHot);
    void SetLeftButtonImages(CString strState0, CString strState1, CString strState2);
    void SetRightButtonImages(CString strState0, CString strState1, CString strState2);
    void SetItemIcon(int nIndex, CString strFile);
    void SetItemIcon(CString strName, CString strFile);

    // 1 added (visible or out of view); -1 the name exists (that tab is selected);
    // 0 not kept: the 32 places out of view are full, or the name is longer than
    // 31 characters (it is every look-up's key: a cut name would find another tab).
    // Tips longer than 255 characters are cut.
    int AddItem(CString strName, CString strTip, CWnd* pWnd, BOOL bClosable, BOOL bSelect);
    // Visible tabs only; their page window is left to the owner.
    BOOL RemoveItem(CString strName);
    // Destroys and deletes every tab's page window too (pages must be heap objects).
    void RemoveAllItems();
    void SelectItem(CString strName);
    BOOL ItemExists(CString strName);
    SKIN_TAB_ITEM* FindItem(CString strName);
    SKIN_TAB_ITEM* GetItem(int nIndex);
    CWnd* GetItemWnd(CString strName);
    void SetItemWnd(CString strName, CWnd* pWnd);
    CWnd* GetSelectedWnd();
    void ShowItemWnd(int nIndex);
    void ShowSelectedWnd();
    int GetOverflowCount() const;

    // The strip rotated by one: slot 1 out of view, the first tab out of view in.
    void ScrollForward();
    void ScrollBack();

    int LastItem() const { return m_nLastItem; }
    int SelectedItem() const { return m_nSelItem; }
    int HotItem() const { return m_nHotItem; }
    BOOL HasOverflow() const { return m_bOverflow; }
    const CToolTipCtrl& ToolTip() const { return m_tooltip; }
    SKIN_TAB_ITEM* GetOverflowItem(int nIndex);
    // Client rectangles of the scroll buttons (the horizontal strip's pair, and
    // the single one a vertical strip shows) and of a tab's close hit box.
    CRect LeftButtonRect() const;
    CRect RightButtonRect() const;
    CRect VerticalButtonRect() const;
    static CRect CloseHitRect(const SKIN_TAB_ITEM& item);

    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void PreSubclassWindow() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    using ItemPtr = std::unique_ptr<SKIN_TAB_ITEM>;

    bool HasRoom() const;
    CRect SlotRect(int nIndex) const;
    void RecalcLayout();
    void Redraw();
    void DeleteItem(ItemPtr& item);
    // Calls fn(item) for every tab, visible first, then out of view.
    void ForEachItem(const std::function<void(SKIN_TAB_ITEM&)>& fn);
    int VisibleIndexOf(const CString& strName) const;
    int OverflowIndexOf(const CString& strName) const;
    void SelectByClick(int nIndex);
    void RequestClose(const SKIN_TAB_ITEM& item);
    void ShowPage(CWnd* pWnd);
    void DrawItem(CDC& dc, const SKIN_TAB_ITEM& item, int nIndex);
    void DrawButtons(CDC& dc);

    CToolTipCtrl m_tooltip;
    int m_nLastItem = -1;
    int m_nSelItem = -1;
    int m_nHotItem = -1;
    std::unique_ptr<TRACKMOUSEEVENT> m_pTrackMouse;
    HBITMAP m_hBackImage = nullptr;
    HBITMAP m_hItemNormal = nullptr;
    HBITMAP m_hItemHot = nullptr;
    HBITMAP m_hItemSelected = nullptr;
    HBITMAP m_hCloseNormal = nullptr;
    HBITMAP m_hCloseHot = nullptr;
    std::array<HBITMAP, 3> m_hRightButton{};
    std::array<HBITMAP, 3> m_hLeftButton{};
    int m_nLeftState = 0;
    int m_nRightState = 0;
    CString m_strClosing;
    BOOL m_bVertical = FALSE;
    CSize m_szItem;
    int m_nGap = 0;
    std::array<ItemPtr, kVisible> m_pItems;
    std::array<ItemPtr, kOverflow> m_pOverflow;
    BOOL m_bOverflow = FALSE;
};
