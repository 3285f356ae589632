// CMainTabCtrl: the tab list, activation, closing, the mouse and the overflow
// menu; the painting is in MainTabCtrlPaint.cpp.
#include "shell/MainTabCtrl.h"

#include "framework/PopupMenuSkinner.h"

#include <platform/LastError.h>
#include <platform/ui/Menus.h>

#include <algorithm>

namespace {

// Capacity: what is left right of the home tab, in whole tab widths.
constexpr int kCapacityMargin = 94;
constexpr int kCapacityTabWidth = 106;
constexpr int kCloseSize = 9;
// Measured from the tab's right edge to the mark's left edge, so 15 - 9 = 6 pixels remain to the
// right of the mark.
constexpr int kCloseFromRight = 15;
constexpr int kMenuOffset = 10;

const char16_t* const kSkinFolder = u"\\skin2\\maintab\\";

CSkinImage* Skin(const char16_t* name)
{
    // The manager hands out the image, and the strip does not delete it.
    return CSkinImageMgr::GetInstance()->GetImage(CString(kSkinFolder) + name);
}

void CreateStripFont(CFont& font, int weight)
{
    font.CreateFont(12, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

} // namespace

BEGIN_MESSAGE_MAP(CMainTabCtrl, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CMainTabCtrl::OnMouseLeave)
    ON_WM_SIZE()
    ON_COMMAND_RANGE(ID_MAINTAB_MENU_FIRST, ID_MAINTAB_MENU_LAST, &CMainTabCtrl::OnMenuCommand)
END_MESSAGE_MAP()

CMainTabCtrl::CMainTabCtrl()
{
    m_pImgBack = Skin(u"tab_back.bmp");
    m_pImgItemNormal = Skin(u"tab_item_normal.bmp");
    m_pImgItemOver = Skin(u"tab_item_over.bmp");
    m_pImgItemDown = Skin(u"tab_item_down.bmp");
    m_pImgCloseNormal = Skin(u"tab_item_close_normal.bmp");
    m_pImgCloseOver = Skin(u"tab_item_close_over.bmp");
    m_pImgArrowNormal = Skin(u"tab_arrow_normal.bmp");
    m_pImgArrowOver = Skin(u"tab_arrow_over.bmp");
    m_pImgArrowDown = Skin(u"tab_arrow_down.bmp");
    m_pImgHomeLogo = Skin(u"tab_home_logo.bmp");
    m_pImgAppCentre = Skin(u"AppCentre_normal.bmp");
    m_pImgAppCentreOn = Skin(u"AppCentre_on.bmp");
    m_pImgStoreTest = Skin(u"StoreTest_normal.bmp");
    m_pImgStoreTestOn = Skin(u"StoreTest_on.bmp");
    CreateStripFont(m_fontBold, FW_BOLD);
    CreateStripFont(m_fontNormal, FW_NORMAL);
}

CMainTabCtrl::~CMainTabCtrl()
{
    // Gone first, so that no message reaches a half-destroyed strip.
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    m_pActive = nullptr;
    m_pHover = nullptr;
    // The strip owns the pages still listed and deletes them here. A page whose tab was taken out
    // earlier is not touched.
    for (auto& node : m_tabs) {
        delete node->pPage;
        node->pPage = nullptr;
    }
    m_tabs.clear();
}

// ---- window

BOOL CMainTabCtrl::RegisterWindowClass()
{
    WNDCLASS wc{};
    // Without this style Windows sends no double-click messages, and OnLButtonDblClk would not
    // run.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kMainTabClassName;
    if (::RegisterClassW(&wc) != 0)
        return TRUE;
    // The class stays registered after the first strip, so a later registration that finds it
    // there counts as success.
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS ? TRUE : FALSE;
}

BOOL CMainTabCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    RegisterWindowClass();
    if (cs.lpszClass == nullptr)
        cs.lpszClass = kMainTabClassName;
    return CWnd::PreCreateWindow(cs);
}

BOOL CMainTabCtrl::Create(const RECT& rect, CWnd* pParent, UINT nID)
{
    return CWnd::Create(kMainTabClassName, nullptr, WS_CHILD | WS_VISIBLE, rect, pParent, nID);
}

BOOL CMainTabCtrl::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased to avoid flicker, which leaves the painting to cover the
    // whole client area.
    return TRUE;
}

void CMainTabCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    CRect client;
    GetClientRect(&client);
    // A strip 870 wide holds (870 - 94) / 106 = 7 tabs. Below a width of 94 the division truncates
    // to 0, so the capacity does not go negative.
    m_nCapacity = (client.Width() - kCapacityMargin) / kCapacityTabWidth;
}

// ---- the list

MainTabNode* CMainTabCtrl::GetTabAt(int nIndex) const
{
    // An index out of range gives null; CloseTab relies on this when it asks for index -1 after
    // the last tab has gone.
    if (nIndex < 0 || nIndex >= GetTabCount())
        return nullptr;
    return m_tabs[static_cast<std::size_t>(nIndex)].get();
}

BOOL CMainTabCtrl::IsTabListed(const MainTabNode* pNode) const
{
    // Compares addresses and does not read the node, so it can be asked about a pointer from a
    // posted message whose tab may be gone by then.
    return pNode != nullptr && IndexOf(pNode) >= 0;
}

int CMainTabCtrl::IndexOf(const CString& strTitle) const
{
    for (int i = 0; i < GetTabCount(); ++i)
        if (m_tabs[static_cast<std::size_t>(i)]->strTitle == strTitle)
            return i;
    return -1;
}

int CMainTabCtrl::IndexOf(const MainTabNode* pNode) const
{
    for (int i = 0; i < GetTabCount(); ++i)
        if (m_tabs[static_cast<std::size_t>(i)].get() == pNode)
            return i;
    return -1;
}

int CMainTabCtrl::HiddenCount() const
{
    // The hidden tabs are those at the front of the list: with 9 tabs and room for 7, indexes 0
    // and 1 are hidden and 2 to 8 visible.
    return std::max(0, GetTabCount() - m_nCapacity);
}

bool CMainTabCtrl::IsVisible(int nIndex) const
{
    return nIndex >= HiddenCount();
}

// The unique_ptr moves, but the node keeps its address, so m_pActive and m_pHover stay valid. The
// index must be in range. The tabs behind the old place each move one index down.
MainTabNode* CMainTabCtrl::MoveToEnd(int nIndex)
{
    auto at = m_tabs.begin() + nIndex;
    std::unique_ptr<MainTabNode> node = std::move(*at);
    m_tabs.erase(at);
    m_tabs.push_back(std::move(node));
    return m_tabs.back().get();
}

// Clears the active and hover pointers if they name this node, because callers that drop the
// result destroy it at once. The page is neither hidden nor deleted.
std::unique_ptr<MainTabNode> CMainTabCtrl::TakeOut(int nIndex)
{
    auto at = m_tabs.begin() + nIndex;
    std::unique_ptr<MainTabNode> node = std::move(*at);
    m_tabs.erase(at);
    if (m_pHover == node.get())
        m_pHover = nullptr;
    if (m_pActive == node.get())
        m_pActive = nullptr;
    return node;
}

// Returns 1 only when a new tab was listed. A page without a live window is refused, and a title
// already listed is activated instead; in both cases 0 comes back and pPage is not taken over. A
// new tab goes to the end of the list but is not activated here.
int CMainTabCtrl::AddTab(CString strTitle, CString strText, CWnd* pPage, int, int nAppPage)
{
    if (pPage == nullptr || !::IsWindow(pPage->GetSafeHwnd()))
        return 0;
    if (IndexOf(strTitle) >= 0) {
        ActivateTab(strTitle);
        return 0;
    }
    auto node = std::make_unique<MainTabNode>();
    node->strTitle = strTitle;
    node->strText = strText;
    node->pPage = pPage;
    node->nAppPage = nAppPage;
    m_tabs.push_back(std::move(node));
    return 1;
}

BOOL CMainTabCtrl::RemoveTab(CString strTitle)
{
    const int index = IndexOf(strTitle);
    if (index < 0)
        return FALSE;
    // The node is destroyed here, but its page lives on and is no longer deleted by the
    // destructor, so the caller has to deal with it.
    TakeOut(index);
    return TRUE;
}

CWnd* CMainTabCtrl::FindPage(CString strTitle) const
{
    const int index = IndexOf(strTitle);
    return index < 0 ? nullptr : m_tabs[static_cast<std::size_t>(index)]->pPage;
}

CWnd* CMainTabCtrl::GetActivePage() const
{
    return m_pActive ? m_pActive->pPage : nullptr;
}

CString CMainTabCtrl::GetActiveTitle() const
{
    return m_pActive ? m_pActive->strTitle : CString();
}

// ---- activation

void CMainTabCtrl::ActivateTab(CString strTitle)
{
    const int index = IndexOf(strTitle);
    if (index < 0)
        return;
    // Fetched before MoveToEnd, after which the index would name another tab.
    MainTabNode* node = m_tabs[static_cast<std::size_t>(index)].get();
    // A hidden tab comes back as the last visible one.
    if (!IsVisible(index))
        MoveToEnd(index);
    Activate(node);
}

void CMainTabCtrl::ActivateTabAt(int nIndex)
{
    if (MainTabNode* node = GetTabAt(nIndex))
        Activate(node);
}

void CMainTabCtrl::SwitchTo(MainTabNode* pNode)
{
    MainTabNode* previous = m_pActive;
    m_pActive = pNode;
    // Hiding comes before showing, so activating the tab that is already active leaves its page
    // shown; the other order would leave it hidden.
    if (previous && previous->pPage)
        previous->pPage->ShowWindow(SW_HIDE);
    if (pNode->pPage)
        pNode->pPage->ShowWindow(SW_SHOW);
}

void CMainTabCtrl::Activate(MainTabNode* pNode)
{
    SwitchTo(pNode);
    // The parent's notice is posted and the page's is sent: the page is called directly, while the
    // parent's waits in the message queue. The node may be gone when the parent reads it, which
    // IsTabListed can tell.
    NotifyParent(WM_MAINTAB_ACTIVATED, pNode, true);
    if (pNode->pPage)
        pNode->pPage->SendMessage(WM_MAINTAB_ACTIVATED, 0, 0);
}

// For a posted message the result tells just whether it was queued; the parent's own answer comes
// back only with bPost false. Without a parent the result is 0. pNode may be null.
LRESULT CMainTabCtrl::NotifyParent(UINT message, MainTabNode* pNode, bool bPost)
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return 0;
    const WPARAM wParam = reinterpret_cast<WPARAM>(pNode);
    if (bPost)
        return parent->PostMessage(message, wParam, 0);
    return parent->SendMessage(message, wParam, 0);
}

void CMainTabCtrl::CloseTab(MainTabNode* pNode)
{
    // The parent is asked first, and an answer of 0 keeps the tab. Having no parent also gives 0,
    // so nothing closes then.
    if (NotifyParent(WM_MAINTAB_CLOSING, pNode, false) == 0)
        return;
    // The parent may have dropped the tab itself while it answered.
    const int index = IndexOf(pNode);
    if (index >= 0) {
        // Closing another tab than the active one: its page must not stay shown
        // under the neighbour that is activated below.
        MainTabNode* wasActive = m_pActive;
        m_pActive = nullptr;
        // The node is destroyed here, so below this line pNode may be compared as an address but
        // no longer read.
        TakeOut(index);
        if (wasActive && wasActive != pNode && wasActive->pPage)
            wasActive->pPage->ShowWindow(SW_HIDE);
        // Null tells the parent that no tab is active. It is queued ahead of the notice from the
        // activation below, so the parent sees the two in that order.
        NotifyParent(WM_MAINTAB_ACTIVATED, nullptr, true);
        // The tab that took its place, else the new last one; none when the list is empty.
        ActivateTabAt(index < GetTabCount() ? index : index - 1);
    }
    Invalidate(FALSE);
}

void CMainTabCtrl::ClickHome()
{
    // Sent before m_pActive is cleared, so the parent still learns which tab is being left. The
    // strip does not hide that tab's page itself.
    NotifyParent(WM_MAINTAB_HOME, m_pActive, false);
    m_pActive = nullptr;
    Invalidate(FALSE);
}

void CMainTabCtrl::OnMenuCommand(UINT nID)
{
    const int k = static_cast<int>(nID - ID_MAINTAB_MENU_FIRST);
    if (k > GetTabCount() - m_nCapacity) {
        ActivateTabAt(k);
        return;
    }
    if (k < 0 || k >= GetTabCount())
        return;
    // A tab picked from the menu moves to the end and so into view: with 9 tabs and room for 7,
    // picking item 1 makes it index 8, and the former index 2 becomes hidden in its stead.
    MainTabNode* node = MoveToEnd(k);
    SwitchTo(node);
    NotifyParent(WM_MAINTAB_ACTIVATED, node, true);
}

void CMainTabCtrl::ShowOverflowMenu()
{
    const int hidden = HiddenCount();
    if (hidden <= 0)
        return;
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return;
    // The command id carries the list index, which OnMenuCommand gets back by subtracting
    // ID_MAINTAB_MENU_FIRST.
    for (int i = 0; i < hidden; ++i)
        ::AppendMenuW(menu, MF_STRING, ID_MAINTAB_MENU_FIRST + static_cast<UINT>(i),
                      m_tabs[static_cast<std::size_t>(i)]->strTitle);
    // A copy is converted to screen coordinates, since the mouse code needs m_rcArrow in client
    // ones.
    CRect arrow = m_rcArrow;
    ClientToScreen(&arrow);
    CPopupMenuSkinner* skinner = CPopupMenuSkinner::Instance();
    // The skinner is switched on just for the time the menu is tracked and off again after it, on
    // this window.
    skinner->Enable(TRUE, menu, m_hWnd);
    ::TrackPopupMenu(menu, 0, arrow.left + kMenuOffset, arrow.top + kMenuOffset, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    skinner->Enable(FALSE, menu, m_hWnd);
}

// ---- mouse

MainTabNode* CMainTabCtrl::VisibleTabAt(CPoint point) const
{
    // Starts behind the hidden tabs, so a click cannot land on one of them.
    for (int i = HiddenCount(); i < GetTabCount(); ++i) {
        MainTabNode* node = m_tabs[static_cast<std::size_t>(i)].get();
        if (node->rcItem.PtInRect(point))
            return node;
    }
    return nullptr;
}

MainTabNode* CMainTabCtrl::HoverTabAt(CPoint point) const
{
    // Runs over all tabs from the end, so the visible ones are tried before the hidden ones, and
    // the later tab wins where rectangles overlap.
    for (int i = GetTabCount() - 1; i >= 0; --i) {
        MainTabNode* node = m_tabs[static_cast<std::size_t>(i)].get();
        if (node->rcItem.PtInRect(point))
            return node;
    }
    return nullptr;
}

CRect CMainTabCtrl::CloseRect(const MainTabNode& node)
{
    // For a tab 24 high whose right edge is at 200, the mark covers x 185 to 194 and y 7 to 16.
    // The y counts from the top of the strip.
    const int left = node.rcItem.right - kCloseFromRight;
    const int top = (node.rcItem.Height() - kCloseSize) / 2;
    return CRect(left, top, left + kCloseSize, top + kCloseSize);
}

void CMainTabCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // A leave request serves once, so it is made again on the first move after each WM_MOUSELEAVE,
    // where OnMouseLeave clears the flag.
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&track);
        m_bTracking = 1;
    }
    // Set only when some hover state really changes, so plain movement within a tab does not
    // repaint the strip.
    bool repaint = false;
    MainTabNode* hover = HoverTabAt(point);
    if (hover != m_pHover) {
        // The close mark of the tab left behind must not stay lit.
        if (m_pHover)
            m_pHover->bCloseHover = 0;
        m_pHover = hover;
        repaint = true;
    }
    if (m_pHover) {
        const int onClose = CloseRect(*m_pHover).PtInRect(point) ? 1 : 0;
        if (onClose != m_pHover->bCloseHover) {
            m_pHover->bCloseHover = onClose;
            repaint = true;
        }
    }
    const int onArrow = m_rcArrow.PtInRect(point) ? 1 : 0;
    const int onHome = m_rcHome.PtInRect(point) ? 1 : 0;
    if (onArrow != m_bArrowHover || onHome != m_bHomeHover) {
        m_bArrowHover = onArrow;
        m_bHomeHover = onHome;
        repaint = true;
    }
    if (repaint)
        Invalidate(FALSE);
    CWnd::OnMouseMove(nFlags, point);
}

LRESULT CMainTabCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = 0;
    m_bArrowHover = 0;
    m_bHomeHover = 0;
    m_bPressed = 0;
    if (m_pHover)
        m_pHover->bCloseHover = 0;
    m_pHover = nullptr;
    Invalidate(FALSE);
    return 0;
}

void CMainTabCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The press just changes the look; the action waits for the button-up.
    if (m_pHover) {
        m_bPressed = 1;
        Invalidate(FALSE);
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CMainTabCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bPressed = 0;
    Click(point);
    CWnd::OnLButtonUp(nFlags, point);
}

void CMainTabCtrl::Click(CPoint point)
{
    // The arrow goes before the home tab and both before the other tabs. These flags come from the
    // last mouse move, not from the point passed in.
    if (m_bArrowHover) {
        ShowOverflowMenu();
        return;
    }
    if (m_bHomeHover) {
        ClickHome();
        return;
    }
    // A button-up on another tab than the one under the last move does nothing.
    MainTabNode* node = VisibleTabAt(point);
    if (node != nullptr && node == m_pHover) {
        // The close mark works on the active tab alone; a click on another tab's mark activates
        // that tab.
        if (node->bCloseHover && node == m_pActive) {
            CloseTab(node);
            return;
        }
        if (node != m_pActive)
            ActivateTab(node->strTitle);
    }
    Invalidate(FALSE);
}

void CMainTabCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    m_bPressed = 0;
    if (m_bHomeHover && !m_bArrowHover) {
        ClickHome();
    } else if (!m_bArrowHover) {
        // A double click closes the tab wherever it hits it, active or not. Once it is closed,
        // TakeOut has cleared m_pHover, so the button-up that follows does nothing to the
        // neighbour now under the mouse unless the mouse moves in between.
        MainTabNode* node = VisibleTabAt(point);
        if (node != nullptr && node == m_pHover)
            CloseTab(node);
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}
