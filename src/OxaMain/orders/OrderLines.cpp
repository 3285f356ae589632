// The order lines' arithmetic, totals, shipped test, row commands and prices.
#include "orders/OrderLines.h"

#include <platform/CRuntime.h>

#include <algorithm>
#include <cmath>

namespace orderlines {

namespace {

// Quantities closer to zero than this count as none, so FromAmount does not divide by them.
constexpr double kQtyEpsilon = 1e-6;

// An empty ratio cell reads as 0. Taking it as 1 leaves quantities and prices unscaled and keeps
// the divisions by a ratio defined.
double OneIfZero(double dValue)
{
    return dValue == 0 ? 1.0 : dValue;
}

// A number as a cell shows it: "1,000.00" reads as 1000.
double ShownNumber(CString strText)
{
    // wcstod stops at the first comma, so "1,000.00" would read as 1 if the separators stayed.
    strText.Remove(u',');
    strText.Trim();
    return strText.IsEmpty() ? 0.0 : wcstod(strText, nullptr);
}

void ClearRow(Row& row)
{
    for (CString& cell : row)
        cell.Empty();
}

Row EmptyRow(const RowShape& shape)
{
    // One entry more than the columns, because index 0 is unused: 22 columns need 23 entries.
    return Row(static_cast<std::size_t>(shape.nColumns + 1));
}

} // namespace

LineTexts FromQtyOrPrice(const LineNumbers& line, const Decimals& dec, bool bWriteQty)
{
    // The bill's rule without its list price and rate: the same roundings.
    billlines::LineNumbers bill;
    // The line's old amount is not passed on, since it is worked out anew. The price text is never
    // set in the result, so the price cell keeps what it shows.
    bill.dQty = line.dQty;
    bill.dPrice = line.dPrice;
    bill.dRatio = line.dRatio;
    billlines::LineRules rules;
    rules.dec = dec;
    const billlines::LineTexts texts = billlines::FromQtyOrPrice(bill, rules);
    LineTexts out;
    if (bWriteQty)
        out.qty = texts.qty;
    out.mainQty = texts.baseQty;
    out.mainPrice = texts.basePrice;
    out.amount = texts.amount;
    return out;
}

// Example: quantity 4, ratio 2 and amount 100 give a price of 25 and a main price of 12.5. With
// amount -100 the quantity turns to -4 and the main quantity to -8, while the prices stay 25 and
// 12.5.
LineTexts FromAmount(const LineNumbers& line, const Decimals& dec)
{
    LineTexts out;
    double q = billlines::Round(line.dQty, dec.nCount);
    const double a = billlines::Round(line.dAmount, dec.nPrice);
    // The ratio is rounded before the zero test, so 0.004 at two decimals becomes 0 and then
    // counts as 1.
    const double k = OneIfZero(billlines::Round(line.dRatio, dec.nPrice));
    // Only this case writes the quantities. A positive amount on a negative quantity leaves them
    // alone and gives a negative price.
    if (a < 0 && q > 0) {
        q = -q;
        out.qty = billlines::Fmt(q, dec.nCount);
        out.mainQty = billlines::Fmt(q * k, dec.nCount);
    }
    out.amount = billlines::Fmt(a, dec.nPrice);
    if (std::fabs(q) < kQtyEpsilon) {
        out.price = billlines::Fmt(0, dec.nPrice);
        out.mainPrice = billlines::Fmt(0, dec.nPrice);
    } else {
        out.price = billlines::Fmt(a / q, dec.nPrice);
        out.mainPrice = billlines::Fmt(a / q / k, dec.nPrice);
    }
    return out;
}

Totals SumLines(const std::vector<TotalsLine>& lines, bool bRederive, const Decimals& dec)
{
    // Quantities and amounts as the bill sums them; a line without a list
    // price keeps its price, so only the amount is re-derived.
    std::vector<billlines::TotalsLine> bill(lines.size());
    Totals totals;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bill[i].bNamed = lines[i].bNamed;
        bill[i].dBaseQty = lines[i].dMainQty;
        bill[i].dQty = lines[i].dQty;
        bill[i].dPrice = lines[i].dPrice;
        bill[i].dAmount = lines[i].dAmount;
        // Each shipped quantity is rounded before it is added, so the total agrees with the
        // rounded lines: 1.004 twice at two decimals gives 2.00, not 2.01.
        if (lines[i].bNamed)
            totals.dShipped += billlines::Round(lines[i].dShipped, dec.nCount);
    }
    const billlines::Totals sums = billlines::SumLines(bill, bRederive, dec);
    totals.dMainQty = sums.dBaseQty;
    totals.dQty = sums.dQty;
    totals.dAmount = sums.dAmount;
    totals.amountFixes.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        totals.amountFixes[i] = sums.fixes[i].amount;
    return totals;
}

bool IsFullyShipped(const CString& strProductId, const CString& strQty, const CString& strShipped)
{
    CString id = strProductId;
    id.Trim();
    if (id.IsEmpty() || id == u"0")
        return false;
    const double q = ShownNumber(strQty);
    const double s = ShownNumber(strShipped);
    // The zero tests keep empty cells, which read as 0, from counting as shipped. "1,000.00"
    // against "1,000.00" is fully shipped; against "999" it is not.
    return q <= s && q != 0 && s != 0;
}

bool IsFilled(const Row& row, int nNameCol)
{
    // A row too short to have the name column counts as empty instead of being read past its end.
    if (nNameCol < 0 || static_cast<std::size_t>(nNameCol) >= row.size())
        return false;
    CString name = row[static_cast<std::size_t>(nNameCol)];
    name.Trim();
    return !name.IsEmpty();
}

bool ApplyRowCommand(std::vector<Row>& rows, int nRow, int nKind, const RowShape& shape)
{
    const long n = static_cast<long>(rows.size());
    if (nRow < 1 || nRow > n)
        return false;
    // Short rows are padded first, so the copy below can index each column up to nColumns.
    for (Row& row : rows)
        if (row.size() < static_cast<std::size_t>(shape.nColumns + 1))
            row.resize(static_cast<std::size_t>(shape.nColumns + 1));
    const auto filled = [&](long r) { return r >= 1 && r <= static_cast<long>(rows.size()) &&
                                             IsFilled(rows[static_cast<std::size_t>(r - 1)], shape.nNameCol); };
    // The last row normally stays empty; a filled one (an import may leave
    // it so) also makes room, so that no line falls off the end.
    const auto growIfFull = [&] {
        // With 11 rows and row 10 filled, an insert above it would push that line into row 11, the
        // last one. Growing to 12 keeps an empty row at the end.
        if (filled(n - 1) || filled(n))
            rows.push_back(EmptyRow(shape));
    };
    const std::size_t r = static_cast<std::size_t>(nRow - 1);
    switch (nKind) {
    case 1: // insert
        growIfFull();
        // Runs from the bottom up so that each row is copied before it is overwritten. Inserting
        // at 3 of 5 rows moves 4 to 5, then 3 to 4, and clears 3.
        for (std::size_t i = rows.size() - 1; i > r; --i)
            rows[i] = rows[i - 1];
        ClearRow(rows[r]);
        return true;
    case 2: { // copy below the last filled line
        if (!filled(nRow))
            return false;
        growIfFull();
        // Searches upwards for the last filled row and takes the one below it: with rows 1 to 4
        // filled, the copy lands in row 5. After growIfFull the last row is empty, so that target
        // exists.
        for (long target = static_cast<long>(rows.size()); target >= 2; --target) {
            if (!filled(target - 1))
                continue;
            // These references are taken only after growIfFull, because adding a row can move the
            // whole vector and leave earlier ones dangling.
            Row& dest = rows[static_cast<std::size_t>(target - 1)];
            const Row& src = rows[r];
            for (int col = 1; col <= shape.nColumns; ++col)
                dest[static_cast<std::size_t>(col)] = col <= shape.nLastCopyCol ? src[static_cast<std::size_t>(col)]
                                                                                  : CString();
            break;
        }
        return true;
    }
    case 3: { // delete
        long last = 0;
        for (long i = n; i >= 1; --i)
            if (filled(i)) {
                last = i;
                break;
            }
        // At or below the last filled line there is nothing to move up, so the row is only
        // cleared. A spare row is dropped if the grid is longer than its visible part and this was
        // not its last row.
        if (nRow >= last) {
            ClearRow(rows[r]);
            if (n > shape.nVisibleRows && nRow < n)
                rows.pop_back();
            return false;
        }
        for (std::size_t i = r; i + 1 < rows.size(); ++i)
            rows[i] = rows[i + 1];
        // After the shift the filled lines end at last - 1. Clearing from last on removes leftover
        // texts of unnamed rows and the doubled final row.
        for (long i = last; i <= n; ++i)
            ClearRow(rows[static_cast<std::size_t>(i - 1)]);
        // With 14 rows and 11 visible, a last filled line at 12 leaves 13 rows, and one at 8
        // leaves 11. A grid shorter than the visible part is filled up with empty rows.
        const long newCount = last > shape.nVisibleRows ? n - 1 : shape.nVisibleRows;
        rows.resize(static_cast<std::size_t>(std::max(newCount, 1L)), EmptyRow(shape));
        return true;
    }
    case 4:
        ClearRow(rows[r]);
        return true;
    default:
        return false;
    }
}

double FillPrice(const PartnerPricing& pricing, std::optional<double> customerPrice, const ProductPrices& prices)
{
    // A stored customer price of 0 counts as not found, and the value is read only when it was
    // found.
    const bool found = customerPrice.has_value() && *customerPrice != 0;
    const billrules::PriceSource source = billrules::ChooseFillPrice(false, found, pricing);
    return billrules::PriceOf(source, prices, found ? *customerPrice : 0);
}

UnitChangeTexts ApplyUnitChange(const UnitChange& in, const Decimals& dec)
{
    UnitChangeTexts out;
    const double oldRatio = OneIfZero(in.oldRatio);
    const double newRatio = OneIfZero(in.newRatio);
    out.unitChanged = oldRatio != newRatio;
    out.scale = billrules::UnitScale(oldRatio, newRatio);
    const double m = out.scale;
    // A customer's price is for the unit it was stored with: per main unit it
    // is that price over the ratio, scaled back it is the unit's own price.
    const billrules::PriceSource source = billrules::ChooseUnitPrice(false, in.pricing);
    // Example: a customer price of 24 for a unit of ratio 12 enters as 2 per main unit. The ratio
    // cannot be 0 here because OneIfZero has replaced it.
    const double b = billrules::PriceOf(source, in.prices, in.customerPrice / newRatio);
    const int P = dec.nPrice;
    if (b != 0) {
        // The price is rounded before it is multiplied, so the amount fits the price shown: 3.333
        // at two decimals times 3 gives 9.99, not 10.00.
        const double price = billlines::Round(b * m, P);
        out.mainPrice = billlines::Fmt(price, P);
        out.price = billlines::Fmt(price, P);
        out.amount = billlines::Fmt(price * in.qty, P);
    } else if (out.unitChanged) {
        // Without a price to take, the old main price is scaled to the new unit and its own cell
        // is left alone. If the unit did not change either, no text is set.
        out.price = billlines::Fmt(in.mainPrice * m, P);
        out.amount = billlines::Fmt(in.mainPrice * in.qty * m, P);
    }
    return out;
}

} // namespace orderlines
