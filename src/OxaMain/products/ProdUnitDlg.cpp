// CProdUnitDlg: the unit drop-down of the grid screens and of the product panel.
#include "products/ProdUnitDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

namespace {

constexpr int kRowHeight = 24;
// Window size in pixels under a grid cell; under an edit, the size follows the edit instead.
constexpr int kGridWidth = 171;
constexpr int kGridHeight = 200;

platform::DialogTemplate UnitTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP;
    dialog.cx = 187;
    dialog.cy = 98;
    dialog.items = {
        {CProdUnitDlg::IDC_LIST, WC_LISTVIEWW, u"",
         LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED | WS_BORDER |
             WS_TABSTOP | WS_VISIBLE,
         0,
         1, 1, 185, 96},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_unitTemplate(CProdUnitDlg::IDD, UnitTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CProdUnitDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_NOTIFY(NM_CLICK, CProdUnitDlg::IDC_LIST, &CProdUnitDlg::OnClickList)
ON_NOTIFY(NM_DBLCLK, CProdUnitDlg::IDC_LIST, &CProdUnitDlg::OnDblclkList)
ON_NOTIFY(NM_KILLFOCUS, CProdUnitDlg::IDC_LIST, &CProdUnitDlg::OnKillfocusList)
END_MESSAGE_MAP()

// The main window hides the listed drop-downs when it is clicked.
CProdUnitDlg::CProdUnitDlg(CWnd* pParent, int nFlag) : CDialog(IDD, pParent), m_bCloseOnFocusLoss(nFlag != 0)
{
    // The list holds a plain pointer to this dialog, which the destructor has to take out again.
    if (g_pMainDlg)
        g_pMainDlg->m_arrPopups.Add(this);
}

CProdUnitDlg::~CProdUnitDlg()
{
    if (!g_pMainDlg)
        return;
    // Runs from the end so that RemoveAt does not shift entries still to be checked. Without the
    // removal the main window would keep a pointer to a destroyed dialog.
    for (int i = static_cast<int>(g_pMainDlg->m_arrPopups.GetSize()) - 1; i >= 0; --i)
        if (g_pMainDlg->m_arrPopups.GetAt(i) == this)
            g_pMainDlg->m_arrPopups.RemoveAt(i);
}

void CProdUnitDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CProdUnitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    popups::SetUpList(m_list, m_rowImages, kRowHeight);
    m_list.SetShowDeleteButton(m_bShowDeleteButtons);
    m_frame.Load();
    // Column 0 has no width and holds the same text as column 1. Column 1 is the one shown and
    // read back, and its starting width is replaced whenever the drop-down is placed.
    m_list.InsertColumn(0, u"单位ID", LVCFMT_LEFT, 0);
    m_list.InsertColumn(1, u"货品单位", LVCFMT_LEFT, 246);
    m_list.SetFont(popups::ListFont());
    if (CHeaderCtrl* header = m_list.GetHeaderCtrl())
        header->EnableWindow(FALSE);
    return TRUE;
}

int CProdUnitDlg::ShowProductUnits(CString strProductId, HWND hGrid, int nColumn, int /*nFlag*/)
{
    // The id arrives as grid text; _wtoi turns text that does not begin with a number into 0.
    return ShowUnderGridCell(hGrid, nColumn, &CProdUnitDlg::FillProductUnits, _wtoi(strProductId.GetString()));
}

int CProdUnitDlg::ShowFilteredUnits(CString /*strText*/, HWND hGrid, int nColumn, int /*nFlag*/)
{
    return ShowUnderGridCell(hGrid, nColumn, &CProdUnitDlg::FillAllUnits, 0);
}

int CProdUnitDlg::ShowUnderGridCell(HWND hGrid, int nColumn, FillFn fill, int nProductId)
{
    // Target and mode are set before filling because ReturnUnit later relies on them to choose
    // between a message and writing into an edit. The old list is hidden first, so it does not
    // stay at the previous cell when the fill yields nothing.
    m_bGridMode = TRUE;
    m_hTarget = hGrid;
    m_nCurRow = -1;
    ShowWindow(SW_HIDE);
    // False stands for a failed request as well as for a fill without rows; the caller gets 0 for
    // both and the drop-down stays hidden.
    if (!(this->*fill)(nProductId))
        return 0;
    if (m_nItemCount <= 0) {
        ::SetFocus(hGrid);
        return 0;
    }
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    RECT cell{};
    // The column comes from the caller but the row from the grid's active cell. The rectangle is
    // relative to the grid, so the grid's screen position is added below.
    SSGetCellRect(hGrid, nColumn, row, &cell);
    CRect grid;
    ::GetWindowRect(hGrid, &grid);
    m_list.SetColumnWidth(1, kGridWidth - 33);
    SetWindowPos(nullptr, grid.left + cell.left, grid.top + cell.bottom, kGridWidth, kGridHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Shown without activation, so the user can go on typing in the cell while the list is open.
    ShowWindow(SW_SHOWNA);
    // The cell editor keeps the selection it had; setting the active cell ends
    // the edit, so a running edit is started again with that selection.
    HWND editor = ::GetDlgItem(hGrid, 1);
    // The selection must be read before SSSetActiveCell, which ends the edit that holds it.
    DWORD start = 0;
    DWORD end = 0;
    if (editor)
        ::SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    SSSetActiveCell(hGrid, nColumn, row);
    if (editor) {
        // If the grid already has an editor again, the selection goes straight into it. Otherwise
        // SSSetEditSel starts one, given the start and the difference: a selection from 2 to 5 is
        // passed as 2 and 3.
        if (HWND now = ::GetDlgItem(hGrid, 1))
            ::SendMessageW(now, EM_SETSEL, start, end);
        else
            SSSetEditSel(hGrid, static_cast<int>(start), static_cast<int>(end - start));
    }
    // The grid's own editor keeps the focus of the grid.
    HWND focus = ::GetDlgItem(hGrid, 1);
    // Focus is moved only if it is not there yet; with no editor, the grid itself receives it.
    if (!focus || ::GetFocus() != focus)
        ::SetFocus(focus ? focus : hGrid);
    return m_nItemCount;
}

void CProdUnitDlg::AddUnitRow(const CString& unit)
{
    // Both columns get the unit; ReturnUnit's callers and DeleteRow read it from column 1.
    const int row = m_list.InsertItem(m_list.GetItemCount(), unit);
    m_list.SetItemText(row, 1, unit);
}

bool CProdUnitDlg::FinishFill()
{
    // The last step of both fills: it brings m_nItemCount and the highlight in line with the list.
    // Without rows, m_nCurRow is left as it was.
    m_nItemCount = m_list.GetItemCount();
    if (m_nItemCount <= 0)
        return false;
    m_nCurRow = 0;
    popups::HighlightRow(m_list, 0);
    return true;
}

bool CProdUnitDlg::FillAllUnits(int)
{
    Json::Value reply;
    CMVGetJsonData data;
    if (!data.QueryUnits(u"name", u"", reply))
        return false;
    // Cleared after the reply has arrived, so a failed request leaves the former rows and their
    // count in place.
    m_list.DeleteAllItems();
    for (const Json::Value& row : ReplyRows(reply))
        AddUnitRow(JsonText(RowCell(row, 0)));
    return FinishFill();
}

// Both units or none: a product without a second unit offers nothing to choose.
bool CProdUnitDlg::FillProductUnits(int nProductId)
{
    Json::Value reply;
    CMVGetJsonData data;
    if (!data.ReadProduct(nProductId, u"", u"", u"unit,unit2", reply))
        return false;
    // A reply lacking either field counts as a failure and leaves the list untouched, unlike an
    // empty unit, which empties it.
    if (!reply.isMember("unit") || !reply.isMember("unit2"))
        return false;
    m_list.DeleteAllItems();
    const CString unit = JsonText(reply["unit"]);
    const CString unit2 = JsonText(reply["unit2"]);
    // Null or numeric values are refused along with empty text. Units 瓶 and 箱 give two rows; 瓶 and
    // an empty second unit give none, so FinishFill answers false and no drop-down appears.
    if (reply["unit"].isString() && reply["unit2"].isString() && !unit.IsEmpty() && !unit2.IsEmpty()) {
        AddUnitRow(unit);
        AddUnitRow(unit2);
    }
    return FinishFill();
}

int CProdUnitDlg::MoveSelection(int nDown)
{
    // The callback clears the selected and focused state of the row StepRow passes to it; the
    // highlight is set afterwards, if there was a move. The current row is returned either way, so
    // the result alone does not show whether it changed.
    const bool moved = popups::StepRow(m_nCurRow, m_nItemCount, nDown != 0,
                                       [this](int row) { m_list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED); });
    if (moved)
        popups::HighlightRow(m_list, m_nCurRow);
    return m_nCurRow;
}

void CProdUnitDlg::CommitSelection()
{
    // With no valid current row nothing is handed over and the drop-down stays as it is; -1 means
    // no row.
    if (m_nCurRow > -1 && m_nCurRow < m_list.GetItemCount())
        ReturnUnit(m_list.GetItemText(m_nCurRow, 1), true);
}

CWnd* CProdUnitDlg::GetTargetWindow()
{
    // Null once Hide has cleared the target or its window is gone. FromHandle may return a
    // temporary object, so the pointer is for immediate use, not for keeping.
    return ::IsWindow(m_hTarget) ? CWnd::FromHandle(m_hTarget) : nullptr;
}

void CProdUnitDlg::ReturnUnit(CString unit, bool hide)
{
    if (::IsWindow(m_hTarget)) {
        // In grid mode the parent gets the address of this method's own copy of the unit. It is
        // valid until SendMessageW returns, so the handler must copy the text.
        if (m_bGridMode) {
            ::SendMessageW(::GetParent(m_hTarget), WM_UNIT_PICKED, 0, reinterpret_cast<LPARAM>(&unit));
        } else {
            // The former value is restored rather than FALSE, so a nested call does not end the
            // outer one's write early. The flag covers text, focus and selection, and is back to
            // its former value before WM_UNIT_WRITTEN goes out.
            const BOOL bBefore = m_bWritingBack;
            m_bWritingBack = TRUE;
            popups::SetAnchorText(m_hTarget, unit);
            ::SetFocus(m_hTarget);
            ::SendMessageW(m_hTarget, EM_SETSEL, 0, -1);
            m_bWritingBack = bBefore;
            ::SendMessageW(::GetParent(m_hTarget), WM_UNIT_WRITTEN, 0, 0);
        }
    }
    // Hiding comes last because Hide clears m_hTarget, which the messages above need.
    if (hide)
        Hide();
}

void CProdUnitDlg::Hide()
{
    // A hidden list keeps no hold on the mouse.
    if (m_list.GetSafeHwnd() != nullptr && ::GetCapture() == m_list.GetSafeHwnd())
        ::ReleaseCapture();
    // A click in the list took the focus; it goes back to the target before the list
    // hides, or it would stay in a hidden window and come back after the next click.
    HWND focus = ::GetFocus();
    if (focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus)) && ::IsWindow(m_hTarget))
        ::SetFocus(m_hTarget);
    ShowWindow(SW_HIDE);
    // GetTargetWindow answers null from here until the next show call sets a target.
    m_hTarget = nullptr;
}

// A click hands the unit over and leaves the list open; on a row's delete
// button it first deletes the unit. Beside the rows it only shows the current
// row again.
void CProdUnitDlg::OnClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    const int row = click->iItem;
    if (row < 0 || row >= m_list.GetItemCount()) {
        if (m_nCurRow > -1 && m_nCurRow < m_list.GetItemCount())
            popups::HighlightRow(m_list, m_nCurRow);
        return;
    }
    // Set before a deletion, because DeleteRow corrects this index when the list shrinks.
    m_nCurRow = row;
    CRect bounds;
    m_list.GetItemRect(row, &bounds, LVIR_BOUNDS);
    if (m_bShowDeleteButtons && DeleteButtonRect(bounds).PtInRect(click->ptAction))
        DeleteRow(row);
    // After a deletion this is the row that took over: with A, B, C and C deleted, B is handed
    // over; deleting the sole row hands over empty text. If the deletion was refused, the clicked
    // unit itself is returned.
    ReturnUnit(m_nCurRow >= 0 ? m_list.GetItemText(m_nCurRow, 1) : CString(), false);
}

CRect CProdUnitDlg::DeleteButtonRect(const CRect& row)
{
    // A row of (0, 24, 138, 48) gives (116, 22, 137, 46): 21 pixels wide at the right end, as tall
    // as the row but 2 pixels higher.
    return CRect(row.right - 22, row.top - 2, row.right - 1, row.bottom - 2);
}

void CProdUnitDlg::DeleteRow(int row)
{
    // The row goes after the service has deleted the unit, so a refused or failed deletion leaves
    // the list as it was.
    if (!DeleteUnit(m_list.GetItemText(row, 1)))
        return;
    m_list.DeleteItem(row);
    m_nItemCount = m_list.GetItemCount();
    // Deleting the last of three rows moves index 2 to 1; deleting the sole row gives -1 and no
    // highlight. Otherwise the index stays and now names the following row.
    if (m_nCurRow > m_nItemCount - 1)
        m_nCurRow = m_nItemCount - 1;
    if (m_nCurRow >= 0)
        popups::HighlightRow(m_list, m_nCurRow);
}

// Units that bills use but no live product names may go.
bool CProdUnitDlg::DeleteUnit(const CString& unit)
{
    CMVGetJsonData data;
    Json::Value reply;
    // One match in either unit column is enough to refuse, hence the limit of 1. Products marked
    // as deleted do not count. The unit is quoted because it becomes part of the statement's text.
    const CString sql = u"select id from products where is_del=0 and (unit=" + SqlQuoted(unit) +
                        u" or unit2=" + SqlQuoted(unit) + u") limit 1";
    // If the check itself fails, the unit is kept and no message is shown.
    if (!data.SelectSql(sql, reply))
        return false;
    if (!ReplyRows(reply).empty()) {
        ShowMessageBox(u"提示", u"该计量单位已经使用过，不允许删除！", 96, 0);
        return false;
    }
    if (!data.DeleteUnit(unit)) {
        ShowMessageBox(u"提示", u"删除计量单位失败！", 96, 0);
        return false;
    }
    return true;
}

void CProdUnitDlg::OnDblclkList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int row = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    if (row < 0 || row >= m_list.GetItemCount())
        return;
    // The list view sends NM_CLICK before this, so the unit has usually been handed over once
    // already; this second time also closes the drop-down.
    m_nCurRow = row;
    ReturnUnit(m_list.GetItemText(row, 1), true);
}

void CProdUnitDlg::OnKillfocusList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // Focus going back to the target is part of normal use and does not close the list. Unlike
    // Hide, this path keeps m_hTarget and leaves the focus where the user put it.
    if (m_bCloseOnFocusLoss && ::GetFocus() != m_hTarget)
        ShowWindow(SW_HIDE);
}

// The modeless drop-down only hides; its owner keeps it for the next cell.
void CProdUnitDlg::OnOK()
{
    // Enter hands over nothing here; choosing the highlighted row is left to CommitSelection.
    Hide();
}

void CProdUnitDlg::OnCancel()
{
    Hide();
}

void CProdUnitDlg::OnPaint()
{
    m_frame.Paint(*this);
    CRect client;
    GetClientRect(&client);
    const CRect inner(2, 2, client.Width() - 2, client.Height() - 2);
    CRect now;
    m_list.GetWindowRect(&now);
    ScreenToClient(&now);
    // Compared in client coordinates, so the list is moved after a change of size and not on each
    // repaint.
    if (m_list.m_hWnd && now != inner)
        m_list.MoveWindow(&inner);
}

BOOL CProdUnitDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, leaving the drawing to OnPaint and avoiding flicker.
    return TRUE;
}

// The list is as tall as the edit is wide.
int CProdUnitDlg::ShowUnderEdit(HWND hEdit)
{
    m_bGridMode = FALSE;
    m_hTarget = hEdit;
    ShowWindow(SW_HIDE);
    // A failed request and an empty unit list both return 0 with the drop-down still hidden.
    if (!FillAllUnits(0) || m_nItemCount <= 0)
        return 0;
    CRect edit;
    ::GetWindowRect(hEdit, &edit);
    // For an edit 100 pixels wide the column is 92 wide and the window 125 by 100. It is shown
    // without activation, so the edit keeps the focus.
    m_list.SetColumnWidth(1, edit.Width() - 8);
    SetWindowPos(nullptr, edit.left, edit.bottom, edit.Width() + 25, edit.Width(), SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNA);
    return m_nItemCount;
}
