#pragma once
// One exchange with the cloud-sync service: a JSON object POSTed to <address>/sync,
// a JSON object back (docs/data-service.md, "Cloud synchronisation"). Nothing of the
// request or the reply is logged: the requests carry account passwords.
#include <json/value.h>

#include <string>

namespace msbd {

struct ServiceConfig;

struct CloudAnswer {
    enum class Kind {
        Done,    // the service did what was asked: body holds its reply
        Refused, // the service said no ("ok" false): message is its reason
        Failed,  // no usable answer (not set up, unreachable, silent, no JSON)
    };
    Kind kind = Kind::Failed;
    Json::Value body;
    std::string message; // Chinese, fit to show the user; empty when done
    std::string reason;  // a refusal's own words (one line, at most 200 characters), or empty

    bool done() const { return kind == Kind::Done; }
};

class CloudSyncClient {
  public:
    // The waits: a connection within 3 s, the whole exchange within 15 s.
    static constexpr long kConnectMs = 3000;
    static constexpr long kTotalMs = 15000;
    // A reply is a few shops; anything much larger is no answer of ours.
    static constexpr std::size_t kReplyLimit = 1024 * 1024;

    explicit CloudSyncClient(const ServiceConfig& config);

    bool Configured() const { return !m_base.empty(); }
    // Posts the request (an object with "op"); a Failed answer when not configured.
    CloudAnswer Exchange(const Json::Value& request) const;

  private:
    std::string m_base;
    std::string m_testAuthority; // test builds only: the CA file a loopback stand-in is trusted by
};

} // namespace msbd
