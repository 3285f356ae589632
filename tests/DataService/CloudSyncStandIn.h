#pragma once
// A stand-in of the cloud-sync service on a free loopback port, over TLS with a
// certificate of its own (or plain http): it answers POST /sync as the protocol of
// docs/data-service.md says, keeps what it was sent and the rows synchronised to each
// shop, and can be told to fall silent, to answer a fixed reply, to refuse the data
// synchronisation or to hold its batches.
#include <json/value.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace msbd::test {

class CloudSyncStandIn {
  public:
    struct Shop {
        std::string guid, name, mail, contact, industry, addr, tel;
    };
    // A reply the stand-in gives to every request instead of its own.
    struct FixedReply {
        int status = 200;
        std::string body;
    };

    // certificate and key: PEM files; empty for plain http.
    CloudSyncStandIn(const std::string& certificate, const std::string& key);
    ~CloudSyncStandIn();
    CloudSyncStandIn(const CloudSyncStandIn&) = delete;
    CloudSyncStandIn& operator=(const CloudSyncStandIn&) = delete;

    bool Running() const { return m_port > 0; }
    int Port() const { return m_port; }
    // The line for conf/app.conf.
    std::string ConfLine() const;

    // The service's own data: the accounts it knows, the shops of every account, the
    // cloud-platform account (name, password) that may be bound.
    void AddAccount(const std::string& netid, std::vector<Shop> shops);
    void SetPlatformAccount(const std::string& usr, const std::string& pwd);

    // Holds every answer until the stand-in goes (a service that never answers).
    void FallSilent();
    void Answer(std::optional<FixedReply> reply);

    // The data synchronisation: refuses it with msg (none: the default reason) once
    // acceptedPushes batches have been taken; nullopt takes every batch again.
    void RefuseData(std::optional<std::string> msg, int acceptedPushes = 0);
    // Holds the batches ("data.push") after the first takenFirst of each synchronisation
    // unanswered until released (or the stand-in goes), so a test sees one under way with
    // some progress; msbd's own time-out of an exchange (15 s) still ends a hold.
    void HoldData(int takenFirst = 0);
    void ReleaseData();
    // The rows a shop holds in the cloud after its completed synchronisations: table ->
    // row key -> row; and how many synchronisations of the shop have completed.
    std::map<std::string, std::map<std::string, Json::Value>> CloudRows(const std::string& shop) const;
    int CompletedSyncs(const std::string& shop) const;

    // The requests received so far (parsed bodies; null where a body was no JSON), and
    // the Content-Type of the last.
    std::vector<Json::Value> Received() const;
    std::string LastContentType() const;
    // Waits, at most boundMs, until count requests have come.
    bool WaitForRequests(std::size_t count, int boundMs = 30000) const;
    // The cloud shop each local shop guid was bound to.
    std::map<std::string, std::string> Bindings() const;

  private:
    using Tables = std::map<std::string, std::map<std::string, Json::Value>>;
    // A synchronisation under way: what it sent, applied once "data.done" arrives.
    struct PendingSync {
        std::string shop;
        bool all = false;
        Tables rows;
        std::map<std::string, std::set<std::string>> deleted;
        int batches = 0;
        Shop details; // from "shopinfo": what a new cloud shop is called
    };

    Json::Value Handle(const Json::Value& request);
    Json::Value HandleData(const std::string& op, const Json::Value& request);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    bool m_tls = false;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_silent = false;
    bool m_closing = false;
    std::optional<FixedReply> m_fixed;
    std::map<std::string, std::vector<Shop>> m_accounts;
    std::string m_usr, m_pwd;
    std::map<std::string, std::string> m_bindings;
    std::optional<std::string> m_dataRefusal;
    int m_acceptedPushes = 0;
    int m_pushes = 0;
    bool m_holdData = false;
    int m_holdAfter = 0;
    std::map<std::string, PendingSync> m_pending; // by the synchronisation's id
    std::map<std::string, Tables> m_cloudRows;    // by shop
    std::map<std::string, int> m_completed;       // by shop
    std::vector<Json::Value> m_received;
    std::string m_contentType;
};

} // namespace msbd::test
