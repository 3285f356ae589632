// The profit report's rules: texts, numbers, the replies, the grid's sheets, the
// chart and the places of the controls.
#include "receivables/ProfitRules.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/ReportFrameRules.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace profit {

namespace {

// Sales closer to zero than this count as zero in ProfitRate, which keeps a rounding remnant from
// becoming a divisor.
constexpr double kSalesEpsilon = 0.000001;

CString Price(double dValue, const GridFormats& formats)
{
    return FixedText(dValue, formats.priceDecimals);
}

CString Count(double dValue, const GridFormats& formats)
{
    return FixedText(dValue, formats.countDecimals);
}

// Cost, profit and rate of a row into their columns, or "***" in each without the right.
void PutCostColumns(SheetRow& row, const ColumnPlan& plan, const GridFormats& formats, double dSales, double dCost)
{
    // All three columns are hidden together, since with the sales in view any one of them would
    // reveal the cost. negativeRate is left alone too, so no red mark hints at a loss.
    if (!formats.showCost) {
        for (long col : {plan.cost, plan.profit, plan.rate})
            row.cells[static_cast<std::size_t>(col)] = kHiddenText;
        return;
    }
    const double dProfit = dSales - dCost;
    const CString strRate = Price(ProfitRate(dSales, dProfit), formats);
    row.cells[static_cast<std::size_t>(plan.cost)] = Price(dCost, formats);
    row.cells[static_cast<std::size_t>(plan.profit)] = Price(dProfit, formats);
    row.cells[static_cast<std::size_t>(plan.rate)] = strRate;
    // The sign is taken from the rounded text, not from the number. A rate of -0.004 with two
    // decimals reads "-0.00" and still counts as negative.
    row.negativeRate = IsNegativeText(strRate);
}

// Sums written into a totals or subtotal row: the quantity where the plan has one (with
// the count decimals when bCount), the sales, and cost and profit or "***".
struct Sums {
    double qty = 0;
    double sales = 0;
    double cost = 0;
    double profit = 0;

    void Add(double dQty, double dSales, double dCost)
    {
        qty += dQty;
        sales += dSales;
        cost += dCost;
        profit += dSales - dCost;
    }
    // The profit is worked out again from the other's sales and cost, so it stays sales less cost
    // at each level of summing.
    void Add(const Sums& other) { Add(other.qty, other.sales, other.cost); }
    // A plan without a quantity column has 0 there, and the test keeps the sum out of cell 0. The
    // rate cell is left empty, because rates of single rows cannot be added up.
    void Put(SheetRow& row, const ColumnPlan& plan, const GridFormats& formats, bool bCount) const
    {
        if (plan.qty > 0)
            row.cells[static_cast<std::size_t>(plan.qty)] = bCount ? Count(qty, formats) : Price(qty, formats);
        row.cells[static_cast<std::size_t>(plan.sales)] = Price(sales, formats);
        row.cells[static_cast<std::size_t>(plan.cost)] = formats.showCost ? Price(cost, formats) : CString(kHiddenText);
        row.cells[static_cast<std::size_t>(plan.profit)] =
            formats.showCost ? Price(profit, formats) : CString(kHiddenText);
    }
};

CString IdText(int nId)
{
    return NumberText(nId);
}

// ASCII digits as text.
CString Widened(const char* first, const char* last)
{
    // Each char is widened on its own, which is right only for ASCII; the output of to_chars meets
    // that.
    std::u16string text(first, last);
    return CString(std::move(text));
}

// Columns count from 1 as in the grid, so no offset is applied; the caller must pass a column that
// the row holds.
CString& At(SheetRow& row, long col)
{
    return row.cells[static_cast<std::size_t>(col)];
}

} // namespace

// Writes plain decimal notation that does not depend on the locale: 1234.5 with 2 decimals gives
// "1234.50". A negative number of decimals is taken as 0.
CString FixedText(double dValue, int nDecimals)
{
    // The largest double has 309 digits before the point, so with sign and point there is room for
    // 73 decimals at worst. Beyond that to_chars reports an error and FormatNumber takes over.
    char buffer[384];
    const std::to_chars_result done =
        std::to_chars(buffer, buffer + sizeof buffer, dValue, std::chars_format::fixed, std::max(nDecimals, 0));
    if (done.ec != std::errc())
        return CUtils::FormatNumber(dValue, nDecimals);
    return Widened(buffer, done.ptr);
}

CString NumberText(long nValue)
{
    // A 64-bit long needs at most 20 characters with its sign, so the conversion cannot run out of
    // room and its error code is not tested. to_chars writes no terminating zero; done.ptr marks
    // the end.
    char buffer[24];
    const std::to_chars_result done = std::to_chars(buffer, buffer + sizeof buffer, nValue);
    return Widened(buffer, done.ptr);
}

// ---- texts ----

int ViewOfText(const CString& strText)
{
    // A text that is neither of the two gives 0, so the caller can tell it from a view.
    if (strText == kByPartner)
        return kPartnerView;
    if (strText == kByProduct)
        return kProductView;
    return 0;
}

// The "all" text of either view becomes the empty filter, so a text left over from the other view
// does not end up as a name to look up.
CString NameFilter(const CString& strText)
{
    return strText == kAllPartners || strText == kAllProducts ? CString() : strText;
}

CString CategoryFilter(const CString& strText)
{
    return strText == kAllCategories ? CString() : strText;
}

// The counterpart of NameFilter, which turns the text returned here back into an empty filter.
const char16_t* AllNamesText(int nView)
{
    return nView == kProductView ? kAllProducts : kAllPartners;
}

// _wtoi gives 0 for text that does not start with a number, and KeyIdFor also uses 0 for no key.
int KeyNumber(const CString& strKey)
{
    return _wtoi(strKey.GetString());
}

// Guards against a stale pick. With key "17" picked under the name A, the name A gives 17; once
// the name reads B the result is 0 and the look-up has to go by name.
int KeyIdFor(const CString& strName, const CString& strKey, const CString& strKeyName)
{
    return !strKey.IsEmpty() && strName == strKeyName ? KeyNumber(strKey) : 0;
}

// Records are parted by "~" and their fields by ",". The key is the fifth field of the first
// record: "a,b,c,d,42~e" gives "42". Further records are ignored, and a first record with fewer
// than five fields gives an empty key.
CString PickedProductKey(const CString& strRecords)
{
    CStringArray records;
    CUtils::SplitString(strRecords, u'~', records);
    if (records.GetSize() < 1)
        return CString();
    CStringArray fields;
    CUtils::SplitString(records.GetAt(0), u',', fields);
    return fields.GetSize() >= 5 ? fields.GetAt(4) : CString();
}

// ---- numbers ----

double ProfitRate(double dSales, double dProfit)
{
    // Sales of 200 with a profit of 50 give 25. With sales of 0 the rate is 0 even if there was a
    // cost, so such a row is not marked negative although its profit is.
    if (dSales > -kSalesEpsilon && dSales < kSalesEpsilon)
        return 0;
    return dProfit / dSales * 100;
}

// Works on the formatted text, where a leading minus decides; blanks around it do not matter.
// Empty text and "***" are not negative.
bool IsNegativeText(const CString& strText)
{
    CString strTrimmed = strText;
    strTrimmed.Trim();
    return !strTrimmed.IsEmpty() && strTrimmed.GetAt(0) == u'-';
}

// ---- the replies ----

namespace {

// Where a reply keeps the figures; the quantity, sales and cost under the names of its request.
struct FigureColumns {
    int company, companyId, code, product, unit, productId, qty, sales, cost;
};

// The values are matched to FigureColumns by position alone. All members are int, so a changed
// order would still compile and would put figures under the wrong names.
FigureColumns FiguresAt(const ReplyColumns& at, const char16_t* qty, const char16_t* sales, const char16_t* cost)
{
    return {at(u"company_name"),
            at(u"company_id"),
            at(u"product_code"),
            at(u"product_name"),
            at(u"product_unit"),
            at(u"product_id"),
            at(qty),
            at(sales),
            at(cost)};
}

void ReadFigures(const Json::Value& cells, const FigureColumns& c, SaleFigures& figures)
{
    figures.company = JsonText(RowCell(cells, c.company));
    figures.companyId = JsonInt(RowCell(cells, c.companyId));
    figures.code = JsonText(RowCell(cells, c.code));
    figures.product = JsonText(RowCell(cells, c.product));
    figures.unit = JsonText(RowCell(cells, c.unit));
    figures.productId = JsonInt(RowCell(cells, c.productId));
    figures.qty = JsonReal(RowCell(cells, c.qty));
    figures.sales = JsonReal(RowCell(cells, c.sales));
    figures.cost = JsonReal(RowCell(cells, c.cost));
}

} // namespace

// Gives one row for each row of the reply, in the same order; nothing is filtered or merged here.
// The summed fields carry names of their own, so a detail reply has to go through ReadDetail.
std::vector<SummaryRow> ReadSummary(const Json::Value& reply)
{
    const ReplyColumns at(reply);
    const FigureColumns columns = FiguresAt(at, u"sum_out_qty", u"sum_out_amt", u"sum_cost_amt");
    const Json::Value& replyRows = ReplyRows(reply);
    std::vector<SummaryRow> rows(replyRows.size());
    for (Json::ArrayIndex i = 0; i < replyRows.size(); ++i)
        ReadFigures(replyRows[i], columns, rows[i]);
    return rows;
}

std::vector<DetailLine> ReadDetail(const Json::Value& reply)
{
    const ReplyColumns at(reply);
    const FigureColumns columns = FiguresAt(at, u"out_qty", u"out_amt", u"cost_amt");
    // Date and price exist only in the detail, so they are read beside the figures both replies
    // share.
    const int date = at(u"opt_on"), price = at(u"out_prc");
    const Json::Value& replyRows = ReplyRows(reply);
    std::vector<DetailLine> lines(replyRows.size());
    for (Json::ArrayIndex i = 0; i < replyRows.size(); ++i) {
        const Json::Value& cells = replyRows[i];
        ReadFigures(cells, columns, lines[i]);
        lines[i].date = JsonText(RowCell(cells, date));
        lines[i].price = JsonReal(RowCell(cells, price));
    }
    return lines;
}

// ---- the grid ----

ColumnPlan ColumnsOf(int nView, int nLevel)
{
    ColumnPlan plan;
    const bool bProduct = nView == kProductView;
    if (nLevel == kDetailLevel) {
        // Partner: date, code, name, unit, quantity, price, sales, cost, profit, rate.
        // Product: date, partner, unit, quantity, price, sales, cost, profit, rate, -, code.
        const long shift = bProduct ? 1 : 0;
        // The partner view has a code column before the name that the product view lacks, so from
        // the quantity on everything moves one to the left: quantity 5 becomes 4 and rate 10
        // becomes 9.
        plan.name = bProduct ? 2 : 3;
        plan.qty = 5 - shift;
        plan.price = 6 - shift;
        plan.sales = 7 - shift;
        plan.cost = 8 - shift;
        plan.profit = 9 - shift;
        plan.rate = 10 - shift;
        return plan;
    }
    if (bProduct) {
        // A 0 marks a column the view does not have. SummarySheet also writes code and unit into
        // the fixed columns 1 and 3, so the plan must keep those two free.
        plan = {2, 9, 4, 0, 5, 6, 7, 8};
        return plan;
    }
    plan = {1, 11, 0, 0, 2, 3, 4, 5};
    return plan;
}

// Turns each reply row into a sheet row and adds it to the totals in the same pass. A typed name,
// used only in the product view, keeps exact matches; skipped rows are missing from the totals as
// well.
Sheet SummarySheet(const std::vector<SummaryRow>& rows, int nView, const GridFormats& formats,
                   const CString& strTypedName)
{
    Sheet sheet;
    const bool bProduct = nView == kProductView;
    const ColumnPlan plan = ColumnsOf(nView, kSummaryLevel);
    // One more than the rows of the reply, so 5 rows give 6. Rows that a typed name skips are
    // still counted.
    sheet.usedRows = static_cast<long>(rows.size()) + 1;
    sheet.hasRows = !rows.empty();
    sheet.rows.reserve(rows.size());
    Sums sums;
    for (const SummaryRow& reply : rows) {
        if (bProduct && !strTypedName.IsEmpty() && reply.product != strTypedName)
            continue;
        SheetRow row;
        if (bProduct) {
            At(row, 1) = reply.code;
            At(row, plan.name) = reply.product;
            At(row, 3) = reply.unit;
            At(row, plan.qty) = Price(reply.qty, formats);
            At(row, plan.key) = IdText(reply.productId);
        } else {
            At(row, plan.name) = reply.company;
            At(row, plan.key) = IdText(reply.companyId);
        }
        At(row, plan.sales) = Price(reply.sales, formats);
        PutCostColumns(row, plan, formats, reply.sales, reply.cost);
        // The partner view adds 0 as quantity; its plan has no quantity column, so that sum is not
        // written.
        sums.Add(bProduct ? reply.qty : 0, reply.sales, reply.cost);
        sheet.rows.push_back(std::move(row));
    }
    // The total quantity takes the price decimals, like the quantity cells above it; the detail
    // uses the count decimals for its sums.
    sums.Put(sheet.totals, plan, formats, false);
    return sheet;
}

// The code appears only if the option is on and the product has one; otherwise the header names
// the product alone.
CString ProductHeader(const CString& strCode, const CString& strName, bool bProdCode)
{
    CString strText;
    if (bProdCode && !strCode.IsEmpty())
        strText.Format(u"货品代码：[%s]   品名规格：[%s]", strCode.GetString(), strName.GetString());
    else
        strText.Format(u"品名规格：[%s]", strName.GetString());
    return strText;
}

// Groups are runs of neighbouring lines with the same id, so the lines must arrive ordered by it;
// an id that comes back later opens a second group. Ids 7, 7, 9 give header, two lines, subtotal,
// header, line, subtotal: seven rows.
Sheet DetailSheet(const std::vector<DetailLine>& lines, int nView, const GridFormats& formats)
{
    Sheet sheet;
    const bool bProduct = nView == kProductView;
    const ColumnPlan plan = ColumnsOf(nView, kDetailLevel);
    const long nLines = static_cast<long>(lines.size());
    sheet.hasRows = nLines > 0;
    sheet.rows.reserve(lines.size() + 2);
    Sums group;
    Sums grand;
    bool bOpen = false;
    int nGroupKey = 0;
    // Writes the subtotal, adds it to the grand total and only then empties the group. Resetting
    // earlier would lose the sums.
    const auto close = [&] {
        SheetRow row;
        row.kind = RowKind::Subtotal;
        At(row, 1) = kSubtotalText;
        group.Put(row, plan, formats, true);
        sheet.rows.push_back(std::move(row));
        grand.Add(group);
        group = Sums();
        bOpen = false;
    };
    for (const DetailLine& line : lines) {
        const int nKey = bProduct ? line.productId : line.companyId;
        // bOpen tells whether a group is running, not the key, so an id of 0 can form a group like
        // any other.
        if (bOpen && nKey != nGroupKey)
            close();
        if (!bOpen) {
            SheetRow header;
            header.kind = RowKind::Header;
            if (bProduct)
                At(header, 1) = ProductHeader(line.code, line.product, formats.prodCode);
            else
                At(header, 1).Format(u"往来单位名称：[%s]", line.company.GetString());
            sheet.rows.push_back(std::move(header));
            nGroupKey = nKey;
            bOpen = true;
        }
        SheetRow row;
        At(row, 1) = line.date;
        if (bProduct) {
            At(row, plan.name) = line.company;
            At(row, 3) = line.unit;
            At(row, 11) = line.code;
        } else {
            At(row, 2) = line.code;
            At(row, plan.name) = line.product;
            At(row, 4) = line.unit;
        }
        At(row, plan.qty) = Price(line.qty, formats);
        At(row, plan.price) = Price(line.price, formats);
        At(row, plan.sales) = Price(line.sales, formats);
        PutCostColumns(row, plan, formats, line.sales, line.cost);
        group.Add(line.qty, line.sales, line.cost);
        sheet.rows.push_back(std::move(row));
    }
    // No change of id follows the last line, so its group is closed here. Without lines nothing is
    // open, and the totals are written as zeros.
    if (bOpen)
        close();
    grand.Put(sheet.totals, plan, formats, true);
    // Enough for a group per line at first; a shorter detail keeps its rows and one more.
    const long nNextRow = kFirstDataRow + static_cast<long>(sheet.rows.size());
    // Ten lines in one group make 12 sheet rows, so the count is kFirstDataRow + 12 as long as
    // that is below 30, and 31 otherwise. A single line makes 3 rows and reaches the limit, giving
    // 4; no lines give 1.
    sheet.usedRows = nNextRow < 3 * nLines ? nNextRow : 3 * nLines + 1;
    return sheet;
}

// ---- the chart ----

ChartData ChartEntries(const std::vector<SummaryRow>& rows, int nView, int nCount)
{
    struct Entry {
        ChartEntry entry;
        double whole;
    };
    std::vector<Entry> entries;
    entries.reserve(rows.size());
    for (const SummaryRow& row : rows) {
        // The profit passes through its two-decimal text and back, so the chart holds the rounded
        // figure and not the raw difference.
        const double dProfit = wcstod(CUtils::FormatNumber(row.sales - row.cost, 2).GetString(), nullptr);
        entries.push_back({{nView == kProductView ? row.product : row.company, dProfit}, std::trunc(dProfit)});
    }
    // Only the whole part decides the order, largest first, and equal ones keep the order of the
    // reply: 12.10 stays ahead of 12.90 if it came first. The fraction is cut towards zero, so
    // 0.50 and -0.50 rank the same.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.whole > b.whole; });
    ChartData chart;
    for (const Entry& e : entries) {
        // A count of 0 or less gives an empty chart; a count above the number of rows gives them
        // all.
        if (static_cast<int>(chart.size()) >= nCount)
            break;
        chart.push_back(e.entry);
    }
    return chart;
}

const char16_t* ChartTitle(int nView)
{
    return nView == kProductView ? u"货品利润统计图" : u"客户利润统计图";
}

const char16_t* ChartAxisTitle(int nView)
{
    return nView == kProductView ? u"货品" : u"客户";
}

// ---- places ----

std::vector<CRect> PlaceQueryBar(int nWidth)
{
    constexpr int top = 3, bottom = 27;
    // (gap before, width), the view box first at the page's right - 690.
    const struct {
        int gap;
        int width;
    } pieces[] = {{0, 73},  {0, 25}, {10, 63}, {0, 25}, {10, 100}, {0, 25},
                  {10, 50}, {0, 25}, {1, 90},  {1, 12}, {1, 90},   {10, 60}};
    std::vector<CRect> places;
    // Gaps and widths add up to 681, so the last piece ends 9 short of the right edge. At a width
    // of 1000 the first runs from 310 to 383 and the last from 931 to 991. Callers get the places
    // in the order of pieces, so a new piece in the middle shifts the later indexes.
    int x = nWidth - 690;
    for (const auto& piece : pieces) {
        x += piece.gap;
        places.emplace_back(x, top, x + piece.width, bottom);
        x += piece.width;
    }
    return places;
}

ActionRow PlaceActionRow(int nWidth, bool bLevelRight, bool bExportRight)
{
    constexpr int top = 38, bottom = 63, modeBottom = 62;
    ActionRow row;
    // Without the right the button gets no width, and the export place starts at 10 instead of 87.
    row.level = bLevelRight ? CRect(5, top, 77, bottom) : CRect(0, top, 0, bottom);
    const int exportLeft = row.level.right + 10;
    row.exportButton = CRect(exportLeft, top, exportLeft + 65, bottom);
    // Without the export right the print button moves into the export button's place: it starts at
    // 87 rather than 162 when the level button is there.
    const int printLeft = bExportRight ? row.exportButton.right + 10 : exportLeft;
    row.print = CRect(printLeft, top, printLeft + 60, bottom);
    row.preview = CRect(row.print.right, top, row.print.right + 40, bottom);
    // The mode controls are placed from the right edge inwards, each from the one before. At a
    // width of 1000 the list button spans 963 to 990, the chart button 935 to 963 and the label
    // 865 to 925.
    row.listMode = CRect(nWidth - 37, top, nWidth - 10, modeBottom);
    row.chartMode = CRect(row.listMode.left - 28, top, row.listMode.left, modeBottom);
    row.modeLabel = CRect(row.chartMode.left - 10 - 60, top, row.chartMode.left - 10, modeBottom);
    return row;
}

reportframe::ChartPlaces PlaceTopRow(int nWidth, int nHeight, int nGridTop)
{
    const int top = nGridTop + 2, bottom = nGridTop + 27;
    // From the right: 名往来单位 / 名货品, its drop button, the top-N box, 利润前, 饼图, 柱状图.
    const std::vector<CRect> places =
        reportframe::PlaceLeftwards(nWidth - 20, top, bottom, {{60, 0}, {25, 2}, {25, 0}, {40, 2}, {45, 10}, {65, 5}});
    reportframe::ChartPlaces row;
    // The indexes follow the order of the list above, which runs from right to left; both must be
    // changed together.
    row.topUnit = places[0];
    row.topDrop = places[1];
    row.topEdit = places[2];
    row.topLabel = places[3];
    row.pieRadio = places[4];
    row.barRadio = places[5];
    row.pieRadio.OffsetRect(0, 6);
    row.barRadio.OffsetRect(0, 6);
    // The chart takes the space below the row. For a page of 1000 by 600 with the grid's top at
    // 100 it covers 5 to 980 across and 131 to 560 down.
    row.chart = CRect(5, bottom + 4, nWidth - 20, nHeight - 40);
    return row;
}

} // namespace profit
