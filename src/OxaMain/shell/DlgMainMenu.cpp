// CDlgMainMenu: the main menu's items, painting, shape and mouse.
#include "shell/DlgMainMenu.h"

#include <Widgetry/MemDC.h>
#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <cstddef>
#include <type_traits>

// The main window reads the text through the item's address.
static_assert(std::is_standard_layout_v<MainMenuItem> && offsetof(MainMenuItem, text) == 0);

namespace {

constexpr COLORREF kKeyColour = RGB(255, 0, 255);
// A COLORREF holds blue, green, red from the high byte down: red 0x27, green 0x3C, blue 0x04, a
// dark green.
constexpr COLORREF kTextColour = 0x043C27;
constexpr int kTextIndent = 28;
constexpr int kItemMargin = 10;
constexpr int kCornerSize = 3;

struct StandardItem {
    const char16_t* text;
    const char16_t* icon;
};

constexpr StandardItem kStandardItems[] = {
    {u"关于青禾簿", u"\\skin2\\mainMenu\\qor_about_over.bmp"},
    {u"切换用户", u"\\skin2\\mainMenu\\update_account_over.bmp"},
    {u"退出系统", u"\\skin2\\mainMenu\\qor_exit_over.bmp"},
};

platform::DialogTemplate MainMenuTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPSIBLINGS;
    dialog.cx = 100; // 150 x 180 pixels
    dialog.cy = 111;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    return dialog;
}

const platform::DialogTemplateRegistrar g_mainMenuTemplate(CDlgMainMenu::IDD, MainMenuTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgMainMenu, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_MOUSELEAVE, &CDlgMainMenu::OnMouseLeave)
    ON_WM_ACTIVATE()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CDlgMainMenu::CDlgMainMenu(CWnd* pParent) : CDialog(IDD, pParent)
{
    CSkinImageMgr* images = CSkinImageMgr::GetInstance();
    m_pBackground = images->GetImage(u"\\skin2\\mainmenu_bk.bmp");
    m_pHoverImage = images->GetImage(u"\\skin2\\item.bk.bmp");
    m_font.CreateFont(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

CDlgMainMenu::~CDlgMainMenu()
{
    ClearItems();
}

BOOL CDlgMainMenu::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

// Hides where the base would end the dialog, so the window and its items remain for the next
// showing.
void CDlgMainMenu::OnCancel()
{
    ShowWindow(SW_HIDE);
}

// ---- items ----

void CDlgMainMenu::LoadItems()
{
    // Needed before the refill: AddItem refuses a text already present, so old items would
    // otherwise keep their places and order.
    ClearItems();
    for (const StandardItem& item : kStandardItems)
        AddItem(item.text, item.icon);
}

// The text identifies an item, for RemoveItem as well. The window is not resized here; OnSize
// applies the height the items need.
int CDlgMainMenu::AddItem(CString strText, CString strIcon)
{
    for (const auto& item : m_items) {
        if (item->text == strText)
            return 0;
    }
    auto item = std::make_unique<MainMenuItem>();
    item->text = strText;
    item->icon = CSkinImageMgr::GetInstance()->GetImage(strIcon);
    m_items.push_back(std::move(item));
    return 1;
}

int CDlgMainMenu::RemoveItem(CString strText)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if ((*it)->text != strText)
            continue;
        // The hover pointer does not own the item, so it is dropped before the erase frees what it
        // points to.
        if (m_pHovered == it->get())
            m_pHovered = nullptr;
        m_items.erase(it);
        break;
    }
    return 1;
}

int CDlgMainMenu::ClearItems()
{
    m_pHovered = nullptr;
    m_items.clear();
    return 1;
}

// Three items give 105 + 75 = 180. The last one then ends at 100 + 2 * 25 + 20 = 170, and 10
// pixels stay free below it for any number of items.
int CDlgMainMenu::HeightForItems() const
{
    return 105 + kItemPitch * static_cast<int>(m_items.size());
}

// Items are 20 high at a pitch of 25: the first covers 100 to 120, the second 125 to 145. The 5
// pixels between them belong to no item.
void CDlgMainMenu::LayOutItems(const CRect& client)
{
    int top = kItemTop;
    for (const auto& item : m_items) {
        item->rect = CRect(client.left + kItemMargin, top, client.right - kItemMargin, top + kItemHeight);
        top += kItemPitch;
    }
}

// Lays the items out first, so the test holds even when items or size changed since the last
// paint. Gaps and the area above the first item give null.
MainMenuItem* CDlgMainMenu::ItemAt(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    LayOutItems(client);
    for (const auto& item : m_items) {
        if (item->rect.PtInRect(point))
            return item.get();
    }
    return nullptr;
}

// ---- size and painting ----

void CDlgMainMenu::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // The height always follows the items, while the width is taken as given. Setting it brings a
    // nested WM_SIZE: with three items a height of 200 is put back to 180, and the nested call
    // finds 180 and stops.
    const int height = HeightForItems();
    if (cy != height)
        SetWindowPos(nullptr, 0, 0, cx, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDlgMainMenu::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased, since OnPaint fills the whole client area; erasing first
    // would only flicker.
    return TRUE;
}

void CDlgMainMenu::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC dc(&paint, client);
    const HDC hdc = dc.GetSafeHdc();
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    if (m_pBackground != nullptr)
        m_pBackground->Draw9grid(hdc, client, CRect(10, 150, 10, 10));

    LayOutItems(client);
    CFont* pOldFont = dc.SelectObject(&m_font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(kTextColour);
    for (const auto& item : m_items) {
        // The hover picture goes down first, so that the icon and text stand on top of it. Either
        // picture may be missing, and the text is still drawn.
        if (item.get() == m_pHovered && m_pHoverImage != nullptr)
            m_pHoverImage->Draw9gridTransparent(hdc, item->rect, CRect(10, 10, 10, 10));
        if (item->icon != nullptr && item->icon->GetWidth() > 0)
            item->icon->TransparentBlt(hdc, item->rect.left + 2, item->rect.top + 2);
        CRect text = item->rect;
        text.left += kTextIndent;
        dc.DrawText(item->text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    dc.SelectObject(pOldFont);

    // The background's rounded corners shape the window; the region follows the
    // size only, as setting it repaints.
    if (m_szRegion != client.Size()) {
        // Stored before the cut, so a paint set off by the new region finds the size equal and
        // does not cut again. The cut comes last because it works from the picture drawn in dc.
        m_szRegion = client.Size();
        CVantorWTS().ChangeWindowRgn(m_hWnd, &dc, kKeyColour, kCornerSize);
    }
}

// ---- mouse and focus ----

void CDlgMainMenu::OnMouseMove(UINT nFlags, CPoint point)
{
    // Windows reports the mouse leaving once per request. OnMouseLeave clears the flag, so the
    // next move asks again; a failed request leaves it FALSE and is also retried.
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        m_bTracking = ::TrackMouseEvent(&track);
    }
    MainMenuItem* pItem = ItemAt(point);
    // Repaints only when the mouse passes to another item or off the items, not at each move.
    if (pItem != m_pHovered) {
        m_pHovered = pItem;
        InvalidateRect(nullptr, FALSE);
    }
    CDialog::OnMouseMove(nFlags, point);
}

// The choice is the item last marked by OnMouseMove, not one looked up at the release point; with
// no item marked the menu stays open.
void CDlgMainMenu::OnLButtonUp(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonUp(nFlags, point);
    if (m_pHovered == nullptr)
        return;
    // Kept in a local because hiding the window can bring messages that clear m_pHovered. The item
    // still belongs to m_items and SendMessage waits for the handler, so the handler can read the
    // text, but must do so before it rebuilds the items.
    MainMenuItem* pChosen = m_pHovered;
    ShowWindow(SW_HIDE);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_ITEM_CHOSEN, reinterpret_cast<WPARAM>(pChosen), 0);
    m_pHovered = nullptr;
}

LRESULT CDlgMainMenu::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    m_pHovered = nullptr;
    InvalidateRect(nullptr, FALSE);
    return 0;
}

void CDlgMainMenu::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        ShowWindow(SW_HIDE);
}

// Closes the menu when the operator turns to another window: whatever takes the focus away also
// hides it.
void CDlgMainMenu::OnKillFocus(CWnd* pNewWnd)
{
    CDialog::OnKillFocus(pNewWnd);
    ShowWindow(SW_HIDE);
}

void CDlgMainMenu::OnSetFocus(CWnd* pOldWnd)
{
    CDialog::OnSetFocus(pOldWnd);
    // Shows the window without activating it, so the window that was active stays so.
    ShowWindow(SW_SHOWNA);
}
