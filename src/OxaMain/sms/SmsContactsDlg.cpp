// CSmsContactsDlg: the window, its grid's set-up and layout, the keys, OK and cancel.
#include "sms/SmsContactsDlg.h"

#include "sms/AddressBookRules.h"
#include "sms/AddressBookSkin.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

#include <algorithm>

namespace {

// Positions here are dialog units and only provisional: LayoutControls moves each of these items
// to pixel coordinates once the window exists. The search box even lies across 导入 and 导出 here, so
// a control added to this list needs a MoveWindow there too. The order of the items is the tab
// order.
platform::DialogTemplate AddressBookTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    // Wide enough for the search box right of 导入 and 导出 (LayoutControls).
    dialog.cx = 430;
    // With cx this sets the client size that LayoutControls measures; the controls follow the
    // window, not the other way round.
    dialog.cy = 200;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    using D = CSmsContactsDlg;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | kShown;
    dialog.items = {
        {D::IDC_ADD_CONTACT, u"BUTTON", u"新增联系人", kButton, 0, 7, 26, 47, 16},
        {D::IDC_IMPORT, u"BUTTON", u"导入", kButton, 0, 60, 26, 47, 16},
        {D::IDC_EXPORT, u"BUTTON", u"导出", kButton, 0, 113, 26, 47, 16},
        {D::IDC_SEARCH, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, WS_EX_CLIENTEDGE, 60, 26, 200, 16},
        {D::IDC_FIND, u"BUTTON", u"查询", kButton, 0, 266, 26, 47, 16},
        {D::IDC_GROUP_TREE, u"SysTreeView32", u"",
         kShown | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 1,
         48, 84, 122},
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 87, 48, 232, 122},
        {D::IDC_BAR_UP, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 308, 48, 10, 12},
        {D::IDC_BAR, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 308, 60, 10, 98},
        {D::IDC_BAR_DOWN, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 308, 158, 10, 12},
        {D::IDC_ADD_GROUP, u"BUTTON", u"新增联系人组", kButton, 0, 7, 177, 80, 16},
        {D::IDC_SELECT_ALL, u"BUTTON", u"全选", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 109, 180, 33, 10},
        {D::IDC_OK, u"BUTTON", u"确定", kButton, 0, 204, 177, 51, 16},
        {D::IDC_CANCEL, u"BUTTON", u"取消", kButton, 0, 262, 177, 51, 16},
        {D::IDC_CLOSE_BOX, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 295, 0, 25, 16},
    };
    return dialog;
}

// Built during static initialisation, because the constructor passes nothing but IDD and the
// template must be known under that id before a dialog is created.
const platform::DialogTemplateRegistrar g_addressBookTemplate(CSmsContactsDlg::IDD, AddressBookTemplate());

constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 23;
// SmsContactsDlgGrid.cpp has its own constant of the same name and value, used when a fill resets
// the cells. Change both together, or the cells change style after the first fill.
constexpr long kStaticTextStyle = 72;

} // namespace

// Only the tree's notifications and two window messages are routed here; button, menu and grid
// commands are taken in OnCommand.
BEGIN_MESSAGE_MAP(CSmsContactsDlg, CDialog)
ON_NOTIFY(NM_RCLICK, CSmsContactsDlg::IDC_GROUP_TREE, &CSmsContactsDlg::OnNMRClickGroupTree)
ON_NOTIFY(TVN_SELCHANGED, CSmsContactsDlg::IDC_GROUP_TREE, &CSmsContactsDlg::OnTvnSelchangedGroupTree)
ON_NOTIFY(NM_KILLFOCUS, CSmsContactsDlg::IDC_GROUP_TREE, &CSmsContactsDlg::OnNMKillfocusGroupTree)
ON_MESSAGE(CSmsContactsDlg::WM_GRID_ACTIVE_CELL, &CSmsContactsDlg::OnGridActiveCellChanged)
ON_MESSAGE(WM_SKINPAINT, &CSmsContactsDlg::OnSkinPaint)
END_MESSAGE_MAP()

CSmsContactsDlg::CSmsContactsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// The grid is not bound to a member: it is reached by its handle through Grid(). The members below
// have no window until this has run from CDialog::OnInitDialog.
void CSmsContactsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADD_CONTACT, m_btnAddContact);
    DDX_Control(pDX, IDC_IMPORT, m_btnImport);
    DDX_Control(pDX, IDC_EXPORT, m_btnExport);
    DDX_Control(pDX, IDC_SEARCH, m_editSearch);
    DDX_Control(pDX, IDC_FIND, m_btnFind);
    DDX_Control(pDX, IDC_GROUP_TREE, m_tree);
    DDX_Control(pDX, IDC_BAR_UP, m_btnBarUp);
    DDX_Control(pDX, IDC_BAR, m_btnBar);
    DDX_Control(pDX, IDC_BAR_DOWN, m_btnBarDown);
    DDX_Control(pDX, IDC_ADD_GROUP, m_btnAddGroup);
    DDX_Control(pDX, IDC_SELECT_ALL, m_chkSelectAll);
    DDX_Control(pDX, IDC_OK, m_btnOK);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
}

// The order matters: the base call attaches the controls, the grid gets its columns before
// anything can fill it, and the tree is filled before its root is selected, since that selection
// loads the contacts.
BOOL CSmsContactsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tree.ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    // Without a main window the two controls keep the dialog's own font.
    if (g_pMainDlg != nullptr) {
        m_tree.SetFont(&g_pMainDlg->m_font);
        m_editSearch.SetFont(&g_pMainDlg->m_font);
    }
    m_editSearch.SetTips(addressbook::kSearchHint);
    SetWindowText(u"通讯录");
    CVantorWTS wts;
    const CString bar = wts.GetWorkPath(0) + u"\\Skin2\\verbar\\";
    const std::pair<CSkinBtn*, const char16_t*> bars[] = {
        {&m_btnBarUp, u"verbar_up.bmp"}, {&m_btnBar, u"verbar.bmp"}, {&m_btnBarDown, u"verbar_down.bmp"}};
    for (const auto& [button, file] : bars)
        button->SetImage(bar + file, bar + file, bar + file, bar + file, 0);
    m_chkSelectAll.SetCheckSkin(wts.GetWorkPath(0) + u"\\Skin2\\login\\ChexBox.bmp", 16, 17);
    addressbook::SetCloseImages(m_btnClose);
    // Read only here, so the caller has to set m_bSendMode before DoModal.
    if (m_bSendMode)
        m_btnOK.SetWindowTextW(u"发短信");
    addressbook::CreateTip(m_tip, this);
    InitContactGrid();
    FillGroupTree();
    // Raises TVN_SELCHANGED, whose handler does the first fill. The test below covers the case
    // where the selection did not arrive; the empty name then loads the contacts of m_nGroupId,
    // which is still 0, the root.
    m_tree.SelectItem(m_hRoot);
    // The selection has filled the grid already; a second fill of every contact would only double the wait.
    if (m_hSelected != m_hRoot)
        FillContactGrid(u"", u"");
    CSkinSubWindow::SubclassWindow(m_hWnd, 0, 1);
    LayoutControls();
    return TRUE;
}

// Sets up what stays the same between fills: sizes, headings and a plain text type for all cells.
// The tick boxes and row buttons are put in by FillContactGrid, for rows that hold a contact.
void CSmsContactsDlg::InitContactGrid()
{
    const HWND hGrid = Grid();
    CUtils::SetGridStandardLook(hGrid, TRUE, FALSE);
    SSSetMaxCols(hGrid, kColumns);
    SSSetMaxRows(hGrid, kMinRows);
    SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
    // Row 0 is the heading row. It is set after the SS_ALL call so that its own height of 26
    // stands.
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    const char16_t* const headers[] = {u"行号",   u"选择",   u"联系人组", u"联系人",      u"手机号码",
                                       u"操作",   u"",       u"CompanyType", u"ID"};
    // Runs from 0 to kColumns inclusive, nine headings for columns 0 to 8, so the array must keep
    // the order of the COL_ values.
    for (long col = 0; col <= kColumns; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    // One heading cell two columns wide and one row high, so 操作 stands over both the delete and
    // the edit buttons; that is why the heading of COL_EDIT is empty.
    SSAddCellSpan(hGrid, COL_DELETE, 0, 2, 1);
    SS_CELLTYPE text;
    SSSetTypeStaticText(hGrid, &text, kStaticTextStyle);
    SSSetCellType(hGrid, SS_ALL, SS_ALL, &text);
}

// Works in client pixels, with W and H as the right and bottom edges. Left-hand controls have
// fixed positions, the others hang on W or H, and the tree and grid take the height between 74 and
// H - 44.
void CSmsContactsDlg::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    m_btnAddContact.MoveWindow(CRect(10, 40, 80, 65));
    m_btnImport.MoveWindow(CRect(90, 40, 160, 65));
    m_btnExport.MoveWindow(CRect(170, 40, 240, 65));
    // Never over 导出: a narrower window shortens the search box instead.
    m_editSearch.MoveWindow(CRect(std::max(250, W - 390), 40, W - 90, 65));
    // For W = 700 the search box runs from 310 to 610 and this button from 620 to 690. For W = 600
    // the box starts at 250 rather than 210, which keeps 10 pixels clear of 导出, ending at 240.
    m_btnFind.MoveWindow(CRect(W - 80, 40, W - 10, 65));
    m_tree.MoveWindow(CRect(1, 74, 128, H - 44));
    const CRect grid(130, 74, W - 2, H - 44);
    ::MoveWindow(Grid(), grid.left, grid.top, grid.Width(), grid.Height(), TRUE);
    // The three bar pieces stack without gaps over the grid's right edge: 18 pixels for each arrow
    // and the rest, 92 to H - 62, for the bar between them.
    m_btnBarUp.MoveWindow(CRect(W - 18, 74, W - 3, 92));
    m_btnBar.MoveWindow(CRect(W - 18, 92, W - 3, H - 62));
    m_btnBarDown.MoveWindow(CRect(W - 18, H - 62, W - 3, H - 44));
    m_btnAddGroup.MoveWindow(CRect(10, H - 35, 130, H - 10));
    m_chkSelectAll.MoveWindow(CRect(164, H - 30, 214, H - 15));
    m_btnOK.MoveWindow(CRect(W - 174, H - 35, W - 97, H - 10));
    m_btnCancel.MoveWindow(CRect(W - 87, H - 35, W - 10, H - 10));
    m_btnClose.MoveWindow(CRect(W - 38, 0, W, 24));
    // Shares of the grid's width less 16; the mobile takes the rest.
    static const double shares[kColumns + 1] = {0.06, 0.06, 0.12, 0.3, -1, 0.08, 0.08, 0, 0};
    // The fixed shares add up to 0.70, leaving 0.30 for the mobile. With W = 700 the grid is 568
    // wide, so 552 are shared out and the name gets about 165. The two zero shares hide the group
    // id and contact id, which the row commands still read from their cells.
    CUtils::SetColumnWidthsByShareEx(Grid(), grid.Width(), kColumns + 1, shares, 16);
}

BOOL CSmsContactsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // Grid notifications end here whatever their code; the two handlers find the cell themselves
    // by asking for the active one.
    if (nId == IDC_GRID) {
        if (nCode == SSN_CHECKCHANGED)
            OnGridChoiceChanged();
        else if (nCode == SSN_BUTTONCLICKED)
            OnGridCellClicked();
        return TRUE;
    }
    // BN_CLICKED is 0, and a menu command also carries 0 in the high word, so the group menu's
    // items pass this test along with the buttons.
    if (nCode != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (nId) {
    case IDC_ADD_CONTACT: OnBnClickedAddContact(); return TRUE;
    case IDC_IMPORT: OnBnClickedImport(); return TRUE;
    case IDC_EXPORT: OnBnClickedExport(); return TRUE;
    case IDC_FIND: OnBnClickedSearch(); return TRUE;
    case IDC_ADD_GROUP:
    case addressbook::kMenuAddGroup: OnAddGroup(); return TRUE;
    case addressbook::kMenuRenameGroup: OnRenameGroup(); return TRUE;
    case addressbook::kMenuDeleteGroup: OnDeleteGroup(); return TRUE;
    case IDC_SELECT_ALL: OnBnClickedSelectAll(); return TRUE;
    case IDC_OK: OnBnClickedOk(); return TRUE;
    case IDC_CANCEL:
    case IDC_CLOSE_BOX: OnBnClickedCancel(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

// Asks the stored data for the ticked contacts instead of reading the grid, which works because
// each tick is stored when it is set. Ticked contacts of the group that a search has left out of
// the grid are therefore included.
void CSmsContactsDlg::OnBnClickedOk()
{
    m_strMobiles.Empty();
    Json::Value reply;
    // On failure the dialog stays open with m_strMobiles empty, and the user can try again.
    if (!CMVGetJsonData().QueryContacts(m_nGroupId, u"", 1, addressbook::kChosenFields, reply))
        return;
    // Takes the same field list as the query, so the two must change together.
    m_strMobiles = addressbook::JoinMobiles(reply, addressbook::kChosenFields);
    m_bChosen = 1;
    EndDialog(IDOK);
}

// Leaves m_bChosen alone, but does not take back ticks: they were stored as they were set.
void CSmsContactsDlg::OnBnClickedCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CSmsContactsDlg::OnSkinPaint(WPARAM, LPARAM)
{
    return 1;
}

BOOL CSmsContactsDlg::PreTranslateMessage(MSG* pMsg)
{
    // Messages can pass through before OnInitDialog has created the tip. It is fed ahead of the
    // key handling so that it sees them all.
    if (m_tip.m_hWnd)
        m_tip.RelayEvent(pMsg);
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    // Swallowed, so Escape does not close the address book.
    if (pMsg->wParam == VK_ESCAPE)
        return TRUE;
    if (pMsg->wParam != VK_RETURN)
        return CDialog::PreTranslateMessage(pMsg);
    // Enter acts on the control that has the focus, with the search box counting as its 查询 button.
    // It is consumed even when nothing matches, as in the tree, so the dialog's default button
    // handling never sees it.
    const HWND hFocus = ::GetFocus();
    if (hFocus == m_btnCancel.m_hWnd || hFocus == m_btnClose.m_hWnd)
        OnBnClickedCancel();
    else if (hFocus == m_btnAddContact.m_hWnd)
        OnBnClickedAddContact();
    else if (hFocus == m_btnFind.m_hWnd || hFocus == m_editSearch.m_hWnd)
        OnBnClickedSearch();
    else if (hFocus == m_btnAddGroup.m_hWnd)
        OnAddGroup();
    else if (hFocus == m_btnImport.m_hWnd)
        OnBnClickedImport();
    else if (hFocus == m_btnOK.m_hWnd)
        OnBnClickedOk();
    else if (hFocus == m_chkSelectAll.m_hWnd)
        OnBnClickedSelectAll();
    return TRUE;
}

// Takes screen coordinates; does nothing while the tip has no window.
void CSmsContactsDlg::ShowTipAtPoint(const CString& strText, CPoint pt)
{
    if (!m_tip.m_hWnd)
        return;
    m_tip.ShowHelpTooltip(&pt, strText);
}
