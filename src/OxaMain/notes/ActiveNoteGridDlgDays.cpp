// CActiveNoteGridDlg: the day buttons, the period the page shows and the
// periods it asks the memo window for.
#include "notes/ActiveNoteGridDlg.h"

#include "notes/ActiveNoteMainDlg.h"
#include "notes/NoteGridSteps.h"
#include "notes/NoteRules.h"

#include <MVBLL/SysBLL.h>

#include <algorithm>

// Turns clicks on the day buttons into requests to the memo window and keeps the buttons' looks in
// step with the page's date. A handler picks a day, SelectDay restyles the buttons, updates the
// parent's current date and returns the date text, and SendPeriod passes that text on with 0 for a
// day or 1 for a month. Memos come back in through ShowNotes, which has to store the new date
// first because SelectDay takes year, month and time from it.
void CActiveNoteGridDlg::ShowNotes(CTime date, const std::vector<CAcctiveNoteInfo>& notes)
{
    m_tmPage = date;
    SelectDay(m_tmPage.GetDay());
    m_nSelectedDay = m_tmPage.GetDay();
    m_notes = notes;
    FillGrid();
    ShowDayButtons(SW_SHOW);
    ShowWindow(SW_SHOW);
}

CString CActiveNoteGridDlg::SelectDay(int nDay)
{
    nDay = std::clamp(nDay, 1, 31);
    auto* pMain = dynamic_cast<CActiveNoteMainDlg*>(GetParent());
    if (pMain != nullptr)
        pMain->m_bDayView = TRUE;
    MarkWholeMonthButton();
    // 0 stands for no selected day, as at the start or after OnWholeMonth; DayButton(0) would
    // index before the array.
    if (m_nSelectedDay < 1)
        m_nSelectedDay = 1;
    // The old day is reset before the new one is marked, so choosing the same day twice still
    // leaves it marked.
    notegrid::SetDayLook(DayButton(m_nSelectedDay), m_strWorkPath);
    notegrid::SetSelectedDayLook(DayButton(nDay), m_strWorkPath);
    m_nSelectedDay = nDay;
    CString text;
    // For day 5 of a page dated March 2024, 9:07, this gives "2024-03-05 9:07"; the hour is not
    // padded and seconds are dropped.
    text.Format(u"%d-%02d-%02d %d:%02d", m_tmPage.GetYear(), m_tmPage.GetMonth(), nDay, m_tmPage.GetHour(),
                m_tmPage.GetMinute());
    ApplyTodayLook();
    if (pMain != nullptr)
        pMain->m_tmCurrent = CSysBLL().CString2LongCTime(text);
    return text;
}

void CActiveNoteGridDlg::MarkWholeMonthButton()
{
    notegrid::MarkWholeMonth(m_btnWholeMonth, m_strWorkPath);
}

void CActiveNoteGridDlg::ApplyTodayLook()
{
    const CTime now = CTime::GetCurrentTime();
    m_nToday = now.GetDay();
    // After the selected day is marked, so today keeps its look when it is the selected day.
    if (m_tmPage.GetYear() == now.GetYear() && m_tmPage.GetMonth() == now.GetMonth())
        notegrid::SetTodayLook(DayButton(m_nToday), m_strWorkPath);
}

void CActiveNoteGridDlg::ShowDayButtons(int nCmdShow)
{
    // In a 30-day month the button for day 31 is hidden whatever nCmdShow says.
    const int days = notes::MonthDays(m_tmPage.GetYear(), m_tmPage.GetMonth());
    m_nToday = CTime::GetCurrentTime().GetDay();
    for (int day = 1; day <= 31; ++day) {
        CSkinBtn& button = DayButton(day);
        if (button.GetSafeHwnd() != nullptr)
            button.ShowWindow(day <= days ? nCmdShow : SW_HIDE);
    }
}

void CActiveNoteGridDlg::SendPeriod(const CString& strDate, int nMonth)
{
    // SendMessage returns only after the parent has handled the text, so the pointer into strDate
    // stays valid throughout; a posted message could outlive the string.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_SHOW_PERIOD, reinterpret_cast<WPARAM>(strDate.GetString()), nMonth);
}

void CActiveNoteGridDlg::OnDayButton(int nDay)
{
    SendPeriod(SelectDay(nDay), 0);
}

void CActiveNoteGridDlg::OnPrevDay()
{
    // Never out of the month.
    SendPeriod(SelectDay(std::max(1, m_nSelectedDay - 1)), 0);
}

void CActiveNoteGridDlg::OnNextDay()
{
    const int days = notes::MonthDays(m_tmPage.GetYear(), m_tmPage.GetMonth());
    // On the last day the choice stays put, 30 again in a 30-day month, and the same day is
    // requested once more.
    SendPeriod(SelectDay(std::min(days, m_nSelectedDay + 1)), 0);
}

void CActiveNoteGridDlg::OnWholeMonth()
{
    m_nSelectedDay = 0;
    for (int day = 1; day <= 31; ++day)
        if (day != m_nToday)
            notegrid::SetDayLook(DayButton(day), m_strWorkPath);
    MarkWholeMonthButton();
    // A month is named by the text of its first day, with 1 as the flag that asks for the whole
    // month.
    SendPeriod(SelectDay(1), 1);
}
