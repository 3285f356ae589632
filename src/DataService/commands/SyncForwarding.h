#pragma once
// The sync commands that msbd carries to the cloud-sync service named by cloud_sync=
// in conf/app.conf: binding the store to a network account and to one of its cloud
// shops, the account's shops, and the binding's state. Each sends one exchange and
// holds no connection of the store while it waits.
#include "commands/Command.h"

namespace msbd {

inline constexpr const char* kNoCloudMessage = "云同步服务不可用：本机无法连接云端";

Outcome ReadBoundNetId(CommandContext& ctx);     // sync.netid.r (Mode::Read)
Outcome BindNetId(CommandContext& ctx);          // sync.netid.bind
Outcome QueryCloudShops(CommandContext& ctx);    // sync.shop.q
Outcome BindCloudShop(CommandContext& ctx);      // sync.shop.bind
Outcome ReadShopBindState(CommandContext& ctx);  // sync.state.bind.shop
Outcome BindAccountToNetId(CommandContext& ctx); // sync.mvusr.bind.netid

} // namespace msbd
