// Delivery records of sales bills (express.*): a courier's tracking number tied to
// one bill. A bill may carry several records; the newest comes first, because the
// bill screen takes the first row as the bill's current delivery.
#include "commands/Families.h"
#include "store/QueryView.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

namespace msbd {
namespace {

const QueryView& ExpressView()
{
    static const QueryView view({
        {"id", "id"},
        {"sale_id", "sale_id"},
        {"express_num", "express_num"},
        {"express_cmp", "express_cmp"},
        {"customer", "customer"},
        {"contact", "contact"},
        {"tel", "tel"},
        {"remark", "remark"},
        {"track_url", "track_url"},
        {"state", "state"},
        {"create_at", "create_at"},
        {"revise_at", "revise_at"},
    });
    return view;
}

constexpr const char* kDefaultColumns =
    "id,sale_id,express_num,express_cmp,customer,contact,tel,remark,track_url,state,create_at,revise_at";

// Bill 0 stands for "not tied yet"; any other bill must exist.
bool BillUsable(Database& db, std::int64_t saleId)
{
    if (saleId == 0)
        return true;
    return saleId > 0 && db.QueryInt("SELECT 1 FROM sales WHERE id = ? AND is_del = 0", saleId).has_value();
}

Outcome ExpressInsert(CommandContext& ctx)
{
    const Request& req = ctx.req;
    const std::int64_t saleId = req.Int("sale_id");
    // The tracking number is kept as sent: the bill screen compares it with its own text.
    const std::string number = req.Text("express_num");
    if (Trim(number).empty())
        return Outcome::Fail("快递单号不能为空");
    if (!BillUsable(ctx.db, saleId))
        return Outcome::Fail("该销售单不存在");
    const std::string now = NowStamp();
    ctx.db.Run(
        "INSERT INTO expresses (sale_id, express_num, express_cmp, customer, contact, tel, remark,"
        " track_url, state, create_at, revise_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        saleId, number, req.Text("express_cmp"), req.Text("customer"), req.Text("contact"), req.Text("tel"),
        req.Text("remark"), req.Text("track_url"), req.Int("state"), now, now);
    ctx.reply["id"] = Json::Int64(ctx.db.LastInsertId());
    return Outcome::Ok();
}

Outcome ExpressRead(CommandContext& ctx)
{
    std::string select, error;
    if (!ExpressView().SelectList(ctx.req.Text("flds"), kDefaultColumns, &select, &error))
        return Outcome::Fail(error);
    Statement st = ctx.db.Prepare("SELECT " + select + " FROM expresses WHERE sale_id = ? ORDER BY id DESC");
    st.BindAll(ctx.req.Int("sale_id"));
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome ExpressUpdate(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const std::int64_t saleId = ctx.req.Int("sale_id");
    if (!ctx.db.QueryInt("SELECT 1 FROM expresses WHERE id = ?", id))
        return Outcome::Fail("该快递记录不存在");
    if (!BillUsable(ctx.db, saleId))
        return Outcome::Fail("该销售单不存在");
    ctx.db.Run("UPDATE expresses SET sale_id = ?, revise_at = ? WHERE id = ?", saleId, NowStamp(), id);
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"express.i", Access::Session, Mode::Write, ExpressInsert},
    {"express.r", Access::Session, Mode::Read, ExpressRead},
    {"express.u", Access::Session, Mode::Write, ExpressUpdate},
};

}  // namespace

std::span<const CommandSpec> DeliveryCommands()
{
    return kCommands;
}

}  // namespace msbd
