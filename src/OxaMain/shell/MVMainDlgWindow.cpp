// The main window's own window: dialog 102, the resources its constructor
// makes, the controls, the navigation buttons, the layout, the tray icon and the
// restart of the program.
#include "shell/MVMainDlg.h"

#include "settings/SystemLockDlg.h"

#include <Widgetry/SkinImage.h>
#include <platform/CRuntime.h>
#include <platform/Process.h>
#include <platform/ui/IconResources.h>

namespace {

// The program icon is a generated picture (there are no resources here).
const platform::IconResourceRegistrar g_programIcon(CMVMainDlg::IDI_PROGRAM, u"\\Skin2\\main\\app_icon.png");

// The pitch leaves 10 pixels between buttons 75 wide: the five lefts are 14, 99, 184, 269 and 354.
constexpr int kNavLeft = 14;
constexpr int kNavTop = 29;
constexpr int kNavWidth = 75;
constexpr int kNavHeight = 76;
constexpr int kNavPitch = 85;

struct NavSpec {
    const char16_t* title;
    const char16_t* icon;
};

constexpr NavSpec kNavSpecs[] = {
    {u"首 页", u"店铺管理.png"},    {u"网店管理", u"网店管理.png"}, {u"应用中心", u"应用中心.png"},
    {u"店铺体检", u"店铺体检.png"}, {u"系统设置", u"系统设置.png"},
};

// The template is written in dialog units; the window is laid out in pixels.
constexpr int Dx(int px)
{
    // Multiplying first keeps the precision until the one rounding down: 880 pixels give 3520 / 6
    // = 586 units.
    return px * 4 / 6;
}
constexpr int Dy(int px)
{
    // Rounded down in the same way: 660 pixels give 5280 / 13 = 406 units.
    return px * 8 / 13;
}

platform::DialogItem Item(int id, const char16_t* cls, DWORD style, int left, int top, int right, int bottom)
{
    // The size is converted from the pixel size, not from the two converted edges, so controls of
    // equal pixel width get equal unit widths wherever they stand.
    return {id, cls, u"", style, 0, Dx(left), Dy(top), Dx(right - left), Dy(bottom - top)};
}

void MakeFont(CFont& font, int height, int weight, BOOL underline)
{
    // A positive height asks for the cell height in logical units; it is not a point size.
    font.CreateFont(height, 0, 0, 0, weight, FALSE, underline, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

// One window of the layout batch; windows that do not exist are left out, since
// a bad window would drop the whole batch.
void Defer(HDWP& batch, CWnd* pWnd, const CRect& rect)
{
    // The batch is passed by reference because DeferWindowPos may return another handle, or null
    // when it fails. After a null the remaining calls do nothing, and the caller must not end the
    // batch.
    if (batch == nullptr || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    batch = ::DeferWindowPos(batch, pWnd->GetSafeHwnd(), nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                             SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOZORDER);
}

} // namespace

// Positions are those of the layout at 880 x 660; the layout places them again.
platform::DialogTemplate CMVMainDlg::WindowTemplate()
{
    // Right edge of the design width. Controls placed from R keep their distance to it, as they do
    // in LayoutControls, where R is the real client width.
    constexpr int R = 880;
    constexpr DWORD kButton = BS_OWNERDRAW;
    // Items without this flag start hidden and need a ShowWindow elsewhere to appear.
    constexpr DWORD kShown = WS_VISIBLE;
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT;
    dialog.cx = Dx(880);
    dialog.cy = Dy(660);
    dialog.caption = kProductName;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    dialog.items = {
        Item(IDC_MAIN_MENU, u"BUTTON", kButton, 0, 0, 154, 27),
        Item(IDC_FUNCTIONS_MENU, u"BUTTON", kButton, 159, 0, 221, 27),
        Item(IDC_REPORTS_MENU, u"BUTTON", kButton, 226, 0, 288, 27),
        Item(IDC_HOTLINE, u"BUTTON", kButton, R - 518, 2, R - 378, 31),
        Item(IDC_APP_CENTRE, u"BUTTON", kButton, R - 538, 2, R - 458, 31),
        Item(IDC_STORE_CHECK, u"BUTTON", kButton, R - 458, 2, R - 378, 31),
        Item(IDC_QUESTION, u"BUTTON", kButton, R - 410, 2, R - 378, 31),
        Item(IDC_FORUM, u"BUTTON", kButton | kShown, R - 378, 2, R - 378, 31),
        Item(IDC_UNREAD, u"BUTTON", kButton, R - 313, 2, R - 313, 31),
        Item(IDC_SUPPORT, u"BUTTON", kButton | kShown, R - 313, 2, R - 250, 31),
        Item(IDC_HELP_BUTTON, u"BUTTON", kButton | kShown, R - 245, 2, R - 183, 31),
        Item(IDC_SETTINGS_MENU, u"BUTTON", kButton | kShown, R - 182, 2, R - 120, 31),
        Item(IDC_MINIMIZE, u"BUTTON", kButton | kShown, R - 117, 2, R - 85, 31),
        Item(IDC_MAXIMIZE, u"BUTTON", kButton | kShown, R - 83, 2, R - 53, 31),
        Item(IDC_CLOSE, u"BUTTON", kButton | kShown, R - 51, 2, R - 2, 31),
        Item(IDC_SEARCH_EDIT, u"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | kShown, R - 250, 55, R - 110, 73),
        Item(IDC_PRICE_SEARCH, u"BUTTON", kButton | kShown, R - 102, 50, R - 26, 76),
        Item(IDC_TAB_BACK, u"BUTTON", kButton | kShown, 2, 111, 8, 135),
        Item(IDC_CLOUD_ACCOUNT, u"BUTTON", kButton, 0, 0, 0, 0),
        Item(IDC_CLOUD_SYNC, u"BUTTON", kButton, 0, 0, 0, 0),
        Item(IDC_SYNC_ANIMATION, u"STATIC", 0, 0, 0, 0, 0),
        Item(IDC_STATUS_TEXT, u"STATIC", 0, 0, 0, 0, 0),
        Item(IDC_ONLINE_USERS, u"BUTTON", kButton, 6, 634, 206, 656),
    };
    return dialog;
}

void CMVMainDlg::CreateWindowResources()
{
    // Asks for the id under which g_programIcon registers its picture; AddTrayIcon uses the same
    // icon, so this has to run before it.
    m_hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_PROGRAM));
    MakeFont(m_font, 12, FW_NORMAL, FALSE);
    MakeFont(m_fontText, 12, FW_NORMAL, FALSE);
    MakeFont(m_fontUnderline, 12, FW_NORMAL, TRUE);
    MakeFont(m_fontBold, 13, FW_BOLD, FALSE);
    CSkinImageMgr* images = CSkinImageMgr::GetInstance();
    m_pImgFrame = images->GetImage(u"\\skin2\\main\\mainFrame.bmp");
    m_pImgSearchFrame = images->GetImage(u"\\skin2\\main\\输入框.png");
    m_pImgFrameEx = images->GetImage(u"\\skin2\\main\\mainFrameEx.bmp");
    // Manual reset and not signalled at first: once set, the event stays set until it is reset
    // explicitly.
    m_hSyncEvent = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
}

// Each owned pointer and handle is nulled after its release, so a second call does not free it
// twice. The skin images come from the shared manager and are not deleted here.
void CMVMainDlg::FreeWindowResources()
{
    // hWnd is filled in before the icon is added, so the delete is tried even when the adding
    // failed; it is skipped when AddTrayIcon never ran.
    if (m_bTrayIcon || m_nid.hWnd != nullptr)
        ::Shell_NotifyIconW(NIM_DELETE, &m_nid);
    m_bTrayIcon = FALSE;
    if (!m_mapFunctionButtons.empty()) {
        m_mapFunctionButtons.clear();
        // One main window lives at a time: the next one numbers its buttons from the start again.
        TopFunctionButton::ResetCounter();
    }
    delete m_pHomePanel;
    // A null panel also turns LayoutControls into a no-op, so a size message that comes later
    // finds nothing to place.
    m_pHomePanel = nullptr;
    if (m_hBackground != nullptr)
        ::DeleteObject(m_hBackground);
    m_hBackground = nullptr;
    if (m_hSyncEvent != nullptr)
        ::CloseHandle(m_hSyncEvent);
    m_hSyncEvent = nullptr;
}

void CMVMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Without the control objects there is nothing to attach, and just the base exchange runs.
    if (!m_pCtl)
        return;
    // Each id here must also be an item of WindowTemplate, since DDX_Control attaches the member
    // to an existing child window. A control added or removed in one place has to be changed in
    // the other.
    DDX_Control(pDX, IDC_MAIN_MENU, m_pCtl->m_btnMainMenu);
    DDX_Control(pDX, IDC_FUNCTIONS_MENU, m_pCtl->m_btnFunctions);
    DDX_Control(pDX, IDC_REPORTS_MENU, m_pCtl->m_btnReports);
    DDX_Control(pDX, IDC_SETTINGS_MENU, m_pCtl->m_btnSettings);
    DDX_Control(pDX, IDC_MINIMIZE, m_pCtl->m_btnMinimize);
    DDX_Control(pDX, IDC_MAXIMIZE, m_pCtl->m_btnMaximize);
    DDX_Control(pDX, IDC_CLOSE, m_pCtl->m_btnClose);
    DDX_Control(pDX, IDC_HELP_BUTTON, m_pCtl->m_btnHelp);
    DDX_Control(pDX, IDC_SUPPORT, m_pCtl->m_btnSupport);
    DDX_Control(pDX, IDC_FORUM, m_pCtl->m_btnForum);
    DDX_Control(pDX, IDC_UNREAD, m_pCtl->m_btnUnread);
    DDX_Control(pDX, IDC_ONLINE_USERS, m_pCtl->m_btnOnlineUsers);
    DDX_Control(pDX, IDC_STORE_CHECK, m_pCtl->m_btnStoreCheck);
    DDX_Control(pDX, IDC_APP_CENTRE, m_pCtl->m_btnAppCentre);
    DDX_Control(pDX, IDC_QUESTION, m_pCtl->m_btnQuestion);
    DDX_Control(pDX, IDC_HOTLINE, m_pCtl->m_btnHotline);
    DDX_Control(pDX, IDC_SEARCH_EDIT, m_pCtl->m_edtSearch);
    DDX_Control(pDX, IDC_PRICE_SEARCH, m_pCtl->m_btnPriceSearch);
    DDX_Control(pDX, IDC_TAB_BACK, m_pCtl->m_btnTabBack);
    DDX_Control(pDX, IDC_CLOUD_ACCOUNT, m_pCtl->m_btnCloudAccount);
    DDX_Control(pDX, IDC_CLOUD_SYNC, m_pCtl->m_btnCloudSync);
    DDX_Control(pDX, IDC_SYNC_ANIMATION, m_pCtl->m_picSync);
    DDX_Control(pDX, IDC_STATUS_TEXT, m_pCtl->m_lblStatus);
}

void CMVMainDlg::BuildNavButtons()
{
    for (const NavSpec& spec : kNavSpecs) {
        // The generated icons carry no label: the title is the caption drawn under the icon.
        auto pButton = std::make_unique<TopFunctionButton>(spec.title, spec.icon, spec.title, this);
        // The id the button took at its construction becomes the map key; the map owns the button
        // from here on.
        const UINT nId = pButton->m_nId;
        m_mapFunctionButtons[nId] = std::move(pButton);
    }
}

void CMVMainDlg::PlaceNavButtons()
{
    int left = kNavLeft;
    // Places follow the map's iteration order, not the order of kNavSpecs itself.
    for (const auto& [nId, pButton] : m_mapFunctionButtons) {
        if (pButton->m_pButton->GetSafeHwnd() != nullptr)
            pButton->m_pButton->MoveWindow(left, kNavTop, kNavWidth, kNavHeight);
        // Advances for a button without a window too, so the others keep their places.
        left += kNavPitch;
    }
}

void CMVMainDlg::LayoutControls()
{
    // Sizing can happen before the home panel and the controls are made or after they are freed;
    // the layout then does nothing.
    if (m_pHomePanel == nullptr || !m_pCtl || GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int R = client.right;
    const int B = client.bottom;

    // The caption of the unread button doubles as its state: an empty text means nothing unread.
    m_pCtl->m_btnUnread.GetWindowText(m_strUnreadCount);
    const bool noUnread = m_strUnreadCount.IsEmpty();
    // With a caption the button keeps its present place, read in screen coordinates and turned
    // into client ones. Without one it collapses to zero width at R - 313.
    CRect unread;
    m_pCtl->m_btnUnread.GetWindowRect(&unread);
    ScreenToClient(&unread);
    if (noUnread)
        unread = CRect(R - 313, 2, R - 313, 31);
    // The store check, app centre and hotline buttons are chained leftwards from this x. At a
    // width of 880 with nothing unread it is 502, which puts them at 422 to 502, 342 to 422 and
    // 202 to 342.
    const int forumX = noUnread ? R - 378 : R - 372;
    // The page area starts just below the tab strip, which ends at 135, and leaves 28 pixels for
    // the bottom bar: at 880 x 660 it runs from (2, 136) to (878, 632). The home panel and the
    // active tab's page share it.
    const CRect page(2, 136, R - 2, B - 28);

    // The number is a starting size; the system enlarges the batch when more windows are deferred.
    HDWP batch = ::BeginDeferWindowPos(18);
    Defer(batch, &m_pCtl->m_btnMainMenu, CRect(0, 0, 154, 27));
    Defer(batch, &m_pCtl->m_btnFunctions, CRect(159, 0, 221, 27));
    Defer(batch, &m_pCtl->m_btnReports, CRect(226, 0, 288, 27));
    Defer(batch, &m_tabCtrl, CRect(8, 111, R - 2, 135));
    Defer(batch, &m_pCtl->m_btnTabBack, CRect(2, 111, 8, 135));
    Defer(batch, &m_pCtl->m_edtSearch, CRect(R - 250, 55, R - 110, 73));
    Defer(batch, &m_pCtl->m_btnPriceSearch, CRect(R - 102, 50, R - 26, 76));
    Defer(batch, &m_pCtl->m_btnClose, CRect(R - 51, 2, R - 2, 31));
    Defer(batch, &m_pCtl->m_btnMaximize, CRect(R - 83, 2, R - 53, 31));
    Defer(batch, &m_pCtl->m_btnMinimize, CRect(R - 117, 2, R - 85, 31));
    Defer(batch, &m_pCtl->m_btnSettings, CRect(R - 182, 2, R - 120, 31));
    Defer(batch, &m_pCtl->m_btnHelp, CRect(R - 245, 2, R - 183, 31));
    Defer(batch, &m_pCtl->m_btnSupport, CRect(R - 313, 2, R - 250, 31));
    Defer(batch, &m_pCtl->m_btnUnread, unread);
    Defer(batch, &m_pCtl->m_btnForum, CRect(forumX, 2, forumX, 31));
    Defer(batch, &m_pCtl->m_btnStoreCheck, CRect(forumX - 80, 2, forumX, 31));
    Defer(batch, &m_pCtl->m_btnAppCentre, CRect(forumX - 160, 2, forumX - 80, 31));
    Defer(batch, &m_pCtl->m_btnHotline, CRect(forumX - 300, 2, forumX - 160, 31));
    Defer(batch, m_pHomePanel, page);
    Defer(batch, m_tabCtrl.GetSafeHwnd() ? m_tabCtrl.GetActivePage() : nullptr, page);
    // The lock dialog overlaps the page a little on three sides: at 880 x 660 it covers (-3, 130)
    // to (882, 632), its bottom level with the page.
    Defer(batch, m_pLockDlg, CRect(page.left - 5, page.top - 6, page.right + 4, page.bottom));
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);

    // The batch moves windows but does not show or hide them, so visibility is set apart. The
    // search needs right 0200 and an unlocked screen, and a change of either takes effect here at
    // the next layout.
    const int search = HasRight(u"0200") && !m_bScreenLocked ? SW_SHOW : SW_HIDE;
    m_pCtl->m_edtSearch.ShowWindow(search);
    m_pCtl->m_btnPriceSearch.ShowWindow(search);

    // These four are put at zero size and hidden on every layout, so showing one elsewhere lasts
    // only until the next pass.
    for (CWnd* pBottom : {static_cast<CWnd*>(&m_pCtl->m_btnCloudAccount), static_cast<CWnd*>(&m_pCtl->m_btnCloudSync),
                          static_cast<CWnd*>(&m_pCtl->m_picSync), static_cast<CWnd*>(&m_pCtl->m_lblStatus)}) {
        if (pBottom->GetSafeHwnd() != nullptr)
            pBottom->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    // The on-line users button keeps to the bottom bar's left end as the window grows.
    if (m_pCtl->m_btnOnlineUsers.GetSafeHwnd() != nullptr)
        m_pCtl->m_btnOnlineUsers.SetWindowPos(nullptr, 6, B - 26, 200, 22, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMVMainDlg::AddTrayIcon()
{
    // The structure is kept as a member because hWnd and uID together identify the icon again when
    // FreeWindowResources removes it.
    m_nid = NOTIFYICONDATAW{};
    m_nid.cbSize = sizeof(NOTIFYICONDATAW);
    m_nid.hWnd = m_hWnd;
    m_nid.uID = IDI_PROGRAM;
    m_nid.uFlags = NIF_TIP | NIF_ICON | NIF_MESSAGE;
    // The tray reports mouse events on the icon to the window under this message.
    m_nid.uCallbackMessage = WM_TRAY_NOTIFY;
    m_nid.hIcon = m_hIcon;
    wcscpy_s(m_nid.szTip, 128, kProductName);
    // Without a system tray the icon is not shown (FALSE), and the window then
    // minimises instead of hiding itself there.
    m_bTrayIcon = ::Shell_NotifyIconW(NIM_ADD, &m_nid);
}

// With bClose set and the copy started, this one closes through its normal WM_CLOSE path. In every
// other case, a failed start included, the process ends at once through ExitProcess, without the
// destructors of live C++ objects on the stack.
void CMVMainDlg::RestartProgram(int bClose)
{
    ::Sleep(1000);
    ShowWindow(SW_HIDE);
    const bool started = platform::StartSelfAgain();
    if (bClose && started) {
        // The copy takes over: this one closes without the exit question.
        m_bQuietClose = 1;
        // Posted rather than sent, so this method returns to its caller before the close is
        // handled.
        PostMessage(WM_CLOSE);
        return;
    }
    ::ExitProcess(static_cast<UINT>(-1));
}
