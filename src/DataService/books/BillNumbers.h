#pragma once
// Bill numbers: the kind's prefix, the bill's year and month, and a sequence of at
// least four digits ("XSD2026120001"); one counter per kind and month in billcodes
// (bt, pre, yyyymm, seq). Kinds: XSD sales, JHD purchases, XSDD sale orders, SKD
// receipts, FKD payments, SZD income/expense entries, ZKD transfers.
#include "store/Database.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace msbd {

// The bill a number is assigned to again (its own number is no clash): an id of
// sales/purs/sorders, or the md of money rows.
struct BillRef {
    std::int64_t id = 0;
    std::string md;
};

bool IsBillKind(std::string_view bt);
// The next number of the kind for the date; proposing reserves nothing.
std::string ProposeBillCode(Database& db, std::string_view bt, std::string_view optOn);
// The number a bill is saved with: the given one (trimmed) when no other live bill of
// the kind carries it, else a fresh one; the month's counter moves past every number
// handed out. Empty with the error recorded in db on failure.
std::string AssignBillCode(Database& db, std::string_view bt, std::string_view optOn, std::string_view given,
                           const BillRef& self = {});

}  // namespace msbd
