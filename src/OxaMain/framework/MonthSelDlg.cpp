// CMonthSelDlg: the year and month popup.
#include "framework/MonthSelDlg.h"

namespace {

// The popup grows with its rows up to this height; from there on the list scrolls.
constexpr int kMaxHeight = 160;

platform::DialogTemplate MonthSelTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP;
    dialog.cx = 187;
    dialog.cy = 98;
    dialog.items = {
        {CMonthSelDlg::IDC_LIST, WC_LISTVIEWW, u"",
         LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0,
         1, 1, 185, 96},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_monthSelTemplate(CMonthSelDlg::IDD, MonthSelTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CMonthSelDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_NOTIFY(NM_CLICK, CMonthSelDlg::IDC_LIST, &CMonthSelDlg::OnClickList)
    ON_NOTIFY(NM_DBLCLK, CMonthSelDlg::IDC_LIST, &CMonthSelDlg::OnClickList)
    ON_NOTIFY(NM_KILLFOCUS, CMonthSelDlg::IDC_LIST, &CMonthSelDlg::OnKillfocusList)
END_MESSAGE_MAP()

CMonthSelDlg::CMonthSelDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CMonthSelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CMonthSelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_frame.Load();
    popups::SetUpList(m_list, m_rowImages, 24);
    // Zero width hides the id; column 1 holds the name that is shown and sent as the choice.
    m_list.InsertColumn(0, u"ID", LVCFMT_LEFT, 0);
    m_list.InsertColumn(1, u"名称", LVCFMT_LEFT, 132);
    m_list.SetFont(popups::ListFont());
    if (CHeaderCtrl* header = m_list.GetHeaderCtrl())
        header->EnableWindow(FALSE);
    return TRUE;
}

// Only stores the pointers and the row. The list is filled in ShowUnder, so the items must still
// exist then.
void CMonthSelDlg::SetItems(const std::vector<CTypeInfo*>& items, int nCurRow)
{
    m_arrItems = items;
    m_nCurRow = nCurRow;
}

void CMonthSelDlg::Fill()
{
    m_list.DeleteAllItems();
    m_nItemCount = static_cast<int>(m_arrItems.size());
    for (int i = 0; i < m_nItemCount; ++i) {
        // A null item still gets a row, with id -1 and no name, so that row numbers keep matching
        // m_arrItems.
        const CTypeInfo* item = m_arrItems[static_cast<std::size_t>(i)];
        CString id;
        id.Format(u"%d", item ? item->m_nId : -1);
        const int row = m_list.InsertItem(i, id);
        m_list.SetItemText(row, 1, item ? item->m_strName : CString());
    }
    m_list.SetItemCount(m_nItemCount);
    // Without a current row nothing is highlighted (row -1 would mean every row).
    if (m_nCurRow >= 0 && m_nCurRow < m_nItemCount)
        popups::HighlightRow(m_list, m_nCurRow);
}

// Fills first, because the height is measured on row 0. With labels 24 high, 5 rows give 5 * 24 +
// 10 = 130; 12 rows would give 298 and are cut to 160. Under an anchor 100 wide the window is 118
// wide, and the name column is 110, or 93 beside a scroll bar.
void CMonthSelDlg::ShowUnder(CWnd* pAnchor, int nCmdShow)
{
    m_pAnchor = pAnchor;
    Fill();
    CRect label(0, 0, 0, 0);
    m_list.GetItemRect(0, &label, LVIR_LABEL);
    int height = m_nItemCount * label.Height() + 10;
    int extra = 10;
    if (height >= kMaxHeight) {
        height = kMaxHeight;
        extra = -7; // the scroll bar takes its room
    }
    CRect anchor(0, 0, 0, 0);
    if (pAnchor)
        pAnchor->GetWindowRect(&anchor);
    m_list.SetColumnWidth(1, anchor.Width() + extra);
    MoveWindow(anchor.left, anchor.bottom, anchor.Width() + 18, height, TRUE);
    ShowWindow(nCmdShow);
}

// The arrow keys pass FALSE for bNotify, so they only move the highlight. With TRUE the new row is
// sent at once, which also hides the popup.
void CMonthSelDlg::MoveSelection(BOOL bDown, BOOL bNotify)
{
    const auto deselect = [this](int row) { m_list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED); };
    if (!popups::StepRow(m_nCurRow, m_nItemCount, bDown != FALSE, deselect))
        return;
    popups::HighlightRow(m_list, m_nCurRow);
    if (bNotify)
        SendChoice(m_list.GetItemText(m_nCurRow, 1));
}

// The anchor gets its text before the message goes out, so the owner can already read the choice
// there. SendMessageW waits for the owner, and the popup is hidden after that.
void CMonthSelDlg::SendChoice(CString text)
{
    if (m_pAnchor)
        m_pAnchor->SetWindowText(text);
    ::SendMessageW(::GetParent(m_hWnd), popups::kMsgYearMonth, reinterpret_cast<WPARAM>(m_pAnchor), 0);
    ShowWindow(SW_HIDE);
}

// Takes the keys before the list sees them; otherwise the list would move its own selection and
// m_nCurRow would fall behind. Return without a current row is swallowed and sends nothing.
BOOL CMonthSelDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_RETURN:
            if (m_nCurRow >= 0)
                SendChoice(m_list.GetItemText(m_nCurRow, 1));
            return TRUE;
        case VK_DOWN:
        case VK_UP:
            MoveSelection(pMsg->wParam == VK_DOWN, FALSE);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CMonthSelDlg::OnCancel()
{
    CDialog::OnCancel();
    ShowWindow(SW_HIDE);
}

// Also lays out the list, 2 pixels inside the client: 118 by 130 gives (2, 2, 116, 128). It is
// moved only when it is not there yet, since a move causes another paint.
void CMonthSelDlg::OnPaint()
{
    m_frame.Paint(*this);
    CRect client;
    GetClientRect(&client);
    const CRect inner(2, 2, client.right - 2, client.bottom - 2);
    CRect now;
    m_list.GetWindowRect(&now);
    ScreenToClient(&now);
    if (m_list.m_hWnd && now != inner)
        m_list.MoveWindow(&inner);
}

BOOL CMonthSelDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CMonthSelDlg::OnClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int row = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    // A click below the last row reports item -1 and is ignored, so the popup stays open.
    if (row >= 0 && row < m_list.GetItemCount()) {
        m_nCurRow = row;
        SendChoice(m_list.GetItemText(row, 1));
    }
    *pResult = 0;
}

// Leaving the list closes the popup without sending a choice.
void CMonthSelDlg::OnKillfocusList(NMHDR*, LRESULT* pResult)
{
    OnCancel();
    *pResult = 0;
}
