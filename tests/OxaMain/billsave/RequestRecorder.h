#pragma once
// A recorder in front of the real data service: it keeps every request the
// client sends (but the transport's pings) and the service's answer, and hands it
// on to the service, so a test or a benchmark sees which commands a road sent, in
// order. Armed, it holds a request before handing it on until it is released;
// told to refuse a command, it answers that one itself as a failing service would;
// given an answer for a command, it keeps that one's requests and answers them itself.
#include "client/LocalService.h"

#include <httplib.h>
#include <json/reader.h>
#include <json/value.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace oxa::test {

// Keeps the command of every request the client sends and hands it on to the real store.
class RequestRecorder {
  public:
    explicit RequestRecorder(int servicePort) : m_forward("127.0.0.1", servicePort)
    {
        m_server.Post("/tlxd", [this](const httplib::Request& request, httplib::Response& response) {
            Json::Value parsed;
            Json::CharReaderBuilder reader;
            std::string errors;
            std::istringstream in(request.body);
            if (Json::parseFromStream(reader, in, &parsed, &errors) && parsed.isObject() && parsed["cmd"].isString() &&
                parsed["cmd"].asString() != "sys.ping") {
                std::unique_lock<std::mutex> lock(m_lock);
                if (!m_refused.empty() && parsed["cmd"].asString() == m_refused) {
                    response.set_content(R"({"rst":-1,"msg":"refused"})", "application/json");
                    return;
                }
                m_commands.push_back(parsed["cmd"].asString());
                m_requests.push_back(parsed);
                m_replies.emplace_back();
                if (!m_answered.empty() && parsed["cmd"].asString() == m_answered) {
                    response.set_content(m_answer, "application/json");
                    return;
                }
                HoldIfArmed(lock, parsed["cmd"].asString());
            }
            auto answer = m_forward.Post("/tlxd", request.body, request.get_header_value("Content-Type"));
            if (!answer) {
                response.status = 502;
                return;
            }
            if (parsed.isObject() && parsed["cmd"].isString() && parsed["cmd"].asString() != "sys.ping")
                KeepReply(parsed, answer->body);
            response.status = answer->status;
            response.set_content(answer->body, answer->get_header_value("Content-Type"));
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 10000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RequestRecorder()
    {
        Release();
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    int Port() const { return m_port; }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_commands.clear();
        m_requests.clear();
        m_replies.clear();
    }
    // The next request of cmd (of any command when empty) waits before it reaches the service,
    // until Release or the bound is up.
    void HoldNext(const std::string& cmd = std::string(), std::chrono::milliseconds bound = std::chrono::seconds(30))
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_holdCmd = cmd;
        m_holdBound = bound;
        m_armed = true;
        m_released = false;
        m_held.clear();
    }
    // From here on requests of cmd are answered "rst" -1 and neither kept nor handed on.
    void Refuse(const std::string& cmd)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_refused = cmd;
    }
    // From here on requests of cmd are kept and answered with body (JSON) instead of the service.
    void AnswerWith(const std::string& cmd, const std::string& body)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_answered = cmd;
        m_answer = body;
    }
    // The command being held ("" when none is).
    std::string Held() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_holding ? m_held : std::string();
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_armed = false;
        m_released = true;
        m_wake.notify_all();
    }
    std::vector<std::string> Commands() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_commands;
    }
    Json::Value Request(const std::string& cmd) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const Json::Value& request : m_requests)
            if (request["cmd"].asString() == cmd)
                return request;
        return Json::Value();
    }
    // Every request of cmd, in the order they came.
    std::vector<Json::Value> RequestsOf(const std::string& cmd) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<Json::Value> found;
        for (const Json::Value& request : m_requests)
            if (request["cmd"].asString() == cmd)
                found.push_back(request);
        return found;
    }
    // The service's answer to the first request of cmd (null when none came).
    Json::Value Reply(const std::string& cmd) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (std::size_t i = 0; i < m_requests.size(); ++i)
            if (m_requests[i]["cmd"].asString() == cmd)
                return m_replies[i];
        return Json::Value();
    }

  private:
    void HoldIfArmed(std::unique_lock<std::mutex>& lock, const std::string& cmd)
    {
        if (!m_armed || (!m_holdCmd.empty() && m_holdCmd != cmd))
            return;
        m_armed = false;
        m_held = cmd;
        m_holding = true;
        m_wake.wait_for(lock, m_holdBound, [this] { return m_released; });
        m_holding = false;
    }
    void KeepReply(const Json::Value& request, const std::string& body)
    {
        Json::Value parsed;
        Json::CharReaderBuilder reader;
        std::string errors;
        std::istringstream in(body);
        if (!Json::parseFromStream(reader, in, &parsed, &errors))
            return;
        std::lock_guard<std::mutex> lock(m_lock);
        // The same request object stands at its own place; requests may overlap.
        for (std::size_t i = 0; i < m_requests.size(); ++i)
            if (m_replies[i].isNull() && m_requests[i] == request) {
                m_replies[i] = parsed;
                return;
            }
    }

    httplib::Client m_forward;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::vector<std::string> m_commands;
    std::vector<Json::Value> m_requests;
    std::vector<Json::Value> m_replies; // by the place of the request
    std::condition_variable m_wake;
    bool m_armed = false, m_holding = false, m_released = false;
    std::string m_holdCmd, m_held, m_refused, m_answered, m_answer;
    std::chrono::milliseconds m_holdBound{0};
};

// The client's requests go to port (a recorder's, or the service's own to go back).
inline void PointClientAt(int port)
{
    g_strServicePort.Format(u"%d", port);
    LocalServiceUrl.Format(u"http://127.0.0.1:%d/tlxd", port);
}

// A new recorder in front of the service at servicePort, the client's requests sent through it.
inline std::unique_ptr<RequestRecorder> RecorderInFront(int servicePort)
{
    auto recorder = std::make_unique<RequestRecorder>(servicePort);
    PointClientAt(recorder->Port());
    return recorder;
}

// Runs fn against the service at servicePort itself, the recorder (when one is in front) left out and put back.
template <typename Fn> auto PastRecorder(const std::unique_ptr<RequestRecorder>& recorder, int servicePort, Fn fn)
{
    PointClientAt(servicePort);
    struct Back {
        const std::unique_ptr<RequestRecorder>& recorder;
        int servicePort;
        ~Back() { PointClientAt(recorder ? recorder->Port() : servicePort); }
    } back{recorder, servicePort};
    return fn();
}

} // namespace oxa::test
