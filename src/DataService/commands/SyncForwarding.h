#pragma once
// The sync commands that msbd carries to the cloud-sync service named by cloud_sync=
// in conf/app.conf: binding the store to a network account and to one of its cloud
// shops, the account's shops, and the binding's state. Each sends one exchange and
// holds no connection of the store while it waits.
#include "commands/Command.h"

#include <json/value.h>

#include <string>

namespace msbd {

inline constexpr const char* kNoCloudMessage = "云同步服务不可用：本机无法连接云端";
inline constexpr const char* kNotBoundMessage = "本店数据尚未绑定网络账号";

class CloudSyncClient;
class ServiceState;

// What the service is told of the store: its network account and its shop.
struct StoreIdentity {
    std::string netid;
    std::string guid;
};

// Where a forwarded command starts: the service set up and the store's identity read;
// with needsAccount the store must be bound to a network account.
Outcome StartForwarding(ServiceState& service, const CloudSyncClient& cloud, bool needsAccount,
                        StoreIdentity* identity);
// A request of the protocol: its op, and the store's account and shop.
Json::Value CloudOperation(const char* op, const StoreIdentity& identity);

Outcome ReadBoundNetId(CommandContext& ctx);     // sync.netid.r (Mode::Read)
Outcome BindNetId(CommandContext& ctx);          // sync.netid.bind
Outcome QueryCloudShops(CommandContext& ctx);    // sync.shop.q
Outcome BindCloudShop(CommandContext& ctx);      // sync.shop.bind
Outcome ReadShopBindState(CommandContext& ctx);  // sync.state.bind.shop
Outcome BindAccountToNetId(CommandContext& ctx); // sync.mvusr.bind.netid

} // namespace msbd
