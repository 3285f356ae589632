// CActiveNoteMainDlg: the memos of a period loaded from the table, the day
// texts of the calendar, and the two views.
#include "notes/ActiveNoteMainDlg.h"

#include "notes/ActNoteCalendarDlg.h"
#include "notes/ActiveNoteGridDlg.h"
#include "notes/NoteRules.h"

#include "host/MainHost.h"

namespace {

CString UserName()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strUserName : CString();
}

} // namespace

// All loads end here. m_notes is replaced as a whole and the day texts are rebuilt from it at
// once, so the calendar and the list describe the same memos. An empty result clears both.
void CActiveNoteMainDlg::LoadNotesFromReply(const CString& strReply)
{
    m_notes = notes::NotesFromReply(strReply);
    // In this mode the window moves to the time of its memo. If the memo is not in the reply,
    // m_tmCurrent stays as it was.
    if (m_nMode == MODE_ONE_NOTE) {
        for (const CAcctiveNoteInfo& note : m_notes)
            if (note.ActiveNoteID == m_nNoteId)
                m_tmCurrent = m_bll.CString2LongCTime(notes::NoteMinuteText(note.ActiveNoteTime));
    }
    m_arrDayTexts.RemoveAll();
    for (const CString& text : notes::DayTexts(m_notes))
        m_arrDayTexts.Add(text);
}

void CActiveNoteMainDlg::LoadMonthNotes()
{
    LoadNotesFromReply(QueryMonthNotes(m_bll.LongCTime2CString(m_tmCurrent), UserName()));
}

// The day is only used for the query; m_tmCurrent is not changed by it.
void CActiveNoteMainDlg::LoadDayNotes(CTime tm)
{
    LoadNotesFromReply(QueryDayNotes(m_bll.LongCTime2CString(tm), UserName()));
}

void CActiveNoteMainDlg::LoadSingleNote()
{
    LoadNotesFromReply(QueryNoteById(m_nNoteId));
}

void CActiveNoteMainDlg::LoadDueNotes()
{
    LoadNotesFromReply(QueryDueNotes(UserName(), m_tmCurrent));
}

// Repeats the kind of load that m_bDayView records, so an edited or switched memo shows up without
// the list changing between day and month.
void CActiveNoteMainDlg::Reload()
{
    if (m_bDayView)
        LoadDayNotes(m_tmCurrent);
    else
        LoadMonthNotes();
}

bool CActiveNoteMainDlg::PageVisible(CWnd* pPage) const
{
    // A page counts only once its window exists, and IsWindowVisible is also false while a parent
    // window is hidden.
    return pPage != nullptr && pPage->GetSafeHwnd() != nullptr && pPage->IsWindowVisible();
}

void CActiveNoteMainDlg::ShowCalendarPage()
{
    if (m_pCalendarPage != nullptr)
        m_pCalendarPage->ShowCalendar(COleDateTime(m_tmCurrent), m_arrDayTexts);
}

void CActiveNoteMainDlg::ShowListPage()
{
    if (m_pGridPage != nullptr)
        m_pGridPage->ShowNotes(m_tmCurrent, m_notes);
}

void CActiveNoteMainDlg::OnCalendarView()
{
    // The button of the view being shown is disabled and the other one enabled, so the pair also
    // tells which view is on.
    m_btnCalendarView.EnableWindow(FALSE);
    m_btnListView.EnableWindow(TRUE);
    CreatePages();
    // CreatePages comes before this so that there is a page to show, and the month is read before
    // the load because the query is built from m_tmCurrent. OnListView keeps the same order.
    ReadYearMonth();
    LoadMonthNotes();
    ShowCalendarPage();
    if (m_pGridPage != nullptr)
        m_pGridPage->ShowWindow(SW_HIDE);
}

void CActiveNoteMainDlg::OnListView()
{
    m_btnCalendarView.EnableWindow(TRUE);
    m_btnListView.EnableWindow(FALSE);
    CreatePages();
    ReadYearMonth();
    LoadMonthNotes();
    ShowListPage();
    if (m_pCalendarPage != nullptr)
        m_pCalendarPage->ShowWindow(SW_HIDE);
}

LRESULT CActiveNoteMainDlg::OnShowPeriod(WPARAM wParam, LPARAM lParam)
{
    // The pointer is read during the call only, so the sender must wait for the return. A null
    // pointer changes nothing, not even the buttons.
    const auto* pText = reinterpret_cast<const char16_t*>(wParam);
    if (pText == nullptr)
        return 0;
    m_btnCalendarView.EnableWindow(TRUE);
    m_btnListView.EnableWindow(FALSE);
    const CString text(pText);
    // The colon decides whether the text has a time. A text for 6 May without one, while the
    // window stands at 14:30, gives 6 May 14:30:00; a text with a colon keeps its own time.
    CTime at = m_bll.CString2LongCTime(text);
    // A date alone (the calendar's view button) keeps the window's time of day.
    if (text.Find(u':') < 0)
        at = CTime(at.GetYear(), at.GetMonth(), at.GetDay(), m_tmCurrent.GetHour(), m_tmCurrent.GetMinute(), 0);
    if (lParam == 1) {
        m_bDayView = FALSE;
        LoadMonthNotes();
    } else {
        // The flag is set along with the load so that a later Reload asks for the same kind of
        // period.
        m_bDayView = TRUE;
        LoadDayNotes(at);
    }
    if (m_pGridPage != nullptr)
        m_pGridPage->ShowNotes(at, m_notes);
    if (m_pCalendarPage != nullptr)
        m_pCalendarPage->ShowWindow(SW_HIDE);
    return 0;
}
