// The shop record (table sysinfo, the one row id 1): its details, its kind, and the
// device and online account the service serves.
#include "commands/Families.h"
#include "commands/ShopRecord.h"
#include "store/SqlText.h"

#include <string>
#include <vector>

namespace msbd {

void EnsureShopRow(Database& db)
{
    const std::string now = NowStamp();
    db.Run("INSERT OR IGNORE INTO sysinfo(id, guid, create_at, revise_at) VALUES(1, ?, ?, ?)", NewGuid(), now, now);
}

namespace {

// One column of the shop record and the value to store in it.
struct Assignment {
    const char* column; // a fixed column name of this file, never caller text
    std::string text;
    std::int64_t number = 0;
    bool isNumber = false;
};

void UpdateShop(Database& db, const std::vector<Assignment>& assignments)
{
    EnsureShopRow(db);
    std::string sql = "UPDATE sysinfo SET ";
    for (const Assignment& a : assignments)
        sql += std::string(a.column) + "=?, ";
    sql += "revise_at=? WHERE id=1";
    Statement st = db.Prepare(sql);
    int index = 0;
    for (const Assignment& a : assignments) {
        if (a.isNumber)
            st.Bind(++index, a.number);
        else
            st.Bind(++index, a.text);
    }
    st.Bind(++index, NowStamp());
    st.Run();
}

Outcome ShopRead(CommandContext& ctx)
{
    // Nothing writes tel; the shop's contact line is its telephone then.
    Statement st =
        ctx.db.Prepare("SELECT ifnull(name, ''), ifnull(addr, ''), ifnull(contact, ''),"
                       " CASE WHEN ifnull(tel, '')<>'' THEN tel ELSE ifnull(contact, '') END,"
                       " ifnull(mode, ''), ifnull(industry, ''), ifnull(mail, ''), ifnull(qq, ''), ifnull(guid, '')"
                       " FROM sysinfo WHERE id=1");
    const char* const names[] = {"name", "addr", "contact", "tel", "mode", "industry", "mail", "qq", "guid"};
    const bool found = st.Step();
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
        ctx.reply[names[i]] = found ? st.Text(i) : std::string();
    return Outcome::Ok();
}

Outcome ShopUpdate(CommandContext& ctx)
{
    std::vector<Assignment> assignments;
    for (const char* column : {"name", "addr", "mode", "industry", "contact", "mail", "qq", "netid"})
        if (ctx.req.Has(column))
            assignments.push_back({column, Trim(ctx.req.Text(column))});
    // The shop's kind: 1 runs on this program, 0 marks it bound for the move to the
    // sister product (the account binding sends 0 with the net id).
    if (ctx.req.Has("ptype"))
        assignments.push_back({"ptype", {}, ctx.req.Int("ptype"), true});
    UpdateShop(ctx.db, assignments);
    return Outcome::Ok();
}

Outcome DeviceReport(CommandContext& ctx)
{
    // The token is a credential of the online account: stored, never answered or logged.
    UpdateShop(ctx.db, {{"device_code", Trim(ctx.req.Text("device_code"))}, {"token", ctx.req.Text("token")}});
    return Outcome::Ok();
}

Outcome SoftTypeWrite(CommandContext& ctx)
{
    UpdateShop(ctx.db, {{"soft_type", {}, ctx.req.Int("ptype"), true}});
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"shop.r", Access::SessionOrAdminSid, Mode::Read, ShopRead},
    {"shop.u", Access::Session, Mode::Write, ShopUpdate},
    {"sys.device.get", Access::Session, Mode::Write, DeviceReport},
    {"soft.type.w", Access::Session, Mode::Write, SoftTypeWrite},
};

} // namespace

std::span<const CommandSpec> ShopCommands()
{
    return kCommands;
}

} // namespace msbd
