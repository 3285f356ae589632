#include "server/Dispatcher.h"

#include "commands/Families.h"
#include "commands/RequestRules.h"
#include "server/ReplyWriter.h"
#include "server/RequestScreen.h"
#include "server/ServiceState.h"
#include "store/StorePool.h"

#include <cstdio>
#include <exception>

namespace msbd {

Dispatcher::Dispatcher(ServiceState& service) : m_service(service)
{
    for (auto family : {SystemCommands, OptionCommands, UserCommands, ShopCommands, PartnerCommands,
                        CategoryCommands, ProductCommands, PictureCommands, DeliveryCommands, PriceCommands,
                        AddressBookCommands, MemberCommands, BillCommands, OrderCommands, PaymentCommands, IncomeExpenseCommands, SalesReportCommands, StockCommands, FinanceReportCommands, MaintenanceCommands, SyncCommands, CheckupCommands}) {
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
        if (!RequestScreen(body).Passed() || !ParseRequest(body, &request))
            return failure("请求格式错误");
        return WriteReply(HandleValue(request));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "msbd: request failed: %s\n", e.what());
        return failure("服务处理请求时出错");
    }
}

bool Dispatcher::Admit(const CommandSpec& spec, const std::string& sid, Session* session) const
{
    const ServiceConfig& config = m_service.Config();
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

Json::Value Dispatcher::HandleValue(const Json::Value& request)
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
        reply["msg"] = "登录已失效，请重新登录";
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
        outcome = Run(spec, req, session, reply);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "msbd: %s failed: %s\n", cmd.c_str(), e.what());
        outcome = Outcome::Fail("服务处理请求时出错");
    }
    if (!outcome.ok()) {
        reply = Json::Value(Json::objectValue);
        reply["msg"] = outcome.msg.empty() ? std::string("操作失败") : outcome.msg;
    } else if (!outcome.msg.empty()) {
        reply["msg"] = outcome.msg;
    }
    reply["rst"] = outcome.rst;
    return reply;
}

Outcome Dispatcher::Run(const CommandSpec& spec, const Request& req, const Session& session, Json::Value& reply)
{
    // A damaged store still serves reads and its backup copy; only a restore may replace it.
    const bool writes = spec.mode == Mode::Write || (spec.mode == Mode::Exclusive && spec.cmd != "data.restore.copy");
    if (writes && m_service.Store().Damaged())
        return Outcome::Fail("数据文件已损坏，请从备份恢复数据");
    if (spec.mode == Mode::Exclusive || spec.mode == Mode::Stateless) {
        Database none;
        CommandContext ctx{req, reply, none, session, m_service};
        return spec.run(ctx);
    }
    bool write = spec.mode == Mode::Write;
    auto lease = m_service.Store().Acquire(write);
    if (lease->Valid() && spec.mode == Mode::ReadOrWrite && spec.writes && spec.writes(req, **lease)) {
        // The read connection goes back before the writer's is taken.
        lease.reset();
        write = true;
        lease = m_service.Store().Acquire(true);
    }
    if (!lease->Valid())
        return Outcome::Fail("无法打开数据库");
    Database& db = **lease;
    db.ClearError();
    if (!db.Exec(write ? "BEGIN IMMEDIATE" : "BEGIN")) {
        std::string error = db.Error();
        db.ClearError();
        return Outcome::Fail("数据库忙，请稍后再试：" + error);
    }
    CommandContext ctx{req, reply, db, session, m_service};
    Outcome outcome;
    try {
        outcome = spec.run(ctx);
    } catch (...) {
        db.ClearError();
        db.Exec("ROLLBACK");
        throw;
    }
    if (outcome.ok() && db.Failed())
        outcome = Outcome::Fail("数据库操作失败：" + db.Error());
    db.ClearError();
    if (outcome.ok()) {
        if (!db.Exec("COMMIT")) {
            std::string error = db.Error();
            db.ClearError();
            db.Exec("ROLLBACK");
            return Outcome::Fail("数据库保存失败：" + error);
        }
    } else {
        db.Exec("ROLLBACK");
        db.ClearError();
    }
    return outcome;
}

}  // namespace msbd
