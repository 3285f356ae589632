/*
 * Books money in whole cents, so repeated additions to a balance gather no binary rounding drift.
 * A movement becomes a funds row and shifts its account's cur_amt in the same call; removal works
 * backwards from the stored rows. Account and partner updates share MovedBalanceSql, but partner
 * balances move without a funds row.
 */
#include "books/MoneyBook.h"

#include "books/Books.h"
#include "books/Cents.h"
#include "store/SqlText.h"

#include <cmath>

namespace msbd {

namespace {

// A money row's movement in whole cents (its amounts are stored rounded; rows of older stores may not be).
constexpr const char* kRowCents = "(CAST(round(in_amt * 100) AS INTEGER) - CAST(round(out_amt * 100) AS INTEGER))";

}  // namespace

std::string SaleKey(std::int64_t saleId)
{
    return "sale:" + std::to_string(saleId);
}

std::string PurchaseKey(std::int64_t purId)
{
    return "pur:" + std::to_string(purId);
}

std::string OrderKey(std::int64_t orderId)
{
    return "sorder:" + std::to_string(orderId);
}

// With cur_amt 12.30 and -250 cents this gives (1230 - 250) / 100.0 = 9.80. The inner brackets
// keep a compound or negated expression whole.
std::string MovedBalanceSql(std::string_view centsExpr)
{
    return "(round(cur_amt * 100) + (" + std::string(centsExpr) + ")) / 100.0";
}

std::int64_t AddMovement(Database& db, const Movement& m)
{
    const std::int64_t cents = ToCents(m.amount);
    // Tested after conversion, so an amount that comes to zero cents adds no row either.
    if (cents == 0)
        return 0;
    // One side is always zero and neither is negative: -2.50 is stored as in 0, out 2.50.
    const double in = cents > 0 ? FromCents(cents) : 0.0;
    const double out = cents < 0 ? FromCents(-cents) : 0.0;
    const std::string now = NowStamp();
    db.Run("INSERT INTO funds(md, opt_on, code, company_id, acct_id, project_id, tye, in_amt, out_amt, remark,"
           " trade_type, trade_src, is_del, create_at, revise_at, sync_g)"
           " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
           m.md, m.optOn, m.code, m.companyId, m.acctId, m.projectId, m.tye, in, out, m.remark, m.tradeType,
           m.tradeSrc, now, now, NewGuid());
    const std::int64_t id = db.LastInsertId();
    db.Run("UPDATE accts SET cur_amt = " + MovedBalanceSql("?") + ", revise_at = ? WHERE id = ?", cents, now,
           m.acctId);
    return id;
}

void RemoveMovements(Database& db, std::string_view md)
{
    const std::string now = NowStamp();
    // Must run before the delete, since the sums come from the rows themselves. Each account gets
    // back only its own share: 30.00 in and 5.00 out under one key lower it by 25.00.
    db.Run("UPDATE accts SET cur_amt = " +
               MovedBalanceSql(std::string("-ifnull((SELECT sum(") + kRowCents + ") FROM funds"
                               " WHERE md = ?1 AND is_del = 0 AND funds.acct_id = accts.id), 0)") +
               ", revise_at = ?2"
           " WHERE id IN (SELECT acct_id FROM funds WHERE md = ?1 AND is_del = 0)",
           md, now);
    db.Run("DELETE FROM funds WHERE md = ?", md);
}

void RemoveMovement(Database& db, std::int64_t fundId)
{
    // For a row marked is_del the subquery yields nothing, so ifnull takes back zero.
    db.Run("UPDATE accts SET cur_amt = " +
               MovedBalanceSql(std::string("-ifnull((SELECT ") + kRowCents +
                               " FROM funds WHERE id = ?1 AND is_del = 0), 0)") +
               ", revise_at = ?2"
           " WHERE id = (SELECT acct_id FROM funds WHERE id = ?1)",
           fundId, NowStamp());
    db.Run("DELETE FROM funds WHERE id = ?", fundId);
}

double AccountBalanceBefore(Database& db, std::int64_t acctId, std::string_view optOn)
{
    const double opening = db.QueryReal("SELECT init_amt FROM accts WHERE id = ?", acctId).value_or(0.0);
    // The comparison is strict, so movements dated optOn itself stay out. Opening 100.00 with
    // earlier +25.50 and -5.00 gives 120.50.
    const std::int64_t moved = db.QueryInt(std::string("SELECT ifnull(sum(") + kRowCents +
                                               "), 0) FROM funds WHERE acct_id = ? AND is_del = 0 AND opt_on < ?",
                                           acctId, optOn)
                                   .value_or(0);
    return FromCents(ToCents(opening) + moved);
}

void MovePartnerBalance(Database& db, std::int64_t companyId, double delta)
{
    const std::int64_t cents = ToCents(delta);
    if (companyId <= 0 || cents == 0)
        return;
    db.Run("UPDATE companies SET cur_amt = " + MovedBalanceSql("?") + ", revise_at = ? WHERE id = ?", cents,
           NowStamp(), companyId);
}

void MovePartnerBalance(Database& db, std::int64_t companyId, double delta, std::int64_t reversedTye)
{
    // An unknown partner yields no type; delta then keeps its sign and the update matches no row.
    const auto tye = db.QueryInt("SELECT tye FROM companies WHERE id = ?", companyId);
    MovePartnerBalance(db, companyId, tye && *tye == reversedTye ? -delta : delta);
}

}  // namespace msbd
