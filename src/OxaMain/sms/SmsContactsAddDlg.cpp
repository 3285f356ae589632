// CSmsContactsAddDlg: one contact entered or changed (dialog 324).
#include "sms/SmsContactsAddDlg.h"

#include "sms/AddressBookRequests.h"
#include "sms/AddressBookRules.h"
#include "sms/AddressBookSkin.h"
#include "sms/SmsContactsDlg.h"

#include "framework/ListBoxDlg.h"
#include "framework/PopupSupport.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>

namespace {

constexpr UINT kFocusDelayMs = 10;

// Sizes here are dialog units and give the window its first shape; LayoutControls then places the
// controls in pixels, so moving a control means changing it there.
platform::DialogTemplate ContactEditorTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 182;
    dialog.cy = 104;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    using D = CSmsContactsAddDlg;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP | kShown;
    dialog.items = {
        {D::IDC_GROUP_LABEL, u"STATIC", u"联系人组：", SS_RIGHT | kShown, 0, 7, 26, 46, 16},
        {D::IDC_GROUP, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, 56, 26, 100, 16},
        {D::IDC_GROUP_DROP, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 156, 26, 17, 16},
        {D::IDC_NAME_LABEL, u"STATIC", u"联 系 人：", SS_RIGHT | kShown, 0, 7, 49, 46, 16},
        {D::IDC_NAME, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, 56, 49, 117, 16},
        {D::IDC_MOBILE_LABEL, u"STATIC", u"手机号码：", SS_RIGHT | kShown, 0, 7, 72, 46, 16},
        {D::IDC_MOBILE, u"EDIT", u"", kEdit, WS_EX_CLIENTEDGE, 56, 72, 117, 16},
        {D::IDC_SAVE, u"BUTTON", u"保存(&S)", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 66, 86, 51, 16},
        {D::IDC_CANCEL, u"BUTTON", u"取消(&C)", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 124, 86, 51, 16},
        {D::IDC_CLOSE_BOX, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 157, 0, 25, 16},
    };
    return dialog;
}

// Constructed during static initialisation, so the template is registered before the program opens
// its first dialog.
const platform::DialogTemplateRegistrar g_contactEditorTemplate(CSmsContactsAddDlg::IDD, ContactEditorTemplate());

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

} // namespace

// Cancel and the close box share one handler, so both take the group list down before the dialog
// ends.
BEGIN_MESSAGE_MAP(CSmsContactsAddDlg, CBaseDlg)
ON_BN_CLICKED(CSmsContactsAddDlg::IDC_SAVE, &CSmsContactsAddDlg::OnBnClickedSave)
ON_BN_CLICKED(CSmsContactsAddDlg::IDC_CANCEL, &CSmsContactsAddDlg::OnBnClickedCancel)
ON_BN_CLICKED(CSmsContactsAddDlg::IDC_CLOSE_BOX, &CSmsContactsAddDlg::OnBnClickedCancel)
ON_BN_CLICKED(CSmsContactsAddDlg::IDC_GROUP_DROP, &CSmsContactsAddDlg::OnBnClickedGroupDrop)
ON_EN_SETFOCUS(CSmsContactsAddDlg::IDC_GROUP, &CSmsContactsAddDlg::OnEnSetfocusGroup)
ON_MESSAGE(popups::kMsgChoiceWritten, &CSmsContactsAddDlg::OnListPicked)
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSmsContactsAddDlg::CSmsContactsAddDlg(CWnd* pParent) : CBaseDlg(IDD, pParent), m_pOwner(pParent) {}

CSmsContactsAddDlg::~CSmsContactsAddDlg()
{
    DestroyGroupList();
}

void CSmsContactsAddDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GROUP_LABEL, m_lblGroup);
    DDX_Control(pDX, IDC_GROUP, m_editGroup);
    DDX_Control(pDX, IDC_GROUP_DROP, m_btnGroupDrop);
    DDX_Control(pDX, IDC_NAME_LABEL, m_lblName);
    DDX_Control(pDX, IDC_NAME, m_editName);
    DDX_Control(pDX, IDC_MOBILE_LABEL, m_lblMobile);
    DDX_Control(pDX, IDC_MOBILE, m_editMobile);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
}

// The caller sets the contact's id, group, name and mobile before the dialog opens, because they
// are copied into the edits here. An id below 1 means a new contact, the same split
// OnBnClickedSave makes.
BOOL CSmsContactsAddDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    SetWindowText(m_nContactId < 1 ? u"通讯录－新增联系人" : u"通讯录－修改联系人");
    m_editGroup.SetWindowTextW(m_strGroupName);
    m_editName.SetWindowTextW(m_strName);
    m_editMobile.SetWindowTextW(m_strMobile);
    // Without a main dialog the edits simply keep the font they have.
    if (g_pMainDlg != nullptr)
        for (CSkinEdit* edit : {&m_editGroup, &m_editName, &m_editMobile})
            edit->SetFont(&g_pMainDlg->m_font);
    // Both calls for a field carry the same number, so change them in pairs.
    m_editGroup.SetTextLengLimit(30);
    m_editName.SetTextLengLimit(30);
    m_editMobile.SetTextLengLimit(100);
    m_editGroup.SetLimitText(30);
    m_editName.SetLimitText(30);
    m_editMobile.SetLimitText(100);
    m_lblGroup.ModifyStyle(0, SS_RIGHT);
    m_lblName.ModifyStyle(0, SS_RIGHT);
    m_lblMobile.ModifyStyle(0, SS_RIGHT);
    CVantorWTS wts;
    const CString skin = wts.GetWorkPath(0) + u"\\Skin2\\";
    m_btnGroupDrop.SetImage(skin + u"droparrow_normal.bmp", skin + u"droparrow_on.bmp", skin + u"droparrow_press.bmp",
                            skin + u"droparrow_disable.bmp", 0);
    addressbook::SetCloseImages(m_btnClose);
    addressbook::CreateTip(m_tip, this);
    m_editGroup.EnableWindow(TRUE);
    m_btnGroupDrop.EnableWindow(TRUE);
    // The timer's id names the field to focus: 1 group, 2 name, 3 mobile; 0 starts no timer. The
    // delay is needed because OnInitDialog returns TRUE, after which the dialog manager sets the
    // focus itself and would override one set here.
    m_nFocusTimer = addressbook::EditorFocusTimer(m_strGroupName, m_strName);
    if (m_nFocusTimer != 0)
        SetTimer(m_nFocusTimer, kFocusDelayMs, nullptr);
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 1);
    LayoutControls();
    return TRUE;
}

// Fixed rows from the top, with right edges and buttons measured from the client size. At a width
// of 300 the group edit spans 85 to 260 and its arrow 260 to 285, ending level with the name edit;
// Save spans 126 to 203 and Cancel 213 to 290.
void CSmsContactsAddDlg::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    m_lblGroup.MoveWindow(CRect(10, 40, 80, 65));
    m_editGroup.MoveWindow(CRect(85, 40, W - 40, 65));
    m_btnGroupDrop.MoveWindow(CRect(W - 40, 40, W - 15, 65));
    m_lblName.MoveWindow(CRect(10, 75, 80, 100));
    m_editName.MoveWindow(CRect(85, 75, W - 15, 100));
    m_lblMobile.MoveWindow(CRect(10, 110, 80, 135));
    m_editMobile.MoveWindow(CRect(85, 110, W - 15, 135));
    m_btnSave.MoveWindow(CRect(W - 174, H - 35, W - 97, H - 10));
    m_btnCancel.MoveWindow(CRect(W - 87, H - 35, W - 10, H - 10));
    m_btnClose.MoveWindow(CRect(W - 38, 0, W, 24));
}

void CSmsContactsAddDlg::OnTimer(UINT_PTR nIDEvent)
{
    // Killed first, so the timer fires once; otherwise it would pull the focus back every few
    // milliseconds.
    KillTimer(nIDEvent);
    CWnd* targets[] = {&m_editGroup, &m_editName, &m_editMobile};
    // The range check guards the array index: id 3 takes targets[2], the mobile edit.
    // WM_NEXTDLGCTL is used instead of SetFocus so that the dialog manager also keeps its default
    // button right.
    if (nIDEvent >= 1 && nIDEvent <= 3)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(targets[nIDEvent - 1]->m_hWnd), TRUE);
}

// ---- the group list ----

void CSmsContactsAddDlg::ShowGroupList()
{
    // The groups are asked for on every opening, so the list shows the current ones. A failed
    // query leaves the records empty and ends like a book without groups: the list is hidden and
    // no message appears.
    std::vector<CListBoxDlg::Record> records;
    const addressbook::Outcome out = addressbook::QueryGroups();
    if (out.answer == addressbook::Answer::Done)
        for (const addressbook::Group& g : addressbook::GroupRows(out.reply))
            records.push_back({g.id, g.name});
    // Created on first use and then kept; closing the list just hides its window, until
    // DestroyGroupList removes it.
    if (m_pGroupList == nullptr) {
        m_pGroupList = new CListBoxDlg(this);
        m_pGroupList->Create(CListBoxDlg::IDD, this);
    }
    if (records.empty()) {
        m_pGroupList->ShowWindow(SW_HIDE);
        return;
    }
    m_pGroupList->ShowListPopup(m_editGroup.m_hWnd, records, 1, 1);
}

// The pointer, the window handle and the visibility are tested in that order, so a list that was
// never made or is already destroyed counts as not shown.
bool CSmsContactsAddDlg::GroupListShown() const
{
    return m_pGroupList != nullptr && m_pGroupList->m_hWnd && ::IsWindowVisible(m_pGroupList->m_hWnd);
}

// Called from Cancel, OnDestroy and the destructor, whichever come to run; resetting the pointer
// turns the later calls into no-ops. The window is destroyed before its object is deleted.
void CSmsContactsAddDlg::DestroyGroupList()
{
    if (m_pGroupList == nullptr)
        return;
    if (m_pGroupList->m_hWnd)
        m_pGroupList->DestroyWindow();
    delete m_pGroupList;
    m_pGroupList = nullptr;
}

void CSmsContactsAddDlg::OnBnClickedGroupDrop()
{
    ShowGroupList();
}

void CSmsContactsAddDlg::OnEnSetfocusGroup()
{
    // The focus coming back from the list as it hides must not open it again.
    if (GroupListShown())
        return;
    // The focus leaves the edit before the list opens, then moves on to the list. When there is
    // nothing to list it stays on the arrow button. With the list already open the early return
    // above leaves the focus in the edit, the state PreTranslateMessage handles as bListOnGroup.
    m_btnGroupDrop.SetFocus();
    ShowGroupList();
    if (GroupListShown())
        m_pGroupList->SetFocus();
}

LRESULT CSmsContactsAddDlg::OnListPicked(WPARAM, LPARAM)
{
    // With the group chosen, the name is the next field to fill in.
    m_editName.SetFocus();
    return 0;
}

// ---- saving ----

bool CSmsContactsAddDlg::ReadFields(Fields& fields)
{
    m_editGroup.GetWindowText(fields.group);
    m_editName.GetWindowText(fields.name);
    m_editMobile.GetWindowText(fields.mobile);
    struct Check {
        CString* text;
        CSkinEdit* edit;
        const char16_t* message;
    } checks[] = {{&fields.group, &m_editGroup, u"组名不能为空！"},
                  {&fields.name, &m_editName, u"姓名不可以为空！"},
                  {&fields.mobile, &m_editMobile, u"手机号码不可以为空！"}};
    // Fields are checked from top to bottom and the first empty one ends the check, so the user
    // sees one tip at a time with the focus where the text is missing. Emptiness is tested after
    // GetSafeString, not on the raw input.
    for (Check& check : checks) {
        CSysBLL::GetSafeString(*check.text);
        if (check.text->IsEmpty()) {
            addressbook::ShowTipAt(m_tip, *check.edit, check.message);
            check.edit->SetFocus();
            return false;
        }
    }
    return true;
}

// The edit takes free text, so the name is looked up among freshly read groups at each save. An id
// of 0 or less means failure, and the two tips tell an unknown group from a query that did not
// succeed.
bool CSmsContactsAddDlg::FindGroupId(const CString& strGroup, int& nGroupId)
{
    const addressbook::Outcome out = addressbook::QueryGroups();
    nGroupId = out.answer == addressbook::Answer::Done
                   ? addressbook::GroupIdOfName(addressbook::GroupRows(out.reply), strGroup)
                   : 0;
    if (nGroupId > 0)
        return true;
    // A contact of no group would vanish from every group's list.
    addressbook::ShowTipAt(m_tip, m_editGroup,
                           out.answer == addressbook::Answer::Done ? u"该联系人组不存在，请从列表中选择！"
                                                                    : u"联系人组读取失败，请重试！");
    m_editGroup.SetFocus();
    return false;
}

Json::Value CSmsContactsAddDlg::ContactFields(const Fields& fields, int nGroupId) const
{
    // GetFirstPY is given a copy, because the fields are const here and are still needed for the
    // name below.
    CString strName = fields.name;
    CString strPinyin;
    CSysBLL().GetFirstPY(strName, strPinyin);
    Json::Value request;
    request["grp_id"] = nGroupId;
    request["name"] = Utf8(fields.name);
    request["mobile"] = Utf8(fields.mobile);
    request["pinyin"] = Utf8(strPinyin);
    return request;
}

void CSmsContactsAddDlg::OnBnClickedSave()
{
    // A tip of the last try does not stand for this one.
    if (m_tip.m_hWnd)
        m_tip.HideTooltip();
    if (m_nContactId <= 0)
        AddContact();
    else
        UpdateContact();
}

void CSmsContactsAddDlg::AddContact()
{
    Fields fields;
    int nGroupId = 0;
    // The order matters: the group is looked up once all fields are filled, so an incomplete form
    // makes no request. Whichever check fails has already shown its tip and set the focus.
    if (!ReadFields(fields) || !FindGroupId(fields.group, nGroupId))
        return;
    const addressbook::Outcome out = addressbook::Send("linkman.i", ContactFields(fields, nGroupId));
    if (out.answer != addressbook::Answer::Done) {
        // A refusal shows the message that came with it, any other failure a general one. The
        // entered text stays in place, and the name is selected so that typing replaces it.
        addressbook::ShowTipAt(m_tip, m_editName,
                               out.answer == addressbook::Answer::Refused ? out.msg : CString(u"保存失败，请重试！"));
        m_editName.SetFocus();
        m_editName.SetSel(0, -1);
        return;
    }
    // The dialog stays open and the group is kept, so several contacts can be added to one group
    // in a row.
    m_editName.SetWindowTextW(u"");
    m_editMobile.SetWindowTextW(u"");
    m_editName.SetFocus();
    // The owner may be another kind of window or null; the cast then gives null and no refresh is
    // made.
    if (auto* pBook = dynamic_cast<CSmsContactsDlg*>(m_pOwner))
        pBook->RefreshAfterEdit();
    m_nChanged = 0;
}

void CSmsContactsAddDlg::UpdateContact()
{
    Fields fields;
    int nGroupId = 0;
    if (!ReadFields(fields) || !FindGroupId(fields.group, nGroupId))
        return;
    Json::Value request = ContactFields(fields, nGroupId);
    // The id is the one thing an update sends beyond the fields of a new contact.
    request["id"] = m_nContactId;
    const addressbook::Outcome out = addressbook::Send("linkman.u", request);
    if (out.answer != addressbook::Answer::Done) {
        addressbook::ShowTipAt(m_tip, m_editName,
                               out.answer == addressbook::Answer::Refused ? out.msg : CString(u"保存失败，请重试！"));
        return;
    }
    // Compared with the values the dialog was opened with: saving without an edit still sends the
    // request, but reports 0.
    m_nChanged = fields.group != m_strGroupName || fields.name != m_strName || fields.mobile != m_strMobile ? 1 : 0;
    EndDialog(IDOK);
}

void CSmsContactsAddDlg::OnBnClickedCancel()
{
    DestroyGroupList();
    EndDialog(IDCANCEL);
}

// ---- window events ----

void CSmsContactsAddDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A click on the dialog's bare area closes the open list; clicks on child controls do not
    // arrive here.
    if (GroupListShown())
        m_pGroupList->ShowWindow(SW_HIDE);
    CBaseDlg::OnLButtonDown(nFlags, point);
}

void CSmsContactsAddDlg::OnDestroy()
{
    // The list was created with this dialog as parent, so it is taken down before the base class
    // finishes the destruction.
    DestroyGroupList();
    DeleteBackgroundHandle();
    CBaseDlg::OnDestroy();
}

BOOL CSmsContactsAddDlg::PreTranslateMessage(MSG* pMsg)
{
    // The tip gets every message before the branches below can consume it.
    if (m_tip.m_hWnd)
        m_tip.RelayEvent(pMsg);
    const HWND hFocus = ::GetFocus();
    const bool bListOnGroup = GroupListShown() && hFocus == m_editGroup.m_hWnd;
    // Wheel messages go to the focused window, so the first turn is used up to move the focus into
    // the list, and later turns reach the list itself.
    if (pMsg->message == WM_MOUSEWHEEL && bListOnGroup) {
        m_pGroupList->m_list.SetFocus();
        return TRUE;
    }
    if (pMsg->message != WM_KEYDOWN)
        return CBaseDlg::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
    // Swallowed, since the default dialog handling would otherwise close the dialog on Escape.
    case VK_ESCAPE:
        return TRUE;
    case VK_RETURN:
        // The focus decides what Enter does. The open list is tested before the plain edit case:
        // on the group edit Enter picks the selected row while the list shows, and saves once it
        // is hidden. The key is consumed in either case, so the default button is not pressed as
        // well.
        if (hFocus == m_btnCancel.m_hWnd || hFocus == m_btnClose.m_hWnd)
            OnBnClickedCancel();
        else if (hFocus == m_btnGroupDrop.m_hWnd)
            ShowGroupList();
        else if (hFocus == m_editGroup.m_hWnd && GroupListShown())
            m_pGroupList->ListPopupPickSelected();
        else if (hFocus == m_editGroup.m_hWnd || hFocus == m_editName.m_hWnd || hFocus == m_editMobile.m_hWnd)
            OnBnClickedSave();
        return TRUE;
    case VK_DOWN:
    case VK_UP:
        // The arrows move the list's selection while the focus stays in the group edit; in other
        // states they go on to the normal dialog handling.
        if (bListOnGroup) {
            m_pGroupList->ListPopupMoveSelection(pMsg->wParam == VK_DOWN);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CBaseDlg::PreTranslateMessage(pMsg);
}
