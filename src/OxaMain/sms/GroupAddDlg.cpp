// CGroupAddDlg: one contact group added or renamed (dialog 326).
#include "sms/GroupAddDlg.h"

#include "sms/AddressBookRequests.h"
#include "sms/AddressBookRules.h"
#include "sms/AddressBookSkin.h"
#include "sms/SmsContactsDlg.h"

#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/SkinSubWindow.h>
#include <platform/CodePage.h>

namespace {

// Sizes are in dialog units and matter mainly for the window itself; LayoutControls moves the
// controls to pixel positions when the dialog opens.
platform::DialogTemplate GroupAddTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 187;
    dialog.cy = 94;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    using D = CGroupAddDlg;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    dialog.items = {
        {D::IDC_NAME_LABEL, u"STATIC", u"联系人组名称：", SS_RIGHT | kShown, 0, 7, 46, 57, 16},
        {D::IDC_NAME, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, WS_EX_CLIENTEDGE, 63, 46, 117, 16},
        {D::IDC_SAVE, u"BUTTON", u"保存(&S)", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 70, 71, 51, 16},
        {D::IDC_CANCEL, u"BUTTON", u"取消(&C)", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 128, 71, 51, 16},
        {D::IDC_CLOSE_BOX, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 162, 0, 25, 16},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_groupAddTemplate(CGroupAddDlg::IDD, GroupAddTemplate());

// JSON strings are UTF-8, while the dialog's texts are wide.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

} // namespace

BEGIN_MESSAGE_MAP(CGroupAddDlg, CDialog)
ON_BN_CLICKED(CGroupAddDlg::IDC_SAVE, &CGroupAddDlg::OnBnClickedSave)
ON_BN_CLICKED(CGroupAddDlg::IDC_CANCEL, &CGroupAddDlg::OnBnClickedCancel)
ON_BN_CLICKED(CGroupAddDlg::IDC_CLOSE_BOX, &CGroupAddDlg::OnBnClickedCancel)
END_MESSAGE_MAP()

CGroupAddDlg::CGroupAddDlg(CWnd* pParent) : CDialog(IDD, pParent), m_pOwner(pParent) {}

// The first exchange, run by the base OnInitDialog, puts m_strGroupName into the name field. A
// caller must therefore set the name before opening the window for a rename.
void CGroupAddDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NAME_LABEL, m_lblName);
    DDX_Control(pDX, IDC_NAME, m_editName);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
    DDX_Text(pDX, IDC_NAME, m_strGroupName);
}

BOOL CGroupAddDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(u"通讯录-新增联系人组");
    addressbook::SetCloseImages(m_btnClose);
    if (g_pMainDlg != nullptr)
        m_editName.SetFont(&g_pMainDlg->m_font);
    // Limits what the operator can type; a longer name already in the field is not cut.
    m_editName.SetLimitText(kMaxNameLength);
    // This copy fixes the mode for the whole run: empty adds groups, anything else renames.
    // OnBnClickedSave tests it rather than the field, whose text changes.
    m_strStartName = m_strGroupName;
    addressbook::CreateTip(m_tip, this);
    UpdateData(TRUE);
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    LayoutControls();
    m_editName.SetFocus();
    // FALSE keeps the focus set just above; TRUE would let the dialog manager choose the control.
    return FALSE;
}

// Works in pixels from the client size. With W = 300 the save button spans 126 to 203 and the
// cancel button 213 to 290: each 77 wide, 10 apart and 10 from the right edge.
void CGroupAddDlg::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    m_lblName.MoveWindow(CRect(10, 70, 95, 95));
    m_editName.MoveWindow(CRect(95, 70, W - 10, 95));
    m_btnSave.MoveWindow(CRect(W - 174, H - 35, W - 97, H - 10));
    m_btnCancel.MoveWindow(CRect(W - 87, H - 35, W - 10, H - 10));
    m_btnClose.MoveWindow(CRect(W - 38, 0, W, 24));
}

void CGroupAddDlg::ShowNameTip(const CString& strText)
{
    addressbook::ShowTipAt(m_tip, m_editName, strText);
}

// Reads the field, checks it locally, sends it and acts on the answer. A refused name, whether by
// the local rule or by the service, keeps the window open with the text in place and a tip beside
// it.
void CGroupAddDlg::OnBnClickedSave()
{
    // A tip of the last try does not stand for this one.
    if (m_tip.m_hWnd)
        m_tip.HideTooltip();
    CString strName;
    m_editName.GetWindowText(strName);
    // Done before the check, so the rule, the pinyin and the request all use the same string.
    CSysBLL::GetSafeString(strName);
    // An empty refusal means the name is acceptable; otherwise the string is the tip to show.
    const CString refusal = addressbook::GroupNameRefusal(strName);
    if (!refusal.IsEmpty()) {
        ShowNameTip(refusal);
        m_editName.SetFocus();
        return;
    }
    CString strPinyin;
    CSysBLL().GetFirstPY(strName, strPinyin);
    Json::Value fields;
    fields["name"] = Utf8(strName);
    fields["pinyin"] = Utf8(strPinyin);
    // A window opened with the name "A" and id 7 sends "grp.u" with id 7 and the new name. One
    // opened with an empty name sends "grp.i" without an id.
    const bool bAdding = m_strStartName.IsEmpty();
    if (!bAdding)
        fields["id"] = m_nGroupId;
    const addressbook::Outcome out = addressbook::Send(bAdding ? "grp.i" : "grp.u", fields);
    // No tip is shown in this case; the window and the typed name stay as they are.
    if (out.answer == addressbook::Answer::Unreadable)
        return;
    if (out.answer == addressbook::Answer::Refused) {
        // The service's own words: a duplicate, a built-in group or a group gone meanwhile.
        ShowNameTip(out.msg.IsEmpty() ? CString(u"组名已经存在，请重新输入！") : out.msg);
        m_editName.SetFocus();
        // Selects the whole name, so the next typing replaces it.
        m_editName.SetSel(0, -1);
        return;
    }
    if (!bAdding) {
        // Stored before the dialog ends, so the caller can read the new name after IDOK.
        m_strGroupName = strName;
        EndDialog(IDOK);
        return;
    }
    // The window stays open for the next group. m_strStartName is still empty, so the next save
    // adds again.
    m_editName.SetWindowTextW(u"");
    m_editName.SetFocus();
    // With no owner, or an owner of another class, the cast gives null and just the refresh is
    // left out; the group has been added by then.
    if (auto* pBook = dynamic_cast<CSmsContactsDlg*>(m_pOwner))
        pBook->RefreshGroupTree();
}

// Calls EndDialog directly because OnCancel is empty. A run that added groups ends here too, so
// IDCANCEL does not mean that nothing changed.
void CGroupAddDlg::OnBnClickedCancel()
{
    EndDialog(IDCANCEL);
}

// Escape is swallowed, and Enter acts by focus: it cancels on the cancel or close button and saves
// on the save button or in the name field. Elsewhere Enter does nothing. Returning TRUE keeps both
// keys from the dialog manager.
BOOL CGroupAddDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_tip.m_hWnd)
        m_tip.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        const HWND hFocus = ::GetFocus();
        if (hFocus == m_btnCancel.m_hWnd || hFocus == m_btnClose.m_hWnd)
            OnBnClickedCancel();
        else if (hFocus == m_btnSave.m_hWnd || hFocus == m_editName.m_hWnd)
            OnBnClickedSave();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
