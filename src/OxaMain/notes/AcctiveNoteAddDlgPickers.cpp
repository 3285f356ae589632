// CAcctiveNoteAddDlg: the hour, minute, remind-ahead and frequency pickers and
// the date popup: made, shown under their anchors, and freed.
#include "notes/AcctiveNoteAddDlg.h"

#include "notes/CalendarDlg.h"
#include "notes/NoteRules.h"

namespace {

// The item is allocated here and belongs to the vector it is put in; FreeItems deletes it.
CTypeInfo* Item(int nValue, const CString& strText)
{
    auto* item = new CTypeInfo;
    item->m_nId = nValue;
    item->m_strName = strText;
    return item;
}

// The row whose text is the anchor's, -1 when none has it.
int RowOfText(const std::vector<CTypeInfo*>& items, const CString& strText)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->m_strName == strText)
            return static_cast<int>(i);
    return -1;
}

void FreeItems(std::vector<CTypeInfo*>& items)
{
    for (CTypeInfo* item : items)
        delete item;
    // Emptying the vector drops the deleted pointers, so a second call finds nothing to delete.
    items.clear();
}

} // namespace

// Creates a picker for one list, placed by its anchor and not yet shown. If the window cannot be
// created the result is null, and the click handlers check for that.
CMonthSelDlg* CAcctiveNoteAddDlg::MakePicker(std::vector<CTypeInfo*>& items, int nRow, CWnd& anchor)
{
    auto* pPicker = new CMonthSelDlg(this);
    if (!pPicker->Create(CMonthSelDlg::IDD, this)) {
        delete pPicker;
        return nullptr;
    }
    pPicker->SetItems(items, nRow);
    pPicker->ShowUnder(&anchor, SW_HIDE);
    return pPicker;
}

// Sets the two time buttons and builds their pickers. The button text and the row names must use
// the same format, because the starting row is found by comparing texts: hour 9 gives "9时", which
// matches row 9.
void CAcctiveNoteAddDlg::InitTimePickers()
{
    CString text;
    text.Format(u"%d时", notes::EditorHour(m_note.ActiveNoteTime));
    m_btnHour.SetWindowText(text);
    FreeItems(m_hourItems);
    for (int hour = 0; hour < 24; ++hour) {
        CString name;
        name.Format(u"%d时", hour);
        m_hourItems.push_back(Item(hour, name));
    }
    m_pHourPicker = MakePicker(m_hourItems, RowOfText(m_hourItems, text), m_btnHour);

    text.Format(u"%d分", notes::EditorMinute(m_note.ActiveNoteTime));
    m_btnMinute.SetWindowText(text);
    FreeItems(m_minuteItems);
    // Twelve rows, 0 to 55 in steps of five. A button text between the steps, such as "7分", would
    // match none and pass -1 as the row.
    for (int minute = 0; minute < 60; minute += 5) {
        CString name;
        name.Format(u"%d分", minute);
        m_minuteItems.push_back(Item(minute, name));
    }
    m_pMinutePicker = MakePicker(m_minuteItems, RowOfText(m_minuteItems, text), m_btnMinute);
}

void CAcctiveNoteAddDlg::InitChoicePickers()
{
    FreeItems(m_aheadItems);
    for (const notes::Choice& c : notes::AheadChoices())
        m_aheadItems.push_back(Item(c.value, c.text));
    m_editAhead.SetWindowTextW(notes::ChoiceText(notes::AheadChoices(), m_note.Aheadtime));
    // The picker opens on "五分钟" whatever the memo holds.
    m_pAheadPicker = MakePicker(m_aheadItems, 1, m_editAhead);

    FreeItems(m_frequencyItems);
    for (const notes::Choice& c : notes::FrequencyChoices())
        m_frequencyItems.push_back(Item(c.value, c.text));
    m_editFrequency.SetWindowTextW(notes::ChoiceText(notes::FrequencyChoices(), m_note.Frequency));
    // The picker starts on its first row, while the edit above shows the memo's own choice.
    m_pFrequencyPicker = MakePicker(m_frequencyItems, 0, m_editFrequency);
}

void CAcctiveNoteAddDlg::HideDatePopup()
{
    if (m_pDatePopup != nullptr && m_pDatePopup->GetSafeHwnd() != nullptr)
        m_pDatePopup->ShowWindow(SW_HIDE);
}

void CAcctiveNoteAddDlg::OnDateButton()
{
    // Reached when the creation in OnInitDialog failed; another failure just leaves the click
    // without effect.
    if (m_pDatePopup == nullptr) {
        auto* pPopup = new CCalendarDlg(this);
        if (!pPopup->Create(CCalendarDlg::IDD, this)) {
            delete pPopup;
            return;
        }
        m_pDatePopup = pPopup;
    }
    m_pDatePopup->ShowBelow(&m_btnDate);
}

void CAcctiveNoteAddDlg::OnHourButton()
{
    HideDatePopup();
    if (m_pHourPicker != nullptr)
        m_pHourPicker->ShowUnder(&m_btnHour, SW_SHOW);
}

void CAcctiveNoteAddDlg::OnMinuteButton()
{
    HideDatePopup();
    if (m_pMinutePicker != nullptr)
        m_pMinutePicker->ShowUnder(&m_btnMinute, SW_SHOW);
}

void CAcctiveNoteAddDlg::OnAheadDrop()
{
    HideDatePopup();
    if (m_pAheadPicker != nullptr)
        m_pAheadPicker->ShowUnder(&m_editAhead, SW_SHOW);
}

void CAcctiveNoteAddDlg::OnFrequencyDrop()
{
    HideDatePopup();
    if (m_pFrequencyPicker != nullptr)
        m_pFrequencyPicker->ShowUnder(&m_editFrequency, SW_SHOW);
}

void CAcctiveNoteAddDlg::OnSetFocusAhead()
{
    HideDatePopup();
    // Moving the focus to the drop button makes the read-only edit act as part of it. If the edit
    // kept the focus, another click on it would send no focus message and the picker would not
    // open again.
    m_btnAheadDrop.SetFocus();
    OnAheadDrop();
}

void CAcctiveNoteAddDlg::OnSetFocusFrequency()
{
    HideDatePopup();
    // Gives up the focus for the same reason as in OnSetFocusAhead.
    m_btnFrequencyDrop.SetFocus();
    OnFrequencyDrop();
}

void CAcctiveNoteAddDlg::OnSetFocusContent()
{
    HideDatePopup();
}

void CAcctiveNoteAddDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A click on the dialog's bare surface closes the date popup too, before the usual handling.
    HideDatePopup();
    CDialog::OnLButtonDown(nFlags, point);
}

void CAcctiveNoteAddDlg::OnRemindCheck()
{
    HideDatePopup();
    // The box leaves its mark to the click's handler: the refresh turns it over.
    m_chkRemind.SkinDataUpDate();
    // Read after the refresh, so the controls follow the new mark and not the one before the
    // click.
    ShowReminderControls(m_chkRemind.GetCheck() != 0);
}

void CAcctiveNoteAddDlg::FreePickers()
{
    FreeItems(m_hourItems);
    FreeItems(m_minuteItems);
    FreeItems(m_frequencyItems);
    FreeItems(m_aheadItems);
    // The items are already deleted at this point, so each picker's own list is emptied before its
    // window is destroyed, leaving it no pointers to freed items.
    for (CMonthSelDlg** ppPicker : {&m_pHourPicker, &m_pMinutePicker, &m_pAheadPicker, &m_pFrequencyPicker}) {
        if (*ppPicker == nullptr)
            continue;
        (*ppPicker)->m_arrItems.clear();
        // The window goes first, while its object still exists to receive the closing messages.
        if ((*ppPicker)->GetSafeHwnd() != nullptr)
            (*ppPicker)->DestroyWindow();
        delete *ppPicker;
        *ppPicker = nullptr;
    }
    popups::FreeMade(m_pDatePopup);
}
