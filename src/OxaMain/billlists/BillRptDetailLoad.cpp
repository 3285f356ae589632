// CBillRptDetail: the hand-over, the load of the bill lines, the grid's set-up,
// its product header and "小计" rows, and the highlighted row.
#include "billlists/BillRptDetail.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>

#include <string_view>
#include <system_error>
#include <thread>

namespace {

constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 23;

bool ProductCodes()
{
    // Decides whether the layout has a product code column. SetupGrid, SetColumnWidths, FillGrid
    // and AddSubtotalRow each ask again, so the answer must not change during a load, or cells
    // would land in columns set up for something else.
    return g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0;
}

int CountDecimals()
{
    // The three decimals functions fall back to 2 without a main window. They serve both the cell
    // types in SetupGrid and the texts written into the cells, which keeps the two in step.
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nCountDecimals : 2;
}

int PriceDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
}

int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

// The running sums of a "小计": quantity, amount, discount, actual amount.
enum { SUM_QTY, SUM_AMOUNT, SUM_DISCOUNT, SUM_ACTUAL };

} // namespace

BOOL CBillRptDetail::ParseHandover()
{
    // Parsed into a local first: a text that is refused leaves the stored fields, the pickers and
    // the title as they were.
    rptdetail::Handover handover;
    if (!rptdetail::ParseHandover(m_strRequest, handover))
        return FALSE;
    m_strPartner = handover.partner;
    m_strProduct = handover.product;
    m_strUnit = handover.unit;
    m_strFrom = handover.from;
    m_strTo = handover.to;
    m_strProductId = handover.productId;
    m_strPartnerId = handover.partnerId;
    // One handle stands for both pickers, since DoDataExchange binds them together. Before the
    // window exists just the fields are stored.
    if (m_dtFrom.GetSafeHwnd() != nullptr) {
        m_dtFrom.SetTime(m_sysBll.CString2CTime(m_strFrom));
        m_dtTo.SetTime(m_sysBll.CString2CTime(m_strTo));
    }
    UpdateTitle();
    return TRUE;
}

void CBillRptDetail::UpdateTitle()
{
    if (m_btnTitle.GetSafeHwnd() != nullptr)
        m_btnTitle.SetWindowText(rptdetail::DetailTitle(IsSaleMode(), m_strPartner, m_strProduct));
}

void CBillRptDetail::SetupGrid()
{
    // Runs at creation and again in each LoadDetail, after the grid was cleared, so changed
    // settings for product codes or decimals take effect with the next load.
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    ::ShowWindow(hGrid, SW_HIDE);
    CUtils::SetGridStandardLook(hGrid, TRUE, FALSE);
    SSSetCursor(hGrid, SS_CURSOR_DEFAULT, ::LoadCursorW(nullptr, IDC_ARROW));
    SSSetCursor(hGrid, SS_CURSOR_BUTTON, ::LoadCursorW(nullptr, IDC_HAND));
    SSSetMaxRows(hGrid, m_nFitRows);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    // Every data row, also those a load adds.
    SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);

    const bool bCodes = ProductCodes();
    const rptdetail::Layout layout = rptdetail::DetailLayout(bCodes);
    m_nDataCols = layout.count;
    SSSetMaxCols(hGrid, layout.count);
    const bool bEachDiscount = g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseEachDiscount != 0;
    // Starts at 0 because column 0 holds the row numbers and has a title too; the data columns are
    // 1 to layout.count.
    for (int col = 0; col <= layout.count; ++col)
        SSSetData(hGrid, col, 0, rptdetail::ColumnTitle(layout, col, IsSaleMode(), bEachDiscount));

    // m_cellType is one buffer used in turn: each SSSetType call fills it anew, and the
    // SSSetCellTypeRange calls for that type must come before the next fill.
    SSSetTypeStaticText(hGrid, &m_cellType, 73);
    // A column number of 0 means that this layout lacks the column. Without the test the type
    // would go to the row number column.
    for (int col : {layout.date, layout.code, layout.partner, layout.productCode, layout.name})
        if (col > 0)
            SSSetCellTypeRange(hGrid, col, SS_ALL, col, SS_ALL, &m_cellType);
    SSSetTypeEdit(hGrid, &m_cellType, 0, 5);
    SSSetCellTypeRange(hGrid, layout.unit, SS_ALL, layout.unit, SS_ALL, &m_cellType);
    SSSetTypeFloat(hGrid, &m_cellType, 0, CountDecimals(), -100000000.0, 10000000000.0, u'.', u',', TRUE);
    SSSetCellTypeRange(hGrid, layout.qty, SS_ALL, layout.qty, SS_ALL, &m_cellType);
    SSSetTypeCurrencyEx(hGrid, &m_cellType, 0x10C20000, PriceDecimals(), 0, 999999.999999, u'.', u',', FALSE, TRUE);
    SSSetCellTypeRange(hGrid, layout.price, SS_ALL, layout.price, SS_ALL, &m_cellType);
    SSSetTypeCurrencyEx(hGrid, &m_cellType, 0x10C20000, MoneyDecimals(), -1000000000000.0, 1000000000000.0, u'.', u',',
                        FALSE, TRUE);
    // The discount column has no call of its own; it gets the money type by standing between
    // amount and actual. A layout that moves it elsewhere needs a separate call.
    SSSetCellTypeRange(hGrid, layout.amount, SS_ALL, layout.actual, SS_ALL, &m_cellType);

    pagesteps::NumberRows(hGrid, 1, m_nFitRows);
    ::ShowWindow(hGrid, SW_SHOW);
    SSSetShadowColor(hGrid, 0xF0F0F0, 0x3C3C3C, 0xB2B2B2, 0xF0F0F0);
    // The grid's own selection uses the same colours as HighlightActiveRow, so a selected row and
    // a highlighted one look alike.
    SSSetSelColor(hGrid, m_crHighlightBack, m_crHighlightText);
}

void CBillRptDetail::SetColumnWidths()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    const bool bCodes = ProductCodes();
    // With more rows than fit, 16 is kept free for the vertical scroll bar, otherwise 1. The
    // result depends on the current row count, so the widths are set again after a load has added
    // rows.
    const int nReserve = SSGetMaxRows(hGrid) > m_nFitRows ? 16 : 1;
    CUtils::SetColumnWidthsByShareEx(hGrid, m_nGridWidth, rptdetail::DetailLayout(bCodes).count + 1,
                                     rptdetail::DetailShares(bCodes), nReserve);
}

// The previous load's spans and row colours would otherwise stay on rows that
// now hold other lines.
void CBillRptDetail::ClearPreviousLoad()
{
    const HWND hGrid = Grid();
    // Spans and colours are undone before the row count is cut back, because a long load may have
    // them on rows beyond m_nFitRows.
    for (const auto& [col, row] : m_spans)
        SSRemoveCellSpan(hGrid, col, row);
    m_spans.clear();
    for (long row : m_subtotalRows)
        CUtils::SetGridRowColor(hGrid, row, m_crNormalBack, m_crNormalText);
    m_subtotalRows.clear();
    SSClearAll(hGrid);
    SSSetMaxRows(hGrid, m_nFitRows);
    // 0 stands for no highlighted row; otherwise the next highlight would first recolour a row
    // that belonged to the old lines.
    m_nHighlightRow = 0;
}

void CBillRptDetail::LoadDetail()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The grid is emptied before the hand-over is read, so a text that cannot be parsed, or a mode
    // that is neither of the two, leaves an empty grid and no stale lines.
    ClearPreviousLoad();
    UpdateTitle();
    SetupGrid();
    SetColumnWidths();
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    if (ParseHandover() && (IsSaleMode() || IsPurchaseMode())) {
        const int nKind = IsSaleMode() ? 2 : 1;
        // The groups point into the tables held by replies, so replies must live until FillGrid is
        // done. It is a deque because emplace_back there does not move earlier tables, as a vector
        // might.
        Replies replies;
        Groups groups;
        // An empty product name asks for the lines of all products, which then get a header row
        // above their lines.
        const bool bAll = m_strProduct.IsEmpty();
        if (bAll)
            LoadAllProducts(nKind, replies, groups);
        else
            LoadOneProduct(nKind, replies, groups);
        FillGrid(groups, bAll);
        // Rows past the page's now show the grid's scroll bar beside the columns.
        SetColumnWidths();
    }
    ::SetCursor(hOld);
}

void CBillRptDetail::LoadOneProduct(int nKind, Replies& replies, Groups& groups)
{
    int nProductId = 0;
    // When the product is not found, or the request below fails, groups stays empty and FillGrid
    // writes nothing.
    if (!LookUpProduct(m_strProduct, nProductId))
        return;
    ResultTable& lines = replies.emplace_back();
    if (RequestDetail(nKind, nProductId, m_strPartner, m_strFrom, m_strTo, lines))
        groups.push_back(rptdetail::AllLines(lines));
}

void CBillRptDetail::LoadAllProducts(int nKind, Replies& replies, Groups& groups)
{
    // The batch goes out beside the summary, so that the service reads both at once;
    // it answers nothing on its own ("$flag" 1), so a failure shows no box from its thread.
    ResultTable& batch = replies.emplace_back();
    // Written by the worker and read after the join, so it needs no lock.
    BOOL bBatch = FALSE;
    // Captures the locals by reference and reads the stored period and partner. Until the join,
    // batch and bBatch belong to the worker, and those members must not change.
    auto askBatch = [&, nKind] {
        // An exception that leaves a thread function ends the program; here it counts as a failed
        // batch, and the products are then asked for one by one.
        try {
            CMVGetJsonData batchClient;
            Json::Value reply;
            bBatch = nKind == 2 ? batchClient.ReportSaleStatDetailAll(m_strFrom, m_strTo, m_strPartnerId, m_strPartner,
                                                                      reply, batch)
                                : batchClient.ReportPurchaseStatDetailAll(m_strFrom, m_strTo, m_strPartnerId,
                                                                          m_strPartner, reply, batch);
        } catch (...) {
            bBatch = FALSE;
        }
    };
    std::thread batchWorker;
    try {
        batchWorker = std::thread(askBatch);
    } catch (const std::system_error&) {
        askBatch(); // no thread to be had: one after the other, as before
    }
    Json::Value summary;
    CMVGetJsonData client;
    const BOOL bSummary = nKind == 2
                              ? client.ReportSaleStat(m_strFrom, m_strTo, m_strPartnerId, m_strPartner, summary)
                              : client.ReportPurchaseStat(m_strFrom, m_strTo, m_strPartnerId, m_strPartner, summary);
    // Joined before the first return below, because a std::thread destroyed while joinable
    // terminates the program. It is not joinable if askBatch ran on this thread.
    if (batchWorker.joinable())
        batchWorker.join();
    // The summary supplies the product ids for both ways of loading; without it the batch is
    // dropped, even if it succeeded.
    if (!bSummary || !JsonMember(summary, "rows").isArray())
        return;
    const std::vector<int> products = rptdetail::SummaryProducts(summary);
    if (products.empty())
        return;
    if (bBatch) {
        // An empty result means the batch could not be grouped, and the load goes on with single
        // requests.
        if (std::optional<Groups> grouped = rptdetail::GroupByProduct(batch, products)) {
            groups = std::move(*grouped);
            return;
        }
    }
    // A service without the batch form: one request per product, until one fails.
    replies.pop_back();
    // batch referred to the table just removed and must not be used from here on. A failed request
    // ends the loop but keeps what came before: if the fourth of five products fails, the grid
    // lists the first three.
    for (const int nProductId : products) {
        ResultTable& lines = replies.emplace_back();
        if (!RequestDetail(nKind, nProductId, m_strPartner, m_strFrom, m_strTo, lines))
            break;
        groups.push_back(rptdetail::AllLines(lines));
    }
}

bool CBillRptDetail::LookUpProduct(const CString& strProduct, int& nProductId)
{
    Json::Value reply;
    CMVGetJsonData client;
    // An empty id is sent as 0, and _wtoi also gives 0 for a text that does not start with a
    // number; the name then has to identify the product.
    const int nId = m_strProductId.IsEmpty() ? 0 : _wtoi(m_strProductId.GetString());
    if (!client.ReadRecord(u"products", nId, strProduct, u"id", reply))
        return false;
    nProductId = JsonInt(JsonMember(reply, "id"));
    return nProductId > 0;
}

BOOL CBillRptDetail::RequestDetail(int nKind, int nProductId, const CString& strPartner, const CString& strFrom,
                                   const CString& strTo, ResultTable& lines)
{
    CMVGetJsonData client;
    Json::Value reply;
    if (nKind == 2)
        return client.ReportSaleStatDetail(nProductId, strFrom, strTo, m_strPartnerId, strPartner, reply, lines);
    return client.ReportPurchaseStatDetail(nProductId, strFrom, strTo, m_strPartnerId, strPartner, reply, lines);
}

void CBillRptDetail::FillGrid(const Groups& groups, bool bHeaders)
{
    const HWND hGrid = Grid();
    // The rows counted first, so that the grid takes them in one step; the lines are read
    // where they stand in their tables, never copied.
    std::vector<rptdetail::Columns> columns(groups.size());
    long nRows = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        columns[g] = rptdetail::FindColumns(*groups[g].lines);
        // This count must match what the second loop writes. A product with three lines of one
        // name takes five rows with headers, 1 + 3 + 1, and four without.
        nRows += rptdetail::GroupRowCount(*groups[g].lines, groups[g].rows, columns[g], bHeaders);
    }
    // Rows are added but not removed, so a short load keeps the page filled with empty numbered
    // rows. With 16 rows present and 40 needed, rows 17 to 40 get their numbers here.
    if (nRows > SSGetMaxRows(hGrid)) {
        const long nBefore = SSGetMaxRows(hGrid);
        SSSetMaxRows(hGrid, nRows);
        pagesteps::NumberRows(hGrid, nBefore + 1, nRows);
    }

    const rptdetail::Layout layout = rptdetail::DetailLayout(ProductCodes());
    long nRow = 0;
    rptdetail::LineView views[2];
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Each product gets its own header: two products of one name too.
        std::u16string_view previous;
        double sums[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < groups[g].rows.size(); ++i) {
            // Two views in turn: the name before stays readable while the next line is read.
            rptdetail::LineView& line = views[i % 2];
            rptdetail::ViewLine(*groups[g].lines, groups[g].rows[i], columns[g], false, line);
            const std::u16string_view name(line.productName);
            // previous starts empty for each group, so the first line gets a header unless its
            // product name is empty.
            if (bHeaders && name != previous) {
                AddHeaderRow(++nRow, CString(line.productName));
                for (double& sum : sums)
                    sum = 0;
            }
            previous = name;
            WriteLine(hGrid, ++nRow, layout, line);
            sums[SUM_QTY] += line.qty;
            sums[SUM_AMOUNT] += line.amount;
            sums[SUM_DISCOUNT] += line.discount;
            sums[SUM_ACTUAL] += line.actual;
        }
        // Two lines with quantities 2 and 3 give a subtotal row of 5 below them. A group without
        // lines gets no row at all.
        if (!groups[g].rows.empty())
            AddSubtotalRow(++nRow, sums);
    }
}

void CBillRptDetail::WriteLine(HWND hGrid, long nRow, const rptdetail::Layout& layout, const rptdetail::LineView& line)
{
    // The formatted texts live in this array because cells and texts hold plain pointers to them;
    // they must last until SSSetRowData has returned.
    const CString numbers[] = {rptdetail::FormatAmount(line.qty, CountDecimals()),
                               rptdetail::FormatAmount(line.price, PriceDecimals()),
                               rptdetail::FormatAmount(line.amount, MoneyDecimals()),
                               rptdetail::FormatAmount(line.discount, MoneyDecimals()),
                               rptdetail::FormatAmount(line.actual, MoneyDecimals())};
    const std::pair<int, const char16_t*> cells[] = {
        {layout.date, line.date},        {layout.code, line.code},         {layout.partner, line.partner},
        {layout.productCode, line.productCode}, {layout.name, line.productName}, {layout.unit, line.unitName},
        {layout.qty, numbers[0]},        {layout.price, numbers[1]},       {layout.amount, numbers[2]},
        {layout.discount, numbers[3]},   {layout.actual, numbers[4]}};
    // The layout's columns are 1 to its count: a line is written in one call.
    const char16_t* texts[std::size(cells)] = {};
    // Shifts the columns, which count from 1, to an array counting from 0: column 3 goes to
    // texts[2]. Columns numbered 0 are left out. texts has one place for each of the 11 cells, so
    // layout.count must not exceed that.
    for (const auto& [col, text] : cells)
        if (col > 0)
            texts[col - 1] = text;
    SSSetRowData(hGrid, 1, nRow, layout.count, texts);
}

void CBillRptDetail::AddSpan(long nCol, long nRow, long nCols)
{
    SSAddCellSpan(Grid(), nCol, nRow, nCols, 1);
    // ClearPreviousLoad removes just the spans noted here, so a span added without this method
    // would outlast the load.
    m_spans.insert({nCol, nRow});
}

void CBillRptDetail::AddHeaderRow(long nRow, const CString& strProduct)
{
    AddSpan(1, nRow, 10);
    SSSetData(Grid(), 1, nRow, strProduct);
}

void CBillRptDetail::AddSubtotalRow(long nRow, const double sums[4])
{
    const HWND hGrid = Grid();
    const rptdetail::Layout layout = rptdetail::DetailLayout(ProductCodes());
    // The span joins the cells in front of the sums and shows the text of its first cell. It must
    // end before the quantity column, or it would cover the first sum.
    AddSpan(1, nRow, layout.subtotalSpan);
    SSSetData(hGrid, 1, nRow, u"小计");
    CUtils::SetGridRowColor(hGrid, nRow, kSubtotalBack, kSubtotalText);
    // Noted for two users: HighlightActiveRow gives the row these colours back, and
    // ClearPreviousLoad resets them.
    m_subtotalRows.insert(nRow);
    SSSetData(hGrid, layout.qty, nRow, rptdetail::FormatAmount(sums[SUM_QTY], CountDecimals()));
    SSSetData(hGrid, layout.amount, nRow, rptdetail::FormatAmount(sums[SUM_AMOUNT], MoneyDecimals()));
    SSSetData(hGrid, layout.discount, nRow, rptdetail::FormatAmount(sums[SUM_DISCOUNT], MoneyDecimals()));
    SSSetData(hGrid, layout.actual, nRow, rptdetail::FormatAmount(sums[SUM_ACTUAL], MoneyDecimals()));
}

// The row left gets back its own colours: a "小计" row its grey and blue.
void CBillRptDetail::HighlightActiveRow()
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // Row 0 holds the column titles and is not highlighted; the row marked before then stays
    // marked.
    if (nRow < 1)
        return;
    const long nLast = m_nDataCols;
    // The old row is restored before the new one is coloured. If both are the same row, the
    // reverse order would wipe the highlight.
    if (m_nHighlightRow > 0) {
        const bool bSubtotal = m_subtotalRows.count(m_nHighlightRow) != 0;
        SSSetColorRange(hGrid, 1, m_nHighlightRow, nLast, m_nHighlightRow, bSubtotal ? kSubtotalBack : m_crNormalBack,
                        bSubtotal ? kSubtotalText : m_crNormalText);
    }
    SSSetColorRange(hGrid, 1, nRow, nLast, nRow, m_crHighlightBack, m_crHighlightText);
    m_nHighlightRow = nRow;
}

void CBillRptDetail::OnGridCell()
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // Moves the active cell to the row number column, so no data cell keeps the focus. The row
    // must stay the same, because HighlightActiveRow reads it from the grid again.
    SSSetActiveCell(hGrid, 0, nRow);
    HighlightActiveRow();
}

LRESULT CBillRptDetail::OnGridNotify501(WPARAM, LPARAM)
{
    // Both grid messages end in OnGridCell, which asks the grid for the active cell; the message
    // parameters are not used.
    OnGridCell();
    return 0;
}

LRESULT CBillRptDetail::OnGridNotify50A(WPARAM, LPARAM)
{
    OnGridCell();
    return 0;
}
