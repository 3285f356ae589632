// CPartnerReportDlg: the grid's events, the hint beside a row, and the
// hand-over of a row's partner, the page's partners and the period to the
// ledger page before the host shows it.
#include "receivables/PartnerReportDlg.h"

#include "framework/ReportFrameRules.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "receivables/PartnerLedgerDlg.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

using namespace partnerreport;

// ---- the ledger ----

void CPartnerReportDlg::OpenLedger()
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // Both texts are taken before the checks, so they describe the active row even when only a
    // hint follows.
    m_strCurrentName = CUtils::GetCellText(hGrid, kColName, nRow);
    m_strOpeningText = CUtils::GetCellText(hGrid, kColOpening, nRow);
    // The totals row and a blank or non-numeric id cell all give 0, because _wtoi returns 0 for
    // text without a number. One test below then covers every row without a partner.
    const int nId = nRow > reportframe::kTotalsRow ? _wtoi(CUtils::GetCellText(hGrid, kColId, nRow).GetString()) : 0;
    if (nId <= 0) {
        ShowRowHint(m_kind.pszNoPartner, nRow);
        return;
    }
    // A missing main window counts as a missing right.
    if (g_pMainDlg == nullptr || !g_pMainDlg->HasRight(m_kind.pszLedgerRight)) {
        ShowRowHint(m_kind.pszNoLedgerRight, nRow);
        return;
    }
    m_frame.HideHint();
    if (m_pLedger == nullptr)
        return;
    // The period's name is set before the host is told to show the ledger. SendMessage returns
    // only when the host has answered, so the ledger is filled after the switch.
    m_pLedger->m_strPeriod = m_frame.m_strPeriod;
    if (CWnd* pHost = GetParent())
        pHost->SendMessage(WM_SHOW_PAGE, 0, 1);

    // The money signs are stripped from a copy; m_strOpeningText keeps the text as the grid shows
    // it.
    CString strOpening = m_strOpeningText;
    CUtils::StripMoneySymbols(strOpening);
    // The same ledger page serves every opening, so the partners of the last one must go first or
    // the list would grow. The position has to be set before the navigation buttons are updated.
    m_pLedger->m_partnerIds.RemoveAll();
    for (int nPartner : m_partnerIds)
        m_pLedger->m_partnerIds.Add(nPartner);
    m_pLedger->m_nPosition = PositionOf(m_partnerIds, nId);
    m_pLedger->UpdateNavigationButtons();
    CString strId;
    strId.Format(u"%d", nId);
    m_pLedger->LoadLedger(m_frame.StartText(), m_frame.EndText(), m_strCurrentName, m_strCurrentName, strOpening,
                          strId);
    SSSetActiveCell(hGrid, 0, nRow);
}

void CPartnerReportDlg::ShowRowHint(const CString& strText, long nRow)
{
    const HWND hGrid = Grid();
    RECT cell{};
    // The hidden code column has no width: the name's cell starts where it would.
    if (hGrid == nullptr || m_frame.m_hint.GetSafeHwnd() == nullptr ||
        (!SSGetCellRect(hGrid, kColCode, nRow, &cell) && !SSGetCellRect(hGrid, kColName, nRow, &cell)))
        return;
    CRect grid;
    ::GetWindowRect(hGrid, &grid);
    // The cell's rectangle counts from the grid's corner and the hint needs screen coordinates.
    // With the grid at 100, 200 and a cell with left 40 and bottom 60, the hint points to 160,
    // 250.
    CPoint point(grid.left + cell.left + 20, grid.top + cell.bottom - 10);
    m_frame.m_hint.SetDelayTime(2, 3000);
    m_frame.m_hint.SetCallbackHyperlink(nullptr, 0);
    m_frame.m_hint.ShowHelpTooltip(&point, strText);
}

// ---- the grid's events ----

LRESULT CPartnerReportDlg::OnGridDblClick(WPARAM, LPARAM)
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nRow != reportframe::kTotalsRow)
        OpenLedger();
    // This comes after OpenLedger, which leaves the active cell in column 0, so a double click
    // ends on the code column.
    SSSetActiveCell(hGrid, kColCode, nRow);
    return 0;
}

LRESULT CPartnerReportDlg::OnGridSelect(WPARAM, LPARAM)
{
    HighlightRow();
    return 0;
}

LRESULT CPartnerReportDlg::OnGridColHeaders(WPARAM, LPARAM)
{
    return m_kind.bAnswersColHeaders ? 0 : Default();
}

void CPartnerReportDlg::OnGridButton()
{
    // The frame decides whether the click was in the action column; the page only supplies what
    // follows.
    m_frame.OnButtonCell(kColAction, [this] { OpenLedger(); });
}

void CPartnerReportDlg::OnGridKillFocus()
{
    m_frame.HideHint();
}
