#pragma once
// A real msbd on a free loopback port, in a fresh home folder of its own.
#include "store/Database.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace msbd::test {

// An object of the given members, for request fields.
Json::Value Obj(std::initializer_list<std::pair<const char*, Json::Value>> members);

struct HttpAnswer {
    int status = 0;     // 0 when the exchange failed
    std::string error;  // then: why
    std::string body;
    std::multimap<std::string, std::string> headers;
};

class MsbdHarness {
public:
    struct Options {
        bool demo = false;
        std::string extraConf;  // more "key=value" lines for conf/app.conf
        std::string home;       // reuse this home folder (restart on the same store)
        std::string errorFile;  // the service's standard error appended to this file (its log)
        std::vector<std::string> environment;  // more "NAME=value" entries for the service
    };
    MsbdHarness();
    explicit MsbdHarness(Options options);
    ~MsbdHarness();
    MsbdHarness(const MsbdHarness&) = delete;
    MsbdHarness& operator=(const MsbdHarness&) = delete;

    bool Running() const { return m_pid > 0; }
    int Port() const { return m_port; }
    const std::string& Home() const { return m_home; }
    std::string StoreFile() const { return m_home + "/data.db"; }

    // One POST /tlxd of a raw body; extra headers as "Name: value" pairs.
    HttpAnswer PostRaw(const std::string& body,
                       const std::multimap<std::string, std::string>& headers = {}) const;
    HttpAnswer Get(const std::string& path) const;
    // Posts the request and parses the reply (a null value when it does not parse).
    Json::Value Post(const Json::Value& request) const;

    // Signs in (default: the owner "老板" with no password); stores and returns the session id.
    std::string Login(const std::string& usr = "老板", const std::string& pwd = "");
    const std::string& Sid() const { return m_sid; }
    // Sends cmd with "ver" 1 and the stored session id, plus the given members.
    Json::Value Call(const std::string& cmd, Json::Value fields = Json::Value(Json::objectValue)) const;
    // A Call that must succeed (rst 1); its reply.
    Json::Value Ok(const std::string& cmd, Json::Value fields = Json::Value(Json::objectValue)) const;
    // A Call that must be refused (rst -1); its message, "" when it was not refused.
    std::string Refusal(const std::string& cmd, Json::Value fields = Json::Value(Json::objectValue)) const;

    // Runs one statement on the store through a second connection beside the service
    // (WAL lets both in); a failure is reported to the running test.
    template <class... A> bool StoreRun(const std::string& sql, const A&... args) const
    {
        Database db;
        std::string error;
        if (!db.Open(StoreFile(), &error)) {
            ADD_FAILURE() << "store " << StoreFile() << ": " << error;
            return false;
        }
        if (db.Run(sql, args...))
            return true;
        ADD_FAILURE() << sql << ": " << db.Error();
        return false;
    }

    // Ends the process abruptly (SIGKILL) and waits for it.
    void Kill();
    // Sends sys.quit and waits for a clean exit; the exit status (-1 if killed or timed out).
    int Quit();
    // Starts a new msbd on the same home folder.
    bool Restart();

    // Posts every request on a connection of its own: all connected first, then
    // written at the same moment from threads of their own. The parsed replies in
    // order (null where an exchange failed, such as a connection the service closed
    // before its request came).
    std::vector<Json::Value> PostAtOnce(const std::vector<Json::Value>& requests) const;

    // One msbd run on a home folder (args after --home and --port 0), waited for at most
    // the given seconds. A run that starts serving is stopped at once (served true).
    struct RunResult {
        int exitCode = -1;  // -1 when it did not end by itself
        bool served = false;
        std::string errors;  // its standard error
    };
    static RunResult RunOnce(const std::string& home, const std::vector<std::string>& args, int seconds = 60);
    // The service's process id, -1 when it is not running (for reading its state in /proc).
    int Pid() const { return m_pid; }

private:
    bool Start();
    Options m_options;
    std::string m_home;
    bool m_ownHome = true;
    int m_pid = -1;
    int m_port = 0;
    std::string m_sid;
};

// Column index of a name in a reply's "flds", -1 when missing.
int FieldIndex(const Json::Value& reply, const std::string& name);
// Cell of row r, column name.
const Json::Value& Cell(const Json::Value& reply, int row, const std::string& name);

// A bare TCP connection to a service, for what an HTTP client would not send (a length
// without its body, chunks without end, a bad request line) and for connections left idle.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return m_fd >= 0; }
    // Sends the bytes as far as the peer takes them within the bound; false when not all went out.
    bool Send(const std::string& bytes, int boundMs = 10000);
    // Reads one answer (head and a Content-Length body) within the bound; status 0 when none came whole.
    HttpAnswer ReadAnswer(int boundMs = 30000);
    // True when the peer ends the connection within the bound; bytes still coming are dropped.
    bool PeerClosed(int boundMs = 30000);

private:
    int m_fd = -1;
    std::string m_buffer;
};

// The head of a POST /tlxd as the program sends it; a negative length asks for a chunked body.
std::string PostHead(int port, long long contentLength);

// Runs statements on a database file of the test's own, past any service.
void RunOnFile(const std::string& path, const std::string& sql);

// Text packed as the program packs it for the service: zlib (at the given level) of the
// bytes, then Base64 without line breaks.
std::string PackText(const std::string& text, int level = -1);

}  // namespace msbd::test
