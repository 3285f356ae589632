/*
 * Turns one request body into one reply body. The constructor indexes the command specs by name;
 * Handle screens and parses the text, and HandleValue looks up the command, admits the session,
 * checks the members and calls Run. Run chooses how the command gets its database by the spec's
 * mode, and rechecks standing and rights just before the command, except for commands outside a
 * transaction that need no right. Failures on the way, exceptions included, end as a reply with
 * "rst" and "msg".
 */
#include "server/Dispatcher.h"

#include "commands/Families.h"
#include "commands/RequestRules.h"
#include "commands/RightsMap.h"
#include "commands/Transaction.h"
#include "server/ReplyWriter.h"
#include "server/RequestScreen.h"
#include "server/ServiceState.h"
#include "store/ResultSet.h"
#include "store/StorePool.h"

#include <cstdio>
#include <exception>
#include <optional>

namespace msbd {

namespace {

constexpr char kExpiredMessage[] = "登录已失效，请重新登录";

// The operator's standing as the store has it now, for a signed-in session, and the
// rights of the command by it; an outcome when the command may not run.
std::optional<Outcome> Recheck(const CommandSpec& spec, const Request& req, Database& db, SessionTable& sessions,
                               Session* session)
{
    // Only a session with a non-zero userId is read again from the store; any other goes straight
    // to the rights check.
    if (session->userId != 0) {
        switch (sessions.Refresh(db, session)) {
        case SessionTable::Standing::Current:
            break;
        case SessionTable::Standing::Unread: {
            // The text is copied before ClearError, so the message does not depend on what
            // clearing leaves behind.
            std::string error = db.Error();
            db.ClearError();
            return Outcome::Fail("数据库操作失败：" + error);
        }
        case SessionTable::Standing::Gone:
            if (spec.access == Access::Open || spec.access == Access::SessionOrEnded) {
                // The sid is taken before the session is reset. An Open command goes on with no
                // sid, as if nobody had signed in; a SessionOrEnded command keeps the sid but
                // loses the user.
                const std::string sid = spec.access == Access::Open ? std::string() : session->sid;
                *session = Session{};
                session->sid = sid;  // just ended: sys.quit still closes the program
                break;
            }
            return Outcome{Dispatcher::kExpired, kExpiredMessage};
        }
    }
    if (spec.access == Access::Open)
        return std::nullopt;
    // Judged on the session as it stands after the refresh, which may have emptied it above.
    return CheckCommandRights(spec.cmd, RightsQuery{req, db, *session});
}

// The same for commands that run outside a transaction of the store.
std::optional<Outcome> RecheckApart(const CommandSpec& spec, const Request& req, ServiceState& service,
                                    Session* session)
{
    // A read connection held only for this check: the lease ends on return, before the command
    // itself runs.
    auto lease = service.Store().Acquire(false);
    if (!lease->Valid())
        return Outcome::Fail("无法打开数据库");
    (*lease)->ClearError();
    return Recheck(spec, req, **lease, service.Sessions(), session);
}

// Whether a command that runs apart from the store's transactions needs a right.
bool NeedsRight(const CommandSpec& spec)
{
    // A command without an entry, or whose entry has no decide and accepts Anyone, needs no right;
    // Run then skips the refresh of the session as well.
    const CommandRights* rights = FindCommandRights(spec.cmd);
    return rights && (rights->decide || rights->need.who != Need::Who::Anyone);
}

}  // namespace

Dispatcher::Dispatcher(ServiceState& service) : m_service(service)
{
    for (auto family : {SystemCommands, OptionCommands, UserCommands, ShopCommands, PartnerCommands,
                        CategoryCommands, ProductCommands, PictureCommands, DeliveryCommands, PriceCommands,
                        AddressBookCommands, MemberCommands, BillCommands, OrderCommands, PaymentCommands, IncomeExpenseCommands, SalesReportCommands, StockCommands, FinanceReportCommands, MaintenanceCommands, SyncCommands, CheckupCommands}) {
        // The map keeps views of the names and pointers to the specs, so what family() returns
        // must outlive this object. If two specs share a name, emplace keeps the first.
        for (const CommandSpec& spec : family())
            m_commands.emplace(spec.cmd, &spec);
    }
}

std::string Dispatcher::Handle(const std::string& body)
{
    // Whatever goes wrong, the caller gets the exchange's own failure answer.
    const auto failure = [](const char* msg) {
        Json::Value reply;
        reply["msg"] = msg;
        reply["rst"] = -1;
        return WriteReply(reply);
    };
    try {
        Json::Value request;
        // The screen comes first, so a body it rejects is never parsed.
        if (!RequestScreen(body).Passed() || !ParseRequest(body, &request))
            return failure("请求格式错误");
        // Filled by the command and read again by WriteReply, so it has to live until the reply is
        // written.
        ReplyText text;
        const Json::Value reply = HandleValue(request, &text);
        return WriteReply(reply, &text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "msbd: request failed: %s\n", e.what());
        return failure("服务处理请求时出错");
    }
}

bool Dispatcher::Admit(const CommandSpec& spec, const std::string& sid, Session* session) const
{
    const ServiceConfig& config = m_service.Config();
    // A live session is copied out and admitted whatever the access kind; the cases below decide
    // only for a sid without one.
    if (auto found = m_service.Sessions().Find(sid)) {
        *session = *found;
        return true;
    }
    switch (spec.access) {
    case Access::Open:
        return true;
    case Access::Session:
        return false;
    case Access::SessionOrAdminSid:
    case Access::SessionOrPcSid: {
        const std::string& fixed = spec.access == Access::SessionOrAdminSid ? config.adminSid : config.pcSid;
        // An empty configured sid matches nothing, not even an empty sid in the request.
        if (!fixed.empty() && sid == fixed) {
            session->sid = sid;
            session->fixed = true;
            return true;
        }
        return false;
    }
    case Access::SessionOrEnded:
        if (m_service.Sessions().WasJustEnded(sid)) {
            session->sid = sid;
            return true;
        }
        return false;
    }
    return false;
}

Json::Value Dispatcher::HandleValue(const Json::Value& request, ReplyText* text)
{
    Json::Value reply(Json::objectValue);
    const Request req(request);
    const std::string cmd = req.Text("cmd");
    auto it = m_commands.find(cmd);
    if (it == m_commands.end()) {
        reply["msg"] = cmd.empty() ? std::string("请求缺少命令") : "不支持的命令：" + cmd;
        reply["rst"] = -1;
        return reply;
    }
    const CommandSpec& spec = *it->second;
    Session session;
    if (!Admit(spec, req.Text("sid"), &session)) {
        reply["msg"] = kExpiredMessage;
        reply["rst"] = kExpired;
        return reply;
    }
    // Numbers, ids, dates and texts that cannot be books never reach the command.
    if (auto refusal = CheckRequestMembers(cmd, request)) {
        reply["msg"] = *refusal;
        reply["rst"] = -1;
        return reply;
    }
    Outcome outcome;
    try {
        // Caught here and not only in Handle, so direct callers of HandleValue also get a reply,
        // and the log line names the command.
        outcome = Run(spec, req, session, reply, text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "msbd: %s failed: %s\n", cmd.c_str(), e.what());
        outcome = Outcome::Fail("服务处理请求时出错");
    }
    if (!outcome.ok()) {
        // The command may have written members before it failed; they are dropped from both the
        // reply and the text, leaving only "msg" and "rst".
        reply = Json::Value(Json::objectValue);
        if (text != nullptr)
            text->Clear();
        reply["msg"] = outcome.msg.empty() ? std::string("操作失败") : outcome.msg;
    } else if (!outcome.msg.empty()) {
        reply["msg"] = outcome.msg;
    }
    // Set last, so the outcome's code replaces any "rst" the command wrote itself.
    reply["rst"] = outcome.rst;
    return reply;
}

Outcome Dispatcher::Run(const CommandSpec& spec, const Request& req, const Session& admitted, Json::Value& reply,
                        ReplyText* text)
{
    // A copy of its own, because the recheck may reset it; the command then sees the rechecked
    // session through its context.
    Session session = admitted;
    StorePool& store = m_service.Store();
    if (spec.mode == Mode::Exclusive || spec.mode == Mode::Stateless) {
        // A damaged store still serves its backup copy; only a restore may replace it.
        if (spec.mode == Mode::Exclusive && spec.cmd != "data.restore.copy" && store.Damaged())
            return Outcome::Fail(kDamagedStoreMessage);
        if (NeedsRight(spec))
            if (auto refused = RecheckApart(spec, req, m_service, &session))
                return *refused;
        // The context needs a Database, but these modes get a default-constructed one instead of a
        // connection from the pool.
        Database none;
        CommandContext ctx{req, reply, none, session, m_service, text};
        return spec.run(ctx);
    }
    // Write mode is settled here. ReadOrWrite starts as a read and becomes a write only if the
    // spec's writes function says so for this request; without that function it stays a read.
    bool write = spec.mode == Mode::Write;
    if (spec.mode == Mode::ReadOrWrite && spec.writes) {
        // Judged on a read connection, which goes back before the writer's is taken.
        auto probe = store.Acquire(false);
        if (!probe->Valid())
            return Outcome::Fail("无法打开数据库");
        write = spec.writes(req, **probe);
    }
    return RunInTransaction(store, write, [&](Database& db) {
        // Rechecked on the connection and in the transaction the command uses, so a refusal
        // returns before the command has touched anything.
        if (auto refused = Recheck(spec, req, db, m_service.Sessions(), &session))
            return *refused;
        CommandContext ctx{req, reply, db, session, m_service, text};
        return spec.run(ctx);
    });
}

}  // namespace msbd
