#include "books/StockCost.h"

#include "books/Books.h"

#include <cmath>
#include <cstddef>

namespace msbd {
namespace {

// Below this a blended quantity is no divisor.
constexpr double kBlendEpsilon = 1e-7;

bool Negative(double qty)
{
    return qty <= -kQtyEpsilon;
}

// Books one row at the given price: what goes out leaves at that price, what comes in
// adds its own amount. With no stock left the price carries on unchanged.
void Apply(CostRow& row, CostState& state, double price)
{
    row.costPrc = row.tye == kStockOut ? price : 0.0;
    row.costAmt = row.outQty * price;
    state.qty += row.inQty - row.outQty;
    state.amt += row.inAmt - row.costAmt;
    state.prc = state.qty >= kQtyEpsilon ? state.amt / state.qty : price;
    row.last = state;
}

// The price of a negative stretch: the stock before it blended with the purchases that
// arrive while it lasts; without such purchases the running price.
double StretchPrice(const CostState& before, double inQty, double inAmt)
{
    if (inQty < kQtyEpsilon)
        return before.prc;
    const double qty = before.qty + inQty;
    if (std::fabs(qty) >= kBlendEpsilon)
        return (before.amt + inAmt) / qty;
    return inAmt / inQty;  // the purchases just cover what was owed: their own price
}

}  // namespace

void CostRows(std::vector<CostRow>& rows, CostState start)
{
    CostState state = start;
    const std::size_t n = rows.size();
    std::size_t i = 0;
    // Every step moves i on by at least one row, and each look-ahead covers only the
    // rows that are booked right after it, so the walk is linear in the rows.
    while (i < n) {
        CostRow& row = rows[i];
        if (row.tye == kStockOpening) {
            state = row.last;
            ++i;
            continue;
        }
        if (!Negative(state.qty + row.inQty - row.outQty)) {
            Apply(row, state, state.prc);
            ++i;
            continue;
        }
        // The stock goes (or stays) below zero here: find where the stretch ends (the row
        // that brings it back, an opening row, or the end) and which purchases it takes.
        double qty = state.qty;
        double inQty = 0.0;
        double inAmt = 0.0;
        std::size_t end = i;
        for (std::size_t j = i; j < n && rows[j].tye != kStockOpening; ++j) {
            if (Negative(qty) && rows[j].inQty >= kQtyEpsilon) {
                inQty += rows[j].inQty;
                inAmt += rows[j].inAmt;
            }
            qty += rows[j].inQty - rows[j].outQty;
            end = j + 1;
            if (!Negative(qty))
                break;
        }
        const double price = StretchPrice(state, inQty, inAmt);
        for (; i < end; ++i)
            Apply(rows[i], state, price);
    }
}

}  // namespace msbd
