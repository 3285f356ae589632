#pragma once
// The command tables of every family; the dispatcher joins them.
#include "commands/Command.h"

#include <span>

namespace msbd {

std::span<const CommandSpec> SystemCommands();       // sys.ping, sys.login, sys.logout, sys.quit, passwords
std::span<const CommandSpec> OptionCommands();       // kv.*, sele_sql, exec_sql, exec_sqls, rec.r
std::span<const CommandSpec> UserCommands();         // sys.user.q, user.*
std::span<const CommandSpec> ShopCommands();         // shop.*, sys.device.get, soft.type.w
std::span<const CommandSpec> PartnerCommands();      // company.*, acct.*
std::span<const CommandSpec> CategoryCommands();     // ptype.*, punit.*
std::span<const CommandSpec> ProductCommands();      // product.*
std::span<const CommandSpec> PictureCommands();      // pic.*, product.picture.*
std::span<const CommandSpec> DeliveryCommands();     // express.*
std::span<const CommandSpec> PriceCommands();        // comprc.*
std::span<const CommandSpec> AddressBookCommands();  // grp.*, linkman.*
std::span<const CommandSpec> MemberCommands();       // level.*, member.*, member.score.*

}  // namespace msbd
