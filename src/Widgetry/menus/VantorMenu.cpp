// CVantorMenu: items, creation, layout, showing and hiding, the background
// and the mouse capture that closes the menu on a click outside.
#include <Widgetry/VantorMenu.h>

#include <platform/ui/Cursor.h>

// AddItem and SetHeader only record data; Create then turns it into child buttons, lays them out
// and leaves the window hidden until ShowAt. An item added after Create gets no button window.
// While shown, the menu alternates between two states: with the mouse captured it sees presses
// anywhere, and once the cursor is inside it lets go so that its buttons get the mouse. Leaving
// the window takes the capture back. Hiding walks down the sub-menus through each button's
// m_pSubMenu, and m_bCaptured and m_bTracking record which state holds.
IMPLEMENT_DYNAMIC(CVantorMenu, CWnd)

BEGIN_MESSAGE_MAP(CVantorMenu, CWnd)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_MOVE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_MOUSELEAVE, &CVantorMenu::OnMouseLeave)
END_MESSAGE_MAP()

namespace {

constexpr const char16_t* kTitle = u"vantorZhu_Memu";

bool IsMenuWindow(HWND hwnd)
{
    char16_t name[32] = {};
    ::GetClassName(hwnd, name, 32);
    // GetClassName cuts the name at 31 characters, so kClassName has to stay shorter than 32 for
    // this comparison to match.
    return std::u16string_view(name) == CVantorMenu::kClassName;
}

CVantorMenu* MenuOf(HWND hwnd)
{
    // FromHandlePermanent creates no temporary wrapper, so a window of the menu class without a
    // C++ object here gives null.
    return hwnd != nullptr && IsMenuWindow(hwnd) ? dynamic_cast<CVantorMenu*>(CWnd::FromHandlePermanent(hwnd))
                                                 : nullptr;
}

BOOL HideMenuWindow(HWND hwnd, LPARAM)
{
    if (IsMenuWindow(hwnd)) {
        ::ShowWindow(hwnd, SW_HIDE);
        if (CVantorMenu* pMenu = MenuOf(hwnd))
            pMenu->HideSubMenus();
    }
    // TRUE keeps the enumeration going; FALSE would stop at the first window.
    return TRUE;
}

} // namespace

CVantorMenu::CVantorMenu() = default;

CVantorMenu::~CVantorMenu()
{
    // The item buttons and the header go before the window that holds them.
    m_items.clear();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// Only stores values. The header window is made in Create, whose own bShowHeader argument replaces
// the one given here.
void CVantorMenu::SetHeader(CString strText, int nIconId, int bShowHeader)
{
    m_strHeader = strText;
    m_nHeaderIconId = nIconId;
    m_nHeaderValue = 0;
    m_bExpanded = 1;
    m_bShowHeader = bShowHeader;
}

void CVantorMenu::AddItem(CString strText, int nCommandId, int nIconId, CVantorMenu* pSubMenu, int nFlags,
                          CString strTip)
{
    auto item = std::make_unique<STRU_BUTTONINFO>();
    item->nCommandId = nCommandId;
    // A separator keeps only its command id; text, icon, tip, sub-menu and the other flags are
    // dropped. The separator count is needed by GetMenuHeight, as these rows are half as high.
    if (nFlags & kSeparator) {
        item->bSeparator = 1;
        ++m_nSeparators;
    } else {
        item->strText = strText;
        item->nIconId = nIconId;
        item->bHasSubMenu = (nFlags & kSubMenu) ? 1 : 0;
        item->strTip = strTip;
        item->pSubMenu = item->bHasSubMenu ? pSubMenu : nullptr;
        item->bBold = (nFlags & kBold) ? 1 : 0;
        item->nItemFlag = (nFlags & kItemFlag) ? 1 : 0;
    }
    // Items are held by pointer, so the addresses given out by GetItem and FindItemButton survive
    // growth of the list.
    m_items.push_back(std::move(item));
}

bool CVantorMenu::RegisterMenuClass()
{
    WNDCLASS wc{};
    // The class is registered once and shared by all later menus; registering the same name again
    // would fail.
    if (::GetClassInfo(AfxGetInstanceHandle(), kClassName, &wc))
        return true;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return ::RegisterClass(&wc) != 0;
}

// Works once per window: a second call returns FALSE while the handle exists. The unnamed argument
// is ignored, and nHeight lasts only until RecalcLayout sets the height from the items.
BOOL CVantorMenu::Create(CWnd* pParent, int x, int y, int nWidth, int nHeight, int, int bShowHeader, int nStyle)
{
    if (GetSafeHwnd() != nullptr || !RegisterMenuClass())
        return FALSE;
    if (!CreateEx(0, kClassName, kTitle, WS_POPUP, x, y, nWidth, nHeight,
                  pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    m_pCommandTarget = pParent;
    m_nStyle = nStyle;
    m_bShowHeader = bShowHeader;
    if (m_bShowHeader) {
        if (!m_header.Create(m_strHeader, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kHeaderId))
            return FALSE;
        m_header.SetIconById(static_cast<UINT>(m_nHeaderIconId));
        m_header.SetHeaderValue(m_bExpanded);
    }
    for (auto& item : m_items) {
        CVantorButton& button = item->button;
        if (!button.Create(item->strText, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                           static_cast<UINT>(item->nCommandId)))
            return FALSE;
        button.SetIconById(static_cast<UINT>(item->nIconId));
        button.SetItemValue(item->bHasSubMenu);
        button.SetItemFlag(item->nItemFlag);
        button.m_strTip = item->strTip;
        button.m_pSubMenu = item->bHasSubMenu ? item->pSubMenu : nullptr;
        button.m_bBold = item->bBold;
        button.m_bSeparator = item->bSeparator;
        button.SetDrawStyle(m_nStyle);
        button.EnableWindow(TRUE);
    }
    RecalcLayout();
    // RecalcLayout shows the window through SWP_SHOWWINDOW, so the hiding has to come after it.
    ShowWindow(SW_HIDE);
    // Set last, because OnEraseBkgnd paints nothing until the menu is complete.
    m_bCreated = 1;
    return TRUE;
}

int CVantorMenu::GetMenuHeight() const
{
    if (!m_bExpanded)
        return kHeaderHeight;
    const int nRow = kRowHeight * m_nStyle;
    // With rows of 30, no header and five items of which one is a separator: 30 * 5 + 1 - 15 + 10
    // = 146. RecalcLayout ends the last row at 135, so 11 pixels stay free below it.
    return (m_bShowHeader ? kHeaderHeight : 0) + nRow * GetItemCount() + 1 - (nRow / 2) * m_nSeparators + 10;
}

void CVantorMenu::RecalcLayout()
{
    // SetWindowPos at the end changes the size and brings control back through OnSize; m_bInLayout
    // stops that second pass.
    if (GetSafeHwnd() == nullptr || m_bInLayout)
        return;
    m_bInLayout = true;
    CRect client;
    GetClientRect(&client);
    if (m_header.GetSafeHwnd() != nullptr) {
        if (m_bShowHeader)
            m_header.MoveWindow(0, 10, client.Width() - 10, kHeaderHeight - 10);
        else
            m_header.MoveWindow(0, 10, 0, 0);
    }
    const int nRow = kRowHeight * m_nStyle;
    const int nHeader = m_bShowHeader ? kHeaderHeight : 0;
    int top = m_bShowHeader ? kHeaderHeight : 2;
    bool bFirst = true;
    for (auto& item : m_items) {
        // The first row ends at a full row height counted from the header, or from 0 without one.
        // Without a header it starts at 2, so with rows of 30 it covers 2 to 30 and the next one
        // 30 to 60. A separator takes half a row from wherever it starts.
        const int bottom = item->bSeparator ? top + nRow / 2 : (bFirst ? nRow + nHeader : top + nRow);
        if (item->button.GetSafeHwnd() != nullptr) {
            item->button.MoveWindow(10, top, client.Width() - 20, bottom - top);
            item->button.ShowWindow(m_bExpanded ? SW_SHOW : SW_HIDE);
        }
        top = bottom;
        bFirst = false;
    }
    CRect window;
    GetWindowRect(&window);
    // Only the height changes, so the client width read above stays valid. The flags also make a
    // hidden menu visible, whoever asked for the layout.
    SetWindowPos(nullptr, 0, 0, window.Width(), GetMenuHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_bInLayout = false;
}

// Folding hides the item buttons and shrinks the window to the header's height; unfolding reverses
// both.
void CVantorMenu::SetExpanded(int bExpanded)
{
    if (bExpanded == m_bExpanded)
        return;
    m_bExpanded = bExpanded;
    m_header.SetHeaderValue(bExpanded);
    RecalcLayout();
}

void CVantorMenu::SetBackColor(COLORREF clr)
{
    m_clrBack = clr;
    for (auto& item : m_items)
        item->button.SetBackColor(clr);
}

void CVantorMenu::SetOption(int nOption)
{
    m_nOption = nOption;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// Any index outside the list gives null, including the -1 that stands for no keyboard item.
STRU_BUTTONINFO* CVantorMenu::GetItem(int nIndex)
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_items[static_cast<size_t>(nIndex)].get() : nullptr;
}

// Separators are skipped even when their id matches. Of several items with one id, the first is
// returned.
CVantorButton* CVantorMenu::FindItemButton(int nCommandId)
{
    for (auto& item : m_items)
        if (item->nCommandId == nCommandId && !item->bSeparator)
            return &item->button;
    return nullptr;
}

// The point, in screen coordinates, is where the corner named by nCorner goes. For kBottomRight at
// (500, 400) and a menu of 120 x 146, the window starts at (380, 254). An unlisted value means the
// top left corner.
void CVantorMenu::ShowAt(int x, int y, int nCorner)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = GetMenuHeight();
    switch (nCorner) {
    case kBottomLeft:
        y -= h;
        break;
    case kTopRight:
        x -= w;
        break;
    case kBottomRight:
        x -= w;
        y -= h;
        break;
    default:
        break;
    }
    SetWindowPos(&CWnd::wndTopMost, x, y, w, h, SWP_SHOWWINDOW);
    ShowWindow(SW_SHOWNORMAL);
    // A shown popup is the active window and takes the keys.
    if (!IsChild(CWnd::GetFocus()) && CWnd::GetFocus() != this)
        SetFocus();
    // Without the capture, a press outside the window would never arrive here and the menu could
    // not close on it.
    SetCapture();
    m_bCaptured = 1;
    m_bTracking = 0;
}

// Clears the hover and focus marks of every created button and hides the menus below, deepest
// first. This menu's own window stays as it is.
void CVantorMenu::HideSubMenus()
{
    for (auto& item : m_items) {
        CVantorButton& button = item->button;
        if (button.GetSafeHwnd() == nullptr)
            continue;
        button.m_bFocus = 0;
        button.m_bHover = 0;
        button.Invalidate(TRUE);
        // The test against this only stops a menu that lists itself. Menus must not form a longer
        // ring, or the recursion would not end.
        if (CVantorMenu* pSub = dynamic_cast<CVantorMenu*>(button.m_pSubMenu);
            pSub != nullptr && pSub != this && pSub->GetSafeHwnd() != nullptr) {
            pSub->HideSubMenus();
            pSub->ShowWindow(SW_HIDE);
        }
    }
}

void CVantorMenu::HideWithSubMenus()
{
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
    HideSubMenus();
}

void CVantorMenu::HideEveryMenu()
{
    ::EnumWindows(&HideMenuWindow, 0);
}

// Hides all top-level windows of the menu class, but resets the flags of this menu only. It does
// not release the mouse itself, so its callers pair it with ReleaseMenuCapture.
void CVantorMenu::HideAllMenus()
{
    HideEveryMenu();
    m_bCaptured = 0;
    m_bTracking = 0;
}

BOOL CVantorMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CWnd* pParent = m_pCommandTarget != nullptr ? m_pCommandTarget : GetParent();
    // The command target is asked first and its answer is dropped, so the menu's own routing runs
    // in any case and alone decides the return value.
    if (pParent != nullptr)
        pParent->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Item ids must differ from the header's in their low 16 bits, or their clicks end here as well.
BOOL CVantorMenu::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The header's click: its id seen through a 16-bit command id.
    if (LOWORD(wParam) == (kHeaderId & 0xFFFF))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

// While the mouse is captured, points can lie outside the client area or be negative. The right
// and bottom edges count as outside.
bool CVantorMenu::ClientContains(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    return client.PtInRect(point) != FALSE;
}

void CVantorMenu::ReleaseMenuCapture()
{
    // The capture is released only if this menu holds it, so that another window's capture is left
    // alone. The flags are cleared either way.
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    m_bCaptured = 0;
    m_bTracking = 0;
}

CVantorMenu* CVantorMenu::OtherMenuUnderCursor() const
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    HWND hwnd = ::WindowFromPoint(cursor);
    if (hwnd == nullptr)
        return nullptr;
    // The window under the cursor may be an item button, so its top-level ancestor is what is
    // checked.
    CVantorMenu* pMenu = MenuOf(::GetAncestor(hwnd, GA_ROOT));
    return pMenu != nullptr && pMenu != this && pMenu->IsWindowVisible() ? pMenu : nullptr;
}

BOOL CVantorMenu::OnEraseBkgnd(CDC* pDC)
{
    if (!m_bCreated)
        return 0;
    if (m_bExpanded) {
        CRect client;
        GetClientRect(&client);
        CRect body = client;
        if (m_bShowHeader)
            body.top = kHeaderHeight;
        pDC->FillSolidRect(body, m_clrBack);
        // With a header the frame begins one pixel above the body and has no top line; without
        // one, the top line is added below.
        const int top = m_bShowHeader ? kHeaderHeight - 1 : client.top;
        const int height = client.bottom - top;
        pDC->FillSolidRect(client.left, top, 1, height, kFrameColor);
        pDC->FillSolidRect(client.right - 1, top, 1, height, kFrameColor);
        pDC->FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, kFrameColor);
        if (!m_bShowHeader)
            pDC->FillSolidRect(client.left, client.top, client.Width(), 1, kFrameColor);
    }
    return 1;
}

void CVantorMenu::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CVantorMenu::OnMove(int x, int y)
{
    CWnd::OnMove(x, y);
    if (m_header.GetSafeHwnd() != nullptr)
        m_header.Invalidate(TRUE);
    for (auto& item : m_items)
        if (item->button.GetSafeHwnd() != nullptr)
            item->button.ResetBackground();
}

void CVantorMenu::OnMouseMove(UINT nFlags, CPoint point)
{
    // Tracking asks for a single WM_MOUSELEAVE, so it is requested again only after that message
    // has cleared m_bTracking.
    if (!m_bCaptured && !m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 2};
        m_bTracking = ::TrackMouseEvent(&track) ? 1 : 0;
    }
    if (m_bCaptured) {
        // Once the cursor is inside, the capture has to go, or the item buttons would get no mouse
        // messages.
        if (ClientContains(point)) {
            ReleaseMenuCapture();
        } else if (CVantorMenu* pOther = OtherMenuUnderCursor()) {
            ReleaseMenuCapture();
            // The cursor has moved onto another open menu: this one closes with everything below
            // it. The other menu drops its sub-menus and its captured mark, so its next mouse move
            // can start tracking.
            HideWithSubMenus();
            pOther->HideSubMenus();
            pOther->m_bCaptured = 0;
            pOther->Invalidate(TRUE);
        }
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CVantorMenu::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A point outside the client area can only arrive through the capture, which makes it a press
    // outside the menu.
    if (ClientContains(point))
        return;
    ReleaseMenuCapture();
    HideAllMenus();
    CWnd::OnLButtonDown(nFlags, point);
}

LRESULT CVantorMenu::OnMouseLeave(WPARAM, LPARAM)
{
    if (!m_bCaptured && m_bTracking) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        CRect window;
        GetWindowRect(&window);
        // Moving onto an item button also counts as leaving the menu's client area. The capture is
        // taken back only when the cursor is outside the whole window.
        if (!window.PtInRect(cursor)) {
            SetCapture();
            m_bCaptured = 1;
        }
    }
    m_bTracking = 0;
    return 0;
}
