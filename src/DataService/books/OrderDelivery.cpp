/*
 * Carries the quantities of a sales bill over to the order it names. ApplyDelivery reads the bill,
 * turns its kind and the caller's sign into one direction, and passes each line to SpreadDelivery,
 * which updates pay_mqty on the order lines of that product. UpdateOrderState then derives the
 * order's state from the stored lines, so it has to come last.
 */
#include "books/OrderDelivery.h"

#include "books/Books.h"
#include "store/SqlText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace msbd {

namespace {

struct OrderLine {
    std::int64_t id = 0;
    double mqty = 0.0;
    double payMqty = 0.0;
    // Set when pay_mqty was altered, so that untouched lines are not written back.
    bool changed = false;
};

// Line order by id is what filling and taking back both rely on. The lines are read afresh on each
// call, so a second sale line of the same product sees what the first one counted.
std::vector<OrderLine> LinesOfProduct(Database& db, std::int64_t orderId, std::int64_t productId)
{
    std::vector<OrderLine> lines;
    Statement st = db.Cached("SELECT id, mqty, pay_mqty FROM sorderitems WHERE sorder_id = ? AND product_id = ?"
                              " ORDER BY id");
    if (!st.Valid())
        return lines;
    st.BindAll(orderId, productId);
    while (st.Step())
        lines.push_back({st.Int(0), st.Real(1), st.Real(2)});
    return lines;
}

bool IsLiveOrder(Database& db, std::int64_t orderId)
{
    return db.QueryInt("SELECT 1 FROM sorders WHERE id = ? AND is_del = 0", orderId).has_value();
}

}  // namespace

void SpreadDelivery(Database& db, std::int64_t orderId, std::int64_t productId, double mqty)
{
    std::vector<OrderLine> lines = LinesOfProduct(db, orderId, productId);
    if (lines.empty() || mqty == 0.0)
        return;
    double rest = std::abs(mqty);
    if (mqty > 0) {
        for (std::size_t i = 0; i < lines.size() && rest > 0; ++i) {
            OrderLine& line = lines[i];
            const bool last = i + 1 == lines.size();
            // The last line takes the whole rest, even beyond its ordered quantity: 10 delivered
            // on open lines of 5 and 3 gives 5 and 5. An earlier line already full or overfilled
            // has no room and is skipped.
            const double take = last ? rest : std::min(rest, std::max(0.0, line.mqty - line.payMqty));
            if (take <= 0)
                continue;
            line.payMqty += take;
            line.changed = true;
            rest -= take;
        }
    } else {
        // The reverse of filling: what was counted last comes back first.
        for (auto line = lines.rbegin(); line != lines.rend() && rest > 0; ++line) {
            // A line gives back no more than it has counted. Taking 7 from lines holding 5 and 5
            // leaves 3 and 0; anything beyond the counted total is dropped.
            const double take = std::min(rest, std::max(0.0, line->payMqty));
            if (take <= 0)
                continue;
            line->payMqty -= take;
            line->changed = true;
            rest -= take;
        }
    }
    // A remainder smaller than kQtyEpsilon, as floating-point subtraction can leave, is stored as
    // exactly 0.
    for (const OrderLine& line : lines)
        if (line.changed)
            db.Run("UPDATE sorderitems SET pay_mqty = ? WHERE id = ?",
                   std::abs(line.payMqty) < kQtyEpsilon ? 0.0 : line.payMqty, line.id);
}

void UpdateOrderState(Database& db, std::int64_t orderId)
{
    const std::optional<std::int64_t> state =
        db.QueryInt("SELECT state FROM sorders WHERE id = ? AND is_del = 0", orderId);
    // A missing or deleted order has no state here and is left alone, like a closed one.
    if (!state || *state == kOrderClosed)
        return;
    const std::int64_t lines = db.QueryInt("SELECT count(*) FROM sorderitems WHERE sorder_id = ?", orderId).value_or(0);
    // The tolerance keeps a line from counting as short through rounding alone. The state can also
    // go back from done to open when a delivery is taken back.
    const std::int64_t shortLines =
        db.QueryInt("SELECT count(*) FROM sorderitems WHERE sorder_id = ? AND pay_mqty < mqty - ?", orderId,
                    kQtyEpsilon)
            .value_or(0);
    // An order without lines has nothing delivered: it stays in progress.
    const int next = lines > 0 && shortLines == 0 ? kOrderDone : kOrderOpen;
    // Writing only a real change leaves revise_at untouched otherwise.
    if (next != *state)
        db.Run("UPDATE sorders SET state = ?, revise_at = ? WHERE id = ?", next, NowStamp(), orderId);
}

void ApplyDelivery(Database& db, std::int64_t saleId, int sign)
{
    Statement bill = db.Cached("SELECT sorder_id, tye FROM sales WHERE id = ? AND is_del = 0");
    if (!bill.Valid() || !bill.BindAll(saleId).Step())
        return;
    const std::int64_t orderId = bill.Int(0);
    const bool isReturn = bill.Int(1) == kBillReturn;
    // Two reversals cancel out: taking back (-1) a return (-1) gives +1, so the returned goods
    // count as delivered again.
    const int direction = (sign < 0 ? -1 : 1) * (isReturn ? -1 : 1);
    if (orderId <= 0 || !IsLiveOrder(db, orderId))
        return;

    struct SaleLine {
        std::int64_t productId;
        double mqty;
    };
    std::vector<SaleLine> saleLines;
    Statement st = db.Cached("SELECT product_id, mqty FROM saleitems WHERE sale_id = ? AND is_del = 0 ORDER BY id");
    if (!st.Valid())
        return;
    st.BindAll(saleId);
    while (st.Step())
        saleLines.push_back({st.Int(0), st.Real(1)});
    // When a return is counted, a line stored as 4 or as -4 takes 4 off the order either way.
    for (const SaleLine& line : saleLines)
        // Returns may be stored negative: their size counts, the sign comes from the bill kind.
        // A sale line counts as stored (the bill writer refuses a negative one from an order).
        SpreadDelivery(db, orderId, line.productId,
                       isReturn ? direction * std::abs(line.mqty) : direction * line.mqty);
    UpdateOrderState(db, orderId);
}

}  // namespace msbd
