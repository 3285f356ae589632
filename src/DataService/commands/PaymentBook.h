#pragma once
// A receipt or payment booked outside a request's dispatch (the demo store) by the same
// steps "fund.payment.w" takes: its number, its money rows and the partner's balance.
#include "commands/Command.h"
#include "commands/Request.h"
#include "store/Database.h"

#include <string>

namespace msbd {

// A new bill from a request of "fund.payment.w"'s shape ("bill", "items"); its key and
// number in *md and *code. Outcome::Ok with *md empty when a statement failed (the error
// is in db).
Outcome InsertPayment(Database& db, const Request& req, std::string* md, std::string* code);

}  // namespace msbd
