// CDateListDlg: the date-period popup and the other short choice lists.
#include "framework/DateListDlg.h"

#include <MVBLL/SysBLL.h>

#include <array>
#include <vector>

namespace {

constexpr int kRowHeight = 19;
constexpr int kExtraWidth = 25;
constexpr int kHeight = 93;
// The date-time picker's message, sent by number so the popup needs no control class.
constexpr UINT kSetSystemTime = 0x1000 + 2; // DTM_SETSYSTEMTIME, GDT_VALID in wParam

// One list: its captions in row order, the row the arrow keys start from, and the width of the
// caption column.
struct Kind {
    std::vector<const char16_t*> rows;
    int currentRow;
    int firstWidth;
};

// The index in this table is the kind number callers pass, so the order of the entries must stay.
// Kind 3, for example, is 全部, 收入, 支出 with a 40 pixel column.
const std::array<Kind, 6>& Kinds()
{
    static const std::array<Kind, 6> kinds = {{
        {{u"今日", u"本月", u"本年", u"自定义"}, 3, 50},
        {{u"5", u"10", u"15", u"20"}, 0, 35},
        {{u"按往来单位", u"按货品"}, 0, 75},
        {{u"全部", u"收入", u"支出"}, 0, 40},
        {{u"收入", u"支出"}, 0, 40},
        {{u"全部", u"执行中", u"已完成", u"已关闭"}, 0, 50},
    }};
    return kinds;
}

// Guards each index into Kinds(); a negative kind or one of 6 and above is refused.
bool KnownKind(int kind)
{
    return kind >= 0 && kind < static_cast<int>(Kinds().size());
}

platform::DialogTemplate DateListTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP;
    dialog.cx = 72;
    dialog.cy = 52;
    dialog.items = {
        {CDateListDlg::IDC_LIST, WC_LISTVIEWW, u"",
         LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, WS_EX_CLIENTEDGE, 0,
         0, 72, 52},
    };
    return dialog;
}

// Built during static initialisation, so the template is registered under IDD before the program's
// own code creates the dialog.
const platform::DialogTemplateRegistrar g_dateListTemplate(CDateListDlg::IDD, DateListTemplate());

// A null picker, which ShowChoiceList arranges for, or a time that does not convert leaves the
// control as it was.
void SetPickerTime(HWND picker, const CTime& time)
{
    SYSTEMTIME st{};
    if (!picker || !time.GetAsSystemTime(st))
        return;
    ::SendMessageW(picker, kSetSystemTime, 0, reinterpret_cast<LPARAM>(&st));
}

} // namespace

BEGIN_MESSAGE_MAP(CDateListDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_NOTIFY(NM_CLICK, CDateListDlg::IDC_LIST, &CDateListDlg::OnClickList)
    ON_NOTIFY(NM_DBLCLK, CDateListDlg::IDC_LIST, &CDateListDlg::OnClickList)
    ON_NOTIFY(NM_KILLFOCUS, CDateListDlg::IDC_LIST, &CDateListDlg::OnKillfocusList)
END_MESSAGE_MAP()

CDateListDlg::CDateListDlg(CWnd* pParent) : CDialog(IDD, pParent), m_clock([] { return CSysBLL().GetTimeNowShort(); })
{
}

void CDateListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CDateListDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_list; the list cannot be set up before
    // it.
    CDialog::OnInitDialog();
    popups::SetUpList(m_list, m_rowImages, kRowHeight);
    m_list.InsertColumn(0, u"日期", LVCFMT_LEFT, 60);
    m_list.SetColumnWidth(1, 0);
    m_frame.Load();
    return TRUE;
}

// The period ends on today for each row; only the start differs. For "2024-05-17", row 0 starts on
// the same day, row 1 on "2024-05-01", row 2 on "2024-01-01", and any other row 30 days earlier,
// on 2024-04-17.
void CDateListDlg::PeriodOfRow(int row, const CString& today, CTime& start, CTime& end)
{
    CSysBLL sys;
    end = sys.CString2CTime(today);
    switch (row) {
    case 0:
        start = end;
        break;
    case 1:
        start = sys.CString2CTime(today.Left(8) + u"01");
        break;
    case 2:
        start = sys.CString2CTime(today.Left(5) + u"01-01");
        break;
    default:
        start = end - CTimeSpan(30, 0, 0, 0);
        break;
    }
}

// Besides the rows, this sets m_nItemCount and m_nCurRow, from which MoveSelectionAndApply steps.
void CDateListDlg::FillList(int nKind)
{
    m_list.DeleteAllItems();
    if (KnownKind(nKind)) {
        const Kind& kind = Kinds()[static_cast<std::size_t>(nKind)];
        for (std::size_t i = 0; i < kind.rows.size(); ++i)
            m_list.InsertItem(static_cast<int>(i), kind.rows[i]);
        m_nItemCount = static_cast<int>(kind.rows.size());
        m_nCurRow = kind.currentRow;
    }
    // Row 0 is highlighted even where the current row is another (kind 0).
    popups::HighlightRow(m_list, 0);
}

// The width kind may differ from the kind whose rows are shown. An unknown one keeps the width the
// column already has.
void CDateListDlg::SetColumnsFor(int nWidthKind)
{
    m_list.SetFont(popups::ListFont());
    if (KnownKind(nWidthKind))
        m_list.SetColumnWidth(0, Kinds()[static_cast<std::size_t>(nWidthKind)].firstWidth);
    m_list.SetColumnWidth(1, 0);
}

// Under the anchor, 25 pixels wider than it and 93 high, whatever the kind.
void CDateListDlg::Place()
{
    CRect anchor;
    ::GetWindowRect(m_hAnchor, &anchor);
    // A WS_POPUP window is placed in screen coordinates, so the anchor's window rectangle is used
    // unconverted. An anchor 120 wide gives a popup 145 wide.
    MoveWindow(anchor.left, anchor.bottom, anchor.Width() + kExtraWidth, kHeight, TRUE);
    ShowWindow(SW_SHOW);
    // The list needs the focus: losing it later is what closes the popup when the user goes
    // elsewhere.
    m_list.SetFocus();
}

// The popup is allocated once and kept in the caller's pointer; nothing here deletes it after
// success, so that is left to the owner. After a failed Create the pointer is null again, and the
// next call makes a new attempt.
bool CDateListDlg::MakeOnce(CDateListDlg*& pList, CWnd* pOwner)
{
    if (pList != nullptr)
        return true;
    pList = new CDateListDlg(nullptr);
    if (!pList->Create(IDD, pOwner)) {
        delete pList;
        pList = nullptr;
        return false;
    }
    return true;
}

// Returns an empty string in every case, since the popup is modeless and the choice arrives later
// through ApplyChoice. The three handles are kept until then. pWnd is only tested for null.
CString CDateListDlg::ShowDropDown(HWND hAnchor, HWND hStartDate, HWND hEndDate, CWnd* pWnd, int nKind)
{
    if (!hAnchor || !pWnd)
        return CString();
    m_hAnchor = hAnchor;
    m_hStartDate = hStartDate;
    m_hEndDate = hEndDate;
    FillList(nKind);
    m_nKind = nKind;
    SetColumnsFor(nKind);
    Place();
    return CString();
}

CString CDateListDlg::ShowChoiceList(HWND hAnchor, int nWidthKind, int nListKind)
{
    if (!hAnchor)
        return CString();
    m_hAnchor = hAnchor;
    // Without date controls the period worked out for a row goes nowhere; only the text is
    // written.
    m_hStartDate = nullptr;
    m_hEndDate = nullptr;
    FillList(nListKind);
    m_nKind = nListKind;
    SetColumnsFor(nWidthKind);
    Place();
    return CString();
}

// A period is computed for any kind, even where no picker takes it. An empty clock function falls
// back to the system's time.
void CDateListDlg::ApplyRow(int row, const CString& text)
{
    CTime start;
    CTime end;
    PeriodOfRow(row, m_clock ? m_clock() : CSysBLL().GetTimeNowShort(), start, end);
    ApplyChoice(text, start, end);
}

// An arrow key does not just move the highlight: the new row is applied at once, and ApplyChoice
// then hides the popup. When StepRow answers false nothing is written.
void CDateListDlg::MoveSelectionAndApply(BOOL bDown)
{
    for (int i = 0; i < m_nItemCount; ++i)
        m_list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (!popups::StepRow(m_nCurRow, m_nItemCount, bDown != FALSE))
        return;
    popups::HighlightRow(m_list, m_nCurRow);
    const CString text = m_list.GetItemText(m_nCurRow, 0);
    if (!text.IsEmpty())
        ApplyRow(m_nCurRow, text);
}

// Empty text closes the popup without touching the anchor. A null anchor means no choice is
// pending, so a second call after a completed one changes nothing.
void CDateListDlg::ApplyChoice(CString text, CTime start, CTime end)
{
    if (text.IsEmpty()) {
        OnCancel();
        return;
    }
    if (!m_hAnchor)
        return;
    // The dates go in before the text and the message, so the parent's handler already finds the
    // new period in the pickers.
    SetPickerTime(m_hStartDate, start);
    SetPickerTime(m_hEndDate, end);
    // A local copy keeps the calls below on one window, whatever the handlers they run do to the
    // member.
    const HWND anchor = m_hAnchor;
    popups::SetAnchorText(anchor, text);
    ::SendMessageW(::GetParent(anchor), popups::kMsgChoiceWritten, 0, ::GetDlgCtrlID(anchor));
    ::SetFocus(anchor);
    m_hAnchor = nullptr;
    m_hStartDate = nullptr;
    m_hEndDate = nullptr;
    OnCancel();
}

// Every key that reaches the popup is its own.
BOOL CDateListDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
    case VK_RETURN: {
        // The loop ends on the last selected row. With none selected last stays -1, and Enter is
        // swallowed with the popup still open.
        int last = -1;
        POSITION pos = m_list.GetFirstSelectedItemPosition();
        while (pos)
            last = m_list.GetNextSelectedItem(pos);
        if (last < 0)
            break;
        const CString text = m_list.GetItemText(last, 0);
        if (!text.IsEmpty())
            ApplyRow(last, text);
        // ApplyRow has normally hidden the popup already; this covers an empty caption or a
        // missing anchor.
        OnCancel();
        break;
    }
    case VK_DOWN:
    case VK_UP:
        MoveSelectionAndApply(pMsg->wParam == VK_DOWN);
        break;
    // Escape lands here too, so it is swallowed and does not close the popup.
    default:
        break;
    }
    return TRUE;
}

// Hides the window and does not destroy it, so the popup from MakeOnce can be shown again.
void CDateListDlg::OnCancel()
{
    CDialog::OnCancel();
    ShowWindow(SW_HIDE);
}

void CDateListDlg::OnPaint()
{
    m_frame.Paint(*this);
}

// Claims the background as erased, so no fill flashes up before OnPaint draws the frame.
BOOL CDateListDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDateListDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can come while the window is being created, before the list is attached.
    if (nType == SIZE_MINIMIZED || !m_list.m_hWnd)
        return;
    CRect window;
    GetWindowRect(&window);
    // Leaves a 2 pixel margin on each side: a 145 by 93 popup holds a 141 by 89 list.
    m_list.MoveWindow(2, 2, window.Width() - 4, window.Height() - 4);
}

void CDateListDlg::OnClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    // iItem is -1 when the click hits no row.
    const int row = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    *pResult = 0;
    if (row < 0 || row >= m_list.GetItemCount()) {
        OnCancel(); // beside the rows: closed without a change
        return;
    }
    m_nCurRow = row;
    ApplyRow(row, m_list.GetItemText(row, 0));
}

// Also runs while ApplyChoice hands the focus back to the anchor, so the popup may be hidden twice
// for one choice.
void CDateListDlg::OnKillfocusList(NMHDR*, LRESULT* pResult)
{
    OnCancel();
    *pResult = 0;
}
