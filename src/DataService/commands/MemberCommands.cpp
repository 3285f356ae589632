// Member levels and VIP members. A member hangs on a customer row (its name is the
// customer's name); level 1 is the built-in default level. Points live in MemberScores.
#include "commands/Families.h"
#include "commands/MemberScores.h"
#include "store/QueryView.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace msbd {
namespace {

// Fallback level: a member saved with an unknown level id gets it, LevelDelete refuses to remove
// it, and deleted members are moved to it when their own level goes.
constexpr std::int64_t kDefaultLevel = 1;
constexpr std::size_t kLevelNameMax = 20; // the level dialog's name box

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (bit pattern 10xxxxxx).
// "VIP卡" is 6 bytes but counts as 4, so a name of 20 Chinese characters (60 bytes) still passes
// kLevelNameMax.
std::size_t CharCount(std::string_view utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// ---- levels ---------------------------------------------------------------------

const QueryView kLevelView({
    {"id", "id"},
    {"name", "name"},
    {"disc", "CAST(disc AS REAL)"},
    {"yuan", "CAST(yuan AS INTEGER)"},
    {"create_at", "create_at"},
    {"revise_at", "revise_at"},
    {"sync_g", "sync_g"},
});

// Why a level's name and discount cannot be stored; nothing when they can.
std::optional<std::string> LevelRefusal(Database& db, const std::string& name, const Request& req, std::int64_t selfId)
{
    if (name.empty())
        return "级别名称不可以为空";
    if (CharCount(name) > kLevelNameMax)
        return "级别名称不能超过20个字";
    if (!req.Has("disc"))
        return "购买折扣率不可以为空";
    // The fallback of -1 lies outside the accepted range, so it can never pass as a real discount.
    const double disc = req.Real("disc", -1.0);
    // Written as a negated range test so that NaN is refused too: each comparison with NaN is
    // false. Both ends are allowed, 0 and 1.
    if (!(disc >= 0.0 && disc <= 1.0))
        return "购买折扣率需大于等于0，小于等于1";
    // selfId leaves the level's own row out, so an update that keeps its name is not taken for a
    // duplicate. LevelInsert passes 0, having no row yet.
    if (db.QueryInt("SELECT id FROM levels WHERE name = ? AND id <> ?", name, selfId))
        return "该会员类型已存在";
    return std::nullopt;
}

bool LevelExists(Database& db, std::int64_t id)
{
    return db.QueryInt("SELECT id FROM levels WHERE id = ?", id).has_value();
}

Outcome LevelQuery(CommandContext& ctx)
{
    std::string select, error;
    // Column names go through kLevelView instead of straight into the SQL, because they are
    // concatenated into the statement and cannot be bound as parameters.
    if (!kLevelView.SelectList(ctx.req.Text("flds"), "id,name,disc", &select, &error))
        return Outcome::Fail(error);
    const std::string strcmp = Trim(ctx.req.Text("strcmp"));
    std::string sql = "SELECT " + select + " FROM levels";
    if (!strcmp.empty())
        sql += " WHERE name LIKE ? ESCAPE '\\'";
    sql += " ORDER BY id";
    Statement st = ctx.db.Prepare(sql);
    // Bound under the same condition that added the WHERE clause; without a search text the
    // statement has no parameter 1.
    if (!strcmp.empty())
        st.Bind(1, LikeContains(strcmp));
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome LevelInsert(CommandContext& ctx)
{
    const std::string name = Trim(ctx.req.Text("name"));
    if (auto refusal = LevelRefusal(ctx.db, name, ctx.req, 0))
        return Outcome::Fail(*refusal);
    // One stamp serves both columns, so a new level starts with create_at equal to revise_at.
    const std::string now = NowStamp();
    // A new level follows the shop-wide points rule like every other level.
    ctx.db.Run("INSERT INTO levels (name, disc, yuan, create_at, revise_at, sync_g) VALUES (?, ?, ?, ?, ?, ?)", name,
               ctx.req.Real("disc"), PointsRule(ctx.db), now, now, NewGuid());
    // Must be read before another insert on this connection, which would replace the value.
    ctx.reply["id"] = Json::Int64(ctx.db.LastInsertId());
    return Outcome::Ok();
}

Outcome LevelUpdate(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (!LevelExists(ctx.db, id))
        return Outcome::Fail("该会员类型不存在");
    const std::string name = Trim(ctx.req.Text("name"));
    if (auto refusal = LevelRefusal(ctx.db, name, ctx.req, id))
        return Outcome::Fail(*refusal);
    // yuan is left out on purpose: the points rule is shop-wide and has its own command,
    // level.yuan, so editing one level cannot make it differ from the others.
    ctx.db.Run("UPDATE levels SET name = ?, disc = ?, revise_at = ? WHERE id = ?", name, ctx.req.Real("disc"),
               NowStamp(), id);
    return Outcome::Ok();
}

Outcome LevelDelete(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (id == kDefaultLevel)
        return Outcome::Fail("系统预留会员类型，请不要删除");
    if (!LevelExists(ctx.db, id))
        return Outcome::Fail("该会员类型不存在");
    // Only live members block the deletion. Those already marked deleted are moved to the default
    // level below, before the level row goes, so no member row is left pointing at a missing
    // level.
    if (ctx.db.QueryInt("SELECT count(*) FROM members WHERE level_id = ? AND is_del = 0", id).value_or(0) > 0)
        return Outcome::Fail("该会员类型下还有会员，不能删除");
    // Deleted members keep a level that exists.
    ctx.db.Run("UPDATE members SET level_id = ?, revise_at = ? WHERE level_id = ?", kDefaultLevel, NowStamp(), id);
    ctx.db.Run("DELETE FROM levels WHERE id = ?", id);
    return Outcome::Ok();
}

// ---- members --------------------------------------------------------------------

const QueryView kMemberView({
    {"id", "m.id"},
    {"company_id", "m.company_id"},
    {"company_name", "c.name"},
    {"level_id", "m.level_id"},
    {"level_name", "l.name"},
    {"code", "m.code"},
    {"linkman", "m.linkman"},
    {"birthday", "m.birthday"},
    {"sex", "m.sex"},
    {"tel", "m.tel"},
    {"mobile", "m.mobile"},
    {"fax", "m.fax"},
    {"qq", "m.qq"},
    {"mail", "m.mail"},
    {"addr", "m.addr"},
    {"cur_score", "CAST(m.cur_score AS INTEGER)"},
    {"remark", "m.remark"},
    {"create_at", "m.create_at"},
    {"revise_at", "m.revise_at"},
    {"sync_g", "m.sync_g"},
});

// The member fields that member.i and member.u share.
struct MemberFields {
    // These defaults matter to MemberImportCompanies, which fills in only the contact fields: an
    // imported member gets level 1, sex 1 and an empty code, birthday and remark.
    std::int64_t levelId = kDefaultLevel;
    std::int64_t sex = 1;
    std::string code, linkman, mobile, tel, birthday, fax, qq, mail, addr, remark;
};

// Takes each field from the request and none from the stored row, so MemberUpdate replaces the
// whole set instead of merging changes. A field added here also has to go into AddMember and the
// UPDATE in MemberUpdate.
MemberFields ReadMemberFields(const CommandContext& ctx)
{
    const Request& req = ctx.req;
    MemberFields f;
    const std::int64_t level = req.Int("level_id");
    // An unknown level is not an error. If the request names level 7 and no such row exists, the
    // member is stored with level 1.
    f.levelId = LevelExists(ctx.db, level) ? level : kDefaultLevel;
    f.sex = req.Int("sex", 1);
    // The code is trimmed because CodeTaken compares it for equality; otherwise "1001" and "1001 "
    // would pass as two different cards.
    f.code = Trim(req.Text("code"));
    f.linkman = req.Text("linkman");
    f.mobile = req.Text("mobile");
    f.tel = req.Text("tel");
    f.birthday = req.Text("birthday");
    f.fax = req.Text("fax");
    f.qq = req.Text("qq");
    f.mail = req.Text("mail");
    f.addr = req.Text("addr");
    f.remark = req.Text("remark");
    return f;
}

// An empty code is never taken, so any number of members may go without a card. Codes of deleted
// members do not count and can be given out again. selfId excludes the member being edited; an
// insert passes 0.
bool CodeTaken(Database& db, const std::string& code, std::int64_t selfId)
{
    return !code.empty() &&
           db.QueryInt("SELECT id FROM members WHERE code = ? AND is_del = 0 AND id <> ?", code, selfId).has_value();
}

bool LiveMember(Database& db, std::int64_t id)
{
    return db.QueryInt("SELECT id FROM members WHERE id = ? AND is_del = 0", id).has_value();
}

// Looks up by customer id, where LiveMember takes the member's own id. Deleted memberships are
// ignored, so a former member can join again and gets a new row with a score of 0.
bool IsMember(Database& db, std::int64_t companyId)
{
    return db.QueryInt("SELECT id FROM members WHERE company_id = ? AND is_del = 0", companyId).has_value();
}

// Adds a member row for a customer; false when the store refused it.
bool AddMember(Database& db, std::int64_t companyId, const MemberFields& f)
{
    const std::string now = NowStamp();
    // The placeholders follow the column order: 13 bound values from company_id to remark, then
    // literal zeros for cur_score and is_del, then the two stamps and the new sync_g. A new column
    // must be added at the same position in all three lists.
    return db.Run(
        "INSERT INTO members (company_id, level_id, sex, code, linkman, mobile, tel, birthday, fax, qq, mail, addr,"
        " remark, cur_score, is_del, create_at, revise_at, sync_g)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)",
        companyId, f.levelId, f.sex, f.code, f.linkman, f.mobile, f.tel, f.birthday, f.fax, f.qq, f.mail, f.addr,
        f.remark, now, now, NewGuid());
}

Outcome MemberQuery(CommandContext& ctx)
{
    std::string select, error;
    if (!kMemberView.SelectList(ctx.req.Text("flds"),
                                "id,company_id,company_name,cur_score,level_id,level_name,code,linkman,mobile,qq",
                                &select, &error))
        return Outcome::Fail(error);
    const std::string strcmp = Trim(ctx.req.Text("strcmp"));
    // A member whose customer row is missing still lists (with an empty name) so it can be deleted.
    std::string sql = "SELECT " + select +
                      " FROM members m LEFT JOIN companies c ON c.id = m.company_id"
                      " LEFT JOIN levels l ON l.id = m.level_id"
                      " WHERE m.is_del = 0 AND ifnull(c.is_del, 0) = 0";
    // ?1 is a numbered parameter used three times, so the single Bind below fills all of them. For
    // a member without a customer row c.name is NULL and cannot match, but the mobile or code
    // still can.
    if (!strcmp.empty())
        sql += " AND (c.name LIKE ?1 ESCAPE '\\' OR m.mobile LIKE ?1 ESCAPE '\\' OR m.code LIKE ?1 ESCAPE '\\')";
    // m.id settles ties between customers of the same name, which keeps the order stable from one
    // query to the next.
    sql += " ORDER BY c.pinyin, c.name, m.id";
    Statement st = ctx.db.Prepare(sql);
    if (!strcmp.empty())
        st.Bind(1, LikeContains(strcmp));
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome MemberInsert(CommandContext& ctx)
{
    const std::int64_t companyId = ctx.req.Int("company_id");
    // Only a live company row with tye 1 can carry a membership.
    if (!ctx.db.QueryInt("SELECT id FROM companies WHERE id = ? AND tye = 1 AND is_del = 0", companyId))
        return Outcome::Fail("不存在此客户，请重新选择");
    if (IsMember(ctx.db, companyId))
        return Outcome::Fail("该客户已是会员");
    const MemberFields fields = ReadMemberFields(ctx);
    if (CodeTaken(ctx.db, fields.code, 0))
        return Outcome::Fail("该会员卡号已存在");
    // LastInsertId speaks for this member only if the insert went through, so the reply gets an id
    // only then.
    if (AddMember(ctx.db, companyId, fields))
        ctx.reply["id"] = Json::Int64(ctx.db.LastInsertId());
    return Outcome::Ok();
}

Outcome MemberUpdate(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (!LiveMember(ctx.db, id))
        return Outcome::Fail("该会员不存在");
    const MemberFields f = ReadMemberFields(ctx);
    if (CodeTaken(ctx.db, f.code, id))
        return Outcome::Fail("该会员卡号已存在");
    // company_id and cur_score are not written: a member cannot be moved to another customer here,
    // and an edit leaves the points as they are.
    ctx.db.Run("UPDATE members SET level_id = ?, sex = ?, code = ?, linkman = ?, mobile = ?, tel = ?, birthday = ?,"
               " fax = ?, qq = ?, mail = ?, addr = ?, remark = ?, revise_at = ? WHERE id = ?",
               f.levelId, f.sex, f.code, f.linkman, f.mobile, f.tel, f.birthday, f.fax, f.qq, f.mail, f.addr, f.remark,
               NowStamp(), id);
    return Outcome::Ok();
}

Outcome MemberDelete(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (!LiveMember(ctx.db, id))
        return Outcome::Fail("该会员不存在");
    // The row is only marked, so its points and details stay in the table. The checks above look
    // for is_del = 0, which makes a second delete of the same id answer that the member does not
    // exist.
    ctx.db.Run("UPDATE members SET is_del = 1, revise_at = ? WHERE id = ?", NowStamp(), id);
    return Outcome::Ok();
}

// Customers become members: live, not stopped, not the built-in walk-in partners,
// not members yet; debtye 1 keeps those without a balance, 2 those with one.
Outcome MemberImportCompanies(CommandContext& ctx)
{
    // 0 imports without a balance filter. A request without debtye reads as -1 and is refused, so
    // leaving it out does not import everyone.
    const std::int64_t kind = ctx.req.Int("debtye", -1);
    // Amounts under half a cent count as no balance, which absorbs floating-point residue: 0.004
    // is none, while 0.01 and -3 are balances. A NULL amount counts as 0. The filter is one of two
    // fixed texts, so no request text enters the SQL.
    std::string filter;
    if (kind == 1)
        filter = " AND abs(ifnull(c.cur_amt, 0)) < 0.005";
    else if (kind == 2)
        filter = " AND abs(ifnull(c.cur_amt, 0)) >= 0.005";
    else if (kind != 0)
        return Outcome::Fail("请选择需要导入客户类型");

    struct Candidate {
        std::int64_t id;
        MemberFields fields;
    };
    // The rows are collected before any insert because the query itself reads members through NOT
    // EXISTS. Inserting while still stepping would change a table under the running SELECT, and
    // SQLite does not define what it then returns.
    std::vector<Candidate> candidates;
    Statement st =
        ctx.db.Prepare("SELECT c.id, c.linkman, c.mobile, c.tel, c.fax, c.qq, c.mail, c.addr FROM companies c"
                       " WHERE c.tye = 1 AND c.is_del = 0 AND ifnull(c.is_stop, 0) = 0 AND ifnull(c.is_sys, 0) = 0"
                       " AND NOT EXISTS (SELECT 1 FROM members m WHERE m.company_id = c.id AND m.is_del = 0)" +
                       filter + " ORDER BY c.id");
    while (st.Step()) {
        // The empty braces keep the MemberFields defaults. As the code stays empty, the import
        // needs no CodeTaken check.
        Candidate c{st.Int(0), {}};
        c.fields.linkman = st.Text(1);
        c.fields.mobile = st.Text(2);
        c.fields.tel = st.Text(3);
        c.fields.fax = st.Text(4);
        c.fields.qq = st.Text(5);
        c.fields.mail = st.Text(6);
        c.fields.addr = st.Text(7);
        candidates.push_back(std::move(c));
    }
    // Counts rows actually inserted, so cnt can be lower than the number of candidates.
    std::int64_t count = 0;
    for (const Candidate& c : candidates)
        if (AddMember(ctx.db, c.id, c.fields))
            ++count;
    ctx.reply["cnt"] = Json::Int64(count);
    return Outcome::Ok();
}

// Handlers that change rows are listed as Mode::Write, pure queries as Mode::Read. The write
// handlers check first and write afterwards, for instance CodeTaken before the insert, so the two
// steps belong in one transaction.
const CommandSpec kCommands[] = {
    {"level.q", Access::Session, Mode::Read, LevelQuery},
    {"level.i", Access::Session, Mode::Write, LevelInsert},
    {"level.u", Access::Session, Mode::Write, LevelUpdate},
    {"level.d", Access::Session, Mode::Write, LevelDelete},
    {"level.yuan", Access::Session, Mode::Write, PointsRuleWrite},
    {"level.yuan.r", Access::Session, Mode::Read, PointsRuleRead},
    {"member.q", Access::Session, Mode::Read, MemberQuery},
    {"member.i", Access::Session, Mode::Write, MemberInsert},
    {"member.u", Access::Session, Mode::Write, MemberUpdate},
    {"member.d", Access::Session, Mode::Write, MemberDelete},
    {"member.import.companies", Access::Session, Mode::Write, MemberImportCompanies},
    {"member.score.q", Access::Session, Mode::Read, MemberScoreQuery},
    {"member.score.exchange", Access::Session, Mode::Write, MemberScoreExchange},
    {"member.score.adjust", Access::Session, Mode::Write, MemberScoreAdjust},
    {"member.score.import", Access::Session, Mode::Write, MemberScoreImport},
    {"member.score.refresh", Access::Session, Mode::Write, MemberScoreRefresh},
};

} // namespace

// The span does not own the table; it stays valid because kCommands has static storage.
std::span<const CommandSpec> MemberCommands()
{
    return kCommands;
}

} // namespace msbd
