#pragma once
// What sales bills have delivered of a sale order: sorderitems.pay_mqty in main
// units, each sales line counted once, and the order's state (done when no line is short).
#include "store/Database.h"

#include <cstdint>

namespace msbd {

// Counts (sign +1) or takes back (sign -1) the delivery of a saved sales bill on the
// order it names (sales.sorder_id); nothing when it names none. The bill must be live:
// take back before changing or deleting it, count after saving it. A return (tye 2)
// counts the other way.
void ApplyDelivery(Database& db, std::int64_t saleId, int sign);
// Sets the order's state from its lines, leaving a closed order closed.
void UpdateOrderState(Database& db, std::int64_t orderId);
// Adds (mqty > 0) or takes back (mqty < 0) a delivered quantity of one product in main
// units: filling the order's lines of the product in line order, any rest on the last
// one; taken back from the last line on, never below 0. Leaves the state alone.
void SpreadDelivery(Database& db, std::int64_t orderId, std::int64_t productId, double mqty);

}  // namespace msbd
