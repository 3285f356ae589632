// CProjectTypeSelDlg: the income and expense item drop-down.
#include "framework/ProjectTypeSelDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "host/MainHost.h"

namespace {

constexpr int kRowHeight = 24;
// The columns are located by name in the reply, so the order here is free, but each spelling must
// match the one LoadItems looks up.
constexpr char16_t kFields[] = u"id,name,pinyin,subtye,is_stop,is_del";

platform::DialogTemplate ItemPickerTemplate()
{
    platform::DialogTemplate dialog;
    // Without WS_VISIBLE, creating the dialog does not show it; ShowBelow does that later.
    dialog.style = WS_POPUP | WS_CLIPSIBLINGS;
    dialog.cx = 140;
    dialog.cy = 120;
    dialog.items = {
        {CProjectTypeSelDlg::IDC_LIST, WC_LISTVIEWW, u"",
         LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0,
         1, 1, 138, 118},
    };
    return dialog;
}

// Runs during static initialisation and files the template under the same IDD that the constructor
// passes to CDialog.
const platform::DialogTemplateRegistrar g_itemPickerTemplate(CProjectTypeSelDlg::IDD, ItemPickerTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CProjectTypeSelDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_NOTIFY(NM_CLICK, CProjectTypeSelDlg::IDC_LIST, &CProjectTypeSelDlg::OnClickList)
    ON_NOTIFY(NM_DBLCLK, CProjectTypeSelDlg::IDC_LIST, &CProjectTypeSelDlg::OnClickList)
    ON_NOTIFY(NM_KILLFOCUS, CProjectTypeSelDlg::IDC_LIST, &CProjectTypeSelDlg::OnKillfocusList)
END_MESSAGE_MAP()

CProjectTypeSelDlg::CProjectTypeSelDlg(CWnd* pParent, CMainHost* pMainDlg, int bCloseOnFocusLoss)
    : CDialog(IDD, pParent), m_pMainDlg(pMainDlg), m_bCloseOnFocusLoss(bCloseOnFocusLoss)
{
    // The main window's list holds a bare pointer to this object, so the destructor has to take it
    // out again or the pointer would dangle.
    if (g_pMainDlg)
        g_pMainDlg->m_arrPopups.Add(this);
}

CProjectTypeSelDlg::~CProjectTypeSelDlg()
{
    if (!g_pMainDlg)
        return;
    CPtrArray& popups = g_pMainDlg->m_arrPopups;
    for (INT_PTR i = 0; i < popups.GetSize(); ++i) {
        if (popups.GetAt(i) == this) {
            popups.RemoveAt(i);
            // The constructor adds the object once, so the first match is enough, and stopping
            // here avoids walking on over shifted indexes.
            break;
        }
    }
}

void CProjectTypeSelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CProjectTypeSelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_frame.Load();
    popups::SetUpList(m_list, m_rowImages, kRowHeight);
    // The id column has no width, so it stays out of sight, yet OnClickList can still read the id
    // from it.
    m_list.InsertColumn(0, u"项目ID", LVCFMT_LEFT, 0);
    m_list.InsertColumn(1, u"项目名称", LVCFMT_LEFT, 200);
    m_list.SetFont(m_pMainDlg && m_pMainDlg->m_font.GetSafeHandle() ? &m_pMainDlg->m_font : popups::ListFont());
    // A disabled header cannot be dragged, which keeps the zero-width id column closed.
    if (CHeaderCtrl* header = m_list.GetHeaderCtrl())
        header->EnableWindow(FALSE);
    // A WM_SIZE that arrives before the list is attached is ignored by LayOut, so the first
    // placing is done here.
    LayOut();
    return TRUE;
}

// ---- the rules of the rows ----

int CProjectTypeSelDlg::KindOfText(const CString& strKind)
{
    if (strKind == u"收入")
        return 1;
    if (strKind == u"支出")
        return 2;
    return 0;
}

bool CProjectTypeSelDlg::IsOffered(const CString& strName, const CString& strPinyin, int nSubKind, int nStopped,
                                   int nDeleted, const CString& strText)
{
    // Sub-kinds 2 and 4 are the service's own items (bill money, transfers), never booked by hand.
    if (nSubKind == 2 || nSubKind == 4)
        return false;
    // A hit anywhere in either text is enough, and an empty strText lets each row through to the
    // next test. For a name 房租 with the code "FZ", the text "Z" is found in the code at position
    // 1, so the row stays.
    if (!strText.IsEmpty() && strPinyin.Find(strText) < 0 && strName.Find(strText) < 0)
        return false;
    return nStopped != 1 && nDeleted != 1;
}

// ---- loading and showing ----

void CProjectTypeSelDlg::LoadItems(const CString& strText, const CString& strKind)
{
    Json::Value reply;
    // A failed read keeps the old rows; the client has told the operator.
    if (!CMVGetJsonData().QueryProjects(KindOfText(strKind), kFields, reply) || !IsRstOne(reply))
        return;
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int idCol = CMVGetJsonData::GetFieldIndex(fields, u"id");
    const int nameCol = CMVGetJsonData::GetFieldIndex(fields, u"name");
    const int pinyinCol = CMVGetJsonData::GetFieldIndex(fields, u"pinyin");
    const int subCol = CMVGetJsonData::GetFieldIndex(fields, u"subtye");
    const int stopCol = CMVGetJsonData::GetFieldIndex(fields, u"is_stop");
    const int delCol = CMVGetJsonData::GetFieldIndex(fields, u"is_del");

    // The old rows go only now, after the reply was accepted; emptying the list earlier would lose
    // them on a failed read.
    m_list.DeleteAllItems();
    int rows = 0;
    for (const Json::Value& row : ReplyRows(reply)) {
        const CString name = JsonText(RowCell(row, nameCol));
        if (!IsOffered(name, JsonText(RowCell(row, pinyinCol)), JsonInt(RowCell(row, subCol)),
                       JsonInt(RowCell(row, stopCol)), JsonInt(RowCell(row, delCol)), strText))
            continue;
        CString id;
        id.Format(u"%d", JsonInt(RowCell(row, idCol)));
        // rows counts the kept items, not the reply's rows, so skipped ones leave no gaps: if the
        // second of three is refused, the third is inserted at index 1.
        const int at = m_list.InsertItem(rows, id);
        m_list.SetItemText(at, 1, name);
        ++rows;
    }
    m_nCount = rows;
    // The first row starts out highlighted; -1 stands for no row and makes CommitSelection return
    // without a choice.
    m_nCurRow = rows > 0 ? 0 : -1;
    if (rows > 0)
        Highlight(0);
}

void CProjectTypeSelDlg::ShowBelow(HWND hAnchor, CString strText, CString strKind)
{
    m_hAnchor = hAnchor;
    // An edit box on a page behind another gets no drop-down: it would stand over the page in front.
    CRect anchor;
    if (!::IsWindow(hAnchor) || !::IsWindowVisible(hAnchor) || !::GetWindowRect(hAnchor, &anchor)) {
        ShowWindow(SW_HIDE);
        return;
    }
    // After a failed read m_nCount still counts the old rows, so those are what gets shown below.
    LoadItems(strText, strKind);
    const int width = anchor.Width();
    // The anchor's rectangle is in screen coordinates, which is also what a WS_POPUP window is
    // placed by, so nothing is converted. Under an anchor 200 pixels wide the popup is 218 wide
    // and 200 high, and the name column gets 192.
    SetWindowPos(nullptr, anchor.left, anchor.bottom, width + 18, width, SWP_NOZORDER | SWP_NOACTIVATE);
    m_list.SetColumnWidth(1, width - 8);
    // SetWindowPos brings no WM_SIZE when the size stays the same, so the list is placed
    // explicitly.
    LayOut();
    // Shown without the focus: the owner keeps typing into its edit box.
    ShowWindow(m_nCount >= 1 ? SW_SHOWNA : SW_HIDE);
}

// ---- the highlight and the choice ----

void CProjectTypeSelDlg::Highlight(int nRow)
{
    popups::HighlightRow(m_list, nRow);
}

void CProjectTypeSelDlg::MoveSelection(int nDown)
{
    // StepRow hands over the row being left at a wrap. The range test matters because a list view
    // takes index -1 to mean all its items.
    const auto clear = [this](int row) {
        if (row >= 0 && row < m_nCount)
            m_list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    };
    if (popups::StepRow(m_nCurRow, m_nCount, nDown != 0, clear))
        Highlight(m_nCurRow);
}

void CProjectTypeSelDlg::CommitSelection()
{
    if (m_nCurRow < 0 || m_nCurRow >= m_nCount || m_nCurRow >= m_list.GetItemCount())
        return;
    // Enter carries no id: the owner finds the item by its name.
    SendChoice(CString(), m_list.GetItemText(m_nCurRow, 1));
}

void CProjectTypeSelDlg::SendChoice(const CString& strId, const CString& strName)
{
    // Kept in a local because a parent that calls ShowBelow while handling the messages would
    // change m_hAnchor, and the later steps must stay with the same edit box.
    const HWND anchor = m_hAnchor;
    if (::IsWindow(anchor)) {
        popups::SetAnchorText(anchor, strName);
        // SendMessageW returns after the parent has handled the message, so the two text pointers
        // hold just for that call; a receiver that keeps the texts must copy them.
        const HWND parent = ::GetParent(anchor);
        ::SendMessageW(parent, popups::kMsgChoiceWritten, 0, ::GetDlgCtrlID(anchor));
        ::SendMessageW(parent, WM_ITEM_PICKED, reinterpret_cast<WPARAM>(strId.GetString()),
                       reinterpret_cast<LPARAM>(strName.GetString()));
        // The owner may have closed the edit box while it was told.
        if (::IsWindow(anchor)) {
            ::SendMessageW(anchor, EM_SETSEL, 0, -1);
            ::SendMessageW(anchor, EM_SCROLLCARET, 0, 0);
            ::SetFocus(anchor);
        }
    }
    // Reached even when the anchor is gone. The test covers a popup window destroyed while the
    // parent was handling the choice.
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

// ---- messages ----

BOOL CProjectTypeSelDlg::PreTranslateMessage(MSG* pMsg)
{
    // Key messages carry the focused window, usually the list and not the dialog, hence the
    // IsChild test. Returning TRUE stops the list from also moving its own selection for the same
    // key.
    if (pMsg->message == WM_KEYDOWN && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        switch (pMsg->wParam) {
        case VK_RETURN:
            CommitSelection();
            return TRUE;
        case VK_DOWN:
        case VK_UP:
            MoveSelection(pMsg->wParam == VK_DOWN);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CProjectTypeSelDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

// Enter is CommitSelection's; the default button must not end the popup.
void CProjectTypeSelDlg::OnOK() {}

void CProjectTypeSelDlg::OnClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int row = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    if (row < 0 || row >= m_list.GetItemCount())
        return; // beside the rows
    m_nCurRow = row;
    SendChoice(m_list.GetItemText(row, 0), m_list.GetItemText(row, 1));
}

void CProjectTypeSelDlg::OnKillfocusList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // SendChoice also leads here when it moves the focus from the list to the anchor; the popup is
    // then hidden twice, which does no harm.
    if (m_bCloseOnFocusLoss && IsWindowVisible())
        OnCancel();
}

void CProjectTypeSelDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        LayOut();
}

void CProjectTypeSelDlg::LayOut()
{
    // WM_SIZE can come during creation, before DoDataExchange has attached the list.
    if (!m_list.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // Two pixels stay free on each side for the frame that OnPaint draws: a client area 218 wide
    // gives a list 214 wide.
    m_list.MoveWindow(2, 2, client.Width() - 4, client.Height() - 4);
}

void CProjectTypeSelDlg::OnPaint()
{
    m_frame.Paint(*this);
}

BOOL CProjectTypeSelDlg::OnEraseBkgnd(CDC*)
{
    // Paint fills the whole client area off screen, so erasing first would just add flicker.
    return TRUE;
}
