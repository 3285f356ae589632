// CDlgPrewarinList: the grid's set-up, loading the warnings, refreshing and
// the layout by rights.
#include "stock/DlgPrewarinList.h"

#include "stock/PrewarinListRules.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <algorithm>

namespace {

// Prepares the warnings grid, fills it and lays out the page. SetUpGrid fixes columns, cell types
// and headings and ends with the first LoadWarnings; later loads go through Refresh, which lays
// out first. Both sides share m_usedRows: LoadWarnings raises it to the longest list so far, and
// LayoutControls never gives the grid fewer rows than that. The user's rights are read again at
// each layout and decide whether the export, print and preview buttons show.
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 23;
constexpr COLORREF kPlainText = 0x3C3C3C;

// Without a main window no right is granted, so the export and print buttons stay hidden.
bool Allowed(const char16_t* right)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(right);
}

} // namespace

void CDlgPrewarinList::SetUpGrid()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(hGrid, FALSE, FALSE);
    // COL_COUNT includes column 0, the row number, so the highest column is one less.
    SSSetMaxCols(hGrid, prewarn::COL_COUNT - 1);
    SSSetMaxRows(hGrid, m_usedRows);
    SSSetTypeStaticText(hGrid, &m_cellType, SSS_ALIGN_VCENTER);
    // Gives all cells the text type first; the four number columns are overridden below, so the
    // order matters.
    SSSetCellTypeRange(hGrid, 1, 1, prewarn::COL_COUNT - 1, m_usedRows, &m_cellType);
    const char16_t* const kHeaders[prewarn::COL_COUNT] = {u"行号",     u"货品代码", u"品名规格",
                                                          u"单位",     u"最高存量", u"最低存量",
                                                          u"当前存量", u"状态",     u"超出/短缺库存数量"};
    for (long col = 0; col < prewarn::COL_COUNT; ++col)
        SSSetData(hGrid, col, 0, kHeaders[col]);
    SSSetCursor(hGrid, SS_CURSOR_DEFAULT, ::LoadCursor(nullptr, IDC_ARROW));
    SSSetCursor(hGrid, SS_CURSOR_BUTTON, ::LoadCursor(nullptr, IDC_HAND));
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    // Row -1 addresses all rows at once. The call is repeated wherever the row count changes, so
    // that added rows get the same height.
    SSSetRowHeightInPixels(hGrid, -1, kRowHeight);
    SSSetUserResizeCols(hGrid, SS_RESIZE_OFF);
    SSSetUserResizeRows(hGrid, SS_RESIZE_OFF);
    const int nDecimals = g_pMainDlg != nullptr ? g_pMainDlg->m_nCountDecimals : 2;
    SSSetTypeFloat(hGrid, &m_cellType, SSS_VCENTER_NUMBER | SSS_RIGHT_NUMBER, nDecimals, -100000000.0, 10000000000.0,
                   u'.', u',', FALSE);
    for (long col : {prewarn::COL_MAX, prewarn::COL_MIN, prewarn::COL_CUR, prewarn::COL_QTY})
        SSSetCellTypeRange(hGrid, col, 1, col, SS_ALL, &m_cellType);
    LoadWarnings();
}

void CDlgPrewarinList::LoadWarnings()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // Takes the grid's real row count rather than the new list's, so that texts and warning
    // colours of a longer earlier list go too.
    const long nRows = SSGetMaxRows(hGrid);
    SSClearDataRange(hGrid, 1, 1, prewarn::COL_COUNT - 1, nRows);
    SSSetColorRange(hGrid, 0, 1, prewarn::COL_COUNT - 1, nRows, m_rowBackColor, kPlainText);
    // Disabled before the request: if it fails or answers null, the grid stays empty and the
    // export stays off.
    m_exportButton.EnableWindow(FALSE);
    Json::Value reply;
    if (!CMVGetJsonData().ReportStockAlarm(m_filter, reply) || reply.isNull())
        return;
    // Products without a warning are already dropped, so nCount counts warnings, not the reply's
    // rows.
    const std::vector<prewarn::Row> rows = prewarn::ReadWarnings(reply);
    // The grid grows with the list and never shrinks below the longest list yet.
    const long nCount = static_cast<long>(rows.size());
    // With 16 used rows and 20 warnings m_usedRows becomes 20. If the window's height already gave
    // the grid 30 rows, the larger number is kept.
    if (nCount > m_usedRows) {
        m_usedRows = static_cast<int>(nCount);
        SSSetMaxRows(hGrid, std::max<long>(m_usedRows, SSGetMaxRows(hGrid)));
        SSSetRowHeightInPixels(hGrid, -1, kRowHeight);
    }
    auto number = [](double value) {
        CString text;
        text.Format(u"%.02lf", value);
        return text;
    };
    // Row 0 holds the headings, so the list starts at 1.
    long g = 1;
    for (const prewarn::Row& row : rows) {
        SSSetData(hGrid, prewarn::COL_CODE, g, row.code);
        SSSetData(hGrid, prewarn::COL_NAME, g, row.name);
        SSSetData(hGrid, prewarn::COL_UNIT, g, row.unit);
        SSSetData(hGrid, prewarn::COL_MAX, g, number(row.maxStock));
        SSSetData(hGrid, prewarn::COL_MIN, g, number(row.minStock));
        SSSetData(hGrid, prewarn::COL_CUR, g, number(row.curStock));
        SSSetData(hGrid, prewarn::COL_STATUS, g, prewarn::StatusText(row.warning.kind));
        SSSetData(hGrid, prewarn::COL_QTY, g, number(row.warning.qty));
        // ReadWarnings returns no row of kind None, so whatever is not an excess is a shortage.
        const COLORREF text = row.warning.kind == prewarn::Kind::Excess ? m_overColor : m_shortColor;
        SSSetColorRange(hGrid, 0, g, prewarn::COL_COUNT - 1, g, m_rowBackColor, text);
        ++g;
    }
    m_exportButton.EnableWindow(nCount > 0 ? TRUE : FALSE);
}

void CDlgPrewarinList::Refresh()
{
    // The layout comes first because it may change the row count, which LoadWarnings then reads to
    // clear the grid.
    LayoutControls();
    LoadWarnings();
    UpdateData(TRUE);
}

void CDlgPrewarinList::OnRefresh()
{
    Refresh();
}

void CDlgPrewarinList::LayoutControls()
{
    const HWND hGrid = Grid();
    // Covers a WM_SIZE before the controls are attached and a minimised window, whose client area
    // is of no use for a layout. It returns before the grid is hidden, so the grid cannot be left
    // hidden.
    if (hGrid == nullptr || m_printButton.GetSafeHwnd() == nullptr || IsIconic())
        return;
    ::ShowWindow(hGrid, SW_HIDE);
    CRect client;
    GetClientRect(&client);
    const int r = client.right;
    const int b = client.bottom;
    m_titleButton.MoveWindow(CRect(20, 5, 120, 29), TRUE);
    // This row hangs on the right edge. For a width of 1000 the refresh button takes 900 to 980,
    // the drop button 865 to 890, the status field 785 to 865 and its label 750 to 780.
    m_refreshButton.MoveWindow(CRect(r - 100, 5, r - 20, 29), TRUE);
    m_statusDropButton.MoveWindow(CRect(r - 135, 5, r - 110, 29), TRUE);
    m_statusEdit.MoveWindow(CRect(r - 215, 5, r - 135, 29), TRUE);
    m_statusLabel.MoveWindow(CRect(r - 250, 5, r - 220, 29), TRUE);
    const bool bExport = Allowed(u"2102");
    const bool bPrint = Allowed(u"2101");
    m_exportButton.MoveWindow(CRect(5, 47, 83, 70), TRUE);
    m_exportButton.ShowWindow(bExport ? SW_SHOW : SW_HIDE);
    const int nPrintLeft = prewarn::PrintButtonLeft(bExport);
    m_printButton.MoveWindow(CRect(nPrintLeft, 47, nPrintLeft + 60, 70), TRUE);
    m_previewButton.MoveWindow(CRect(nPrintLeft + 60, 47, nPrintLeft + 110, 70), TRUE);
    m_printButton.ShowWindow(bPrint ? SW_SHOW : SW_HIDE);
    m_previewButton.ShowWindow(bPrint ? SW_SHOW : SW_HIDE);

    m_gridRect = CRect(0, 80, r, b - 15);
    // Kept for OnPaint, which draws the rule above the grid from these two values.
    m_gridTop = m_gridRect.top;
    m_gridWidth = r;
    ::MoveWindow(hGrid, m_gridRect.left, m_gridRect.top, m_gridRect.Width(), m_gridRect.Height(), TRUE);
    m_showCode = g_pMainDlg != nullptr ? g_pMainDlg->m_nIsProdCode : 1;
    const auto shares = prewarn::ColumnShares(m_showCode != 0);
    CUtils::SetColumnWidthsByShare(hGrid, r, prewarn::COL_COUNT, shares.data());
    // For a client height of 600 the grid is 505 high, and (505 - 26) / 23 gives 20 whole rows. A
    // window too low for the header would give a negative number, hence the 0.
    const long nFit = std::max(0, (m_gridRect.Height() - kHeaderHeight) / kRowHeight);
    const long nRows = std::max<long>(m_usedRows, nFit);
    // The count may shrink with the window, but not below m_usedRows, so loaded warnings are not
    // cut off.
    if (nRows != SSGetMaxRows(hGrid)) {
        SSSetMaxRows(hGrid, nRows);
        SSSetRowHeightInPixels(hGrid, -1, kRowHeight);
    }
    m_scrollUpButton.MoveWindow(CRect(r - 15, 80, r, 98), TRUE);
    m_scrollBarButton.MoveWindow(CRect(r - 15, 98, r, b - 35), TRUE);
    m_scrollDownButton.MoveWindow(CRect(r - 15, b - 35, r, b - 17), TRUE);
    ::ShowWindow(hGrid, SW_SHOW);
    // The drawn bar lies over the grid's edge.
    for (CSkinBtn* part : {&m_scrollUpButton, &m_scrollBarButton, &m_scrollDownButton})
        part->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The rules and the title strip depend on the new size, so the whole page is painted again.
    Invalidate(FALSE);
}
