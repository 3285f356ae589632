// CActiveNoteGridDlg: the memo rows, the highlighted row, the keys and the row
// actions handed to the memo window.
#include "notes/ActiveNoteGridDlg.h"

#include "notes/NoteGridSteps.h"

#include <Widgetry/MessageBox.h>
#include <platform/kits/Grid.h>

// Shows the page's memos as grid rows and turns clicks, double clicks and keys into calls or
// messages. FillGrid writes the rows from m_notes; later the handlers read the active cell, get
// the memo's ID back from the grid row and send it with an action to the parent, so the page
// itself changes no memo. OnCommand sorts the notifications of grid and buttons, and
// PreTranslateMessage gives the keyboard the same handlers.
void CActiveNoteGridDlg::FillGrid()
{
    const HWND hGrid = Grid();
    notegrid::PrepareRows(hGrid, m_notes.size());
    // Memo rows start at 1, so the memo at index i stands in row i + 1; the handlers treat row 0
    // and below as no memo.
    long row = 1;
    for (const CAcctiveNoteInfo& note : m_notes)
        notegrid::FillRow(hGrid, row++, note);
    m_nHighlightRow = notegrid::HighlightActiveRow(hGrid);
    ::SetFocus(hGrid);
}

LRESULT CActiveNoteGridDlg::OnGridActiveCell(WPARAM, LPARAM)
{
    m_nHighlightRow = notegrid::HighlightActiveRow(Grid());
    return 0;
}

void CActiveNoteGridDlg::SendAction(Action action, int nId)
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_NOTE_ACTION, static_cast<WPARAM>(action), nId);
}

void CActiveNoteGridDlg::OnGridClick()
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // Moves the active cell to column 0 of the same row. The clicked column must be read before
    // this, as the switch below depends on it.
    SSSetActiveCell(hGrid, 0, nRow);
    const int nId = notegrid::NoteIdAt(hGrid, nRow);
    // A row without a memo has nothing to act on.
    if (nRow <= 0 || nId <= 0)
        return;
    switch (nCol) {
    case notegrid::COL_SWITCH:
        SendAction(ACTION_SWITCH, nId);
        break;
    case notegrid::COL_DELETE:
        // Only the question's first button deletes; 取消 and the close box keep the memo.
        if (ShowMessageBox(u"删除提醒", u"您确定要删除吗？", 32, 3, nullptr) != 1) {
            // The question runs its own message loop, so the grid's window may be gone by the time
            // it is answered.
            if (::IsWindow(hGrid))
                SSSetActiveCell(hGrid, 0, nRow);
            return;
        }
        // Last step on purpose: the parent may refill the grid while it handles the message, after
        // which nRow could name another memo.
        SendAction(ACTION_DELETE, nId);
        break;
    case notegrid::COL_EDIT:
        SendAction(ACTION_EDIT, nId);
        break;
    default:
        break;
    }
}

LRESULT CActiveNoteGridDlg::OnGridRowOpen(WPARAM, LPARAM)
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    SSSetActiveCell(hGrid, 0, nRow);
    const int nId = notegrid::NoteIdAt(hGrid, nRow);
    // A double click opens the editor only from a column right of 0 and on a row that holds a
    // memo.
    if (nRow > 0 && nCol > 0 && nId > 0)
        SendAction(ACTION_EDIT, nId);
    return 0;
}

BOOL CActiveNoteGridDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nId == IDC_GRID) {
        if (nCode == SSN_BUTTONCLICKED)
            OnGridClick();
        // Notifications from the grid end here, whatever their code.
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    if (nId >= IDC_DAY_FIRST && nId <= IDC_DAY_LAST) {
        // The day is the distance from the whole-month ID: 2222 - 2217 = day 5.
        OnDayButton(nId - IDC_WHOLE_MONTH);
        return TRUE;
    }
    switch (nId) {
    case IDC_WHOLE_MONTH: OnWholeMonth(); return TRUE;
    case IDC_PREV_DAY: OnPrevDay(); return TRUE;
    case IDC_NEXT_DAY: OnNextDay(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CActiveNoteGridDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    // Up and Down in the grid walk its rows round.
    if (notegrid::StepOnArrowKey(Grid(), pMsg))
        return TRUE;
    switch (pMsg->wParam) {
    case VK_ESCAPE:
        // Swallowed, so Escape does not reach the dialog's cancel handling.
        return TRUE;
    // Return does what a click on the focused button does. Control IDs are unique only within one
    // parent, so a day button is accepted only if it is a child of this page. The key is swallowed
    // even when no button matches, which keeps the dialog's default-button handling out.
    case VK_RETURN: {
        const HWND hFocus = ::GetFocus();
        if (hFocus == nullptr)
            return TRUE;
        if (hFocus == m_btnNextDay.m_hWnd)
            OnNextDay();
        else if (hFocus == m_btnWholeMonth.m_hWnd)
            OnWholeMonth();
        else if (hFocus == m_btnPrevDay.m_hWnd)
            OnPrevDay();
        else if (const int id = ::GetDlgCtrlID(hFocus);
                 id >= IDC_DAY_FIRST && id <= IDC_DAY_LAST && ::GetParent(hFocus) == m_hWnd)
            OnDayButton(id - IDC_WHOLE_MONTH);
        return TRUE;
    }
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
