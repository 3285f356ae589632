// The points a sales bill earns are scores rows carrying the bill's id; saving the bill
// again replaces them, so a bill counts once whatever happened to it, and the member's
// balance moves by the difference only (points already spent are not handed back by a change).
#include "books/MemberPoints.h"

#include "commands/MemberScores.h"
#include "store/SqlText.h"

#include <string>
#include <vector>

namespace msbd {

namespace {

struct Earned {
    std::int64_t memberId = 0;
    std::int64_t points = 0;
};

// Rows of an old ledger name the bill by its code in sync_g instead of its id; they are
// looked for among the rows of the customer's members only (scores has no index on sync_g).
constexpr const char* kBillRows =
    " FROM scores WHERE tye = 0 AND (sale_id = ?1 OR (member_id IN (SELECT id FROM members WHERE company_id = ?3)"
    " AND ifnull(sale_id, 0) = 0 AND ?2 <> '' AND sync_g = ?2))";

struct SaleRef {
    std::string code;
    std::int64_t companyId = 0;
};

std::vector<Earned> EarnedBefore(Database& db, std::int64_t saleId, const SaleRef& bill)
{
    std::vector<Earned> earned;
    Statement st = db.Cached(std::string("SELECT member_id, CAST(total(score) AS INTEGER)") + kBillRows +
                              " GROUP BY member_id");
    if (!st.Valid())
        return earned;
    st.BindAll(saleId, bill.code, bill.companyId);
    while (st.Step())
        earned.push_back({st.Int(0), st.Int(1)});
    return earned;
}

// The balance never goes below 0.
void MoveBalance(Database& db, std::int64_t memberId, std::int64_t delta)
{
    if (memberId <= 0 || delta == 0)
        return;
    db.Run("UPDATE members SET cur_score = max(0, CAST(ifnull(cur_score, 0) AS INTEGER) + ?), revise_at = ?"
           " WHERE id = ?",
           delta, NowStamp(), memberId);
}

void ReplaceSalePoints(Database& db, std::int64_t saleId, bool earn)
{
    SaleRef bill;
    if (Statement st = db.Cached("SELECT ifnull(code, ''), company_id FROM sales WHERE id = ?");
        st.Valid() && st.BindAll(saleId).Step())
        bill = {st.Text(0), st.Int(1)};
    const std::vector<Earned> before = EarnedBefore(db, saleId, bill);
    db.Run(std::string("DELETE") + kBillRows, saleId, bill.code, bill.companyId);

    std::int64_t memberId = 0, points = 0;
    if (earn) {
        Statement st = db.Cached(
            "SELECT m.id, s.tye, s.disc_amt FROM sales s JOIN companies c ON c.id = s.company_id AND c.is_del = 0"
            " JOIN members m ON m.company_id = s.company_id AND m.is_del = 0"
            " WHERE s.id = ? AND s.is_del = 0 AND s.tye IN (1, 2) ORDER BY m.id LIMIT 1");
        if (st.Valid() && st.BindAll(saleId).Step()) {
            memberId = st.Int(0);
            points = RecordSalePoints(db, memberId, saleId, bill.code, st.Int(1) == 2, st.Real(2));
        }
    }
    bool settled = false;
    for (const Earned& e : before) {
        std::int64_t delta = -e.points;
        if (e.memberId == memberId) {
            delta += points;
            settled = true;
        }
        MoveBalance(db, e.memberId, delta);
    }
    if (!settled)
        MoveBalance(db, memberId, points);
}

}  // namespace

void EarnSalePoints(Database& db, std::int64_t saleId)
{
    ReplaceSalePoints(db, saleId, true);
}

void TakeBackSalePoints(Database& db, std::int64_t saleId)
{
    ReplaceSalePoints(db, saleId, false);
}

}  // namespace msbd
