// CPartnerLedgerDlg: loading one partner's ledger, 统计, the partner buttons and
// the steps through the report's partners, and the period between the page and
// its controls.
#include "receivables/PartnerLedgerDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "receivables/PartnerLedgerRules.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

#include <algorithm>

using namespace partnerledger;

// The controls are read into the frame first, then the page's own copy of the period text follows;
// the other way round m_strPeriod would keep the text from before the user's change. Without a
// window only the copy is made.
void CPartnerLedgerDlg::ReadPeriod()
{
    if (GetSafeHwnd() != nullptr)
        UpdateData(TRUE);
    m_strPeriod = m_frame.m_strPeriod;
}

// The reverse of ReadPeriod: UpdateData(FALSE) sends members to the controls, so m_strPeriod,
// which the report page may have set, has to reach the frame before it.
void CPartnerLedgerDlg::WritePeriod()
{
    m_frame.m_strPeriod = m_strPeriod;
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

// ---- the partner buttons ----

void CPartnerLedgerDlg::SetPartnerButtons(bool bPrevious, bool bNext)
{
    // Each button is tested by itself, because EnableWindow needs an existing window.
    if (m_btnPrevious.GetSafeHwnd() != nullptr)
        m_btnPrevious.EnableWindow(bPrevious ? TRUE : FALSE);
    if (m_btnNext.GetSafeHwnd() != nullptr)
        m_btnNext.EnableWindow(bNext ? TRUE : FALSE);
}

// The position plays no part here; the next LoadLedger switches off the button that points past an
// end. With three partners at position 0 both are enabled here, and the load then disables the
// previous one.
void CPartnerLedgerDlg::UpdateNavigationButtons()
{
    const PartnerButtons buttons = ButtonsForList(static_cast<int>(m_partnerIds.GetSize()));
    SetPartnerButtons(buttons.previous, buttons.next);
}

// ---- the load ----

void CPartnerLedgerDlg::LoadLedger(CString strFrom, CString strTo, CString, CString strName2, CString strBalance,
                                   CString strId)
{
    const HWND hGrid = Grid();
    // Leaves before any state changes, so a call made too early keeps the last partner, period and
    // balance.
    if (GetSafeHwnd() == nullptr || hGrid == nullptr)
        return;
    // The enabled state lives in the button windows alone. As a load can only take a direction
    // away, a caller that moves away from an end must enable the buttons before calling.
    const PartnerButtons shown{m_btnPrevious.IsWindowEnabled() != FALSE, m_btnNext.IsWindowEnabled() != FALSE};
    const PartnerButtons buttons = ButtonsAtLoad(shown, m_nPosition, static_cast<int>(m_partnerIds.GetSize()));
    SetPartnerButtons(buttons.previous, buttons.next);

    // Hidden while it is refilled, so the grid is drawn once per load.
    ::ShowWindow(hGrid, SW_HIDE);
    // Starts at the date column, so the row headers in column 0 stay.
    SSClearDataRange(hGrid, kColDate, kTotalsRow, SSGetMaxCols(hGrid), SSGetMaxRows(hGrid));
    // Kept before the request because the branch without a value shows it as the closing balance.
    m_strBalance = strBalance;
    m_frame.m_btnTitle.SetWindowText(NamedText(m_variation.titleFormat, strName2));
    m_frame.m_btnTitle.Invalidate();
    m_strPartnerName = strName2;
    m_strPartnerId = strId;
    m_lblName.SetWindowText(strName2);
    // Both dates must be in the frame before WritePeriod, which carries them to the pickers.
    m_frame.m_tmStart = LoadDate(strFrom);
    m_frame.m_tmEnd = LoadDate(strTo);
    WritePeriod();
    // Zero until rows are written: if the request fails, BuildPrintData finds fewer rows than
    // kOpeningRow and prints nothing.
    m_nUsedRows = 0;

    Json::Value reply;
    // The variation's member pointer picks the receivables or the payables request, so the rest of
    // the load is the same for both pages.
    if (!(CMVGetJsonData().*m_variation.detail)(_wtoi(strId.GetString()), strFrom, strTo, reply)) {
        // The cleared grid is no ledger of anyone: nothing of it is printed under the new name.
        m_frame.m_btnPrint.EnableWindow(FALSE);
        m_frame.m_btnPreview.EnableWindow(FALSE);
        ::ShowWindow(hGrid, SW_SHOW);
        return;
    }
    // Set only after an answer and before FillLedger, which writes m_strLoadedFrom into the
    // opening row. Printing uses this pair too, so moving the pickers afterwards does not relabel
    // the rows shown.
    m_strLoadedFrom = strFrom;
    m_strLoadedTo = strTo;
    const bool bValue = HoldsValue(reply);
    m_frame.m_btnPrint.EnableWindow(bValue ? TRUE : FALSE);
    m_frame.m_btnPreview.EnableWindow(bValue ? TRUE : FALSE);
    if (bValue) {
        FillLedger(reply);
    } else {
        const LedgerTotals totals = TotalsWithoutValue(m_strBalance, m_frame.MoneyFormat());
        WriteTotals(totals.increase, totals.decrease, totals.closing);
        // One used row is less than kOpeningRow (2), so a page with totals alone counts as nothing
        // to print.
        m_nUsedRows = kTotalsRow;
    }
    // Decided after the fill, since FillLedger may have added rows to the grid.
    m_frame.ShowDrawnBar(reportframe::DrawnBarShows(false, m_frame.m_nVisibleRows, SSGetMaxRows(hGrid)));
    ::ShowWindow(hGrid, SW_SHOW);
    ReadPeriod();
    ::SetFocus(hGrid);
}

// The opening row, the bills in reply order and the totals; the grid takes its rows once, before.
void CPartnerLedgerDlg::FillLedger(const Json::Value& reply)
{
    const HWND hGrid = Grid();
    // Counts the totals and opening rows too: 5 bills give 5 + 3 - 1 = 7, the bills standing in
    // rows 3 to 7.
    m_nUsedRows = static_cast<long>(ReplyRows(reply).size()) + kFirstBillRow - 1;
    // Sized before the first write so that every bill has its row, and never below the rows that
    // fit on the page.
    SizeGrid(std::max<long>(m_frame.m_nVisibleRows, m_nUsedRows), false);
    const LedgerTotals totals =
        WalkLedger(reply, m_variation.decreaseField, m_frame.MoneyFormat(), [hGrid](long nIndex, const LedgerLine& line) {
            const long nRow = kFirstBillRow + nIndex;
            SSSetData(hGrid, kColDate, nRow, line.date);
            SSSetData(hGrid, kColCode, nRow, line.code);
            SSSetData(hGrid, kColRemark, nRow, line.remark);
            // An empty amount needs no write, as LoadLedger has already cleared the cell.
            if (!line.increase.IsEmpty())
                SSSetData(hGrid, kColIncrease, nRow, line.increase);
            if (!line.decrease.IsEmpty())
                SSSetData(hGrid, kColDecrease, nRow, line.decrease);
            SSSetData(hGrid, kColBalance, nRow, line.balance);
            SSSetData(hGrid, kColId, nRow, line.id);
        });
    SSSetData(hGrid, kColDate, kOpeningRow, m_strLoadedFrom);
    SSSetData(hGrid, kColRemark, kOpeningRow, kOpeningRemark);
    SSSetData(hGrid, kColBalance, kOpeningRow, totals.opening);
    // Fills the id column, which holds the bill's id in the rows below, with a value for a row
    // that has no bill.
    SSSetData(hGrid, kColId, kOpeningRow, u"-1");
    WriteTotals(totals.increase, totals.decrease, totals.closing);
    m_strBalance = totals.closing;
}

void CPartnerLedgerDlg::WriteTotals(const CString& strIncrease, const CString& strDecrease, const CString& strClosing)
{
    const HWND hGrid = Grid();
    SSSetData(hGrid, kColIncrease, kTotalsRow, strIncrease);
    SSSetData(hGrid, kColDecrease, kTotalsRow, strDecrease);
    SSSetData(hGrid, kColBalance, kTotalsRow, strClosing);
    // Kept for RefreshLedger, which passes it to the next load as the balance text.
    m_strBalance = strClosing;
}

// ---- 统计 and the partner buttons ----

void CPartnerLedgerDlg::RefreshLedger()
{
    // Must come before StartText and EndText, or the load would use the period from before the
    // pickers were changed.
    ReadPeriod();
    CString strName;
    m_lblName.GetWindowText(strName);
    LoadLedger(m_frame.StartText(), m_frame.EndText(), strName, strName, m_strBalance, m_strPartnerId);
}

void CPartnerLedgerDlg::ShowPreviousPartner()
{
    StepPartner(-1);
}

void CPartnerLedgerDlg::ShowNextPartner()
{
    StepPartner(1);
}

// The position, the buttons and the partner move only once "rec.r" has named the neighbour.
void CPartnerLedgerDlg::StepPartner(int nStep)
{
    ReadPeriod();
    // The target is clamped, so a step past an end gives the same partner again rather than an
    // index outside the list.
    const PartnerStep step = StepThrough(m_nPosition, static_cast<int>(m_partnerIds.GetSize()), nStep);
    if (!step.valid)
        return;
    const int nId = m_partnerIds.GetAt(step.position);
    Json::Value record;
    if (!CMVGetJsonData().ReadRecord(u"companies", nId, CString(), u"id,name,cur_amt", record) || !HoldsValue(record))
        return;
    // Moved before LoadLedger, which compares m_nPosition with the ends of the list.
    m_nPosition = step.position;
    // Going from position 0 to 1 has to enable the previous button here, because the load below
    // never enables one.
    SetPartnerButtons(step.buttons.previous, step.buttons.next);
    const CString strName = JsonText(JsonMember(record, "name"));
    // The record's amount shows as the closing balance only if the ledger reply holds no value;
    // otherwise FillLedger replaces it with the computed one.
    m_strBalance = m_frame.Money(JsonReal(JsonMember(record, "cur_amt")));
    CString strId;
    strId.Format(u"%d", nId);
    LoadLedger(m_frame.StartText(), m_frame.EndText(), strName, strName, m_strBalance, strId);
}
