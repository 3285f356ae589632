// A cpp-httplib server on a free loopback port for the HTTP tests, and a record
// of what the last request brought.
#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace testing_net {

// What the server saw of the most recent request.
struct SeenRequest {
    std::string method;
    std::string target;  // path and query
    std::string body;
    httplib::Headers headers;

    bool Has(const std::string& name) const { return headers.find(name) != headers.end(); }
    std::string Header(const std::string& name) const
    {
        const auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

class LoopbackServer {
public:
    using Routes = std::function<void(httplib::Server&, LoopbackServer&)>;

    explicit LoopbackServer(const Routes& routes)
    {
        m_server.new_task_queue = [this] { return new CountingPool(m_connections); };
        routes(m_server, *this);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() only reaches a server that is already listening.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_port > 0 && !m_server.is_running() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
    }
    ~LoopbackServer()
    {
        m_server.stop();
        m_thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return m_port; }
    std::u16string Url(const std::string& path) const
    {
        const std::string url = "http://127.0.0.1:" + std::to_string(m_port) + path;
        return std::u16string(url.begin(), url.end());
    }
    // Connections accepted so far, whether or not they carried a valid request.
    int Connections() const { return m_connections.load(); }

    void Remember(const httplib::Request& req)
    {
        std::lock_guard lock(m_mutex);
        m_seen = SeenRequest{req.method, req.target, req.body, req.headers};
    }
    SeenRequest Seen() const
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    class CountingPool : public httplib::ThreadPool {
    public:
        explicit CountingPool(std::atomic<int>& counter) : httplib::ThreadPool(4), m_counter(counter) {}
        void enqueue(std::function<void()> fn) override
        {
            ++m_counter;
            httplib::ThreadPool::enqueue(std::move(fn));
        }

    private:
        std::atomic<int>& m_counter;
    };

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    SeenRequest m_seen;
};

// A loopback port with nothing listening on it (it was free a moment ago).
inline int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);  // bound but never listening: connections are refused
    return ntohs(addr.sin_port);
}

} // namespace testing_net
