// Stock reports and recalculation (rpt.stock.*, query.product.prc, jxc.*). Every figure
// comes from the ledger rows as the books computed them. Rules callers leave to the service:
// - the opening of a period is the running values after the last row before it; the
//   opening row of a product always counts as before the period;
// - issues are shown at cost, so opening + in - out is the closing stock and value, and
//   through today the closing stock is the product's current stock;
// - the statistics list the live products that have ledger rows (a named product also
//   without); stopped products only when the caller names or searches them;
// - the warnings: over a highest stock set (above 0), under a lowest stock set, or below
//   zero; stopped products do not warn; "tye" 1 only excess, 2 only shortage, else both;
// - the price search lists live products that are not stopped, all of them or one page.
#include "books/Books.h"
#include "books/StockLedger.h"
#include "commands/Families.h"
#include "commands/ReportFilters.h"
#include "commands/Transaction.h"
#include "server/ServiceState.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"
#include "store/StorePool.h"

#include <algorithm>
#include <string>
#include <vector>

namespace msbd {
namespace {

struct Period {
    std::string from, to;  // "" is open
};

// from_on / to_on as the reports take them; false with the message for a bad date.
bool ReadPeriod(const Request& req, Period* period, std::string* error)
{
    return ReadReportPeriod(req, &period->from, &period->to, error);
}

// The opening of a product's period: the row before it, by its place in the ledger (the
// latest row dated before ?1 or the latest opening row, whichever stands later). Two
// seeks on stocks_period and stocks_opening: a row's place (seq) follows its date.
constexpr const char* kOpeningRow =
    "SELECT s.id FROM stocks s WHERE s.id IN ("
    "(SELECT a.id FROM stocks a WHERE a.product_id = p.id AND a.opt_on < ?1 ORDER BY a.opt_on DESC, a.seq DESC"
    " LIMIT 1), (SELECT o.id FROM stocks o WHERE o.product_id = p.id AND o.tye = 1 ORDER BY o.seq DESC LIMIT 1))"
    " ORDER BY s.seq DESC LIMIT 1";

// The period's movements after the opening row (?1 from, ?2 to), for stocks s and opening i.
// An open end leaves the bound out, so that the dates stay a range of the index.
std::string PeriodRows(const Period& period)
{
    return std::string("s.tye <> 1 AND s.seq > ifnull(i.seq, 0) AND s.opt_on >= ?1")
           + (period.to.empty() ? "" : " AND s.opt_on <= ?2");
}

Outcome StockStat(CommandContext& ctx)
{
    Period period;
    std::string error;
    if (!ReadPeriod(ctx.req, &period, &error))
        return Outcome::Fail(error);
    const std::string text = Trim(ctx.req.Text("strcmp"));
    const std::string sql = std::string(
        "WITH base AS (SELECT p.id AS id, p.code AS code, p.name AS name, p.unit AS unit, p.pinyin AS pinyin, (")
        + kOpeningRow
        + ") AS init_id FROM products p WHERE p.is_del = 0"
          " AND (CASE WHEN ?3 > 0 THEN p.id = ?3 ELSE p.is_stop = 0 OR ?5 <> '' END)"
          " AND (?4 <= 1 OR p.ptype_id IN (WITH RECURSIVE sub(id) AS (SELECT ?4"
          " UNION SELECT t.id FROM ptypes AS t JOIN sub ON t.pid = sub.id) SELECT id FROM sub))"
          " AND (?5 = '' OR p.name LIKE ?6 ESCAPE '\\' OR p.code LIKE ?6 ESCAPE '\\' OR p.pinyin LIKE ?6 ESCAPE '\\')"
          " AND (?3 > 0 OR EXISTS (SELECT 1 FROM stocks x WHERE x.product_id = p.id))),"
          " mv AS (SELECT b.id AS id, total(s.in_qty) AS qi, total(s.in_amt) AS ai, total(s.out_qty) AS qo,"
          " total(s.cost_amt) AS ao FROM base b LEFT JOIN stocks i ON i.id = b.init_id"
          " JOIN stocks s ON s.product_id = b.id AND "
        + PeriodRows(period)
        + " GROUP BY b.id)"
          " SELECT b.id AS product_id, b.code AS product_code, b.name AS product_name, b.unit AS product_unit,"
          " ifnull(i.last_qty, 0.0) AS init_qty, ifnull(i.last_amt, 0.0) AS init_amt,"
          " ifnull(mv.qi, 0.0) AS sum_in_qty, ifnull(mv.ai, 0.0) AS sum_in_amt,"
          " ifnull(mv.qo, 0.0) AS sum_out_qty, ifnull(mv.ao, 0.0) AS sum_out_amt"
          " FROM base b LEFT JOIN stocks i ON i.id = b.init_id LEFT JOIN mv ON mv.id = b.id"
          " ORDER BY b.pinyin, b.id";
    Statement st = ctx.db.Prepare(sql);
    st.BindAll(period.from, period.to, ctx.req.Int("product_id"),
               ctx.req.Int("ptype_id"), text, LikeContains(text));
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome StockStatDetail(CommandContext& ctx)
{
    const std::int64_t productId = ctx.req.Int("product_id");
    Period period;
    std::string error;
    if (!ReadPeriod(ctx.req, &period, &error))
        return Outcome::Fail(error);
    const std::string& from = period.from;
    const std::string& to = period.to;
    Statement opening = ctx.db.Prepare("SELECT i.last_qty, i.last_prc, i.last_amt FROM products p JOIN stocks i ON i.id = ("
                                       + std::string(kOpeningRow) + ") WHERE p.id = ?3");
    opening.BindAll(from, to, productId);
    const bool hasOpening = opening.Step();
    ctx.reply["init_qty"] = hasOpening ? opening.Real(0) : 0.0;
    ctx.reply["init_prc"] = hasOpening ? opening.Real(1) : 0.0;
    ctx.reply["init_amt"] = hasOpening ? opening.Real(2) : 0.0;

    Statement st = ctx.db.Prepare(
        "SELECT s.opt_on AS opt_on, ifnull(c.name, '') AS company_name, s.tye AS tye, s.in_qty AS in_qty,"
        " s.in_prc AS in_prc, s.in_amt AS in_amt, s.out_qty AS out_qty, s.cost_prc AS cost_prc,"
        " s.cost_amt AS cost_amt, s.last_qty AS last_qty, s.last_prc AS last_prc, s.last_amt AS last_amt"
        " FROM products p LEFT JOIN stocks i ON i.id = ("
        + std::string(kOpeningRow) + ") JOIN stocks s ON s.product_id = p.id AND " + PeriodRows(period)
        + " LEFT JOIN companies c ON c.id = s.company_id WHERE p.id = ?3 ORDER BY s.seq");
    st.BindAll(from, to, productId);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

constexpr const char* kAlarmMatch =
    " FROM products WHERE is_del = 0 AND is_stop = 0 AND ("
    " (?1 <> 2 AND max_stock > 0 AND cur_stock > max_stock + ?2)"
    " OR (?1 <> 1 AND ((min_stock > 0 AND cur_stock < min_stock - ?2) OR cur_stock <= -?2)))";

// The products out of their bounds; with "cnt_only" 1 only their number in "cnt" (the
// home page shows the count, and a store may hold many).
Outcome StockAlarm(CommandContext& ctx)
{
    const std::int64_t kind = ctx.req.Int("tye");
    if (ctx.req.Int("cnt_only") == 1) {
        const auto count = ctx.db.QueryInt(std::string("SELECT count(*)") + kAlarmMatch, kind, kQtyEpsilon);
        if (!count)
            return Outcome::Fail("读取库存预警失败");
        ctx.reply["cnt"] = Json::Int64(*count);
        return Outcome::Ok();
    }
    Statement st = ctx.db.Prepare(std::string("SELECT code, name, unit, cur_stock, max_stock, min_stock") + kAlarmMatch
                                  + " ORDER BY pinyin, id");
    st.BindAll(kind, kQtyEpsilon);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

constexpr const char* kPriceMatch =
    " FROM products WHERE is_del = 0 AND is_stop = 0"
    " AND (?1 = '' OR name LIKE ?2 ESCAPE '\\' OR code LIKE ?2 ESCAPE '\\' OR pinyin LIKE ?2 ESCAPE '\\')";

// Every match in its order; with "lmt_num" above 0 only that many from "ofs_num" on, and
// the number of matches in "cnt" (the price search's page of a large store).
Outcome ProductPrices(CommandContext& ctx)
{
    const std::string text = Trim(ctx.req.Text("strcmp"));
    const std::int64_t limit = ctx.req.Int("lmt_num");
    std::string sql = std::string("SELECT id, name, code, unit, unit2, remark, pur_prc, sale_prc, trade_prc,"
                                  " cur_stock, max_stock, min_stock, ratio") +
                      kPriceMatch + " ORDER BY pinyin, id";
    if (limit > 0)
        sql += " LIMIT ?3 OFFSET ?4";
    Statement st = ctx.db.Prepare(sql);
    st.BindAll(text, LikeContains(text));
    if (limit > 0) {
        st.Bind(3, limit);
        st.Bind(4, std::max<std::int64_t>(0, ctx.req.Int("ofs_num")));
        const auto count = ctx.db.QueryInt(std::string("SELECT count(*)") + kPriceMatch, text, LikeContains(text));
        ctx.reply["cnt"] = Json::Int64(count.value_or(0));
    }
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

std::vector<std::int64_t> AllProducts(Database& db)
{
    std::vector<std::int64_t> ids;
    Statement st = db.Prepare("SELECT id FROM products ORDER BY id");
    while (st.Step())
        ids.push_back(st.Int(0));
    return ids;
}

void RecalculateAll(Database& db)
{
    for (const std::int64_t id : AllProducts(db))
        if (!RecalculateProduct(db, id) && db.Failed())
            return;
}

Outcome RecalcProduct(CommandContext& ctx)
{
    const std::int64_t productId = ctx.req.Int("product_id");
    if (productId <= 0) {
        RecalculateAll(ctx.db);
        return Outcome::Ok();
    }
    if (!ctx.db.QueryInt("SELECT 1 FROM products WHERE id = ?", productId))
        return Outcome::Fail("货品不存在");
    RecalculateProduct(ctx.db, productId);
    return Outcome::Ok();
}

// One product per transaction, so bills saved meanwhile wait for one product at most.
void RecalculateTask(TaskHandle& task, StorePool& store, const std::vector<std::int64_t>& ids)
{
    const std::size_t total = ids.size();
    for (std::size_t done = 0; done < total; ++done) {
        if (task.StopRequested())
            return;
        const Outcome outcome = RunInTransaction(store, true, [&](Database& db) {
            RecalculateProduct(db, ids[done]);
            return Outcome::Ok();
        });
        if (!outcome.ok()) {
            task.Fail("货品成本核算失败（货品" + std::to_string(ids[done]) + "）：" + outcome.msg);
            return;
        }
        task.Report(static_cast<int>(std::min<std::size_t>(99, (done + 1) * 100 / total)), std::to_string(done + 1));
    }
    task.Report(100, std::to_string(total));
}

Outcome RecalcProducts(CommandContext& ctx)
{
    std::vector<std::int64_t> ids = AllProducts(ctx.db);
    if (ctx.db.Failed())
        return Outcome::Ok();  // answered as a database failure
    StorePool& store = ctx.service.Store();
    const std::string taskId =
        ctx.service.Tasks().Start([&store, ids](TaskHandle& task) { RecalculateTask(task, store, ids); });
    ctx.reply["task_id"] = taskId;
    ctx.reply["qty"] = Json::Int64(ids.size());
    return Outcome::Ok();
}

Outcome ResetCalculation(CommandContext& ctx)
{
    if (ctx.db.Run("UPDATE stocks SET is_calc = 0"))
        RecalculateAll(ctx.db);
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"rpt.stock.stat", Access::Session, Mode::Read, StockStat},
    {"rpt.stock.stat.detail", Access::Session, Mode::Read, StockStatDetail},
    {"rpt.stock.alarm", Access::Session, Mode::Read, StockAlarm},
    {"query.product.prc", Access::Session, Mode::Read, ProductPrices},
    {"jxc.recalc.product", Access::Session, Mode::Write, RecalcProduct},
    {"jxc.recalc.products", Access::Session, Mode::Read, RecalcProducts},
    {"jxc.calc0", Access::Session, Mode::Write, ResetCalculation},
};

}  // namespace

std::span<const CommandSpec> StockCommands()
{
    return kCommands;
}

}  // namespace msbd
