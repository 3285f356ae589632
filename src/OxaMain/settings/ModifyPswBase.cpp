// CModifyPswBase: the change-password dialog and page.
#include "settings/ModifyPswBase.h"

#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "settings/OperatorDialogSupport.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinSubWindow.h>

namespace {

using B = CModifyPswBase;

// Where each control stands, in pixels (the template holds them roughly in dialog units).
struct Place {
    int id;
    int x, y, cx, cy;
};
// OnInitDialog moves the controls to these places in both modes. The two buttons are not in the
// table because their places depend on m_nMode.
constexpr Place kPlaces[] = {
    {B::IDC_NAME_LABEL, 15, 30, 130, 18},     {B::IDC_NAME, 15, 55, 180, 20},
    {B::IDC_OLD_LABEL, 210, 30, 130, 18},     {B::IDC_OLD_PASSWORD, 210, 55, 175, 20},
    {B::IDC_NEW_LABEL, 15, 80, 90, 18},       {B::IDC_HINT, 90, 80, 130, 18},
    {B::IDC_NEW_PASSWORD, 15, 100, 180, 20},  {B::IDC_CONFIRM_LABEL, 15, 125, 130, 18},
    {B::IDC_CONFIRM_PASSWORD, 15, 145, 180, 20},
};

} // namespace

// The old-password label and edit are the two items without WS_VISIBLE: they start hidden, and
// OnInitDialog shows them when nobody is signed in.
platform::DialogTemplate CModifyPswBase::BuildTemplate(DWORD style)
{
    platform::DialogTemplate dialog;
    dialog.style = style;
    dialog.cx = 267;  // 400 x 224 pixels
    dialog.cy = 138;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    // Holds no WS_VISIBLE, so that the old-password edit can use it as it is while the two other
    // password edits add kShown.
    constexpr DWORD kPassword = ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP;
    dialog.items = {
        {IDC_NAME_LABEL, u"STATIC", u"用户名", SS_LEFT | kShown, 0, 10, 18, 87, 11},
        {IDC_NAME, u"EDIT", u"", ES_AUTOHSCROLL | ES_READONLY | kShown, WS_EX_CLIENTEDGE, 10, 34, 120, 12},
        {IDC_OLD_LABEL, u"STATIC", u"请输入旧密码", SS_LEFT, 0, 140, 18, 87, 11},
        {IDC_OLD_PASSWORD, u"EDIT", u"", kPassword, WS_EX_CLIENTEDGE, 140, 34, 117, 12},
        {IDC_NEW_LABEL, u"STATIC", u"新密码", SS_LEFT | kShown, 0, 10, 49, 60, 11},
        {IDC_HINT, u"STATIC", u"(1-20个字符)", SS_LEFT | kShown, 0, 60, 49, 87, 11},
        {IDC_NEW_PASSWORD, u"EDIT", u"", kPassword | kShown, WS_EX_CLIENTEDGE, 10, 62, 120, 12},
        {IDC_CONFIRM_LABEL, u"STATIC", u"确认新密码", SS_LEFT | kShown, 0, 10, 77, 87, 11},
        {IDC_CONFIRM_PASSWORD, u"EDIT", u"", kPassword | kShown, WS_EX_CLIENTEDGE, 10, 89, 120, 12},
        {IDOK, u"BUTTON", u"保  存", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 77, 114, 53, 15},
        {IDCANCEL, u"BUTTON", u"取  消", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 137, 114, 53, 15},
    };
    return dialog;
}

BEGIN_MESSAGE_MAP(CModifyPswBase, CDialog)
END_MESSAGE_MAP()

CModifyPswBase::CModifyPswBase(UINT nIDTemplate, CWnd* pParent, int nMode)
    : CDialog(nIDTemplate, pParent), m_nMode(nMode)
{
}

void CModifyPswBase::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NAME_LABEL, m_lblName);
    DDX_Control(pDX, IDC_NAME, m_edtName);
    DDX_Control(pDX, IDC_OLD_LABEL, m_lblOld);
    DDX_Control(pDX, IDC_OLD_PASSWORD, m_edtOld);
    DDX_Control(pDX, IDC_NEW_LABEL, m_lblNew);
    DDX_Control(pDX, IDC_HINT, m_lblHint);
    DDX_Control(pDX, IDC_NEW_PASSWORD, m_edtNew);
    DDX_Control(pDX, IDC_CONFIRM_LABEL, m_lblConfirm);
    DDX_Control(pDX, IDC_CONFIRM_PASSWORD, m_edtConfirm);
    DDX_Control(pDX, IDOK, m_btnSave);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

// Works before and after the window exists: without a window the name is just kept, and
// OnInitDialog writes it into the edit later.
void CModifyPswBase::SetOperatorName(const CString& strName)
{
    m_strUserName = strName;
    if (::IsWindow(m_edtName.m_hWnd))
        m_edtName.SetWindowText(strName);
}

BOOL CModifyPswBase::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the control members to their windows. Every
    // use of them below depends on it.
    CDialog::OnInitDialog();
    // A window of its own gets the skinned frame, whose close button dismisses it.
    if ((GetStyle() & WS_CHILD) == 0)
        CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    if (m_nMode == 1) {
        SetWindowText(u"修改用户密码");
        m_btnSave.MoveWindow(115, 185, 80, 24);
        m_btnCancel.MoveWindow(205, 185, 80, 24);
    } else {
        m_btnCancel.ShowWindow(SW_HIDE);
        // The caption goes because the button shows pictures in this mode. The size set below, 88
        // x 28, differs from the 80 x 24 of the captioned button in mode 1.
        m_btnSave.SetWindowText(u"");
        m_btnSave.SetBackgroundImage(u"\\Skin2\\SetCenter\\setcenter_save_normal.bmp",
                                     u"\\Skin2\\SetCenter\\setcenter_save_on.bmp",
                                     u"\\Skin2\\SetCenter\\setcenter_save_press.bmp",
                                     u"\\Skin2\\SetCenter\\setcenter_save_normal.bmp",
                                     u"\\Skin2\\SetCenter\\setcenter_save_normal.bmp");
        m_btnSave.MoveWindow(107, 189, 88, 28);
    }
    // The edits stop typing at 20 characters, the upper bound that the hint label names.
    for (CSkinEdit* edit : {&m_edtOld, &m_edtNew, &m_edtConfirm})
        edit->SetLimitText(operators::kMaxPasswordLength);
    // The session's name goes into m_strUserName itself and not just into the edit, because OnSave
    // checks and changes the password of the operator named there.
    if (m_strUserName.IsEmpty() && g_pMainDlg != nullptr)
        m_strUserName = g_pMainDlg->m_strUserName;
    m_edtName.SetWindowText(m_strUserName);
    operators::SetScreenFont(*this, {IDC_NAME});
    m_lblHint.SetTextColor(RGB(0, 0, 128));
    for (const Place& place : kPlaces) {
        if (CWnd* control = GetDlgItem(place.id))
            control->MoveWindow(place.x, place.y, place.cx, place.cy);
    }
    operators::CreateBalloon(m_tip, this);

    // The old password proves who changes it while nobody is signed in (from the login).
    const bool askOld = !operators::SignedIn();
    m_lblOld.ShowWindow(askOld ? SW_SHOW : SW_HIDE);
    m_edtOld.ShowWindow(askOld ? SW_SHOW : SW_HIDE);
    // Hidden and disabled go together, so that the edit takes no input while its content is not
    // asked for.
    m_lblOld.EnableWindow(askOld);
    m_edtOld.EnableWindow(askOld);
    (askOld ? m_edtOld : m_edtNew).SetFocus();
    // FALSE tells the dialog manager that the focus is already set; with TRUE it would move it to
    // its own default control.
    return FALSE;
}

BOOL CModifyPswBase::PreTranslateMessage(MSG* pMsg)
{
    // Both keys end here, so Escape does not close the dialog and Enter in an edit does nothing.
    // Enter saves when the save button has the focus. Without this the dialog manager would turn
    // the keys into IDCANCEL and IDOK.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
        if (pMsg->wParam == VK_RETURN && ::GetFocus() == m_btnSave.m_hWnd)
            OnSave();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// The base OnOK is not called, since it would close the dialog even when OnSave refuses the input.
// OnSave ends the dialog itself after a success.
void CModifyPswBase::OnOK()
{
    OnSave();
}

// The checks that need no request come first: new password, then confirmation, then the old
// password, then the change. A failure at any step returns FALSE and leaves the dialog open with
// the typed text in place.
BOOL CModifyPswBase::OnSave()
{
    // Passwords are taken as typed, without the cleaning of other texts: only the
    // blanks at both ends are no part of them.
    CString password;
    m_edtNew.GetWindowText(password);
    // " abc " becomes "abc", and a password of blanks alone becomes empty and is refused below.
    password.Trim();
    if (password.IsEmpty()) {
        operators::ShowBalloon(m_tip, m_edtNew, u"新密码不能为空！");
        return FALSE;
    }
    CString confirmation;
    m_edtConfirm.GetWindowText(confirmation);
    // Trimmed like the first one, so "abc" and "abc " count as the same password.
    confirmation.Trim();
    if (confirmation.IsEmpty() || confirmation != password) {
        operators::ShowBalloon(m_tip, m_edtConfirm, u"新密码和确认新密码不一样,请重新输入！");
        return FALSE;
    }
    CMVGetJsonData data;
    // The same condition as in OnInitDialog, so the old password is checked just when its edit is
    // shown.
    if (!operators::SignedIn()) {
        CString oldPassword;
        m_edtOld.GetWindowText(oldPassword);
        if (!data.CheckPassword(m_strUserName, oldPassword)) {
            operators::ShowBalloon(m_tip, m_edtOld, u"密码不正确！");
            return FALSE;
        }
    }
    if (!data.SetUserPassword(m_strUserName, password))
        return FALSE;
    ShowMessageBox(u"提示信息", u"恭喜您！密码修改成功！", 16, 0, this);
    // Set before EndDialog, because the opener reads it once the modal run has returned.
    m_strNewPassword = password;
    // Comes after the change has succeeded, so a refused one leaves the remembered login as it
    // was.
    data.SaveRememberedLogin(m_strUserName, u"", u"Password", password, g_strWorkPath);
    // In mode 1 the dialog runs its own modal loop and has to end it. The settings centre's page
    // stays open and reports through the return value.
    if (m_nMode == 1)
        EndDialog(IDOK);
    return TRUE;
}
