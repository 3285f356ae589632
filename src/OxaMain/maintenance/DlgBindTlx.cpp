// CDlgBindTlx: the window, its two modes, the layout, the SMS code and its
// countdown, and the hints. The submit and the account's steps are in DlgBindTlxAccount.cpp.
#include "maintenance/DlgBindTlx.h"

#include "client/JsonAccess.h"
#include "host/CloudEngine.h"
#include "host/MainHost.h"
#include "maintenance/MigrationEngine.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

namespace {

using D = CDlgBindTlx;

constexpr int kWidth = 500;
constexpr int kHeight = 350;
constexpr COLORREF kRadioBack = 0xFAFAFA;
constexpr DWORD kTipBehaviour = 12;
constexpr int kNoteTextHeight = 16;

platform::DialogTemplate BindTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 334;  // resized to 500 x 350 pixels and laid out by OnSize
    dialog.cy = 216;
    dialog.caption = u"绑定青禾簿";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kOwner = BS_OWNERDRAW | WS_TABSTOP | kShown;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP | kShown;
    constexpr DWORD kLabel = SS_LEFT | kShown;
    dialog.items = {
        {D::IDC_NO_ACCOUNT, u"BUTTON", u"没有青禾簿账号", kOwner, 0, 13, 20, 80, 12},
        {D::IDC_HAVE_ACCOUNT, u"BUTTON", u"已有青禾簿账号", kOwner, 0, 100, 20, 80, 12},
        {D::IDC_NOTE, u"BUTTON", u"登录的账号将是您青禾簿的唯一识别账号", BS_OWNERDRAW | kShown, 0, 13, 45, 300, 12},
        {D::IDC_PHONE_LABEL, u"STATIC", u"手 机 号：", kLabel, 0, 13, 80, 40, 10},
        {D::IDC_PHONE, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, 53, 80, 133, 14},
        {D::IDC_PASSWORD_LABEL, u"STATIC", u"密    码：", kLabel, 0, 13, 108, 40, 10},
        {D::IDC_PASSWORD, u"EDIT", u"", kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE, 53, 108, 133, 14},
        {D::IDC_CONFIRM_LABEL, u"STATIC", u"确认密码：", kLabel, 0, 13, 136, 40, 10},
        {D::IDC_CONFIRM, u"EDIT", u"", kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE, 53, 136, 133, 14},
        {D::IDC_CODE_LABEL, u"STATIC", u"验 证 码：", kLabel, 0, 13, 164, 40, 10},
        {D::IDC_CODE, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, 53, 164, 67, 14},
        {D::IDC_GET_CODE, u"BUTTON", u"获取", kOwner, 0, 127, 164, 60, 14},
        {D::IDC_ACCOUNT_LABEL, u"STATIC", u"账   号：", kLabel, 0, 13, 80, 40, 10},
        {D::IDC_ACCOUNT, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, 53, 80, 133, 14},
        {D::IDC_LOGIN_PASSWORD_LABEL, u"STATIC", u"密   码：", kLabel, 0, 13, 108, 40, 10},
        {D::IDC_LOGIN_PASSWORD, u"EDIT", u"", kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE, 53, 108, 133, 14},
        {D::IDC_SUBMIT, u"BUTTON", u"注 册", kOwner, 0, 213, 196, 53, 15},
        {D::IDC_CANCEL, u"BUTTON", u"取 消", kOwner, 0, 270, 196, 53, 15},
        {D::IDC_HIDDEN, u"STATIC", u"", SS_LEFT, 0, 0, 0, 1, 1},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_bindTemplate(CDlgBindTlx::IDD, BindTemplate());

constexpr int kRegisterRows[] = {D::IDC_PHONE_LABEL,   D::IDC_PHONE,      D::IDC_PASSWORD_LABEL,
                                 D::IDC_PASSWORD,      D::IDC_CONFIRM_LABEL, D::IDC_CONFIRM,
                                 D::IDC_CODE_LABEL,    D::IDC_CODE,       D::IDC_GET_CODE};
constexpr int kSignInRows[] = {D::IDC_ACCOUNT_LABEL, D::IDC_ACCOUNT, D::IDC_LOGIN_PASSWORD_LABEL,
                               D::IDC_LOGIN_PASSWORD};

// The rows of either mode: 22 high, 20 between them, from y 120.
constexpr int kRowTop = 120;
constexpr int kRowHeight = 22;
constexpr int kRowStep = 42;
constexpr int kLabelLeft = 20;
constexpr int kEditLeft = 80;
constexpr int kEditRight = 280;

}  // namespace

BEGIN_MESSAGE_MAP(CDlgBindTlx, CDialog)
    ON_BN_CLICKED(CDlgBindTlx::IDC_NO_ACCOUNT, &CDlgBindTlx::OnNoAccount)
    ON_BN_CLICKED(CDlgBindTlx::IDC_HAVE_ACCOUNT, &CDlgBindTlx::OnHaveAccount)
    ON_BN_CLICKED(CDlgBindTlx::IDC_GET_CODE, &CDlgBindTlx::OnGetCode)
    ON_BN_CLICKED(CDlgBindTlx::IDC_SUBMIT, &CDlgBindTlx::OnSubmit)
    ON_BN_CLICKED(CDlgBindTlx::IDC_CANCEL, &CDlgBindTlx::OnCancelButton)
    ON_EN_KILLFOCUS(CDlgBindTlx::IDC_CONFIRM, &CDlgBindTlx::OnConfirmKillFocus)
    ON_EN_KILLFOCUS(CDlgBindTlx::IDC_LOGIN_PASSWORD, &CDlgBindTlx::OnLoginPasswordKillFocus)
    ON_WM_SIZE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgBindTlx::CDlgBindTlx(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgBindTlx::~CDlgBindTlx() = default;

void CDlgBindTlx::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NO_ACCOUNT, m_radNoAccount);
    DDX_Control(pDX, IDC_HAVE_ACCOUNT, m_radHaveAccount);
    DDX_Control(pDX, IDC_NOTE, m_btnNote);
    DDX_Control(pDX, IDC_PHONE, m_edtPhone);
    DDX_Control(pDX, IDC_PASSWORD, m_edtPassword);
    DDX_Control(pDX, IDC_CONFIRM, m_edtConfirm);
    DDX_Control(pDX, IDC_CODE, m_edtCode);
    DDX_Control(pDX, IDC_ACCOUNT, m_edtAccount);
    DDX_Control(pDX, IDC_LOGIN_PASSWORD, m_edtLoginPassword);
    DDX_Control(pDX, IDC_GET_CODE, m_btnGetCode);
    DDX_Control(pDX, IDC_SUBMIT, m_btnSubmit);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
}

BOOL CDlgBindTlx::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(u"绑定青禾簿");
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);

    m_tip.Create(this);
    m_tip.SetBehaviour(kTipBehaviour);
    m_tip.SetCallbackHyperlink(m_hWnd, WM_TIP_LINK);
    m_tip.SetDirection(PPTOOLTIP_BOTTOM_RIGHT);
    m_tip.SetBorder(0xC8A08C, 1, 1);
    m_tip.SetColorBk(0xFFFFFF, 0xFFFFFF, 0xFFF5EB);

    const CString skin = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\";
    for (CGrapRadioBox* pRadio : {&m_radNoAccount, &m_radHaveAccount}) {
        pRadio->SetRadioBtnImage(skin + u"radio_png\\unckeck_normal.png", skin + u"radio_png\\unckeck_over.png",
                                 skin + u"radio_png\\unckeck_down.png", skin + u"radio_png\\ckecked_normal.png",
                                 skin + u"radio_png\\ckecked_over.png", skin + u"radio_png\\ckecked_down.png");
        pRadio->SetCtrlBkColor(kRadioBack);
    }
    m_btnNote.SetTextHeight(kNoteTextHeight);
    m_btnNote.SetColor(0, 0);
    m_btnNote.SetAlignLeft(TRUE);
    m_btnNote.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnCancel.SetImage(skin + u"dialog\\btn_l_normal.bmp", skin + u"dialog\\btn_l_on.bmp",
                         skin + u"dialog\\btn_l_press.bmp", skin + u"dialog\\btn_l_disable.bmp", FALSE);
    for (CSkinBtn* pButton : {&m_btnSubmit, &m_btnGetCode})
        pButton->SetImage(skin + u"dialog\\btn_h_normal.bmp", skin + u"dialog\\btn_h_on.bmp",
                          skin + u"dialog\\btn_h_press.bmp", skin + u"dialog\\btn_h_disable.bmp", FALSE);
    for (CSkinEdit* pEdit : {&m_edtPhone, &m_edtPassword, &m_edtConfirm, &m_edtAccount, &m_edtLoginPassword})
        pEdit->SetLimitText(migration_dialogs::kMaxFieldChars);
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr) {
        for (CSkinEdit* pEdit :
             {&m_edtPhone, &m_edtPassword, &m_edtConfirm, &m_edtCode, &m_edtAccount, &m_edtLoginPassword})
            pEdit->SetFont(&g_pMainDlg->m_font);
    }

    MoveWindow(0, 0, kWidth, kHeight);
    CenterWindow();
    OnNoAccount();
    m_edtPhone.SetFocus();
    return FALSE;
}

BOOL CDlgBindTlx::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        OnSubmit();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CDlgBindTlx::OnOK()
{
    OnSubmit();
}

void CDlgBindTlx::OnCancelButton()
{
    EndDialog(IDCANCEL);
}

bool CDlgBindTlx::RegisterMode() const
{
    return const_cast<CGrapRadioBox&>(m_radNoAccount).GetCheck() != 0;
}

void CDlgBindTlx::ShowMode(bool bRegister)
{
    m_radNoAccount.SetRadio(bRegister ? 1 : 0);
    m_radHaveAccount.SetRadio(bRegister ? 0 : 1);
    for (int id : kRegisterRows)
        GetDlgItem(id)->ShowWindow(bRegister ? SW_SHOW : SW_HIDE);
    for (int id : kSignInRows)
        GetDlgItem(id)->ShowWindow(bRegister ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_HIDDEN)->ShowWindow(SW_HIDE);
    m_btnSubmit.SetWindowText(bRegister ? u"注 册" : u"登 录");
    m_btnSubmit.Invalidate();
}

void CDlgBindTlx::OnNoAccount()
{
    ShowMode(true);
}

void CDlgBindTlx::OnHaveAccount()
{
    ShowMode(false);
}

void CDlgBindTlx::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_btnSubmit.GetSafeHwnd() == nullptr)
        return;
    const auto row = [](int n) { return kRowTop + n * kRowStep; };
    const auto place = [this](int id, int left, int top, int right, int bottom) {
        if (CWnd* pItem = GetDlgItem(id))
            pItem->MoveWindow(left, top, right - left, bottom - top);
    };
    const int labels[][2] = {{IDC_PHONE_LABEL, IDC_PHONE},
                             {IDC_PASSWORD_LABEL, IDC_PASSWORD},
                             {IDC_CONFIRM_LABEL, IDC_CONFIRM},
                             {IDC_CODE_LABEL, IDC_CODE}};
    for (int n = 0; n < 4; ++n) {
        place(labels[n][0], kLabelLeft, row(n), kEditLeft, row(n) + kRowHeight);
        place(labels[n][1], kEditLeft, row(n), kEditRight, row(n) + kRowHeight);
    }
    // The code row shares its width with the get-code button.
    place(IDC_CODE, kEditLeft, row(3), 180, row(3) + kRowHeight);
    place(IDC_GET_CODE, 190, row(3), kEditRight, row(3) + kRowHeight);
    place(IDC_ACCOUNT_LABEL, kLabelLeft, row(0), kEditLeft, row(0) + kRowHeight);
    place(IDC_ACCOUNT, kEditLeft, row(0), kEditRight, row(0) + kRowHeight);
    place(IDC_LOGIN_PASSWORD_LABEL, kLabelLeft, row(1), kEditLeft, row(1) + kRowHeight);
    place(IDC_LOGIN_PASSWORD, kEditLeft, row(1), kEditRight, row(1) + kRowHeight);
    place(IDC_SUBMIT, 320, cy - 30, 400, cy - 8);
    place(IDC_CANCEL, 405, cy - 30, 485, cy - 8);
}

CWnd* CDlgBindTlx::FieldWindow(migration_dialogs::Field field)
{
    using migration_dialogs::Field;
    switch (field) {
    case Field::Phone: return &m_edtPhone;
    case Field::Password: return &m_edtPassword;
    case Field::Confirm: return &m_edtConfirm;
    case Field::Code: return &m_edtCode;
    case Field::GetCode: return &m_btnGetCode;
    case Field::Account: return &m_edtAccount;
    case Field::LoginPassword: return &m_edtLoginPassword;
    case Field::None: break;
    }
    return nullptr;
}

void CDlgBindTlx::ShowTip(CWnd* pControl, const CString& strText, bool bBelow)
{
    if (pControl == nullptr || pControl->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    pControl->GetWindowRect(&rect);
    CPoint at(rect.left + 5, bBelow ? rect.bottom - 5 : rect.top + 5);
    m_tip.ShowHelpTooltip(&at, strText);
}

void CDlgBindTlx::FocusAndSelect(CWnd* pEdit)
{
    if (pEdit == nullptr)
        return;
    pEdit->SetFocus();
    pEdit->SendMessage(EM_SETSEL, 0, -1);
}

void CDlgBindTlx::Refuse(const migration_dialogs::Refusal& refusal)
{
    ShowTip(FieldWindow(refusal.field), refusal.text);
    FocusAndSelect(FieldWindow(refusal.focus));
}

CString CDlgBindTlx::FieldText(int nId) const
{
    CString text;
    if (const CWnd* pItem = GetDlgItem(nId))
        pItem->GetWindowText(text);
    return text;
}

void CDlgBindTlx::OnGetCode()
{
    const CString strPhone = FieldText(IDC_PHONE);
    if (const migration_dialogs::Refusal refusal = migration_dialogs::CheckCodeRequest(strPhone)) {
        Refuse(refusal);
        return;
    }
    Json::Value reply;
    if (migration_dialogs::PostEngine(host::CloudEngineRequest(14, 1, {{"phone", strPhone}, {"type", 1}}), reply) != 0) {
        ShowTip(&m_btnGetCode, u"网络连接失败 , 请重试 ! ");
    } else if (migration_dialogs::ReplyDone(reply)) {
        m_btnGetCode.EnableWindow(FALSE);
        SetTimer(kCountdownTimer, kCountdownMs, nullptr);
    } else if (migration_dialogs::ReplyRstOne(reply) && JsonInt(JsonMember(reply, "errcode")) == 1502) {
        ShowMessageBox(u"注册提示", u"手机号已注册过，请直接登录。如需注册新账号请换另外手机号进行注册。", 96, 0, this);
    } else {
        ShowTip(&m_btnGetCode, migration_dialogs::ReplyMessage(reply));
    }
    FocusAndSelect(&m_edtPhone);
}

void CDlgBindTlx::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCountdownTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    --m_nCountdown;
    m_btnGetCode.SetWindowText(migration_dialogs::CountdownCaption(m_nCountdown));
    if (m_nCountdown <= 0) {
        m_nCountdown = migration_dialogs::kCountdownSeconds;
        KillTimer(kCountdownTimer);
        m_btnGetCode.SetWindowText(u"获  取");
        m_btnGetCode.EnableWindow(TRUE);
    }
    m_btnGetCode.Invalidate();
}

void CDlgBindTlx::OnConfirmKillFocus()
{
    const CString hint = migration_dialogs::ConfirmHint(FieldText(IDC_PASSWORD), FieldText(IDC_CONFIRM));
    if (!hint.IsEmpty())
        ShowTip(&m_edtConfirm, hint, true);
}

void CDlgBindTlx::OnLoginPasswordKillFocus()
{
    const CString hint = migration_dialogs::LoginPasswordHint(FieldText(IDC_LOGIN_PASSWORD));
    if (!hint.IsEmpty())
        ShowTip(&m_edtLoginPassword, hint, true);
}
