// CUserLoginDlg: the template, the controls and the initialisation.
#include "shell/UserLoginDlg.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "settings/OperatorNames.h"
#include "shell/UserLoginDlgSupport.h"

#include <Widgetry/LayoutWindow.h>
#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>
#include <platform/Profile.h>

namespace {

// A control placed in pixels; the template keeps dialog units.
platform::DialogItem Item(int id, const char16_t* cls, const char16_t* text, DWORD style, DWORD exStyle, int x, int y,
                          int cx, int cy)
{
    // The factors assume a dialog font whose base units are 6 pixels wide and 13 high: 4
    // horizontal units make 6 pixels, 8 vertical ones make 13. Integer division cuts the
    // remainder, so x = 350 becomes 1400 / 6 = 233 units, which is 349.5 pixels again. Exact pixel
    // places come later from the layout items in SetupControls.
    return {id, cls, text, style, exStyle, x * 4 / 6, y * 8 / 13, cx * 4 / 6, cy * 8 / 13};
}

// Builds the dialog in code in place of a resource script. The order of the items is also the tab
// order, so a new control belongs where the Tab key should reach it.
platform::DialogTemplate LoginTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 555 * 4 / 6;
    dialog.cy = 280 * 8 / 13;
    dialog.caption = u"用户登录";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
    // WS_VISIBLE is left out on purpose of this constant: buttons that take it alone, such as
    // cancel, change password and rename, start hidden, and the others add the flag themselves.
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
    using D = CUserLoginDlg;
    // Coordinates are pixels in the 555 x 280 window, turned into units by Item. The height of 150
    // for the combo box includes its dropped list, not just the closed field.
    dialog.items = {
        Item(D::IDC_USER_LABEL, u"STATIC", u"用    户:", SS_LEFT, 0, 298, 147, 50, 16),
        Item(D::IDC_USER, u"COMBOBOX", u"",
             CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL | kShown, 0, 350, 144, 188, 150),
        Item(D::IDC_PASSWORD_LABEL, u"STATIC", u"密    码:", SS_LEFT, 0, 298, 181, 50, 16),
        Item(D::IDC_PASSWORD, u"EDIT", u"", ES_PASSWORD | ES_AUTOHSCROLL | kShown, WS_EX_CLIENTEDGE, 350, 178, 188,
             20),
        Item(D::IDC_REMEMBER, u"BUTTON", u"记住密码", BS_PUSHBUTTON | kShown, 0, 347, 206, 100, 16),
        Item(D::IDC_LOGIN, u"BUTTON", u"登  录", kButton | WS_VISIBLE, 0, 460, 246, 80, 24),
        Item(D::IDC_CANCEL_LOGIN, u"BUTTON", u"取  消", kButton, 0, 370, 246, 80, 24),
        Item(D::IDC_LOST_PASSWORD, u"BUTTON", u"找回密码", kButton | WS_VISIBLE, 0, 350, 246, 80, 25),
        Item(D::IDC_CHANGE_PASSWORD, u"BUTTON", u"修改密码", kButton, 0, 350, 226, 60, 18),
        Item(D::IDC_RENAME, u"BUTTON", u"修改名称", kButton, 0, 420, 226, 60, 18),
        Item(D::IDC_TO_TRAY, u"BUTTON", u"", BS_PUSHBUTTON, 0, 488, 0, 32, 24),
        Item(D::IDC_CLOSE_BUTTON, u"BUTTON", u"", BS_PUSHBUTTON | WS_VISIBLE, 0, 520, 0, 35, 24),
    };
    return dialog;
}

// Registers the template under IDD during static initialisation, before a constructor can ask
// CDialog for that number. LoginTemplate therefore must not depend on objects that other source
// files initialise.
const platform::DialogTemplateRegistrar g_loginTemplate(CUserLoginDlg::IDD, LoginTemplate());

// A COLORREF keeps red in the lowest byte, so 0xFA0000 is a blue of 250 and not a red; 0x3C3C3C is
// a dark grey either way.
constexpr COLORREF kTextColour = 0x3C3C3C;
constexpr COLORREF kHotColour = 0xFA0000;

} // namespace

// The command range 2110 to 2113 encloses the two tray menu numbers 2111 and 2112. A new command
// inside that range would land in OnTrayCommand too.
BEGIN_MESSAGE_MAP(CUserLoginDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_HELPINFO()
    ON_MESSAGE(CUserLoginDlg::WM_TIP_LINK, &CUserLoginDlg::OnTipLink)
    ON_MESSAGE(CUserLoginDlg::WM_TRAY_NOTIFY, &CUserLoginDlg::OnTrayNotify)
    ON_BN_CLICKED(CUserLoginDlg::IDC_CHANGE_PASSWORD, &CUserLoginDlg::OnChangePassword)
    ON_BN_CLICKED(CUserLoginDlg::IDC_CLOSE_BUTTON, &CUserLoginDlg::OnClose)
    ON_BN_CLICKED(CUserLoginDlg::IDC_TO_TRAY, &CUserLoginDlg::OnButtonToTray)
    ON_BN_CLICKED(CUserLoginDlg::IDC_LOGIN, &CUserLoginDlg::OnButtonLogin)
    ON_BN_CLICKED(CUserLoginDlg::IDC_CANCEL_LOGIN, &CUserLoginDlg::OnButtonCancelLogin)
    ON_BN_CLICKED(CUserLoginDlg::IDC_REMEMBER, &CUserLoginDlg::OnRemember)
    ON_BN_CLICKED(CUserLoginDlg::IDC_LOST_PASSWORD, &CUserLoginDlg::OnLostPassword)
    ON_BN_CLICKED(CUserLoginDlg::IDC_RENAME, &CUserLoginDlg::OnRename)
    ON_COMMAND_RANGE(2110, 2113, &CUserLoginDlg::OnTrayCommand)
    ON_CBN_SELCHANGE(CUserLoginDlg::IDC_USER, &CUserLoginDlg::OnSelchangeUser)
    ON_EN_CHANGE(CUserLoginDlg::IDC_PASSWORD, &CUserLoginDlg::OnPasswordChange)
END_MESSAGE_MAP()

CUserLoginDlg::CUserLoginDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_tray(*this, {WM_TRAY_NOTIFY, ID_TRAY_SHOW, ID_TRAY_EXIT}, login::kProductName)
{
    // Created here so that it exists before SetupControls hands it to the controls. WM_SETFONT
    // does not pass ownership to a control, so the font has to stay a member for as long as the
    // window lives.
    m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

// The pictures belong to the dialog and are cleared here, while m_pRightPanel is left alone
// because the cache keeps it.
CUserLoginDlg::~CUserLoginDlg()
{
    m_font.DeleteObject();
    CSkinImageMgr::GetInstance()->RemoveItem(u"\\skin2\\main\\loginwnd.bmp");
    for (platform::ui::Picture& picture : m_pictures)
        picture.Clear();
}

// Binds the member objects to the windows made from the template. CDialog::OnInitDialog triggers
// this, so no control member may be used before that call.
void CUserLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_USER, m_cmbUser);
    DDX_Control(pDX, IDC_PASSWORD, m_edtPassword);
    DDX_Control(pDX, IDC_REMEMBER, m_chkRemember);
    DDX_Control(pDX, IDC_LOGIN, m_btnLogin);
    DDX_Control(pDX, IDC_CANCEL_LOGIN, m_btnCancelLogin);
    DDX_Control(pDX, IDC_LOST_PASSWORD, m_btnLostPassword);
    DDX_Control(pDX, IDC_CLOSE_BUTTON, m_btnClose);
    DDX_Control(pDX, IDC_TO_TRAY, m_btnToTray);
    DDX_Control(pDX, IDC_CHANGE_PASSWORD, m_btnChangePassword);
    DDX_Control(pDX, IDC_RENAME, m_btnRename);
    DDX_Control(pDX, IDC_USER_LABEL, m_lblUser);
    DDX_Control(pDX, IDC_PASSWORD_LABEL, m_lblPassword);
}

// The order matters: controls are bound and skinned first, LoadOperators supplies the names by
// which FillUserList filters, and LoadPictures sets the count that decides on the carousel timer.
BOOL CUserLoginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(CString(login::kProductName) + u"-用户登录");
    m_btnToTray.ShowWindow(SW_SHOW);

    // Without a stored name the default 老板 is looked for; if that is not an active operator
    // either, FillUserList falls back to the first entry.
    char16_t lastUser[256] = {};
    GetPrivateProfileString(u"UserInfo", u"LASTUSER", u"老板", lastUser, 255, login::UserInfoFile());

    SetupControls();
    CreateTooltip();
    m_arrRemembered.RemoveAll();

    CStringArray activeNames;
    LoadOperators(activeNames);
    FillUserList(activeNames, lastUser);
    LoadPictures();

    // Sets the size in pixels, since the template's rounded units do not give exactly 555 x 280.
    // It comes before centring and layout because both work from the final size.
    SetWindowPos(&wndTopMost, 0, 0, 555, 280, SWP_NOMOVE | SWP_SHOWWINDOW);
    CenterWindow();
    // Puts the first password check off until the dialog is up. CheckPasswordField kills this
    // timer itself, so it fires once per start.
    SetTimer(login::kPasswordCheckTimer, 200);
    CLayoutWindow::LayoutWindow(m_hWnd);
    // The password controls stay hidden until that check has found out whether the chosen operator
    // has a password at all.
    ShowPasswordControls(FALSE);
    // With no picture or a single one there is nothing to change to, so the timer never starts
    // here.
    if (m_nPictureCount > 1)
        StartCarouselTimer();
    // FALSE tells the dialog manager to leave the focus alone; on TRUE it would put it on the
    // first control with a tab stop.
    return FALSE;
}

// Gives the controls their skins, fonts and colours and registers their places. It needs the
// window handles, so it can run only after the controls have been bound.
void CUserLoginDlg::SetupControls()
{
    CVantorWTS wts;
    const CString work = wts.GetWorkPath(0);

    m_cmbUser.SetCombBoxSytle(work + u"\\Skin2\\login\\下拉箭头\\dropdown_on.bmp",
                              work + u"\\Skin2\\login\\下拉箭头\\dropdown.bmp", 0xE7AE71);
    // Index -1 addresses the closed selection field of the combo box, not a row of its list.
    m_cmbUser.SetItemHeight(-1, 16);
    m_cmbUser.SetFont(&m_font);

    m_edtPassword.SetPasswordChar(u'\x25CF');
    m_edtPassword.SetLimitText(login::kMaxPasswordLength);
    m_edtPassword.SetFont(&m_font);

    m_chkRemember.SetCheckSkin(work + u"\\Skin2\\login\\ChexBox.bmp", 16, 16);
    m_chkRemember.SetCtrlBkColor(0xF0F0F0);
    m_chkRemember.SetColor(kTextColour, kHotColour);

    m_btnLostPassword.SetImage(work + u"\\skin2\\login\\btn_login_normal.bmp", work + u"\\skin2\\login\\btn_login_on.bmp",
                               work + u"\\skin2\\login\\btn_login_press.bmp",
                               work + u"\\skin2\\login\\btn_login_normal.bmp", 0);
    m_btnLostPassword.SetColor(kTextColour, kTextColour);

    const CString close = work + u"\\skin2\\main\\按钮\\关闭按钮\\";
    m_btnClose.SetImage(close + u"普通.png", close + u"划过.png", close + u"点击.png", close + u"普通.png", 1);
    const CString minimise = work + u"\\skin2\\main\\按钮\\最小化按钮\\";
    m_btnToTray.SetImage(minimise + u"普通.png", minimise + u"划过.png", minimise + u"点击.png",
                         minimise + u"普通.png", 1);

    m_btnChangePassword.SetColor(kTextColour, kHotColour);
    m_lblUser.SetTextColor(kTextColour);
    m_lblPassword.SetTextColor(kTextColour);

    // Negative coordinates count from the right or bottom edge: -35 in a width of 555 gives x =
    // 520, and -67 gives 488, the same places as in the template.
    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_btnClose.m_hWnd, -35, 0, 35, 24);
    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_btnToTray.m_hWnd, -67, 0, 32, 24);
    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_cmbUser.m_hWnd, 350, 144, 188, 18);
    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_edtPassword.m_hWnd, 350, 178, 188, 20);
    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_chkRemember.m_hWnd, 347, 206, 100, 16);
    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_btnLostPassword.m_hWnd, 350, -34, 80, 25);
    // This call takes four edges rather than a place and a size: -95 and -15 from the right give
    // 460 to 540, -34 and -10 from the bottom give 246 to 270, which is a button of 80 x 24.
    CLayoutWindow::AddLayoutItem(m_hWnd, m_btnLogin.m_hWnd, -95, -34, -15, -10);

    CSkinImageMgr* images = CSkinImageMgr::GetInstance();
    m_pRightPanel = images->GetImage(u"\\skin2\\login\\loginR.png");
    // Cut into cells, which the cache's pictures cannot.
    m_dotSprite = wts.LoadAnyTypePicture(u"\\skin2\\login\\ad_btn.png", 0);
}

void CUserLoginDlg::CreateTooltip()
{
    // Create has to come first, since the settings below act on the created tooltip. A click on a
    // link inside a tip comes back to this dialog as WM_TIP_LINK and ends in OnTipLink.
    m_tooltip.Create(this);
    m_tooltip.SetBehaviour(PPTOOLTIP_RESTART_INSIDE | PPTOOLTIP_STAY_OVER_TIP);
    m_tooltip.SetCallbackHyperlink(m_hWnd, WM_TIP_LINK);
    m_tooltip.SetDirection(PPTOOLTIP_BOTTOM_RIGHT);
    m_tooltip.SetBorder(0xC8A08C, 1, 1);
    m_tooltip.SetColorBk(0xFFFFFF, 0xFFFFFF, 0xFFF5EB);
}

// Collects the names whose is_stop is 0. On a failed request names stays as the caller passed it.
void CUserLoginDlg::LoadOperators(CStringArray& names)
{
    CMVGetJsonData data;
    Json::Value reply;
    // A failed request leaves the names of the last start as they were: writing
    // an empty list would cost every operator its remembered entries.
    if (!data.QueryUserList(u"usr,is_stop,is_mgr", reply))
        return;
    // The column positions are looked up in the reply's own field list instead of being taken from
    // the order of the request.
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int usr = CMVGetJsonData::GetFieldIndex(fields, u"usr");
    const int isStop = CMVGetJsonData::GetFieldIndex(fields, u"is_stop");
    const Json::Value& rows = JsonMember(reply, "rows");
    // A column that is not found has a negative index; the rows are then not read, so they are
    // never indexed with it.
    if (rows.isArray() && usr >= 0 && isStop >= 0) {
        for (const Json::Value& row : rows) {
            // A row must reach the further of the two columns: with usr at 0 and is_stop at 1, a
            // row of one value is skipped.
            if (!row.isArray() || static_cast<int>(row.size()) <= std::max(usr, isStop))
                continue;
            if (JsonInt(row[isStop]) == 0)
                names.Add(JsonText(row[usr]));
        }
    }
    WriteOperatorNames(names);
}

// Lists the operators that are both remembered and active, and selects the last user if he is
// among them.
void CUserLoginDlg::FillUserList(const CStringArray& activeNames, const CString& lastUser)
{
    CMVGetJsonData data;
    data.LoadRememberedLogin(m_arrRemembered, g_strWorkPath);
    // Counts accepted entries only, so it stays equal to the index in the combo box. Of three
    // entries whose second is stopped, the third goes to position 1.
    int position = 0;
    for (const CString& entry : m_arrRemembered) {
        RememberedLogin login;
        if (!SplitRememberedLogin(entry, login) || !login::Contains(activeNames, login.name))
            continue;
        m_cmbUser.InsertString(position, login.name);
        if (login.name == lastUser) {
            // Selecting from code sends no CBN_SELCHANGE, so OnSelchangeUser does not run; the
            // remembered password and the check mark are therefore set right here.
            m_cmbUser.SetCurSel(position);
            m_nSelectedIndex = position;
            if (login.flag == u"1") {
                m_edtPassword.SetWindowText(login.password);
                m_chkRemember.SetCheck(1);
            }
        }
        ++position;
    }
    // The last user was not listed, so the first entry is taken. An empty list keeps
    // m_nSelectedIndex at -1.
    if (m_cmbUser.GetCurSel() < 0 && m_cmbUser.GetCount() > 0) {
        m_cmbUser.SetCurSel(0);
        m_nSelectedIndex = 0;
    }
}

void CUserLoginDlg::LoadPictures()
{
    const CString settings = login::SystemSettingsFile();
    // SavePictureIndex has already moved this index on by one, so each start opens with the
    // picture after the one shown last.
    m_nCurPicture = static_cast<int>(GetPrivateProfileInt(u"SYSCONFIG", u"LastPicture", 0, settings));
    const int count = static_cast<int>(GetPrivateProfileInt(u"SYSCONFIG", u"ADCount", 0, settings));
    CVantorWTS wts;
    const platform::ui::Picture fallback = wts.LoadAnyTypePicture(u"\\Skin2\\login\\login_l.png", 0);
    // The count stays 0 although slot 0 is filled: DrawWindow then shows that one picture without
    // dots.
    if (count < 1) {
        m_nPictureCount = 0;
        m_pictures[0] = fallback;
    } else {
        // Caps the setting at the size of m_pictures; an ADCount of 7 gives 4.
        m_nPictureCount = std::min(count, kMaxPictures);
        for (int n = 1; n <= m_nPictureCount; ++n) {
            CString name;
            // Files are numbered from 1 and slots from 0, so login_L1.png goes to m_pictures[0].
            name.Format(u"\\Skin2\\login\\login_L%d.png", n);
            m_pictures[n - 1] = wts.LoadAnyTypePicture(name, 0);
            // A picture that cannot be loaded keeps its slot, filled with the fallback, so that
            // dots, links and indexes still match.
            if (!m_pictures[n - 1].IsValid())
                m_pictures[n - 1] = fallback;
        }
    }
    // An index from another picture count starts the carousel at its first picture.
    if (m_nCurPicture < 0 || m_nCurPicture >= std::max(m_nPictureCount, 1))
        m_nCurPicture = 0;
    // Nothing has been faded yet, so both indexes start on the same picture.
    m_nPrevPicture = m_nCurPicture;
}
