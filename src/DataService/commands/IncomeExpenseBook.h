#pragma once
// Income and expense entries, transfers and income and expense items booked outside a
// request's dispatch (the demo store) by the same steps "fund.szd.i", "fund.zkd.i" and
// "project.i" take.
#include "commands/Command.h"
#include "commands/Request.h"
#include "store/Database.h"

#include <cstdint>
#include <string>

namespace msbd {

// A new entry from a request of "fund.szd.i"'s shape; its id, key and number in *id, *md
// and *code. Outcome::Ok with *id 0 when a statement failed (the error is in db).
Outcome InsertIncomeExpense(Database& db, const Request& req, std::int64_t* id, std::string* md, std::string* code);
// A new transfer from a request of "fund.zkd.i"'s shape; *md empty when a statement failed.
Outcome InsertTransfer(Database& db, const Request& req, std::string* md, std::string* code);
// A new item from a request of "project.i"'s shape; *id 0 when a statement failed.
Outcome InsertProject(Database& db, const Request& req, std::int64_t* id);

}  // namespace msbd
