#include "books/PartnerBalances.h"

#include "books/Books.h"
#include "books/Cents.h"

namespace msbd {

namespace {

// What a partner of the other type counts the other way round: a supplier on the
// sales side (sales, deposits, receipts), a customer on the purchase side.
constexpr const char* kSalesSide = "(CASE WHEN c.tye = 2 THEN -1 ELSE 1 END)";
constexpr const char* kPurchaseSide = "(CASE WHEN c.tye = 1 THEN -1 ELSE 1 END)";

// A bill's figure as booked: a return counts negative whatever sign it was stored with.
std::string Booked(std::string_view column)
{
    return "(CASE WHEN b.tye = " + std::to_string(kBillReturn) + " THEN -abs(b." + std::string(column) +
           ") ELSE b." + std::string(column) + " END)";
}

std::string BillMoves(const char* table, int kind, const char* side, std::string_view where)
{
    return "SELECT b.company_id AS company_id, b.opt_on AS opt_on, " + std::to_string(kind) +
           " AS kind, b.id AS id, b.code AS code, b.remark AS remark, b.create_at AS stamp, " +
           Booked("bill_amt") + " AS bill_amt, " + Booked("disc_amt") + " AS disc_amt, " + Booked("disc_amt") +
           " * " + side + " AS incr_amt, " + Booked("pay_amt") + " * " + side + " AS settled_amt FROM " + table +
           " AS b JOIN companies AS c ON c.id = b.company_id WHERE b.is_del = 0 AND (" + std::string(where) + ")";
}

// Opening balances of the partners the condition on c selects (parameter ?1), plus the
// movements dated before ?2.
double BalanceBefore(Database& db, std::string_view scope, std::int64_t scopeValue, std::string_view optOn)
{
    const std::string where(scope);
    const double opening =
        db.QueryReal("SELECT total(c.init_amt) FROM companies AS c WHERE " + where, scopeValue).value_or(0.0);
    if (optOn.empty())
        return RoundMoney(opening);
    const double moved = db.QueryReal("SELECT total(m.incr_amt - m.settled_amt) FROM " +
                                          PartnerMovesSql(where + " AND b.opt_on < ?2") + " AS m",
                                      scopeValue, optOn)
                             .value_or(0.0);
    return RoundMoney(opening + moved);
}

}  // namespace

std::string PartnerMovesSql(std::string_view where)
{
    const std::string w(where);
    // One row per receipt or payment bill (its account lines share md). A payment
    // (item 4) takes money out of the accounts and settles what the shop owes.
    const std::string amount = "(CASE WHEN b.project_id = " + std::to_string(kProjectPayments) +
                               " THEN b.out_amt - b.in_amt ELSE b.in_amt - b.out_amt END)";
    const std::string side = std::string("(CASE WHEN b.project_id = ") + std::to_string(kProjectPayments) +
                             " THEN " + kPurchaseSide + " ELSE " + kSalesSide + " END)";
    return "(" + BillMoves("sales", 1, kSalesSide, w) + " UNION ALL " + BillMoves("purs", 2, kPurchaseSide, w) +
           " UNION ALL SELECT b.company_id, b.opt_on, 3, b.id, b.code, b.remark, b.create_at, b.bill_amt,"
           " b.bill_amt, 0.0, b.pay_amt * " + kSalesSide +
           " FROM sorders AS b JOIN companies AS c ON c.id = b.company_id"
           " WHERE b.is_del = 0 AND b.pay_amt <> 0 AND (" + w + ")"
           " UNION ALL SELECT b.company_id, min(b.opt_on), 4, min(b.id), min(b.code), min(b.remark),"
           " min(b.create_at), total(" + amount + "), total(" + amount + "), 0.0, total(" + amount + " * " + side +
           ") FROM funds AS b JOIN companies AS c ON c.id = b.company_id"
           " WHERE b.is_del = 0 AND b.tye = " + std::to_string(kFundPayment) + " AND (" + w +
           ") GROUP BY b.md, b.company_id)";
}

double PartnerBalanceBefore(Database& db, std::int64_t companyId, std::string_view optOn)
{
    return BalanceBefore(db, "c.id = ?1", companyId, optOn);
}

double PartnerTypeBalanceBefore(Database& db, int tye, std::string_view optOn)
{
    return BalanceBefore(db, "c.tye = ?1 AND c.is_del = 0", tye, optOn);
}

}  // namespace msbd
