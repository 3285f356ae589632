#pragma once
// A stand-in for the local data service on a loopback port of its own. Each
// POST /tlxd and GET /download/<name> goes to the test's handler, which says
// what to answer: a status and body, without Content-Length, or a body cut off
// before its announced length (the connection drops). Every request is kept,
// parsed (UTF-8 JSON), with its headers.
#include "client/LocalService.h"

#include <platform/CString.h>

#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>

#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace oxa::test {

struct StandInAnswer {
    enum Kind { Whole, WithoutLength, CutOff };
    int status = 200;
    std::string body;
    Kind kind = Whole;
};

struct StandInRequest {
    std::string path;     // "/tlxd" or "/download/<name>"
    std::string body;     // as it came
    Json::Value json;     // the body parsed, null when it is not JSON
    httplib::Headers headers;
    std::string Cmd() const { return json.isObject() && json["cmd"].isString() ? json["cmd"].asString() : ""; }
};

// As the service writes its replies: compact, UTF-8 as it stands.
inline StandInAnswer JsonAnswer(const Json::Value& reply)
{
    Json::StreamWriterBuilder writer;
    writer["emitUTF8"] = true;
    writer["indentation"] = "";
    return {200, Json::writeString(writer, reply), StandInAnswer::Whole};
}

inline StandInAnswer PongAnswer()
{
    Json::Value pong;
    pong["rst"] = 1;
    pong["msg"] = "pong";
    return JsonAnswer(pong);
}

class TransportStandIn {
public:
    using Handler = std::function<StandInAnswer(const StandInRequest&)>;

    explicit TransportStandIn(Handler handler) : m_handler(std::move(handler))
    {
        auto serve = [this](const httplib::Request& in, httplib::Response& out) {
            StandInRequest request;
            request.path = in.path;
            request.body = in.body;
            request.headers = in.headers;
            Json::CharReaderBuilder reader;
            std::string errors;
            std::istringstream stream(in.body);
            if (!Json::parseFromStream(reader, stream, &request.json, &errors))
                request.json = Json::Value();
            StandInAnswer answer;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_requests.push_back(request);
                answer = m_handler(request);
            }
            out.status = answer.status;
            auto body = std::make_shared<std::string>(answer.body);
            switch (answer.kind) {
            case StandInAnswer::Whole:
                out.set_content(*body, "application/json");
                break;
            case StandInAnswer::WithoutLength:
                out.set_chunked_content_provider("application/json", [body](size_t offset, httplib::DataSink& sink) {
                    if (offset < body->size())
                        sink.write(body->data() + offset, body->size() - offset);
                    else
                        sink.done();
                    return true;
                });
                break;
            case StandInAnswer::CutOff:
                out.set_content_provider(body->size() + 4096, "application/octet-stream",
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset > 0)
                                                 return false;  // drops the connection short of the length
                                             sink.write(body->data(), body->size());
                                             return true;
                                         });
                break;
            }
        };
        m_server.Post("/tlxd", serve);
        m_server.Get(R"(/download/.*)", serve);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }

    ~TransportStandIn()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    TransportStandIn(const TransportStandIn&) = delete;
    TransportStandIn& operator=(const TransportStandIn&) = delete;

    int Port() const { return m_port; }

    // The client's service address (URL and port) now names the stand-in.
    void PointClientHere() const
    {
        g_strServicePort.Format(u"%d", m_port);
        LocalServiceUrl.Format(u"http://127.0.0.1:%d/tlxd", m_port);
    }

    std::vector<StandInRequest> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }

    // The commands that came, pings left out.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        for (const StandInRequest& request : Requests())
            if (request.Cmd() != "sys.ping")
                commands.push_back(request.path == "/tlxd" ? request.Cmd() : request.path);
        return commands;
    }

private:
    Handler m_handler;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::vector<StandInRequest> m_requests;
};

} // namespace oxa::test
