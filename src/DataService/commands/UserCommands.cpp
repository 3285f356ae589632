// The shop's operators (table users): the list, names, passwords, the stopped state,
// rights and the owner's contact. Operators are deleted softly (is_del 1).
#include "commands/Families.h"
#include "server/ServiceState.h"
#include "store/PasswordHash.h"
#include "store/QueryView.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <optional>

namespace msbd {
namespace {

constexpr std::int64_t kOwnerId = 1;
constexpr size_t kMaxNameChars = 15;
constexpr size_t kMaxPasswordChars = 20;

// Characters, not bytes: names and passwords are mostly Chinese.
size_t CharCount(std::string_view utf8)
{
    size_t count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

struct Operator {
    std::int64_t id = 0;
    std::string usr;
    bool isMgr = false;
    bool isStop = false;
};

std::optional<Operator> FindOperator(Database& db, std::int64_t id)
{
    Statement st = db.Prepare("SELECT id, usr, is_mgr, is_stop FROM users WHERE id=? AND is_del=0");
    st.BindAll(id);
    if (!st.Step())
        return std::nullopt;
    return Operator{st.Int(0), st.Text(1), st.Int(2) == 1, st.Int(3) != 0};
}

// True when some other active administrator than id remains.
bool OtherActiveAdministrator(Database& db, std::int64_t id)
{
    return db.QueryInt("SELECT 1 FROM users WHERE is_mgr=1 AND is_stop=0 AND is_del=0 AND id<>? LIMIT 1", id)
        .has_value();
}

// Checks a new operator name; excludeId is the operator being renamed (0 for a new one).
std::optional<Outcome> BadName(Database& db, const std::string& usr, std::int64_t excludeId)
{
    if (usr.empty())
        return Outcome::Fail("用户名称不能为空");
    if (CharCount(usr) > kMaxNameChars)
        return Outcome::Fail("用户名称不能超过15个字符");
    // Stopped operators keep their names; deleted ones give them up.
    if (db.QueryInt("SELECT 1 FROM users WHERE usr=? AND is_del=0 AND id<>?", usr, excludeId))
        return Outcome::Fail("该用户名已经存在！请重新输入。");
    return std::nullopt;
}

// The operator the request's "id" names, when this session may change it: administrators
// anyone, others only themselves and only where selfAllowed (name and password).
std::optional<Operator> Changeable(CommandContext& ctx, bool selfAllowed, Outcome* refusal)
{
    auto op = FindOperator(ctx.db, ctx.req.Int("id"));
    if (!op)
        *refusal = Outcome::Fail("操作员不存在");
    else if (!ctx.session.isMgr && op->id != ctx.session.userId)
        *refusal = Outcome::Fail("只有管理员可以修改其他操作员");
    else if (!ctx.session.isMgr && !selfAllowed)
        *refusal = Outcome::Fail("只有管理员可以进行此操作");
    else
        return op;
    return std::nullopt;
}

const QueryView& UserView()
{
    // Never the password: the list is read before anyone has signed in.
    static const QueryView view({
        {"id", "id"},
        {"usr", "usr"},
        {"is_mgr", "is_mgr"},
        {"auth", "auth"},
        {"is_stop", "is_stop"},
    });
    return view;
}

Outcome UserQuery(CommandContext& ctx)
{
    std::string select, error;
    if (!UserView().SelectList(ctx.req.Text("flds"), "id,usr,is_mgr,auth,is_stop", &select, &error))
        return Outcome::Fail(error);
    Statement st = ctx.db.Prepare("SELECT " + select + " FROM users WHERE is_del=0 ORDER BY id");
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome UserRename(CommandContext& ctx)
{
    Outcome refusal;
    auto op = Changeable(ctx, true, &refusal);
    if (!op)
        return refusal;
    const std::string usr = Trim(ctx.req.Text("usr"));
    if (auto bad = BadName(ctx.db, usr, op->id))
        return *bad;
    if (!ctx.db.Run("UPDATE users SET usr=?, revise_at=? WHERE id=?", usr, NowStamp(), op->id))
        return Outcome::Ok(); // the dispatcher answers the failure
    ctx.service.Sessions().UpdateUser(op->id, usr, op->isMgr);
    return Outcome::Ok();
}

Outcome UserStop(CommandContext& ctx)
{
    Outcome refusal;
    auto op = Changeable(ctx, false, &refusal);
    if (!op)
        return refusal;
    const bool stop = ctx.req.Int("is_stop") != 0;
    if (stop && op->isMgr && !OtherActiveAdministrator(ctx.db, op->id))
        return Outcome::Fail("不能停用最后一个管理员");
    if (!ctx.db.Run("UPDATE users SET is_stop=?, revise_at=? WHERE id=?", stop ? 1 : 0, NowStamp(), op->id))
        return Outcome::Ok();
    if (stop)
        ctx.service.Sessions().EndUser(op->id);
    return Outcome::Ok();
}

Outcome UserPasswordWrite(CommandContext& ctx)
{
    Outcome refusal;
    auto op = Changeable(ctx, true, &refusal);
    if (!op)
        return refusal;
    const std::string pwd = ctx.req.Text("pwd");
    if (CharCount(pwd) > kMaxPasswordChars)
        return Outcome::Fail("密码不能超过20个字符");
    // An empty password stays empty: the operator signs in without one.
    ctx.db.Run("UPDATE users SET pwd=?, revise_at=? WHERE id=?",
               HashPassword(pwd, ctx.service.Config().pbkdf2Iterations), NowStamp(), op->id);
    return Outcome::Ok();
}

Outcome UserInsert(CommandContext& ctx)
{
    // A new operator is a new way in: only an administrator makes one.
    if (!ctx.session.isMgr)
        return Outcome::Fail("只有管理员可以进行此操作");
    const std::string usr = Trim(ctx.req.Text("usr"));
    if (auto bad = BadName(ctx.db, usr, 0))
        return *bad;
    const std::string now = NowStamp();
    if (ctx.db.Run("INSERT INTO users(usr, pwd, is_mgr, auth, is_stop, is_del, create_at, revise_at, sync_g)"
                   " VALUES(?, '', 0, '', 0, 0, ?, ?, ?)",
                   usr, now, now, NewGuid()))
        ctx.reply["id"] = Json::Int64(ctx.db.LastInsertId());
    return Outcome::Ok();
}

Outcome UserDelete(CommandContext& ctx)
{
    Outcome refusal;
    auto op = Changeable(ctx, false, &refusal);
    if (!op)
        return refusal;
    if (op->id == kOwnerId)
        return Outcome::Fail("不能删除店主账号");
    if (op->isMgr && !OtherActiveAdministrator(ctx.db, op->id))
        return Outcome::Fail("不能删除最后一个管理员");
    if (!ctx.db.Run("UPDATE users SET is_del=1, revise_at=? WHERE id=?", NowStamp(), op->id))
        return Outcome::Ok();
    ctx.service.Sessions().EndUser(op->id);
    return Outcome::Ok();
}

Outcome UserAuthRead(CommandContext& ctx)
{
    Statement st = ctx.db.Prepare("SELECT is_mgr, auth FROM users WHERE id=? AND is_del=0");
    st.BindAll(ctx.req.Int("id"));
    if (!WriteRecord(st, ctx.reply))
        return ctx.db.Failed() ? Outcome::Ok() : Outcome::Fail("操作员不存在");
    return Outcome::Ok();
}

Outcome UserAuthWrite(CommandContext& ctx)
{
    Outcome refusal;
    auto op = Changeable(ctx, false, &refusal);
    if (!op)
        return refusal;
    ctx.db.Run("UPDATE users SET auth=?, revise_at=? WHERE id=?", ctx.req.Text("auth"), NowStamp(), op->id);
    return Outcome::Ok();
}

Outcome UserContactRead(CommandContext& ctx)
{
    Statement st = ctx.db.Prepare("SELECT ifnull(contact, '') AS contact FROM users WHERE id=? AND is_del=0");
    st.BindAll(ctx.req.Int("id"));
    if (!WriteRecord(st, ctx.reply))
        return ctx.db.Failed() ? Outcome::Ok() : Outcome::Fail("操作员不存在");
    return Outcome::Ok();
}

Outcome UserContactWrite(CommandContext& ctx)
{
    // The owner's mobile number for messages, not a secret: any operator may set it.
    auto op = FindOperator(ctx.db, ctx.req.Int("id"));
    if (!op)
        return Outcome::Fail("操作员不存在");
    ctx.db.Run("UPDATE users SET contact=?, revise_at=? WHERE id=?", Trim(ctx.req.Text("contact")), NowStamp(), op->id);
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"sys.user.q", Access::Open, Mode::Read, UserQuery},
    {"user.u", Access::Session, Mode::Write, UserRename},
    {"user.p", Access::Session, Mode::Write, UserStop},
    {"user.pwd.w", Access::Session, Mode::Write, UserPasswordWrite},
    {"user.i", Access::Session, Mode::Write, UserInsert},
    {"user.d", Access::Session, Mode::Write, UserDelete},
    {"user.auth.r", Access::Session, Mode::Read, UserAuthRead},
    {"user.auth.w", Access::Session, Mode::Write, UserAuthWrite},
    {"user.r", Access::Session, Mode::Read, UserContactRead},
    {"user.u2", Access::Session, Mode::Write, UserContactWrite},
};

} // namespace

std::span<const CommandSpec> UserCommands()
{
    return kCommands;
}

} // namespace msbd
