// CDlgMainMenu: the owner-drawn main menu that drops down under the logo button.
// The main window makes it once, has it rebuild its items before each showing,
// and hears the chosen item by message 3624 (wParam the item, whose text is its
// first member). Hidden, not destroyed, between uses.
#pragma once

#include <platform/afxwin.h>

#include <memory>
#include <vector>

class CSkinImage;

struct MainMenuItem {
    CString text;  // first member: the main window reads it through the item's address
    CSkinImage* icon = nullptr;  // the skin image cache's; may be missing
    CRect rect;  // recomputed at every paint
};

class CDlgMainMenu : public CDialog {
public:
    enum { IDD = 313 };
    static constexpr UINT WM_ITEM_CHOSEN = 3624;
    static constexpr int kItemTop = 100;
    static constexpr int kItemHeight = 20;
    static constexpr int kItemPitch = 25;

    explicit CDlgMainMenu(CWnd* pParent = nullptr);
    ~CDlgMainMenu() override;

    // The three standard items, after clearing.
    void LoadItems();
    // 0 when an item of that text exists (nothing added), else 1.
    int AddItem(CString strText, CString strIcon);
    // Removes the first item of that text; 1 always.
    int RemoveItem(CString strText);
    int ClearItems();

    const std::vector<std::unique_ptr<MainMenuItem>>& Items() const { return m_items; }
    const MainMenuItem* HoveredItem() const { return m_pHovered; }
    // 105 + 25 per item.
    int HeightForItems() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

private:
    MainMenuItem* ItemAt(CPoint point);
    void LayOutItems(const CRect& client);

    std::vector<std::unique_ptr<MainMenuItem>> m_items;
    CSkinImage* m_pBackground = nullptr;
    CSkinImage* m_pHoverImage = nullptr;
    CFont m_font;
    MainMenuItem* m_pHovered = nullptr;
    BOOL m_bTracking = FALSE;
    CSize m_szRegion;  // the size the window's region was cut for
};
