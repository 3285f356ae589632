// CBillListDlg: the filter bar — partner and search text, the period and its
// dates — and the keys of the page.
#include "billlists/BillListDlg.h"

#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/DateListDlg.h"
#include "framework/PopupSupport.h"
#include "host/MainHost.h"

// Turns the controls into the query's texts. LoadList, PrintList and ExportBills each call it
// before they use those texts.
void CBillListDlg::ReadFilter()
{
    // Must come first: it copies the date pickers into m_tmFrom and m_tmTo, which are formatted
    // below. 5 March 2024 becomes 2024-03-05.
    UpdateData(TRUE);
    CString strText;
    m_editPartner.GetWindowText(strText);
    CMVGetJsonData::CleanInputText(strText);
    // The cue and the "all" labels stand for no restriction, so they become an empty search text
    // and are not searched for as names.
    m_strSearch = IsNoPartnerText(strText) ? CString() : strText;
    m_strFromText = m_tmFrom.Format(u"%Y-%m-%d");
    m_strToText = m_tmTo.Format(u"%Y-%m-%d");
}

bool CBillListDlg::IsNoPartnerText(const CString& strText) const
{
    return strText == m_strCue || strText == u"全部供应商" || strText == u"全部客户" || strText == u"全部往来单位" ||
           strText == u"全部";
}

// LoadList reads the filter itself, so nothing needs to be prepared here. Afterwards the selection
// starts again at row 1.
void CBillListDlg::Search()
{
    HidePartnerPicker();
    LoadList();
    SSSetActiveCell(BillGrid(), 0, 1);
    HighlightCurrentRow();
}

void CBillListDlg::OnQuery()
{
    Search();
}

// ---- the partner picker ----

void CBillListDlg::ShowPartnerPicker(const CString& strText)
{
    // If the picker window cannot be made, the page simply goes on without it.
    if (!CCompSelectDlg::MakeOnce(m_pCompSelect, this))
        return;
    m_pCompSelect->ShowForPartner(strText, IsSaleMode() ? 1 : 2, m_editPartner.GetSafeHwnd(), g_pMainDlg, 0, 1, 1);
}

// Does nothing until the picker has been created, so callers need no check of their own.
void CBillListDlg::HidePartnerPicker()
{
    if (m_pCompSelect != nullptr && m_pCompSelect->GetSafeHwnd() != nullptr)
        m_pCompSelect->ShowWindow(SW_HIDE);
}

void CBillListDlg::OnPartnerChange()
{
    // A change notice can be handled only once the edit control has its window.
    if (m_editPartner.GetSafeHwnd() == nullptr)
        return;
    CString strText;
    m_editPartner.GetWindowText(strText);
    CMVGetJsonData::CleanInputText(strText);
    m_strSearch = strText == m_strCue ? CString() : strText;
    // The id belongs to the text that was there before. If it were kept, LoadList would go on
    // filtering by the earlier partner. For the same reason an id has to arrive after the text has
    // been set, since a later change clears it again.
    m_strPartnerId.Empty();
    // Only what the operator types asks for partners; a text set by the
    // program (the cue, a handed-over filter) does not open the picker.
    if (popups::TypedInto(m_editPartner) && strText != m_strCue)
        ShowPartnerPicker(m_strSearch);
}

// Opens the picker with an empty search text, whatever the box holds. Focus goes to the edit box
// because PreTranslateMessage handles the picker's arrow keys and Enter only from there.
void CBillListDlg::OnPartnerPick()
{
    ShowPartnerPicker(CString());
    m_editPartner.SetFocus();
}

void CBillListDlg::OnPartnerKillFocus()
{
    if (m_pCompSelect == nullptr || m_pCompSelect->GetSafeHwnd() == nullptr || !m_pCompSelect->IsWindowVisible())
        return;
    // Focus that moves into the picker or one of its children must not close it, or a click on a
    // partner would hide the list before it could be chosen.
    const HWND hFocus = ::GetFocus();
    if (::GetActiveWindow() == m_pCompSelect->GetSafeHwnd() || hFocus == m_editPartner.GetSafeHwnd() ||
        (hFocus != nullptr && ::IsChild(m_pCompSelect->GetSafeHwnd(), hFocus)))
        return;
    HidePartnerPicker();
}

LRESULT CBillListDlg::OnPartnerPicked(WPARAM, LPARAM lParam)
{
    const auto* pId = reinterpret_cast<const char16_t*>(lParam);
    // The pointer is copied into a member string at once and not kept; null clears the partner.
    m_strPartnerId = pId != nullptr ? CString(pId) : CString();
    return 1;
}

void CBillListDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    HidePartnerPicker();
    CDialog::OnLButtonUp(nFlags, point);
}

// ---- the period ----

void CBillListDlg::ShowPeriodList()
{
    // Created on first use and then reused. If creation fails the pointer goes back to null, so
    // the next call tries again.
    if (m_pDateList == nullptr) {
        m_pDateList = new CDateListDlg(nullptr);
        if (!m_pDateList->Create(CDateListDlg::IDD, this)) {
            delete m_pDateList;
            m_pDateList = nullptr;
            return;
        }
    }
    m_pDateList->ShowDropDown(m_editPeriod.GetSafeHwnd(), m_dtFrom.GetSafeHwnd(), m_dtTo.GetSafeHwnd(), g_pMainDlg, 0);
}

void CBillListDlg::OnPeriodPick()
{
    ShowPeriodList();
}

void CBillListDlg::OnPeriodSetFocus()
{
    ShowPeriodList();
}

// The new period counts from the next query on.
LRESULT CBillListDlg::OnPeriodChosen(WPARAM, LPARAM)
{
    return 0;
}

// Forces the edited date into range, then keeps the period from running backwards by moving the
// other date to it. With a start changed to 10 May and an end of 1 May, the end becomes 10 May;
// with an end changed to 1 May and a start of 10 May, the start becomes 1 May.
void CBillListDlg::CorrectDates(CTime& changed, CTime& other, bool bChangedIsFrom)
{
    CSysBLL sysBll;
    // The raw time is tested before the year is asked for, so a negative time never reaches
    // GetYear.
    if (changed.GetTime() < 0 || changed.GetYear() < 2000)
        changed = sysBll.CString2CTime(u"2000-01-01 00:00:00");
    else if (changed.GetYear() > 2100)
        changed = sysBll.CString2CTime(u"2099-12-31 0:00:00"); // read back as 2038-12-31
    const bool bBackwards = bChangedIsFrom ? changed > other : other > changed;
    if (bBackwards)
        other = changed;
}

void CBillListDlg::OnDateChange(bool bFrom)
{
    UpdateData(TRUE);
    // These are references, so CorrectDates writes straight into m_tmFrom and m_tmTo; the copies
    // below exist to see what it changed.
    CTime& changed = bFrom ? m_tmFrom : m_tmTo;
    CTime& other = bFrom ? m_tmTo : m_tmFrom;
    const CTime before = changed;
    const CTime otherBefore = other;
    CorrectDates(changed, other, bFrom);
    if (changed != before)
        (bFrom ? m_dtFrom : m_dtTo).SetTime(changed);
    if (other != otherBefore) {
        m_dtFrom.SetTime(m_tmFrom);
        m_dtTo.SetTime(m_tmTo);
    }
    // A date set by hand no longer belongs to a named period, so the box shows the label for a
    // custom one.
    m_editPeriod.SetWindowText(u"自定义");
}

void CBillListDlg::OnFromDateChange(NMHDR*, LRESULT* pResult)
{
    OnDateChange(true);
    *pResult = 0;
}

void CBillListDlg::OnToDateChange(NMHDR*, LRESULT* pResult)
{
    OnDateChange(false);
    *pResult = 0;
}

// ---- keys ----

BOOL CBillListDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    const HWND hFocus = ::GetFocus();
    const bool bInPartner = hFocus == m_editPartner.GetSafeHwnd();
    // True only while the picker is visible with a row selected; otherwise Enter searches for the
    // typed text and the arrows keep their normal effect.
    const bool bPickerRow = m_pCompSelect != nullptr && m_pCompSelect->GetSafeHwnd() != nullptr &&
                            m_pCompSelect->IsWindowVisible() && m_pCompSelect->m_nCurRow >= 0;
    switch (pMsg->wParam) {
    case VK_RETURN:
        if (bInPartner) {
            if (bPickerRow) {
                // The choice is handed over before Search, which reads the partner box and the
                // partner id.
                m_pCompSelect->ReturnSelection(1);
                m_btnQuery.SetFocus();
            }
            Search();
        } else if (hFocus == m_btnPeriodPick.GetSafeHwnd()) {
            ShowPeriodList();
        } else if (hFocus == m_btnQuery.GetSafeHwnd()) {
            Search();
        }
        // Enter is swallowed wherever the focus is, because the dialog's default handling would
        // treat it as OK. Escape below is swallowed because it would act as Cancel.
        return TRUE;
    case VK_ESCAPE:
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        if (bInPartner && bPickerRow) {
            m_pCompSelect->MoveSelection(pMsg->wParam == VK_UP ? -1 : 1);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
