// Sign-in, session end, quitting, and the narrow password and mail checks. The
// service never hands out a password: the checks answer only whether one matches.
#include "commands/Families.h"
#include "server/ServiceState.h"
#include "store/PasswordHash.h"
#include "store/SqlText.h"

#include <functional>
#include <optional>

namespace msbd {

namespace {

// What the service shows in place of a password: only whether there is one.
constexpr char kPasswordMarker[] = "********";

struct Operator {
    std::int64_t id = 0;
    std::string usr;
    std::string pwd;
    std::string mail;
    bool isMgr = false;
};

std::optional<Operator> FindActiveOperator(Database& db, const std::string& usr)
{
    Statement st = db.Prepare("SELECT id, usr, pwd, mail, is_mgr FROM users WHERE usr=? AND is_del=0 AND is_stop=0");
    st.BindAll(usr);
    if (!st.Step())
        return std::nullopt;
    return Operator{st.Int(0), st.Text(1), st.Text(2), st.Text(3), st.Int(4) == 1};
}

// Every check by name goes through the throttle: the attempt takes its place before
// any work (a held name is refused there), a wrong answer counts against the name,
// a right one clears it.
Outcome CheckOperator(CommandContext& ctx, const char* wrongMessage,
                      const std::function<bool(const Operator&)>& matches, Operator* found = nullptr)
{
    const std::string usr = ctx.req.Text("usr");
    int wait = 0;
    LoginThrottle::Attempt attempt = ctx.service.Throttle().Try(usr, &wait);
    if (!attempt)
        return Outcome::Fail("错误次数过多，请" + std::to_string(wait) + "秒后再试");
    auto op = FindActiveOperator(ctx.db, usr);
    if (!op || !matches(*op))
        return Outcome::Fail(wrongMessage);
    attempt.Succeeded();
    if (found)
        *found = *op;
    return Outcome::Ok();
}

bool PasswordMatches(CommandContext& ctx, const Operator& op)
{
    return VerifyPassword(ctx.req.Text("pwd"), op.pwd);
}

bool MailMatches(CommandContext& ctx, const Operator& op)
{
    return !op.mail.empty() && op.mail == ctx.req.Text("mail");
}

Outcome Ping(CommandContext&)
{
    return {1, "pong"};
}

Outcome Login(CommandContext& ctx)
{
    Operator op;
    Outcome checked = CheckOperator(
        ctx, "用户名或密码错误", [&](const Operator& o) { return PasswordMatches(ctx, o); }, &op);
    if (!checked.ok())
        return checked;
    ctx.reply["sid"] = ctx.service.Sessions().Create(op.id, op.usr, op.isMgr);
    ctx.reply["id"] = Json::Int64(op.id);
    ctx.reply["is_mgr"] = op.isMgr ? 1 : 0;
    return Outcome::Ok();
}

Outcome Logout(CommandContext& ctx)
{
    ctx.service.Sessions().End(ctx.session.sid);
    return Outcome::Ok();
}

Outcome Quit(CommandContext& ctx)
{
    ctx.service.RequestQuit();
    return Outcome::Ok();
}

// "pwd" tells only whether the operator has a password; the mail goes only to a signed-in caller.
Outcome PasswordGet(CommandContext& ctx)
{
    Statement st = ctx.db.Prepare("SELECT pwd, mail FROM users WHERE usr=? AND is_del=0");
    st.BindAll(ctx.req.Text("usr"));
    if (!st.Step())
        return Outcome::Fail("操作员不存在");
    ctx.reply["pwd"] = st.Text(0).empty() ? "" : kPasswordMarker;
    ctx.reply["mail"] = ctx.session.userId != 0 ? st.Text(1) : std::string();
    return Outcome::Ok();
}

Outcome PasswordCheck(CommandContext& ctx)
{
    return CheckOperator(ctx, "密码错误", [&](const Operator& o) { return PasswordMatches(ctx, o); });
}

Outcome MailCheck(CommandContext& ctx)
{
    return CheckOperator(ctx, "您输入的邮箱不正确！", [&](const Operator& o) { return MailMatches(ctx, o); });
}

// The lost-password flow: the recorded mail proves the caller, then the new password is set.
Outcome PasswordReset(CommandContext& ctx)
{
    const std::string pwd = ctx.req.Text("pwd");
    if (pwd.empty() || pwd.size() > 20)
        return Outcome::Fail("密码长度不正确");
    Operator op;
    Outcome checked =
        CheckOperator(ctx, "您输入的邮箱不正确！", [&](const Operator& o) { return MailMatches(ctx, o); }, &op);
    if (!checked.ok())
        return checked;
    ctx.db.Run("UPDATE users SET pwd=?, revise_at=? WHERE id=?",
               HashPassword(pwd, ctx.service.Config().pbkdf2Iterations), NowStamp(), op.id);
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"sys.ping", Access::Open, Mode::Stateless, Ping},
    {"sys.login", Access::Open, Mode::Read, Login},
    {"sys.logout", Access::Session, Mode::Stateless, Logout},
    {"sys.quit", Access::SessionOrEnded, Mode::Stateless, Quit},
    {"sys.pwd.get", Access::Open, Mode::Read, PasswordGet},
    {"sys.pwd.check", Access::Open, Mode::Read, PasswordCheck},
    {"sys.mail.check", Access::Open, Mode::Read, MailCheck},
    {"sys.pwd.reset", Access::Open, Mode::Write, PasswordReset},
};

}  // namespace

std::span<const CommandSpec> SystemCommands()
{
    return kCommands;
}

}  // namespace msbd
