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
std::span<const CommandSpec> BillCommands();       // sale.*, pur.*, saleitem.r, puritem.r, bill.prep.code, sale.company.disc.r
std::span<const CommandSpec> OrderCommands();      // sorder.*
std::span<const CommandSpec> PaymentCommands();    // fund.payment.*, fund.q
std::span<const CommandSpec> IncomeExpenseCommands(); // fund.szd.*, fund.zkd.*, project.*
std::span<const CommandSpec> SalesReportCommands(); // rpt.pur.*, rpt.sale.*, rpt.salesman.stat, rpt.profit.*
std::span<const CommandSpec> StockCommands();      // rpt.stock.*, query.product.prc, jxc.recalc.*, jxc.calc0
std::span<const CommandSpec> FinanceReportCommands(); // rpt.inout.*, rpt.fund.*, rpt.rece.*, rpt.paya.*
std::span<const CommandSpec> MaintenanceCommands(); // data.*
std::span<const CommandSpec> SyncCommands();       // sync.*, task.prog
std::span<const CommandSpec> CheckupCommands();    // x_storetest.q, x_storetest.exam

}  // namespace msbd
