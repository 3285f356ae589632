#pragma once
// Points that a saved sales bill earns its customer's member card, by the shop's rule.
#include "store/Database.h"

#include <cstdint>

namespace msbd {

// Records the points of a sales bill (a return takes points off); nothing when the customer is no member.
void EarnSalePoints(Database& db, std::int64_t saleId);
// Takes back what the bill earned (before the bill is changed or deleted).
void TakeBackSalePoints(Database& db, std::int64_t saleId);

}  // namespace msbd
