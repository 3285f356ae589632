#pragma once
// The stock ledger (stocks rows) and the moving weighted average cost. Every change of
// stock is a ledger row; products.cur_stock and every row's cost and running values
// follow from the rows in date and booking order, so removing or changing a bill is removing its
// rows and computing the product again.
#include "store/Database.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace msbd {

struct StockMove {
    std::int64_t productId = 0;
    std::int64_t itemId = 0;  // the bill line (saleitems/puritems id)
    double qty = 0.0;         // main units; a return is negative
    double prc = 0.0;         // main-unit price after line and bill discount
    double amt = 0.0;         // qty × prc, as the bill booked it
};

// Where a bill's rows stand in the ledger: the booking time of its first row and every
// row's product and id, in id order. A changed bill's rows take these places again.
struct StockPlace {
    std::string bookedAt;
    std::vector<std::pair<std::int64_t, std::int64_t>> rows;  // product, row id
};
StockPlace BillStockPlace(Database& db, int tye, std::int64_t billId);

// Writes a bill's rows (kStockIn for purchases, kStockOut for sales) and computes the
// products they touch. Without a place the rows are booked now, after every row of their
// day; with the place of the bill's earlier rows (read before they were removed) they keep it.
void AddBillStock(Database& db, int tye, std::int64_t billId, std::string_view code, std::string_view optOn,
                  std::int64_t companyId, const std::vector<StockMove>& moves, const StockPlace* place = nullptr);
// Removes a bill's rows and computes the products they touched.
void RemoveBillStock(Database& db, int tye, std::int64_t billId);
// Computes stock and cost of one product from its ledger; false when the product has
// no ledger or the computation failed (error recorded in db).
bool RecalculateProduct(Database& db, std::int64_t productId);

}  // namespace msbd
