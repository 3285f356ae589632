/*
 * Plays the cloud service for tests: a server thread answers requests while the test thread sets
 * up behaviour and reads results, both sharing state under m_mutex. The handler parses and records
 * a request, may wait on m_changed, and then sends the fixed reply or what Handle returns; Handle
 * passes the data operations on to HandleData. A synchronisation runs as data.begin, data.push
 * batches numbered from 1, and data.done. Its rows gather in m_pending and reach m_cloudRows only
 * at the end, so an unfinished one leaves the cloud rows untouched.
 */
#include "CloudSyncStandIn.h"

#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace msbd::test {

namespace {

std::string Compact(const Json::Value& value)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, value);
}

// A refusal is told in the body alone; the HTTP status stays a success, and only a fixed reply can
// change it.
Json::Value Refuse(const char* msg)
{
    Json::Value reply;
    reply["ok"] = false;
    reply["msg"] = msg;
    return reply;
}

} // namespace

CloudSyncStandIn::CloudSyncStandIn(const std::string& certificate, const std::string& key)
{
    m_tls = !certificate.empty();
    if (m_tls)
        m_server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
    else
        m_server = std::make_unique<httplib::Server>();
    // A server that could not be set up, for instance with an unreadable certificate, leaves
    // m_port at 0, so Running() is false and no thread starts.
    if (!m_server->is_valid())
        return;
    m_server->Post("/sync", [this](const httplib::Request& req, httplib::Response& res) {
        Json::Value request;
        Json::CharReaderBuilder reader;
        std::string errors;
        std::istringstream in(req.body);
        // A failed parse may leave part of a value behind, so the request is reset to null.
        if (!Json::parseFromStream(reader, in, &request, &errors))
            request = Json::Value();
        std::unique_lock lock(m_mutex);
        // Recording comes before the waits, so a test can see a request that is still unanswered.
        // It also comes before request["op"], which would turn a null value into an object.
        m_received.push_back(request);
        m_contentType = req.get_header_value("Content-Type");
        // Tests in WaitForRequests and held handlers wait on the same condition, so all are woken
        // and each checks its own predicate.
        m_changed.notify_all();
        // Nothing sets m_silent back, so once silent this wait ends only at closing. Waiting
        // releases the mutex, which keeps the test's calls and other requests going.
        m_changed.wait(lock, [this] { return !m_silent || m_closing; });
        // With HoldData(2), batches 1 and 2 pass and batch 3 waits here.
        if (request["op"].asString() == "data.push" && request["seq"].asInt() > m_holdAfter)
            m_changed.wait(lock, [this] { return !m_holdData || m_closing; });
        if (m_closing)
            return;
        // Tested after the waits, so a held request gets the fixed reply in force when it wakes.
        // Handle is skipped, and no shop or synchronisation changes.
        if (m_fixed) {
            res.status = m_fixed->status;
            res.set_content(m_fixed->body, "application/json");
            return;
        }
        res.set_content(Compact(Handle(request)), "application/json; charset=utf-8");
    });
    // Binding here makes the port known when the constructor returns; listening blocks, so it gets
    // a thread of its own.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port > 0)
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
}

CloudSyncStandIn::~CloudSyncStandIn()
{
    {
        // The flag changes under the lock, so a handler cannot miss it between testing its
        // predicate and going to sleep.
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    // Held handlers must wake before the join: the listening thread ends only when its handlers
    // have returned, and stop() does not wake them.
    m_changed.notify_all();
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

std::string CloudSyncStandIn::ConfLine() const
{
    return std::string("cloud_sync=") + (m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + "/";
}

void CloudSyncStandIn::AddAccount(const std::string& netid, std::vector<Shop> shops)
{
    std::lock_guard lock(m_mutex);
    // Adding a known netid again replaces its whole shop list, including shops that
    // synchronisations have added.
    m_accounts[netid] = std::move(shops);
}

void CloudSyncStandIn::SetPlatformAccount(const std::string& usr, const std::string& pwd)
{
    std::lock_guard lock(m_mutex);
    m_usr = usr;
    m_pwd = pwd;
}

void CloudSyncStandIn::FallSilent()
{
    std::lock_guard lock(m_mutex);
    // No notification is needed, since this only makes handlers wait longer.
    m_silent = true;
}

void CloudSyncStandIn::Answer(std::optional<FixedReply> reply)
{
    std::lock_guard lock(m_mutex);
    m_fixed = std::move(reply);
}

void CloudSyncStandIn::RefuseData(std::optional<std::string> msg, int acceptedPushes)
{
    std::lock_guard lock(m_mutex);
    m_dataRefusal = std::move(msg);
    m_acceptedPushes = acceptedPushes;
    // The count starts over with each call and runs across synchronisations, not separately for
    // each.
    m_pushes = 0;
}

void CloudSyncStandIn::HoldData(int takenFirst)
{
    std::lock_guard lock(m_mutex);
    m_holdData = true;
    m_holdAfter = takenFirst;
}

void CloudSyncStandIn::ReleaseData()
{
    {
        std::lock_guard lock(m_mutex);
        m_holdData = false;
    }
    m_changed.notify_all();
}

std::map<std::string, std::map<std::string, Json::Value>> CloudSyncStandIn::CloudRows(const std::string& shop) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_cloudRows.find(shop);
    // The caller gets a copy, which stays valid while the server thread goes on changing the rows.
    return it == m_cloudRows.end() ? Tables() : it->second;
}

int CloudSyncStandIn::CompletedSyncs(const std::string& shop) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_completed.find(shop);
    return it == m_completed.end() ? 0 : it->second;
}

std::vector<Json::Value> CloudSyncStandIn::Received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::string CloudSyncStandIn::LastContentType() const
{
    std::lock_guard lock(m_mutex);
    return m_contentType;
}

bool CloudSyncStandIn::WaitForRequests(std::size_t count, int boundMs) const
{
    std::unique_lock lock(m_mutex);
    // Returns at once when enough requests have already come, and false when the time runs out
    // first.
    return m_changed.wait_for(lock, std::chrono::milliseconds(boundMs), [&] { return m_received.size() >= count; });
}

std::map<std::string, std::string> CloudSyncStandIn::Bindings() const
{
    std::lock_guard lock(m_mutex);
    return m_bindings;
}

// Called with the lock held.
Json::Value CloudSyncStandIn::Handle(const Json::Value& request)
{
    const std::string op = request["op"].asString();
    const std::string netid = request["netid"].asString();
    // The account is looked up before the operation, so an unknown netid is refused whatever it
    // asks for.
    auto account = m_accounts.find(netid);
    if (account == m_accounts.end())
        return Refuse("网络账号不存在");
    Json::Value reply;
    reply["ok"] = true;
    if (op == "account.check")
        return reply;
    if (op == "shop.list") {
        reply["shops"] = Json::Value(Json::arrayValue);
        for (const Shop& shop : account->second) {
            Json::Value s;
            s["guid"] = shop.guid;
            s["name"] = shop.name;
            s["mail"] = shop.mail;
            s["contact"] = shop.contact;
            s["industry"] = shop.industry;
            s["addr"] = shop.addr;
            s["tel"] = shop.tel;
            s["score"] = 12; // a number among the texts
            reply["shops"].append(s);
        }
        return reply;
    }
    if (op == "shop.bind") {
        for (const Shop& shop : account->second)
            if (shop.guid == request["guid"].asString()) {
                m_bindings[request["shop"].asString()] = shop.guid;
                return reply;
            }
        return Refuse("店铺不存在");
    }
    if (op == "shop.state") {
        // After a binding the store carries the cloud shop's guid as its own.
        bool bound = false;
        for (const auto& [local, cloud] : m_bindings)
            bound = bound || cloud == request["shop"].asString();
        reply["bound"] = bound;
        return reply;
    }
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (op.rfind("data.", 0) == 0)
        return HandleData(op, request);
    if (op == "account.bind") {
        // Without SetPlatformAccount m_usr is empty and every binding is refused, even one with an
        // empty name and password.
        if (m_usr.empty() || request["usr"].asString() != m_usr || request["pwd"].asString() != m_pwd)
            return Refuse("云平台账号或密码错误");
        return reply;
    }
    return Refuse("不支持的操作");
}

// Called with the lock held, for an account the stand-in knows.
Json::Value CloudSyncStandIn::HandleData(const std::string& op, const Json::Value& request)
{
    const std::string shop = request["shop"].asString();
    const std::string id = request["sync"].asString();
    if (m_dataRefusal && (op != "data.push" || ++m_pushes > m_acceptedPushes)) {
        Json::Value refusal;
        refusal["ok"] = false;
        // An empty text leaves msg out altogether, so the client has to supply its own reason.
        if (!m_dataRefusal->empty())
            refusal["msg"] = *m_dataRefusal;
        return refusal;
    }
    Json::Value reply;
    reply["ok"] = true;
    if (op == "data.begin") {
        if (shop.empty() || id.empty())
            return Refuse("缺少店铺或同步编号");
        const Json::Value& info = request["shopinfo"];
        // Beginning again with the same id drops whatever that synchronisation had gathered.
        m_pending[id] = PendingSync{shop,
                                    request["mode"].asString() == "all",
                                    {},
                                    {},
                                    0,
                                    Shop{shop, info["name"].asString(), info["mail"].asString(),
                                         info["contact"].asString(), info["industry"].asString(),
                                         info["addr"].asString(), info["tel"].asString()}};
        return reply;
    }
    auto pending = m_pending.find(id);
    if (pending == m_pending.end() || pending->second.shop != shop)
        return Refuse("同步尚未开始");
    PendingSync& sync = pending->second;
    if (op == "data.push") {
        // After two batches only seq 3 is taken; a repeated or skipped batch is refused before it
        // changes anything.
        if (request["seq"].asInt() != sync.batches + 1)
            return Refuse("同步批次顺序不对");
        ++sync.batches;
        const std::string table = request["tbl"].asString();
        for (const Json::Value& item : request["rows"]) {
            // A key is kept either in rows or in deleted, never in both, and the latest word wins.
            // Within one batch the deletions come second, so a key in both lists ends up deleted.
            sync.rows[table][item["key"].asString()] = item["row"];
            sync.deleted[table].erase(item["key"].asString());
        }
        for (const Json::Value& key : request["deleted"]) {
            sync.rows[table].erase(key.asString());
            sync.deleted[table].insert(key.asString());
        }
        return reply;
    }
    if (op == "data.done") {
        // A count that differs means a batch was lost; the refusal leaves the cloud rows as they
        // were and the synchronisation pending.
        if (request["batches"].asInt() != sync.batches)
            return Refuse("同步批次不完整");
        Tables& cloud = m_cloudRows[shop];
        // A full synchronisation replaces all the shop's rows. Otherwise the changes are merged:
        // with a and b in the cloud, deleting b and sending c leaves a and c.
        if (sync.all)
            cloud = std::move(sync.rows);
        else {
            for (const auto& [table, keys] : sync.deleted)
                for (const std::string& key : keys)
                    cloud[table].erase(key);
            for (auto& [table, rows] : sync.rows)
                for (auto& [key, row] : rows)
                    cloud[table][key] = std::move(row);
        }
        ++m_completed[shop];
        // A shop synchronised the first time becomes a cloud shop of the account.
        auto& shops = m_accounts[request["netid"].asString()];
        if (std::none_of(shops.begin(), shops.end(), [&](const Shop& s) { return s.guid == shop; }))
            shops.push_back(sync.details);
        // The shop counts as bound to itself, so shop.state answers bound for its guid from now
        // on.
        m_bindings[shop] = shop;
        // Erasing destroys what sync refers to, so it has to follow the last use of sync.details.
        m_pending.erase(pending);
        return reply;
    }
    return Refuse("不支持的操作");
}

} // namespace msbd::test
