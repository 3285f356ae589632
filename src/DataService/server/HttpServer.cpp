#include "server/HttpServer.h"

#include "server/Dispatcher.h"
#include "server/ReplyWriter.h"
#include "server/ServiceState.h"

#include <httplib.h>
#include <sys/stat.h>

#include <fstream>

namespace msbd {

namespace {
constexpr char kJsonType[] = "application/json; charset=utf-8";
constexpr size_t kMaxBody = 256u * 1024 * 1024;

void Refuse(httplib::Response& res, int status, const char* msg)
{
    Json::Value reply;
    reply["msg"] = msg;
    reply["rst"] = -1;
    res.status = status;
    res.set_content(WriteReply(reply), kJsonType);
}
}  // namespace

HttpServer::HttpServer(ServiceState& service, Dispatcher& dispatcher)
    : m_service(service), m_dispatcher(dispatcher), m_server(std::make_unique<httplib::Server>())
{
    // Without it a keep-alive exchange waits on delayed acknowledgements.
    m_server->set_tcp_nodelay(true);
    m_server->set_keep_alive_max_count(100000);
    m_server->set_keep_alive_timeout(5);
    m_server->set_read_timeout(120, 0);
    m_server->set_write_timeout(120, 0);
    m_server->set_payload_max_length(kMaxBody);
    m_server->new_task_queue = [] { return new httplib::ThreadPool(32); };
    Routes();
}

HttpServer::~HttpServer() = default;

bool HttpServer::FromOurClient(const std::string& host, bool hasOrigin, int port)
{
    if (hasOrigin)
        return false;
    const std::string suffix = ":" + std::to_string(port);
    return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
}

bool HttpServer::IsPlainFileName(const std::string& name)
{
    if (name.empty() || name.size() > 255 || name[0] == '.')
        return false;
    for (unsigned char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

void HttpServer::Routes()
{
    m_server->Post("/tlxd", [this](const httplib::Request& req, httplib::Response& res) {
        if (!FromOurClient(req.get_header_value("Host"), req.has_header("Origin"), m_port))
            return Refuse(res, 403, "拒绝来自网页的请求");
        // The body is JSON whatever the form content type says.
        res.set_content(m_dispatcher.Handle(req.body), kJsonType);
        if (m_service.QuitRequested())
            res.set_header("Connection", "close");
    });
    m_server->Get(R"(/download/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        if (!FromOurClient(req.get_header_value("Host"), req.has_header("Origin"), m_port))
            return Refuse(res, 403, "拒绝来自网页的请求");
        const std::string name = req.matches[1];
        if (!IsPlainFileName(name))
            return Refuse(res, 400, "文件名无效");
        const std::string path = m_service.Config().DownloadFolder() + "/" + name;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return Refuse(res, 404, "文件不存在");
        auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
        if (!*file)
            return Refuse(res, 404, "文件不存在");
        res.set_content_provider(
            static_cast<size_t>(st.st_size), "application/octet-stream",
            [file](size_t offset, size_t length, httplib::DataSink& sink) {
                char buffer[32768];
                file->seekg(static_cast<std::streamoff>(offset));
                size_t chunk = std::min(length, sizeof buffer);
                file->read(buffer, static_cast<std::streamsize>(chunk));
                std::streamsize got = file->gcount();
                if (got <= 0)
                    return false;
                sink.write(buffer, static_cast<size_t>(got));
                return true;
            });
    });
}

int HttpServer::Bind(int port)
{
    if (port == 0)
        m_port = m_server->bind_to_any_port("127.0.0.1");
    else
        m_port = m_server->bind_to_port("127.0.0.1", port) ? port : -1;
    return m_port;
}

bool HttpServer::Run()
{
    return m_port > 0 && m_server->listen_after_bind();
}

void HttpServer::Stop()
{
    m_server->stop();
}

}  // namespace msbd
