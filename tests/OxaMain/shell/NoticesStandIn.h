#pragma once
// A stand-in for the maker's SMS, status and portal service on a loopback
// port: it keeps every request (path, query and body) and answers each with the
// text it was given. Hold() makes it keep every request waiting (a service that
// never answers) until Release() or its end.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace oxa::test {

class NoticesStandIn {
public:
    struct Request {
        std::string path;
        httplib::Params params;
        std::string body;
    };

    NoticesStandIn()
    {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            std::string reply;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_requests.push_back({request.path, request.params, request.body});
                reply = m_reply;
            }
            // Bounded: the server must be able to stop.
            for (int i = 0; i < 300 && m_hold.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            response.set_content(reply, "text/plain");
        };
        m_server.Get(".*", handler);
        m_server.Post(".*", handler);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }

    ~NoticesStandIn()
    {
        m_hold = false;
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    NoticesStandIn(const NoticesStandIn&) = delete;
    NoticesStandIn& operator=(const NoticesStandIn&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    void Answer(std::string reply)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_reply = std::move(reply);
    }
    void Hold() { m_hold = true; }
    void Release() { m_hold = false; }

    std::vector<Request> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
    std::string m_reply;
    std::atomic<bool> m_hold{false};
};

} // namespace oxa::test
