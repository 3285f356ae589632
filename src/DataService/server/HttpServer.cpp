#include "server/HttpServer.h"

#include "server/Dispatcher.h"
#include "server/ReplyWriter.h"
#include "server/RequestLimits.h"
#include "server/RequestScreen.h"
#include "server/ServiceState.h"
#include "server/WorkerPool.h"

#include <httplib.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>

namespace msbd {

namespace {
constexpr char kJsonType[] = "application/json; charset=utf-8";
constexpr char kTooLarge[] = "请求过大";
constexpr char kMalformed[] = "请求格式错误";
constexpr char kBusy[] = "服务繁忙，请稍后再试";
constexpr char kFailed[] = "服务处理请求时出错";
// Large bodies of callers not yet known to have a session: at most this much at once.
constexpr std::size_t kUnscreenedBudget = 256u * 1024 * 1024;
// After a request this large the allocator gives its memory back to the system.
constexpr std::size_t kTrimAfter = 1024u * 1024;
// How long a caller may stall, within a request or before its first byte.
constexpr int kReadTimeoutSec = 120;

std::string Failure(const char* msg)
{
    Json::Value reply;
    reply["msg"] = msg;
    reply["rst"] = -1;
    return WriteReply(reply);
}

void Refuse(httplib::Response& res, int status, const char* msg)
{
    res.status = status;
    res.set_content(Failure(msg), kJsonType);
}

// For a request whose rest is not read: the answer goes out, then the connection ends,
// because the library closes a connection whose content provider gives up.
void RefuseAndClose(httplib::Response& res, int status, const char* msg)
{
    auto text = std::make_shared<std::string>(Failure(msg));
    res.status = status;
    res.body.clear();
    res.set_header("Connection", "close");
    res.set_content_provider(text->size(), kJsonType, [text](size_t offset, size_t length, httplib::DataSink& sink) {
        sink.write(text->data() + offset, length);
        return false;
    });
}

bool ParseLength(const std::string& text, std::uint64_t* length)
{
    if (text.empty() || text.size() > 19)
        return false;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    *length = value;
    return true;
}

// A share of the budget for unscreened bodies, given back when the body has been screened.
class BudgetShare {
public:
    explicit BudgetShare(std::atomic<std::size_t>& pool) : m_pool(pool) {}
    ~BudgetShare()
    {
        if (m_held)
            m_pool -= m_held;
    }
    BudgetShare(const BudgetShare&) = delete;
    BudgetShare& operator=(const BudgetShare&) = delete;

    bool Held() const { return m_held != 0; }
    bool Take(std::size_t bytes)
    {
        std::size_t used = m_pool.load();
        do {
            if (used + bytes > kUnscreenedBudget)
                return false;
        } while (!m_pool.compare_exchange_weak(used, used + bytes));
        m_held = bytes;
        return true;
    }

private:
    std::atomic<std::size_t>& m_pool;
    std::size_t m_held = 0;
};
}  // namespace

HttpServer::HttpServer(ServiceState& service, Dispatcher& dispatcher)
    : m_service(service), m_dispatcher(dispatcher), m_server(std::make_unique<httplib::Server>())
{
    // Without it a keep-alive exchange waits on delayed acknowledgements.
    m_server->set_tcp_nodelay(true);
    // One service per port: the library's default would let a second listener share it.
    m_server->set_socket_options([this](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        m_listener = sock;
    });
    m_server->set_keep_alive_max_count(100000);
    // The program opens a connection per request; an idle one must not keep its worker long.
    m_server->set_keep_alive_timeout(1);
    m_server->set_read_timeout(kReadTimeoutSec, 0);
    m_server->set_write_timeout(120, 0);
    m_server->set_payload_max_length(RequestLimits::kLargest);
    m_server->new_task_queue = [] { return new WorkerPool(32, 128); };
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
    // Only commands and downloads are served; anything else is answered before its body is read.
    m_server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if ((req.method == "POST" && req.path == "/tlxd") || req.method == "GET" || req.method == "HEAD")
            return httplib::Server::HandlerResponse::Unhandled;
        RefuseAndClose(res, 200, "不支持的请求");
        return httplib::Server::HandlerResponse::Handled;
    });
    // The library's own refusals (a broken request line, an unknown page) get the exchange's JSON;
    // downloads keep their HTTP status.
    m_server->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& req,
                                                                         httplib::Response& res) {
        if (!res.body.empty() || res.content_provider_)
            return httplib::Server::HandlerResponse::Unhandled;
        const char* msg = res.status == 404                       ? "请求的地址不存在"
                          : res.status == 413 || res.status == 414 ? kTooLarge
                          : res.status >= 500                      ? kFailed
                                                                   : kMalformed;
        if (req.method != "GET" && req.method != "HEAD")
            res.status = 200;
        res.set_content(Failure(msg), kJsonType);
        return httplib::Server::HandlerResponse::Handled;
    }));
    m_server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.headers.clear();
        RefuseAndClose(res, 200, kFailed);
    });
    m_server->Post("/tlxd",
                   [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
                       try {
                           ServeCommand(req, res, read);
                       } catch (const std::exception& e) {
                           std::fprintf(stderr, "msbd: request failed: %s\n", e.what());
                           res.headers.clear();
                           RefuseAndClose(res, 200, kFailed);
                       } catch (...) {
                           res.headers.clear();
                           RefuseAndClose(res, 200, kFailed);
                       }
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

void HttpServer::ServeCommand(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read)
{
    if (!FromOurClient(req.get_header_value("Host"), req.has_header("Origin"), m_port))
        return RefuseAndClose(res, 403, "拒绝来自网页的请求");
    std::string body;
    if (const char* refusal = ReadBody(req, read, &body))
        return RefuseAndClose(res, 200, refusal);
    // The body is JSON whatever the form content type says.
    auto reply = std::make_shared<std::string>(m_dispatcher.Handle(body));
    const bool largeBody = body.size() > kTrimAfter;
    std::string().swap(body);
    if (reply->size() > kTrimAfter) {
        // Sent from the reply itself (no copy), and once it is written and freed the
        // allocator gives the memory back: each worker's arena would keep a long reply's
        // pages, and the service would grow by one such reply per worker.
        res.set_content_provider(
            reply->size(), kJsonType,
            [reply](size_t offset, size_t length, httplib::DataSink& sink) {
                constexpr size_t kPiece = 1u << 20;
                return sink.write(reply->data() + offset, std::min(length, kPiece));
            },
            [reply](bool) {
                std::string().swap(*reply);
                malloc_trim(0);
            });
    } else {
        res.set_content(*reply, kJsonType);
        reply.reset();
        if (largeBody)
            malloc_trim(0);
    }
    if (m_service.QuitRequested())
        res.set_header("Connection", "close");
}

const char* HttpServer::ReadBody(const httplib::Request& req, const httplib::ContentReader& read, std::string* body)
{
    std::uint64_t length = 0;
    bool chunked = false;
    if (req.has_header("Transfer-Encoding")) {
        // As the library reads it: chunked, or a body whose end cannot be known.
        if (strcasecmp(req.get_header_value("Transfer-Encoding").c_str(), "chunked") != 0)
            return kMalformed;
        chunked = true;
    } else if (!req.has_header("Content-Length")) {
        return nullptr;  // no body
    } else if (!ParseLength(req.get_header_value("Content-Length"), &length)) {
        return kMalformed;
    } else if (length > RequestLimits::kLargest) {
        return kTooLarge;
    } else if (length == 0) {
        return nullptr;
    } else {
        body->reserve(static_cast<std::size_t>(length));
    }
    BudgetShare share(m_unscreened);
    const char* refusal = nullptr;
    const bool whole = read([&](const char* data, size_t size) {
        const std::size_t total = body->size() + size;
        if (total > RequestLimits::kLargest) {
            refusal = kTooLarge;
            return false;
        }
        if (total > RequestLimits::kWithoutSession && !share.Held() &&
            !share.Take(chunked ? RequestLimits::kLargest : static_cast<std::size_t>(length))) {
            refusal = kBusy;
            return false;
        }
        body->append(data, size);
        return true;
    });
    if (refusal)
        return refusal;
    if (!whole)
        return kMalformed;
    if (body->size() > RequestLimits::kWithoutSession) {
        const RequestScreen screen(*body);
        if (body->size() > RequestLimits::For(screen.Cmd(), screen.Sid(), m_service.Sessions()))
            return kTooLarge;
    }
    return nullptr;
}

int HttpServer::Bind(int port)
{
    if (port == 0)
        m_port = m_server->bind_to_any_port("127.0.0.1");
    else
        m_port = m_server->bind_to_port("127.0.0.1", port) ? port : -1;
    // The library listens with a queue of 5: the program's threads connect in bursts, and a
    // connection beyond the queue waits a second or more for its SYN to be sent again.
    if (m_port > 0 && m_listener >= 0) {
        ::listen(m_listener, SOMAXCONN);
        // A new connection would get only the keep-alive second to send its first byte, and
        // a client on a loaded machine can take longer between connecting and writing. The
        // kernel holds the connection until the request starts, without a worker.
        int firstByte = kReadTimeoutSec;
        setsockopt(m_listener, IPPROTO_TCP, TCP_DEFER_ACCEPT, &firstByte, sizeof firstByte);
    }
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
