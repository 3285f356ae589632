#pragma once
// A stand-in for the usage log service on a loopback port of its own: it keeps
// every posted body (in arrival order) and answers each with the status and
// text it was given; a hook may act before the answer goes out (a use counted
// while the upload waits for the service).
#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace oxa::test {

class UsageLogStandIn {
  public:
    struct Post {
        std::string path;
        std::string body;
    };

    UsageLogStandIn()
    {
        m_server.Post("/log.do", [this](const httplib::Request& request, httplib::Response& response) {
            std::function<void(int)> hook;
            int status = 200;
            std::string reply;
            int index = 0;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                index = static_cast<int>(m_posts.size());
                m_posts.push_back({request.path, request.body});
                hook = m_onPost;
                status = m_status;
                reply = index < static_cast<int>(m_replies.size()) ? m_replies[index] : m_replies.back();
            }
            if (hook)
                hook(index);
            response.status = status;
            response.set_content(reply, "text/plain");
        });
        // Bound and listening from here on; the thread only accepts.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }

    ~UsageLogStandIn()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    UsageLogStandIn(const UsageLogStandIn&) = delete;
    UsageLogStandIn& operator=(const UsageLogStandIn&) = delete;

    int Port() const { return m_port; }

    // The answer to the n-th post (from 0); posts beyond the list get the last one.
    void Answer(std::vector<std::string> replies, int status = 200)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_replies = std::move(replies);
        m_status = status;
    }

    // Runs on the server's thread with the post's index, before the answer.
    void OnPost(std::function<void(int)> hook)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_onPost = std::move(hook);
    }

    std::vector<Post> Posts() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_posts;
    }

  private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::vector<Post> m_posts;
    std::vector<std::string> m_replies{"#1#"};
    int m_status = 200;
    std::function<void(int)> m_onPost;
};

} // namespace oxa::test
