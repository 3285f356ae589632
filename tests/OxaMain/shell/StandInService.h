#pragma once
// A stand-in for the local data service on a loopback port of its own: it
// answers "sys.ping" with "pong" (so the transport finds the service alive) and
// every other request with the status and body it was given, and keeps the last
// such request. PointClientHere sends the client's requests to it while the
// real service keeps running at the folder's path (the process check passes).
#include "client/LocalService.h"

#include <platform/CString.h>

#include <httplib.h>
#include <json/reader.h>

#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace oxa::test {

// The service address of the client, by port (the stand-in's, or the harness's to go back).
inline void PointClientAtPort(int port)
{
    g_strServicePort.Format(u"%d", port);
    LocalServiceUrl.Format(u"http://127.0.0.1:%d/tlxd", port);
}

class StandInService {
public:
    StandInService(int status, std::string body) : m_status(status), m_body(std::move(body))
    {
        m_server.Post("/tlxd", [this](const httplib::Request& request, httplib::Response& response) {
            Json::Value parsed;
            Json::CharReaderBuilder reader;
            std::string errors;
            std::istringstream in(request.body);
            Json::parseFromStream(reader, in, &parsed, &errors);
            if (parsed.isObject() && parsed["cmd"].isString() && parsed["cmd"].asString() == "sys.ping") {
                response.set_content(R"({"rst":1,"msg":"pong"})", "application/json");
                return;
            }
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_lastRequest = parsed;
            }
            response.status = m_status;
            response.set_content(m_body, "application/json");
        });
        // Bound and listening from here on; the thread only accepts.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }

    ~StandInService()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    int Port() const { return m_port; }

    void PointClientHere() const { PointClientAtPort(m_port); }

    // The last request other than a ping, as parsed (null when none came).
    Json::Value LastRequest() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_lastRequest;
    }

private:
    int m_status;
    std::string m_body;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    Json::Value m_lastRequest;
};

} // namespace oxa::test
