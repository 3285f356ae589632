// CListBoxDlg: the id-and-name pick list under an edit box.
#include "framework/ListBoxDlg.h"

#include "framework/PopupSupport.h"

namespace {

// Used both to set the rows up and to work out whether they overflow the popup, so the two cannot
// drift apart.
constexpr int kRowHeight = 24;
// Picking the row with this name in write-back mode empties the edit box instead of writing the
// name.
const CString kAllItems = u"全部项目";

platform::DialogTemplate ListBoxTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP;
    dialog.cx = 187;
    dialog.cy = 98;
    dialog.items = {
        {CListBoxDlg::IDC_LIST, WC_LISTVIEWW, u"",
         LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0, 1, 1, 185, 96},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_listBoxTemplate(CListBoxDlg::IDD, ListBoxTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CListBoxDlg, CBaseDlg)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATE()
    ON_WM_DESTROY()
    ON_NOTIFY(NM_CLICK, CListBoxDlg::IDC_LIST, &CListBoxDlg::OnClickList)
    ON_NOTIFY(NM_DBLCLK, CListBoxDlg::IDC_LIST, &CListBoxDlg::OnDblclkList)
END_MESSAGE_MAP()

CListBoxDlg::CListBoxDlg(CWnd* pParent) : CBaseDlg(IDD, pParent) {}

void CListBoxDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CListBoxDlg::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that attaches m_list to its
    // control; the list calls below need that window.
    CBaseDlg::OnInitDialog();
    popups::SetUpList(m_list, m_rowImages, kRowHeight);
    // The id column has width 0: it is kept in the row but not seen, and the name in column 1 is
    // what a choice sends.
    m_list.InsertColumn(0, u"项目ID", LVCFMT_LEFT, 0);
    m_list.InsertColumn(1, u"项目名称", LVCFMT_LEFT, 285);
    m_list.SetFont(popups::ListFont());
    // The header takes no input, so the hidden id column cannot be dragged open.
    if (CHeaderCtrl* header = m_list.GetHeaderCtrl())
        header->EnableWindow(FALSE);
    return TRUE;
}

// An empty set of records leaves the earlier rows, count and current row in place. Otherwise the
// rows are replaced and the first one becomes current.
void CListBoxDlg::FillList(const std::vector<Record>& records)
{
    if (records.empty())
        return;
    m_list.DeleteAllItems();
    for (std::size_t i = 0; i < records.size(); ++i) {
        CString id;
        id.Format(u"%d", records[i].id);
        const int row = m_list.InsertItem(static_cast<int>(i), id);
        m_list.SetItemText(row, 1, records[i].name);
    }
    m_nItemCount = static_cast<int>(records.size());
    m_nCurRow = 0;
    popups::HighlightRow(m_list, 0);
}

// With write-back the text goes into the anchor and the popup's parent is told the anchor's
// control id. Without it the anchor's parent gets a pointer to the text, which is valid only while
// the message is handled, so a receiver must copy what it keeps.
void CListBoxDlg::SendChoice(CString text)
{
    // Hidden before any message goes out, so a handler that calls ShowListPopup again finds the
    // popup closed and can open it.
    ShowWindow(SW_HIDE);
    if (m_nWriteBack) {
        if (text == kAllItems)
            text.Empty();
        popups::SetAnchorText(m_hAnchor, text);
        ::SendMessageW(::GetParent(m_hWnd), popups::kMsgChoiceWritten, 0, ::GetDlgCtrlID(m_hAnchor));
        return;
    }
    ::SendMessageW(::GetParent(m_hAnchor), popups::kMsgListChoice, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

// The anchor, the mode and the rows are updated even when nothing is shown. A popup that is
// already visible gets its new rows but is not moved, and without write-back this method never
// shows the window.
void CListBoxDlg::ShowListPopup(HWND hAnchor, const std::vector<Record>& records, int nWriteBack, int nShow)
{
    m_hAnchor = hAnchor;
    m_nWriteBack = nWriteBack;
    FillList(records);
    if (!nShow || IsWindowVisible() || !nWriteBack)
        return;
    CRect anchor;
    if (!::IsWindow(hAnchor) || !::GetWindowRect(hAnchor, &anchor))
        return; // no window to drop under
    const int width = anchor.Width();
    // The height equals the anchor's width. For an anchor 200 wide the popup is 218 by 200: 8 rows
    // take 192 and fit, with a name column of 210, while 9 rows take 216 and leave the column 193.
    const CRect popup(anchor.left, anchor.bottom, anchor.left + width + 18, anchor.bottom + width);
    // Room for the scroll bar when the rows overflow.
    m_list.SetColumnWidth(1, m_nItemCount * kRowHeight > popup.Height() ? popup.Width() - 25 : popup.Width() - 8);
    MoveWindow(&popup, TRUE);
    ShowWindow(m_nItemCount > 0 ? SW_SHOW : SW_HIDE);
}

void CListBoxDlg::ShowListPopup(HWND hAnchor, const std::map<int, CString>& items, int nWriteBack, int nShow)
{
    std::vector<Record> records;
    records.reserve(items.size());
    // A map runs in ascending key order, so the rows appear sorted by id, not by name.
    for (const auto& [id, name] : items)
        records.push_back({id, name});
    ShowListPopup(hAnchor, records, nWriteBack, nShow);
}

void CListBoxDlg::ListPopupMoveSelection(int nDown)
{
    // Several rows can be selected at once, so every one is cleared first and an arrow key leads
    // back to a single highlighted row.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (!popups::StepRow(m_nCurRow, m_nItemCount, nDown != 0))
        return;
    popups::HighlightRow(m_list, m_nCurRow);
}

// Sends the current row alone, unlike Enter in PreTranslateMessage, which sends every selected
// row.
void CListBoxDlg::ListPopupPickSelected()
{
    if (m_nCurRow > -1)
        SendChoice(m_list.GetItemText(m_nCurRow, 1));
}

BOOL CListBoxDlg::PreTranslateMessage(MSG* pMsg)
{
    // The keys are taken before the dialog sees them. Enter is swallowed even with nothing
    // selected, so it cannot trigger the dialog's default action, and the popup then stays open.
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_RETURN: {
            // Every selected row, in order: several names arrive joined by "~".
            CString joined;
            POSITION pos = m_list.GetFirstSelectedItemPosition();
            while (pos)
                joined += m_list.GetItemText(m_list.GetNextSelectedItem(pos), 1) + u"~";
            if (!joined.IsEmpty()) {
                // Rows "A" and "B" are gathered as "A~B~" and sent as "A~B". Every trailing "~" is
                // cut, including one that belongs to the last name.
                joined.TrimRight(u'~');
                SendChoice(joined);
            }
            return TRUE;
        }
        case VK_DOWN:
        case VK_UP:
            ListPopupMoveSelection(pMsg->wParam == VK_DOWN);
            return TRUE;
        default:
            break;
        }
    }
    return CBaseDlg::PreTranslateMessage(pMsg);
}

// The modeless popup only hides; it is shown again for the next use.
void CListBoxDlg::OnCancel()
{
    CBaseDlg::OnCancel();
    ShowWindow(SW_HIDE);
}

void CListBoxDlg::OnPaint()
{
    CBaseDlg::OnPaint();
    CRect client;
    GetClientRect(&client);
    // The list is fitted here, at painting, and so follows the size ShowListPopup gave the window:
    // a client area of 218 by 200 puts it at (2, 2) to (216, 198).
    CRect inner(2, 2, client.Width() - 2, client.Height() - 2);
    CRect now;
    m_list.GetWindowRect(&now);
    ScreenToClient(&now);
    // Moved only when its place differs, since a move at each painting could cause another
    // painting.
    if (m_list.m_hWnd && now != inner)
        m_list.MoveWindow(&inner);
}

BOOL CListBoxDlg::OnEraseBkgnd(CDC*)
{
    // TRUE reports the background as done, so the default erase is skipped.
    return TRUE;
}

void CListBoxDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBaseDlg::OnActivate(nState, pWndOther, bMinimized);
    // A click in another window takes the activation away and thereby closes the list without a
    // choice.
    if (nState == WA_INACTIVE)
        ShowWindow(SW_HIDE);
}

// Frees the background here, so that the next Create loads a fresh one.
void CListBoxDlg::OnDestroy()
{
    DeleteBackgroundHandle();
    CBaseDlg::OnDestroy();
}

void CListBoxDlg::PickRow(int row)
{
    // A click on blank space below the rows arrives with row -1 and is ignored, leaving the popup
    // open.
    if (row < 0 || row >= m_list.GetItemCount())
        return;
    // The current row follows the mouse, so the arrow keys go on from the row picked last.
    m_nCurRow = row;
    SendChoice(m_list.GetItemText(row, 1));
}

void CListBoxDlg::OnClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    // A single click chooses only in write-back mode; otherwise it merely selects, and a double
    // click is needed to choose.
    if (m_nWriteBack)
        PickRow(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem);
    *pResult = 0;
}

void CListBoxDlg::OnDblclkList(NMHDR* pNMHDR, LRESULT* pResult)
{
    PickRow(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem);
    *pResult = 0;
}
