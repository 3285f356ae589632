#pragma once
// The loopback HTTP face of the service: POST /tlxd carries commands, GET
// /download/<name> hands out files of the backup folder.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace httplib {
class ContentReader;
struct Request;
struct Response;
class Server;
}  // namespace httplib

namespace msbd {

class Dispatcher;
class ServiceState;

class HttpServer {
public:
    HttpServer(ServiceState& service, Dispatcher& dispatcher);
    ~HttpServer();

    // Binds 127.0.0.1:port (0 = any free port); the bound port, or -1.
    int Bind(int port);
    // Serves until Stop(); false when the server could not run.
    bool Run();
    void Stop();

    // A request from a web page (an Origin header, or a Host other than ours) must not drive the service.
    static bool FromOurClient(const std::string& host, bool hasOrigin, int port);
    // A plain file name of the download folder: no separators, no leading dot.
    static bool IsPlainFileName(const std::string& name);

private:
    void Routes();
    void ServeCommand(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read);
    // Reads the body within its bound; nullptr, or the refusal's message.
    const char* ReadBody(const httplib::Request& req, const httplib::ContentReader& read, std::string* body);

    ServiceState& m_service;
    Dispatcher& m_dispatcher;
    std::unique_ptr<httplib::Server> m_server;
    int m_port = -1;
    int m_listener = -1;  // the listening socket, known from the socket-options call
    // Bytes held by large bodies whose session is not known yet.
    std::atomic<std::size_t> m_unscreened{0};
};

}  // namespace msbd
