// CPartnerListDlg: actions on the grid's rows — the click and its highlight,
// the double-click, the cell notifications, stopping and re-enabling,
// deleting, and handing a partner to the receipt or payment bill.
#include "partners/PartnerListDlg.h"

#include "partners/PartnerListRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

using namespace partners;

namespace {

// False while there is no main dialog, so callers then treat the right as missing.
BOOL Right(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code);
}

std::pair<long, long> ActiveCell(HWND hGrid)
{
    long nCol = 0, nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    return {nCol, nRow};
}

// The numeric read comes first; if the grid gives no number, the cell's text is parsed instead,
// and text without a leading number counts as 0.
double CellValue(HWND hGrid, long nCol, long nRow)
{
    double dValue = 0;
    if (!SSGetFloat(hGrid, nCol, nRow, &dValue))
        dValue = _wtof(CUtils::GetCellText(hGrid, nCol, nRow));
    return dValue;
}

} // namespace

// Starts at column 1, so the row header in column 0 keeps its colours. SS_ALL as the row recolours
// the whole list.
void CPartnerListDlg::PaintRow(long nRow, COLORREF back, COLORREF text)
{
    const HWND hGrid = ListGrid();
    SSSetColorRange(hGrid, 1, nRow, SSGetMaxCols(hGrid), nRow, back, text);
}

void CPartnerListDlg::ShowCellTip(const CString& strText, long nCol, long nRow)
{
    if (m_tip.m_hWnd == nullptr)
        return;
    const HWND hGrid = ListGrid();
    CRect grid;
    ::GetWindowRect(hGrid, &grid);
    RECT cell{};
    SSGetCellRect(hGrid, nCol, nRow, &cell);
    // The cell rectangle is relative to the grid while the tip needs screen coordinates, so the
    // grid's window origin is added. With the grid at x 100 and the cell's right edge at 250, the
    // tip points at 340.
    POINT at{grid.left + cell.right - 10, grid.top + cell.top};
    m_tip.SetDirection(16);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_tip.ShowHelpTooltip(&at, strText);
}

void CPartnerListDlg::OpenStatementFor(const CString& strName)
{
    if (strName.IsEmpty() || g_pMainDlg == nullptr)
        return;
    g_pMainDlg->OpenPageByTitle(m_kind.pszStatementTitle, 1);
    // Without the statement's right the active page is this list, which does not take the name.
    CWnd* pPage = g_pMainDlg->GetActivePage();
    // The page must be both active and the one registered under the statement title. SendMessage
    // returns only after the page has handled the name, so the raw pointer into strName stays
    // valid for the whole call.
    if (pPage != nullptr && pPage != this && pPage->GetSafeHwnd() != nullptr &&
        g_pMainDlg->FindPage(m_kind.pszStatementTitle) == pPage)
        pPage->SendMessage(WM_STATEMENT_PARTNER, reinterpret_cast<WPARAM>(m_kind.pszStatementTitle),
                           reinterpret_cast<LPARAM>(strName.GetString()));
}

// Moves the highlight first, then acts on the clicked column: the balance opens the statement, and
// the stop column toggles the partner where the kind does that on the click.
LRESULT CPartnerListDlg::OnGridClick(WPARAM wParam, LPARAM)
{
    const HWND hGrid = ListGrid();
    const bool bFromList = static_cast<int>(wParam) == m_kind.ids.nListGrid;
    if (m_kind.bClickOnlyFromList && !bFromList)
        return 0;
    // Taken once, before the calls below move the active cell; the later column tests need the
    // column that was clicked.
    const auto [nCol, nRow] = ActiveCell(hGrid);
    if (bFromList) {
        // With row colours kept, the old row is restored before the new row's colours are read. In
        // the other order, a second click on the same row would store the highlight colours as its
        // normal ones. Without them, repainting the whole list removes the old highlight.
        if (m_kind.bKeepRowColours) {
            if (m_nHighlightRow >= 1)
                PaintRow(m_nHighlightRow, m_crNormalBack, m_crNormalText);
            SSGetColor(hGrid, 1, nRow, &m_crNormalBack, &m_crNormalText);
        } else {
            PaintRow(SS_ALL, m_crNormalBack, m_crNormalText);
        }
        if (nRow >= 1)
            PaintRow(nRow, m_crHighlightBack, m_crHighlightText);
        m_nHighlightRow = nRow;
        OnRowChanged();
        if (m_kind.bClickMovesToRowStart)
            SSSetActiveCell(hGrid, 0, nRow);
    }
    // Leaves before m_nLastClickRow is set, so a click that merely highlights does not count as
    // the last clicked row.
    if (m_bHighlightOnly)
        return 0;
    // For a kind with bStatementOnNewRowOnly, a balance click on row 3 after another click on row
    // 3 opens nothing, while one on row 5 does.
    if (nCol == PCOL_BALANCE && nRow >= 1 && (!m_kind.bStatementOnNewRowOnly || nRow != m_nLastClickRow)) {
        OpenStatementFor(CUtils::GetCellText(hGrid, PCOL_NAME, nRow));
        if (!m_kind.bClickMovesToRowStart)
            SSSetActiveCell(hGrid, 1, 1);
    }
    // Mode 0 carries out the toggle; the empty id test keeps rows without a partner out.
    if (m_kind.bStopOnClick && nCol == PCOL_STOP && nRow >= 1 && !CUtils::GetCellText(hGrid, PCOL_ID, nRow).IsEmpty())
        StopToggle(nRow, 0, TRUE);
    m_nLastClickRow = nRow;
    return 0;
}

// On columns 1 to 5 a row with an id opens that partner for editing, and a row without one starts
// a new partner, each under its own right. The repaint timer is set for any double-click on the
// list, even when nothing was opened.
LRESULT CPartnerListDlg::OnGridDblClick(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == m_kind.ids.nTotalGrid) {
        SSSetActiveCell(TotalGrid(), 0, 1);
        return 0;
    }
    const HWND hGrid = ListGrid();
    const auto [nCol, nRow] = ActiveCell(hGrid);
    SSSetActiveCell(hGrid, 1, nRow);
    if (nRow > 0 && nCol >= 1 && nCol <= 5) {
        if (m_kind.bDblClickToRowStart)
            SSSetActiveCell(hGrid, 0, nRow);
        CString strId = CUtils::GetCellText(hGrid, PCOL_ID, nRow);
        strId.Trim();
        if (!strId.IsEmpty()) {
            if (Right(m_kind.pszRightModify)) {
                // The selection check reads the active row, whichever column it is in.
                SSSetActiveCell(hGrid, 1, nRow);
                EditSelectedPartner();
                if (m_kind.bDblClickToRowStart)
                    SSSetActiveCell(hGrid, 0, nRow);
            }
        } else if (Right(m_kind.pszRightNew)) {
            OnNewPartner();
        }
    }
    SetTimer(kRepaintTimer, 1, nullptr);
    return 0;
}

void CPartnerListDlg::OnGridStopNotify()
{
    const HWND hGrid = ListGrid();
    const auto [nCol, nRow] = ActiveCell(hGrid);
    if (nCol <= 0 || nRow <= 0 || CUtils::GetCellText(hGrid, PCOL_ID, nRow).IsEmpty())
        return;
    // Where the click already toggles, mode 1 limits this notification to the refusal check; a
    // second toggle would undo the first.
    if (nCol == PCOL_STOP)
        StopToggle(nRow, m_kind.bStopOnClick ? 1 : 0, FALSE);
}

void CPartnerListDlg::OnGridButtonNotify()
{
    const HWND hGrid = ListGrid();
    const auto [nCol, nRow] = ActiveCell(hGrid);
    if (nCol <= 0 || nRow <= 0 || CUtils::GetCellText(hGrid, PCOL_ID, nRow).IsEmpty())
        return;
    switch (nCol) {
    case PCOL_STOP:
        StopToggle(nRow, m_kind.bStopOnClick ? 1 : 0, FALSE);
        break;
    case PCOL_DELETE:
        // The delete itself places the active cell: above the deleted row, or where it was on row 1.
        DeleteSelectedPartner(nRow);
        break;
    case PCOL_EDIT:
        EditSelectedPartner();
        SSSetActiveCell(hGrid, 0, nRow);
        break;
    case PCOL_MONEY:
        TakeToBill(nRow);
        break;
    case PCOL_BALANCE:
        if (m_kind.bStatementOnButton)
            OpenStatementFor(CUtils::GetCellText(hGrid, PCOL_NAME, nRow));
        break;
    default:
        break;
    }
}

// Decides from the partner's stored state, not from the grid's check cell: it queries the list
// again, finds the row by id, refuses or flips is_stop. nMode 1 ends after the refusal check.
// bFromClick matters solely for repainting after a refusal.
void CPartnerListDlg::StopToggle(long nRow, int nMode, BOOL bFromClick)
{
    const HWND hGrid = ListGrid();
    SSSetActiveCell(hGrid, 0, nRow);
    const double dAmount = CellValue(hGrid, PCOL_BALANCE, nRow);
    const int nId = _wtoi(CUtils::GetCellText(hGrid, PCOL_ID, nRow));
    // The same field list goes to the query and to GetFieldIndex, so the positions match the order
    // of the reply's columns.
    const CString strFields = u"id,is_stop";
    Json::Value reply;
    if (!CMVGetJsonData().QueryCompanies(m_kind.nType, m_strFilter, strFields, reply))
        return;
    const int iId = CMVGetJsonData::GetFieldIndex(strFields, u"id");
    const int iStop = CMVGetJsonData::GetFieldIndex(strFields, u"is_stop");
    // Stays -1 when the reply has no row with this id. Then the stop is not refused and neither
    // write below runs.
    int nStopped = -1;
    for (const Json::Value& row : JsonMember(reply, "rows")) {
        // The size test covers the larger index, so both reads lie inside the row: with indexes 0
        // and 1 it needs at least two values.
        if (row.isArray() && static_cast<int>(row.size()) > std::max(iId, iStop) && JsonInt(row[iId]) == nId) {
            nStopped = JsonInt(row[iStop]);
            break;
        }
    }
    // A balance of 120.50 on an active partner is refused and the check cell is put back to 0. The
    // same balance on a stopped partner passes, so a partner in debt can still be re-enabled.
    if (IsStopRefused(dAmount, nStopped)) {
        if (m_kind.bHideTipBeforeRefusal)
            m_tip.HideTooltip();
        SSSetData(hGrid, PCOL_STOP, nRow, u"0");
        ShowCellTip(m_kind.pszStopRefused, PCOL_NAME, nRow);
        if (!m_kind.bRefusalToRowStart)
            SSSetActiveCell(hGrid, 1, 1);
        else
            SSSetActiveCell(hGrid, 0, nRow);
        if (!m_kind.bRefusalToRowStart || bFromClick)
            ::InvalidateRect(hGrid, nullptr, TRUE);
        return;
    }
    if (nMode == 1)
        return;
    if (nStopped == 0 && nId != 0)
        CMVGetJsonData().SetCompanyStopped(nId, 1);
    else if (nStopped == 1 && nId != 0)
        CMVGetJsonData().SetCompanyStopped(nId, 0);
    if (m_kind.bRefusalToRowStart)
        SSSetActiveCell(hGrid, 0, nRow);
}

// The partner comes from the selection check, which reads the active row; nRow serves just to
// place the active cell afterwards. A cancelled question or a failed delete returns before the
// card and the list are touched.
void CPartnerListDlg::DeleteSelectedPartner(int nRow)
{
    CString strId;
    if (!GetSelectedPartnerId(strId))
        return;
    if (ShowMessageBox(m_kind.pszDeleteCaption, m_kind.pszDeleteText, 32, 1) != 1)
        return;
    const int nId = _wtoi(strId);
    if (!CMVGetJsonData().DeleteCompany(nId))
        return;
    const HWND hGrid = ListGrid();
    if (nRow > 1)
        SSSetActiveCell(hGrid, 0, nRow - 1);
    ::SetFocus(hGrid);
    // The partner gone, its card goes too: a Save must not make it again as a new one.
    // A card of another partner keeps that partner's id, so its Save still changes it.
    if (m_nEditId == nId) {
        m_nEditId = 0;
        if (m_bCardShown && !m_bNewMode) {
            ClearCardEdits();
            OnCancelCard();
        }
    }
    // Runs last, once the active cell has moved and the card no longer refers to the deleted id.
    LoadPartnerList();
}

// Stores the row's name, amount and id in the page's selection members before the stopped check,
// so they stay set even when the bill is not opened.
void CPartnerListDlg::TakeToBill(long nRow)
{
    const HWND hGrid = ListGrid();
    m_strSelName = CUtils::GetCellText(hGrid, PCOL_NAME, nRow);
    m_strSelAmount = CUtils::GetCellText(hGrid, PCOL_BALANCE, nRow);
    m_strSelId = CUtils::GetCellText(hGrid, PCOL_ID, nRow);
    Json::Value reply;
    if (!CMVGetJsonData().ReadRecord(u"companies", _wtoi(m_strSelId), m_strSelName, u"id,name,is_stop", reply))
        return;
    // The flag comes from a fresh read, not from the stop column. A null reply does not block the
    // bill.
    if (!reply.isNull() && JsonInt(JsonMember(reply, "is_stop")) == 1) {
        ShowCellTip(m_kind.pszStoppedBill, PCOL_MONEY, nRow);
        SSSetActiveCell(hGrid, 1, nRow);
        ::InvalidateRect(hGrid, nullptr, TRUE);
        return;
    }
    OpenBillEntry();
    // The grid is asked for anew instead of reusing hGrid, because opening the bill can leave the
    // page without one.
    if (ListGrid() != nullptr)
        SSSetActiveCell(hGrid, 0, nRow);
}
