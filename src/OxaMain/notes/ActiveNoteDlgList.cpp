// CActiveNoteDlg: the memos loaded into the grid and the calendar, the day
// buttons, adding and editing through the memo editor, and the row actions.
#include "notes/ActiveNoteDlg.h"

#include "notes/AcctiveNoteAddDlg.h"
#include "notes/NoteGridSteps.h"
#include "notes/NoteRules.h"
#include "notes/NoteTable.h"

#include "framework/DecorativeBar.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <platform/kits/Grid.h>

#include <algorithm>

namespace {

// Queries and new memos use this name; it is empty when there is no main window.
CString UserName()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strUserName : CString();
}

} // namespace

// Joins the pickers' year and month with the given day, so 2024, 3 and 7 give "2024-03-07". The
// day isn't checked against the month's length.
CString CActiveNoteDlg::BuildDateText(int nDay)
{
    CString text;
    text.Format(u"%d-%02d-%02d", m_pickers.Year(), m_pickers.Month(), nDay);
    return text;
}

// The central load: it queries a day or a month for the current user and shows the result in both
// the grid and the calendar. After a day load the calendar therefore has only that day's memos.
void CActiveNoteDlg::LoadNotes(CString strDate, int bByDay)
{
    // Date and mode are kept so that ReloadLast can repeat the query and ShowDayButtons can tell
    // which month is loaded.
    m_strLoadDate = strDate;
    m_bLoadByDay = bByDay;
    const CString reply = bByDay ? notes::QueryDayNotes(strDate, UserName()) : notes::QueryMonthNotes(strDate, UserName());
    const CTime month = m_bll.CString2CTime(strDate);
    ShowFound(notes::NotesFromReply(reply), COleDateTime(month.GetYear(), month.GetMonth(), month.GetDay(), 0, 0, 0));
}

// Loads for a window opened straight into the list. The date comes from m_tmPage, which the caller
// may set, and not from the year and month buttons.
void CActiveNoteDlg::LoadOpeningNotes()
{
    const CString date = m_bll.LongCTime2CString(m_tmPage);
    if (m_nOpenMode != 3) {
        LoadNotes(date, 0);
        return;
    }
    // One memo: the grid and the calendar show it alone.
    m_strLoadDate = date;
    // Stored as a month load, so a later ReloadLast brings the whole month of the page date and no
    // longer the single memo.
    m_bLoadByDay = 0;
    ShowFound(notes::NotesFromReply(notes::QueryNoteById(m_nNoteId)), COleDateTime(m_tmPage));
}

// Fills the grid and the calendar from one result, so the two views agree. An empty result still
// passes through, which clears what was shown before.
void CActiveNoteDlg::ShowFound(const std::vector<CAcctiveNoteInfo>& found, const COleDateTime& month)
{
    const HWND hGrid = Grid();
    notegrid::PrepareRows(hGrid, found.size());
    // Memo rows count from 1; OnGridClick likewise ignores row 0.
    long row = 1;
    for (const CAcctiveNoteInfo& note : found)
        notegrid::FillRow(hGrid, row++, note);
    m_nHighlightRow = notegrid::HighlightActiveRow(hGrid);
    // While the grid is hidden the bar is left alone; ShowListControls decides on it when the list
    // appears.
    if (::IsWindowVisible(hGrid))
        ShowDecorativeBar(m_btnBarTop, m_btnBarMiddle, m_btnBarBottom, SSGetMaxRows(hGrid) <= notegrid::kRowsPerPage);
    CStringArray texts;
    // The calendar takes texts by position, entry d - 1 for day d, so the order from DayTexts must
    // be kept.
    for (const CString& text : notes::DayTexts(found))
        texts.Add(text);
    m_calendar.SetTime(month, texts);
}

void CActiveNoteDlg::ReloadLast()
{
    LoadNotes(m_strLoadDate, m_bLoadByDay);
}

void CActiveNoteDlg::MarkWholeMonthButton()
{
    notegrid::MarkWholeMonth(m_btnWholeMonth, m_strWorkPath);
}

// Marks today's button only when the pickers stand on the current year and month, but refreshes
// m_nToday in any month. It runs after the other looks are set, so today's look wins even on the
// selected day.
void CActiveNoteDlg::ApplyTodayLook()
{
    const CTime now = CTime::GetCurrentTime();
    m_nToday = now.GetDay();
    if (m_pickers.Year() == now.GetYear() && m_pickers.Month() == now.GetMonth())
        notegrid::SetTodayLook(DayButton(m_nToday), m_strWorkPath);
}

// Moves the selection from one day button to another. If today is the 12th and the selection goes
// from 12 to 15, button 12 first turns plain and then gets its today look back from the last call.
void CActiveNoteDlg::SelectDay(int nDay)
{
    nDay = std::clamp(nDay, 1, 31);
    MarkWholeMonthButton();
    // The value is 0 after a whole-month choice or a year or month step, and DayButton(0) would
    // index before the array.
    if (m_nSelectedDay >= 1)
        notegrid::SetDayLook(DayButton(m_nSelectedDay), m_strWorkPath);
    notegrid::SetSelectedDayLook(DayButton(nDay), m_strWorkPath);
    m_nSelectedDay = nDay;
    ApplyTodayLook();
}

// Lays out the day row for the month in m_strLoadDate, so a load must come first. With 28 days,
// buttons 29 to 31 stay hidden whatever nCmdShow says.
void CActiveNoteDlg::ShowDayButtons(int nCmdShow)
{
    for (CSkinBtn* pButton : {&m_btnWholeMonth, &m_btnPrevDay, &m_btnNextDay})
        pButton->ShowWindow(nCmdShow);
    const CTime loaded = m_bll.CString2CTime(m_strLoadDate);
    const int days = notes::MonthDays(loaded.GetYear(), loaded.GetMonth());
    for (int day = 1; day <= 31; ++day) {
        CSkinBtn& button = DayButton(day);
        button.ShowWindow(day <= days ? nCmdShow : SW_HIDE);
        // Every look is reset first, so no selected or today look from another month remains; the
        // lines after the loop put the current ones back.
        notegrid::SetDayLook(button, m_strWorkPath);
    }
    m_nSelectedDay = std::clamp(loaded.GetDay(), 1, 31);
    notegrid::SetSelectedDayLook(DayButton(m_nSelectedDay), m_strWorkPath);
    ApplyTodayLook();
}

void CActiveNoteDlg::OnDayButton(int nDay)
{
    SelectDay(nDay);
    LoadNotes(BuildDateText(nDay), 1);
}

// Stops at day 1 and doesn't cross into the previous month. With no day selected, 0 - 1 is also
// raised to 1.
void CActiveNoteDlg::OnPrevDay()
{
    OnDayButton(std::max(1, m_nSelectedDay - 1));
}

// Stops at the month's last day: in April, day 30 gives min(30, 31) = 30 and loads that day again.
// With no day selected it goes to day 1.
void CActiveNoteDlg::OnNextDay()
{
    OnDayButton(std::min(notes::MonthDays(m_pickers.Year(), m_pickers.Month()), m_nSelectedDay + 1));
}

void CActiveNoteDlg::OnWholeMonth()
{
    m_nSelectedDay = 0;
    // Turns the buttons plain except the one numbered m_nToday, so today's look isn't wiped.
    for (int day = 1; day <= 31; ++day)
        if (day != m_nToday)
            notegrid::SetDayLook(DayButton(day), m_strWorkPath);
    MarkWholeMonthButton();
    LoadNotes(BuildDateText(1), 0);
}

// Opens the list on the day picked in the calendar. The date comes from the calendar's own
// selection, not from the message parameters, and the load precedes ShowDayButtons, which selects
// the day from the loaded date.
LRESULT CActiveNoteDlg::OnLookDay(WPARAM, LPARAM)
{
    const SYSTEMTIME& date = m_calendar.m_stSelectDate;
    CString text;
    text.Format(u"%04d-%02d-%02d", date.wYear, date.wMonth, date.wDay);
    SelectDay(date.wDay);
    LoadNotes(text, 1);
    ShowListControls(true);
    ShowDayButtons(SW_SHOW);
    return 0;
}

LRESULT CActiveNoteDlg::OnDayDoubleClick(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CActiveNoteDlg::OnAddOnDay(WPARAM, LPARAM)
{
    const SYSTEMTIME& date = m_calendar.m_stSelectDate;
    CString text;
    text.Format(u"%d-%02d-%02d %02d:%02d", date.wYear, date.wMonth, date.wDay, date.wHour, date.wMinute);
    AddMemo(text);
    return 0;
}

// Over the calendar a new memo starts at the present time. In the list it starts on the selected
// day, with no time in the text; when the whole month is chosen, 0 is raised to day 1.
void CActiveNoteDlg::OnAdd()
{
    if (m_calendar.IsWindowVisible())
        AddMemo(m_bll.LongCTime2CString(CTime::GetCurrentTime()));
    else
        AddMemo(BuildDateText(std::max(1, m_nSelectedDay)));
}

// Opens the editor on a fresh record with id 0 and a preset Aheadtime of 5. After a save the
// pickers' whole month is loaded, even if a single day was listed before.
void CActiveNoteDlg::AddMemo(const CString& strTime)
{
    CAcctiveNoteAddDlg editor(this);
    editor.m_note.ActiveNoteID = 0;
    editor.m_note.ActiveNoteTime = strTime;
    editor.m_note.Aheadtime = 5;
    editor.m_note.WeekDay = notes::WeekDayOf(strTime);
    editor.m_note.UserName = UserName();
    // The editor runs its own message loop, during which this window may go away, so the handle is
    // tested before loading.
    if (editor.DoModal() == IDOK && GetSafeHwnd() != nullptr)
        LoadNotes(BuildDateText(1), 0);
}

// Reads the memo from the table again instead of from the grid, so the editor starts with its
// stored state. If the id is no longer found, nothing opens.
void CActiveNoteDlg::EditMemo(int nId)
{
    const std::vector<CAcctiveNoteInfo> found = notes::NotesFromReply(notes::QueryNoteById(nId));
    if (found.empty())
        return;
    CAcctiveNoteAddDlg editor(this);
    // The editor works on a copy, so cancelling leaves the stored memo as it was.
    editor.m_note = found.front();
    if (editor.DoModal() == IDOK && GetSafeHwnd() != nullptr)
        LoadNotes(BuildDateText(1), 0);
}

// Acts on the clicked cell: the column chooses the action and the row gives the memo's id. The
// header row, column 0 and rows without a positive id do nothing.
void CActiveNoteDlg::OnGridClick()
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    const int nId = notegrid::NoteIdAt(hGrid, nRow);
    if (nRow <= 0 || nCol <= 0 || nId <= 0)
        return;
    switch (nCol) {
    case notegrid::COL_SWITCH:
        // As on the memo window's list: the reminder switched, the period shown again.
        if (notes::ToggleCancel(nId) == 0)
            ReloadLast();
        break;
    case notegrid::COL_DELETE:
        // Only answer 1 deletes; every other way of leaving the box keeps the memo.
        if (ShowMessageBox(u"删除", u"您确定要删除吗？", 32, 3, nullptr) != 1)
            break;
        if (notes::DeleteNote(nId))
            ReloadLast();
        break;
    case notegrid::COL_EDIT:
        EditMemo(nId);
        break;
    default:
        break;
    }
    // Leaves the active cell in column 0 of the same row, which the check above ignores, so no
    // action column stays active. The window is tested first because a message box or the editor
    // may have run in between.
    if (::IsWindow(hGrid))
        SSSetActiveCell(hGrid, 0, nRow);
}
