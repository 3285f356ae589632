#pragma once
// A recorder in front of the real data service: it keeps every request the
// client sends (but the transport's pings) and hands it on to the service, so a
// test or a benchmark sees which commands a road sent, in order.
#include "client/LocalService.h"

#include <httplib.h>
#include <json/reader.h>
#include <json/value.h>

#include <chrono>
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
                std::lock_guard<std::mutex> lock(m_lock);
                m_commands.push_back(parsed["cmd"].asString());
                m_requests.push_back(parsed);
            }
            auto answer = m_forward.Post("/tlxd", request.body, request.get_header_value("Content-Type"));
            if (!answer) {
                response.status = 502;
                return;
            }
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

  private:
    httplib::Client m_forward;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::vector<std::string> m_commands;
    std::vector<Json::Value> m_requests;
};

// The client's requests go to port (a recorder's, or the service's own to go back).
inline void PointClientAt(int port)
{
    g_strServicePort.Format(u"%d", port);
    LocalServiceUrl.Format(u"http://127.0.0.1:%d/tlxd", port);
}

} // namespace oxa::test
