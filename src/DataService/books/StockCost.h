#pragma once
// The moving weighted average cost over one product's ledger rows, in memory. A
// purchase mixes into the running average; anything going out is costed at it.
// Stock that runs negative is costed at the price of the purchases that bring it back:
// the stock before the stretch and every purchase arriving while the stock is below
// zero blend into one price, at which every row of the stretch goes out.
#include <cstdint>
#include <vector>

namespace msbd {

struct CostState {
    double qty = 0.0;
    double prc = 0.0;
    double amt = 0.0;
};

struct CostRow {
    int tye = 0;  // kStockOpening, kStockIn, kStockOut
    double inQty = 0.0;
    double inAmt = 0.0;
    double outQty = 0.0;
    // Computed (an opening row keeps what it holds: last = its opening values).
    double costPrc = 0.0;
    double costAmt = 0.0;
    CostState last;
};

// Costs the rows in ledger order from the state after the row before them. That row
// must not lie inside a stretch of negative stock: it is an opening row, a row after
// which the stock is not negative, or the beginning (a zero state).
void CostRows(std::vector<CostRow>& rows, CostState start);

}  // namespace msbd
