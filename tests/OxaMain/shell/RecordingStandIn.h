#pragma once
// A stand-in for one of the maker's services on a loopback port: it keeps every
// request (path, query, the headers the services read, body) and answers each
// with the status and text it was given. Hold() keeps every request waiting
// without a byte (a service that never answers); Dribble() answers one byte at a
// time, finishing only after some 15 s. Both end with Release() or the end.
// A path may have answers of its own (AnswerPath, AnswerPathInTurn), which come
// before the common ones. TlsRecordingStandIn answers HTTPS with the certificate
// and key files it is given.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace oxa::test {

template <class Server>
class BasicRecordingStandIn {
  public:
    struct Request {
        std::string path;
        httplib::Params params;
        std::string accept;
        std::string acceptLanguage;
        std::string contentType;
        std::string body;
        std::string cookie;
    };

    template <class... ServerArgs>
    explicit BasicRecordingStandIn(ServerArgs&&... args) : m_server(std::forward<ServerArgs>(args)...)
    {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            std::string reply;
            int status = 200;
            bool turn = false;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_requests.push_back({request.path, request.params, request.get_header_value("Accept"),
                                      request.get_header_value("Accept-Language"),
                                      request.get_header_value("Content-Type"), request.body,
                                      request.get_header_value("Cookie")});
                reply = m_reply;
                status = m_status;
                auto own = m_pathTurns.find(request.path);
                if (own != m_pathTurns.end() && !own->second.empty()) {
                    turn = true;
                    reply = own->second.front();
                    own->second.erase(own->second.begin());
                } else if (auto fixed = m_pathReplies.find(request.path); fixed != m_pathReplies.end()) {
                    turn = true;
                    reply = fixed->second;
                } else if (!m_turns.empty()) {
                    turn = true;
                    reply = m_turns.front();
                    m_turns.erase(m_turns.begin());
                }
            }
            // Bounded: the server must be able to stop.
            for (int i = 0; i < 300 && m_hold.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            response.status = turn ? 200 : status;
            if (m_dribble.load()) {
                // Bounded too: some 15 s of bytes, then the answer ends.
                auto sent = std::make_shared<int>(0);
                response.set_chunked_content_provider("text/plain", [this, sent](size_t, httplib::DataSink& sink) {
                    if (!m_dribble.load() || ++*sent > 300) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    return sink.write("{", 1);
                });
                return;
            }
            response.set_content(reply, "text/plain");
        };
        m_server.Get(".*", handler);
        m_server.Post(".*", handler);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // A stop before the listening began would not end it: wait until it runs (bounded).
        for (int i = 0; i < 10000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~BasicRecordingStandIn()
    {
        Release();
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    BasicRecordingStandIn(const BasicRecordingStandIn&) = delete;
    BasicRecordingStandIn& operator=(const BasicRecordingStandIn&) = delete;

    int Port() const { return m_port; }
    std::string Base() const
    {
        const char* scheme = std::is_same_v<Server, httplib::Server> ? "http" : "https";
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_port);
    }

    void Answer(std::string reply, int status = 200)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_reply = std::move(reply);
        m_status = status;
    }
    // The next requests get these texts in turn (status 200), then the Answer again.
    void AnswerInTurn(std::vector<std::string> replies)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_turns = std::move(replies);
    }
    // The path's answer from now on (status 200), before the common ones.
    void AnswerPath(const std::string& path, std::string reply)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_pathReplies[path] = std::move(reply);
    }
    // The path's next requests get these texts in turn, then its AnswerPath (or the common answers).
    void AnswerPathInTurn(const std::string& path, std::vector<std::string> replies)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_pathTurns[path] = std::move(replies);
    }
    // The requests of one path, in order.
    std::vector<Request> RequestsOf(const std::string& path) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<Request> found;
        for (const Request& request : m_requests)
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    void Hold() { m_hold = true; }
    void Dribble() { m_dribble = true; }
    void Release()
    {
        m_hold = false;
        m_dribble = false;
    }

    std::vector<Request> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }

  private:
    Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
    std::string m_reply;
    std::vector<std::string> m_turns;
    std::map<std::string, std::string> m_pathReplies;
    std::map<std::string, std::vector<std::string>> m_pathTurns;
    int m_status = 200;
    std::atomic<bool> m_hold{false};
    std::atomic<bool> m_dribble{false};
};

using RecordingStandIn = BasicRecordingStandIn<httplib::Server>;
using TlsRecordingStandIn = BasicRecordingStandIn<httplib::SSLServer>;

} // namespace oxa::test
