#pragma once
// Partner balances derived from the booked rows, so reports agree with companies.cur_amt:
// a balance at a date is the opening balance (companies.init_amt) plus the effects of
// the bills, order deposits and receipts/payments dated earlier. The signs are those
// the writers book with: a customer owes what sales leave unpaid and what was not yet
// received; a supplier is owed what purchases leave unpaid; a partner of the other
// type counts the other way round.
#include "store/Database.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace msbd {

// A subquery (in brackets) of every movement of partner balances, one row per bill:
// company_id, opt_on, kind (1 sale, 2 purchase, 3 order deposit, 4 receipt or payment),
// id (the bill's; the first money row's for a receipt or payment), code, remark, stamp
// (create_at), bill_amt and disc_amt (a return negative), incr_amt (what the bill adds
// to the balance) and settled_amt (what it settles); the balance moves by
// incr_amt - settled_amt. where is a condition of this file's callers on the aliases
// b (the bill's row) and c (its partner); it may use numbered parameters.
std::string PartnerMovesSql(std::string_view where);

// The partner's balance before the day optOn ("YYYY-MM-DD"; empty: the opening balance). A
// stored date, a day or a day and a time, sorts below optOn exactly when its day is earlier.
double PartnerBalanceBefore(Database& db, std::int64_t companyId, std::string_view optOn);
// The same summed over every live partner of a type (1 customers, 2 suppliers).
double PartnerTypeBalanceBefore(Database& db, int tye, std::string_view optOn);

}  // namespace msbd
