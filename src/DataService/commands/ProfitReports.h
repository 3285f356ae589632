#pragma once
// Profit of sales, read from the stock ledger: the out rows of live sales bills carry
// the selling amount after the bill discount (out_amt) and the moving average cost
// (cost_amt); a return's row is negative. Each row's cost is rounded to the fen
// before anything is summed, so every profit figure adds up the same way.
#include "commands/Command.h"

#include <string>

namespace msbd {

Outcome ProfitByCompany(CommandContext& ctx);       // rpt.profit.company.stat
Outcome ProfitByCompanyDetail(CommandContext& ctx); // rpt.profit.company.stat.detail
Outcome ProfitByProduct(CommandContext& ctx);       // rpt.profit.product.stat
Outcome ProfitByProductDetail(CommandContext& ctx); // rpt.profit.product.stat.detail

// " FROM ... WHERE ..." of the ledger's out rows of live sales bills, with their bill b,
// partner c and product p, for a statement that goes on with " AND ..." conditions on them.
std::string SalesLedgerRows();

// Sales revenue and cost of sales of the request's period (from_on / to_on), for the
// reports that show the period's profit beside other figures. False with a Chinese
// message when a date is not a date.
bool SalesProfitTotals(Database& db, const Request& req, double* outAmt, double* costAmt, std::string* error);

} // namespace msbd
