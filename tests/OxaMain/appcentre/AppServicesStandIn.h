#pragma once
// The maker's web services of the app centre as one loopback server: the web
// order API of the print-template service (order numbers, states, uploads,
// orders, file lists, downloads, the history), the app store's page and its
// icons, and any page a web app shows. Every request is kept; the answers are
// what the test sets.
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace oxa::test {

class AppServicesStandIn {
public:
    struct Request {
        std::string method;
        std::string path;
        httplib::Params params;
        std::string body;
        std::string Param(const std::string& name) const
        {
            const auto found = params.find(name);
            return found != params.end() ? found->second : std::string();
        }
    };
    struct File {
        int status = 200;
        std::string body;
        std::string type = "application/octet-stream";
    };

    AppServicesStandIn()
    {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        };
        m_server.Get(".*", handler);
        m_server.Post(".*", handler);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 10000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AppServicesStandIn()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    AppServicesStandIn(const AppServicesStandIn&) = delete;
    AppServicesStandIn& operator=(const AppServicesStandIn&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    int Port() const { return m_port; }

    // What a path answers (the query left out); paths not set answer 404.
    void Set(const std::string& path, File file)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_files[path] = std::move(file);
    }
    void SetText(const std::string& path, const std::string& text)
    {
        Set(path, File{200, text, "text/plain; charset=utf-8"});
    }
    void SetPage(const std::string& path, const std::string& html) { Set(path, File{200, html, "text/html; charset=utf-8"}); }
    // A download of the order API by its file name (downloadFileNames).
    void SetDownload(const std::string& name, File file)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_downloads[name] = std::move(file);
    }

    std::vector<Request> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }
    std::vector<Request> RequestsTo(const std::string& path) const
    {
        std::vector<Request> found;
        for (const Request& request : Requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }

private:
    void Answer(const httplib::Request& request, httplib::Response& response)
    {
        Request kept{request.method, request.path, request.params, request.body};
        if (request.is_multipart_form_data())
            for (const auto& [name, file] : request.files)
                kept.params.emplace(name + ".filename", file.filename);
        File file{404, "", "text/plain"};
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_requests.push_back(kept);
            const auto download = m_downloads.find(kept.Param("downloadFileNames"));
            const auto found = m_files.find(request.path);
            if (request.path == "/tlx/sc/downLoadFile" && download != m_downloads.end())
                file = download->second;
            else if (found != m_files.end())
                file = found->second;
        }
        response.status = file.status;
        response.set_content(file.body, file.type);
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_lock;
    std::map<std::string, File> m_files;
    std::map<std::string, File> m_downloads;
    std::vector<Request> m_requests;
};

} // namespace oxa::test
