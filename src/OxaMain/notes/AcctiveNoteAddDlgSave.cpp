// CAcctiveNoteAddDlg: saving the record, leaving without saving, and the keys.
#include "notes/AcctiveNoteAddDlg.h"

#include "notes/CalendarDlg.h"
#include "notes/NoteRules.h"
#include "notes/NoteTable.h"

#include "framework/ControlTip.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

namespace {

constexpr int kTipDirection = 16;
constexpr DWORD kTipMs = 3000;

CString TextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

} // namespace

int CAcctiveNoteAddDlg::SaveNote(CAcctiveNoteInfo note, CString& strError)
{
    return notes::SaveNote(note, strError);
}

// Refuses an empty memo, then copies every control into m_note and hands it to SaveNote. The
// dialog closes only on result 0. After a failure m_note keeps the copied values, which does no
// harm because the next click reads the controls again.
void CAcctiveNoteAddDlg::OnSave()
{
    HideDatePopup();
    // Only a text of length zero is refused below; one made of spaces or line breaks passes.
    m_note.ActiveContent = TextOf(m_editContent);
    if (m_note.ActiveContent.IsEmpty()) {
        m_tip.SetDirection(kTipDirection);
        m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, kTipMs);
        ShowTipAtControl(m_tip, &m_editContent, TipCorner::TopLeft, CPoint(20, 10), u"请填写备忘内容！");
        m_editContent.SetFocus();
        return;
    }
    // The date, hour and minute exist only as button captions, so the time is put together from
    // their texts.
    m_note.ActiveNoteTime = notes::EditorNoteTime(TextOf(m_btnDate), TextOf(m_btnHour), TextOf(m_btnMinute));
    m_note.Aheadtime = notes::ChoiceValue(notes::AheadChoices(), TextOf(m_editAhead), m_note.Aheadtime);
    m_note.Frequency = notes::ChoiceValue(notes::FrequencyChoices(), TextOf(m_editFrequency), m_note.Frequency);
    // Without a main window the record carries an empty user name.
    m_note.UserName = g_pMainDlg != nullptr ? g_pMainDlg->m_strUserName : CString();
    // Derived from the time set above, so it must come after that line or the weekday would belong
    // to the earlier time.
    m_note.WeekDay = notes::WeekDayOf(m_note.ActiveNoteTime);
    m_note.IsActive = m_chkRemind.GetCheck() ? 1 : 0;
    CString strError;
    // Zero means saved; any other result leaves the dialog open and shows strError.
    if (SaveNote(m_note, strError) == 0) {
        FreePickers();
        EndDialog(IDOK);
        return;
    }
    // Everything stays as typed: the operator may correct it and save again.
    ShowMessageBox(strError, strError, 96, 0, this);
}

void CAcctiveNoteAddDlg::OnCancelButton()
{
    FreePickers();
    EndDialog(IDCANCEL);
}

void CAcctiveNoteAddDlg::OnCloseButton()
{
    HideDatePopup();
    OnCancelButton();
}

// Sorts keys before the dialog sees them. Escape is dropped here, so it can't close the editor and
// lose typed text, and Enter is turned into a click on whichever button has the focus.
BOOL CAcctiveNoteAddDlg::PreTranslateMessage(MSG* pMsg)
{
    // Relayed before any early return, because the tip control has to see the mouse messages
    // itself; the handle test covers the time before the tip exists.
    if (m_tip.m_hWnd)
        m_tip.RelayEvent(pMsg);
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    if (pMsg->wParam == VK_ESCAPE)
        return TRUE;
    if (pMsg->wParam != VK_RETURN)
        return CDialog::PreTranslateMessage(pMsg);
    // Enter never breaks the memo's line: only a focused button acts on it.
    const HWND hFocus = ::GetFocus();
    if (hFocus == m_btnClose.m_hWnd)
        OnCloseButton();
    else if (hFocus == m_btnDate.m_hWnd)
        OnDateButton();
    else if (hFocus == m_btnHour.m_hWnd)
        OnHourButton();
    else if (hFocus == m_btnMinute.m_hWnd)
        OnMinuteButton();
    else if (hFocus == m_btnAheadDrop.m_hWnd)
        OnAheadDrop();
    else if (hFocus == m_btnFrequencyDrop.m_hWnd)
        OnFrequencyDrop();
    else if (hFocus == m_btnSave.m_hWnd)
        OnSave();
    else if (hFocus == m_btnCancel.m_hWnd)
        OnCancelButton();
    return TRUE;
}
