// The arithmetic of the order lines over plain values: a line recomputed after
// its quantity, price or amount was edited, the totals row, the fully shipped
// test, the row commands over the rows' cell texts, and the price a product
// takes for the order's customer. The screen reads the cells, calls these and
// writes the texts back; tests call them without windows. Roundings go through
// billlines::Fmt/Round, so a value rounds exactly as it will show.
#pragma once

#include "billentry/BillLines.h"
#include "billentry/BillProductRules.h"

#include <platform/CString.h>

#include <optional>
#include <vector>

namespace orderlines {

using billlines::Decimals;

// The numbers of one line as its cells hold them (0 for an empty cell).
struct LineNumbers {
    double dQty = 0;    // 数量, in the unit of the line
    double dPrice = 0;  // 单价, per unit of the line
    double dAmount = 0; // 金额
    double dRatio = 0;  // 换算率
};

// The texts a recomputation writes; a cell left empty here keeps its text.
struct LineTexts {
    std::optional<CString> qty, mainQty, mainPrice, price, amount;
};

// 数量 or 单价 edited: the main-unit quantity and price and the amount follow
// quantity × price, the ratio taken at price decimals (0 counts as 1). The key
// handler passes bWriteQty false: the cell being typed in keeps its text.
LineTexts FromQtyOrPrice(const LineNumbers& line, const Decimals& dec, bool bWriteQty);
// 金额 edited: the prices come back as amount ÷ quantity (0 without a
// quantity); a negative amount on a positive quantity turns the quantity.
LineTexts FromAmount(const LineNumbers& line, const Decimals& dec);

// ---- the totals row ----
struct TotalsLine {
    bool bNamed = false; // 品名规格 not blank
    double dMainQty = 0;
    double dQty = 0;
    double dPrice = 0;
    double dAmount = 0;
    double dShipped = 0;
};
struct Totals {
    double dMainQty = 0;
    double dQty = 0;
    double dAmount = 0;
    double dShipped = 0;
    std::vector<std::optional<CString>> amountFixes; // one per line: the amount the line takes (rederive only)
};
// With bRederive a line whose amount no longer is quantity × price takes it again.
Totals SumLines(const std::vector<TotalsLine>& lines, bool bRederive, const Decimals& dec);

// A line that cannot be edited from the grid any more: a listed product
// (id neither empty nor "0") whose shipped quantity reached its quantity, both
// not 0. The texts as the cells show them, thousands separators included.
bool IsFullyShipped(const CString& strProductId, const CString& strQty, const CString& strShipped);

// ---- row commands over the rows' cell texts ----
// rows[i] holds the texts of grid row i + 1, index = column (0 unused), each
// row with at least nameCol + 1 entries; the commands may add or remove rows.
using Row = std::vector<CString>;
struct RowShape {
    int nColumns = 22;     // the last column
    int nNameCol = 2;      // filled: this column not blank
    int nLastCopyCol = 19; // a copy takes columns 1 to this one
    int nVisibleRows = 11; // the rows that fit the grid
};
// 1 insert an empty line at r, 2 copy r below the last filled line, 3 delete
// r, 4 clear r. False when nothing was done to move lines (a copy of an empty
// line; a delete that only cleared), as the screen's highlight needs to know.
bool ApplyRowCommand(std::vector<Row>& rows, int nRow, int nKind, const RowShape& shape);
bool IsFilled(const Row& row, int nNameCol);

// ---- prices for the order's customer ----
// What a line is priced for (named partner N, price class K): billrules' rule.
using billrules::PartnerPricing;
using billrules::ProductPrices;
// The price a product enters a line with: the customer price when one was
// found for a named customer, else wholesale for "批发客户" and for named
// customers, else retail.
double FillPrice(const PartnerPricing& pricing, std::optional<double> customerPrice, const ProductPrices& prices);

// A change of the line's unit: what its prices and amount become.
struct UnitChange {
    PartnerPricing pricing;
    ProductPrices prices;      // per main unit, at price decimals
    double customerPrice = 0;  // the exact query's price for the new unit (0 for none)
    double oldRatio = 1;       // the ratio cell before (0 counts as 1)
    double newRatio = 1;       // the new unit's
    double mainPrice = 0;      // the main-unit price cell before
    double qty = 0;            // the line's quantity
};
struct UnitChangeTexts {
    double scale = 1;          // billrules::UnitScale of the two ratios
    bool unitChanged = false;
    std::optional<CString> mainPrice, price, amount;
};
UnitChangeTexts ApplyUnitChange(const UnitChange& in, const Decimals& dec);

} // namespace orderlines
