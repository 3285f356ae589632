#pragma once
// A stand-in of the cloud-sync service on a free loopback port, over TLS with a
// certificate of its own (or plain http): it answers POST /sync as the protocol of
// docs/data-service.md says, keeps what it was sent, and can be told to fall silent or
// to answer a fixed reply.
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

    // The requests received so far (parsed bodies; null where a body was no JSON), and
    // the Content-Type of the last.
    std::vector<Json::Value> Received() const;
    std::string LastContentType() const;
    // Waits, at most boundMs, until count requests have come.
    bool WaitForRequests(std::size_t count, int boundMs = 30000) const;
    // The cloud shop each local shop guid was bound to.
    std::map<std::string, std::string> Bindings() const;

  private:
    Json::Value Handle(const Json::Value& request);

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
    std::vector<Json::Value> m_received;
    std::string m_contentType;
};

} // namespace msbd::test
