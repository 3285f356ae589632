// CCostListDlg: the report grid's set-up, cell types and columns, and placing
// the controls on every resize in list and chart mode.
#include "stock/CostListDlg.h"

#include "framework/Utils.h"
#include "host/MainHost.h"
#include "stock/StockRights.h"

#include <algorithm>

namespace {

using namespace costlist;

// Header row 1 and row 2 of every column; equal texts of row 1 join.
struct HeaderTexts {
    // Text of the upper header row; a group such as 期初结存 repeats it in two neighbouring columns.
    const char16_t* first;
    // Text of the lower header row, which tells quantity from amount inside a group.
    const char16_t* second;
};
// The index is the grid column, starting with the row-number column 0, so the order must match the
// kCol constants. ColumnShares lists its widths in the same order, and a new column needs an entry
// in both.
constexpr HeaderTexts kHeaders[kColumnCount] = {
    {u"行号", u"行号"},           {u"货品代码", u"货品代码"},   {u"品名规格", u"品名规格"}, {u"单位", u"单位"},
    {u"期初结存", u"数量"},       {u"期初结存", u"金额"},       {u"日常进货", u"数量"},     {u"日常进货", u"金额"},
    {u"日常出货(成本)", u"数量"}, {u"日常出货(成本)", u"金额"}, {u"期末结存", u"数量"},     {u"期末结存", u"金额"},
    {u"ProductID", u"ProductID"}, {u"操作", u"操作"},
};

// The columns whose header stands over both header rows.
constexpr long kTallHeaders[] = {kColNo, kColCode, kColName, kColUnit, kColId, kColAction};

// Without a main dialog there are no rights to ask for, and output counts as not allowed.
bool MayOutput()
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(stock::kRightOutput) != FALSE;
}

} // namespace

// Row 1 of the grid is the totals row and products start in row 2, which is why the number shown
// is always the row less one. The other methods rely on this layout.
void CCostListDlg::SetUpGrid()
{
    const HWND hGrid = Grid();
    CUtils::SetGridStandardLook(hGrid, TRUE, FALSE);
    SSSetCursor(hGrid, SS_CURSOR_DEFAULT, ::LoadCursorW(nullptr, IDC_ARROW));
    SSSetCursor(hGrid, SS_CURSOR_BUTTON, ::LoadCursorW(nullptr, IDC_HAND));
    // The second header row must exist before RestoreGridHeaders writes to it.
    SSSetColHeaderRows(hGrid, 2);
    // Column 0 is the row header and is not counted, so 14 columns mean a maximum of 13.
    SSSetMaxCols(hGrid, kColumnCount - 1);
    SSSetMaxRows(hGrid, m_visibleRows);
    RestoreGridHeaders();
    for (long row = 1; row <= m_visibleRows; ++row)
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    SSSetRowHeightInPixels(hGrid, SS_HEADER_ROW2, kHeaderHeight);
    // The loop above gave row 1 the ordinary height; this must follow it so that the totals row
    // ends up as tall as a header row.
    SSSetRowHeightInPixels(hGrid, 1, kHeaderHeight);
    SSSetData(hGrid, kColNo, 1, u"合计");
    // Code, name and unit have no totals, so their three cells in the totals row become one.
    SSAddCellSpan(hGrid, kColCode, 1, 3, 1);
    for (long row = 2; row <= m_visibleRows; ++row) {
        CString number;
        number.Format(u"%ld", row - 1);
        SSSetData(hGrid, kColNo, row, number);
    }
    SetGridCellTypes();
    SSSetShadowColor(hGrid, 0xF0F0F0, 0x3C3C3C, 0xB2B2B2, 0xF0F0F0);
}

// Writes both header rows from kHeaders and joins them again. It is used at set-up and again by
// OnGridHeaders, so it can be repeated at any time.
void CCostListDlg::RestoreGridHeaders()
{
    const HWND hGrid = Grid();
    for (long col = 0; col < kColumnCount; ++col) {
        SSSetData(hGrid, col, 0, kHeaders[col].first);
        SSSetData(hGrid, col, SS_HEADER_ROW2, kHeaders[col].second);
    }
    SSSetRowMerge(hGrid, 0, SS_MERGE_RESTRICTED);
    // One column wide and two rows high, so a heading such as 单位 is not split across the two
    // header rows.
    for (long col : kTallHeaders)
        SSAddCellSpan(hGrid, col, 0, 1, 2);
}

// Goes from the general to the particular: left-aligned text for all columns, then the columns
// that differ, then the buttons. The order matters because each later call overrides the earlier
// type. It is called again whenever the grid gains rows, as new rows need their types too.
void CCostListDlg::SetGridCellTypes()
{
    const HWND hGrid = Grid();
    // Given as the row, SS_ALL applies a type to the whole column.
    const long last = SS_ALL;
    constexpr long kText = SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER | SSS_WORDWRAP;
    SSSetTypeStaticText(hGrid, &m_cellType, kText);
    SSSetCellTypeRange(hGrid, 1, last, kColumnCount - 1, last, &m_cellType);
    SSSetTypeStaticText(hGrid, &m_cellType, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER | SSS_WORDWRAP);
    SSSetCellTypeRange(hGrid, kColUnit, last, kColUnit, last, &m_cellType);
    SSSetTypeStaticText(hGrid, &m_cellType, SSS_ALIGN_RIGHT | SSS_ALIGN_VCENTER | SSS_WORDWRAP);
    for (long col : {kColInitQty, kColInQty, kColOutQty, kColLastQty})
        SSSetCellTypeRange(hGrid, col, last, col, last, &m_cellType);
    const costlist::NumberFormat format = Formats();
    // Without the right to see amounts, m_cellType still holds the right-aligned text type from
    // the quantity columns. The amount columns then get that type, which can show the mask text
    // where a currency cell expects a number.
    if (format.mayShowAmounts)
        SSSetTypeCurrencyEx(hGrid, &m_cellType, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER | SSS_SEPARATOR,
                            format.moneyDecimals, -999999999999.0, 999999999999.0, u'.', u',', FALSE, TRUE);
    for (long col : {kColInitAmt, kColInAmt, kColOutAmt, kColLastAmt})
        SSSetCellTypeRange(hGrid, col, last, col, last, &m_cellType);
    SSSetTypeButton(hGrid, &m_buttonType, SSB_PUSH, u"明细", RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                    RGB(255, 255, 255), RGB(51, 80, 111));
    // Product rows keep their 明细 button.
    const long rows = SSGetMaxRows(hGrid);
    // The first range call also reset the action column to text. A filled id cell marks a product
    // row, so only those rows get the button back; row 1 holds totals and is skipped.
    for (long row = 2; row <= rows; ++row) {
        if (!CUtils::GetCellText(hGrid, kColId, row).IsEmpty())
            SSSetCellType(hGrid, kColAction, row, &m_buttonType);
    }
}

// Reads m_gridWidth, so LayoutGrid sets that first.
void CCostListDlg::SetColumnWidths()
{
    const bool bProdCode = g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0;
    const std::vector<double> shares = ColumnShares(bProdCode);
    CUtils::SetColumnWidthsByShare(Grid(), m_gridWidth, static_cast<int>(shares.size()), shares.data());
}

void CCostListDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // The first size messages can arrive before the controls exist, and a minimized window has no
    // useful client area to lay out.
    if (nType == SIZE_MINIMIZED || m_btnRun.GetSafeHwnd() == nullptr)
        return;
    LayoutControls();
    if ((GetStyle() & WS_VISIBLE) != 0)
        ShowSearchHint();
    ::InvalidateRect(Grid(), nullptr, TRUE);
}

// Places the controls common to both modes, then hands over to LayoutGrid or LayoutChart according
// to m_chartMode. ShowFilterControls runs last and settles which of the common controls are
// visible.
void CCostListDlg::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();

    // The filter strip, from the right edge leftwards.
    struct Piece {
        CWnd* wnd;
        int width;
        int gapBefore; // to the piece on its right
    };
    const Piece strip[] = {{&m_btnRun, 60, 10},         {&m_dtTo, 85, 10},         {&m_lblTo, 12, 1},
                           {&m_dtFrom, 85, 1},          {&m_btnPeriodDrop, 25, 1}, {&m_editPeriod, 40, 0},
                           {&m_btnProductDrop, 25, 10}, {&m_editProduct, 103, 0},  {&m_btnCategoryDrop, 25, 10},
                           {&m_editCategory, 68, 0}};
    // The variable right is the free edge and moves left with each piece. With a client width of
    // 1000 the run button takes 930 to 990, and after its 60 pixels and a gap of 10 the end date
    // takes 835 to 920.
    int right = w;
    for (const Piece& piece : strip) {
        right -= piece.gapBefore;
        piece.wnd->MoveWindow(CRect(right - piece.width, 3, right, 27), TRUE);
        right -= piece.width;
    }
    m_btnTitle.MoveWindow(CRect(15, 3, 142, 27), TRUE);

    // The button row.
    int x = 10;
    // Without the output right the three buttons take no room, and the filter buttons start at 10
    // instead of 195.
    if (MayOutput()) {
        m_btnExport.MoveWindow(CRect(10, 42, 75, 67), TRUE);
        m_btnPrint.MoveWindow(CRect(85, 42, 145, 67), TRUE);
        m_btnPreview.MoveWindow(CRect(145, 42, 185, 67), TRUE);
        x = 195;
    }
    m_btnZeroStock.MoveWindow(CRect(x, 42, x + 95, 67), TRUE);
    m_btnZeroMovement.MoveWindow(CRect(x + 105, 42, x + 200, 67), TRUE);
    m_btnListMode.MoveWindow(CRect(w - 37, 42, w - 10, 66), TRUE);
    m_btnChartMode.MoveWindow(CRect(w - 65, 42, w - 37, 66), TRUE);
    m_lblMode.MoveWindow(CRect(w - 135, 42, w - 75, 66), TRUE);
    // Only the button leading to the other mode can be pressed, since either press simply toggles.
    m_btnListMode.EnableWindow(m_chartMode ? TRUE : FALSE);
    m_btnChartMode.EnableWindow(m_chartMode ? FALSE : TRUE);

    if (m_chartMode)
        LayoutChart();
    else
        LayoutGrid();
    ShowFilterControls();
}

// Fits the row count to the page height, places the grid and moves the selection back to the first
// product row. It keeps the cell contents and asks the service for nothing.
void CCostListDlg::LayoutGrid()
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const HWND hGrid = Grid();
    for (CWnd* pOption :
         {static_cast<CWnd*>(&m_barRadio), static_cast<CWnd*>(&m_pieRadio), static_cast<CWnd*>(&m_lblTop),
          static_cast<CWnd*>(&m_editTop), static_cast<CWnd*>(&m_btnTopDrop), static_cast<CWnd*>(&m_lblTopUnit)})
        pOption->ShowWindow(SW_HIDE);

    m_visibleRows = VisibleRows(client.Height(), SSGetMaxRows(hGrid));
    // m_replyRowCount already includes the totals row. A reply of 30 products gives 31, so with 20
    // visible rows the grid has 31 rows and scrolls.
    const long rows = std::max<long>(m_replyRowCount, m_visibleRows);
    const long before = SSGetMaxRows(hGrid);
    SSSetMaxRows(hGrid, rows);
    // Only rows that were just added need a height. When the grid shrinks, the loop starts past
    // rows and does nothing.
    for (long row = std::min(before, rows) + 1; row <= rows; ++row)
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    if (rows > before)
        SetGridCellTypes();
    // Rows without a product are numbered as well, so the blank part of the page is numbered
    // through to the end.
    for (long row = 2; row <= rows; ++row) {
        CString number;
        number.Format(u"%ld", row - 1);
        SSSetData(hGrid, kColNo, row, number);
    }
    const int bottom = kGridTop + m_visibleRows * kRowHeight + 52;
    ::MoveWindow(hGrid, 0, kGridTop, w, bottom - kGridTop, TRUE);
    ::ShowWindow(hGrid, SW_SHOW);
    m_gridWidth = w;
    SetColumnWidths();

    m_btnBarUp.MoveWindow(CRect(w - 15, kGridTop, w, kGridTop + 18), TRUE);
    m_btnBarMid.MoveWindow(CRect(w - 15, kGridTop + 18, w, bottom - 18), TRUE);
    m_btnBarDown.MoveWindow(CRect(w - 15, bottom - 18, w, bottom), TRUE);
    // The three bar pieces fill a strip 15 pixels wide at the grid's right edge while all rows
    // fit. With more rows than fit they are hidden, leaving that edge to the grid.
    const int show = rows <= m_visibleRows ? SW_SHOW : SW_HIDE;
    for (CSkinBtn* pBar : {&m_btnBarUp, &m_btnBarMid, &m_btnBarDown}) {
        pBar->ShowWindow(show);
        // The strip overlaps the grid, so the pieces must be on top to be seen.
        if (show == SW_SHOW)
            pBar->BringWindowToTop();
    }

    // Row 2 is the first product row. HighlightActiveRow reads the active cell, so the cell is set
    // first.
    SSSetActiveCell(hGrid, 1, 2);
    HighlightActiveRow();
}

// Hides the grid and places the chart with its options. It hides an empty chart but never shows
// one; that is left to DrawChart, which knows whether there is something to draw.
void CCostListDlg::LayoutChart()
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    const HWND hGrid = Grid();
    ::ShowWindow(hGrid, SW_HIDE);
    ::MoveWindow(hGrid, 0, kGridTop, w, 0, TRUE);
    for (CSkinBtn* pBar : {&m_btnBarUp, &m_btnBarMid, &m_btnBarDown})
        pBar->ShowWindow(SW_HIDE);
    if (m_chartRowCount == 0)
        m_chart.ShowWindow(SW_HIDE);

    // Laid out from the right edge like the filter strip. The radio buttons sit 6 pixels lower
    // than the other options.
    const struct {
        CWnd* wnd;
        int width;
        int gapBefore;
        bool radio;
    } options[] = {{&m_lblTopUnit, 40, 10, false}, {&m_btnTopDrop, 25, 2, false}, {&m_editTop, 25, 0, false},
                   {&m_lblTop, 40, 2, false},      {&m_pieRadio, 45, 10, true},   {&m_barRadio, 65, 10, true}};
    int right = w;
    for (const auto& option : options) {
        right -= option.gapBefore;
        const int top = option.radio ? 92 : 86;
        option.wnd->MoveWindow(CRect(right - option.width, top, right, top + 24), TRUE);
        option.wnd->ShowWindow(SW_SHOW);
        right -= option.width;
    }
    // The lower limit keeps the height from going negative in a low window: at a client height of
    // 100 the bottom stays at 118 and the chart has no height.
    m_chart.MoveWindow(CRect(0, 118, w, std::max(118, h - 10)), TRUE);
}

// The filter controls are shown in both modes. The output buttons depend on the right alone;
// whether they are enabled is a separate matter.
void CCostListDlg::ShowFilterControls()
{
    for (CWnd* pWnd :
         {static_cast<CWnd*>(&m_btnTitle), static_cast<CWnd*>(&m_editCategory), static_cast<CWnd*>(&m_btnCategoryDrop),
          static_cast<CWnd*>(&m_editProduct), static_cast<CWnd*>(&m_btnProductDrop), static_cast<CWnd*>(&m_editPeriod),
          static_cast<CWnd*>(&m_btnPeriodDrop), static_cast<CWnd*>(&m_dtFrom), static_cast<CWnd*>(&m_lblTo),
          static_cast<CWnd*>(&m_dtTo), static_cast<CWnd*>(&m_btnRun), static_cast<CWnd*>(&m_btnZeroStock),
          static_cast<CWnd*>(&m_btnZeroMovement), static_cast<CWnd*>(&m_btnListMode),
          static_cast<CWnd*>(&m_btnChartMode), static_cast<CWnd*>(&m_lblMode)})
        pWnd->ShowWindow(SW_SHOW);
    const int output = MayOutput() ? SW_SHOW : SW_HIDE;
    for (CWnd* pWnd :
         {static_cast<CWnd*>(&m_btnExport), static_cast<CWnd*>(&m_btnPrint), static_cast<CWnd*>(&m_btnPreview)})
        pWnd->ShowWindow(output);
}
