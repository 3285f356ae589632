// CSystemLockDlg: the lock page. The password is checked by the service as it
// was typed; the program never reads a password back, and the typed text is
// neither logged nor shown.
#include "settings/SystemLockDlg.h"

#include "client/MVGetJsonData.h"
#include "host/MainHost.h"
#include "framework/NotProvided.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

namespace {

using L = CSystemLockDlg;

// The %s takes the product name here and the signed-in user's name in the prompt title below.
// kLockedTip has no placeholder; the product name is put in front of it.
constexpr const char16_t* kLockedTitle = u"%s已经被锁定";
constexpr const char16_t* kPromptTitle = u"当前用户:%s ,请输入解锁密码";
constexpr const char16_t* kLockedTip = u"正在使用！并且已被锁定。";
constexpr const char16_t* kWrongPassword = u"密码错误！请输入当前用户的密码.";
// The service's answer for a plain wrong password; any other refusal (the pause
// after repeated wrong tries) is shown as the service words it.
constexpr const char16_t* kServiceWrongPassword = u"密码错误";
constexpr UINT kTipShowMs = 1500;

// Registers the template under the dialog's id during static initialisation, so it is in place
// before a page is constructed with that id.
const platform::DialogTemplateRegistrar g_lockDialog(CSystemLockDlg::IDD, CSystemLockDlg::BuildTemplate());

} // namespace

// The password field and its two buttons lack WS_VISIBLE, so the page starts out in the locked
// state. The labels and the logo are owner-drawn buttons too, because the skin classes attached to
// them draw them.
platform::DialogTemplate CSystemLockDlg::BuildTemplate()
{
    constexpr DWORD kButton = BS_OWNERDRAW | WS_CHILD;
    constexpr DWORD kShown = WS_VISIBLE;
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT | WS_CLIPCHILDREN;
    dialog.cx = 400; // the layout places everything from the page's centre
    dialog.cy = 250;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    // Positions are set by the layout at every paint.
    dialog.items = {
        {IDC_LOGO, u"BUTTON", u"", kButton | kShown, 0, 0, 0, 43, 58},
        {IDC_TITLE, u"BUTTON", u"", kButton | kShown, 0, 0, 0, 187, 12},
        {IDC_HINT, u"BUTTON", u"您可以按 Alt+Del 解锁", kButton | kShown, 0, 0, 0, 187, 12},
        {IDC_UNLOCK, u"BUTTON", u"解锁", kButton | WS_TABSTOP | kShown, 0, 0, 0, 53, 15},
        {IDC_PASSWORD, u"EDIT", u"", ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 0, 0, 112, 12},
        {IDC_CONFIRM, u"BUTTON", u"确   定", kButton | WS_TABSTOP, 0, 0, 0, 53, 15},
        {IDC_CANCEL_UNLOCK, u"BUTTON", u"取   消", kButton | WS_TABSTOP, 0, 0, 0, 53, 15},
        {IDC_FORGOT, u"BUTTON", u"", kButton | kShown, 0, 0, 0, 67, 12},
    };
    return dialog;
}

BEGIN_MESSAGE_MAP(CSystemLockDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_BN_CLICKED(L::IDC_UNLOCK, &CSystemLockDlg::OnUnlockClicked)
ON_BN_CLICKED(L::IDC_CONFIRM, &CSystemLockDlg::OnConfirmClicked)
ON_BN_CLICKED(L::IDC_CANCEL_UNLOCK, &CSystemLockDlg::OnCancelClicked)
ON_BN_CLICKED(L::IDC_FORGOT, &CSystemLockDlg::OnForgotClicked)
END_MESSAGE_MAP()

CSystemLockDlg::CSystemLockDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The pointer may be null; OnPaint then fills the page with white.
    m_pImgBack = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\lock_bk.bmp");
}

void CSystemLockDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOGO, m_btnLogo);
    DDX_Control(pDX, IDC_TITLE, m_lblTitle);
    DDX_Control(pDX, IDC_HINT, m_lblHint);
    DDX_Control(pDX, IDC_UNLOCK, m_btnUnlock);
    DDX_Control(pDX, IDC_PASSWORD, m_edtPassword);
    DDX_Control(pDX, IDC_CONFIRM, m_btnConfirm);
    DDX_Control(pDX, IDC_CANCEL_UNLOCK, m_btnCancel);
    DDX_Control(pDX, IDC_FORGOT, m_btnForgot);
}

BOOL CSystemLockDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the members to their controls. The calls
    // below need those windows.
    CDialog::OnInitDialog();
    const CString skin = CVantorWTS().GetWorkPath(0);
    const CString logo = skin + u"\\Skin2\\logo_64.bmp";
    m_btnLogo.SetImage(logo, logo, logo, logo, 0);
    m_btnLogo.SetHoverCursor(static_cast<HICON>(nullptr));
    // These buttons serve as plain text: both colours are black and there is no hover cursor, so
    // they do not look clickable.
    for (CSkinBtn* pLabel : {&m_lblTitle, &m_lblHint}) {
        pLabel->SetAlignLeft(TRUE);
        pLabel->SetColor(RGB(0, 0, 0), RGB(0, 0, 0));
        pLabel->SetHoverCursor(static_cast<HICON>(nullptr));
    }
    m_btnForgot.SetImageFront(skin + u"\\Skin2\\main\\help_normal.bmp", skin + u"\\Skin2\\main\\help_on.bmp",
                              CPoint(5, 1));
    m_btnForgot.SetAlignRight(TRUE);
    m_btnForgot.SetWindowText(u"忘记解锁密码");
    m_edtPassword.SetLimitText(kMaxPasswordLength);
    m_tip.Create(this);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, kTipShowMs);
    ShowLockedState();
    // FALSE keeps the focus that ShowLockedState has just given to the unlock button; TRUE would
    // let the dialog manager choose.
    return FALSE;
}

// Without a main dialog the name is empty, and the title and the password check then work with
// that empty name.
CString CSystemLockDlg::SignedInUser() const
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strUserName : CString();
}

// Invalidates the strip of the page behind the label as well as the label, so nothing of a longer
// old title remains. No erase is asked for, since OnPaint redraws the background itself.
void CSystemLockDlg::SetTitle(const CString& strTitle)
{
    m_lblTitle.SetWindowText(strTitle);
    CRect title;
    m_lblTitle.GetWindowRect(&title);
    ScreenToClient(&title);
    InvalidateRect(&title, FALSE);
    m_lblTitle.Invalidate(FALSE);
}

// Initialisation, the cancel button and Esc all end up here. Clearing the field means a half-typed
// password does not survive a cancelled prompt.
void CSystemLockDlg::ShowLockedState()
{
    m_bPrompt = FALSE;
    m_btnUnlock.ShowWindow(SW_SHOW);
    m_lblHint.ShowWindow(SW_SHOW);
    m_edtPassword.ShowWindow(SW_HIDE);
    m_btnConfirm.ShowWindow(SW_HIDE);
    m_btnCancel.ShowWindow(SW_HIDE);
    CString title;
    title.Format(kLockedTitle, CMainHost::kProductName);
    SetTitle(title);
    m_edtPassword.SetWindowText(u"");
    m_btnUnlock.SetFocus();
    // Hides a balloon left by a wrong password, which would otherwise stand over a field that is
    // now hidden.
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.HideTooltip();
}

void CSystemLockDlg::OnCancelUnlock()
{
    ShowLockedState();
}

// Swaps the two sets of controls, which share the same place on the page. The focus moves only
// after the field is shown, because a hidden window cannot take typing sensibly.
void CSystemLockDlg::ShowUnlockPrompt()
{
    m_bPrompt = TRUE;
    m_btnUnlock.ShowWindow(SW_HIDE);
    m_lblHint.ShowWindow(SW_HIDE);
    m_edtPassword.ShowWindow(SW_SHOW);
    m_btnConfirm.ShowWindow(SW_SHOW);
    m_btnCancel.ShowWindow(SW_SHOW);
    CString title;
    title.Format(kPromptTitle, SignedInUser());
    SetTitle(title);
    m_edtPassword.SetFocus();
    m_edtPassword.SetSel(0, -1);
}

// Takes a point in screen coordinates, as GetWindowRect yields them. Before the tip window exists
// the call does nothing.
void CSystemLockDlg::ShowBalloon(CPoint ptScreen, const CString& strText)
{
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.ShowHelpTooltip(&ptScreen, strText);
}

void CSystemLockDlg::ShowLockedTip()
{
    // Laid out first: the tip stands under the password field even before the first paint.
    LayoutControls();
    // The field's rectangle is valid even while the field is hidden. It is 168 wide, from R + 12
    // to R + 180 in LayoutControls, so the tip points at R + 96, 5 below the field's top.
    CRect edit;
    m_edtPassword.GetWindowRect(&edit);
    ShowBalloon(CPoint(edit.left + edit.Width() / 2, edit.top + 5), CString(CMainHost::kProductName) + kLockedTip);
    m_btnUnlock.SetFocus();
}

// Enter and the confirm button both lead here. A hidden page asks nothing. On success the field is
// cleared before the parent unlocks, so the page holds no password when it is next shown; hiding
// the page is left to the main window. On refusal the page stays locked.
void CSystemLockDlg::CheckUnlockPassword()
{
    if (!IsWindowVisible())
        return;
    CString typed;
    m_edtPassword.GetWindowText(typed);
    CString refusal;
    if (CMVGetJsonData().CheckPassword(SignedInUser(), typed, &refusal)) {
        m_edtPassword.SetWindowText(u"");
        if (auto* pMain = dynamic_cast<CMainHost*>(GetParent()))
            pMain->UnlockScreen();
        return;
    }
    CRect edit;
    m_edtPassword.GetWindowRect(&edit);
    // An empty refusal and the service's plain wording both get the page's own message. Other
    // refusals are passed on, so the user learns why even a right password is turned down.
    const bool plainWrong = refusal.IsEmpty() || refusal == kServiceWrongPassword;
    ShowBalloon(CPoint(edit.left + 5, edit.top + 2), plainWrong ? CString(kWrongPassword) : refusal);
    m_edtPassword.SetFocus();
    // The wrong text stays but is selected, so the next key typed replaces it.
    m_edtPassword.SetSel(0, -1);
}

namespace {

// The static inside the function is built at first use, so the dialog can be installed without
// regard to the order of static initialisation. One function is shared by all lock pages.
CSystemLockDlg::LostPasswordDialog& InstalledLostPasswordDialog()
{
    static CSystemLockDlg::LostPasswordDialog dialog;
    return dialog;
}

} // namespace

void CSystemLockDlg::SetLostPasswordDialog(LostPasswordDialog dialog)
{
    InstalledLostPasswordDialog() = std::move(dialog);
}

void CSystemLockDlg::OnForgotPassword()
{
    const LostPasswordDialog& dialog = InstalledLostPasswordDialog();
    // Covers both a dialog that was never installed and a missing main dialog, from which the user
    // name is taken.
    if (!dialog || g_pMainDlg == nullptr) {
        ShowNotProvided(this);
        return;
    }
    dialog(g_pMainDlg->m_strUserName);
}

// Handles the keys before the dialog's own processing. Esc returns to the locked state and never
// unlocks. Enter acts by the control that receives it and is swallowed everywhere else, so on the
// cancel button it neither cancels nor confirms.
BOOL CSystemLockDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        OnCancelUnlock();
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        if (pMsg->hwnd == m_edtPassword.GetSafeHwnd() || pMsg->hwnd == m_btnConfirm.GetSafeHwnd())
            CheckUnlockPassword();
        else if (pMsg->hwnd == m_btnUnlock.GetSafeHwnd())
            ShowUnlockPrompt();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CSystemLockDlg::OnUnlockClicked()
{
    ShowUnlockPrompt();
}

void CSystemLockDlg::OnConfirmClicked()
{
    CheckUnlockPassword();
}

void CSystemLockDlg::OnCancelClicked()
{
    OnCancelUnlock();
}

void CSystemLockDlg::OnForgotClicked()
{
    OnForgotPassword();
}

// Places everything from the centre of the client area. At 600 x 400 the centre is 300, 200, so L
// is 180, T is 120 and R is 244; the logo covers 180 to 244 across and 120 to 214 down. The hint
// overlaps the password field and the unlock button overlaps the confirm button, which works
// because only one set is visible at a time. The forgot button hangs on the bottom left corner.
void CSystemLockDlg::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    const int cx = client.CenterPoint().x;
    const int cy = client.CenterPoint().y;
    const int L = cx - 120;
    const int T = cy - 80;
    const int R = L + 64;
    const struct {
        CWnd* pWnd;
        CRect rect;
    } places[] = {
        {&m_btnLogo, CRect(L, T, R, cy + 14)},
        {&m_lblTitle, CRect(R + 20, T + 10, R + 300, T + 30)},
        {&m_lblHint, CRect(R + 20, T + 35, R + 300, T + 55)},
        {&m_btnUnlock, CRect(R + 50, T + 65, R + 130, T + 89)},
        {&m_edtPassword, CRect(R + 12, T + 37, R + 180, T + 57)},
        {&m_btnConfirm, CRect(R + 12, T + 67, R + 92, T + 91)},
        {&m_btnCancel, CRect(R + 102, T + 67, R + 182, T + 91)},
        {&m_btnForgot, CRect(20, client.bottom - 35, 120, client.bottom - 15)},
    };
    for (const auto& place : places) {
        if (place.pWnd->GetSafeHwnd() == nullptr)
            continue;
        CRect now;
        place.pWnd->GetWindowRect(&now);
        ScreenToClient(&now);
        // Only controls out of place are moved. This runs at every paint, and moving them each
        // time would cause new paints without end.
        if (now != place.rect)
            place.pWnd->MoveWindow(&place.rect, TRUE);
    }
}

void CSystemLockDlg::OnPaint()
{
    LayoutControls();
    // Constructed before the empty-size return, because it is what validates the update region;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    // The background is drawn in memory and copied in one step, so no half-drawn state is seen.
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* pOld = memory.SelectObject(&canvas);
    if (m_pImgBack != nullptr && m_pImgBack->GetWidth() > 0)
        m_pImgBack->Draw9grid(memory.GetSafeHdc(), client, CRect(10, 150, 10, 10));
    else
        memory.FillSolidRect(&client, RGB(255, 255, 255));
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The canvas must be out of the memory DC before it is destroyed, and as the later local it is
    // destroyed first.
    memory.SelectObject(pOld);
}

// Reports the background as erased, since OnPaint covers the whole client area; erasing first
// would flicker.
BOOL CSystemLockDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
