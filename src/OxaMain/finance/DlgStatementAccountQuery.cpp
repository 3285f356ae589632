// CDlgStatementAccount: the partner box with its picker and balloon, the check
// of the typed name, and the build of the statement into the grid.
#include "finance/DlgStatementAccount.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/PopupSupport.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

#include <algorithm>

using namespace statement;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kText = RGB(60, 60, 60);
constexpr COLORREF kBillBack = RGB(255, 255, 218);
constexpr COLORREF kBillText = RGB(40, 55, 100);
constexpr COLORREF kTotalsBack = RGB(240, 240, 240);
constexpr COLORREF kTotalsText = RGB(0, 0, 165);
constexpr int kRowHeight = 23;
constexpr int kTotalsHeight = 22;

// Yields an empty text while the control has no window yet, so callers need no check of their own.
CString TextOf(const CWnd& wnd)
{
    CString strText;
    if (wnd.GetSafeHwnd() != nullptr)
        wnd.GetWindowText(strText);
    return strText;
}

// The summary of the opening, bill and totals rows stands over columns 1 to 5.
bool SpansSummary(RowKind kind)
{
    return kind != RowKind::Line;
}

} // namespace

// ---- the partner box ----

void CDlgStatementAccount::ShowPartnerPicker(const CString& strFilter)
{
    // The picker is kept in m_pPartnerPicker between uses. Focus goes back to the edit afterwards,
    // so the operator can go on typing while the list is up.
    if (CCompSelectDlg::MakeOnce(m_pPartnerPicker, this, this, 0))
        m_pPartnerPicker->ShowForPartner(strFilter, Texts().nPickerKind, m_edPartner.GetSafeHwnd(), g_pMainDlg, 0, 0,
                                         0);
    m_edPartner.SetFocus();
}

bool CDlgStatementAccount::PartnerPickerShown() const
{
    return CCompSelectDlg::IsShown(m_pPartnerPicker);
}

void CDlgStatementAccount::OnPartnerDrop()
{
    ShowPartnerPicker(CString());
}

void CDlgStatementAccount::OnPartnerChange()
{
    // The box writing or clearing its own hint is nobody's new partner.
    if (m_edPartner.IsWritingCue() || m_edPartner.IsShowingTips())
        return;
    // The id belongs to the name picked before. Kept past a change of text, it would go into
    // BuildStatement's record look-up beside a different name.
    m_strPartnerId.Empty();
    // Text set by code, as OnOpenStatement does, should not pop the picker up; only typing does,
    // with the typed text as the filter.
    if (popups::TypedInto(m_edPartner))
        ShowPartnerPicker(TextOf(m_edPartner));
}

// Leaving the edit hides the picker unless the focus went into the picker itself. Without that
// exception a click on the list would close it before a choice could be made.
void CDlgStatementAccount::OnPartnerKillFocus()
{
    if (!PartnerPickerShown())
        return;
    const HWND hPicker = m_pPartnerPicker->GetSafeHwnd();
    const HWND hFocus = ::GetFocus();
    if (::GetActiveWindow() == hPicker || hFocus == m_edPartner.GetSafeHwnd() ||
        (hFocus != nullptr && ::IsChild(hPicker, hFocus)))
        return;
    m_pPartnerPicker->ShowWindow(SW_HIDE);
}

LRESULT CDlgStatementAccount::OnPartnerPicked(WPARAM /*wParam*/, LPARAM lParam)
{
    const auto* pszId = reinterpret_cast<const char16_t*>(lParam);
    // The id is copied into the member, so the sender's buffer need only last for this call. It
    // must arrive after the box's text has changed, because OnPartnerChange empties it.
    m_strPartnerId = pszId != nullptr ? CString(pszId) : CString();
    return 1;
}

LRESULT CDlgStatementAccount::OnOpenStatement(WPARAM /*wParam*/, LPARAM lParam)
{
    const auto* pszName = reinterpret_cast<const char16_t*>(lParam);
    if (pszName == nullptr)
        return 0;
    m_edPartner.SetWindowText(pszName);
    UpdateData(TRUE);
    QueryStatement();
    return 0;
}

void CDlgStatementAccount::ShowPartnerBalloon()
{
    if (m_edPartner.GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    m_edPartner.GetWindowRect(&rc);
    // The balloon points inside the box, 10 pixels from its left edge and 10 above its bottom: a
    // box with left 100 and bottom 40 gives (110, 30).
    POINT pt{rc.left + 10, rc.bottom - 10};
    if (m_partnerBalloon.GetSafeHwnd() != nullptr) {
        m_partnerBalloon.SetDirection(0);
        m_partnerBalloon.SetDelayTime(2, 1500);
        m_partnerBalloon.SetCallbackHyperlink(nullptr, 0);
        m_partnerBalloon.ShowHelpTooltip(&pt, Texts().pszNoPartner);
    }
    m_edPartner.SetFocus();
    // The whole text is selected so that the next key typed replaces it.
    m_edPartner.SetSel(0, -1);
}

// ---- the statement ----

void CDlgStatementAccount::QueryStatement()
{
    const CString strName = TextOf(m_edPartner);
    // The hint can stand in the box as ordinary window text, so it is ruled out both by its
    // wording and by the edit's own state.
    if (!strName.IsEmpty() && strName != Texts().pszHint && !m_edPartner.IsShowingTips()) {
        BuildStatement();
        return;
    }
    ShowPartnerBalloon();
}

void CDlgStatementAccount::ClearGrid()
{
    const HWND hGrid = StatementGrid();
    const long nRows = SSGetMaxRows(hGrid);
    SSClearDataRange(hGrid, 1, 1, kColumnCount, nRows);
    SSRemoveCellSpan(hGrid, kColCode, SS_ALL);
    SSSetColorRange(hGrid, 1, 1, kColumnCount, nRows, kWhite, kBlack);
    // The colour range above does not touch font or row height, so the old totals row gets those
    // back here. This has to precede the reset of m_nTotalsRow; the upper bound covers a grid that
    // now has fewer rows.
    if (m_nTotalsRow > 0 && m_nTotalsRow <= nRows) {
        if (CFont* pFont = popups::ListFont())
            SSSetFont(hGrid, SS_ALL, m_nTotalsRow, *pFont, FALSE);
        SSSetColor(hGrid, SS_ALL, m_nTotalsRow, kWhite, kText);
        SSSetRowHeightInPixels(hGrid, m_nTotalsRow, kRowHeight);
    }
    m_nTotalsRow = 0;
    m_nBuiltRows = 0;
}

// Empty cells are skipped rather than blanked, so the row must have been cleared beforehand or old
// text would show through. Cell indexes equal grid columns, counted from 1.
void CDlgStatementAccount::WriteSheetRow(long nRow, const SheetRow& row)
{
    const HWND hGrid = StatementGrid();
    for (long col = 1; col <= kColumnCount; ++col) {
        const CString& strCell = row.cells[static_cast<std::size_t>(col)];
        if (!strCell.IsEmpty())
            SSSetData(hGrid, col, nRow, strCell);
    }
    if (SpansSummary(row.kind))
        SSAddCellSpan(hGrid, kColCode, nRow, kColPrice - kColCode + 1, 1);
    if (row.kind == RowKind::Bill)
        SSSetColorRange(hGrid, 1, nRow, kColumnCount, nRow, kBillBack, kBillText);
}

void CDlgStatementAccount::FinishBuild(long nTotalsRow, const SheetRow& totals)
{
    const HWND hGrid = StatementGrid();
    for (long row = 1; row < nTotalsRow; ++row)
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    // The totals row is written here and not in BuildStatement's loop, which stops one row short
    // of it.
    WriteSheetRow(nTotalsRow, totals);
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    SSSetFont(hGrid, SS_ALL, nTotalsRow, font, TRUE);
    SSSetRowHeightInPixels(hGrid, nTotalsRow, kTotalsHeight);
    SSSetColor(hGrid, SS_ALL, nTotalsRow, kTotalsBack, kTotalsText);
    // Remembered so that the next ClearGrid can find the row and undo its look.
    m_nTotalsRow = nTotalsRow;

    // An opening row makes something to print and export.
    m_frame.EnableOutput(nTotalsRow >= 2);
    PlaceGridBar();
    SSSetActiveCell(hGrid, 1, 1);
    ::ShowWindow(hGrid, SW_SHOW);
    ::InvalidateRect(hGrid, nullptr, TRUE);
    ::SetFocus(hGrid);
}

// Clears the grid, checks the name, finds the partner's id, fetches the statement and its product
// lines, then lays out the rows. Each failed step returns at once and leaves m_nTotalsRow and
// m_nBuiltRows at 0, since FinishBuild has not run.
void CDlgStatementAccount::BuildStatement()
{
    const HWND hGrid = StatementGrid();
    if (GetSafeHwnd() == nullptr || hGrid == nullptr)
        return;
    UpdateData(FALSE);
    const CString strStart = m_frame.StartText();
    const CString strEnd = m_frame.EndText();
    const CString strName = TextOf(m_edPartner);
    // Cleared before the first request, so a build that stops early cannot leave the previous
    // partner's figures under the new name.
    ClearGrid();

    // A name of either kind passes, whichever statement this is.
    CMVGetJsonData client;
    const int nCustomer = client.FindCompanyByName(1, strName, m_nMode);
    if (nCustomer < 0)
        return;
    const int nSupplier = client.FindCompanyByName(2, strName, m_nMode);
    if (nSupplier < 0)
        return;
    // One match is enough: 0 as customer and 1 as supplier goes on, only two zeros end here.
    if (nCustomer == 0 && nSupplier == 0) {
        m_strPartnerId.Empty();
        return;
    }
    Json::Value record;
    if (!client.ReadRecord(u"companies", _wtoi(m_strPartnerId.GetString()), strName, u"id", record))
        return;
    const int nCompanyId = record.isNull() ? 0 : JsonInt(JsonMember(record, "id"));

    Json::Value detail;
    const BOOL bDetail = m_nMode == kPayable ? client.ReportPayableStatDetail(nCompanyId, strStart, strEnd, detail)
                                             : client.ReportReceivableStatDetail(nCompanyId, strStart, strEnd, detail);
    if (!bDetail)
        return;

    Json::Value saleLines;
    Json::Value purchaseLines;
    if (!detail.isNull()) {
        // Grows the grid to two rows if needed but never shrinks it; the final size is set once
        // the sheet is known.
        SetGridRows(std::max<long>(SSGetMaxRows(hGrid), 2));
        WriteSheetRow(1, OpeningRow(detail, strStart));
        // The lines of every sale and every purchase of the statement, in one request each.
        const BillIds ids = CollectBillIds(detail);
        if (!client.ReadSaleItems(ids.strSales, saleLines) ||
            !client.ReadPurchaseItems(ids.strPurchases, purchaseLines))
            return;
    }

    Decimals decimals;
    if (g_pMainDlg != nullptr) {
        decimals.nCount = g_pMainDlg->m_nCountDecimals;
        decimals.nPrice = g_pMainDlg->m_nPriceDecimals;
    }
    const Sheet sheet = BuildSheet(detail, saleLines, purchaseLines, m_nMode, strStart, decimals);

    // Room for every row at once, one spare below the totals.
    const long nTotalsRow = static_cast<long>(sheet.rows.size());
    // With an opening row, three bill or product rows and the totals, the sheet has 5 rows: the
    // totals stand in row 5, m_nDataRows is 6 and m_nBuiltRows 3, so printing reads rows 2 to 4.
    // If 16 rows are visible the grid still gets 16.
    m_nDataRows = static_cast<int>(nTotalsRow) + 1;
    SetGridRows(std::max<long>(m_nVisibleRows, m_nDataRows));
    for (long row = 1; row < nTotalsRow; ++row)
        WriteSheetRow(row, sheet.rows[static_cast<std::size_t>(row - 1)]);
    // A sheet of the totals row alone would give -1, hence the floor of 0.
    m_nBuiltRows = std::max(0, static_cast<int>(nTotalsRow) - 2);
    FinishBuild(nTotalsRow, sheet.rows.back());
}
