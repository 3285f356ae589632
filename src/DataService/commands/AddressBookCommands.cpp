// The SMS address book (grp.*, linkman.*): contact groups and their contacts. The
// groups "客户" and "供应商" are built in and keep their names. Contacts are deleted
// softly; a group is removed outright, and only when no live contact uses it (or,
// with grp.d.a, together with its contacts).
#include "commands/Families.h"
#include "store/QueryView.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <optional>

namespace msbd {
namespace {

// Answers the caller's column list (or the defaults) for the rows that `from` selects.
template <class... A>
Outcome QueryColumns(CommandContext& ctx, const QueryView& view, const char* defaults, const std::string& from,
                     const A&... args)
{
    // The caller's column names enter the SQL text through the view's select list. Both callers
    // pass `from` as fixed text and hand the request's other values over in args, which are bound
    // in placeholder order.
    std::string select, error;
    if (!view.SelectList(ctx.req.Text("flds"), defaults, &select, &error))
        return Outcome::Fail(error);
    Statement st = ctx.db.Prepare("SELECT " + select + " " + from);
    st.BindAll(args...);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

// ---- groups ----

bool IsBuiltInGroup(const std::string& name)
{
    return name == "客户" || name == "供应商";
}

// An empty result is what the callers take for "no such group", so this serves as the existence
// check as well as the name lookup.
std::optional<std::string> GroupName(Database& db, std::int64_t id)
{
    return db.QueryText("SELECT name FROM grps WHERE id = ?", id);
}

// Group names are compared without letter case: the contact editor finds groups that way.
bool GroupNameTaken(Database& db, const std::string& name, std::int64_t exceptId)
{
    // NOCASE folds ASCII letters only: "vip" collides with "VIP". A rename passes its own id as
    // exceptId, so saving a group under its present name, or with just the letter case changed,
    // does not collide with itself.
    return db.QueryInt("SELECT 1 FROM grps WHERE name = ? COLLATE NOCASE AND id <> ?", name, exceptId)
        .has_value();
}

bool GroupHasContacts(Database& db, std::int64_t id)
{
    // Softly deleted contacts do not count as use, so a group whose contacts were all deleted can
    // itself be removed.
    return db.QueryInt("SELECT 1 FROM linkmans WHERE grp_id = ? AND is_del = 0 LIMIT 1", id).has_value();
}

Outcome GroupQuery(CommandContext& ctx)
{
    static const QueryView view({
        {"id", "id"},
        {"name", "name"},
        {"pinyin", "pinyin"},
        {"create_at", "create_at"},
        {"revise_at", "revise_at"},
        {"sync_g", "sync_g"},
    });
    return QueryColumns(ctx, view, "id,name,pinyin", "FROM grps ORDER BY id");
}

Outcome GroupInsert(CommandContext& ctx)
{
    // Trimming comes before the checks: a name of blanks is refused as empty, and " A" is compared
    // and stored as "A".
    const std::string name = Trim(ctx.req.Text("name"));
    if (name.empty())
        return Outcome::Fail("组名不能为空");
    if (GroupNameTaken(ctx.db, name, 0))
        return Outcome::Fail("组名已经存在，请重新输入！");
    // One stamp serves both columns, so a new group starts with create_at equal to revise_at.
    const std::string now = NowStamp();
    ctx.db.Run("INSERT INTO grps (name, pinyin, create_at, revise_at, sync_g) VALUES (?, ?, ?, ?, ?)", name,
               Trim(ctx.req.Text("pinyin")), now, now, NewGuid());
    // The id belongs to the latest insert on this connection, so no other insert may come between
    // the one above and this read.
    ctx.reply["id"] = Json::Int64(ctx.db.LastInsertId());
    return Outcome::Ok();
}

Outcome GroupUpdate(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const std::string name = Trim(ctx.req.Text("name"));
    // The stored name is needed twice: its absence means the group is gone, and the built-in test
    // below must look at the old name, not the one sent.
    const std::optional<std::string> current = GroupName(ctx.db, id);
    if (!current)
        return Outcome::Fail("该联系人组不存在");
    if (name.empty())
        return Outcome::Fail("组名不能为空");
    // A built-in group may still be saved under its exact name, which lets its pinyin change.
    if (IsBuiltInGroup(*current) && name != *current)
        return Outcome::Fail("系统自置分组，不允许被修改！");
    if (GroupNameTaken(ctx.db, name, id))
        return Outcome::Fail("组名已经存在，请重新输入！");
    ctx.db.Run("UPDATE grps SET name = ?, pinyin = ?, revise_at = ? WHERE id = ?", name,
               Trim(ctx.req.Text("pinyin")), NowStamp(), id);
    ctx.reply["id"] = Json::Int64(id);
    return Outcome::Ok();
}

// 1: live contacts use the group; 0: none do; -1: there is no such group.
Outcome GroupReferenced(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    // A missing group is answered as a value and not as a failure, so the caller can tell the
    // three cases apart from is_ref alone.
    int isRef = -1;
    if (GroupName(ctx.db, id))
        isRef = GroupHasContacts(ctx.db, id) ? 1 : 0;
    ctx.reply["is_ref"] = isRef;
    return Outcome::Ok();
}

// The checks both deletions share; nullopt when the group may go.
std::optional<Outcome> RefuseGroupDelete(Database& db, std::int64_t id)
{
    // The lookup comes first because the built-in rule is tested on the stored name. Whether
    // contacts still use the group is left to the caller, since the two deletions treat that
    // differently.
    const std::optional<std::string> name = GroupName(db, id);
    if (!name)
        return Outcome::Fail("该联系人组不存在");
    if (IsBuiltInGroup(*name))
        return Outcome::Fail("系统自置分组，不允许被删除！");
    return std::nullopt;
}

Outcome GroupDelete(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (auto refused = RefuseGroupDelete(ctx.db, id))
        return *refused;
    // This check must precede the delete: without it live contacts would keep a grp_id that leads
    // to no group.
    if (GroupHasContacts(ctx.db, id))
        return Outcome::Fail("该分组下存在联系人，不能删除");
    ctx.db.Run("DELETE FROM grps WHERE id = ?", id);
    return Outcome::Ok();
}

Outcome GroupDeleteWithContacts(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (auto refused = RefuseGroupDelete(ctx.db, id))
        return *refused;
    // Contacts deleted earlier are left out, so their revise_at keeps its old value. The rows keep
    // their grp_id even though the group goes next.
    ctx.db.Run("UPDATE linkmans SET is_del = 1, revise_at = ? WHERE grp_id = ? AND is_del = 0", NowStamp(), id);
    ctx.db.Run("DELETE FROM grps WHERE id = ?", id);
    return Outcome::Ok();
}

// ---- contacts ----

Outcome ContactQuery(CommandContext& ctx)
{
    // The left side is the name a caller may ask for, the right side the SQL behind it. The
    // prefixes are needed because both joined tables have columns such as id and name. A contact
    // without a group row answers an empty grp_name.
    static const QueryView view({
        {"id", "l.id"},
        {"grp_id", "l.grp_id"},
        {"grp_name", "ifnull(g.name, '')"},
        {"name", "l.name"},
        {"pinyin", "l.pinyin"},
        {"mobile", "l.mobile"},
        {"is_choice", "l.is_choice"},
        {"create_at", "l.create_at"},
        {"revise_at", "l.revise_at"},
        {"sync_g", "l.sync_g"},
    });
    // A filter the caller left out (or sent out of range) does not restrict the rows.
    const std::int64_t grpId = ctx.req.Int("grp_id");
    const std::string text = Trim(ctx.req.Text("strcmp"));
    // -1 stands for "no filter", because 0 is a real filter value (not chosen). A value such as 2
    // becomes -1 as well, and the query then skips the test through ?4 < 0.
    std::int64_t choice = ctx.req.Has("is_choice") ? ctx.req.Int("is_choice", -1) : -1;
    if (choice != 0 && choice != 1)
        choice = -1;
    // Numbered placeholders let one bound value serve several tests: ?1 the group, ?2 the plain
    // text that tells whether to search, ?3 the LIKE pattern, ?4 the choice. Group 0 switches the
    // group filter off, so it lists contacts of all groups and not just those without one. The
    // LEFT JOIN keeps contacts whose group row does not exist.
    return QueryColumns(ctx, view, "id,grp_id,grp_name,name,pinyin,mobile,is_choice",
                        "FROM linkmans l LEFT JOIN grps g ON g.id = l.grp_id"
                        " WHERE l.is_del = 0"
                        " AND (?1 <= 0 OR l.grp_id = ?1)"
                        " AND (?2 = '' OR l.name LIKE ?3 ESCAPE '\\' OR l.pinyin LIKE ?3 ESCAPE '\\'"
                        "      OR l.mobile LIKE ?3 ESCAPE '\\')"
                        " AND (?4 < 0 OR l.is_choice = ?4)"
                        " ORDER BY l.grp_id, l.pinyin COLLATE NOCASE, l.name, l.id",
                        grpId, text, LikeContains(text), choice);
}

// A softly deleted contact counts as missing, so changing, choosing or deleting it again is
// refused.
bool ContactLive(Database& db, std::int64_t id)
{
    return db.QueryInt("SELECT 1 FROM linkmans WHERE id = ? AND is_del = 0", id).has_value();
}

struct ContactFields {
    // 0 means no group; any other value has to name an existing one.
    std::int64_t grpId = 0;
    std::string name;
    std::string pinyin;
    std::string mobile;
};

// Reads and checks what linkman.i and linkman.u send. Group 0 is "no group": the
// contact editor saves with it when the typed group name matched none.
std::optional<Outcome> ReadContact(CommandContext& ctx, std::int64_t exceptId, ContactFields* out)
{
    // The fields are filled before the checks, so on a refusal `out` holds unchecked values and
    // must not be used.
    out->grpId = ctx.req.Int("grp_id");
    out->name = Trim(ctx.req.Text("name"));
    out->pinyin = Trim(ctx.req.Text("pinyin"));
    out->mobile = Trim(ctx.req.Text("mobile"));
    if (out->name.empty())
        return Outcome::Fail("姓名不能为空");
    if (out->grpId != 0 && !GroupName(ctx.db, out->grpId))
        return Outcome::Fail("该联系人组不存在");
    // A duplicate needs the same group, name and mobile together. The same person may stand in two
    // groups or twice with different numbers, but two contacts of one name without a number
    // collide within a group. An update passes its own id so that it does not meet itself.
    if (ctx.db.QueryInt("SELECT 1 FROM linkmans WHERE is_del = 0 AND grp_id = ? AND name = ? AND mobile = ?"
                        " AND id <> ?",
                        out->grpId, out->name, out->mobile, exceptId))
        return Outcome::Fail("该组已有同名同号码的联系人");
    return std::nullopt;
}

Outcome ContactInsert(CommandContext& ctx)
{
    ContactFields c;
    // No stored contact is exempt from the duplicate check here, hence the 0 where an update
    // passes its id.
    if (auto refused = ReadContact(ctx, 0, &c))
        return *refused;
    const std::string now = NowStamp();
    // A new contact starts live and not chosen; linkman.u.choice sets the choice later.
    ctx.db.Run(
        "INSERT INTO linkmans (grp_id, name, pinyin, mobile, is_choice, is_del, create_at, revise_at, sync_g)"
        " VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?)",
        c.grpId, c.name, c.pinyin, c.mobile, now, now, NewGuid());
    ctx.reply["id"] = Json::Int64(ctx.db.LastInsertId());
    return Outcome::Ok();
}

Outcome ContactUpdate(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (!ContactLive(ctx.db, id))
        return Outcome::Fail("该联系人不存在");
    ContactFields c;
    if (auto refused = ReadContact(ctx, id, &c))
        return *refused;
    // is_choice is left out on purpose of the column list's meaning: editing a contact's details
    // does not change whether it is chosen.
    ctx.db.Run("UPDATE linkmans SET grp_id = ?, name = ?, pinyin = ?, mobile = ?, revise_at = ? WHERE id = ?",
               c.grpId, c.name, c.pinyin, c.mobile, NowStamp(), id);
    return Outcome::Ok();
}

Outcome ContactChoice(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    // The default -1 makes a request without is_choice fail the range check instead of silently
    // clearing the choice.
    const std::int64_t choice = ctx.req.Int("is_choice", -1);
    if (choice != 0 && choice != 1)
        return Outcome::Fail("选择状态只能是0或1");
    if (!ContactLive(ctx.db, id))
        return Outcome::Fail("该联系人不存在");
    ctx.db.Run("UPDATE linkmans SET is_choice = ?, revise_at = ? WHERE id = ?", choice, NowStamp(), id);
    return Outcome::Ok();
}

Outcome ContactDelete(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (!ContactLive(ctx.db, id))
        return Outcome::Fail("该联系人不存在");
    // The row stays in the table with its group and number; the reads here hide it through is_del.
    ctx.db.Run("UPDATE linkmans SET is_del = 1, revise_at = ? WHERE id = ?", NowStamp(), id);
    return Outcome::Ok();
}

// A handler that writes must be listed with Mode::Write. grp.ref is a Read because it just looks
// the group up.
const CommandSpec kCommands[] = {
    {"grp.q", Access::Session, Mode::Read, GroupQuery},
    {"grp.i", Access::Session, Mode::Write, GroupInsert},
    {"grp.u", Access::Session, Mode::Write, GroupUpdate},
    {"grp.ref", Access::Session, Mode::Read, GroupReferenced},
    {"grp.d", Access::Session, Mode::Write, GroupDelete},
    {"grp.d.a", Access::Session, Mode::Write, GroupDeleteWithContacts},
    {"linkman.q", Access::Session, Mode::Read, ContactQuery},
    {"linkman.i", Access::Session, Mode::Write, ContactInsert},
    {"linkman.u", Access::Session, Mode::Write, ContactUpdate},
    {"linkman.u.choice", Access::Session, Mode::Write, ContactChoice},
    {"linkman.d", Access::Session, Mode::Write, ContactDelete},
};

}  // namespace

std::span<const CommandSpec> AddressBookCommands()
{
    // The span points at a static array, so it stays valid after the call.
    return kCommands;
}

}  // namespace msbd
