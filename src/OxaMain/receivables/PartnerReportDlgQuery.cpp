// CPartnerReportDlg: the grid's set-up, the query with the partner filter, the
// rows and totals written in one pass, and the active row's highlight.
#include "receivables/PartnerReportDlg.h"

#include "client/MVGetJsonData.h"
#include "framework/ExcelSheetSave.h"
#include "framework/PageSteps.h"
#include "framework/ReportFrameRules.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

#include <vector>

using namespace partnerreport;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kButtonText = RGB(51, 80, 111);
constexpr double kMoneyLimit = 999999999999.0;

// The amounts of a row that moves the highlight's cell to the row numbers.
bool LeavesForRowNumbers(long nCol)
{
    return (nCol >= kColOpening && nCol <= kColClosing) || nCol == kColAction;
}

} // namespace

// ---- the grid ----

void CPartnerReportDlg::SetUpGrid()
{
    std::vector<ReportColumn> columns;
    // The loop includes both ends because column 0 holds the row numbers, so headers and kShares
    // each need kColumnCount + 1 entries.
    for (long col = 0; col <= kColumnCount; ++col)
        columns.push_back({m_kind.headers[col], kShares[col]});
    m_frame.SetUpGrid(columns);
    m_frame.SetCellTypes(
        {.moneyFirst = kColOpening, .moneyLast = kColClosing, .limit = kMoneyLimit, .centredCol = kColAction});
}

// Every cell from column 1 and row 1 on; the row numbers and 合计 stay, the 明细 buttons go.
void CPartnerReportDlg::ClearGrid()
{
    const HWND hGrid = Grid();
    const long nRows = SSGetMaxRows(hGrid);
    SSClearDataRange(hGrid, 1, 1, kColumnCount, nRows);
    SS_CELLTYPE type;
    // Clearing the data leaves the cell types as they were. Without the change to static text the
    // old buttons would remain on rows that no longer have a partner.
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER);
    SSSetCellTypeRange(hGrid, kColAction, 1, kColAction, nRows, &type);
}

int CPartnerReportDlg::PickedId(const CString& strText) const
{
    // An empty text means no partner is picked, even if an id is still stored; an empty id also
    // gives 0.
    return strText.IsEmpty() ? 0 : _wtoi(m_strPickedId.GetString());
}

BOOL CPartnerReportDlg::AskReport(CMVGetJsonData& client, const CString& strText, const CString& strStart,
                                  const CString& strEnd, Json::Value& reply) const
{
    // The grid's query and the print both ask through here, so the two get their rows from the
    // same request.
    return m_kind.bPayable ? client.ReportPayableStat(0, strStart, strEnd, strText, reply)
                           : client.ReportReceivableStat(0, strStart, strEnd, strText, reply);
}

// ---- the query ----

void CPartnerReportDlg::Query()
{
    const HWND hGrid = Grid();
    // Without a window or a grid there is nothing to read from or write to, and the state stays as
    // it was.
    if (GetSafeHwnd() == nullptr || hGrid == nullptr)
        return;
    UpdateData(TRUE);
    m_bHasRows = false;
    ClearGrid();
    m_strPartner = QueryText(PartnerBoxText(), m_kind.pszHint);
    // With the box empty the pick is forgotten, so it cannot narrow a later query that has a text
    // again.
    if (m_strPartner.IsEmpty())
        m_strPickedId.Empty();

    Json::Value reply;
    {
        // The inner block ends the wait cursor and the client before the grid is filled. A failed
        // request returns here, before the grid is hidden, so it cannot stay invisible.
        const excelsheet::WaitCursor wait;
        CMVGetJsonData client;
        if (!AskReport(client, m_strPartner, m_frame.StartText(), m_frame.EndText(), reply))
            return;
    }

    // Drawn once: the grid is hidden while it fills.
    ::ShowWindow(hGrid, SW_HIDE);
    Sheet sheet;
    if (!reply.isNull()) {
        const std::vector<PartnerRow> rows = ReadRows(reply, m_kind.pszDecrease);
        m_bHasRows = !rows.empty();
        // Counts the rows of the reply, not those left by the partner filter, plus one for the
        // totals. A reply of 12 partners gives 13 even if the filter keeps 3.
        m_nReplyRows = static_cast<long>(rows.size()) + 1;
        sheet = BuildSheet(rows, PickedId(m_strPartner), m_strPartner, m_frame.MoneyFormat());
        // OpenLedger hands these ids to the ledger and looks up the active partner's position in
        // them, so they must be replaced together with the rows.
        m_partnerIds = sheet.ids;
        m_frame.PrepareRows(m_nReplyRows);
        FillGrid(sheet);
    }
    m_frame.EnableOutput(m_bHasRows);
    m_frame.ShowDrawnBar(reportframe::DrawnBarShows(false, m_frame.m_nVisibleRows, SSGetMaxRows(hGrid)));
    // Runs for a null reply too, where the sheet is still in its initial state.
    WriteTotals(sheet);
    ::ShowWindow(hGrid, SW_SHOW);
    HighlightRow();
    ::SetFocus(hGrid);
}

void CPartnerReportDlg::FillGrid(const Sheet& sheet)
{
    const HWND hGrid = Grid();
    long nRow = reportframe::kFirstDataRow;
    for (const Line& line : sheet.lines) {
        SSSetData(hGrid, kColCode, nRow, line.code);
        SSSetData(hGrid, kColName, nRow, line.name);
        SSSetData(hGrid, kColOpening, nRow, line.opening);
        // An empty amount is not written; the cell is already blank because Query clears the grid
        // before filling it.
        if (!line.increase.IsEmpty())
            SSSetData(hGrid, kColIncrease, nRow, line.increase);
        if (!line.decrease.IsEmpty())
            SSSetData(hGrid, kColDecrease, nRow, line.decrease);
        SSSetData(hGrid, kColClosing, nRow, line.closing);
        SSSetData(hGrid, kColId, nRow, line.id);
        ++nRow;
    }
    // Without lines nRow - 1 would lie above the first data row and the button range would run
    // backwards.
    if (sheet.lines.empty())
        return;
    SS_CELLTYPE button;
    SSSetTypeButton(hGrid, &button, SSB_PUSH | SSB_FLAT, u"明细", kWhite, kWhite, kWhite, kWhite, kButtonText);
    // After the loop nRow is one past the last line. Three lines from first row r leave it at r +
    // 3, so the buttons cover r to r + 2.
    SSSetCellTypeRange(hGrid, kColAction, reportframe::kFirstDataRow, kColAction, nRow - 1, &button);
}

// Every total written, "0.00" too.
void CPartnerReportDlg::WriteTotals(const Sheet& sheet)
{
    const HWND hGrid = Grid();
    const long nRow = reportframe::kTotalsRow;
    SSSetData(hGrid, kColOpening, nRow, sheet.opening);
    SSSetData(hGrid, kColIncrease, nRow, sheet.increase);
    SSSetData(hGrid, kColDecrease, nRow, sheet.decrease);
    SSSetData(hGrid, kColClosing, nRow, sheet.closing);
}

// ---- the highlight ----

void CPartnerReportDlg::HighlightRow()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // Row 0 holds the headers, so with no data row active the last highlight is left alone.
    if (nCol < 0 || nRow <= 0)
        return;
    m_frame.m_nActiveCol = nCol;
    m_frame.m_nActiveRow = nRow;
    pagesteps::PaintHighlightRow(hGrid, nRow, m_frame.m_crActiveBack, m_frame.m_crActiveText, m_frame.m_crRowBack,
                                 m_frame.m_crRowText);
    // Moving to column 0 takes the grid's cell cursor off the amounts and the button while the row
    // stays active. Column 0 is outside the set tested here, so a further call does not move it
    // again.
    if (LeavesForRowNumbers(nCol))
        SSSetActiveCell(hGrid, 0, nRow);
}
