// The main window's start, in its fixed order: each step relies on the session
// and the shop data of the earlier ones. Also the skinned frame controls.
#include "shell/MVMainDlg.h"

#include "client/LocalService.h"
#include "shell/MVMainApp.h"
#include "shell/UserLoginDlg.h"

#include <Widgetry/SkinImage.h>
#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/Profile.h>

namespace {

// Start size in pixels, used only when AUTOMAX in SysSetting.ini is 0 or missing.
constexpr int kStartWidth = 880;
constexpr int kStartHeight = 660;
// The main window's tooltip: delay kind 2 (the initial delay), behaviour 12, links to message 1005.
constexpr DWORD kTipDelayKind = 2;
constexpr DWORD kTipBehaviour = 12;
constexpr UINT kTipLinkMessage = 1005;

// Pictures as normal, hover, pressed and disabled; a focused button looks normal.
void SetFaces(CSkinButton& button, const CString& normal, const CString& hover, const CString& pressed,
              const CString& disabled)
{
    button.SetBackgroundImage(normal, hover, pressed, normal, disabled);
}

// The three pictures "<name>（普通）.png", "（划过）.png" and "（点击）.png" below "\Skin2\main\",
// the pressed one also standing for the disabled state.
void SetMainFaces(CSkinButton& button, const CString& name)
{
    const CString base = u"\\Skin2\\main\\" + name;
    SetFaces(button, base + u"（普通）.png", base + u"（划过）.png", base + u"（点击）.png", base + u"（点击）.png");
}

// The caption buttons: "普通.png", "划过.png", "点击.png" below "\skin2\main\按钮\<folder>\".
void SetCaptionFaces(CSkinButton& button, const CString& folder)
{
    const CString base = u"\\skin2\\main\\按钮\\" + folder + u"\\";
    // Unlike SetMainFaces, a disabled caption button shows its normal picture, not the pressed
    // one.
    SetFaces(button, base + u"普通.png", base + u"划过.png", base + u"点击.png", base + u"普通.png");
}

} // namespace

// The dialog hangs on the desktop because the main window is not shown yet. Members change only
// after IDOK, so a cancelled sign-in leaves the session untouched. LoadRights later depends on the
// user id and admin flag stored here.
BOOL CMVMainDlg::RunOperatorLogin()
{
    CUserLoginDlg login(CWnd::FromHandle(::GetDesktopWindow()));
    if (login.DoModal() != IDOK)
        return FALSE;
    SetSid(login.m_strSid);
    m_strUserName = login.m_strUserName;
    m_strUserId = login.m_strUserId;
    m_bIsAdmin = login.m_bIsAdmin;
    return TRUE;
}

// Runs in three stages: sign-in and data loading, then skinning and child windows, then size and
// layout. Both early exits come before any timer, worker thread or tray icon is started here, so a
// step moved above them would also need undoing on cancel.
BOOL CMVMainDlg::OnInitDialog()
{
    // The skinning steps below dereference m_pCtl without a check, so the control objects have to
    // be created first.
    m_pCtl = std::make_unique<FrameControls>();
    CDialog::OnInitDialog();
    InstallCrashFilter();
    ::SetEvent(m_hSyncEvent);
    ::SHCreateDirectory(nullptr, g_strWorkPath + u"\\BugReport\\");

    // Before the sign-in: an operator name holding one of the listed characters
    // would not survive the login request without it.
    LoadBackslashCharList();
    if (!RunOperatorLogin()) {
        // EndDialog only marks the dialog for closing and the function would run on, so the return
        // is what keeps the remaining steps from running without a session.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    RegisterComponents();
    ImportEarlierInstallation();
    RecordInstallPath(FALSE);

    // An empty industry runs the first-run wizard; cancelling it ends the program.
    LoadShopInfo();
    // The result of LoadShopInfo is not looked at: a failed read continues with the values already
    // held, and only this flag ends the start.
    if (m_bStartCancelled) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    AddOperateInfo(u"111");
    LoadShopSettings();
    LoadRights();
    // The engine may be slow or unreachable: the start does not wait for it.
    StartCloudLogin();
    InstallCloudDisk();

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // WS_CAPTION (0xC00000) includes the WS_BORDER bit (0x800000). Removal happens before adding,
    // so the title bar goes and a thin border stays.
    ModifyStyle(WS_CAPTION, WS_BORDER);
    // SkinCloudButtons builds its file paths from this folder, so it must be set before that call.
    m_strSkinFolder = m_wts.GetWorkPath(0);
    SetWindowText(CMVMainApp::MainWindowTitle());

    SkinFrameControls();
    BuildNavButtons();
    m_tabCtrl.Create(CRect(0, 50, 102, 80), this, IDC_TAB_STRIP);
    CreateHomePanel();
    ShowStartupStockWarning();
    for (const StartTimer& timer : kStartTimers)
        SetTimer(timer.nId, timer.nPeriodMs);

    if (m_tooltip.Create(this, TRUE)) {
        m_tooltip.SetDelayTime(kTipDelayKind, 3000);
        m_tooltip.SetBehaviour(kTipBehaviour);
        m_tooltip.SetCallbackHyperlink(m_hWnd, kTipLinkMessage);
    }
    RegisterHotKeys();
    // The thread works on this object, so it must finish before the window object goes. A
    // std::thread that is still joinable when destroyed ends the whole process.
    m_onlineStatusWorker = std::thread([this] { OnlineStatusThread(this); });

    const CString settings = g_strWorkPath + u"\\UserCfg\\SysSetting.ini";
    // A missing file or key reads as 0, which hides the online users button.
    m_nShowOnlineUser = static_cast<int>(::GetPrivateProfileIntW(u"USERDATA", u"ShowOnLineUser", 0, settings));
    if (m_pCtl) {
        m_pCtl->m_btnOnlineUsers.SetAlignLeft(TRUE);
        m_pCtl->m_btnOnlineUsers.SetHoverCursor(static_cast<HICON>(nullptr));
        m_pCtl->m_btnOnlineUsers.ShowWindow(m_nShowOnlineUser != 0 ? SW_SHOW : SW_HIDE);
    }
    AddTrayIcon();
    // Both accounts are loaded before SkinCloudButtons, which chooses the cloud button's look by
    // whether m_strCloudAccount is empty.
    LoadOnlineAccount(m_strCloudAccount, m_strCloudPassword, 1);
    LoadOnlineAccount(m_strNimbrookAccount, m_strNimbrookPassword, 0);
    SkinCloudButtons();
    SetTimer(kLateStartTimer.nId, kLateStartTimer.nPeriodMs);

    // Goes together with the FALSE returned at the end: TRUE would let the dialog manager move the
    // focus to the first control in tab order.
    m_pCtl->m_edtSearch.SetFocus();
    ShowWindow(SW_SHOW);
    m_nPhoneSync = 0;
    m_strPhoneSyncSource = u"local";

    if (::GetPrivateProfileIntW(u"SYSCONFIG", u"AUTOMAX", 0, settings) != 0) {
        MaximizeToWorkArea();
    } else {
        // SWP_NOMOVE makes the two zeros meaningless, and SWP_FRAMECHANGED makes the earlier style
        // change take effect on the frame. Centring has to follow because it depends on the new
        // size: in an area of 1920 by 1040, a window of 880 by 660 lands at 520, 190.
        SetWindowPos(nullptr, 0, 0, kStartWidth, kStartHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        CenterWindow();
    }

    // Placed after both size branches, so the layout works from the final window size.
    LayoutControls();
    PlaceNavButtons();
    return FALSE;
}

void CMVMainDlg::SkinCloudButtons()
{
    // With a stored account the button keeps its present picture and text; only an empty one gets
    // the sign-in pictures.
    if (m_strCloudAccount.IsEmpty()) {
        const CString btn = m_strSkinFolder + u"\\skin2\\btn\\";
        m_pCtl->m_btnCloudAccount.SetImage(btn + u"cloud_login_normal.png", btn + u"cloud_login_on.png",
                                           btn + u"cloud_login_press.png", btn + u"cloud_login_normal.png", 1);
        m_pCtl->m_btnCloudAccount.SetWindowText(u"");
    }
    m_pCtl->m_btnCloudAccount.ShowWindow(SW_SHOW);

    // This path is relative: SetFaces takes it as it is, while the animation's Load gets the skin
    // folder put in front.
    const CString sync = u"\\skin2\\uploadnet\\";
    SetFaces(m_pCtl->m_btnCloudSync, sync + u"云同步_normal.png", sync + u"云同步_on.png", sync + u"云同步_press.png",
             sync + u"云同步_normal.png");
    if (m_pCtl->m_picSync.Load(m_strSkinFolder + sync + u"同步.gif")) {
        m_pCtl->m_picSync.SetBkColor(0xF5EFEE);
        m_pCtl->m_picSync.Draw();
    }
    // A static control reports clicks to its parent only with SS_NOTIFY; without it the sync
    // animation could not be clicked.
    m_pCtl->m_picSync.ModifyStyle(0, SS_NOTIFY);
}

// Needs m_pCtl to exist and touches looks and visibility only, leaving positions to the layout
// steps. Several buttons are skinned and then hidden, so that showing them later needs no further
// setup.
void CMVMainDlg::SkinFrameControls()
{
    SetCaptionFaces(m_pCtl->m_btnClose, u"关闭按钮");
    // FALSE because the maximize choice is made later in the start; until then the button offers
    // maximizing.
    SetMaximizeImages(FALSE);
    SetCaptionFaces(m_pCtl->m_btnMinimize, u"最小化按钮");

    const CString skin = m_wts.GetWorkPath(0);
    m_pCtl->m_btnTabBack.SetImage(skin + u"\\Skin2\\maintab\\Tab_Back.bmp", skin + u"\\Skin2\\maintab\\Tab_Back.bmp",
                                  skin + u"\\Skin2\\maintab\\Tab_Back.bmp", skin + u"\\Skin2\\maintab\\tab_back.bmp",
                                  0);
    m_pCtl->m_btnTabBack.SetHoverCursor(static_cast<HICON>(nullptr));

    // The pictures carry the labels, so the window text is emptied to keep it from being drawn as
    // well.
    for (CSkinButton* pMenu : {&m_pCtl->m_btnSettings, &m_pCtl->m_btnFunctions, &m_pCtl->m_btnReports})
        pMenu->SetWindowText(u"");
    SetMainFaces(m_pCtl->m_btnSettings, u"设置");
    SetMainFaces(m_pCtl->m_btnFunctions, u"业务");
    SetMainFaces(m_pCtl->m_btnReports, u"报表");
    m_pCtl->m_btnFunctions.ShowWindow(SW_HIDE);
    m_pCtl->m_btnReports.ShowWindow(SW_HIDE);

    m_pCtl->m_edtSearch.SetFont(&m_font);
    m_pCtl->m_edtSearch.Init(u"输入货品名称或拼音首字母");
    m_pCtl->m_edtSearch.SetMode(ACEDIT_MODE_FIELDS);
    m_pCtl->m_edtSearch.SetSeparator(u"\\", 0);

    const CString main = skin + u"\\skin2\\main\\";
    m_pCtl->m_btnPriceSearch.SetImage(main + u"正常状态.png", main + u"划过状态.png", main + u"点击状态.png",
                                      main + u"正常状态.png", 1);
    m_pCtl->m_btnPriceSearch.SetWindowText(u"");
    m_pCtl->m_btnPriceSearch.SetButtonTip(u"搜索货品价格");

    m_pCtl->m_btnMainMenu.SetImage(skin + u"\\Skin2\\btn_mainmenu_normal.bmp", skin + u"\\Skin2\\btn_mainmenu_over.bmp",
                                   skin + u"\\Skin2\\btn_mainmenu_down.bmp", skin + u"\\Skin2\\btn_mainmenu_normal.bmp",
                                   0);
    m_pCtl->m_btnMainMenu.SetButtonTip(u"系统主菜单");
    m_pCtl->m_btnMainMenu.ShowWindow(SW_HIDE);

    SetMainFaces(m_pCtl->m_btnQuestion, u"提问");
    m_pCtl->m_btnQuestion.ShowWindow(SW_HIDE);
    SetMainFaces(m_pCtl->m_btnForum, u"论坛");
    m_pCtl->m_btnUnread.SetFontType(0, 1);
    m_pCtl->m_btnUnread.SetColor(0xFF0000, 0xFF0000);
    m_pCtl->m_btnUnread.SetTextPos(CPoint(-3, 0));
    m_pCtl->m_btnUnread.ShowWindow(SW_HIDE);
    SetMainFaces(m_pCtl->m_btnHelp, u"帮助");
    const CString chat = u"\\Skin2\\main\\按钮\\qq\\";
    SetFaces(m_pCtl->m_btnSupport, chat + u"普通.png", chat + u"划过.png", chat + u"点击.png", chat + u"点击.png");
    // The tab strip carries these two.
    SetMainFaces(m_pCtl->m_btnAppCentre, u"应用中心");
    m_pCtl->m_btnAppCentre.ShowWindow(SW_HIDE);
    SetMainFaces(m_pCtl->m_btnStoreCheck, u"店铺体检");
    m_pCtl->m_btnStoreCheck.ShowWindow(SW_HIDE);

    CSkinImageMgr* images = CSkinImageMgr::GetInstance();
    m_pImgSep = images->GetImage(u"\\skin2\\main\\Sep.png");
    m_pImgLogo = images->GetImage(u"\\skin2\\main\\main_logo.png");
    m_pImgCloudHead = images->GetImage(u"\\skin2\\btn\\cloud_head.png");
}

// TRUE gives the restore pictures, for a window that is maximized. The check lets it be called
// before OnInitDialog has created the controls, when it does nothing.
void CMVMainDlg::SetMaximizeImages(BOOL bRestore)
{
    if (!m_pCtl)
        return;
    SetCaptionFaces(m_pCtl->m_btnMaximize, bRestore ? u"还原按钮" : u"最大化按钮");
}
