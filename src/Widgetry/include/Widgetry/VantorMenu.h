// CVantorMenu: a popup menu made of real windows: an optional header band and
// a column of item buttons, one row per item, separators as half rows. An
// item may own another CVantorMenu, which its button opens beside itself, so
// menus cascade. Internal to the library.
#pragma once

#include <Widgetry/VantorButton.h>
#include <Widgetry/VantorHeader.h>

#include <memory>
#include <vector>

class CVantorMenu;

struct STRU_BUTTONINFO {
    CString strText;
    int nIconId = 0;
    int nReserved = 0;
    int nCommandId = 0;
    int bHasSubMenu = 0;
    CString strTip;
    CVantorMenu* pSubMenu = nullptr;
    int bSeparator = 0;
    int bBold = 0;
    int nItemFlag = 0;
    CVantorButton button;
};

class CVantorMenu : public CWnd {
    DECLARE_DYNAMIC(CVantorMenu)
  public:
    static constexpr const char16_t* kClassName = u"VantorMenuCtrl";
    static constexpr UINT kHeaderId = 1111111;
    static constexpr int kHeaderHeight = 48;
    static constexpr int kRowHeight = 20;
    static constexpr COLORREF kFrameColor = RGB(225, 221, 98);

    enum ItemFlags { kSubMenu = 0x1, kBold = 0x2, kSeparator = 0x4, kItemFlag = 0x8 };
    enum Corner { kTopLeft = 0, kBottomLeft = 1, kTopRight = 2, kBottomRight = 3 };

    CVantorMenu();
    ~CVantorMenu() override;

    void SetHeader(CString strText, int nIconId, int bShowHeader);
    void AddItem(CString strText, int nCommandId, int nIconId, CVantorMenu* pSubMenu, int nFlags, CString strTip);
    BOOL Create(CWnd* pParent, int x, int y, int nWidth, int nHeight, int nUnused, int bShowHeader, int nStyle);

    void ShowAt(int x, int y, int nCorner);
    int GetMenuHeight() const;
    void RecalcLayout();
    void SetExpanded(int bExpanded);
    void SetBackColor(COLORREF clr);
    void SetOption(int nOption);
    void HideSubMenus();
    void HideWithSubMenus();
    void HideAllMenus();
    // Acts on the item under the keyboard index: VK_RETURN, VK_LEFT, VK_RIGHT,
    // VK_UP and VK_DOWN (the last two step over separators).
    void OnNavigateKey(UINT nKey);

    // Hides every menu window of the process with its sub-menus.
    static void HideEveryMenu();

    int GetKeyboardIndex() const { return m_nKeyIndex; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    STRU_BUTTONINFO* GetItem(int nIndex);
    CVantorButton* FindItemButton(int nCommandId);
    CVantorHeader& Header() { return m_header; }
    CVantorMenu* GetParentMenu() const { return m_pParentMenu; }
    void SetParentMenu(CVantorMenu* pMenu) { m_pParentMenu = pMenu; }
    int IsExpanded() const { return m_bExpanded; }
    int IsCaptured() const { return m_bCaptured; }
    COLORREF GetBackColor() const { return m_clrBack; }
    int GetOption() const { return m_nOption; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    static bool RegisterMenuClass();
    bool ClientContains(CPoint point) const;
    CVantorMenu* OtherMenuUnderCursor() const;
    void ReleaseMenuCapture();
    bool HasNormalItem() const;
    int StepIndex(int nIndex, int nDirection) const;
    void FocusKeyboardItem(int nDirection);

    CVantorMenu* m_pParentMenu = nullptr;
    // The window given to Create: a popup's parent handle is its top-level
    // owner, so a child dialog would never see the commands otherwise.
    CWnd* m_pCommandTarget = nullptr;
    int m_nKeyIndex = -1;
    int m_bCaptured = 0;
    CString m_strSpare;
    COLORREF m_clrBack = RGB(242, 244, 255);
    CString m_strHeader;
    int m_nHeaderIconId = 0;
    int m_nHeaderValue = 0;
    int m_bExpanded = 0;
    CVantorHeader m_header;
    std::vector<std::unique_ptr<STRU_BUTTONINFO>> m_items;
    int m_nOption = 1;
    int m_nSeparators = 0;
    int m_nStyle = 1;
    int m_bShowHeader = 0;
    int m_bTracking = 0;
    int m_bCreated = 0;
    bool m_bInLayout = false;
};
