#pragma once
// Brings the books of a store written before money was kept in cents to the rules the
// writers follow now: every stored amount a whole number of cents, every partner's and
// account's balance equal to its opening amount plus its rows, and every product's ledger
// costed in booking order. Running it again changes nothing.
#include "store/Database.h"

#include <string>

namespace msbd {

// Inside the caller's transaction; false with the reason when a statement failed. Each
// balance that moves by more than a cent is logged on standard error.
bool RepairBooks(Database& db, std::string* error);

}  // namespace msbd
