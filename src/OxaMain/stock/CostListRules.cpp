/*
 * Turns the service's stock report into rows and from these builds the grid texts, the chart
 * entries and the print variables, without touching a window. Grid and print both start from
 * ReadStockRows and drop rows through IsRowHidden, so they agree on which products appear; the
 * chart entries are taken from whatever rows the caller passes, unfiltered. The small helpers hold
 * the rules for filter switching, column widths, visible rows, dates and labels. Nothing here
 * keeps state between calls: results depend on the arguments alone, apart from what the called
 * helpers add.
 */
#include "stock/CostListRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/PeriodBounds.h"
#include "framework/ShopPrintHeader.h"
#include "framework/Utils.h"
#include "stock/StockRights.h"

#include <platform/CRuntime.h>

#include <algorithm>

namespace costlist {

// A null reply gives no rows. The columns are found by field name once per reply, so the order in
// which the service sends them does not matter.
std::vector<StockRow> ReadStockRows(const Json::Value& reply)
{
    std::vector<StockRow> rows;
    if (reply.isNull())
        return rows;
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const auto at = [&](const char16_t* name) { return CMVGetJsonData::GetFieldIndex(fields, name); };
    const int id = at(u"product_id"), code = at(u"product_code"), name = at(u"product_name"),
              unit = at(u"product_unit"), initQty = at(u"init_qty"), initAmt = at(u"init_amt"),
              inQty = at(u"sum_in_qty"), inAmt = at(u"sum_in_amt"), outQty = at(u"sum_out_qty"),
              outAmt = at(u"sum_out_amt");
    for (const Json::Value& cells : ReplyRows(reply)) {
        StockRow row;
        row.productId = JsonInt(RowCell(cells, id));
        row.code = JsonText(RowCell(cells, code));
        row.name = JsonText(RowCell(cells, name));
        row.unit = JsonText(RowCell(cells, unit));
        row.initQty = JsonReal(RowCell(cells, initQty));
        row.initAmt = JsonReal(RowCell(cells, initAmt));
        row.inQty = JsonReal(RowCell(cells, inQty));
        row.inAmt = JsonReal(RowCell(cells, inAmt));
        row.outQty = JsonReal(RowCell(cells, outQty));
        row.outAmt = JsonReal(RowCell(cells, outAmt));
        rows.push_back(row);
    }
    return rows;
}

// Each filter can hide a row by itself. Both compare with exactly zero, on the raw values and not
// on the rounded text of the grid.
bool IsRowHidden(const StockRow& row, const RowFilters& filters)
{
    if (filters.hideZeroStock != 0 && row.ClosingQty() == 0)
        return true;
    return filters.hideZeroMovement != 0 && row.outQty + row.inQty == 0;
}

// The two filters exclude each other: switching one on clears the other. From {0, 1} this gives
// {1, 0}, and from {1, 0} it gives {0, 0}.
RowFilters ToggleZeroStock(RowFilters filters)
{
    return {filters.hideZeroStock != 0 ? 0 : 1, 0};
}

RowFilters ToggleZeroMovement(RowFilters filters)
{
    return {0, filters.hideZeroMovement != 0 ? 0 : 1};
}

// The caption names the action of the next press, not the present state.
const char16_t* ZeroStockCaption(const RowFilters& filters)
{
    return filters.hideZeroStock != 0 ? u"显示零库存" : u"隐藏零库存";
}

const char16_t* ZeroMovementCaption(const RowFilters& filters)
{
    return filters.hideZeroMovement != 0 ? u"显示零发生额" : u"隐藏零发生额";
}

bool IsAmountColumn(long col)
{
    return col == kColInitAmt || col == kColInAmt || col == kColOutAmt || col == kColLastAmt;
}

// One share per grid column, in column order. The code column gets no width when product codes are
// not in use, and the id column never gets any, though its cells still hold the ids other methods
// read.
std::vector<double> ColumnShares(bool bProdCode)
{
    return {0.06, bProdCode ? 0.08 : 0.0, -1, 0.06, 0.06, 0.08, 0.06, 0.08, 0.06, 0.08, 0.06, 0.08, 0, 0.05};
}

// Builds the texts and totals in one pass. Hidden rows count towards neither the totals nor the
// chart rows.
GridReport BuildGridReport(const std::vector<StockRow>& rows, const RowFilters& filters, const NumberFormat& format)
{
    GridReport report;
    const auto qty = [&](double value) { return CUtils::FormatNumber(value, format.countDecimals); };
    const auto amt = [&](double value) {
        return stock::AmountText(value, format.moneyDecimals, format.mayShowAmounts);
    };
    double sums[kColumnCount] = {};
    for (const StockRow& row : rows) {
        // Set before the filter test, so a reply whose rows are all hidden still counts as data.
        report.hasData = true;
        if (IsRowHidden(row, filters))
            continue;
        GridLine line;
        line.productId = row.productId;
        line.cells[kColCode] = row.code;
        line.cells[kColName] = row.name;
        line.cells[kColUnit] = row.unit;
        line.cells[kColInitQty] = qty(row.initQty);
        line.cells[kColInitAmt] = amt(row.initAmt);
        line.cells[kColInQty] = qty(row.inQty);
        line.cells[kColInAmt] = amt(row.inAmt);
        line.cells[kColOutQty] = qty(row.outQty);
        line.cells[kColOutAmt] = amt(row.outAmt);
        const CString lastQty = qty(row.ClosingQty());
        // The closing amount is rounded for the sum even when it is masked.
        const CString lastAmt = CUtils::FormatNumber(row.ClosingAmt(), format.moneyDecimals);
        line.cells[kColLastQty] = lastQty;
        line.cells[kColLastAmt] = amt(row.ClosingAmt());
        line.cells[kColId].Format(u"%d", row.productId);
        sums[kColInitQty] += row.initQty;
        sums[kColInitAmt] += row.initAmt;
        sums[kColInQty] += row.inQty;
        sums[kColInAmt] += row.inAmt;
        sums[kColOutQty] += row.outQty;
        sums[kColOutAmt] += row.outAmt;
        // The closing totals add up the rounded texts, so they match the figures a reader sees in
        // the column. With two decimals, 1.004 twice adds up to 2.00 and not to 2.008. The other
        // totals add the raw values.
        sums[kColLastQty] += wcstod(lastQty.GetString(), nullptr);
        sums[kColLastAmt] += wcstod(lastAmt.GetString(), nullptr);
        // Products with a negative closing amount stay in the grid but are not counted for the
        // chart.
        if (row.ClosingAmt() >= 0)
            ++report.chartRowCount;
        report.lines.push_back(line);
    }
    for (long col = kColInitQty; col <= kColLastAmt; ++col)
        report.totals[col] = IsAmountColumn(col) ? amt(sums[col]) : qty(sums[col]);
    return report;
}

// The height is reduced by 165 pixels for the parts around the rows and divided by 23 per row,
// with a minimum of 15 rows. A height of 600 gives 435 / 23 = 18, plus 1 makes 19.
int VisibleRows(int nPageHeight, long nGridRows)
{
    constexpr int kMinRows = 15;
    int rows = std::max((nPageHeight - 10 - 80 - 75) / 23 + 1, kMinRows);
    // One more row is added when the grid has more rows than fit: the 19 above become 20 for a
    // grid of 31 rows, but stay 19 for a grid of 19.
    if (rows > kMinRows && rows < nGridRows)
        ++rows;
    return rows;
}

// The date being corrected comes first, here and in CorrectEndDate, so the start and end arguments
// change places between the two.
CTime CorrectStartDate(CTime start, CTime end, CTime now)
{
    return periodbounds::BoundStart(start, end, now);
}

CTime CorrectEndDate(CTime end, CTime start, CTime now)
{
    return periodbounds::BoundEnd(end, start, now);
}

// Expects the year-month-day form with two-digit months: 2024-03-17 keeps 2024-03- and becomes
// 2024-03-01.
CString FirstOfMonth(const CString& strDay)
{
    return strDay.Left(8) + u"01";
}

// The id is what follows the fourth comma, without the ~ marks: a,b,c,d,15~ gives 15. With fewer
// than four commas the result is empty, which callers read as no picked product.
CString PickedProductId(const CString& strRecords)
{
    // Starting at -1 makes the first search begin at position 0.
    int pos = -1;
    for (int comma = 0; comma < 4; ++comma) {
        pos = strRecords.Find(u',', pos + 1);
        if (pos < 0)
            return CString();
    }
    CString id = strRecords.Mid(pos + 1);
    id.Replace(u"~", u"");
    return id;
}

// Names of up to six characters stay whole inside the brackets; a longer one is cut, so abcdefgh
// becomes [abcdef...].
CString ChartLabel(const CString& strName)
{
    if (strName.GetLength() < 7)
        return u"[" + strName + u"]";
    return u"[" + strName.Left(6) + u"...]";
}

// Sorts pointers, so the caller's rows keep their order. The stable sort leaves products with
// equal closing amounts in the order of the reply. A count of zero or less gives no entries.
std::vector<ChartEntry> ChartEntries(const std::vector<StockRow>& rows, int nCount, int nMoneyDecimals)
{
    std::vector<const StockRow*> order;
    for (const StockRow& row : rows)
        order.push_back(&row);
    std::stable_sort(order.begin(), order.end(),
                     [](const StockRow* a, const StockRow* b) { return a->ClosingAmt() > b->ClosingAmt(); });
    std::vector<ChartEntry> entries;
    for (const StockRow* row : order) {
        if (static_cast<int>(entries.size()) >= nCount)
            break;
        // The value goes through the rounded text, so the chart draws the same figure that the
        // number format displays.
        const CString value = CUtils::FormatNumber(row->ClosingAmt(), nMoneyDecimals);
        entries.push_back({ChartLabel(row->name), wcstod(value.GetString(), nullptr)});
    }
    return entries;
}

// Two decimals give 0.00, and zero or fewer give a plain 0.
CString ChartValueFormat(int nMoneyDecimals)
{
    if (nMoneyDecimals <= 0)
        return u"0";
    CString format = u"0.";
    for (int i = 0; i < nMoneyDecimals; ++i)
        format += u"0";
    return format;
}

// Values are stored under a row key: "1", "2" and so on for products, and "-1" for the header and
// the totals. Returns the number of product rows written.
int FillPrintVariables(const Json::Value& shop, const CString& strFrom, const CString& strTo, const Json::Value& reply,
                       const RowFilters& filters, const PrintFormat& format, PrintVariableMap& vars)
{
    const auto put = [&vars](const CString& row, const char16_t* field, const CString& value, const char16_t* type) {
        CMVGetJsonData::SetPrintVariable(row, field, value, type, vars);
    };
    const auto text = [](const CString& pattern, double value) {
        CString out;
        out.Format(pattern, value);
        return out;
    };
    const CString moneyType = format.useSymbol ? u"varMoneyfloat" : u"varchar";
    // A masked amount goes out as plain text, since its mark is no number and would not suit a
    // money type.
    const auto amount = [&](const CString& row, const char16_t* field, double value, const CString& type) {
        if (format.mayShowAmounts)
            put(row, field, text(format.moneyFormat, value), type);
        else
            put(row, field, stock::kHiddenAmount, u"varchar");
    };
    const auto count = [&](const CString& row, const char16_t* field, double value) {
        put(row, field, text(format.countFormat, value), u"varCountfloat");
    };

    PutShopPrintHeader(shop, vars);
    put(u"-1", u"BillSdt", strFrom, u"varchar");
    put(u"-1", u"BillEdt", strTo, u"varchar");
    // The header and dates are already in place, so an empty preview still shows them.
    if (reply.isNull())
        return 0;

    double preQty = 0, preAmt = 0, inQty = 0, inAmt = 0, outQty = 0, outAmt = 0, lastQty = 0, lastAmt = 0;
    int n = 0;
    for (const StockRow& row : ReadStockRows(reply)) {
        if (IsRowHidden(row, filters))
            continue;
        // Counted after the filter, so the printed numbers run without gaps even when rows are
        // hidden.
        ++n;
        CString key;
        key.Format(u"%d", n);
        put(key, u"RowNo", key, u"varchar");
        put(key, u"ProductName", row.name, u"varchar");
        put(key, u"ProductCode", row.code, u"varchar");
        put(key, u"UnitName", row.unit, u"varchar");
        amount(key, u"PreAmount", row.initAmt, moneyType);
        count(key, u"PreCount", row.initQty);
        amount(key, u"InAmount", row.inAmt, moneyType);
        count(key, u"InCount", row.inQty);
        amount(key, u"OutAmount", row.outAmt, moneyType);
        count(key, u"OutCount", row.outQty);
        amount(key, u"LastAmount", row.ClosingAmt(), moneyType);
        count(key, u"LastCount", row.ClosingQty());
        preQty += row.initQty;
        preAmt += row.initAmt;
        inQty += row.inQty;
        inAmt += row.inAmt;
        outQty += row.outQty;
        outAmt += row.outAmt;
        // The print adds the raw closing values and rounds only the finished total, unlike the
        // grid's closing totals.
        lastQty += row.ClosingQty();
        lastAmt += row.ClosingAmt();
    }
    // The totals use the money type regardless of the symbol setting, which affects only the
    // product rows.
    const CString sumType = u"varMoneyfloat";
    amount(u"-1", u"SumPreAmount", preAmt, sumType);
    count(u"-1", u"SumPreCount", preQty);
    amount(u"-1", u"SumInAmount", inAmt, sumType);
    count(u"-1", u"SumInCount", inQty);
    amount(u"-1", u"SumOutAmount", outAmt, sumType);
    count(u"-1", u"SumOutCount", outQty);
    amount(u"-1", u"SumLastAmount", lastAmt, sumType);
    count(u"-1", u"SumLastCount", lastQty);
    return n;
}

// Action 4, the preview, opens even with 0 rows; any other action needs at least one.
bool OpensDesigner(int nAction, int nRows)
{
    return nRows > 0 || nAction == 4;
}

} // namespace costlist
