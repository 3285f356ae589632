#pragma once
// A sale order booked outside a request's dispatch (the demo store) by the same steps
// "sorder.i" and "sorder.p" take: its number, lines, state and deposit.
#include "commands/Command.h"
#include "commands/Request.h"
#include "store/Database.h"

#include <cstdint>
#include <string>

namespace msbd {

// A new order from a request of "sorder.i"'s shape ("bill", "items"); its id and number
// in *id and *code. Outcome::Ok with *id 0 when a statement failed (the error is in db).
Outcome InsertOrder(Database& db, const Request& req, std::int64_t* id, std::string* code);
// "sorder.p": closes (state 2) or reopens (state 0) a stored order.
Outcome SetOrderState(Database& db, std::int64_t id, std::int64_t wanted);

}  // namespace msbd
