// The tab strip across the top of the main window's page area: a built-in home
// tab "首 页" and one tab for every open page, keyed by title (exact, case
// counts). The strip keeps the list and each page's visibility; showing,
// closing and deleting page windows is the parent's business, told through
// three private messages.
#pragma once

#include <Widgetry/SkinImage.h>

#include <platform/CString.h>
#include <platform/Geometry.h>
#include <platform/afxwin.h>

#include <memory>
#include <vector>

// To the parent, posted: wParam the MainTabNode* that became active, or null when
// the active tab was closed. Also sent to the page that becomes active (0, 0).
inline constexpr UINT WM_MAINTAB_ACTIVATED = 8104;
// To the parent, sent: wParam the MainTabNode* to close; answer 0 keeps the tab.
inline constexpr UINT WM_MAINTAB_CLOSING = 8105;
// To the parent, sent: the home tab was clicked; wParam the MainTabNode* that was
// active, or null.
inline constexpr UINT WM_MAINTAB_HOME = 8106;

// The command ids of the overflow menu: 2000 + the tab's 0-based list position.
inline constexpr UINT ID_MAINTAB_MENU_FIRST = 2000;
inline constexpr UINT ID_MAINTAB_MENU_LAST = 3000;

inline constexpr const char16_t* kMainTabClassName = u"QOR.CMainTabCtrl";

struct MainTabNode {
    CString strTitle;    // caption and key
    CString strText;     // kept for the caller; the strip never reads it
    CWnd* pPage = nullptr;
    int nAppPage = 0;    // 1 for pages opened from the app list
    CRect rcItem;        // where the tab was drawn last; empty until then
    int bCloseHover = 0; // the pointer is over the close button
};

class CMainTabCtrl : public CWnd {
public:
    CMainTabCtrl();
    // Deletes every page object still listed.
    ~CMainTabCtrl() override;

    // Registers the window class (CS_DBLCLKS); TRUE once it is there. Every
    // creation of the strip calls it first.
    static BOOL RegisterWindowClass();
    using CWnd::Create;
    // A child, visible, without border, of the class "QOR.CMainTabCtrl".
    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);

    // 0 for a page that is no window, and for a title already listed (that tab
    // is activated instead). Neither activates the new tab nor repaints.
    int AddTab(CString strTitle, CString strText, CWnd* pPage, int nUnused, int nAppPage);
    // A hidden tab moves to the end of the list first. No repaint.
    void ActivateTab(CString strTitle);
    // 0-based; the tab keeps its place. No repaint.
    void ActivateTabAt(int nIndex);
    CWnd* FindPage(CString strTitle) const;
    CWnd* GetActivePage() const;
    CString GetActiveTitle() const;
    // Takes the tab out of the list; the page window is left as it is and
    // belongs to the caller from then on. No message, no repaint.
    BOOL RemoveTab(CString strTitle);

    // The active node (null: the home tab is selected), for the parent's own
    // home command, which tells itself with 8106 and then clears it.
    MainTabNode* GetActiveNode() const { return m_pActive; }
    void ClearActiveTab() { m_pActive = nullptr; }

    // Whether the node is still listed: 8104 is posted, so the node it carries
    // may have been closed or removed before the parent reads it.
    BOOL IsTabListed(const MainTabNode* pNode) const;

    // How many tabs fit, from the last resize.
    int GetCapacity() const { return m_nCapacity; }
    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    // 0-based; null outside the list.
    MainTabNode* GetTabAt(int nIndex) const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMenuCommand(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    using NodeList = std::vector<std::unique_ptr<MainTabNode>>;

    // 0-based position of the first tab with the title; -1 for none.
    int IndexOf(const CString& strTitle) const;
    int IndexOf(const MainTabNode* pNode) const;
    // The first n - c tabs are hidden behind the arrow.
    int HiddenCount() const;
    bool IsVisible(int nIndex) const;
    // Moves the tab at the position to the end of the list; answers the node.
    MainTabNode* MoveToEnd(int nIndex);
    // Takes the node out of the list; it is neither hovered nor active afterwards.
    std::unique_ptr<MainTabNode> TakeOut(int nIndex);
    // Makes the node active, hides the previous page and shows its own.
    void SwitchTo(MainTabNode* pNode);
    void Activate(MainTabNode* pNode);
    void CloseTab(MainTabNode* pNode);
    void ClickHome();
    void ShowOverflowMenu();
    void Click(CPoint point);
    // The first visible tab whose rectangle holds the point, else null.
    MainTabNode* VisibleTabAt(CPoint point) const;
    // The last tab whose stored rectangle holds the point, else null.
    MainTabNode* HoverTabAt(CPoint point) const;
    static CRect CloseRect(const MainTabNode& node);
    // Posted or sent to the parent with the node in wParam; a send's answer.
    LRESULT NotifyParent(UINT message, MainTabNode* pNode, bool bPost);

    // ---- painting (MainTabCtrlPaint.cpp)
    void DrawStrip(CDC* pDC, const CRect& client);
    void DrawHome(CDC* pDC, const CRect& client);
    void DrawTab(CDC* pDC, MainTabNode* pNode, const CRect& client);
    void DrawOverflow(CDC* pDC, const CRect& client);
    void DrawIcon(CDC* pDC, CSkinImage* pImage, int x, const CRect& client);
    CSkinImage* TabBackground(const MainTabNode* pNode) const;
    // The icon left of "应用中心" / "店铺体检", null for other titles.
    CSkinImage* TitleIcon(const MainTabNode* pNode) const;

    NodeList m_tabs;
    MainTabNode* m_pActive = nullptr;
    MainTabNode* m_pHover = nullptr;
    int m_nCapacity = 0;
    CRect m_rcArrow;
    int m_bArrowHover = 0;
    CRect m_rcHome;
    int m_bHomeHover = 0;
    int m_bPressed = 0;
    int m_bTracking = 0;

    CSkinImage* m_pImgBack = nullptr;
    CSkinImage* m_pImgItemNormal = nullptr;
    CSkinImage* m_pImgItemOver = nullptr;
    CSkinImage* m_pImgItemDown = nullptr;
    CSkinImage* m_pImgCloseNormal = nullptr;
    CSkinImage* m_pImgCloseOver = nullptr;
    CSkinImage* m_pImgArrowNormal = nullptr;
    CSkinImage* m_pImgArrowOver = nullptr;
    CSkinImage* m_pImgArrowDown = nullptr;
    CSkinImage* m_pImgHomeLogo = nullptr;
    CSkinImage* m_pImgAppCentre = nullptr;
    CSkinImage* m_pImgAppCentreOn = nullptr;
    CSkinImage* m_pImgStoreTest = nullptr;
    CSkinImage* m_pImgStoreTestOn = nullptr;
    CFont m_fontBold;
    CFont m_fontNormal;
};
