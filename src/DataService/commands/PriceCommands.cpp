// Customer prices (comprc.*): one live price per customer, product and unit kind.
// Unit kind 1 is the product's main unit; every other value means its second unit
// and is stored as 2, so that a triple names one price however the caller spells it.
#include "commands/Families.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

namespace msbd {
namespace {

std::int64_t UnitKind(const Request& req)
{
    return req.Int("utye") == 1 ? 1 : 2;
}

Outcome PriceExact(CommandContext& ctx)
{
    Statement st = ctx.db.Prepare(
        "SELECT id, company_id, product_id, utye, prc FROM comprcs"
        " WHERE company_id = ? AND product_id = ? AND utye = ? AND is_del = 0 ORDER BY id");
    st.BindAll(ctx.req.Int("company_id"), ctx.req.Int("product_id"), UnitKind(ctx.req));
    if (!WriteResultSet(st, ctx.reply))
        return Outcome::Ok();  // the failure is recorded in the database
    // Some callers read the price at the top level; absent means no customer price.
    const Json::Value& rows = ctx.reply["rows"];
    if (!rows.empty())
        ctx.reply["prc"] = rows[rows.size() - 1][4];
    return Outcome::Ok();
}

Outcome PriceFuzzy(CommandContext& ctx)
{
    const std::string company = Trim(ctx.req.Text("strcmp_comp"));
    const std::string product = Trim(ctx.req.Text("strcmp_prod"));
    Statement st = ctx.db.Prepare(
        "SELECT c.id AS id, c.company_id AS company_id, c.product_id AS product_id, c.prc AS prc,"
        " c.utye AS utye, p.unit AS unit, p.unit2 AS unit2, m.name AS company_name, p.name AS product_name"
        " FROM comprcs c"
        " JOIN companies m ON m.id = c.company_id AND m.is_del = 0"
        " JOIN products p ON p.id = c.product_id AND p.is_del = 0"
        " WHERE c.is_del = 0"
        " AND (?1 = '' OR m.name LIKE ?2 ESCAPE '\\' OR m.pinyin LIKE ?2 ESCAPE '\\')"
        " AND (?3 = '' OR p.name LIKE ?4 ESCAPE '\\' OR p.code LIKE ?4 ESCAPE '\\'"
        "      OR p.pinyin LIKE ?4 ESCAPE '\\')"
        " ORDER BY m.name, p.name, c.utye, c.id");
    st.BindAll(company, LikeContains(company), product, LikeContains(product));
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome PriceWrite(CommandContext& ctx)
{
    const std::int64_t companyId = ctx.req.Int("company_id");
    const std::int64_t productId = ctx.req.Int("product_id");
    const std::int64_t utye = UnitKind(ctx.req);
    if (!ctx.db.QueryInt("SELECT 1 FROM companies WHERE id = ? AND is_del = 0", companyId))
        return Outcome::Fail("该往来单位不存在");
    if (!ctx.db.QueryInt("SELECT 1 FROM products WHERE id = ? AND is_del = 0", productId))
        return Outcome::Fail("该货品不存在");
    const double prc = ctx.req.Real("prc");
    const std::string now = NowStamp();
    std::optional<std::int64_t> id = ctx.db.QueryInt(
        "SELECT id FROM comprcs WHERE company_id = ? AND product_id = ? AND utye = ? AND is_del = 0"
        " ORDER BY id LIMIT 1",
        companyId, productId, utye);
    if (id) {
        ctx.db.Run("UPDATE comprcs SET prc = ?, revise_at = ? WHERE id = ?", prc, now, *id);
        // A converted store may hold several live rows of one triple; keep only this one.
        ctx.db.Run(
            "UPDATE comprcs SET is_del = 1, revise_at = ? WHERE company_id = ? AND product_id = ?"
            " AND utye = ? AND is_del = 0 AND id <> ?",
            now, companyId, productId, utye, *id);
    } else {
        ctx.db.Run(
            "INSERT INTO comprcs (company_id, product_id, utye, prc, is_del, create_at, revise_at, sync_g)"
            " VALUES (?, ?, ?, ?, 0, ?, ?, ?)",
            companyId, productId, utye, prc, now, now, NewGuid());
        id = ctx.db.LastInsertId();
    }
    ctx.reply["id"] = Json::Int64(*id);
    return Outcome::Ok();
}

Outcome PriceDelete(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (!ctx.db.QueryInt("SELECT 1 FROM comprcs WHERE id = ? AND is_del = 0", id))
        return Outcome::Fail("该客户价格不存在");
    ctx.db.Run("UPDATE comprcs SET is_del = 1, revise_at = ? WHERE id = ?", NowStamp(), id);
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"comprc.q.exact", Access::Session, Mode::Read, PriceExact},
    {"comprc.q.fuzzy", Access::Session, Mode::Read, PriceFuzzy},
    {"comprc.w", Access::Session, Mode::Write, PriceWrite},
    {"comprc.d", Access::Session, Mode::Write, PriceDelete},
};

}  // namespace

std::span<const CommandSpec> PriceCommands()
{
    return kCommands;
}

}  // namespace msbd
