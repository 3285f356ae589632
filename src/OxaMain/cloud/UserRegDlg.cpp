// CUserRegDlg: the template, the controls, the two pages and the tooltip.
#include "cloud/UserRegDlg.h"

#include "framework/ControlTip.h"
#include "host/MainHost.h"
#include "host/PortalSettings.h"

#include <Widgetry/SkinSubWindow.h>

namespace {

// Item order is also the tab order. The login page's controls lack WS_VISIBLE, so they stay hidden
// until ShowLoginPage shows them. Submit and cancel stand at 0, 0 because LayoutButtons places
// them from the client size.
platform::DialogTemplate UserRegTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    dialog.cx = 246;
    dialog.cy = 163;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    using D = CUserRegDlg;
    // Each style builds on the one before, so a password edit is also a visible, scrolling tab
    // stop. The login page's edits spell out their styles because kShown would make them visible
    // at once.
    constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | kShown;
    constexpr DWORD kPassword = ES_PASSWORD | kEdit;
    constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
    dialog.items = {
        {D::IDC_BANNER, u"BUTTON", u"", BS_PUSHBUTTON | WS_VISIBLE, 0, 8, 19, 226, 14},
        {D::IDC_LOGIN_RADIO, u"BUTTON", u"", BS_PUSHBUTTON | kShown, 0, 9, 39, 119, 8},
        {D::IDC_REGISTER_RADIO, u"BUTTON", u"否，我是一个新会员", BS_PUSHBUTTON | kShown, 0, 138, 39, 90, 8},
        {D::IDC_HEADER, u"BUTTON", u"  注 册", BS_PUSHBUTTON | WS_VISIBLE, 0, 7, 56, 49, 14},
        {D::IDC_REG_ACCOUNT_LABEL, u"STATIC", u"账    号", kLabel, 0, 8, 71, 38, 10},
        {D::IDC_REG_ACCOUNT, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, 48, 70, 96, 12},
        {D::IDC_ACCOUNT_HINT, u"STATIC", u"(由4-20个英文字母,数字组成)", kLabel, 0, 147, 71, 96, 10},
        {D::IDC_REG_PASSWORD_LABEL, u"STATIC", u"密    码", kLabel, 0, 8, 87, 38, 10},
        {D::IDC_REG_PASSWORD, u"EDIT", u"", kPassword, WS_EX_CLIENTEDGE, 48, 86, 96, 12},
        {D::IDC_PASSWORD_HINT, u"STATIC", u"(由6-20个字符,数字组成)", kLabel, 0, 148, 87, 96, 10},
        {D::IDC_REG_CONFIRM_LABEL, u"STATIC", u"确认密码", kLabel, 0, 8, 103, 38, 10},
        {D::IDC_REG_CONFIRM, u"EDIT", u"", kPassword, WS_EX_CLIENTEDGE, 48, 102, 96, 12},
        {D::IDC_CONFIRM_HINT, u"STATIC", u"(再次输入确认密码)", kLabel, 0, 148, 103, 96, 10},
        {D::IDC_REG_EMAIL_LABEL, u"STATIC", u"电子邮箱", kLabel, 0, 8, 119, 38, 10},
        {D::IDC_REG_EMAIL, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, 48, 118, 96, 12},
        {D::IDC_EMAIL_HINT, u"STATIC", u"(用于忘记密码时找回密码)", kLabel, 0, 148, 119, 96, 10},
        {D::IDC_MARK_FIRST, u"STATIC", u"*", kLabel, 0, 40, 73, 6, 8},
        {D::IDC_MARK_FIRST + 1, u"STATIC", u"*", kLabel, 0, 40, 89, 6, 8},
        {D::IDC_MARK_FIRST + 2, u"STATIC", u"*", kLabel, 0, 40, 105, 6, 8},
        {D::IDC_MARK_FIRST + 3, u"STATIC", u"*", kLabel, 0, 40, 121, 6, 8},
        {D::IDC_LOGIN_ACCOUNT_LABEL, u"STATIC", u"账    号", SS_LEFT, 0, 8, 80, 36, 10},
        {D::IDC_LOGIN_ACCOUNT, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 45, 79, 100, 12},
        {D::IDC_LOGIN_PASSWORD_LABEL, u"STATIC", u"密    码", SS_LEFT, 0, 8, 99, 36, 10},
        {D::IDC_LOGIN_PASSWORD, u"EDIT", u"", ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 45, 98,
         100, 12},
        {D::IDC_FIND_PASSWORD, u"BUTTON", u"找回密码", BS_PUSHBUTTON, 0, 154, 98, 41, 11},
        {D::IDC_SUBMIT, u"BUTTON", u"注 册", BS_PUSHBUTTON | kShown, 0, 0, 0, 50, 14},
        {D::IDC_CANCEL_BUTTON, u"BUTTON", u"取 消", BS_PUSHBUTTON | kShown, 0, 0, 0, 50, 14},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_userRegTemplate(CUserRegDlg::IDD, UserRegTemplate());

// The numbers 1615 to 1618 are the marks, 1367 to 1370 the labels and 1398 to 1401 the hints, so a
// change of those ids in the class must be repeated here. A control in neither array, such as the
// banner or the submit button, stays visible on both pages.
constexpr int kRegisterPage[] = {1618, 1617, 1616, 1615, 1367, 1368, 1369, 1401, 1400, 1399, 1398, 1370,
                                 CUserRegDlg::IDC_REG_CONFIRM, CUserRegDlg::IDC_REG_PASSWORD,
                                 CUserRegDlg::IDC_REG_ACCOUNT, CUserRegDlg::IDC_REG_EMAIL};
constexpr int kLoginPage[] = {CUserRegDlg::IDC_LOGIN_PASSWORD, CUserRegDlg::IDC_LOGIN_ACCOUNT,
                              CUserRegDlg::IDC_LOGIN_PASSWORD_LABEL, CUserRegDlg::IDC_LOGIN_ACCOUNT_LABEL,
                              CUserRegDlg::IDC_FIND_PASSWORD};

} // namespace

// Submit and cancel have ids of their own instead of IDOK and IDCANCEL, so their clicks need
// entries here. EN_CHANGE also arrives when code sets an edit's text, not only when the user
// types.
BEGIN_MESSAGE_MAP(CUserRegDlg, CDialog)
ON_BN_CLICKED(IDC_SUBMIT, &CUserRegDlg::OnSubmit)
ON_BN_CLICKED(IDC_CANCEL_BUTTON, &CUserRegDlg::OnCancel)
ON_BN_CLICKED(IDC_FIND_PASSWORD, &CUserRegDlg::OnFindPassword)
ON_EN_KILLFOCUS(IDC_REG_EMAIL, &CUserRegDlg::OnKillFocusEmail)
ON_EN_KILLFOCUS(IDC_REG_ACCOUNT, &CUserRegDlg::OnKillFocusAccount)
ON_EN_KILLFOCUS(IDC_REG_CONFIRM, &CUserRegDlg::OnKillFocusConfirm)
ON_EN_CHANGE(IDC_REG_ACCOUNT, &CUserRegDlg::OnChangeAccount)
ON_EN_CHANGE(IDC_REG_EMAIL, &CUserRegDlg::OnChangeEmail)
ON_EN_KILLFOCUS(IDC_REG_PASSWORD, &CUserRegDlg::OnKillFocusPassword)
ON_EN_CHANGE(IDC_REG_PASSWORD, &CUserRegDlg::OnChangePassword)
ON_EN_CHANGE(IDC_REG_CONFIRM, &CUserRegDlg::OnChangeConfirm)
ON_BN_CLICKED(IDC_REGISTER_RADIO, &CUserRegDlg::ShowRegisterPage)
ON_BN_CLICKED(IDC_LOGIN_RADIO, &CUserRegDlg::ShowLoginPage)
ON_MESSAGE(WM_EXCHANGE_DONE, &CUserRegDlg::OnExchangeDone)
END_MESSAGE_MAP()

CUserRegDlg::CUserRegDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CUserRegDlg::~CUserRegDlg()
{
    // Joined in the destructor's body, while all members still exist; they are destroyed only
    // after it returns.
    m_worker.Join();
}

void CUserRegDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BANNER, m_btnBanner);
    DDX_Control(pDX, IDC_LOGIN_RADIO, m_radioLogin);
    DDX_Control(pDX, IDC_REGISTER_RADIO, m_radioRegister);
    DDX_Control(pDX, IDC_HEADER, m_btnHeader);
    DDX_Control(pDX, IDC_REG_ACCOUNT_LABEL, m_lblRegAccount);
    DDX_Control(pDX, IDC_REG_PASSWORD_LABEL, m_lblRegPassword);
    DDX_Control(pDX, IDC_REG_CONFIRM_LABEL, m_lblRegConfirm);
    DDX_Control(pDX, IDC_REG_EMAIL_LABEL, m_lblRegEmail);
    DDX_Control(pDX, IDC_REG_ACCOUNT, m_edtRegAccount);
    DDX_Control(pDX, IDC_REG_PASSWORD, m_edtRegPassword);
    DDX_Control(pDX, IDC_REG_CONFIRM, m_edtRegConfirm);
    DDX_Control(pDX, IDC_REG_EMAIL, m_edtRegEmail);
    DDX_Control(pDX, IDC_ACCOUNT_HINT, m_lblAccountHint);
    DDX_Control(pDX, IDC_PASSWORD_HINT, m_lblPasswordHint);
    DDX_Control(pDX, IDC_CONFIRM_HINT, m_lblConfirmHint);
    DDX_Control(pDX, IDC_EMAIL_HINT, m_lblEmailHint);
    // The marks' ids must stay consecutive: index 2 binds id 1617, the mark beside the password
    // confirmation.
    for (int i = 0; i < 4; ++i)
        DDX_Control(pDX, IDC_MARK_FIRST + i, m_lblMarks[i]);
    DDX_Control(pDX, IDC_LOGIN_ACCOUNT_LABEL, m_lblLoginAccount);
    DDX_Control(pDX, IDC_LOGIN_ACCOUNT, m_edtLoginAccount);
    DDX_Control(pDX, IDC_LOGIN_PASSWORD_LABEL, m_lblLoginPassword);
    DDX_Control(pDX, IDC_LOGIN_PASSWORD, m_edtLoginPassword);
    DDX_Control(pDX, IDC_FIND_PASSWORD, m_btnFindPassword);
    DDX_Control(pDX, IDC_SUBMIT, m_btnSubmit);
    DDX_Control(pDX, IDC_CANCEL_BUTTON, m_btnCancel);
}

BOOL CUserRegDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the members to their controls. Nothing below
    // may touch a control before it.
    CDialog::OnInitDialog();
    // The edits borrow the main window's font without owning it, so it must outlive them. Without
    // a main window they keep the template's font.
    CFont* pFont = g_pMainDlg ? &g_pMainDlg->m_font : nullptr;
    for (CEdit* pEdit : {static_cast<CEdit*>(&m_edtRegAccount), static_cast<CEdit*>(&m_edtRegPassword),
                         static_cast<CEdit*>(&m_edtRegConfirm), static_cast<CEdit*>(&m_edtRegEmail),
                         static_cast<CEdit*>(&m_edtLoginAccount), static_cast<CEdit*>(&m_edtLoginPassword)}) {
        if (pFont && pFont->GetSafeHandle())
            pEdit->SetFont(pFont);
    }
    // The limits hold back typing only, not text set by code. They cover the upper bounds the
    // hints name; the lower ones, 4 and 6 characters, need a check of their own.
    m_edtRegAccount.SetLimitText(20);
    m_edtRegPassword.SetLimitText(20);
    m_edtRegConfirm.SetLimitText(20);
    m_edtRegEmail.SetLimitText(50);
    m_edtLoginAccount.SetLimitText(20);
    m_edtLoginPassword.SetLimitText(20);

    // Has to run before a page is shown, because it sets the heading to the registration text and
    // would overwrite the one ShowLoginPage sets.
    SetupTexts();
    m_radioLogin.SetCtrlBkColor(RGB(250, 250, 250));
    m_radioRegister.SetCtrlBkColor(RGB(250, 250, 250));
    for (CMyStatic& mark : m_lblMarks)
        mark.SetTextColor(RGB(255, 0, 0));
    for (int nId : {IDC_ACCOUNT_HINT, IDC_PASSWORD_HINT, IDC_CONFIRM_HINT, IDC_EMAIL_HINT})
        m_labelColours[nId] = kHintColour;

    // The opener must set m_nStartPage before DoModal. The account is filled in only when the
    // dialog opens on the login page, not when the user switches to it later.
    if (m_nStartPage == 1) {
        ShowRegisterPage();
        m_btnFindPassword.ShowWindow(SW_HIDE);
    } else {
        ShowLoginPage();
        // Either kind starts from the session's cloud account.
        if (g_pMainDlg)
            m_edtLoginAccount.SetWindowText(g_pMainDlg->m_strCloudAccount);
    }

    m_btnBanner.SetAlignLeft(1);
    m_btnBanner.SetTextHeight(16);
    m_btnBanner.SetColor(0, 0);
    m_btnBanner.SetHoverCursor(HICON(nullptr));
    const CString strHead = m_wts.GetWorkPath() + u"\\Skin2\\loginHead.bmp";
    m_btnHeader.SetImageFront(strHead, strHead, CPoint(2, 2));
    m_btnHeader.SetTextHeight(16);
    m_btnHeader.SetColor(0, 0);
    m_btnHeader.SetHoverCursor(HICON(nullptr));
    m_btnFindPassword.SetColor(RGB(46, 145, 235), RGB(46, 145, 235));
    m_btnFindPassword.SetTextHeight(13);
    m_btnFindPassword.SetFontType(16, 1);

    CreateToolTip();
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    // Placed last, so the client area is measured after the window has been subclassed.
    LayoutButtons();
    return TRUE;
}

void CUserRegDlg::SetupTexts()
{
    // Read once while the dialog opens, so the kind must be set before DoModal. Any kind other
    // than 1 gets the cloud platform's wording.
    const bool bSms = m_nAccountKind == 1;
    SetWindowText(bSms ? u"邻桥短信账号注册与登录" : u"会员注册与登录");
    m_btnBanner.SetWindowText(bSms ? u"享受短信服务需邻桥网账号，您是否已经是邻桥网注册会员？"
                                   : u"享受在线服务需岚舟云服务平台账号，您是否已经是注册会员？");
    m_radioLogin.SetWindowText(bSms ? u"是，我已经是邻桥网注册会员" : u"是，我已经是注册会员");
    m_btnHeader.SetWindowText(u"  注 册");
}

void CUserRegDlg::CreateToolTip()
{
    m_tooltip.Create(this, 1);
    // The colours are set only if the tooltip window was really created.
    if (m_tooltip.GetSafeHwnd() != nullptr) {
        m_tooltip.SetBorder(RGB(140, 160, 200), 1, 1);
        m_tooltip.SetColorBk(RGB(255, 255, 255), RGB(255, 255, 255), RGB(235, 245, 255));
    }
}

void CUserRegDlg::LayoutButtons()
{
    CRect client;
    GetClientRect(&client);
    // Both buttons are 80 wide and hang from the lower right corner. In a client area of 400 by
    // 300 the top is 265, cancel spans 300 to 380 and submit 205 to 285, which leaves a gap of 15
    // between them.
    const int nTop = client.bottom - 35;
    m_btnCancel.MoveWindow(client.right - 100, nTop, 80, 25);
    m_btnSubmit.MoveWindow(client.right - 195, nTop, 80, 25);
}

// The radios are push buttons in the template, so nothing clears one when the other is set and
// both states are written here. The other page's edits are only hidden and keep their text, so
// switching back loses nothing.
void CUserRegDlg::ShowRegisterPage()
{
    m_radioRegister.SetRadio(1);
    m_radioLogin.SetRadio(0);
    // GetDlgItem's result is used directly, so each id in the two arrays must have an item in the
    // template.
    for (int nId : kRegisterPage)
        GetDlgItem(nId)->ShowWindow(SW_SHOW);
    for (int nId : kLoginPage)
        GetDlgItem(nId)->ShowWindow(SW_HIDE);
    m_btnSubmit.SetWindowText(u"注 册");
    m_btnHeader.SetWindowText(u"  注 册");
    m_btnHeader.Invalidate();
}

void CUserRegDlg::ShowLoginPage()
{
    m_radioLogin.SetRadio(1);
    m_radioRegister.SetRadio(0);
    for (int nId : kRegisterPage)
        GetDlgItem(nId)->ShowWindow(SW_HIDE);
    for (int nId : kLoginPage)
        GetDlgItem(nId)->ShowWindow(SW_SHOW);
    // Both pages share one submit button, so its caption has to change along with the page.
    m_btnSubmit.SetWindowText(u"登 录");
    m_btnHeader.SetWindowText(u"  登 录");
    m_btnHeader.Invalidate();
}

void CUserRegDlg::OnFindPassword()
{
    // The setting answers only an http(s) address.
    const CString strPage = host::PasswordRetrievalPage();
    // Without a configured page the click does nothing and shows no message.
    if (!strPage.IsEmpty())
        m_wts.OpenUrl(strPage);
}

void CUserRegDlg::SetLabel(int nId, const CString& strText, COLORREF colour)
{
    auto* pLabel = static_cast<CMyStatic*>(GetDlgItem(nId));
    // Recorded before the control is tested, so LabelColour reports the colour even if the label
    // does not exist.
    m_labelColours[nId] = colour;
    if (pLabel == nullptr)
        return;
    pLabel->SetTextColor(colour);
    pLabel->SetWindowText(strText);
    pLabel->Invalidate();
}

COLORREF CUserRegDlg::LabelColour(int nId)
{
    // Looked up with find, so asking about an unknown id adds no entry to the map and gives the
    // hint colour.
    const auto it = m_labelColours.find(nId);
    return it == m_labelColours.end() ? kHintColour : it->second;
}

void CUserRegDlg::ShowTip(int nControl, const CString& strText)
{
    // Kept before the tooltip is shown, so LastTip and LastTipControl describe the latest request
    // whether or not it became visible.
    m_strLastTip = strText;
    m_nLastTipControl = nControl;
    ShowTipAtControl(m_tooltip, GetDlgItem(nControl), TipCorner::TopLeft, CPoint(5, 5), strText);
}

void CUserRegDlg::FocusAndSelect(int nControl)
{
    auto* pEdit = static_cast<CEdit*>(GetDlgItem(nControl));
    if (pEdit == nullptr)
        return;
    // The edit that loses the focus sends EN_KILLFOCUS during this call, so its field check can
    // run before the selection below is made.
    pEdit->SetFocus();
    // Selects the whole text, so the next key typed replaces it.
    pEdit->SetSel(0, -1);
}

CString CUserRegDlg::FieldText(int nId)
{
    CString strText;
    // A missing control reads as empty text, the same as an edit left blank.
    if (CWnd* pControl = GetDlgItem(nId))
        pControl->GetWindowText(strText);
    return strText;
}

BOOL CUserRegDlg::IsAllValid()
{
    // The confirmation has no mark of its own among these three, so a mismatch between the two
    // passwords can show here only through the password's mark.
    return m_bAccountValid && m_bPasswordValid && m_bEmailValid;
}
