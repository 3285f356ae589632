// The ledger in the store. Rows of a product stand in ledger order: date, then booking
// time (create_at: when the bill behind the row was first saved, kept when it changes),
// then row id. So a purchase booked after a sale of the same day never re-costs it;
// opening rows are dated before every bill. A change recomputes from the row before the
// first affected one; a bill dated after every row of its products (the usual case) is
// costed from the last row's values alone.
#include "books/StockLedger.h"

#include "books/Books.h"
#include "books/StockCost.h"
#include "store/SqlText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

namespace msbd {
namespace {

struct LedgerKey {
    std::string optOn;
    std::string bookedAt;
    std::int64_t id = 0;
};

struct LedgerRow {
    LedgerKey key;
    std::int64_t tye = 0;
    std::int64_t seq = 0;
    std::int64_t isCalc = 0;
    CostRow cost;
    CostRow stored;  // as read, to write back only what changed
};

constexpr const char* kRowColumns =
    "SELECT opt_on, create_at, id, seq, is_calc, in_qty, in_amt, out_qty, cost_prc, cost_amt, last_qty, last_prc,"
    " last_amt, tye FROM stocks";

LedgerRow ReadRow(const Statement& st)
{
    LedgerRow r;
    r.key = {st.Text(0), st.Text(1), st.Int(2)};
    r.tye = st.Int(13);
    r.seq = st.Int(3);
    r.isCalc = st.Int(4);
    r.cost.tye = static_cast<int>(r.tye);
    r.cost.inQty = st.Real(5);
    r.cost.inAmt = st.Real(6);
    r.cost.outQty = st.Real(7);
    r.cost.costPrc = st.Real(8);
    r.cost.costAmt = st.Real(9);
    r.cost.last = {st.Real(10), st.Real(11), st.Real(12)};
    r.stored = r.cost;
    return r;
}

template <class... A>
std::optional<LedgerRow> OneRow(Database& db, const std::string& sql, const A&... args)
{
    Statement st = db.Cached(sql);
    if (!st.Valid())
        return std::nullopt;
    st.BindAll(args...);
    if (!st.Step())
        return std::nullopt;
    return ReadRow(st);
}

// ?2..?4: the key; rows strictly before it, latest first.
constexpr const char* kBefore =
    " WHERE product_id = ?1 AND opt_on <= ?2 AND (opt_on < ?2 OR create_at < ?3 OR (create_at = ?3 AND id < ?4))";
constexpr const char* kLatestFirst = " ORDER BY opt_on DESC, create_at DESC, id DESC LIMIT 1";

std::optional<LedgerRow> LastRow(Database& db, std::int64_t productId)
{
    return OneRow(db, std::string(kRowColumns) + " WHERE product_id = ?" + kLatestFirst, productId);
}

std::optional<LedgerRow> RowBefore(Database& db, std::int64_t productId, const LedgerKey& key)
{
    return OneRow(db, std::string(kRowColumns) + kBefore + kLatestFirst, productId, key.optOn, key.bookedAt, key.id);
}

// The latest row before the key that no negative stretch runs through: an opening row
// or a row after which the stock is not negative.
std::optional<LedgerRow> AnchorBefore(Database& db, std::int64_t productId, const LedgerKey& key)
{
    return OneRow(db, std::string(kRowColumns) + kBefore + " AND (tye = ?5 OR last_qty > ?6)" + kLatestFirst,
                  productId, key.optOn, key.bookedAt, key.id, kStockOpening, -kQtyEpsilon);
}

std::vector<LedgerRow> RowsAfter(Database& db, std::int64_t productId, const std::optional<LedgerKey>& key)
{
    std::string sql = kRowColumns;
    sql += key ? " WHERE product_id = ?1 AND opt_on >= ?2"
                 " AND (opt_on > ?2 OR create_at > ?3 OR (create_at = ?3 AND id > ?4))"
               : " WHERE product_id = ?1";
    sql += " ORDER BY opt_on, create_at, id";
    Statement st = db.Cached(sql);
    std::vector<LedgerRow> rows;
    if (!st.Valid())
        return rows;
    if (key)
        st.BindAll(productId, key->optOn, key->bookedAt, key->id);
    else
        st.BindAll(productId);
    while (st.Step())
        rows.push_back(ReadRow(st));
    return rows;
}

bool Negative(double qty)
{
    return qty <= -kQtyEpsilon;
}

// A row whose values can start a computation: costed and numbered by it.
bool Usable(const LedgerRow& row)
{
    return row.isCalc == 1 && row.seq >= 1;
}

bool Same(const CostRow& a, const CostRow& b)
{
    return a.costPrc == b.costPrc && a.costAmt == b.costAmt && a.last.qty == b.last.qty
           && a.last.prc == b.last.prc && a.last.amt == b.last.amt;
}

void SetCurStock(Database& db, std::int64_t productId, double qty)
{
    db.Run("UPDATE products SET cur_stock = ?, revise_at = ? WHERE id = ? AND cur_stock IS NOT ?", qty, NowStamp(),
           productId, qty);
}

// Costs every row after start (all rows without one) and writes what changed.
bool Recompute(Database& db, std::int64_t productId, const std::optional<LedgerRow>& start)
{
    std::vector<LedgerRow> rows = RowsAfter(db, productId, start ? std::optional(start->key) : std::nullopt);
    if (db.Failed())
        return false;
    std::vector<CostRow> costs;
    costs.reserve(rows.size());
    for (const LedgerRow& r : rows)
        costs.push_back(r.cost);
    CostRows(costs, start ? start->cost.last : CostState{});

    Statement st = db.Cached(
        "UPDATE stocks SET seq = ?, cost_prc = ?, cost_amt = ?, last_qty = ?, last_prc = ?, last_amt = ?,"
        " is_calc = 1, revise_at = ? WHERE id = ?");
    if (!st.Valid())
        return false;
    const std::string now = NowStamp();
    std::int64_t seq = start ? start->seq + 2 : 1;
    for (std::size_t i = 0; i < rows.size(); ++i, seq += 2) {
        const CostRow& c = costs[i];
        if (rows[i].seq == seq && rows[i].isCalc == 1 && Same(c, rows[i].stored))
            continue;
        st.Reset();
        st.BindAll(seq, c.costPrc, c.costAmt, c.last.qty, c.last.prc, c.last.amt, now, rows[i].key.id);
        if (!st.Run())
            return false;
    }
    const double stock = !costs.empty() ? costs.back().last.qty : start ? start->cost.last.qty : 0.0;
    SetCurStock(db, productId, stock);
    return !db.Failed();
}

// Recomputes from the first row at or after key (a new, changed or removed row). Inside
// a negative stretch the computation starts before the stretch, whose price may change.
bool RecalculateFrom(Database& db, std::int64_t productId, const LedgerKey& key)
{
    std::optional<LedgerRow> start = RowBefore(db, productId, key);
    if (start && start->tye != kStockOpening && Negative(start->cost.last.qty))
        start = AnchorBefore(db, productId, key);
    if (db.Failed())
        return false;
    if (start && !Usable(*start))
        start.reset();
    return Recompute(db, productId, start);
}

bool Before(const LedgerKey& a, const LedgerKey& b)
{
    return std::tie(a.optOn, a.bookedAt, a.id) < std::tie(b.optOn, b.bookedAt, b.id);
}

bool ValidMove(const StockMove& m)
{
    return m.productId > 0 && std::isfinite(m.qty) && std::isfinite(m.prc) && std::isfinite(m.amt);
}

}  // namespace

void AddBillStock(Database& db, int tye, std::int64_t billId, std::string_view code, std::string_view optOn,
                  std::int64_t companyId, const std::vector<StockMove>& moves, const StockPlace* place)
{
    if (tye != kStockIn && tye != kStockOut) {
        db.Fail("库存账目的类别无效");
        return;
    }
    for (const StockMove& m : moves) {
        if (!ValidMove(m)) {
            db.Fail("库存账目的货品或数量无效");
            return;
        }
    }
    const bool in = tye == kStockIn;
    const std::string date(optOn);
    const std::string now = NowStamp();
    const std::string booked = place && !place->bookedAt.empty() ? place->bookedAt : now;
    Statement insert = db.Cached(
        "INSERT INTO stocks(id, seq, opt_on, tye, code, product_id, company_id, in_qty, in_prc, in_amt, out_qty,"
        " out_prc, out_amt, cost_prc, cost_amt, last_qty, last_prc, last_amt, is_calc, bill_id, item_id, create_at,"
        " revise_at, sync_g) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!insert.Valid())
        return;

    // Products in the order the bill first names them; a product may stand on several lines.
    std::vector<std::int64_t> products;
    for (const StockMove& m : moves)
        if (std::find(products.begin(), products.end(), m.productId) == products.end())
            products.push_back(m.productId);

    for (const std::int64_t productId : products) {
        std::vector<const StockMove*> lines;
        for (const StockMove& m : moves)
            if (m.productId == productId)
                lines.push_back(&m);

        // A changed bill's lines take the ids its rows of the product had, in order, so they
        // keep their place among rows of the same booking time; more lines get new ids.
        std::vector<std::int64_t> ids;
        if (place)
            for (const auto& [product, id] : place->rows)
                if (product == productId)
                    ids.push_back(id);

        // The rows go after every row of the product unless one stands later; new ids are the largest.
        const std::optional<LedgerRow> last = LastRow(db, productId);
        if (db.Failed())
            return;
        bool append = !last || (Usable(*last) && Before(last->key, {date, booked, ids.empty() ? INT64_MAX : ids[0]}));
        // A purchase arriving while the stock is below zero reprices the whole stretch.
        if (append && last && last->tye != kStockOpening && Negative(last->cost.last.qty) && in) {
            for (const StockMove* m : lines)
                if (m->qty >= kQtyEpsilon)
                    append = false;
        }

        std::vector<CostRow> costs;
        for (const StockMove* m : lines) {
            CostRow c;
            c.tye = tye;
            (in ? c.inQty : c.outQty) = m->qty;
            c.inAmt = in ? m->amt : 0.0;
            costs.push_back(c);
        }
        if (append)
            CostRows(costs, last ? last->cost.last : CostState{});
        std::int64_t seq = last ? last->seq + 2 : 1;
        LedgerKey first;
        for (std::size_t i = 0; i < lines.size(); ++i, seq += 2) {
            const StockMove& m = *lines[i];
            const CostRow& c = costs[i];
            insert.Reset();
            insert.BindAll(i < ids.size() ? ids[i] : std::int64_t(0), append ? seq : std::int64_t(0), date, tye, code,
                           productId, companyId,
                           in ? m.qty : 0.0, in ? m.prc : 0.0, in ? m.amt : 0.0,
                           in ? 0.0 : m.qty, in ? 0.0 : m.prc, in ? 0.0 : m.amt,
                           c.costPrc, c.costAmt, c.last.qty, c.last.prc, c.last.amt, append ? 1 : 0,
                           billId, m.itemId, booked, now, NewGuid());
            if (i >= ids.size())
                insert.Bind(1, nullptr);  // a new id
            if (!insert.Run())
                return;
            if (i == 0)
                first = {date, booked, i < ids.size() ? ids[i] : db.LastInsertId()};
        }
        if (append) {
            if (!costs.empty())
                SetCurStock(db, productId, costs.back().last.qty);
        } else if (!RecalculateFrom(db, productId, first)) {
            return;
        }
    }
}

StockPlace BillStockPlace(Database& db, int tye, std::int64_t billId)
{
    StockPlace place;
    Statement st = db.Cached("SELECT product_id, id, create_at FROM stocks WHERE tye = ? AND bill_id = ? ORDER BY id");
    if (!st.Valid())
        return place;
    st.BindAll(tye, billId);
    while (st.Step()) {
        place.rows.emplace_back(st.Int(0), st.Int(1));
        if (place.bookedAt.empty())
            place.bookedAt = st.Text(2);
    }
    return place;
}

void RemoveBillStock(Database& db, int tye, std::int64_t billId)
{
    // The first row of the bill per product: everything from there on is computed again.
    std::vector<std::pair<std::int64_t, LedgerKey>> firsts;
    {
        Statement st = db.Cached(
            "SELECT product_id, opt_on, create_at, id FROM stocks WHERE tye = ? AND bill_id = ?"
            " ORDER BY product_id, opt_on, create_at, id");
        if (!st.Valid())
            return;
        st.BindAll(tye, billId);
        while (st.Step()) {
            const std::int64_t productId = st.Int(0);
            if (firsts.empty() || firsts.back().first != productId)
                firsts.push_back({productId, {st.Text(1), st.Text(2), st.Int(3)}});
        }
    }
    if (db.Failed() || firsts.empty())
        return;
    if (!db.Run("DELETE FROM stocks WHERE tye = ? AND bill_id = ?", tye, billId))
        return;
    for (const auto& [productId, key] : firsts)
        if (!RecalculateFrom(db, productId, key))
            return;
}

bool RecalculateProduct(Database& db, std::int64_t productId)
{
    if (!Recompute(db, productId, std::nullopt))
        return false;
    return db.QueryInt("SELECT 1 FROM stocks WHERE product_id = ? LIMIT 1", productId).has_value();
}

}  // namespace msbd
