// The stock statistics report's rules without a window: the reply read into
// rows, the closing values, the two row filters, the grid's texts and totals,
// the date bounds, the picked product's id, the chart's entries and the print
// variables. The report page, its chart and its print share them.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>
#include <platform/Time.h>

#include <json/value.h>

#include <vector>

namespace costlist {

// One product of the "rpt.stock.stat" reply; a field missing from "flds" reads as 0 or empty.
struct StockRow {
    int productId = 0;
    CString code;
    CString name;
    CString unit;
    double initQty = 0, initAmt = 0;
    double inQty = 0, inAmt = 0;
    double outQty = 0, outAmt = 0;
    double ClosingQty() const { return initQty + inQty - outQty; }
    double ClosingAmt() const { return initAmt + inAmt - outAmt; }
};

// The rows in the reply's order; none for a null reply.
std::vector<StockRow> ReadStockRows(const Json::Value& reply);

// The page's two row filters; they exclude each other.
struct RowFilters {
    int hideZeroStock = 0;
    int hideZeroMovement = 0;
};
// Quantities only: a zero closing quantity, or no quantity received nor issued.
bool IsRowHidden(const StockRow& row, const RowFilters& filters);
RowFilters ToggleZeroStock(RowFilters filters);
RowFilters ToggleZeroMovement(RowFilters filters);
const char16_t* ZeroStockCaption(const RowFilters& filters);    // "隐藏零库存" / "显示零库存"
const char16_t* ZeroMovementCaption(const RowFilters& filters); // "隐藏零发生额" / "显示零发生额"

// The report grid's columns.
enum Column : long {
    kColNo = 0,
    kColCode = 1,
    kColName = 2,
    kColUnit = 3,
    kColInitQty = 4,
    kColInitAmt = 5,
    kColInQty = 6,
    kColInAmt = 7,
    kColOutQty = 8,
    kColOutAmt = 9,
    kColLastQty = 10,
    kColLastAmt = 11,
    kColId = 12,
    kColAction = 13,
    kColumnCount = 14,
};
bool IsAmountColumn(long col);
// Shares of the grid width for CUtils::SetColumnWidthsByShare.
std::vector<double> ColumnShares(bool bProdCode);

struct NumberFormat {
    int countDecimals = 2;
    int moneyDecimals = 2;
    bool mayShowAmounts = true; // right "0100"
};

// The texts of one shown row, columns 1 to 12, and its product.
struct GridLine {
    CString cells[kColumnCount];
    int productId = 0;
};
struct GridReport {
    std::vector<GridLine> lines;  // the shown rows, in the reply's order
    CString totals[kColumnCount]; // columns 4 to 11 of the totals row
    bool hasData = false;         // the reply had a row, shown or not
    int chartRowCount = 0;        // shown rows whose closing amount is not negative
};
// The closing totals add the closing values as shown (rounded); the other
// totals add the raw values.
GridReport BuildGridReport(const std::vector<StockRow>& rows, const RowFilters& filters, const NumberFormat& format);

// Grid rows that fit a page of that height (at least 15).
int VisibleRows(int nPageHeight, long nGridRows);

// A date changed by hand, against the other end of the period and now.
CTime CorrectStartDate(CTime start, CTime end, CTime now);
CTime CorrectEndDate(CTime end, CTime start, CTime now);
// The first day of the month of a "%Y-%m-%d" day, as the same text.
CString FirstOfMonth(const CString& strDay);

// The product id of the picker's records: what follows the fourth comma, "~" removed.
CString PickedProductId(const CString& strRecords);

// The chart's label of a product name: "[name]", or its first 6 characters and "...]".
CString ChartLabel(const CString& strName);
struct ChartEntry {
    CString label;
    double value = 0;
};
// At most nCount entries by closing amount, largest first; equal amounts keep
// the reply's order, each product its own entry. The value is rounded to the
// money decimals.
std::vector<ChartEntry> ChartEntries(const std::vector<StockRow>& rows, int nCount, int nMoneyDecimals);
// The data labels' number format: "0." and one "0" per money decimal ("0" for none).
CString ChartValueFormat(int nMoneyDecimals);

// What the print variables follow.
struct PrintFormat {
    bool useSymbol = false;     // "cfg.IsUseSymbol"
    bool mayShowAmounts = true; // right "0100"
    CString countFormat = u"%.02f";
    CString moneyFormat = u"%.02f";
};
// The shop's values (a null shop adds none), the period, then, for a reply that
// is not null, a detail row per shown product and the eight sums. Answers the
// number of detail rows.
int FillPrintVariables(const Json::Value& shop, const CString& strFrom, const CString& strTo, const Json::Value& reply,
                       const RowFilters& filters, const PrintFormat& format, PrintVariableMap& vars);
// Print (2) with no row shows "没有打印内容！"; a preview (4) opens the designer all the same.
bool OpensDesigner(int nAction, int nRows);

} // namespace costlist
