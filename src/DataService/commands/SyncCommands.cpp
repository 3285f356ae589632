// Cloud synchronisation cannot be reached from this service: the commands answer so,
// and the shop counts as bound to no online account. Task progress serves every long
// task of the service.
#include "commands/Families.h"
#include "server/ServiceState.h"

#include <json/value.h>

namespace msbd {
namespace {

constexpr const char* kNoCloud = "云同步服务不可用：本机无法连接云端";

Outcome NoCloud(CommandContext&)
{
    return Outcome::Fail(kNoCloud);
}

// The program reads an empty id as "not bound" and offers nothing of the cloud.
Outcome NetIdRead(CommandContext& ctx)
{
    ctx.reply["netid"] = "";
    return Outcome::Ok();
}

Outcome TaskProgress(CommandContext& ctx)
{
    const auto progress = ctx.service.Tasks().Get(ctx.req.Text("task_id"));
    if (!progress)
        return Outcome::Fail("任务不存在");
    // A failed task must answer a failure, or its caller polls for ever.
    if (progress->failed)
        return Outcome::Fail(progress->message);
    ctx.reply["prog"] = progress->prog;
    ctx.reply["remark"] = progress->remark;
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"sync.netid.r", Access::Session, Mode::Stateless, NetIdRead},
    {"sync.netid.bind", Access::Session, Mode::Stateless, NoCloud},
    {"sync.shop.q", Access::Session, Mode::Stateless, NoCloud},
    {"sync.shop.bind", Access::Session, Mode::Stateless, NoCloud},
    {"sync.data.incr", Access::Session, Mode::Stateless, NoCloud},
    {"sync.data.diff", Access::Session, Mode::Stateless, NoCloud},
    {"sync.download.repl", Access::Session, Mode::Stateless, NoCloud},
    {"sync.lastime.r", Access::Session, Mode::Stateless, NoCloud},
    {"sync.state.bind.shop", Access::Session, Mode::Stateless, NoCloud},
    {"sync.state", Access::Session, Mode::Stateless, NoCloud},
    // Carries a cloud password: refused without reading it, and nothing is logged.
    {"sync.mvusr.bind.netid", Access::Session, Mode::Stateless, NoCloud},
    {"task.prog", Access::SessionOrPcSid, Mode::Stateless, TaskProgress},
};

}  // namespace

std::span<const CommandSpec> SyncCommands()
{
    return kCommands;
}

}  // namespace msbd
