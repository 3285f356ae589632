// CModifyUserNameDlg: an operator's new name.
#include "settings/ModifyUserNameDlg.h"

#include "client/MVGetJsonData.h"
#include "settings/OperatorDialogSupport.h"
#include "settings/OperatorNames.h"
#include "host/MainHost.h"

#include <Widgetry/LayoutWindow.h>
#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinSubWindow.h>

namespace {

// Built once for the registrar below. The password prompt, the password edit and the old-name edit
// lack WS_VISIBLE; OnInitDialog shows the first two when the password is needed.
platform::DialogTemplate ModifyUserNameTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 214;  // 320 x 200 pixels
    dialog.cy = 123;
    dialog.caption = u"修改用户名称";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    using D = CModifyUserNameDlg;
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;
    // The old-name edit has the same corner as the password edit (10, 77). They do not clash
    // because the old-name edit stays hidden and merely carries a text.
    dialog.items = {
        {D::IDC_PROMPT, u"STATIC", u"请输入用户新的名称(1-15个字符)：", SS_LEFT | kShown, 0, 10, 27, 193, 11},
        {D::IDC_NEW_NAME, u"EDIT", u"", kEdit | kShown, WS_EX_CLIENTEDGE, 10, 42, 193, 13},
        {D::IDC_PASSWORD_PROMPT, u"STATIC", u"请输入该用户密码：", SS_LEFT, 0, 10, 62, 193, 11},
        {D::IDC_PASSWORD, u"EDIT", u"", kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE, 10, 77, 193, 13},
        {D::IDC_OLD_NAME, u"EDIT", u"", ES_AUTOHSCROLL, 0, 10, 77, 60, 13},
        {IDOK, u"BUTTON", u"保  存", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 107, 101, 47, 15},
        {IDCANCEL, u"BUTTON", u"取  消", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 160, 101, 47, 15},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_modifyUserNameTemplate(CModifyUserNameDlg::IDD, ModifyUserNameTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CModifyUserNameDlg, CDialog)
END_MESSAGE_MAP()

CModifyUserNameDlg::CModifyUserNameDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CModifyUserNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROMPT, m_lblPrompt);
    DDX_Control(pDX, IDC_NEW_NAME, m_edtNewName);
    DDX_Control(pDX, IDC_PASSWORD_PROMPT, m_lblPasswordPrompt);
    DDX_Control(pDX, IDC_PASSWORD, m_edtPassword);
    DDX_Control(pDX, IDC_OLD_NAME, m_edtOldName);
    DDX_Control(pDX, IDOK, m_btnSave);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CModifyUserNameDlg::OnInitDialog()
{
    // Binds the control members through DoDataExchange, so it has to come before any use of them.
    CDialog::OnInitDialog();
    SetWindowText(u"修改用户名称");
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    operators::SetScreenFont(*this, {IDC_NEW_NAME});
    operators::CreateBalloon(m_tip, this);

    // The hidden edit keeps the name the dialog was opened with. OnSave reads it back to compare
    // with, to find the operator's row and to move the remembered login.
    m_edtOldName.SetWindowText(m_strName);
    m_edtOldName.ShowWindow(SW_HIDE);
    m_edtNewName.SetLimitText(operators::kMaxNameLength);
    m_edtNewName.SetWindowText(m_strName);
    m_edtPassword.SetLimitText(operators::kMaxPasswordLength);
    // Opened from the login: the operator proves who renames.
    const int askPassword = operators::SignedIn() ? SW_HIDE : SW_SHOW;
    m_lblPasswordPrompt.ShowWindow(askPassword);
    m_edtPassword.ShowWindow(askPassword);

    CLayoutWindow::AddLayoutItem(m_hWnd, m_btnSave.m_hWnd, -160, -35, -90, -10);
    CLayoutWindow::AddLayoutItem(m_hWnd, m_btnCancel.m_hWnd, -80, -35, -10, -10);
    CLayoutWindow::LayoutWindow(m_hWnd);

    m_edtNewName.SetFocus();
    // The old name is selected as a whole, so typing replaces it at once.
    m_edtNewName.SetSel(0, -1);
    // The focus was set by hand above; TRUE would let the dialog manager move it.
    return FALSE;
}

BOOL CModifyUserNameDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter saves from either edit or from the save button and is swallowed anywhere else, the
    // cancel button included. Escape is swallowed too and does not close the dialog.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
        const HWND focus = ::GetFocus();
        if (pMsg->wParam == VK_RETURN &&
            (focus == m_edtNewName.m_hWnd || focus == m_edtPassword.m_hWnd || focus == m_btnSave.m_hWnd))
            OnSave();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Does not call the base, which would close the dialog although OnSave had refused the name.
void CModifyUserNameDlg::OnOK()
{
    OnSave();
}

// Goes from cheap to costly: tests on the text, then the operator list, then the password, then
// the rename. Nothing is changed before RenameUser succeeds; after it the members, the session and
// UserInfo.ini follow in that order.
void CModifyUserNameDlg::OnSave()
{
    CString oldName;
    m_edtOldName.GetWindowText(oldName);
    CString newName;
    m_edtNewName.GetWindowText(newName);
    // Cleaned before the tests, so they judge the name as it will be stored.
    CleanOperatorName(newName);
    if (newName == oldName) {
        operators::ShowBalloon(m_tip, m_edtNewName, u"请输入正确的新用户名称！不能和旧用户名称相同！");
        return;
    }
    if (newName.IsEmpty()) {
        operators::ShowBalloon(m_tip, m_edtNewName, u"新名称不能为空");
        return;
    }
    // SetLimitText bounds what is typed, not what code puts into the edit, so the length is tested
    // again on the cleaned text.
    if (newName.GetLength() > operators::kMaxNameLength) {
        operators::ShowBalloon(m_tip, m_edtNewName, u"新名称长度太长");
        return;
    }

    std::vector<operators::OperatorRow> rows;
    if (!operators::QueryOperators(rows))
        return;
    CStringArray names;
    CString id;
    // One pass does three jobs: it refuses a name already in use, collects the names for
    // UserInfo.ini and finds the id of the old name.
    for (const operators::OperatorRow& row : rows) {
        if (row.usr == newName) {
            operators::ShowBalloon(m_tip, m_edtNewName, u"该用户名已经存在！请重新输入。", true);
            return;
        }
        names.Add(row.usr);
        if (row.usr == oldName)
            id = row.id;
    }
    CString password;
    m_edtPassword.GetWindowText(password);
    // An id found in the list has at least one digit, so an empty one means that the old name is
    // not in the list; it gets the same message as a wrong password. CheckPassword runs only while
    // nobody is signed in.
    if (id.IsEmpty() || (!operators::SignedIn() && !CMVGetJsonData().CheckPassword(oldName, password))) {
        operators::ShowBalloon(m_tip, m_edtPassword, u"密码不正确！", true);
        return;
    }
    if (!CMVGetJsonData().RenameUser(id, newName))
        return;

    m_strOldName = oldName;
    m_strName = newName;
    // The session's name follows only when the signed-in operator was renamed.
    if (operators::SignedIn() && g_pMainDlg->m_strUserId == id) {
        g_pMainDlg->m_strUserName = newName;
        if (g_pMainDlg->GetSafeHwnd() != nullptr)
            g_pMainDlg->RedrawStatusBar();
    }
    ShowMessageBox(u"提示信息", u"恭喜您！用户修改成功！", 16, 0, this);
    // The list was collected before the rename and still holds the old name. With names A, B and B
    // renamed to C, A, C is written, and the last two arguments let C take over B's remembered
    // password and flag.
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (names.GetAt(i) == oldName)
            names.SetAt(i, newName);
    }
    WriteOperatorNames(names, oldName, newName);
    EndDialog(IDOK);
}
