#include "commands/RightsMap.h"

#include "books/Books.h"
#include "commands/MoneyEntryRules.h"
#include "commands/RightNames.h"
#include "store/SqlText.h"

#include <algorithm>

namespace msbd {
namespace {

constexpr std::int64_t kSupplier = 2;
constexpr std::int64_t kExpenseItem = 2;

// The saves that create their partner, by the partner's kind: the bill, the order, the
// receipt or payment and the money-flow entry (income names a customer, expense a
// supplier). Accounts are created by all of them and by transfers.
constexpr std::string_view kNewCustomer = "1101,1104,0301,0306,2701,2706,2201,2204,0801,0805";
constexpr std::string_view kNewSupplier = "1301,1304,0401,0406,2301,2304,0809,0810";
constexpr std::string_view kNewAccount = "1801,0301,0306,0401,0406,2701,2706,2201,2204,2301,2304,0801,0805,0809,0810,"
                                         "0804,0806";

// A partner's kind as stored; customers when it cannot be told (the command then refuses
// an unknown partner on its own).
bool IsSupplier(Database& db, std::int64_t id)
{
    return id > 0 && db.QueryInt("SELECT tye FROM companies WHERE id = ?", id) == kSupplier;
}

Need NewPartner(const RightsQuery& q)
{
    return AnyOf(q.req.Int("tye") == kSupplier ? kNewSupplier : kNewCustomer);
}

Need PartnerChange(const RightsQuery& q)
{
    return AnyOf(IsSupplier(q.db, q.req.Int("id")) ? "1302,1301,1304" : "1102,1101,1104");
}

Need PartnerDelete(const RightsQuery& q)
{
    return AnyOf(IsSupplier(q.db, q.req.Int("id")) ? "1303" : "1103");
}

Need PartnerStop(const RightsQuery& q)
{
    return AnyOf(IsSupplier(q.db, q.req.Int("id")) ? "1300" : "1100");
}

// Receipts and payments: the head's item for a new bill, the stored bill's otherwise.
bool IsPayment(std::int64_t project)
{
    return project == kProjectPayments;
}

bool StoredPayment(const RightsQuery& q)
{
    return IsPayment(q.db.QueryInt("SELECT project_id FROM funds WHERE md = ? AND tye = ? AND is_del = 0 LIMIT 1",
                                   q.req.Text("md"), kFundPayment)
                         .value_or(0));
}

Need PaymentNew(const RightsQuery& q)
{
    const Json::Value& head = q.req.Member("bill");
    return AnyOf(head.isObject() && IsPayment(Request::IntOf(head["project_id"])) ? "2301" : "2201");
}

Need PaymentChange(const RightsQuery& q)
{
    return AnyOf(StoredPayment(q) ? "2304" : "2204");
}

// The money-flow book deletes payments under 2203.
Need PaymentDelete(const RightsQuery& q)
{
    // A payment's own delete right only: the receipt print right deletes nothing.
    return AnyOf(StoredPayment(q) ? "2302" : "2202");
}

// Income and expense entries: the item sent for a new entry, the stored entry's item
// for a change or a delete.
bool ExpenseItem(const RightsQuery& q, std::int64_t project)
{
    return money::LiveItemKind(q.db, project) == kExpenseItem;
}

std::int64_t StoredEntryItem(const RightsQuery& q)
{
    return q.db
        .QueryInt("SELECT project_id FROM funds WHERE id = ? AND tye = ? AND is_del = 0", q.req.Int("id"),
                  kFundIncomeExpense)
        .value_or(q.req.Int("project_id"));
}

Need EntryNew(const RightsQuery& q)
{
    return AnyOf(ExpenseItem(q, q.req.Int("project_id")) ? "0809" : "0801");
}

Need EntryChange(const RightsQuery& q)
{
    return AnyOf(ExpenseItem(q, StoredEntryItem(q)) ? "0810" : "0805");
}

Need EntryDelete(const RightsQuery& q)
{
    return AnyOf(ExpenseItem(q, StoredEntryItem(q)) ? "0811" : "0802");
}

// Restores of older data clear everything first; the plain clear is the clear-data page's.
Need Clear(const RightsQuery& q)
{
    return q.req.Int("clear_all") == 1 ? AnyOf("2800") : Administrator();
}

// The cleared copy is what the restores of older data convert into; the plain backup
// runs at every exit.
Need Backup(const RightsQuery& q)
{
    return q.req.Int("clear_all") == 1 ? AnyOf("2800") : AnyOperator();
}

// The first-run wizard writes the shop before it has an industry; a restore writes the
// shop record it brings.
Need ShopWrite(const RightsQuery& q)
{
    const bool setUp = !q.db.QueryText("SELECT ifnull(industry, '') FROM sysinfo WHERE id = 1").value_or("").empty();
    return setUp ? AnyOf("2800") : AnyOperator();
}

// The system options belong to administrators; the program writes a missing option's
// default at every sign-in, and keeps other keys (tokens, flags) for every operator.
Need OptionWrite(const RightsQuery& q)
{
    const std::string key = q.req.Text("key");
    if (key.rfind("cfg.", 0) != 0)
        return AnyOperator();
    const bool holdsValue = !q.db.QueryText("SELECT ifnull(v, '') FROM kvs WHERE k = ?", key).value_or("").empty();
    return holdsValue ? Administrator() : AnyOperator();
}

constexpr char kOthersOnly[] = "只有管理员可以修改其他操作员";

bool OtherOperator(const RightsQuery& q)
{
    return q.req.Int("id") != q.session.userId;
}

// Name and password: one's own, or an administrator's for anyone.
Need OwnOrAdministrator(const RightsQuery& q)
{
    return OtherOperator(q) ? Administrator(kOthersOnly) : AnyOperator();
}

// Stopping, deleting and rights: administrators, also for themselves.
Need AdministratorForOperator(const RightsQuery& q)
{
    return Administrator(OtherOperator(q) ? kOthersOnly : kAdministratorsOnly);
}

// clang-format off
constexpr CommandRights kCommands[] = {
    // Mail-proved before any sign-in.
    {"sys.pwd.reset", AnyOperator()},
    {"kv.w", {}, OptionWrite},
    // The statements' tables decide (TableNeed).
    {"sele_sql", AnyOperator()},
    {"exec_sql", AnyOperator()},
    {"exec_sqls", AnyOperator()},
    {"user.i", Administrator()},
    {"user.d", {}, AdministratorForOperator},
    {"user.p", {}, AdministratorForOperator},
    {"user.auth.w", {}, AdministratorForOperator},
    {"user.u", {}, OwnOrAdministrator},
    {"user.pwd.w", {}, OwnOrAdministrator},
    {"user.u2", AnyOperator()},
    {"shop.u", {}, ShopWrite},
    {"sys.device.get", AnyOperator()},
    {"soft.type.w", Administrator()},
    {"company.i", {}, NewPartner},
    {"company.u", {}, PartnerChange},
    {"company.d", {}, PartnerDelete},
    {"company.p", {}, PartnerStop},
    // The partner lookups of the money screens set it.
    {"company.tye.u", AnyOperator()},
    {"acct.i", AnyOf(kNewAccount)},
    {"acct.u", AnyOf("1802")},
    {"acct.d", AnyOf("1803")},
    {"ptype.i", AnyOf("1006,1001,1004")},
    {"ptype.u", AnyOf("1007")},
    {"ptype.d", AnyOf("1008")},
    {"punit.i", AnyOf("1001,1002,1004")},
    {"punit.d", AnyOperator()},
    {"product.i", AnyOf("1001,1004")},
    {"product.u", AnyOf("1002,1007,1004")},
    {"product.d", AnyOf("1003")},
    // Bills and orders re-enable the stopped products they name, as do the product saves.
    {"product.p", AnyOf("1000,0301,0306,0401,0406,2701,2706,1001,1002,1004")},
    {"product.u.sale_prc", AnyOf("0301,0306")},
    {"product.u.trade_prc", AnyOf("0301,0306")},
    {"product.u.pur_prc", AnyOf("0401,0406")},
    {"pic.i", AnyOperator()},
    {"pic.u", AnyOperator()},
    {"pic.u.path", AnyOperator()},
    {"pic.d", AnyOperator()},
    {"product.picture.w", Administrator()},
    // Written after the sale is stored.
    {"express.i", AnyOf("0301,0306")},
    {"express.u", AnyOf("0301,0306")},
    // The sales bill keeps a named customer's price.
    {"comprc.w", AnyOf("1201,1202,1204,0301,0306")},
    {"comprc.d", AnyOf("1203")},
    {"grp.i", AnyOperator()},
    {"grp.u", AnyOperator()},
    {"grp.d", AnyOperator()},
    {"grp.d.a", AnyOperator()},
    {"linkman.i", AnyOperator()},
    {"linkman.u", AnyOperator()},
    {"linkman.u.choice", AnyOperator()},
    {"linkman.d", AnyOperator()},
    {"level.i", AnyOperator()},
    {"level.u", AnyOperator()},
    {"level.d", AnyOperator()},
    {"level.yuan", AnyOperator()},
    {"member.i", AnyOperator()},
    {"member.u", AnyOperator()},
    {"member.d", AnyOperator()},
    {"member.import.companies", AnyOperator()},
    {"member.score.exchange", AnyOperator()},
    {"member.score.adjust", AnyOperator()},
    {"member.score.import", AnyOperator()},
    {"member.score.refresh", AnyOperator()},
    {"sale.i", AnyOf("0301")},
    {"sale.u", AnyOf("0306")},
    {"sale.d", AnyOf("0302")},
    {"pur.i", AnyOf("0401")},
    {"pur.u", AnyOf("0406")},
    {"pur.d", AnyOf("0402")},
    {"sorder.i", AnyOf("2701")},
    {"sorder.u", AnyOf("2706")},
    {"sorder.d", AnyOf("2702")},
    {"sorder.p", AnyOf("2708")},
    {"fund.payment.w", {}, PaymentNew},
    {"fund.payment.u", {}, PaymentChange},
    {"fund.payment.d", {}, PaymentDelete},
    {"fund.szd.i", {}, EntryNew},
    {"fund.szd.u", {}, EntryChange},
    {"fund.szd.d", {}, EntryDelete},
    // The money-flow book's codes for transfers.
    {"fund.zkd.i", AnyOf("0804")},
    {"fund.zkd.u", AnyOf("0806")},
    {"fund.zkd.d", AnyOf("0807")},
    // The entry screens add the item they are given.
    {"project.i", AnyOf("1401,0801,0805,0809,0810")},
    {"project.u", AnyOf("1402")},
    {"project.d", AnyOf("1403")},
    {"jxc.recalc.product", AnyOperator()},
    {"jxc.recalc.products", AnyOperator()},
    {"jxc.calc0", Administrator()},
    // The backup at exit runs for every operator; its cleared form is a restore's.
    {"data.backup", {}, Backup},
    {"data.restore", AnyOperator()},
    {"data.restore.copy", AnyOf("2800")},
    {"data.restore.update", AnyOf("2800")},
    {"data.restore0", AnyOf("2800")},
    {"data.clear", {}, Clear},
    {"data.reclear", Administrator()},
    // Binding ties the store to an account and takes a cloud shop's identity, as
    // weighty as a restore.
    {"sync.netid.bind", AnyOf("2800")},
    {"sync.shop.bind", AnyOf("2800")},
    {"sync.mvusr.bind.netid", AnyOf("2800")},
};

constexpr char kOperatorsOnly[] = "只有管理员可以修改操作员资料";

// Caller SQL by the table it writes. Tables without a row are for administrators.
constexpr TableRights kTables[] = {
    {"users", Administrator(kOperatorsOnly)},
    // The bill re-enables its partner; the restore and the old-ledger import write
    // partners after clearing the store; the address-book import updates contacts.
    {"companies", AnyOf("0301,0306,0401,0406,2800,1102,1302")},
    // The product list puts a category that is its own parent back under the root.
    {"ptypes", AnyOf("1000")},
    {"accts", AnyOf("2800")},
    {"kvs", AnyOf("2800")},
    {"punits", AnyOf("2800")},
    {"projects", AnyOf("2800")},
    // The online-shop page links an item.
    {"products", AnyOf("1001")},
    // Memos, usage counts, message and print orders, the online-shop tables.
    {"x_ActiveNotes", AnyOperator()},
    {"x_OperateInfo", AnyOperator()},
    {"x_SMSTemplet", AnyOperator()},
    {"x_MsgTempOrder", AnyOperator()},
    {"x_BroadCastOrder", AnyOperator()},
    {"x_PrintOrder", AnyOperator()},
    {"net_*", AnyOperator()},
};
// clang-format on

bool TableMatches(std::string_view pattern, std::string_view table)
{
    if (!pattern.empty() && pattern.back() == '*') {
        const std::string_view prefix = pattern.substr(0, pattern.size() - 1);
        return table.size() >= prefix.size() && SameIdentifier(table.substr(0, prefix.size()), prefix);
    }
    return SameIdentifier(pattern, table);
}

bool HoldsAnyOf(const Session& session, std::string_view codes)
{
    while (!codes.empty()) {
        const std::size_t comma = codes.find(',');
        if (session.HoldsRight(codes.substr(0, comma)))
            return true;
        codes = comma == std::string_view::npos ? std::string_view() : codes.substr(comma + 1);
    }
    return false;
}

} // namespace

std::span<const CommandRights> CommandRightsTable()
{
    return kCommands;
}

const CommandRights* FindCommandRights(std::string_view cmd)
{
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [&](const CommandRights& row) { return row.cmd == cmd; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

std::optional<std::string> RefusalOf(const Need& need, const Session& session)
{
    switch (need.who) {
    case Need::Who::Anyone:
        return std::nullopt;
    case Need::Who::Administrator:
        if (session.isMgr)
            return std::nullopt;
        return std::string(need.refusal.empty() ? std::string_view(kAdministratorsOnly) : need.refusal);
    case Need::Who::Holder:
        if (HoldsAnyOf(session, need.codes))
            return std::nullopt;
        return NoRightMessage(need.codes.substr(0, need.codes.find(',')));
    }
    return std::string(kAdministratorsOnly);
}

std::optional<Outcome> CheckCommandRights(std::string_view cmd, const RightsQuery& query)
{
    const CommandRights* row = FindCommandRights(cmd);
    if (!row)
        return std::nullopt;
    const Need need = row->decide ? row->decide(query) : row->need;
    // A look-up that failed decides nothing: the command does not run on it.
    if (query.db.Failed()) {
        std::string error = query.db.Error();
        query.db.ClearError();
        return Outcome::Fail("数据库操作失败：" + error);
    }
    if (auto refusal = RefusalOf(need, query.session))
        return Outcome::Fail(std::move(*refusal));
    return std::nullopt;
}

std::span<const TableRights> TableRightsTable()
{
    return kTables;
}

Need TableNeed(std::string_view table, SqlSource source)
{
    const auto it = std::find_if(std::begin(kTables), std::end(kTables),
                                 [&](const TableRights& row) { return TableMatches(row.table, table); });
    if (it != std::end(kTables) && it->need.who == Need::Who::Administrator)
        return it->need; // the operators stay with administrators, also in a restore
    // A restore of older data writes whatever the old store held.
    if (source == SqlSource::RestoreList)
        return AnyOf("2800");
    return it == std::end(kTables) ? Administrator() : it->need;
}

} // namespace msbd
