// The old ledger of the golden conversion test: a 青禾簿 shop booked through the
// legacy library's own writers, so that its books agree (stock, arrears,
// balances, points, counters), then its Warehouse table dropped. And the old
// figures read from it, one "figure -> value" row each, the shape the golden
// file holds and the converted store's reports are put in.
#pragma once

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <map>
#include <string>

namespace oxa::test {

class OlderLayoutStore;

// Books the shop on a ledger with the built-in rows; test failures name the writer that refused.
void BookOldLedger(OlderLayoutStore& ledger);

// Figure name -> value text (numbers "%.2f", counts and codes as they are).
using LedgerFigures = std::map<std::string, std::string>;

// The figures as the old ledger's books hold them.
LedgerFigures OldLedgerFigures(CppSQLite3DB& db);

// The figures in a table [Figures] (*figure, value) of db, for MatchesGolden.
void PutFigures(CppSQLite3DB& db, const LedgerFigures& figures);

} // namespace oxa::test
