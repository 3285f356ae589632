// CCompSelectDlg: the window, its placing, the highlight and the answers.
// The show operations and the filling of the list are in CompSelectDlgLists.cpp.
#include "framework/CompSelectDlg.h"

#include "host/MainHost.h"

#include <Widgetry/VantorWTS.h>

#include <platform/kits/Grid.h>

#include <utility>

namespace {

constexpr int kRowHeight = 24;
constexpr int kPopupHeight = 200;
constexpr int kGridPopupWidth = 271;
constexpr COLORREF kButtonRowLine = 0xB2B2B2;

// The popup's template in dialog units. Its sizes are only a start: the Place methods size the
// window and LayOut the controls.
platform::DialogTemplate CompSelectTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CLIPSIBLINGS | DS_SETFONT;
    dialog.cx = 140;
    dialog.cy = 95;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    dialog.items = {
        {CCompSelectDlg::IDC_LIST, WC_LISTVIEWW, u"",
         LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0, 1, 1, 138, 70},
        {CCompSelectDlg::IDC_OK, u"BUTTON", u"确定", BS_PUSHBUTTON | WS_TABSTOP, 0, 100, 76, 32, 14},
        {CCompSelectDlg::IDC_CANCEL_BTN, u"BUTTON", u"取消", BS_PUSHBUTTON | WS_TABSTOP, 0, 64, 76, 32, 14},
        {CCompSelectDlg::IDC_HINT, u"STATIC", u"按Ctrl或Shift键可多选账户", SS_LEFT, 0, 3, 78, 90, 12},
    };
    return dialog;
}

// Registered during static initialization, so the template is in place before a dialog is created
// from IDD.
const platform::DialogTemplateRegistrar g_compSelectTemplate(CCompSelectDlg::IDD, CompSelectTemplate());

int ScreenHeight()
{
    return ::GetSystemMetrics(SM_CYSCREEN);
}

// Top of a popup of the given height under rect, or above it when it would
// reach below the screen.
int TopUnderOrAbove(const CRect& under, int bottomAbove, int height)
{
    // On a screen 1080 high with height 200, a rect ending at 850 still gets the popup below it,
    // as 1050 fits; one ending at 950 would need 1150, so the popup ends at bottomAbove instead.
    return under.bottom + height > ScreenHeight() ? bottomAbove - height : under.bottom;
}

} // namespace

// IsWindowVisible also fails when a parent is hidden, so a visible control on a hidden page counts
// as not shown.
bool CCompSelectDlg::OwnerShown() const
{
    return ::IsWindow(m_hOwner) && ::IsWindowVisible(m_hOwner);
}

// An owner on a page behind another gets no drop-down: it would stand over the page in front.
bool CCompSelectDlg::RefuseHiddenOwner()
{
    // True means refused and already hidden, so the Place methods just return false.
    if (OwnerShown())
        return false;
    ShowWindow(SW_HIDE);
    return true;
}

BEGIN_MESSAGE_MAP(CCompSelectDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_KILLFOCUS()
    ON_NOTIFY(NM_CLICK, CCompSelectDlg::IDC_LIST, &CCompSelectDlg::OnClickList)
    ON_NOTIFY(NM_DBLCLK, CCompSelectDlg::IDC_LIST, &CCompSelectDlg::OnClickList)
    ON_NOTIFY(NM_KILLFOCUS, CCompSelectDlg::IDC_LIST, &CCompSelectDlg::OnKillfocusList)
    ON_BN_CLICKED(CCompSelectDlg::IDC_OK, &CCompSelectDlg::OnOkButton)
END_MESSAGE_MAP()

CCompSelectDlg::CCompSelectDlg(CWnd* pParent, int nKind) : CDialog(IDD, pParent), m_nKind(nKind)
{
    // The main dialog's list holds a bare pointer, which the destructor has to take out again.
    if (g_pMainDlg)
        g_pMainDlg->m_arrPopups.Add(this);
}

// Creates the popup on first use and leaves an existing one alone. The caller's pointer is set
// only after the window exists, so it stays null on failure and a later call can try again.
bool CCompSelectDlg::MakeOnce(CCompSelectDlg*& pPicker, CWnd* pOwner, CWnd* pParent, int nKind)
{
    if (pPicker != nullptr)
        return true;
    auto* pMade = new CCompSelectDlg(pParent, nKind);
    if (!pMade->Create(IDD, pOwner)) {
        delete pMade;
        return false;
    }
    pPicker = pMade;
    return true;
}

void CCompSelectDlg::Drop(CCompSelectDlg*& pPicker)
{
    if (pPicker == nullptr)
        return;
    if (pPicker->GetSafeHwnd() != nullptr)
        pPicker->DestroyWindow();
    // The exchange nulls the caller's pointer before the destructor starts, so nothing reached
    // from there finds a half-deleted popup through it.
    delete std::exchange(pPicker, nullptr);
}

bool CCompSelectDlg::IsShown(const CCompSelectDlg* pPicker)
{
    return pPicker != nullptr && pPicker->GetSafeHwnd() != nullptr && ::IsWindowVisible(pPicker->GetSafeHwnd());
}

// Lets a box that keeps the keyboard focus steer the open popup. True means the message is used up
// and the caller must not pass it on; a hidden popup takes nothing.
bool CCompSelectDlg::TakeBoxMessage(CCompSelectDlg* pPicker, const MSG& msg, bool bInBox)
{
    if (!IsShown(pPicker))
        return false;
    // The first wheel turn only moves the focus to the list, wherever the message was headed;
    // later turns then reach the list directly.
    if (msg.message == WM_MOUSEWHEEL) {
        pPicker->m_list.SetFocus();
        return true;
    }
    if (msg.message != WM_KEYDOWN || !bInBox)
        return false;
    switch (msg.wParam) {
    case VK_DOWN:
    case VK_UP:
        pPicker->MoveSelection(msg.wParam == VK_DOWN ? 1 : 0);
        return true;
    case VK_RETURN:
        // Without a highlighted row, Enter is left to the box.
        if (pPicker->m_nCurRow < 0)
            return false;
        pPicker->ReturnSelection(1);
        return true;
    default:
        return false;
    }
}

CCompSelectDlg::~CCompSelectDlg()
{
    if (g_pMainDlg) {
        CPtrArray& popups = g_pMainDlg->m_arrPopups;
        for (INT_PTR i = 0; i < popups.GetSize(); ++i) {
            if (popups.GetAt(i) == this) {
                popups.RemoveAt(i);
                break;
            }
        }
    }
    // Only the two pictures loaded apart from the rest of the frame are deleted.
    for (HBITMAP own : {m_frame.topMid, m_frame.bottomLeft})
        if (own)
            ::DeleteObject(own);
}

void CCompSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HINT, m_hint);
    DDX_Control(pDX, IDC_OK, m_btnOk);
    DDX_Control(pDX, IDC_CANCEL_BTN, m_btnCancel);
    DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CCompSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CVantorWTS wts;
    const CString work = wts.GetWorkPath();
    // If the window is created a second time, the copies of the first run must go before Load and
    // the assignments below overwrite their handles.
    for (HBITMAP own : {m_frame.topMid, m_frame.bottomLeft})
        if (own)
            ::DeleteObject(own);
    m_frame.Load();
    // These two are the popup's own copies, not the cache's.
    m_frame.topMid = wts.LoadImageFile(work + u"\\Skin2\\dialog\\frame_topmid.bmp");
    m_frame.bottomLeft = wts.LoadImageFile(work + u"\\Skin2\\dialog\\frame_bottomleft.bmp");

    const CString buttons = work + u"\\Skin2\\dialog\\";
    m_btnOk.SetImage(buttons + u"btn_h_normal.bmp", buttons + u"btn_h_on.bmp", buttons + u"btn_h_press.bmp",
                     buttons + u"btn_h_disable.bmp", 0);

    popups::SetUpList(m_list, m_rowImages, kRowHeight);
    // Columns of width 0 are hidden stores: ValueOfRow and ReturnSelection read them by number, so
    // their order must not change.
    m_list.InsertColumn(0, u"编码", LVCFMT_LEFT, 0);
    m_list.InsertColumn(1, m_nKind > 0 ? u"项目名称" : u"单位名称", LVCFMT_LEFT, 246);
    m_list.InsertColumn(2, u"银行名称", LVCFMT_LEFT, 0);
    m_list.InsertColumn(3, u"银行帐号", LVCFMT_LEFT, 0);
    m_list.InsertColumn(4, u"ID", LVCFMT_LEFT, 0);
    m_list.SetFont(popups::ListFont());
    if (CHeaderCtrl* header = m_list.GetHeaderCtrl())
        header->EnableWindow(FALSE);
    return TRUE;
}

// The modeless window is hidden, not destroyed, and can be shown again; Drop is what destroys it.
void CCompSelectDlg::OnCancel()
{
    CDialog::OnCancel();
    ShowWindow(SW_HIDE);
}

// ---- placing ----

bool CCompSelectDlg::PlaceByEditRule()
{
    CRect owner;
    if (RefuseHiddenOwner() || !::GetWindowRect(m_hOwner, &owner))
        return false;
    const int top = TopUnderOrAbove(owner, owner.top, kPopupHeight);
    // The name column follows the owner's width, while the window itself is 25 pixels wider than
    // the owner.
    m_list.SetColumnWidth(1, owner.Width() - 8);
    SetWindowPos(nullptr, owner.left, top, owner.Width() + 25, kPopupHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    LayOut();
    UpdateData(FALSE);
    return true;
}

bool CCompSelectDlg::PlaceByGridRule(int nColumn)
{
    CRect grid;
    if (RefuseHiddenOwner() || !::GetWindowRect(m_hOwner, &grid))
        return false;
    // Only the active row is used from this call; the column comes from the caller.
    long col = 0;
    long row = 0;
    SSGetActiveCell(m_hOwner, &col, &row);
    RECT cell{};
    SSGetCellRect(m_hOwner, nColumn, row, &cell);
    // The cell rectangle is relative to the grid: with the grid at (100, 300), a cell with left 50
    // and bottom 40 puts the popup at (150, 340).
    const CRect under(grid.left + cell.left, grid.top + cell.top, grid.left + cell.right, grid.top + cell.bottom);
    // Without room below the cell, the popup stands above the whole grid, not just above the cell.
    const int top = TopUnderOrAbove(under, grid.top, kPopupHeight);
    SetWindowPos(nullptr, under.left, top, kGridPopupWidth, kPopupHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    LayOut();
    UpdateData(FALSE);
    return true;
}

// Places the popup by the given anchor instead of m_hOwner, as high as its rows need. The row
// count must be up to date before the call.
bool CCompSelectDlg::PlaceByTextRule(HWND hAnchor, int nWidth, bool bAlignRight)
{
    CRect anchor;
    if (!::IsWindow(hAnchor) || !::IsWindowVisible(hAnchor) || !::GetWindowRect(hAnchor, &anchor)) {
        ShowWindow(SW_HIDE);
        return false;
    }
    // Three rows give 24 * 3 + 14 = 86 and five give 134; from six rows on the height stays at 159
    // and the rest scrolls.
    const int height = m_nRowCount > 5 ? 159 : kRowHeight * m_nRowCount + 14;
    const int top = TopUnderOrAbove(anchor, anchor.top, height);
    // Aligned right, the popup ends two pixels past the anchor: a right edge of 500 and a width of
    // 200 put its left at 302.
    const int left = bAlignRight ? anchor.right + 2 - nWidth : anchor.left;
    MoveWindow(left, top, nWidth, height, TRUE);
    LayOut();
    ShowWindow(SW_SHOW);
    return true;
}

void CCompSelectDlg::FocusAfterShowing()
{
    if (m_nMode == 1 || !OwnerShown())
        return; // the grid keeps the focus; a hidden owner takes none
    // With m_nEditFocus set the box stays the place to type. Otherwise the list takes the focus,
    // and losing it closes the popup.
    if (m_nEditFocus)
        ::SetFocus(m_hOwner);
    else
        m_list.SetFocus();
}

// ---- the highlight ----

int CCompSelectDlg::MoveSelection(int nDown)
{
    // The list can hold several selected rows, so the old marks are cleared first; otherwise a
    // step would widen the selection.
    ClearRowStates();
    if (popups::StepRow(m_nCurRow, m_nRowCount, nDown != 0))
        popups::HighlightRow(m_list, m_nCurRow);
    return 1;
}

void CCompSelectDlg::ClearRowStates()
{
    for (int i = 0; i < m_nRowCount; ++i)
        m_list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

// ---- answers ----

CString CCompSelectDlg::ValueOfRow(int nRow) const
{
    struct ValueColumn {
        const char16_t* title;
        int column;
    };
    // The title decides which column holds the value, and the first entry found in it wins. A
    // title that matches none gives an empty value, for which SendResult in mode 0 clears the
    // owner's text.
    static constexpr ValueColumn kColumns[] = {
        {u"结算账户", 4}, {u"客户和供应商", 2}, {u"营业员", 2}, {u"店铺会员管理", 1}, {u"短信群发", 0},
    };
    for (const ValueColumn& entry : kColumns)
        if (m_strTitle.Find(entry.title) >= 0)
            return m_list.GetItemText(nRow, entry.column);
    return CString();
}

void CCompSelectDlg::ChooseRow(int nRow)
{
    // A click beside the rows arrives as -1 and changes nothing.
    if (nRow < 0 || nRow >= m_list.GetItemCount())
        return;
    SendResult(ValueOfRow(nRow), m_list.GetItemText(nRow, 1));
}

// Joins the selected rows into one answer: the names "A" and "B" become "A~B~" and lose the last
// mark below. With m_nRecords set each piece is "name,bank,account". The value comes from the last
// selected row only.
int CCompSelectDlg::ReturnSelection(int nSelectAll)
{
    // Stored before the answer goes out: a non-zero value keeps OnKillfocusList from cancelling
    // when the focus moves to the owner, and makes SendResult select the owner's text.
    m_nEditFocus = nSelectAll;
    CString record;
    int last = -1;
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    while (pos) {
        last = m_list.GetNextSelectedItem(pos);
        if (m_nRecords) {
            CString one;
            one.Format(u"%s,%s,%s~", m_list.GetItemText(last, 1).GetString(), m_list.GetItemText(last, 2).GetString(),
                       m_list.GetItemText(last, 3).GetString());
            record += one;
        } else {
            record += m_list.GetItemText(last, 1) + u"~";
        }
    }
    // With nothing selected no answer is sent and the popup stays open.
    if (last < 0)
        return 0;
    record.Delete(record.GetLength() - 1);
    SendResult(ValueOfRow(last), record);
    return 0;
}

void CCompSelectDlg::SendResult(CString strValue, CString strPickText)
{
    // An empty pick text counts as a cancel: the owner's text stays and no message goes out.
    if (strPickText.IsEmpty()) {
        OnCancel();
        return;
    }
    if (m_hOwner) {
        if (m_nMode == 0) {
            popups::SetAnchorText(m_hOwner, strValue.IsEmpty() ? CString() : strPickText);
            ::SetFocus(m_hOwner);
            // The whole text is selected, so the next key typed replaces it.
            if (m_nEditFocus)
                ::SendMessageW(m_hOwner, EM_SETSEL, 0, -1);
        }
        // SendAnswer finds its target through m_hOwner, so the owner may be cleared only after
        // this call.
        SendAnswer(strValue, strPickText);
    }
    if (IsWindowVisible())
        ShowWindow(SW_HIDE);
    // From here on OnKillFocus does nothing and a second result reaches nobody until an owner is
    // set again.
    m_hOwner = nullptr;
}

// Reports to the owner's parent, with a positive owner tag taking precedence over m_nMsgKind. The
// messages are sent, not posted, because they carry pointers to strings that live only for the
// call; a receiver must copy what it keeps.
void CCompSelectDlg::SendAnswer(const CString& strValue, const CString& strPickText)
{
    const HWND target = ::GetParent(m_hOwner);
    const auto text = [](const CString& s) { return reinterpret_cast<LPARAM>(s.GetString()); };
    if (m_nOwnerTag > 0) {
        // Mode 2 passes both texts; the other modes pass the tag and the picked text, without the
        // value.
        if (m_nMode == 2)
            ::SendMessageW(target, WM_PARTNER_PICKED, text(strPickText), text(strValue));
        else
            ::SendMessageW(target, WM_PARTNER_PICKED, static_cast<WPARAM>(m_nOwnerTag), text(strPickText));
        return;
    }
    if (m_nMsgKind == 1) {
        ::SendMessageW(target, WM_PARTNER_PICKED, text(strPickText), text(strValue));
        return;
    }
    if (m_nMsgKind != 3)
        return;
    // In these two messages wParam points to the characters of the value, but lParam to the
    // CString object itself, unlike WM_PARTNER_PICKED. A title with neither word sends nothing.
    const UINT message = m_strTitle.Find(u"结算账户") >= 0 ? WM_ACCOUNT_PICKED
                         : m_strTitle.Find(u"营业员") >= 0 ? WM_SALESMAN_PICKED
                                                           : 0;
    if (message)
        ::SendMessageW(target, message, text(strValue), reinterpret_cast<LPARAM>(&strPickText));
}

// ---- messages ----

BOOL CCompSelectDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter is swallowed throughout the popup, since the dialog would otherwise take it as its
    // default button. It gives an answer only while the list has the focus.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        if (::GetFocus() == m_list.m_hWnd)
            ReturnSelection(1);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Single and double clicks both come here, so one click is enough to choose.
void CCompSelectDlg::OnClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    ChooseRow(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem);
    *pResult = 0;
}

void CCompSelectDlg::OnKillfocusList(NMHDR*, LRESULT* pResult)
{
    if (m_nEditFocus == 0)
        OnCancel();
    *pResult = 0;
}

void CCompSelectDlg::OnKillFocus(CWnd* pNewWnd)
{
    CDialog::OnKillFocus(pNewWnd);
    // Hides the popup when the focus goes anywhere but to its owner; a null window means it went
    // to another program.
    if (m_hOwner && (!pNewWnd || pNewWnd->GetSafeHwnd() != m_hOwner))
        ShowWindow(SW_HIDE);
}

void CCompSelectDlg::OnOkButton()
{
    ReturnSelection(1);
}

void CCompSelectDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        LayOut();
}

// The mode decides the layout, so placing lays out again even when the size stays.
void CCompSelectDlg::LayOut()
{
    // WM_SIZE can arrive while the window is being created, before DoDataExchange has attached the
    // controls.
    if (!m_list.GetSafeHwnd() || !m_btnOk.GetSafeHwnd() || !m_hint.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int cx = client.Width();
    const int cy = client.Height();
    const bool grid = m_nMode == 1;
    // In grid mode 46 pixels at the bottom are kept for the button and the hint: with cy = 198 the
    // list is 150 high, otherwise 194.
    m_list.MoveWindow(2, 2, cx - 4, (grid ? cy - 46 : cy - 2) - 2);
    if (grid) {
        m_btnOk.MoveWindow(cx - 60, cy - 35, 50, 25);
        m_hint.MoveWindow(5, cy - 35, 180, 25);
    }
    m_btnOk.ShowWindow(grid ? SW_SHOW : SW_HIDE);
    m_hint.ShowWindow(grid ? SW_SHOW : SW_HIDE);
    // The cancel button is hidden in every mode.
    m_btnCancel.ShowWindow(SW_HIDE);
}

void CCompSelectDlg::OnPaint()
{
    m_frame.Paint(*this);
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    CPen pen(PS_SOLID, 1, kButtonRowLine);
    CPen* old = dc.SelectObject(&pen);
    // The line is drawn after the frame, which would otherwise cover it. Its 46 pixels match the
    // space LayOut keeps free, so the two must change together.
    dc.MoveTo(client.left + 1, client.bottom - 46);
    dc.LineTo(client.right - 1, client.bottom - 46);
    dc.SelectObject(old);
}

BOOL CCompSelectDlg::OnEraseBkgnd(CDC*)
{
    // Claims the erasing as done, so the system does not fill the background before OnPaint and
    // the popup does not flicker.
    return TRUE;
}
