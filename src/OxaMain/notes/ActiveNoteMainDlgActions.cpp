// CActiveNoteMainDlg: the year and month, adding a memo, and the list's row actions.
#include "notes/ActiveNoteMainDlg.h"

#include "notes/AcctiveNoteAddDlg.h"
#include "notes/ActNoteCalendarDlg.h"
#include "notes/ActiveNoteGridDlg.h"
#include "notes/NoteRules.h"

#include "host/MainHost.h"

// Makes m_tmCurrent follow the pickers. Queries and new memos are built from m_tmCurrent, so a
// handler that depends on the chosen month calls this first.
void CActiveNoteMainDlg::ReadYearMonth()
{
    // The day stays where the chosen month has it: 31 January in April is 30 April.
    m_tmCurrent = m_pickers.InShownMonth(m_tmCurrent);
}

void CActiveNoteMainDlg::OnYearButton()
{
    m_pickers.ShowYearPicker();
}

void CActiveNoteMainDlg::OnMonthButton()
{
    m_pickers.ShowMonthPicker();
}

void CActiveNoteMainDlg::OnPrevYear()
{
    // m_tmCurrent takes the pickers' month before they move on. Nothing is reloaded here; that
    // work sits in OnPickerChoice.
    ReadYearMonth();
    m_pickers.StepYear(-1);
}

void CActiveNoteMainDlg::OnNextYear()
{
    ReadYearMonth();
    m_pickers.StepYear(1);
}

void CActiveNoteMainDlg::OnPrevMonth()
{
    ReadYearMonth();
    m_pickers.StepMonth(-1);
}

void CActiveNoteMainDlg::OnNextMonth()
{
    ReadYearMonth();
    m_pickers.StepMonth(1);
}

LRESULT CActiveNoteMainDlg::OnPickerChoice(WPARAM, LPARAM)
{
    // The month must be read before the load, because LoadMonthNotes builds its query from
    // m_tmCurrent. Only the page on screen is refreshed afterwards.
    ReadYearMonth();
    LoadMonthNotes();
    if (PageVisible(m_pCalendarPage)) {
        ShowCalendarPage();
    } else if (PageVisible(m_pGridPage)) {
        m_pGridPage->MarkWholeMonthButton();
        ShowListPage();
    }
    return 0;
}

// The editor works on a copy of the note. DoModal runs its own message loop, in which this window
// can be destroyed, so true also means that the window still exists and the caller may go on using
// it.
bool CActiveNoteMainDlg::RunEditor(const CAcctiveNoteInfo& note)
{
    CAcctiveNoteAddDlg editor(this);
    editor.m_note = note;
    return editor.DoModal() == IDOK && GetSafeHwnd() != nullptr;
}

void CActiveNoteMainDlg::OnAddNote()
{
    CAcctiveNoteInfo note;
    note.ActiveNoteID = 0;
    note.ActiveNoteTime = m_bll.LongCTime2CString(m_tmCurrent);
    note.Aheadtime = 5;
    // GetDayOfWeek counts from 1 for Sunday to 7 for Saturday.
    note.WeekDay = m_tmCurrent.GetDayOfWeek();
    note.UserName = g_pMainDlg != nullptr ? g_pMainDlg->m_strUserName : CString();
    if (!RunEditor(note))
        return;
    LoadMonthNotes();
    if (PageVisible(m_pCalendarPage))
        ShowCalendarPage();
    else if (PageVisible(m_pGridPage))
        ShowListPage();
}

LRESULT CActiveNoteMainDlg::OnAddNoteAt(WPARAM wParam, LPARAM)
{
    // wParam carries a pointer to the text, so the message has to be sent, not posted, with the
    // text alive until it returns. Without a text the memo starts at the time already in
    // m_tmCurrent.
    if (const auto* pText = reinterpret_cast<const char16_t*>(wParam))
        m_tmCurrent = m_bll.CString2LongCTime(CString(pText));
    OnAddNote();
    return 0;
}

LRESULT CActiveNoteMainDlg::OnNoteAction(WPARAM wParam, LPARAM lParam)
{
    const int nId = static_cast<int>(lParam);
    switch (wParam) {
    case CActiveNoteGridDlg::ACTION_SWITCH:
        // A failed switch leaves the list as it was.
        if (ToggleCancel(nId) == 0)
            Reload();
        break;
    case CActiveNoteGridDlg::ACTION_DELETE:
        DeleteNote(nId);
        break;
    case CActiveNoteGridDlg::ACTION_EDIT:
        EditNote(nId);
        break;
    default:
        break;
    }
    // The list is drawn again from m_notes after each action. The handle is tested because the
    // editor's message loop may have outlived this window.
    if (m_pGridPage != nullptr && GetSafeHwnd() != nullptr)
        m_pGridPage->ShowNotes(m_tmCurrent, m_notes);
    return 0;
}

void CActiveNoteMainDlg::EditNote(int nId)
{
    // The memo is fetched again by its id instead of being taken from m_notes, so the editor
    // starts from the table's present content. An id that finds nothing opens no editor.
    const std::vector<CAcctiveNoteInfo> found = notes::NotesFromReply(QueryNoteById(nId));
    if (found.empty())
        return;
    CAcctiveNoteInfo note = found.front();
    note.ActiveNoteID = nId;
    if (RunEditor(note))
        Reload();
}
