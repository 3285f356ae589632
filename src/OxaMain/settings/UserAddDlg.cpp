// CUserAddDlg: a new operator.
#include "settings/UserAddDlg.h"

#include "client/MVGetJsonData.h"
#include "settings/OperatorDialogSupport.h"
#include "settings/OperatorNames.h"

#include <Widgetry/LayoutWindow.h>
#include <Widgetry/SkinSubWindow.h>

namespace {

// Asks for the name of a new operator, has the service create it and writes the refreshed list of
// names. Enter in the name field, Enter on the OK button and a click on it all lead to OnConfirm,
// which checks the name locally and then with the service. A failed step returns with the dialog
// still open. The dialog ends with IDOK only after the last step, and only then does m_strName
// hold the new name.
constexpr UINT kBalloonMs = 3000;

platform::DialogTemplate UserAddTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 200;  // 300 x 140 pixels
    dialog.cy = 86;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    dialog.items = {
        {CUserAddDlg::IDC_NAME_LABEL, u"STATIC", u"名称", SS_LEFT | kShown, 0, 7, 37, 19, 15},
        {CUserAddDlg::IDC_REQUIRED_MARK, u"STATIC", u"*", SS_LEFT | kShown, 0, 25, 39, 7, 15},
        {CUserAddDlg::IDC_NAME, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, WS_EX_CLIENTEDGE, 35, 38, 155,
         12},
        {IDOK, u"BUTTON", u"确定(&O)", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 73, 65, 53, 15},
        {IDCANCEL, u"BUTTON", u"取消(&C)", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 137, 65, 53, 15},
    };
    return dialog;
}

// Registered during static initialisation, so the template is known before a dialog is constructed
// with this id.
const platform::DialogTemplateRegistrar g_userAddTemplate(CUserAddDlg::IDD, UserAddTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CUserAddDlg, CDialog)
END_MESSAGE_MAP()

CUserAddDlg::CUserAddDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CUserAddDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NAME_LABEL, m_lblName);
    DDX_Control(pDX, IDC_REQUIRED_MARK, m_lblRequired);
    DDX_Control(pDX, IDC_NAME, m_edtName);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CUserAddDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    // The title and the starting name are read here, so they must be set before the dialog is run.
    SetWindowText(m_strTitle);
    operators::SetScreenFont(*this, {IDC_NAME_LABEL, IDC_NAME});
    m_lblRequired.SetTextColor(RGB(255, 0, 0));
    m_edtName.SetWindowText(m_strName);
    m_edtName.SetLimitText(operators::kMaxNameLength);
    operators::CreateBalloon(m_tip, this);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, kBalloonMs);

    m_lblName.MoveWindow(10, 60, 28, 24);
    m_lblRequired.MoveWindow(38, 63, 10, 24);
    CLayoutWindow::AddLayoutItem(m_hWnd, m_edtName.m_hWnd, 53, 62, -15, 82);
    // Negative offsets count from the right and bottom edges. Both buttons are 80 wide and 24
    // high, with 15 between them: OK ends at -110 and Cancel starts at -95.
    CLayoutWindow::AddLayoutItem(m_hWnd, m_btnOK.m_hWnd, -190, -34, -110, -10);
    CLayoutWindow::AddLayoutItem(m_hWnd, m_btnCancel.m_hWnd, -95, -34, -15, -10);
    CLayoutWindow::LayoutWindow(m_hWnd);
    m_edtName.SetFocus();
    // FALSE keeps the focus on the name field.
    return FALSE;
}

// A left click anywhere in the dialog hides the balloon. Enter goes by the focused control, so on
// Cancel it cancels instead of triggering the default button; it is swallowed in every case.
BOOL CUserAddDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN)
        m_tip.HideTooltip();
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        HWND focus = ::GetFocus();
        if (focus == m_edtName.m_hWnd || focus == m_btnOK.m_hWnd)
            OnConfirm();
        else if (focus == m_btnCancel.m_hWnd)
            EndDialog(IDCANCEL);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// The base version is not called, since it would close the dialog before the name is checked.
void CUserAddDlg::OnOK()
{
    OnConfirm();
}

void CUserAddDlg::OnConfirm()
{
    m_tip.HideTooltip();
    CString name;
    m_edtName.GetWindowText(name);
    // Cleaning comes before the checks, so a name with nothing left after it counts as empty and
    // the length is measured on what will be sent.
    CleanOperatorName(name);
    if (name.IsEmpty()) {
        operators::ShowBalloon(m_tip, m_edtName, u"请输入用户名称");
        return;
    }
    if (name.GetLength() > operators::kMaxNameLength) {
        operators::ShowBalloon(m_tip, m_edtName, u"输入的名称长度太长");
        return;
    }
    CMVGetJsonData data;
    int found = 0;
    // A failed query is not the same as a free name: found stays meaningless, so nothing is added.
    if (!data.CheckUserName(found, name))
        return;
    if (found == 1) {
        operators::ShowBalloon(m_tip, m_edtName, u"该用户名已经存在！请重新输入。");
        return;
    }
    Json::Value added;
    if (!data.AddUser(name, added))
        return;
    // The operator exists from here on; without the list the dialog stays open.
    std::vector<operators::OperatorRow> rows;
    if (!operators::QueryOperators(rows))
        return;
    CStringArray names;
    for (const operators::OperatorRow& row : rows)
        names.Add(row.usr);
    // The names come from the service's list, read after the addition, so the written list is the
    // full one and not just the old one with a name appended.
    WriteOperatorNames(names);
    m_strName = name;
    EndDialog(IDOK);
}
