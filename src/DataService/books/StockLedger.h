#pragma once
// The stock ledger (stocks rows) and the moving weighted average cost. Every change of
// stock is a ledger row; products.cur_stock and every row's cost and running values
// follow from the rows in date order, so removing or changing a bill is removing its
// rows and computing the product again.
#include "store/Database.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace msbd {

struct StockMove {
    std::int64_t productId = 0;
    std::int64_t itemId = 0;  // the bill line (saleitems/puritems id)
    double qty = 0.0;         // main units; a return is negative
    double prc = 0.0;         // main-unit price after line and bill discount
    double amt = 0.0;         // qty × prc, as the bill booked it
};

// Writes a bill's rows (kStockIn for purchases, kStockOut for sales) and computes the
// products they touch.
void AddBillStock(Database& db, int tye, std::int64_t billId, std::string_view code, std::string_view optOn,
                  std::int64_t companyId, const std::vector<StockMove>& moves);
// Removes a bill's rows and computes the products they touched.
void RemoveBillStock(Database& db, int tye, std::int64_t billId);
// Computes stock and cost of one product from its ledger; false when the product has
// no ledger or the computation failed (error recorded in db).
bool RecalculateProduct(Database& db, std::int64_t productId);

}  // namespace msbd
