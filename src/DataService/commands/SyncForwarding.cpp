/*
 * Carries account and shop bindings between the local sysinfo row and the cloud-sync service. The
 * forwarding commands begin with StartForwarding, which reads the store's identity in a short read
 * transaction, then build a request with CloudOperation and send it once that transaction is over.
 * A refused exchange ends the command with the service's message; otherwise the answer is turned
 * into the reply or the result is written back in a second transaction. Because the store can
 * change during the exchange, BindNetId tests its condition again when it writes. ReadBoundNetId
 * sends nothing and reads through ctx.db.
 */
#include "commands/SyncForwarding.h"

#include "commands/ShopRecord.h"
#include "commands/StoreFiles.h"
#include "commands/Transaction.h"
#include "server/CloudSyncClient.h"
#include "server/ServiceState.h"
#include "store/SqlText.h"
#include "store/StorePool.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace msbd {
namespace {

constexpr char kBadReply[] = "云同步服务的答复无效";

Outcome Refusal(const CloudAnswer& answer)
{
    return Outcome::Fail(answer.message);
}

// A field name of the shop list: letters, digits and "_".
bool FieldName(const std::string& name)
{
    // The lambda takes unsigned char because std::isalnum is undefined for negative values, which
    // bytes of UTF-8 text can be as plain char.
    return !name.empty() && name.size() <= 32 &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// A cloud shop's id as the service gives it: letters, digits, "-", "_" and braces.
bool ShopGuid(const std::string& guid)
{
    return !guid.empty() && guid.size() <= 64 && std::all_of(guid.begin(), guid.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '{' || c == '}';
    });
}

// Splits at commas and trims each part. "guid, name" (10 characters) gives "guid" and start 5,
// then "name" and start 11, which ends the loop.
std::vector<std::string> SplitFields(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // With <= a trailing comma yields a last empty name: for "a," start reaches 2, the size, and
    // one more round adds it. An empty name fails FieldName, so QueryCloudShops refuses such a
    // list.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        names.push_back(Trim(std::string_view(list).substr(start, comma - start)));
        start = comma + 1;
    }
    return names;
}

// A shop's value of a field as text; what the service does not give is empty.
std::string ShopValue(const Json::Value& shop, const std::string& name)
{
    // The const operator[] gives a null value for a missing member and adds nothing. Null, arrays
    // and objects fall through to the empty text.
    const Json::Value& value = shop[name];
    if (value.isString() || value.isNumeric() || value.isBool())
        return Request::TextOf(value);
    return {};
}

} // namespace

// Fills *identity from the sysinfo row with id 1; without that row it keeps what the caller
// passed, empty strings in the commands here. needsAccount turns an empty account into
// kNotBoundMessage, but only after a successful read, so a store error is reported as itself.
Outcome StartForwarding(ServiceState& service, const CloudSyncClient& cloud, bool needsAccount,
                        StoreIdentity* identity)
{
    if (!cloud.Configured())
        return Outcome::Fail(kNoCloudMessage);
    Outcome read = RunInTransaction(service.Store(), false, [&](Database& db) {
        Statement st = db.Prepare("SELECT ifnull(netid, ''), ifnull(guid, '') FROM sysinfo WHERE id=1");
        if (st.Step()) {
            identity->netid = Trim(st.Text(0));
            identity->guid = st.Text(1);
        }
        return Outcome::Ok();
    });
    if (read.ok() && needsAccount && identity->netid.empty())
        return Outcome::Fail(kNotBoundMessage);
    return read;
}

// Callers add their own fields to the result or overwrite one, as BindNetId does with netid.
Json::Value CloudOperation(const char* op, const StoreIdentity& identity)
{
    Json::Value request(Json::objectValue);
    request["op"] = op;
    request["netid"] = identity.netid;
    request["shop"] = identity.guid;
    return request;
}

Outcome ReadBoundNetId(CommandContext& ctx)
{
    // While no cloud-sync service is set the store counts as bound to no account, so
    // the program offers the binding and hears why it cannot be done.
    std::string netid;
    if (CloudSyncClient(ctx.service.Config()).Configured())
        netid = Trim(ctx.db.QueryText("SELECT ifnull(netid, '') FROM sysinfo WHERE id=1").value_or(""));
    ctx.reply["netid"] = netid;
    return Outcome::Ok();
}

Outcome BindNetId(CommandContext& ctx)
{
    const CloudSyncClient cloud(ctx.service.Config());
    StoreIdentity identity;
    if (Outcome start = StartForwarding(ctx.service, cloud, false, &identity); !start.ok())
        return start;
    const std::string netid = Trim(ctx.req.Text("netid"));
    if (netid.empty())
        return Outcome::Fail("网络账号不能为空");
    // Nothing unbinds: the store's data stays with the account it was first bound to.
    if (!identity.netid.empty() && identity.netid != netid)
        return Outcome::Fail("本店数据已绑定网络账号" + identity.netid + "，不能改绑其他账号");
    Json::Value request = CloudOperation("account.check", identity);
    // The account to check is the one asked for; identity.netid is still empty at a first binding.
    request["netid"] = netid;
    const CloudAnswer answer = cloud.Exchange(request);
    if (!answer.done())
        return Refusal(answer);
    return RunInTransaction(ctx.service.Store(), true, [&](Database& db) {
        EnsureShopRow(db);
        // No transaction was open during the exchange, so another request may have bound the store
        // since. The WHERE repeats the test: an empty netid or the same one is updated, a
        // different one leaves Changes() at 0 and is refused. The row with id 1 has to exist
        // first, or a missing row would read as another account's binding.
        db.Run("UPDATE sysinfo SET netid=?, revise_at=? WHERE id=1 AND (ifnull(netid, '')='' OR netid=?)", netid,
               NowStamp(), netid);
        if (db.Changes() == 0)
            return Outcome::Fail("本店数据已绑定其他网络账号");
        ctx.reply["netid"] = netid;
        return Outcome::Ok();
    });
}

// The rows are positional: cell i of a row belongs to name i of flds. With the default fields, a
// shop that has only guid "g1" becomes "g1" followed by an empty text. The reply is filled after
// the whole list has passed, so a malformed entry leaves no partial rows in it.
Outcome QueryCloudShops(CommandContext& ctx)
{
    const CloudSyncClient cloud(ctx.service.Config());
    StoreIdentity identity;
    if (Outcome start = StartForwarding(ctx.service, cloud, true, &identity); !start.ok())
        return start;
    const std::string list = Trim(ctx.req.Text("flds"));
    const std::vector<std::string> fields = SplitFields(list.empty() ? std::string("guid,name") : list);
    // A blank list was already replaced by the default, so an empty name here comes from a stray
    // comma.
    if (fields.size() > 64 || !std::all_of(fields.begin(), fields.end(), FieldName))
        return Outcome::Fail("字段列表不正确");
    Json::Value request = CloudOperation("shop.list", identity);
    request["ptype"] = static_cast<Json::Int64>(ctx.req.Int("ptype", 1));
    const CloudAnswer answer = cloud.Exchange(request);
    if (!answer.done())
        return Refusal(answer);
    const Json::Value& shops = answer.body["shops"];
    if (!shops.isArray())
        return Outcome::Fail(kBadReply);
    Json::Value flds(Json::arrayValue);
    for (const std::string& name : fields)
        flds.append(name);
    Json::Value rows(Json::arrayValue);
    for (const Json::Value& shop : shops) {
        // ShopValue looks members up by name, which JsonCpp does not allow on a number, text or
        // array, so such entries are refused first.
        if (!shop.isObject())
            return Outcome::Fail(kBadReply);
        Json::Value row(Json::arrayValue);
        for (const std::string& name : fields)
            row.append(ShopValue(shop, name));
        rows.append(std::move(row));
    }
    ctx.reply["flds"] = std::move(flds);
    ctx.reply["rows"] = std::move(rows);
    return Outcome::Ok();
}

// The order protects the store: copy first, then ask the service, and write the guid only once it
// has agreed. A failed copy therefore stops before the service hears of the binding, and a refusal
// leaves sysinfo unchanged.
Outcome BindCloudShop(CommandContext& ctx)
{
    const CloudSyncClient cloud(ctx.service.Config());
    StoreIdentity identity;
    if (Outcome start = StartForwarding(ctx.service, cloud, true, &identity); !start.ok())
        return start;
    const std::string guid = Trim(ctx.req.Text("guid"));
    if (!ShopGuid(guid))
        return Outcome::Fail("云店铺编号不正确");
    StorePool& store = ctx.service.Store();
    if (store.Damaged())
        return Outcome::Fail(kDamagedStoreMessage);
    // The store as it was before the shop takes the cloud shop's identity.
    const std::string backup = InBackupFolder(ctx.service.Config(), kBeforeShopBindFileName);
    // Copying inside a read transaction captures one state of the store. The file name is fixed,
    // so a later binding replaces the earlier copy.
    Outcome copied = RunInTransaction(store, false, [&](Database& db) {
        std::string error;
        if (!WriteDatabaseCopy(db.Handle(), backup, &error))
            return Outcome::Fail("绑定前的数据备份失败：" + error);
        return Outcome::Ok();
    });
    if (!copied.ok())
        return copied;
    Json::Value request = CloudOperation("shop.bind", identity);
    // "shop" already carries the guid the store has now; "guid" names the cloud shop it is to
    // take.
    request["guid"] = guid;
    const CloudAnswer answer = cloud.Exchange(request);
    if (!answer.done())
        return Refusal(answer);
    Outcome written = RunInTransaction(store, true, [&](Database& db) {
        EnsureShopRow(db);
        db.Run("UPDATE sysinfo SET guid=?, revise_at=? WHERE id=1", guid, NowStamp());
        return Outcome::Ok();
    });
    if (!written.ok())
        return written;
    // The program follows a binding as a task; this one is over once answered.
    ctx.reply["task_id"] = ctx.service.Tasks().Finished("店铺绑定完成");
    ctx.reply["bakf"] = backup;
    return Outcome::Ok();
}

// Passes needsAccount as false so that a store without an account answers state 0 instead of
// failing with kNotBoundMessage.
Outcome ReadShopBindState(CommandContext& ctx)
{
    const CloudSyncClient cloud(ctx.service.Config());
    StoreIdentity identity;
    if (Outcome start = StartForwarding(ctx.service, cloud, false, &identity); !start.ok())
        return start;
    // A store without an account is bound to no cloud shop; nothing to ask.
    if (identity.netid.empty()) {
        ctx.reply["state"] = 0;
        return Outcome::Ok();
    }
    const CloudAnswer answer = cloud.Exchange(CloudOperation("shop.state", identity));
    if (!answer.done())
        return Refusal(answer);
    const Json::Value& bound = answer.body["bound"];
    // Only a JSON true or false counts: a missing member or a number such as 1 is a bad reply and
    // is not taken for unbound.
    if (!bound.isBool())
        return Outcome::Fail(kBadReply);
    ctx.reply["state"] = bound.asBool() ? 1 : 0;
    return Outcome::Ok();
}

// Needs a store that already has a network account, since that account goes out in the request as
// netid. Only usr is checked for being filled; nothing is written to the store and the reply gets
// no fields.
Outcome BindAccountToNetId(CommandContext& ctx)
{
    const CloudSyncClient cloud(ctx.service.Config());
    StoreIdentity identity;
    if (Outcome start = StartForwarding(ctx.service, cloud, true, &identity); !start.ok())
        return start;
    const std::string usr = Trim(ctx.req.Text("usr"));
    if (usr.empty())
        return Outcome::Fail("云平台账号不能为空");
    // The password goes to the service and nowhere else: not stored, not logged.
    Json::Value request = CloudOperation("account.bind", identity);
    request["usr"] = usr;
    // Unlike the other texts the password is sent untrimmed, because blanks at its ends may belong
    // to it.
    request["pwd"] = ctx.req.Text("pwd");
    request["mail"] = Trim(ctx.req.Text("mail"));
    request["mobile"] = Trim(ctx.req.Text("mobile"));
    const CloudAnswer answer = cloud.Exchange(request);
    return answer.done() ? Outcome::Ok() : Refusal(answer);
}

} // namespace msbd
