// The sync family: the bindings and the shop list go to the cloud-sync service
// (SyncForwarding.cpp), the data synchronisation runs as a task (DataSync.cpp); the
// replacing download is not carried and says the cloud cannot be reached. Task progress
// serves every long task of the service.
#include "commands/DataSync.h"
#include "commands/Families.h"
#include "commands/SyncForwarding.h"
#include "server/ServiceState.h"

#include <json/value.h>

namespace msbd {
namespace {

Outcome NoCloud(CommandContext&)
{
    return Outcome::Fail(kNoCloudMessage);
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
    {"sync.netid.r", Access::Session, Mode::Read, ReadBoundNetId},
    // Stateless: they wait on the cloud with no connection of the store held.
    {"sync.netid.bind", Access::Session, Mode::Stateless, BindNetId},
    {"sync.shop.q", Access::Session, Mode::Stateless, QueryCloudShops},
    {"sync.shop.bind", Access::Session, Mode::Stateless, BindCloudShop},
    {"sync.data.incr", Access::Session, Mode::Stateless, SyncDataIncremental},
    {"sync.data.diff", Access::Session, Mode::Stateless, SyncDataDiff},
    {"sync.download.repl", Access::Session, Mode::Stateless, NoCloud},
    {"sync.lastime.r", Access::Session, Mode::Stateless, ReadLastSyncTime},
    {"sync.state.bind.shop", Access::Session, Mode::Stateless, ReadShopBindState},
    {"sync.state", Access::Session, Mode::Stateless, ReadSyncState},
    // Carries a cloud password: handed to the service only, never stored or logged.
    {"sync.mvusr.bind.netid", Access::Session, Mode::Stateless, BindAccountToNetId},
    {"task.prog", Access::SessionOrPcSid, Mode::Stateless, TaskProgress},
};

}  // namespace

std::span<const CommandSpec> SyncCommands()
{
    return kCommands;
}

}  // namespace msbd
